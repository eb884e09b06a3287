#pragma once
// A simulated operation with its run state, the table that links it to its simulated
// neighbours, and the lists the model keeps of operations.

#include "data/base/dataTypes.h"
#include "data/base/entityArena.h"
#include "data/base/ownedList.h"
#include "data/base/recordWhenSet.h"
#include "data/operation/dataOperation.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "sim/events/simQueue.h"
#include "sim/model/simProcess.h"
#include "sim/model/simRequirement.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

class TviewerDataAltRes;
class TviewerDataRessource;
class TviewerResourceChangeBatch;
class TviewerSim;
class TviewerSimAGList;
class TviewerSimOrder;
class TviewerSimResource;

// The run state of the successor chains and common starts, which few operations are part of:
// kept in the operation's seldom record, made on the first write that changes a field.
struct TviewerSimAGChain {
    TDateTime maxAllowedTime = 0;         // latest start a successor chain allows
    TDateTime latestStartWithoutMove = 0; // before the chain predecessor must move
    // The first failed planning of the chain it starts or of its common start; a condition that
    // never fits is given up, and the operation is planned without it.
    TDateTime planningFailedSince = 0;

    bool operator==(const TviewerSimAGChain&) const VIEWER_DEFAULTED_COMPARISON;
};

// Run state that few operations have, kept in the operation's seldom record beside the chain
// state.
struct TviewerSimAGSeldomRun {
    double resourceSeqNo = 0; // sequence on its resource (order in a frozen zone); 0: none
    // The combination whose times a plain selection round gives it (plainTimesSet).
    const TviewerDataAltRes* plainTimesEntry = nullptr;
    // The latest start, before its waiting time, that the overlaps of its started predecessors
    // allow; 0: none.
    TDateTime overlapStart = 0;

    bool operator==(const TviewerSimAGSeldomRun&) const VIEWER_DEFAULTED_COMPARISON;
};

// The fields the event loop reads of every operation it touches come first, so that they lie in
// the operation's first cache lines with its process's.
struct TviewerSimAGRun {
    TDateTime earliestExeTime = 0; // 0: none
    double usedPrio = 0;           // the priority it was taken with
    // Beside usedPrio, as a resource check reads them together for every queued operation:
    int queuesHeaded = 0; // queues whose first position is its own
    TviewerEarliestExeReason earliestExeReason = TviewerEarliestExeReason::veeNone;
    TviewerSimQueuePosList QueuePositions; // its positions in resource queues
    double prio = 0;                       // smaller is more urgent
    // The flags as bits, last, so that the operation's own small fields take the room behind
    // them.
    // Its data operation holds the times a plain selection round gives it with the
    // combination PlainTimesEntry() (nullptr: none), and that round was refused at the
    // free-resource search; any other change of its times clears it (ForgetPlainTimes).
    bool plainTimesSet : 1 = false;
    // Its successors may start before it ends (its data operation's overlap, unless the run
    // dropped it).
    bool overlaps : 1 = false;
    bool isStarted : 1 = false;
    bool endPassed : 1 = false;    // done before the run and passed to its end (PassFinishedAG)
    bool isAvailable : 1 = false;  // enqueued
    bool simFix : 1 = false;       // its start is fixed for the run
    bool sameResource : 1 = false; // started directly after its predecessor on the same resource
    bool inFrozenZone : 1 = false;
    // The chain it starts or its common start was given up (Chain().planningFailedSince).
    bool chainGivenUp : 1 = false;
    bool commonStartGivenUp : 1 = false;
    bool setupCalcedAtInit : 1 = false;

    bool operator==(const TviewerSimAGRun&) const VIEWER_DEFAULTED_COMPARISON;
};

// A simulated operation. A coupled operation belongs to several orders.
class TviewerSimAG : public TviewerSimProcess, public TviewerSimAGRun {
public:
    using TviewerSimAGRun::simFix; // the field, not the counterpart's question
    explicit TviewerSimAG(TviewerDataAG* aOrigAG);

    // A model holds one per operation of the plan, the better part of its memory: the
    // process arena gives it its own size, where the allocator's size classes would round it
    // up by a sixth (176 to 192 bytes).
    VIEWER_ALLOCATE_IN_ENTITY_ARENA

