#pragma once
// The scheduling simulation: it schedules the operations of the loaded plan on resources of
// finite capacity by discrete events. A run does not work on the entities of the data set
// directly: it builds its own model of simulated orders, operations, other processes and
// resources, each pointing to the entity it stands for, runs its event loop on that model and
// writes the results back into the entities at the end.
//
// Links into the data model: a process's ProcInSim is its simulated process, a resource's
// RessourceInSim holds its simulated resource. Each simulated object clears its link when it is
// freed; a process that is freed first clears the simulated process's origProc through the
// data model's ProcessDestroyedHook.

#include "data/base/dataTypes.h"
#include "data/base/ownedList.h"
#include "data/dataServices.h"
#include "data/resource/dataResource.h"
#include "foundation/configTypes.h"
#include "foundation/dateTime.h"
#include "sim/simEvents.h"
#include "sim/simQueue.h"

#include <QList>
#include <QtGlobal>
#include <algorithm>

class TviewerData;
class TviewerDataAG;
class TviewerDataAuftrag;
class TviewerDataPaket;
class TviewerDataProzess;
class TviewerDataVolume;
class TviewerSim;
class TviewerSimAG;
class TviewerSimAGList;
class TviewerSimOrder;
class TviewerSimResource;

// --- Processes ----------------------------------------------------------------------------

// A simulated process. Instances of the base class itself stand for purchases, transfers,
// project information processes and purchases that replace subcontracted operations.
class TviewerSimProcess : public TviewerSimCounterpart {
public:
    explicit TviewerSimProcess(TviewerDataProzess* aOrigProc)
        : TviewerSimProcess(TKind::Process, aOrigProc) {}
    // Clears ProcInSim of its data process.
    virtual ~TviewerSimProcess();
    TviewerSimProcess(const TviewerSimProcess&) = delete;
    TviewerSimProcess& operator=(const TviewerSimProcess&) = delete;

    bool IsAG() const { return kind_ == TKind::AG; }
    bool IsOrder() const { return kind_ == TKind::Order; }
    TviewerSimAG* AsAG();
    const TviewerSimAG* AsAG() const;
    TviewerSimOrder* AsOrder();
    const TviewerSimOrder* AsOrder() const;

    // Links the simulated processes that cover this one's requirements (SetSubProcs).
    void SetSubProcs();
    // Makes aSub a sub-process of this one, on both sides.
    void LinkSubProc(TviewerSimProcess& aSub);

    // The counterpart's side for the data model: only operations are fixed or have times to
    // zeroise.
    bool simFix() const override;
    void ZeroizeTimePreSim() override;
    void RestoreTimesAfterSim() override;

    bool isDone = false;
    TviewerDataProzess* origProc = nullptr; // cleared when the data process is destroyed
    QList<TviewerSimProcess*> upperProcs;   // whose requirements this one covers
    QList<TviewerSimProcess*> subProcs;     // that cover this one's requirements
    int subProcReadyCount = 0;
    bool simBackward = false; // moved by SetNewEndTime

protected:
    enum class TKind : quint8 { Process, Order, AG };
    TviewerSimProcess(TKind kind, TviewerDataProzess* aOrigProc);

private:
    const TKind kind_;
};

// A simulated production order.
class TviewerSimOrder : public TviewerSimProcess {
public:
    explicit TviewerSimOrder(TviewerDataAuftrag* aOrigOrder);

    TviewerDataAuftrag* origOrder() const;

    QList<TviewerSimAG*> AGs; // in the order of the data order's operation list
    double basePrio = 0;
    double comparePrio = 0;
    TviewerSimAG* skippedTillAG = nullptr;
    QList<TviewerSimAG*> firstAGs;
    int lastAGcount = 0;
    int lastAGdone = 0;
    bool hasAGwithEffectiveSupply = false;
    TDateTime latestLastAGend = 0;
    bool simFix = false;
    bool backwardScheduled = false;
    TDateTime earliestExeTime = 0; // 0: none
    TviewerEarliestExeReason earliestExeReason = TviewerEarliestExeReason::veeNone;
    TDateTime earliestPossibleDeliveryDate = 0;
    bool allowFrozenZone = true;
    TDateTime startSyncAfterBackwardSched = 0;
};

// One resource requirement of a simulated operation.
class TviewerSimRequiredResource {
public:
    explicit TviewerSimRequiredResource(TviewerSimAG* aOwnerAG) : ownerAG(aOwnerAG) {}

    QList<TviewerSimResource*> possibleResources; // in preference order
    TviewerSimResource* workingRes = nullptr;
    TviewerSimResource* firstPlaceRes = nullptr;
    bool firstIsAvailNow = false;
    TviewerSimResource* ResourcePreSim = nullptr;
    TviewerSimAG* ownerAG = nullptr;
};

