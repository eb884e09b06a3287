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

#include "data/base/dataTypes.h"
#include "data/base/entityArena.h"
#include "data/base/ownedList.h"
#include "data/base/recordWhenSet.h"
#include "data/base/smallPointerList.h"
#include "data/dataServices.h"
#include "data/operation/dataOperation.h"
#include "data/process/dataProcess.h"
#include "data/resource/dataResource.h"
#include "foundation/dateTime.h"
#include "foundation/settings/configTypes.h"
#include "sim/events/simEvents.h"
#include "sim/events/simQueue.h"

#include <QHash>
#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class TviewerData;
class TviewerDataAG;
class TviewerDataAGLohnfertigung;
class TviewerDataAuftrag;
class TviewerDataPaket;
class TviewerDataProzess;
class TviewerDataVolume;
class TviewerResourceChangeBatch;
class TviewerSim;
class TviewerSimAG;
class TviewerSimAGList;
class TviewerSimOrder;
class TviewerSimResource;

// --- Processes ----------------------------------------------------------------------------

// What a run changes of a simulated process. Each class of the model keeps its run state in a
// struct of its own with the values of a fresh model, so that a reset for a repeated run
// assigns fresh structs and cannot miss a field.
struct TviewerSimProcessRun {
    // The count first and the flags behind it, so that the struct leaves room for the process's
    // kind before the pointers that follow.
    int subProcReadyCount = 0;
    bool isDone = false;      // finished in the run
    bool simBackward = false; // moved by SetNewEndTime

    bool operator==(const TviewerSimProcessRun&) const = default;
};

// The processes a simulated process is linked to on one side (UpperProcs, SubProcs), in the
// order they were linked. Most linked processes have one on a side, which the list holds in
// place.
class TviewerSimProcessList {
public:
    using value_type = TviewerSimProcess*;
    using const_iterator = TviewerSmallPointerList<TviewerSimProcess>::const_iterator;

