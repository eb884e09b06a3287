// A whole simulation run (TviewerSim::DoAll: model build, priorities, start, event loop and
// write-back) of generated plans of n operations (n/5 orders, n/100 machines sharing tools),
// freshly imported through the standard interface. The files are written once per size,
// untimed; every iteration imports them into a fresh data set and frees it outside the timing,
// on a heap given back to the system first, so that only the run is timed.
#include "data/data.h"
#include "exchange/import/standard/importStandard.h"
#include "foundation/helpFunctions.h"
#include "generatedPlanFiles.h"
#include "processMemory.h"
#include "sim/sim.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Operations the run took and did not schedule; a whole run leaves none.
int Unscheduled(const TviewerData& data) {
    int count = 0;
    for (const TviewerDataAG* ag : *data.Arbeitsgaenge)
        if (const TviewerSimAG* simAG = SimAGOf(*ag); simAG && !simAG->isDone)
            ++count;
    return count;
}

void BM_SimRun(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    for (auto _ : state) {
        state.PauseTiming();
        ReleaseFreedMemory();
        auto data = std::make_unique<TviewerData>();
        TviewerStdImport(*data, config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        auto sim = std::make_unique<TviewerSim>(*data);
        sim->settings().simStart = TimestampToDateTime(files.Timestamp());
        state.ResumeTiming();
        sim->DoAll();
        state.PauseTiming();
        state.counters["operations"] = static_cast<double>(data->Arbeitsgaenge->Count());
        state.counters["unscheduled"] = Unscheduled(*data);
        sim.reset();
        data.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SimRun)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Complexity(benchmark::oN);

} // namespace
