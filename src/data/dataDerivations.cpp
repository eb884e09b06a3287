// The plan-wide derivations that finish an import: the resources' queues of waiting
// operations, the dates of orders and of processes without operations, the plan bounds, the
// parallel-start lists, the customer-order heads and the property names of customer orders.
// They run on every import, so each visits every operation a bounded number of times.
#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <algorithm>
#include <vector>

namespace {

// --- Queues -------------------------------------------------------------------------------

// The latest end of what supplies the process: an unconfirmed purchase of a process in the
// simulation counts from the last simulation start with its duration, every other supplier
// from its scheduled end. 0 without suppliers.
TDateTime LatestSupplyEnd(const TviewerDataProzess& process, TDateTime lastSimStart) {
    // The suppliers are read where the requirements keep them, without gathering a list.
    TDateTime latest = 0;
    for (const TviewerDataBedarf* requirement : process.BedarfList)
        for (const TviewerDataProzess* supplier : requirement->BedarfsdeckerList()) {
            const TviewerDataBestellung* purchase = supplier->AsPurchase();
            const TDateTime end = process.ProcInSim && purchase && !purchase->IsFirm()
                                      ? lastSimStart + supplier->Dauer
                                      : supplier->resultEndTime;
            latest = std::max(latest, end);
        }
    return latest;
}

bool OnSingleUnlimitedResource(const TviewerDataAG& operation) {
    return operation.RessourceMaschine().size() == 1 &&
           operation.RessourceMaschine().first()->capaType ==
               TRessourceCapacityType::rctUnlimitedCapacity;
}

// startWait of an operation without predecessors: the order's release and earliest starts,
// or the supply of its requirements.
TDateTime StartWaitWithoutPredecessors(TviewerDataAG& operation, const TviewerDataAuftrag& order,
                                       TDateTime lastSimStart, const TConfigValues& settings) {
    if (order.BedarfList.IsEmpty()) {
        if (order.ProcInSim && !OnSingleUnlimitedResource(operation))
            return std::max(operation.TimingExtras().fruehesterStart, order.fruehesterStartErg);
        return operation.StartIst;
    }
    const TDateTime supplyEnd = LatestSupplyEnd(operation, lastSimStart);
    if (supplyEnd <= 0)
        return operation.StartIst;
    return std::max({operation.CalcEndOfWaitTime(supplyEnd, nullptr,
                                                 TviewerLayoutOptions::FromSettings(settings)),
                     operation.TimingExtras().fruehesterStart, order.fruehesterStartErg});
}

// The earliest start that binds an operation with predecessors: its own, or the order's when
// the order synchronises its operations and this one may not ignore it.
TDateTime EarliestStartWithPredecessors(const TviewerDataAG& operation,
                                        const TviewerDataAuftrag& order,
                                        const TConfigValues& settings) {
    // The order's flag and the setting decide first: most orders never bind their operations.
    if (order.hasWPignoreOrderSync && settings.simOrderSyncAllowIgnoreOp &&
        BeforeMillisecond(operation.TimingExtras().fruehesterStart, order.fruehesterStartErg) &&
        !operation.ignoreOrderSync)
        return order.fruehesterStartErg;
    return operation.TimingExtras().fruehesterStart;
}

// startWait and startWaitPlanned of an operation with predecessors: when the last of them
// (with transport and lay time) or, for an operation held up by its own requirements, their
// supply lets it start.
void SetStartWaitAfterPredecessors(TviewerDataAG& operation, const TviewerDataAuftrag& order,
                                   TDateTime lastSimStart, const TConfigValues& settings) {
    TDateTime ready = 0;
    for (const TviewerDataAG* predecessor : operation.predAGList())
        ready = std::max(ready, predecessor->resultEndTime + predecessor->TransportLiegezeit);
    // The last predecessor, just read, decides first: the requirement list lies apart from the
    // fields read here and is looked at only for an operation that starts after it.
    if (BeforeMillisecond(operation.predAGList().last()->resultEndTime, operation.StartIst) &&
        !operation.BedarfList.IsEmpty())
        ready = std::max(ready, LatestSupplyEnd(operation, lastSimStart));
    const TDateTime earliest = EarliestStartWithPredecessors(operation, order, settings);
    operation.startWait = std::max(
        operation.CalcEndOfWaitTime(ready, nullptr, TviewerLayoutOptions::FromSettings(settings)),
        earliest);
    operation.startWaitPlanned = std::max(ready, earliest);
}

void SetStartWait(TviewerDataAG& operation, const TviewerDataAuftrag& order, TDateTime lastSimStart,
                  const TConfigValues& settings) {
    if (!operation.predAGList().isEmpty()) {
        SetStartWaitAfterPredecessors(operation, order, lastSimStart, settings);
        return;
    }
    operation.startWait = StartWaitWithoutPredecessors(operation, order, lastSimStart, settings);
    operation.startWaitPlanned = operation.startWait;
}

// One entry on each resource of a waiting operation, from startWait to its start.
void QueueWaitingOperation(TviewerDataAG& operation, TviewerDataAuftrag& order) {
    for (TviewerDataRessource* resource : operation.RessourceMaschine()) {
        auto entry = std::make_unique<TviewerDataAGQueue>(&resource->QueuedAGs);
        entry->origAG = &operation;
        entry->StartIst = operation.startWait;
        entry->StopSoll = operation.StartIst;
        entry->resultEndTime = operation.StartIst;
        entry->SetAuftrag(&order);
        resource->QueuedAGs.AppendUnsorted(std::move(entry));
    }
}

} // namespace

