/*
 * Keeps the links between processes: a process owns its requirements, a requirement lists its
 * suppliers, and a supplier lists the requirements it covers. Both sides carry the covered
 * quantity and have to change together, unless a removal is asked to leave the supplier's side
 * standing. A link of an operation is repeated on its production order, so adding or removing one
 * goes on to the order. SetSubProcess, RemoveLinkAt and the destructors also raise a program-wide
 * counter that outdates the cached answers. Customer, call-order mark and comparison date travel
 * down the same links.
 */
#include "data/process/dataProcess.h"

#include "data/base/planDissolution.h"
#include "data/data.h"
#include "data/entitySettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcessWalk.h"
#include "foundation/settings/config.h"

#include <algorithm>

namespace {

// Counts the changes of requirement links in the whole program, so that the cached properties
// of a process notice any change below or above it with one comparison. Starts at 1: a cache
// stamped 0 was never filled.
quint64 linkGeneration = 1;

void NoteLinkChange() {
    ++linkGeneration;
}

// The owner of the requirement when it is order-like; nullptr otherwise.
const TviewerDataAuftragBase* OrderLikeOwner(const TviewerDataBedarf& requirement) {
    return requirement.owner ? requirement.owner->AsOrderLike() : nullptr;
}

// Some order-like owner of a requirement the process covers has a customer other than this one.
bool HasOtherUpperCustomer(const TviewerDataProzess& process, const TviewerDataKunde* customer) {
    for (const TviewerDataBedarf* covered : process.DecktBedarfList()) {
        const TviewerDataAuftragBase* upper = OrderLikeOwner(*covered);
        // An upper order without a customer does not count as a conflict, so it never keeps a
        // sub-order from taking one.
        if (upper && upper->Kunde && upper->Kunde != customer)
            return true;
    }
    return false;
}

// Every order-like owner of a requirement the process covers is a call order.
bool AllUpperOrdersAreCallOrders(const TviewerDataProzess& process) {
    for (const TviewerDataBedarf* covered : process.DecktBedarfList()) {
        const TviewerDataAuftragBase* upper = OrderLikeOwner(*covered);
        if (upper && !upper->CallOrder)
            return false;
    }
    // Also the answer when no order-like owner exists at all, so such a process does not hold back
    // the mark.
    return true;
}

// Walks down from the process; `reach` decides at each sub-process whether the walk goes on
// below it.
void WalkDown(TviewerDataProzess* process, const TviewerProcessWalk::TReach& reach) {
    TviewerProcessWalk(TviewerWalkDirection::Down).Run(process, reach);
}

} // namespace

// --- Requirement --------------------------------------------------------------------------

TviewerDataBedarf::~TviewerDataBedarf() {
    // Two kinds of suppliers still point here: the linked ones, and those whose link was removed
    // on this side only. Both must drop the pointer before the requirement is gone. Without either
    // kind no link disappears, and the counter stays as it is.
    const QList<TviewerDataProzess*>& unlinkedCoverers = seldom_.Get().unlinkedCoverers;
    if ((suppliers_.IsEmpty() && unlinkedCoverers.isEmpty()) || TviewerPlanDissolution::Active())
        return;
    // ForgetCovered changes only the supplier's list, so the list walked here keeps its entries.
    for (TviewerDataProzess* supplier : BedarfsdeckerList())
        supplier->ForgetCovered(this);
    for (TviewerDataProzess* supplier : unlinkedCoverers)
        supplier->ForgetCovered(this);
    NoteLinkChange();
}

// The only test is isProject, so a supplier of any other kind counts, a purchase included. Without
// suppliers the answer is false.
bool TviewerDataBedarf::HasReplenishmentFromProd() const {
    return std::any_of(BedarfsdeckerList().cbegin(), BedarfsdeckerList().cend(),
                       [](const TviewerDataProzess* supplier) { return !supplier->isProject; });
}

bool TviewerDataBedarf::CheckDoFileExport(const TviewerExportSettings& settings) const {
    // The requirements of purchases, stock transfers and customer-order lines stay out.
    const bool excludedOwner =
        owner && (owner->IsPurchase() || owner->IsStockTransfer() || owner->IsCustomerOrderLine());
    // The open quantity matters only when the setting asks for it; with the setting off, a
    // requirement with nothing open is still exported.
    return !originalID.isEmpty() && allowWriteBack &&
           (offeneMenge > 0 || !settings.exportOpenQuantityGreater0) && !excludedOwner &&
           !istLieferantenbeistellung;
}

