// Finding what an order line shows at a point: bars, process items and earliest-start marks.
// Expanded lines are searched through the same layout walk that draws them.

#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "views/head/timeAxis.h"
#include "views/order/chartOrder.h"
#include "views/order/orderLineLayout.h"

// Answers what lies under a point of one order line: a bar, a process item or the mark of an
// earliest start. A folded line has its bars in one row, so x alone picks the bar; an expanded
// line also compares the row of each layout slot. Bars are returned as indexes into shownAGs,
// items as pointers or as indexes into subProcList, with -1 or nullptr for a miss. The tests
// measure from StartY, so it must be current; for a sub-order line the chart's search by position
// sets it on the way down.
bool IsCalculatedEarliestStart(TviewerEarliestExeReason reason) {
    return reason == TviewerEarliestExeReason::veeAutoCalcFV ||
           reason == TviewerEarliestExeReason::veeAutoCalcSync ||
           reason == TviewerEarliestExeReason::veeAutoCalcOrderWithSuborders;
}

bool TviewerChartLineOrder::IsSupplyShown(const TviewerChartSupply& supply) const {
    const TviewerChartOrder& chart = Chart();
    if (!chart.showCriticalSupplyOnly)
        return true;
    const TviewerDataBestellung* purchase = supply.origSupply();
    const TviewerDataAuftrag* order = fOrigProc ? fOrigProc->AsProductionOrder() : nullptr;
    // Criticality is judged against a production order, so in the line of any other process no
    // supply passes while only critical ones are shown.
    if (!purchase || !order)
        return false;
    const bool ordered = purchase->Beschaffungsstatus == 1;
    if ((ordered || chartStyle().moves().simDontMoveOrderProposal) &&
        order->fruehesterStartGrund == TviewerEarliestExeReason::veeSupply &&
        order->ProcessSeldom().spaetesterFesterProzess == purchase)
        return true;
    // Here the match is by value, not by identity: each supply with status 0 whose Dauer equals
    // spaetesterVariablerProzess passes, so several can show at once.
    return purchase->Beschaffungsstatus == 0 && chart.showOrderProposal &&
           order->fruehesterStartGrund == TviewerEarliestExeReason::veeOrderProposal &&
           purchase->Dauer == order->ProcessSeldom().spaetesterVariablerProzess;
}

bool TviewerChartLineOrder::IsItemShown(const TviewerChartProcess& item) const {
    const auto* supply = dynamic_cast<const TviewerChartSupply*>(&item);
    if (!supply)
        return true;
    // A supply with another DrawStatus than 1 needs showOrderProposal even after it passed the
    // critical test.
    return IsSupplyShown(*supply) && (supply->DrawStatus() == 1 || Chart().showOrderProposal);
}

int TviewerChartLineOrder::GetAGIndexByPos(int PosX, int PosY) const {
    // A hit on a process item of an expanded line comes back as -1 here, since the item itself is
    // dropped.
    TviewerChartProcess* ignored = nullptr;
    return GetAGIndexByPos(PosX, PosY, ignored);
}

