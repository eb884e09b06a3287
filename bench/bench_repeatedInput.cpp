// Input that once took quadratic time: a text file of one long line, and exchange files in
// which one record is repeated n times (the operations, and the rows of an own-format shift
// plan, which each resource's assignment reads). A generated plan of 1,000 operations gives
// the other files; the repeated file replaces its own, written once per size, untimed. Each
// iteration imports the whole set into a fresh data set.
#include "data/data.h"
#include "exchange/import/standard/importStandard.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "generatedPlanFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of the generated plan's files with the first record of one file repeated.
class RepeatedRecordFiles {
public:
    RepeatedRecordFiles(const QString& fileName, int repeats) {
        const GeneratedPlanFiles& plan = GeneratedPlanFiles::Of(1000);
        timestamp_ = plan.Timestamp();
        for (const QString& name : QDir(plan.Folder()).entryList(QDir::Files))
            QFile::copy(QDir(plan.Folder()).filePath(name), folder_.filePath(name));
        const QString path = folder_.filePath(fileName + u'.' + timestamp_);
        QList<QByteArray> lines = ReadBytes(path).split('\n');
        // The operations file begins with its head line.
        const int first = lines.first().startsWith('#') ? 1 : 0;
        const QByteArray record = lines[first];
        for (int copy = 1; copy < repeats; ++copy)
            lines.insert(first, record);
        WriteBytes(path, lines.join('\n'));
    }

    QString DataFile() const { return folder_.filePath(QStringLiteral("AGDATEN.") + timestamp_); }

private:
    QTemporaryDir folder_;
    QString timestamp_;
};

const RepeatedRecordFiles& FilesOf(const QString& fileName, int repeats) {
    static std::map<std::pair<QString, int>, std::unique_ptr<RepeatedRecordFiles>> written;
    std::unique_ptr<RepeatedRecordFiles>& files = written[{fileName, repeats}];
    if (!files)
        files = std::make_unique<RepeatedRecordFiles>(fileName, repeats);
    return *files;
}

void ImportWithRepeats(benchmark::State& state, const QString& fileName) {
    const RepeatedRecordFiles& files = FilesOf(fileName, static_cast<int>(state.range(0)));
    TConfig& config = BenchConfig();
    for (auto _ : state) {
        auto data = std::make_unique<TviewerData>();
        TviewerStdImport(*data, config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        state.counters["operations"] = static_cast<double>(data->Arbeitsgaenge->Count());
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}

void BM_ImportRepeatedOperationRecord(benchmark::State& state) {
    ImportWithRepeats(state, QStringLiteral("AGDATEN"));
}
BENCHMARK(BM_ImportRepeatedOperationRecord)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ImportRepeatedShiftRow(benchmark::State& state) {
    ImportWithRepeats(state, QStringLiteral("ZPDATEN.VLX"));
}
BENCHMARK(BM_ImportRepeatedShiftRow)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A file in the folder of one line of the benchmark's n characters.
QString OneLineFile(const QTemporaryDir& folder, const benchmark::State& state) {
    const QString path = folder.filePath(QStringLiteral("line.txt"));
    WriteBytes(path, QByteArray(state.range(0), 'x'));
    return path;
}

// A file of one line of n characters, read as the exchange files are.
void BM_LoadOneLongLine(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString path = OneLineFile(folder, state);
    for (auto _ : state) {
        QStringList lines;
        LoadUtf8TextFile(lines, path, unboundedFileSize, TLinkAtName::refuse);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_LoadOneLongLine)
    ->Arg(MaxTextLineLength / 2)
    ->Arg(MaxTextLineLength)
    ->Unit(benchmark::kMillisecond);

// A file of one line of n bytes, beyond the longest line: refused once the limit is passed.
void BM_RefuseEndlessLine(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString path = OneLineFile(folder, state);
    for (auto _ : state) {
        QStringList lines;
        try {
            LoadUtf8TextFile(lines, path, unboundedFileSize, TLinkAtName::refuse);
            state.SkipWithError("an endless line was read");
        } catch (const EFileError&) {
        }
    }
}
BENCHMARK(BM_RefuseEndlessLine)->Arg(8 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

} // namespace
