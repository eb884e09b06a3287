// Moving an operation in time and what it drags along: its suppliers and predecessors on the
// earlier side, its successors and the consumers of its order on the later side, the members
// of its parallel-start group and its order's dates. Also pulling an operation into a gap,
// saving and restoring its times around trial placements, and the link operations between
// neighbouring operations.

#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcessMove.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <algorithm>

namespace {

using enum TviewerMoveBegin;
using enum TviewerMovePredSucc;
using enum TviewerSimMoveCloseGaps;

// The arguments a move hands to a neighbour it moves: the same, with the neighbour's own
// difference and side; a neighbour always drags its own neighbours along.
TviewerMoveArgs NeighbourArgs(const TviewerMoveArgs& args, TDateTime diffTime,
                              TviewerMoveBegin moveBegin) {
    TviewerMoveArgs neighbour = args;
    neighbour.diffTime = diffTime;
    neighbour.moveBegin = moveBegin;
    neighbour.dontMoveOrder = false;
    return neighbour;
}

// The side a neighbour is shifted on when the move may close gaps: always the one facing the
// mover; otherwise as the direction of its difference says.
TviewerMoveBegin GapSide(TviewerSimMoveCloseGaps closeGaps, TviewerMoveBegin facing) {
    return closeGaps != vcgNever ? facing : vmbNormal;
}

// Gap closing that reaches processes of other orders (suppliers and consumers).
bool ClosesGapsAcrossOrders(TviewerSimMoveCloseGaps closeGaps) {
    return closeGaps == vcgAlways || closeGaps == vcgTillLimitedResource;
}

// The saved gap at index i; 0 when none was saved there.
double GapAt(const TRealArray& gaps, qsizetype i) {
    return i < gaps.size() ? gaps[i] : 0;
}

bool IsReadOnly(TviewerUserRights rights) {
    return rights == TviewerUserRights::vurNone || rights == TviewerUserRights::vurRead;
}

// A resource whose setup times follow from its setup matrix in sequence: moving an operation
// on it changes the setup times of its neighbours.
bool RecalculatesSetupsByMatrix(const TviewerDataRessource& resource) {
    return resource.SequencesSetupsByMatrix() && !resource.UseSetupMatrixForOptOnly;
}

// One move of one operation, in the steps of TviewerDataAG::Move.
class TOperationMove {
public:
    TOperationMove(TviewerDataAG& operation, const TviewerMoveArgs& args)
        : ag_(operation), args_(args), layout_(TviewerLayoutOptions::FromSettings(args.settings)),
          data_(operation.OwnerData()), order_(operation.Auftrag()), oldStart_(operation.StartIst) {
    }

    void Run();

private:
    void PrepareTimes();
    void ShiftOwn();
    bool ExaminedByBlockRules() const;
    void ApplyBlockRules(const TviewerDataAG::TMovedTimes& before);
    void TakeBack(const TviewerDataAG::TMovedTimes& before);
    bool ApplyMilestoneBlock();
    void StopAtPastOrEarliestStart(const TviewerDataAG::TMovedTimes& before);
    void RestartBlockWithThis();
    void AlignSubcontractPurchases();
    void RedrawBars(const TviewerDataAG::TMovedTimes& before);
    void MoveParallelStartGroup();

    bool MovesEarlierSide() const;
    void MoveSuppliers();
    void LimitFirstSuccessor();
    void MovePredecessors();
    bool MovesLaterSide() const;
    void PullLimitedPredecessors();
    void MoveSuccessors();
    void MoveConsumers(TviewerDataAuftrag& order);

    bool InBlockList(const TviewerDataProzess* process) const {
        return data_ && data_->enblocVisitedList.Contains(process);
    }
    // Operations on one resource may skip the waiting time between them
    // (simIgnoreWaitTime of the move's settings).
    bool WaitsBetween(const TviewerDataAG& other) const {
        return !(args_.settings.simIgnoreWaitTime && ag_.IsSameResource(other, args_.settings));
    }

