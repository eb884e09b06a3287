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

class TviewerDataAG;
class TviewerDataProzess;
class TviewerDataRessource;
struct TviewerBackwardScheduleArgs;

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
        QHash<const TviewerDataProzess*, TDateTime> needs;
    };

    TviewerNestedPass<State> pass_;
};
