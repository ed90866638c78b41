#include <memory>

#include "keyboard_viewer/frm_main.h"
#include "platform/forms/application.h"

int main() {
    return forms::RunProgram("Trivane", [] { return std::make_unique<frmMain>(CreateDirectX8); });
}
