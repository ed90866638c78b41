// What a screen reader sees, through the real AT-SPI bus: Trivane's keys each by a name of its
// own, the button of no key absent; nothing of a key typed into another window (no state change,
// no checked state read back, nothing told), however soon after the focus moves away; while
// Trivane holds the focus, the keys' states once each, and a key held (not one tapped, nor one
// taken by a grab) told as a notification whose new name comes first; Osmeric's button pressed
// by its action, the GUID read back from the box and each new one told.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "directx8_services/testing/scripted_input_devices.h"
#include "tests/e2e/harness/accessibility_bus.h"
#include "tests/e2e/harness/counted_events.h"
#include "tests/e2e/harness/held_timers.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/wayland_session.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"
#include "tests/e2e/osmeric_screen.h"
#include "tests/e2e/trivane_screen.h"

namespace {

using e2e::AccessibilityBus;
using e2e::AccessibleElement;
using e2e::Named;

std::vector<AccessibleElement> WithRole(const std::vector<AccessibleElement>& elements, const std::string& role) {
    std::vector<AccessibleElement> found;
    for (const AccessibleElement& element : elements)
        if (element.role == role) found.push_back(element);
    return found;
}

const AccessibleElement* Described(const std::vector<AccessibleElement>& elements, const std::string& description) {
    for (const AccessibleElement& element : elements)
        if (element.description == description) return &element;
    return nullptr;
}

class TrivaneAccessibilityTest : public testing::Test {
protected:
    // Trivane on the X server's keyboard, or on the kernel's (a fake keyboard, event0) with its
    // window on the X server, as under XWayland.
    explicit TrivaneAccessibilityTest(bool kernelKeys = false) : trivane{TRIVANE_PROGRAM, Setting(kernelKeys)} {}

    trivane_e2e::Setting Setting(bool kernelKeys) {
        trivane_e2e::Setting setting;
        if (kernelKeys) {
            devices.Plug("event0", dx8::testing::KeyboardDescription());
            setting = trivane_e2e::WaylandWithFakeKeyboards(devices.Folder());
        }
        const std::vector<std::string> onTheBus = AccessibilityBus::Environment();
        setting.environment.insert(setting.environment.end(), onTheBus.begin(), onTheBus.end());
        setting.environment.insert(setting.environment.end(), ticks.Settings().begin(), ticks.Settings().end());
        setting.preloads.push_back(ticks.Library());
        setting.environment.insert(setting.environment.end(), heldKeyDelay.Settings().begin(),
                                   heldKeyDelay.Settings().end());
        setting.preloads.push_back(heldKeyDelay.Library());
        return setting;
    }

    // The key elements, once all 101 visible keys are on the bus.
    std::vector<AccessibleElement> Keys() {
        return WithRole(
            bus.ElementsOf("Trivane",
                           [](const auto& elements) { return WithRole(elements, "check box").size() >= 101; }),
            "check box");
    }

    // The keys, by description, that read as checked on the bus now.
    std::set<std::string> CheckedKeys() {
        std::set<std::string> checked;
        for (const AccessibleElement& key : Keys())
            if (key.checked) checked.insert(key.description);
        return checked;
    }

    // Waits until Trivane's window reads as active, or as not, on the bus.
    bool WaitUntilActive(bool active) {
        return !bus.ElementsOf("Trivane",
                               [&](const auto& elements) {
                                   const AccessibleElement* window = Named(elements, trivane_e2e::MainTitle);
                                   return window && window->active == active;
                               })
                    .empty();
    }

    // Gives `window` the focus and returns as soon as the X server says it has it, as a switch
    // followed at once by a key does.
    bool SwitchTo(Window window) {
        e2e::Activate(trivane.Connection(), window);
        return e2e::WaitUntil([&] { return e2e::FocusedWindow(trivane.Connection()) == window; });
    }