    bool isEmpty() const { return items_.isEmpty(); }
    qsizetype count() const { return items_.size(); }
    qsizetype size() const { return count(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    void append(TviewerSimProcess* process) { items_.append(process); }

    static const TviewerSimProcessList none;

private:
    TviewerSmallPointerList<TviewerSimProcess> items_;
};

inline const TviewerSimProcessList TviewerSimProcessList::none;

// Both sides of a process's links. Most processes have none: the record is made with the first
// link.
struct TviewerSimProcessLinks {
    TviewerSimProcessList upper; // whose requirements this one covers
    TviewerSimProcessList sub;   // that cover this one's requirements
};

// A simulated process. Instances of the base class itself stand for purchases, transfers,
// project information processes and purchases that replace subcontracted operations.
class TviewerSimProcess : public TviewerSimCounterpart, public TviewerSimProcessRun {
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
    // The processes whose requirements this one covers, and those that cover its own.
    const TviewerSimProcessList& UpperProcs() const {
        const TviewerSimProcessLinks* links = links_.Made();
        return links ? links->upper : TviewerSimProcessList::none;
    }
    const TviewerSimProcessList& SubProcs() const {
        const TviewerSimProcessLinks* links = links_.Made();
        return links ? links->sub : TviewerSimProcessList::none;
    }

    // The counterpart's side for the data model: only operations are fixed or have times to
    // zeroise.
    bool simFix() const override;
    void ZeroizeTimePreSim() override;
    void RestoreTimesAfterSim() override;

    // --- Start and end of a run (simInit.cpp, simFinalize.cpp) -----------------------------

    // The earliest the process can be delivered when its sub-processes run as simulated
    // (an order stores it in earliestPossibleDeliveryDate).
    TDateTime CalcEarliestPossibleDelivery(const TviewerSim& sim);
    // Moves a purchase, transfer or project process to end at or before setTime, and its
    // non-operation sub-processes with it; a moved process only moves earlier.
    void SetNewEndTime(TDateTime setTime);

protected:
    enum class TKind : quint8 { Process, Order, AG };

private:
    // In the room the run state leaves before origProc, in the object's first cache line: an
    // event asks its process for its kind before the handler reads anything else of it.
    const TKind kind_;

public:
    TviewerDataProzess* origProc = nullptr; // cleared when the data process is destroyed

private:
    TviewerRecordWhenSet<TviewerSimProcessLinks> links_;

protected:
    TviewerSimProcess(TKind kind, TviewerDataProzess* aOrigProc);
};

// The operations of a simulated order, read like a const QList. They lie in the model's
// TviewerSimOrderAGTable, each order's side by side, so that an order keeps no block of its
// own.
class TviewerSimOrderAGs {
public:
    using value_type = TviewerSimAG*;
    using const_iterator = TviewerSimAG* const*;
    using iterator = const_iterator;

    const_iterator begin() const { return first_; }
    const_iterator end() const { return first_ + count_; }
    qsizetype size() const { return count_; }
    qsizetype count() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    bool empty() const { return isEmpty(); }
    TviewerSimAG* operator[](qsizetype index) const { return first_[index]; }
    // The operation at index; nullptr outside the list.
    TviewerSimAG* value(qsizetype index) const {
        return index >= 0 && index < count_ ? first_[index] : nullptr;
    }

private:
    friend class TviewerSimOrderAGTable;
    TviewerSimAG* const* first_ = nullptr;
    qsizetype count_ = 0;
};

// The block that holds the operations of every order of a model, allocated once at its size
// while the model is built; each order's list is a stretch of it.
class TviewerSimOrderAGTable {
public:
    // Makes room for `count` operations; the lists handed out before are gone.
    void Reset(std::size_t count);
    // Appends the operation to the list, which is empty or the one appended to last. Raises
    // std::logic_error when the block has no room left behind the list.
    void Append(TviewerSimOrderAGs& list, TviewerSimAG* ag);

private:
    std::vector<TviewerSimAG*> entries_;
};

struct TviewerSimOrderRun {
    double basePrio = 0; // the operations' priorities derive from it
    // The most urgent priority passed down to the order so far, or a secondary order's
    // delivery date.
    double comparePrio = 0;
    TviewerSimAG* skippedTillAG = nullptr; // last operation of the leading chain passed over
    TDateTime latestLastAGend = 0;
    TDateTime earliestExeTime = 0; // 0: none
    TDateTime earliestPossibleDeliveryDate = 0;
    TDateTime startSyncAfterBackwardSched = 0; // found by the backward pass
    // The small fields last and together, so that they need no padding between them.
    int lastAGdone = 0; // finished operations without successors
    TviewerEarliestExeReason earliestExeReason = TviewerEarliestExeReason::veeNone;
    bool hasAGwithEffectiveSupply = false;
    bool simFix = false; // the data order is fixed
    bool backwardScheduled = false;
    bool allowFrozenZone = true; // its operations may be frozen in a frozen zone

    bool operator==(const TviewerSimOrderRun&) const = default;
};

// A simulated production order.
class TviewerSimOrder : public TviewerSimProcess, public TviewerSimOrderRun {
public:
    using TviewerSimOrderRun::simFix; // the field, not the counterpart's question
    explicit TviewerSimOrder(TviewerDataAuftrag* aOrigOrder);

    TviewerDataAuftrag* origOrder() const;

    // --- Start of a run (simInit.cpp) -------------------------------------------------------

    // The synchronised earliest start from the lead time up to the order's target date.
    void CalcEarliestExe(TviewerUseShiftMode useShift, double daysAdd, double factor);
    // Whether the order's operations may be frozen; a refusal passes to the upper orders.
    void SetAllowFrozenZone(TDateTime checkTime);
    // Schedules the suppliers of each operation backward to end at its start (those of an
    // order without operations to end at endTime), conflicts counted from simStart, and fixes
    // the operations of the sub-orders below for the run (simPasses.cpp).
    void BackwardScheduleSubOrder(TDateTime endTime, TDateTime simStart);

    // First, in the room the run state leaves at its end.
    int lastAGcount = 0;    // operations without successors; 1 for an order without operations
    TviewerSimOrderAGs AGs; // in the order of the data order's operation list
    // Operations without predecessors, and successors of replaced subcontracted operations:
    // mostly one.
    TviewerSmallPointerList<TviewerSimAG> firstAGs;
};

// A model holds one per order of the plan: it stays within the allocator's 128-byte class.
static_assert(sizeof(TviewerSimOrder) <= 128 || sizeof(void*) != 8);

// The resources a requirement may take, in preference order, read like a const QList. Most
// requirements of a model may take one resource alone, or one of a few lists that many
// operations have: the list lies in a block that every requirement with the same resources
// shares, counted, and each requirement keeps a pointer to it.
class TviewerSimResourceChoice {
public:
    using TList = QList<TviewerSimResource*>;
    using const_iterator = TList::const_iterator;

    TviewerSimResourceChoice() = default;
    // A block of its own for the list, shared with the copies of this choice.
    TviewerSimResourceChoice(TList resources);
    TviewerSimResourceChoice(std::initializer_list<TviewerSimResource*> resources)
        : TviewerSimResourceChoice(TList(resources)) {}
    TviewerSimResourceChoice(const TviewerSimResourceChoice& other) : block_(other.block_) {
        if (block_)
            ++block_->users;
    }
    TviewerSimResourceChoice(TviewerSimResourceChoice&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)) {}
    TviewerSimResourceChoice& operator=(TviewerSimResourceChoice other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~TviewerSimResourceChoice() { Release(); }

    const TList& List() const { return block_ ? block_->resources : None(); }
    operator const TList&() const { return List(); }

    const_iterator begin() const { return List().begin(); }
    const_iterator end() const { return List().end(); }
    qsizetype size() const { return List().size(); }
    qsizetype count() const { return List().size(); }
    bool isEmpty() const { return List().isEmpty(); }
    TviewerSimResource* first() const { return List().first(); }
    TviewerSimResource* operator[](qsizetype index) const { return List()[index]; }
    TviewerSimResource* value(qsizetype index) const { return List().value(index); }
    bool contains(const TviewerSimResource* resource) const { return List().contains(resource); }

private:
    struct TBlock {
        TList resources;
        int users = 1;
    };
    static const TList& None();
    void Release() {
        if (block_ && --block_->users == 0)
            delete block_;
    }

    TBlock* block_ = nullptr; // nullptr: none
};

// Hands out one choice per distinct list of resources while a model is built, so that the
// requirements with the same possible resources share one block.
class TviewerSimResourceChoices {
public:
    TviewerSimResourceChoice Get(const TviewerSimResourceChoice::TList& resources);

private:
    QHash<TviewerSimResourceChoice::TList, TviewerSimResourceChoice> known_;
};

struct TviewerSimRequiredResourceRun {
    TviewerSimResource* workingRes = nullptr;    // nullptr until chosen
    TviewerSimResource* firstPlaceRes = nullptr; // found by the last free-resource search
    // Volume its operation booked on workingRes until it ends; freed at the end exactly.
    double volumeHeld = 0;
    // Last, so that the requirement's own flag takes the room behind it.
    bool firstIsAvailNow = false;

    bool operator==(const TviewerSimRequiredResourceRun&) const = default;
};

// One resource requirement of a simulated operation. The operation holds it in its list of
// requirements and hands itself to the requirement's searches.
class TviewerSimRequiredResource : public TviewerSimRequiredResourceRun {
private:
    friend class TviewerSimRequiredResourceList;
    // It is the requirement a list holds in place (TviewerSimRequiredResourceList::first_).
    bool heldInPlace_ = false;

public:
    // Shared with the other requirements that may take the same resources.
    TviewerSimResourceChoice possibleResources;
    TviewerSimResource* ResourcePreSim = nullptr; // the resource it had before the run

    // --- Free-resource search (simResource.cpp) -----------------------------------------
    // `owner` is the operation whose requirement this is.

    // Looks for the possible resource the owner operation can start on now, else the one that
    // frees first: sets firstPlaceRes and firstIsAvailNow. With aCheckFirstPlaces a resource
    // whose queue is headed by another operation does not count as free. Returns currTime, the
    // time that resource frees, or 0 when none.
    TDateTime SetNextFreeRes(const TviewerSimAG& owner, bool aCheckFirstPlaces, TDateTime currTime);
    // Whether a possible resource can take the owner operation at its queue head now.
    bool SetFirstPlaceRes(const TviewerSimAG& owner, TDateTime currTime) {
        return SetNextFreeRes(owner, true, currTime) > 0;
    }
    // Whether SetFirstPlaceRes refuses the owner before it looks at any queue or capacity
    // record (ClosedToOwnerByFirstPlaces); clears the search's result as it would then.
    bool RefusesByFirstPlaces(const TviewerSimAG& owner);

private:
    // Whether no possible resource can be open to the owner when only queue heads may take a
    // free resource: it heads no queue, and every possible resource is limited and holds no
    // capacity for particular operations. Looks at no queue and no capacity record.
    bool ClosedToOwnerByFirstPlaces(const TviewerSimAG& owner) const;
};

// The requirements of an operation, owned, in the order they were added. The first, which most
// operations need alone, lies in the list itself, so that the model build allocates nothing for
// an operation with one requirement; a second one makes a block of pointers to the further
// ones, each in a block of its own. The list is part of every simulated operation, so
// it stays small. A requirement keeps its address while the list holds it.
class TviewerSimRequiredResourceList {
public:
    // Steps through the requirements by index: O(1) per step.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TviewerSimRequiredResource*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TviewerSimRequiredResource*;

        const_iterator() = default;
        const_iterator(const TviewerSimRequiredResourceList* list, int index)
            : list_(list), index_(index) {}
        TviewerSimRequiredResource* operator*() const { return list_->At(index_); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const TviewerSimRequiredResourceList* list_ = nullptr;
        int index_ = 0;
    };

    TviewerSimRequiredResourceList() = default;
    TviewerSimRequiredResourceList(const TviewerSimRequiredResourceList&) = delete;
    TviewerSimRequiredResourceList& operator=(const TviewerSimRequiredResourceList&) = delete;

    int Count() const {
        return further_ ? 1 + static_cast<int>(further_->size()) : first_.heldInPlace_ ? 1 : 0;
    }
    bool IsEmpty() const { return !first_.heldInPlace_; }
    // Out of range raises std::out_of_range.
    TviewerSimRequiredResource* operator[](int index) const {
        if (index < 0 || index >= Count())
            OutOfRange();
        return At(index);
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Count()}; }

    // Appends a new requirement and returns it.
    TviewerSimRequiredResource* Add();
    // Frees every requirement.
    void Clear();
    // Whether some requirement had the resource before the run.
    bool IsResPreSim(const TviewerSimResource* aResource) const {
        return std::any_of(begin(), end(), [aResource](const TviewerSimRequiredResource* req) {
            return req->ResourcePreSim == aResource;
        });
    }

private:
    [[noreturn]] static void OutOfRange();

    // The requirement at a valid index. The list hands out its requirements for changing, like
    // those it holds in blocks of their own.
    TviewerSimRequiredResource* At(int index) const {
        return index == 0 ? const_cast<TviewerSimRequiredResource*>(&first_)
                          : (*further_)[static_cast<std::size_t>(index - 1)].get();
    }

    TviewerSimRequiredResource first_; // in use while heldInPlace_
    // All but the first; made with the second requirement.
    std::unique_ptr<std::vector<std::unique_ptr<TviewerSimRequiredResource>>> further_;
};

// The run state of the successor chains and common starts, which few operations are part of:
// kept in the operation's seldom record, made on the first write that changes a field.
struct TviewerSimAGChain {
    TDateTime maxAllowedTime = 0;         // latest start a successor chain allows
    TDateTime latestStartWithoutMove = 0; // before the chain predecessor must move
    // The first failed planning of the chain it starts or of its common start; a condition that
    // never fits is given up, and the operation is planned without it.
    TDateTime planningFailedSince = 0;

