/*
 * Copies times, durations, resources and marks of the plan into three vectors on construction, and
 * writes them back in Restore. The entries hold plain pointers into the plan, so its operations,
 * orders, purchases and resources must outlive the snapshot. Restore lays again only the
 * operations that Differs picks out, while orders, purchases and resource bounds are written back
 * without a comparison. Lanes come last, once all operations have returned.
 */
#include "data/planSnapshot.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"

#include <algorithm>

TviewerPlanSnapshot::TviewerPlanSnapshot(TviewerData& data) {
    operations_.reserve(static_cast<std::size_t>(data.Arbeitsgaenge->Count()));
    for (TviewerDataAG* ag : *data.Arbeitsgaenge)
        operations_.push_back({ag, ag->StartIst, ag->resultEndTime, ag->StopSoll,
                               ag->resultEndTimeTL, ag->resultEndTimeTD, ag->t_r, ag->t_r_original,
                               ag->t_e, ag->RessourceMaschine(), ag->manualEdit,
                               ag->agfChangeStart});
    const auto keepOrder = [this](TviewerDataProzess* process) {
        const TviewerDataAuftrag* order = process->AsProductionOrder();
        orders_.push_back({process, process->StartIst, process->resultEndTime, process->StopSoll,
                           order && order->manualEdit});
    };
    for (TviewerDataAuftrag* order : *data.Auftraege)
        keepOrder(order);
    for (TviewerDataBestellung* purchase : *data.Bestellungen)
        keepOrder(purchase);
    for (TviewerDataRessource* resource : *data.Ressourcen)
        resources_.push_back({resource, resource->fruehesterStart, resource->spaetestesEnde});
}

// The saved values are plain copies, so exact comparison is enough: an operation nobody touched
// compares equal and is not laid again.
bool TviewerPlanSnapshot::Differs(const TOperationState& saved) {
    const TviewerDataAG& ag = *saved.ag;
    return ag.StartIst != saved.StartIst || ag.resultEndTime != saved.resultEndTime ||
           ag.t_r != saved.t_r || ag.t_e != saved.t_e || ag.RessourceMaschine() != saved.resources;
}

void TviewerPlanSnapshot::PutBack(const TOperationState& saved, const TConfigValues& settings) {
    TviewerDataAG& ag = *saved.ag;
    const auto current = ag.RessourceMaschine();
    if (current.size() == saved.resources.size()) {
        // A drag swaps a resource in its place: the same swap back keeps the bars with it.
        for (qsizetype i = 0; i < current.size(); ++i)
            if (current[i] != saved.resources[i])
                ag.ChangeResource(current[i], saved.resources[i], {.settings = settings});
    } else {
        // With a different number of resources there is no pairing by position, so the whole set
        // is replaced at once.
        ag.ReplaceAllResources(saved.resources.ToList(), {.settings = settings});
    }
    // Durations and start go in before the positions are prepared. The end times follow after it,
    // so the saved values stand whatever the layout works out.
    ag.t_r = saved.t_r;
    ag.t_r_original = saved.t_r_original;
    ag.t_e = saved.t_e;
    ag.StartIst = saved.StartIst;
    ag.PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings));
    ag.resultEndTime = saved.resultEndTime;
    ag.StopSoll = saved.StopSoll;
    ag.resultEndTimeTL = saved.resultEndTimeTL;
    ag.resultEndTimeTD = saved.resultEndTimeTD;
}

QSet<TviewerDataRessource*> TviewerPlanSnapshot::Restore(const TConfigValues& settings) {
    QSet<TviewerDataRessource*> touched;
    for (const TOperationState& saved : operations_) {
        if (Differs(saved)) {
            // The current resources must be collected before PutBack, which replaces them with the
            // saved ones; afterwards the resources being left could no longer be told.
            for (TviewerDataRessource* resource : saved.ag->RessourceMaschine())
                touched.insert(resource);
            for (TviewerDataRessource* resource : saved.resources)
                touched.insert(resource);
            PutBack(saved, settings);
        }
        // Differs does not look at these marks, so they are written back for unchanged operations
        // too.
        saved.ag->manualEdit = saved.manualEdit;
        saved.ag->agfChangeStart = saved.agfChangeStart;
    }
    for (const TOrderState& saved : orders_) {
        saved.process->StartIst = saved.StartIst;
        saved.process->resultEndTime = saved.resultEndTime;
        saved.process->StopSoll = saved.StopSoll;
        if (TviewerDataAuftrag* order = saved.process->AsProductionOrder())
            order->manualEdit = saved.manualEdit;
    }
    for (const TResourceBounds& saved : resources_) {
        saved.resource->fruehesterStart = saved.fruehesterStart;
        saved.resource->spaetestesEnde = saved.spaetestesEnde;
    }
    // Runs after the loop over the operations because lanes depend on all operations of a
    // resource; the set gives each resource one computation.
    for (TviewerDataRessource* resource : touched) {
        resource->CalcParallels({.sortAGList = true});
        if (!resource->AllocatedAGs().isEmpty())
            resource->CalcAllocParallels();
    }
    return touched;
}
