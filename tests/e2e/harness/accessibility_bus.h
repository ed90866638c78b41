#pragma once
// The accessibility tree and events that a screen reader sees, read through the real AT-SPI bus
// with the AT-SPI client library. The test runs in a D-Bus session of its own (private_dbus_session.sh,
// the test's launcher); connecting starts that session's accessibility bus, so that a Qt program
// started afterwards with Environment() joins it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _AtspiAccessible AtspiAccessible;
typedef struct _AtspiEventListener AtspiEventListener;

namespace e2e {

// One element of a program's accessibility tree, as a screen reader reads it.
struct AccessibleElement {
    std::shared_ptr<AtspiAccessible> object;
    std::string name;
    std::string description;
    std::string role;  // AT-SPI's role name: "check box", "push button", "text", ...
    bool visible = false;
    bool showing = false;
    bool checked = false;
    bool active = false;   // a window that has the keyboard focus
    bool focused = false;  // the control that has the keyboard focus
};

// The first of `elements` named `name`, or nullptr.
const AccessibleElement* Named(const std::vector<AccessibleElement>& elements, const std::string& name);

class AccessibilityBus {
public:
    // Throws when the test runs outside a D-Bus session or the accessibility bus cannot start.
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // What a Qt program needs in its environment to show itself on the bus.
    static std::vector<std::string> Environment();

    // Every element under the application of that name, once `ready` holds for them; empty if it
    // does not within the wait limit.
    using Elements = std::vector<AccessibleElement>;
    Elements ElementsOf(const std::string& application, const std::function<bool(const Elements&)>& ready);

    // The "object:state-changed:checked" events received so far.
    std::uint64_t CheckedStateChanges() const { return checkedStateChanges_; }
    // The texts of the notifications that have appeared so far, in order.
    const std::vector<std::string>& Notifications() const { return notifications_; }
    // What was said of notifications, in order: "named TEXT" for a change of name and "shown TEXT"
    // for one that appeared, each with the name read as the event came.
    const std::vector<std::string>& NotificationEvents() const { return notificationEvents_; }
    // Handles what the bus has delivered.
    void Pump();
    // Asks `element`'s program a question and handles everything that came before the answer: the
    // program's events up to now are then counted.
    void RoundTrip(const AccessibleElement& element);

    // The names of the element's actions, and the running of one of them by name.
    static std::vector<std::string> ActionNames(const AccessibleElement& element);
    static bool DoAction(const AccessibleElement& element, const std::string& action);
    // The element's whole text, through the Text interface.
    static std::string Text(const AccessibleElement& element);

private:
    AtspiEventListener* checkedListener_ = nullptr;
    AtspiEventListener* showingListener_ = nullptr;
    AtspiEventListener* nameListener_ = nullptr;
    std::uint64_t checkedStateChanges_ = 0;
    std::vector<std::string> notifications_;
    std::vector<std::string> notificationEvents_;
};

}  // namespace e2e
