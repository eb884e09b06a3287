#pragma once
// The export of a plan as the main window runs it: the checks before it, the files, the result
// summary with its "complete" marker, the program started afterwards and the wait for the ERP's
// answer. The steps are plain logic over small interfaces (the main window, the files, the
// process start, the wait), so that they are tested without windows or files of the ERP.
//
// The summary, its marker and the program start follow only a complete export: a reader of the
// export folder must never find a result marked complete that is not.

#include "foundation/files/processStarter.h"
#include "session/erpDatabasePaths.h"
#include "session/sessionState.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TConfig;
class TviewerData;
class TviewerSignalFileWaiter;

// Which columns the list of manually changed orders and operations shows.
struct TviewerManualChangesShow {
    bool showOrders = true;
    bool showOperations = true;
    bool showJobStructNo = false;
};

// The command that starts an export; `batch` is the unattended run's export of the whole plan.
enum class TviewerExportCommand {
    batch,
    MenuItemStandardExport,
    MenuItemExportNavision,
    MenuItemExportSelect,
};

enum class TviewerExportOutcome {
    exported,   // the files are written; an awaited answer was read back (or the wait cancelled)
    notStarted, // no export right, folder choice cancelled, no operations, changes not confirmed
    failed,     // a file could not be written: no summary, no marker, no external program
    externalProgramFailed, // exported, but the external program did not start or failed
    answerTimedOut,        // exported, but the answer did not come within the time limit
    answerFailed,          // exported, but the answer could not be awaited or read back
};

// What the export needs of the main window.
class TviewerExportHost {
public:
    virtual ~TviewerExportHost() = default;
    // The folder dialog "Verzeichnis auswählen"; false when cancelled.
    virtual bool AskExportDirectory(QString& folder) = 0;
    // `ConfirmManualChanges`: true when the planner confirmed the list of changed orders and
    // operations (unchecked ones lose their manual-change mark).
    virtual bool ConfirmManualChanges(const TviewerManualChangesShow& show) = 0;
    // The queue chart is built again from the exported plan and the current view redrawn.
    virtual void RebuildQueueChart() = 0;
    virtual void SetPrioUnsaved(bool unsaved) = 0;
    // `RefreshViews`: the views show the times read back.
    virtual void RefreshViews() = 0;
    // The status bar's message: the export finished, or why it failed.
    virtual void SetStatusText(const QString& text) = 0;
};

// The files an export writes and the answer files it reads back. Each raises EViewerError
// (EFileError, EConvertError) when it fails.
class TviewerExportFileAccess {
public:
    virtual ~TviewerExportFileAccess() = default;
    // `ExportToFile`; the flags tell that a free text had to be cut.
    virtual void ExportToFile(const QString& folder, bool selectionOnly, bool& FreeAGtooLong,
                              bool& FreeOrderTooLong) = 0;
    virtual void ExportAKTUELL(const QString& fileName) = 0;
    virtual void ExportAnSim(const QString& fileName) = 0;
    virtual void WriteResultSummary(const QString& summaryFile, const QString& companionFile) = 0;
    virtual void UpdateFromAGOUTfile(const QString& fileName) = 0;
    virtual void UpdateFromStdFiles(const QString& fileName, const QString& fileNameC) = 0;
};

class TviewerExportRun {
public:
    // The run kind is read at each export, as the start step sets it after start-up.
    TviewerExportRun(const TConfig& config, const TviewerSessionState& runKind, TviewerData& data,
                     TviewerExportHost& host, TviewerExportFileAccess& files,
                     TviewerProcessStarter& starter, TviewerSignalFileWaiter& waiter);

    // `MenuItemStandardExportClick`: asks before a full export of a plan that was never
    // simulated, then exports to the ERP's database or to files.
    TviewerExportOutcome MenuItemStandardExportClick(TviewerExportCommand command);
    // The write-back into the NAV database that the NAV export commands run (the session's);
    // true when it was written.
    void SetNavisionWriteBack(std::function<bool(const TviewerNavExportRequest&)> writeBack) {
        navisionWriteBack_ = std::move(writeBack);
    }
    // `ExportDataSet`: MenuItemExportSelect exports the orders selected for export, every other
    // command the whole plan; silent shows no status window.
    TviewerExportOutcome ExportDataSet(TviewerExportCommand command, bool silent);
    // `ChooseExportDirectory`: the folder by `exportDirMode`; false when the choice was
    // cancelled, or would need a dialog in an unattended run.
    bool ChooseExportDirectory(QString& folder);
    // `ReplaceExportPlaceholders` with the values of the loaded plan, this computer and the
    // logged-in user.
    QString ReplaceExportPlaceholders(const QString& text) const;
    // Why the latest ExportDataSet did not export everything, as the log says it: the file and
    // the reason, the program and its status, or the answer that could not be read; empty
    // after an export that went through or that nobody could start for a reason of its own.
    const QString& LastFailure() const { return lastFailure_; }
    // `WaitForUpdatedAGTimes`: waits for the answer's signal file, then reads the answer back.
    // The wait ends at once when the program that is to answer (if given) fails; one that has
    // ended with an error (killed, say) by the time its answer is read is reported too.
    TviewerExportOutcome WaitForUpdatedAGTimes(TviewerStartedProgram* answering = nullptr);

private:
    // The batch run writes the batch result files.
    bool IsBatch() const;
    bool ManualChangesConfirmed(TviewerExportCommand command);
    // `ExportToNavision`: the NAV export commands.
    TviewerExportOutcome ExportToNavision(TviewerExportCommand command);
    // The export folder is created when it is not there yet; false (reported) when it cannot
    // be.
    bool ProvideExportFolder(const QString& folder);
    // A failed export: the log, the warning list, the status bar and an error box say why.
    void ReportFailure(const QString& reason);
    // The export's files, after the temporary files that an export killed before left in the
    // folder are removed; false (reported) when one could not be written.
    bool WriteExport(const QString& folder, TviewerExportCommand command);
    // The files of the whole plan, or the current state in a "/aktuell" batch run, then the
    // offers and, last, the result summary with its marker; an earlier run's marker goes
    // first, so that the folder shows a complete set only once this one is. Raises when a
    // file cannot be written or the marker cannot be removed.
    void WriteWholePlan(const QString& folder, bool& FreeAGtooLong, bool& FreeOrderTooLong);
    bool WritesResultSummary() const;
    void WarnAboutCutTexts(bool FreeAGtooLong, bool FreeOrderTooLong);
    // Removes an earlier run's signal file, so that the wait takes only a fresh answer.
    bool RemoveStaleSignalFile();
    std::unique_ptr<TviewerStartedProgram> StartExternalProgram();
    // True, reported, when the program has ended with an error.
    bool ExternalProgramFailed(std::optional<int> exitStatus);
    // An unattended run learns how the program ended, within the signal-file time limit.
    TviewerExportOutcome AwaitExternalProgram(TviewerStartedProgram& program);
    TviewerExportOutcome ReadAnswer(const QString& dataFile, const QString& dataFileC);

    const TConfig& config_;
    const TviewerSessionState& runKind_;
    TviewerData& data_;
    TviewerExportHost& host_;
    TviewerExportFileAccess& files_;
    TviewerProcessStarter& starter_;
    TviewerSignalFileWaiter& waiter_;
    std::function<bool(const TviewerNavExportRequest&)> navisionWriteBack_;
    QString lastFailure_;
};

// The path of the program started after an export: a name without folder lies in the
// program's folder.
QString ExternalProgramPath(const QString& exportRunExternalCall);
