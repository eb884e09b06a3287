/*
 * Applies result files to a plan already in memory: the key in each record finds an operation or
 * order, which the record functions then change in place. UpdateFromAGOUTfile and
 * UpdateFromStdFiles lay the lanes once after the last record, because any record may have moved
 * an operation or changed its resource. The two import functions do not lay them. An error while
 * reading passes through to the caller, and the records applied before it stay applied.
 */
#include "exchange/import/results/resultFiles.h"

#include "data/data.h"
#include "exchange/import/records/namedColumns.h"
#include "exchange/import/records/operationColumns.h"
#include "exchange/import/records/recordLoop.h"
#include "exchange/import/results/resultRecords.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/log/log.h"
#include "foundation/log/progressSteps.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// A file larger than this shows its progress while it is read, by the lengths of the lines
// read; the bar moves whenever another resultProgressStep characters are read.
constexpr qint64 resultProgressFileSize = 4000000;
constexpr qint64 resultProgressStep = 1000000;

// Every operation result of the file updates the operation its key names; others are skipped.
void ApplyOperationResults(TviewerData& data, const TConfig& config, const QString& fileName,
                           bool doChangeResource,
                           const std::function<void(qsizetype)>& lineRead = {}) {
    ForEachFileRecord(
        fileName,
        [&](const TviewerRecordFields& record) {
            // The operation key stands in column 1 here, whereas the files of UpdateFromStdFiles
            // have it in column 0.
            if (TviewerDataAG* operation = data.Arbeitsgaenge->GetItemByOrigID(record.Text(1)))
                UpdateInfosFromAGOUTarray(*operation, record, data, config, dataFormatSettings(),
                                          doChangeResource);
        },
        lineRead);
}

// The operations a simulation left out, which keep the times of the data: each gives a
// warning and counts in the data set's figures of them.
void CountOperationsNotSimulated(TviewerData& data, bool simulationResult) {
    // Both figures are reset before the early return, so results of a manual change do not leave
    // the figures of an earlier simulation standing.
    data.externalNonSimCount = 0;
    data.externalNonSimTime = 0;
    if (!simulationResult)
        return;
    for (const TviewerDataAG* operation : *data.Arbeitsgaenge) {
        // UpdateInfosFromAGOUTarray sets this mark on each operation that has a result, so the
        // count is right only after the whole file has been applied.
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
        // The first record is the head line: while there is no reader yet, its fields become the
        // column names and no operation is updated.
        if (!columns) {
            columns.emplace(data, config, record.All(),
                            TviewerOperationColumnOptions{.PaketsReadSeparat = true});
            headlineCount = record.Count();
            return;
        }
        // Longer records are skipped as well as shorter ones, since in either case the cells may
        // stand under the wrong names.
        if (record.Count() != headlineCount) {
            WarnRecordLengthMismatch(fileName);
            return;
        }
        if (TviewerDataAG* operation = data.Arbeitsgaenge->GetItemByOrigID(record.Text(0)))
            columns->ReadInfosFromCArray(*operation, record, {.updateMode = true});
    });
}

void LayAllLanes(TviewerData& data) {
    // The results may have changed the starts, so each resource sorts its operations again before
    // its lanes are laid.
    for (TviewerDataRessource* resource : *data.Ressourcen)
        resource->CalcParallels({.sortAGList = true});
}

} // namespace

void UpdateFromAGOUTfile(TviewerData& data, const QString& aFilename, const TConfig& config) {
    // When no file matches, the given name is used as it is, and opening it raises the error for
    // the name the caller asked for.
    ApplyOperationResults(data, config, FindFileIgnoringCase(aFilename).value_or(aFilename), true);
    LayAllLanes(data);
}

void UpdateFromStdFiles(TviewerData& data, const QString& aFilename, const QString& aFilenameC,
                        const TConfig& config) {
    // Both names are resolved once, so the files deleted at the end are the very ones that were
    // read.
    const std::optional<QString> mainFile = FindFileIgnoringCase(aFilename);
    const std::optional<QString> namedFile = FindFileIgnoringCase(aFilenameC);
    if (mainFile)
        ForEachFileRecord(*mainFile, [&data, &config](const TviewerRecordFields& record) {
            if (TviewerDataAG* operation = data.Arbeitsgaenge->GetItemByOrigID(record.Text(0)))
                UpdateInfosFromStdArray(*operation, record, data, config);
        });
    // Runs after the main file, so a named column wins where both files set the same value.
    if (namedFile)
        UpdateNamedColumns(data, config, *namedFile);
    LayAllLanes(data);
    // Deleting comes last: if a record raises an error, both files are still there.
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
        // The inner block ends the progress display before the operations left out are counted.
        TviewerProgressSteps progress(QFileInfo(fileName).size(), resultProgressFileSize,
                                      resultProgressStep);
        // Passing false makes a result replace the machine of the operation, not simply its first
        // resource, which might be a tool.
        ApplyOperationResults(data, config, fileName, false,
                              [&progress](qsizetype length) { progress.Advance(length); });
    }
    CountOperationsNotSimulated(data, simulationResult);
}
