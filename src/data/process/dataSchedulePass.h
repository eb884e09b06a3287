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
