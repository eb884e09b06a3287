// An order line: its bars and items, heights, expansion, integration of its sub-orders, the
// filter and dividing and uniting its bars.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "filter/filter.h"
#include "views/chart/chartSort.h"
#include "views/order/chartOrder.h"

#include <algorithm>

namespace {

// The lines of the list, each once, in the order of their first appearance.
QList<TviewerChartLineOrder*> Distinct(const QList<TviewerChartLineOrder*>& lines) {
    // The set answers whether a line was seen, the list keeps the order: A, B, A gives A, B.
    QList<TviewerChartLineOrder*> result;
    QSet<const TviewerChartLineOrder*> seen;
    for (TviewerChartLineOrder* line : lines) {
        if (!seen.contains(line)) {
            seen.insert(line);
            result.append(line);
        }
    }
    return result;
}

} // namespace

// Repeated lines stay repeated. SumHeights and SubLinesOf count on this, since a sub-order that
// supplies two bars is listed twice; callers that want each line once wrap the result in Distinct.
QList<TviewerChartLineOrder*> OrderLinesOf(const QList<TviewerChartLine*>& lines) {
    QList<TviewerChartLineOrder*> result;
    result.reserve(lines.size());
    for (TviewerChartLine* line : lines)
        result.append(&OrderLineOf(line));
    return result;
}

bool TviewerChartLineOrder::FilterActive() {
    // viewerFilter may be null. SetFilterMatch uses the pointer without a further test once this
    // has returned true.
    return viewerFilter != nullptr && viewerFilter->active;
}

TviewerChartLineOrder::TviewerChartLineOrder(TviewerChartOrder& ownerList, bool registered)
    : TviewerChartLine(ownerList), registered_(registered) {
    // A new line has the height of one row; what its sub-lines add comes with CalcHeights.
    Height = HeightWithSub = GetOneLineHeight();
}

TviewerChartLineOrder::~TviewerChartLineOrder() {
    // What this line shows of other lines forgets it; its own bars and items go with it.
    for (TviewerChartAGOrder* bar : shownAGs)
        bar->IntegratedFromSubOrders.removeAll(this);
    // Both loops must run before the members go: a bar or item that outlives this line would
    // otherwise reach into its deleted lists through IntegratedFromSubOrders.
    for (TviewerChartProcess* item : subProcList)
        item->IntegratedFromSubOrders.removeAll(this);
    if (registered_ && fOrigProc)
        fOrigProc->views.Remove(*this);
}

TviewerChartOrder& TviewerChartLineOrder::Chart() const {
    return static_cast<TviewerChartOrder&>(Owner);
}

TviewerDataAuftragBase* TviewerChartLineOrder::origOrder() const {
    // Null both without a process and for a process that is not order-like, so callers have to
    // test the result.
    return fOrigProc ? fOrigProc->AsOrderLike() : nullptr;
}

// Besides the process it takes over the order's comparison date, or 0 without an order.
// SetOrigProc alone leaves fUsedDeliveryDate as it was.
void TviewerChartLineOrder::SetOrigOrder(TviewerDataAuftragBase* order) {
    SetOrigProc(order);
    fUsedDeliveryDate = order ? order->Vergleichstermin : 0;
}

void TviewerChartLineOrder::SetOrigProc(TviewerDataProzessKeinAG* process) {
    // The old process has to drop the line while fOrigProc still points to it. Unregistered lines
    // never enter the views of a process, so they skip both steps.
    if (registered_ && fOrigProc)
        fOrigProc->views.Remove(*this);
    fOrigProc = process;
    if (registered_ && process)
        process->views.Add(*this);
}

// --- Bars and items -------------------------------------------------------------------------

std::unique_ptr<TviewerChartAG> TviewerChartLineOrder::NewBarOf(TviewerDataAG& ag) {
    // The bar inherits the line's registration, so bars of an unregistered line are not removed
    // from views they never joined.
    return Chart().CreateChartAG(ag, *this, registered_);
}

// AGs owns the bar and shownAGs merely lists it. Neither AGsWithSubOrders nor the height is
// adjusted here; the caller sees to that after filling the line.
TviewerChartAGOrder* TviewerChartLineOrder::AddBar(std::unique_ptr<TviewerChartAGOrder> bar) {
    TviewerChartAGOrder* added = bar.get();
    AGs.Add(std::move(bar));
    shownAGs.append(added);
    return added;
}

