#include "exchange/import/results/resultFiles.h"

#include "data/data.h"
#include "exchange/import/records/namedColumns.h"
#include "exchange/import/records/operationColumns.h"
#include "exchange/import/records/recordLoop.h"
#include "exchange/import/results/resultRecords.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

// A file larger than this shows its progress while it is read.
constexpr qint64 progressFileSize = 4000000;
// The bar moves whenever this many characters more have been read.
constexpr qint64 progressStep = 1000000;

// The progress of reading a large result file: a bar of the file's size, moved by the lengths
// of the lines read, and hidden again when the reading ends, however it ends.
class TResultFileProgress {
public:
    explicit TResultFileProgress(const QString& fileName)
        : shown_(QFileInfo(fileName).size() > progressFileSize) {
        if (shown_)
            viewerLog().ShowProgress(Clamped(QFileInfo(fileName).size()));
    }
    ~TResultFileProgress() {
        if (shown_)
            viewerLog().HideProgress();
    }
    TResultFileProgress(const TResultFileProgress&) = delete;
    TResultFileProgress& operator=(const TResultFileProgress&) = delete;

    void LineRead(qsizetype length) {
        if (!shown_)
            return;
        unshown_ += length;
        if (unshown_ <= progressStep)
            return;
        position_ += unshown_;
        unshown_ = 0;
        viewerLog().SetProgress(Clamped(position_));
    }

private:
    static int Clamped(qint64 value) {
        return static_cast<int>(std::min<qint64>(value, std::numeric_limits<int>::max()));
    }

    bool shown_;
    qint64 position_ = 0;
    qint64 unshown_ = 0;
};

// Every operation result of the file updates the operation its key names; others are skipped.
void ApplyOperationResults(TviewerData& data, const TConfig& config, const QString& fileName,
                           bool doChangeResource,
                           const std::function<void(qsizetype)>& lineRead = {}) {
    ForEachFileRecord(
        fileName,
        [&](const TviewerRecordFields& record) {
            if (TviewerDataAG* operation = data.Arbeitsgaenge->GetItemByOrigID(record.Text(1)))
                UpdateInfosFromAGOUTarray(*operation, record, data, config, dataFormatSettings(),
                                          doChangeResource);
        },
        lineRead);
}

// The operations a simulation left out, which keep the times of the data: each gives a
// warning and counts in the data set's figures of them.
void CountOperationsNotSimulated(TviewerData& data, bool simulationResult) {
    data.externalNonSimCount = 0;
    data.externalNonSimTime = 0;
    if (!simulationResult)
        return;
    for (const TviewerDataAG* operation : *data.Arbeitsgaenge) {
        if (operation->ExternSimImport)
            continue;
        LogImportWarning(TranslateLater("Simulationsergebnis-Import: Der AG %s wurde durch die "
                                        "Simulation nicht bearbeitet."),
                         {operation->originalID});
        ++data.externalNonSimCount;
        data.externalNonSimTime += operation->t_r + operation->t_e;
    }
}

// The named columns of the file update the operations named in column 0, in place.
void UpdateNamedColumns(TviewerData& data, const TConfig& config, const QString& fileName) {
    LogMessageInfo(FormatPlaceholders(
        Translate(QStringLiteral("Aktualisiere AG-Zusatzdaten aus %s...")), {fileName}));
    std::optional<TviewerOperationColumnReader> columns;
    int headlineCount = 0;
    ForEachFileRecord(fileName, [&](const TviewerRecordFields& record) {
        if (!columns) {
            columns.emplace(data, config, record.All(),
                            TviewerOperationColumnOptions{.PaketsReadSeparat = true});
            headlineCount = record.Count();
            return;
        }
        if (record.Count() != headlineCount) {
            WarnRecordLengthMismatch(fileName);
            return;
        }
        if (TviewerDataAG* operation = data.Arbeitsgaenge->GetItemByOrigID(record.Text(0)))
            columns->ReadInfosFromCArray(*operation, record, {.updateMode = true});
    });
}

void LayAllLanes(TviewerData& data) {
    for (TviewerDataRessource* resource : *data.Ressourcen)
        resource->CalcParallels({.sortAGList = true});
}

} // namespace

void UpdateFromAGOUTfile(TviewerData& data, const QString& aFilename, const TConfig& config) {
    ApplyOperationResults(data, config, FindFileIgnoringCase(aFilename).value_or(aFilename), true);
    LayAllLanes(data);
}

void UpdateFromStdFiles(TviewerData& data, const QString& aFilename, const QString& aFilenameC,
                        const TConfig& config) {
    const std::optional<QString> mainFile = FindFileIgnoringCase(aFilename);
    const std::optional<QString> namedFile = FindFileIgnoringCase(aFilenameC);
    if (mainFile)
        ForEachFileRecord(*mainFile, [&data, &config](const TviewerRecordFields& record) {
            if (TviewerDataAG* operation = data.Arbeitsgaenge->GetItemByOrigID(record.Text(0)))
                UpdateInfosFromStdArray(*operation, record, data, config);
        });
    if (namedFile)
        UpdateNamedColumns(data, config, *namedFile);
    LayAllLanes(data);
    for (const std::optional<QString>& file : {mainFile, namedFile})
        if (file)
            QFile::remove(*file);
}

void ImportOrderResults(TviewerData& data, const QString& fileName) {
    ForEachFileRecord(fileName, [&data](const TviewerRecordFields& record) {
        if (TviewerDataAuftrag* order = data.Auftraege->GetItemByOrigID(record.Text(0)))
            UpdateInfosFromAUOUTarray(*order, record);
        else
            LogImportWarning(TranslateLater("Warnung: Simulationsdatensatz zu nicht vorhandenem "
                                            "Auftrag mit der Original-ID %s"),
                             {record.Text(0)});
    });
}

void ImportOperationResults(TviewerData& data, const QString& fileName, bool simulationResult,
                            const TConfig& config) {
    {
        TResultFileProgress progress(fileName);
        ApplyOperationResults(data, config, fileName, false,
                              [&progress](qsizetype length) { progress.LineRead(length); });
    }
    CountOperationsNotSimulated(data, simulationResult);
}
