/*
 * Names the program and the display on standard error, then ends the process from inside Xlib's
 * callback.
 */
#include "platform/display/x11_connection_loss.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/program.h"

namespace display {
namespace {

int OnLossOfTheXServer(Display* display) {
    std::fprintf(stderr, "%s: lost the connection to the X server %s; it was closed or shut down\n",
                 rt::ProgramName().c_str(), DisplayString(display));
    // _Exit runs no exit handlers or static destructors and need not flush streams, so the message
    // is flushed first.
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void ReportLossOfTheXServer() { XSetIOErrorHandler(OnLossOfTheXServer); }

}  // namespace display
