#pragma once
// The whole-plan passes of the data set: every primary process scheduled backward from its due
// date, every process without suppliers scheduled forward from one start, the latest
// theoretical start of every operation from a backward pass on saved times, and the search
// for the first data conflict of a supply chain. They work on the entities through the
// entities' own scheduling steps (BackwardSchedule, ForwardSchedule, Move) and write their
// progress to the log. Main thread only, and not re-entrant: the passes share the processes'
// visited flags and saved times.

#include "data/base/dataTypes.h"
#include "data/dataServices.h"
#include "foundation/dateTime.h"
#include "foundation/exceptions.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <optional>

class TviewerData;
class TviewerDataAG;
class TviewerDataProzess;
struct TviewerBackwardScheduleArgs;

// Whether fixed operations keep their times in a backward pass.
enum class TviewerDataBackwardForceFixMode {
    vffUseConfig,      // as TConfig.simBackwardKeepFixed says
    vffAlwaysUseFix,   // they keep them
    vffAlwaysIgnoreFix // they move
};

// The arguments of TviewerPlanPasses::BackwardAllPrimary.
struct TviewerBackwardAllPrimaryArgs {
    TDateTime nowTime = 0; // the earliest allowed start; an earlier one is a conflict
    // The processes to schedule, in this order (not owned); nullptr: every non-operation
    // process in ERP-key order.
    const QList<TviewerDataProzess*>* aOrderList = nullptr;
    bool aDoPostProcs = false; // critical paths, resource earliest/latest values and queues
    bool aCallFromSim = false;
    TDateTime aBackwardStartTime = 0; // > 0: every primary process ends here instead
    TviewerDataBackwardForceFixMode aKeepFixed = TviewerDataBackwardForceFixMode::vffUseConfig;
    bool aNeverForwardAndCritical = false; // no push out of the past, no critical paths
    bool aMovePurchaseOrders = false;      // ordered purchases may move
    // Whether a pass from the orders' own dates pushes what lies in the past out of it and lays
    // the plan again; unset: as TConfig.simForwardAfterBackwardSchedule says.
    std::optional<bool> aForwardAfterBackward = std::nullopt;
};

// Finds the first data conflict of a process or below it, depth first in sub-process order.
// A search remembers the answer of every process it has searched, so that suppliers shared by
// several chains are searched once: keep one search only while no process is scheduled anew,
// and start a new one after scheduling. A process reached again on the current path (a cycle
// of requirement links) adds no conflict. Iterative: the depth of the network does not reach
// the call stack. O(links reached) over all calls of one search.
class TviewerChainConflictSearch {
public:
    // Whether testProc or a process below it has a conflict; Conflict receives the first one
    // found (vbcNone when none).
    bool ChainHasConflict(TviewerDataProzess& testProc, TviewerDataConflict& Conflict);

private:
    QHash<const TviewerDataProzess*, TviewerDataConflict> firstConflictBelow_;
};

// The data set in backwardMode for the lifetime of the scope, and out of it afterwards,
// however the scope ends.
class TviewerBackwardModeScope {
public:
    explicit TviewerBackwardModeScope(TviewerData& data);
    ~TviewerBackwardModeScope();
    TviewerBackwardModeScope(const TviewerBackwardModeScope&) = delete;
    TviewerBackwardModeScope& operator=(const TviewerBackwardModeScope&) = delete;

private:
    TviewerData& data_;
};

// The progress of a pass over the processes it schedules, asked between two processes, and the
// planner's cancel.
class TviewerPassProgress {
public:
    virtual ~TviewerPassProgress() = default;
    // A run over total processes begins (a pass may make several).
    virtual void Start(int total) = 0;
    // done processes of the run are scheduled; false when the planner cancelled.
    virtual bool Step(int done) = 0;
};

// A pass stopped because the planner cancelled it. It leaves the plan part-way: the caller puts
// it back (TviewerPassRollback).
class EPassCancelled : public EViewerError {
public:
    EPassCancelled();
};

