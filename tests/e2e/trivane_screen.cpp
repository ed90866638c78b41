/*
 * Runs the program in a private X session beside a second window and judges its keys by the
 * average brightness of captured pixels. The constructor works in a fixed order: other window,
 * program, key rectangles, focus, idle picture. Every later judgement rests on the rectangles and
 * the picture it leaves behind. Rectangles are kept in root coordinates, so each crop first
 * subtracts the root position of the picture it cuts from.
 */
#include "tests/e2e/trivane_screen.h"

#include <algorithm>
#include <stdexcept>

#include "keyboard_viewer/key_buttons.h"
#include "platform/geometry/twips.h"
#include "platform/runtime/testing/wayland_socket.h"
#include "tests/e2e/harness/wait_until.h"

namespace trivane_e2e {
namespace {

// The weights add up to 1, so a grey pixel of 100, 100, 100 counts as 100. An image without pixels
// gives 0 instead of a division by zero.
double MeanBrightness(const e2e::Image& image) {
    double sum = 0;
    for (const e2e::Rgb& p : image.pixels) sum += 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
    return image.pixels.empty() ? 0 : sum / static_cast<double>(image.pixels.size());
}

}  // namespace

Setting FakeKeyboards(const std::string& folder) {
    return {.environment = {"SCRIPTED_INPUT_FOLDER=" + folder}, .preloads = {SCRIPTED_INPUT_PRELOAD}};
}

// The socket is made on the first call and shared by later ones.
Setting WaylandWithFakeKeyboards(const std::string& folder) {
    // A compositor's socket as Trivane judges one, there for as long as the tests run.
    static const rt::testing::WaylandSocket compositor;
    Setting setting = FakeKeyboards(folder);
    const std::vector<std::string> session = compositor.Environment();
    setting.environment.insert(setting.environment.end(), session.begin(), session.end());
    setting.environment.insert(setting.environment.end(), {"XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM="});
    return setting;
}

// Throws if the window, the focus or the first paint does not come in time.
RunningTrivane::RunningTrivane(const std::string& program, const Setting& setting)
    : session_(e2e::ScreenOptions{.width = 800, .height = 600}) {
    Display* display = session_.Connection();
    // The other application opens first, in the top-left corner clear of Trivane, which opens
    // centred; Trivane takes the focus when it maps, so the other window is focused again below.
    other_ = e2e::OpenOtherApplicationWindow(display, "Other application", {10, 10, 200, 80});
    std::vector<std::string> environment{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY="};
    if (!setting.preloads.empty()) {
        const std::vector<std::string> preload = e2e::PreloadEnvironment(setting.preloads);
        environment.insert(environment.end(), preload.begin(), preload.end());
    }
    // The setting's entries go in after the defaults, since they are the ones meant to decide
    // where a name occurs twice.
    environment.insert(environment.end(), setting.environment.begin(), setting.environment.end());
    if (setting.descriptorLimit > 0) {
        // With `sh -c` the argument after the command becomes `$0`, so the program's path needs no
        // quoting inside the command. `exec` replaces the shell, so the child process is the
        // program itself, under the lowered limit; if `ulimit` fails, the program is not started.
        const std::string limited = "ulimit -n " + std::to_string(setting.descriptorLimit) + " && exec \"$0\"";
        program_ = session_.Start("/bin/sh", environment, {"-c", limited, program});
    } else {
        program_ = session_.Start(program, environment);
    }
    const auto window = e2e::WaitForWindow(display, MainTitle);
    if (!window) throw std::runtime_error("Trivane's window did not appear: " + program_->StandardError());
    window_ = *window;
    client_ = e2e::ClientRect(display, window_);
    for (const KeyButton& button : KeyButtons) {
        if (button.index == 0) continue;  // below the client area
        keys_.push_back(
            {button.index,
             {client_.x + geometry::TwipsToPixels(button.left), client_.y + geometry::TwipsToPixels(button.top),
              geometry::TwipsToPixels(button.width), geometry::TwipsToPixels(button.height)}});
    }
    e2e::Activate(display, other_);
    if (!e2e::WaitUntil([&] { return e2e::FocusedWindow(display) == other_; }))
        throw std::runtime_error("the other application's window did not get the focus");
    // The idle picture is taken once the first paint shows: the corner right of the function keys
    // is blank.
    const e2e::Rect rightOfTheFunctionKeys{client_.x + 350, client_.y, client_.width - 350, 30};
    if (!e2e::WaitUntil([&] { return e2e::Capture(display, rightOfTheFunctionKeys).AllNear(e2e::QtWindowFace, 16); }))
        throw std::runtime_error("Trivane's window was not painted");
    // Pixel (0, 0) of this picture is the client area's corner, which is why later crops from it
    // subtract `client_`.
    idle_ = e2e::Capture(display, client_);
}

// `originX` and `originY` are the root position of the top-left pixel of `now`. For a client area
// at (100, 50) and a key at (130, 90), the idle crop starts at (30, 40).
bool RunningTrivane::DarkerThanIdle(const e2e::Image& now, const KeyOnScreen& key, int originX, int originY) const {
    const e2e::Rect inNow{key.rect.x - originX, key.rect.y - originY, key.rect.width, key.rect.height};
    const e2e::Rect inIdle{key.rect.x - client_.x, key.rect.y - client_.y, key.rect.width, key.rect.height};
    // A key with an idle mean of 200 counts as darker below 120, not at 120 itself.
    return MeanBrightness(now.Crop(inNow)) < 0.6 * MeanBrightness(idle_.Crop(inIdle));
}

// No earlier picture exists to compare with, so the keys are measured against their own median,
// which a few dark keys hardly move.
std::set<int> RunningTrivane::KeysLookingPressedWhenIdle() const {
    std::vector<double> brightness;
    for (const KeyOnScreen& key : keys_)
        brightness.push_back(MeanBrightness(
            idle_.Crop({key.rect.x - client_.x, key.rect.y - client_.y, key.rect.width, key.rect.height})));
    std::vector<double> sorted = brightness;
    // Only the middle element has to be in place. Means of 10, 200, 210 and 220 give 210, so the
    // limit is 126 and only the first key counts as pressed.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    std::set<int> pressed;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (brightness[i] < 0.6 * median) pressed.insert(keys_[i].scanCode);
    return pressed;
}

// One capture serves all keys, so they are judged at the same moment. The window must still be
// where the constructor found it.
std::set<int> RunningTrivane::KeysLookingPressed() {
    const e2e::Image now = e2e::Capture(Connection(), client_);
    std::set<int> pressed;
    for (const KeyOnScreen& key : keys_)
        if (DarkerThanIdle(now, key, client_.x, client_.y)) pressed.insert(key.scanCode);
    return pressed;
}

bool RunningTrivane::LooksPressed(const KeyOnScreen& key) {
    return DarkerThanIdle(e2e::Capture(Connection(), key.rect), key, key.rect.x, key.rect.y);
}

// The reference stays valid as long as this object, whose key list is filled only in the
// constructor.
const KeyOnScreen& RunningTrivane::Key(int scanCode) const {
    for (const KeyOnScreen& key : keys_)
        if (key.scanCode == scanCode) return key;
    throw std::out_of_range("no key with scan code " + std::to_string(scanCode));
}

// The sets must be equal: one key too many keeps it waiting just as a missing one does.
bool RunningTrivane::WaitForPressed(const std::set<int>& expected) {
    return e2e::WaitUntil([&] { return KeysLookingPressed() == expected; },
                          e2e::PollEvery{std::chrono::milliseconds(2)});
}

}  // namespace trivane_e2e
