// The three programs while the display does not answer: the X server or the window manager
// stopped, as a debugger or a hung machine stops them. SIGTERM and SIGINT still end each program,
// and the X server, once it goes on, takes its window and gives the cursor back; a server that
// accepts the connection and never answers gets a report once it has been silent for the bound,
// while one behind a slow link, which answers late, lets every program start. A session with no
// display at all gets the same line from each program.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/testing/wayland_socket.h"
#include "tests/e2e/harness/counted_events.h"
#include "tests/e2e/harness/delaying_proxy.h"
#include "tests/e2e/harness/private_folder.h"
#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"

namespace {

namespace fs = std::filesystem;

struct Program {
    std::string name;
    std::string path;
    std::string title;
};

const Program Programs[] = {
    {"snowman", SNOWMAN_PATH, "Form1"},
    {"Trivane", TRIVANE_PROGRAM, "Trivane - Keyboard"},
    {"Osmeric", OSMERIC_PATH, "A GUID Generation Program"},
};

constexpr int EndSignals[] = {SIGTERM, SIGINT};

// Whether the process holds a socket: a program that holds none has not yet connected.
bool HoldsASocket(pid_t pid) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (fs::read_symlink(entry.path(), error).string().starts_with("socket:")) return true;
    }
    return false;
}

class StalledDisplayTest : public testing::Test {
protected:
    // Starts `program` on the session: the Qt programs on its X server, snowman with its presents
    // counted.
    std::unique_ptr<e2e::ChildProcess> Start(const Program& program) {
        std::vector<std::string> environment{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY="};
        if (program.name == "snowman") environment = presents.Environment();
        return session.Start(program.path, environment);
    }

    // Waits until `program` runs: its window shows, and snowman presents frames.
    void WaitUntilRunning(const Program& program, e2e::ChildProcess& running) {
        ASSERT_TRUE(e2e::WaitForWindow(display, program.title).has_value())
            << program.name << ": " << running.StandardError();
        if (program.name == "snowman") {
            ASSERT_TRUE(presents.WaitForMore(3, [&] { return !running.IsRunning(); })) << running.StandardError();
        }
    }

    // Once the X server goes on, it has taken the program's window and shows the cursor.
    void ExpectTheScreenGivenBack(const Program& program) {
        EXPECT_TRUE(e2e::WaitUntil([&] { return !e2e::WindowExists(display, program.title); })) << program.name;
        EXPECT_TRUE(e2e::CurrentCursor(display).anyVisiblePixel) << program.name;
    }

    // Starts each program, lets it run, stops `stalled` (the server or the window manager) and
    // sends each end signal: the program ends with the status `expected` gives.
    void EndEachRunningProgramWhileStopped(e2e::ChildProcess& stalled,
                                           const std::function<int(const Program&, int)>& expected) {
        for (const Program& program : Programs) {
            for (const int signal : EndSignals) {
                const auto running = Start(program);
                WaitUntilRunning(program, *running);
                stalled.Stop();
                kill(running->Pid(), signal);
                const auto status = running->WaitForExit();
                stalled.Continue();
                EXPECT_EQ(status, expected(program, signal))
                    << program.name << ", " << strsignal(signal) << ": " << running->StandardError();
                ExpectTheScreenGivenBack(program);
            }
        }
    }

    e2e::XSession session{e2e::ScreenOptions{.width = 800, .height = 600}};
    Display* display = session.Connection();
    const e2e::CountedEvents presents = e2e::CountedEvents::Presents();
};

// Waiting on the stopped server, every program ends at once, as killed by the signal.
TEST_F(StalledDisplayTest, SignalsEndEveryProgramWhileTheXServerIsStopped) {
    EndEachRunningProgramWhileStopped(session.Server(), [](const Program&, int signal) { return 128 + signal; });
}

// snowman's frames need no window manager: it ends as it does on a close request, its own end
// given back the screen. The Qt programs end as killed by the signal, as they always do.
TEST_F(StalledDisplayTest, SignalsEndEveryProgramWhileTheWindowManagerIsStopped) {
    EndEachRunningProgramWhileStopped(session.WindowManager(), [](const Program& program, int signal) {
        return program.name == "snowman" ? 0 : 128 + signal;
    });
}

// A window manager that does not answer never maps a new window; snowman waits for its window to
// show before its first frame.
TEST_F(StalledDisplayTest, SignalsEndEveryProgramWhoseWindowAStoppedWindowManagerNeverShows) {
    session.WindowManager().Stop();
    for (const Program& program : Programs) {
        for (const int signal : EndSignals) {
            const auto running = Start(program);
            ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::WindowExists(display, program.title); }))
                << program.name << ": " << running->StandardError();
            kill(running->Pid(), signal);
            EXPECT_EQ(running->WaitForExit(), 128 + signal)
                << program.name << ", " << strsignal(signal) << ": " << running->StandardError();
            ExpectTheScreenGivenBack(program);
        }
    }
    session.WindowManager().Continue();
}

