#pragma once
// A command button with a Click event. It is neither the window's default button (Enter) nor its
// cancel button (Esc).

#include <QPushButton>
#include <functional>

namespace forms {

class CommandButton : public QPushButton {
public:
    explicit CommandButton(QWidget* window);

    void SetCaption(const QString& caption) { setText(caption); }
    // The handler runs through rt::Dispatch on every click.
    void OnClick(std::function<void()> handler);

private:
    std::function<void()> click_;
};

}  // namespace forms
