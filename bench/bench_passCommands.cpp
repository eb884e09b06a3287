// The whole-plan passes as the menu "Daten" runs them on generated plans of n operations
// (n/5 orders, n/100 machines): above the status window's threshold, so with progress, the
// cancel button and the plan kept to be put back on a cancel. Every iteration imports a fresh
// plan, untimed, and times one pass over it.
#include "generatedPlanFiles.h"
#include "sim/passRollback.h"
#include "sim/planPasses.h"

#include <benchmark/benchmark.h>

namespace {

void MenuPassSizes(benchmark::internal::Benchmark* run) {
    run->Arg(100000)->Arg(200000);
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void BM_MenuBackwardPass(benchmark::State& state) {
    TimeOnFreshPlans(state, [](TviewerData& data) {
        RunCancellablePass(data, true, [&data](TviewerPlanPasses& passes) {
            passes.BackwardAllPrimary({.nowTime = data.minAGStart, .aDoPostProcs = true});
        });
    });
}
BENCHMARK(BM_MenuBackwardPass)->Apply(MenuPassSizes);

void BM_MenuForwardPass(benchmark::State& state) {
    TimeOnFreshPlans(state, [](TviewerData& data) {
        RunCancellablePass(data, true, [&data](TviewerPlanPasses& passes) {
            passes.ForwardAllProcs(data.minAGStart);
        });
    });
}
BENCHMARK(BM_MenuForwardPass)->Apply(MenuPassSizes);

void BM_MenuLatestStart(benchmark::State& state) {
    TimeOnFreshPlans(state, [](TviewerData& data) {
        RunCancellablePass(data, true,
                           [](TviewerPlanPasses& passes) { passes.BackwardAllCalcLatestStart(); });
    });
}
BENCHMARK(BM_MenuLatestStart)->Apply(MenuPassSizes);

} // namespace
