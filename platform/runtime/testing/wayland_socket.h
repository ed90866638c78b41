#pragma once
// A stand-in for a Wayland compositor as the session's judge sees one: a runtime folder of its own
// (mode 0700) holding a listening socket. Nothing answers on it; a test that needs a compositor
// that speaks Wayland starts a real one.

#include <string>
#include <vector>

#include "platform/runtime/testing/temporary_folder.h"

namespace rt::testing {

class WaylandSocket {
public:
    WaylandSocket();
    ~WaylandSocket();
    WaylandSocket(const WaylandSocket&) = delete;
    WaylandSocket& operator=(const WaylandSocket&) = delete;

    const std::string& RuntimeFolder() const { return folder_.Path(); }
    const std::string& Name() const { return name_; }
    // XDG_RUNTIME_DIR=... and WAYLAND_DISPLAY=..., for a program's environment.
    std::vector<std::string> Environment() const;
    // Sets both in this process's environment.
    void SetInThisProcess() const;

private:
    TemporaryFolder folder_{"wayland-socket"};
    std::string name_ = "wayland-test";
    int socket_ = -1;
};

// Leaves the file of a socket at `path` with nobody behind it, as a compositor that died leaves its
// socket: a connection to it is refused.
void LeaveDeadSocket(const std::string& path);

}  // namespace rt::testing
