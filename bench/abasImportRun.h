#pragma once
// One timed abas import per iteration into a fresh data set; freeing it is not timed.
#include "data/data.h"
#include "exchange/import/standard/importStandard.h"

#include <benchmark/benchmark.h>
#include <memory>

inline void RunAbasImports(benchmark::State& state, TConfig& config,
                           TviewerAbasImportFormat source) {
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<TviewerData>();
        state.ResumeTiming();
        TviewerStdImport(*data, config).ImportStandard(source, QString(), false, false);
        state.PauseTiming();
        state.counters["orders"] = static_cast<double>(data->Auftraege->Count());
        state.counters["operations"] = static_cast<double>(data->Arbeitsgaenge->Count());
        data.reset();
        state.ResumeTiming();
    }
}
