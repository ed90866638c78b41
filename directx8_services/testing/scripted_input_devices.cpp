#include "directx8_services/testing/scripted_input_devices.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace dx8::testing {
namespace {

constexpr const char* DevInput = "/dev/input";

struct Node {
    DeviceDescription description;
    bool readable = true;
    bool fromFile = false;  // read from the node's description file, by a preloaded fake
};

// Everything the replaced calls consult. Never destroyed: calls may come during the process's
// exit, after static objects are gone.
struct Registry {
    std::mutex mutex;
    std::string folder;  // the folder served, "" for none
    bool standsInForDevInput = false;
    std::map<std::string, Node> nodes;     // by path in `folder`
    std::map<int, std::string> openNodes;  // descriptor to path
    int opens = 0;
    int grabs = 0;
    int opensForWriting = 0;
};

Registry& TheRegistry() {
    static Registry* registry = [] {
        auto* created = new Registry;
        if (const char* folder = std::getenv("SCRIPTED_INPUT_FOLDER"); folder != nullptr && *folder != '\0') {
            created->folder = folder;
            created->standsInForDevInput = true;
        }
        return created;
    }();
    return *registry;
}

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The path the system is asked for: /dev/input and its nodes lead to the served folder when it
// stands in for them. Called with the registry locked.
std::string Redirected(const Registry& registry, const char* path) {
    if (!registry.standsInForDevInput || path == nullptr) return path ? path : "";
    const std::string asked = path;
    const std::string devInput = DevInput;
    if (asked == devInput || asked == devInput + "/") return registry.folder;
    if (asked.rfind(devInput + "/", 0) == 0) return registry.folder + asked.substr(devInput.size());
    return asked;
}

bool InServedFolder(const Registry& registry, const std::string& path) {
    return !registry.folder.empty() && path.rfind(registry.folder + "/", 0) == 0 &&
           path.find('/', registry.folder.size() + 1) == std::string::npos;
}

const DeviceDescription& DescriptionOf(Registry& registry, const std::string& path) {
    static const DeviceDescription* const standard = new DeviceDescription(KeyboardDescription());
    const auto found = registry.nodes.find(path);
    return found == registry.nodes.end() ? *standard : found->second.description;
}

// Each node's description also lies beside it in a file of its own, ".<node>", which the inotify
// watch reports but no program takes for a device node: so a fake preloaded into another process
// answers for the node as the test described it. Written and read past the replaced calls.
std::string DescriptionFileOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.substr(0, slash + 1) + "." + path.substr(slash + 1);
}

void AppendCodes(std::string& text, const char* field, const std::vector<int>& codes) {
    text += field;
    for (int code : codes) text += " " + std::to_string(code);
    text += "\n";
}

std::vector<int> CodesOf(const std::string& line) {
    std::vector<int> codes;
    const char* at = line.c_str();
    char* end = nullptr;
    for (long code = std::strtol(at, &end, 10); end != at; code = std::strtol(at, &end, 10)) {
        codes.push_back(static_cast<int>(code));
        at = end;
    }
    return codes;
}

void WriteDescriptionFile(const std::string& path, const DeviceDescription& device) {
    std::string text = device.name + "\n";
    AppendCodes(text, "keys", device.keys);
    AppendCodes(text, "switches", device.switches);
    AppendCodes(text, "relative", device.relativeAxes ? std::vector<int>{1} : std::vector<int>{});
    AppendCodes(text, "held", device.held);
    static auto realOpen = Real<int (*)(const char*, int, ...)>("open");
    static auto realClose = Real<int (*)(int)>("close");
    const std::string file = DescriptionFileOf(path);
    const std::string written = file + ".new";
    const int fd = realOpen(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool done = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) realClose(fd);
    if (!done || ::rename(written.c_str(), file.c_str()) != 0)
        throw std::runtime_error("cannot describe the node " + path);
}

