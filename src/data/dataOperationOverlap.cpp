// An operation's overlap with the process after it, and the rule that lets an operation
// started in working time run on through the following non-working time.
#include "data/dataOperation.h"
#include "data/dataOrder.h"
#include "data/dataResource.h"
#include "data/dataWorkdays.h"
#include "foundation/config.h"
#include "foundation/dateTime.h"

#include <algorithm>

namespace {

TviewerDataRessource* MainResourceOf(const TviewerDataAG& operation) {
    return operation.RessourceMaschine.isEmpty() ? nullptr : operation.RessourceMaschine.first();
}

bool OrderIgnoresShifts(const TviewerDataAG& operation) {
    const TviewerDataAuftrag* order = operation.Auftrag();
    return order && order->ignoreShifts;
}

// The instant `period` days of work after start (before it when negative): working time on
// the resource's calendar at 100 %, plain time without resource.
TDateTime Lay(TviewerDataRessource* resource, TDateTime start, double period) {
    return resource ? LayWorkingTime(resource, start, period) : start + period;
}

// The work of the successor as the overlap sees it: where it runs, how long its last transfer
// quantity takes and how long the whole of it takes.
struct TSuccessorWork {
    TviewerDataRessource* resource = nullptr;
    double lastTransfer = 0;
    double whole = 0;
};

TSuccessorWork WorkOf(const TviewerDataProzess& nextProc, TviewerDataRessource* useRes,
                      double transferQuantity) {
    const auto* next = dynamic_cast<const TviewerDataAG*>(&nextProc);
    if (!next) {
        const double lastTransfer = nextProc.offeneMenge > 0
                                        ? nextProc.Dauer / nextProc.offeneMenge * transferQuantity
                                        : nextProc.Dauer;
        return {nullptr, lastTransfer, nextProc.Dauer};
    }
    TviewerDataRessource* resource =
        OrderIgnoresShifts(*next) ? nullptr : (useRes ? useRes : MainResourceOf(*next));
    const double lastTransfer = next->Einzelzeit * transferQuantity;
    // On a calendar the last transfer takes at least a second, so that it ends in working time.
    return {resource, resource ? std::max(lastTransfer, OneSecond) : lastTransfer,
            next->t_r + next->t_e};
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
    // What the successor does not take of this operation's quantity need not wait for it.
    if (nextProc->offeneMenge < offeneMenge)
        stop =
            Lay(MainResourceOf(*this), stop, -(offeneMenge - nextProc->offeneMenge) * Einzelzeit);
    const double transferQuantity =
        Uebergabemenge > 0 ? Uebergabemenge : (Config->simAllowSendAheadQty0 ? 0 : 1);
    nextStartOverlap = stop;
    if (Ueberlappung < 0 || transferQuantity > nextProc->offeneMenge)
        return stop;

    TviewerDataRessource* ownResource = OrderIgnoresShifts(*this) ? nullptr : MainResourceOf(*this);
    TDateTime earliest = Lay(ownResource, start, Ueberlappung);
    // The successor must not finish before it can have worked the last transfer quantity.
    const TSuccessorWork work = WorkOf(*nextProc, useRes, transferQuantity);
    const TDateTime lastTransferEnd = Lay(work.resource, stop, work.lastTransfer);
    if (lastTransferEnd - OneSecond > Lay(work.resource, earliest, work.whole)) {
        earliest = Lay(work.resource, lastTransferEnd, -work.whole);
        if (start > earliest)
            earliest = stop;
    }
    nextStartOverlap = earliest;
    return earliest;
}

void TviewerDataAG::SetDynamicOverlap(bool setDyn) {
    double transferQuantity = Uebergabemenge;
    if (transferQuantity < 0 || (transferQuantity == 0 && !Config->simAllowSendAheadQty0))
        transferQuantity = 1;
    Ueberlappung = setDyn && menge > 0 ? t_e / menge * transferQuantity + t_r : -1;
}

void TviewerDataAG::SetIgnoreShiftIfStartedActive(TDateTime aSearchTime) {
    TviewerDataRessource* resource = MainResourceOf(*this);
    if (!ignoreShiftsIfStartedActive || !resource)
        return;
    TDateTime endOfState = 0;
    ignoreShifts = resource->GetStatusByTime(aSearchTime != 0 ? aSearchTime : StartIst, endOfState);
}