    TviewerDataAG& ag_;
    TviewerMoveArgs args_;
    const TviewerLayoutOptions layout_; // the move's settings' rules for work on calendars
    TviewerData* data_;
    TviewerDataAuftrag* order_;
    TDateTime oldStart_; // the start the move is measured against
};

void TOperationMove::Run() {
    PrepareTimes();
    ShiftOwn();
    MoveParallelStartGroup();
    if (!order_ || args_.settings.simDontMoveOrder || args_.dontMoveOrder)
        return;
    if (MovesEarlierSide()) {
        MoveSuppliers();
        LimitFirstSuccessor();
        MovePredecessors();
    }
    if (MovesLaterSide()) {
        PullLimitedPredecessors();
        MoveSuccessors();
        if (ag_.succAGList().isEmpty())
            for (TviewerDataAuftrag* order : ag_.AuftragList())
                MoveConsumers(*order);
    }
}

// The setup time goes back to the operation's own (a group optimising setups keeps what it
// computed), and a resource that sequences setups by matrix is noted for recomputing them.
void TOperationMove::PrepareTimes() {
    if (!data_ || !data_->useGroupForSetupOpt)
        ag_.t_r = ag_.t_r_original;
    TviewerDataRessource* mainResource = ag_.MainResource();
    if (data_ && mainResource && RecalculatesSetupsByMatrix(*mainResource))
        data_->recalcSetupTimesResourceList.Add(mainResource);
}

void TOperationMove::ShiftOwn() {
    if (args_.Enbloc && InBlockList(&ag_)) {
        args_.dontMoveOrder = true;
        return;
    }
    if (args_.keepFixed && ag_.Fixiert)
        return;
    const bool orderMovesAsBlock = order_ && order_->blockMove;
    if (!args_.Enbloc && orderMovesAsBlock) {
        args_.Enbloc = true;
        if (data_)
            data_->enblocVisitedList.Clear();
    } else if (args_.Enbloc && !orderMovesAsBlock) {
        args_.Enbloc = false;
    }
    if (args_.Enbloc && data_)
        data_->enblocVisitedList.Add(&ag_);
    const TviewerDataAG::TMovedTimes before = ag_.ApplyMoveShift(args_);
    ApplyBlockRules(before);
    AlignSubcontractPurchases();
    RedrawBars(before);
}

// A user who may only read the operation is refused always; otherwise an order that ignores
// blocks is not held back.
void TOperationMove::ApplyBlockRules(const TviewerDataAG::TMovedTimes& before) {
    if (args_.blockedMove)
        return;
    if (order_ && order_->ignoreBlocks && !IsReadOnly(ag_.userRights))
        return;
    if (!ExaminedByBlockRules()) {
        StopAtPastOrEarliestStart(before);
        return;
    }
    const bool fixedBlocks =
        ag_.Fixiert && (args_.settings.simFixBlockMove || ag_.FixiertReihenfolge) && !args_.Enbloc;
    if (fixedBlocks || IsReadOnly(ag_.userRights))
        TakeBack(before);
    else if (args_.settings.simMilestoneBlockMove && ApplyMilestoneBlock())
        RestartBlockWithThis();
}

// A later move, an earlier move that stays at or after now and the earliest start (as far as
// those blocks are on), or a block move of an operation with predecessors (which follow their
// block) passes on to the fixing, rights and milestone rules.
bool TOperationMove::ExaminedByBlockRules() const {
    if (args_.diffTime >= 0 || (args_.Enbloc && !ag_.predAGList().isEmpty()))
        return true;
    const bool pastAllowed = !PastBlocks(args_) || !BeforeMillisecond(ag_.StartIst, Now());
    const bool earliestAllowed =
        !args_.settings.simEarliestAGexeBlockMove ||
        !BeforeMillisecond(ag_.StartIst, ag_.TimingExtras().fruehesterStart);
    return pastAllowed && earliestAllowed;
}

void TOperationMove::TakeBack(const TviewerDataAG::TMovedTimes& before) {
    if (args_.diffTime >= 0)
        ag_.ApplyMoveShift(
            NeighbourArgs(args_, before.StartIst - ag_.StartIst, vmbAlwaysMoveStart));
    else
        ag_.ApplyMoveShift(
            NeighbourArgs(args_, before.resultEndTime - ag_.resultEndTime, vmbAlwaysMoveEnd));
    args_.blockedMove = true;
}

// A last operation moved later ends at the latest at the earliest milestone above its order;
// an operation moved earlier starts at the earliest at the latest milestone below. Whether a
// milestone held the operation back.
bool TOperationMove::ApplyMilestoneBlock() {
    const TviewerDataProzess& milestoneOwner =
        order_ ? static_cast<const TviewerDataProzess&>(*order_) : ag_;
    if (args_.diffTime > 0 && ag_.succAGList().isEmpty()) {
        const TDateTime milestone = milestoneOwner.GetUpperMilestoneDate();
        if (milestone <= 0 || !BeforeMillisecond(milestone, ag_.resultEndTime))
            return false;
        ag_.ApplyMoveShift(NeighbourArgs(args_, milestone - ag_.resultEndTime, vmbAlwaysMoveEnd));
        return true;
    }
    if (args_.diffTime < 0) {
        const TDateTime milestone = milestoneOwner.GetSubMilestoneDate();
        if (!BeforeMillisecond(ag_.StartIst, milestone))
            return false;
        ag_.ApplyMoveShift(NeighbourArgs(args_, milestone - ag_.StartIst, vmbAlwaysMoveStart));
        return true;
    }
    return false;
}

// A move earlier into the past or before the earliest start: the first operation of a block
// stops at the earliest start or at now; any other goes back to where it was.
void TOperationMove::StopAtPastOrEarliestStart(const TviewerDataAG::TMovedTimes& before) {
    if (args_.Enbloc) {
        const TDateTime now = Now();
        const TDateTime target = PastBlocks(args_) && BeforeMillisecond(ag_.StartIst, now)
                                     ? now
                                     : ag_.TimingExtras().fruehesterStart;
        ag_.ApplyMoveShift(NeighbourArgs(args_, target - ag_.StartIst, vmbNormal));
    } else {
        ag_.ApplyMoveShift(
            NeighbourArgs(args_, before.StartIst - ag_.StartIst, vmbAlwaysMoveStart));
    }
    RestartBlockWithThis();
}

void TOperationMove::RestartBlockWithThis() {
    args_.blockedMove = true;
    if (args_.Enbloc && data_) {
        data_->enblocVisitedList.Clear();
        data_->enblocVisitedList.Add(&ag_);
    }
}

// The proposals that supply a subcontracted operation end when it delivers.
void TOperationMove::AlignSubcontractPurchases() {
    const TviewerDataAGLohnfertigung* subcontracted = ag_.AsSubcontractOperation();
    if (!subcontracted || !args_.settings.simManualAdjustLFsupply)
        return;
    for (TviewerDataBestellung* purchase : subcontracted->BestellungList) {
        if (purchase->IsFirm())
            continue;
        purchase->SetStopIst(ag_.resultEndTimeTL);
        purchase->CalcStartTime(0, args_.settings);
    }
}

void TOperationMove::RedrawBars(const TviewerDataAG::TMovedTimes& before) {
    if (!args_.updateResChart)
        return;
    TviewerEntityChange change;
    change.from = before.StartIst;
    change.till = before.resultEndTime;
    change.lanesChanged = !SameDateTimeMillisecond(before.StartIst, ag_.StartIst) ||
                          !SameDateTimeMillisecond(before.resultEndTime, ag_.resultEndTime);
    ag_.views.NotifyChanged(change);
}

// Operations that start together follow a changed start; each group once per outermost move.
void TOperationMove::MoveParallelStartGroup() {
    TviewerDataParallelStartAGlist* group = ag_.parallelStartList();
    if (!group || !data_ || SameDateTimeMillisecond(oldStart_, ag_.StartIst))
        return;
    if (!args_.aParallelStartCleared) {
        data_->parallelStartVisitedList.Clear();
        args_.aParallelStartCleared = true;
    }
    if (!data_->parallelStartVisitedList.Add(group))
        return;
    const QList<TviewerDataAG*> members = group->members();
    for (TviewerDataAG* member : members)
        if (member != &ag_ && !SameDateTimeMillisecond(member->StartIst, ag_.StartIst))
            member->Move(NeighbourArgs(args_, ag_.StartIst - member->StartIst, vmbAlwaysMoveStart));
}

// --- Earlier side ---------------------------------------------------------------------------

bool TOperationMove::MovesEarlierSide() const {
    if (args_.alwaysMovePredSucc == vmpsAlwaysMoveSucc)
        return false;
    return (args_.keepFixed && ag_.Fixiert && args_.diffTime < 0) ||
           BeforeMillisecond(ag_.StartIst, oldStart_) || args_.Enbloc ||
           args_.alwaysMovePredSucc == vmpsAlwaysMovePred;
}

// Suppliers end before the operation's waiting begins; in a block they keep their saved gap.
void TOperationMove::MoveSuppliers() {
    const QList<TviewerDataProzess*> suppliers = ag_.SubProcesses();
    for (qsizetype i = 0; i < suppliers.size(); ++i) {
        TviewerDataProzess* supplier = suppliers[i];
        const bool inBlock = args_.Enbloc && supplier->blockMove;
        const TDateTime waitStart = ag_.CalcStartOfWaitTime(0, nullptr, layout_);
        TDateTime diff = 0;
        TviewerMoveBegin side = vmbAlwaysMoveEnd;
        if (inBlock) {
            diff = ag_.StartIst - supplier->StopIst() - GapAt(ag_.BlockGaps().subProcGaps, i);
        } else {
            diff = waitStart - supplier->StopIst();
            side = GapSide(args_.closeGaps, vmbAlwaysMoveEnd);
        }
        if ((!inBlock && !BeforeMillisecond(waitStart, supplier->StopIst()) &&
             !ClosesGapsAcrossOrders(args_.closeGaps)) ||
            !WorthMovingNeighbour(*supplier, diff, inBlock))
            continue;
        // A production order lets its last operations overlap the operation it supplies.
        supplier->MoveWithPrevProc(NeighbourArgs(args_, diff, side), &ag_);
    }
}

// Without successors the operation ends its order; otherwise the first successor may start at
// most NachfolgerSpaetestens after the operation's end and is pulled back to that limit.
void TOperationMove::LimitFirstSuccessor() {
    if (ag_.succAGList().isEmpty()) {
        order_->SetStopIst(ag_.resultEndTimeTL);
        return;
    }
    if (args_.Enbloc || ag_.Seldom().NachfolgerSpaetestens < 0)
        return;
    TviewerDataAG* successor = ag_.succAGList().first();
    const TDateTime limit = ag_.resultEndTimeTL + ag_.Seldom().NachfolgerSpaetestens;
    const TDateTime waitStart = successor->CalcStartOfWaitTime(0, nullptr, layout_);
    if (!BeforeMillisecond(limit, waitStart))
        return;
    TviewerMoveArgs successorArgs = NeighbourArgs(args_, limit - waitStart, vmbAlwaysMoveStart);
    successorArgs.closeGaps = vcgNever;
    successor->Move(successorArgs);
}

// Predecessors end, with their transport and lay time and this operation's waiting, before it
// starts (or as late as the overlap allows); in a block they keep their saved gap.
void TOperationMove::MovePredecessors() {
    const auto predecessors = ag_.predAGList();
    for (qsizetype i = 0; i < predecessors.size(); ++i) {
        TviewerDataAG* predecessor = predecessors[i];
        const bool inBlock = args_.Enbloc && !InBlockList(predecessor);
        TDateTime latestEndTL = ag_.StartIst;
        if (args_.Enbloc)
            latestEndTL = ag_.StartIst - GapAt(ag_.BlockGaps().predAGgaps, i);
        else if (predecessor->TimingExtras().Ueberlappung >= 0)
            latestEndTL = ag_.CalcPrevStopOverlap(predecessor, layout_);
        TDateTime latestEnd = predecessor->CalcStartOfTL(latestEndTL, nullptr, layout_);
        if (!args_.Enbloc && WaitsBetween(*predecessor))
            latestEnd = ag_.CalcStartOfWaitTime(latestEnd, nullptr, layout_);
        const TDateTime diff = latestEnd - predecessor->resultEndTime;
        if ((!inBlock && !BeforeMillisecond(latestEnd, predecessor->resultEndTime) &&
             !predecessor->CloseGapsAllowed(args_.closeGaps)) ||
            !WorthMovingNeighbour(*predecessor, diff, inBlock))
            continue;
        const TviewerMoveBegin side =
            inBlock ? vmbAlwaysMoveEnd : GapSide(args_.closeGaps, vmbAlwaysMoveEnd);
        predecessor->Move(NeighbourArgs(args_, diff, side));
    }
    if (predecessors.isEmpty())
        order_->StartIst = ag_.StartIst;
}

// --- Later side -----------------------------------------------------------------------------

bool TOperationMove::MovesLaterSide() const {
    if (args_.alwaysMovePredSucc == vmpsAlwaysMovePred)
        return false;
    return BeforeMillisecond(oldStart_, ag_.StartIst) ||
           (args_.keepFixed && ag_.Fixiert && args_.diffTime > 0) ||
           args_.alwaysMovePredSucc == vmpsAlwaysMoveSucc || args_.Enbloc;
}

// Without predecessors the operation starts its order; otherwise a predecessor whose
// NachfolgerSpaetestens limit now ends before this operation's waiting follows it later.
void TOperationMove::PullLimitedPredecessors() {
    if (ag_.predAGList().isEmpty()) {
        order_->StartIst = ag_.StartIst;
        return;
    }
    if (args_.Enbloc)
        return;
    const auto predecessors = ag_.predAGList();
    for (TviewerDataAG* predecessor : predecessors) {
        if (predecessor->Seldom().NachfolgerSpaetestens < 0)
            continue;
        const TDateTime limit =
            predecessor->resultEndTimeTL + predecessor->Seldom().NachfolgerSpaetestens;
        const TDateTime waitStart = ag_.CalcStartOfWaitTime(0, nullptr, layout_);
        if (!BeforeMillisecond(limit, waitStart))
            continue;
        TviewerMoveArgs predecessorArgs = NeighbourArgs(args_, waitStart - limit, vmbAlwaysMoveEnd);
        predecessorArgs.closeGaps = vcgNever;
        predecessorArgs.alwaysMovePredSucc = vmpsNormal;
        predecessor->Move(predecessorArgs);
    }
}

// Successors start after this operation's end (or overlap start), transport and lay time and
// their waiting; in a block they keep their saved gap.
void TOperationMove::MoveSuccessors() {
    const auto successors = ag_.succAGList();
    for (qsizetype i = 0; i < successors.size(); ++i) {
        TviewerDataAG* successor = successors[i];
        const bool inBlock = args_.Enbloc;
        TDateTime diff = 0;
        bool mustOrMay = true;
        if (inBlock) {
            diff =
                GapAt(ag_.BlockGaps().succAGgaps, i) - (successor->StartIst - ag_.resultEndTimeTL);
        } else {
            const TDateTime handOver =
                ag_.TimingExtras().Ueberlappung >= 0
                    ? ag_.CalcNextStartOverlap(successor, nullptr, args_.settings)
                    : ag_.resultEndTime;
            TDateTime earliestStart = ag_.CalcEndOfTL(handOver, nullptr, layout_);
            if (WaitsBetween(*successor))
                earliestStart = successor->CalcEndOfWaitTime(earliestStart, nullptr, layout_);
            diff = earliestStart - successor->StartIst;
            mustOrMay = BeforeMillisecond(successor->StartIst, earliestStart) ||
                        successor->CloseGapsAllowed(args_.closeGaps);
        }
        if (!mustOrMay || !WorthMovingNeighbour(*successor, diff, inBlock))
            continue;
        const TviewerMoveBegin side =
            inBlock ? vmbAlwaysMoveStart : GapSide(args_.closeGaps, vmbAlwaysMoveStart);
        successor->Move(NeighbourArgs(args_, diff, side));
    }
}

// The last operation ends its order, and the processes whose requirements the order covers
// start after it (production orders with operations follow through their operations).
void TOperationMove::MoveConsumers(TviewerDataAuftrag& order) {
    order.SetStopIst(ag_.resultEndTimeTL);
    const QList<TviewerDataBedarf*> covered = order.DecktBedarfList().ToList();
    for (qsizetype i = 0; i < covered.size(); ++i) {
        TviewerDataProzess* consumer = covered[i]->owner;
        if (!consumer || consumer->IsProductionOrderWithOperations())
            continue;
        const TviewerDataAuftrag* consumerOrder = consumer->OrderOfOperation();
        const bool inBlock =
            args_.Enbloc && (consumer->blockMove || (consumerOrder && consumerOrder->blockMove));
        TDateTime diff = 0;
        bool mustOrMay = true;
        if (inBlock) {
            diff = GapAt(order.BlockGaps().upperProcGaps, i) -
                   (consumer->StartIst - ag_.resultEndTimeTL);
        } else {
            TDateTime earliestStart = ag_.resultEndTimeTL;
            if (ag_.TimingExtras().Ueberlappung >= 0)
                earliestStart = ag_.CalcEndOfTL(
                    ag_.CalcNextStartOverlap(consumer, nullptr, args_.settings), nullptr, layout_);
            if (TviewerDataAG* consumerOperation = consumer->AsOperation())
                earliestStart =
                    consumerOperation->CalcEndOfWaitTime(earliestStart, nullptr, layout_);
            diff = earliestStart - consumer->StartIst;
            mustOrMay = BeforeMillisecond(consumer->StartIst, earliestStart) ||
                        (ClosesGapsAcrossOrders(args_.closeGaps) &&
                         consumer->CloseGapsAllowed(args_.closeGaps));
        }
        if (!mustOrMay || !WorthMovingNeighbour(*consumer, diff, inBlock))
            continue;
        const TviewerMoveBegin side =
            inBlock ? vmbAlwaysMoveStart : GapSide(args_.closeGaps, vmbAlwaysMoveStart);
        consumer->Move(NeighbourArgs(args_, diff, side));
    }
}

} // namespace

