/*
 * Takes an export from the command to its outcome. ExportToNavision hands the work to a callback,
 * while ExportDataSet goes through right, folder, confirmation, writing, program start and wait,
 * and returns early when a step does not succeed. The steps share lastFailure_, which is emptied
 * when ExportDataSet begins and filled where a step gives up with a reason to tell. The program
 * handle lives in ExportDataSet until it returns, so the wait can watch the process through a
 * plain pointer.
 */
#include "session/export/exportRun.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "exchange/export/exportFiles.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/log/statusWindowScope.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/settings/planSettings.h"
#include "foundation/text/translate.h"
#include "foundation/user.h"
#include "session/export/exportPlaceholders.h"
#include "session/export/signalFileWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString Tr(const char* germanText) {
    return Translate(QString::fromUtf8(germanText));
}

// The value goes in after the translation, so the lookup sees the fixed text with its %s and not
// one that changes with each file name.
QString Tr(const char* germanText, const QString& value) {
    return FormatPlaceholders(Tr(germanText), {value});
}

// "<folder>/<name>": the export folder is a local path.
QString InFolder(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

} // namespace

TviewerExportRun::TviewerExportRun(const TConfig& config, const TviewerSessionState& runKind,
                                   TviewerData& data, TviewerExportHost& host,
                                   TviewerExportFileAccess& files, TviewerProcessStarter& starter,
                                   TviewerSignalFileWaiter& waiter)
    : config_(config), runKind_(runKind), data_(data), host_(host), files_(files),
      starter_(starter), waiter_(waiter) {}

bool TviewerExportRun::IsBatch() const {
    return runKind_.simOnlyMode;
}

TviewerExportOutcome TviewerExportRun::MenuItemStandardExportClick(TviewerExportCommand command) {
    // The tests run from left to right, so the question appears only for a plan with lastSimStart
    // 0, with the setting on and a command other than the selection export. "No" is the default
    // button, and any answer but Yes ends here before a file is touched.
    if (data_.lastSimStart == 0 && config_.exportAskNoSim &&
        command != TviewerExportCommand::MenuItemExportSelect &&
        DialogService().MessageDlg(
            Tr("Sie wollen einen vollständigen Datenexport durchführen, obwohl noch keine "
               "Simulation gelaufen ist. Wollen Sie den Export wirklich durchführen?"),
            TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
            TMsgDlgBtn::mbNo) != TModalResult::mrYes)
        return TviewerExportOutcome::notStarted;
    if (ActiveERPType(config_, data_.planSettings) == TviewerERPType::erpNavision ||
        command == TviewerExportCommand::MenuItemExportNavision)
        return ExportToNavision(command);
    return ExportDataSet(command, false);
}

TviewerExportOutcome TviewerExportRun::ExportToNavision(TviewerExportCommand command) {
    if (data_.Arbeitsgaenge->Count() == 0 || !navisionWriteBack_)
        return TviewerExportOutcome::notStarted;
    // Restricting to manual changes needs all three: this command, the setting and no batch run.
    // The planner's confirmation below hangs on it, so a batch run does not open that list.
    const bool manualOnly = command == TviewerExportCommand::MenuItemExportNavision &&
                            config_.navisionExportManualOnly && !IsBatch();
    if (manualOnly && config_.navisionManualOnlyShowBeforeExport &&
        !host_.ConfirmManualChanges({.showOrders = true,
                                     .showOperations = true,
                                     .showJobStructNo = config_.navisionReadJobs}))
        return TviewerExportOutcome::notStarted;
    // Only MenuItemExportNavision has selectedOnly false, and manualOnly needs that same command,
    // so the request never carries both as true.
    const bool selectedOnly = command != TviewerExportCommand::MenuItemExportNavision;
    return navisionWriteBack_({.selectedOnly = selectedOnly,
                               .manualOnly = manualOnly && !selectedOnly,
                               .silent = false,
                               .ranSim = false})
               ? TviewerExportOutcome::exported
               : TviewerExportOutcome::failed;
}

