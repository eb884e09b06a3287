#pragma once
// The scheduling simulation: it schedules the operations of the loaded plan on resources of
// finite capacity by discrete events. A run does not work on the entities of the data set
// directly: it builds its own model of simulated orders, operations, other processes and
// resources, each pointing to the entity it stands for, runs its event loop on that model and
// writes the results back into the entities at the end.
//
// Links into the data model: a process's ProcInSim is its simulated process, a resource's
// RessourceInSim holds its simulated resource. Each simulated object clears its link when it is
// freed; a process or resource that is freed first clears the simulated object's origProc or
// origResource through the data model's ProcessDestroyedHook and ResourceDestroyedHook.
//
// The model's objects have a header each in model/: the processes (simProcess.h), orders
// (simOrder.h), resource requirements (simRequirement.h), operations (simOperation.h) and
// resources (simResource.h). This header ties them to the events, defines the kind queries of
// a process (AsAG, AsOrder) and holds the simulation itself: code of the simulation includes
// this one.

#include "data/dataServices.h"
#include "data/process/dataProcess.h"
#include "data/resource/dataResource.h"
#include "foundation/dateTime.h"
#include "foundation/settings/configTypes.h"
#include "sim/events/simEvents.h"
#include "sim/events/simQueue.h"
#include "sim/model/simOperation.h"
#include "sim/model/simOrder.h"
#include "sim/model/simProcess.h"
#include "sim/model/simRequirement.h"
#include "sim/model/simResource.h"

#include <QList>
#include <QtGlobal>

class TviewerData;
class TviewerDataAGLohnfertigung;

// --- Kinds of processes and the objects of events ---------------------------------------
// Inline: the event loop asks for them with every event.

inline TviewerSimAG* TviewerSimProcess::AsAG() {
    return IsAG() ? static_cast<TviewerSimAG*>(this) : nullptr;
}
inline const TviewerSimAG* TviewerSimProcess::AsAG() const {
    return IsAG() ? static_cast<const TviewerSimAG*>(this) : nullptr;
}
inline TviewerSimOrder* TviewerSimProcess::AsOrder() {
    return IsOrder() ? static_cast<TviewerSimOrder*>(this) : nullptr;
}
inline const TviewerSimOrder* TviewerSimProcess::AsOrder() const {
    return IsOrder() ? static_cast<const TviewerSimOrder*>(this) : nullptr;
}

inline TviewerSimAG* TviewerSimEvent::AG() const {
    TviewerSimProcess* process = Process();
    return process ? process->AsAG() : nullptr;
}
inline TviewerSimOrder* TviewerSimEvent::Order() const {
    TviewerSimProcess* process = Process();
    return process ? process->AsOrder() : nullptr;
}

// --- Counterparts of data entities -------------------------------------------------------

// The simulated process of a data process; nullptr when it has none. Only the simulation sets
// ProcInSim, so every counterpart is a simulated process.
inline TviewerSimProcess* SimProcessOf(const TviewerDataProzess& process) {
    return static_cast<TviewerSimProcess*>(process.ProcInSim);
}
inline TviewerSimAG* SimAGOf(const TviewerDataProzess& process) {
    TviewerSimProcess* simProcess = SimProcessOf(process);
    return simProcess ? simProcess->AsAG() : nullptr;
}
inline TviewerSimOrder* SimOrderOf(const TviewerDataProzess& process) {
    TviewerSimProcess* simProcess = SimProcessOf(process);
    return simProcess ? simProcess->AsOrder() : nullptr;
}
// The simulated resource of a data resource; nullptr when it has none.
inline TviewerSimResource* SimResourceOf(const TviewerDataRessource& resource) {
    return resource.RessourceInSim.value(0);
}

// --- Simulation ---------------------------------------------------------------------------

// How a fixed operation starts (TviewerSim::EventFixedAGstart).
struct TviewerFixedStart {
    // It follows its predecessor on the same resources, which hold the capacity already.
    bool isFixDueSameRes = false;
    // It stays in the resources' lists of fixed operations to come.
    bool dontRemoveFromFixAGlist = false;
};

enum class TviewerSimCancelReason : quint8 { vscNone, vscGroupNoStartOrder };

// Where a run shows its progress. The default is the progress bar of the log service.
class TviewerSimProgress {
public:
    virtual ~TviewerSimProgress() = default;
    virtual void ShowProgress(int maxValue);
    virtual void SetProgress(int position);
    virtual void HideProgress();
};

