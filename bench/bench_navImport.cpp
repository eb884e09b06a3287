// The NAV database import (TviewerNavImport, replayed from its record files) of generated plans
// of n operations beside the standard-interface import of the same plans from their exchange
// files, each into a fresh data set, on one core. The files are written once per size, untimed.
// BM_ReplayRoutingLines times the reading of the routing lines' record file alone.
// BM_UpdateOneNavOrder times one order of the imported plan read again from NAV, its rows held
// in memory: every routing line refreshed, one replaced by a new line each time.
// BM_JobOnlyOneLine and BM_FullImportOfTheJob read the plan of 100,000 operations as one job
// (its orders as structure lines): the job-only import of the first line, which removes nearly
// the whole job again, against the full import of the same job's rows.
#include "data/base/dataNavKey.h"
#include "data/data.h"
#include "data/order/dataOrder.h"
#include "erp/nav/import/navImport.h"
#include "erp/nav/requests/navOrderUpdate.h"
#include "erp/sql/mssqlConnection.h"
#include "exchange/import/standard/importStandard.h"
#include "foundation/settings/config.h"
#include "generatedPlanFiles.h"
#include "navReplaySet.h"
#include "processMemory.h"
#include "session/start/login.h"

#include <benchmark/benchmark.h>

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
        WriteNavJobReplaySet(BuildPlan(TGenPlanSize::FromOperations(operations), 1), folder_.path(),
                             stamp);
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
        ReleaseFreedMemory();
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
        TviewerNavImport(
            data, config, {connector, prompt},
            {.debugFile = files.DebugFile(), .debugMode = TviewerSQLDebugMode::vsdDebugImport})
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
    TimeJobImport(state, {.importJobOnly = true, .jobOnlyStructNo = "JS-1", .jobOnlyEntryNo = "1"});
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

// Rows held in memory, read forward.
class HeldRows final : public TSqlRows {
public:
    HeldRows(const std::vector<TSqlColumn>& columns,
             const std::vector<std::vector<TSqlValue>>& rows)
        : columns_(columns), rows_(rows) {}
    const std::vector<TSqlColumn>& Columns() const override { return columns_; }
    bool Next() override { return ++row_ < rows_.size(); }
    const TSqlValue& Value(int column) const override { return rows_[row_].at(size_t(column)); }

private:
    const std::vector<TSqlColumn>& columns_;
    const std::vector<std::vector<TSqlValue>>& rows_;
    size_t row_ = size_t(-1);
};

// The rows of one order from the record files, answered from memory: the routing lines when
// the statement asks for them, else the order line. The last routing line gets a new number
// before each reading.
class OneOrderServer final : public TSqlConnection {
public:
    OneOrderServer(const NavReplayFiles& files, const QString& number)
        : orders_(Rows(files.RecordFile("Orders"), number, orderColumns_)),
          operations_(Rows(files.RecordFile("Operations"), number, operationColumns_)) {}
    std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams&) override {
        if (sql.contains(QLatin1String("porl.[Prod_ Order No_]")))
            return std::make_unique<HeldRows>(operationColumns_, operations_);
        return std::make_unique<HeldRows>(orderColumns_, orders_);
    }
    void Execute(const QString&, const TSqlParams&) override {}
    void ExecuteBatch(const QString&, std::span<const TSqlParams>) override {}
    void BeginTransaction() override {}
    void Commit() override {}
    void Rollback() override {}

    void RenumberLastLine(int number) {
        operations_.back()[4] = TSqlValue::Text(QString::number(number));
    }

private:
    static std::vector<std::vector<TSqlValue>> Rows(const QString& file, const QString& number,
                                                    std::vector<TSqlColumn>& columns) {
        TRowsetFileRows recorded(file);
        columns = recorded.Columns();
        std::vector<std::vector<TSqlValue>> rows;
        while (recorded.Next()) {
            if (recorded.Value(1).AsString() != number)
                continue;
            std::vector<TSqlValue> row;
            for (size_t column = 0; column < columns.size(); ++column)
                row.push_back(recorded.Value(int(column)));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    std::vector<TSqlColumn> orderColumns_;
    std::vector<TSqlColumn> operationColumns_;
    std::vector<std::vector<TSqlValue>> orders_;
    std::vector<std::vector<TSqlValue>> operations_;
};

void BM_UpdateOneNavOrder(benchmark::State& state) {
    const NavReplayFiles& files = NavReplayFiles::Of(static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    NoConnector connector;
    TviewerDeclinedLoginPrompt prompt;
    TviewerData data;
    TviewerNavImport(
        data, config, {connector, prompt},
        {.debugFile = files.DebugFile(), .debugMode = TviewerSQLDebugMode::vsdDebugImport})
        .ImportNavisionSQL();
    TviewerDataAuftrag& order = *(*data.Auftraege)[data.Auftraege->Count() / 2];
    OneOrderServer server(files, SplitNavKey(order.originalID, config.navisionIDsep).value(1));
    TvorlixADOQuery query(&server);
    TNavReadContext context{data, config, {config.navisionIDsep, {}}, 0};
    int number = 9000;
    for (auto _ : state) {
        server.RenumberLastLine(++number);
        UpdateFromNavQuery(context, query, order);
    }
    state.counters["planOperations"] = static_cast<double>(data.Arbeitsgaenge->Count());
    state.counters["orderOperations"] = static_cast<double>(order.AGs().size());
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(100000)->Arg(200000);
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2);
}

BENCHMARK(BM_ImportNavision)->Apply(Sizes);
BENCHMARK(BM_ImportStandardSamePlan)->Apply(Sizes);
BENCHMARK(BM_ReplayRoutingLines)->Apply(Sizes);
BENCHMARK(BM_UpdateOneNavOrder)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(20);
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
