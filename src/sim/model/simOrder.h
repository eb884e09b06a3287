#pragma once
// A simulated production order: its operations in the model's shared table, and the run state
// the priorities and the order synchronisation give it.

#include "data/base/dataTypes.h"
#include "data/base/ownedList.h"
#include "data/base/smallPointerList.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "foundation/settings/configTypes.h"
#include "sim/model/simProcess.h"

#include <cstddef>
#include <vector>

class TviewerDataAuftrag;
class TviewerSimAG;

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

    bool operator==(const TviewerSimOrderRun&) const VIEWER_DEFAULTED_COMPARISON;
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

class TviewerSimOrderList : public TviewerOwnedList<TviewerSimOrder> {};
