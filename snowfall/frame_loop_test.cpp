// Form1's start-up, frame loop and end, on a scripted display: the order of every platform call,
// the tick reads and TimeElapsed, the random draws, and the ways the program ends.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/display/testing.h"
#include "platform/runtime/program.h"
#include "platform/runtime/program_folder.h"
#include "platform/runtime/testing.h"
#include "snowfall/form1.h"
#include "snowfall/scripted_platform.h"

namespace {

using snowfall::testing::Log;

class FrameLoopTest : public testing::Test {
protected:
    rt::testing::ProgramRecorder program;

    void SetUp() override {
        Form1Services services;
        services.random = &random;
        services.showCursor = [this](std::int32_t show) {
            log.push_back("ShowCursor " + std::to_string(show));
            return 0;
        };
        services.newDirectX7 = [this] {
            auto directx = std::make_shared<snowfall::testing::ScriptedDirectX>(log, ticks);
            directx->onFlip = [this] { AfterFlip(); };
            directx->failLoading = failLoading;
            return directx;
        };
        form = std::make_unique<Form1>(services);
        // A pump that an earlier test left when its program ended leaves events behind.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { form.reset(); }

    void AfterFlip() {
        ++frames;
        timeElapsedAtFlip.push_back(form->TimeElapsed);
        if (const auto event = eventsAfterFrame.find(frames); event != eventsAfterFrame.end()) {
            SDL_Event pushed = event->second;
            SDL_PushEvent(&pushed);
        }
    }
    SDL_Event Key(SDL_Keycode key) const { return display::testing::KeyDown(form->window, key); }
    SDL_Event Text(const char* text) const { return display::testing::TextInput(form->window, text); }
    SDL_Event Close() const { return display::testing::CloseRequest(form->window); }

    void RunProgram() {
        rt::Dispatch([this] { form->Form_Load(); });
    }
    Log Frame(const std::string& flakeCopy) const {
        Log frame{"TickCount", "TickCount", "BackBuffer.BltColorFill (0,0,0,0) 0",
                  "BackBuffer.BltFast 0,350 Snowman.bmp (0,0,0,0) 16"};
        frame.insert(frame.end(), 80, "BackBuffer.BltFast " + flakeCopy + " flake.bmp (0,0,0,0) 16");
        frame.push_back("Primary.Flip none 1");
        return frame;
    }
    Log SetupCalls() const {
        const std::string folder = rt::ProgramFolder();
        return {"ShowCursor 0",
                "DirectDrawCreate \"\"",
                "SetCooperativeLevel " + std::to_string(form->window.hWnd()) + " 19",
                "SetDisplayMode 640x480x16 0 0",
                "CreateSurface 33 1 536",
                "Primary.GetAttachedSurface 4",
                "CreateSurfaceFromFile " + folder + "/flake.bmp",
                "CreateSurfaceFromFile " + folder + "/Snowman.bmp"};
    }
    static Log Concat(std::initializer_list<Log> parts) {
        Log all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    const Log CleanUpCalls{"release Primary", "release flake.bmp", "release Snowman.bmp", "release BackBuffer",
                           "release DD",      "release Directx",   "ShowCursor 1"};

    // Every flake is seeded at (0.25 x 640, 0.250625 x 400) = (160, 100.25); no draw sways.
    snowfall::testing::ScriptedRandom random{{0.25f, 0.250625f}};
    // The read before the loop, then two reads per frame; the third frame's first read has
    // wrapped past the top of the 32-bit range.
    std::deque<std::int32_t> ticks{2147483600, 2147483600, 2147483601, 2147483618, 2147483620, -2147483640, -2147483639};
    bool failLoading = false;
    std::map<int, SDL_Event> eventsAfterFrame;

    std::unique_ptr<Form1> form;
    Log log;
    int frames = 0;
    std::vector<std::int32_t> timeElapsedAtFlip;
    std::vector<std::string>& reports = program.errorReports;
    std::vector<int>& endStatuses = program.endStatuses;
};

TEST_F(FrameLoopTest, EscEndsAfterTheFrameIsPresentedOtherKeysDoNothing) {
    eventsAfterFrame[2] = Text("a");
    eventsAfterFrame[3] = Key(SDLK_ESCAPE);
    RunProgram();

    // All flakes start at one place, so each touches the others in the first frame and falls
    // straight down (1 pixel per 30 ms) from then on: 17 ms of the second frame take them to 100.82.
    EXPECT_EQ(log, Concat({SetupCalls(), {"TickCount"}, Frame("160,100"), Frame("160,100"), Frame("160,101"),
                           CleanUpCalls}));
    EXPECT_EQ(form->lNumberOfsnowflakes, 80);
    EXPECT_EQ(endStatuses, std::vector<int>{0});
    EXPECT_TRUE(reports.empty());
}

TEST_F(FrameLoopTest, TimeElapsedIsTheFirstReadMinusThePreviousSecondReadAcrossTheWrapToo) {
    eventsAfterFrame[3] = Key(SDLK_ESCAPE);
    RunProgram();
    // 2147483600 - 2147483600, 2147483618 - 2147483601, and 36 ms across the wrap.
    EXPECT_EQ(timeElapsedAtFlip, (std::vector<std::int32_t>{0, 17, 36}));
    EXPECT_EQ(random.seeds, 1);
    EXPECT_EQ(random.draws, 2u * 80 + 3u * 80 * 80) << "two draws per flake to seed, then N per CheckBound";
}

TEST_F(FrameLoopTest, ClosingTheWindowEndsTheProgramTheSameWay) {
    eventsAfterFrame[1] = Close();
    RunProgram();
    EXPECT_EQ(log, Concat({SetupCalls(), {"TickCount"}, Frame("160,100"), CleanUpCalls}));
    EXPECT_EQ(endStatuses, std::vector<int>{0});
}

TEST_F(FrameLoopTest, AMissingPictureStopsStartUpWithTheErrorReportAndNoCleanUp) {
    failLoading = true;
    RunProgram();
    Log expected = SetupCalls();
    expected.pop_back();
    EXPECT_EQ(log, expected) << "nothing after the failing load: no frame, no release, the cursor not shown";
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(rt::ProgramFolder() + "/flake.bmp"), std::string::npos) << reports[0];
    EXPECT_EQ(endStatuses, std::vector<int>{1});
}

// The flakes after `frames` frames of 17 ms each, one of which (if `pauseAfter` is not 0) took
// 300 s instead, as after SIGSTOP and SIGCONT or a stalled X server. The random sequence is the
// program's own, from a fixed seed.
std::vector<Flake> FlakesAfterFrames(int frames, int pauseAfter) {
    class FixedSeed final : public rt::RandomSource {
    public:
        void Seed(float) override { source_.Seed(12345.5f); }
        float Next() override { return source_.Next(); }

    private:
        rt::UniformRandomSource source_;
    } random;
    std::deque<std::int32_t> ticks{0};
    std::int32_t now = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        now += frame == pauseAfter + 1 && pauseAfter != 0 ? 300000 : 17;
        ticks.insert(ticks.end(), {now, now});
    }
    rt::testing::ProgramRecorder program;
    Log log;
    Form1Services services;
    services.random = &random;
    services.showCursor = [](std::int32_t) { return 0; };
    std::unique_ptr<Form1> form;
    int presented = 0;
    services.newDirectX7 = [&] {
        auto directx = std::make_shared<snowfall::testing::ScriptedDirectX>(log, ticks);
        directx->onFlip = [&] {
            log.clear();
            if (++presented < frames) return;
            display::testing::Push(display::testing::KeyDown(form->window, SDLK_ESCAPE));
        };
        return directx;
    };
    form = std::make_unique<Form1>(services);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    rt::Dispatch([&] { form->Form_Load(); });
    std::vector<Flake> flakes;
    for (std::int32_t i = 1; i <= form->lNumberOfsnowflakes; ++i) flakes.push_back(form->Flakes(i));
    form.reset();
    return flakes;
}

struct Spread {
    int onScreen = 0;
    std::size_t rows = 0;  // 10-pixel rows that hold a flake on the screen
};

Spread SpreadOf(const std::vector<Flake>& flakes) {
    Spread spread;
    std::set<int> rows;
    for (const Flake& flake : flakes) {
        if (flake.PosX < 0 || flake.PosX >= 640 || flake.PosY < 0 || flake.PosY >= 480) continue;
        ++spread.onScreen;
        rows.insert(static_cast<int>(flake.PosY) / 10);
    }
    spread.rows = rows.size();
    return spread;
}

TEST(FrameLoopPause, AFrameLongerThanASecondMovesTheFlakesAsOneNormalFrame) {
    const Spread steady = SpreadOf(FlakesAfterFrames(2001, 0));
    const Spread paused = SpreadOf(FlakesAfterFrames(2001, 1000));
    EXPECT_GE(paused.onScreen, steady.onScreen);
    EXPECT_GE(paused.rows, steady.rows);
    EXPECT_GT(steady.rows, 10u) << "the run without the pause spreads the flakes out";
}

}  // namespace
