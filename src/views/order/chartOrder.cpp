// The order chart: building its lines from the data set, linking sub-order lines, sorting,
// filtering, expanding and finding lines by position.

#include "views/order/chartOrder.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/properties/columnSpec.h"
#include "views/chart/chartSort.h"
#include "views/order/orderLineLayout.h"
#include "views/viewController.h"

#include <QPainter>
#include <algorithm>

namespace {

using enum TviewerExportPropertyOrder;

// The line kind of a process without operations.
TviewerChartLineOrderType LineTypeOf(const TviewerDataProzess& process) {
    if (process.IsPurchase())
        return TviewerChartLineOrderType::vcoSupply;
    if (process.IsStockTransfer())
        return TviewerChartLineOrderType::vcoRelocation;
    return TviewerChartLineOrderType::vcoOther;
}

// A supplier gets a sub-order line of its own: a production order, a process with requirements
// of its own, or any process without operations with orderCreateLineAllProcs.
bool GetsSubLine(const TviewerDataProzess& supplier, bool orderCreateLineAllProcs) {
    // Operations are refused first, which lets AddSubLine call AsNonOperation on each supplier
    // that passes.
    if (!supplier.IsNonOperation())
        return false;
    return supplier.IsProductionOrder() || supplier.BedarfList.Count() > 0 ||
           orderCreateLineAllProcs;
}

// The operation a requirement link reaches: a divided operation's first part.
TviewerDataAG* ShownOperation(TviewerDataAG* ag) {
    if (ag && ag->SubAGlist() && ag->SubAGlist()->Count() > 0)
        return ag->SubAGlist()->Item(0);
    return ag;
}

// A hidden line shows again when a line below it is shown.
bool AnySubLineShown(const TviewerChartLineOrder& line, TviewerLinePath& path) {
    // Lines are not taken out of path again, so it serves as a set of visited lines. A line met a
    // second time either gave no result before or is still being searched, and false is right for
    // both.
    if (path.contains(&line))
        return false;
    path.insert(&line);
    for (TviewerChartLine* sub : line.subLines) {
        if (sub->showLineFilter || AnySubLineShown(OrderLineOf(sub), path))
            return true;
    }
    return false;
}

// The deepest sub-order line below line whose rows hold YPos; line itself when none.
TviewerChartLineOrder& FindSubLineAt(TviewerChartLineOrder& line, int YPos, TviewerLinePath& path) {
    // An integrating line shows its sub-orders' bars inside itself, so the descent ends there, as
    // it does at a line already passed.
    if (line.subLines.isEmpty() || line.subOrdersIntegrated || path.contains(&line))
        return line;
    path.insert(&line);
    TviewerChartLineOrder* found = nullptr;
    const auto test = [&](TviewerChartLineOrder& subLine, int top) {
        // StartY is written during the search, because a sub-order line may stand under several
        // upper lines and takes its place from the one being walked now.
        subLine.StartY = line.StartY + top;
        // Both edges count as inside: a line starting at 100 with height 20 also takes y 120, and
        // the walk then stops before the next line is tried.
        if (YPos < subLine.StartY || YPos > subLine.StartY + subLine.Height)
            return true;
        found = &subLine;
        return false;
    };
    if (line.expanded) {
        WalkExpandedLayout(line, [&](const TviewerOrderLayoutSlot& slot) {
            // The expanded layout also reports bars and items; true passes over them to the next
            // slot.
            return slot.kind != TviewerOrderLayoutSlot::Kind::subLine ||
                   test(*slot.subLine, slot.top);
        });
    } else {
        WalkFoldedSubLines(line, test);
    }
    if (!found)
        return line;
    // These two fields record the way taken to the line. They hold for this search only and change
    // when the same line is next reached through another upper line.
    found->lastPassedUpperLine = &line;
    found->level = line.level + 1;
    return FindSubLineAt(*found, YPos, path);
}

} // namespace

void LinkSubLine(TviewerChartLineOrder& upper, TviewerChartLineOrder& sub,
                 TviewerChartAGOrder* bar) {
    sub.upperLines.append(&upper);
    upper.subLines.append(&sub);
    if (!bar)
        return;
    bar->subOrders.append(&sub);
    // The counter is for bars, not links, so it rises with a bar's first sub-order only: three
    // sub-orders on one bar add 1.
    if (bar->subOrders.size() == 1)
        ++upper.AGsWithSubOrders;
}

// --- Chart ----------------------------------------------------------------------------------