void TviewerDataAG::Move(const TviewerMoveArgs& args) {
    const TviewerMoveStep step(*this);
    if (step.Entered())
        TOperationMove(*this, args).Run();
}

TviewerDataAG::TMovedTimes TviewerDataAG::ApplyMoveShift(const TviewerMoveArgs& args) {
    const TMovedTimes before{StartIst, resultEndTime};
    const bool normal = args.moveBegin == vmbNormal;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(args.settings);
    if ((args.diffTime > 0 && normal) || args.moveBegin == vmbAlwaysMoveStart) {
        StartIst += args.diffTime;
        StopSoll += args.diffTime;
        PreparePositionList(0, layout);
        for (TviewerDataRessource* resource : RessourceMaschine_)
            resource->spaetestesEnde = std::max(resource->spaetestesEnde, resultEndTime);
    } else if ((args.diffTime < 0 && normal) || args.moveBegin == vmbAlwaysMoveEnd) {
        resultEndTime += args.diffTime;
        StopSoll = resultEndTime;
        StartIst = PreparePositionList(resultEndTime, layout);
        for (TviewerDataRessource* resource : RessourceMaschine_)
            resource->fruehesterStart = std::min(resource->fruehesterStart, StartIst);
    }
    if (ignoreShiftsIfStartedActive) {
        const bool ignoredShifts = ignoreShifts;
        SetIgnoreShiftIfStartedActive(0);
        if (ignoreShifts != ignoredShifts)
            PreparePositionList(0, layout);
    }
    manualEdit = true;
    if (TviewerDataAuftrag* order = Auftrag())
        order->manualEdit = true;
    agfChangeStart = true;
    if (upperAG())
        upperAG()->agfChangeStart = true;

    const bool unchanged = SameDateTimeMillisecond(before.StartIst, StartIst) &&
                           SameDateTimeMillisecond(before.resultEndTime, resultEndTime);
    const bool hidden = Auftrag() && Auftrag()->hideOrder;
    if (unchanged || SameDateTimeMillisecond(StartIst, resultEndTime) || !args.doRecalcParallels ||
        hidden)
        return before;
    for (TviewerDataRessource* resource : RessourceMaschine_) {
        resource->ReCalcParallelsMove(before.StartIst, before.resultEndTime, StartIst,
                                      resultEndTime, nullptr, TimingExtras().VolumeNeed);
        if (views.Has(TviewerViewFamily::vvfAllocationChart))
            resource->ReCalcParallelsMove(before.StartIst, before.resultEndTime, StartIst,
                                          resultEndTime, &resource->AllocParallelAGs,
                                          TimingExtras().VolumeNeed);
        if (args.SortResourceAGs) {
            resource->SortAGsByStart();
            resource->views.NotifyChanged({.kind = TviewerEntityChange::Kind::vecReordered});
        }
    }
    return before;
}

