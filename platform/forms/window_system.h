#pragma once
// Which of Qt's window systems the windows go to: the X server wherever DISPLAY names one (so that
// a window can be placed, which Wayland lets no client do; through XWayland on a Wayland desktop,
// with the compositor itself as the fallback), the Wayland compositor natively where only one of
// those is there. A window system the user names in QT_QPA_PLATFORM is kept.

#include <string>

#include "platform/runtime/desktop_session.h"

namespace forms {

// Qt's platform list for the session ("xcb", "xcb;wayland", "wayland"); empty where the session
// has neither an X server nor a compositor.
std::string WindowSystemsFor(const rt::DesktopSession& session);

// Sets QT_QPA_PLATFORM for this process's session before the application is made, unless the
// user set it. With nothing to show a window on, ends the program at once, saying what is missing.
void ChooseWindowSystem();

}  // namespace forms