// --- Process life cycle -------------------------------------------------------------------

TviewerDataProzess::TviewerDataProzess(TviewerProcessKind kind, TviewerDataGenericList* OwnerList)
    : TviewerDataAdditionalProperty(OwnerList), kind_(kind) {}

// While a plan dissolution is active the links are left alone, as the requirement's destructor
// does too. Otherwise both directions are undone here, while the members still exist.
TviewerDataProzess::~TviewerDataProzess() {
    if (!TviewerPlanDissolution::Active())
        DeleteConnections();
    if (ProcInSim && ProcessDestroyedHook)
        ProcessDestroyedHook(ProcInSim);
    views.NotifyGone();
}

// --- Kind -------------------------------------------------------------------------------

bool TviewerDataProzess::IsFirmPurchase() const {
    const TviewerDataBestellung* purchase = AsPurchase();
    return purchase && purchase->IsFirm();
}

bool TviewerDataProzess::IsOrderedPurchase() const {
    const TviewerDataBestellung* purchase = AsPurchase();
    return purchase && purchase->IsOrdered();
}

bool TviewerDataProzess::IsProductionOrderWithOperations() const {
    const TviewerDataAuftrag* order = AsProductionOrder();
    return order && !order->AGs().isEmpty();
}

// Not the opposite of IsProductionOrderWithOperations: both are false for a process that is no
// production order.
bool TviewerDataProzess::IsProductionOrderWithoutOperations() const {
    const TviewerDataAuftrag* order = AsProductionOrder();
    return order && order->AGs().isEmpty();
}

// Gives nullptr for anything but an operation. This ends the mirroring below: the order repeats a
// call once, and its own call finds no further order.
TviewerDataAuftrag* TviewerDataProzess::OrderOfOperation() const {
    const TviewerDataAG* operation = AsOperation();
    return operation ? operation->Auftrag() : nullptr;
}

// --- Virtual slots ------------------------------------------------------------------------

bool TviewerDataProzess::InSimOnlyPlan() const {
    const TviewerData* data = OwnerData();
    return data && data->simOnlyMode;
}

int TviewerDataProzess::GetManualPlanState(bool ranSim) {
    if (InSimOnlyPlan())
        return ranSim ? 3 : 2;
    return 0;
}

void TviewerDataProzess::AddFirstOpInUpperOrderOnLimitedResToList(
    QList<TviewerDataAG*>* aAGList, TviewerDataUnlimitedZeroizeTimes aZeroizeTimes) {
    if (SearchFirstLimitedVisited)
        return;
    // Set before going up, so a process reached over several links is handled once and a cycle
    // ends. Nothing here clears the flag; a later search over the same processes needs it reset
    // first.
    SearchFirstLimitedVisited = true;
    for (TviewerDataBedarf* covered : DecktBedarfList())
        covered->owner->AddFirstOpInUpperOrderOnLimitedResToList(aAGList, aZeroizeTimes);
}

// The three downward propagations are decided anew at every link that reaches a sub-process;
// the walk goes on below a sub-process once.

void TviewerDataProzess::SetCustomerSubOrder(TviewerDataKunde* Acustumer,
                                             const TConfigValues& settings) {
    if (!Acustumer)
        return;
    WalkDown(this, [Acustumer, &settings](TviewerDataProzess* sub) {
        TviewerDataAuftragBase* order = sub->AsOrderLike();
        if (!order)
            return TviewerWalkStep::Descend;
        // Without the overwrite setting only an order that has no customer yet takes one. An order
        // that already has this same customer also ends the branch then.
        const bool mayTake = !order->Kunde || settings.Std30OverwriteSubCustomer;
        // An order feeding upper orders of customers A and B takes neither: whichever of the two
        // arrives, the other is found above it.
        if (!mayTake || HasOtherUpperCustomer(*sub, Acustumer))
            return TviewerWalkStep::Pass; // an order keeping its own customer ends the branch
        order->Kunde = Acustumer;
        return TviewerWalkStep::Descend;
    });
}