    bool operator==(const TviewerSimAGChain&) const = default;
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

    bool operator==(const TviewerSimAGSeldomRun&) const = default;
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

    bool operator==(const TviewerSimAGRun&) const = default;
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
// what a reset gives the operation back, which only a repeated run reads: in a block of its
// own, so that the operations stay small, and not at all while the simulation builds each
// model for one run (TviewerSim::oneRunPerBuild). Operations are only appended.
class TviewerSimAGList : private TviewerOwnedList<TviewerSimAG> {
public:
    // What a reset gives an operation back: its data operation's start and end before the run,
    // and the priority it was built with.
    struct TOrigin {
        TDateTime start = 0;
        TDateTime resultEndTime = 0;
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
    std::vector<TOrigin> origins_; // one per operation, in list order
};

class TviewerSimOrderList : public TviewerOwnedList<TviewerSimOrder> {};

// Setup operations that are not fixed, sorted by package (CompareOpenSetupAGsByPackage).
class TviewerSimOpenSetupAGList : public QList<TviewerSimAG*> {
public:
    // The first operation of the package; nullptr when none. O(log n).
    TviewerSimAG* GetEarliestAGbyPackage(const QString& aPackageID) const;
};

// --- Resources ----------------------------------------------------------------------------

// What a start books on a volume-based resource: volume held until the operation ends, and
// volume reserved for its first day only (freed by an etAGVolumeClear event).
struct TviewerSimVolumeBooking {
    double untilEnd = 0;
    std::optional<double> forOneDay;
};

struct TviewerSimResourceRun {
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
    // Setup times after setupTimeCacheOf, by operation, while it stays the compare operation.
    const TviewerSimAG* setupTimeCacheOf = nullptr;
    QHash<const TviewerSimAG*, TDateTime> setupTimeCache;
    bool frozenZoneActive = false;
    TviewerFrozenMode frozenMode = TviewerFrozenMode::vfmKeepComplete;
    TDateTime lastAGdoneTime = 0; // 0: none
    double lastLeistungsgrad = 0;
    TDateTime lastCheckRemainTime = 0;
    bool lastCheckRemainIsActive = true;
    TDateTime nextActiveTime = 0;
    TDateTime lastEventNextActiveTime = 0;
    bool calendarEnded = false; // its calendar gives no more working time (reported once)
    // The calendar's last answer (statusKnown), asked at statusAskedAt: it stands for the
    // checks that follow until the calendar turns, as the calendar does not change during a
    // run.
    bool statusKnown = false;
    TDateTime statusAskedAt = 0;
    TviewerCalendarStatus status;
    TDateTime nextAGdone = 0;
    int nextAGdoneCount = 1;
    double nextAGdoneVolumeNeed = 0;
    int usedFixedCapa = 0;
    double usedFixedVolume = 0;
    QList<TviewerDataAG*> allowOnlyAGList; // capacity held for these (tools kept for successors)
    TDateTime usedCapaListStart = 0;       // time and limit usedCapaList was computed for
    TDateTime usedCapaListStop = 0;
    bool usedCapaListValid = false;            // false once running or fixed operations changed
    TviewerSimQueueSetupList setupQueue;       // queue positions by setup time
    TviewerSimAGdoneList AGdoneList;           // running operations by end
    TviewerSimPackageStartList AGgroupsStarts; // start of each running package
    // The combination of a shared alternative list that takes this resource (nullptr: none),
    // by list: operations share a few lists, which do not change during a run. Most resources
    // meet one list and the busiest a few dozen, so a short list searched in place serves them
    // in a fraction of a hash's memory (its first block alone holds 48 entries).
    mutable std::vector<std::pair<const TviewerDataAltResList*, const TviewerDataAltRes*>>
        altTimesByList;

