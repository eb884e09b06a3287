#pragma once
// The exchange files of generated plans, for the benchmarks that import them: a plan of n
// operations (seed 1) is written once per size and form of its operations into a temporary
// folder, on first use, so that its writing is never timed.

#include "data/data.h"
#include "exchange/import/standard/importStandard.h"
#include "exchangeFiles.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "planBuilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

class GeneratedPlanFiles {
public:
    // Only the files stay: the plan itself would stand beside every plan a benchmark loads.
    GeneratedPlanFiles(const TGenPlanSize& size, TGenOperationForm form) {
        const TGenPlan plan = BuildPlan(size, 1);
        WriteExchangeFiles(plan, folder_.path(), {.operations = form});
        timestamp_ = plan.timestamp;
    }

    // The files of a size, written on first use.
    static const GeneratedPlanFiles&
    Of(int operations, TGenOperationForm form = TGenOperationForm::OperationRecords) {
        return Of(TGenPlanSize::FromOperations(operations), form);
    }
    // The same for a size of one's own (another number of machines, say).
    static const GeneratedPlanFiles&
    Of(const TGenPlanSize& size, TGenOperationForm form = TGenOperationForm::OperationRecords) {
        static std::map<std::tuple<int, int, TGenOperationForm>,
                        std::unique_ptr<GeneratedPlanFiles>>
            written;
        std::unique_ptr<GeneratedPlanFiles>& files =
            written[{size.operations, size.machines, form}];
        if (!files)
            files = std::make_unique<GeneratedPlanFiles>(size, form);
        return *files;
    }

    QString Folder() const { return folder_.path(); }
    QString Timestamp() const { return DateTimeToTimestamp(timestamp_); }
    // The data file the planner opens: the operations file of the plan's time stamp.
    QString DataFile() const {
        return QDir(Folder()).filePath(QStringLiteral("AGDATEN.") + Timestamp());
    }

private:
    QTemporaryDir folder_;
    TDateTime timestamp_ = 0;
};

// The settings of every benchmark, bound as the process-wide Config: a data set reads them
// when it is created.
inline TConfig& BenchConfig() {
    static TConfig config;
    Config = &config;
    return config;
}

// Times work(data) on a freshly imported generated plan of state.range(0) operations in every
// iteration; importing and freeing the plan stay outside the timing.
template <class Work> void TimeOnFreshPlans(benchmark::State& state, Work&& work) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<TviewerData>();
        TviewerStdImport(*data, config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        state.ResumeTiming();
        work(*data);
        state.PauseTiming();
        state.counters["operations"] = static_cast<double>(data->Arbeitsgaenge->Count());
        data.reset();
        state.ResumeTiming();
    }
}

// The two sizes of the whole-plan benchmarks, timed in milliseconds of CPU and real time.
inline void GeneratedPlanSizes(benchmark::internal::Benchmark* run) {
    run->Arg(50000)->Arg(100000);
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}