    // Its data operation, which origProc holds from the construction on, so that the many
    // touches of a run need no look at the data process's kind; nullptr once the data
    // operation is destroyed.
    TviewerDataAG* origAG() const { return static_cast<TviewerDataAG*>(origProc); }
    // Its first order; nullptr when none.
    TviewerSimOrder* Order() const { return order_; }
    // Its orders: one, or several for a coupled operation; empty for none.
    std::span<TviewerSimOrder* const> OrderList() const;
    // Adds the order to its orders. An operation of one order keeps it alone, so that the
    // model build allocates no list for it.
    void JoinOrder(TviewerSimOrder& order);

    // The simulated operations directly before and after it, in the order of the data
    // operation's lists, those without a simulated counterpart left out; empty until the model
    // links them (TviewerSimNeighbourTable).
    std::span<TviewerSimAG* const> Predecessors() const {
        return {neighbours_, NeighbourCount(predCount_, &TNeighbourCounts::pred)};
    }
    std::span<TviewerSimAG* const> Successors() const {
        return {neighbours_ + Predecessors().size(),
                NeighbourCount(succCount_, &TNeighbourCounts::succ)};
    }
    // How many operations the data operation has before and after it, simulated or not,
    // counted up to MaxDataNeighbours: a run asks only whether there are none, one or more.
    static constexpr int MaxDataNeighbours = 2;
    int DataPredecessorCount() const { return dataPredCount_; }
    int DataSuccessorCount() const { return dataSuccCount_; }

    // Builds requiredResources from the data operation's resources; equal lists of possible
    // resources are shared through `choices`.
    void CreateReqResList(const TviewerSim& sim, bool ignoreGroups,
                          TviewerSimResourceChoices& choices);
    // Its times are changed by something other than a plain selection round.
    void ForgetPlainTimes() { plainTimesSet = false; }

    // The fields an event reads of the operation and its neighbours come first, after the
    // run state, so that they lie in few cache lines; the rarely read ones come last.
    bool TimeZeroized : 1 = false;
    // A refusal of a plain selection round may be remembered (plainTimesSet): it needs
    // several resources, starts with no others and belongs to no group, whose sequencing
    // would change its times.
    bool remembersRefusals : 1 = false;
    bool lastAGinSim : 1 = false;  // its only successor was replaced by purchases
    bool ofSetupOrder : 1 = false; // one of the sim's SetupAGs, not of its AGs

private:
    friend class TviewerSimNeighbourTable;
    // Beside the flags, in the same byte.
    quint8 dataPredCount_ : 2 = 0;
    quint8 dataSuccCount_ : 2 = 0;
    // How many predecessors and successors it has in the neighbour table: in 16 bits each,
    // beside the flags; an operation with more keeps the counts in its seldom record.
    quint16 predCount_ = 0;
    quint16 succCount_ = 0;
    static constexpr quint16 CountInSeldom = 0xFFFF;
    struct TNeighbourCounts {
        std::size_t pred = 0;
        std::size_t succ = 0;
    };
    std::size_t NeighbourCount(quint16 kept, std::size_t TNeighbourCounts::*inSeldom) const {
        return kept != CountInSeldom ? kept : seldom_.Get().neighbourCounts.*inSeldom;
    }
    void KeepNeighbourCounts(TNeighbourCounts counts);
    // Its predecessors, then its successors, in the model's neighbour table; nullptr until the
    // model links it.
    TviewerSimAG* const* neighbours_ = nullptr;

public:
    TviewerSimRequiredResourceList requiredResources; // one per resource it needs

    // The latest date of the milestones that cover its requirements; 0: none.
    TDateTime EarliestExeMilestone() const { return seldom_.Get().earliestExeMilestone; }
    // A milestone at `date` covers one of its requirements.
    void RaiseEarliestExeMilestone(TDateTime date);

    // Its chain state, as a fresh run has it while none was written.
    const TviewerSimAGChain& Chain() const { return seldom_.Get().chain; }
    // Writes one chain field; a value equal to the present one makes no seldom record.
    template <class Given> void SetChain(TDateTime TviewerSimAGChain::*field, Given value) {
        if (Chain().*field != value)
            seldom_.Edit().chain.*field = value;
    }
    // A reset's fresh chain state and seldom run state.
    void ResetSeldomRunState() {
        if (TSeldom* seldom = seldom_.Made()) {
            seldom->chain = {};
            seldom->run = {};
        }
    }