void TviewerData::CreateQueuedAGs(const TConfigValues& settings) {
    for (TviewerDataRessource* resource : *Ressourcen) {
        // A rebuild queues about as many operations as the one before (after a run's end the
        // export builds the same queues again): room for them spares regrowing the list.
        const int queuedBefore = resource->QueuedAGs.Count();
        resource->QueuedAGs.Clear();
        resource->QueuedAGs.Reserve(queuedBefore);
        resource->QueuedParallelAGs.Clear();
    }
    // Only the queue chart reads the entries, and a batch run shows none: its plan gets the
    // waiting times alone.
    const bool makesEntries = !simOnlyMode;
    for (TviewerDataAuftrag* order : *Auftraege)
        for (TviewerDataAG* operation : order->AGs()) {
            SetStartWait(*operation, *order, lastSimStart, settings);
            if (makesEntries && BeforeMillisecond(operation->startWait, operation->StartIst))
                QueueWaitingOperation(*operation, *order);
        }
}

// --- Dates --------------------------------------------------------------------------------

void TviewerData::SetOrderDates(bool needReset, const TConfigValues& settings) {
    if (needReset)
        for (TviewerDataAuftrag* order : *Auftraege) {
            order->deliverySetByUpper = false;
            order->compareSetByUpper = false;
        }
    const bool passCustomerDates =
        settings.simUseCustomerDatesDelivery || settings.simUseCustomerDatesCompare;
    for (TviewerDataKundenAuftrag* line : *Kundenauftraege) {
        line->SetDates(settings);
        if (passCustomerDates)
            line->SetDatesSubProc(TviewerDataKundenAuftrag::TSupplierOrders::All, settings);
    }
    for (TviewerDataAuftrag* order : *Auftraege) {
        order->SetDates(settings);
        if (settings.simUseOrderDatesSub && order->IsPrimaryProcess())
            order->SetDatesSubProc(order->Vergleichstermin);
    }
    if (!settings.simUseOrderDatesSub)
        return;
    for (TviewerDataProzessKeinAG* process : CreateNonAGprocList(false)) {
        if (process->IsPrimaryProcess())
            process->SetDatesSubProc(process->Vergleichstermin);
    }
}

