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

// The work of the successor as the overlap sees it: where it runs, how long its last transfer
// quantity takes and how long its setup and processing take.
struct TSuccessorWork {
    TviewerDataRessource* resource = nullptr;
    double lastTransfer = 0;
    double setup = 0;
    double processing = 0;
};

TSuccessorWork WorkOf(const TviewerDataProzess& nextProc, TviewerDataRessource* useRes,
                      double transferQuantity) {
    const TviewerDataAG* next = nextProc.AsOperation();
    if (!next) {
        const double lastTransfer = nextProc.offeneMenge > 0
                                        ? nextProc.Dauer / nextProc.offeneMenge * transferQuantity
                                        : nextProc.Dauer;
        return {nullptr, lastTransfer, 0, nextProc.Dauer};
    }
    TviewerDataRessource* resource =
        OrderIgnoresShifts(*next) ? nullptr : (useRes ? useRes : next->MainResource());
    const double lastTransfer = next->Einzelzeit * transferQuantity;
    // On a calendar the last transfer takes at least a second, so that it ends in working time.
    return {resource, resource ? std::max(lastTransfer, OneSecond) : lastTransfer, next->t_r,
            next->t_e};
}

} // namespace

TDateTime TviewerDataAG::CalcNextStartOverlap(TviewerDataProzess* nextProc,
                                              TviewerDataRessource* useRes,
                                              const TviewerOverlapWindow& window) {
    const TDateTime start = window.useStartTime != 0 ? window.useStartTime : StartIst;
    TDateTime stop = window.useStopTime != 0 ? window.useStopTime : resultEndTime;
    nextStartOverlap = stop;
    if (!nextProc)
        return stop;
    // What the successor does not take of this operation's quantity need not wait for it: the
    // stop moves back by the surplus's work at the resource's efficiency.
    if (nextProc->offeneMenge < offeneMenge) {
        const double surplus = (offeneMenge - nextProc->offeneMenge) * Einzelzeit;
        TviewerDataRessource* resource = MainResource();
        stop = resource ? resource->CalcStartWithEndTimeAndPeriod(stop, surplus, 0,
                                                                  {.timeIsEndTime = true})
                        : stop - surplus;
    }
    const double given = Seldom().Uebergabemenge;
    const double transferQuantity = given > 0 ? given : (Config->simAllowSendAheadQty0 ? 0 : 1);
    nextStartOverlap = stop;
    if (Ueberlappung < 0 || transferQuantity > nextProc->offeneMenge)
        return stop;

    // The overlap is this operation's setup and the first part of its processing.
    const double setupPart = std::min(Ueberlappung, t_r);
    TviewerDataRessource* ownResource = OrderIgnoresShifts(*this) ? nullptr : MainResource();
    TDateTime earliest = EndOfWork(ownResource, start, Ueberlappung - setupPart, setupPart);
    // The successor must not finish before it can have worked the last transfer quantity.
    const TSuccessorWork work = WorkOf(*nextProc, useRes, transferQuantity);
    const TDateTime lastTransferEnd = EndOfWork(work.resource, stop, work.lastTransfer, 0);
    if (lastTransferEnd - OneSecond >
        EndOfWork(work.resource, earliest, work.processing, work.setup)) {
        earliest = StartOfWork(work.resource, lastTransferEnd, work.processing, work.setup);
        if (start > earliest)
            earliest = stop;
    }
    nextStartOverlap = earliest;
    return earliest;
}

void TviewerDataAG::SetDynamicOverlap(bool setDyn) {
    double transferQuantity = Seldom().Uebergabemenge;
    if (transferQuantity < 0 || (transferQuantity == 0 && !Config->simAllowSendAheadQty0))
        transferQuantity = 1;
    Ueberlappung = setDyn && menge > 0 ? t_e / menge * transferQuantity + t_r : -1;
}

void TviewerDataAG::SetIgnoreShiftIfStartedActive(TDateTime aSearchTime) {
    TviewerDataRessource* resource = MainResource();
    if (!ignoreShiftsIfStartedActive || !resource)
        return;
    TDateTime endOfState = 0;
    ignoreShifts = resource->GetStatusByTime(aSearchTime != 0 ? aSearchTime : StartIst, endOfState);
}
