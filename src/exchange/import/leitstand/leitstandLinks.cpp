/*
 * Turns the keys read from the files into links between the objects of the data set, then derives
 * values that depend on those links. LinkResources must come first, so that operations find
 * resources with shift plans; LinkOperations then places the operations and swaps divided ones for
 * their parts. CompleteOrders and CompleteResources read the result, including the shift flags set
 * for fixed operations. All steps work on the lists in data_, and some add to or reorder those
 * lists, so loops that could disturb their own list run over a copy of its pointers.
 */
#include "exchange/import/leitstand/leitstandLinks.h"

#include "data/data.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>

namespace {

// The work centre of a group: "grp_" + group, made on first use.
TviewerDataRessource& GroupResource(TviewerDataRessourceList& resources, const QString& group) {
    // Group "A1" gets the key "grp_A1", so it cannot be confused with a resource whose own key is
    // "A1".
    return resources.AddWorkCenter(QStringLiteral("grp_") + group, group, group);
}

// The operations in list order, and each divided operation's parts after it: the list changes
// while the parts are placed.
QList<TviewerDataAG*> OperationsAndParts(const TviewerDataAGList& operations) {
    // Goes one level deep: parts of parts are not collected.
    QList<TviewerDataAG*> all;
    for (TviewerDataAG* operation : operations) {
        all.append(operation);
        if (operation->SubAGlist())
            for (TviewerDataAG* part : *operation->SubAGlist())
                all.append(part);
    }
    return all;
}

// An empty part list counts as undivided; otherwise the operation would give way to nothing.
bool IsDivided(const TviewerDataAG& operation) {
    return operation.SubAGlist() && !operation.SubAGlist()->IsEmpty();
}

} // namespace

void TviewerLeitstandLinks::LinkResources() {
    // GetItemByOrigID below searches by key and relies on this order.
    data_.Perioden->SortByOriginalID();
    // GroupResource can add work centres to the list during the loop, so the loop runs over the
    // resources present at the start.
    const QList<TviewerDataRessource*> resources(data_.Ressourcen->begin(),
                                                 data_.Ressourcen->end());
    QList<TviewerDataRessourceList::TUpperLink> groupLinks;
    for (TviewerDataRessource* resource : resources) {
        // Each resource owns its own copy, so two resources naming the same plan do not share
        // periods. An unknown plan key leaves the resource without one, with no warning.
        if (TviewerDataPeriode* plan = data_.Perioden->GetItemByOrigID(resource->originalPeriodeID))
            resource->Perioden.AppendUnsorted(plan->CopyFor(&resource->Perioden));
        if (!resource->MGr.isEmpty())
            groupLinks.append(TviewerDataRessourceList::TUpperLink{
                resource, &GroupResource(*data_.Ressourcen, resource->MGr)});
    }
    // Values are taken over only after all links are made, so a work centre sees its full set of
    // resources.
    for (TviewerDataRessource* workCentre : data_.Ressourcen->LinkUpperResources(groupLinks))
        workCentre->SetGroupValuesFromLowerRes();
}

void TviewerLeitstandLinks::LinkOperations() {
    // Sequences are set while a divided operation still stands as one link in its order.
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        order->SetSimplePredSucc();
    // ReplaceByParts changes the operation list, hence the copy.
    const QList<TviewerDataAG*> operations(data_.Arbeitsgaenge->begin(),
                                           data_.Arbeitsgaenge->end());
    for (TviewerDataAG* operation : operations) {
        if (!IsDivided(*operation)) {
            PlaceOnResource(*operation);
            continue;
        }
        for (TviewerDataAG* part : *operation->SubAGlist())
            PlaceOnResource(*part);
        ReplaceByParts(*operation);
    }
    // The list is gathered afresh, since parts have taken places in it by now. An operation met
    // twice does no harm, as ApplyFixation only sets flags to true.
    for (TviewerDataAG* operation : OperationsAndParts(*data_.Arbeitsgaenge))
        ApplyFixation(*operation);
}

