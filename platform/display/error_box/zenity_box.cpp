#include "platform/display/error_box/zenity_box.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace display {
namespace {

// What a child that could not run zenity ends with, as a shell says "command not found".
constexpr int NotRun = 127;

// zenity's path on PATH, found before the fork: the child only calls what is safe after one.
std::string FindOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const std::size_t end = folders.find(':');
        std::string folder(folders.substr(0, end));
        folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + std::string(name);
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

}  // namespace

bool ShowZenityBox(const std::string& title, const std::string& text) {
    const std::string zenity = FindOnPath("zenity");
    if (zenity.empty()) return false;
    // The text is shown as it is: no markup, so that a file name with < or & in it shows whole.
    const std::string titleOption = "--title=" + title, textOption = "--text=" + text;
    std::vector<char*> arguments{const_cast<char*>(zenity.c_str()),
                                 const_cast<char*>("--error"),
                                 const_cast<char*>("--no-markup"),
                                 const_cast<char*>(titleOption.c_str()),
                                 const_cast<char*>(textOption.c_str()),
                                 const_cast<char*>("--ok-label=OK"),
                                 nullptr};
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // Ended by the kernel when the program ends, so that no box stays with nobody behind it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(NotRun);  // the program ended before the line above took effect
        execv(arguments[0], arguments.data());
        _exit(NotRun);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return !(WIFEXITED(status) && WEXITSTATUS(status) == NotRun);
}

}  // namespace display