void TviewerDataProzess::SetCallOrderSubOrder(bool aSetCall) {
    if (!aSetCall)
        return;
    WalkDown(this, [](TviewerDataProzess* sub) {
        TviewerDataAuftragBase* order = sub->AsOrderLike();
        if (!order)
            return TviewerWalkStep::Descend;
        // The starting process is not marked here, so if it is order-like it must already carry
        // CallOrder, or its direct sub-orders fail this test. A sub-order below A and B is passed
        // over while B is unmarked, and accepted when the walk reaches it again after marking B.
        if (!AllUpperOrdersAreCallOrders(*sub))
            return TviewerWalkStep::Pass;
        order->CallOrder = true;
        return TviewerWalkStep::Descend;
    });
}

// The earliest date from above wins, and a date of 0 or less counts as none.
void TviewerDataProzess::SetDatesSubProc(TDateTime aSetDate) {
    if (aSetDate <= 0)
        return;
    WalkDown(this, [aSetDate](TviewerDataProzess* sub) {
        TviewerDataProzessKeinAG* nonOperation = sub->AsNonOperation();
        if (!nonOperation)
            return TviewerWalkStep::Descend;
        // The first date from above replaces the order's own even when it is later; after that
        // only earlier ones do. With an own date of 50, arriving dates 60, 55 and 58 give 60, then
        // 55, and the 58 ends its branch.
        if (sub->compareSetByUpper && aSetDate >= nonOperation->Vergleichstermin)
            return TviewerWalkStep::Pass;
        nonOperation->Vergleichstermin = aSetDate;
        sub->compareSetByUpper = true;
        return TviewerWalkStep::Descend;
    });
}

// --- Requirement links: queries -----------------------------------------------------------

QList<TviewerDataProzess*> TviewerDataProzess::SubProcesses() const {
    // A supplier that covers two requirements of this process appears twice.
    QList<TviewerDataProzess*> subs;
    for (const TviewerDataBedarf* requirement : BedarfList)
        subs.append(requirement->BedarfsdeckerList().ToList());
    return subs;
}

// Covered requirements without an owner are left out, so positions in this list need not match the
// indices of GetUpperProcess.
QList<TviewerDataProzess*> TviewerDataProzess::UpperProcesses() const {
    QList<TviewerDataProzess*> owners;
    owners.reserve(DecktBedarfList().size());
    for (const TviewerDataBedarf* covered : DecktBedarfList()) {
        if (covered->owner)
            owners.append(covered->owner);
    }
    return owners;
}

// Counts through the suppliers of all requirements as one sequence. With 2 suppliers on the first
// requirement and 3 on the second, index 3 becomes 3 - 2 = 1 and gives the second supplier of the
// second requirement.
TviewerDataProzess* TviewerDataProzess::GetSubProcess(int Aindex) const {
    if (Aindex < 0)
        return nullptr;
    for (const TviewerDataBedarf* requirement : BedarfList) {
        if (Aindex < requirement->BedarfsdeckerList().size())
            return requirement->BedarfsdeckerList()[Aindex];
        Aindex -= static_cast<int>(requirement->BedarfsdeckerList().size());
    }
    return nullptr;
}

// The index counts covered requirements, so the result is also nullptr for an entry whose
// requirement has no owner.
TviewerDataProzess* TviewerDataProzess::GetUpperProcess(int Aindex) const {
    if (Aindex < 0 || Aindex >= DecktBedarfList().size())
        return nullptr;
    return DecktBedarfList()[Aindex]->owner;
}

int TviewerDataProzess::GetUpperProcessIndex(const TviewerDataProzess* aUpProc) const {
    for (qsizetype index = 0; index < DecktBedarfList().size(); ++index) {
        if (DecktBedarfList()[index]->owner == aUpProc)
            return static_cast<int>(index);
    }
    return -1;
}

int TviewerDataProzess::CountSubProc() const {
    int count = 0;
    for (const TviewerDataBedarf* requirement : BedarfList)
        count += static_cast<int>(requirement->BedarfsdeckerList().size());
    return count;
}

bool TviewerDataProzess::HasSubProcs() const {
    return std::any_of(BedarfList.begin(), BedarfList.end(), [](const TviewerDataBedarf* r) {
        return !r->BedarfsdeckerList().isEmpty();
    });
}

bool TviewerDataProzess::IsSubProcess(const TviewerDataProzess* AsubProcess) const {
    return std::any_of(BedarfList.begin(), BedarfList.end(), [AsubProcess](const auto* r) {
        return r->BedarfsdeckerList().contains(AsubProcess);
    });
}

