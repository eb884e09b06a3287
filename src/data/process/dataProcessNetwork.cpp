// The lists and queries of a process that walk its requirement network. Every walk runs
// through TviewerProcessWalk: each process is gone on from once, and a cycle in the data ends
// the walk with a warning.
#include "data/base/shortList.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "data/process/dataProcessWalk.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <algorithm>

namespace {

using TReach = TviewerProcessWalk::TReach;

bool Walk(const TviewerDataProzess* start, TviewerWalkDirection direction, const TReach& reach) {
    return TviewerProcessWalk(direction).Run(start, reach);
}

// Walks up through the processes that are neither production orders nor operations; atLine
// answers for each customer-order line reached. Whether atLine ended the walk.
template <class AtLine>
bool WalkUpToCustomerOrderLines(const TviewerDataProzess* start, AtLine atLine) {
    return Walk(start, TviewerWalkDirection::Up, [&atLine](TviewerDataProzess* owner) {
        if (TviewerDataKundenAuftrag* line = owner->AsCustomerOrderLine())
            return atLine(line);
        return DescendWhen(!owner->IsOperation() && !owner->IsProductionOrder());
    });
}

// A production order without operations whose end follows its suppliers (no sub-process has
// set its start).
bool EndFollowsSuppliers(const TviewerDataProzess* process) {
    return process->IsProductionOrderWithoutOperations() && !process->ActStartSetBySub;
}

// The actual end of a process whose end does not follow its suppliers: the start of an empty
// order whose start a sub-process set, else the scheduled end.
TDateTime OwnActualStop(const TviewerDataProzess* process) {
    if (process->IsProductionOrderWithoutOperations())
        return process->StartIst;
    return process->StopIst();
}

// An operation or production order edited by hand.
bool IsManuallyEdited(const TviewerDataProzess* process) {
    if (const TviewerDataAG* operation = process->AsOperation())
        return operation->manualEdit;
    const TviewerDataAuftrag* order = process->AsProductionOrder();
    return order && order->manualEdit;
}

// An order-like process selected for the export; false for none.
bool IsExportSelected(const TviewerDataProzess* process) {
    const TviewerDataAuftragBase* orderLike = process ? process->AsOrderLike() : nullptr;
    return orderLike && orderLike->ExportSelect;
}

template <class Process, class Predicate>
bool AnyOf(const QList<Process*>& processes, Predicate predicate) {
    return std::any_of(processes.cbegin(), processes.cend(), predicate);
}

// Some owner of a requirement the process covers fulfils the predicate.
template <class Predicate> bool AnyOwner(const TviewerDataProzess& process, Predicate predicate) {
    return std::any_of(
        process.DecktBedarfList().cbegin(), process.DecktBedarfList().cend(),
        [&predicate](const TviewerDataBedarf* r) { return r->owner && predicate(r->owner); });
}

// The upper production orders of each order a deletion mark reaches, counted at the first
// reach: passing the mark on changes no links, so the count holds for the whole walk.
class TUpperOrderCounts {
public:
    int Of(const TviewerDataAuftrag& order) {
        auto counted = counts_.constFind(&order);
        if (counted == counts_.cend())
            counted = counts_.insert(&order, order.CountUpperOrders());
        return *counted;
    }

private:
    QHash<const TviewerDataAuftrag*, int> counts_;
};

// A process that the deletion mark reaches: a production order counts a call from above and
// takes the mark when it is due; whether the mark goes on below the process (from any process
// that is no production order, from an order only when it took the mark now).
bool TakesDeleteMark(TviewerDataProzess& process, bool fromUpper, TUpperOrderCounts& upper,
                     const TConfigValues& settings) {
    TviewerDataAuftrag* order = process.AsProductionOrder();
    if (!order)
        return true;
    if (fromUpper)
        order->SetDeleteUpperOrder(order->deleteUpperOrder() + 1);
    if (order->deleteOrder)
        return false;
    order->deleteOrder = fromUpper ? !settings.Std30NeverDeleteSubOrders &&
                                         order->deleteUpperOrder() >= upper.Of(*order)
                                   : order->DeleteByData;
    return order->deleteOrder;
}

} // namespace

