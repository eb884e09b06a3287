// The whole-plan passes: backward, forward and latest-start passes, the conflict search of a
// chain, the resets the passes share, and the arrangement of operation lists.

#include "sim/passes/planPasses.h"

#include "data/data.h"
#include "data/process/dataSchedulePass.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "sim/simSettings.h"

#include <vector>

namespace {

QList<TviewerDataProzess*> AsProcesses(const QList<TviewerDataProzessKeinAG*>& nonOperations) {
    return {nonOperations.begin(), nonOperations.end()};
}

// Every process that is not an operation, in the order the passes schedule them.
QList<TviewerDataProzess*> AllNonOperationProcesses(const TviewerData& data) {
    return AsProcesses(data.CreateNonAGprocList(true));
}

// The same processes in no particular order, for a reset that clears a mark on each.
QList<TviewerDataProzess*> NonOperationProcessesToReset(const TviewerData& data) {
    return AsProcesses(data.NonAGprocsInListOrder(true));
}

void LogPassInfo(const char* germanText) {
    viewerLog().AddMessageInfo(Translate(QString::fromUtf8(germanText)));
}

bool KeepsFixedTimes(TviewerDataBackwardForceFixMode mode) {
    return (SimSettings().simBackwardKeepFixed ||
            mode == TviewerDataBackwardForceFixMode::vffAlwaysUseFix) &&
           mode != TviewerDataBackwardForceFixMode::vffAlwaysIgnoreFix;
}

// The end a primary process is scheduled back to.
TDateTime TargetEnd(const TviewerDataProzess& process, const TviewerBackwardAllPrimaryArgs& args) {
    if (args.aBackwardStartTime > 0)
        return args.aBackwardStartTime;
    const TviewerDataProzessKeinAG* nonOperation = process.AsNonOperation();
    if (nonOperation && nonOperation->Vergleichstermin > 0)
        return nonOperation->Vergleichstermin;
    return args.nowTime;
}

// Moves the process by the time it starts before nowTime; nothing when it does not.
void MoveOutOfPast(TviewerDataProzess& process, TDateTime nowTime, bool keepFixed) {
    if (!BeforeMillisecond(process.StartIst, nowTime))
        return;
    process.Move({.settings = SimSettings(),
                  .diffTime = nowTime - process.StartIst,
                  .keepFixed = keepFixed});
}

// A process without requirements that starts in the past is pushed out of it: a production
// order by its operations without predecessors, any other process itself.
void PushOutOfPast(TviewerDataProzess& process, TDateTime nowTime, bool keepFixed) {
    const TviewerDataAuftrag* order = process.AsProductionOrder();
    if (!order) {
        MoveOutOfPast(process, nowTime, keepFixed);
        return;
    }
    const QList<TviewerDataAG*> operations = order->AGs();
    for (TviewerDataAG* operation : operations)
        if (operation->predAGList().isEmpty())
            MoveOutOfPast(*operation, nowTime, keepFixed);
}

// Starts the forward pass at a process: a process without sub-processes as a whole; a
// production order with sub-processes at its first operations that need no supply. No supplier
// reaches those, so without this start they would keep their old times while the supplied
// operations after them are laid, and their successors would start before them.
void StartForward(TviewerDataProzess& process, TDateTime aStartTime) {
    if (!process.HasSubProcs()) {
        process.ForwardSchedule(aStartTime, SimSettings());
        return;
    }
    const TviewerDataAuftrag* order = process.AsProductionOrder();
    if (!order)
        return;
    for (TviewerDataAG* operation : order->AGs())
        if (operation->predAGList().isEmpty() && !operation->HasSubProcs())
            process.ForwardScheduleFromAG(aStartTime, operation, SimSettings());
}

// A process on the path of the conflict search and the sub-processes still to search.
struct TSearchFrame {
    const TviewerDataProzess* process = nullptr;
    QList<TviewerDataProzess*> subs;
    qsizetype next = 0;
};

} // namespace

EPassCancelled::EPassCancelled()
    : EViewerError(Translate(QStringLiteral("Die Terminierung wurde abgebrochen."))) {}

