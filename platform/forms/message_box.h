#pragma once
// The modal message box: the text, an OK button only and no icon; returns once the user has
// dismissed it. A detail, where given, is shown beneath the text, smaller: why, and what helps.

#include <QString>

namespace forms {

// An empty title shows the program's name.
void MsgBox(const QString& prompt, const QString& title = {}, const QString& detail = {});

}  // namespace forms