TviewerDataBedarf* TviewerDataProzess::FindRequirement(const TviewerDataArtikel* item,
                                                       const QString& setID,
                                                       const QString& variantCode,
                                                       const QString& locationCode) const {
    for (TviewerDataBedarf* requirement : BedarfList) {
        if (requirement->Artikel == item && requirement->originalID == setID &&
            requirement->RequirementSeldom().Variantencode == variantCode &&
            requirement->RequirementSeldom().Lagerort == locationCode)
            return requirement;
    }
    return nullptr;
}

// --- Requirement links: changes -----------------------------------------------------------

void TviewerDataProzess::SetSubProcess(TviewerDataProzess* aSubProcess,
                                       TviewerDataArtikel* aDemandArticle, double aDemandQuantity,
                                       double aDemandCoverage, TviewerDataBedarf* aUseBedarfObject,
                                       const QString& aSetID, TDateTime aOrigDate,
                                       double aOpenQuantity, bool aIstLieferantenbesitellung,
                                       const QString& aVariantCode, const QString& aLocationCode) {
    // A requirement handed in is used as it stands: item, quantities, date and marks from the
    // arguments are applied only to one that was found or created here.
    TviewerDataBedarf* requirement = aUseBedarfObject;
    if (!requirement) {
        requirement = FindRequirement(aDemandArticle, aSetID, aVariantCode, aLocationCode);
        if (!requirement) {
            requirement = AppendRequirement(aDemandArticle, aDemandQuantity, aSetID, aLocationCode,
                                            aVariantCode);
            // An open quantity of -1 means not given; the new requirement then keeps the full
            // demand quantity that AppendRequirement set as open.
            if (aOpenQuantity != -1)
                requirement->offeneMenge = aOpenQuantity;
        }
        requirement->originalBedarfDatum = aOrigDate;
        requirement->istLieferantenbeistellung = aIstLieferantenbesitellung;
        requirement->UsedInReservation = true;
    }
    // A supplier linked again covers more of the same requirement: one link, summed quantity,
    // so that walks, counts and removals see each link once.
    const qsizetype existing = requirement->suppliers_.IndexOf(aSubProcess);
    TviewerCoveredRequirements& covered = aSubProcess->EditCovered();
    if (existing < 0) {
        requirement->suppliers_.Append(aSubProcess, aDemandCoverage);
        covered.Append(requirement, aDemandCoverage);
    } else {
        // Both sides must grow by the same amount. Linking a supplier with 4 and again with 3
        // leaves one link of 7 in either list.
        requirement->suppliers_.QuantityAt(existing) += aDemandCoverage;
        covered.QuantityAt(covered.IndexOf(requirement)) += aDemandCoverage;
    }
    NoteLinkChange();

    // The order gets its own requirement for the same item and ID, not a pointer to this one,
    // since each process owns its requirements. Location and variant stay empty there, and the -1
    // leaves the open quantity at its default.
    if (TviewerDataAuftrag* order = OrderOfOperation())
        order->SetSubProcess(aSubProcess, aDemandArticle, aDemandQuantity, aDemandCoverage, nullptr,
                             requirement->originalID, aOrigDate, -1, false, QString(), QString());
}

// Ownership moves into BedarfList, and the owner must be changed with it because upward queries
// read it.
void TviewerDataProzess::TakeOverRequirement(std::unique_ptr<TviewerDataBedarf> requirement) {
    requirement->owner = this;
    BedarfList.Add(std::move(requirement));
    NoteLinkChange();
}

// Removes one link, where index is the requirement and at the supplier within it. The requirement
// itself may be deleted, so later ones can move down by one and a pointer to it must not be used
// afterwards. The order's mirror is left to the caller.
void TviewerDataProzess::RemoveLinkAt(int index, qsizetype at, bool removeLinkSubToUp) {
    TviewerDataBedarf* requirement = BedarfList[index];
    TviewerDataProzess* supplier = requirement->suppliers_.TakeAt(at);
    NoteLinkChange();
    if (!removeLinkSubToUp) {
        // The supplier keeps the requirement as covered; the requirement remembers it, so that
        // it can tell the supplier when it is freed.
        requirement->seldom_.Edit().unlinkedCoverers.append(supplier);
        return;
    }
    supplier->ForgetCovered(requirement);
    if (requirement->BedarfsdeckerList().isEmpty() &&
        !EntitySettingsOf(OwnerData()).keepUncoveredRequirements)
        BedarfList.Delete(index);
}

