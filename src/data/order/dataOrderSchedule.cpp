// The scheduling of a production order through its operations: its manual-planning state, the
// interactive move through its first or last operations, the move by whole days, the gaps of a
// move en bloc, backward and forward scheduling along the operation network with the
// sub-processes and upper processes, and the search for the first operations on limited
// resources up the supply network.
#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcessMove.h"
#include "data/process/dataSchedulePass.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <QHash>
#include <QVarLengthArray>
#include <utility>

namespace {

// After laying one operation: outside backwardMode its lanes are rebuilt with the pass; in
// backwardMode the plan's bounds and the order's times are widened by it.
void AfterLaying(TviewerDataAuftrag& order, TviewerDataAG& operation, TviewerSchedulePass& pass) {
    operation.backwardForwardVisited = true;
    if (!InBackwardMode(order)) {
        pass.RebuildLanesOf(operation);
        return;
    }
    order.OwnerData()->SetMinStartMaxStopByAG(operation);
    order.CalcActStartStopByAG(operation);
}

// firstAGs and lastAGs of an order with operations are rebuilt when one of them is empty, so
// that a move or scheduling step never loses the order's ends.
void EnsureFirstLastAGs(TviewerDataAuftrag& order) {
    if (!order.AGs().isEmpty() && (order.firstAGs().isEmpty() || order.lastAGs().isEmpty()))
        order.SetFirstLastAGs();
}

// --- Moves --------------------------------------------------------------------------------

// The end side: each last operation ends where its consumer (prevProc, under overlap) or the
// order's new end lets it, or keeps its saved gap en bloc.
void MoveEndSide(TviewerDataAuftrag& order, const TviewerMoveArgs& move,
                 TviewerDataProzess* prevProc) {
    const TDateTime newStop = order.StopIst() + move.diffTime;
    order.SetStopIst(newStop);
    const QList<TviewerDataAG*> lastAGs = order.lastAGs().ToList();
    for (TviewerDataAG* last : lastAGs) {
        TviewerMoveArgs next = move;
        if (!move.Enbloc) {
            const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(move.settings);
            const TDateTime reference = last->TimingExtras().Ueberlappung >= 0 && prevProc
                                            ? prevProc->CalcPrevStopOverlap(last, layout)
                                            : newStop;
            const TDateTime latestEnd = last->CalcStartOfTL(reference, nullptr, layout);
            if (!BeforeMillisecond(latestEnd, last->StopIst()) &&
                !last->CloseGapsAllowed(move.closeGaps))
                continue;
            next.diffTime = latestEnd - last->StopIst();
        }
        if (WorthMovingNeighbour(*last, next.diffTime, move.Enbloc))
            last->Move(next);
    }
    order.SetStopIst(order.LastAGsEnd());
}

// The start side: each first operation starts no earlier than the order's new start allows.
void MoveStartSide(TviewerDataAuftrag& order, const TviewerMoveArgs& move) {
    order.StartIst += move.diffTime;
    const TDateTime newStart = order.StartIst;
    const QList<TviewerDataAG*> firstAGs = order.firstAGs().ToList();
    for (TviewerDataAG* first : firstAGs) {
        const TDateTime earliest = first->CalcEndOfWaitTime(
            newStart, nullptr, TviewerLayoutOptions::FromSettings(move.settings));
        if (!move.Enbloc && !BeforeMillisecond(first->StartIst, earliest) &&
            !first->CloseGapsAllowed(move.closeGaps))
            continue;
        TviewerMoveArgs next = move;
        next.diffTime = earliest - first->StartIst;
        if (WorthMovingNeighbour(*first, next.diffTime, move.Enbloc))
            first->Move(next);
    }
}

// --- Backward scheduling ------------------------------------------------------------------

// The operations a walk over an order's network has still to visit, each with its time; most
// orders need no more room than the array holds in place.
using TOperationsToVisit = QVarLengthArray<std::pair<TviewerDataAG*, TDateTime>, 16>;
// The operations of an order that have requirements.
using TConsumers = QVarLengthArray<TviewerDataAG*, 16>;

// The arguments of one backward step of an order, as its operations need them.
struct TBackwardArgs {
    TDateTime endTime;
    bool keepFixedTimes;
    TDateTime startTime;
    TviewerDataAG* aStartAG;
    bool aCallFromSim;
    bool aStopOnLimitedResource;
    TviewerBackwardLayouts* laidBackward;
    TviewerLayoutOptions layout;
};

bool FixedForScheduling(const TviewerDataAuftrag& order, const TviewerDataAG& operation,
                        bool aCallFromSim) {
    return order.fixiert || operation.Fixiert ||
           (aCallFromSim && operation.ProcInSim && operation.ProcInSim->simFix());
}

// Lays one operation back to end at latestEnd unless it is fixed and keeps its times; a fixed
// operation ending after the order's end marks the conflict.
void LayBackward(TviewerDataAuftrag& order, TviewerDataAG& operation, TDateTime latestEnd,
                 const TBackwardArgs& args) {
    const bool fixed = FixedForScheduling(order, operation, args.aCallFromSim);
    if (!fixed || (!args.keepFixedTimes && !args.aCallFromSim)) {
        const TDateTime stop = operation.CalcStartOfTL(latestEnd, nullptr, args.layout);
        if (args.laidBackward && args.laidBackward->StillLaidTo(operation, stop))
            return;
        operation.SetStopIst(stop);
        operation.StartIst = operation.PreparePositionList(stop, args.layout);
        if (args.laidBackward)
            args.laidBackward->Laid(operation, stop);
    } else if (BeforeMillisecond(args.endTime, operation.StopIst())) {
        order.dataConflict = TviewerDataConflict::vbcFixation;
    }
}

// The backward walk over the operation network from `start`, each operation laid to the
// latest end its successor leaves it. An operation reached again is laid again only for an
// earlier end, so that a diamond costs a second visit, not a second walk of what lies before.
// Keeps its own stack, so that long chains need no call stack.
void ScheduleOperationsBackward(TviewerDataAuftrag& order, TviewerDataAG& start, TDateTime end,
                                const TBackwardArgs& args, TviewerSchedulePass& pass) {
    TOperationsToVisit pending{{&start, end}};
    while (!pending.isEmpty()) {
        const auto [operation, latestEnd] = pending.back();
        pending.removeLast();
        if (operation->backwardForwardVisited &&
            !BeforeMillisecond(latestEnd, operation->StopIst()))
            continue;
        if (args.aStopOnLimitedResource && operation->HasLimitedResource() &&
            operation != args.aStartAG)
            continue;
        LayBackward(order, *operation, latestEnd, args);
        AfterLaying(order, *operation, pass);
        for (auto it = operation->predAGList().crbegin(); it != operation->predAGList().crend();
             ++it) {
            TviewerDataAG* predecessor = *it;
            const TDateTime predecessorEnd =
                predecessor->TimingExtras().Ueberlappung >= 0
                    ? operation->CalcPrevStopOverlap(predecessor, args.layout)
                    : operation->CalcStartOfWaitTime(0, nullptr, args.layout);
            pending.append({predecessor, predecessorEnd});
        }
    }
}

// The first operation whose waiting starts earliest (the first of equals).
TviewerDataAG* EarliestFirstAG(const TviewerDataAuftrag& order,
                               const TviewerLayoutOptions& layout) {
    TviewerDataAG* earliest = nullptr;
    TDateTime earliestWait = 0;
    for (TviewerDataAG* first : order.firstAGs()) {
        const TDateTime wait = first->CalcStartOfWaitTime(0, nullptr, layout);
        if (!earliest || wait < earliestWait) {
            earliest = first;
            earliestWait = wait;
        }
    }
    return earliest;
}

// The latest end of a supplying order whose last operations may overlap the consuming
// operation or hand over transfer quantities.
TDateTime OverlappingSupplyEnd(TviewerDataAG& consumer, const TviewerDataAuftrag& supplier,
                               const TviewerLayoutOptions& layout) {
    TDateTime end = 0;
    for (TviewerDataAG* last : supplier.lastAGs())
        end = std::max(end, consumer.CalcPrevStopOverlap(last, layout));
    return end;
}

// The latest end the operation leaves its supplier.
TDateTime SupplyEnd(TviewerDataAG& consumer, TviewerDataProzess& supplier,
                    const TviewerLayoutOptions& layout) {
    TviewerDataAuftrag* order = supplier.AsProductionOrder();
    if (order && (order->Uebergabemenge > 0 || order->HasLastAGwithOverlap()))
        return OverlappingSupplyEnd(consumer, *order, layout);
    return consumer.CalcStartOfWaitTime(0, nullptr, layout);
}

// Leaves the suppliers of the laid operations the ends those need; the pass lays them.
void NeedSubProcesses(TviewerDataAuftrag& order, const TConsumers& consumers,
                      TviewerSchedulePass& pass, const TviewerLayoutOptions& layout) {
    for (TviewerDataAG* consumer : consumers) {
        if (!consumer->backwardForwardVisited)
            continue;
        // The suppliers in sub-process order, read where the requirements keep them.
        for (const TviewerDataBedarf* requirement : consumer->BedarfList)
            for (TviewerDataProzess* supplier : requirement->BedarfsdeckerList()) {
                if (supplier->IsOrderedPurchase() &&
                    order.dataConflict != TviewerDataConflict::vbcInPast &&
                    BeforeMillisecond(consumer->CalcStartOfWaitTime(0, nullptr, layout),
                                      supplier->StopIst()))
                    order.dataConflict = TviewerDataConflict::vbcSupply;
                pass.Need(supplier, SupplyEnd(*consumer, *supplier, layout));
            }
    }
}

// --- Forward scheduling -------------------------------------------------------------------

// The forward walk over the operation network from `start`: an operation visited in this pass
// is laid again only for a later start. Returns whether an operation was laid.
bool ScheduleOperationsForward(TviewerDataAuftrag& order, TviewerDataAG& start, TDateTime from,
                               TviewerSchedulePass& pass, const TConfigValues& settings) {
    bool laid = false;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    TOperationsToVisit pending{{&start, from}};
    while (!pending.isEmpty()) {
        const auto [operation, earliest] = pending.back();
        pending.removeLast();
        if (operation->backwardForwardVisited &&
            !BeforeMillisecond(operation->CalcStartOfWaitTime(0, nullptr, layout), earliest))
            continue;
        operation->StartIst = operation->CalcEndOfWaitTime(earliest, nullptr, layout);
        operation->PreparePositionList(0, layout);
        AfterLaying(order, *operation, pass);
        laid = true;
        for (auto it = operation->succAGList().crbegin(); it != operation->succAGList().crend();
             ++it) {
            TviewerDataAG* successor = *it;
            const TDateTime successorStart =
                operation->TimingExtras().Ueberlappung >= 0
                    ? operation->CalcNextStartOverlap(successor, nullptr, settings)
                    : operation->resultEndTimeTL;
            pending.append({successor, successorStart});
        }
    }
    return laid;
}

// --- First operations on limited resources ------------------------------------------------

void ApplyZeroize(TviewerDataAG& operation, TviewerDataUnlimitedZeroizeTimes aZeroizeTimes) {
    if (!operation.ProcInSim)
        return;
    if (aZeroizeTimes == TviewerDataUnlimitedZeroizeTimes::vztZeroizeTimes)
        operation.ProcInSim->ZeroizeTimePreSim();
    else if (aZeroizeTimes == TviewerDataUnlimitedZeroizeTimes::vztRestoreTimes)
        operation.ProcInSim->RestoreTimesAfterSim();
}

// The walk from a first operation to the operations on a limited resource: those join aAGList
// and end their branch, the others before them have their simulation times set. Whether a
// path from the operation reached one; an operation reached again answers as before.
class TLimitedSearch {
public:
    TLimitedSearch(QList<TviewerDataAG*>* aAGList, TviewerDataUnlimitedZeroizeTimes aZeroizeTimes)
        : list_(aAGList), zeroize_(aZeroizeTimes) {}

