// The SQL access layer: replaying a recorded result of n rows (the record file is written
// once, untimed; every value of every row is read), and writing 100,000 rows into a throwaway
// PostgreSQL server through the layer's ODBC connection in one transaction, beside psql's
// \copy of the same rows in the same run. The write times are wall time, the server's work
// included.
#include "erp/sql/odbcConnection.h"
#include "erp/sql/odbcLogin.h"
#include "erp/sql/rowsetFile.h"
#include "erp/sql/transactionWrite.h"
#include "scratchPostgres.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// The columns of an IVS export row.
const std::vector<TSqlColumn> exportColumns{{"OPSEQUENCEID", TSqlFieldType::ftInteger},
                                            {"ABASID", TSqlFieldType::ftString},
                                            {"START", TSqlFieldType::ftDateTime},
                                            {"END", TSqlFieldType::ftDateTime},
                                            {"MACHINEID", TSqlFieldType::ftInteger},
                                            {"ABASMACHINEID", TSqlFieldType::ftString},
                                            {"MACHINEGROUPATTERN", TSqlFieldType::ftString},
                                            {"TARGETTIME", TSqlFieldType::ftFloat},
                                            {"SETUPTIME", TSqlFieldType::ftFloat}};

// The order of the entries matters as much as their names: GeneratedRows and the CSV file take the
// values by position, in the order of exportColumns and of the table, while the INSERT statement
// binds them by name. Row 90 runs from 07:30 to 07:40 on resource 90 in grp40, with a target time
// of 135 and a setup time of 12.
TSqlParams ExportRow(int row) {
    const QDateTime start(QDate(2025, 3, 3), QTime(6, 0), Qt::UTC);
    return {{"id", TSqlValue::Integer(row)},
            {"erp", TSqlValue::Text(QString())},
            {"start", TSqlValue::DateTime(start.date(), start.addSecs(row * 60).time())},
            {"stop", TSqlValue::DateTime(start.date(), start.addSecs(row * 60 + 600).time())},
            {"res", TSqlValue::Integer(row % 1000)},
            {"erpRes", TSqlValue::Text(QString())},
            {"group", TSqlValue::Text(QStringLiteral("grp%1").arg(row % 50))},
            {"proc", TSqlValue::Float(row % 97 * 1.5)},
            {"setup", TSqlValue::Float(row % 13)}};
}

// n export rows made as they are read.
class GeneratedRows final : public TSqlRows {
public:
    explicit GeneratedRows(int count) : count_(count) {}
    const std::vector<TSqlColumn>& Columns() const override { return exportColumns; }
    bool Next() override {
        // Counting starts at -1, so the first call moves to row 0. With a count of 2, rows 0 and 1
        // are delivered and the third call returns false.
        if (++row_ >= count_)
            return false;
        // The previous row's values are dropped here, so a reference returned by Value() holds
        // only until the next call of Next().
        values_.clear();
        for (const TSqlParam& param : ExportRow(row_))
            values_.push_back(param.value);
        return true;
    }
    // The bounds check of at() also catches a read before the first Next(), when there are no
    // values yet.
    const TSqlValue& Value(int column) const override { return values_.at(size_t(column)); }

private:
    int count_;
    int row_ = -1;
    std::vector<TSqlValue> values_;
};

// Made on first use and removed with its contents when the program exits; the record files and the
// CSV file share it.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

const QString& RecordFile(int rows) {
    static std::map<int, QString> files;
    // A size asked for the first time gets an empty path, which marks its file as not yet
    // recorded. Map entries keep their place when others are added, so the returned reference
    // stays valid for later sizes.
    QString& file = files[rows];
    if (file.isEmpty()) {
        file = Folder().filePath(QStringLiteral("Export.%1.esd").arg(rows));
        GeneratedRows generated(rows);
        RecordRows(generated, file);
    }
    return file;
}