// The progress display of the runs; the binding works as the data model's services do.
TviewerSimProgress& SimProgress();
TviewerSimProgress* BindSimProgress(TviewerSimProgress* progress);

// How CreateAGavailable takes its time.
struct TviewerSimAvailabilityArgs {
    bool overrideSim = false;       // also for an operation fixed for the run; no direct start
    bool transportIncluded = false; // the time is after prevAG's transport and lay time already
};

// The settings of a run, which the caller fills before calling a run driver.
struct TviewerSimSettings {
    TDateTime simStart = 0;
    int frozenHours = 0; // default frozen zone
    TviewerFrozenMode frozenMode = TviewerFrozenMode::vfmKeepComplete;
    bool useFrozenZone = false;
    bool manualPrioOrder = false; // add the order, customer and article supplements
    bool manualPrioCustomer = false;
    bool manualPrioArticle = true;
    // 0 the whole supplement on every operation, 1 divided by the operation count, 2 divided by
    // the count minus one and weighted by the position.
    int PrioDistribution = 0;
    double complexSupplement = 0; // priority step per following operation
    bool subWorkLoad = true;      // subtract the remaining work content
    bool DistributeVolume = false;
    bool CarryoverVolume = true;
    bool CalcEarliestOrderStart = false; // order synchronisation
    TviewerSimSyncMode CalcEarliestOrderStartMode = TviewerSimSyncMode::vsmLeadTime;
    double CalcEarliestOrderStartFactor = 1.0;
    TviewerUseShiftMode CalcEarliestOrderUseShifts = TviewerUseShiftMode::vusNone;
    bool CalcEarliestPAUFonly = false;
    double CalcEarliestOrderAdd = 0; // days
    double PrioStarted = 0;
    double PAUFprio = 0;
    double PrioUnconfirmed = 0;
    bool StartSupply = false; // an operation waits for its last purchase
    bool SetupOpt = false;
    int delayFV = 0; // days
    bool ignoreGroups = false;
    double PrioCallOrder = 0;
    double PrioStockOrder = 0;
};

// The simulation of the data set: the settings of the next run, the model and the runs.
class TviewerSim {
public:
    // An empty model of the data set with the default settings; binds the data model's
    // ProcessDestroyedHook and ResourceDestroyedHook, and its arrange service to the
    // simulation layer's arranger.
    explicit TviewerSim(TviewerData& data);
    virtual ~TviewerSim();
    TviewerSim(const TviewerSim&) = delete;
    TviewerSim& operator=(const TviewerSim&) = delete;

    TviewerData& Data() const { return data_; }
    // The settings of the next run; the run control hands them in before each run. An arrange
    // run overrides some of them for its duration and restores them afterwards.
    const TviewerSimSettings& settings() const { return settings_; }
    TviewerSimSettings& settings() { return settings_; }

    // --- Runs -----------------------------------------------------------------------------
    // A run cannot be entered while another one is under way (log lines and progress updates
    // let window messages run): it is refused with a warning box of the dialog service.

    // Builds the model anew and runs it.
    virtual void DoAll();
    // Runs again on the reset model; after an arrange run, builds it anew.
    virtual void DoRerun();
    // Plans the operations of the resources anew, keeping their sequence; the settings the
    // arrange run overrides are restored afterwards.
    virtual void DoArrange(const QList<TviewerDataRessource*>& aResList);
    // The event loop: handles the events in order until none is left. Events beyond the
    // horizon are dropped with a warning (once): what they would have planned stays unplanned.
    void Sim();

    // --- Model ----------------------------------------------------------------------------

    // Empties the model.
    void Clear();
    // Frees the model once its run is written back, before an export that reads the data set
    // alone: each data operation and order the run simulated keeps a shared mark as ProcInSim,
    // so that whether it was in the simulation can still be read. The next build takes the
    // marks away; a repeated run builds anew.
    void ReleaseModel();
    // Builds the model from the data set (in an arrange run only what concerns ArrangeResList).
    void BuildModel();
    // Resets the model for a repeated run on the same data: every run state as after the
    // build, the data entities' times as before the last run (fixed operations keep theirs).
    void ResetModel();
    // The length of a resource's frozen zone in days: the resource's own, else frozenHours; in
    // an arrange run the whole horizon.
    TDateTime FrozenDaysOf(const TviewerDataRessource& resource) const;

