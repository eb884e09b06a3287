// An operation's overlap with the process after it, and the rule that lets an operation
// started in working time run on through the following non-working time.
#include "data/base/dataWorkdays.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/dateTime.h"
#include "foundation/settings/config.h"

#include <algorithm>

namespace {

bool OrderIgnoresShifts(const TviewerDataAG& operation) {
    const TviewerDataAuftrag* order = operation.Auftrag();
    return order && order->ignoreShifts;
}

// The work of the next process as the overlap sees it, counted in the operation's pieces: where
// it runs, how many of the pieces it takes, how long its last transfer quantity and its setup
// and processing take, and where that work ends or starts at the efficiency it runs at there
// (plain time without resource), laid by the rules of layout.
struct TSuccessorWork {
    TviewerDataRessource* resource = nullptr;
    double openPieces = 0;
    double lastTransfer = 0;
    double setup = 0;
    double processing = 0;
    TviewerLayoutOptions layout;

    TDateTime EndFrom(TDateTime start, double work, double setupWork) const {
        return resource
                   ? resource->CalcEndWithStartTimeAndPeriod(start, work, setupWork, false, layout)
                   : start + setupWork + work;
    }
    // How long before end the setup and processing laid forward from start end, when that is
    // more than a second; else 0.
    double Shortfall(TDateTime start, TDateTime end) const {
        const double lacking = end - EndFrom(start, processing, setup);
        return lacking > OneSecond ? lacking : 0;
    }
    // A start from which the setup and processing, laid forward as the process itself will
    // be, end no more than a second before end; end itself where the search finds none.
    TDateTime StartFor(TDateTime end) const {
        return StartCheckedForward(resource, end, processing, setup, TviewerForwardEnd::notBefore,
                                   layout)
            .value_or(end);
    }
};

// Where the operation has made the pieces the next process takes: its stop less the work of the
// surplus it makes beyond them, laid back over its resource's calendar. That walk need not be
// the way the operation runs: laid back, a run of working pieces counts at the efficiency of its
// last piece, while the operation's own layout, forward from its start, counted the run at the
// efficiency of its first (over a run from a shift into overtime without an efficiency of its
// own, or into a shift of another efficiency); and an operation that ignores shifts runs
// straight through the non-working time the walk skips, one in continuous cycle in its cycle.
// Either way the surplus laid back reaches too far. So the point where the operation has done
// all but the surplus, laid forward from its start as it runs, bounds the result from below;
// never beyond the stop.
TDateTime TakenPiecesMade(const TviewerDataAG& operation, TDateTime start, TDateTime stop,
                          double surplus, const TviewerLayoutOptions& layout) {
    TviewerDataRessource* resource = operation.MainResource();
    if (!resource)
        return stop - surplus;
    const TDateTime laidBack =
        resource->CalcStartWithEndTimeAndPeriod(stop, surplus, 0, {.timeIsEndTime = true}, layout);
    const TDateTime madeForward =
        std::min(stop, operation.EndLaidAsItRuns(start, operation.t_r,
                                                 std::max(0.0, operation.t_e - surplus), layout));
    return madeForward - OneSecond > laidBack ? madeForward : laidBack;
}

TSuccessorWork WorkOf(const TviewerDataAG& operation, const TviewerDataProzess& nextProc,
                      TviewerDataRessource* useRes, double transferQuantity,
                      const TviewerLayoutOptions& layout) {
    const double piecesPerUnit = operation.PiecesPerUnit(nextProc);
    const double openPieces = nextProc.offeneMenge * piecesPerUnit;
    const TviewerDataAG* next = nextProc.AsOperation();
    if (!next) {
        const double lastTransfer =
            openPieces > 0 ? nextProc.Dauer / openPieces * transferQuantity : nextProc.Dauer;
        return {nullptr, openPieces, lastTransfer, 0, nextProc.Dauer, layout};
    }
    TviewerDataRessource* resource =
        OrderIgnoresShifts(*next) ? nullptr : (useRes ? useRes : next->MainResource());
    const double lastTransfer = next->Einzelzeit / piecesPerUnit * transferQuantity;
    // On a calendar the last transfer takes at least a second, so that it ends in working time.
    return {resource,  openPieces, resource ? std::max(lastTransfer, OneSecond) : lastTransfer,
            next->t_r, next->t_e,  layout};
}

} // namespace