TviewerChartOrder::TviewerChartOrder(TviewerData& data, const TviewerChartStyle& style,
                                     TviewerPageBitmap* useCalcChart, double setScale,
                                     TviewerChartKind kind)
    : TviewerChart(kind, data, style, useCalcChart, setScale),
      sortLinesBy(chartStyle()->orderSort) {
    defaultLineHeight = chartStyle()->DefaultLineHeight;
}

TviewerChartOrder::~TviewerChartOrder() {
    // In a destructor the virtual call runs this class's Clear, not the override of a derived
    // chart, whose part is already destroyed.
    Clear();
}

void TviewerChartOrder::Clear() {
    // Integrating lines point to bars and items that belong to other lines. The integration is
    // therefore undone while all lines still exist, before the base class empties the list.
    for (TviewerChartLine* line : lines)
        OrderLineOf(line).DisintegrateSubOrders();
    TviewerChart::Clear();
    firstLevelLines = 0;
}

TviewerChartLineOrder& TviewerChartOrder::NewLine(TviewerDataProzessKeinAG& process,
                                                  bool registered) {
    auto line = std::make_unique<TviewerChartLineOrder>(*this, registered);
    if (process.IsOrderLike())
        line->SetOrigOrder(process.AsOrderLike());
    else
        line->SetOrigProc(&process);
    // Production orders keep the default vcoOrder, which GetEarliestExeByPos asks for; every other
    // process, order-like or not, gets its kind from LineTypeOf.
    if (!process.IsProductionOrder())
        line->lineType = LineTypeOf(process);
    return OrderLineOf(lines.Add(std::move(line)));
}

std::unique_ptr<TviewerChartAGOrder>
TviewerChartOrder::CreateChartAG(TviewerDataAG& ag, TviewerChartLineOrder& line, bool registered) {
    std::unique_ptr<TviewerChartAGOrder> bar;
    if (TviewerDataAGLohnfertigung* contract = ag.AsSubcontractOperation()) {
        auto contractBar = std::make_unique<TviewerChartContractManufacAG>(&line, registered);
        // The purchases go into the bar's own supplyList and not into the line's subProcList, so
        // the line's hit test looks for them through the bar.
        for (TviewerDataBestellung* purchase : contract->BestellungList) {
            auto supply = std::make_unique<TviewerChartSupply>(&line);
            supply->origProc = purchase;
            contractBar->supplyList.Add(std::move(supply));
        }
        bar = std::move(contractBar);
    } else {
        bar = std::make_unique<TviewerChartAGOrder>(&line, registered);
    }
    bar->origAG = &ag;
    bar->useColor = ag.color;
    bar->Height = line.GetCurrentAGheight();
    // Registration is what lets LinkLines find the bar later through the operation's views. An
    // unregistered bar is known to its line only.
    if (registered)
        ag.views.Add(*bar);
    return bar;
}

std::unique_ptr<TviewerChartProcess>
TviewerChartOrder::CreateProcessItem(TviewerDataProzess& process, TviewerChartLineOrder& line) {
    std::unique_ptr<TviewerChartProcess> item;
    if (process.IsPurchase())
        item = std::make_unique<TviewerChartSupply>(&line);
    else if (process.IsStockTransfer())
        item = std::make_unique<TviewerChartRelocation>(&line);
    else if (process.Kind() == TviewerProcessKind::vpkJobInfo)
        item = std::make_unique<TviewerChartJobInfo>(&line);
    if (item)
        item->origProc = &process;
    return item;
}

void TviewerChartOrder::AddSubProcessItems(TviewerChartLineOrder& line, TviewerChartAGOrder* bar) {
    // With this setting each supplier that is not an operation qualifies for a line of its own, so
    // an item would show it a second time.
    if (chartStyle()->orderCreateLineAllProcs)
        return;
    // Without a bar the suppliers of the line's own process are taken. The casts give both
    // branches the common base type that the conditional needs.
    TviewerDataProzess* process = bar ? static_cast<TviewerDataProzess*>(bar->origAG)
                                      : static_cast<TviewerDataProzess*>(line.OrigProc());
    if (!process)
        return;
    for (TviewerDataProzess* supplier : process->SubProcesses()) {
        // This is the reverse of the test in GetsSubLine, so that a supplier shown by a sub-order
        // line does not appear as an item as well.
        if (supplier->IsProductionOrder() || supplier->BedarfList.Count() > 0)
            continue;
        if (std::unique_ptr<TviewerChartProcess> item = CreateProcessItem(*supplier, line))
            line.AddItem(std::move(item), bar);
    }
}