bool ReadDescriptionFile(const std::string& path, DeviceDescription& device) {
    static auto realOpen = Real<int (*)(const char*, int, ...)>("open");
    static auto realClose = Real<int (*)(int)>("close");
    const int fd = realOpen(DescriptionFileOf(path).c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    std::string text;
    char buffer[4096];
    for (ssize_t length; (length = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(length));
    realClose(fd);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (lines.size() != 5) return false;
    device = DeviceDescription{.name = lines[0],
                               .keys = CodesOf(lines[1].substr(4)),
                               .switches = CodesOf(lines[2].substr(8)),
                               .relativeAxes = !CodesOf(lines[3].substr(8)).empty(),
                               .held = CodesOf(lines[4].substr(4))};
    return true;
}

// Opens `path` as the system would, or as a fake node in the served folder.
int OpenPath(int (*realOpen)(const char*, int, ...), const char* path, int flags, mode_t mode) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const std::string target = Redirected(registry, path);
    if (!InServedFolder(registry, target)) return realOpen(target.c_str(), flags, mode);
    ++registry.opens;
    if (const auto known = registry.nodes.find(target); known == registry.nodes.end() || known->second.fromFile) {
        DeviceDescription described;
        if (ReadDescriptionFile(target, described)) registry.nodes[target] = Node{described, true, true};
    }
    const auto found = registry.nodes.find(target);
    if (found != registry.nodes.end() && !found->second.readable) {
        errno = EACCES;
        return -1;
    }
    if ((flags & O_ACCMODE) != O_RDONLY) ++registry.opensForWriting;
    const int fd = realOpen(target.c_str(), flags, mode);
    if (fd >= 0) registry.openNodes[fd] = target;
    return fd;
}

mode_t ModeArgument(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

void SetBit(unsigned char* bits, std::size_t size, int bit) {
    if (bit >= 0 && static_cast<std::size_t>(bit / 8) < size)
        bits[bit / 8] |= static_cast<unsigned char>(1 << (bit % 8));
}

// Fills a bitmap of `size` bytes the way the kernel does and returns the bytes written.
int CopyBits(void* argument, unsigned size, const std::vector<int>& bits, int maxBit) {
    const unsigned length = std::min<unsigned>(size, static_cast<unsigned>(maxBit / 8 + 1));
    auto* out = static_cast<unsigned char*>(argument);
    std::memset(out, 0, length);
    for (int bit : bits) SetBit(out, length, bit);
    return static_cast<int>(length);
}

int CopyText(void* argument, unsigned size, const std::string& text) {
    if (size == 0) return 0;
    const unsigned length = std::min<unsigned>(size - 1, static_cast<unsigned>(text.size()));
    std::memcpy(argument, text.data(), length);
    static_cast<char*>(argument)[length] = '\0';
    return static_cast<int>(length + 1);
}

int Fail(int error) {
    errno = error;
    return -1;
}

// Answers an evdev request on a fake node, as the kernel's evdev driver does.
int AnswerEvdev(Registry& registry, const std::string& path, unsigned long request, void* argument) {
    const DeviceDescription& device = DescriptionOf(registry, path);
    if (_IOC_TYPE(request) != 'E') return Fail(ENOTTY);
    const unsigned size = _IOC_SIZE(request);
    const unsigned number = _IOC_NR(request);
    const bool hasKeys = !device.keys.empty();
    const bool repeats = std::find(device.keys.begin(), device.keys.end(), KEY_A) != device.keys.end();

    if (request == EVIOCGVERSION) {
        *static_cast<int*>(argument) = EV_VERSION;
        return 0;
    }
    if (request == EVIOCGID) {
        *static_cast<input_id*>(argument) = input_id{BUS_USB, 0x1234, 0x5678, 0x0111};
        return 0;
    }
    if (request == EVIOCGREP) {
        if (!repeats) return Fail(EINVAL);
        static_cast<unsigned*>(argument)[0] = 250;
        static_cast<unsigned*>(argument)[1] = 33;
        return 0;
    }
    if (request == EVIOCGRAB) {
        ++registry.grabs;
        return Fail(EBUSY);
    }
    if (request == EVIOCSCLOCKID || request == EVIOCREVOKE) return 0;
    if (_IOC_DIR(request) != _IOC_READ) return Fail(EINVAL);
    switch (number) {
        case _IOC_NR(EVIOCGNAME(0)): return CopyText(argument, size, device.name);
        case _IOC_NR(EVIOCGPHYS(0)): return CopyText(argument, size, "fake/" + path.substr(path.rfind('/') + 1));
        case _IOC_NR(EVIOCGUNIQ(0)): return Fail(ENOENT);
        case _IOC_NR(EVIOCGPROP(0)): return CopyBits(argument, size, {}, INPUT_PROP_MAX);
        case _IOC_NR(EVIOCGKEY(0)): return CopyBits(argument, size, device.held, KEY_MAX);
        case _IOC_NR(EVIOCGLED(0)): return CopyBits(argument, size, {}, LED_MAX);
        case _IOC_NR(EVIOCGSND(0)): return CopyBits(argument, size, {}, SND_MAX);
        case _IOC_NR(EVIOCGSW(0)): return CopyBits(argument, size, {}, SW_MAX);
        case _IOC_NR(EVIOCGBIT(0, 0)): {
            std::vector<int> types{EV_SYN};
            if (hasKeys) types.push_back(EV_KEY);
            if (device.relativeAxes) types.push_back(EV_REL);
            if (!device.switches.empty()) types.push_back(EV_SW);
            if (repeats) types.push_back(EV_REP);
            return CopyBits(argument, size, types, EV_MAX);
        }
        case _IOC_NR(EVIOCGBIT(EV_KEY, 0)): return CopyBits(argument, size, device.keys, KEY_MAX);
        case _IOC_NR(EVIOCGBIT(EV_REL, 0)):
            return CopyBits(argument, size, device.relativeAxes ? std::vector<int>{REL_X, REL_Y} : std::vector<int>{},
                            REL_MAX);
        case _IOC_NR(EVIOCGBIT(EV_SW, 0)): return CopyBits(argument, size, device.switches, SW_MAX);
        default:
            if (number > _IOC_NR(EVIOCGBIT(0, 0)) && number <= _IOC_NR(EVIOCGBIT(EV_MAX, 0)))
                return CopyBits(argument, size, {}, static_cast<int>(size) * 8 - 1);
            std::fprintf(stderr, "scripted input devices: no answer to ioctl 0x%lx on %s\n", request, path.c_str());
            return Fail(EINVAL);
    }
}

Registry& LockedRegistryFor(std::unique_lock<std::mutex>& lock) {
    Registry& registry = TheRegistry();
    lock = std::unique_lock(registry.mutex);
    return registry;
}

Node& NodeOf(Registry& registry, const std::string& path) {
    const auto found = registry.nodes.find(path);
    if (found == registry.nodes.end()) throw std::logic_error("no fake device node " + path);
    return found->second;
}

}  // namespace

DeviceDescription KeyboardDescription(const std::string& name) {
    DeviceDescription keyboard{.name = name};
    for (int code = KEY_ESC; code <= KEY_KPDOT; ++code) keyboard.keys.push_back(code);
    for (int code :
         {KEY_102ND,  KEY_F11,    KEY_F12,    KEY_KPENTER,  KEY_RIGHTCTRL, KEY_KPSLASH, KEY_SYSRQ, KEY_RIGHTALT,
          KEY_HOME,   KEY_UP,     KEY_PAGEUP, KEY_LEFT,     KEY_RIGHT,     KEY_END,     KEY_DOWN,  KEY_PAGEDOWN,
          KEY_INSERT, KEY_DELETE, KEY_PAUSE,  KEY_LEFTMETA, KEY_RIGHTMETA, KEY_COMPOSE})
        keyboard.keys.push_back(code);
    return keyboard;
}

DeviceDescription KeypadDescription() {
    return {
        .name = "Scripted keypad",
        .keys = {KEY_NUMLOCK, KEY_KP7, KEY_KP8, KEY_KP9, KEY_KPMINUS, KEY_KP4, KEY_KP5, KEY_KP6, KEY_KPPLUS, KEY_KP1,
                 KEY_KP2, KEY_KP3, KEY_KP0, KEY_KPDOT, KEY_KPENTER, KEY_KPSLASH, KEY_KPASTERISK, KEY_CALC}};
}

DeviceDescription RemoteControlDescription() {
    DeviceDescription remote{
        .name = "Scripted remote control",
        .keys = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_OK, KEY_VOLUMEUP, KEY_VOLUMEDOWN, KEY_POWER}};
    for (int code = KEY_NUMERIC_0; code <= KEY_NUMERIC_9; ++code) remote.keys.push_back(code);
    return remote;
}

