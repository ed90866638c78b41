/*
 * Tests FormWindow, the event pump and ShowCursor together on a real SDL window. Each test pushes
 * made-up events into SDL's queue, runs PumpSdlEvents and then looks at what the fixture's
 * handlers recorded or at the window's flags. ProgramRecorder collects error reports and end
 * statuses, so a test can go on after the program under test has ended.
 */
#include "platform/display/window/form_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/testing/window_events.h"
#include "platform/runtime/program.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/testing/program_recorder.h"

namespace {

class FormWindowTest : public testing::Test {
protected:
    // Creating the window also starts SDL's video system, which the event queue and the cursor
    // calls in these tests rely on.
    void SetUp() override {
        window = std::make_unique<display::FormWindow>(display::FormSettings{"Form1", 3945, 1830, 7320, 5550, false});
        // A pump that an earlier test left when its program ended leaves events behind.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        window->KeyPress = [this](std::int16_t& KeyAscii) { keys.push_back(KeyAscii); };
        // Answers with cancelUnload, which a test sets before pumping to keep the window or let it
        // be hidden.
        window->Unload = [this](std::int16_t& Cancel) {
            ++unloads;
            Cancel = cancelUnload;
        };
    }

    SDL_Window* Sdl() const { return SDL_GetWindowFromID(static_cast<Uint32>(window->hWnd())); }

    void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        display::testing::Push(display::testing::KeyDown(*window, key, modifiers));
    }
    void PushText(const char* text) { display::testing::Push(display::testing::TextInput(*window, text)); }
    void PushClose() { display::testing::Push(display::testing::CloseRequest(*window)); }

    // Stands before the two references bound to its members and before the window, so it is built
    // first and destroyed after them.
    rt::testing::ProgramRecorder program;
    std::vector<std::string>& reports = program.errorReports;
    std::vector<int>& endStatuses = program.endStatuses;
    std::unique_ptr<display::FormWindow> window;
    std::vector<std::int16_t> keys;
    int unloads = 0;
    std::int16_t cancelUnload = 0;
};

TEST_F(FormWindowTest, IsLaidOutInTwipsHiddenFixedAndOffTheTaskBar) {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(Sdl(), &x, &y);
    SDL_GetWindowSize(Sdl(), &width, &height);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(Sdl())), "Form1");
    // One pixel is 15 twips here: 3945 / 15 = 263, 1830 / 15 = 122, 7320 / 15 = 488 and 5550 / 15
    // = 370.
    EXPECT_EQ(x, 263);
    EXPECT_EQ(y, 122);
    EXPECT_EQ(width, 488);
    EXPECT_EQ(height, 370);
    const Uint32 flags = SDL_GetWindowFlags(Sdl());
    EXPECT_TRUE(flags & SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(flags & SDL_WINDOW_SKIP_TASKBAR);
    EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
}

TEST_F(FormWindowTest, KeysRaiseKeyPressWithTheirCharacterCodes) {
    struct Key {
        const char* name;
        SDL_Event event;
        std::vector<std::int16_t> codes;
    };
    // Ctrl with a letter gives the letter's place in the alphabet, so Z is 122 - 97 + 1 = 26, with
    // either Ctrl key. The last text is split into two literals because the a would otherwise be
    // read as part of the hex escape before it.
    const Key cases[] = {
        {"Esc", display::testing::KeyDown(*window, SDLK_ESCAPE), {27}},
        {"Enter", display::testing::KeyDown(*window, SDLK_RETURN), {13}},
        {"keypad Enter", display::testing::KeyDown(*window, SDLK_KP_ENTER), {13}},
        {"Backspace", display::testing::KeyDown(*window, SDLK_BACKSPACE), {8}},
        {"Tab", display::testing::KeyDown(*window, SDLK_TAB), {9}},
        {"left Ctrl+A", display::testing::KeyDown(*window, SDLK_a, KMOD_LCTRL), {1}},
        {"right Ctrl+Z", display::testing::KeyDown(*window, SDLK_z, KMOD_RCTRL), {26}},
        {"Shift alone", display::testing::KeyDown(*window, SDLK_LSHIFT), {}},
        {"a without Ctrl", display::testing::KeyDown(*window, SDLK_a), {}},  // its text gives the code
        {"text a", display::testing::TextInput(*window, "a"), {97}},
        // é (233) and the euro sign, which has no code of its own.
        {"text beyond ASCII", display::testing::TextInput(*window, "\xC3\xA9\xE2\x82\xAC"), {233, '?'}},
        // An overlong '/', a stray continuation byte and a cut-off sequence: '?' for each byte.
        {"text that is not UTF-8",
         display::testing::TextInput(*window,
                                     "\xC0\xAF\x80"
                                     "a\xC3"),
         {'?', '?', '?', 'a', '?'}},
    };
    for (const Key& key : cases) {
        // Each case starts from an empty record and is pumped alone, so codes from one cannot hide
        // a failure in another.
        keys.clear();
        display::testing::Push(key.event);
        display::PumpSdlEvents();
        EXPECT_EQ(keys, key.codes) << key.name;
    }
}

