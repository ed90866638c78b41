// Preloaded into a program under test: its X server seems to offer no XInput extension. The query
// for the extension and the version query fail; everything else goes to Xlib.

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <dlfcn.h>

#include <cstring>

extern "C" {

Bool XQueryExtension(Display* display, const char* name, int* majorOpcode, int* firstEvent, int* firstError) {
    if (std::strcmp(name, "XInputExtension") == 0) return False;
    using Query = Bool (*)(Display*, const char*, int*, int*, int*);
    static auto real = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "XQueryExtension"));
    return real(display, name, majorOpcode, firstEvent, firstError);
}

Status XIQueryVersion(Display*, int*, int*) { return BadRequest; }

}  // extern "C"
