// The time behaviour of a process before a subclass refines it: allowed weekdays, the end from
// a start and back, the latest end of a predecessor under overlap, and the base steps of
// backward and forward scheduling through the requirement links.
#include "data/base/dataWorkdays.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "data/process/dataProcessMove.h"
#include "data/process/dataSchedulePass.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int Monday = 1;
constexpr int Sunday = 7;

bool HasWeekday(const TWeekdays& days) {
    for (int day = Monday; day <= Sunday; ++day)
        if (days.test(day))
            return true;
    return false;
}

// The calendar an operation works on for overlaps: its main resource's, none when it has
// none or its order ignores shifts.
TviewerDataRessource* OverlapCalendarOf(const TviewerDataAG& operation) {
    const TviewerDataAuftrag* order = operation.Auftrag();
    if ((order && order->ignoreShifts) || operation.RessourceMaschine().isEmpty())
        return nullptr;
    return operation.RessourceMaschine().first();
}

// The latest start, no later than notAfter, of the last transfer quantity of the successor that
// ends at `end`, which takes piecesPerUnit of the predecessor's pieces per unit: as the overlap
// rule lays that quantity forward from where the predecessor has made the pieces, at the
// efficiency the successor runs at, it ends no later than `end`. nullopt where the search finds
// none.
std::optional<TDateTime> StartOfLastTransfer(const TviewerDataProzess& successor, TDateTime end,
                                             double transferQuantity, double piecesPerUnit,
                                             TDateTime notAfter,
                                             const TviewerLayoutOptions& layout) {
    const TviewerDataAG* operation = successor.AsOperation();
    const double pieceTime = operation ? operation->Einzelzeit / piecesPerUnit
                                       : successor.Dauer / (successor.offeneMenge * piecesPerUnit);
    return StartCheckedForward(operation ? OverlapCalendarOf(*operation) : nullptr, end,
                               pieceTime * transferQuantity, 0, TviewerForwardEnd::notAfter, layout,
                               notAfter);
}

// The latest end of prevAG that lets the successor keep its times (CalcPrevStopOverlap), the
// successor's quantities counted in prevAG's pieces, as the overlap rule counts them forward.
// The pieces the successor takes must be made by the start of its last transfer, laid back from
// its end over its own calendar; what prevAG makes beyond them (the surplus) follows, laid
// forward from there over prevAG's calendar. Laid the other way round, the surplus would jump a
// gap of prevAG's calendar that the last transfer, taken off after it, lands in again: prevAG
// would end too late. The start bound (prevAG's rest after the overlap, from the successor's
// start) limits the result, and with it the instant the pieces are made. Where the search for
// that instant finds none, the predecessor ends before the successor starts, as without
// overlap: the successor then has every piece at hand.
TDateTime LatestPredecessorEnd(const TviewerDataProzess& successor, const TviewerDataAG& prevAG,
                               const TviewerLayoutOptions& layout) {
    const TDateTime overlap = prevAG.TimingExtras().Ueberlappung;
    if (overlap < 0)
        return successor.StartIst;
    // What remains of the predecessor once the successor starts.
    const bool setupDone = overlap >= prevAG.t_r;
    const double setupLeft = setupDone ? 0 : prevAG.t_r - overlap;
    const double processingLeft = setupDone ? prevAG.t_e - (overlap - prevAG.t_r) : prevAG.t_e;
    const double transferQuantity =
        prevAG.Seldom().Uebergabemenge > 0 ? prevAG.Seldom().Uebergabemenge : 1;
    const double piecesPerUnit = prevAG.PiecesPerUnit(successor);
    const double openPieces = successor.offeneMenge * piecesPerUnit;
    if (transferQuantity > openPieces)
        return successor.StartIst;

    TviewerDataRessource* prevCalendar = OverlapCalendarOf(prevAG);
    const double surplus = std::max(0.0, prevAG.offeneMenge - openPieces) * prevAG.Einzelzeit;
    const TDateTime startBound =
        EndOfWork(prevCalendar, successor.StartIst, processingLeft, setupLeft, layout);
    const std::optional<TDateTime> piecesMade =
        StartOfLastTransfer(successor, successor.StopIst(), transferQuantity, piecesPerUnit,
                            StartOfWork(prevCalendar, startBound, surplus, 0, layout), layout);
    if (!piecesMade)
        return successor.StartIst;
    return std::min(startBound, EndOfWork(prevCalendar, *piecesMade, surplus, 0, layout));
}

} // namespace

// --- Allowed weekdays ---------------------------------------------------------------------

TDateTime TviewerDataProzess::GetNextAllowedTime(TDateTime aSearchTime, bool aLookForward,
                                                 const TWeekdays& aAllowedDays) {
    const int searchDay = DayOfTheWeek(aSearchTime);
    if (aAllowedDays.test(searchDay) || !HasWeekday(aAllowedDays))
        return aSearchTime;
    for (int step = 1; step < Sunday; ++step) {
        const int day =
            aLookForward ? (searchDay - 1 + step) % 7 + 1 : (searchDay - 1 - step + 7) % 7 + 1;
        if (!aAllowedDays.test(day))
            continue;
        const TDateTime date = DateOf(aSearchTime);
        return aLookForward ? date + step : date - step + EncodeTime(23, 59, 59, 999);
    }
    return aSearchTime; // not reached: the set holds a weekday other than searchDay
}