double TviewerDataAG::PiecesPerUnit(const TviewerDataProzess& nextProc) const {
    if (nextProc.menge <= 0)
        return 1;
    for (const TviewerDataBedarf* requirement : nextProc.BedarfList) {
        const auto suppliers = requirement->BedarfsdeckerList();
        for (qsizetype index = 0; index < suppliers.size(); ++index) {
            const TviewerDataAuftrag* order = suppliers[index]->AsProductionOrder();
            if (!order || !AuftragList().contains(order))
                continue;
            const double pieces = requirement->menge > 0 ? requirement->menge
                                                         : requirement->BedarfsdeckerMenge()[index];
            return pieces > 0 ? pieces / nextProc.menge : 1;
        }
    }
    return 1;
}

TDateTime TviewerDataAG::CalcNextStartOverlap(TviewerDataProzess* nextProc,
                                              TviewerDataRessource* useRes,
                                              const TConfigValues& settings,
                                              const TviewerOverlapWindow& window) {
    const TDateTime start = window.useStartTime != 0 ? window.useStartTime : StartIst;
    TDateTime stop = window.useStopTime != 0 ? window.useStopTime : resultEndTime;
    SetTimingExtra(&TviewerDataAGTimingExtras::nextStartOverlap, stop);
    if (!nextProc)
        return stop;
    const double given = Seldom().Uebergabemenge;
    const double transferQuantity = given > 0 ? given : (settings.simAllowSendAheadQty0 ? 0 : 1);
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    const TSuccessorWork work = WorkOf(*this, *nextProc, useRes, transferQuantity, layout);
    // What the next process does not take of this operation's quantity need not wait for it:
    // the stop moves back by the surplus's work at the resource's efficiency.
    if (work.openPieces < offeneMenge)
        stop = TakenPiecesMade(*this, start, stop, (offeneMenge - work.openPieces) * Einzelzeit,
                               layout);
    SetTimingExtra(&TviewerDataAGTimingExtras::nextStartOverlap, stop);
    if (TimingExtras().Ueberlappung < 0 || transferQuantity > work.openPieces)
        return stop;

    // The overlap is this operation's setup and the first part of its processing.
    const double setupPart = std::min(TimingExtras().Ueberlappung, t_r);
    TviewerDataRessource* ownResource = OrderIgnoresShifts(*this) ? nullptr : MainResource();
    TDateTime earliest =
        EndOfWork(ownResource, start, TimingExtras().Ueberlappung - setupPart, setupPart, layout);
    // The next process must not finish before it can have worked the last transfer quantity,
    // both counted at the efficiency it will run at.
    const TDateTime lastTransferEnd = work.EndFrom(stop, work.lastTransfer, 0);
    if (work.Shortfall(earliest, lastTransferEnd) > 0) {
        earliest = work.StartFor(lastTransferEnd);
        if (start > earliest)
            earliest = stop;
    }
    SetTimingExtra(&TviewerDataAGTimingExtras::nextStartOverlap, earliest);
    return earliest;
}

void TviewerDataAG::SetDynamicOverlap(bool setDyn, const TviewerSimulationSettings& settings) {
    double transferQuantity = Seldom().Uebergabemenge;
    if (transferQuantity < 0 || (transferQuantity == 0 && !settings.simAllowSendAheadQty0))
        transferQuantity = 1;
    SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung,
                   setDyn && menge > 0 ? t_e / menge * transferQuantity + t_r : -1);
}

void TviewerDataAG::SetIgnoreShiftIfStartedActive(TDateTime aSearchTime) {
    TviewerDataRessource* resource = MainResource();
    if (!ignoreShiftsIfStartedActive || !resource)
        return;
    TDateTime endOfState = 0;
    ignoreShifts = resource->GetStatusByTime(aSearchTime != 0 ? aSearchTime : StartIst, endOfState);
}