TviewerChartProcess* TviewerChartLineOrder::AddItem(std::unique_ptr<TviewerChartProcess> item,
                                                    TviewerChartAGOrder* bar) {
    TviewerChartProcess* added = ownItems_.Add(std::move(item));
    // Every item goes into the line's list, also one that supplies a bar. SubOfOperation is what
    // later lets ItemsOf tell the two kinds apart.
    subProcList.append(added);
    if (bar) {
        bar->subProcList.append(added);
        added->SubOfOperation = true;
    }
    return added;
}

TviewerChartAG* TviewerChartLineOrder::ShownAG(int index) const {
    return index >= 0 && index < shownAGs.size() ? shownAGs[index] : nullptr;
}

// Searches the shown bars, so while the sub-orders are integrated it also finds bars that belong
// to them. Returns the first hit or null.
TviewerChartAGOrder*
TviewerChartLineOrder::GetChartAGbyOrigAG(const TviewerDataAG* searchAG) const {
    const auto found = std::find_if(shownAGs.begin(), shownAGs.end(), [searchAG](const auto* bar) {
        return bar->origAG == searchAG;
    });
    return found == shownAGs.end() ? nullptr : *found;
}

TviewerDataProzess* TviewerChartLineOrder::GetOrigProcBySubProcIndex(int aIndex) const {
    return aIndex >= 0 && aIndex < subProcList.size() ? subProcList[aIndex]->origProc : nullptr;
}

// A null bar stands for the line itself and yields its direct sub-lines, repeated ones included.
QList<TviewerChartLineOrder*>
TviewerChartLineOrder::SubLinesOf(const TviewerChartAGOrder* bar) const {
    if (!ShowsSubLines())
        return {};
    return bar ? bar->subOrders : OrderLinesOf(subLines);
}

QList<TviewerChartProcess*> TviewerChartLineOrder::ItemsOf(const TviewerChartAGOrder* bar) const {
    QList<TviewerChartProcess*> result;
    for (TviewerChartProcess* item : bar ? bar->subProcList : subProcList) {
        // Asked for the line itself (null bar), it leaves out items that supply an operation, as
        // those are returned with their bar.
        if (IsItemShown(*item) && (bar || !item->SubOfOperation))
            result.append(item);
    }
    return result;
}

void TviewerChartLineOrder::SortAGs() {
    const TviewerDataAuftrag* order = fOrigProc ? fOrigProc->AsProductionOrder() : nullptr;
    const TviewerData& data = Owner.data();
    const TviewerPlanSettings& plan = data.planSettings;
    int (*compare)(const TviewerChartAG*, const TviewerChartAG*) = nullptr;
    // The first condition that holds picks the criterion, so sorting by sequence overrides the
    // plan settings. If none holds, compare stays null and the bars keep their order.
    if (data.sortOrderOpBySequence)
        compare = CompareBarsBySequence;
    else if (plan.orderAlwaysSortBAbyASnr && order && order->istBA)
        compare = CompareBarsByArbeitsscheinnr;
    else if (plan.orderSortAGs == TviewerSortAGImport::vsaTime)
        compare = CompareBarsByStart;
    else if (plan.orderSortAGs == TviewerSortAGImport::vsaPosNr)
        compare = CompareBarsByPositionsnr;
    // Stable, so bars that compare equal keep the order in which they were added. Just the shown
    // list is sorted; AGs stays as it is.
    if (compare)
        std::stable_sort(shownAGs.begin(), shownAGs.end(),
                         [compare](const auto* a, const auto* b) { return compare(a, b) < 0; });
}

// --- Heights --------------------------------------------------------------------------------

int TviewerChartLineOrder::SumHeights(const QList<TviewerChartLineOrder*>& lines) {
    // A line listed twice counts twice; callers pass a distinct list when it should count once.
    int sum = 0;
    for (const TviewerChartLineOrder* line : lines)
        sum += line->Height;
    return sum;
}

// Recalculates this line and those below it from scratch. The extra rows of expanded lines are not
// included; ExpandDelta is what expansion adds.
void TviewerChartLineOrder::CalcHeights() {
    QSet<const TviewerChartLineOrder*> done;
    TviewerLinePath path;
    CalcHeights(done, path);
}