    int doneAGs = 0; // operations finished in this run
    bool showProgress = false;
    TviewerSimCancelReason fCancelReason = TviewerSimCancelReason::vscNone;
    TviewerSimResourceList Resources;
    TviewerSimOrderList Orders;
    TviewerSimAGList AGs{this};                     // operations of normal orders
    TviewerOwnedList<TviewerSimProcess> NonAGprocs; // purchases, transfers, project information
    TviewerSimAGList SetupAGs{this};                // operations of setup orders
    TviewerSimOpenSetupAGList OpenSetupAGs;
    TviewerSimEventList Events;
    TDateTime simTime = 0;
    // No event after this is handled, so that every run ends whatever its data: SimHorizonDays
    // after the run's start (or its first event, when later) or after the latest due date of
    // its orders, when later, so that quotations are planned too; 0 until the event loop
    // begins.
    TDateTime horizonEnd = 0;
    static constexpr double SimHorizonDays = 36525; // a hundred years

    // --- Arrange runs ---------------------------------------------------------------------

    bool ArrangeMode = false;
    QList<TviewerDataRessource*> ArrangeResList;
    bool forbidReset = false; // the next repeated run must build the model anew
    // Each build serves one run, as in a batch run, which releases the model after its run:
    // the model keeps nothing for a repeated run (the operations' origins, 24 bytes each), and
    // a repeated run builds anew.
    bool oneRunPerBuild = false;
    TDateTime arrangeStart = 0;

    // --- Priorities (simPriority.cpp) --------------------------------------------------------

    // The lead-time model: due dates of orders distributed down the requirement network.
    void SetPrioLT();
    // The manual model: the orders' manual priorities, passed down to sub-orders.
    void SetPrioOrderManual();

    // --- Phases of a run that other parts of the simulation define ------------------------

    // Fills the event list with the first events of a run.
    void Init();
    // Writes the results of a run back into the data entities.
    void Finalize();
    // Moves a non-operation sub-process to end at aSetTime where the settings allow it.
    void SetNewEndTimeSubProc(TviewerSimProcess& aSubProc, TDateTime aSetTime);

    // --- Resource tests (simResource.cpp) ------------------------------------------------------

    // Whether the fixed operations to come leave Resource a unit (or the volume) for AG over
    // its laid-out time, with subtractUseCapa units of usedCapa (or that volume) given back.
    bool PerformAGandResTests(const TviewerSimAG& AG, TviewerSimResource& Resource,
                              double subtractUseCapa, TDateTime currTime);

    // --- Defined by other parts of the simulation ----------------------------------------------

    // Special planning of operations that need several resources, start together with others
    // or begin a successor chain; true when planned or handled.
    bool MultiCapaPlanning(TviewerSimAG& AG, TviewerSimResource& Resource, int queueIndex,
                           TDateTime currTime);
    // Whether MultiCapaPlanning refuses the operation at pos in Resource's queue before it lays
    // anything out: no requirement that Resource serves, or the first other requirement closed
    // to it by the queue heads. Leaves the requirements as MultiCapaPlanning would.
    static bool MultiCapaRefusedAtFirstPlaces(TviewerSimQueuePos& pos,
                                              const TviewerSimResource& Resource);
    bool ParallelStartPlanning(TviewerSimAG& AG, TviewerSimResource* Resource, TDateTime currTime);
    bool ChainPlanning(TviewerSimAG& aStartAG, TviewerSimResource& aCallingRes, int aQueueIndex,
                       TDateTime aStartTime);

    // The handlers of the events, each with the event's object and the current time.
    void EventSimMelt(TviewerSimResource& Resource);
    void EventResourceSetAvailable(TviewerSimResource& Resource, TDateTime currTime);
    void EventResourceCheckOrAvailable(TviewerSimResource& Resource, TDateTime currTime);
    void EventAGVolumeClear(const TviewerSimVolumeReservation& volRes, TDateTime currTime);
    void EventAGdone(TviewerSimAG& doneAG, TDateTime currTime);
    void EventAGavailable(TviewerSimAG& availAG, TDateTime currTime);
    void EventFixedAGstart(TviewerSimAG& fixAG, TviewerFixedStart how, TDateTime currTime);
    void EventSameResAGstart(TviewerSimAG& startAG, TDateTime currTime);
    void EventSkipEmptyOrder(TviewerSimOrder& order, TDateTime currTime);
    void EventSubProcDone(TviewerSimProcess& upperProc, TDateTime currTime);
    void EventRemoveRecentGroup(TviewerSimResource& Resource);
    void EventNonAGprocStart(TviewerSimProcess& proc, TDateTime currTime);
    void EventNonAGprocDone(TviewerSimProcess& proc, TDateTime currTime);
    void EventReleaseResource(TviewerSimResource& Resource, bool aSetLastAGdone,
                              TDateTime currTime);
    void EventSoftFixAGstart(TviewerSimAG& fixAG, TDateTime currTime);
    void EventSimDone(TDateTime currTime);

