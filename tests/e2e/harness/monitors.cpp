/*
 * Reads the screen's RandR monitors into plain values and defines two new ones in place of the
 * single one. The split works on the server's state, and then uses the same reading function to
 * confirm the result.
 */
#include "tests/e2e/harness/monitors.h"

#include <X11/extensions/Xrandr.h>

#include <stdexcept>

namespace e2e {

std::vector<Monitor> Monitors(Display* display) {
    int count = 0;
    // True asks for active monitors alone.
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    std::vector<Monitor> found;
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& m = monitors[i];
        char* name = XGetAtomName(display, m.name);
        found.push_back({name ? name : "", {m.x, m.y, m.width, m.height}, m.primary != 0});
        if (name) XFree(name);
    }
    if (monitors) XRRFreeMonitors(monitors);
    return found;
}

Monitor PrimaryMonitor(Display* display) {
    const std::vector<Monitor> all = Monitors(display);
    if (all.empty()) throw std::runtime_error("the screen has no monitor");
    for (const Monitor& monitor : all) {
        // The first monitor marked primary wins; without one, the server's first stands in.
        if (monitor.primary) return monitor;
    }
    return all.front();
}

void SplitIntoTwoMonitors(Display* display) {
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (resources == nullptr || resources->noutput < 1) throw std::runtime_error("the X server has no RandR output");
    // The id is copied out, so it outlives the resources freed next.
    const RROutput output = resources->outputs[0];
    XRRFreeScreenResources(resources);

    const int width = DisplayWidth(display, DefaultScreen(display)) / 2;
    const int height = DisplayHeight(display, DefaultScreen(display));
    const int millimetresWidth = DisplayWidthMM(display, DefaultScreen(display)) / 2;
    const int millimetresHeight = DisplayHeightMM(display, DefaultScreen(display));
    for (const bool right : {false, true}) {
        // The count sets the room in `outputs`: one for the left monitor, none for the right,
        // whose `outputs` must not be written. A screen of 1280 x 480 gives LEFT at x 0 and RIGHT
        // at x 640, each 640 wide.
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display, right ? 0 : 1);
        monitor->name = XInternAtom(display, right ? "RIGHT" : "LEFT", False);
        monitor->primary = right;
        monitor->automatic = False;
        monitor->x = right ? width : 0;
        monitor->y = 0;
        monitor->width = width;
        monitor->height = height;
        monitor->mwidth = millimetresWidth;
        monitor->mheight = millimetresHeight;
        if (!right) monitor->outputs[0] = output;
        XRRSetMonitor(display, root, monitor);
        XRRFreeMonitors(monitor);
    }
    XSync(display, False);
    // XRRSetMonitor returns no status, so the list is read back to learn whether the server took
    // both.
    if (Monitors(display).size() != 2) throw std::runtime_error("the X server did not take the two monitors");
}

}  // namespace e2e
