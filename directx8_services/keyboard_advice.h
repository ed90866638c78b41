#pragma once
// What the user is told when the kernel's keyboards could not be read, where it helps. Joining the
// group input helps only on a Wayland desktop (a compositor's socket is really there) whose
// kernel keyboards are there but may not be read: a WAYLAND_DISPLAY left over on an X11 desktop,
// or a machine without input devices, gains nothing from it, and the group lets every program of
// the user read every key.

#include <string>

#include "directx8_services/keyboard_backend.h"
#include "platform/runtime/desktop_session.h"

namespace dx8 {

// "join the group input: sudo usermod ..." where that would help the kernel's keyboards, which
// failed to open as `kernel` says; empty elsewhere.
std::string GroupAdvice(const rt::DesktopSession& session, const OpenedKeyboard& kernel);

// The line for standard error when only the X server's keyboard opened on a Wayland desktop:
// which keys will not show, why, and the group advice where it helps. Empty off Wayland, where
// the X server's keyboard sees every key.
std::string OnlyX11KeysNotice(const rt::DesktopSession& session, const OpenedKeyboard& kernel);

}  // namespace dx8