void TviewerChartOrder::AddOrderBars(TviewerChartLineOrder& line, TviewerDataAuftrag& order,
                                     const TviewerDataAG* setMainAG, bool registered,
                                     TviewerLinePath* subOrderPath, int level) {
    for (TviewerDataAG* ag : order.AGs()) {
        std::unique_ptr<TviewerChartAGOrder> created = CreateChartAG(*ag, line, registered);
        // The picked operation is matched by pointer, and both colours replace the one
        // CreateChartAG took from the operation.
        if (setMainAG)
            created->useColor =
                ag == setMainAG ? chartStyle()->FilterAGColor : chartStyle()->FilterNotAGColor;
        TviewerChartAGOrder* bar = line.AddBar(std::move(created));
        // The parts are made after the recolouring and keep their operation's own colour, even
        // when setMainAG is given.
        for (TviewerDataAG* part : ag->Seldom().BDEsubList)
            bar->BDEsubList.Add(CreateChartAG(*part, line, registered));
        // CreateLines passes no path, because it makes one line per process and leaves the
        // connections to LinkLines. CreateLineRecursive passes its path and gets the supplier
        // lines built here.
        if (subOrderPath) {
            for (TviewerDataProzess* supplier : ag->SubProcesses())
                AddSubLine(line, bar, *supplier, level + 1, registered, *subOrderPath);
        }
        AddSubProcessItems(line, bar);
    }
    line.SortAGs();
}

TviewerChartLineOrder& TviewerChartOrder::CreateOrderLine(TviewerDataAuftrag& order,
                                                          int displayOrder) {
    TviewerChartLineOrder& line = NewLine(order, true);
    line.DisplayOrder = displayOrder;
    AddOrderBars(line, order, nullptr, true, nullptr, 0);
    // With operations the items were already added bar by bar in AddOrderBars; an order without
    // any carries them on the line itself.
    if (order.AGs().isEmpty())
        AddSubProcessItems(line, nullptr);
    // The sort is stable, so items that compare equal keep the order in which they were added.
    std::stable_sort(line.subProcList.begin(), line.subProcList.end(), [](auto* a, auto* b) {
        return CompareProcessItemsByStop(a->origProc, b->origProc) < 0;
    });
    return line;
}

TviewerChartLineOrder* TviewerChartOrder::CreateProcessLine(TviewerDataProzessKeinAG& process,
                                                            int displayOrder) {
    // Such a process has nothing below it and appears as an item in the lines of its consumers
    // instead.
    if (process.BedarfList.Count() == 0 && !chartStyle()->orderCreateLineAllProcs)
        return nullptr;
    TviewerChartLineOrder& line = NewLine(process, true);
    // An order-like process got its compare date as delivery date in NewLine; 0 takes that back,
    // so this has to come after the call.
    line.fUsedDeliveryDate = 0;
    line.DisplayOrder = displayOrder;
    if (std::unique_ptr<TviewerChartProcess> own = CreateProcessItem(process, line))
        line.AddItem(std::move(own));
    AddSubProcessItems(line, nullptr);
    std::stable_sort(line.subProcList.begin(), line.subProcList.end(), [](auto* a, auto* b) {
        return CompareProcessItemsByRequirements(a->origProc, b->origProc) < 0;
    });
    return &line;
}

void TviewerChartOrder::CreateLines() {
    TviewerData& plan = data();
    for (int i = 0; i < plan.Auftraege->Count(); ++i) {
        TviewerDataAuftrag& order = *plan.Auftraege->Item(i);
        // This is done before the rights are tested, so orders that get no line are covered too.
        order.SetHasDirectCustomerOrders();
        if (order.userRights != TviewerUserRights::vurNone)
            CreateOrderLine(order, i);
    }
    const QList<TviewerDataProzessKeinAG*> others = plan.CreateNonAGprocList(false);
    for (int i = 0; i < others.size(); ++i) {
        others[i]->SetHasDirectCustomerOrders();
        CreateProcessLine(*others[i], i);
    }
    // The steps depend on each other. Linking needs all lines to exist and sets their levels, the
    // heights are summed over the links, and sorting comes after integration because it also
    // recalculates where each line starts.
    LinkLines();
    firstLevelLines = 0;
    // The set is shared by all top lines, so a sub-order line standing under several of them is
    // calculated once, while the path starts anew for each top line.
    QSet<const TviewerChartLineOrder*> done;
    for (TviewerChartLine* line : lines) {
        if (line->level > 0) {
            // The line stays in the list and is reached through its upper lines; only its own
            // place in the display order is given up.
            line->DisplayOrder = lineNeverShown;
            continue;
        }
        ++firstLevelLines;
        TviewerLinePath path;
        OrderLineOf(line).CalcHeights(done, path);
    }
    if (orderIntegrateLines)
        IntegrateAllPrimary();
    SortLines();
    PrepareLines();
    SetAGColor();
}

