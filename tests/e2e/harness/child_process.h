#pragma once
// A program started by a test: its own environment additions, its standard error captured, its
// exit status awaited within the harness's wait limit, and killed if it is still running at the end
// or when the test dies.

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// Who runs the program and what its standard input is.
struct Launch {
    // Runs it as this user and group instead of the test's own (the test must be root).
    std::optional<std::pair<uid_t, gid_t>> asUser;
    // Its standard input a pipe that the test holds open until CloseInput(); else /dev/null.
    bool inputPipe = false;
    // Its own process group, which Kill() ends whole: for a program whose own children outlive
    // it (sway forks twice to start XWayland, and the middle process waits for XWayland).
    bool ownGroup = false;
};

class ChildProcess {
public:
    // `environment` holds NAME=value entries added to (or replacing those of) the test's own; a
    // NAME alone removes that variable.
    ChildProcess(const std::string& path, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, const Launch& launch = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool IsRunning();
    // Waits for the program to end: its exit status (128 + signal for a killed program), or
    // nothing if it still runs when the wait limit is reached.
    std::optional<int> WaitForExit();
    // Asks the program to end (SIGTERM, stopped or not), and kills it if it does not; with
    // Launch::ownGroup, then kills what is left of its group.
    void Kill();
    // Stops the program as `kill -STOP` does, so that it answers nothing, and lets it go on.
    void Stop();
    void Continue();
    std::string StandardError() const;
    // The most memory the program held resident, in kilobytes, once it has ended: what
    // getrusage(RUSAGE_CHILDREN) tells of it alone.
    std::optional<long> PeakResidentKilobytes() const { return peakResidentKilobytes_; }
    // Ends the program's standard input (with Launch::inputPipe).
    void CloseInput();

private:
    // Collects the exit status if the program has ended; never waits.
    bool Ended();

    pid_t pid_ = -1;
    std::optional<int> status_;
    std::optional<long> peakResidentKilobytes_;
    std::string stderrPath_;
    int input_ = -1;
    bool ownGroup_ = false;
};

// The environment entries that start a program with `libraries` preloaded. In a sanitizer build the
// preloaded libraries come before AddressSanitizer's run time in the program's library list, which
// the run time refuses by default; here that is sound, since the run time still starts before any
// code of the program or the libraries runs.
std::vector<std::string> PreloadEnvironment(const std::vector<std::string>& libraries);

}  // namespace e2e
