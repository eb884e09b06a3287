/*
 * Drives the viewer's start step against a recording host and checks the order of calls, the exit
 * code and the failure line for batch runs and for runs with a window. StartStepRun bundles fresh
 * settings, a FakeStartHost and a log capture; its Run passes them with a fixed program folder and
 * start time to TviewerStartStep. A test sets the host's answers and the settings first, then
 * runs, then reads what the host recorded. Two tests need no host and ask StartDataSet and
 * NoDataInFolder directly.
 */
#include "session/start/startStep.h"

#include "foundation/erp/SQLconfig.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "support/logLineCapture.h"
#include "support/tempFolder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Records every call as one line; the answers are set by the test.
class FakeStartHost final : public TviewerStartHost {
public:
    // Tests compare this list as a whole, so the wording, the blanks and the order of the recorded
    // lines are all part of the expectations.
    QStringList calls;
    bool loginSucceeds = true;
    bool loadSucceeds = true;
    // Setting this to 0 plays a source that was read but held nothing, which ends with another
    // exit code than loadSucceeds = false.
    int operationsLoaded = 4;
    bool simulationSucceeds = true;
    QString loadFailure;   // why a failed load failed
    QString loginFailure;  // why a failed login failed
    QString exportFailure; // why a failed export failed
    TviewerExportOutcome exportOutcome = TviewerExportOutcome::exported;
    // Stays empty until EndProgram is called, so a run that never ended differs from one that
    // ended with code 0.
    std::optional<TviewerExitCode> exitCode;
    QString failureLine;
    TviewerSessionState state;

    void EnterUnattendedMode() override { calls << "unattended"; }
    // Leaves no entry in calls; tests read the state itself and the recorded order stays free of
    // it.
    void EnterSessionState(const TviewerSessionState& entered) override { state = entered; }
    // Name and password are joined by a slash, so a run without login parameters records "login
    // /".
    bool LoginUser(const QString& name, const QString& password) override {
        calls << QStringLiteral("login %1/%2").arg(name, password);
        return loginSucceeds;
    }
    // Type and mode are recorded as numbers, and a word is added only where views are built or the
    // lane calculation is left out. A plain load with a window therefore reads "open p.DIS type 1
    // mode 0".
    TviewerLoadOutcome OpenDataSet(const TviewerOpenDataSetArgs& args) override {
        calls << QStringLiteral("open %1 type %2 mode %3%4%5")
                     .arg(args.fileName)
                     .arg(int(args.importType))
                     .arg(args.mode)
                     .arg(args.buildViews ? " views" : "", args.computeLanes ? "" : " no lanes");
        // After a failed load OperationCount answers 0, whatever operationsLoaded says, so no test
        // can see operations from a source that was not read.
        operations_ = loadSucceeds ? operationsLoaded : 0;
        return loadSucceeds ? TviewerLoadOutcome::loaded : TviewerLoadOutcome::failed;
    }
    QString LoadFailure() const override { return loadFailure; }
    QString LoginFailure() const override { return loginFailure; }
    QString ExportFailure() const override { return exportFailure; }
    int OperationCount() const override { return operations_; }
    bool RunSimulation(bool silent) override {
        calls << QStringLiteral("simulate%1").arg(silent ? " silent" : "");
        return simulationSucceeds;
    }
    void ShowSimulationResult() override { calls << "show result"; }
    // The last argument is not recorded. The start is written as a stamp of 14 digits, which lets
    // a test compare it with the /navtermtime it passed.
    void RunSchedulingPass(TviewerStartPass pass, TDateTime start, bool) override {
        calls << QStringLiteral("pass %1 from %2")
                     .arg(pass == TviewerStartPass::backward ? "backward" : "forward",
                          DateTimeToTimestamp(start));
    }
    void RunBackwardSchedulingCommand() override { calls << "backward command"; }
    void ReleaseSimulationModel() override { calls << "release model"; }
    // A plain file export records just "export", and the two flags append a word each. The failure
    // tests count these entries to prove that nothing was exported.
    TviewerExportOutcome ExportBatch(const TviewerBatchExport& batch) override {
        calls << QStringLiteral("export%1%2")
                     .arg(batch.aktuell ? " aktuell" : "", batch.navision ? " navision" : "");
        return exportOutcome;
    }
    void SetStartView(TviewerStartView) override { calls << "start view"; }
    void ShowUsage(const QString&) override { calls << "usage"; }
    void StartLiveViewer() override { calls << "live viewer"; }
    // Kept apart from calls: whether and how the update client started.
    std::optional<bool> updateClientSilent;
    void StartUpdateClient(bool silent) override { updateClientSilent = silent; }
    // Ends nothing: control returns to the start step, so a step that went on after a failure
    // would show up as further entries behind "end".
    void EndProgram(TviewerExitCode code, const QString& line) override {
        calls << QStringLiteral("end %1").arg(int(code));
        exitCode = code;
        failureLine = line;
    }

private:
    // Remains 0 until a load succeeds, so a run that opens no data set reports no operations even
    // though operationsLoaded is 4.
    int operations_ = 0;
};