    bool Reaches(TviewerDataAG& operation) {
        if (const auto known = found_.constFind(&operation); known != found_.cend())
            return *known;
        found_.insert(&operation, false); // a cycle back here finds nothing more
        bool found = operation.HasLimitedResource();
        if (found) {
            if (list_)
                list_->append(&operation);
        } else {
            ApplyZeroize(operation, zeroize_);
            for (TviewerDataAG* successor : operation.succAGList())
                found = Reaches(*successor) || found;
        }
        found_.insert(&operation, found);
        return found;
    }

private:
    QList<TviewerDataAG*>* list_;
    TviewerDataUnlimitedZeroizeTimes zeroize_;
    QHash<const TviewerDataAG*, bool> found_;
};

} // namespace

// --- Plan bounds --------------------------------------------------------------------------

void TviewerData::SetMinStartMaxStopByAG(const TviewerDataAG& aAG) {
    WidenPlanSpan(aAG.StartIst, aAG.resultEndTimeTL);
}

void TviewerData::WidenPlanSpan(TDateTime start, TDateTime end) {
    if (minAGStart == 0 || minAGStart > start)
        minAGStart = start;
    maxAGEnd = std::max(maxAGEnd, end);
}

// --- State --------------------------------------------------------------------------------

int TviewerDataAuftrag::GetManualPlanState(bool ranSim) {
    if (SameDateTimeMillisecond(StartSoll(), StartIst) &&
        SameDateTimeMillisecond(StopSoll, StopIst()) && !manualEdit)
        return 4;
    if (InSimOnlyPlan())
        return TviewerDataAuftragBase::GetManualPlanState(ranSim);
    return manualEdit ? 1 : 0;
}