DeviceDescription MediaKeysDescription() {
    return {
        .name = "Scripted media keys",
        .keys = {KEY_MUTE, KEY_VOLUMEDOWN, KEY_VOLUMEUP, KEY_PLAYPAUSE, KEY_STOPCD, KEY_NEXTSONG, KEY_PREVIOUSSONG}};
}

DeviceDescription PowerButtonDescription() { return {.name = "Power Button", .keys = {KEY_POWER}}; }

DeviceDescription MouseDescription() {
    return {.name = "Scripted mouse", .keys = {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE}, .relativeAxes = true};
}

DeviceDescription LidSwitchDescription() { return {.name = "Lid Switch", .switches = {SW_LID}}; }

input_event KeyEvent(int keyCode, int value) {
    input_event event{};
    event.type = EV_KEY;
    event.code = static_cast<__u16>(keyCode);
    event.value = value;
    return event;
}

input_event SynEvent(int code) {
    input_event event{};
    event.type = EV_SYN;
    event.code = static_cast<__u16>(code);
    return event;
}

InputDeviceFolder::InputDeviceFolder() {
    char name[] = "/tmp/fake-input-XXXXXX";
    if (mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a folder for fake input devices");
    folder_ = name;
    std::unique_lock<std::mutex> lock;
    Registry& registry = LockedRegistryFor(lock);
    registry.folder = folder_;
    registry.standsInForDevInput = false;
    registry.opens = 0;
    registry.grabs = 0;
    registry.opensForWriting = 0;
}

InputDeviceFolder::~InputDeviceFolder() {
    for (const auto& [node, writer] : writers_) {
        ::close(writer);
        ::unlink(PathOf(node).c_str());
        ::unlink(DescriptionFileOf(PathOf(node)).c_str());
    }
    ::rmdir(folder_.c_str());
    std::unique_lock<std::mutex> lock;
    Registry& registry = LockedRegistryFor(lock);
    registry.folder.clear();
    registry.standsInForDevInput = false;
    registry.nodes.clear();
}

void InputDeviceFolder::StandInForDevInput() {
    std::unique_lock<std::mutex> lock;
    LockedRegistryFor(lock).standsInForDevInput = true;
}

void InputDeviceFolder::Plug(const std::string& node, const DeviceDescription& description, bool readable) {
    const std::string path = PathOf(node);
    {
        std::unique_lock<std::mutex> lock;
        LockedRegistryFor(lock).nodes[path] = Node{description, readable};
    }
    WriteDescriptionFile(path, description);
    if (mkfifo(path.c_str(), readable ? 0660 : 0600) != 0) throw std::runtime_error("cannot make the node " + path);
    // Read and write, so that the pipe has a writer from the start and opening never waits; past
    // the replaced open, so that the test's own end is not counted as the program's.
    static auto realOpen = Real<int (*)(const char*, int, ...)>("open");
    const int writer = realOpen(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0) throw std::runtime_error("cannot open the node " + path + " for writing");
    writers_.emplace_back(node, writer);
}

void InputDeviceFolder::Unplug(const std::string& node) {
    const std::string path = PathOf(node);
    ::unlink(path.c_str());
    ::unlink(DescriptionFileOf(path).c_str());
    const auto writer = std::find_if(writers_.begin(), writers_.end(), [&](const auto& w) { return w.first == node; });
    if (writer != writers_.end()) {
        ::close(writer->second);
        writers_.erase(writer);
    }
    std::unique_lock<std::mutex> lock;
    LockedRegistryFor(lock).nodes.erase(path);
}

void InputDeviceFolder::MakeReadable(const std::string& node) {
    const std::string path = PathOf(node);
    {
        std::unique_lock<std::mutex> lock;
        NodeOf(LockedRegistryFor(lock), path).readable = true;
    }
    ::chmod(path.c_str(), 0660);
}

void InputDeviceFolder::SetHeldSilently(const std::string& node, int keyCode, bool down) {
    std::unique_lock<std::mutex> lock;
    DeviceDescription& description = NodeOf(LockedRegistryFor(lock), PathOf(node)).description;
    std::erase(description.held, keyCode);
    if (down) description.held.push_back(keyCode);
    WriteDescriptionFile(PathOf(node), description);
}

void InputDeviceFolder::Write(const std::string& node, const std::vector<input_event>& events) {
    const auto writer = std::find_if(writers_.begin(), writers_.end(), [&](const auto& w) { return w.first == node; });
    if (writer == writers_.end()) throw std::logic_error("no fake device node " + node);
    const auto bytes = static_cast<ssize_t>(events.size() * sizeof(input_event));
    if (::write(writer->second, events.data(), static_cast<std::size_t>(bytes)) != bytes)
        throw std::runtime_error("cannot write into the node " + node);
}

void InputDeviceFolder::Press(const std::string& node, int keyCode) {
    SetHeldSilently(node, keyCode, true);
    Write(node, {KeyEvent(keyCode, 1), SynEvent(SYN_REPORT)});
}

void InputDeviceFolder::Release(const std::string& node, int keyCode) {
    SetHeldSilently(node, keyCode, false);
    Write(node, {KeyEvent(keyCode, 0), SynEvent(SYN_REPORT)});
}

int InputDeviceFolder::Opens() const {
    std::unique_lock<std::mutex> lock;
    return LockedRegistryFor(lock).opens;
}

int InputDeviceFolder::Grabs() const {
    std::unique_lock<std::mutex> lock;
    return LockedRegistryFor(lock).grabs;
}

int InputDeviceFolder::OpensForWriting() const {
    std::unique_lock<std::mutex> lock;
    return LockedRegistryFor(lock).opensForWriting;
}

int InputDeviceFolder::OpenNow() const {
    std::unique_lock<std::mutex> lock;
    return static_cast<int>(LockedRegistryFor(lock).openNodes.size());
}

}  // namespace dx8::testing

