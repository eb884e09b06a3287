// The export run over recording doubles: the order of its steps, what a failure leaves out,
// the checks before it, the program started afterwards and the wait for the answer.

#include "session/export/exportRun.h"

#include "foundation/exceptions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/user.h"
#include "session/export/exportPlaceholders.h"
#include "session/export/exportRunServices.h"
#include "session/export/signalFileWait.h"
#include "session/mainObjects.h"
#include "support/logLineCapture.h"
#include "support/loggedInUser.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"
#include "ui/mainwindow/main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Every call of the doubles below, in one journal, so that tests see the order of the steps.
struct ExportJournal {
    QStringList calls;
};

// A double that notes its calls in the shared journal.
class JournalingDouble {
public:
    explicit JournalingDouble(ExportJournal& journal) : journal_(journal) {}

protected:
    void Note(const QString& call) { journal_.calls << call; }

private:
    // Held by reference, so the journal has to outlive the doubles; the fixture declares it before
    // them.
    ExportJournal& journal_;
};

// Stands in for the file writers and readers. It writes nothing: each call goes into the journal
// with its arguments, and the call chosen by failingCall ends in a file error.
class ExportFilesDouble final : public TviewerExportFileAccess, JournalingDouble {
public:
    ExportFilesDouble(ExportJournal& journal, const TempFolder& exportFolder)
        : JournalingDouble(journal), exportFolder_(exportFolder) {}

    void ExportToFile(const QString& folder, bool selectionOnly, bool& FreeAGtooLong,
                      bool& FreeOrderTooLong) override {
        // Looked up before Record, which may throw; a failing export thus still tells whether the
        // marker was there.
        markerWhileWriting = QFileInfo::exists(exportFolder_.FilePath("RESULT.C.20250303060000"));
        Record(
            QStringLiteral("ExportToFile %1 %2").arg(folder, selectionOnly ? "selection" : "all"));
        // Reached only if Record did not throw, so a failed export leaves the caller's two flags
        // as they were.
        FreeAGtooLong = cutAGtext;
        FreeOrderTooLong = cutOrderText;
    }
    void ExportAKTUELL(const QString& fileName) override { Record("ExportAKTUELL " + fileName); }
    void ExportAnSim(const QString& fileName) override { Record("ExportAnSim " + fileName); }
    void WriteResultSummary(const QString& summaryFile, const QString& companionFile) override {
        Record("WriteResultSummary " + summaryFile + " " + companionFile);
    }
    void UpdateFromAGOUTfile(const QString& fileName) override {
        Record("UpdateFromAGOUTfile " + fileName);
    }
    void UpdateFromStdFiles(const QString& fileName, const QString& fileNameC) override {
        Record("UpdateFromStdFiles " + fileName + " " + fileNameC);
    }

    // The call that starts with this word raises the error.
    QString failingCall;
    bool cutAGtext = false;
    bool cutOrderText = false;
    // Whether the folder showed a complete set while the export files were written.
    bool markerWhileWriting = false;

private:
    const TempFolder& exportFolder_;

    void Record(const QString& call) {
        // The call is noted before the error is raised, so a failing step is the last entry of the
        // journal. A test can tell from this that nothing came after it.
        Note(call);
        // Compared by the beginning because the entry also holds the arguments: "ExportToFile"
        // matches "ExportToFile /x all". The empty case is excluded first, since every text starts
        // with an empty one.
        if (!failingCall.isEmpty() && call.startsWith(failingCall))
            throw EFileError(QStringLiteral("Die Datei ist schreibgeschützt."));
    }
};

// A started program that has ended with the status the test gives it, or runs (none).
class ProgramDouble final : public TviewerStartedProgram, JournalingDouble {
public:
    // Keeps a reference to the starter's status and not a copy. A test can therefore end a program
    // that is already running by changing starter.exitStatus.
    ProgramDouble(ExportJournal& journal, const std::optional<int>& exitStatus)
        : JournalingDouble(journal), exitStatus_(exitStatus) {}

    // Looks are not noted, so the journal does not depend on how often the run asks.
    std::optional<int> ExitStatus() override { return exitStatus_; }
    // Notes the time limit and answers at once. No value means that the program was still running
    // when the limit was reached.
    std::optional<int> WaitForExit(int milliseconds) override {
        Note(QStringLiteral("wait for the program %1 ms").arg(milliseconds));
        return exitStatus_;
    }

private:
    const std::optional<int>& exitStatus_;
};

class StarterDouble final : public TviewerProcessStarter, JournalingDouble {
public:
    // The base class keeps its journal private, so a second reference is held here to hand on to
    // the programs started.
    explicit StarterDouble(ExportJournal& journal) : JournalingDouble(journal), journal_(journal) {}

    std::unique_ptr<TviewerStartedProgram> Start(const QString& program,
                                                 const QStringList& arguments,
                                                 const QString& workingFolder) override {
        // The arguments are joined with a bar, which shows where one ends: "-ts 1" as a single
        // argument would read differently from "-ts|1".
        Note("start " + program + " [" + arguments.join('|') + "] in " + workingFolder);
        // Looked up at the moment of the start, as the file may come and go later. Without a
        // watched file the answer stays false.
        signalFileAtStart = !watchedFile.isEmpty() && QFileInfo::exists(watchedFile);
        // Null tells the run that the program could not be started; the attempt is in the journal
        // all the same.
        if (!starts)
            return nullptr;
        return std::make_unique<ProgramDouble>(journal_, exitStatus);
    }
    TviewerStartOutcome StartDetached(const QString&, const QStringList&, const QString&) override {
        // A detached program could not be asked for its status, so this call fails the test. The
        // failure is not fatal, and a result still has to be returned.
        ADD_FAILURE() << "the export watches the program it starts";
        return TviewerStartOutcome::Failed(QStringLiteral("not watched"));
    }

