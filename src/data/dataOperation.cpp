/*
 * Keeps the pointers between operations and the rest of the plan consistent. UnlinkFromPlan takes
 * an operation out of the lists of its orders, resources, neighbours and packages, while the
 * destructors deal with chart bars, group, parallel starts and shared alternative resources.
 * Deleting an operation that is still linked would therefore leave dangling pointers in the plan's
 * lists.
 */
#include "data/dataOperation.h"

#include "data/dataGroup.h"
#include "data/dataOrder.h"
#include "data/dataResource.h"
#include "foundation/config.h"

namespace {

// Removes the operation from a neighbour list together with its gap at the same index.
void RemoveNeighbour(QList<TviewerDataAG*>& neighbours, TRealArray& gaps,
                     const TviewerDataAG* operation) {
    // Runs backwards so that a removal does not shift entries still to be checked. Removing A from
    // [A, B, A] with gaps [1, 2, 3] leaves [B] and [2]. The gap list may be shorter than the
    // neighbour list, hence the size check.
    for (qsizetype index = neighbours.size() - 1; index >= 0; --index) {
        if (neighbours[index] != operation)
            continue;
        neighbours.removeAt(index);
        if (index < gaps.size())
            gaps.removeAt(index);
    }
}

} // namespace

TviewerChartAGLink*
TviewerChartLinkList::GetItemByRessource(const TviewerDataRessource* ARessource) const {
    for (TviewerChartAGLink* bar : *this) {
        // Bars without a resource line are skipped.
        const TviewerChartResLineLink* line = bar->ResourceLine();
        if (line && line->OrigRessource() == ARessource)
            return bar;
    }
    return nullptr;
}

TviewerChartAGLink*
TviewerOrderChartLinkList::GetItemByOrder(const TviewerDataAuftragBase* aOrder) const {
    for (TviewerChartAGLink* bar : *this) {
        const TviewerChartProcLineLink* line = bar->OrderLine();
        if (line && line->OrigOrder() == aOrder)
            return bar;
    }
    return nullptr;
}

// --- Operation base -----------------------------------------------------------------------

TviewerDataAGBase::TviewerDataAGBase(TviewerDataGenericList* OwnerList)
    : TviewerDataProzess(OwnerList), color(Config->AGColor) {}

TviewerDataAGBase::~TviewerDataAGBase() {
    // Pointers, because a braced list of the link lists themselves would copy them.
    for (const TviewerChartLinkList* bars : {&AGinRessChart, &AGinAllocChart})
        for (TviewerChartAGLink* bar : *bars)
            bar->ClearOrigAG();
    for (TviewerChartAGLink* bar : AGinOrderChart)
        bar->ClearOrigAG();
    if (AGinPrioChart)
        AGinPrioChart->ClearOrigAG();
}

// Further orders of a coupled operation stay when one is set: [A, B] with C becomes [C, B]. A null
// order drops them all.
void TviewerDataAGBase::SetAuftrag(TviewerDataAuftrag* order) {
    if (!order)
        AuftragList.clear();
    else if (AuftragList.isEmpty())
        AuftragList.append(order);
    else
        AuftragList.first() = order;
}

// --- Operation ----------------------------------------------------------------------------

TviewerDataAG::TviewerDataAG(TviewerDataGenericList* OwnerList)
    : TviewerDataAGBase(OwnerList), dauertaktungOrigZeitmodusWartezeit(Config->simCalcTimeModeWait),
      dauertaktungOrigZeitmodusLiegezeit(Config->simCalcTimeModeWaitAfter),
      dauertaktungOrigZeitmodusTransportzeit(Config->simCalcTimeModeTransport),
      ZeitmodusWartezeit(Config->simCalcTimeModeWait),
      ZeitmodusLiegezeit(Config->simCalcTimeModeWaitAfter),
      ZeitmodusTransportzeit(Config->simCalcTimeModeTransport),
      KuppelAGlist(std::make_unique<TviewerDataAGCoupleList>(OwnerData())),
      ownAlternativeRes_(std::make_unique<TviewerDataAltResList>(this)) {
    // An operation built without an owning list has no SubAGlist, so users must test it for null.
    if (OwnerList)
        SubAGlist = std::make_unique<TviewerDataGenericKurznameListOf<TviewerDataAG>>(OwnerData());
    alternativeRes = ownAlternativeRes_.get();
}

TviewerDataAG::~TviewerDataAG() {
    // A shared list outlives the operation and would keep a dangling entry; the operation's own
    // list is freed with it and needs no sign-off.
    if (alternativeRes && alternativeRes != ownAlternativeRes_.get())
        alternativeRes->usedbyAGList.removeAll(this);
    if (Group)
        Group->members.removeAll(this);
    if (parallelStartList)
        parallelStartList->removeAll(this);
}

// The operation's own order, resource and package references are kept; only the other side forgets
// it.
void TviewerDataAG::UnlinkFromPlan() {
    for (TviewerDataAuftrag* order : AuftragList) {
        order->AGs.removeAll(this);
        order->firstAGs.removeAll(this);
        order->lastAGs.removeAll(this);
        // Left null; no successor is chosen here as the order's first operation.
        if (order->firstAG == this)
            order->firstAG = nullptr;
    }
    for (TviewerDataRessource* resource : RessourceMaschine) {
        resource->AGs.removeAll(this);
        resource->AllocatedAGs.removeAll(this);
        resource->FixedAGs.removeAll(this);
    }
    for (TviewerDataAG* predecessor : predAGList)
        RemoveNeighbour(predecessor->succAGList, predecessor->succAGgaps, this);
    for (TviewerDataAG* successor : succAGList)
        RemoveNeighbour(successor->predAGList, successor->predAGgaps, this);
    // Cleared only after both loops, which need these lists to reach the neighbours. Gaps go along
    // with them to keep the indexes paired.
    predAGList.clear();
    succAGList.clear();
    predAGgaps.clear();
    succAGgaps.clear();
    for (TviewerDataPaket* package : {Paket, dataPaket})
        if (package)
            package->members.removeAll(this);
    TviewerDataAGBase::UnlinkFromPlan();
}

// Returns a reference, valid only as long as the operation or the linked combination lives.
const TviewerDataSetupValueList& TviewerDataAG::SetupValueList() const {
    return fLinkedSetupValueList ? fLinkedSetupValueList->setupValues : fSetupValueList;
}

// Only the valid flag is dropped; the group's old value remains, so readers must check the flag
// first.
void TviewerDataAG::SetGroupSequenceSetManually(bool value) {
    fGroupSequenceSetManually = value;
    if (Group)
        Group->fSequenceSetManuallySet = false;
}

TviewerDataParallelStartAGlist::~TviewerDataParallelStartAGlist() {
    // A member that already points to another list keeps that pointer.
    for (TviewerDataAG* member : *this)
        if (member->parallelStartList == this)
            member->parallelStartList = nullptr;
}
