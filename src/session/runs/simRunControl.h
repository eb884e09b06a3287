#pragma once
// `RunSimulation`, the one way every run of the simulation starts from the window: the right
// check, the resources to arrange, the next run's values validated and handed to the
// simulation, the run, the report of a cancelled run and the refresh of the views. The window
// side sits behind TviewerSimRunHost, so that the sequence is tested without windows.

#include "foundation/dateTime.h"
#include "session/runs/simRunSettings.h"

#include <QList>
#include <optional>

class TConfig;
class TviewerDataRessource;
class TviewerFilter;
class TviewerSim;

// The kinds of run, by the numbers the callers of `RunSimulation` pass.
namespace simRunMode {
inline constexpr int full = 0;            // TviewerSim::DoAll
inline constexpr int rerun = 1;           // TviewerSim::DoRerun
inline constexpr int arrangeResource = 2; // the resource of the line under the context menu
inline constexpr int arrangeFiltered = 3; // every resource the active filter matched
} // namespace simRunMode

// What a run (and a whole-plan pass, for its refresh) needs of the main window.
class TviewerSimRunHost {
public:
    virtual ~TviewerSimRunHost() = default;
    // The next run's values were changed beside the "Simulation" tab (a load brought its own):
    // the tab shows them.
    virtual void SimValuesChanged() = 0;
    // The resource of the line under the last context menu of a resource chart; nullptr when
    // the menu was on no line or on a chart of another kind.
    virtual TviewerDataRessource* PopupLineResource() const = 0;
    // Empties the simulation order list before a full run or a rerun.
    virtual void ClearSimOrders() = 0;
    // `AfterScheduleRefresh` with the plan's span before the run or pass.
    virtual void AfterScheduleRefresh(TDateTime oldMin, TDateTime oldMax) = 0;
    // The simulation order list sorted by number and shown from its first page.
    virtual void ShowSimOrdersByNumber() = 0;
    // A run begins (true) or has ended (false): meanwhile the window refuses another run and
    // any load or close of the plan.
    virtual void SimRunning(bool running) = 0;
};

// A host that shows nothing: the runs of a batch run, and of a window before it binds its own.
class TviewerSilentSimRunHost final : public TviewerSimRunHost {
public:
    void SimValuesChanged() override {}
    TviewerDataRessource* PopupLineResource() const override { return nullptr; }
    void ClearSimOrders() override {}
    void AfterScheduleRefresh(TDateTime, TDateTime) override {}
    void ShowSimOrdersByNumber() override {}
    void SimRunning(bool) override {}
};

class TviewerSimRunControl {
public:
    // nextRun: the values a run takes its settings from when it starts.
    TviewerSimRunControl(TviewerSim& sim, const TConfig& config, const TviewerFilter& filter,
                         const TviewerSimTabValues& nextRun, TviewerSimRunHost& host);

    // The host of the runs from now on.
    void BindHost(TviewerSimRunHost& host) { host_ = &host; }
    TviewerSimRunHost& host() const { return *host_; }

    // `RunSimulation`: modes 0 to 3 of simRunMode, any other runs nothing; silent shows no
    // status window. Returns whether a run completed and the views were refreshed.
    bool RunSimulation(int mode, bool silent);
    // Arranges the resource of a line the caller names, as mode 2 arranges the one under the
    // context menu (nothing without a resource), and leaves that menu's line as it is.
    bool ArrangeLine(TviewerDataRessource* lineResource);
    // Whether a run is under way.
    bool running() const { return running_; }
    // The mode of "Simulation starten": a full run while there is no result yet, afterwards
    // what the tab's restart choice says.
    int StartButtonMode(int restartIndex) const;

private:
    // A run of the mode; lineResource is the resource mode 2 arranges.
    bool Start(int mode, bool silent, TviewerDataRessource* lineResource);
    // The resources to arrange; false when mode 2 has no line resource.
    bool CollectArrangeResources(int mode, TviewerDataRessource* lineResource,
                                 QList<TviewerDataRessource*>& resources) const;
    // The settings of the run from the next run's values, every field read before anything
    // changes, so that a bad one leaves the order list and the simulation's settings as they
    // were; none after the error box of a bad field.
    std::optional<TviewerSimSettings> ValidatedSettings() const;
    // The run between showing and hiding the status window; false after a failure, which is
    // reported.
    bool RunWithStatus(int mode, bool showStatus, const QList<TviewerDataRessource*>& resources);
    void Run(int mode, const QList<TviewerDataRessource*>& resources);
    // The warning of a cancelled run; false when the run was not cancelled.
    bool ReportCancel() const;

    TviewerSim& sim_;
    const TConfig& config_;
    const TviewerFilter& filter_;
    const TviewerSimTabValues& nextRun_;
    TviewerSimRunHost* host_;
    bool running_ = false;
};

// Permanent arranging after an operation was moved in the resource view: the setting is
// switched on and says always, or says limited capacity and the line's resource (nullptr: none)
// has limited capacity.
bool ArrangesPermanently(bool AGwasMoved, const TConfig& config,
                         const TviewerDataRessource* lineResource);
