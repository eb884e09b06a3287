// The data conflicts of the plan: what each production order, purchase and transfer shows of
// its own dates, then the first conflict of each primary order's chain.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/clock.h"
#include "sim/passes/planChecks.h"
#include "sim/passes/planPasses.h"
#include "sim/simSettings.h"

#include <algorithm>

namespace {

using enum TviewerDataConflict;

// Whether a sub-process of the process ends after `time`.
bool SubEndsAfter(const TviewerDataProzess& process, TDateTime time) {
    const QList<TviewerDataProzess*> subs = process.SubProcesses();
    return std::any_of(subs.begin(), subs.end(),
                       [time](const TviewerDataProzess* sub) { return sub->StopIst() > time; });
}

bool PredecessorEndsAfter(const TviewerDataAG& ag, TDateTime time) {
    const auto& predecessors = ag.predAGList();
    return std::any_of(predecessors.begin(), predecessors.end(),
                       [time](const TviewerDataAG* pred) { return pred->resultEndTimeTL > time; });
}

// The order ends after its comparison date (a primary order) or after a milestone it supplies
// must begin.
bool EndsTooLate(const TviewerDataAuftrag& order) {
    if (order.isPrimaryOrder && order.StopIst() > order.Vergleichstermin)
        return true;
    const auto covered = order.DecktBedarfList();
    return std::any_of(covered.begin(), covered.end(), [&order](const TviewerDataBedarf* need) {
        const TviewerDataProzess* consumer = need->owner;
        return consumer && consumer->istMeilenstein &&
               consumer->ProcessSeldom().MeilensteinDate -
                       consumer->ProcessSeldom().MeilensteinDauer <
                   order.StopIst();
    });
}

// The tests run over the operations in sequence, each overwriting the result of the one
// before: the last test that fires is the order's conflict.
TviewerDataConflict OperationsConflict(const TviewerDataAuftrag& order) {
    TviewerDataConflict conflict = vbcNone;
    for (const TviewerDataAG* ag : order.AGs()) {
        if (ag->StartIst < Now())
            conflict = vbcInPast;
        if (SubEndsAfter(*ag, ag->StartIst))
            conflict = vbcSubNotReady;
        if (PredecessorEndsAfter(*ag, ag->StartIst))
            conflict = vbcPredNotReady;
    }
    return conflict;
}

TviewerDataConflict OrderConflict(const TviewerDataAuftrag& order) {
    return EndsTooLate(order) ? vbcTooLate : OperationsConflict(order);
}

// A purchase or transfer: a start in the past where that counts, else a sub-process that is
// not ready by the start.
TviewerDataConflict SupplyConflict(const TviewerDataProzess& supply, bool pastStartCounts) {
    if (pastStartCounts && supply.StartIst < Now())
        return vbcInPast;
    return SubEndsAfter(supply, supply.StartIst) ? vbcSubNotReady : vbcNone;
}

} // namespace

void TviewerPlanConflicts::CheckDataConflicts() {
    const TviewerSettingsSnapshot settings;
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        order->dataConflict = OrderConflict(*order);
    // A purchase order starting in the past was ordered in time; only a proposal is late.
    for (TviewerDataBestellung* purchase : *data_.Bestellungen)
        purchase->dataConflict = SupplyConflict(*purchase, !purchase->IsFirm());
    for (TviewerDataUmlagerung* transfer : *data_.Umlagerungen)
        transfer->dataConflict = SupplyConflict(*transfer, true);
    SetCriticalSupplies();
    // Nothing is scheduled between the searches: one search serves every chain.
    TviewerChainConflictSearch chains;
    for (TviewerDataAuftrag* order : *data_.Auftraege) {
        TviewerDataConflict below = vbcNone;
        if (order->isPrimaryOrder && order->dataConflict == vbcNone &&
            chains.ChainHasConflict(*order, below))
            order->dataConflict = below;
    }
}