void TviewerPlanPasses::StartRun(qsizetype total) {
    if (progress_)
        progress_->Start(int(total));
}

void TviewerPlanPasses::Step(qsizetype done) {
    if (progress_ && !progress_->Step(int(done)))
        throw EPassCancelled();
}

TviewerBackwardModeScope::TviewerBackwardModeScope(TviewerData& data) : data_(data) {
    data_.backwardMode = true;
}

TviewerBackwardModeScope::~TviewerBackwardModeScope() {
    data_.backwardMode = false;
}

// --- Conflict of a chain ------------------------------------------------------------------

bool TviewerChainConflictSearch::ChainHasConflict(TviewerDataProzess& testProc,
                                                  TviewerDataConflict& Conflict) {
    std::vector<TSearchFrame> path;
    QSet<const TviewerDataProzess*> onPath;
    Conflict = TviewerDataConflict::vbcNone;
    // Whether the answer of the process is known at once (in Conflict); otherwise it joins
    // the path to be searched.
    auto answeredAtOnce = [&](const TviewerDataProzess& process) {
        if (process.dataConflict != TviewerDataConflict::vbcNone) {
            Conflict = process.dataConflict;
            return true;
        }
        if (const auto memo = firstConflictBelow_.constFind(&process);
            memo != firstConflictBelow_.constEnd()) {
            Conflict = *memo;
            return true;
        }
        if (onPath.contains(&process)) {
            Conflict = TviewerDataConflict::vbcNone;
            return true;
        }
        path.push_back({&process, process.SubProcesses()});
        onPath.insert(&process);
        return false;
    };

    if (answeredAtOnce(testProc))
        return Conflict != TviewerDataConflict::vbcNone;
    while (!path.empty()) {
        TSearchFrame& frame = path.back();
        if (frame.next < frame.subs.size()) {
            const TviewerDataProzess* sub = frame.subs[frame.next++];
            if (answeredAtOnce(*sub) && Conflict != TviewerDataConflict::vbcNone)
                break;
            continue;
        }
        firstConflictBelow_.insert(frame.process, TviewerDataConflict::vbcNone);
        onPath.remove(frame.process);
        path.pop_back();
    }
    // Every process still on the path found nothing before the conflict: it is their first.
    for (const TSearchFrame& frame : path)
        firstConflictBelow_.insert(frame.process, Conflict);
    return Conflict != TviewerDataConflict::vbcNone;
}

bool TviewerPlanPasses::ChainHasConflict(TviewerDataProzess& testProc,
                                         TviewerDataConflict& Conflict) {
    return TviewerChainConflictSearch().ChainHasConflict(testProc, Conflict);
}

// --- Backward pass ------------------------------------------------------------------------

void TviewerPlanPasses::BackwardAllPrimary(const TviewerBackwardAllPrimaryArgs& args) {
    const TviewerSettingsSnapshot settings;
    const QList<TviewerDataProzess*> all = AllNonOperationProcesses(data_);
    const QList<TviewerDataProzess*>& processes = args.aOrderList ? *args.aOrderList : all;
    LogPassInfo("Rückwärtsterminierung wird initialisiert...");
    data_.minAGStart = 0;
    data_.maxAGEnd = 0;
    data_.backwardMode = true;
    const bool keepFixed = KeepsFixedTimes(args.aKeepFixed);
    // A given list may reach processes outside it: the marks of all of them go.
    ResetBackwardForwardScheduled(all);
    ResetDataConflicts(all);

    LogPassInfo("Rückwärtsterminierung wird durchgeführt...");
    TviewerBackwardLayouts laid(args.aOrderList ? nullptr : data_.Arbeitsgaenge.get());
    const TviewerBackwardScheduleArgs schedule{.settings = SimSettings(),
                                               .keepFixedTimes = keepFixed,
                                               .startTime = args.nowTime,
                                               .aCallFromSim = args.aCallFromSim,
                                               .aMovePurchaseOrders = args.aMovePurchaseOrders,
                                               .laidBackward = &laid};
    StartRun(processes.size());
    for (qsizetype index = 0; index < processes.size(); ++index) {
        Step(index);
        TviewerDataProzess* process = processes[index];
        if (!process->IsPrimaryProcess())
            continue;
        process->BackwardSchedule(TargetEnd(*process, args), schedule);
        // A search of its own per chain: the next chain's scheduling may give a shared
        // supplier a conflict after this search.
        TviewerDataConflict conflict = TviewerDataConflict::vbcNone;
        if (ChainHasConflict(*process, conflict))
            process->dataConflict = conflict;
    }

    if (args.aBackwardStartTime <= 0 && !args.aNeverForwardAndCritical)
        CorrectPastConflicts(processes, args, schedule);
    if (args.aDoPostProcs) {
        for (TviewerDataRessource* resource : *data_.Ressourcen)
            resource->CalcEarliestLatestStartStop();
        data_.CreateQueuedAGs(SimSettings());
    }
    LogPassInfo("Rückwärtsterminierung beendet.");
}