TviewerExportOutcome TviewerExportRun::ExportDataSet(TviewerExportCommand command, bool silent) {
    lastFailure_.clear();
    if (viewerCurrentUser && !viewerCurrentUser->allowExport) {
        lastFailure_ = Tr("Sie haben nicht die nötige Berechtigung, um Daten zu exportieren.");
        ShowErrorMessage(lastFailure_);
        return TviewerExportOutcome::notStarted;
    }
    QString folder;
    // The order shows to the user: the folder is chosen first, an empty plan ends the export next,
    // and the list of changes comes last. Cancelling leaves lastFailure_ empty; only the missing
    // folder choice of an unattended run fills it.
    if (!ChooseExportDirectory(folder) || data_.Arbeitsgaenge->Count() == 0 ||
        !ManualChangesConfirmed(command))
        return TviewerExportOutcome::notStarted;

    const TviewerStatusWindowScope status(!silent);
    if (!ProvideExportFolder(folder) || !WriteExport(folder, command))
        return TviewerExportOutcome::failed;
    host_.SetStatusText(Tr(TranslateLater("Export beendet.")));
    if (!IsBatch())
        host_.RebuildQueueChart();
    host_.SetPrioUnsaved(false);

    const bool awaitAnswer = config_.exportWaitForNewAGtimes;
    std::unique_ptr<TviewerStartedProgram> program;
    if (config_.exportRunExternal && !config_.exportRunExternalCall.isEmpty()) {
        // The old signal goes before the program starts; removed later, it could be the new one of
        // a quick program, and the wait would miss it.
        if (awaitAnswer && !RemoveStaleSignalFile())
            return TviewerExportOutcome::answerFailed;
        // Nobody answers for a program that did not start: no wait for it.
        program = StartExternalProgram();
        if (!program)
            return TviewerExportOutcome::externalProgramFailed;
    }
    // The wait for an answer takes precedence over the wait for the program's end. Without a
    // started program the pointer is null, and the wait ends only by signal, cancellation or time
    // limit.
    if (awaitAnswer)
        return WaitForUpdatedAGTimes(program.get());
    if (program && runKind_.IsUnattended())
        return AwaitExternalProgram(*program);
    return TviewerExportOutcome::exported;
}

bool TviewerExportRun::ChooseExportDirectory(QString& folder) {
    // Mode 0 takes the current folder, mode 1 the configured name as seen from the program's
    // folder, and every other value needs the user's choice.
    switch (config_.exportDirMode) {
    case 0:
        folder = QDir::currentPath();
        return true;
    case 1:
        folder = PathFromExeFolder(config_.exportDirName);
        return true;
    default:
        if (!runKind_.IsUnattended())
            return host_.AskExportDirectory(folder);
        lastFailure_ = Tr("Ohne Bediener kann kein Exportverzeichnis ausgewählt werden.");
        viewerLog().AddMessageFail(lastFailure_);
        return false;
    }
}

bool TviewerExportRun::ManualChangesConfirmed(TviewerExportCommand command) {
    // The selection export writes what the planner selected; an unattended run has nobody to
    // ask and exports the changes as they are marked.
    const bool ordersManualOnly = config_.exportAU->exportManualOnly;
    const bool operationsManualOnly = config_.exportAG->exportManualOnly;
    if (command == TviewerExportCommand::MenuItemExportSelect || runKind_.IsUnattended() ||
        !config_.exportShowManualBeforeExport || !(ordersManualOnly || operationsManualOnly))
        return true;
    // The list shows just the kinds limited to manual changes: with exportAU limited and exportAG
    // not, it holds orders but no operations.
    return host_.ConfirmManualChanges(
        {.showOrders = ordersManualOnly, .showOperations = operationsManualOnly});
}

bool TviewerExportRun::WriteExport(const QString& folder, TviewerExportCommand command) {
    bool FreeAGtooLong = false;
    bool FreeOrderTooLong = false;
    // What an export killed half-way left behind goes before this one writes; the temporary
    // files of other programs writing into the folder stay.
    RemoveStaleTemporaryFiles(folder, ExportFileMasks(config_)
                                          << config_.abasResult + QStringLiteral(".*"));
    // EViewerError and what derives from it becomes a reported failure; other exceptions pass
    // through to the caller. After such a failure the warnings about cut texts are skipped.
    try {
        if (command == TviewerExportCommand::MenuItemExportSelect)
            files_.ExportToFile(folder, true, FreeAGtooLong, FreeOrderTooLong);
        else
            WriteWholePlan(folder, FreeAGtooLong, FreeOrderTooLong);
    } catch (const EViewerError& error) {
        ReportFailure(error.Message());
        return false;
    }
    WarnAboutCutTexts(FreeAGtooLong, FreeOrderTooLong);
    return true;
}

