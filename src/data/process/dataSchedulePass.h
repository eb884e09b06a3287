#pragma once
// One backward or forward scheduling pass of processes on this thread: the outermost step
// opens it, the steps it leads to join it. It gathers what the steps leave to the end of the
// pass: the resources whose lanes are rebuilt once, and in a backward pass the latest ends the
// laid processes leave their suppliers. The step that opened a backward pass then lays every
// supplier reachable below it once, after all of its consumers, to the earliest of their ends;
// laying them depth first instead would lay a shared supplier again, with everything below it,
// whenever a later consumer needs it earlier.

#include "data/process/dataProcessMove.h"
#include "foundation/dateTime.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <vector>

class TviewerDataAG;
class TviewerDataAGList;
class TviewerDataProzess;
class TviewerDataRessource;
struct TviewerBackwardScheduleArgs;

// The backward layouts of the operations in one run of backward scheduling over many
// processes. A run lays many operations twice to the same stop: a production order supplies a
// customer order line, which lays it first, and is then a primary process of its own, laid to
// the same due date. A layout reads nothing of the operation's last one, so an operation that
// still lies as its last layout to a stop left it would come out of a new layout to that stop
// unchanged: the record spares that layout. Exact while nothing else in the run changes what a
// layout reads (settings, calendars, work, resources, flags), which holds while the run only
// schedules backward; a run that moves processes in between forgets the record.
class TviewerBackwardLayouts {
public:
    // A record for a run over the whole plan, whose operations it finds by ID in a table
    // without a search; nullptr: a run over a few processes, whose operations it keeps in a
    // hash.
    explicit TviewerBackwardLayouts(const TviewerDataAGList* operations);
    // Something else moved operations: a new run begins.
    void Forget();

    // Whether a layout of the operation to `stop` would leave it as it lies.
    bool StillLaidTo(const TviewerDataAG& operation, TDateTime stop) const;
    // The operation was laid to `stop` and lies as that layout left it.
    void Laid(const TviewerDataAG& operation, TDateTime stop);

private:
    // The stop and the ends a layout left; a start or end changed since says that something
    // else laid or moved the operation.
    struct TLaid {
        TDateTime stop = 0;
        TDateTime start = 0;
        TDateTime end = 0;
    };
    struct TSlot {
        const TviewerDataAG* operation = nullptr; // the first operation of the ID laid
        TLaid laid;
    };
    // The operation's place in the table; byID_.size() when its ID lies outside it.
    std::size_t IndexOf(const TviewerDataAG& operation) const;

    std::vector<TSlot> byID_;
    // The operations outside the table or whose slot another operation of the same ID holds.
    QHash<const TviewerDataAG*, TLaid> others_;
};

// The data set of the process is in backwardMode; a process of no data set never is.
bool InBackwardMode(const TviewerDataProzess& process);

// Processes with a value each, in the order they were added. A step of a pass holds a handful:
// those are searched in place, without an allocation; a table that grows past InPlace indexes
// its entries in a hash and stays O(1) per look-up.
template <class Value> class TviewerProcessTable {
public:
    struct Entry {
        TviewerDataProzess* process = nullptr;
        Value value{};
    };

    // The process's value; nullptr when the table does not hold it.
    Value* Find(const TviewerDataProzess* process) {
        const qsizetype index = IndexOf(process);
        return index < entries_.size() ? &entries_[index].value : nullptr;
    }
    const Value* Find(const TviewerDataProzess* process) const {
        const qsizetype index = IndexOf(process);
        return index < entries_.size() ? &entries_[index].value : nullptr;
    }
    // Adds a process the table does not hold.
    Value& Add(TviewerDataProzess* process, Value value) {
        entries_.append(Entry{process, value});
        if (!indexOf_.isEmpty()) {
            indexOf_.insert(process, entries_.size() - 1);
        } else if (entries_.size() > InPlace) {
            indexOf_.reserve(2 * entries_.size());
            for (qsizetype index = 0; index < entries_.size(); ++index)
                indexOf_.insert(entries_[index].process, index);
        }
        return entries_.back().value;
    }

    qsizetype Size() const { return entries_.size(); }
    Entry& At(qsizetype index) { return entries_[index]; }

private:
    static constexpr qsizetype InPlace = 16;

    // The entry's position; Size() when the table does not hold the process.
    qsizetype IndexOf(const TviewerDataProzess* process) const {
        if (!indexOf_.isEmpty())
            return indexOf_.value(process, entries_.size());
        for (qsizetype index = 0; index < entries_.size(); ++index)
            if (entries_[index].process == process)
                return index;
        return entries_.size();
    }

    QVarLengthArray<Entry, InPlace> entries_;
    QHash<const TviewerDataProzess*, qsizetype> indexOf_; // all entries once more than InPlace
};

class TviewerSchedulePass {
public:
    explicit TviewerSchedulePass(TviewerNetworkPass kind);
    ~TviewerSchedulePass();
    TviewerSchedulePass(const TviewerSchedulePass&) = delete;
    TviewerSchedulePass& operator=(const TviewerSchedulePass&) = delete;

    void RebuildLanesOf(const TviewerDataAG& operation);
    // The supplier is to end no later than latestEnd (the earliest of all such ends counts).
    void Need(TviewerDataProzess* supplier, TDateTime latestEnd);
    // In the step that opened the pass: lays the suppliers reachable below top in topological
    // order, each to the earliest end its laid consumers left it. A supplier none of them needs
    // is not laid; in backwardMode a supplier laid already that ends early enough stays. Where
    // the links form a cycle, the rest is laid with the ends known so far. Each supplier is laid
    // with args, from its last operations. O(links reachable).
    void LaySuppliers(const TviewerDataProzess& top, const TviewerBackwardScheduleArgs& args);

private:
    struct State {
        QSet<TviewerDataRessource*> lanesToRebuild;
        TviewerProcessTable<TDateTime> needs;
    };

    TviewerNestedPass<State> pass_;
};
