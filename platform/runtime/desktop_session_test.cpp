// Which session the variables and the files behind them make.

#include "platform/runtime/desktop_session.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/runtime/testing/wayland_socket.h"

namespace {

TEST(DesktopSession, AWaylandCompositorCountsOnlyWhereItsSocketIsThere) {
    const rt::testing::WaylandSocket compositor;
    const std::string runtime = compositor.RuntimeFolder();
    const std::string socket = compositor.Name();
    std::ofstream(runtime + "/wayland-file") << "not a socket";
    struct Case {
        const char* name;
        rt::SessionVariables variables;
        bool xServer;
        bool waylandCompositor;
    };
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

TEST(DesktopSession, ThisProcessIsJudgedByItsOwnEnvironment) {
    const rt::testing::WaylandSocket compositor;
    compositor.SetInThisProcess();
    unsetenv("DISPLAY");
    const rt::DesktopSession session = rt::ThisSession();
    EXPECT_TRUE(session.waylandCompositor);
    EXPECT_FALSE(session.xServer);
    EXPECT_EQ(session.waylandSocket, compositor.RuntimeFolder() + "/" + compositor.Name());
}

}  // namespace
