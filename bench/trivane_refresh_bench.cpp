// The cost of one refresh pass of Trivane's window over a scripted keyboard, on Qt's offscreen
// platform: the read, the 256 indexes (154 of them without a button) and the message pump.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <set>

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
