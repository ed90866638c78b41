#pragma once
// SIGINT and SIGTERM for a program whose message pump can stall on the display server.
//
// Once the program runs its frame loop, a signal asks for the end: the message pump's next pass
// closes every window, as a close request does, and the program ends as it does then. Before that
// (connecting, creating and showing the window, up to the first frame shown) the program may be
// waiting on a server or a window manager that never answers, so a signal ends the process at
// once, safely in the signal's context, with exit status 128 + the signal's number: what a shell
// reports for a program ended by that signal, since none of the program's own end ran. The X
// server gives back the screen and the cursor when it sees the connection close. An end asked for
// that is not over within EndGrace of its signal (a present that never returns, a way out that
// waits on a stalled server; on a server that answers the end takes milliseconds), and a further
// signal on the way out, end the process the same way.

#include <chrono>

namespace rt {

inline constexpr std::chrono::seconds EndGrace{1};

// Installs the handlers of SIGINT and SIGTERM; before the program first connects to the display.
void TakeOverEndSignals();

// Called once the frame loop runs: from then on a signal asks for the end.
void FrameLoopRuns();

// Whether a signal asked for the end since the last call. From a true answer on, the program is on
// its way out.
bool TakeEndRequest();

// For a program that declined the end it was asked for (an Unload that cancelled): the grace is
// called off, and the next signal asks again.
void DeclineEndRequest();

}  // namespace rt