void TviewerDataAG::RestoreCurrentTimes(const TviewerDataAGSavedTimes& saved,
                                        const TviewerLayoutOptions& options) {
    StartIst = saved.savedStartIst;
    PreparePositionList(0, options);
}

// A grouped operation snaps in with its whole group, through the group's first member.
void TviewerDataAG::SnapIn(const QList<TviewerDataAG*>& AGList, const TConfigValues& settings) {
    TviewerDataGroup* group = Group();
    if (group && group->firstAG() != this)
        return;
    TDateTime latestEndBefore = 0;
    for (const TviewerDataAG* operation : AGList)
        if (operation->resultEndTime < StartIst)
            latestEndBefore = std::max(latestEndBefore, operation->resultEndTime);
    if (!BeforeMillisecond(StartIst, latestEndBefore + settings.resourceSnapIn))
        return; // a gap as long as the setting (to the millisecond) stays
    if (group) {
        group->Move(latestEndBefore - StartIst, false, settings);
        return;
    }
    Move({.settings = settings, .diffTime = latestEndBefore - StartIst, .doRecalcParallels = true});
}

namespace {

// The operation with that key in the operation's own list; nullptr when none.
TviewerDataAG* OperationOfOwnList(const TviewerDataAG& operation, const QString& key) {
    if (!operation.Owner)
        return nullptr;
    return dynamic_cast<TviewerDataAG*>(operation.Owner->FindByOrigID(key));
}

// The order starts with its earliest first operation; now when that has no start.
void StartOrderAtFirstOperations(TviewerDataAuftrag& order) {
    TDateTime start = 0;
    for (qsizetype i = 0; i < order.firstAGs().size(); ++i)
        start =
            i == 0 ? order.firstAGs()[i]->StartIst : std::min(start, order.firstAGs()[i]->StartIst);
    order.StartIst = start > 0 ? start : Now();
}

// The order ends with its latest last operation; now when none has an end.
void EndOrderAtLastOperations(TviewerDataAuftrag& order) {
    const TDateTime end = order.LastAGsEnd();
    order.SetStopIst(end > 0 ? end : Now());
}

void AppendOnce(TviewerSmallPointerList<TviewerDataAG>& list, TviewerDataAG* operation) {
    if (!list.contains(operation))
        list.append(operation);
}

} // namespace