bool TviewerExportRun::ProvideExportFolder(const QString& folder) {
    const QString path = LocalPath(folder);
    if (QFileInfo(path).isDir())
        return true;
    // mkpath creates missing parent folders as well. If a plain file has this name, isDir is false
    // and mkpath fails, so that case is reported too.
    if (!QDir().mkpath(path)) {
        ReportFailure(
            Tr(TranslateLater("Das Exportverzeichnis %s konnte nicht angelegt werden."), folder));
        return false;
    }
    viewerLog().AddMessageInfo(
        Tr(TranslateLater("Das Exportverzeichnis %s wurde angelegt."), folder));
    return true;
}

void TviewerExportRun::ReportFailure(const QString& reason) {
    lastFailure_ = reason;
    viewerLog().AddMessageFail(reason, TviewerLogComponent::vlcRemain);
    host_.SetStatusText(Tr(TranslateLater("Der Export ist fehlgeschlagen.")) + u' ' + reason);
    ShowErrorMessage(reason);
}

bool TviewerExportRun::WritesResultSummary() const {
    return config_.exportResult == TviewerABSIMETusage::vauAlways ||
           (config_.exportResult == TviewerABSIMETusage::vauSimOnly && IsBatch());
}

void TviewerExportRun::WriteWholePlan(const QString& folder, bool& FreeAGtooLong,
                                      bool& FreeOrderTooLong) {
    // With abasResult "R" and the timestamp "T1" the summary is "R.T1" and its marker "R.C.T1".
    // The timestamp is part of the name, so only a marker of the same timestamp is in the way.
    const QString summary = InFolder(folder, config_.abasResult + u'.' + data_.dataTimestamp);
    const QString completeMarker =
        InFolder(folder, config_.abasResult + QStringLiteral(".C.") + data_.dataTimestamp);
    // QFile::remove returns false for a missing file too, so existence is tested first; otherwise
    // an export without an old marker would throw. The exception ends in WriteExport, before a new
    // file is written.
    if (WritesResultSummary() && QFileInfo::exists(completeMarker) &&
        !QFile::remove(completeMarker))
        throw EFileError(Tr("Die Datei %s einer früheren Ausgabe konnte nicht gelöscht werden.",
                            completeMarker));

    if (IsBatch() && data_.aktuellMode)
        files_.ExportAKTUELL(
            InFolder(folder, config_.exportAU->filename + QStringLiteral(".AKTUELL")));
    else
        files_.ExportToFile(folder, false, FreeAGtooLong, FreeOrderTooLong);

    // The offers' answer goes by its configured name, not into the export folder: beside the
    // file of the quotations it answers, unless the name gives a folder.
    if (data_.Auftraege->offerCounter > 0)
        files_.ExportAnSim(
            LocalPathIn(LocalPath(data_.dataDir),
                        config_.Std30AnDatenFile + QStringLiteral(".OUT.") + data_.dataTimestamp));

    // Comes last, since an exception from any write above skips it and so leaves no marker on a
    // partial set.
    if (WritesResultSummary()) {
        viewerLog().AddMessageInfo(Tr("Schreibe Ergebnis-Zusammenfassung nach %s...", summary));
        files_.WriteResultSummary(summary, completeMarker);
    }
}

void TviewerExportRun::WarnAboutCutTexts(bool FreeAGtooLong, bool FreeOrderTooLong) {
    const auto warn = [](const QString& text) {
        DialogService().MessageDlg(text, TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK,
                                   TMsgDlgBtn::mbOK);
    };
    if (FreeAGtooLong)
        warn(Tr("Der freie AG-Text war in mindestens einer Zeile zu lang. Der Text wurde "
                "abgeschnitten, wordurch wahrscheinlich ein Informationsverlust aufgetreten ist."));
    if (FreeOrderTooLong)
        warn(Tr("Der freie Auftrags-Text war in mindestens einer Zeile zu lang. Der Text wurde "
                "abgeschnitten, wordurch wahrscheinlich ein Informationsverlust aufgetreten ist."));
}

