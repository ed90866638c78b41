#pragma once
// The X events about the program's own windows, read in one place for every watch on them, and
// the one change a watch makes in reply.

#include <xcb/xcb.h>

#include <cstdint>

namespace x11 {

struct WindowEvent {
    enum class Kind { Other, Destroyed, SizeHintsWritten };
    Kind kind = Kind::Other;
    std::uint32_t window = 0;
};

// What an event of the toolkit's connection (an xcb_generic_event_t) says: a window destroyed
// (structure notification, which the toolkit asks for on every top-level window), or its size
// hints written anew (property notification, likewise: at creation, before mapping, after every
// move); Other for every other event.
WindowEvent ReadWindowEvent(const void* xcbEvent);

// Rewrites the window's size hints with its position marked the program's (PPosition) where it is
// marked the user's (USPosition); the rewrite is one more SizeHintsWritten, which finds nothing
// left to do.
void MarkPositionAsTheProgramsChoice(xcb_connection_t* connection, std::uint32_t window);

}  // namespace x11