    bool starts = true;
    std::optional<int> exitStatus; // none: the program still runs
    QString watchedFile;
    bool signalFileAtStart = false;

private:
    ExportJournal& journal_;
};

class WaiterDouble final : public TviewerSignalFileWaiter, JournalingDouble {
public:
    using JournalingDouble::JournalingDouble;

    // Plays one wait without letting time pass: it asks once whether to give up, then lets
    // whileWaiting act, then returns the result set by the test. Because the question comes first,
    // a status set by whileWaiting is not noticed by the wait itself.
    TviewerSignalWaitResult WaitForSignalFile(const QString& fileName, const QString& caption,
                                              const QString& label,
                                              const TviewerWaitAbandon& abandon) override {
        Note("wait " + fileName + " (" + caption + ": " + label + ")");
        // The caller may pass an empty function, which must not be called.
        if (abandon && abandon())
            return TviewerSignalWaitResult::abandoned;
        if (whileWaiting)
            whileWaiting();
        return result;
    }

    TviewerSignalWaitResult result = TviewerSignalWaitResult::found;
    // What happens while the wait goes on, after its last look at the program.
    std::function<void()> whileWaiting;
};

// Answers for the window. Questions and redraws are journaled, while the status text and the
// unsaved mark are kept as plain values, so they do not disturb comparisons of the whole journal.
class ExportHostDouble final : public TviewerExportHost, JournalingDouble {
public:
    using JournalingDouble::JournalingDouble;

    bool AskExportDirectory(QString& folder) override {
        Note("folder dialog");
        // An empty chosen folder stands for a dialog that was cancelled.
        folder = chosenFolder;
        return !chosenFolder.isEmpty();
    }
    bool ConfirmManualChanges(const TviewerManualChangesShow& show) override {
        // The flags appear as 0 or 1 in the order orders, operations, job structure numbers:
        // "manual changes 0 1 0" asks about operations alone.
        Note(QStringLiteral("manual changes %1 %2 %3")
                 .arg(show.showOrders)
                 .arg(show.showOperations)
                 .arg(show.showJobStructNo));
        return confirmManualChanges;
    }
    void RebuildQueueChart() override { Note("queue chart"); }
    void SetPrioUnsaved(bool unsaved) override { prioUnsaved = unsaved; }
    void RefreshViews() override { Note("refresh views"); }
    void SetStatusText(const QString& text) override { status = text; }

    QString chosenFolder;
    QString status;
    bool confirmManualChanges = true;
    // Starts as true, so that a test can see whether an export cleared it.
    bool prioUnsaved = true;
};

// A plan of one operation, exported into a folder of the test; the summary is written at
// every export, and nothing is started or awaited unless a test asks for it.
class ExportRunTest : public testing::Test {
protected:
    ExportRunTest() {
        TviewerDataAuftrag& order = plan.build.Order("A1");
        // One operation is enough, but it is needed: a plan without operations is not exported.
        plan.build.Operation("A1-10", order, {&plan.build.Resource("M1")});
        plan.data.dataTimestamp = "20250303060000";
        plan.data.dataDir = "/daten/"; // as the import of /daten/AGDATEN.20250303060000 sets it
        // Any value but 0 marks the plan as simulated; with 0 the menu command would ask before a
        // full export.
        plan.data.lastSimStart = 45000;
        // Mode 1 takes the folder from exportDirName and so needs no dialog.
        config.exportDirMode = 1;
        config.exportDirName = exportFolder.Path();
        config.exportResult = TviewerABSIMETusage::vauAlways;
    }

    QString InExportFolder(const QString& name) const { return exportFolder.FilePath(name); }
    QString Summary() const { return InExportFolder("RESULT.20250303060000"); }
    QString SummaryCall() const {
        // The call names the summary and its companion "RESULT.C", which marks the set as
        // complete.
        return "WriteResultSummary " + Summary() + " " + InExportFolder("RESULT.C.20250303060000");
    }
    QString ExportCall() const { return "ExportToFile " + exportFolder.Path() + " all"; }
    void ConfigureExternalProgram() {
        config.exportRunExternal = true;
        config.exportRunExternalCall = "/opt/erp/import";
        // With the fixture's time stamp this becomes the two arguments "-ts" and "20250303060000".
        config.exportRunExternalParam = "-ts %ts";
    }
    // Switches the wait for an answer on. The names still hold their placeholder, which the run
    // fills in: "DONE.%ts" is awaited as "DONE.20250303060000".
    void ConfigureAnswerWait() {
        config.exportWaitForNewAGtimes = true;
        config.exportWaitSignalFile = exportFolder.FilePath("DONE.%ts");
        config.exportWaitDataFile = exportFolder.FilePath("AGOUT.%ts");
        config.exportWaitDataFileC = exportFolder.FilePath("AGOUT.C.%ts");
    }

    TestProgramFolder programFolder;
    PlanFixture plan;
    TConfig& config = plan.settings.config;
    TempFolder exportFolder;
    LogLineCapture log;
    ScriptedDialogs dialogs;
    // The order of the members matters from here on: the doubles take the journal and the export
    // folder, and the run at the end takes references to everything it works with.
    ExportJournal journal;
    ExportFilesDouble files{journal, exportFolder};
    ExportHostDouble host{journal};
    StarterDouble starter{journal};
    WaiterDouble waiter{journal};
    TviewerSessionState runKind;
    TviewerExportRun run{config, runKind, plan.data, host, files, starter, waiter};
};

