#pragma once
// A simulated process: the base of every object the event loop plans, with its links to the
// processes it supplies and to those that supply it, and the run state it keeps.

#include "data/base/recordWhenSet.h"
#include "data/base/smallPointerList.h"
#include "data/dataServices.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"

#include <QtGlobal>

class TviewerDataProzess;
class TviewerSim;
class TviewerSimAG;
class TviewerSimOrder;
class TviewerSimProcess;

// What a run changes of a simulated process. Each class of the model keeps its run state in a
// struct of its own with the values of a fresh model, so that a reset for a repeated run
// assigns fresh structs and cannot miss a field.
struct TviewerSimProcessRun {
    // The count first and the flags behind it, so that the struct leaves room for the process's
    // kind before the pointers that follow.
    int subProcReadyCount = 0;
    bool isDone = false;      // finished in the run
    bool simBackward = false; // moved by SetNewEndTime

    bool operator==(const TviewerSimProcessRun&) const VIEWER_DEFAULTED_COMPARISON;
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
