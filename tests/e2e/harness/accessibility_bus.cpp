/*
 * Reads programs' accessibility trees through libatspi and keeps a record of the events the bus
 * sends. A tree query starts at desktop 0, descends into the applications whose name matches, and
 * copies each element into a plain value that still holds a reference to its object, which later
 * action, text and round-trip calls use. Three listeners, registered for the life of the bus
 * object, add to its counter and lists as GLib's default main context dispatches events, so Pump()
 * or RoundTrip() has to run before those are read.
 */
#include "tests/e2e/harness/accessibility_bus.h"

#include <atspi/atspi.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "tests/e2e/harness/wait_until.h"

namespace e2e {
namespace {

// Takes over the reference that libatspi's getters hand to the caller. The deleter also runs for a
// shared_ptr built from a null pointer, hence its check.
std::shared_ptr<AtspiAccessible> Owned(AtspiAccessible* object) {
    return std::shared_ptr<AtspiAccessible>(object, [](AtspiAccessible* owned) {
        if (owned) g_object_unref(owned);
    });
}

// Takes ownership of `text` and frees it. Null, which a failed call returns, becomes an empty
// string.
std::string Taken(gchar* text) {
    std::string taken = text ? text : "";
    g_free(text);
    return taken;
}

// Takes a snapshot: the strings and flags don't follow later changes in the program. A failed read
// leaves its string empty, and without a state set the flags stay false.
AccessibleElement Describe(std::shared_ptr<AtspiAccessible> object) {
    AccessibleElement element;
    AtspiAccessible* raw = object.get();
    // Asked of the program itself, not of what the library saw before.
    atspi_accessible_clear_cache(raw);
    element.name = Taken(atspi_accessible_get_name(raw, nullptr));
    element.description = Taken(atspi_accessible_get_description(raw, nullptr));
    element.role = Taken(atspi_accessible_get_role_name(raw, nullptr));
    if (AtspiStateSet* states = atspi_accessible_get_state_set(raw)) {
        element.visible = atspi_state_set_contains(states, ATSPI_STATE_VISIBLE);
        element.showing = atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
        element.checked = atspi_state_set_contains(states, ATSPI_STATE_CHECKED);
        element.active = atspi_state_set_contains(states, ATSPI_STATE_ACTIVE);
        element.focused = atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
        g_object_unref(states);
    }
    element.object = std::move(object);
    return element;
}

// Appends the descendants depth first, each parent before its children, and leaves out `object`
// itself: a window with children A and C, where A contains B, gives A, B, C. A failed count is -1,
// so the loop doesn't run.
void Walk(const std::shared_ptr<AtspiAccessible>& object, std::vector<AccessibleElement>& elements) {
    const gint children = atspi_accessible_get_child_count(object.get(), nullptr);
    for (gint i = 0; i < children; ++i) {
        auto child = Owned(atspi_accessible_get_child_at_index(object.get(), i, nullptr));
        // A child can vanish between the count and this call.
        if (!child) continue;
        elements.push_back(Describe(child));
        Walk(child, elements);
    }
}

}  // namespace

// The result points into `elements`, so it is valid only while that vector lives unchanged.
const AccessibleElement* Named(const std::vector<AccessibleElement>& elements, const std::string& name) {
    for (const AccessibleElement& element : elements)
        if (element.name == name) return &element;
    return nullptr;
}

AccessibilityBus::AccessibilityBus() {
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (session == nullptr || *session == '\0')
        throw std::runtime_error("no D-Bus session: run the test under dbus-run-session");
    // Only negative results are failures: libatspi returns 1 when it is already initialised, as
    // with a second bus in one process.
    if (atspi_init() < 0) throw std::runtime_error("cannot reach the accessibility bus");
    // Asked once, so that the registry is running before any program starts and joins it.
    GError* noDesktop = nullptr;
    auto desktop = Owned(atspi_get_desktop(0));
    // The count is thrown away; the call matters because it needs an answer from the registry, and
    // `noDesktop` tells whether one came.
    atspi_accessible_get_child_count(desktop.get(), &noDesktop);
    if (noDesktop) {
        // Copied first, since g_clear_error frees the message.
        const std::string why = noDesktop->message;
        g_clear_error(&noDesktop);
        throw std::runtime_error("the accessibility registry does not answer: " + why);
    }
    // The listeners get a bare pointer to this object, which therefore must stay at its address
    // until they are deregistered. Each callback owns its event and frees it.
    checkedListener_ = atspi_event_listener_new(
        [](AtspiEvent* event, void* self) {
            ++static_cast<AccessibilityBus*>(self)->checkedStateChanges_;
            g_boxed_free(ATSPI_TYPE_EVENT, event);
        },
        this, nullptr);
    showingListener_ = atspi_event_listener_new(
        [](AtspiEvent* event, void* self) {
            auto* bus = static_cast<AccessibilityBus*>(self);
            // detail1 is 1 when the state is gained and 0 when it is lost, so a notification that
            // disappears adds nothing.
            if (event->detail1 == 1 && atspi_accessible_get_role(event->source, nullptr) == ATSPI_ROLE_NOTIFICATION) {
                bus->notifications_.push_back(Taken(atspi_accessible_get_name(event->source, nullptr)));
                bus->notificationEvents_.push_back("shown " + bus->notifications_.back());
            }
            g_boxed_free(ATSPI_TYPE_EVENT, event);
        },
        this, nullptr);
    nameListener_ = atspi_event_listener_new(
        [](AtspiEvent* event, void* self) {
            // Qt's event carries the object, not its new name; the client library then forgets the
            // name it kept, so that the name read now is the new one.
            if (atspi_accessible_get_role(event->source, nullptr) == ATSPI_ROLE_NOTIFICATION) {
                // Uses the name in the event if it carries one, and otherwise asks the object.
                const std::string name = G_VALUE_HOLDS_STRING(&event->any_data)
                                             ? std::string(g_value_get_string(&event->any_data))
                                             : Taken(atspi_accessible_get_name(event->source, nullptr));
                static_cast<AccessibilityBus*>(self)->notificationEvents_.push_back("named " + name);
            }
            g_boxed_free(ATSPI_TYPE_EVENT, event);
        },
        this, nullptr);
    for (const auto& [listener, type] : {std::pair{checkedListener_, "object:state-changed:checked"},
                                         std::pair{showingListener_, "object:state-changed:showing"},
                                         std::pair{nameListener_, "object:property-change:accessible-name"}}) {
        GError* error = nullptr;
        if (!atspi_event_listener_register(listener, type, &error)) {
            const std::string why = error ? error->message : "unknown";
            g_clear_error(&error);
            throw std::runtime_error("cannot listen to the accessibility bus: " + why);
        }
    }
    Pump();
}

// Deregisters with the same type strings that the constructor registered; a string changed there
// must change here too.
AccessibilityBus::~AccessibilityBus() {
    atspi_event_listener_deregister(checkedListener_, "object:state-changed:checked", nullptr);
    atspi_event_listener_deregister(showingListener_, "object:state-changed:showing", nullptr);
    atspi_event_listener_deregister(nameListener_, "object:property-change:accessible-name", nullptr);
    g_object_unref(checkedListener_);
    g_object_unref(showingListener_);
    g_object_unref(nameListener_);
}

std::vector<std::string> AccessibilityBus::Environment() { return {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}; }

void AccessibilityBus::Pump() {
    // FALSE keeps the call from blocking: the loop ends when nothing is ready, so an event still
    // on its way is not waited for.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

void AccessibilityBus::RoundTrip(const AccessibleElement& element) {
    // D-Bus keeps one sender's messages in order: its events before this call come before the
    // answer.
    AtspiComponent* component = atspi_accessible_get_component_iface(element.object.get());
    if (component) {
        // The extents are discarded; only the wait for the reply counts. An element without the
        // Component interface is asked nothing, and just the events already here are handled.
        g_free(atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr));
        g_object_unref(component);
    }
    Pump();
}

AccessibilityBus::Elements AccessibilityBus::ElementsOf(const std::string& application,
                                                        const std::function<bool(const Elements&)>& ready) {
    Elements elements;
    WaitUntil(
        [&] {
            Pump();
            // Each attempt starts afresh, or elements of earlier attempts would appear twice.
            // `ready` therefore also sees an empty list while the application has not joined the
            // bus.
            elements.clear();
            auto desktop = Owned(atspi_get_desktop(0));
            const gint applications = atspi_accessible_get_child_count(desktop.get(), nullptr);
            for (gint i = 0; i < applications; ++i) {
                auto candidate = Owned(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
                // Applications sharing the name all contribute, one after another.
                if (candidate && Taken(atspi_accessible_get_name(candidate.get(), nullptr)) == application)
                    Walk(candidate, elements);
            }
            return ready(elements);
        },
        PollEvery{std::chrono::milliseconds(50)});
    // Runs `ready` once more on the last attempt's elements, so it must give the same answer when
    // repeated.
    return ready(elements) ? elements : Elements{};
}

std::vector<std::string> AccessibilityBus::ActionNames(const AccessibleElement& element) {
    std::vector<std::string> names;
    if (AtspiAction* action = atspi_accessible_get_action_iface(element.object.get())) {
        const gint count = atspi_action_get_n_actions(action, nullptr);
        // An unreadable name is kept as an empty string, so that positions here stay equal to the
        // action indexes DoAction() uses.
        for (gint i = 0; i < count; ++i) names.push_back(Taken(atspi_action_get_action_name(action, i, nullptr)));
        g_object_unref(action);
    }
    return names;
}

// Runs the action at the position of the matching name: with "Press" and "SetFocus", asking for
// "SetFocus" runs index 1. Returns false if there is no Action interface, no such name, or the
// call fails.
bool AccessibilityBus::DoAction(const AccessibleElement& element, const std::string& name) {
    const std::vector<std::string> names = ActionNames(element);
    AtspiAction* action = atspi_accessible_get_action_iface(element.object.get());
    bool done = false;
    for (std::size_t i = 0; action && i < names.size() && !done; ++i)
        if (names[i] == name) done = atspi_action_do_action(action, static_cast<gint>(i), nullptr);
    if (action) g_object_unref(action);
    return done;
}

std::string AccessibilityBus::Text(const AccessibleElement& element) {
    AtspiText* text = atspi_accessible_get_text_iface(element.object.get());
    if (!text) return {};
    // An end offset of -1 means up to the end of the text.
    std::string whole = Taken(atspi_text_get_text(text, 0, -1, nullptr));
    g_object_unref(text);
    return whole;
}

}  // namespace e2e
