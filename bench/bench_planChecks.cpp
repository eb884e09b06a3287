// The whole-plan checks on generated plans of n operations (n/5 orders, n/100 machines),
// imported through the standard interface: the cycle search every import runs, and the data
// conflicts with their critical supplies, as the planner starts them. Every iteration imports
// a fresh plan, untimed, and times one check over it.
#include "generatedPlanFiles.h"
#include "sim/passes/planChecks.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FindAndHandleCycles(benchmark::State& state) {
    TimeOnFreshPlans(state,
                     [](TviewerData& data) { TviewerPlanCycles(data).FindAndHandleCycles(); });
}
BENCHMARK(BM_FindAndHandleCycles)->Apply(GeneratedPlanSizes);

void BM_CheckDataConflicts(benchmark::State& state) {
    TimeOnFreshPlans(state,
                     [](TviewerData& data) { TviewerPlanConflicts(data).CheckDataConflicts(); });
}
BENCHMARK(BM_CheckDataConflicts)->Apply(GeneratedPlanSizes);

} // namespace