int TviewerChartLineOrder::GetAGIndexByPos(int PosX, int PosY,
                                           TviewerChartProcess*& resultProcess) const {
    resultProcess = nullptr;
    if (!expanded) {
        // Every bar is tried: bars are not always sorted by start, and the last one is on top.
        int found = -1;
        for (int i = 0; i < shownAGs.size(); ++i) {
            const TviewerChartAGOrder& bar = *shownAGs[i];
            // Both ends belong to the bar and a later match replaces an earlier one: with bars
            // from 10 to 50 and from 40 to 90, x 45 gives index 1.
            if (bar.StartX <= PosX && PosX <= bar.StopX && !bar.HiddenByFilter())
                found = i;
        }
        return found;
    }
    const int rowHeight = GetCurrentAGheight();
    int found = -1;
    // Returning false ends the walk, so the first slot that matches wins. After an item hit found
    // is still -1, and only resultProcess tells of the hit.
    WalkExpandedLayout(*this, [&](const TviewerOrderLayoutSlot& slot) {
        const int top = StartY + slot.top;
        if (slot.kind == TviewerOrderLayoutSlot::Kind::item) {
            if (top <= PosY && PosY <= top + chartStyle()->AGHeight && slot.item->HoldsX(PosX))
                resultProcess = slot.item;
            return resultProcess == nullptr;
        }
        if (slot.kind != TviewerOrderLayoutSlot::Kind::bar)
            return true;
        const TviewerChartAGOrder& bar = *slot.owner;
        const bool inRow = top <= PosY && PosY <= top + rowHeight;
        // With orderFindAGbyLine the whole row stands for its bar, so a point left or right of it
        // hits too.
        const bool inX =
            chartStyle()->orderFindAGbyLine || (bar.StartX <= PosX && PosX <= bar.StopX);
        if (!inRow || !inX || bar.HiddenByFilter())
            return true;
        found = slot.barIndex;
        if (const auto* contract = dynamic_cast<const TviewerChartContractManufacAG*>(&bar)) {
            // A subcontracted bar can answer twice: with its index and with the purchase under x.
            // The loop does not stop, so the last matching purchase is kept.
            for (TviewerChartSupply* supply : contract->supplyList) {
                if (supply->HoldsX(PosX))
                    resultProcess = supply;
            }
        }
        return false;
    });
    return found;
}

int TviewerChartLineOrder::GetSupplyIndexByPos(int PosX, int PosY) const {
    if (expanded) {
        TviewerChartProcess* item = nullptr;
        GetAGIndexByPos(PosX, PosY, item);
        // indexOf gives -1 for an item outside subProcList, as a purchase that stands only in a
        // bar's supplyList.
        return item ? static_cast<int>(subProcList.indexOf(item)) : -1;
    }
    if (PosY > StartY + Owner.defaultLineHeight)
        return -1;
    // Searched backwards, so that of overlapping items the last one in the list is hit.
    for (int i = static_cast<int>(subProcList.size()) - 1; i >= 0; --i) {
        if (IsItemShown(*subProcList[i]) && subProcList[i]->HoldsX(PosX))
            return i;
    }
    return -1;
}

bool TviewerChartLineOrder::HitsEarliestMark(int PosX, TDateTime date) const {
    const int x = Owner.DateTimeToX(date);
    // The mark lies left of its date: with AGHeight 20 and the date at x 100, the points from 90
    // to 100 hit.
    return PosX >= x - NearestPixel(chartStyle()->AGHeight / 2.0) && PosX <= x;
}

bool TviewerChartLineOrder::GetEarliestExeByPos(int PosX, int PosY,
                                                TviewerEarliestExeReason& EarliestReason,
                                                TDateTime& EarliestTime) const {
    EarliestReason = TviewerEarliestExeReason::veeNone;
    EarliestTime = 0;
    const TviewerDataAuftrag* order = fOrigProc ? fOrigProc->AsProductionOrder() : nullptr;
    if (lineType != TviewerChartLineOrderType::vcoOrder || !order ||
        PosY > StartY + Owner.defaultLineHeight)
        return false;
    const auto hits = [&](TviewerEarliestExeReason reason, TDateTime date) {
        if (!HitsEarliestMark(PosX, date))
            return false;
        EarliestReason = reason;
        EarliestTime = date;
        return true;
    };
    // A set manuelleFreigabe shuts out fruehesterStartManuellOber even when the point misses its
    // mark, because the second date is only looked at in the else branch.
    if (order->manuelleFreigabe > 0) {
        if (hits(TviewerEarliestExeReason::veeManualSet, order->manuelleFreigabe))
            return true;
    } else if (chartStyle().simulation().simManualSubOrder &&
               order->fruehesterStartManuellOber() > 0) {
        if (hits(TviewerEarliestExeReason::veeManualSetUpper, order->fruehesterStartManuellOber()))
            return true;
    }
    // The calculated start is tried last, so where marks overlap the manual one is reported.
    const TviewerEarliestExeReason reason = order->fruehesterStartGrund;
    return chartStyle()->orderShowEarliestExe && IsCalculatedEarliestStart(reason) &&
           hits(reason, order->fruehesterStartErg);
}
