// Which session the variables and the files behind them make.

#include "platform/runtime/desktop_session.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/runtime/testing/wayland_socket.h"

namespace {

// Runs JudgeSession over combinations of variables, with a runtime folder that holds a
// compositor's socket and a plain file.
TEST(DesktopSession, AWaylandCompositorCountsOnlyWhereItsSocketIsThere) {
    const rt::testing::WaylandSocket compositor;
    const std::string runtime = compositor.RuntimeFolder();
    const std::string socket = compositor.Name();
    // The temporary stream is closed at the end of this statement, so the file is there before any
    // case is judged.
    std::ofstream(runtime + "/wayland-file") << "not a socket";
    struct Case {
        const char* name;
        rt::SessionVariables variables;
        bool xServer;
        bool waylandCompositor;
    };
    // AbsoluteSocket leaves the runtime folder empty, since a name starting with '/' needs none;
    // NoRuntimeFolder gives the same socket by its bare name and so has no path. The cases with
    // ":0" expect an X server whether or not one runs, because JudgeSession does not connect to
    // it.
    const Case cases[] = {
        {"X11", {.display = ":0", .waylandDisplay = "", .runtimeDir = runtime}, true, false},
        {"WaylandWithXWayland", {":0", socket, runtime}, true, true},
        {"WaylandOnly", {"", socket, runtime}, false, true},
        {"AbsoluteSocket", {"", runtime + "/" + socket, ""}, false, true},
        {"StaleNameOnX11", {":0", "wayland-0", runtime}, true, false},
        {"NameOfAPlainFile", {":0", "wayland-file", runtime}, true, false},
        {"AbsolutePathOfNothing", {"", runtime + "/gone", runtime}, false, false},
        {"NoRuntimeFolder", {"", socket, ""}, false, false},
        {"Console", {"", "", runtime}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rt::DesktopSession session = rt::JudgeSession(c.variables);
        EXPECT_EQ(session.xServer, c.xServer);
        EXPECT_EQ(session.waylandCompositor, c.waylandCompositor);
    }
}

// A local X server as the judge sees one: something listening on the display's abstract socket.
class ListeningXSocket {
public:
    // A failed call does not throw but leaves listening_ false, which the test asserts on before
    // it relies on the display.
    explicit ListeningXSocket(int number) {
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying from the second byte leaves the first one zero, which puts the name in the
        // abstract namespace, so no file is made under /tmp.
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The added 1 counts the leading zero byte. The length must equal the one TakesAConnection
        // computes, where the '@' stands in that position, or the two names would not match.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        // Nothing accepts the connections: connecting to a listening Unix socket succeeds once the
        // connection is queued. Queued ones count against the backlog, so more cases on this
        // display may need a larger one.
        listening_ = socket_ >= 0 && ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                     ::listen(socket_, 1) == 0;
    }
    ~ListeningXSocket() { ::close(socket_); }
    bool Listening() const { return listening_; }

private:
    int socket_ = -1;
    bool listening_ = false;
};

TEST(DesktopSession, WithoutADisplayThatTakesAConnectionEveryFaultIsNamedWithWhatToDo) {
    const rt::testing::WaylandSocket compositor;
    const std::string runtime = compositor.RuntimeFolder();
    std::ofstream(runtime + "/wayland-file") << "not a socket";
    const std::string dead = runtime + "/wayland-dead";
    // The expected message for this path is the one given after IsSocket has passed and the
    // connection has failed.
    rt::testing::LeaveDeadSocket(dead);
    // Display 4711 listens here, while 4712 is used below as a display without a server, so
    // neither number may belong to a real one.
    const ListeningXSocket xServer(4711);
    ASSERT_TRUE(xServer.Listening());
    struct Case {
        const char* name;
        rt::SessionVariables variables;
        std::string fault;  // empty: a window can be shown
    };
    // LocalXServerScreen shows that the "unix" host and the screen suffix are stripped to reach
    // the same socket as ":4711". NoXServerButACompositor expects no message, since the compositor
    // makes up for the dead display. Both fixes the order of the faults, X server first, joined by
    // ", and ".
    const Case cases[] = {
        {"LocalXServer", {":4711", "", ""}, ""},
        {"LocalXServerScreen", {"unix:4711.0", "", ""}, ""},
        {"RemoteXServerTakenOnTrust", {"elsewhere:0", "", ""}, ""},
        {"Compositor", {"", compositor.Name(), runtime}, ""},
        {"NoXServerButACompositor", {":4712", compositor.Name(), runtime}, ""},
        {"NothingSet", {"", "", runtime}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"NoXServer", {":4712", "", runtime}, "no X server runs at DISPLAY=:4712"},
        {"NotASocket",
         {"", "wayland-file", runtime},
         "WAYLAND_DISPLAY names " + runtime + "/wayland-file, which is not a socket"},
        {"DeadSocket", {"", dead, ""}, "no Wayland compositor answers at " + dead + " (WAYLAND_DISPLAY)"},
        {"NoRuntimeFolder",
         {"", "wayland-0", ""},
         "WAYLAND_DISPLAY=wayland-0 names no socket, since XDG_RUNTIME_DIR is not set"},
        {"Both",
         {":4712", dead, ""},
         "no X server runs at DISPLAY=:4712, and no Wayland compositor answers at " + dead + " (WAYLAND_DISPLAY)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string said = rt::NoDisplayReason(c.variables);
        if (c.fault.empty()) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said, "no display to show the window on: " + c.fault +
                                "; start the program from a desktop session, or set DISPLAY or WAYLAND_DISPLAY to "
                                "one that runs");
        }
    }
}

TEST(DesktopSession, ThisProcessIsJudgedByItsOwnEnvironment) {
    const rt::testing::WaylandSocket compositor;
    compositor.SetInThisProcess();
    // DISPLAY may be set where the tests run, and JudgeSession would then report an X server.
    unsetenv("DISPLAY");
    const rt::DesktopSession session = rt::ThisSession();
    EXPECT_TRUE(session.waylandCompositor);
    EXPECT_FALSE(session.xServer);
    EXPECT_EQ(session.waylandSocket, compositor.RuntimeFolder() + "/" + compositor.Name());
}

}  // namespace