// An unknown resource costs a warning, not the operation: the steps after it still run. With
// LeitDeductRatio, an efficiency of 80 turns a t_e of 10 into 8, while 0 or less leaves it
// unchanged. This happens before PreparePositionList, so the positions are laid out with the
// adjusted time.
void TviewerLeitstandLinks::PlaceOnResource(TviewerDataAG& operation) const {
    TviewerDataRessourceList& resources = *data_.Ressourcen;
    if (TviewerDataRessource* resource =
            resources.GetItemByOrigID(operation.Seldom().originalMaschineID)) {
        operation.AddResource(*resource);
        if (operation.isInMBL)
            operation.JoinAllocationList(*resource);
        // LeitDeductRatio's caption speaks of taking the efficiency out of the processing time,
        // but the control station multiplies it by the efficiency; its plans are made that way,
        // so the multiplication is kept.
        if (config_.LeitDeductRatio && resource->Leistungsgrad > 0)
            operation.t_e = resource->Leistungsgrad / 100 * operation.t_e;
    } else {
        LogImportWarning(TranslateLater("Warnung: Die Ressource %s wurde für den Arbeitsgang %s "
                                        "nicht gefunden."),
                         {operation.Seldom().originalMaschineID, operation.originalID});
    }
    // Ends up with the planned resource alone, or empty when its key is unknown, which is not
    // logged.
    operation.RessourcePreSim.clear();
    if (TviewerDataRessource* planResource =
            resources.GetItemByOrigID(operation.Seldom().originalNrPlanMGR))
        operation.RessourcePreSim.append(planResource);
    operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(config_));
    // The imported state is recorded last, after the resource is assigned and the positions are
    // prepared.
    operation.importedStartTime = operation.StartIst;
    operation.importedResource = operation.MainResource();
}

// The divided operation gets its resource link but skips the rest of PlaceOnResource, which its
// parts have already gone through.
void TviewerLeitstandLinks::ReplaceByParts(TviewerDataAG& divided) const {
    if (TviewerDataRessource* resource =
            data_.Ressourcen->GetItemByOrigID(divided.Seldom().originalMaschineID))
        divided.AddResource(*resource);
    if (TviewerDataAuftrag* order = divided.Auftrag())
        order->complexAGsquence = true;
    divided.GiveWayToParts();
}

// One fixed operation among three makes the whole order ignore shifts under visEntireOrder, but
// only itself under visWPonly.
void TviewerLeitstandLinks::ApplyFixation(TviewerDataAG& operation) const {
    if (!operation.Fixiert)
        return;
    switch (config_.LeitIgnoreShifts) {
    case TviewerIgnoreShiftType::visWPonly:
        operation.ignoreShifts = true;
        break;
    case TviewerIgnoreShiftType::visEntireOrder:
        if (TviewerDataAuftrag* order = operation.Auftrag())
            order->ignoreShifts = true;
        break;
    case TviewerIgnoreShiftType::visNever:
        break;
    }
}

void TviewerLeitstandLinks::CompleteOrders() {
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        CompleteOrder(*order);
}

void TviewerLeitstandLinks::CompleteOrder(TviewerDataAuftrag& order) const {
    const QList<TviewerDataAG*>& operations = order.AGs();
    // Guards first() and last(), and also all_of, which is true for an empty list and would mark
    // an order without operations as fixed.
    if (operations.isEmpty())
        return;
    // Relies on AGs() being in sequence: the dates come from the last and first operation, not
    // from a search for the extremes.
    order.resultEndTime = operations.last()->resultEndTimeTL;
    order.StartIst = operations.first()->StartIst;
    order.SetPrimaryOrderList();
    order.fixiert = std::all_of(operations.begin(), operations.end(),
                                [](const TviewerDataAG* operation) { return operation->Fixiert; });
    // Counts the order itself once as a fixation, however many operations it has.
    if (order.fixiert)
        order.SetCountFix(order.countFix() + 1);
    // A flag already set by ApplyFixation must survive, so it is derived only while still false.
    if (!order.ignoreShifts)
        order.ignoreShifts =
            std::all_of(operations.begin(), operations.end(),
                        [](const TviewerDataAG* operation) { return operation->ignoreShifts; });
}

// Covers the work centres made by LinkResources too. The loop can run on the list itself, since
// only departments are added here.
void TviewerLeitstandLinks::CompleteResources() {
    for (TviewerDataRessource* resource : *data_.Ressourcen) {
        resource->ZuAbSchlaege.SortByFrom();
        // Lanes are worked out only for resources without a display line of their own.
        if (resource->DisplayLine == 0)
            resource->CalcParallels({.sortAGList = true});
        resource->CalcEarliestLatestStartStop();
        AssignDepartment(*resource);
    }
}

void TviewerLeitstandLinks::AssignDepartment(TviewerDataRessource& resource) const {
    if (resource.MGr.isEmpty())
        return;
    TviewerDataDepartmentList& departments = *data_.Abteilungen;
    TviewerDataDepartment* department = departments.GetItemByOrigID(resource.MGr);
    if (!department) {
        auto made = std::make_unique<TviewerDataDepartment>(&departments);
        made->originalID = resource.MGr;
        made->name = resource.MGr;
        made->kurzname = resource.MGr;
        // The returned pointer is used rather than made, because the list decides which object it
        // keeps. The next resource of the same group then finds this department.
        department = departments.AddIfNotExists(made);
    }
    resource.Department = department;
}
