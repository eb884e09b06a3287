#pragma once
// The start step: once per process, after the main window was first shown, it reads the command
// line, logs the user in, opens the data asked for, simulates or runs a scheduling pass, and in a
// batch run exports and ends the program. The steps are fixed here; what each does to the program
// is the host's, so that the order and the failures can be checked with a fake.
//
// A batch run ends with 0 only when it loaded, scheduled and exported what it was asked to;
// every failure has an exit code of its own and a line on standard error, and a batch run that
// loaded nothing exports nothing, so that no earlier result is overwritten by an empty plan.

#include "foundation/dateTime.h"
#include "session/export/exportRun.h"
#include "session/loading/centralLoader.h"
#include "session/sessionState.h"
#include "session/start/startParams.h"

#include <QString>
#include <QStringList>

class TConfig;

// The exit codes of the program.
enum class TviewerExitCode : int {
    success = 0,
    loginFailed = 2,
    noData = 3,     // nothing found to open, or a plan without operations
    loadFailed = 4, // the data could not be read
    simulationFailed = 5,
    exportFailed = 6,
    answerTimedOut = 7, // the ERP's answer to the export did not come in time
    badParameters = 8,  // a hidden run whose parameters ask for no batch job
};

// What a batch run exports.
struct TviewerBatchExport {
    bool silent = false;
    bool aktuell = false;  // only the current-state files ("/aktuell")
    bool navision = false; // the write-back into NAV instead of files ("/navision")
    bool ranSim = false;   // a simulation ran before the export
};

// What the start step needs of the program.
class TviewerStartHost {
public:
    virtual ~TviewerStartHost() = default;
    // Questions go to the log with their default answers from now on, and the login dialog is
    // not shown: nobody watches the run.
    virtual void EnterUnattendedMode() = 0;
    // The run kind the command line asks for, before anything is loaded.
    virtual void EnterSessionState(const TviewerSessionState& state) = 0;
    // `LoginUser` at start; false when nobody is logged in afterwards.
    virtual bool LoginUser(const QString& name, const QString& password) = 0;
    // Why the login at start failed, naming the users file; empty when nobody knows.
    virtual QString LoginFailure() const { return QString(); }
    virtual TviewerLoadOutcome OpenDataSet(const TviewerOpenDataSetArgs& args) = 0;
    // Why the latest OpenDataSet failed; empty when nobody knows.
    virtual QString LoadFailure() const { return QString(); }
    virtual int OperationCount() const = 0;
    // `RunSimulation`, a full run; false when it did not run to its end.
    virtual bool RunSimulation(bool silent) = 0;
    // After the start-up simulation of an interactive run: the views rebuilt, the resource tab.
    virtual void ShowSimulationResult() = 0;
    // The whole-plan pass of a batch run, from the given start.
    virtual void RunSchedulingPass(TviewerStartPass pass, TDateTime start, bool silent) = 0;
    // The interactive command "Rückwärtsterminierung für alle Daten".
    virtual void RunBackwardSchedulingCommand() = 0;
    // Before the export of a batch run, which reads the data set alone: the simulation's model
    // is freed, so that the export's memory does not come on top of it.
    virtual void ReleaseSimulationModel() = 0;
    // The export of a batch run: `ExportDataSet`, or with "/navision" the write-back into NAV.
    virtual TviewerExportOutcome ExportBatch(const TviewerBatchExport& batch) = 0;
    // Why the latest ExportBatch did not export everything; empty when nobody knows.
    virtual QString ExportFailure() const { return QString(); }
    virtual void SetStartView(TviewerStartView view) = 0;
    virtual void ShowUsage(const QString& text) = 0;
    // `SetLiveViewer`(true): the window becomes the unattended display. A run without a window
    // has none.
    virtual void StartLiveViewer() {}
    // The welcome assistant and the automatic update check of a run with a window; silent:
    // "/silent". A batch run never reaches it.
    virtual void StartUpdateClient(bool /*silent*/) {}
    // Ends the program with the exit code; failureLine (when not empty) goes to standard error.
    virtual void EndProgram(TviewerExitCode code, const QString& failureLine) = 0;
};

// Where the data of a run come from, apart from the command line.
struct TviewerStartSources {
    QString programFolder; // with a trailing separator: NAV debug recordings are written there
    TDateTime now = 0;
    // Opened in an interactive run that names no data (empty: nothing).
    QString defaultDataFile;
};

// The program's folder, the current time and the sample plan beside the program.
TviewerStartSources CurrentStartSources();

// The load the parameters ask for: the newest data of "/lastfromdir=" or the data file, else an
// abas or NAV database load; none when nothing is to be opened. newestData is the file the
// folder search found (empty: none).
std::optional<TviewerOpenDataSetArgs> StartDataSet(const StartParams& params,
                                                   const QString& newestData,
                                                   const TviewerStartSources& sources);

// Why "/lastfromdir=" opened nothing: the folder is missing, or holds no data.
QString NoDataInFolder(const QString& folder);
class TviewerStartStep {
public:
    TviewerStartStep(TviewerStartHost& host, const TConfig& config)
        : host_(host), config_(config) {}

    // `TimerStartParamsTimer`: the start step for these parameters (without the program's
    // name). hidden: the pre-scan kept the main window hidden.
    void Run(const QStringList& arguments, bool hidden, const TviewerStartSources& sources);

private:
    // Opens the data asked for; false (after the failure) when a batch run cannot go on.
    bool Load(const StartParams& params, const TviewerStartSources& sources);
    // Simulation or pass; false when a batch run cannot go on.
    bool Schedule(const StartParams& params, TDateTime passStart);
    // The export of a batch run; false (after the failure) when it did not export everything.
    bool Export(const StartParams& params);
    void Fail(TviewerExitCode code, const QString& line);

    TviewerStartHost& host_;
    const TConfig& config_;
    QStringList arguments_;
};
