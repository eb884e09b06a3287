// The NAV database import (TviewerNavImport, replayed from its record files) of generated plans
// of n operations beside the standard-interface import of the same plans from their exchange
// files, each into a fresh data set, on one core. The files are written once per size, untimed.
// BM_ReplayRoutingLines times the reading of the routing lines' record file alone.
// BM_JobOnlyOneLine and BM_FullImportOfTheJob read the plan of 100,000 operations as one job
// (its orders as structure lines): the job-only import of the first line, which removes nearly
// the whole job again, against the full import of the same job's rows.
#include "data/data.h"
#include "erp/nav/navImport.h"
#include "erp/sql/mssqlConnection.h"
#include "exchange/import/standard/importStandard.h"
#include "generatedPlanFiles.h"
#include "foundation/settings/config.h"
#include "session/start/login.h"
#include "navReplaySet.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// A replay never connects.
class NoConnector final : public TSqlConnector {
public:
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin&) override {
        throw ESqlError(QStringLiteral("no server in the benchmark"));
    }
};

// The replay set of the generated plan of a size, written on first use.
class NavReplayFiles {
public:
    explicit NavReplayFiles(int operations) {
        WriteNavReplaySet(BuildPlan(TGenPlanSize::FromOperations(operations), 1), folder_.path(),
                          stamp);
    }
    static const NavReplayFiles& Of(int operations) {
        static std::map<int, std::unique_ptr<NavReplayFiles>> written;
        std::unique_ptr<NavReplayFiles>& files = written[operations];
        if (!files)
            files = std::make_unique<NavReplayFiles>(operations);
        return *files;
    }
    QString RecordFile(const QString& name) const {
        return QDir(folder_.path()).filePath(name + u'.' + stamp + ".esd");
    }
    QString DebugFile() const {
        return QDir(folder_.path()).filePath(QStringLiteral("Operations.") + stamp + ".esd");
    }

private:
    static inline const QString stamp = QStringLiteral("20250303060000");
    QTemporaryDir folder_;
};

// The plan of a size as one job, written on first use.
class NavJobFiles {
public:
    explicit NavJobFiles(int operations) {
        WriteNavJobReplaySet(BuildPlan(TGenPlanSize::FromOperations(operations), 1),
                             folder_.path(), stamp);
    }
    static const NavJobFiles& Of(int operations) {
        static std::map<int, std::unique_ptr<NavJobFiles>> written;
        std::unique_ptr<NavJobFiles>& files = written[operations];
        if (!files)
            files = std::make_unique<NavJobFiles>(operations);
        return *files;
    }
    QString DebugFile() const {
        return QDir(folder_.path()).filePath(QStringLiteral("Jobs.") + stamp + ".esd");
    }
    // Where the import stores the job-relation answer it found.
    QString SettingsFile() const { return QDir(folder_.path()).filePath("vorlixviewer.ini"); }

private:
    static inline const QString stamp = QStringLiteral("20250303060000");
    QTemporaryDir folder_;
};

template <class Import> void TimeImports(benchmark::State& state, Import&& import) {
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        auto data = std::make_unique<TviewerData>();
        state.ResumeTiming();
        import(*data);
        state.PauseTiming();
        state.counters["orders"] = static_cast<double>(data->Auftraege->Count());
        state.counters["operations"] = static_cast<double>(data->Arbeitsgaenge->Count());
        data.reset();
        state.ResumeTiming();
    }
}

void BM_ImportNavision(benchmark::State& state) {
    const NavReplayFiles& files = NavReplayFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    NoConnector connector;
    TviewerDeclinedLoginPrompt prompt;
    TimeImports(state, [&](TviewerData& data) {
        TviewerNavImport(data, config, {connector, prompt},
                         {.debugFile = files.DebugFile(),
                          .debugMode = TviewerSQLDebugMode::vsdDebugImport})
            .ImportNavisionSQL();
    });
}

void BM_ImportStandardSamePlan(benchmark::State& state) {
    const GeneratedPlanFiles& files = GeneratedPlanFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    TimeImports(state, [&](TviewerData& data) {
        TviewerStdImport(data, config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
    });
}

// The import of the job with the settings of a plan that reads jobs.
void TimeJobImport(benchmark::State& state, TviewerNavImportArgs args) {
    const NavJobFiles& files = NavJobFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    config.navisionReadJobs = true;
    config.SaveToFileAs(files.SettingsFile());
    NoConnector connector;
    TviewerDeclinedLoginPrompt prompt;
    args.debugFile = files.DebugFile();
    args.debugMode = TviewerSQLDebugMode::vsdDebugImport;
    TimeImports(state, [&](TviewerData& data) {
        TviewerNavImport(data, config, {connector, prompt}, args).ImportNavisionSQL();
    });
    config.navisionReadJobs = false;
}

void BM_JobOnlyOneLine(benchmark::State& state) {
    TimeJobImport(state,
                  {.importJobOnly = true, .jobOnlyStructNo = "JS-1", .jobOnlyEntryNo = "1"});
}

void BM_FullImportOfTheJob(benchmark::State& state) {
    TimeJobImport(state, {});
}

// Only the reading of the replayed routing lines, row by row, without the import: the part of
// the import that the record files cost.
void BM_ReplayRoutingLines(benchmark::State& state) {
    const NavReplayFiles& files = NavReplayFiles::Of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TRowsetFileRows rows(files.RecordFile("Operations"));
        int count = 0;
        while (rows.Next())
            ++count;
        state.counters["rows"] = count;
    }
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(100000)->Arg(200000);
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2);
}

BENCHMARK(BM_ImportNavision)->Apply(Sizes);
BENCHMARK(BM_ImportStandardSamePlan)->Apply(Sizes);
BENCHMARK(BM_ReplayRoutingLines)->Apply(Sizes);
BENCHMARK(BM_JobOnlyOneLine)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_FullImportOfTheJob)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(2);

} // namespace
