#include "platform/runtime/end_signals.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace rt {
namespace {

// Lock-free atomics: safe to touch from a signal handler on any thread.
std::atomic<int> endSignal{0};
std::atomic<bool> asking{false};  // a signal asks for the end instead of ending at once
std::atomic<bool> requested{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

timer_t grace{};
bool graceMade = false;

[[noreturn]] void EndAtOnce(int signal) { _exit(128 + signal); }

// timer_settime is safe in a signal handler.
void StartGrace(std::chrono::nanoseconds length) {
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(length.count() / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(length.count() % 1'000'000'000);
    if (!graceMade || timer_settime(grace, 0, &when, nullptr) != 0) EndAtOnce(endSignal.load());
}

void OnEndSignal(int signal) {
    endSignal.store(signal);
    if (!asking.exchange(false)) EndAtOnce(signal);
    requested.store(true);
    StartGrace(EndGrace);
}

void OnGraceOver(int) { EndAtOnce(endSignal.load()); }

// A signal the program was started with ignored (a background job of a shell, nohup) stays ignored.
void Handle(int signal, void (*handler)(int)) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void TakeOverEndSignals() {
    sigevent expiry{};
    expiry.sigev_notify = SIGEV_SIGNAL;
    expiry.sigev_signo = SIGALRM;
    graceMade = timer_create(CLOCK_MONOTONIC, &expiry, &grace) == 0;
    Handle(SIGALRM, OnGraceOver);
    Handle(SIGINT, OnEndSignal);
    Handle(SIGTERM, OnEndSignal);
}

void FrameLoopRuns() {
    if (!requested.load()) asking.store(true);
}

bool TakeEndRequest() { return requested.exchange(false); }

void DeclineEndRequest() {
    const itimerspec off{};
    if (graceMade) timer_settime(grace, 0, &off, nullptr);
    asking.store(true);
}

}  // namespace rt