// Whole days since 1899-12-30 with the time as the fraction, so .25 is a quarter of a day. The
// fixed moment makes stamps such as 20250303060000 predictable.
const TDateTime startedAt = 45719.25; // 2025-03-03 06:00

// One start with its own settings, host and log. Scenarios in the same test use separate objects,
// because calls and exitCode are not cleared between runs.
struct StartStepRun {
    void Run(const QStringList& arguments, bool hidden = false) {
        TviewerStartSources sources;
        sources.programFolder = QStringLiteral("/opt/vorlix/");
        sources.now = startedAt;
        sources.defaultDataFile = defaultFile;
        TviewerStartStep(host, config).Run(arguments, hidden, sources);
    }

    TConfig config;
    FakeStartHost host;
    LogLineCapture log;
    // Has to be set before Run, which copies it into the sources. A run with a window opens it
    // when no data are named; a batch run does not.
    QString defaultFile;
};
} // namespace

// Comparing the complete list fixes the order and not just the presence: login before load,
// release of the model before the export, and the end last.
TEST(StartStep, BatchRunLoadsSimulatesExportsAndEndsInThatOrder) {
    StartStepRun run;
    // The data file begins with a slash just like the switches and must still be taken as the file
    // to open.
    run.Run({"/simonly", "/login=Anna", "/password=geheim", "/d/AGDATEN.20250303060000"}, true);
    EXPECT_EQ(run.host.calls, QStringList({"unattended", "login Anna/geheim",
                                           "open /d/AGDATEN.20250303060000 type 1 mode 0 no lanes",
                                           "simulate", "release model", "export", "end 0"}));
    EXPECT_TRUE(run.host.state.simOnlyMode);
    // Only /silent sets this. A hidden batch run alone does not, which is why the simulation is
    // recorded without "silent".
    EXPECT_FALSE(run.host.state.silentMode);
    EXPECT_TRUE(run.config.closeStatus) << "the run kind never reaches the settings";
    EXPECT_TRUE(run.log.HasLine({"vorlix viewer wurde mit folgenden Parametern gestartet: "
                                 "\"/simonly\" \"/login=Anna\" \"/password=***\""}));
    // The host does receive the password, as the login entry shows; the log must hold only the
    // masked form.
    EXPECT_FALSE(run.log.HasLine({"geheim"}));
}

// "/navision" loads from NAV and writes the simulated plan back into it instead of files.
TEST(StartStep, ANavisionBatchRunWritesBackIntoNav) {
    StartStepRun run;
    run.Run({"/simonly", "/navision"}, true);
    // filter keeps the entries that contain "export", so equality with a list of one also proves
    // that there was a single export.
    EXPECT_EQ(run.host.calls.filter("export"), QStringList{"export navision"});
}