TEST_F(FormWindowTest, AQuitRequestUnloadsTheWindow) {
    // SDL turns SIGINT and SIGTERM into this event.
    SDL_ShowWindow(Sdl());
    // A quit event names no window; the pump raises Unload for every registered one.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    display::testing::Push(quit);
    display::PumpSdlEvents();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_SHOWN);
}

TEST_F(FormWindowTest, CloseRaisesUnloadOnceAndHidesTheWindowUnlessCancelled) {
    // The window starts hidden, so without this the final check would hold even if closing did
    // nothing.
    SDL_ShowWindow(Sdl());
    cancelUnload = 1;
    PushClose();
    display::PumpSdlEvents();
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_SHOWN);

    // The same window is closed again, which shows that a cancelled close leaves it registered and
    // able to receive events. The count goes from 1 to 2, one Unload for each request.
    cancelUnload = 0;
    PushClose();
    display::PumpSdlEvents();
    EXPECT_EQ(unloads, 2);
    EXPECT_FALSE(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_SHOWN);
}

TEST_F(FormWindowTest, AHandlerThatEndsTheProgramLeavesThePumpAndNoLaterEventIsDelivered) {
    window->KeyPress = [this](std::int16_t& KeyAscii) {
        keys.push_back(KeyAscii);
        rt::EndProgram(0);
    };
    // Both characters travel in one text event, so the end of the program has to stop the loop
    // over the text, not just the loop over the queue: 'b' must never reach the handler.
    PushText("ab");
    EXPECT_THROW(display::PumpSdlEvents(), rt::ProgramEnded);
    EXPECT_EQ(keys, std::vector<std::int16_t>{'a'});
    EXPECT_EQ(endStatuses, std::vector<int>{0});
}

TEST_F(FormWindowTest, AnErrorInAHandlerIsReportedAndEndsTheProgramWithFailure) {
    window->KeyPress = [](std::int16_t&) { rt::Raise(rt::ErrOverflow, "Overflow"); };
    // Esc is raised from the key event itself, so no text event is needed to reach the handler.
    PushKey(SDLK_ESCAPE);
    EXPECT_THROW(display::PumpSdlEvents(), rt::ProgramEnded);
    // Asserts rather than expects, because the next line reads the first report and needs it to
    // exist.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Overflow"), std::string::npos);
    EXPECT_EQ(endStatuses, std::vector<int>{1});
}

TEST_F(FormWindowTest, ShowCursorKeepsADisplayCount) {
    // The count is static and outlives the test. It goes 0, -1, -2, -1, 0, and ending where it
    // began leaves later tests unaffected; a new call here needs its counterpart.
    EXPECT_EQ(ShowCursor(0), -1);
    // SDL_QUERY reads the cursor's state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(ShowCursor(0), -2);
    EXPECT_EQ(ShowCursor(1), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "hidden until the count is back to 0";
    EXPECT_EQ(ShowCursor(1), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
