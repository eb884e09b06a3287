// The interactive move of a process with its propagation through the requirement links, the
// move by whole days and the marks of a move en bloc.
#include "data/process/dataProcessMove.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "data/process/dataProcessWalk.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>

// --- Pass steps ---------------------------------------------------------------------------

TviewerPassStep::TviewerPassStep(TviewerNetworkPass kind, const TviewerDataProzess* process)
    : pass_(kind), process_(process) {
    TviewerPassStepState& pass = pass_.state();
    entered_ = !pass.running.Contains(process);
    if (entered_) {
        pass.running.Push(process);
    } else if (!pass.warned) {
        pass.warned = true;
        TviewerProcessWalk::WarnCycle(*process);
    }
}

TviewerPassStep::~TviewerPassStep() {
    if (entered_)
        pass_.state().running.Pop(process_);
}

TviewerMoveStep::TviewerMoveStep(TviewerDataProzess& process)
    : TviewerPassStep(TviewerNetworkPass::Move, &process) {
    if (Entered())
        process.AddToResetMovedProcesses();
}

bool PastBlocks(const TviewerMoveArgs& move) {
    return move.settings.simPastBlockMove && !move.ignorePastAndPurchaseBlocks;
}

namespace {

// The data set's list of the processes moved in the current move en bloc; nullptr for a
// process outside a data set.
TviewerProcessCollection* EnblocVisitedList(const TviewerDataProzess& process) {
    TviewerData* data = process.OwnerData();
    return data ? &data->enblocVisitedList : nullptr;
}

// Decides whether the process takes part in the move as a move en bloc (step 2 of the move):
// a process with blockMove starts one, a process without it leaves it. false when the current
// move en bloc has moved the process already.
bool JoinMoveEnbloc(TviewerDataProzess& process, TviewerMoveArgs& move) {
    TviewerProcessCollection* visited = EnblocVisitedList(process);
    if (move.Enbloc && visited && visited->Contains(&process))
        return false;
    if (!move.Enbloc && process.blockMove) {
        if (visited)
            visited->Clear();
        move.Enbloc = true;
    } else if (move.Enbloc && !process.blockMove) {
        move.Enbloc = false;
    }
    if (move.Enbloc && visited)
        visited->Add(&process);
    return true;
}

// Shifts the start by diff days onto an allowed start day; the end follows.
void ShiftStart(TviewerDataProzess& process, const TviewerMoveArgs& move) {
    process.StartIst = process.GetNextAllowedStartTime(process.StartIst + move.diffTime, true);
    process.CalcEndTime(0, move.settings);
}

// Shifts the end by diff days back onto an allowed end day; the start follows.
void ShiftEnd(TviewerDataProzess& process, const TviewerMoveArgs& move) {
    process.SetStopIst(process.GetNextAllowedStopTime(process.StopIst() + move.diffTime, false));
    process.CalcStartTime(0, move.settings);
}

// A later move shifts the start, an earlier one the end, unless moveBegin names the side.
void Shift(TviewerDataProzess& process, const TviewerMoveArgs& move) {
    using enum TviewerMoveBegin;
    if ((move.diffTime > 0 && move.moveBegin == vmbNormal) || move.moveBegin == vmbAlwaysMoveStart)
        ShiftStart(process, move);
    else if ((move.diffTime < 0 && move.moveBegin == vmbNormal) ||
             move.moveBegin == vmbAlwaysMoveEnd)
        ShiftEnd(process, move);
}

// The past block and the milestone block: whether one limited the move. A blocked move leaves
// in move.diffTime the amount the linked processes are pushed by.
bool ApplyMoveBlock(TviewerDataProzess& process, TviewerMoveArgs& move, TDateTime oldStop) {
    if (PastBlocks(move) && !process.ignoreBlocks && move.diffTime < 0 &&
        process.StartIst < Now()) {
        process.SetStopIst(oldStop);
        process.CalcStartTime(0, move.settings);
        move.diffTime = -move.diffTime;
        return true;
    }
    if (!move.settings.simMilestoneBlockMove)
        return false;
    if (move.diffTime > 0) {
        const TDateTime milestone = process.GetUpperMilestoneDate();
        if (milestone <= 0 || milestone >= process.StopIst())
            return false;
        move.diffTime = milestone - process.StopIst();
        ShiftEnd(process, move);
        return true;
    }
    if (move.diffTime < 0) {
        const TDateTime milestone = process.GetSubMilestoneDate();
        if (process.StartIst >= milestone)
            return false;
        move.diffTime = milestone - process.StartIst;
        ShiftStart(process, move);
        return true;
    }
    return false;
}

// The upper process moves en bloc with a process of the current move en bloc.
bool UpperInBlock(const TviewerDataProzess& upper, const TviewerMoveArgs& move) {
    if (!move.Enbloc)
        return false;
    const TviewerDataAuftrag* order = upper.OrderOfOperation();
    return upper.blockMove || (order && order->blockMove);
}

// Pushes the owners of the covered requirements that would start before the process ends,
// restores the saved gaps of those in the move en bloc, and pulls the others along where
// closeGaps allows. A production order with operations follows through its operations.
void PushUpperProcesses(TviewerDataProzess& process, const TviewerMoveArgs& move) {
    using enum TviewerMovePredSucc;
    const bool upward =
        (move.diffTime > 0 || move.alwaysMovePredSucc == vmpsAlwaysMoveSucc || move.Enbloc) &&
        move.alwaysMovePredSucc != vmpsAlwaysMovePred;
    if (!upward)
        return;
    const QList<TviewerDataBedarf*> covered = process.DecktBedarfList().ToList();
    for (qsizetype index = 0; index < covered.size(); ++index) {
        TviewerDataProzess* upper = covered[index]->owner;
        if (upper->IsProductionOrderWithOperations())
            continue;
        const bool inBlock = UpperInBlock(*upper, move);
        const TDateTime overlap = process.StopIst() - upper->StartIst;
        if (!inBlock && overlap <= 0 && !upper->CloseGapsAllowed(move.closeGaps))
            continue;
        TviewerMoveArgs next = move;
        next.diffTime =
            inBlock ? process.BlockGaps().upperProcGaps.value(index) + overlap : overlap;
        if (WorthMovingNeighbour(*upper, next.diffTime, inBlock))
            upper->Move(next);
    }
}

// Pushes the sub-processes that would end after the process starts, restores the saved gaps
// of those in the move en bloc, and pulls the others along where closeGaps allows.
void PushSubProcesses(TviewerDataProzess& process, const TviewerMoveArgs& move) {
    using enum TviewerMovePredSucc;
    const bool downward =
        !((move.diffTime >= 0 && move.alwaysMovePredSucc != vmpsAlwaysMovePred && !move.Enbloc) ||
          move.alwaysMovePredSucc == vmpsAlwaysMoveSucc);
    if (!downward)
        return;
    const QList<TviewerDataProzess*> subs = process.SubProcesses();
    for (qsizetype index = 0; index < subs.size(); ++index) {
        TviewerDataProzess* sub = subs[index];
        const bool inBlock = move.Enbloc && sub->blockMove;
        const TDateTime overlap = sub->StopIst() - process.StartIst;
        if (!inBlock && overlap <= 0 && !sub->CloseGapsAllowed(move.closeGaps))
            continue;
        TviewerMoveArgs next = move;
        next.diffTime =
            inBlock ? -overlap - process.BlockGaps().subProcGaps.value(index) : -overlap;
        if (WorthMovingNeighbour(*sub, next.diffTime, inBlock))
            sub->MoveWithPrevProc(next, &process);
    }
}

// Sets or clears the move-en-bloc mark of one process (operations carry it on their order)
// and saves the gaps to its sub-processes and upper processes.
void MarkEnbloc(TviewerDataProzess& process, bool aSetEnbloc) {
    if (!process.IsOperation())
        process.blockMove = aSetEnbloc;
    if (!aSetEnbloc) {
        if (TviewerBlockGaps* gaps = process.RecordedBlockGaps()) {
            gaps->subProcGaps.clear();
            gaps->upperProcGaps.clear();
        }
        return;
    }
    TviewerBlockGaps& gaps = process.EditBlockGaps();
    gaps.subProcGaps.clear();
    gaps.upperProcGaps.clear();
    for (const TviewerDataProzess* sub : process.SubProcesses())
        gaps.subProcGaps.append(process.StartIst - sub->StopIst());
    for (const TviewerDataBedarf* covered : process.DecktBedarfList())
        gaps.upperProcGaps.append(covered->owner->StartIst - process.StopIst());
}

// Set while a move by days walks the network: the overrides that shift their own process and
// then hand on to the base reach nothing further, the running walk does.
thread_local bool movingByDays = false;

} // namespace