// --- Lists --------------------------------------------------------------------------------

QList<TviewerDataProzess*> TviewerDataProzess::CreateBasicProcList() {
    TviewerProcessCollection leaves;
    CreateBasicProcList(leaves);
    return leaves.TakeItems();
}

// A leaf reached on several ways is listed once, as the walk visits each process once: listing
// it once per way would grow exponentially with sub-processes shared along a chain.
void TviewerDataProzess::CreateBasicProcList(TviewerProcessCollection& aUseList) {
    if (!HasSubProcs()) {
        aUseList.Add(this);
        return;
    }
    Walk(this, TviewerWalkDirection::Down, [&aUseList](TviewerDataProzess* sub) {
        if (sub->HasSubProcs())
            return TviewerWalkStep::Descend;
        aUseList.Add(sub);
        return TviewerWalkStep::Pass;
    });
}

QList<TviewerDataAuftrag*> TviewerDataProzess::CreateConnectedOrderList() {
    TviewerOrderCollection orders;
    CreateConnectedOrderList(orders);
    return orders.TakeItems();
}

void TviewerDataProzess::CreateConnectedOrderList(TviewerOrderCollection& aAddToList) {
    if (TviewerDataAuftrag* order = AsProductionOrder(); order && !aAddToList.Add(order))
        return;
    Walk(this, TviewerWalkDirection::Connected, [&aAddToList](TviewerDataProzess* linked) {
        TviewerDataAuftrag* order = linked->AsProductionOrder();
        return DescendWhen(!order || aAddToList.Add(order));
    });
}

QList<TviewerDataKundenAuftrag*> TviewerDataProzess::CreateCustomerOrderList() const {
    TviewerRefCollection<TviewerDataKundenAuftrag> lines;
    WalkUpToCustomerOrderLines(this, [&lines](TviewerDataKundenAuftrag* line) {
        lines.Add(line);
        return TviewerWalkStep::Pass;
    });
    return lines.TakeItems();
}

QList<TviewerDataKundenAuftrag*> TviewerDataProzess::CreateDirectCustomerOrderList() const {
    TviewerRefCollection<TviewerDataKundenAuftrag> lines;
    for (const TviewerDataBedarf* covered : DecktBedarfList()) {
        if (TviewerDataKundenAuftrag* line =
                covered->owner ? covered->owner->AsCustomerOrderLine() : nullptr)
            lines.Add(line);
    }
    return lines.TakeItems();
}

QList<TviewerDataProzessKeinAG*> TviewerDataProzess::CreateSubNonOrderList() const {
    TviewerRefCollection<TviewerDataProzessKeinAG> found;
    Walk(this, TviewerWalkDirection::Down, [&found](TviewerDataProzess* sub) {
        TviewerDataProzessKeinAG* nonOperation = sub->AsNonOperation();
        return DescendWhen(nonOperation && !sub->IsProductionOrder() && found.Add(nonOperation));
    });
    return found.TakeItems();
}

QList<TviewerDataAuftrag*> TviewerDataProzess::CreateSubOrderList(bool aAllOrders) const {
    TviewerOrderCollection orders;
    CreateSubOrderList(aAllOrders, orders);
    return orders.TakeItems();
}

void TviewerDataProzess::CreateSubOrderList(bool aAllOrders,
                                            TviewerOrderCollection& aUseList) const {
    Walk(this, TviewerWalkDirection::Down, [aAllOrders, &aUseList](TviewerDataProzess* sub) {
        TviewerDataAuftrag* order = sub->AsProductionOrder();
        if (!order)
            return TviewerWalkStep::Descend; // walked through, not listed
        return DescendWhen(aUseList.Add(order) && aAllOrders);
    });
}

