#pragma once
// The program's run: its name, the dispatch of every event handler, the standard error report and
// the end of the program.
//
// Every event handler runs through Dispatch. A run-time error that leaves a handler is reported
// (the program's name, the error's number and description, in a message box and on standard error)
// and ends the program with a non-zero exit status. EndProgram ends the program at once: it runs
// the end hooks, which give back what the program holds (the screen, the cursor), then leaves the
// process. Every way a program ends goes through here. Under the test hook
// (platform/runtime/testing/program_recorder.h) the end returns instead: EndProgram then throws ProgramEnded, which
// leaves every procedure on the way up to the nearest Dispatch, and from then on no handler runs.

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/runtime_error.h"

namespace rt {

using ErrorBox = std::function<void(const std::string& title, const std::string& text)>;
using EndHandler = std::function<void(int exitStatus)>;

void SetProgramName(std::string name);
const std::string& ProgramName();

// Writes `message` to standard error as one line of its own, after the program's name
// ("Trivane: ..."): every line the program itself writes there goes through here.
void SayOnStandardError(std::string_view message);

// The window layer in use shows the report with its own message box.
void SetErrorBox(ErrorBox box);
// Run once, latest first, at every end of the program and before the error report is shown.
void AddEndHook(std::function<void()> hook);
// The seam of the test hook: while set, the report goes to `errorBox` instead of the window
// layer's box, and the end calls `end` and returns instead of leaving the process.
struct EndObserver {
    ErrorBox errorBox;
    EndHandler end;
};
void SetEndObserver(EndObserver observer);
// Forgets that the program ended, the hooks, the box and the observer.
void ResetProgram();

struct ProgramEnded {
    int exitStatus;
};

bool HasEnded();
[[noreturn]] void EndProgram(int exitStatus);

// Shows the standard error report for `error`, then ends the program with exit status 1.
[[noreturn]] void ReportError(const RuntimeError& error);
// For a loss after which nothing of the program can run any more (its X server gone, the
// toolkit's fatal error): says why on standard error after the program's name and leaves the
// process with exit status 1 at once, without the end hooks or a box, which would need what was
// lost. Never returns, under the test hook too.
[[noreturn]] void EndOnFatalError(std::string_view message);
// The report's text, as the message box shows it.
std::string ErrorReportText(const RuntimeError& error);

// Runs one event handler; does nothing once the program has ended.
void Dispatch(const std::function<void()>& handler);
// Message pumps call this after dispatching: a handler that ended the program leaves the pump's
// caller too.
void LeaveIfEnded();

}  // namespace rt