void TviewerPlanPasses::CorrectPastConflicts(const QList<TviewerDataProzess*>& processes,
                                             const TviewerBackwardAllPrimaryArgs& args,
                                             const TviewerBackwardScheduleArgs& schedule) {
    if (args.aForwardAfterBackward.value_or(SimSettings().simForwardAfterBackwardSchedule)) {
        data_.Ressourcen->CalcAllParallels(false);
        for (TviewerDataProzess* process : processes)
            if (process->dataConflict == TviewerDataConflict::vbcInPast &&
                process->BedarfList.IsEmpty())
                PushOutOfPast(*process, args.nowTime, schedule.keepFixedTimes);
        LogPassInfo("2. Rückwärtsterminierung wird durchgeführt...");
        ResetBackwardForwardScheduled(processes);
        // The pushes moved operations.
        schedule.laidBackward->Forget();
        StartRun(processes.size());
        for (qsizetype index = 0; index < processes.size(); ++index) {
            Step(index);
            if (processes[index]->IsPrimaryProcess())
                processes[index]->BackwardSchedule(processes[index]->StopIst(), schedule);
        }
    }
    // After the second run, which clears the critical marks of the orders it lays again.
    if (args.aDoPostProcs)
        MarkCriticalPaths(processes);
}

void TviewerPlanPasses::MarkCriticalPaths(const QList<TviewerDataProzess*>& processes) {
    LogPassInfo("Kritische Pfade werden berechnet...");
    for (TviewerDataProzess* process : processes) {
        TviewerDataAuftrag* order = process->AsProductionOrder();
        if (order && order->dataConflict == TviewerDataConflict::vbcInPast &&
            !order->HasUpperOrders())
            order->SetCriticalPath(SimSettings());
    }
}

void TviewerPlanPasses::BackwardScheduleEach(const QList<TviewerDataProzess*>& processes,
                                             TDateTime aEndTime) {
    StartRun(processes.size());
    for (qsizetype index = 0; index < processes.size(); ++index) {
        Step(index);
        processes[index]->BackwardSchedule(aEndTime, {.settings = SimSettings()});
    }
}

// --- Latest theoretical start -------------------------------------------------------------