QList<TviewerDataProzess*> TviewerDataProzess::CreateSubAllList() const {
    TviewerProcessCollection found;
    CreateSubAllList(found);
    return found.TakeItems();
}

void TviewerDataProzess::CreateSubAllList(TviewerProcessCollection& aUseList) const {
    Walk(this, TviewerWalkDirection::Down,
         [&aUseList](TviewerDataProzess* sub) { return DescendWhen(aUseList.Add(sub)); });
}

QList<TviewerDataProzess*> TviewerDataProzess::CreateUpperOrderAGList() const {
    TviewerProcessCollection found;
    Walk(this, TviewerWalkDirection::Up, [&found](TviewerDataProzess* owner) {
        if (owner->IsProductionOrderWithOperations())
            return TviewerWalkStep::Pass; // its operations stand for it
        if (!owner->IsOperation() && !owner->IsProductionOrder())
            return TviewerWalkStep::Descend;
        found.Add(owner);
        return TviewerWalkStep::Pass;
    });
    return found.TakeItems();
}

void TviewerDataProzess::AddPrimaryToList(QList<TviewerDataAuftrag*>& aResultList) {
    // The lists of primary orders stay short, so a linear membership test serves.
    const auto takePrimary = [&aResultList](TviewerDataProzess* process) {
        TviewerDataAuftrag* order = process->AsProductionOrder();
        if (!order || !order->isPrimaryOrder || aResultList.contains(order))
            return false;
        AppendToShortList(aResultList, order);
        return true;
    };
    if (takePrimary(this))
        return;
    Walk(this, TviewerWalkDirection::Up,
         [&takePrimary](TviewerDataProzess* owner) { return DescendWhen(!takePrimary(owner)); });
}

// --- Queries ------------------------------------------------------------------------------

bool TviewerDataProzess::HasUpperOrders() {
    TviewerDataAuftrag* order = AsProductionOrder();
    if (order && order->primaryVisited)
        return !order->isPrimaryOrder;
    const bool result = Walk(this, TviewerWalkDirection::Up, [](TviewerDataProzess* owner) {
        return owner->IsOperation() || owner->IsProductionOrder() ? TviewerWalkStep::Stop
                                                                  : TviewerWalkStep::Descend;
    });
    if (order) {
        order->primaryVisited = true;
        order->isPrimaryOrder = !result;
    }
    return result;
}

bool TviewerDataProzess::IsUpperProc(const TviewerDataProzess* aCheckProc,
                                     bool aCheckIndirect) const {
    return Walk(this, TviewerWalkDirection::Up, [aCheckProc, aCheckIndirect](auto* owner) {
        if (owner == aCheckProc)
            return TviewerWalkStep::Stop;
        return DescendWhen(aCheckIndirect);
    });
}

bool TviewerDataProzess::IsReplenishmentForProd() const {
    return AnyOwner(*this, [](const TviewerDataProzess* owner) { return !owner->isProject; });
}

bool TviewerDataProzess::SetHasCustomerOrders() const {
    return WalkUpToCustomerOrderLines(
        this, [](TviewerDataKundenAuftrag*) { return TviewerWalkStep::Stop; });
}

void TviewerDataProzess::SetHasDirectCustomerOrders() {
    hasDirectCustomerOrder = AnyOwner(
        *this, [](const TviewerDataProzess* owner) { return owner->IsCustomerOrderLine(); });
}

TDateTime TviewerDataProzess::GetUpperMilestoneDate() const {
    bool found = false;
    TDateTime earliest = 0;
    for (const TviewerDataBedarf* covered : DecktBedarfList()) {
        const TviewerDataProzess* owner = covered->owner;
        if (owner && owner->istMeilenstein &&
            (!found || owner->ProcessSeldom().MeilensteinDate < earliest)) {
            earliest = owner->ProcessSeldom().MeilensteinDate;
            found = true;
        }
    }
    return earliest;
}