// --- Moves --------------------------------------------------------------------------------

void TviewerDataAuftrag::Move(const TviewerMoveArgs& args) {
    MoveWithPrevProc(args, nullptr);
}

void TviewerDataAuftrag::MoveWithPrevProc(const TviewerMoveArgs& args,
                                          TviewerDataProzess* prevProc) {
    if (AGs_.isEmpty()) {
        TviewerDataAuftragBase::Move(args);
        return;
    }
    const TviewerMoveStep step(*this);
    if (!step.Entered())
        return;
    TviewerMoveArgs move = args;
    bool blockEndsHere = false;
    if (move.Enbloc) {
        TviewerData* data = OwnerData();
        if (data && !data->enblocVisitedList.Add(this))
            return; // moved by this move en bloc already
        blockEndsHere = !blockMove;
        move.Enbloc = blockMove;
    }
    EnsureFirstLastAGs(*this);
    if (move.diffTime < 0 || move.Enbloc || move.moveBegin == TviewerMoveBegin::vmbAlwaysMoveEnd)
        MoveEndSide(*this, move, prevProc);
    else if (move.diffTime > 0 && !blockEndsHere)
        MoveStartSide(*this, move);
}

void TviewerDataAuftrag::MoveByDays(double moveDays, const TConfigValues& settings) {
    TviewerRefCollection<TviewerDataRessource> touched;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    for (TviewerDataAG* operation : AGs_) {
        const TDateTime oldStart = operation->StartIst;
        const TDateTime oldStop = operation->StopIst();
        operation->StartIst += moveDays;
        operation->PreparePositionList(0, layout);
        if (SameDateTimeMillisecond(operation->StartIst, operation->StopIst()))
            continue; // an operation of no length takes no lane
        for (TviewerDataRessource* resource : operation->RessourceMaschine()) {
            resource->ReCalcParallelsMove(oldStart, oldStop, operation->StartIst,
                                          operation->StopIst(), nullptr,
                                          operation->TimingExtras().VolumeNeed);
            if (operation->views.Has(TviewerViewFamily::vvfAllocationChart))
                resource->ReCalcParallelsMove(oldStart, oldStop, operation->StartIst,
                                              operation->StopIst(), &resource->AllocParallelAGs,
                                              operation->TimingExtras().VolumeNeed);
            touched.Add(resource);
        }
    }
    for (TviewerDataRessource* resource : touched.Items())
        resource->SortAGsByStart();
    if (!AGs_.isEmpty()) {
        StartIst = AGs_.first()->StartIst;
        SetStopIst(AGs_.last()->resultEndTimeTL);
    }
    TviewerDataAuftragBase::MoveByDays(moveDays, settings);
}