void TviewerChartLineOrder::CalcHeights(QSet<const TviewerChartLineOrder*>& done,
                                        TviewerLinePath& path) {
    // A sub-line reached by several ways is calculated once; its Height is then simply read again
    // by the other parents.
    if (done.contains(this))
        return;
    path.insert(this);
    Height = GetOneLineHeight();
    doubleSubOrders.clear();
    QSet<const TviewerChartLineOrder*> counted;
    for (TviewerChartLine* line : subLines) {
        TviewerChartLineOrder& subLine = OrderLineOf(line);
        if (path.contains(&subLine))
            continue; // a cycle in the data: the line is on its own path
        subLine.CalcHeights(done, path);
        // The sub-line's own height was still brought up to date above, but an integrated line
        // shows its bars instead of the line, so nothing is added.
        if (subOrdersIntegrated)
            continue;
        // With orderShowSubOnce a repeated sub-line goes to doubleSubOrders, which ExpandDelta
        // adds back. For a row of 20 and the same sub-line of 20 listed twice, Height is 40 with
        // the setting and 60 without it.
        if (chartStyle()->orderShowSubOnce && counted.contains(&subLine)) {
            doubleSubOrders.append(&subLine);
            continue;
        }
        counted.insert(&subLine);
        Height += subLine.Height;
    }
    HeightWithSub = Height;
    // The path holds just the lines above the current one, so it is undone on the way out; done
    // stays filled for the whole run.
    path.remove(this);
    done.insert(this);
}

void TviewerChartLineOrder::ChangeLineHeight(int d) {
    TviewerLinePath path;
    ChangeLineHeight(this, d, path);
}

void TviewerChartLineOrder::ChangeLineHeight(TviewerChartLineOrder* origin, int d,
                                             TviewerLinePath& path) {
    // The path test ends the climb when the data contain a cycle.
    if (d == 0 || path.contains(this))
        return;
    // An integrated line does not show its sub-lines, so their change must not reach its height or
    // the lines above. It is noted for DisintegrateSubOrders instead. The origin is exempt because
    // the change is its own.
    if (origin != this && subOrdersIntegrated) {
        subHeightBeforeIntegration += d;
        return;
    }
    Height += d;
    HeightWithSub += d;
    path.insert(this);
    // A folded upper line shows a repeated sub-order once with orderShowSubOnce; an expanded
    // one shows it under every bar it supplies.
    for (TviewerChartLineOrder* upper : Distinct(OrderLinesOf(upperLines))) {
        // If this line hangs twice under an upper line and grows by 30, the upper line grows by
        // 60, but by 30 when it is folded and shows repeated sub-orders once.
        const int paths = chartStyle()->orderShowSubOnce && !upper->expanded
                              ? 1
                              : static_cast<int>(upperLines.count(upper));
        for (int k = 0; k < paths; ++k)
            upper->ChangeLineHeight(origin, d, path);
    }
    // Needed for the repeated calls above: a line left on the path would ignore its second share
    // of the change.
    path.remove(this);
}

// What expanding adds to the folded height. The first bar uses the line's own row, hence bars - 1.
// With rows of 20, a line height of 24, three bars, one item and only the first bar supplied, it
// is 40 + 22 + 8 + 18 = 88. Repeated sub-orders, counted once while folded, are added at the end,
// so doubleSubOrders must be current.
int TviewerChartLineOrder::ExpandDelta() const {
    const int rowHeight = GetCurrentAGheight();
    const int bars = static_cast<int>(shownAGs.size());
    int delta = rowHeight * (bars - 1) + (rowHeight + 2) * static_cast<int>(subProcList.size());
    if (!subOrdersIntegrated) {
        delta += 8 * AGsWithSubOrders;
        const bool firstBarSupplied = bars > 0 && !shownAGs.first()->subOrders.isEmpty();
        if (firstBarSupplied || (bars == 0 && !subLines.isEmpty()))
            delta += GetOneLineHeight() - 6;
        if (chartStyle()->orderShowSubOnce)
            delta += SumHeights(doubleSubOrders);
    }
    return delta;
}

