// The whole-plan passes as the menu "Daten" runs them on generated plans of n operations
// (n/5 orders, n/100 machines): above the status window's threshold, so with progress, the
// cancel button and the plan kept to be put back on a cancel; beside them the same passes
// without that, for the share the cancel costs. Every iteration imports a fresh plan, untimed,
// and times one pass over it.
#include "generatedPlanFiles.h"
#include "sim/passes/passRollback.h"
#include "sim/passes/planPasses.h"

#include <benchmark/benchmark.h>

namespace {

void MenuPassSizes(benchmark::internal::Benchmark* run) {
    run->Arg(100000)->Arg(200000);
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void Backward(TviewerData& data, TviewerPlanPasses& passes) {
    passes.BackwardAllPrimary({.nowTime = data.minAGStart, .aDoPostProcs = true});
}

void Forward(TviewerData& data, TviewerPlanPasses& passes) {
    passes.ForwardAllProcs(data.minAGStart);
}

// The pass as the menu runs it (cancellable) or bare.
template <void (*pass)(TviewerData&, TviewerPlanPasses&), bool cancellable>
void BM_Pass(benchmark::State& state) {
    TimeOnFreshPlans(state, [](TviewerData& data) {
        RunCancellablePass(data, cancellable,
                           [&data](TviewerPlanPasses& passes) { pass(data, passes); });
    });
}
BENCHMARK(BM_Pass<Backward, true>)->Name("BM_MenuBackwardPass")->Apply(MenuPassSizes);
BENCHMARK(BM_Pass<Backward, false>)->Name("BM_BareBackwardPass")->Apply(MenuPassSizes);
BENCHMARK(BM_Pass<Forward, true>)->Name("BM_MenuForwardPass")->Apply(MenuPassSizes);
BENCHMARK(BM_Pass<Forward, false>)->Name("BM_BareForwardPass")->Apply(MenuPassSizes);

void BM_MenuLatestStart(benchmark::State& state) {
    TimeOnFreshPlans(state, [](TviewerData& data) {
        RunCancellablePass(data, true,
                           [](TviewerPlanPasses& passes) { passes.BackwardAllCalcLatestStart(); });
    });
}
BENCHMARK(BM_MenuLatestStart)->Apply(MenuPassSizes);

} // namespace