void TviewerDataAuftrag::SetEnblocMove(bool aSetEnbloc) {
    TviewerDataAuftragBase::SetEnblocMove(aSetEnbloc);
    if (blockMove)
        CalcAGgaps();
}

void TviewerDataAuftrag::CalcAGgaps() {
    for (TviewerDataAG* operation : AGs_) {
        TviewerBlockGaps& gaps = operation->EditBlockGaps();
        gaps.succAGgaps.clear();
        for (const TviewerDataAG* successor : operation->succAGList())
            gaps.succAGgaps.append(successor->StartIst - operation->resultEndTimeTL);
        gaps.predAGgaps.clear();
        for (const TviewerDataAG* predecessor : operation->predAGList())
            gaps.predAGgaps.append(operation->StartIst - predecessor->resultEndTimeTL);
        gaps.subProcGaps.clear();
        for (const TviewerDataProzess* sub : operation->SubProcesses())
            gaps.subProcGaps.append(operation->StartIst - sub->StopIst());
    }
}

// --- Scheduling ---------------------------------------------------------------------------

void TviewerDataAuftrag::BackwardSchedule(TDateTime endTime,
                                          const TviewerBackwardScheduleArgs& schedule) {
    if (AGs_.isEmpty()) {
        TviewerDataAuftragBase::BackwardSchedule(endTime, schedule);
        return;
    }
    const TviewerPassStep step(TviewerNetworkPass::BackwardSchedule, this);
    if (!step.Entered())
        return;
    TviewerSchedulePass pass(TviewerNetworkPass::BackwardSchedule);
    const TBackwardArgs args{endTime,
                             schedule.keepFixedTimes,
                             schedule.startTime != 0 ? schedule.startTime : Now(),
                             schedule.aStartAG,
                             schedule.aCallFromSim,
                             schedule.aStopOnLimitedResource,
                             schedule.laidBackward,
                             TviewerLayoutOptions::FromSettings(schedule.settings)};
    if (InBackwardMode(*this)) {
        backwardForwardVisited = true;
        StartIst = 0;
        SetStopIst(0);
    }
    TConsumers consumers;
    for (TviewerDataAG* operation : AGs_) {
        operation->backwardForwardVisited = false;
        operation->isCriticalPath = false;
        if (!operation->BedarfList.IsEmpty())
            consumers.append(operation);
    }
    EnsureFirstLastAGs(*this);
    if (args.aStartAG) {
        ScheduleOperationsBackward(*this, *args.aStartAG, endTime, args, pass);
    } else {
        const QList<TviewerDataAG*> lasts = lastAGs_.ToList();
        for (TviewerDataAG* last : lasts)
            ScheduleOperationsBackward(*this, *last, endTime, args, pass);
    }
    firstAG = EarliestFirstAG(*this, args.layout);
    if (firstAG && BeforeMillisecond(firstAG->StartIst, args.startTime))
        dataConflict = TviewerDataConflict::vbcInPast;
    NeedSubProcesses(*this, consumers, pass, args.layout);
    TviewerBackwardScheduleArgs supply = schedule;
    supply.startTime = args.startTime;
    pass.LaySuppliers(*this, supply);
}