bool TviewerExportRun::RemoveStaleSignalFile() {
    // The name is expanded as in WaitForUpdatedAGTimes, so both work on the same file. The chain
    // stops early: an empty name or a missing file counts as removed, and only an existing file
    // that resists removal gives false.
    const QString signalFile = LocalPath(ReplaceExportPlaceholders(config_.exportWaitSignalFile));
    if (signalFile.isEmpty() || !QFileInfo::exists(signalFile) || QFile::remove(signalFile))
        return true;
    lastFailure_ = Tr("Die Signal-Datei %s konnte nicht gelöscht werden.", signalFile);
    viewerLog().AddMessageFail(lastFailure_);
    return false;
}

std::unique_ptr<TviewerStartedProgram> TviewerExportRun::StartExternalProgram() {
    const QString program = ExternalProgramPath(config_.exportRunExternalCall);
    // Split before the values go in: a user name with a blank stays one argument.
    const QStringList arguments =
        SubstitutedArguments(config_.exportRunExternalParam, [this](const QString& argument) {
            return ReplaceExportPlaceholders(argument);
        });
    // Joined with blanks for the log only; Start receives the list, so an argument with a blank is
    // not split again here.
    viewerLog().AddMessageInfo(
        FormatPlaceholders(Tr("Starte externe Anwendung: %s %s"), {program, arguments.join(u' ')}));
    std::unique_ptr<TviewerStartedProgram> started =
        starter_.Start(program, arguments, ProgramFolder());
    if (started)
        return started;
    ShowErrorMessage(
        Tr("Beim Aufruf der externen Anwendung nach dem Export ist ein Fehler aufgetreten."));
    lastFailure_ = Tr("Beim Aufruf der externen Anwendung %s ist ein Fehler aufgetreten.", program);
    viewerLog().AddMessageFail(lastFailure_);
    return nullptr;
}

bool TviewerExportRun::ExternalProgramFailed(std::optional<int> exitStatus) {
    // No value means no exit status to judge, and that counts as no failure, as does 0. Status 3,
    // for example, is logged, shown and returned as true.
    if (!exitStatus || *exitStatus == 0)
        return false;
    lastFailure_ = FormatPlaceholders(
        Tr("Die externe Anwendung %s wurde mit dem Status %s beendet."),
        {ExternalProgramPath(config_.exportRunExternalCall), QString::number(*exitStatus)});
    viewerLog().AddMessageFail(lastFailure_);
    ShowErrorMessage(lastFailure_);
    return true;
}

TviewerExportOutcome TviewerExportRun::AwaitExternalProgram(TviewerStartedProgram& program) {
    // The setting is multiplied up to milliseconds, 30 to 30000. A program still running after
    // that is only noted in the log, and the export counts as done.
    const std::optional<int> exitStatus =
        program.WaitForExit(config_.exportWaitSignalFileTimeout * 1000);
    if (!exitStatus)
        viewerLog().AddMessageInfo(
            Tr("Die externe Anwendung %s läuft weiter; ihr Ende wird nicht abgewartet.",
               ExternalProgramPath(config_.exportRunExternalCall)));
    return ExternalProgramFailed(exitStatus) ? TviewerExportOutcome::externalProgramFailed
                                             : TviewerExportOutcome::exported;
}

QString TviewerExportRun::ReplaceExportPlaceholders(const QString& text) const {
    // The leading :: picks the free function, which the member of the same name hides. The braces
    // fill TviewerExportPlaceholderValues in the order of its fields, so swapping its last two
    // fields would exchange address and user without a compiler error.
    return ::ReplaceExportPlaceholders(
        text, {data_.dataTimestamp, data_.lastSeqNo, FirstLocalIPAddress(true),
               viewerCurrentUser ? viewerCurrentUser->ID : QString()});
}

