/*
 * Asks RandR for the root window's active monitors and keeps one rectangle: the first as a
 * fallback, replaced by the one flagged primary, which ends the search.
 */
#include "platform/x11/primary_monitor.h"

#include <X11/extensions/Xrandr.h>

#include <span>

namespace x11 {

std::optional<SDL_Rect> PrimaryMonitor(Display* display) {
    int major = 0, minor = 0;
    // Monitor requests came with RandR 1.5, so 1.4 stops here.
    if (!XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 5)) return std::nullopt;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    std::optional<SDL_Rect> primary;
    for (const XRRMonitorInfo& monitor : std::span(monitors, count > 0 ? static_cast<std::size_t>(count) : 0)) {
        if (!primary || monitor.primary) primary = SDL_Rect{monitor.x, monitor.y, monitor.width, monitor.height};
        if (monitor.primary) break;
    }
    if (monitors != nullptr) XRRFreeMonitors(monitors);
    return primary;
}

}  // namespace x11