void TviewerDataAuftrag::ForwardSchedule(TDateTime aStartTime, const TConfigValues& settings) {
    ForwardScheduleFromAG(aStartTime, nullptr, settings);
}

void TviewerDataAuftrag::ForwardScheduleFromAG(TDateTime aStartTime, TviewerDataAG* aStartAG,
                                               const TConfigValues& settings) {
    const TviewerPassStep step(TviewerNetworkPass::ForwardSchedule, this);
    if (!step.Entered())
        return;
    TviewerSchedulePass pass(TviewerNetworkPass::ForwardSchedule);
    const bool firstVisit = !backwardForwardVisited;
    if (firstVisit) {
        StartIst = 0;
        SetStopIst(0);
        for (TviewerDataAG* operation : AGs_)
            operation->backwardForwardVisited = false;
    }
    backwardForwardVisited = true;
    bool laid = false;
    if (AGs_.isEmpty()) {
        laid = !SameDateTimeMillisecond(StartIst, aStartTime);
        StartIst = aStartTime;
        SetStopIst(aStartTime);
    } else {
        EnsureFirstLastAGs(*this);
        const QList<TviewerDataAG*> starts =
            aStartAG ? QList<TviewerDataAG*>{aStartAG} : firstAGs_.ToList();
        for (TviewerDataAG* start : starts)
            laid = ScheduleOperationsForward(*this, *start, aStartTime, pass, settings) || laid;
        if (!InBackwardMode(*this))
            CalcActStartStop();
    }
    // An order reached again without a later start changes nothing above it.
    if (firstVisit || laid)
        ForwardScheduleUpperProcesses(settings);
}

void TviewerDataAuftrag::AddFirstOpInUpperOrderOnLimitedResToList(
    QList<TviewerDataAG*>* aAGList, TviewerDataUnlimitedZeroizeTimes aZeroizeTimes) {
    if (SearchFirstLimitedVisited)
        return;
    SearchFirstLimitedVisited = true;
    bool goUp = true;
    if (HasSubProcs()) {
        EnsureFirstLastAGs(*this);
        TLimitedSearch search(aAGList, aZeroizeTimes);
        for (TviewerDataAG* first : firstAGs_)
            if (search.Reaches(*first))
                goUp = false;
    } else {
        for (TviewerDataAG* operation : AGs_) {
            if (operation->HasLimitedResource()) {
                goUp = false;
                break;
            }
            ApplyZeroize(*operation, aZeroizeTimes);
        }
    }
    if (!goUp)
        return;
    const QList<TviewerDataBedarf*> covered = DecktBedarfList().ToList();
    for (const TviewerDataBedarf* requirement : covered)
        requirement->owner->AddFirstOpInUpperOrderOnLimitedResToList(aAGList, aZeroizeTimes);
}