TEST(ReplaceExportPlaceholders, ReplacesEveryOccurrenceInItsOwnCase) {
    // Values that are not known: the number 0 and the empty texts leave nothing in the result.
    const TviewerExportPlaceholderValues none{"20250303060000", 0, "", ""};
    const TviewerExportPlaceholderValues all{"20250303060000", 7, "192_168_0_5", "anna"};
    struct Case {
        const char* text;
        const TviewerExportPlaceholderValues& values;
        const char* expected;
    };
    // The placeholders are matched in lower case, so "%TS" stays. In "%%ts%" just the inner "%ts"
    // is replaced. In the last case the user's name is itself "%ts" and has to stay: a value that
    // was put in is not searched for placeholders again.
    for (const Case& c : {
             Case{"%ts_%seq_%user", none, "20250303060000__"},
             Case{"%ts_%seq_%user", all, "20250303060000_7_anna"},
             Case{"%TS %Seq %IP", all, "%TS %Seq %IP"},
             Case{"%ip/%ip", all, "192_168_0_5/192_168_0_5"},
             Case{"%%ts%", all, "%20250303060000%"},
             Case{"-u %user", TviewerExportPlaceholderValues{"", 0, "", "%ts"}, "-u %ts"},
         })
        EXPECT_EQ(ReplaceExportPlaceholders(c.text, c.values), c.expected) << c.text;
}

TEST_F(ExportRunTest, WritesTheFilesThenTheSummaryThenStartsTheProgram) {
    ConfigureExternalProgram();
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::exported);
    // The whole journal is compared, so an extra step fails the test as much as a missing or
    // misplaced one.
    EXPECT_EQ(journal.calls, QStringList({ExportCall(), SummaryCall(), "queue chart",
                                          "start /opt/erp/import [-ts|20250303060000] in " +
                                              programFolder.folder.Path()}));
    // The files are written, so the priorities no longer count as unsaved.
    EXPECT_FALSE(host.prioUnsaved);
    EXPECT_TRUE(log.HasLine({"Schreibe Ergebnis-Zusammenfassung nach", Summary()}));
    EXPECT_TRUE(log.HasLine({"Starte externe Anwendung: /opt/erp/import -ts 20250303060000"}));
}

TEST_F(ExportRunTest, TheSummaryFollowsItsSettingAndTheRunKind) {
    struct Case {
        TviewerABSIMETusage usage;
        bool batch;
        bool written;
    };
    // The setting vauSimOnly appears twice, once for each kind of run, because it is the one that
    // depends on it: no summary from the menu, but one in the batch.
    for (const Case& c : {
             Case{TviewerABSIMETusage::vauAlways, false, true},
             Case{TviewerABSIMETusage::vauSimOnly, false, false},
             Case{TviewerABSIMETusage::vauSimOnly, true, true},
             Case{TviewerABSIMETusage::vauNever, true, false},
         }) {
        // Without this a summary noted by an earlier case would still be found.
        journal.calls.clear();
        config.exportResult = c.usage;
        runKind.simOnlyMode = c.batch;
        run.ExportDataSet(c.batch ? TviewerExportCommand::batch
                                  : TviewerExportCommand::MenuItemStandardExport,
                          true);
        EXPECT_EQ(journal.calls.contains(SummaryCall()), c.written)
            << int(c.usage) << " batch " << c.batch;
    }
}

TEST_F(ExportRunTest, TheCurrentStateBatchWritesOnlyItsFileTheOffersAndTheSummary) {
    runKind.simOnlyMode = true;
    // In this mode the batch writes the current state in place of the full export, so neither
    // ExportToFile nor the queue chart appears in the journal below.
    plan.data.aktuellMode = true;
    // One offer is enough to have the quotations' answer written; with the counter at 0 that step
    // would be missing.
    plan.data.Auftraege->offerCounter = 1;
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::batch, true), TviewerExportOutcome::exported);
    EXPECT_EQ(journal.calls,
              QStringList({"ExportAKTUELL " + InExportFolder("AUOUT.AKTUELL"),
                           "ExportAnSim /daten/ANDATEN.VLX.OUT.20250303060000", SummaryCall()}));
}

// The quotations' answer lies in the data folder, beside the quotations it answers, unless its
// configured name gives a folder of its own; neither the export folder nor the program's.
TEST_F(ExportRunTest, TheQuotationsAnswerLiesInTheDataFolderUnlessItsNameGivesOne) {
    plan.data.Auftraege->offerCounter = 1;
    struct Case {
        const char* configured;
        const char* written;
    };
    // Backslashes become slashes and a drive letter is dropped, so "C:\erp" turns into "/erp"
    // while the two leading slashes of a server name stay. A name without a root is placed below
    // "/daten/". In each case ".OUT." and the time stamp are appended.
    for (const Case& c : {
             Case{"ANDATEN.VLX", "/daten/ANDATEN.VLX.OUT.20250303060000"},
             Case{"angebote\\ANDATEN.VLX", "/daten/angebote/ANDATEN.VLX.OUT.20250303060000"},
             Case{"C:\\erp\\ANDATEN.VLX", "/erp/ANDATEN.VLX.OUT.20250303060000"},
             Case{"\\\\srv\\erp\\ANDATEN.VLX", "//srv/erp/ANDATEN.VLX.OUT.20250303060000"},
         }) {
        journal.calls.clear();
        config.Std30AnDatenFile = QString::fromLatin1(c.configured);
        EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
                  TviewerExportOutcome::exported);
        // Just the first two steps are compared; the summary and the queue chart that follow are
        // not the subject here.
        EXPECT_EQ(journal.calls.mid(0, 2),
                  QStringList({ExportCall(), QStringLiteral("ExportAnSim ") + c.written}))
            << c.configured;
    }
}

