// The states of a production order that act on all its operations or on its order tree:
// hiding, ignoring shifts, dynamic overlap, fixing and soft fixing, primary orders and the
// confirmation of the customer orders above it.
#include "data/base/refCollection.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcessWalk.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <algorithm>

namespace {

// Every machine resource of the operations, each once, in the order they are first met.
QList<TviewerDataRessource*> ResourcesOf(const QList<TviewerDataAG*>& operations) {
    TviewerRefCollection<TviewerDataRessource> resources;
    for (const TviewerDataAG* operation : operations)
        for (TviewerDataRessource* resource : operation->RessourceMaschine())
            resources.Add(resource);
    return resources.TakeItems();
}

// Each primary order followed by what addBelow adds to the collection below it; a process
// below appears once.
template <class Process, class AddBelow>
QList<Process*> PrimaryTreeList(const TviewerSmallPointerList<TviewerDataAuftrag>& primaryOrders,
                                AddBelow addBelow) {
    QList<Process*> result;
    TviewerRefCollection<Process> listed;
    for (TviewerDataAuftrag* primary : primaryOrders) {
        result.append(primary);
        listed.Add(primary);
        const qsizetype known = listed.Items().size();
        addBelow(*primary, listed);
        result.append(listed.Items().mid(known));
    }
    return result;
}

// Fixes the order and its operations.
void Fix(TviewerDataAuftrag& order, const TviewerSetzeFixierungArgs& args) {
    order.fixiert = true;
    order.manualEdit = true;
    for (TviewerDataAG* operation : order.AGs()) {
        if (!operation->Fixiert && args.aSetManualEditFlag)
            operation->manualEdit = true;
        operation->Fixiert = true;
        operation->agfChangeFix = true;
        if (args.settings.simFixAlwaysSetSequenceFixed)
            operation->FixiertReihenfolge = true;
        if (operation->upperAG())
            operation->upperAG()->agfChangeFix = true;
    }
}

// Releases the order and its operations; with allocRemoveWhenUnfixed they leave the machine
// allocation list.
void Release(TviewerDataAuftrag& order, const TviewerSetzeFixierungArgs& args) {
    order.fixiert = false;
    if (args.aSetManualEditFlag)
        order.manualEdit = true;
    for (TviewerDataAG* operation : order.AGs()) {
        operation->Fixiert = false;
        operation->agfChangeFix = true;
        if (args.aSetManualEditFlag)
            operation->manualEdit = true;
        if (operation->isInMBL && args.settings.allocRemoveWhenUnfixed) {
            operation->isInMBL = false;
            operation->agfChangeMBL = true;
        }
    }
}

// One fixation step of the order itself: counts up or down and fixes or releases the order
// when the count reaches 1 or 0 (or falls below 0 on a fixed order). Whether the fixed state
// changed.
bool StepFixCount(TviewerDataAuftrag& order, const TviewerSetzeFixierungArgs& args) {
    if (args.isFix) {
        order.SetCountFix(order.countFix() + 1);
        if (order.countFix() != 1)
            return false;
        Fix(order, args);
        return true;
    }
    const int count = order.countFix() - 1;
    const bool release = count == 0 || (count < 0 && order.fixiert);
    if (release)
        Release(order, args);
    order.SetCountFix(std::max(count, 0));
    return release;
}

} // namespace

void TviewerDataAuftrag::SetHideOrder(bool aSetHide, const TConfigValues& settings) {
    // Only a change of state moves the operations: hiding twice would find them gone, and
    // showing twice would put them on their resources twice.
    if (hideOrder == aSetHide)
        return;
    hideOrder = aSetHide;
    for (TviewerDataAG* operation : AGs_) {
        const auto resources = operation->RessourceMaschine();
        for (TviewerDataRessource* resource : resources) {
            if (aSetHide)
                operation->ChangeResource(resource, nullptr,
                                          {.settings = settings, .aUsedOrderHide = true});
            else
                operation->ChangeResource(nullptr, resource,
                                          {.settings = settings, .aUsedOrderHide = true});
        }
    }
}