class TviewerSimRequiredResourceList : public TviewerOwnedList<TviewerSimRequiredResource> {
public:
    // Whether some requirement had the resource before the run.
    bool IsResPreSim(const TviewerSimResource* aResource) const {
        return std::any_of(begin(), end(), [aResource](const TviewerSimRequiredResource* req) {
            return req->ResourcePreSim == aResource;
        });
    }
};

// A simulated operation. A coupled operation belongs to several orders.
class TviewerSimAG : public TviewerSimProcess {
public:
    TviewerSimAG(TviewerDataAG* aOrigAG, TviewerSimAGList* aOwner);

    TviewerDataAG* origAG() const;
    // Its first order; nullptr when none.
    TviewerSimOrder* Order() const { return OrderList.value(0); }
    // nullptr empties OrderList; an order replaces the first entry or becomes the only one.
    void SetOrder(TviewerSimOrder* aOrder);

    // Builds requiredResources from the data operation's resources.
    void CreateReqResList(bool ignoreGroups);

    TDateTime maxAllowedTime = 0;
    TDateTime latestStartWithoutMove = 0;
    double t_r_preSim = 0;
    double t_e_preSim = 0;
    double TransportLiegezeit_preSim = 0;
    double TLAnteilLiegezeit_preSim = 0;
    bool TimeZeroized = false;
    TviewerSimAGList* owner = nullptr;
    TviewerSimRequiredResourceList requiredResources;
    double prio = 0; // smaller is more urgent
    double usedPrio = 0;
    TDateTime earliestExeTime = 0; // 0: none
    TDateTime earliestExeMilestone = 0;
    TviewerEarliestExeReason earliestExeReason = TviewerEarliestExeReason::veeNone;
    TDateTime overlap = -1.0; // negative: no overlap
    double ResourceSeqNo = 0;
    QList<TviewerSimOrder*> OrderList;
    TDateTime origStart = 0;
    TDateTime origResultEndTime = 0;
    bool isSchedBackward = false;
    bool isStarted = false;
    bool isAvailable = false;
    bool simFix = false;
    bool sameResource = false;
    bool setupCalcedAtInit = false;
    bool inFrozenZone = false;
    bool lastAGinSim = false;

    // --- Queues (simQueue.cpp, simPriority.cpp) -------------------------------------------

    TviewerSimQueuePosList QueuePositions; // its positions in resource queues
    // Leaves every queue it stands in; the queues free the positions.
    void RemoveFromAllQueues();
    // The priority it queues with: its own, or as a group member the smallest non-zero
    // priority among the simulated members (0 when all are 0).
    double GetHighestPrioForGroupedAG() const;
};

// The operations of normal orders, owned; the list knows its simulation.
class TviewerSimAGList : public TviewerOwnedList<TviewerSimAG> {
public:
    explicit TviewerSimAGList(TviewerSim* aOwner) : owner(aOwner) {}

    TviewerSim* owner = nullptr;
};

class TviewerSimOrderList : public TviewerOwnedList<TviewerSimOrder> {};

// Setup operations that are not fixed, sorted by package.
class TviewerSimOpenSetupAGList : public QList<TviewerSimAG*> {};

// --- Resources ----------------------------------------------------------------------------

// A simulated resource, one per data resource (in an arrange run only for the resources to
// arrange).
class TviewerSimResource {
public:
    TviewerSimResource(TviewerDataRessource* aOrigResource, TviewerSim* aOwnerSim);
    // Leaves RessourceInSim of its data resource.
    ~TviewerSimResource();
    TviewerSimResource(const TviewerSimResource&) = delete;
    TviewerSimResource& operator=(const TviewerSimResource&) = delete;

    TviewerDataRessource* origResource = nullptr;
    TviewerSimAG* workingAG = nullptr; // last operation started on it
    bool Available = true;
    TDateTime EarliestExeTime = 0;
    int usedCapa = 0;
    TviewerDataVolume* currentVolume = nullptr;
    double usedVolume = 0;
    double carryover = 0;
    TviewerDataPaket* currentAGGroup = nullptr;
    QList<TviewerDataPaket*> activeAGGroups;
    QList<TviewerDataPaket*> nextAGGroups; // one per capacity unit
    QList<TviewerDataPaket*> recentAGgroups;
    bool prevIsSetup = false;
    QList<bool> prevIsSetupList; // one per capacity unit
    TviewerSimAG* currentCompareAG = nullptr;
    QList<TviewerSimAG*> nextCompareAGList; // one per capacity unit
    QList<TDateTime> setupChainStartList;
    TDateTime frozenDays = 0;
    bool frozenZoneActive = false;
    TviewerFrozenMode frozenMode = TviewerFrozenMode::vfmKeepComplete;
    TDateTime lastAGdoneTime = 0; // 0: none
    double lastLeistungsgrad = 0;
    TDateTime lastCheckRemainTime = 0;
    bool lastCheckRemainIsActive = true;
    TDateTime nextActiveTime = 0;
    TDateTime lastEventNextActiveTime = 0;
    TDateTime nextAGdone = 0;
    int nextAGdoneCount = 1;
    double nextAGdoneVolumeNeed = 0;
    int usedFixedCapa = 0;
    double usedFixedVolume = 0;
    QList<TviewerDataAG*> allowOnlyAGList; // capacity held for these (tools kept for successors)
    TviewerSim* ownerSim = nullptr;
    TviewerDataParallelAGList usedCapaList; // lanes of the running operations
    TDateTime usedCapaListStart = 0;
    TDateTime usedCapaListStop = 0;
    TDateTime chainPlanNextUnavail = 0;
    TDateTime chainPlanLatestStart = 0;