TEST_F(ExportRunTest, AFailedExportWritesNoSummaryStartsNothingAndKeepsPrioritiesUnsaved) {
    // The program and the wait are both set up, so their absence from the journal is due to the
    // failure.
    ConfigureExternalProgram();
    ConfigureAnswerWait();
    for (const char* failing : {"ExportToFile", "WriteResultSummary"}) {
        journal.calls.clear();
        files.failingCall = failing;
        // The failure shows one message, and each pass needs its own answer to it.
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
                  TviewerExportOutcome::failed);
        // The failing step has to be the last one. With "WriteResultSummary" the export files are
        // already written, and still neither the queue chart nor the program may follow.
        EXPECT_EQ(journal.calls.constLast(),
                  files.failingCall == "ExportToFile" ? ExportCall() : SummaryCall());
        // The mark stays set even when the failure comes as late as the summary.
        EXPECT_TRUE(host.prioUnsaved);
        EXPECT_EQ(dialogs.Questions().back().text, "Die Datei ist schreibgeschützt.");
        EXPECT_EQ(host.status, "Der Export ist fehlgeschlagen. Die Datei ist schreibgeschützt.");
    }
}

TEST_F(ExportRunTest, AMissingExportFolderIsCreatedAndOneThatCannotBeStaysReported) {
    // Two levels are missing, so the parent folder has to be created as well.
    config.exportDirName = exportFolder.FilePath("daten/neu");
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::exported);
    EXPECT_TRUE(QFileInfo(exportFolder.FilePath("daten/neu")).isDir());
    EXPECT_TRUE(log.HasLine({"Das Exportverzeichnis", "daten/neu wurde angelegt."}));
    EXPECT_EQ(host.status, "Export beendet.");

    TviewerMemLogList warnings;
    // The log is shared by the whole program while the list is local to this test, so the former
    // list is put back before this one goes out of scope. No fatal assertion may stand between the
    // two, as it would leave the test with the list still bound.
    TviewerMemLogList* previous = viewerLog().MemLogList();
    viewerLog().BindMemLogList(&warnings);
    // A plain file takes the place of the parent folder, so the folder below it cannot be made.
    exportFolder.WriteFile("belegt", "eine Datei, wo der Ordner hin soll");
    config.exportDirName = exportFolder.FilePath("belegt/neu");
    journal.calls.clear();
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::failed);
    viewerLog().BindMemLogList(previous);
    // The folder is dealt with before the first file, so no writer was called.
    EXPECT_TRUE(journal.calls.isEmpty());
    // The same sentence has to reach the dialog, the status bar and the log.
    const QString reason =
        "Das Exportverzeichnis " + config.exportDirName + " konnte nicht angelegt werden.";
    EXPECT_EQ(dialogs.Questions().back().text, reason);
    EXPECT_EQ(host.status, "Der Export ist fehlgeschlagen. " + reason);
    ASSERT_EQ(warnings.Count(), 1);
    EXPECT_EQ(warnings[0].logMessage, reason);
}

TEST_F(ExportRunTest, NothingIsExportedWithoutRightFolderOrOperations) {
    TviewerUser withoutRight;
    withoutRight.allowExport = false;
    {
        // The user is logged in for this block only; the calls after it run without the
        // restriction.
        const LoggedInUser user(withoutRight);
        // Mode 2 would open the folder dialog. The journal stays empty, which shows that the right
        // is checked before the user is asked for a folder.
        config.exportDirMode = 2;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, false),
                  TviewerExportOutcome::notStarted);
        EXPECT_EQ(dialogs.Questions().back().text,
                  "Sie haben nicht die nötige Berechtigung, um Daten zu exportieren.");
        EXPECT_TRUE(journal.calls.isEmpty());
    }
    // A cancelled folder dialog.
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, false),
              TviewerExportOutcome::notStarted);
    EXPECT_EQ(journal.calls, QStringList{"folder dialog"});

    PlanFixture empty;
    // A second run over a plan without operations, sharing the other doubles. Mode 0 needs no
    // dialog, so the empty plan is what stops it.
    TviewerExportRun emptyRun(config, runKind, empty.data, host, files, starter, waiter);
    config.exportDirMode = 0;
    journal.calls.clear();
    EXPECT_EQ(emptyRun.ExportDataSet(TviewerExportCommand::batch, true),
              TviewerExportOutcome::notStarted);
    EXPECT_TRUE(journal.calls.isEmpty());
}

TEST_F(ExportRunTest, TheFolderFollowsItsMode) {
    QString folder;
    // Mode 0 takes the current folder, mode 1 the configured name and mode 2 the dialog.
    config.exportDirMode = 0;
    ASSERT_TRUE(run.ChooseExportDirectory(folder));
    EXPECT_EQ(folder, QDir::currentPath());
    config.exportDirMode = 1;
    config.exportDirName = "..\\daten";
    ASSERT_TRUE(run.ChooseExportDirectory(folder));
    // The backslash is converted and the name placed below the program's folder; the ".." is kept
    // as it is and not resolved.
    EXPECT_EQ(folder, programFolder.folder.Path() + "/../daten");
    config.exportDirMode = 2;
    host.chosenFolder = "/srv/export";
    ASSERT_TRUE(run.ChooseExportDirectory(folder));
    EXPECT_EQ(folder, "/srv/export");
    // Nobody could answer the dialog.
    runKind.silentMode = true;
    // In silent mode the choice fails at once. The journal still holds the single dialog from
    // above, so it was not opened a second time.
    EXPECT_FALSE(run.ChooseExportDirectory(folder));
    EXPECT_EQ(journal.calls, QStringList{"folder dialog"});
}

