// snowman's cost on Wayland without a GPU: natively, through XWayland, and beside it the floor
// (bench/snowman_wayland_floor_reference.cpp, the least a program can do that shows the same),
// on weston (its X11 backend inside Xvfb, pixman) and on sway (headless, pixman). Every case runs
// on a compositor of its own, all at the same time, so that each compositor's cost is that of its
// one client and the machine's load is the same for all.
//
// For each case: the frames shown a second (Wayland commits with a buffer, or SDL presents
// through XWayland, counted by a preloaded counter), the client's CPU as a share of one core, the
// compositor's with every process it started wherever it sits in the process tree (sway's
// XWayland is forked twice and left to process 1: it is found by the compositor's runtime folder
// in its environment), weston's Xvfb apart, and the client's peak resident memory. Each figure is
// given as min / median / max over the runs, with its ratio to the floor of the same run, and
// judged at 1920x1080: snowman natively with its compositor at most 1.5 times the floor with its
// compositor, at least 95 % of the floor's frame rate, peak memory at most 1.5 times the floor's.
//
//   build/bench/snowman_wayland_cpu_bench [seconds] [runs] [WIDTHxHEIGHT...] [NAME=value...]
// (default 30 s, 3 runs, 1024x768 and 1920x1080; NAME=value entries go into snowman's
// environment, such as SDL_RENDER_DRIVER=opengles2)

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "tests/e2e/harness/counted_events.h"
#include "tests/e2e/harness/wayland_session.h"

namespace {

enum class How { Native, XWayland, Floor };
const char* NameOf(How how) { return how == How::Native ? "native" : how == How::XWayland ? "XWayland" : "floor"; }

constexpr How AllHows[] = {How::Native, How::XWayland, How::Floor};
constexpr e2e::Compositor AllCompositors[] = {e2e::Compositor::Weston, e2e::Compositor::Sway};
constexpr auto WarmUp = std::chrono::seconds(3);

std::vector<pid_t> AllPids() {
    std::vector<pid_t> pids;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        if (const pid_t pid = std::atoi(entry->d_name); pid > 0) pids.push_back(pid);
    }
    closedir(proc);
    return pids;
}

pid_t ParentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return 0;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    return parent;
}

// The NUL-separated entries of a process's environment or command line.
std::vector<std::string> Entries(pid_t pid, const char* what) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/" + what, std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::string> entries;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        entries.push_back(all.substr(at, end - at));
        at = end == std::string::npos ? all.size() : end + 1;
    }
    return entries;
}

std::string EnvironmentValue(pid_t pid, const std::string& name) {
    for (const std::string& entry : Entries(pid, "environ")) {
        if (entry.starts_with(name + "=")) return entry.substr(name.size() + 1);
    }
    return {};
}

// The compositor and every process it started: those below it in the tree, and those whose
// environment names the compositor's runtime folder (which its clients here do not share).
std::set<pid_t> CompositorProcesses(pid_t compositor, const std::string& runtimeFolder) {
    std::set<pid_t> found{compositor};
    for (const pid_t pid : AllPids()) {
        pid_t ancestor = pid;
        for (int depth = 0; ancestor > 1 && ancestor != compositor && depth < 64; ++depth)
            ancestor = ParentOf(ancestor);
        if (ancestor == compositor || EnvironmentValue(pid, "XDG_RUNTIME_DIR") == runtimeFolder) found.insert(pid);
    }
    return found;
}

// The X server that weston's X11 backend draws into: the process holding the listening socket of
// the compositor's DISPLAY (Xvfb is started with -displayfd, so its command line does not name it).
pid_t XServerOf(pid_t compositor) {
    const std::string display = EnvironmentValue(compositor, "DISPLAY");
    if (!display.starts_with(':')) return 0;
    const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
    std::set<std::string> sockets;
    std::ifstream unix("/proc/net/unix");
    for (std::string line; std::getline(unix, line);) {
        std::istringstream fields(line);
        std::string field;
        std::vector<std::string> all;
        while (fields >> field) all.push_back(field);
        if (all.size() == 8 && (all[7] == path || all[7] == "@" + path)) sockets.insert("socket:[" + all[6] + "]");
    }
    for (const pid_t pid : AllPids()) {
        const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const auto target = std::filesystem::read_symlink(entry.path(), error);
            if (!error && sockets.contains(target.string())) return pid;
        }
    }
    return 0;
}

double CpuSeconds(const std::set<pid_t>& processes, std::map<pid_t, double>* each = nullptr) {
    double total = 0;
    for (const pid_t pid : processes) {
        const double seconds = bench::ProcessCpuSeconds(pid);
        if (each != nullptr) (*each)[pid] = seconds;
        total += seconds;
    }
    return total;
}

