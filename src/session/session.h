#pragma once
// The running program without its windows: the main objects and the work done on the plan
// (loads, simulation runs, whole-plan passes, exports), each holding the busy state while it
// runs and refused while other work holds it. The main window is one host of a session; a
// hidden batch run is a session with a host that shows nothing.
//
// The outside systems are wired here, in one place: the process starter of the main objects
// and the wait for the ERP's answer, which the host may show as a window.

#include "session/busyState.h"
#include "session/export/exportRun.h"
#include "session/export/exportRunServices.h"
#include "session/export/signalFileWait.h"
#include "session/loading/centralLoader.h"
#include "session/runs/simRunControl.h"
#include "session/sessionState.h"
#include "session/start/startParams.h"

#include <functional>
#include <memory>
#include <optional>

class TviewerMainObjects;

// What a session shows of its work: the main window's views, or nothing. The runs of the
// simulation have a host of their own (BindSimRunHost).
class TviewerSessionHost : public TviewerLoaderHost, public TviewerExportHost {
public:
    // The loader's and the export's status-bar message are the same one.
    using TviewerLoaderHost::SetStatusText;
};

// A whole-plan pass: backward from the orders' dates (ending at backwardEnd when > 0) or
// forward, never starting before earliestStart.
struct TviewerWholePlanPassArgs {
    TviewerStartPass direction = TviewerStartPass::backward;
    TDateTime earliestStart = 0;
    TDateTime backwardEnd = 0;
    bool showProgress = false; // the status window shows the passes' progress
    // Whether a backward pass pushes what lies in the past out of it and lays the plan again;
    // unset: as the setting simForwardAfterBackwardSchedule says.
    std::optional<bool> forwardAfterBackward = std::nullopt;
};

class TviewerSession {
public:
    // Reads the settings from settingsFile. windowWait shows the wait for the ERP's answer to
    // a planner (nullptr: the limited wait of an unattended run, always).
    TviewerSession(const QString& settingsFile, TviewerSessionHost& host,
                   TviewerSignalFileWaiter* windowWait);
    ~TviewerSession();
    TviewerSession(const TviewerSession&) = delete;
    TviewerSession& operator=(const TviewerSession&) = delete;

    TviewerMainObjects& objects() const { return *objects_; }
    const TviewerSessionState& state() const { return state_; }
    // The run kind the command line asked for: handed to the data set, the log and the export.
    void EnterState(const TviewerSessionState& state);
    TviewerBusyState& busy() { return busy_; }
    const TviewerBusyState& busy() const { return busy_; }
    TviewerSimRunControl& simRunControl() { return simRunControl_; }
    // The values of the next run, at first from the settings: the "Simulation" tab edits them,
    // a run takes its settings from them and a load puts in what the plan brought.
    TviewerSimTabValues& simValues() { return simValues_; }
    const TviewerSimTabValues& simValues() const { return simValues_; }
    // What the runs and the whole-plan passes show of their schedule from now on; until a
    // host is bound they show nothing.
    void BindSimRunHost(TviewerSimRunHost& host);
    // The export's folder choice, placeholders and answer wait, for the commands beside the
    // full export.
    TviewerExportRun& exportRun() { return exportRun_; }
    // The source of the last load.
    TviewerImportType latestImportFormat() const { return loader_.latestImportFormat(); }

    // Every load of a plan; cancelled while other work holds the plan. After a load the next
    // run's values take what the plan brought.
    TviewerLoadOutcome OpenDataSet(const TviewerOpenDataSetArgs& args);
    // Why the latest load failed; empty when it did not.
    const QString& LastLoadFailure() const { return loader_.lastFailure(); }
    // Why the latest file export did not export everything; empty when nobody knows.
    const QString& LastExportFailure() const { return exportRun_.LastFailure(); }
    // Unloads the plan; false while other work holds it.
    bool ClosePlan();
    // `RunSimulation` (modes of simRunMode); false while other work holds the plan.
    bool RunSimulation(int mode, bool silent);
    // Arranges the resource of a line the caller names (TviewerSimRunControl::ArrangeLine);
    // false while other work holds the plan.
    bool ArrangeLine(TviewerDataRessource* lineResource);
    // The whole-plan pass, then the views brought up to date; false while other work holds
    // the plan, when there are no operations, or when the planner cancelled the pass shown in
    // the status window (the plan is then as it was).
    bool RunWholePlanPass(const TviewerWholePlanPassArgs& args);
    // `MenuItemStandardExportClick` and `ExportDataSet`; notStarted while other work holds the
    // plan.
    TviewerExportOutcome MenuItemStandardExportClick(TviewerExportCommand command);
    TviewerExportOutcome ExportDataSet(TviewerExportCommand command, bool silent);
    // The `MenuItemExportIVS` command: the plan written back into the IVS ERP database, the status
    // window shown meanwhile; a failure is shown in one error box. False when nothing was written,
    // also while other work holds the plan.
    bool ExportIVS();
    // `ExportNavisionSQL`: the plan written back into the Dynamics NAV database, the status
    // window shown meanwhile unless silent; a failure is shown in one error box unless silent.
    // False when nothing was written, also while other work holds the plan.
    bool ExportNavision(const TviewerNavExportRequest& request);

    // Whether the plan holds changes that no export has saved, since the plan was loaded or
    // last exported: a run, a whole-plan pass, bars moved by hand (PlanChanged), or any other
    // change that the export would write back (a command that fixes, divides, moves or changes
    // the resource of an operation, say).
    bool unexportedChanges() const;
    void PlanChanged() { unexportedChanges_ = true; }
    // The plan as it is now counts as loaded or exported: later changes count as unexported.
    void TakeSavePoint();
    // The file the plan was loaded from; empty without a plan.
    const QString& planFile() const { return planFile_; }

private:
    // ExportNavision within work that already holds the plan (the export commands).
    bool WriteBackToNavision(const TviewerNavExportRequest& request);
    void TakeLoadedSimSettings();
    // A run of the simulation that run() starts, the plan held meanwhile; false while other
    // work holds it or when run() does not complete.
    bool Simulate(const std::function<bool()>& run);
    // The export's outcome: files that were written save the plan's changes.
    TviewerExportOutcome Exported(TviewerExportOutcome outcome);

    std::unique_ptr<TviewerMainObjects> objects_;
    TviewerSessionState state_;
    TviewerSessionHost& host_;
    TviewerBusyState busy_;
    TviewerCentralLoader loader_;
    TviewerSimTabValues simValues_;
    TviewerSilentSimRunHost silentSimRunHost_;
    TviewerSimRunControl simRunControl_;
    TviewerDataExportFiles exportFiles_;
    TviewerRunKindSignalWait answerWait_;
    TviewerExportRun exportRun_;
    bool unexportedChanges_ = false;
    quint64 savedChanges_ = 0; // ExportedChangesDigest at the save point
    QString planFile_;
};
