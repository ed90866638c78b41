#pragma once
// What kind of desktop session this process runs in, judged once for every part that must choose
// between the X server and a Wayland compositor: the toolkit's window system, the keyboard's
// backend and what the user is told about reading the keyboard.
//
// JudgeSession: DISPLAY names an X server when it is set; the X server is not asked. WAYLAND_DISPLAY names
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

// Why no window can be shown in this session, in the words every program says it with, and what to
// do; empty where an X server or a Wayland compositor answers a connection. The servers are asked
// no more than that: a local X server's or the compositor's socket takes the connection or not (a
// remote X server's name is taken on trust, and one that takes the connection but never answers
// is the display connection bound's to judge).
std::string NoDisplayReason(const SessionVariables& variables);

// The same for this process's environment.
SessionVariables SessionVariablesOfThisProcess();
DesktopSession ThisSession();
std::string NoDisplayReasonOfThisProcess();

}  // namespace rt