// One case of one run: a compositor of its own and its client.
struct Case {
    e2e::Compositor compositor;
    How how;
    std::unique_ptr<e2e::WaylandSession> session;
    std::unique_ptr<e2e::ChildProcess> client;
    std::optional<e2e::CountedEvents> frames;
    std::string runtimeFolder;
    pid_t xvfb = 0;
    std::uint64_t framesBefore = 0;
    double clientBefore = 0;
    std::map<pid_t, double> compositorBefore;
    double xvfbBefore = 0;
};

// What one case measured in one run.
struct Figures {
    double framesPerSecond = 0;
    double client = 0;      // % of one core
    double compositor = 0;  // % of one core, with what it started
    double xvfb = 0;        // % of one core (weston)
    double peak = 0;        // MiB
    double Whole() const { return client + compositor + xvfb; }
};

using Key = std::pair<e2e::Compositor, How>;

struct Measured {
    std::map<Key, std::vector<Figures>> runs;
};

void StartClient(Case& measured, const std::vector<std::string>& environment) {
    const bool x11 = measured.how == How::XWayland;
    measured.frames.emplace(x11 ? e2e::CountedEvents::Presents() : e2e::CountedEvents::WaylandFrames());
    std::vector<std::string> all = measured.frames->Environment();
    if (measured.how == How::Floor) {
        measured.client = measured.session->Start(FLOOR_PATH, all);
        return;
    }
    all.insert(all.end(), environment.begin(), environment.end());
    measured.client =
        x11 ? measured.session->StartWithXWayland(SNOWMAN_PATH, all) : measured.session->Start(SNOWMAN_PATH, all);
}

bool RunOnce(int width, int height, double seconds, const std::vector<std::string>& environment, Measured& measured) {
    std::vector<Case> cases;
    for (const auto compositor : AllCompositors) {
        for (const How how : AllHows) {
            Case one{
                compositor, how, std::make_unique<e2e::WaylandSession>(compositor, width, height), {}, {}, {}, 0, 0, 0,
                {},         0};
            one.runtimeFolder = EnvironmentValue(one.session->CompositorPid(), "XDG_RUNTIME_DIR");
            one.xvfb = compositor == e2e::Compositor::Weston ? XServerOf(one.session->CompositorPid()) : 0;
            cases.push_back(std::move(one));
        }
    }
    for (Case& one : cases) StartClient(one, environment);
    std::this_thread::sleep_for(WarmUp);  // start-up is not measured
    for (Case& one : cases) {
        one.framesBefore = one.frames->Count();
        one.clientBefore = bench::ProcessCpuSeconds(one.client->Pid());
        CpuSeconds(CompositorProcesses(one.session->CompositorPid(), one.runtimeFolder), &one.compositorBefore);
        one.xvfbBefore = one.xvfb ? bench::ProcessCpuSeconds(one.xvfb) : 0;
    }
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (Case& one : cases) {
        if (!one.client->IsRunning() || !one.session->CompositorRunning()) {
            std::fprintf(stderr, "%s %s ended early: %s\n%s\n", e2e::NameOf(one.compositor).c_str(), NameOf(one.how),
                         one.client->StandardError().c_str(), one.session->CompositorLog().c_str());
            return false;
        }
        Figures figures;
        figures.framesPerSecond = static_cast<double>(one.frames->Count() - one.framesBefore) / elapsed;
        figures.client = 100 * (bench::ProcessCpuSeconds(one.client->Pid()) - one.clientBefore) / elapsed;
        std::map<pid_t, double> after;
        CpuSeconds(CompositorProcesses(one.session->CompositorPid(), one.runtimeFolder), &after);
        double compositor = 0;
        for (const auto& [pid, used] : after) compositor += used - one.compositorBefore[pid];
        figures.compositor = 100 * compositor / elapsed;
        figures.xvfb = one.xvfb ? 100 * (bench::ProcessCpuSeconds(one.xvfb) - one.xvfbBefore) / elapsed : 0;
        figures.peak = bench::PeakMebibytes(one.client->Pid());
        measured.runs[{one.compositor, one.how}].push_back(figures);
    }
    return true;
}

template <typename Field>
std::vector<double> Samples(const std::vector<Figures>& runs, Field field) {
    std::vector<double> samples;
    for (const Figures& figures : runs) samples.push_back(field(figures));
    return samples;
}

std::string Brief(const std::vector<double>& samples, int decimals) {
    const bench::Spread spread = bench::SpreadOf(samples);
    char text[96];
    if (samples.size() == 1)
        std::snprintf(text, sizeof text, "%.*f", decimals, spread.median);
    else
        std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, spread.median, decimals, spread.min, decimals,
                      spread.max);
    return text;
}