    // Its sequence on its resource (order in a frozen zone); 0: none.
    double ResourceSeqNo() const { return SeldomRun().resourceSeqNo; }
    void SetResourceSeqNo(double seqNo) {
        SetSeldomRun(&TviewerSimAGSeldomRun::resourceSeqNo, seqNo);
    }
    // The combination of its plain times (plainTimesSet); nullptr: none.
    const TviewerDataAltRes* PlainTimesEntry() const { return SeldomRun().plainTimesEntry; }
    void SetPlainTimesEntry(const TviewerDataAltRes* entry) {
        SetSeldomRun(&TviewerSimAGSeldomRun::plainTimesEntry, entry);
    }
    // The latest start the overlaps of its started predecessors allow (0: none); a predecessor
    // that starts raises it to the start its overlap allows.
    TDateTime OverlapStart() const { return SeldomRun().overlapStart; }
    void RaiseOverlapStart(TDateTime start) {
        SetSeldomRun(&TviewerSimAGSeldomRun::overlapStart, std::max(OverlapStart(), start));
    }

    // Zeroises the data operation's setup, processing, transport and lay times for the run and
    // keeps them (across a reset too, so that they can always be restored); TimeZeroized.
    void ZeroizeTimePreSim() override;
    // Gives them back when they are zeroised.
    void RestoreTimesAfterSim() override;

private:
    // What few operations have, in a record made on its first write.
    struct TSeldom {
        double t_r_preSim = 0;
        double t_e_preSim = 0;
        double TransportLiegezeit_preSim = 0;
        double TLAnteilLiegezeit_preSim = 0;
        TDateTime earliestExeMilestone = 0;
        TviewerSimAGChain chain;
        TviewerSimAGSeldomRun run;
        TNeighbourCounts neighbourCounts;      // when a count does not fit into 16 bits
        QList<TviewerSimOrder*> severalOrders; // a coupled operation's orders, the first too
    };
    // The seldom run state; read on the event loop's paths, where most operations have no
    // seldom record.
    const TviewerSimAGSeldomRun& SeldomRun() const { return seldom_.Get().run; }
    // Writes one field of the seldom run state; a value equal to the present one makes no
    // seldom record.
    template <class Value> void SetSeldomRun(Value TviewerSimAGSeldomRun::*field, Value value) {
        if (!(SeldomRun().*field == value))
            seldom_.Edit().run.*field = value;
    }

    TviewerRecordWhenSet<TSeldom> seldom_;
    TviewerSimOrder* order_ = nullptr; // its first order

public:
    // --- Queues (simQueue.cpp) -------------------------------------------

    // Leaves every queue it stands in; the queues free the positions.
    void RemoveFromAllQueues();
    // The priority it queues with: its own, or as a group member the smallest non-zero
    // priority among the simulated members (0 when all are 0).
    double GetHighestPrioForGroupedAG() const;

    // --- Availability (simOperationEvents.cpp) ---------------------------------------------

    // Whether every simulated predecessor lets the operation start at currTime. A fixed
    // operation that must still wait gets a new availability event from its latest
    // predecessor.
    bool CheckPrevAvailable(TviewerSim& sim, TDateTime currTime);
    // The earliest start of nextAG that this operation's overlap allows (the latest over the
    // possible resources of nextAG's first requirement), after its transport and lay time.
    TDateTime CalcMaxOverlapStart(TviewerSimAG& nextAG, TDateTime useStopTime,
                                  TDateTime useStartTime);

    // --- Running lists of its resources (simResource.cpp) ----------------------------------

    // It started: joins the running list of each working resource and updates its next end.
    void AddToResDoneList();
    // It ended: leaves those lists; each resource's next end is taken from what still runs.
    void RemoveFromResDoneList();

    // --- Start and end of a run (simInit.cpp, simFinalize.cpp) -----------------------------

    // Fixes the operation for the run on its resources before the run and lists its start.
    void CreateFixAGstart(TviewerSim& sim);
    // Takes the order's synchronised earliest start, or passes it to the successors when the
    // operation ignores the synchronisation.
    void SetStartFromOrderSync();
    // Writes the resources the operation ran on back into the data operation; with a batch,
    // the resources' lists, lanes and dates wait for its end.
    void SetResAfterSim(const TviewerSim& sim, TviewerResourceChangeBatch* batch);

    // --- Special planning (simSpecialPlanning.cpp) -----------------------------------------

