/*
 * Gives Qt's accessibility layer its view of forms, option buttons and announcers. Once the
 * factory is installed, Qt calls it with an object and gets the matching adapter, or null for
 * other objects. The adapters keep no copies: children, names and states are read from the live
 * widget at each query.
 */
#include "platform/forms/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <vector>

#include "platform/forms/announcer.h"
#include "platform/forms/form.h"
#include "platform/forms/option_button.h"

namespace forms {
namespace {

class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(Form* form) : QAccessibleWidget(form) {}

    int childCount() const override { return static_cast<int>(ShownChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> shown = ShownChildren();
        if (index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
        // The index counts shown controls only: with A, a hidden B and C, child(1) is C and
        // indexOfChild of C is 1. Both, and childCount, must use the same list or the numbers
        // would disagree.
        return QAccessible::queryAccessibleInterface(shown[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const std::vector<QWidget*> shown = ShownChildren();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == child->object()) return static_cast<int>(i);
        return -1;
    }

private:
    // The child controls in their order on the window, less those hidden on purpose.
    std::vector<QWidget*> ShownChildren() const {
        std::vector<QWidget*> shown;
        for (QObject* child : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            // isHidden, unlike a test of isVisible, does not drop a control merely because its
            // form is not on the screen yet. Windows parented to the form are left out, since they
            // are not controls on it.
            if (control && !control->isWindow() && !control->isHidden()) shown.push_back(control);
        }
        return shown;
    }
};

class AccessibleOptionButton : public QAccessibleWidget {
public:
    explicit AccessibleOptionButton(OptionButton* button) : QAccessibleWidget(button, QAccessible::CheckBox) {}

    QString text(QAccessible::Text kind) const override {
        // A name set on purpose wins; the button's own text stands in only when there is none.
        if (kind == QAccessible::Name && Button().accessibleName().isEmpty()) return Button().text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        // The base class knows nothing of this button's value, so the checked state is taken from
        // the button itself.
        state.checked = Button().AccessibleValue();
        return state;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        // Going through click makes the action take the same path as a click made in code; other
        // action names do nothing.
        if (action == toggleAction()) Button().click();
    }

private:
    OptionButton& Button() const { return *static_cast<OptionButton*>(widget()); }
};

class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<Announcer*>(widget())->Text() : QString();
    }
};

// Matching is by dynamic_cast, not by class name, so classes derived from these three get the
// adapters too. Null lets Qt go on to its other factories.
QAccessibleInterface* OurInterface(const QString& /*className*/, QObject* object) {
    if (auto* button = dynamic_cast<OptionButton*>(object)) return new AccessibleOptionButton(button);
    if (auto* announcer = dynamic_cast<Announcer*>(object)) return new AccessibleAnnouncer(announcer);
    if (auto* form = dynamic_cast<Form*>(object)) return new AccessibleForm(form);
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
    // A function's static is initialised once, so repeated calls install the factory a single
    // time.
    static const bool installed = [] {
        QAccessible::installFactory(&OurInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace forms
