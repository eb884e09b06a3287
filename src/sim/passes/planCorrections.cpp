// The smaller whole-plan corrections: purchase buffer times, matrix setup times and the resets
// of marks; and the data model's door to the checks an import runs.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "foundation/clock.h"
#include "foundation/dateTime.h"
#include "foundation/settings/config.h"
#include "sim/passes/planChecks.h"
#include "sim/simSettings.h"

#include <QScopeGuard>

namespace {

// Every purchase of the data set: plain ones and those of subcontracted operations.
template <class Visit> void ForEachPurchase(TviewerData& data, Visit visit) {
    // The two lists are separate, so both must be walked to reach the purchases of subcontracted
    // operations too.
    for (TviewerDataBestellung* purchase : *data.Bestellungen)
        visit(*purchase);
    for (TviewerDataBestellung* purchase : *data.Lohnfertigung)
        visit(*purchase);
}

// The buffer of the operation in days; negative when it has none. With
// Std30ConvertAllPurchaseIntoBuffertime an operation without one takes the configured hours.
double BufferDaysOf(TviewerDataAG& operation) {
    // The default is stored in the operation, not just returned, so later calls find it there. A
    // setting of 48 hours gives 2 days. A buffer of 0 counts as a buffer and is left alone.
    if (SimSettings().Std30ConvertAllPurchaseIntoBuffertime &&
        operation.Seldom().PurchaseBufferTime < 0)
        operation.SetSeldom(&TviewerDataAGSeldom::PurchaseBufferTime,
                            SimSettings().Std30PurchaseBufferTime / HoursPerDay);
    return operation.Seldom().PurchaseBufferTime;
}

} // namespace

void TviewerPlanCorrections::ConvertPurchaseIntoBuffertime(bool aActivateBuffer) {
    const TviewerSettingsSnapshot settings;
    if (!aActivateBuffer) {
        // Only purchases already turned into buffers are touched; the negative buffer time asks
        // for the conversion back. The buffer times stored in the operations stay as they are.
        ForEachPurchase(data_, [](TviewerDataBestellung& purchase) {
            if (purchase.BufferOnly)
                purchase.ConvertPurchaseOrderIntoBufferTime(-1, SimSettings());
        });
        return;
    }
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge) {
        const double bufferDays = BufferDaysOf(*operation);
        if (bufferDays < 0)
            continue;
        for (TviewerDataProzess* sub : operation->SubProcesses()) {
            TviewerDataBestellung* purchase = sub->AsPurchase();
            if (!purchase)
                continue;
            // Times count in days, so the buffer can be added to the current time directly. With
            // now at 100 and a buffer of 2, a purchase arriving at 103 stays a purchase, while one
            // arriving at 101 or exactly 102 is converted.
            if (SimSettings().Std30ConvertPurchasePastOnly &&
                purchase->StopIst() > Now() + bufferDays)
                continue;
            purchase->ConvertPurchaseOrderIntoBufferTime(bufferDays, SimSettings());
        }
    }
}

void TviewerPlanCorrections::RecalcSetupTimesByMatrix() {
    // Keeps one state of the settings for the whole run, so that every resource is calculated by
    // the same values.
    const TviewerSettingsSnapshot settings;
    TviewerRefCollection<TviewerDataRessource>& queued = data_.recalcSetupTimesResourceList;
    // Empties the queue on leaving the method, also when a calculation throws. Resources queued
    // during the loop are dropped as well, without being calculated.
    const auto emptied = qScopeGuard([&queued] { queued.Clear(); });
    // The loop runs over this separate list, so a calculation that changes the queue does not
    // disturb it.
    const QList<TviewerDataRessource*> resources = queued.Items();
    for (TviewerDataRessource* resource : resources)
        resource->CalcAllSetupTimesWithMatrix(SimSettings());
}

// The two flags work independently; with both false nothing changes.
void TviewerPlanCorrections::ResetManualEdit(bool aResetOrders, bool aResetAG) {
    if (aResetOrders)
        for (TviewerDataAuftrag* order : *data_.Auftraege)
            order->manualEdit = false;
    if (aResetAG)
        for (TviewerDataAG* operation : *data_.Arbeitsgaenge)
            operation->manualEdit = false;
}

void TviewerPlanCorrections::ResetSearchFirstLimited() {
    for (TviewerDataProzessKeinAG* process : data_.CreateNonAGprocList(true))
        process->SearchFirstLimitedVisited = false;
}

// --- The data model's door ----------------------------------------------------------------

bool TviewerSimPlanCheckService::FindAndHandleCycles(TviewerData& data) {
    // There is no false result: when the planner refuses to cut a cycle, the EViewerError passes
    // through to the caller, and returning at all means that no cycle is left.
    TviewerPlanCycles(data).FindAndHandleCycles();
    return true;
}

bool TviewerSimPlanCheckService::ConvertPurchaseIntoBuffertime(TviewerData& data,
                                                               bool aActivateBuffer) {
    TviewerPlanCorrections(data).ConvertPurchaseIntoBuffertime(aActivateBuffer);
    return true;
}

TviewerSimPlanCheckService& SimPlanCheckService() {
    // Built on the first call, so it can be used whatever the order in which other static objects
    // are initialised.
    static TviewerSimPlanCheckService service;
    return service;
}
