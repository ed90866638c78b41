#include "platform/runtime/program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {
namespace {

struct ProgramState {
    std::string name = "Program";
    ErrorBox errorBox;
    EndObserver observer;
    std::vector<std::function<void()>> endHooks;
    bool ended = false;
};

ProgramState& State() {
    static ProgramState state;
    return state;
}

void RunEndHooks() {
    auto& hooks = State().endHooks;
    while (!hooks.empty()) {
        auto hook = std::move(hooks.back());
        hooks.pop_back();
        hook();
    }
}

// The one end of the program, by every path: the end hooks, the report of `error` if there is
// one, then the process leaves (or, under the test hook, the end is recorded and the procedures
// on the way up are left).
[[noreturn]] void End(int exitStatus, const RuntimeError* error) {
    auto& state = State();
    if (!state.ended) {
        // The program is over from here on: handlers that the box's own event loop would run
        // (a timer, a key) must not start and report again.
        state.ended = true;
        if (error) {
            SayOnStandardError("Run-time error " + std::to_string(error->Number()) + ": " + error->Description());
        }
        RunEndHooks();
        const ErrorBox& box = state.observer.errorBox ? state.observer.errorBox : state.errorBox;
        if (error && box) box(state.name, ErrorReportText(*error));
        std::fflush(nullptr);
        if (!state.observer.end) std::_Exit(exitStatus);
        state.observer.end(exitStatus);
    }
    throw ProgramEnded{exitStatus};
}

}  // namespace

void SetProgramName(std::string name) { State().name = std::move(name); }
const std::string& ProgramName() { return State().name; }
void SayOnStandardError(std::string_view message) {
    // Each line of a message of several (a toolkit's) gets the name; blank ones are left out. One
    // write, so that lines of other processes sharing the stream do not cut into it.
    std::string text;
    while (!message.empty()) {
        const std::size_t end = std::min(message.find('\n'), message.size());
        if (end > 0) text.append(State().name).append(": ").append(message.substr(0, end)).append("\n");
        message.remove_prefix(std::min(end + 1, message.size()));
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void SetErrorBox(ErrorBox box) { State().errorBox = std::move(box); }
void AddEndHook(std::function<void()> hook) { State().endHooks.push_back(std::move(hook)); }
void SetEndObserver(EndObserver observer) { State().observer = std::move(observer); }
void ResetProgram() { State() = ProgramState{}; }
bool HasEnded() { return State().ended; }

void EndProgram(int exitStatus) { End(exitStatus, nullptr); }

void ReportError(const RuntimeError& error) { End(1, &error); }

void EndOnFatalError(std::string_view message) {
    State().ended = true;
    SayOnStandardError(message);
    std::fflush(nullptr);
    std::_Exit(1);
}

std::string ErrorReportText(const RuntimeError& error) {
    return "Run-time error '" + std::to_string(error.Number()) + "':\n\n" + error.Description();
}

void Dispatch(const std::function<void()>& handler) {
    if (HasEnded()) return;
    try {
        try {
            handler();
        } catch (const RuntimeError& error) {
            ReportError(error);
        } catch (const std::bad_alloc&) {
            ReportError(RuntimeError(ErrOutOfMemory, "Out of memory"));
        } catch (const std::exception& error) {
            ReportError(RuntimeError(ErrInternal, error.what()));
        }
    } catch (const ProgramEnded&) {
        // The program has ended; its end handler has already run.
    }
}

void LeaveIfEnded() {
    if (HasEnded()) throw ProgramEnded{0};
}

}  // namespace rt