// --- Moves --------------------------------------------------------------------------------

bool WorthMovingNeighbour(const TviewerDataProzess& neighbour, TDateTime diff, bool inBlock) {
    if (!inBlock)
        return !SameDateTimeMillisecond(diff, 0);
    const TviewerData* data = neighbour.OwnerData();
    return !data || !data->enblocVisitedList.Contains(&neighbour);
}

void TviewerDataProzess::Move(const TviewerMoveArgs& args) {
    const TviewerMoveStep step(*this);
    if (!step.Entered())
        return;
    TviewerMoveArgs move = args;
    if (!JoinMoveEnbloc(*this, move))
        return;
    const TDateTime oldStop = StopIst();
    Shift(*this, move);
    if (!move.blockedMove && ApplyMoveBlock(*this, move, oldStop)) {
        if (TviewerProcessCollection* visited = EnblocVisitedList(*this); move.Enbloc && visited) {
            visited->Clear();
            visited->Add(this);
        }
        move.blockedMove = true;
    }
    if (move.dontMoveOrder)
        return;
    PushUpperProcesses(*this, move);
    PushSubProcesses(*this, move);
}

void TviewerDataProzess::MoveWithPrevProc(const TviewerMoveArgs& args,
                                          TviewerDataProzess* /*prevProc*/) {
    Move(args);
}

