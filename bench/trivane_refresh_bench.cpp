// The cost of one refresh pass of Trivane's window over a scripted keyboard, on Qt's offscreen
// platform: the read, the 256 indexes (154 of them without a button) and the message pump.
// Target: a pass over an unchanged keyboard, painting aside, at most 20 us (median of the
// repetitions), with no key held and with one. With two keys held every pass repaints two
// buttons: that figure has painting in it, and no target.
//   trivane_refresh_bench [--benchmark_repetitions=N]     (default 5)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <set>
#include <vector>

#include "bench/benchmark_runs.h"
#include "bench/figures.h"
#include "directx8_services/testing/scripted_directx8.h"
#include "keyboard_viewer/frm_main.h"
#include "platform/forms/application.h"

namespace {

using dx8::testing::ScriptedDirectX8;

void RunPasses(benchmark::State& state, const std::set<int>& held) {
    auto root = std::make_shared<ScriptedDirectX8>();
    frmMain form([&] { return root; });
    forms::LoadStartupForm(form);
    root->keyboard->Hold(held);
    form.DXCallback(ScriptedDirectX8::EventHandle);  // the change itself, and its painting
    QApplication::processEvents();
    for (auto _ : state) form.DXCallback(ScriptedDirectX8::EventHandle);
}

// Nothing held, nothing changes: every button stays off.
void UnchangedKeyboardNoKeyHeld(benchmark::State& state) { RunPasses(state, {}); }
// A held: its button stays on.
void UnchangedKeyboardOneKeyHeld(benchmark::State& state) { RunPasses(state, {30}); }
// Left Shift and A held: each pass turns A on and off again on its way to Shift, so two buttons
// are repainted every pass; painting is in this figure.
void UnchangedKeyboardTwoKeysHeld(benchmark::State& state) { RunPasses(state, {30, 42}); }

BENCHMARK(UnchangedKeyboardNoKeyHeld);
BENCHMARK(UnchangedKeyboardOneKeyHeld);
BENCHMARK(UnchangedKeyboardTwoKeysHeld);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const auto times = bench::RunBenchmarks(argc, argv);
    if (times.size() != 3) {
        std::fprintf(stderr, "the benchmarks did not run\n");
        return 1;
    }
    std::printf("one refresh pass, over %zu repetitions\n", times.begin()->second.size());
    for (const auto& [name, nanoseconds] : times) {
        std::vector<double> microseconds;
        for (double t : nanoseconds) microseconds.push_back(t / 1000);
        const bench::Spread spread = bench::SpreadOf(microseconds);
        bench::PrintSpread(name, spread, "us");
        if (name != "UnchangedKeyboardTwoKeysHeld") bench::AtMost(name + "'s median", spread.median, 20, "us");
    }
    return bench::ExitStatus();
}
