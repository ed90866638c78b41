// snowman's error report as a screen reader meets it, through the real AT-SPI bus: zenity's box,
// with the report and its OK button on the bus, and Space pressing OK.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/testing/temporary_folder.h"
#include "tests/e2e/harness/accessibility_bus.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"

namespace {

using e2e::AccessibilityBus;
using e2e::AccessibleElement;
using e2e::Named;

// Space on OK ends the program, as its report says it will.
TEST(SnowmanErrorBoxAccessibility, TheReportAndItsOkAreOnTheBusAndSpacePressesOk) {
    AccessibilityBus bus;
    e2e::XSession session;
    Display* display = session.Connection();
    const rt::testing::TemporaryFolder folder("snowman-without-pictures");
    const std::string copy = folder.Path() + "/snowman";
    std::filesystem::copy_file(SNOWMAN_PATH, copy);
    auto program = session.Start(copy);
    const auto box = e2e::WaitForWindow(display, "snowman");
    ASSERT_TRUE(box.has_value()) << program->StandardError();

    const auto report = [](const std::vector<AccessibleElement>& found) -> const AccessibleElement* {
        for (const AccessibleElement& element : found)
            if (element.role == "label" && element.name.find("flake.bmp") != std::string::npos) return &element;
        return nullptr;
    };
    const std::vector<AccessibleElement> elements = bus.ElementsOf("zenity", [&](const auto& found) {
        const AccessibleElement* ok = Named(found, "OK");
        return ok && ok->role == "push button" && report(found);
    });
    ASSERT_FALSE(elements.empty()) << "the box's report and OK on the bus; snowman said: " << program->StandardError();
    EXPECT_NE(report(elements)->name.find("Run-time error"), std::string::npos) << report(elements)->name;

    e2e::Activate(display, *box);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::HasFocusWithin(display, *box); }));
    e2e::TapKey(display, XK_space);
    const auto status = program->WaitForExit();
    ASSERT_TRUE(status.has_value()) << "Space did not press OK";
    EXPECT_EQ(*status, 1);
}

}  // namespace