    bool operator==(const TviewerSimResourceRun&) const = default;
};

// A simulated resource, one per data resource (in an arrange run only for the resources to
// arrange).
class TviewerSimResource : public TviewerSimResourceRun {
public:
    TviewerSimResource(TviewerDataRessource* aOrigResource, TviewerSim* aOwnerSim);
    // Leaves RessourceInSim of its data resource.
    ~TviewerSimResource();
    TviewerSimResource(const TviewerSimResource&) = delete;
    TviewerSimResource& operator=(const TviewerSimResource&) = delete;

    TviewerDataRessource* origResource = nullptr; // cleared when the data resource is destroyed
    TviewerSim* ownerSim = nullptr;
    TDateTime frozenDays = 0;               // length of its frozen zone
    TviewerDataParallelAGList usedCapaList; // lanes of the running operations, emptied by a reset
    TviewerSimQueue Queue{*this};           // owns its positions, emptied by a reset
    // This resource alone: the choice of every requirement that can take only this one, so
    // that the model build allocates nothing for each of them.
    const TviewerSimResourceChoice alone{this};

    // --- Calendar, capacity and volume (simResource.cpp) ------------------------------------

    // Whether it works at searchTime, and in endShift until when. A resource that keeps a
    // remaining working time or wants operations within one working period does not start
    // work too close to the end of the period.
    bool GetStatusByTime(TDateTime& endShift, TDateTime searchTime);
    // Whether at least `window` days (0: Restarbeitszeit plus a day at the efficiency) of the
    // working period at searchTime remain after Restarbeitszeit; recomputes the period
    // (lastCheckRemainTime, nextActiveTime) when searchTime leaves it.
    bool CheckRemainTime(TDateTime window, TDateTime searchTime);
    // Whether the operation, started at aSearchTime, fits into the working period (within its
    // tolerance, then ignoring shifts). Sets its data operation's ignoreShifts and
    // completeTooLong.
    bool CheckCompleteAGactive(TviewerSimAG& aCheckAG, bool aUseSetupTime, TDateTime aSearchTime);
    // The longest setup plus processing time among the queued operations, at the efficiency.
    TDateTime GetMaxProcessTimeInQueue() const;
    // Whether aVolumeNeed fits beside the volume in use (less aSubVolume) under a hard limit.
    bool CheckVolumeHardLimit(double aSubVolume, double aVolumeNeed) const;
    // Whether CheckVolumeHardLimit limits anything now.
    bool HasVolumeHardLimit() const;
    // Books the volume of an operation starting now on a volume-based resource: as capacity,
    // spread over its days, or its whole need for one day as far as the period gives it (the
    // rest carried over).
    TviewerSimVolumeBooking BookVolume(const TviewerDataAG& data, TDateTime currTime);
    // A day's reservation ends: its volume is freed and as much carry-over as the period takes
    // is booked (the part booked for one day, if any); a check when volume is free.
    std::optional<double> ClearReservation(double reservedVolume, TDateTime currTime);
    // Makes currentVolume the volume period at searchDate.
    void UpdateCurrentVolume(TDateTime searchDate);
    // The units (or with aWantVolume the volume) that fixed operations not yet started need
    // in [searchStart, searchStop] beyond what is counted already at currTime (0: nothing).
    double GetMaxFixParallelByTime(bool aWantVolume, TDateTime searchStart, TDateTime searchStop,
                                   TDateTime currTime) const;
    // A fixed operation started: its own entry leaves the data resource's fixed list.
    void RemoveStartedFixedAG(const TviewerDataAG& startedAG);
    // A start that failed hands back the unit and the volume it held; the resource is checked
    // again at once, so that it does not stay idle with work waiting.
    void HandBackCapacity(double heldVolume, TDateTime currTime);
    // A resource check of this resource at the time.
    void AddCheck(TDateTime at);
    // A check where the calendar turns (endShift) for a resource that does not work at
    // currTime. A calendar that turns no more after currTime, or only beyond the run's horizon,
    // gives no working time any more: no check then, so that the run ends, and the log says so
    // once; the queued operations stay unplanned.
    void CheckAtCalendarTurn(TDateTime endShift, TDateTime currTime);

