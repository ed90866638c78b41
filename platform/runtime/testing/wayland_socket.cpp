/*
 * Binds Unix sockets to paths in the file system: one kept listening for the object's life, with
 * the two variables that lead a client to it, or one closed at once so that only its file remains.
 */
#include "platform/runtime/testing/wayland_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace rt::testing {

WaylandSocket::WaylandSocket() {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder_.Path() + "/" + name_;
    // copy writes no terminator; the zeroed address supplies it, in the byte held back here.
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(socket_, 1) != 0)
        throw std::runtime_error("cannot listen on " + path);
}

WaylandSocket::~WaylandSocket() {
    // The socket's file goes afterwards, when folder_ is destroyed with all it holds.
    if (socket_ >= 0) ::close(socket_);
}

void LeaveDeadSocket(const std::string& path) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    // Closing does not unlink the bound name, so the file stays while nothing listens behind it.
    if (socket >= 0) ::close(socket);
    if (!bound) throw std::runtime_error("cannot make a socket at " + path);
}

std::vector<std::string> WaylandSocket::Environment() const {
    return {"XDG_RUNTIME_DIR=" + folder_.Path(), "WAYLAND_DISPLAY=" + name_};
}

void WaylandSocket::SetInThisProcess() const {
    ::setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", name_.c_str(), 1);
}

}  // namespace rt::testing