TEST_F(ExportRunTest, OnlyAFullExportOfAnUnsimulatedPlanAsksFirst) {
    // 0 marks a plan that was not simulated, which is what the question depends on.
    plan.data.lastSimStart = 0;
    dialogs.AnswerMessageDlg(TModalResult::mrNo);
    EXPECT_EQ(run.MenuItemStandardExportClick(TviewerExportCommand::MenuItemStandardExport),
              TviewerExportOutcome::notStarted);
    EXPECT_TRUE(dialogs.Questions().back().text.startsWith(
        "Sie wollen einen vollständigen Datenexport durchführen"));
    EXPECT_TRUE(journal.calls.isEmpty());

    EXPECT_EQ(run.MenuItemStandardExportClick(TviewerExportCommand::MenuItemExportSelect),
              TviewerExportOutcome::exported);
    // Still the one question from the full export: the selection went through without asking.
    EXPECT_EQ(dialogs.Questions().size(), 1U);
    // The selection is written without offers or summary.
    EXPECT_EQ(journal.calls,
              QStringList({"ExportToFile " + exportFolder.Path() + " selection", "queue chart"}));
}

TEST_F(ExportRunTest, ManualChangesAreConfirmedOnlyForAWatchedFullExport) {
    config.exportShowManualBeforeExport = true;
    config.exportAG->exportManualOnly = true;
    // The host refuses, so an export that asks cannot succeed. The outcome "exported" in the three
    // runs below therefore proves in itself that they did not ask.
    host.confirmManualChanges = false;
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, false),
              TviewerExportOutcome::notStarted);
    // Just the operations' export is limited to manual changes, so they alone are asked about. The
    // refusal comes before the first file.
    EXPECT_EQ(journal.calls, QStringList{"manual changes 0 1 0"});

    journal.calls.clear();
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemExportSelect, true),
              TviewerExportOutcome::exported);
    runKind.silentMode = true;
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::exported);
    runKind.silentMode = false;
    runKind.simOnlyMode = true;
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::batch, true), TviewerExportOutcome::exported);
    // The journal was not cleared between the three exports, so this one look covers a selection,
    // a silent run and a batch.
    EXPECT_FALSE(journal.calls.join('\n').contains("manual changes"));
}

TEST_F(ExportRunTest, CutTextsAreReportedOperationTextFirst) {
    files.cutAGtext = files.cutOrderText = true;
    // Each cut text brings a message of its own, so two answers have to be ready.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true);
    // Fatal, because both entries are read by index below.
    ASSERT_EQ(dialogs.Questions().size(), 2U);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith("Der freie AG-Text"));
    EXPECT_TRUE(dialogs.Questions()[1].text.startsWith("Der freie Auftrags-Text"));
    EXPECT_TRUE(dialogs.Questions()[1].text.contains("wordurch"));
}

TEST_F(ExportRunTest, AnEarlierSignalFileIsGoneBeforeTheProgramStarts) {
    ConfigureExternalProgram();
    ConfigureAnswerWait();
    // A signal file left by an earlier run would end the wait before the program has answered. The
    // starter looks for it at the moment of the start.
    starter.watchedFile = exportFolder.WriteFile("DONE.20250303060000", "");
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::exported);
    EXPECT_FALSE(starter.signalFileAtStart);
}

TEST_F(ExportRunTest, AProgramThatDoesNotStartIsReportedAndNotAwaited) {
    ConfigureExternalProgram();
    ConfigureAnswerWait();
    starter.starts = false;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::externalProgramFailed);
    EXPECT_EQ(dialogs.Questions().back().text,
              "Beim Aufruf der externen Anwendung nach dem Export ist ein Fehler aufgetreten.");
    // The message to the user speaks of the program in general, while the log names it.
    EXPECT_TRUE(log.HasLine({"Beim Aufruf der externen Anwendung /opt/erp/import ist ein Fehler"}));
    // Neither the signal file nor the end of the program may be awaited, since there is nothing
    // that could answer.
    EXPECT_FALSE(journal.calls.join('\n').contains("wait"));
    EXPECT_FALSE(host.prioUnsaved); // the files were written
}

TEST_F(ExportRunTest, AnEarlierCompleteMarkerIsGoneBeforeTheFilesAreWritten) {
    // The failing pass matters most: if the old marker survived it, a half-written set would look
    // complete. The marker is written again in each pass because the export removes it.
    for (const bool fails : {true, false}) {
        journal.calls.clear();
        exportFolder.WriteFile("RESULT.C.20250303060000", "");
        files.failingCall = fails ? "ExportToFile" : "";
        if (fails)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);
        run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true);
        EXPECT_FALSE(files.markerWhileWriting) << fails;
        EXPECT_EQ(journal.calls.contains(SummaryCall()), !fails);
    }
    // The marker cannot go: nothing is written, as the set could not be told apart.
    journal.calls.clear();
    files.failingCall.clear();
    // A folder that is not empty stands where the marker would be, so it cannot be deleted like a
    // file.
    QDir(exportFolder.Path()).mkpath("RESULT.C.20250303060000/inside");
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::failed);
    EXPECT_TRUE(journal.calls.isEmpty());
}

