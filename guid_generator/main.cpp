#include <memory>

#include "guid_generator/frm_main.h"
#include "platform/forms/application.h"

int main(int argc, char** argv) {
    return forms::RunProgram(argc, argv, "Osmeric", [] { return std::make_unique<frmMain>(); });
}
