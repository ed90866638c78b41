#include "tests/e2e/harness/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/harness/wait_until.h"

namespace e2e {

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const Launch& launch) {
    char pattern[] = "/tmp/e2e-stderr-XXXXXX";
    const int stderrFile = mkstemp(pattern);
    if (stderrFile < 0) throw std::runtime_error("cannot create a file for standard error");
    stderrPath_ = pattern;

    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    int inputEnds[2] = {-1, -1};
    if (launch.inputPipe && pipe2(inputEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

    const pid_t test = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        if (launch.asUser) {
            const auto [uid, gid] = *launch.asUser;
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(127);
        }
        // The child ends with the test, even when the test itself dies before it can end it: a
        // program left running would keep the test's output open, and CTest would wait for it.
        // (Set after the change of user, which clears it.)
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != test) _exit(127);
        if (launch.ownGroup) setpgid(0, 0);
        // Whatever the test was started with (a background job ignores SIGINT), the program gets
        // the signals as a desktop starts it.
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(stderrFile, STDERR_FILENO);
        const int nothing = open("/dev/null", O_RDWR);
        dup2(launch.inputPipe ? inputEnds[0] : nothing, STDIN_FILENO);
        for (const auto& entry : environment) {
            if (entry.find('=') == std::string::npos)
                unsetenv(entry.c_str());
            else
                putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> pointers;
        for (auto& argument : argv) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        execv(path.c_str(), pointers.data());
        _exit(127);
    }
    close(stderrFile);
    // Set on both sides, so that the group exists before either goes on.
    ownGroup_ = launch.ownGroup;
    if (ownGroup_) setpgid(pid_, pid_);
    if (launch.inputPipe) {
        close(inputEnds[0]);
        input_ = inputEnds[1];
    }
}

ChildProcess::~ChildProcess() {
    CloseInput();
    Kill();
    unlink(stderrPath_.c_str());
}

bool ChildProcess::Ended() {
    if (status_) return true;
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, WNOHANG, &usage) != pid_) return false;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    peakResidentKilobytes_ = usage.ru_maxrss;
    return true;
}

bool ChildProcess::IsRunning() { return !Ended(); }

std::optional<int> ChildProcess::WaitForExit() {
    WaitUntil([&] { return Ended(); });
    return status_;
}

void ChildProcess::Kill() {
    if (pid_ <= 0) return;
    // The group outlives its first process while any member lives, so its id still names it.
    const pid_t target = ownGroup_ ? -pid_ : pid_;
    if (!Ended()) {
        kill(target, SIGTERM);
        kill(target, SIGCONT);
        // A program that handles SIGTERM gets a moment to end by itself, as on a real desktop's
        // logout.
        const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!Ended() && std::chrono::steady_clock::now() < grace) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (!Ended() || ownGroup_) kill(target, SIGKILL);
    ownGroup_ = false;
    WaitForExit();
}

void ChildProcess::Stop() {
    if (pid_ > 0 && !Ended()) kill(pid_, SIGSTOP);
}

void ChildProcess::Continue() {
    if (pid_ > 0 && !Ended()) kill(pid_, SIGCONT);
}

std::string ChildProcess::StandardError() const {
    std::ifstream file(stderrPath_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void ChildProcess::CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

std::vector<std::string> PreloadEnvironment(const std::vector<std::string>& libraries) {
    std::string preload;
    for (const std::string& library : libraries) preload += (preload.empty() ? "" : ":") + library;
    const char* options = std::getenv("ASAN_OPTIONS");
    return {"LD_PRELOAD=" + preload,
            std::string("ASAN_OPTIONS=") + (options ? options : "") + ":verify_asan_link_order=0"};
}

}  // namespace e2e