// A scheduling direction takes the place of the simulation: the list has a pass entry where the
// other batch run has "simulate". The load builds the views here, which it does not do in the runs
// that simulate afterwards.
TEST(StartStep, BatchPassRunsFromTheGivenTimeInsteadOfSimulating) {
    StartStepRun run;
    run.Run({"/navtermdirection=forward", "/navtermtime=20250401070000", "/aktuell", "/silent",
             "p.DIS"},
            true);
    EXPECT_EQ(run.host.calls,
              QStringList({"unattended", "login /", "open p.DIS type 1 mode 0 views no lanes",
                           "pass forward from 20250401070000", "release model", "export aktuell",
                           "end 0"}));
    // No /simonly was given; /navtermdirection and /aktuell are enough to make this a batch run.
    EXPECT_TRUE(run.host.state.simOnlyMode);
    EXPECT_TRUE(run.host.state.silentMode);

    // In a batch run /backsched becomes a scheduling pass and replaces the simulation even next to
    // /simonly. With a window the same switch runs the command after the simulation instead.
    StartStepRun backward;
    backward.Run({"/simonly", "/backsched", "p.DIS"}, true);
    EXPECT_TRUE(backward.host.calls.contains("pass backward from 20250303060000"))
        << "without a time the pass starts when the start step began";
    EXPECT_FALSE(backward.host.calls.contains("simulate"));
}

// Each row spoils one step and expects the exit code of that step, a part of the failure line on
// the host and in the log, and no export unless the export itself was the step that failed.
TEST(StartStep, FailuresEndTheBatchRunWithTheirOwnCodeAndExportNothing) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they
        // change only the host they are given.
        void (*arrange)(FakeStartHost&);
        QStringList arguments;
        TviewerExitCode code;
        // Looked for with contains, so one word such as "Antwort" is enough where the full
        // sentence does not matter.
        const char* line;
    };
    const Case cases[] = {
        {"login",
         [](FakeStartHost& h) {
             h.loginSucceeds = false;
             h.loginFailure = "Falsches Passwort (Benutzerdatei /opt/vorlix/vorlixUsers.qmf)";
         },
         {"/simonly", "p.DIS"},
         TviewerExitCode::loginFailed,
         "Die Anmeldung ist fehlgeschlagen. Falsches Passwort (Benutzerdatei "
         "/opt/vorlix/vorlixUsers.qmf)"},
        {"unreadable",
         [](FakeStartHost& h) { h.loadSucceeds = false; },
         {"/simonly", "p.DIS"},
         TviewerExitCode::loadFailed,
         "Die Daten aus p.DIS konnten nicht gelesen werden."},
        {"no operations",
         [](FakeStartHost& h) { h.operationsLoaded = 0; },
         {"/simonly", "p.DIS"},
         TviewerExitCode::noData,
         "es konnten jedoch keine Daten geöffnet werden. Parameter, die beim Aufruf übergeben "
         "wurden: \"/simonly\" \"p.DIS\""},
        {"nothing named",
         [](FakeStartHost&) {},
         {"/simonly"},
         TviewerExitCode::noData,
         "im Modus /simOnly gestartet"},
        {"simulation",
         [](FakeStartHost& h) { h.simulationSucceeds = false; },
         {"/simonly", "p.DIS"},
         TviewerExitCode::simulationFailed,
         "Simulation"},
        {"export",
         [](FakeStartHost& h) {
             // The reason has two lines, while the expected text has a blank in place of the
             // break: the failure is reported on a single line.
             h.exportOutcome = TviewerExportOutcome::failed;
             h.exportFailure = "Die Datei \"/x/KDOUT.MAN\" kann nicht geschrieben werden.\n"
                               "Die Datei ist schreibgeschützt.";
         },
         {"/simonly", "p.DIS"},
         TviewerExitCode::exportFailed,
         "Der Export ist fehlgeschlagen. Die Datei \"/x/KDOUT.MAN\" kann nicht geschrieben "
         "werden. Die Datei ist schreibgeschützt."},
        {"nothing exported",
         [](FakeStartHost& h) { h.exportOutcome = TviewerExportOutcome::notStarted; },
         {"/simonly", "p.DIS"},
         TviewerExitCode::exportFailed,
         "Export"},
        {"answer wait",
         [](FakeStartHost& h) { h.exportOutcome = TviewerExportOutcome::answerTimedOut; },
         {"/simonly", "p.DIS"},
         TviewerExitCode::answerTimedOut,
         "Antwort"},
        {"hidden without batch",
         [](FakeStartHost&) {},
         {"/navtermdirection=up", "p.DIS"},
         TviewerExitCode::badParameters,
         "Batch"},
    };
    // All rows run hidden. In the last one the switch hides the run, but "up" gives it no batch
    // work to do, so it must end as badParameters instead of staying open unseen.
    for (const Case& c : cases) {
        StartStepRun run;
        run.defaultFile = QStringLiteral("sample.DIS"); // never opened in a batch run
        c.arrange(run.host);
        run.Run(c.arguments, true);
        EXPECT_EQ(run.host.exitCode, c.code) << c.what;
        EXPECT_TRUE(run.host.failureLine.contains(QString::fromUtf8(c.line)))
            << c.what << ": " << run.host.failureLine.toStdString();
        EXPECT_TRUE(run.log.HasLine({QString::fromUtf8(c.line)})) << c.what;
        // A failed export and a missing answer both come after one attempt to export, so these two
        // codes expect one entry; the others stop earlier and expect none.
        EXPECT_EQ(run.host.calls.filter("export").size(),
                  c.code == TviewerExitCode::exportFailed ||
                          c.code == TviewerExitCode::answerTimedOut
                      ? 1
                      : 0)
            << c.what;
        // Anchored at the start of the entry, so only real ends are counted. A failure must end
        // the run once and not again on the way out.
        EXPECT_EQ(run.host.calls.filter(QRegularExpression("^end ")).size(), 1) << c.what;
        EXPECT_TRUE(run.host.calls.filter("open sample.DIS").isEmpty()) << c.what;
    }
}