TviewerExportOutcome TviewerExportRun::WaitForUpdatedAGTimes(TviewerStartedProgram* answering) {
    // Without both names there is nothing to wait for or to read, and the finished export stands.
    // exportWaitDataFileC is not tested, as only the full format reads it.
    if (config_.exportWaitSignalFile.isEmpty() || config_.exportWaitDataFile.isEmpty())
        return TviewerExportOutcome::exported;
    const auto expanded = [this](const QString& name) {
        return LocalPath(ReplaceExportPlaceholders(name));
    };
    const QString signalFile = expanded(config_.exportWaitSignalFile);
    viewerLog().AddMessageInfo(Tr("Warte auf Datei %s...", signalFile));
    // A program that has failed writes no answer: the wait ends with it.
    TviewerWaitAbandon abandon;
    // Without a program the function stays empty, which the waiter has to test before calling it.
    // An exit with 0 does not end the wait, as the signal may still come.
    if (answering)
        abandon = [answering] {
            const std::optional<int> exitStatus = answering->ExitStatus();
            return exitStatus && *exitStatus != 0;
        };
    switch (waiter_.WaitForSignalFile(signalFile, QStringLiteral("vorlix viewer"),
                                      Tr("Warte auf neue AG-Zeiten/Ressourcenzuordnungen..."),
                                      abandon)) {
    // The export's files are already written, so giving up the wait is no failure; the answer is
    // not read.
    case TviewerSignalWaitResult::cancelled:
        return TviewerExportOutcome::exported;
    case TviewerSignalWaitResult::abandoned:
        // answering cannot be null here as long as the waiter reports abandoned only when abandon
        // said so. The call is made for its message; its result is already known.
        ExternalProgramFailed(answering->ExitStatus());
        return TviewerExportOutcome::externalProgramFailed;
    case TviewerSignalWaitResult::timedOut:
        lastFailure_ =
            Tr("Die Signal-Datei %s ist in der vorgegebenen Zeit nicht erschienen.", signalFile);
        viewerLog().AddMessageFail(lastFailure_);
        return TviewerExportOutcome::answerTimedOut;
    case TviewerSignalWaitResult::found:
        break;
    }
    const TviewerExportOutcome read =
        ReadAnswer(expanded(config_.exportWaitDataFile), expanded(config_.exportWaitDataFileC));
    // A program killed after its signal may have left its answer cut short: how it ended is told
    // beside the answer's own warnings.
    const bool programFailed = answering && ExternalProgramFailed(answering->ExitStatus());
    // A failed reading keeps its own outcome; the program's failure replaces only a success.
    return programFailed && read == TviewerExportOutcome::exported
               ? TviewerExportOutcome::externalProgramFailed
               : read;
}

TviewerExportOutcome TviewerExportRun::ReadAnswer(const QString& dataFile,
                                                  const QString& dataFileC) {
    viewerLog().AddMessageInfo(Tr("Aktualisiere AG-Daten aus %s...", dataFile));
    try {
        if (config_.exportWaitUseFullFormat)
            files_.UpdateFromStdFiles(dataFile, dataFileC);
        else
            files_.UpdateFromAGOUTfile(dataFile);
    } catch (const EViewerError& error) {
        const QString sentence =
            Tr("Beim Versuich, die Daten zu aktualisieren, ist ein Fehler aufgetreten.");
        const QString heading = Tr("Fehlermeldung:");
        ShowErrorMessage(sentence + QStringLiteral("\n\r\n\r") + heading + QStringLiteral("\n\r") +
                         error.Message());
        lastFailure_ = sentence + heading + u' ' + error.Message();
        viewerLog().AddMessageFail(lastFailure_);
        return TviewerExportOutcome::answerFailed;
    }
    host_.RefreshViews();
    return TviewerExportOutcome::exported;
}

QString ExternalProgramPath(const QString& exportRunExternalCall) {
    const QString program = LocalPath(exportRunExternalCall);
    // The slash is looked for after LocalPath. A bare "sync" is placed in the program's folder; a
    // path with a slash is kept, relative ones included.
    return program.contains(u'/') ? program : InFolder(ProgramFolder(), program);
}