// The line's height without its sub-lines. It counts the shown bars and items, so it has to be
// called after integration has filled these lists or after they have been emptied again. Three
// bars in rows of 20 with a line height of 24 and no items give 64 when integrated and expanded.
int TviewerChartLineOrder::OwnHeight() const {
    const int lineHeight = GetOneLineHeight();
    if (!expanded)
        return lineHeight;
    const int rowHeight = GetCurrentAGheight();
    const int bars = static_cast<int>(shownAGs.size());
    const int items = static_cast<int>(subProcList.size()) * (chartStyle()->AGHeight + 2);
    if (subOrdersIntegrated)
        return rowHeight * (bars - 1) + lineHeight + items;
    int height = lineHeight + rowHeight * (bars - 1) + 8 * AGsWithSubOrders + items;
    const bool firstBarSupplied = bars > 0 && !shownAGs.first()->subOrders.isEmpty();
    if (firstBarSupplied || (bars == 0 && !subLines.isEmpty()))
        height += lineHeight - 6;
    return height;
}

// --- Integration ----------------------------------------------------------------------------

void TviewerChartLineOrder::CollectSubOrder(TviewerChartLineOrder& subLine,
                                            QSet<TviewerChartLineOrder*>& seen) {
    // Takes each sub-line once, even if it is repeated or part of a cycle. Excluding this line
    // also keeps the loops below from appending to the list they are walking.
    if (&subLine == this || seen.contains(&subLine))
        return;
    seen.insert(&subLine);
    for (TviewerChartAGOrder* bar : subLine.shownAGs) {
        shownAGs.append(bar);
        // The back reference marks the bar as a guest here: DisintegrateSubOrders finds it by this
        // entry, and the destructors of both sides use it to forget each other.
        bar->IntegratedFromSubOrders.append(this);
    }
    for (TviewerChartProcess* item : subLine.subProcList) {
        subProcList.append(item);
        item->IntegratedFromSubOrders.append(this);
    }
    if (subLine.subOrdersIntegrated)
        return; // it shows what lies below it already
    for (TviewerChartLine* below : subLine.subLines)
        CollectSubOrder(OrderLineOf(below), seen);
}

void TviewerChartLineOrder::IntegrateSubOrders() {
    if (subOrdersIntegrated)
        return;
    // Set before the heights are worked out, because OwnHeight leaves out the gaps for sub-orders
    // when the flag is on.
    subOrdersIntegrated = true;
    QSet<TviewerChartLineOrder*> seen;
    for (TviewerChartLine* subLine : subLines)
        CollectSubOrder(OrderLineOf(subLine), seen);
    // The sum has to count repeated sub-orders the way the present Height does, or the height
    // would not come back right when the integration is undone.
    const QList<TviewerChartLineOrder*> direct = chartStyle()->orderShowSubOnce && !expanded
                                                     ? Distinct(OrderLinesOf(subLines))
                                                     : OrderLinesOf(subLines);
    subHeightBeforeIntegration = SumHeights(direct);
    const int newHeight = OwnHeight();
    TviewerLinePath path;
    // A folded line of 24 with two sub-lines of 20 has Height 64. Integrated it needs 24, so it
    // shrinks by 40, and the saved 40 restores it later. The upper lines follow through the same
    // call.
    ChangeLineHeight(this, newHeight - Height, path);
    // The collected bars were appended at the end; sorting mixes them with the line's own.
    SortAGs();
}

void TviewerChartLineOrder::DisintegrateSubOrders() {
    if (!subOrdersIntegrated)
        return;
    subOrdersIntegrated = false;
    // Walks backwards because removeAt shifts the entries behind the removed one. Own bars do not
    // name this line in their list and stay.
    for (qsizetype i = shownAGs.size() - 1; i >= 0; --i) {
        if (shownAGs[i]->IntegratedFromSubOrders.removeAll(this) > 0)
            shownAGs.removeAt(i);
    }
    for (qsizetype i = subProcList.size() - 1; i >= 0; --i) {
        if (subProcList[i]->IntegratedFromSubOrders.removeAll(this) > 0)
            subProcList.removeAt(i);
    }
    // A line that showed nothing but integrated bars has no rows left to expand. This must precede
    // OwnHeight, which depends on the flag.
    if (shownAGs.isEmpty() && subProcList.isEmpty())
        expanded = false;
    TviewerLinePath path;
    // subHeightBeforeIntegration includes changes that sub-lines reported meanwhile through
    // ChangeLineHeight, so the height fits their present state.
    ChangeLineHeight(this, OwnHeight() + subHeightBeforeIntegration - Height, path);
}

