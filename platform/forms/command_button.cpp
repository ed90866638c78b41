#include "platform/forms/command_button.h"

#include <utility>

#include "platform/runtime/program.h"

namespace forms {

CommandButton::CommandButton(QWidget* window) : QPushButton(window) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (click_) rt::Dispatch(click_);
    });
}

void CommandButton::OnClick(std::function<void()> handler) { click_ = std::move(handler); }

}  // namespace forms
