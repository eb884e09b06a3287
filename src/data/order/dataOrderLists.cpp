// The operations of the order lists over all their entries: export and print selection,
// fixation and soft fixation reset, primary-order decisions, open quantities, the gaps of
// orders moving en bloc, and the deletion of orders with their operations and links.

#include "data/data.h"
#include "data/order/dataOrderRemoval.h"

#include <QSet>
#include <algorithm>

namespace {

// The cast is not checked at run time, so the template must stay limited to lists whose entries
// derive from TviewerDataAuftragBase.
template <class Visit> void ForEachOrder(const TviewerDataAuftragBaseList& list, Visit visit) {
    for (TviewerDataGeneric* entry : list)
        visit(*static_cast<TviewerDataAuftragBase*>(entry)); // the list holds order-like entries
}

// Takes the matching pointers out of the list without freeing what they point to. The overloads
// below do the same for the plan's other containers, so that ForgetLeaving can treat them alike.
template <class Element>
void ForgetAll(QList<Element*>& list, const QSet<const TviewerDataGeneric*>& leaving) {
    list.removeIf([&leaving](const Element* held) { return leaving.contains(held); });
}

template <class Element>
void ForgetAll(TviewerSmallPointerList<Element>& list,
               const QSet<const TviewerDataGeneric*>& leaving) {
    list.removeIf([&leaving](const Element* held) { return leaving.contains(held); });
}

template <class Element>
void ForgetAll(TviewerRefCollection<Element>& collection,
               const QSet<const TviewerDataGeneric*>& leaving) {
    collection.RemoveIf([&leaving](const Element* held) { return leaving.contains(held); });
}

// What a deletion frees, collected first and freed together, so that every list of the plan
// that may refer to it is purged in one pass instead of one pass per freed entity.
class TPlanRemoval {
public:
    // The data may be null for a list without owner; Commit then deletes from the given order list
    // alone.
    explicit TPlanRemoval(TviewerData* data) : data_(data) {}

    // Unlinks the order from the rest of the plan and notes it and its own operations for
    // freeing; an operation shared with another order only leaves this one.
    void TakeOrder(TviewerDataAuftrag& order);
    // A purchase linked to nothing.
    void TakePurchase(const TviewerDataBestellung& purchase) { leaving_.insert(&purchase); }
    // Purges every reference to what was taken and frees it.
    void Commit(TviewerDataAuftragList& orders);

private:
    static void RemoveSupplierLinks(TviewerDataProzess& process);
    // The requirements the order covers lose it; those left without supplier go.
    static void LeaveCoveredRequirements(TviewerDataAuftrag& order);
    void ForgetLeaving() const;

