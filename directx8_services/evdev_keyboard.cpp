#include "directx8_services/evdev_keyboard.h"

#include <dirent.h>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "directx8_services/input_statuses.h"
#include "directx8_services/scan_codes.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/window_activation.h"
#include "platform/runtime/program.h"
#include "platform/x11/focus_on_server.h"

namespace dx8 {
namespace {

// Events read from one device in one pass at most, so that a device that never stops sending
// cannot hold the user-interface thread; the rest wake the next pass.
constexpr int MaxEventsPerPass = 4096;

// The descriptors this process may have (`ulimit -n`).
int DescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > INT_MAX)
        return INT_MAX;
    return static_cast<int>(limit.rlim_cur);
}

// Why devices were left out, said once on standard error.
enum class LeftOut { None, ForTheCap, ForTheReserve };

std::string LeftOutNotice(const std::string& folder, LeftOut why) {
    if (why == LeftOut::ForTheReserve)
        return "kernel input: devices in " + folder + " are left out, so that " + std::to_string(ReservedDescriptors) +
               " of the " + std::to_string(DescriptorLimit()) +
               " descriptors this process may have stay free (ulimit -n sets that number)";
    return "kernel input: devices in " + folder + " are left out: at most " + std::to_string(MaxOpenKeyboards) +
           " keyboards are read at once";
}

bool IsEventNode(const std::string& name) { return name.rfind("event", 0) == 0; }

// A device is a keyboard when it has a key that the keyboard state holds: a whole keyboard, a
// numeric keypad alone, one part of a keyboard split over several nodes, a remote's arrows. A
// mouse's buttons, a power button or a media remote's volume and playback keys hold none.
bool HasKeyboardKeys(const libevdev* evdev) {
    for (int code = 0; code < static_cast<int>(KeyStates().size()); ++code)
        if (ScanCodeOfKernelKey(code) != 0 && libevdev_has_event_code(evdev, EV_KEY, static_cast<unsigned>(code)) == 1)
            return true;
    return false;
}

// One opened keyboard: its descriptor, libevdev's view of it, and, once counted, the watch that
// wakes us when it has events.
struct Keyboard {
    Keyboard(std::string nodeName, int descriptor, libevdev* device)
        : node(std::move(nodeName)), fd(descriptor), evdev(device) {}
    ~Keyboard() {
        watch.reset();
        libevdev_free(evdev);
        ::close(fd);
    }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    std::string node;
    int fd;
    libevdev* evdev;
    std::unique_ptr<forms::DescriptorWatch> watch;
};

// What became of one node when it was opened.
struct Probe {
    std::unique_ptr<Keyboard> keyboard;  // set when it is a keyboard
    std::string why;                     // otherwise, why not
    bool unreadable = false;             // this user may not read it
    bool noDescriptorToSpare = false;    // it would have taken one of the reserved descriptors
};

Probe ProbeNode(const std::string& folder, const std::string& node) {
    Probe probe;
    const std::string path = folder + "/" + node;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        probe.unreadable = errno == EACCES || errno == EPERM;
        probe.why = node + " cannot be read (" + std::strerror(errno) + ")";
        return probe;
    }
    if (fd >= DescriptorLimit() - ReservedDescriptors) {
        ::close(fd);
        probe.noDescriptorToSpare = true;
        probe.why = node + " left out to keep descriptors free";
        return probe;
    }
    libevdev* evdev = nullptr;
    if (const int rc = libevdev_new_from_fd(fd, &evdev); rc < 0) {
        ::close(fd);
        probe.why = node + " is no input device (" + std::strerror(-rc) + ")";
        return probe;
    }
    if (!HasKeyboardKeys(evdev)) {
        probe.why = node + " (" + libevdev_get_name(evdev) + ") is not a keyboard";
        libevdev_free(evdev);
        ::close(fd);
        return probe;
    }
    probe.keyboard = std::make_unique<Keyboard>(node, fd, evdev);
    return probe;
}

class EvdevKeyboard final : public KeyboardBackend {
public:
    EvdevKeyboard(std::string folder, int inotifyFd, std::vector<std::unique_ptr<Keyboard>> keyboards, LeftOut leftOut)
        : folder_(std::move(folder)),
          inotifyFd_(inotifyFd),
          folderWatch_(std::make_unique<forms::DescriptorWatch>(inotifyFd, [this] { OnFolderChange(); })) {
        for (auto& keyboard : keyboards) Add(std::move(keyboard));
        keys_ = MergedKeys();
        NoteLeftOut(leftOut);
    }

