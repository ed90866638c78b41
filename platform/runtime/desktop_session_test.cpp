// Which session the variables and the files behind them make.

#include "platform/runtime/desktop_session.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A runtime folder with a listening socket "wayland-1" and a plain file "wayland-file".
class RuntimeFolder {
public:
    RuntimeFolder() {
        char pattern[] = "/tmp/desktop-session-XXXXXX";
        path = ::mkdtemp(pattern);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = path + "/wayland-1";
        socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        std::ofstream(path + "/wayland-file") << "not a socket";
    }
    ~RuntimeFolder() {
        ::close(socket_);
        std::filesystem::remove_all(path);
    }

    std::string path;

private:
    int socket_;
};

TEST(DesktopSession, AWaylandCompositorCountsOnlyWhereItsSocketIsThere) {
    RuntimeFolder runtime;
    struct Case {
        const char* name;
        rt::SessionVariables variables;
        bool xServer;
        bool waylandCompositor;
    };
    const Case cases[] = {
        {"X11", {.display = ":0", .waylandDisplay = "", .runtimeDir = runtime.path}, true, false},
        {"WaylandWithXWayland", {":0", "wayland-1", runtime.path}, true, true},
        {"WaylandOnly", {"", "wayland-1", runtime.path}, false, true},
        {"AbsoluteSocket", {"", runtime.path + "/wayland-1", ""}, false, true},
        {"StaleNameOnX11", {":0", "wayland-0", runtime.path}, true, false},
        {"NameOfAPlainFile", {":0", "wayland-file", runtime.path}, true, false},
        {"AbsolutePathOfNothing", {"", runtime.path + "/gone", runtime.path}, false, false},
        {"NoRuntimeFolder", {"", "wayland-1", ""}, false, false},
        {"Console", {"", "", runtime.path}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rt::DesktopSession session = rt::JudgeSession(c.variables);
        EXPECT_EQ(session.xServer, c.xServer);
        EXPECT_EQ(session.waylandCompositor, c.waylandCompositor);
    }
}

TEST(DesktopSession, ThisProcessIsJudgedByItsOwnEnvironment) {
    RuntimeFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    setenv("WAYLAND_DISPLAY", "wayland-1", 1);
    unsetenv("DISPLAY");
    const rt::DesktopSession session = rt::ThisSession();
    EXPECT_TRUE(session.waylandCompositor);
    EXPECT_FALSE(session.xServer);
    EXPECT_EQ(session.waylandSocket, runtime.path + "/wayland-1");
}

}  // namespace