void TviewerChartOrder::LinkLines() {
    for (TviewerChartLine* entry : lines) {
        TviewerChartLineOrder& line = OrderLineOf(entry);
        if (!line.OrigProc())
            continue;
        // Each requirement covered makes its own link, so a process that supplies two orders ends
        // up as one line under two upper lines.
        for (const TviewerDataBedarf* requirement : line.OrigProc()->DecktBedarfList()) {
            TviewerDataProzess* owner = requirement->owner;
            // Requirements held by such an order itself make no link; those of its operations do,
            // and lead to the operation's bar.
            if (!owner || owner->IsProductionOrderWithOperations())
                continue;
            TviewerDataAG* ag = ShownOperation(owner->AsOperation());
            // For an operation the upper line is that of its order, for any other owner the line
            // of the owner itself.
            TviewerDataProzessKeinAG* upperProc =
                ag ? static_cast<TviewerDataProzessKeinAG*>(owner->OrderOfOperation())
                   : owner->AsNonOperation();
            TviewerChartProcLineLink* upperLine =
                upperProc ? upperProc->views.OrderLine(traits().viewFamily) : nullptr;
            if (!upperLine)
                continue;
            auto* upper = static_cast<TviewerChartLineOrder*>(upperLine);
            // The views can hold a line of another chart in the same family. Linking to it would
            // leave pointers between lines with different owners.
            if (&upper->Owner != this)
                continue;
            TviewerChartAGOrder* bar = nullptr;
            if (ag)
                bar = static_cast<TviewerChartAGOrder*>(
                    ag->views.OrderBars(traits().viewFamily).GetItemByOrder(upper->origOrder()));
            // Here 1 only means that the line is not a top line. A line two links down gets 1 as
            // well, until FindSubLineAt sets its level from the way it was reached.
            line.level = 1;
            LinkSubLine(*upper, line, bar);
        }
    }
    MoveSubLinesToEnd();
}

void TviewerChartOrder::MoveSubLinesToEnd() {
    // Only zero against non-zero counts, and equal lines keep their order: the levels 0, 2, 0, 1
    // become 0, 0, 2, 1.
    lines.Sort([](const TviewerChartLine* a, const TviewerChartLine* b) {
        return CompareValues(a->level > 0, b->level > 0);
    });
}

TviewerChartLineOrder* TviewerChartOrder::CreateOneLine(TviewerDataProzessKeinAG* currProc,
                                                        const TviewerOneLineArgs& args) {
    TviewerChartLineOrder* line = BuildOneLine(currProc, args);
    if (line)
        MoveSubLinesToEnd();
    return line;
}

void TviewerChartOrder::CreateTopLines(const QList<TviewerDataProzessKeinAG*>& processes,
                                       const TviewerOneLineArgs& args) {
    for (TviewerDataProzessKeinAG* process : processes) {
        // Processes that get no line are not counted. The count adds up over repeated calls until
        // Clear sets it back to 0.
        if (BuildOneLine(process, args))
            ++firstLevelLines;
    }
    MoveSubLinesToEnd();
}

TviewerChartLineOrder* TviewerChartOrder::BuildOneLine(TviewerDataProzessKeinAG* currProc,
                                                       const TviewerOneLineArgs& args) {
    if (!currProc)
        return nullptr;
    if (const TviewerDataAuftrag* order = currProc->AsProductionOrder();
        order && order->userRights == TviewerUserRights::vurNone)
        return nullptr;
    TviewerLinePath path;
    TviewerChartLineOrder* line = CreateLineRecursive(
        *currProc, 0, args.setMainAG, args.addSubOrders, args.setInChartPointers, path);
    // Heights and integration walk the sub-order graph, not the chart's order of lines.
    line->CalcHeights();
    if (args.integrateSubOrder)
        line->IntegrateSubOrders();
    return line;
}

