#pragma once
// Xlib has one I/O error handler and one protocol error handler for the whole process; this is
// their one owner. The handlers set before ours (the toolkit's) keep the connections that are not
// ours; where there was none, an error ends the program through the runtime's fatal end, saying
// what happened: the loss of the X server, or the failed request.
//
// A connection handed to WatchForLoss does not end the program when its server goes away: Xlib
// marks it dead, calls `onLoss` and returns to the call that found the loss, so that its owner
// can report a lost device instead.

#include <X11/Xlib.h>

namespace x11 {

// Takes both handlers; once per process, before the first connection whose errors they handle.
void OwnErrorHandlers();

using LossHandler = void (*)(Display* display, void* context);
void WatchForLoss(Display* display, LossHandler onLoss, void* context);
void StopWatching(Display* display);

}  // namespace x11
