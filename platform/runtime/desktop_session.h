#pragma once
// What kind of desktop session this process runs in, judged once for every part that must choose
// between the X server and a Wayland compositor: the toolkit's window system, the keyboard's
// backend and what the user is told about reading the keyboard.
//
// DISPLAY names an X server when it is set; the X server is not asked here. WAYLAND_DISPLAY names
// a compositor only where its socket really exists: `$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY`, or the
// name itself when it is an absolute path. A variable left over from another session (a stale
// WAYLAND_DISPLAY on an X11 desktop, say) then counts for nothing. An unset WAYLAND_DISPLAY names
// no compositor: every compositor sets it for the programs it starts.

#include <string>

namespace rt {

struct SessionVariables {
    std::string display;         // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string runtimeDir;      // XDG_RUNTIME_DIR
};

struct DesktopSession {
    bool xServer = false;            // DISPLAY names an X server
    bool waylandCompositor = false;  // a Wayland compositor's socket is there
    std::string waylandSocket;       // the path WAYLAND_DISPLAY names, whether there or not
};

DesktopSession JudgeSession(const SessionVariables& variables);

// The same for this process's environment.
SessionVariables SessionVariablesOfThisProcess();
DesktopSession ThisSession();

}  // namespace rt