TDateTime TviewerDataProzess::GetNextAllowedStartTime(TDateTime aSearchTime,
                                                      bool aLookForward) const {
    return GetNextAllowedTime(aSearchTime, aLookForward, StartAtDay);
}

TDateTime TviewerDataProzess::GetNextAllowedStopTime(TDateTime aSearchTime,
                                                     bool aLookForward) const {
    return GetNextAllowedTime(aSearchTime, aLookForward, StopAtDay);
}

// --- Duration -----------------------------------------------------------------------------

TDateTime TviewerDataProzess::CalcEndTime(TDateTime aStartTime,
                                          const TviewerSimulationSettings& settings) {
    const TDateTime start = aStartTime != 0 ? aStartTime : StartIst;
    TDateTime end = settings.simProcUseWorkingDays ? AddTLTime(start, Dauer) : start + Dauer;
    if (StopAtDay.any())
        end = GetNextAllowedStopTime(end, true);
    if (start == StartIst)
        SetStopIst(end);
    return end;
}

TDateTime TviewerDataProzess::CalcStartTime(TDateTime aEndTime,
                                            const TviewerSimulationSettings& settings) {
    const TDateTime end = aEndTime != 0 ? aEndTime : StopIst();
    if (end == 0)
        return 0;
    TDateTime start = settings.simProcUseWorkingDays ? SubtractTLTime(end, Dauer) : end - Dauer;
    if (StartAtDay.any())
        start = GetNextAllowedStartTime(start, false);
    if (end == StopIst())
        StartIst = start;
    return start;
}

TDateTime TviewerDataProzess::CalcPrevStopOverlap(TviewerDataAG* prevAG,
                                                  const TviewerLayoutOptions& layout) {
    const TDateTime latestEnd = LatestPredecessorEnd(*this, *prevAG, layout);
    if (TviewerDataAG* operation = AsOperation())
        operation->SetTimingExtra(&TviewerDataAGTimingExtras::prevEndOverlap, latestEnd);
    return latestEnd;
}

// --- Scheduling steps ---------------------------------------------------------------------

void TviewerDataProzess::BackwardSchedule(TDateTime endTime,
                                          const TviewerBackwardScheduleArgs& args) {
    const TviewerPassStep step(TviewerNetworkPass::BackwardSchedule, this);
    if (!step.Entered())
        return;
    TviewerSchedulePass pass(TviewerNetworkPass::BackwardSchedule);
    if (!IsFirmPurchase() || args.aMovePurchaseOrders) {
        SetStopIst(GetNextAllowedStopTime(endTime, false));
        CalcStartTime(0, args.settings);
        if (StartIst < args.startTime)
            dataConflict = TviewerDataConflict::vbcInPast;
    }
    backwardForwardVisited = true;
    // The suppliers in sub-process order, read where the requirements keep them.
    for (const TviewerDataBedarf* requirement : BedarfList)
        for (TviewerDataProzess* sub : requirement->BedarfsdeckerList()) {
            if (sub->IsOrderedPurchase() && sub->StopIst() > StartIst)
                dataConflict = TviewerDataConflict::vbcSupply;
            pass.Need(sub, StartIst);
        }
    pass.LaySuppliers(*this, args);
}

void TviewerDataProzess::ForwardSchedule(TDateTime aStartTime, const TConfigValues& settings) {
    const TviewerPassStep step(TviewerNetworkPass::ForwardSchedule, this);
    if (!step.Entered())
        return;
    if (!IsFirmPurchase()) {
        StartIst = GetNextAllowedStartTime(aStartTime, true);
        CalcEndTime(0, settings);
    }
    backwardForwardVisited = true;
    ForwardScheduleUpperProcesses(settings);
}

void TviewerDataProzess::ForwardScheduleFromAG(TDateTime aStartTime, TviewerDataAG* /*aStartAG*/,
                                               const TConfigValues& settings) {
    ForwardSchedule(aStartTime, settings);
}

void TviewerDataProzess::ForwardScheduleUpperProcesses(const TConfigValues& settings) {
    const QList<TviewerDataBedarf*> covered = DecktBedarfList().ToList();
    for (const TviewerDataBedarf* requirement : covered) {
        TviewerDataProzess* upper = requirement->owner;
        TviewerDataAG* operation = upper->AsOperation();
        if (TviewerDataAuftrag* order = operation ? operation->Auftrag() : nullptr)
            order->ForwardScheduleFromAG(StopIst(), operation, settings);
        else if (!upper->IsProductionOrderWithOperations())
            upper->ForwardSchedule(StopIst(), settings);
    }
}

void TviewerDataProzess::SetLatestProcess(bool useOrderProposal) {
    TviewerDataProzess* latestFirm = nullptr;
    double longestVariable = 0;
    for (TviewerDataProzess* sub : SubProcesses()) {
        const bool firmSupply = sub->IsPurchase() && (useOrderProposal || sub->IsOrderedPurchase());
        if (!firmSupply)
            longestVariable = std::max(longestVariable, sub->Dauer);
        else if (!latestFirm || sub->StopSoll > latestFirm->StopSoll)
            latestFirm = sub;
    }
    SetProcessSeldom(&TviewerDataProzessSeldom::spaetesterFesterProzess, latestFirm);
    SetProcessSeldom(&TviewerDataProzessSeldom::spaetesterVariablerProzess, longestVariable);
}