// While the program waits for the answer to its connection, SIGTERM and SIGINT end it. The server
// behind the link answers one byte a second: it never falls silent, so the program's own bound
// never ends the wait first, however slowly the program starts, and it never finishes.
TEST_F(StalledDisplayTest, SignalsEndEveryProgramWhileItConnectsToAServerThatDoesNotAnswer) {
    const e2e::DelayingProxy link(session.DisplayName(), std::chrono::milliseconds(0),
                                  e2e::DelayingProxy::Pace::Trickle);
    for (const Program& program : Programs) {
        for (const int signal : EndSignals) {
            e2e::ChildProcess running(program.path, {},
                                      {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=", "DISPLAY=" + link.DisplayName()});
            ASSERT_TRUE(e2e::WaitUntil([&] { return HoldsASocket(running.Pid()) || !running.IsRunning(); }));
            kill(running.Pid(), signal);
            EXPECT_EQ(running.WaitForExit(), 128 + signal)
                << program.name << ", " << strsignal(signal) << ": " << running.StandardError();
        }
    }
}

// Without a signal, each program gives up waiting for the answer and says why.
TEST_F(StalledDisplayTest, EveryProgramGivesUpOnAServerThatNeverAnswersItsConnectionAndSaysSo) {
    session.Server().Stop();
    std::vector<std::unique_ptr<e2e::ChildProcess>> running;
    for (const Program& program : Programs) running.push_back(Start(program));
    for (std::size_t i = 0; i < running.size(); ++i) {
        EXPECT_EQ(running[i]->WaitForExit(), 1) << Programs[i].name;
        EXPECT_NE(running[i]->StandardError().find(
                      Programs[i].name +
                      ": the display server did not answer within 10 seconds (DISPLAY=" + session.DisplayName() + ")"),
                  std::string::npos)
            << running[i]->StandardError();
    }
    session.Server().Continue();
}

// Through a link of 150 ms each round trip, every program starts, though its toolkit's start takes
// longer than the bound (some 100 round trips for SDL, 60 for Qt): the server answers late, but
// it answers.
TEST_F(StalledDisplayTest, EveryProgramStartsThroughASlowLink) {
    const e2e::DelayingProxy link(session.DisplayName(), std::chrono::milliseconds(75));
    for (const Program& program : Programs) {
        e2e::ChildProcess running(program.path, {},
                                  {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=", "DISPLAY=" + link.DisplayName()});
        EXPECT_TRUE(e2e::WaitForWindow(display, program.title).has_value() && running.IsRunning())
            << program.name << ": " << running.StandardError();
        kill(running.Pid(), SIGTERM);
        EXPECT_TRUE(running.WaitForExit().has_value());
    }
}

// Each fault of the session gets the same words from every program, in one line of its own that
// begins with the program's name: none of the toolkits' or libraries' own lines.
TEST(NoDisplay, EveryProgramSaysTheSameLineForEachFaultOfTheSession) {
    const std::string runtime = e2e::MakePrivateFolder("no-display");
    e2e::WriteFile(runtime + "/plain-file", "not a socket");
    const std::string dead = runtime + "/dead-socket";
    rt::testing::LeaveDeadSocket(dead);
    struct Fault {
        const char* name;
        std::vector<std::string> environment;
        std::string words;
    };
    const Fault faults[] = {
        {"NoXServer",
         {"DISPLAY=:4713", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR=" + runtime},
         "no X server runs at DISPLAY=:4713"},
        {"NotASocket",
         {"DISPLAY", "WAYLAND_DISPLAY=plain-file", "XDG_RUNTIME_DIR=" + runtime},
         "WAYLAND_DISPLAY names " + runtime + "/plain-file, which is not a socket"},
        {"DeadSocket",
         {"DISPLAY", "WAYLAND_DISPLAY=" + dead, "XDG_RUNTIME_DIR=" + runtime},
         "no Wayland compositor answers at " + dead + " (WAYLAND_DISPLAY)"},
        {"NoRuntimeFolder",
         {"DISPLAY", "WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR"},
         "WAYLAND_DISPLAY=wayland-0 names no socket, since XDG_RUNTIME_DIR is not set"},
    };
    for (const Fault& fault : faults) {
        for (const Program& program : Programs) {
            std::vector<std::string> environment = fault.environment;
            environment.push_back("QT_QPA_PLATFORM");
            e2e::ChildProcess running(program.path, {}, environment);
            EXPECT_EQ(running.WaitForExit(), 1) << fault.name << ", " << program.name;
            EXPECT_EQ(running.StandardError(), program.name + ": no display to show the window on: " + fault.words +
                                                   "; start the program from a desktop session, or set DISPLAY or "
                                                   "WAYLAND_DISPLAY to one that runs\n")
                << fault.name << ", " << program.name;
        }
    }
    std::filesystem::remove_all(runtime);
}

}  // namespace