    // --- Package rules and successor availability (simSelection.cpp, simOperationEvents.cpp)

    // Whether AG's package lets it start on Resource now.
    bool PerformAGPackageTests(const TviewerSimAG& AG, TviewerSimResource& Resource);
    // Makes nextAG available after prevAG at currTime; true when nextAG follows directly on
    // the same resource.
    bool CreateAGavailable(TviewerSimAG& prevAG, TviewerSimAG& nextAG,
                           TviewerSimAvailabilityArgs args, TDateTime currTime);
    // Reports aPrevProc finished to the processes it supplies.
    void CreateUpperProcStart(TviewerSimProcess& aPrevProc, TDateTime currTime);
    // Counts the process's finished last operation; when it is done, reports so to the
    // processes it supplies: after lastAG's transport (afterTransport), or from its overlap
    // start when lastAG overlaps.
    void ReportIfDone(TviewerSimProcess& process, TviewerSimAG* lastAG, TDateTime afterTransport);
    // Makes the successors of an operation with overlap available at their overlap start.
    void CreateNextAGoverlap(TviewerSimAG& currAG);

protected:
    // Hands the event to its handler at the current simulation time.
    virtual void HandleEvent(TviewerSimEvent& event);

private:
    class TArrangeScope;

    // Runs the driver's phases unless a run is under way already, which refuses it with a
    // warning.
    template <class Run> void RunExclusively(Run run);

    // Forgets what a run keeps beside the model's objects: events, open setup operations, the
    // simulation time, the finished count and the progress display.
    void ResetRunWideState();
    // The phases of DoAll from the priorities on.
    void RunBuiltModel();
    // Frees what only the event loop reads once it is over (the event list's memory, the
    // resources' caches of alternative times and setup times), so that the write-back's
    // allocations reuse it instead of raising the run's peak of memory.
    void ReleaseLoopState();
    // horizonEnd for a run whose first event is at firstTime.
    TDateTime HorizonEndFrom(TDateTime firstTime) const;
    // The warning that events beyond the horizon are dropped.
    void ReportHorizon() const;
    // Builds the model; false when the build cancelled the run.
    bool BuildForRun();
    // After an arrange run: the operations the arrangement passed through without a resource
    // of it go back where they were, unless both sides are rescheduled, and the predecessors
    // and successors of the arranged resources' operations follow simArrangePred and
    // simArrangeSucc.
    void AdjustAroundArrangement();
    void RestoreUnarrangedOperations(const TviewerSimAGList& list);
    void AdjustNeighboursOf(TviewerDataAG& ag, TviewerSimArrangePredSucc pred,
                            TviewerSimArrangePredSucc succ);

    // --- Steps of the operation events (simOperationEvents.cpp) ----------------------------

    // Whether nextAG follows prevAG directly on the same resources (simDontSeparateWP).
    bool FollowsOnSameResource(const TviewerSimAG& prevAG, const TviewerSimAG& nextAG);
    // When the overlapping prevAG lets the process its order supplies start.
    TDateTime OverlapStartOfUpper(TviewerSimAG& prevAG, const TviewerSimOrder& order,
                                  TviewerSimProcess& upper);
    // An operation finished before the run passes through it once more to its end, at its
    // first availability; one that ran in the run is not passed.
    void PassFinishedAG(TviewerSimAG& doneAG, TDateTime currTime);
    // The finished operation leaves the working resource of its requirement: release, capacity,
    // volume, setup history and a tool kept for the successor.
    void LeaveResource(TviewerSimAG& doneAG, TviewerSimRequiredResource& required, bool sameRes,
                       TDateTime currTime);
    void KeepSetupHistory(TviewerSimAG& doneAG, TviewerSimResource& working, bool sameRes,
                          TDateTime currTime);
    void HoldToolForSuccessor(const TviewerSimAG& doneAG, TviewerSimResource& working,
                              TDateTime currTime);
    // A fixed start: the setup time after the resource's last operation by its matrices.
    void SetMatrixSetupTimeAtStart(TviewerSimAG& fixAG, TviewerSimResource& first);
    void OccupyForFixedStart(TviewerSimAG& fixAG, TviewerSimRequiredResource& required,
                             TviewerFixedStart how, TDateTime currTime);
    // Whether fixed operations to come leave a working resource no unit for the operation.
    bool FixedAGsFillCapacity(const TviewerSimAG& startAG, TDateTime currTime);
    // When a purchase, transfer or project process that may start now ends.
    TDateTime NonAGprocEnd(TviewerSimProcess& proc, TDateTime currTime);