void TviewerDataAuftrag::SetIgnoreShifts(bool setIgnore, const TConfigValues& settings) {
    ignoreShifts = setIgnore;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    for (TviewerDataAG* operation : AGs_) {
        operation->agfChangeShift = operation->ignoreShifts != setIgnore;
        operation->ignoreShifts = setIgnore;
        operation->PreparePositionList(0, layout);
    }
    // Each resource once, after all its operations of the order are laid again: its lanes are
    // computed from all its operations anyway.
    for (TviewerDataRessource* resource : ResourcesOf(AGs_))
        resource->CalcParallels({.sortAGList = true});
}

void TviewerDataAuftrag::SetDynamicOverlap(bool setDyn,
                                           const TviewerSimulationSettings& settings) {
    for (TviewerDataAG* operation : AGs_)
        operation->SetDynamicOverlap(setDyn, settings);
    dynamicOverlap = setDyn;
}

void TviewerDataAuftrag::SetzeFixierung(TviewerSetzeFixierungArgs args) {
    const bool changed = StepFixCount(*this, args);
    // Every production order of the tree below, each once however many ways lead to it:
    // either it takes the same step, or it counts the fixed orders above it.
    if (!args.settings.simFixSuborder && !changed)
        return;
    for (TviewerDataAuftrag* order : CreateSubOrderList(true)) {
        if (args.settings.simFixSuborder)
            StepFixCount(*order, args);
        else
            order->SetCountFixUpper(order->countFixUpper() + (args.isFix ? 1 : -1));
    }
}

QList<TviewerDataAuftrag*> TviewerDataAuftrag::CreatePrimaryOrderTreeList() const {
    return PrimaryTreeList<TviewerDataAuftrag>(
        primaryOrders, [](const TviewerDataAuftrag& primary, TviewerOrderCollection& listed) {
            primary.CreateSubOrderList(true, listed);
        });
}

QList<TviewerDataProzess*> TviewerDataAuftrag::CreatePrimaryProcessTreeList() const {
    return PrimaryTreeList<TviewerDataProzess>(
        primaryOrders, [](const TviewerDataAuftrag& primary, TviewerProcessCollection& listed) {
            primary.CreateSubAllList(listed);
        });
}

void TviewerDataAuftrag::SetSoftFix(bool aSetFix) {
    for (TviewerDataAuftrag* order : CreatePrimaryOrderTreeList()) {
        order->softFix = aSetFix;
        order->softFixIsSet = true;
    }
}

void TviewerDataAuftrag::SetPrimaryOrderList() {
    QList<TviewerDataAuftrag*> primaries = primaryOrders.ToList();
    AddPrimaryToList(primaries);
    primaryOrders = primaries;
}

bool TviewerDataAuftrag::SetPrimariesInTime(double aToleranceDays) {
    const bool inTime = std::all_of(primaryOrders.cbegin(), primaryOrders.cend(),
                                    [aToleranceDays](const TviewerDataAuftrag* primary) {
                                        return CompareDateTimeMillisecond(
                                                   primary->StopIst(),
                                                   primary->Vergleichstermin + aToleranceDays) <= 0;
                                    });
    if (aToleranceDays == 0)
        primariesInTime = inTime;
    return inTime;
}

bool TviewerDataAuftrag::PrimariesHaveCustomerOrder() const {
    return std::any_of(primaryOrders.cbegin(), primaryOrders.cend(),
                       [](const TviewerDataAuftrag* primary) { return primary->hasCustomerOrder; });
}

void TviewerDataAuftrag::SetCustomerUnconfirmed() {
    const QList<TviewerDataKundenAuftrag*> lines = CreateCustomerOrderList();
    customerOrdersUnconfirmed = std::none_of(lines.cbegin(), lines.cend(),
                                             [](const auto* line) { return line->confirmed; });
}
