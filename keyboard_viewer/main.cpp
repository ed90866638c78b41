#include <memory>

#include "keyboard_viewer/frm_main.h"
#include "platform/forms/application.h"

int main(int argc, char** argv) {
    return forms::RunProgram(argc, argv, "Trivane", [] { return std::make_unique<frmMain>(CreateDirectX8); });
}