void TviewerPlanPasses::BackwardAllCalcLatestStart() {
    const TviewerSettingsSnapshot settings;
    LogPassInfo("Berechne spätesten theoretischen Start der Arbeitsgänge durch "
                "Rückwärtsterminierung...");
    LogPassInfo("Bisherige Start/Stop-Zeiten werden gesichert...");
    const QList<TviewerDataProzess*> processes = data_.CreateAllProcList();
    for (TviewerDataProzess* process : processes) {
        process->SaveOrigTimes();
        if (TviewerDataAG* operation = process->AsOperation())
            operation->SetTimingExtra(&TviewerDataAGTimingExtras::t_r_preMove, operation->t_r);
    }
    const TDateTime planStart = data_.minAGStart;
    const TDateTime planEnd = data_.maxAGEnd;

    BackwardAllPrimary({.nowTime = Now(),
                        .aKeepFixed = TviewerDataBackwardForceFixMode::vffAlwaysIgnoreFix,
                        .aNeverForwardAndCritical = true,
                        .aMovePurchaseOrders = true});

    LogPassInfo("Ermittelte Zeiten werden in den Arbeitsgängen gespeichert...");
    for (TviewerDataProzess* process : processes) {
        if (TviewerDataAG* operation = process->AsOperation()) {
            operation->SetTimingExtra(&TviewerDataAGTimingExtras::spaetesterTheoretischerStart,
                                      operation->StartIst);
            operation->t_r = operation->TimingExtras().t_r_preMove;
            operation->LayAgainWhereItWas(operation->origStart(), operation->origStop(),
                                          TviewerLayoutOptions::FromSettings(SimSettings()));
        } else {
            process->StartIst = process->origStart();
            process->SetStopIst(process->origStop());
        }
    }
    ResetDataConflicts(processes);
    data_.minAGStart = planStart;
    data_.maxAGEnd = planEnd;
    LogPassInfo("Berechnung des spätesten theoretischen Start beendet.");
    data_.LatestTheoreticalStartCalced = true;
}

// --- Forward pass -------------------------------------------------------------------------

void TviewerPlanPasses::ForwardAllProcs(TDateTime aStartTime) {
    const TviewerSettingsSnapshot settings;
    data_.minAGStart = 0;
    data_.maxAGEnd = 0;
    const TviewerBackwardModeScope backwardMode(data_);
    const QList<TviewerDataProzess*> processes = AllNonOperationProcesses(data_);
    ResetBackwardForwardScheduled(processes);
    ResetDataConflicts(processes);
    LogPassInfo("Vorwärtsterminierung wird durchgeführt...");
    StartRun(processes.size());
    for (qsizetype index = 0; index < processes.size(); ++index) {
        Step(index);
        StartForward(*processes[index], aStartTime);
    }
    for (TviewerDataRessource* resource : *data_.Ressourcen)
        resource->CalcEarliestLatestStartStop();
    data_.Ressourcen->CalcAllParallels(false);
    data_.CreateQueuedAGs(SimSettings());
    LogPassInfo("Vorwärtsterminierung beendet.");
}

// --- Resets -------------------------------------------------------------------------------

void TviewerPlanPasses::ResetBackwardForwardScheduled() {
    ResetBackwardForwardScheduled(NonOperationProcessesToReset(data_));
}

void TviewerPlanPasses::ResetBackwardForwardScheduled(const QList<TviewerDataProzess*>& aUseList) {
    for (TviewerDataProzess* process : aUseList) {
        process->backwardForwardVisited = false;
        if (const TviewerDataAuftrag* order = process->AsProductionOrder())
            for (TviewerDataAG* ag : order->AGs())
                ag->backwardForwardVisited = false;
    }
}

void TviewerPlanPasses::ResetDataConflicts() {
    ResetDataConflicts(NonOperationProcessesToReset(data_));
}

void TviewerPlanPasses::ResetDataConflicts(const QList<TviewerDataProzess*>& aUseList) {
    for (TviewerDataProzess* process : aUseList)
        process->dataConflict = TviewerDataConflict::vbcNone;
    ResetCriticalSupplies();
}

void TviewerPlanPasses::ResetDataConflictsAndMarks() {
    const QList<TviewerDataProzess*> processes = NonOperationProcessesToReset(data_);
    ResetDataConflicts(processes);
    ResetBackwardForwardScheduled(processes);
}

void TviewerPlanPasses::ResetCriticalSupplies() {
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        order->CriticalSupplies.clear();
    for (TviewerDataKundenAuftrag* line : *data_.Kundenauftraege) {
        line->CriticalSupplies.clear();
        line->delayByCriticalSupply = 0;
    }
    for (TviewerDataBestellung* purchase : *data_.Bestellungen)
        purchase->isCritical = false;
    for (TviewerDataBestellung* purchase : *data_.Lohnfertigung)
        purchase->isCritical = false;
}

// --- Arranging a list of operations -------------------------------------------------------

