// The whole import of the standard interface (TviewerStdImport::ImportStandard) of generated
// plans of n operations (n/5 orders, n/100 machines), from the exchange files to the finished
// data set, on one core. The files are written once per size, untimed; every iteration imports
// them into a fresh data set with a new reader, on a heap given back to the system before
// (ReleaseFreedMemory) as the first import of a session does, or (BM_ImportStandardAgain) on the
// pages the previous import used, as a second import does; BM_ImportStandardProductionLists reads
// the operations from the orders' production lists. Emptying the data set is not timed.
#include "data/data.h"
#include "exchange/import/standard/importStandard.h"
#include "generatedPlanFiles.h"
#include "processMemory.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Imports the plan of state.range(0) operations, in the form of its operations, into a fresh
// data set per iteration. With
// freshPages the heap is given back to the system first, so that the import touches fresh
// pages as the first import of a session does; without, it reuses the pages of the previous
// import, as a second import of the session does.
void ImportGeneratedPlan(benchmark::State& state, bool freshPages,
                         TGenOperationForm form = TGenOperationForm::OperationRecords) {
    const GeneratedPlanFiles& files =
        GeneratedPlanFiles::Of(static_cast<int>(state.range(0)), form);
    TConfig& config = BenchConfig();
    for (auto _ : state) {
        state.PauseTiming();
        if (freshPages)
            ReleaseFreedMemory();
        auto data = std::make_unique<TviewerData>();
        state.ResumeTiming();
        TviewerStdImport(*data, config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        state.PauseTiming();
        state.counters["orders"] = static_cast<double>(data->Auftraege->Count());
        state.counters["operations"] = static_cast<double>(data->Arbeitsgaenge->Count());
        data.reset();
        state.ResumeTiming();
    }
}

// Plans of 50,000, 100,000 and 200,000 operations, as many as are not above largest, timed in
// milliseconds of one core.
void Sizes(benchmark::internal::Benchmark* run, int largest) {
    for (const int operations : {50000, 100000, 200000})
        if (operations <= largest)
            run->Arg(operations);
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void UpTo200k(benchmark::internal::Benchmark* run) {
    Sizes(run, 200000);
}

void UpTo100k(benchmark::internal::Benchmark* run) {
    Sizes(run, 100000);
}

void BM_ImportStandard(benchmark::State& state) {
    ImportGeneratedPlan(state, true);
}
BENCHMARK(BM_ImportStandard)->Apply(UpTo200k);

void BM_ImportStandardAgain(benchmark::State& state) {
    ImportGeneratedPlan(state, false);
}
BENCHMARK(BM_ImportStandardAgain)->Apply(UpTo200k);

// The operations read from the orders' production lists in place of the operation records.
void BM_ImportStandardProductionLists(benchmark::State& state) {
    ImportGeneratedPlan(state, true, TGenOperationForm::ProductionList);
}
BENCHMARK(BM_ImportStandardProductionLists)->Apply(UpTo100k);

} // namespace
