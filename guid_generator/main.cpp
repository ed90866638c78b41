#include <memory>

#include "guid_generator/frm_main.h"
#include "platform/forms/application.h"

int main() {
    return forms::RunProgram("Osmeric", [] { return std::make_unique<frmMain>(); });
}
