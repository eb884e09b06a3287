/*
 * Keeps the supply links between processes and passes customers, dates and moves along them. A
 * process holds its requirements in BedarfList; a requirement lists its suppliers, and a supplier
 * lists the requirements it covers in DecktBedarfList, with the quantities in parallel lists.
 * SetSubProcess enters a link on both sides and RemoveSubProcess takes it out, on the supplier's
 * side only if asked; both repeat the step on the production order when the process is an
 * operation. The passes down the chain recurse through SubProcesses.
 */
#include "data/dataProcess.h"

#include "data/dataCustomerOrder.h"
#include "data/dataOperation.h"
#include "data/dataOrder.h"
#include "foundation/config.h"

namespace {

bool IsOperation(const TviewerDataProzess* process) {
    return dynamic_cast<const TviewerDataAGBase*>(process) != nullptr;
}

// A purchase order (not a proposal) keeps its times in moves.
bool IsFirmPurchase(const TviewerDataProzess* process) {
    const auto* purchase = dynamic_cast<const TviewerDataBestellung*>(process);
    return purchase && purchase->Beschaffungsstatus != 0;
}

// The production order an operation belongs to; nullptr for every other process.
TviewerDataAuftrag* OrderOfOperation(const TviewerDataProzess* process) {
    const auto* operation = dynamic_cast<const TviewerDataAGBase*>(process);
    return operation ? operation->Auftrag() : nullptr;
}

// Some order-like owner of a requirement the process covers has a customer other than this one.
bool HasOtherUpperCustomer(const TviewerDataProzess& process, const TviewerDataKunde* customer) {
    // Owners without a customer and owners that are operations are passed over; the order of such
    // an operation is still seen through the mirrored link that SetSubProcess makes.
    for (const TviewerDataBedarf* covered : process.DecktBedarfList) {
        const auto* upper = dynamic_cast<const TviewerDataAuftragBase*>(covered->owner);
        if (upper && upper->Kunde && upper->Kunde != customer)
            return true;
    }
    return false;
}

// Every order-like owner of a requirement the process covers is a call order.
bool AllUpperOrdersAreCallOrders(const TviewerDataProzess& process) {
    // Also true when no covered requirement has an order-like owner.
    for (const TviewerDataBedarf* covered : process.DecktBedarfList) {
        const auto* upper = dynamic_cast<const TviewerDataAuftragBase*>(covered->owner);
        if (upper && !upper->CallOrder)
            return false;
    }
    return true;
}

} // namespace

bool IsProductionOrderWithOperations(const TviewerDataProzess* process) {
    const auto* order = dynamic_cast<const TviewerDataAuftrag*>(process);
    return order && !order->AGs.isEmpty();
}

TviewerDataProzess::TviewerDataProzess(TviewerDataGenericList* OwnerList)
    : TviewerDataAdditionalProperty(OwnerList) {}

TviewerDataProzess::~TviewerDataProzess() {
    if (ProcInSim && ProcessDestroyedHook)
        ProcessDestroyedHook(ProcInSim);
}

// --- Virtual slots ------------------------------------------------------------------------

int TviewerDataProzess::GetManualPlanState(bool ranSim) {
    if (Config->simOnlyMode)
        return ranSim ? 3 : 2;
    return 0;
}

// Adds nothing to the list itself but hands the call up to the owners of the covered requirements.
// The mark is set before the recursion, so a process reached by several paths, or by a ring,
// passes it on once; the mark must be cleared before another pass.
void TviewerDataProzess::AddFirstOpInUpperOrderOnLimitedResToList(
    QList<TviewerDataAG*>* aAGList, TviewerDataUnlimitedZeroizeTimes aZeroizeTimes) {
    if (SearchFirstLimitedVisited)
        return;
    SearchFirstLimitedVisited = true;
    for (TviewerDataBedarf* covered : DecktBedarfList)
        covered->owner->AddFirstOpInUpperOrderOnLimitedResToList(aAGList, aZeroizeTimes);
}

void TviewerDataProzess::MoveByDays(double moveDays) {
    for (TviewerDataProzess* sub : SubProcesses())
        sub->MoveByDays(moveDays);
}

// Operations are passed through, while an order that may not take the customer ends its branch,
// even if it already has this very customer and overwriting is off.
void TviewerDataProzess::SetCustomerSubOrder(TviewerDataKunde* Acustumer) {
    if (!Acustumer)
        return;
    for (TviewerDataProzess* sub : SubProcesses()) {
        auto* order = dynamic_cast<TviewerDataAuftragBase*>(sub);
        if (order) {
            const bool mayTake = !order->Kunde || Config->Std30OverwriteSubCustomer;
            if (!mayTake || HasOtherUpperCustomer(*sub, Acustumer))
                continue; // an order keeping its own customer ends the branch
            // Must be set before descending: the suppliers below look at this order's customer in
            // HasOtherUpperCustomer, and an old one would stop them.
            order->Kunde = Acustumer;
        }
        sub->SetCustomerSubOrder(Acustumer);
    }
}