// The line on standard error names where the data were to come from, and why they did not.
TEST(StartStep, AFailedDatabaseLoadNamesItsSourceAndItsReason) {
    // A row pairs the switches of one source with the sentence expected for it. The last row shows
    // that server and database from the command line replace the configured names in the message.
    const struct {
        QStringList arguments;
        const char* line;
    } cases[] = {
        {{"/edp"}, "Die Daten aus dem EDP-Server abas01:6551 konnten nicht gelesen werden."},
        {{"/abassql"},
         "Die Daten aus der Datenbank erp auf pg01:5433 konnten nicht gelesen werden."},
        {{"/navision"}, "Die Daten aus der Datenbank NAV auf sql01 konnten nicht gelesen werden."},
        // The run's own connection stands over the configured one.
        {{"/navision", "/navserver=sql02,1433", "/navdb=NAV-Test"},
         "Die Daten aus der Datenbank NAV-Test auf sql02,1433 konnten nicht gelesen werden."},
    };
    for (const auto& c : cases) {
        StartStepRun run;
        // All three sources are configured in every row, so a message that took its server or port
        // from the wrong one would not match.
        run.config.abasEDPserver = QStringLiteral("abas01");
        run.config.abasEDPport = 6551;
        run.config.abasSQLserver = QStringLiteral("pg01");
        run.config.abasSQLport = 5433;
        run.config.abasSQLdatabase = QStringLiteral("erp");
        run.config.navisionSQL->ServerName = QStringLiteral("sql01");
        run.config.navisionSQL->DatabaseName = QStringLiteral("NAV");
        run.host.loadSucceeds = false;
        run.host.loadFailure = QStringLiteral("Fehler in der Abfrage Orders: keine Antwort");
        run.Run(QStringList{"/simonly"} + c.arguments, true);
        const QString what = c.arguments.join(u' ');
        EXPECT_EQ(run.host.exitCode, TviewerExitCode::loadFailed) << what.toStdString();
        // Compared for equality: the sentence naming the source comes first, and the host's reason
        // follows on a line of its own.
        EXPECT_EQ(run.host.failureLine,
                  QString::fromUtf8(c.line) + "\nFehler in der Abfrage Orders: keine Antwort");
    }
}

