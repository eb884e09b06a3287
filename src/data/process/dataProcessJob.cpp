// Handing a job structure over to production after a job import. A structure line (a production
// order or purchase of the job) lists in prodProcList the real production orders and purchases
// that serve it; they take over the line's consumers, and the line leaves the plan.

#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "data/process/dataProcessWalk.h"

#include <QSet>
#include <utility>

namespace {

// The process as a structure line: a production order or purchase that production orders or
// purchases serve; nullptr otherwise.
TviewerDataAuftragBase* StructureLine(TviewerDataProzess& process) {
    if (!process.IsProductionOrder() && !process.IsPurchase())
        return nullptr;
    TviewerDataAuftragBase* line = process.AsOrderLike();
    return line->prodProcList.isEmpty() ? nullptr : line;
}

// consumer takes supplier as a plain supply: no item, quantity and coverage 1, no keys.
void LinkPlainly(TviewerDataProzess& consumer, TviewerDataProzess& supplier) {
    consumer.SetSubProcess(&supplier, nullptr, 1, 1, nullptr, QString(), 0, -1, false, QString(),
                           QString());
}

// A production order serving the line records the line with its target end and supplies the
// line's consuming operations and the consuming orders without operations (an order's
// operations stand for it).
void HandOverToOrder(const TviewerDataAuftragBase& line, TviewerDataAuftrag& order) {
    order.SetOrderSeldom(&TviewerDataAuftragSeldom::jobOriginalID, line.originalID);
    if (const TviewerDataAuftrag* lineOrder = line.AsProductionOrder())
        order.SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo,
                             lineOrder->OrderSeldom().jobStructureNo);
    order.StopSoll = line.StopSoll;
    order.SetOrderSeldom(&TviewerDataAuftragSeldom::jobOriginalStopSoll, line.StopSoll);
    for (TviewerDataProzess* consumer : line.UpperProcesses()) {
        if (consumer->IsOperation() || consumer->IsProductionOrderWithoutOperations())
            LinkPlainly(*consumer, order);
    }
}

// A purchase serving the line records the line and supplies every consumer of the line but
// production orders with operations, and an order without operations only once.
void HandOverToPurchase(const TviewerDataAuftragBase& line, TviewerDataBestellung& purchase) {
    purchase.jobOriginalIDList.append(line.originalID);
    purchase.jobOriginalStopSollArray.append(line.StopSoll);
    if (purchase.name.isEmpty())
        purchase.name = line.name;
    for (TviewerDataProzess* consumer : line.UpperProcesses()) {
        if (!consumer->IsProductionOrder() ||
            (consumer->IsProductionOrderWithoutOperations() && !consumer->IsSubProcess(&purchase)))
            LinkPlainly(*consumer, purchase);
    }
}

// One hand-over from a process downward. Structure lines are handed over as the walk meets
// them; the structure purchases leave the plan only after the walk, so that no link the walk
// is still to follow moves under it.
class TJobHandOver {
public:
    explicit TJobHandOver(const TConfigValues& settings) : settings_(settings) {}

    // Hands over the start, when it is a structure line, or every structure line below it
    // (not below a structure line); whether the start was freed.
    bool Run(TviewerDataProzess& start) {
        if (TviewerDataAuftragBase* line = StructureLine(start)) {
            HandOver(*line);
        } else {
            TviewerProcessWalk(TviewerWalkDirection::Down)
                .Run(&start, [this](TviewerDataProzess* sub) {
                    TviewerDataAuftragBase* subLine = StructureLine(*sub);
                    if (!subLine)
                        return TviewerWalkStep::Descend;
                    HandOver(*subLine);
                    return TviewerWalkStep::Pass;
                });
        }
        return RemoveLeavingPurchases(&start);
    }

private:
    // A line reached over several links is handed over once.
    void HandOver(TviewerDataAuftragBase& line) {
        if (handedOver_.contains(&line))
            return;
        handedOver_.insert(&line);
        for (TviewerDataProzess* serving : line.prodProcList) {
            if (TviewerDataAuftrag* order = serving->AsProductionOrder())
                HandOverToOrder(line, *order);
            else if (TviewerDataBestellung* purchase = serving->AsPurchase())
                HandOverToPurchase(line, *purchase);
        }
        if (TviewerDataAuftrag* lineOrder = line.AsProductionOrder()) {
            lineOrder->DeleteByData = true;
            lineOrder->MarkDeleteSubOrders(false, settings_);
        } else if (TviewerDataBestellung* linePurchase = line.AsPurchase()) {
            leaving_.append(linePurchase);
        }
    }

    // Each structure purchase drops its links and is freed by its list, one pass over each
    // list; a purchase its list does not hold stays, without links. Whether start was among
    // the freed.
    bool RemoveLeavingPurchases(const TviewerDataProzess* start) {
        QSet<const TviewerDataGeneric*> leaving;
        QSet<TviewerDataGenericList*> lists;
        for (TviewerDataBestellung* purchase : leaving_) {
            purchase->RemoveAllSubUpProcs();
            leaving.insert(purchase);
            if (purchase->Owner)
                lists.insert(purchase->Owner);
        }
        bool startFreed = false;
        for (TviewerDataGenericList* list : std::as_const(lists)) {
            list->DeleteIf([&leaving, &startFreed, start](const TviewerDataGeneric* entity) {
                if (!leaving.contains(entity))
                    return false;
                startFreed = startFreed || entity == start;
                return true;
            });
        }
        return startFreed;
    }

    const TConfigValues& settings_;
    QSet<const TviewerDataProzess*> handedOver_;
    QList<TviewerDataBestellung*> leaving_;
};

} // namespace

bool TviewerDataProzess::ResolveJobProdProcs(const TConfigValues& settings) {
    return TJobHandOver(settings).Run(*this);
}