TviewerChartLineOrder*
TviewerChartOrder::CreateLineRecursive(TviewerDataProzessKeinAG& proc, int level,
                                       const TviewerDataAG* setMainAG, bool addSubOrders,
                                       bool setInChartPointers, TviewerLinePath& path) {
    TviewerChartLineOrder& line = NewLine(proc, setInChartPointers);
    line.level = level;
    line.DisplayOrder = level == 0 ? 0 : lineNeverShown;
    // The line is on the path only while its suppliers are built and is removed before the return.
    // A process may therefore get separate lines under two bars, but none below itself.
    path.insert(&line);
    TviewerDataAuftrag* order = proc.AsProductionOrder();
    if (order) {
        AddOrderBars(line, *order, setMainAG, setInChartPointers, addSubOrders ? &path : nullptr,
                     level);
    } else if (std::unique_ptr<TviewerChartProcess> own = CreateProcessItem(proc, line)) {
        line.AddItem(std::move(own));
    }
    // Without bars there is nothing to hang the suppliers on, so their lines and items are
    // attached to the line itself with a null bar.
    if (!order || line.AGs.IsEmpty()) {
        for (TviewerDataProzess* supplier : proc.SubProcesses())
            AddSubLine(line, nullptr, *supplier, level + 1, setInChartPointers, path);
        AddSubProcessItems(line, nullptr);
    }
    path.remove(&line);
    return &line;
}

void TviewerChartOrder::AddSubLine(TviewerChartLineOrder& line, TviewerChartAGOrder* bar,
                                   TviewerDataProzess& supplier, int level, bool setInChartPointers,
                                   TviewerLinePath& path) {
    if (!GetsSubLine(supplier, chartStyle()->orderCreateLineAllProcs))
        return;
    // A supplier already on the path is a cycle in the data: it gets no line below itself.
    for (const TviewerChartLineOrder* onPath : path) {
        // Processes are compared, not lines, because each visit makes a new line and the pointers
        // to lines would not match.
        if (onPath->OrigProc() == &supplier)
            return;
    }
    // No setMainAG is handed down, so the filter colours stay within the top line and the bars of
    // sub-orders keep their own.
    TviewerChartLineOrder* sub = CreateLineRecursive(*supplier.AsNonOperation(), level, nullptr,
                                                     true, setInChartPointers, path);
    LinkSubLine(line, *sub, bar);
}

void TviewerChartOrder::SortLines() {
    const bool customerOrderChart = kind() == TviewerChartKind::vckCustomerOrder;
    // When the key does not apply, the lines keep their present order, but their starts are still
    // recalculated below.
    if (OrderSortKeyApplies(sortLinesBy, customerOrderChart)) {
        const TviewerOrderSortArgs args{sortLinesBy, reverseSort, customerOrderChart,
                                        sortUserIndex};
        const auto sortLine = [](const TviewerChartLine* line) {
            const auto& orderLine = static_cast<const TviewerChartLineOrder&>(*line);
            return TviewerOrderSortLine{orderLine.OrigProc(), orderLine.lineType, line->level,
                                        orderLine.fUsedDeliveryDate};
        };
        lines.Sort([&](const TviewerChartLine* a, const TviewerChartLine* b) {
            const TviewerOrderSortLine lineA = sortLine(a);
            const TviewerOrderSortLine lineB = sortLine(b);
            // A line has no process once EntityGone was called. Such lines go to the end and
            // compare equal among themselves, so CompareOrderLines is never given a null process.
            if (!lineA.process || !lineB.process)
                return CompareValues(lineA.process == nullptr, lineB.process == nullptr);
            return CompareOrderLines(lineA, lineB, args);
        });
    }
    RecalcLineStart(0);
}

void TviewerChartOrder::SetFilterMatch() {
    TviewerChart::SetFilterMatch();
    for (TviewerChartLine* line : lines) {
        // The base class has filtered each line by itself before this. Only top lines are changed
        // here, while the search reads the lines below them, so the order of the loop does not
        // affect the result.
        if (line->level == 0 && !line->showLineFilter) {
            TviewerLinePath path;
            line->showLineFilter = AnySubLineShown(OrderLineOf(line), path);
        }
    }
}