// The operation leaves its neighbours on both sides first, so that every link stays known to
// both of its ends; a bridge that exists already is not added twice.
void TviewerDataAG::ConnectPredSuccAG(bool aRemoveConnectionsFromThis) {
    const auto predecessors = predAGList_;
    const auto successors = succAGList_;
    UnlinkNeighbours();
    for (TviewerDataAG* predecessor : predecessors)
        for (TviewerDataAG* successor : successors)
            predecessor->AddSuccessor(successor);
    TviewerDataAuftrag* order = Auftrag();
    if (predecessors.isEmpty()) {
        for (TviewerDataAG* successor : successors)
            if (successor->predAGList().isEmpty() && successor->Auftrag())
                AppendOnce(successor->Auftrag()->firstAGs_, successor);
        if (order)
            StartOrderAtFirstOperations(*order);
    }
    if (successors.isEmpty()) {
        for (TviewerDataAG* predecessor : predecessors)
            if (predecessor->succAGList().isEmpty() && predecessor->Auftrag())
                AppendOnce(predecessor->Auftrag()->lastAGs_, predecessor);
        if (order)
            EndOrderAtLastOperations(*order);
    }
    if (aRemoveConnectionsFromThis && order) {
        AppendOnce(order->firstAGs_, this);
        AppendOnce(order->lastAGs_, this);
    }
}

void TviewerDataAG::ConnectToAG(const QString& aConnectID) {
    AddSuccessor(OperationOfOwnList(*this, aConnectID));
}

void TviewerDataAG::LinkSuccessorByNextPos() {
    TviewerDataAuftrag* order = Auftrag();
    if (LinkKeys().nextPos.isEmpty() || !order)
        return;
    TviewerDataAG* next = OperationOfOwnList(*this, LinkKeys().nextPos);
    if (!next || next == this || next->Auftrag() != order)
        return;
    const auto successors = succAGList_;
    for (TviewerDataAG* successor : successors)
        RemoveSuccessor(successor);
    AddSuccessor(next);
    if (next->predAGList().size() > 1)
        order->complexAGsquence = true;
}