// Clears only the supplier's side; the requirement's own list is the caller's task. A process that
// has no covered list is left without one.
void TviewerDataProzess::ForgetCovered(TviewerDataBedarf* requirement) {
    if (TviewerCoveredRequirements* covered = covered_.Made())
        covered->RemoveFirst(requirement);
}

// Removes the link from the first requirement that lists the supplier. If the supplier also covers
// a second requirement, that link stays until the next call.
void TviewerDataProzess::RemoveSubProcess(TviewerDataProzess* AsubProcess,
                                          bool aRemoveLinkSubToUp) {
    for (int index = 0; index < BedarfList.Count(); ++index) {
        const qsizetype at = BedarfList[index]->BedarfsdeckerList().indexOf(AsubProcess);
        if (at < 0)
            continue;
        RemoveLinkAt(index, at, aRemoveLinkSubToUp);
        // The order's mirror goes with the operation's link, and only then: the order may
        // also have a link of its own to the same supplier.
        if (TviewerDataAuftrag* order = OrderOfOperation())
            order->RemoveSubProcess(AsubProcess, aRemoveLinkSubToUp);
        return;
    }
}

void TviewerDataProzess::RemoveAllSubUpProcs() {
    // Upward, from the last covered requirement. The entries of production orders with
    // operations are mirrors that go with the operation's link. An entry whose owner removes
    // nothing (its requirement no longer lists this process, or it has no owner) is stepped
    // over, so that the walk always ends. After a removal the walk goes on below the current
    // position: the entries beyond it were stepped over for reasons the removal does not change,
    // and an entry that moved down into the current position is visited again.
    qsizetype index = DecktBedarfList().size() - 1;
    while (index >= 0) {
        TviewerDataProzess* upper = DecktBedarfList()[index]->owner;
        const qsizetype before = DecktBedarfList().size();
        if (upper && !upper->IsProductionOrderWithOperations())
            upper->RemoveSubProcess(this, true);
        // Removing an operation's link takes the order's mirror along, so two entries can go at
        // once. At index 4 of 5 entries, 3 remain; the minimum gives 3 and the decrement 2, the
        // new last entry.
        if (DecktBedarfList().size() < before)
            index = std::min(index, DecktBedarfList().size());
        --index;
    }
    // Downward, requirement by requirement, each supplier with its mirror on the order.
    int requirement = 0;
    // The position moves on only past a requirement without suppliers. Each other round takes one
    // supplier away, and if the emptied requirement is deleted, the next one moves into its place.
    while (requirement < BedarfList.Count()) {
        const TviewerDataBedarf* current = BedarfList[requirement];
        if (current->BedarfsdeckerList().isEmpty()) {
            ++requirement;
            continue;
        }
        // Fetched before the removal, which may delete the requirement, because the order's mirror
        // still needs it.
        TviewerDataProzess* supplier = current->BedarfsdeckerList().first();
        RemoveLinkAt(requirement, 0, true);
        if (TviewerDataAuftrag* order = OrderOfOperation())
            order->RemoveSubProcess(supplier, true);
    }
}

// Used on destruction: it cuts the links of this process directly and does not mirror the change
// on an order.
void TviewerDataProzess::DeleteConnections() {
    if (DecktBedarfList().isEmpty() && BedarfList.IsEmpty())
        return;
    for (TviewerDataBedarf* covered : DecktBedarfList()) {
        // If the requirement no longer lists this process as supplier, the link was removed on
        // that side only and the process stands among the unlinked coverers. It must leave that
        // list too, or the requirement would later call a destroyed process.
        if (!covered->suppliers_.RemoveFirst(this))
            if (TviewerDataBedarfSeldom* seldom = covered->seldom_.Made())
                seldom->unlinkedCoverers.removeOne(this);
    }
    covered_.Release();
    BedarfList.Clear(); // each requirement tells its suppliers
    NoteLinkChange();
}

// Writes the quantity on both sides; the requirement's side is skipped when it no longer lists
// this process. The index must be valid. The link counter is not raised, since no cached property
// reads quantities.
void TviewerDataProzess::SetCoveredQuantity(int index, double quantity) {
    TviewerCoveredRequirements& covered = EditCovered();
    TviewerDataBedarf& requirement = *covered.Targets().at(index);
    covered.QuantityAt(index) = quantity;
    const qsizetype supplierAt = requirement.suppliers_.IndexOf(this);
    if (supplierAt >= 0)
        requirement.suppliers_.QuantityAt(supplierAt) = quantity;
}