// An export killed half-way (kill -9) leaves its hidden temporary files; the next export into
// the folder removes those of the names an export writes (of any time stamp and number, the
// result summary's included), and nothing else: another program's temporary files, made the
// same way, stay.
TEST_F(ExportRunTest, TheTemporaryFilesOfAnExportKilledHalfWayAreGoneAfterTheNextExport) {
    // Both order files get the name "AUFTRAG". This makes the second leftover one of the export's
    // own, and the "AUOUT" file below a foreign one.
    config.exportAU->filename = "AUFTRAG";
    config.exportAUC->filename = "AUFTRAG";
    const QStringList leftovers = {".AGOUT.20250303060000.1.MAN.00000000000zz.tmp",
                                   ".AUFTRAG.C.20240101000000.7.MAN.0000000000001.tmp",
                                   ".RESULT.C.20250303060000.0000000000002.tmp"};
    const QStringList foreign = {".AUOUT.20250303060000.1.MAN.0000000000003.tmp",
                                 ".notes.txt.0000000000004.tmp"};
    for (const QString& name : leftovers + foreign)
        exportFolder.WriteFile(name, "1#");
    // A finished export file of the same name has to stay; just the hidden temporary files are
    // cleared away.
    exportFolder.WriteFile("AGOUT.20250303060000.1.MAN", "1#\r\n");
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::exported);
    // Names with a leading dot are hidden, so they have to be asked for. The file double writes
    // nothing, and the folder therefore holds exactly what the clean-up left.
    EXPECT_EQ(QDir(exportFolder.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              foreign + QStringList{"AGOUT.20250303060000.1.MAN"});
}

TEST_F(ExportRunTest, AFailingProgramEndsTheWaitForItsAnswerAtOnce) {
    ConfigureExternalProgram();
    ConfigureAnswerWait();
    // The program has already ended with an error when the wait first asks, so the waiter returns
    // "abandoned" although its result is set to "found".
    starter.exitStatus = 3;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::externalProgramFailed);
    EXPECT_TRUE(log.HasLine({"Die externe Anwendung /opt/erp/import wurde mit dem Status 3 "
                             "beendet."}));
    EXPECT_FALSE(journal.calls.join('\n').contains("Update")) << "no answer is read";

    // A program that ended well leaves the wait to its signal file.
    journal.calls.clear();
    // Status 0 does not end the wait: the program may have handed its work on, and the signal file
    // decides.
    starter.exitStatus = 0;
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::exported);
    EXPECT_TRUE(journal.calls.join('\n').contains("UpdateFromAGOUTfile"));
}

TEST_F(ExportRunTest, AProgramKilledAfterItsSignalIsReportedOnceItsAnswerIsRead) {
    ConfigureExternalProgram();
    ConfigureAnswerWait();
    // Runs after the waiter has asked whether to give up, so the wait still ends with "found". The
    // run reads the answer and has to look at the status once more to notice the failure. 128 + 9
    // is 137, the shell's way of reporting an end by signal 9.
    waiter.whileWaiting = [this] { starter.exitStatus = 128 + 9; };
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::externalProgramFailed);
    EXPECT_TRUE(journal.calls.join('\n').contains("UpdateFromAGOUTfile")) << "what came is read";
    EXPECT_TRUE(log.HasLine({"Die externe Anwendung /opt/erp/import wurde mit dem Status 137 "
                             "beendet."}));
}

TEST_F(ExportRunTest, WithoutAWaitAnUnattendedRunLearnsHowTheProgramEnded) {
    ConfigureExternalProgram();
    // Given in seconds, while the program's wait takes milliseconds: 90 becomes the 90000 expected
    // below.
    config.exportWaitSignalFileTimeout = 90;
    struct Case {
        bool unattended;
        std::optional<int> exitStatus;
        TviewerExportOutcome outcome;
        bool waited;
    };
    // An unattended run waits for the end of the program and fails with any status but 0. A
    // program still running at the limit counts as exported. An attended run does not wait, so
    // even status 2 leaves its outcome untouched.
    for (const Case& c : {
             Case{true, 0, TviewerExportOutcome::exported, true},
             Case{true, 2, TviewerExportOutcome::externalProgramFailed, true},
             Case{true, 128 + 9, TviewerExportOutcome::externalProgramFailed, true},
             Case{true, std::nullopt, TviewerExportOutcome::exported, true},
             Case{false, 2, TviewerExportOutcome::exported, false},
         }) {
        journal.calls.clear();
        runKind.silentMode = c.unattended;
        starter.exitStatus = c.exitStatus;
        // A message appears just in the cases that fail, so an answer is prepared for those alone.
        if (c.outcome == TviewerExportOutcome::externalProgramFailed)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);
        EXPECT_EQ(run.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true), c.outcome)
            << c.exitStatus.value_or(-1);
        // If the run did not wait, the start of the program is the last entry.
        EXPECT_EQ(journal.calls.constLast() == "wait for the program 90000 ms", c.waited);
    }
    EXPECT_TRUE(log.HasLine({"Die externe Anwendung /opt/erp/import wurde mit dem Status 137"}));
    EXPECT_TRUE(log.HasLine({"Die externe Anwendung /opt/erp/import läuft weiter"}));
}

TEST_F(ExportRunTest, TheAnswerIsReadWithTheReaderOfItsFormat) {
    ConfigureAnswerWait();
    const QString folder = exportFolder.Path();
    const QString wait = "wait " + folder +
                         "/DONE.20250303060000 (vorlix viewer: Warte auf neue "
                         "AG-Zeiten/Ressourcenzuordnungen...)";
    for (const bool fullFormat : {false, true}) {
        journal.calls.clear();
        config.exportWaitUseFullFormat = fullFormat;
        // Called directly, so the journal holds the wait and the reading without an export before
        // them.
        EXPECT_EQ(run.WaitForUpdatedAGTimes(), TviewerExportOutcome::exported);
        // The full format needs two files, the data file and its "C" companion; the short one
        // reads the data file with another reader.
        const QString read = fullFormat
                                 ? "UpdateFromStdFiles " + folder + "/AGOUT.20250303060000 " +
                                       folder + "/AGOUT.C.20250303060000"
                                 : "UpdateFromAGOUTfile " + folder + "/AGOUT.20250303060000";
        EXPECT_EQ(journal.calls, QStringList({wait, read, "refresh views"}));
    }
}