// The passes over the whole plan of one data set. Each pass reads the settings as they were
// when it started (TviewerSettingsSnapshot).
class TviewerPlanPasses {
public:
    explicit TviewerPlanPasses(TviewerData& data) : data_(data) {}

    // Where the passes report their progress (not owned; nullptr: nowhere, never cancelled).
    void SetProgress(TviewerPassProgress* progress) { progress_ = progress; }

    // Schedules every primary process of the list backward to its target (see the arguments),
    // gives each the first conflict of its chain, and, unless a common end is given or
    // aNeverForwardAndCritical, pushes processes out of the past and runs the pass again.
    // Leaves the data set in backwardMode.
    void BackwardAllPrimary(const TviewerBackwardAllPrimaryArgs& args);
    // Schedules each process of the list backward to end at aEndTime, in list order.
    void BackwardScheduleEach(const QList<TviewerDataProzess*>& processes, TDateTime aEndTime);
    // Every operation's spaetesterTheoretischerStart from a backward pass that ignores
    // fixations; every start, end and setup time and the plan's bounds stay as they were.
    void BackwardAllCalcLatestStart();
    // Schedules every non-operation process without sub-processes, and every first operation
    // of a production order that needs no supply, forward from aStartTime, and the processes
    // these supply after them; backwardMode is off afterwards, also after a failure.
    void ForwardAllProcs(TDateTime aStartTime);

    // ChainHasConflict of a search of its own.
    static bool ChainHasConflict(TviewerDataProzess& testProc, TviewerDataConflict& Conflict);

    // backwardForwardVisited off on every process of the list (and on a production order's
    // operations); without a list on every non-operation process.
    void ResetBackwardForwardScheduled();
    static void ResetBackwardForwardScheduled(const QList<TviewerDataProzess*>& aUseList);
    // dataConflict vbcNone on every process of the list (without a list on every
    // non-operation process), then ResetCriticalSupplies.
    void ResetDataConflicts();
    void ResetDataConflicts(const QList<TviewerDataProzess*>& aUseList);
    // ResetDataConflicts and ResetBackwardForwardScheduled on every non-operation process,
    // gathered once.
    void ResetDataConflictsAndMarks();
    // Empties the critical supplies of every production order and customer-order line, sets
    // every line's delayByCriticalSupply to 0 and every purchase's isCritical off.
    void ResetCriticalSupplies();

private:
    // The corrections after the first backward run: processes without requirements pushed
    // out of the past, the second backward run, and the critical paths.
    void CorrectPastConflicts(const QList<TviewerDataProzess*>& processes,
                              const TviewerBackwardAllPrimaryArgs& args,
                              const TviewerBackwardScheduleArgs& schedule);
    // The critical path of every production order in the past that supplies no other order.
    void MarkCriticalPaths(const QList<TviewerDataProzess*>& processes);
    // Progress of a run over the processes; Step raises EPassCancelled when cancelled.
    void StartRun(qsizetype total);
    void Step(qsizetype done);

    TviewerData& data_;
    TviewerPassProgress* progress_ = nullptr;
};

// Lays a list of operations back to back, the simulation layer's side of the data model's
// arrange service: forward from aStartTime (each starts at the previous one's end with
// tear-down) or backward (each ends where the next one starts). A group is arranged once, at
// its first member, as a whole, unless aIgnoreGroup. With aCancelGap the walk stops at the
// first operation that is not reached by the one before. Fixed operations are unfixed for the
// time of the walk.
class TviewerOperationArranger final : public TviewerArrangeService {
public:
    void ArrangeAGList(TDateTime aStartTime, const QList<TviewerDataAG*>& aAGlist,
                       TviewerArrangeAGListArgs args) override;
};

// The arranger the simulation layer binds to the data model's arrange service; it keeps no
// state and lives as long as the program.
TviewerOperationArranger& SimOperationArranger();
