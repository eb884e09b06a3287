// Opening a generated plan in the main window, as the planner does: the window shown at
// 1200 x 800 (offscreen), the plan's files read, its views built, and the window painted once.
// The files are written before the timing, and the window of each iteration is new, in a program
// folder of its own so that the settings are the defaults of a new installation. The plans of
// 50,000, 100,000 and 200,000 operations, CPU of the whole process (one iteration each: run
// with --benchmark_repetitions for a median).
#include "generatedPlanFiles.h"
#include "planWindow.h"

#include <benchmark/benchmark.h>

namespace {

// Opens the plan of state.range(0) operations in a new window in every iteration; with
// buildViews the charts are built too.
void OpenInNewWindows(benchmark::State& state, bool buildViews) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TBenchWindow>();
        state.ResumeTiming();
        if (!window->Open(files.DataFile(), buildViews))
            state.SkipWithError("the plan did not load");
        window->Settle();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_OpenPlanInWindow(benchmark::State& state) {
    OpenInNewWindows(state, true);
}

// The yardstick of the open: the same without building the views, so that the two ratios of
// 2n to n tell whether the views grow faster than the load.
void BM_LoadPlanWithoutViews(benchmark::State& state) {
    OpenInNewWindows(state, false);
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(50000)->Arg(100000)->Arg(200000)->Iterations(1);
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_OpenPlanInWindow)->Apply(Sizes);
BENCHMARK(BM_LoadPlanWithoutViews)->Apply(Sizes);

} // namespace