    TviewerData* data_;
    QSet<const TviewerDataGeneric*> leaving_; // processes about to be freed
    // Operations to be freed, kept apart from leaving_ because ForgetLeaving purges references to
    // orders and purchases, while these are just deleted from Arbeitsgaenge.
    QSet<const TviewerDataGeneric*> operations_;
};

void TPlanRemoval::RemoveSupplierLinks(TviewerDataProzess& process) {
    // The first supplier is fetched anew each time because its removal moves the next one up. The
    // loop ends only if RemoveSubProcess really drops the link.
    while (TviewerDataProzess* supplier = process.GetSubProcess(0))
        process.RemoveSubProcess(supplier, true);
}

void TPlanRemoval::LeaveCoveredRequirements(TviewerDataAuftrag& order) {
    // The links go first, without freeing anything, so that every requirement of the list
    // stays valid; the mirror of an operation's requirement loses the order with it.
    const QList<TviewerDataBedarf*> covered = order.DecktBedarfList().ToList();
    // Walks a copy of the list, since removing the links changes what the order covers while the
    // loop runs.
    for (qsizetype index = covered.size() - 1; index >= 0; --index) {
        TviewerDataProzess* owner = covered[index]->owner;
        if (owner && !owner->IsProductionOrderWithOperations())
            owner->RemoveSubProcess(&order, false);
    }
    // Second pass, once the links are gone: a requirement that another supplier still covers
    // stays, and one whose only supplier was this order is deleted from its owner.
    for (TviewerDataBedarf* requirement : covered) {
        TviewerDataProzess* owner = requirement->owner;
        if (owner && requirement->BedarfsdeckerList().isEmpty())
            owner->BedarfList.Delete(owner->BedarfList.IndexOf(requirement));
    }
}

// Cuts the links but leaves the order in its list until Commit, so callers can go on stepping
// through that list by index. Suppliers hang on the operations, or on the order itself when it has
// none.
void TPlanRemoval::TakeOrder(TviewerDataAuftrag& order) {
    if (order.AGs().isEmpty())
        RemoveSupplierLinks(order);
    // From the end, because RemoveAG shortens the list being walked.
    for (qsizetype index = order.AGs().size() - 1; index >= 0; --index) {
        TviewerDataAG* operation = order.AGs()[index];
        // When two orders share an operation and both are deleted, the first one merely leaves it;
        // by the second it has a single order left and is noted for freeing.
        if (operation->AuftragList().size() > 1) {
            order.RemoveAG(operation);
            continue;
        }
        RemoveSupplierLinks(*operation);
        operations_.insert(operation);
    }
    LeaveCoveredRequirements(order);
    order.UnlinkFromPlan();
    leaving_.insert(&order);
}

// Must run while the entities still exist and before any list deletes them. A new member anywhere
// in the plan that points to an order or purchase needs its purge here, or it would dangle after
// Commit.
void TPlanRemoval::ForgetLeaving() const {
    const auto forgetInProcess = [this](TviewerDataProzess& process) {
        // A process without such a link is not written to: leaving_ is filled from references and
        // so holds no null.
        if (leaving_.contains(process.ProcessSeldom().spaetesterFesterProzess))
            process.SetProcessSeldom(&TviewerDataProzessSeldom::spaetesterFesterProzess, nullptr);
    };
    const auto forgetInOrderLike = [&](TviewerDataAuftragBase& order) {
        forgetInProcess(order);
        ForgetAll(order.prodProcList, leaving_);
        ForgetAll(order.CriticalSupplies, leaving_);
    };
    for (TviewerDataAuftrag* order : *data_->Auftraege) {
        forgetInOrderLike(*order);
        ForgetAll(order->primaryOrders, leaving_);
        // Null for an order that has no such record, which then has no lists to purge either.
        if (TviewerDataAuftragSeldom* seldom = order->RecordedOrderSeldom()) {
            ForgetAll(seldom->jobSubProcs, leaving_);
            ForgetAll(seldom->Kuppelprodukte, leaving_);
        }
    }
    // Both lists are cast to their common base so that one loop can serve them; the other lists
    // are walked by their own element types below.
    for (const TviewerDataAuftragBaseList* list :
         {static_cast<const TviewerDataAuftragBaseList*>(data_->Kundenauftraege.get()),
          static_cast<const TviewerDataAuftragBaseList*>(data_->Bestellungen.get())})
        ForEachOrder(*list, forgetInOrderLike);
    for (TviewerDataBestellung* purchase : *data_->Lohnfertigung)
        forgetInOrderLike(*purchase);
    for (TviewerDataProzess* process : *data_->Umlagerungen)
        forgetInProcess(*process);
    for (TviewerDataProzess* process : *data_->Projektinfos)
        forgetInProcess(*process);
    // A subcontract operation also keeps its purchases in a list of its own, besides the link that
    // any process may have.
    for (TviewerDataAG* operation : *data_->Arbeitsgaenge) {
        forgetInProcess(*operation);
        if (TviewerDataAGLohnfertigung* subcontracted = operation->AsSubcontractOperation())
            ForgetAll(subcontracted->BestellungList, leaving_);
    }
    ForgetAll(data_->enblocVisitedList, leaving_);
    // This list may not exist.
    if (data_->ResetMovedProcesses)
        ForgetAll(*data_->ResetMovedProcesses, leaving_);
    // Stock movements of order chaining keep their quantities; they belong to no order now.
    for (TviewerDataLager* ledger : *data_->Lager)
        for (TviewerDataZuAbgangList* movements : {&ledger->Zugaenge, &ledger->Abgaenge})
            for (TviewerDataZuAbgang* movement : *movements)
                if (leaving_.contains(movement->Auftrag))
                    movement->Auftrag = nullptr;
}

// References are purged first, then operations, purchases and finally orders are deleted. leaving_
// mixes orders and purchases; each list picks out its own entries by address.
void TPlanRemoval::Commit(TviewerDataAuftragList& orders) {
    if (data_) {
        ForgetLeaving();
        data_->Arbeitsgaenge->DeleteIf(
            [this](const TviewerDataGeneric* entry) { return operations_.contains(entry); });
        data_->Bestellungen->DeleteIf(
            [this](const TviewerDataGeneric* entry) { return leaving_.contains(entry); });
        data_->Lohnfertigung->DeleteIf(
            [this](const TviewerDataGeneric* entry) { return leaving_.contains(entry); });
    }
    orders.DeleteIf([this](const TviewerDataGeneric* entry) { return leaving_.contains(entry); });
}

} // namespace

