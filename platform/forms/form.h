#pragma once
// A top-level window laid out in twips, with the frame, title bar and placement it asks for, and
// its Load and Unload events.
//
// A program's window derives from Form, sets its properties in its constructor and overrides the
// events it handles. Load is raised by the application entry (RaiseLoad); Unload is raised when the
// window is asked to close, from the close box, the system menu or the window manager. Both run
// through rt::Dispatch.

#include <QWidget>
#include <cstdint>

namespace forms {

enum class BorderStyle {
    FixedSingle,  // the user cannot resize the window
    Sizable,
};

enum class StartUpPosition {
    CenterScreen,    // centred on the primary screen, placed again should the screens change so
                     // that it no longer lies on its screen
    WindowsDefault,  // wherever the window system places a new top-level window
};

struct TitleBarBoxes {
    bool controlBox = true;  // system menu and close box
    bool minButton = true;
    bool maxButton = true;
};

class Form : public QWidget {
public:
    Form();

    void SetCaption(const QString& caption);
    void SetClientSize(int widthTwips, int heightTwips);
    void SetBorderStyle(BorderStyle style);
    void SetTitleBarBoxes(TitleBarBoxes boxes);
    void SetShowInTaskbar(bool show);
    void SetStartUpPosition(StartUpPosition position);

    // While on, what the window shows stays on the screen: assistive technology reads every option
    // button of the window as off and hears of no change. Turning it off tells it the state shown.
    void SetScreenOnly(bool screenOnly);
    bool ScreenOnly() const { return screenOnly_; }

    // The native window's handle; creates the native window if it does not exist yet.
    std::intptr_t hWnd();
    void Show();
    void RaiseLoad();

protected:
    virtual void Form_Load() {}
    // A non-zero Cancel keeps the window open.
    virtual void Form_Unload(std::int16_t& /*Cancel*/) {}

    void closeEvent(QCloseEvent* event) override;
    void setVisible(bool visible) override;

private:
    void ApplyFrame();
    void PlaceOnFirstShow();
    void PlaceCentred();
    void PlaceAgainIfOffScreen();

    QSize clientSize_;
    BorderStyle borderStyle_ = BorderStyle::Sizable;
    TitleBarBoxes boxes_;
    bool showInTaskbar_ = true;
    StartUpPosition startUpPosition_ = StartUpPosition::WindowsDefault;
    bool placed_ = false;
    bool screenOnly_ = false;
};

}  // namespace forms