void TviewerDataProzess::LeaveCoveredRequirements() {
    for (TviewerDataBedarf* covered : DecktBedarfList())
        covered->suppliers_.RemoveAll(this);
    covered_.Release();
}

// The order receives an equal requirement of its own, while the caller gets the operation's.
// Neither has suppliers yet, so no link changes.
TviewerDataBedarf* TviewerDataProzess::CreateRequirementObject(TviewerDataArtikel* aItem,
                                                               double aQuantity,
                                                               const QString& aSetID,
                                                               const QString& aLoactionCode,
                                                               const QString& aVariantCode) {
    TviewerDataBedarf* requirement =
        AppendRequirement(aItem, aQuantity, aSetID, aLoactionCode, aVariantCode);
    if (TviewerDataAuftrag* order = OrderOfOperation())
        order->CreateRequirementObject(aItem, aQuantity, aSetID, aLoactionCode, aVariantCode);
    return requirement;
}

// Does not mirror on the order; SetSubProcess and CreateRequirementObject do that themselves. The
// whole quantity starts as open.
TviewerDataBedarf* TviewerDataProzess::AppendRequirement(TviewerDataArtikel* aItem,
                                                         double aQuantity, const QString& aSetID,
                                                         const QString& aLocationCode,
                                                         const QString& aVariantCode) {
    auto created = std::make_unique<TviewerDataBedarf>(this);
    created->Artikel = aItem;
    created->menge = aQuantity;
    created->offeneMenge = aQuantity;
    created->originalID = aSetID;
    created->seldom_.Set(&TviewerDataBedarfSeldom::Lagerort, aLocationCode);
    created->seldom_.Set(&TviewerDataBedarfSeldom::Variantencode, aVariantCode);
    return BedarfList.Add(std::move(created));
}

void TviewerDataProzess::UnlinkFromPlan() {
    RemoveAllSubUpProcs();
}

// --- Cached properties --------------------------------------------------------------------

void TviewerDataProzess::RefreshCaches() const {
    // Each cached getter must call this first. It only marks the answers as unknown, and each is
    // worked out again when next asked for.
    if (cacheLinkGeneration_ == linkGeneration)
        return;
    fUseAllInSimSet = false;
    fHasSubOrdersSet = false;
    fIsPrimaryProcessSet = false;
    cacheLinkGeneration_ = linkGeneration;
}

// True as well for a process that covers nothing.
bool TviewerDataProzess::UseAllInSim() const {
    RefreshCaches();
    if (!fUseAllInSimSet) {
        fUseAllInSim = std::all_of(DecktBedarfList().cbegin(), DecktBedarfList().cend(),
                                   [](const TviewerDataBedarf* r) { return r->useInSim; });
        fUseAllInSimSet = true;
    }
    return fUseAllInSim;
}

// A process that covers nothing is primary too. One covered requirement without an owner, or with
// an owner other than a customer-order line, makes the answer false.
bool TviewerDataProzess::IsPrimaryProcess() const {
    RefreshCaches();
    if (!fIsPrimaryProcessSet) {
        fIsPrimaryProcess =
            std::all_of(DecktBedarfList().cbegin(), DecktBedarfList().cend(),
                        [](const auto* r) { return r->owner && r->owner->IsCustomerOrderLine(); });
        fIsPrimaryProcessSet = true;
    }
    return fIsPrimaryProcess;
}

bool TviewerDataProzess::HasSubOrders() const {
    RefreshCaches();
    if (!fHasSubOrdersSet) {
        // A sub-process whose own answer is cached and current saves the walk below it.
        fHasSubOrders =
            TviewerProcessWalk(TviewerWalkDirection::Down).Run(this, [](TviewerDataProzess* s) {
                // Has to come before the cached answer, which speaks only of what lies below the
                // sub-process and not of the sub-process itself.
                if (s->IsProductionOrder())
                    return TviewerWalkStep::Stop;
                // Without this an answer from before the last link change could be taken as
                // current.
                s->RefreshCaches();
                if (s->fHasSubOrdersSet)
                    return s->fHasSubOrders ? TviewerWalkStep::Stop : TviewerWalkStep::Pass;
                return TviewerWalkStep::Descend;
            });
        // Only the starting process stores the result; processes passed on the way keep their
        // caches unfilled, as a stopped walk has not seen everything below them.
        fHasSubOrdersSet = true;
    }
    return fHasSubOrders;
}