// --- Order-like lists ---------------------------------------------------------------------

void TviewerDataAuftragBaseList::SetLengthGehtEinMenge() {
    // An entry without requirements has nothing to wait for and counts as fully covered: an open
    // quantity of 40 gives a gedeckteMenge of 40.
    ForEachOrder(*this, [](TviewerDataAuftragBase& order) {
        if (order.BedarfList.IsEmpty())
            order.gedeckteMenge = order.offeneMenge;
    });
}

void TviewerDataAuftragBaseList::ExportSelectAll() {
    ForEachOrder(*this, [](TviewerDataAuftragBase& order) { order.ExportSelect = true; });
}

void TviewerDataAuftragBaseList::ExportUnselectAll() {
    ForEachOrder(*this, [](TviewerDataAuftragBase& order) { order.ExportSelect = false; });
}

// Without an active filter nothing changes, instead of everything being set. Entries the filter
// rejects keep their selection, so several filters can be applied one after the other to build it
// up.
void TviewerDataAuftragBaseList::ExportSetFromFilter(bool setStatus,
                                                     const TConfigValues& settings) {
    TviewerDataFilterService& filter = DataFilter();
    if (!filter.active())
        return;
    ForEachOrder(*this, [&filter, setStatus, &settings](TviewerDataAuftragBase& order) {
        // Demanded by FilterOrder as an output; its value plays no part here.
        bool notAffected = false;
        if (filter.FilterOrder(order, notAffected, settings))
            order.ExportSelect = setStatus;
    });
}

// --- Production orders --------------------------------------------------------------------

void TviewerDataAuftragList::PrintUnselectAll() {
    for (TviewerDataAuftrag* order : *this)
        order->PrintSelect = false;
}

// Goes through SetzeFixierung and asks for the manual-edit flag as well, unlike RemoveSoftFix,
// which just clears two fields.
void TviewerDataAuftragList::RemoveFixStatus(const TConfigValues& settings) {
    for (TviewerDataAuftrag* order : *this)
        order->SetzeFixierung({.settings = settings, .isFix = false, .aSetManualEditFlag = true});
}

void TviewerDataAuftragList::RemoveSoftFix() {
    for (TviewerDataAuftrag* order : *this) {
        order->softFix = false;
        order->softFixIsSet = false;
    }
}

// The marks are cleared in a pass of their own before the first decision. Without the reset,
// orders already visited keep their isPrimaryOrder, while hasCustomerOrder is renewed for each
// order in both cases.
void TviewerDataAuftragList::SetPrimaryOrders(bool aWantReset) {
    if (aWantReset)
        for (TviewerDataAuftrag* order : *this)
            order->primaryVisited = false;
    for (TviewerDataAuftrag* order : *this) {
        // Called for its side effect; the result is not needed.
        if (!order->primaryVisited)
            order->HasUpperOrders(); // decides isPrimaryOrder
        order->hasCustomerOrder = order->SetHasCustomerOrders();
    }
}