    ~EvdevKeyboard() override {
        keyboards_.clear();
        retired_.clear();
        folderWatch_.reset();
        ::close(inotifyFd_);
    }

    EvdevKeyboard(const EvdevKeyboard&) = delete;
    EvdevKeyboard& operator=(const EvdevKeyboard&) = delete;

    bool ReadKeys(KeyStates& keys) override {
        if (lost_) return false;
        keys = keys_;
        focusHeld_ = FocusHeldNow();
        return true;
    }

    bool IsLost() const override { return lost_; }

    // While the folder is watched a keyboard plugged in is found by inotify and ends the loss by
    // itself, so nothing is opened here: with no keyboard, the refresh's acquiring costs nothing.
    // Only once the folder itself went is it looked for anew.
    OpenedKeyboard Reopen() const override {
        if (!watching_) return OpenEvdevKeyboard(folder_);
        return OpenedKeyboard::Failure(DIERR_INPUTLOST, "kernel input: no keyboard is plugged in");
    }

    void SetChangeHandler(std::function<void()> onChange) override { onChange_ = std::move(onChange); }

    // The kernel's keys share no order with any display server's events, so the server is asked
    // as the keys come: the X server where the window is on one, with a round trip; natively on
    // Wayland the compositor's last word as the toolkit has it, which it cannot be asked afresh.
    void WatchFocusOf(std::intptr_t window) override {
        focusWatch_.reset();
        activation_.reset();
        focus_ = x11::FocusOnServer::Open(static_cast<unsigned long>(window));
        if (focus_) {
            focusWatch_ = std::make_unique<forms::DescriptorWatch>(focus_->Descriptor(), [this] {
                if (focus_->ReadEvents() && onChange_) onChange_();
            });
        } else {
            activation_ = std::make_unique<forms::WindowActivation>(window, [this] {
                if (onChange_) onChange_();
            });
        }
    }

    WindowFocus FocusOfWindow() const override {
        WindowFocus focus{.held = focusHeld_};
        for (std::size_t i = 0; i < keys_.size(); ++i) focus.typedInto[i] = keys_[i] & typedInto_[i];
        return focus;
    }

private:
    bool Full() const { return keyboards_.size() >= MaxOpenKeyboards; }

    // Opens `node` if it is a keyboard and there is room for it; false when there is none, for it
    // or any other node. The first time devices are left out, standard error says why.
    bool TryToAdd(const std::string& node) {
        if (Full()) {
            NoteLeftOut(LeftOut::ForTheCap);
            return false;
        }
        Probe probe = ProbeNode(folder_, node);
        if (probe.keyboard) Add(std::move(probe.keyboard));
        if (!probe.noDescriptorToSpare) return true;
        NoteLeftOut(LeftOut::ForTheReserve);
        return false;
    }

    void NoteLeftOut(LeftOut why) {
        if (why == LeftOut::None) return;
        // A node left out may be opened once a keyboard goes.
        nodesLeftOut_ = true;
        if (saidLeftOut_) return;
        saidLeftOut_ = true;
        rt::SayOnStandardError(LeftOutNotice(folder_, why));
    }

    void Add(std::unique_ptr<Keyboard> keyboard) {
        Keyboard* added = keyboard.get();
        added->watch = std::make_unique<forms::DescriptorWatch>(added->fd, [this, added] { OnDeviceEvents(*added); });
        keyboards_.push_back(std::move(keyboard));
    }

    // Stops counting the keyboard; it is closed on the next turn of the event loop, outside its
    // own watch's call.
    void Remove(const std::string& node) {
        const auto found = std::find_if(keyboards_.begin(), keyboards_.end(),
                                        [&](const auto& keyboard) { return keyboard->node == node; });
        if (found == keyboards_.end()) return;
        (*found)->watch->SetEnabled(false);
        retired_.push_back(std::move(*found));
        closings_.Post([this] { retired_.clear(); });
        keyboards_.erase(found);
        if (nodesLeftOut_) lookAgain_ = true;
    }

    bool IsOpen(const std::string& node) const {
        return std::any_of(keyboards_.begin(), keyboards_.end(),
                           [&](const auto& keyboard) { return keyboard->node == node; });
    }