void Report(int width, int height, const Measured& measured) {
    const auto whole = [](const Figures& f) { return f.Whole(); };
    std::printf("\n%dx%d: median (min-max) over the runs; CPU in %% of one core\n", width, height);
    std::printf("| %-7s | %-8s | %-17s | %-17s | %-19s | %-17s | %-17s | %-17s |\n", "where", "client", "frames/s",
                "client CPU", "compositor CPU", "+ its Xvfb", "peak MiB", "whole / floor");
    for (const auto compositor : AllCompositors) {
        const auto& floor = measured.runs.at({compositor, How::Floor});
        for (const How how : AllHows) {
            const auto& runs = measured.runs.at({compositor, how});
            std::printf("| %-7s | %-8s | %-17s | %-17s | %-19s | %-17s | %-17s | %-17s |\n",
                        e2e::NameOf(compositor).c_str(), NameOf(how),
                        Brief(Samples(runs, [](const Figures& f) { return f.framesPerSecond; }), 1).c_str(),
                        Brief(Samples(runs, [](const Figures& f) { return f.client; }), 2).c_str(),
                        Brief(Samples(runs, [](const Figures& f) { return f.compositor; }), 2).c_str(),
                        compositor == e2e::Compositor::Weston
                            ? Brief(Samples(runs, [](const Figures& f) { return f.xvfb; }), 2).c_str()
                            : "-",
                        Brief(Samples(runs, [](const Figures& f) { return f.peak; }), 1).c_str(),
                        Brief(bench::Ratios(Samples(runs, whole), Samples(floor, whole)), 2).c_str());
        }
    }
    for (const auto compositor : AllCompositors) {
        const auto& floor = measured.runs.at({compositor, How::Floor});
        for (const How how : {How::Native, How::XWayland}) {
            const auto& runs = measured.runs.at({compositor, how});
            std::printf("%s, snowman %s, beside the floor of the same run\n", e2e::NameOf(compositor).c_str(),
                        NameOf(how));
            bench::PrintSpread(
                "client CPU / floor's",
                bench::SpreadOf(bench::Ratios(Samples(runs, [](const Figures& f) { return f.client; }),
                                              Samples(floor, [](const Figures& f) { return f.client; }))),
                "x");
            bench::PrintSpread("with its compositor / floor with its compositor",
                               bench::SpreadOf(bench::Ratios(Samples(runs, whole), Samples(floor, whole))), "x");
            bench::PrintSpread("peak memory / floor's",
                               bench::SpreadOf(bench::Ratios(Samples(runs, [](const Figures& f) { return f.peak; }),
                                                             Samples(floor, [](const Figures& f) { return f.peak; }))),
                               "x");
        }
    }
    if (width != 1920 || height != 1080) return;
    std::printf("verdicts at %dx%d (medians)\n", width, height);
    for (const auto compositor : AllCompositors) {
        const auto& floor = measured.runs.at({compositor, How::Floor});
        const auto& native = measured.runs.at({compositor, How::Native});
        std::printf("%s, snowman native\n", e2e::NameOf(compositor).c_str());
        bench::AtMost("with its compositor / floor with its compositor",
                      bench::SpreadOf(bench::Ratios(Samples(native, whole), Samples(floor, whole))).median, 1.5, "x");
        bench::AtMost(
            "floor's frame rate / snowman's",
            bench::SpreadOf(bench::Ratios(Samples(floor, [](const Figures& f) { return f.framesPerSecond; }),
                                          Samples(native, [](const Figures& f) { return f.framesPerSecond; })))
                .median,
            1.0 / 0.95, "x");
        bench::AtMost("peak memory / floor's",
                      bench::SpreadOf(bench::Ratios(Samples(native, [](const Figures& f) { return f.peak; }),
                                                    Samples(floor, [](const Figures& f) { return f.peak; })))
                          .median,
                      1.5, "x");
    }
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 30;
    int runs = 3;
    std::vector<std::pair<int, int>> sizes;
    std::vector<std::string> environment;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        int width = 0, height = 0;
        if (argument.find('=') != std::string::npos)
            environment.push_back(argument);
        else if (std::sscanf(argv[i], "%dx%d", &width, &height) == 2)
            sizes.emplace_back(width, height);
        else if (i == 1)
            seconds = std::stod(argument);
        else if (i == 2)
            runs = std::stoi(argument);
        else {
            std::fprintf(stderr, "usage: %s [seconds] [runs] [WIDTHxHEIGHT...] [NAME=value...]\n", argv[0]);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{1024, 768}, {1920, 1080}};
    std::printf("snowman on Wayland: %d runs of %.0f s, every case on a compositor of its own, all at once\n", runs,
                seconds);
    for (const auto& [width, height] : sizes) {
        Measured measured;
        for (int run = 1; run <= runs; ++run) {
            if (!RunOnce(width, height, seconds, environment, measured)) return 1;
            std::fprintf(stderr, "done: %dx%d run %d\n", width, height, run);
        }
        Report(width, height, measured);
        std::fflush(stdout);
    }
    return bench::ExitStatus();
}
