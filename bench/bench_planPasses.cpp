// The whole-plan passes on generated plans of n operations (n/5 orders, n/100 machines),
// imported through the standard interface: the backward pass to the due dates with its
// corrections and post-processing, as the planner starts it, and the forward pass from the
// plan's start. Every iteration imports a fresh plan, untimed, and times one pass over it.
#include "generatedPlanFiles.h"
#include "sim/passes/planPasses.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BackwardAllPrimary(benchmark::State& state) {
    TimeOnFreshPlans(state, [](TviewerData& data) {
        TviewerPlanPasses(data).BackwardAllPrimary(
            {.nowTime = data.minAGStart, .aDoPostProcs = true});
    });
}
BENCHMARK(BM_BackwardAllPrimary)->Apply(GeneratedPlanSizes);

void BM_ForwardAllProcs(benchmark::State& state) {
    TimeOnFreshPlans(
        state, [](TviewerData& data) { TviewerPlanPasses(data).ForwardAllProcs(data.minAGStart); });
}
BENCHMARK(BM_ForwardAllProcs)->Apply(GeneratedPlanSizes);

} // namespace