// Neither the named file nor the default file is opened, because the failed login ends the run
// first. The run is not hidden, so a start with a window ends here too.
TEST(StartStep, AFailedLoginOpensNothing) {
    StartStepRun run;
    run.host.loginSucceeds = false;
    run.defaultFile = QStringLiteral("sample.DIS");
    run.Run({"/sim", "p.DIS"});
    EXPECT_EQ(
        run.host.calls,
        QStringList({"login /", QStringLiteral("end %1").arg(int(TviewerExitCode::loginFailed))}));
}

TEST(StartStep, InteractiveRunStaysOpenAndRunsTheCommands) {
    StartStepRun run;
    run.Run({"/sim", "/backsched", "/startview=order", "/?", "p.DIS"});
    // The file is named last and opened first. There is no "unattended" and no "end", and the
    // lanes are calculated, unlike in a batch run.
    EXPECT_EQ(run.host.calls,
              QStringList({"login /", "open p.DIS type 1 mode 0", "simulate", "show result",
                           "backward command", "start view", "usage"}));
    EXPECT_FALSE(run.host.state.simOnlyMode);

    StartStepRun plain;
    // Without any parameter the default file is opened, and with no simulation to follow the load
    // builds the views.
    plain.defaultFile = QStringLiteral("sample.DIS");
    plain.Run({});
    EXPECT_EQ(plain.host.calls, QStringList({"login /", "open sample.DIS type 1 mode 0 views"}));
}

TEST(StartStep, UpdateClientStartsLastInARunWithAWindowAndNeverInABatchRun) {
    StartStepRun interactive;
    interactive.Run({"p.DIS"});
    // The optional separates three outcomes: false is a start with its window, true a silent
    // start, and empty no start at all.
    EXPECT_EQ(interactive.host.updateClientSilent, std::optional<bool>(false));

    StartStepRun silent;
    silent.Run({"/silent", "p.DIS"});
    EXPECT_EQ(silent.host.updateClientSilent, std::optional<bool>(true));

    StartStepRun batch;
    batch.Run({"/simonly", "p.DIS"}, true);
    EXPECT_FALSE(batch.host.updateClientSilent.has_value());

    // A failed login ends the run before the update client's turn, even in a run with a window.
    StartStepRun failedLogin;
    failedLogin.host.loginSucceeds = false;
    failedLogin.Run({"p.DIS"});
    EXPECT_FALSE(failedLogin.host.updateClientSilent.has_value());
}

TEST(StartStep, NavConnectionValuesAreForThisRunAndLeaveTheSavedSettingsAlone) {
    TempFolder folder;
    StartStepRun run;
    // Whole saved files are compared before and after the run, so a change to any other saved
    // setting would be noticed as well, not just one to the three NAV values.
    run.config.SaveToFileAs(folder.FilePath("before.ini"));
    run.Run({"/navserver=srv", "/navdb=Produktion", "/navmandant=Firma", "/navision", "/debug"});
    const TviewerNavConnectionOverrides& named = run.host.state.navConnection;
    EXPECT_EQ(named.server, "srv");
    EXPECT_EQ(named.database, "Produktion");
    EXPECT_EQ(named.mandant, "Firma");
    run.config.SaveToFileAs(folder.FilePath("after.ini"));
    EXPECT_EQ(folder.ReadFile("after.ini"), folder.ReadFile("before.ini"));
    // With /navision, /debug shows as mode 1 and gives the data set a file name built from the
    // program folder and the start time.
    EXPECT_TRUE(run.host.calls.contains(
        QStringLiteral("open /opt/vorlix/Operations.20250303060000.esd type %1 mode 1 views")
            .arg(int(TviewerImportType::vitNavision))));
}