    // The steps of Init (simInit.cpp; the whole-plan passes in simPasses.cpp).
    void CalcLatestStartsWhenDue();
    void ArrangeSequenceFixedResources();
    void SetSequenceSetupTimes(TviewerSimResource& resource, const QList<TviewerDataAG*>& sequence);
    void InitAG(TviewerSimAG& simAG);
    // The package of the item of the operation's order, created once; nullptr without item.
    TviewerDataPaket* ItemPackageOf(const TviewerSimAG& simAG);
    void CalcEarliestPossibleDeliveries();
    // Each order's startSyncAfterBackwardSched from a backward pass that keeps fixed
    // operations; the operations' times are restored afterwards.
    void SynchroniseByBackwardPass();
    void InitOrder(TviewerSimOrder& order);
    void SynchroniseOrder(TviewerSimOrder& order, bool manuallyReleased);
    void DecideFrozenZone(TviewerSimOrder& order);
    void BackwardScheduleSubOrdersOfFixedOrders();
    void InitResource(TviewerSimResource& resource);
    void InitSetupAGs();
    void CreateFixedStarts();
    // Softly fixed orders are scheduled backward and their operations start as laid there.
    void ScheduleSoftlyFixedOrders();
    // Lays the order's leading chain of operations on unlimited resources at once; the end it
    // reached.
    TDateTime PassLeadingChain(TviewerSimOrder& order, TDateTime start);
    void CreateFirstEventsOfOrder(TviewerSimOrder& order);
    void CreateNonAGprocStarts();
    void CreateResourceAvailability(TviewerSimResource& resource);

    // The steps of Finalize (simFinalize.cpp).
    void WriteBackSchedule();
    // The orders above the processes without suppliers are laid backward from their first
    // operation on a limited resource, so that what runs on unlimited resources before it
    // ends just in time (simPasses.cpp).
    void BackwardScheduleBeforeLimitedResources();
    void SetWaitingFlags();
    // Lays the passed-over leading chain backward to end just in time for its successor.
    void PlaceLeadingChainJustInTime(TviewerSimOrder& order);
    void MoveSuppliesOfCustomerOrders();
    void PlaceSubcontracting(TviewerDataAGLohnfertigung& ag);
    void WriteBackEarliestStarts();
    void RestoreJobInfos();

    // --- Parts of the resource check (simResourceEvents.cpp) ------------------------------

    // A tool that follows the machine and has a queue head needing a machine too: the check
    // runs for the machines that head may take.
    void CheckMachinesOfToolHead(TviewerSimResource& Resource, TDateTime currTime);
    // Whether the resource works now for a check; when not, a check where it works again.
    bool IsWorkingForCheck(TviewerSimResource& Resource, TDateTime currTime);
    // Starts the selected operation (index in the queue, -1 an open setup operation) that ends
    // at end, or the first member of its group when the group sequence begins with another.
    void StartOnResource(TviewerSimResource& Resource, TviewerSimAG& selected, int index,
                         TDateTime end, TDateTime currTime);
    // The simulated first member of the selected operation's group once the group is in its
    // setup-optimal sequence after the resource's last operation; nullptr when the group's
    // sequence is not the simulation's to set, or the member is not simulated.
    TviewerSimAG* GroupStart(const TviewerSimAG& selected, const TviewerSimResource& Resource);
    // Volume booked for one day from currTime.
    void AddVolumeReservation(TviewerSimResource& Resource, double reservedVolume,
                              TDateTime currTime);

    // Takes the marks of a released model away from the data operations and orders.
    void ForgetReleasedModel();

    TviewerData& data_;
    TviewerSimSettings settings_;
    bool running_ = false;
    bool released_ = false;               // ReleaseModel left its marks in the data set
    TviewerSimNeighbourTable neighbours_; // of AGs and SetupAGs
    TviewerSimOrderAGTable orderAGs_;     // of Orders
};