void TviewerChartOrder::ExpandLine(int lineIndex, bool aRedraw,
                                   TviewerExpandStatus aNewExpandStatus) {
    TviewerChartLineOrder& line = OrderLineOf(lines[lineIndex]);
    if (line.shownAGs.isEmpty() && line.subProcList.isEmpty())
        return;
    // Without a definite status the line toggles; vesExpanded and vesFold override that.
    bool expand = !line.expanded;
    if (aNewExpandStatus == TviewerExpandStatus::vesExpanded)
        expand = true;
    else if (aNewExpandStatus == TviewerExpandStatus::vesFold)
        expand = false;
    // Without this return the height difference would be applied again to a line that is already
    // in the wanted state.
    if (expand == line.expanded)
        return;
    const int delta = line.ExpandDelta();
    // The heights of the lines in doubleSubOrders count only while the line is expanded, so the
    // stored height gains them on expanding and loses them on folding.
    if (line.subOrdersIntegrated && chartStyle()->orderShowSubOnce) {
        const int doubles = TviewerChartLineOrder::SumHeights(line.doubleSubOrders);
        line.subHeightBeforeIntegration += expand ? doubles : -doubles;
    }
    line.expanded = expand;
    // ExpandDelta is the growth from folded to expanded, so folding uses it negated: a delta of 60
    // adds 60 and later takes 60 off.
    line.ChangeLineHeight(expand ? delta : -delta);
    // A sub-order line also changes the height of the lines above it, which stand earlier in the
    // list, so everything is recalculated from 0. A top line moves only what follows it.
    RecalcLineStart(line.level > 0 ? 0 : lineIndex);
    if (aRedraw)
        DrawChart();
}

int TviewerChartOrder::GetLineIndexByYPos(int YPos, bool getSubLine) const {
    const int index = TviewerChart::GetLineIndexByYPos(YPos);
    if (index < 0)
        return -1;
    TviewerChartLineOrder& line = OrderLineOf(lines[index]);
    // Cleared on each search, so that a hit on the top line does not keep the upper line of an
    // earlier one.
    line.lastPassedUpperLine = nullptr;
    if (!getSubLine)
        return index;
    TviewerLinePath path;
    TviewerChartLineOrder& deepest = FindSubLineAt(line, YPos, path);
    // The descent yields a line, not an index, so a sub-order line is looked up in the list, where
    // it stands behind the top lines.
    return &deepest == &line ? index : lines.IndexOf(&deepest);
}

int TviewerChartOrder::GetLineIndexByOrigProc(const TviewerDataProzess* aOrigProc) const {
    for (int i = 0; i < lines.Count(); ++i) {
        // The first match is returned. Where a process has both a top line and sub-order lines,
        // that is the top line as long as the sub-order lines stand at the end.
        if (OrderLineOf(lines[i]).OrigProc() == aOrigProc)
            return i;
    }
    return -1;
}

void TviewerChartOrder::IntegrateAllPrimary() {
    for (TviewerChartLine* line : lines) {
        // Starting from the top lines is enough, since integrating collects the bars and items of
        // the lines below.
        if (line->level == 0)
            OrderLineOf(line).IntegrateSubOrders();
    }
}

void TviewerChartOrder::DisintegrateAllPrimary() {
    for (TviewerChartLine* line : lines) {
        // Unlike Clear, this does not call the lines of higher levels themselves.
        if (line->level == 0)
            OrderLineOf(line).DisintegrateSubOrders();
    }
}

void TviewerChartOrder::PaintInfoHead(QPainter& painter, int mouseOverIndex) {
    if (lines.IsEmpty())
        return;
    constexpr TColor mouseOverColor = 0x88C4FF;
    int x = orderHeadCellsLeft;
    const TOrderTitleConfigList& columns = chartStyle().orderTitleElems();
    for (int i = 0; i < columns.Count(); ++i) {
        const TOrderTitleConfig& column = columns.Items(i);
        // The property alone does not identify a column, so the user-defined index has to match as
        // well.
        const bool sorted =
            column.columnProperty == sortLinesBy && column.userDefinedIndex == sortUserIndex;
        // An index outside the columns, such as -1, leaves all cells in the normal colour.
        DrawHeadCell(painter, x, column.width, i == mouseOverIndex ? mouseOverColor : clNavy,
                     sorted, TitleColumnCaption(column));
        // With a width of 80 and a spacing of 2 the next cell begins 82 further right.
        x += column.width + chartStyle()->orderCellSpacing;
    }
}

int TviewerChartOrder::HeadCaptionLineCount(const QFontMetrics& metrics) const {
    return MostHeadCaptionLines(chartStyle().orderTitleElems(), metrics);
}
