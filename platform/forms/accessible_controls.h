#pragma once
// What assistive technology is told about our windows and option buttons, through interfaces of
// our own that Qt asks for before its own:
// - a window (Form) shows it the controls that are not hidden, and only those;
// - an option button is a check box whose checked state is the value assistive technology may
//   read (OptionButton::AccessibleValue), with the caption or the accessible name as its name, the accessible
//   description as its description, and one action, Toggle, which turns it on as a click does;
// - an announcer (announcer.h) is a notification named by its text.

namespace forms {

// Installs the interfaces; called by every control that needs them, before its first use.
void InstallAccessibleControls();

}  // namespace forms