    void ActivateTrivane() {
        ASSERT_TRUE(SwitchTo(trivane.MainWindow()));
        ASSERT_TRUE(WaitUntilActive(true));
    }

    // Lets enough refresh passes go by that a key shown pressed before them would have been told:
    // a key is told once shown for half a second, and these are 8 passes of 120 milliseconds.
    void PassTheHeldKeyDelay() {
        ASSERT_TRUE(ticks.WaitForMore(8, [&] {
            bus.Pump();
            return !trivane.Program().IsRunning();
        }));
        bus.RoundTrip(Keys().front());
    }

    AccessibilityBus bus;
    e2e::CountedEvents ticks = e2e::CountedEvents::TimerTicks(trivane_e2e::KeyTimerInterval);
    e2e::HeldTimers heldKeyDelay{trivane_e2e::HeldKeyDelay};
    dx8::testing::InputDeviceFolder devices;
    trivane_e2e::RunningTrivane trivane;
};

class TrivaneOnKernelKeysAccessibilityTest : public TrivaneAccessibilityTest {
protected:
    TrivaneOnKernelKeysAccessibilityTest() : TrivaneAccessibilityTest(true) {}
};

TEST_F(TrivaneAccessibilityTest, EveryVisibleKeyHasANameOfItsOwnAndTheButtonOfNoKeyIsAbsent) {
    const std::vector<AccessibleElement> keys = Keys();
    ASSERT_EQ(keys.size(), 101u) << "the 101 visible keys, and not the button of no key; Trivane said: "
                                 << trivane.Program().StandardError();
    std::map<std::string, int> named;
    for (const AccessibleElement& key : keys) {
        ++named[key.name];
        EXPECT_TRUE(key.visible && key.showing) << key.name;
        EXPECT_NE(key.description, "no key");
    }
    for (const auto& [name, count] : named) EXPECT_EQ(count, 1) << "\"" << name << "\" names " << count << " keys";
    for (const char* name : {"Escape",
                             "A",
                             "F1",
                             "digit 7",
                             "keypad 7",
                             "left Shift",
                             "right Shift",
                             "left Ctrl",
                             "right Ctrl",
                             "left Windows",
                             "right Windows",
                             "space bar",
                             "Tab",
                             "left arrow",
                             "Num Lock",
                             "Home",
                             "Page Up",
                             "Page Down",
                             "End",
                             "Insert",
                             "Delete",
                             "keypad Enter",
                             "Enter",
                             "Backspace",
                             "Caps Lock",
                             "application menu"})
        EXPECT_EQ(named.count(name), 1u) << name;
    for (const char* caption : {"Esc", "Nu", "Hm", "PU", "PD", "En", "Ins", "Del", "Bksp", "Ent", "Caps", "Apps"})
        EXPECT_EQ(named.count(caption), 0u) << "a short caption is spoken as it is written: " << caption;
    const AccessibleElement* shift = Named(keys, "left Shift");
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(shift->description, "left Shift");
    EXPECT_EQ(AccessibilityBus::ActionNames(*shift), std::vector<std::string>{"Toggle"});
}

// How many refresh passes a test watches with the keys held.
constexpr int WatchedPasses = 16;

TEST_F(TrivaneAccessibilityTest, HeldKeysAreToldOnceAndNotAgainOnEveryRefresh) {
    ActivateTrivane();
    const std::vector<AccessibleElement> keys = Keys();
    const AccessibleElement* leftShift = Described(keys, "left Shift");
    ASSERT_NE(leftShift, nullptr);
    Display* display = trivane.Connection();
    const struct {
        const char* name;
        std::vector<KeySym> held;
    } cases[] = {
        {"two keys", {XK_a, XK_Shift_L}},
        {"three keys", {XK_Control_L, XK_a, XK_Shift_L}},
    };
    for (const auto& held : cases) {
        SCOPED_TRACE(held.name);
        const std::uint64_t toldAtStart = bus.CheckedStateChanges();
        for (KeySym key : held.held) e2e::PressKey(display, key);
        ASSERT_TRUE(trivane.WaitForPressed({42})) << "left Shift, the highest of the held keys";
        EXPECT_TRUE(e2e::WaitUntil([&] { return CheckedKeys() == std::set<std::string>{"left Shift"}; }))
            << "the held key reads as checked";
        bus.RoundTrip(*leftShift);
        const std::uint64_t toldBefore = bus.CheckedStateChanges();

        ASSERT_TRUE(ticks.WaitForMore(WatchedPasses, [&] {
            bus.Pump();
            return !trivane.Program().IsRunning();
        }));
        bus.RoundTrip(*leftShift);
        const std::uint64_t toldDuring = bus.CheckedStateChanges() - toldBefore;
        std::printf("%s held: %llu checked-state changes up to the first pass shown, %llu over the %d passes after\n",
                    held.name, static_cast<unsigned long long>(toldBefore - toldAtStart),
                    static_cast<unsigned long long>(toldDuring), WatchedPasses);
        EXPECT_EQ(toldDuring, 0u) << "the refresh passes changed nothing that is shown";

        for (KeySym key : held.held) e2e::ReleaseKey(display, key);
        ASSERT_TRUE(trivane.WaitForPressed({}));
    }
}

TEST_F(TrivaneAccessibilityTest, KeysTypedIntoAnotherWindowNeverReachTheBusUntilTrivaneHasTheFocus) {
    const std::vector<AccessibleElement> keys = Keys();
    Display* display = trivane.Connection();
    ASSERT_EQ(e2e::FocusedWindow(display), trivane.OtherWindow());

    // "pass" typed into the other application: every key shown, none reads as checked, none is a
    // state change, none is told.
    const std::uint64_t changesBefore = bus.CheckedStateChanges();
    const std::pair<KeySym, int> typed[] = {{XK_p, 25}, {XK_a, 30}, {XK_s, 31}, {XK_s, 31}};
    for (const auto& [key, scanCode] : typed) {
        e2e::PressKey(display, key);
        ASSERT_TRUE(trivane.WaitForPressed({scanCode}));
        EXPECT_EQ(CheckedKeys(), std::set<std::string>{}) << "scan code " << scanCode;
        e2e::ReleaseKey(display, key);
        ASSERT_TRUE(trivane.WaitForPressed({}));
    }
    bus.RoundTrip(keys.front());
    EXPECT_EQ(bus.CheckedStateChanges() - changesBefore, 0u);

    // A key held as the focus comes to Trivane reads as it is shown from then on, and as not
    // pressed once the focus has gone again; it is never told, having gone down elsewhere.
    e2e::PressKey(display, XK_Shift_L);
    ASSERT_TRUE(trivane.WaitForPressed({42}));
    EXPECT_EQ(CheckedKeys(), std::set<std::string>{});
    ActivateTrivane();
    EXPECT_TRUE(e2e::WaitUntil([&] { return CheckedKeys() == std::set<std::string>{"left Shift"}; }));
    PassTheHeldKeyDelay();
    ASSERT_TRUE(SwitchTo(trivane.OtherWindow()));
    EXPECT_TRUE(e2e::WaitUntil([&] { return CheckedKeys().empty(); }));
    e2e::ReleaseKey(display, XK_Shift_L);
    ASSERT_TRUE(trivane.WaitForPressed({}));
    EXPECT_EQ(bus.Notifications(), std::vector<std::string>{});
}

TEST_F(TrivaneAccessibilityTest, AKeyTypedAtOnceAfterTheFocusMovesToAnotherWindowIsNeitherToldNorOnTheBus) {
    auto osmeric = trivane.Session().Start(OSMERIC_PATH, {"QT_QPA_PLATFORM=xcb"});
    const std::optional<Window> osmericWindow = e2e::WaitForWindow(trivane.Connection(), osmeric_e2e::MainTitle);
    ASSERT_TRUE(osmericWindow.has_value()) << osmeric->StandardError();
    const struct {
        const char* name;
        Window window;
    } others[] = {{"another application", trivane.OtherWindow()}, {"Osmeric", *osmericWindow}};
    Display* display = trivane.Connection();
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        ActivateTrivane();
        const std::uint64_t changesBefore = bus.CheckedStateChanges();
        ASSERT_TRUE(SwitchTo(other.window));
        e2e::PressKey(display, XK_k);
        ASSERT_TRUE(trivane.WaitForPressed({37}));
        EXPECT_EQ(CheckedKeys(), std::set<std::string>{});
        PassTheHeldKeyDelay();
        EXPECT_EQ(CheckedKeys(), std::set<std::string>{});
        e2e::ReleaseKey(display, XK_k);
        ASSERT_TRUE(trivane.WaitForPressed({}));
        bus.RoundTrip(Keys().front());
        EXPECT_EQ(bus.CheckedStateChanges() - changesBefore, 0u);
        EXPECT_EQ(bus.Notifications(), std::vector<std::string>{});
    }
}