namespace {

// Unfixes the operations of a list for the time of an arrangement and gives each its own flag
// back, however the arrangement ends. The flags are kept here rather than in the operations'
// origFixiert: a group arranged inside the walk arranges its members, some of them in this
// list, with a walk of its own.
class TUnfixedScope {
public:
    explicit TUnfixedScope(const QList<TviewerDataAG*>& operations) : operations_(operations) {
        fixed_.reserve(operations.size());
        for (TviewerDataAG* operation : operations) {
            fixed_.push_back(operation->Fixiert);
            operation->Fixiert = false;
        }
    }
    ~TUnfixedScope() {
        for (qsizetype i = 0; i < operations_.size(); ++i)
            operations_[i]->Fixiert = fixed_[std::size_t(i)];
    }
    TUnfixedScope(const TUnfixedScope&) = delete;
    TUnfixedScope& operator=(const TUnfixedScope&) = delete;

private:
    const QList<TviewerDataAG*> operations_;
    std::vector<bool> fixed_;
};

// One walk of ArrangeAGList, in either direction.
class TArrangeWalk {
public:
    TArrangeWalk(TDateTime aStartTime, TviewerArrangeAGListArgs args)
        : running_(aStartTime), args_(args) {}

    // Lays the operation at the running time, or its group when it is the first member of the
    // group reached; the running time moves to the far side of what was laid.
    void Lay(TviewerDataAG& operation) {
        TviewerDataGroup* group = args_.aIgnoreGroup ? nullptr : operation.Group();
        if (!group)
            LayOperation(operation);
        else if (!arrangedGroups_.contains(group))
            LayGroup(*group);
    }

    // With aCancelGap: the next operation of the walk is not reached by the running time.
    bool GapBefore(const TviewerDataAG& next) const {
        if (!args_.aCancelGap)
            return false;
        return Forward() ? CompareDateTimeMillisecond(next.StartIst, running_) > 0
                         : CompareDateTimeMillisecond(next.resultEndTimeTD, running_) < 0;
    }

private:
    bool Forward() const { return args_.aMoveStartTime; }

    void LayOperation(TviewerDataAG& operation) {
        const TDateTime from = Forward() ? operation.StartIst : operation.resultEndTimeTD;
        operation.Move({.settings = args_.settings,
                        .diffTime = running_ - from,
                        .updateResChart = args_.aDrawRes,
                        .moveBegin = Forward() ? TviewerMoveBegin::vmbAlwaysMoveStart
                                               : TviewerMoveBegin::vmbAlwaysMoveEnd,
                        .doRecalcParallels = args_.aCalcParallels});
        running_ = Forward() ? operation.resultEndTimeTD : operation.StartIst;
    }

    void LayGroup(TviewerDataGroup& group) {
        arrangedGroups_.insert(&group);
        group.Arrange(running_, {.settings = args_.settings,
                                 .aDrawRes = args_.aDrawRes,
                                 .aMoveStartTime = Forward(),
                                 .aCalcParallels = true});
        running_ = Forward() ? group.StopIst() : group.StartIst();
    }

    TDateTime running_;
    const TviewerArrangeAGListArgs args_;
    QSet<const TviewerDataGroup*> arrangedGroups_;
};

} // namespace

void TviewerOperationArranger::ArrangeAGList(TDateTime aStartTime,
                                             const QList<TviewerDataAG*>& aAGlist,
                                             TviewerArrangeAGListArgs args) {
    const TUnfixedScope unfixed(aAGlist);
    TArrangeWalk walk(aStartTime, args);
    const qsizetype count = aAGlist.size();
    for (qsizetype step = 0; step < count; ++step) {
        const qsizetype index = args.aMoveStartTime ? step : count - 1 - step;
        walk.Lay(*aAGlist[index]);
        const qsizetype next = args.aMoveStartTime ? index + 1 : index - 1;
        if (step + 1 < count && walk.GapBefore(*aAGlist[next]))
            break;
    }
}

TviewerOperationArranger& SimOperationArranger() {
    static TviewerOperationArranger arranger;
    return arranger;
}