TDateTime TviewerDataProzess::GetSubMilestoneDate() const {
    bool found = false;
    TDateTime latest = 0;
    for (const TviewerDataProzess* sub : SubProcesses()) {
        if (sub->istMeilenstein && (!found || sub->ProcessSeldom().MeilensteinDate > latest)) {
            latest = sub->ProcessSeldom().MeilensteinDate;
            found = true;
        }
    }
    return latest;
}

TDateTime TviewerDataProzess::GetActualOrderStopDate() const {
    if (!EndFollowsSuppliers(this))
        return OwnActualStop(this);
    // The ends of the empty orders below, each worked out once after its suppliers
    // (postorder); an order cut off by a cycle counts as having no end.
    QHash<const TviewerDataProzess*, TDateTime> ends;
    const auto endOf = [&ends](const TviewerDataProzess* process) {
        return EndFollowsSuppliers(process) ? ends.value(process, 0) : OwnActualStop(process);
    };
    TviewerProcessWalk(TviewerWalkDirection::Down)
        .Run(
            this,
            [&ends](TviewerDataProzess* sub) {
                return DescendWhen(EndFollowsSuppliers(sub) && !ends.contains(sub));
            },
            [&ends, &endOf](const TviewerDataProzess* order) {
                TDateTime latest = 0;
                for (const TviewerDataProzess* sub : order->SubProcesses())
                    latest = std::max(latest, endOf(sub));
                if (latest == 0)
                    latest = order->StopIst() > 0 ? order->StopIst() : order->StartIst;
                ends.insert(order, latest);
            });
    return ends.value(this);
}

TDateTime TviewerDataProzess::GetEarliestStartProcAndSubProcs() const {
    TDateTime earliest = StartIst;
    Walk(this, TviewerWalkDirection::Down, [&earliest](TviewerDataProzess* sub) {
        earliest = std::min(earliest, sub->StartIst);
        return TviewerWalkStep::Descend;
    });
    return earliest;
}

QString TviewerDataProzess::GetArticleUnitText() const {
    const TviewerDataProzessKeinAG* nonOperation = AsNonOperation();
    if (nonOperation && nonOperation->Artikel)
        return nonOperation->Artikel->Einheit;
    return Translate(QStringLiteral("Stück"));
}

bool TviewerDataProzess::HasManualEditProc() const {
    return IsManuallyEdited(this) || AnyOf(CreateSubOrderList(false), IsManuallyEdited) ||
           AnyOf(CreateUpperOrderAGList(), IsManuallyEdited);
}

bool TviewerDataProzess::HasSelectedProc() const {
    if ((IsProductionOrder() || IsPurchase()) && IsExportSelected(this))
        return true;
    if (AnyOf(CreateSubOrderList(false), [](auto* order) { return order->ExportSelect; }))
        return true;
    if (AnyOf(CreateSubNonOrderList(),
              [](auto* sub) { return sub->IsPurchase() && IsExportSelected(sub); }))
        return true;
    return AnyOf(CreateUpperOrderAGList(), [](const TviewerDataProzess* consumer) {
        return IsExportSelected(consumer->IsOperation() ? consumer->OrderOfOperation() : consumer);
    });
}

// --- Deletion marks -------------------------------------------------------------------------

// Each process passes the mark on once, however many ways lead to it, so that an order below
// counts each link from a process that passed the mark on once.
void TviewerDataProzess::MarkDeleteSubOrders(bool fromUpper, const TConfigValues& settings) {
    TUpperOrderCounts upper;
    if (!TakesDeleteMark(*this, fromUpper, upper, settings))
        return;
    Walk(this, TviewerWalkDirection::Down, [&upper, &settings](TviewerDataProzess* sub) {
        return DescendWhen(TakesDeleteMark(*sub, true, upper, settings));
    });
}

int TviewerDataProzess::CountUpperOrders() const {
    return static_cast<int>(std::count_if(
        DecktBedarfList().cbegin(), DecktBedarfList().cend(),
        [](const TviewerDataBedarf* r) { return r->owner && r->owner->IsProductionOrder(); }));
}