    void OnDeviceEvents(Keyboard& keyboard) {
        if (!Drain(keyboard)) Remove(keyboard.node);
        if (lookAgain_) Rescan();
        Update();
    }

    // Reads every event the device has; false once the device is gone.
    static bool Drain(Keyboard& keyboard) {
        unsigned flag = LIBEVDEV_READ_FLAG_NORMAL;
        int read = 0;
        while (read < MaxEventsPerPass) {
            input_event event;
            const int rc = libevdev_next_event(keyboard.evdev, flag, &event);
            if (rc == LIBEVDEV_READ_STATUS_SUCCESS) {
                ++read;
            } else if (rc == LIBEVDEV_READ_STATUS_SYNC) {
                // Events were dropped; libevdev hands out the differences to the device's state.
                flag = LIBEVDEV_READ_FLAG_SYNC;
                ++read;
            } else if (rc == -EAGAIN && flag == LIBEVDEV_READ_FLAG_SYNC) {
                flag = LIBEVDEV_READ_FLAG_NORMAL;
            } else if (rc == -EAGAIN) {
                // Woken with nothing to read: the device may have hung up.
                return read > 0 || !HungUp(keyboard.fd);
            } else {
                return false;
            }
        }
        return true;
    }

    static bool HungUp(int fd) {
        pollfd polled{fd, POLLIN, 0};
        return ::poll(&polled, 1, 0) == 1 && (polled.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    void OnFolderChange() {
        alignas(inotify_event) char buffer[4096];
        bool rescan = false;
        for (;;) {
            const ssize_t length = ::read(inotifyFd_, buffer, sizeof buffer);
            if (length <= 0) break;
            for (ssize_t at = 0; at < length;) {
                const auto* change = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + change->len);
                if (change->mask & (IN_Q_OVERFLOW | IN_IGNORED)) rescan = true;
                if (change->mask & IN_IGNORED) watching_ = false;
                if (change->len == 0) continue;
                const std::string node = change->name;
                if (!IsEventNode(node)) continue;
                if (change->mask & (IN_DELETE | IN_MOVED_FROM)) {
                    Remove(node);
                } else if (!IsOpen(node)) {
                    // Created, moved in, or its mode changed: it may be a readable keyboard now.
                    TryToAdd(node);
                }
            }
        }
        if (rescan || lookAgain_) Rescan();
        Update();
    }

    // Changes were lost, the folder went, or a keyboard went while nodes were left out: look at
    // every node again.
    void Rescan() {
        lookAgain_ = false;
        nodesLeftOut_ = false;
        if (DIR* dir = ::opendir(folder_.c_str())) {
            std::vector<std::string> present;
            while (const dirent* entry = ::readdir(dir)) present.emplace_back(entry->d_name);
            ::closedir(dir);
            std::vector<std::string> gone;
            for (const auto& keyboard : keyboards_)
                if (std::find(present.begin(), present.end(), keyboard->node) == present.end())
                    gone.push_back(keyboard->node);
            for (const auto& node : gone) Remove(node);
            std::sort(present.begin(), present.end());
            for (const auto& node : present)
                if (IsEventNode(node) && !IsOpen(node) && !TryToAdd(node)) break;
        } else {
            while (!keyboards_.empty()) Remove(keyboards_.front()->node);
        }
    }

    bool FocusHeldNow() {
        if (focus_) return focus_->AskNow();
        return activation_ && activation_->Active();
    }

    void JudgeTheKeysThatWentDown(const KeyStates& merged) {
        bool wentDown = false;
        for (std::size_t i = 0; i < merged.size(); ++i) wentDown = wentDown || (merged[i] && !keys_[i]);
        const bool here = wentDown && FocusHeldNow();
        for (std::size_t i = 0; i < merged.size(); ++i) {
            if (!merged[i]) typedInto_[i] = 0;
            if (merged[i] && !keys_[i]) typedInto_[i] = here ? KeyDown : 0;
        }
    }

    KeyStates MergedKeys() const {
        KeyStates merged{};
        for (const auto& keyboard : keyboards_) {
            for (int code = 0; code < static_cast<int>(merged.size()); ++code) {
                const std::uint8_t scanCode = ScanCodeOfKernelKey(code);
                if (scanCode != 0 &&
                    libevdev_get_event_value(keyboard->evdev, EV_KEY, static_cast<unsigned>(code)) != 0)
                    merged[scanCode] = KeyDown;
            }
        }
        return merged;
    }

    // Takes the merged state and tells the device when it changed, when the last keyboard went
    // and when a keyboard came back.
    void Update() {
        if (keyboards_.empty()) {
            if (lost_) return;
            lost_ = true;
            keys_ = {};
            if (!watching_) folderWatch_->SetEnabled(false);
            if (onChange_) onChange_();
            return;
        }
        const KeyStates merged = MergedKeys();
        if (!lost_ && merged == keys_) return;
        lost_ = false;
        JudgeTheKeysThatWentDown(merged);
        keys_ = merged;
        if (onChange_) onChange_();
    }

    std::string folder_;
    int inotifyFd_;
    std::unique_ptr<forms::DescriptorWatch> folderWatch_;
    std::vector<std::unique_ptr<Keyboard>> keyboards_;
    std::vector<std::unique_ptr<Keyboard>> retired_;
    KeyStates keys_{};
    KeyStates typedInto_{};  // KeyDown for the keys that went down while the window held the focus
    std::unique_ptr<x11::FocusOnServer> focus_;
    std::unique_ptr<forms::DescriptorWatch> focusWatch_;
    std::unique_ptr<forms::WindowActivation> activation_;
    bool focusHeld_ = false;
    std::function<void()> onChange_;
    bool lost_ = false;          // no keyboard is open
    bool watching_ = true;       // inotify watches the folder
    bool nodesLeftOut_ = false;  // some nodes were not opened for want of room
    bool lookAgain_ = false;     // a keyboard went since: one of them may take its place
    bool saidLeftOut_ = false;
    forms::PostedCalls closings_;  // gone first, so that none runs on what is gone
};

std::string JoinedList(const std::vector<std::string>& items) {
    std::string joined;
    for (const auto& item : items) joined += (joined.empty() ? "" : ", ") + item;
    return joined;
}

}  // namespace

