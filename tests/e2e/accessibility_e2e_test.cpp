// What a screen reader sees, through the real AT-SPI bus: Trivane's keys each by a name of its
// own, the button of no key absent, a held key told once, not on every refresh, and spoken as a
// notification while Trivane is the active window; Osmeric's
// button pressed by its action, the GUID read back from the box and each new one told.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/harness/accessibility_bus.h"
#include "tests/e2e/harness/counted_events.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"
#include "tests/e2e/osmeric_screen.h"
#include "tests/e2e/trivane_screen.h"

namespace {

using e2e::AccessibilityBus;
using e2e::AccessibleElement;

std::vector<AccessibleElement> WithRole(const std::vector<AccessibleElement>& elements, const std::string& role) {
    std::vector<AccessibleElement> found;
    for (const AccessibleElement& element : elements)
        if (element.role == role) found.push_back(element);
    return found;
}

const AccessibleElement* Named(const std::vector<AccessibleElement>& elements, const std::string& name) {
    for (const AccessibleElement& element : elements)
        if (element.name == name) return &element;
    return nullptr;
}

const AccessibleElement* Described(const std::vector<AccessibleElement>& elements, const std::string& description) {
    for (const AccessibleElement& element : elements)
        if (element.description == description) return &element;
    return nullptr;
}

class TrivaneAccessibilityTest : public testing::Test {
protected:
    std::vector<std::string> Environment() const {
        std::vector<std::string> environment = AccessibilityBus::Environment();
        environment.insert(environment.end(), ticks.Settings().begin(), ticks.Settings().end());
        return environment;
    }

    // The key elements, once all 101 visible keys are on the bus.
    std::vector<AccessibleElement> Keys() {
        return WithRole(bus.ElementsOf("Trivane",
                                       [](const auto& elements) { return WithRole(elements, "check box").size() >= 101; }),
                        "check box");
    }

    // Waits until Trivane's window reads as active, or as not, on the bus.
    bool WaitUntilActive(bool active) {
        return !bus.ElementsOf("Trivane", [&](const auto& elements) {
                       const AccessibleElement* window = Named(elements, trivane_e2e::MainTitle);
                       return window && window->active == active;
                   }).empty();
    }

    AccessibilityBus bus;
    e2e::CountedEvents ticks = e2e::CountedEvents::TimerTicks(trivane_e2e::KeyTimerInterval);
    trivane_e2e::RunningTrivane trivane{TRIVANE_PROGRAM, {.environment = Environment(), .preloads = {ticks.Library()}}};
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
    for (const char* name : {"Esc", "A", "digit 7", "keypad 7", "left Shift", "right Shift", "left Ctrl", "right Ctrl",
                             "left Windows", "right Windows", "space bar", "Tab", "left arrow"})
        EXPECT_EQ(named.count(name), 1u) << name;
    const AccessibleElement* shift = Named(keys, "left Shift");
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(shift->description, "left Shift");
    EXPECT_EQ(AccessibilityBus::ActionNames(*shift), std::vector<std::string>{"Toggle"});
}

// How many refresh passes a test watches with the keys held.
constexpr int WatchedPasses = 16;

TEST_F(TrivaneAccessibilityTest, HeldKeysAreToldOnceAndNotAgainOnEveryRefresh) {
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
        bus.RoundTrip(*leftShift);
        const std::uint64_t toldBefore = bus.CheckedStateChanges();
        EXPECT_TRUE(e2e::WaitUntil([&] {
            bus.RoundTrip(*leftShift);
            const std::vector<AccessibleElement> now = Keys();
            const AccessibleElement* shown = Described(now, "left Shift");
            return shown && shown->checked;
        })) << "the held key reads as checked";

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

TEST_F(TrivaneAccessibilityTest, WhileActiveTheKeyShownPressedIsToldAsANotificationAndKeysTypedElsewhereNever) {
    const std::vector<AccessibleElement> keys = Keys();
    const AccessibleElement* leftShift = Described(keys, "left Shift");
    ASSERT_NE(leftShift, nullptr);
    Display* display = trivane.Connection();

    // Typed into the other application: shown, never told. Trivane learns of the focus's move
    // on a connection of its own, after the X server made it.
    ASSERT_EQ(e2e::FocusedWindow(display), trivane.OtherWindow());
    ASSERT_TRUE(WaitUntilActive(false));
    e2e::PressKey(display, XK_Shift_L);
    ASSERT_TRUE(trivane.WaitForPressed({42}));
    ASSERT_TRUE(ticks.WaitForMore(4, [&] { return !trivane.Program().IsRunning(); }));
    bus.RoundTrip(*leftShift);
    EXPECT_EQ(bus.Notifications(), std::vector<std::string>{});
    e2e::ReleaseKey(display, XK_Shift_L);
    ASSERT_TRUE(trivane.WaitForPressed({}));

    e2e::Activate(display, trivane.MainWindow());
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedWindow(display) == trivane.MainWindow(); }));
    ASSERT_TRUE(WaitUntilActive(true));
    const std::vector<std::pair<KeySym, std::string>> presses = {{XK_Shift_L, "left Shift held"},
                                                                 {XK_Control_R, "right Ctrl held"}};
    std::vector<std::string> told;
    for (const auto& [key, said] : presses) {
        e2e::PressKey(display, key);
        told.push_back(said);
        EXPECT_TRUE(e2e::WaitUntil([&] {
            bus.RoundTrip(*leftShift);
            return bus.Notifications() == told;
        })) << said;
        e2e::ReleaseKey(display, key);
        ASSERT_TRUE(trivane.WaitForPressed({}));
    }
    bus.RoundTrip(*leftShift);
    EXPECT_EQ(bus.Notifications(), told) << "releasing the keys is not told";
    EXPECT_EQ(e2e::FocusedWindow(display), trivane.MainWindow()) << "the focus stays where it was";
}

TEST(OsmericAccessibility, ItsButtonIsPressedByItsActionAndTheGuidReadsFromTheBox) {
    AccessibilityBus bus;
    e2e::XSession session;
    std::vector<std::string> environment = AccessibilityBus::Environment();
    environment.push_back("QT_QPA_PLATFORM=xcb");
    auto program = session.Start(OSMERIC_PATH, environment);
    ASSERT_TRUE(e2e::WaitForWindow(session.Connection(), osmeric_e2e::MainTitle).has_value()) << program->StandardError();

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
        })) << "told: " << testing::PrintToString(bus.Notifications());
    }
    bus.RoundTrip(box);
    EXPECT_EQ(bus.Notifications(), guids) << "each GUID once";
    EXPECT_FALSE(bus.ElementsOf("Osmeric", buttonFocused).empty()) << "the focus stays on the button";
}

}  // namespace