void TviewerData::SetActStartStopForEmptyOrders() {
    const QList<TviewerDataProzessKeinAG*> processes = CreateNonAGprocList(true);
    for (TviewerDataProzessKeinAG* process : processes) {
        process->ActStopSetByUpper = false;
        process->ActStartSetBySub = false;
    }
    for (TviewerDataProzessKeinAG* process : processes) {
        if (process->IsCustomerOrderLine())
            continue;
        const TviewerDataAuftrag* order = process->AsProductionOrder();
        if (!order || !order->AGs().isEmpty())
            process->SetDateEmptyUpperOrder();
        if (!order)
            process->SetDateEmptySubOrder();
    }
    for (TviewerDataAuftrag* order : *Auftraege) {
        if (!order->AGs().isEmpty() || order->ActStopSetByUpper || order->ActStartSetBySub ||
            order->StopSoll <= 0)
            continue;
        order->StartIst = order->FStartSoll;
        order->resultEndTime = order->StopSoll;
        if (order->StartIst <= 0)
            order->StartIst = order->resultEndTime;
    }
    // An operation passes its start down to the empty orders that supply it; one without
    // requirements, as most are, has none, and its pass would only walk the operation itself.
    for (TviewerDataAG* operation : *Arbeitsgaenge)
        if (!operation->BedarfList.IsEmpty())
            operation->SetDateEmptySubOrder();
}

// --- Plan bounds --------------------------------------------------------------------------

void TviewerData::SetMinStartMaxStop(const TviewerDrawingSettings& settings) {
    if (settings.calendarForcePeriod) {
        const TDateTime now = Now();
        minAGStart = now - settings.calendarForcePeriodPastDays;
        maxAGEnd = now + settings.calendarForcePeriodFutureDays;
        return;
    }
    minAGStart = 0;
    maxAGEnd = 0;
    // An operation that is not scheduled yet would make the start "unknown" again.
    for (const TviewerDataAG* operation : *Arbeitsgaenge)
        if (operation->StartIst > 0)
            SetMinStartMaxStopByAG(*operation);
}

// --- Groupings ----------------------------------------------------------------------------

void TviewerData::BuildParallelStartLists() {
    parallelStartAGlist->Clear();
    std::vector<TviewerDataAG*> keyed;
    for (TviewerDataAG* operation : *Arbeitsgaenge)
        if (!operation->Seldom().parallelStartID.isEmpty())
            keyed.push_back(operation);
    std::sort(keyed.begin(), keyed.end(), [](const TviewerDataAG* a, const TviewerDataAG* b) {
        return CompareAGByParallelStartID(a, b) < 0;
    });
    TviewerDataParallelStartAGlist* open = nullptr;
    for (TviewerDataAG* operation : keyed) {
        if (!open || open->members().first()->Seldom().parallelStartID !=
                         operation->Seldom().parallelStartID)
            open = parallelStartAGlist->Add(std::make_unique<TviewerDataParallelStartAGlist>());
        operation->SetParallelStartList(open);
    }
}

void TviewerData::BuildCustomerOrderHeads() {
    // Offered in ascending number order, a new head goes to the end of the list: no insert
    // moves the heads already made. The lines of one number keep their list order.
    std::vector<TviewerDataKundenAuftrag*> numbered;
    for (TviewerDataKundenAuftrag* line : *Kundenauftraege)
        if (!line->Nummer.isEmpty())
            numbered.push_back(line);
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const TviewerDataKundenAuftrag* a, const TviewerDataKundenAuftrag* b) {
                         return a->Nummer < b->Nummer;
                     });
    TviewerDataKundenauftragKopf* head = nullptr;
    for (TviewerDataKundenAuftrag* line : numbered) {
        if (!head || head->kurzname != line->Nummer) {
            auto offered =
                std::make_unique<TviewerDataKundenauftragKopf>(Kundenauftragskoepfe.get());
            offered->nummer = line->Nummer;
            offered->kurzname = line->Nummer;
            head = Kundenauftragskoepfe->AddIfNotExists(offered, /*useOrigID=*/false);
        }
        if (line->Kopf == head)
            continue; // built before: the head has the line already
        line->Kopf = head;
        head->Zeilen.append(line);
    }
}

void TviewerData::CopyOrderPropertyNames() {
    Kundenauftraege->additionalPropertyName = Auftraege->additionalPropertyName;
    Kundenauftraege->additionalPropertyType = Auftraege->additionalPropertyType;
}