TEST_F(TrivaneAccessibilityTest, AKeyHeldInTrivaneIsToldOnceNamedFirstAndAKeyTappedOrTakenByAGrabIsNot) {
    const std::vector<AccessibleElement> keys = Keys();
    Display* display = trivane.Connection();
    ActivateTrivane();

    // Held: told once, by its whole name, the notification's new name told before it appears.
    const std::vector<std::pair<KeySym, std::string>> presses = {
        {XK_Shift_L, "left Shift held"}, {XK_Home, "Home held"}, {XK_KP_Enter, "keypad Enter held"}};
    std::vector<std::string> told;
    for (const auto& [key, said] : presses) {
        e2e::PressKey(display, key);
        told.push_back(said);
        EXPECT_TRUE(e2e::WaitUntil([&] {
            bus.RoundTrip(keys.front());
            return bus.Notifications() == told;
        })) << said;
        e2e::ReleaseKey(display, key);
        ASSERT_TRUE(trivane.WaitForPressed({}));
    }
    const std::vector<std::string>& events = bus.NotificationEvents();
    for (std::size_t i = 1; i < told.size(); ++i) {
        const auto shown = std::find(events.begin(), events.end(), "shown " + told[i]);
        ASSERT_NE(shown, events.end()) << told[i];
        EXPECT_TRUE(shown != events.begin() && *(shown - 1) == "named " + told[i])
            << "the new name comes before \"" << told[i] << "\" appears";
    }

    // Tapped: the screen reader has echoed it already. The tap ends before the delay can run out,
    // however long reading the bus takes meanwhile.
    heldKeyDelay.Hold();
    e2e::PressKey(display, XK_k);
    EXPECT_TRUE(e2e::WaitUntil([&] { return CheckedKeys() == std::set<std::string>{"letter K"}; }));
    e2e::ReleaseKey(display, XK_k);
    ASSERT_TRUE(trivane.WaitForPressed({}));
    heldKeyDelay.LetGo();

    // Taken by another client's grab, as a screen reader's command key is: it never reaches the
    // window, and while the grab lasts no key reads as pressed.
    const KeyCode insert = XKeysymToKeycode(display, XK_Insert);
    XGrabKey(display, insert, AnyModifier, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    e2e::PressKey(display, XK_Insert);
    ASSERT_TRUE(trivane.WaitForPressed({210}));
    PassTheHeldKeyDelay();
    EXPECT_EQ(CheckedKeys(), std::set<std::string>{});
    e2e::ReleaseKey(display, XK_Insert);
    XUngrabKey(display, insert, AnyModifier, DefaultRootWindow(display));
    XSync(display, False);
    ASSERT_TRUE(trivane.WaitForPressed({}));

    PassTheHeldKeyDelay();
    EXPECT_EQ(bus.Notifications(), told) << "releases, taps and grabbed keys are not told";
    EXPECT_EQ(e2e::FocusedWindow(display), trivane.MainWindow()) << "the focus stays where it was";
}

TEST_F(TrivaneOnKernelKeysAccessibilityTest, KeysFromTheKernelAreJudgedByTheXServersFocusAsTheyCome) {
    Display* display = trivane.Connection();
    ASSERT_EQ(e2e::FocusedWindow(display), trivane.OtherWindow());
    const std::uint64_t changesBefore = bus.CheckedStateChanges();
    devices.Press("event0", KEY_P);
    ASSERT_TRUE(trivane.WaitForPressed({25}));
    PassTheHeldKeyDelay();
    EXPECT_EQ(CheckedKeys(), std::set<std::string>{});
    EXPECT_EQ(bus.CheckedStateChanges() - changesBefore, 0u);
    devices.Release("event0", KEY_P);
    ASSERT_TRUE(trivane.WaitForPressed({}));
    EXPECT_EQ(bus.Notifications(), std::vector<std::string>{});

    ActivateTrivane();
    devices.Press("event0", KEY_PAGEUP);
    EXPECT_TRUE(e2e::WaitUntil([&] {
        bus.RoundTrip(Keys().front());
        return bus.Notifications() == std::vector<std::string>{"Page Up held"};
    }));
    EXPECT_EQ(CheckedKeys(), std::set<std::string>{"Page Up"});
    devices.Release("event0", KEY_PAGEUP);
    ASSERT_TRUE(trivane.WaitForPressed({}));
}

// Natively on Wayland, keys come from the kernel and the compositor decides which window has the
// keyboard: weston gives it to each window that opens.
TEST(TrivaneNativelyOnWaylandAccessibility, KeysAreToldOnlyWhileTheCompositorGivesTrivaneTheKeyboard) {
    AccessibilityBus bus;
    e2e::WaylandSession session(e2e::Compositor::Weston);
    dx8::testing::InputDeviceFolder devices;
    devices.Plug("event0", dx8::testing::KeyboardDescription());
    const e2e::CountedEvents ticks = e2e::CountedEvents::TimerTicks(trivane_e2e::KeyTimerInterval);
    std::vector<std::string> environment = AccessibilityBus::Environment();
    const std::vector<std::string> preload = e2e::PreloadEnvironment({SCRIPTED_INPUT_PRELOAD, ticks.Library()});
    environment.insert(environment.end(), preload.begin(), preload.end());
    environment.insert(environment.end(), ticks.Settings().begin(), ticks.Settings().end());
    environment.push_back("SCRIPTED_INPUT_FOLDER=" + devices.Folder());
    const auto trivane = session.Start(TRIVANE_PROGRAM, environment);
    const auto trivaneActive = [&](bool active) {
        return !bus.ElementsOf("Trivane",
                               [&](const auto& elements) {
                                   const AccessibleElement* window = Named(elements, trivane_e2e::MainTitle);
                                   return window && window->active == active;
                               })
                    .empty();
    };
    ASSERT_TRUE(trivaneActive(true)) << trivane->StandardError();
    const AccessibleElement window =
        *Named(bus.ElementsOf("Trivane", [](const auto&) { return true; }), trivane_e2e::MainTitle);

    devices.Press("event0", KEY_PAGEUP);
    EXPECT_TRUE(e2e::WaitUntil([&] {
        bus.RoundTrip(window);
        return bus.Notifications() == std::vector<std::string>{"Page Up held"};
    })) << trivane->StandardError();
    devices.Release("event0", KEY_PAGEUP);

    const auto osmeric = session.Start(OSMERIC_PATH, AccessibilityBus::Environment());
    ASSERT_TRUE(trivaneActive(false)) << osmeric->StandardError();
    const std::uint64_t changesBefore = bus.CheckedStateChanges();
    devices.Press("event0", KEY_P);
    ASSERT_TRUE(ticks.WaitForMore(8, [&] { return !trivane->IsRunning(); }));
    devices.Release("event0", KEY_P);
    bus.RoundTrip(window);
    EXPECT_EQ(bus.CheckedStateChanges() - changesBefore, 0u);
    EXPECT_EQ(bus.Notifications(), std::vector<std::string>{"Page Up held"});
}

TEST(OsmericAccessibility, ItsButtonIsPressedByItsActionAndTheGuidReadsFromTheBox) {
    AccessibilityBus bus;
    e2e::XSession session;
    std::vector<std::string> environment = AccessibilityBus::Environment();
    environment.push_back("QT_QPA_PLATFORM=xcb");
    auto program = session.Start(OSMERIC_PATH, environment);
    ASSERT_TRUE(e2e::WaitForWindow(session.Connection(), osmeric_e2e::MainTitle).has_value())
        << program->StandardError();

    const std::vector<AccessibleElement> elements = bus.ElementsOf("Osmeric", [](const auto& found) {
        return Named(found, "Generate GUID") != nullptr && Named(found, "GUID") != nullptr;
    });
    const AccessibleElement* button = Named(elements, "Generate GUID");
    const AccessibleElement* box = Named(elements, "GUID");
    ASSERT_TRUE(button && box) << program->StandardError();
    EXPECT_EQ(button->role, "push button");
    EXPECT_EQ(AccessibilityBus::Text(*box), "") << "the box starts empty";

    ASSERT_TRUE(AccessibilityBus::DoAction(*button, "Press"));
    const std::regex guidForm("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
    std::string read;
    EXPECT_TRUE(e2e::WaitUntil([&] { return std::regex_match(read = AccessibilityBus::Text(*box), guidForm); }))
        << "read: " << read;
}

// Space on the button, as a screen-reader user presses it: each new GUID is told whole, once, as
// a notification, while the focus stays on the button.
TEST(OsmericAccessibility, EachNewGuidIsToldOnceWholeAndTheFocusStaysOnTheButton) {
    AccessibilityBus bus;
    e2e::XSession session;
    Display* display = session.Connection();
    std::vector<std::string> environment = AccessibilityBus::Environment();
    environment.push_back("QT_QPA_PLATFORM=xcb");
    auto program = session.Start(OSMERIC_PATH, environment);
    const auto window = e2e::WaitForWindow(display, osmeric_e2e::MainTitle);
    ASSERT_TRUE(window.has_value()) << program->StandardError();
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedWindow(display) == *window; }));

    const auto buttonFocused = [](const auto& found) {
        const AccessibleElement* button = Named(found, "Generate GUID");
        return button && button->focused && Named(found, "GUID") != nullptr;
    };
    e2e::TapKey(display, XK_Tab);
    std::vector<AccessibleElement> elements = bus.ElementsOf("Osmeric", buttonFocused);
    ASSERT_FALSE(elements.empty()) << "Tab moves the focus to the button";
    const AccessibleElement box = *Named(elements, "GUID");

    std::vector<std::string> guids;
    for (int press = 0; press < 2; ++press) {
        e2e::TapKey(display, XK_space);
        std::string read;
        ASSERT_TRUE(e2e::WaitUntil([&] {
            read = AccessibilityBus::Text(box);
            return !read.empty() && (guids.empty() || read != guids.back());
        })) << "the box shows a new GUID";
        guids.push_back(read);
        EXPECT_TRUE(e2e::WaitUntil([&] {
            bus.RoundTrip(box);
            return bus.Notifications() == guids;
        })) << "told: "
            << testing::PrintToString(bus.Notifications());
    }
    bus.RoundTrip(box);
    EXPECT_EQ(bus.Notifications(), guids) << "each GUID once";
    EXPECT_FALSE(bus.ElementsOf("Osmeric", buttonFocused).empty()) << "the focus stays on the button";
}

}  // namespace