void TviewerDataProzess::MoveByDays(double moveDays, const TConfigValues& settings) {
    if (movingByDays)
        return;
    movingByDays = true;
    const auto done = qScopeGuard([] { movingByDays = false; });
    QSet<const TviewerDataProzess*> shifted{this};
    TviewerProcessWalk(TviewerWalkDirection::Down).Run(this, [&](TviewerDataProzess* sub) {
        if (!shifted.contains(sub)) {
            shifted.insert(sub);
            sub->MoveByDays(moveDays, settings);
        }
        return TviewerWalkStep::Descend;
    });
}

void TviewerDataProzess::SetEnblocMove(bool aSetEnbloc) {
    MarkEnbloc(*this, aSetEnbloc);
    QSet<const TviewerDataProzess*> marked{this};
    TviewerProcessWalk(TviewerWalkDirection::Down).Run(this, [&](TviewerDataProzess* sub) {
        if (sub->IsProductionOrder() || sub->IsFirmPurchase())
            return TviewerWalkStep::Pass;
        if (!marked.contains(sub)) {
            marked.insert(sub);
            MarkEnbloc(*sub, aSetEnbloc);
        }
        return TviewerWalkStep::Descend;
    });
}

void TviewerDataProzess::AddToResetMovedProcesses() {
    TviewerData* data = OwnerData();
    if (!data || !data->ResetMovedProcesses || data->ResetMovedProcesses->Contains(this))
        return;
    SaveOrigTimes();
    if (TviewerDataAG* operation = AsOperation())
        operation->SetTimingExtra(&TviewerDataAGTimingExtras::t_r_preMove, operation->t_r);
    data->ResetMovedProcesses->Add(this);
}

bool TviewerDataProzess::CloseGapsAllowed(TviewerSimMoveCloseGaps closeGaps) const {
    const TviewerDataAG* operation = AsOperation();
    if (operation && closeGaps == TviewerSimMoveCloseGaps::vcgTillLimitedResource)
        return operation->RessourceMaschine().isEmpty() ||
               operation->RessourceMaschine().first()->capaType ==
                   TRessourceCapacityType::rctUnlimitedCapacity;
    return closeGaps != TviewerSimMoveCloseGaps::vcgNever;
}
