#pragma once
// A command button with a Click event. It is neither the window's default button (Enter) nor its
// cancel button (Esc). With the focus it is pressed by Space, and by Return and keypad Enter as
// well, as a focused command button is on the desktops these programs come from. Its caption is
// in the desktop's font, made smaller where it would not fit the button whole (fitted_font.h).

#include <QPushButton>
#include <functional>

namespace forms {

class CommandButton : public QPushButton {
public:
    explicit CommandButton(QWidget* window);

    void SetCaption(const QString& caption);
    // The handler runs through rt::Dispatch on every click.
    void OnClick(std::function<void()> handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitCaptionFont();

    std::function<void()> click_;
};

}  // namespace forms