// Sets the flag but does not clear it; false does nothing. An order supplying several others is
// marked once the last of them is a call order. Marking it before descending matters, as its own
// suppliers check it in turn.
void TviewerDataProzess::SetCallOrderSubOrder(bool aSetCall) {
    if (!aSetCall)
        return;
    for (TviewerDataProzess* sub : SubProcesses()) {
        auto* order = dynamic_cast<TviewerDataAuftragBase*>(sub);
        if (order) {
            if (!AllUpperOrdersAreCallOrders(*sub))
                continue;
            order->CallOrder = true;
        }
        sub->SetCallOrderSubOrder(aSetCall);
    }
}

void TviewerDataProzess::SetDatesSubProc(TDateTime aSetDate) {
    if (aSetDate <= 0)
        return;
    for (TviewerDataProzess* sub : SubProcesses()) {
        auto* nonOperation = dynamic_cast<TviewerDataProzessKeinAG*>(sub);
        if (nonOperation) {
            // The first date from above replaces whatever was there, later calls only an earlier
            // one: dates of day 20, 25 and 15 leave 20, 20 and 15. Skipping also spares the branch
            // below. compareSetByUpper must be cleared before dates are spread afresh.
            if (sub->compareSetByUpper && aSetDate >= nonOperation->Vergleichstermin)
                continue;
            nonOperation->Vergleichstermin = aSetDate;
            sub->compareSetByUpper = true;
        }
        sub->SetDatesSubProc(aSetDate);
    }
}

void TviewerDataProzess::SetEnblocMove(bool aSetEnbloc) {
    if (!IsOperation(this))
        blockMove = aSetEnbloc;
    const QList<TviewerDataProzess*> subs = SubProcesses();
    for (qsizetype index = 0; index < subs.size(); ++index) {
        TviewerDataProzess* sub = subs[index];
        if (!dynamic_cast<TviewerDataAuftrag*>(sub) && !IsFirmPurchase(sub))
            sub->SetEnblocMove(aSetEnbloc);
        if (aSetEnbloc) {
            if (subProcGaps.size() <= index)
                subProcGaps.resize(index + 1);
            // The gap at an index belongs to the supplier at that index in SubProcesses, so a
            // change of links afterwards breaks the match. A start on day 10 and a supplier ending
            // on day 8 give 2; an overlap gives a negative gap. Production orders and firm
            // purchases get a gap too, though the move does not descend into them.
            subProcGaps[index] = StartIst - sub->StopIst();
        }
    }
    upperProcGaps.clear();
    if (aSetEnbloc) {
        for (const TviewerDataBedarf* covered : DecktBedarfList)
            upperProcGaps.append(covered->owner->StartIst - StopIst());
    } else {
        subProcGaps.clear();
    }
}

// --- Requirement links --------------------------------------------------------------------

QList<TviewerDataProzess*> TviewerDataProzess::SubProcesses() const {
    QList<TviewerDataProzess*> subs;
    for (const TviewerDataBedarf* requirement : BedarfList)
        subs.append(requirement->BedarfsdeckerList);
    return subs;
}

TviewerDataProzess* TviewerDataProzess::GetSubProcess(int Aindex) const {
    if (Aindex < 0)
        return nullptr;
    for (const TviewerDataBedarf* requirement : BedarfList) {
        if (Aindex < requirement->BedarfsdeckerList.size())
            return requirement->BedarfsdeckerList[Aindex];
        // With two suppliers under the first requirement and three under the second, index 3
        // becomes 1 here and finds the second requirement's second supplier.
        Aindex -= static_cast<int>(requirement->BedarfsdeckerList.size());
    }
    return nullptr;
}

TviewerDataProzess* TviewerDataProzess::GetUpperProcess(int Aindex) const {
    if (Aindex < 0 || Aindex >= DecktBedarfList.size())
        return nullptr;
    return DecktBedarfList[Aindex]->owner;
}

int TviewerDataProzess::CountSubProc() const {
    int count = 0;
    for (const TviewerDataBedarf* requirement : BedarfList)
        count += static_cast<int>(requirement->BedarfsdeckerList.size());
    return count;
}

TviewerDataBedarf* TviewerDataProzess::FindRequirement(const TviewerDataArtikel* item,
                                                       const QString& setID,
                                                       const QString& variantCode,
                                                       const QString& locationCode) const {
    for (TviewerDataBedarf* requirement : BedarfList) {
        if (requirement->Artikel == item && requirement->originalID == setID &&
            requirement->Variantencode == variantCode && requirement->Lagerort == locationCode)
            return requirement;
    }
    return nullptr;
}

