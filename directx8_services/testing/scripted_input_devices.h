#pragma once
// Kernel input devices that tests script, at the system-call boundary: the process's `open`, `close`
// and `ioctl` are replaced so that a node in a test folder opens as a real pipe (the node is a
// FIFO) and answers the evdev queries (capabilities, name, identity, held keys, ...) from a
// description. `read` and `poll` stay the system's own, so the code under test, libevdev
// included, runs unchanged; a test feeds a device by writing `struct input_event` records into
// its pipe.
//
// Linked into a test program, the replacement is in force for the whole process and passes every
// other path through. Preloaded into a real program (LD_PRELOAD), it serves the folder named by
// the environment variable SCRIPTED_INPUT_FOLDER in place of /dev/input, each node as the test
// described it in its InputDeviceFolder (a node without a description is a keyboard with no key
// held).
//
// Unlike the kernel, a pipe has one reader: a node opened twice shares its events between the two.
// One folder is served at a time: a new InputDeviceFolder takes over from the one before.

#include <linux/input.h>

#include <string>
#include <vector>

namespace dx8::testing {

// What a device node reports about itself.
struct DeviceDescription {
    std::string name;
    std::vector<int> keys = {};      // its EV_KEY codes
    std::vector<int> switches = {};  // its EV_SW codes
    bool relativeAxes = false;       // REL_X and REL_Y, as a mouse has
    std::vector<int> held = {};      // the keys down now
};

DeviceDescription KeyboardDescription(const std::string& name = "Scripted keyboard");
// A numeric keypad of its own, as a USB keypad is.
DeviceDescription KeypadDescription();
// A remote control with digit keys of its own numbering, arrows, OK, volume and power.
DeviceDescription RemoteControlDescription();
// A media remote with volume and playback keys only.
DeviceDescription MediaKeysDescription();
DeviceDescription PowerButtonDescription();
DeviceDescription MouseDescription();
DeviceDescription LidSwitchDescription();

// A fresh folder of fake device nodes, served for as long as the object lives.
class InputDeviceFolder {
public:
    InputDeviceFolder();
    ~InputDeviceFolder();
    InputDeviceFolder(const InputDeviceFolder&) = delete;
    InputDeviceFolder& operator=(const InputDeviceFolder&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string PathOf(const std::string& node) const { return folder_ + "/" + node; }

    // Also serves this folder under the name /dev/input.
    void StandInForDevInput();

    // Creates the node. An unreadable one fails to open with EACCES, as a node does before udev
    // has given it its group.
    void Plug(const std::string& node, const DeviceDescription& description, bool readable = true);
    // Removes the node and hangs up its pipe, as the kernel does when the device goes.
    void Unplug(const std::string& node);
    // Lets the node be opened and changes its mode, which inotify reports.
    void MakeReadable(const std::string& node);

    // A key change as the kernel reports it: the key event and a SYN_REPORT.
    void Press(const std::string& node, int keyCode);
    void Release(const std::string& node, int keyCode);
    // Changes what the device reports as held without sending events, as if they were dropped.
    void SetHeldSilently(const std::string& node, int keyCode, bool down);
    void Write(const std::string& node, const std::vector<input_event>& events);

    // How often a node of this folder was opened (whether or not that succeeded), grabbed
    // (EVIOCGRAB, always refused) or opened for writing.
    int Opens() const;
    int Grabs() const;
    int OpensForWriting() const;
    // How many nodes of this folder are open now.
    int OpenNow() const;

private:
    std::string folder_;
    std::vector<std::pair<std::string, int>> writers_;  // node, write end of its pipe
};

input_event KeyEvent(int keyCode, int value);
input_event SynEvent(int code);

}  // namespace dx8::testing