// --- Filter, project display, dividing ------------------------------------------------------

void TviewerChartLineOrder::SetFilterMatch() {
    // Without an active filter or a process everything counts as matching, which also clears marks
    // left by an earlier filter.
    if (!FilterActive() || !fOrigProc) {
        FilterMatch = showLineFilter = true;
        for (TviewerChartAGOrder* bar : shownAGs)
            bar->FilterMatch = true;
        for (TviewerChartProcess* item : subProcList)
            item->filterMatch = true;
        return;
    }
    FilterMatch = fOrigProc->filterMatched;
    // A line that fails the filter is hidden only if the filter hides lines and the process is
    // affected by it.
    showLineFilter = FilterMatch || fOrigProc->filterNotAffected || !viewerFilter->hideLines;
    bool anyMatch = false;
    for (TviewerChartAGOrder* bar : shownAGs) {
        bar->FilterMatch = bar->origAG && bar->origAG->filterMatched;
        anyMatch = anyMatch || bar->FilterMatch;
    }
    // Comes after the rule above and can overrule it: a line without any matching bar is hidden
    // even if the filter does not affect its process, unless the line itself matches.
    if (viewerFilter->hideEmptyLines && !anyMatch && !FilterMatch)
        showLineFilter = false;
    // Items are not matched one by one; they follow the visibility of their line.
    for (TviewerChartProcess* item : subProcList)
        item->filterMatch = showLineFilter;
}

void TviewerChartLineOrder::SetProjectState(TviewerProjectState aNewState, bool aDoDrawChart) {
    // Both old heights are taken before projectState is set, as the difference to the new ones is
    // needed below.
    const int oldRow = GetCurrentAGheight();
    const int oldLine = GetOneLineHeight();
    projectState = aNewState;
    const bool firstBarSupplied = !shownAGs.isEmpty() && !shownAGs.first()->subOrders.isEmpty();
    // In an expanded line whose first bar has no sub-orders the change applies per row: three bars
    // going from 20 to 14 give -18.
    const int change = expanded && !firstBarSupplied
                           ? static_cast<int>(shownAGs.size()) * (GetCurrentAGheight() - oldRow)
                           : GetOneLineHeight() - oldLine;
    // Bars keep a copy of the row height from their construction, so it is renewed here.
    for (TviewerChartAGOrder* bar : shownAGs)
        bar->Height = GetCurrentAGheight();
    ChangeLineHeight(change);
    // The line starts depend on the heights and are recalculated before anything is drawn.
    Owner.RecalcLineStart(0);
    if (aDoDrawChart)
        Owner.DrawChart();
}

// Climbs depth first through the upper lines, undoes each integration it meets and lists those
// lines in result so that the caller can restore them. The path is not undone on the way back, so
// a line reachable by several ways is climbed once.
void TviewerChartLineOrder::CollectIntegratedUpper(QList<TviewerChartLineOrder*>& result,
                                                   TviewerLinePath& path) {
    if (path.contains(this))
        return;
    path.insert(this);
    for (TviewerChartLineOrder* upper : OrderLinesOf(upperLines)) {
        if (upper->subOrdersIntegrated && !result.contains(upper)) {
            result.append(upper);
            upper->DisintegrateSubOrders();
        }
        upper->CollectIntegratedUpper(result, path);
    }
}