TEST_F(ExportRunTest, AnAnswerNotComingOrUnreadableReadsNothingOrReportsIt) {
    ConfigureAnswerWait();
    struct Case {
        TviewerSignalWaitResult waited;
        TviewerExportOutcome outcome;
    };
    // A wait that the user cancels is no failure, so the export keeps its outcome. A wait that
    // runs out of time is reported as such.
    for (const Case& c :
         {Case{TviewerSignalWaitResult::cancelled, TviewerExportOutcome::exported},
          Case{TviewerSignalWaitResult::timedOut, TviewerExportOutcome::answerTimedOut}}) {
        journal.calls.clear();
        waiter.result = c.waited;
        EXPECT_EQ(run.WaitForUpdatedAGTimes(), c.outcome);
        // The wait itself is the single entry: no reader was called and no view refreshed.
        EXPECT_EQ(journal.calls.size(), 1) << qPrintable(journal.calls.join('\n'));
    }

    waiter.result = TviewerSignalWaitResult::found;
    files.failingCall = "UpdateFromAGOUTfile";
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(run.WaitForUpdatedAGTimes(), TviewerExportOutcome::answerFailed);
    EXPECT_EQ(dialogs.Questions().back().text,
              "Beim Versuich, die Daten zu aktualisieren, ist ein Fehler aufgetreten.\n\r\n\r"
              "Fehlermeldung:\n\rDie Datei ist schreibgeschützt.");
    // After a failed reading the views are left as they are.
    EXPECT_FALSE(journal.calls.contains("refresh views"));
}

TEST_F(ExportRunTest, NoAnswerIsAwaitedWithoutBothFileNames) {
    ConfigureAnswerWait();
    // The signal file alone is not enough, as there would be nothing to read after it. The missing
    // name switches the wait off without an error.
    config.exportWaitDataFile.clear();
    EXPECT_EQ(run.WaitForUpdatedAGTimes(), TviewerExportOutcome::exported);
    EXPECT_TRUE(journal.calls.isEmpty());
}

TEST(ExternalProgramPath, ANameWithoutFolderLiesInTheProgramsFolder) {
    const TestProgramFolder programFolder;
    EXPECT_EQ(ExternalProgramPath("import.sh"), programFolder.folder.FilePath("import.sh"));
    // A name with a folder is not placed in the program's folder; its drive letter is dropped and
    // the backslashes are turned.
    EXPECT_EQ(ExternalProgramPath("C:\\erp\\import.exe"), "/erp/import.exe");
}

TEST_F(ExportRunTest, TheProgramGetsItsArgumentsInTheProgramsFolder) {
    // A program that writes one argument per line into a pipe of its working folder; reading
    // the pipe waits for the program.
    const QString script = programFolder.folder.WriteFile(
        "record.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n");
    // The script is started directly, so its owner needs the right to execute it.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    // Has to exist before the program starts; otherwise the script would create a plain file, and
    // the reading below could come before it is filled.
    programFolder.folder.MakePipe("args.txt");
    plan.data.lastSeqNo = 3;
    TviewerUser anna;
    anna.ID = "anna maier"; // a value with a blank stays one argument
    const LoggedInUser user(anna);
    config.exportRunExternal = true;
    config.exportRunExternalCall = "record.sh";
    // The quoted words form one argument and lose their quotes, and "%TS" stays as it is because
    // placeholders are lower case.
    config.exportRunExternalParam = "%ts_%seq \"two words\" %user %TS";

    TviewerSystemProcessStarter systemStarter;
    TviewerExportRun realStart(config, runKind, plan.data, host, files, systemStarter, waiter);
    // Fatal, because reading the pipe would wait for a writer that does not come if the program
    // was not started.
    ASSERT_EQ(realStart.ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::exported);
    // Four lines for four arguments: the blank inside the user's name did not split it, although
    // there are no quotes around "%user".
    EXPECT_EQ(programFolder.folder.ReadFile("args.txt"),
              "20250303060000_3\ntwo words\nanna maier\n%TS\n");
}