    // --- Queues (simQueue.h) --------------------------------------------------------------

    TviewerSimQueue Queue{*this};
    TviewerSimQueueSetupList setupQueue;
    TviewerSimAGdoneList AGdoneList;
    TviewerSimPackageStartList AGgroupsStarts;
};

class TviewerSimResourceList : public TviewerOwnedList<TviewerSimResource> {};

// Resources counted by how often each stands in the list.
class TviewerSimResourceCountList : public QList<TviewerSimResource*> {
public:
    int CountResource(const TviewerSimResource* aResource) const {
        return static_cast<int>(count(const_cast<TviewerSimResource*>(aResource)));
    }
};

// --- Simulation ---------------------------------------------------------------------------

enum class TviewerSimCancelReason : quint8 { vscNone, vscGroupNoStartOrder };

// Where a run shows its progress; the default is the log service's progress bar.
class TviewerSimProgress {
public:
    virtual ~TviewerSimProgress() = default;
    virtual void ShowProgress(int maxValue);
    virtual void SetProgress(int position);
    virtual void HideProgress();
};

class TviewerSim {
public:
    // An empty model with the default settings; binds the data model's ProcessDestroyedHook.
    TviewerSim();
    virtual ~TviewerSim();
    TviewerSim(const TviewerSim&) = delete;
    TviewerSim& operator=(const TviewerSim&) = delete;

    // Empties the model.
    void Clear();

    // --- Run settings (the caller fills them before a run) --------------------------------

    TDateTime simStart = 0;
    int frozenHours = 0;
    TviewerFrozenMode frozenMode = TviewerFrozenMode::vfmKeepComplete;
    bool useFrozenZone = false;
    bool manualPrioOrder = false;
    bool manualPrioCustomer = false;
    bool manualPrioArticle = true;
    int PrioDistribution = 0;
    double complexSupplement = 0;
    bool subWorkLoad = true;
    bool DistributeVolume = false;
    bool CarryoverVolume = true;
    bool CalcEarliestOrderStart = false;
    TviewerSimSyncMode CalcEarliestOrderStartMode = TviewerSimSyncMode::vsmLeadTime;
    double CalcEarliestOrderStartFactor = 1.0;
    TviewerUseShiftMode CalcEarliestOrderUseShifts = TviewerUseShiftMode::vusNone;
    bool CalcEarliestPAUFonly = false;
    double CalcEarliestOrderAdd = 0;
    double PrioStarted = 0;
    double PAUFprio = 0;
    double PrioUnconfirmed = 0;
    bool StartSupply = false;
    bool SetupOpt = false;
    int delayFV = 0;
    bool ignoreGroups = false;
    double PrioCallOrder = 0;
    double PrioStockOrder = 0;

    // --- Model ----------------------------------------------------------------------------

    int doneAGs = 0; // operations finished in this run
    bool showProgress = false;
    TviewerSimCancelReason fCancelReason = TviewerSimCancelReason::vscNone;
    TviewerSimResourceList Resources;
    TviewerSimOrderList Orders;
    TviewerSimAGList AGs{this};                     // operations of normal orders
    TviewerOwnedList<TviewerSimProcess> NonAGprocs; // purchases, transfers, project information
    TviewerOwnedList<TviewerSimAG> SetupAGs;        // operations of setup orders
    TviewerSimOpenSetupAGList OpenSetupAGs;
    TviewerSimEventList Events;
    TDateTime simTime = 0;

    // --- Arrange runs ---------------------------------------------------------------------

    bool ArrangeMode = false;
    QList<TviewerDataRessource*> ArrangeResList;
    bool forbidReset = false; // the next repeated run must build the model anew
    TDateTime arrangeStart = 0;

    // --- Priorities (simPriority.cpp) and queues (simQueue.cpp) ---------------------------

    // The lead-time model: due dates of orders distributed down the requirement network.
    void SetPrioLT();
    // The manual model: the orders' manual priorities, passed down to sub-orders.
    void SetPrioOrderManual();
    // Handler of etSimMelt: the resource's frozen zone ends and its queue goes by priority.
    void EventSimMelt(TviewerSimResource& Resource);
};

// The main window sorts Orders with comparers that negate their result while this is set.
extern bool simOrderSortReverse;