// A requirement passed in is linked as it is. Otherwise a matching one is reused and keeps its
// quantities, while its date and supplier flag are overwritten; an open quantity of -1 stands for
// the full demand. Linking the same supplier twice makes two entries.
void TviewerDataProzess::SetSubProcess(TviewerDataProzess* aSubProcess,
                                       TviewerDataArtikel* aDemandArticle, double aDemandQuantity,
                                       double aDemandCoverage, TviewerDataBedarf* aUseBedarfObject,
                                       const QString& aSetID, TDateTime aOrigDate,
                                       double aOpenQuantity, bool aIstLieferantenbesitellung,
                                       const QString& aVariantCode, const QString& aLocationCode) {
    TviewerDataBedarf* requirement = aUseBedarfObject;
    if (!requirement) {
        requirement = FindRequirement(aDemandArticle, aSetID, aVariantCode, aLocationCode);
        if (!requirement) {
            auto created = std::make_unique<TviewerDataBedarf>(this);
            created->Artikel = aDemandArticle;
            created->menge = aDemandQuantity;
            created->originalID = aSetID;
            created->Lagerort = aLocationCode;
            created->Variantencode = aVariantCode;
            created->offeneMenge = aOpenQuantity == -1 ? aDemandQuantity : aOpenQuantity;
            requirement = BedarfList.Add(std::move(created));
        }
        requirement->originalBedarfDatum = aOrigDate;
        requirement->istLieferantenbeistellung = aIstLieferantenbesitellung;
        requirement->UsedInReservation = true;
    }
    requirement->BedarfsdeckerList.append(aSubProcess);
    requirement->BedarfsdeckerMenge.append(aDemandCoverage);
    aSubProcess->DecktBedarfList.append(requirement);
    aSubProcess->DecktBedarfMenge.append(aDemandCoverage);

    // The order gets a requirement of its own, so the supplier then has two entries in
    // DecktBedarfList. The ID comes from the requirement because one passed in may differ from
    // aSetID. The recursion ends there, as an order is not an operation.
    if (TviewerDataAuftrag* order = OrderOfOperation(this))
        order->SetSubProcess(aSubProcess, aDemandArticle, aDemandQuantity, aDemandCoverage, nullptr,
                             requirement->originalID, aOrigDate, -1, false, QString(), QString());
}

// Removes one link, the first found. The supplier's back reference has to go before the emptied
// requirement is deleted, or it would point to a deleted object; deleting inside the loop works
// because the loop is left right after it.
void TviewerDataProzess::RemoveSubProcess(TviewerDataProzess* AsubProcess,
                                          bool aRemoveLinkSubToUp) {
    for (int index = 0; index < BedarfList.Count(); ++index) {
        TviewerDataBedarf* requirement = BedarfList[index];
        const qsizetype at = requirement->BedarfsdeckerList.indexOf(AsubProcess);
        if (at < 0)
            continue;
        requirement->BedarfsdeckerList.removeAt(at);
        DeleteFromRealArray(requirement->BedarfsdeckerMenge, static_cast<int>(at));
        if (aRemoveLinkSubToUp) {
            const qsizetype back = AsubProcess->DecktBedarfList.indexOf(requirement);
            if (back >= 0) {
                AsubProcess->DecktBedarfList.removeAt(back);
                DeleteFromRealArray(AsubProcess->DecktBedarfMenge, static_cast<int>(back));
            }
            if (requirement->BedarfsdeckerList.isEmpty() &&
                !Config->Std30DontRemoveDemandWhenDeletingSubProc)
                BedarfList.Delete(index);
        }
        break;
    }
    if (TviewerDataAuftrag* order = OrderOfOperation(this))
        order->RemoveSubProcess(AsubProcess, aRemoveLinkSubToUp);
}

void TviewerDataProzess::RemoveAllSubUpProcs() {
    // Upward. The entries of production orders with operations are mirrors that go with the
    // operation's link. An entry whose owner does not know this process as supplier (links
    // that are not kept on both sides) is stepped over too, so the walk always ends.
    qsizetype index = DecktBedarfList.size() - 1;
    while (index >= 0) {
        TviewerDataProzess* upper = DecktBedarfList[index]->owner;
        const qsizetype before = DecktBedarfList.size();
        if (!IsProductionOrderWithOperations(upper))
            upper->RemoveSubProcess(this, true);
        // Removing an operation's link can take out two entries, its own and the order's mirror,
        // so after any shrinking the walk starts again from the new end.
        index = DecktBedarfList.size() < before ? DecktBedarfList.size() - 1 : index - 1;
    }
    // Downward.
    while (TviewerDataProzess* sub = GetSubProcess(0))
        RemoveSubProcess(sub, true);
}

void TviewerDataProzess::UnlinkFromPlan() {
    RemoveAllSubUpProcs();
}