// Rows that name two sources show which one wins: the newest file of a folder before a named file,
// and EDP before the SQL database.
TEST(StartStep, DataSourcesInTheirOrder) {
    TviewerStartSources sources;
    sources.programFolder = QStringLiteral("/opt/vorlix/");
    sources.defaultDataFile = QStringLiteral("sample.DIS");
    // Renders the answer as "type mode file", or "none" if there is nothing to open. `newest` is
    // the file found for /lastfromdir and stays empty for a folder without data.
    const auto source = [&](const QStringList& arguments, const QString& newest = QString()) {
        const std::optional<TviewerOpenDataSetArgs> args =
            StartDataSet(ParseStartParams(arguments), newest, sources);
        return args ? QStringLiteral("%1 %2 %3")
                          .arg(int(args->importType))
                          .arg(args->mode)
                          .arg(args->fileName)
                    : QStringLiteral("none");
    };
    EXPECT_EQ(source({"/lastfromdir=/d", "x.DIS"}, "/d/AGOUT.1.SIM"), "1 0 /d/AGOUT.1.SIM");
    EXPECT_EQ(source({"/lastfromdir=/d", "x.DIS"}), "1 0 x.DIS") << "folder without data";
    EXPECT_EQ(source({"/edp", "/abassql", "/debug"}), "5 1 /opt/vorlix/");
    // The blank at the end belongs to the format: a database source without /debug has no file
    // name.
    EXPECT_EQ(source({"/abassql"}), "6 0 ");
    EXPECT_EQ(source({"/navision", "/navtermjs=J1"}), "4 0 ");
    EXPECT_EQ(source({"/sim"}), "1 0 sample.DIS");
    // The default file serves /sim but not /simonly, so a batch run that names no data has nothing
    // to open.
    EXPECT_EQ(source({"/simonly"}), "none");
}

TEST(StartStep, AFolderThatGaveNoDataIsNamedWithTheReason) {
    TempFolder folder;
    // An existing but empty folder and a folder that does not exist get different sentences;
    // "fehlt" is never created.
    EXPECT_EQ(NoDataInFolder(folder.Path()),
              "Im Verzeichnis " + folder.Path() + " wurden keine Daten gefunden.");
    EXPECT_EQ(NoDataInFolder(folder.FilePath("fehlt")),
              "Das Verzeichnis " + folder.FilePath("fehlt") + " wurde nicht gefunden.");
}

// The command line or the settings can ask for the live viewer, but a loaded plan is needed in
// both cases, and a batch run suppresses it.
TEST(StartStep, LiveViewerStartsOverALoadedPlanOutsideABatchRun) {
    const struct {
        const char* what;
        QStringList arguments;
        bool activeInSettings;
        bool loads;
        bool starts;
    } cases[] = {
        {"asked on the command line", {"/live", "p.DIS"}, false, true, true},
        {"asked by the settings", {"p.DIS"}, true, true, true},
        {"not asked", {"p.DIS"}, false, true, false},
        {"no plan loaded", {"/live", "p.DIS"}, false, false, false},
        {"batch run", {"/live", "/simonly", "p.DIS"}, false, true, false},
    };
    for (const auto& row : cases) {
        StartStepRun run;
        run.config.configLiveViewer = true;
        run.config.liveviewerActive = row.activeInSettings;
        run.host.loadSucceeds = row.loads;
        // Not even the batch row is run hidden, so it is /simonly itself that keeps the live
        // viewer from starting.
        run.Run(row.arguments);
        EXPECT_EQ(run.host.calls.contains("live viewer"), row.starts) << row.what;
    }
}