OpenedKeyboard OpenEvdevKeyboard(const std::string& folder) {
    // Watched before the nodes are listed, so that none appears unseen in between.
    const int inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd < 0) {
        const std::string why = std::string("kernel input: cannot watch for devices (") + std::strerror(errno) + ")";
        return OpenedKeyboard::Failure(DIERR_INPUTLOST, why);
    }
    constexpr std::uint32_t changes = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM;
    DIR* dir = nullptr;
    if (inotify_add_watch(inotifyFd, folder.c_str(), changes) < 0 || (dir = ::opendir(folder.c_str())) == nullptr) {
        const std::string why = "kernel input: cannot read the folder " + folder + " (" + std::strerror(errno) + ")";
        ::close(inotifyFd);
        return OpenedKeyboard::Failure(DIERR_INPUTLOST, why);
    }
    std::vector<std::string> nodes;
    while (const dirent* entry = ::readdir(dir))
        if (IsEventNode(entry->d_name)) nodes.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(nodes.begin(), nodes.end());

    std::vector<std::unique_ptr<Keyboard>> keyboards;
    std::vector<std::string> reasons;
    bool anyUnreadable = false;
    LeftOut leftOut = LeftOut::None;
    for (const auto& node : nodes) {
        if (keyboards.size() >= MaxOpenKeyboards) {
            leftOut = LeftOut::ForTheCap;
            break;
        }
        Probe probe = ProbeNode(folder, node);
        if (probe.keyboard) {
            keyboards.push_back(std::move(probe.keyboard));
        } else {
            reasons.push_back(probe.why);
            anyUnreadable = anyUnreadable || probe.unreadable;
        }
        if (probe.noDescriptorToSpare) {
            // Every node after it would take one of them too.
            leftOut = LeftOut::ForTheReserve;
            break;
        }
    }
    if (!keyboards.empty())
        return OpenedKeyboard::From(std::make_unique<EvdevKeyboard>(folder, inotifyFd, std::move(keyboards), leftOut));

    ::close(inotifyFd);
    if (nodes.empty()) return OpenedKeyboard::Failure(DIERR_INPUTLOST, "kernel input: no input devices in " + folder);
    std::string why = "kernel input: no keyboard can be read in " + folder + ": " + JoinedList(reasons);
    if (anyUnreadable) why += "; reading them needs read access to " + folder + "/event*";
    return OpenedKeyboard::Failure(DIERR_INPUTLOST, why, anyUnreadable);
}

}  // namespace dx8