void TviewerDataAuftragList::SetPrimariesInTime() {
    for (TviewerDataAuftrag* order : *this)
        order->SetPrimariesInTime(0);
}

// Sets orders and operations together so that their open quantities agree. An operation shared by
// two orders is written twice with the same value.
void TviewerDataAuftragList::SetOpenQuantityToTotal() {
    for (TviewerDataAuftrag* order : *this) {
        order->offeneMenge = order->menge;
        for (TviewerDataAG* operation : order->AGs())
            operation->offeneMenge = operation->menge;
    }
}

// Orders already moving en bloc are switched on again so that their gaps are worked out anew; the
// others are left alone.
void TviewerDataAuftragList::CalcAllAGgaps() {
    for (TviewerDataAuftrag* order : *this)
        if (order->blockMove)
            order->SetEnblocMove(true);
}

// The index must be valid. Commit searches the whole plan, so to delete several orders collect
// them in one TPlanRemoval instead of calling this in a loop.
void TviewerDataAuftragList::DoDeleteOneOrder(int aIndex) {
    TviewerDataAuftrag& order = *Item(aIndex);
    TPlanRemoval removal(owner());
    removal.TakeOrder(order);
    removal.Commit(*this);
}

// The orders must belong to the given list, which is the one that frees them; the pointers passed
// in are invalid afterwards.
void DeleteOrdersAndPurchases(TviewerDataAuftragList& list, const QList<TviewerDataAuftrag*>& orders,
                              const QList<TviewerDataBestellung*>& purchases) {
    TPlanRemoval removal(list.owner());
    for (TviewerDataAuftrag* order : orders)
        removal.TakeOrder(*order);
    for (TviewerDataBestellung* purchase : purchases) {
        // TakePurchase cuts no links itself, so they have to go before it.
        purchase->RemoveAllSubUpProcs();
        removal.TakePurchase(*purchase);
    }
    removal.Commit(list);
}

void TviewerDataAuftragList::DeleteSimulationProcesses() {
    TPlanRemoval removal(owner());
    // Indexes stay valid during the loop because TakeOrder removes nothing from this list; the
    // orders go in Commit.
    for (int index = Count() - 1; index >= 0; --index)
        if (Item(index)->Simulationsprozess)
            removal.TakeOrder(*Item(index));
    if (const TviewerData* data = owner()) {
        const auto takeSimulated = [&removal](const TviewerDataBestellung* purchase) {
            if (purchase->Simulationsprozess)
                removal.TakePurchase(*purchase);
        };
        std::for_each(data->Bestellungen->begin(), data->Bestellungen->end(), takeSimulated);
        std::for_each(data->Lohnfertigung->begin(), data->Lohnfertigung->end(), takeSimulated);
    }
    removal.Commit(*this);
}

// Works in strict order: clear old marks, mark from DeleteByData downwards, take the marked
// orders, then take the purchases left without links.
void TviewerDataAuftragList::DeleteMarkedOrders(const TConfigValues& settings) {
    // A separate pass, because marking reaches other orders; clearing in the same loop could wipe
    // a mark just set on a later order.
    for (TviewerDataAuftrag* order : *this) {
        order->deleteOrder = false;
        order->SetDeleteUpperOrder(0);
    }
    for (TviewerDataAuftrag* order : *this)
        if (order->DeleteByData)
            order->MarkDeleteSubOrders(false, settings);

    TPlanRemoval removal(owner());
    for (int index = Count() - 1; index >= 0; --index)
        if (Item(index)->deleteOrder)
            removal.TakeOrder(*Item(index));
    // After the orders, since taking them cuts their supplier links: a purchase that served only
    // deleted orders now has no links and goes too, as does one that had none before.
    if (TviewerData* data = owner()) {
        const TviewerDataBestellungList& purchases = *data->Bestellungen;
        for (int index = purchases.Count() - 1; index >= 0; --index) {
            TviewerDataBestellung* purchase = purchases[index];
            if (purchase->BedarfList.IsEmpty() && purchase->DecktBedarfList().isEmpty())
                removal.TakePurchase(*purchase);
        }
    }
    removal.Commit(*this);
}