    // --- Capacity lanes of the special planning (simCapaLanes.cpp) ---------------------------
    // usedCapaList holds the lanes of the running operations and of the fixed ones not started
    // yet. It is computed for a time and a limit and kept while neither list changes, so that
    // the planners of one resource check share it.

    // Computes the lanes of the operations that do not end before `at` and (limit not 0) do
    // not start after limit; an unlimited resource has none.
    void RecalcUsedCapaList(TDateTime at, TDateTime limit);
    // Recomputes the lanes unless they hold at least what RecalcUsedCapaList(at, limit) gives.
    void EnsureUsedCapaList(TDateTime at, TDateTime limit);
    // The running or fixed operations changed: the lanes must be computed again.
    void InvalidateUsedCapaList() { usedCapaListValid = false; }
    // The end of the first stretch of full lanes that does not end before `at` (a gap between
    // lanes ends it); 0 when there is none.
    TDateTime GetFreeCapaEnd(TDateTime at);
    // The start of the first full lane after `at` that starts no later than limit; 0 when none
    // (always with limit 0).
    TDateTime GetNextFullCapaStart(TDateTime limit, TDateTime at);
    // The earliest start h >= start at which AG, laid over this resource's calendar, meets no
    // lane that `placed` more operations would fill, and (latest not 0) h <= latest. AG is
    // left laid at the start found. False when there is none.
    bool FitAGInCapa(TviewerSimAG& AG, int placed, TDateTime latest, TDateTime start);
    // Joins the data operation to the fixed operations of the data resource, in start order,
    // and computes their lanes again.
    void AddFixedAG(TviewerDataAG& ag);
    // Lays the data operation forward from start over this resource's calendar.
    void LayFrom(TviewerDataAG& ag, TDateTime start);
    // Whether the operation, as laid, meets a lane that is full without it (lanes at `at`).
    bool MeetsFullLane(const TviewerDataAG& ag, TDateTime at);