void BM_ReplayRecordedRows(benchmark::State& state) {
    const QString& file = RecordFile(int(state.range(0)));
    for (auto _ : state) {
        // Each iteration opens the file anew, because the rows are read forward once and the next
        // pass has to begin at the first row again.
        TRowsetFileRows rows(file);
        double sum = 0;
        while (rows.Next())
            for (size_t column = 0; column < exportColumns.size(); ++column)
                sum += rows.Value(int(column)).IsNull() ? 0 : 1;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplayRecordedRows)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// --- Writing into PostgreSQL ----------------------------------------------------------------

constexpr int writtenRows = 100000;

// The server and the layer's connection to it, with the table the rows go into. Freed by
// main() before the program ends, while Qt SQL's driver is still there.
struct TPostgresTarget {
    TPostgresTarget() {
        const TAbasSqlLogin login = server.Login();
        connection = std::make_unique<TOdbcConnection>(
            OdbcAttribute("DRIVER", "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so") +
                OdbcAttribute("SERVER", login.server) +
                OdbcAttribute("PORT", QString::number(login.port)) +
                OdbcAttribute("DATABASE", login.database) + OdbcAttribute("UID", login.username) +
                OdbcAttribute("PWD", login.password),
            TOdbcTimeouts{});
        // The columns stand in the order of ExportRow, since neither the INSERT nor \copy names
        // them. The word "end" is reserved in PostgreSQL and needs its quotes.
        connection->Execute(
            "CREATE TABLE vorlix_result (opsequenceid integer, abasid text, start timestamp, "
            "\"end\" timestamp, machineid integer, abasmachineid text, machinegroupattern text, "
            "targettime double precision, setuptime double precision)",
            {});
    }

    // Declared before the connection, so it is built first, ready for the constructor to ask for
    // its login, and destroyed last, after the connection to it has closed.
    TScratchPostgres server;
    std::unique_ptr<TOdbcConnection> connection;
};

std::unique_ptr<TPostgresTarget> target;

TPostgresTarget& Target() {
    // The server starts only when a write benchmark asks for it; a run filtered down to the replay
    // does without one.
    if (!target)
        target = std::make_unique<TPostgresTarget>();
    return *target;
}

// Built once and kept until the program ends, so that both write benchmarks send identical rows.
const std::vector<TSqlParams>& Rows() {
    static const std::vector<TSqlParams> rows = [] {
        std::vector<TSqlParams> made;
        for (int row = 0; row < writtenRows; ++row)
            made.push_back(ExportRow(row));
        return made;
    }();
    return rows;
}

void BM_WriteRowsThroughTheLayer(benchmark::State& state) {
    // The first call may start the server and create the table, which is why it stands before the
    // timed loop.
    TOdbcConnection& connection = *Target().connection;
    const QString insert = "INSERT INTO vorlix_result VALUES (:id, :erp, :start, :stop, :res, "
                           ":erpRes, :group, :proc, :setup)";
    // Made before the clock runs: the \copy run gets them ready-made too.
    const std::vector<TSqlParams>& rows = Rows();
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration writes into an empty table; otherwise it would grow by 100,000 rows each
        // time and later iterations would measure a different state.
        connection.Execute("TRUNCATE vorlix_result", {});
        state.ResumeTiming();
        WriteInOneTransaction(
            connection,
            {.prelude = {}, .batches = {{insert, rows}}, .progress = {}, .cancelRequested = {}});
    }
    state.SetItemsProcessed(state.iterations() * writtenRows);
}
BENCHMARK(BM_WriteRowsThroughTheLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows as a CSV file, loaded by psql's \copy (a process start included).
void BM_WriteRowsByPsqlCopy(benchmark::State& state) {
    TOdbcConnection& connection = *Target().connection;
    const QString csv = Folder().filePath("rows.csv");
    {
        // The file object lives only in this block: its destructor flushes and closes the file, so
        // psql finds every row on disk.
        QFile file(csv);
        file.open(QIODevice::WriteOnly);
        for (const TSqlParams& row : Rows()) {
            QStringList fields;
            // Fields are joined without quoting or escaping, which works only as long as no value
            // contains a comma, a quote or a line break. Times are written in ISO form, which
            // PostgreSQL reads whatever its date style.
            for (const TSqlParam& param : row)
                fields << (param.value.Type() == TSqlFieldType::ftDateTime
                               ? param.value.Variant().toDateTime().toString(Qt::ISODate)
                               : param.value.AsString());
            file.write(fields.join(u',').toUtf8() + '\n');
        }
    }
    const TAbasSqlLogin login = Target().server.Login();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The PostgreSQL client library takes the password from this variable, so psql need not prompt
    // for it and it stays off the command line.
    environment.insert("PGPASSWORD", login.password);
    for (auto _ : state) {
        state.PauseTiming();
        connection.Execute("TRUNCATE vorlix_result", {});
        state.ResumeTiming();
        QProcess psql;
        psql.setProcessEnvironment(environment);
        // With \copy it is psql that opens the file and sends it over the connection, so the
        // server process needs no access to the folder. ON_ERROR_STOP makes a failed statement
        // show in the exit code tested below.
        psql.start(PostgresBinFolder() + "/psql",
                   {"-h", login.server, "-p", QString::number(login.port), "-U", login.username,
                    "-d", login.database, "-v", "ON_ERROR_STOP=1", "-c",
                    "\\copy vorlix_result FROM '" + csv + "' WITH (FORMAT csv)"});
        // There is no time limit on the wait. It also returns false when psql could not be
        // started, and the exit code is looked at only after a finished run.
        if (!psql.waitForFinished(-1) || psql.exitCode() != 0)
            state.SkipWithError(psql.readAllStandardError().constData());
    }
    state.SetItemsProcessed(state.iterations() * writtenRows);
}
BENCHMARK(BM_WriteRowsByPsqlCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Has to follow the last benchmark and precede the return, because a global would otherwise be
    // destroyed only during static destruction. If no write benchmark ran, the pointer is null and
    // this does nothing.
    target.reset();
    benchmark::Shutdown();
    return 0;
}