// Brings the line back to its plain folded state, runs the change on its own bars and then
// restores integration and expansion. Lists and heights are thereby never adjusted while they mix
// own and foreign bars.
template <class Change> void TviewerChartLineOrder::SpecificDivideUnite(Change change) {
    QList<TviewerChartLineOrder*> integrated;
    TviewerLinePath path;
    // Upper lines that integrate this one list its bars as well and have to let go of them before
    // the change replaces any.
    CollectIntegratedUpper(integrated, path);
    const bool wasIntegrated = subOrdersIntegrated;
    if (wasIntegrated)
        DisintegrateSubOrders();
    // Read after disintegration, which folds a line that has no bars or items of its own.
    const bool wasExpanded = expanded;
    if (wasExpanded) {
        expanded = false;
        // ExpandDelta counts the present bars, so the rows must be taken off before change()
        // alters their number.
        ChangeLineHeight(-ExpandDelta());
    }
    change();
    // The line's own bars changed: the shown ones are its bars again, in their order.
    shownAGs.clear();
    // Counted anew because the change may have moved sub-orders between bars, and ExpandDelta and
    // OwnHeight rely on the number.
    AGsWithSubOrders = 0;
    for (TviewerChartAG* bar : AGs) {
        shownAGs.append(static_cast<TviewerChartAGOrder*>(bar));
        AGsWithSubOrders += shownAGs.last()->subOrders.isEmpty() ? 0 : 1;
    }
    SortAGs();
    // Integration comes before expansion: it sets the height of the still folded line, and
    // expanding then works with the complete list of bars.
    if (wasIntegrated)
        IntegrateSubOrders();
    if (wasExpanded) {
        const int index = Owner.lines.IndexOf(this);
        // A line not found in the chart's list has no index to expand and stays folded.
        if (index >= 0)
            Owner.ExpandLine(index, true, TviewerExpandStatus::vesAuto);
    }
    // Last, because the upper lines collect this line's shown bars and should get the final ones.
    for (TviewerChartLineOrder* upper : integrated)
        upper->IntegrateSubOrders();
}

namespace {

// What supplies the bars: their sub-order lines (each once) and process items.
struct TBarSupplies {
    // Plain pointers: the lines and items belong to others, so handing them from bar to bar moves
    // no ownership.
    QList<TviewerChartLineOrder*> subOrders;
    QList<TviewerChartProcess*> items;

    void Add(const TviewerChartAGOrder& bar) {
        for (TviewerChartLineOrder* line : bar.subOrders) {
            // Two united parts may be supplied by the same sub-order, which should hang under the
            // united bar once.
            if (!subOrders.contains(line))
                subOrders.append(line);
        }
        items.append(bar.subProcList);
    }
    // The operation's own bar in the line takes them over.
    void GiveTo(const TviewerChartAGList& bars, const TviewerDataAG* ag) const {
        // Replaces the lists of the first bar showing the operation. If no bar shows it, nothing
        // is handed over.
        for (TviewerChartAG* bar : bars) {
            if (bar->origAG == ag) {
                static_cast<TviewerChartAGOrder*>(bar)->subOrders = subOrders;
                static_cast<TviewerChartAGOrder*>(bar)->subProcList = items;
                return;
            }
        }
    }
};

} // namespace

// The first part's bar takes over what supplied the divided operation's bar, as the
// requirement links of a divided operation reach its first part.
void TviewerChartLineOrder::DivideAG(TviewerChartAG& oldChartAG,
                                     const QList<TviewerDataAG*>& parts) {
    // Collected before the change starts, as the old bar may not exist afterwards.
    TBarSupplies supplies;
    supplies.Add(static_cast<TviewerChartAGOrder&>(oldChartAG));
    SpecificDivideUnite([&] {
        TviewerChartLine::DivideAG(oldChartAG, parts);
        // Handed over inside the change, so that the recount of AGsWithSubOrders sees the new
        // bar's sub-orders. Without parts there is no bar to take them.
        if (!parts.isEmpty())
            supplies.GiveTo(AGs, parts.first());
    });
}

// The united bar takes over what supplied the parts' bars.
void TviewerChartLineOrder::UniteAG(const QList<TviewerChartAG*>& oldChartAGList) {
    TBarSupplies supplies;
    const TviewerDataAG* united = nullptr;
    for (const TviewerChartAG* bar : oldChartAGList) {
        supplies.Add(static_cast<const TviewerChartAGOrder&>(*bar));
        // The united operation is the upper one of the parts, taken from the first bar that yields
        // one. It is read now, while the parts' bars still exist.
        if (bar->origAG && !united)
            united = bar->origAG->upperAG();
    }
    SpecificDivideUnite([&] {
        Owner.UniteAG(oldChartAGList);
        // Runs after the chart has united the bars, because only then can the line hold a bar of
        // the united operation.
        supplies.GiveTo(AGs, united);
    });
}