    // Fixes the operation to start at startTime: Resource works for `requirement`, every other
    // requirement on its firstPlaceRes; each joins the fixed operations of its resource. Starts
    // it at once when startTime is currTime, else lists its fixed start.
    void SetFixStart(TviewerSim& sim, TviewerSimResource* Resource,
                     const TviewerSimRequiredResource* requirement, TDateTime startTime,
                     TDateTime currTime);
    // Gives the data operation the times of its alternative-resource combination made of
    // Resource for `requirement` and the other requirements' firstPlaceRes, when it has one.
    void SetAltTimesForResource(const TviewerSimRequiredResource& requirement,
                                TviewerSimResource& Resource);
    // Lays the operation backward so that its transport and lay time ends at endTime, and pulls
    // chain predecessors later where their limit would otherwise be missed.
    void SetEndBackward(TDateTime endTime);
    // Whether the resource check leaves it to the chain planning: it limits its successor's
    // start and its chain has not been given up.
    bool PlansAsChain() const;
    // Whether it starts together with the other operations of its parallel-start list: it has
    // one, and the common start has not been given up.
    bool StartsInCommon() const;

private:
    // The resources SetResAfterSim writes back: the working resource of the first requirement
    // as main resource of a grouped operation, the working resources in place of those without
    // keepAGafterSim, or the working resources alone.
    void KeepGroupedResources(QList<TviewerDataRessource*>& resources) const;
    void KeepFlaggedResources(QList<TviewerDataRessource*>& resources) const;
    void TakeWorkingResources(QList<TviewerDataRessource*>& resources) const;
};

// The links between the simulated operations of a model, in one block: each operation's
// simulated predecessors and successors lie side by side, so that the event loop walks from an
// operation to its neighbours without going through the large, scattered data operations and
// back to their simulated counterparts. Built from the data operations' lists, which a run
// does not change.
class TviewerSimNeighbourTable {
public:
    // Links the operations of the lists to their neighbours anew, once all of them are
    // counterparts of their data operations. O(operations + links). Each operation is handed
    // to `alongside` (when given) as it is linked, in list order, so that work on every
    // operation needs no walk of its own over the scattered operations.
    void Build(std::initializer_list<const TviewerSimAGList*> lists,
               const std::function<void(TviewerSimAG&)>& alongside = nullptr);
    // Forgets the links; the operations linked must be gone or linked anew.
    void Clear() { links_ = {}; }

private:
    std::vector<TviewerSimAG*> links_;
};

// The next member of the chain AG begins or belongs to: its first successor's simulated
// operation when AG limits that successor's start and it is neither fixed nor needs several
// resources or a common start; nullptr otherwise.
TviewerSimAG* GetChainSuccessor(const TviewerSimAG& AG);

// Open setup operations with a package first, by package ID, then by start and ID.
bool CompareOpenSetupAGsByPackage(const TviewerSimAG* a, const TviewerSimAG* b);
// Stamped operations first, by stamp time, then the others by start; ties by ID.
bool CompareSimAGsByStampAndStart(const TviewerSimAG* a, const TviewerSimAG* b);

// Simulated operations, owned; the list knows its simulation. Beside each operation it keeps
// what a reset gives the operation back, which only a repeated run and the end of an arrange
// run read: in a block of its own, so that the operations stay small, and not at all while the
// simulation builds each model for one run (TviewerSim::oneRunPerBuild) unless it arranges.
// Operations are only appended.
class TviewerSimAGList : private TviewerOwnedList<TviewerSimAG> {
public:
    // What a reset gives an operation back: its data operation's start and end before the run,
    // and the priority it was built with.
    struct TOrigin {
        TDateTime origStart = 0;
        TDateTime origResultEndTime = 0;
        double prio = 0;
    };

    explicit TviewerSimAGList(TviewerSim* aOwner) : owner(aOwner) {}

    using TviewerOwnedList::const_iterator;
    using TviewerOwnedList::Count;
    using TviewerOwnedList::IsEmpty;
    using TviewerOwnedList::operator[];
    using TviewerOwnedList::begin;
    using TviewerOwnedList::end;
    using TviewerOwnedList::IndexOf;

    // Appends the operation, which the list owns from now on; its origin (kept unless the model
    // serves one run) is its data operation's present times and its present priority.
    TviewerSimAG* Add(std::unique_ptr<TviewerSimAG> ag);
    // Makes room for `count` operations.
    void Reserve(int count);
    void Clear();
    const TOrigin& OriginAt(int index) const {
        return origins_.at(static_cast<std::size_t>(index));
    }

    TviewerSim* owner = nullptr;

private:
    bool KeepsOrigins() const;

    std::vector<TOrigin> origins_; // one per operation, in list order
};

// Setup operations that are not fixed, sorted by package (CompareOpenSetupAGsByPackage).
class TviewerSimOpenSetupAGList : public QList<TviewerSimAG*> {
public:
    // The first operation of the package; nullptr when none. O(log n).
    TviewerSimAG* GetEarliestAGbyPackage(const QString& aPackageID) const;
};