    // --- Selection of the next operation (simSelection.cpp) --------------------------------

    // The operation the resource offers next at searchTime, skipping `skip` candidates: the
    // queue head, or under setup optimisation the next of its package or of its chain of
    // smallest setup times. index receives its queue index, or -1 for an open setup operation.
    // skip may be reset to 0 when a setup chain starts again.
    TviewerSimAG* SelectNextAG(int& skip, int& index, TDateTime searchTime);
    // The queue position with the smallest setup time after compareAG; nullptr for an empty
    // queue. rebuild fills setupQueue anew, ordered by setup time.
    TviewerSimQueuePos* BuildSetupQueue(TviewerSimAG* compareAG, bool rebuild);
    // The setup time of AG after previous by the setup matrices (previous nullptr: after the
    // resource's start values), in days.
    double CalcMatrixSetupTime(TviewerSimAG& AG, TviewerSimAG* previous);
    // Gives AG the setup time it has after compareAG on this resource.
    void SetSetupTimeForCompare(TviewerSimAG& AG, TviewerSimAG* compareAG);
    // The operation that opens AG's package: an open setup operation of the package (index
    // := -1), else AG with the setup time of a package start.
    TviewerSimAG* OpenPackage(TviewerSimAG& AG, int& index);
    // Binds a finished package to the resource for simSetupOptRecentDays.
    void AddRecentGroup(TviewerDataPaket* package, TDateTime time);
    // Whether every selection round at searchTime takes the candidate at its index and gives
    // it the same times whatever resource ran before (SelectPlain without matrices, setup
    // optimisation, working-period fit, reserved capacity or hard volume limit): a refused
    // candidate whose times a round left unchanged is then refused again in the same way.
    bool SelectsPlainly(TDateTime searchTime) const;
    // The combination whose times a selection round on this resource gives AG; nullptr when
    // none. Kept at the queue position.
    const TviewerDataAltRes* AltTimesAt(TviewerSimQueuePos& pos) const;
    // Whether the operation at pos still holds the times a round on this resource gives it.
    bool HoldsPlainTimes(TviewerSimQueuePos& pos) const;
    // The round at pos was refused at the free-resource search: its operation holds the times
    // a round gives it here.
    void RememberPlainTimes(TviewerSimQueuePos& pos) const;

private:
    // The first lane from index `from` on that ag, as laid, meets and that `placed` more
    // operations fill (capacity q); nullptr when none.
    const TviewerDataParallelAG* FirstFullMeeting(int from, int placed, int q,
                                                  const TviewerDataAG& ag) const;
    // The steps of SelectNextAG.
    bool HoldsCapacityForReserved(TDateTime searchTime) const;
    TviewerSimAG* FirstReservedAG(int& index, TDateTime searchTime);
    bool SetupOptimisationApplies() const;
    double HeadPrio() const;
    TviewerSimAG* SelectInSetupChain(int& skip, int& index, TDateTime searchTime);
    TviewerSimAG* SelectInPackage(int& skip, int& index, bool& resetSetup, TDateTime searchTime);
    TviewerSimAG* SelectPlain(int skip, int& index, TDateTime searchTime);
    // The queue index of the wanted-th operation of the package that may join it; -1 when none.
    int FindPackageCandidate(const TviewerDataPaket& package, int wanted, bool withinMinimum,
                             TDateTime searchTime);
    // The first queued operation from `from` on that fits the working period when the resource
    // asks for it; index receives its queue index.
    TviewerSimAG* FirstStartableFrom(int from, int& index, TDateTime searchTime);
    // Whether the chosen setup time goes into SetupCostsFromSim instead of t_r.
    bool KeepsSetupTimeOfItsOwn(const TviewerSimAG& AG) const;
    void StartSetupChain(TDateTime searchTime);
    // Gives AG (at the queue index, or -1) the times of its combination on this resource.
    void GiveAlternativeTimes(TviewerSimAG& AG, int index, bool resetSetup);
    const TviewerDataAltRes* AltTimesOf(const TviewerDataAG& data) const;
    // The setup time of AG after compareAG as the setup mode counts it; `unchanged` in modes
    // without setup times.
    TDateTime SetupTimeAfter(TviewerSimAG* compareAG, TviewerSimAG& AG, TDateTime unchanged);
    // Lays `window` days of work from searchTime over the calendar and keeps where the working
    // period ends (lastCheckRemainTime, lastCheckRemainIsActive) and where work begins again.
    void MeasureWorkingPeriod(TDateTime window, TDateTime searchTime);
};

// Bounds the selection loop of a resource check: a setup chain that starts again resets the
// skip counter, so the loop counts its rounds and stops after twice the queue length (and at
// least a few rounds) with an error line in the log.
class TviewerSimSelectionCap {
public:
    explicit TviewerSimSelectionCap(const TviewerSimResource& resource);
    // Counts a round; false, after the error line, when the loop has had its rounds. Inline:
    // a selection loop counts a round for every queued operation it passes over.
    bool NextRound() {
        if (roundsLeft_ <= 0)
            return Exhausted();
        --roundsLeft_;
        return true;
    }
    // Whether NextRound would count another round without the error line.
    bool HasRoundsLeft() const { return roundsLeft_ > 0; }

private:
    // A round past the cap: the error line, the first time.
    bool Exhausted();

    const TviewerSimResource& resource_;
    int roundsLeft_;
};

class TviewerSimResourceList : public TviewerOwnedList<TviewerSimResource> {};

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