TEST_F(ExportRunTest, ARealProgramThatFailsEndsTheUnattendedExportWithItsStatus) {
    const QString script =
        programFolder.folder.WriteFile("fail.sh", "#!/bin/sh\necho failing >&2\nexit 4\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    // Just an unattended run waits for the program's end when no answer file is set up, and the
    // status 4 can be learned in no other way.
    runKind.silentMode = true;
    config.exportRunExternal = true;
    config.exportRunExternalCall = "fail.sh";

    TviewerSystemProcessStarter systemStarter;
    TviewerExportRun realStart(config, runKind, plan.data, host, files, systemStarter, waiter);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_EQ(realStart.ExportDataSet(TviewerExportCommand::batch, true),
              TviewerExportOutcome::externalProgramFailed);
    EXPECT_TRUE(log.HasLine({"fail.sh wurde mit dem Status 4 beendet."}));
}

// --- The unattended wait ------------------------------------------------------------------

// Time that passes only by pausing; at a given moment the signal file appears.
class SteppedClock final : public TviewerWaitClock {
public:
    qint64 ElapsedMs() const override { return now; }
    // Moves the clock on without real waiting. Once the moment is reached, each further pause
    // creates the file again, so a test that wants it to stay away has to clear fileToCreate.
    void Pause(int milliseconds) override {
        now += milliseconds;
        ++pauses;
        if (appearAtMs >= 0 && now >= appearAtMs && !fileToCreate.isEmpty())
            QFile(fileToCreate).open(QIODevice::WriteOnly);
    }

    // Starts above 0, so a wait has to measure its limit from its own beginning and not from the
    // clock's.
    qint64 now = 1000;
    int pauses = 0;
    // A negative value means that the file does not appear.
    qint64 appearAtMs = -1;
    QString fileToCreate;
};

TEST(UnattendedSignalWait, FindsAndDeletesTheFileOrGivesUpAtTheLimit) {
    TempFolder folder;
    const QString signal = folder.FilePath("DONE");
    SteppedClock clock;
    // The limit is in seconds while the clock counts milliseconds, so 10 allows for 10000.
    TviewerUnattendedSignalWait wait(10, clock);

    folder.WriteFile("DONE", "");
    EXPECT_EQ(wait.WaitForSignalFile(signal, "", ""), TviewerSignalWaitResult::found);
    EXPECT_FALSE(QFileInfo::exists(signal));
    // The wait looks before it pauses, so a file that is already there costs no time.
    EXPECT_EQ(clock.pauses, 0);

    clock.fileToCreate = signal;
    clock.appearAtMs = clock.now + 3000;
    EXPECT_EQ(wait.WaitForSignalFile(signal, "", ""), TviewerSignalWaitResult::found);
    // 3000 ms in 6 pauses make 500 ms for each.
    EXPECT_EQ(clock.pauses, 6);
    EXPECT_FALSE(QFileInfo::exists(signal));

    // Otherwise the next pause would create the file again, as its moment has passed.
    clock.fileToCreate.clear();
    const qint64 start = clock.now;
    EXPECT_EQ(wait.WaitForSignalFile(signal, "", ""), TviewerSignalWaitResult::timedOut);
    // The limit is met exactly: 20 pauses of 500 ms, with no pause beyond it.
    EXPECT_EQ(clock.now - start, 10000);

    // Without a name there is nothing to wait for, which is a different answer from running out of
    // time.
    EXPECT_EQ(wait.WaitForSignalFile("", "", ""), TviewerSignalWaitResult::cancelled);
}

TEST(UnattendedSignalWait, AFileJustAtTheLimitIsStillFound) {
    TempFolder folder;
    SteppedClock clock;
    clock.fileToCreate = folder.FilePath("DONE");
    // The file appears at the end of the pause that also uses up the limit of 2 seconds. The wait
    // therefore has to look once more before it gives up.
    clock.appearAtMs = clock.now + 2000;
    TviewerUnattendedSignalWait wait(2, clock);
    EXPECT_EQ(wait.WaitForSignalFile(clock.fileToCreate, "", ""), TviewerSignalWaitResult::found);
}

TEST(SignalFileCheck, AFileThatCannotBeDeletedIsFoundWithAWarning) {
    TempFolder folder;
    // A folder of that name exists, but cannot be removed as a file.
    QDir(folder.Path()).mkpath("DONE/inside");
    const WarningCapture warnings;
    // The signal did arrive, so the check reports it; that the file could not be removed is worth
    // a warning only.
    EXPECT_TRUE(TviewerSignalFileCheck(folder.FilePath("DONE")).Check());
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcRemain,
                                    {"Die Signal-Datei", "DONE konnte nicht gelöscht werden."}));
}

} // namespace

namespace {

TEST(MainWindowExport, TheBatchExportMarksItsSummaryCompleteOnlyAfterTheFiles) {
    const TestProgramFolder program;
    const TempFolder planFolder;
    const TempFolder exportFolder;
    // Unlike the tests above, this one uses the real window, session and writers, so it shows that
    // files truly appear.
    Tviewer_main window({});
    TviewerOpenDataSetArgs plan;
    plan.fileName = CopySamplePlan(planFolder);
    plan.silent = true;
    ASSERT_EQ(window.OpenDataSet(plan), TviewerLoadOutcome::loaded);
    TConfig& config = window.objects().mutableConfig();
    // Entered after the plan was loaded, since it is the export that should run as a batch.
    window.session().EnterState({.simOnlyMode = true, .navConnection = {}});
    config.exportDirMode = 1;
    config.exportDirName = exportFolder.Path();

    EXPECT_EQ(window.ExportDataSet(TviewerExportCommand::batch, true),
              TviewerExportOutcome::exported);
    const QStringList written = QDir(exportFolder.Path()).entryList(QDir::Files);
    EXPECT_TRUE(written.contains("RESULT." + sampleTimestamp)) << qPrintable(written.join(' '));
    EXPECT_TRUE(written.contains("RESULT.C." + sampleTimestamp));
    // The marker carries its meaning by existing, not by its content.
    EXPECT_TRUE(exportFolder.ReadFile("RESULT.C." + sampleTimestamp).isEmpty());
    // More than the summary and its marker, so export files were written as well.
    EXPECT_GT(written.size(), 2);

    // A folder below a plain file cannot be made: the export fails and writes nothing.
    const QString blocked = exportFolder.WriteFile("blocker", "") + "/export";
    config.exportDirName = blocked;
    EXPECT_EQ(window.ExportDataSet(TviewerExportCommand::batch, true),
              TviewerExportOutcome::failed);
    EXPECT_FALSE(QFileInfo::exists(blocked));
    // The single extra file is the blocker itself; the failed export added nothing to the folder
    // and left the earlier set in place.
    EXPECT_EQ(QDir(exportFolder.Path()).entryList(QDir::Files).size(), written.size() + 1);
}

} // namespace
