// Form1's start-up, frame loop and end, on a scripted display: the order of the platform calls
// that the program fixes and what they pass, the tick reads and TimeElapsed, the random draws,
// and the ways the program ends.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/display/testing/window_events.h"
#include "platform/runtime/program.h"
#include "platform/runtime/program_folder.h"
#include "platform/runtime/testing/program_recorder.h"
#include "snowfall/form1.h"
#include "snowfall/testing/scripted_platform.h"

namespace {

using snowfall::testing::Log;
using snowfall::testing::Passed;

bool AllZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

class Form1Test : public testing::Test {
protected:
    rt::testing::ProgramRecorder program;

    void SetUp() override {
        Form1Services services;
        services.random = &random;
        services.showCursor = [this](std::int32_t show) {
            log.push_back(show ? "ShowCursor show" : "ShowCursor hide");
            return 0;
        };
        services.newDirectX7 = [this] {
            auto directx = std::make_shared<snowfall::testing::ScriptedDirectX>(record, ticks);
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

    // The calls of one frame, in their order: two tick reads, the clear, the snowman, then every
    // flake, then the present.
    static Log FrameCalls() {
        Log frame{"TickCount", "TickCount", "BackBuffer.BltColorFill", "BackBuffer.BltFast Snowman.bmp"};
        frame.insert(frame.end(), 80, "BackBuffer.BltFast flake.bmp");
        frame.push_back("Primary.Flip");
        return frame;
    }
    // The display's set-up, in its order; flake.bmp is loaded before Snowman.bmp.
    const Log SetupCalls{"ShowCursor hide",
                         "DirectDrawCreate",
                         "SetCooperativeLevel",
                         "SetDisplayMode",
                         "CreateSurface",
                         "Primary.GetAttachedSurface",
                         "CreateSurfaceFromFile flake.bmp",
                         "CreateSurfaceFromFile Snowman.bmp"};
    // The clean-up, in its order.
    const Log CleanUpCalls{"release Primary", "release flake.bmp", "release Snowman.bmp", "release BackBuffer",
                           "release DD",      "release Directx",   "ShowCursor show"};
    static Log Concat(std::initializer_list<Log> parts) {
        Log all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // Where each frame drew the flakes: one (x, y) per frame while all flakes share a place.
    std::vector<std::pair<std::int32_t, std::int32_t>> SharedFlakePlacePerFrame() const {
        std::vector<std::pair<std::int32_t, std::int32_t>> places;
        for (const Passed::Copy& copy : record.passed.copies) {
            if (copy.source != "flake.bmp") continue;
            if (places.empty() || places.back() != std::pair{copy.x, copy.y}) places.push_back({copy.x, copy.y});
        }
        return places;
    }

    // Every flake is seeded at (0.25 x 640, 0.250625 x 400) = (160, 100.25); no draw sways.
    snowfall::testing::ScriptedRandom random{{0.25f, 0.250625f}};
    // The read before the loop, then two reads per frame; the third frame's first read has
    // wrapped past the top of the 32-bit range.
    std::deque<std::int32_t> ticks{2147483600, 2147483600,  2147483601, 2147483618,
                                   2147483620, -2147483640, -2147483639};
    bool failLoading = false;
    std::map<int, SDL_Event> eventsAfterFrame;

    std::unique_ptr<Form1> form;
    snowfall::testing::Record record;
    Log& log = record.calls;
    int frames = 0;
    std::vector<std::int32_t> timeElapsedAtFlip;
    std::vector<std::string>& reports = program.errorReports;
    std::vector<int>& endStatuses = program.endStatuses;
};

TEST_F(Form1Test, SetsUpTheFullScreenDisplayAndItsTwoPicturesInOrder) {
    eventsAfterFrame[1] = Key(SDLK_ESCAPE);
    RunProgram();
    ASSERT_GE(log.size(), SetupCalls.size());
    EXPECT_EQ(Log(log.begin(), log.begin() + static_cast<long>(SetupCalls.size())), SetupCalls);
    const Passed& passed = record.passed;
    EXPECT_EQ(passed.deviceGuid, "") << "the default display device";
    EXPECT_EQ(passed.cooperativeWindow, form->window.hWnd());
    EXPECT_EQ(passed.cooperativeFlags, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE);
    EXPECT_EQ(passed.displayMode, (std::vector<std::int32_t>{640, 480, 16, 0, 0}));
    EXPECT_EQ(passed.primaryDescription.lFlags, DDSD_CAPS | DDSD_BACKBUFFERCOUNT);
    EXPECT_EQ(passed.primaryDescription.lBackBufferCount, 1);
    EXPECT_EQ(passed.primaryDescription.ddsCaps.lCaps, DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX);
    EXPECT_EQ(passed.primaryDescription.lWidth | passed.primaryDescription.lHeight |
                  passed.primaryDescription.ddsCaps.lCaps2 | passed.primaryDescription.ddsCaps.lCaps3 |
                  passed.primaryDescription.ddsCaps.lCaps4,
              0)
        << "no other field of the description";
    EXPECT_EQ(passed.backBufferCaps.lCaps, DDSCAPS_BACKBUFFER);
    EXPECT_EQ(passed.pictureFiles,
              (std::vector<std::string>{rt::ProgramFolder() + "/flake.bmp", rt::ProgramFolder() + "/Snowman.bmp"}));
    EXPECT_TRUE(passed.everyPictureDescriptionZero);
}

TEST_F(Form1Test, EscEndsAfterTheFrameIsPresentedOtherKeysDoNothing) {
    eventsAfterFrame[2] = Text("a");
    eventsAfterFrame[3] = Key(SDLK_ESCAPE);
    RunProgram();

    EXPECT_EQ(log, Concat({SetupCalls, {"TickCount"}, FrameCalls(), FrameCalls(), FrameCalls(), CleanUpCalls}))
        << "three whole frames, the clean-up, and nothing after it";
    EXPECT_EQ(form->lNumberOfsnowflakes, 80);
    EXPECT_EQ(endStatuses, std::vector<int>{0});
    EXPECT_TRUE(reports.empty());
}

TEST_F(Form1Test, EachFrameClearsDrawsTheSnowmanAndTheMovedFlakesAndPresentsWithTheWaits) {
    eventsAfterFrame[3] = Key(SDLK_ESCAPE);
    RunProgram();
    const Passed& passed = record.passed;
    EXPECT_EQ(passed.fillValues, (std::vector<std::int32_t>(3, 0)));
    EXPECT_TRUE(std::all_of(passed.fillRects.begin(), passed.fillRects.end(), AllZero)) << "the whole back buffer";
    for (const Passed::Copy& copy : passed.copies) {
        EXPECT_TRUE(AllZero(copy.rect)) << "the whole picture";
        EXPECT_EQ(copy.flags, DDBLTFAST_WAIT);
        if (copy.source == "Snowman.bmp") {
            EXPECT_EQ(std::pair(copy.x, copy.y), std::pair(0, 350));
        }
    }
    EXPECT_EQ(passed.flipFlags, (std::vector<std::int32_t>(3, DDFLIP_WAIT)));
    EXPECT_FALSE(passed.anyFlipTarget) << "the next surface of the chain";
    // All flakes start at one place, so each touches the others in the first frame and falls
    // straight down (1 pixel per 30 ms) from then on: 17 ms of the second frame take them to
    // 100.82. Each frame draws them where the frame before left them.
    EXPECT_EQ(SharedFlakePlacePerFrame(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{160, 100}, {160, 101}}));
}

TEST_F(Form1Test, DrawAllCopiesTheSnowmanThenEveryFlakeInAscendingOrderAtItsRoundedPlace) {
    form->lNumberOfsnowflakes = 80;
    form->SetupDirectX();
    record = {};
    // Flake i lies a little right of column 4i; halves go to the even neighbour.
    struct Offset {
        float at;
        std::int32_t drawnAt;
    };
    const Offset offsets[] = {{0.5f, 0}, {1.5f, 2}, {2.4999f, 2}, {3.5f, 4}};
    for (std::int32_t i = 1; i <= 80; ++i) {
        form->Flakes(i).PosX = static_cast<float>(4 * i) + offsets[i % 4].at;
        form->Flakes(i).PosY = 100.0f + offsets[(i + 1) % 4].at;
    }
    form->DrawAll();

    Log expectedCalls{"BackBuffer.BltFast Snowman.bmp"};
    expectedCalls.insert(expectedCalls.end(), 80, "BackBuffer.BltFast flake.bmp");
    EXPECT_EQ(log, expectedCalls) << "the snowman first, so that flakes cover it";
    std::vector<std::pair<std::int32_t, std::int32_t>> drawnAt, expected;
    for (const Passed::Copy& copy : record.passed.copies)
        if (copy.source == "flake.bmp") drawnAt.push_back({copy.x, copy.y});
    for (std::int32_t i = 1; i <= 80; ++i)
        expected.push_back({4 * i + offsets[i % 4].drawnAt, 100 + offsets[(i + 1) % 4].drawnAt});
    EXPECT_EQ(drawnAt, expected) << "flake 1 first, each at its position rounded to even";
}

TEST_F(Form1Test, TimeElapsedIsTheFirstReadMinusThePreviousSecondReadAcrossTheWrapToo) {
    eventsAfterFrame[3] = Key(SDLK_ESCAPE);
    RunProgram();
    // 2147483600 - 2147483600, 2147483618 - 2147483601, and 36 ms across the wrap.
    EXPECT_EQ(timeElapsedAtFlip, (std::vector<std::int32_t>{0, 17, 36}));
    EXPECT_EQ(random.seeds, 1);
    EXPECT_EQ(random.draws, 2u * 80 + 3u * 80 * 80) << "two draws per flake to seed, then N per CheckBound";
}

TEST_F(Form1Test, ClosingTheWindowEndsTheProgramTheSameWay) {
    eventsAfterFrame[1] = Close();
    RunProgram();
    EXPECT_EQ(log, Concat({SetupCalls, {"TickCount"}, FrameCalls(), CleanUpCalls}));
    EXPECT_EQ(endStatuses, std::vector<int>{0});
}

TEST_F(Form1Test, AMissingPictureStopsStartUpWithTheErrorReportAndNoCleanUp) {
    failLoading = true;
    RunProgram();
    EXPECT_EQ(log, Log(SetupCalls.begin(), SetupCalls.end() - 1))
        << "nothing after the failing load: no frame, no release, the cursor not shown";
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
    snowfall::testing::Record record;
    Form1Services services;
    services.random = &random;
    services.showCursor = [](std::int32_t) { return 0; };
    std::unique_ptr<Form1> form;
    int presented = 0;
    services.newDirectX7 = [&] {
        auto directx = std::make_shared<snowfall::testing::ScriptedDirectX>(record, ticks);
        directx->onFlip = [&] {
            record = {};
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

TEST(Form1Pause, AFrameLongerThanASecondMovesTheFlakesAsOneNormalFrame) {
    const Spread steady = SpreadOf(FlakesAfterFrames(2001, 0));
    const Spread paused = SpreadOf(FlakesAfterFrames(2001, 1000));
    EXPECT_GE(paused.onScreen, steady.onScreen);
    EXPECT_GE(paused.rows, steady.rows);
    EXPECT_GT(steady.rows, 10u) << "the run without the pause spreads the flakes out";
}

}  // namespace