// The replaced calls. Each passes through to the next definition (the C library's) for anything
// that is not a fake node.
extern "C" {

int open(const char* path, int flags, ...) {
    static auto real = dx8::testing::Real<int (*)(const char*, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = dx8::testing::ModeArgument(flags, arguments);
    va_end(arguments);
    return dx8::testing::OpenPath(real, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static auto real = dx8::testing::Real<int (*)(const char*, int, ...)>("open64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = dx8::testing::ModeArgument(flags, arguments);
    va_end(arguments);
    return dx8::testing::OpenPath(real, path, flags, mode);
}

int close(int fd) {
    static auto real = dx8::testing::Real<int (*)(int)>("close");
    {
        dx8::testing::Registry& registry = dx8::testing::TheRegistry();
        std::lock_guard lock(registry.mutex);
        registry.openNodes.erase(fd);
    }
    return real(fd);
}

int ioctl(int fd, unsigned long request, ...) noexcept {
    static auto real = dx8::testing::Real<int (*)(int, unsigned long, ...)>("ioctl");
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    dx8::testing::Registry& registry = dx8::testing::TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto node = registry.openNodes.find(fd);
    if (node == registry.openNodes.end()) return real(fd, request, argument);
    return dx8::testing::AnswerEvdev(registry, node->second, request, argument);
}

DIR* opendir(const char* path) {
    static auto real = dx8::testing::Real<DIR* (*)(const char*)>("opendir");
    dx8::testing::Registry& registry = dx8::testing::TheRegistry();
    std::string target;
    {
        std::lock_guard lock(registry.mutex);
        target = dx8::testing::Redirected(registry, path);
    }
    return real(target.c_str());
}

int inotify_add_watch(int fd, const char* path, uint32_t mask) noexcept {
    static auto real = dx8::testing::Real<int (*)(int, const char*, uint32_t)>("inotify_add_watch");
    dx8::testing::Registry& registry = dx8::testing::TheRegistry();
    std::string target;
    {
        std::lock_guard lock(registry.mutex);
        target = dx8::testing::Redirected(registry, path);
    }
    return real(fd, target.c_str(), mask);
}

}  // extern "C"
