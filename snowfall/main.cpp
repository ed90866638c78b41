// snowman: a full-screen snowfall. Esc or closing the window ends it.

#include <memory>

#include "platform/runtime/program.h"
#include "snowfall/form1.h"

int main() {
    rt::SetProgramName("snowman");
    std::unique_ptr<Form1> form;
    rt::Dispatch([&] {
        form = std::make_unique<Form1>();
        form->Form_Load();
    });
    rt::EndProgram(0);
}
