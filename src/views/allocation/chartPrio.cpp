/*
 * Draws a chart with one line per operation of the selected resources, or one per split operation
 * when a resource group is chosen. CreateLines picks the operations, AddLine builds each line in
 * the order predecessor, main bars, successor, and BarTop derives the rows from that order.
 * Painting and hit testing both rely on BarTop, so a bar is found where it is drawn. Sorting goes
 * by start, priority or the order chart's own rules.
 */
#include "views/allocation/chartPrio.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "sim/sim.h"

#include <QPainter>
#include <algorithm>

// For a group, the ID is compared with that of the resource directly above, so the group's members
// are returned and a resource with nothing above it is skipped. The order of the list is kept; no
// match gives an empty list.
QList<TviewerDataRessource*> SelectedResources(const TviewerDataRessourceList& resources,
                                               const TviewerAllocSelection& selection) {
    QList<TviewerDataRessource*> selected;
    for (TviewerDataRessource* resource : resources) {
        const TviewerDataRessource* keyed = selection.BaseIsMGr ? resource->upperRes() : resource;
        if (keyed && keyed->ID == selection.searchID)
            selected.append(resource);
    }
    return selected;
}

// While the operation is tied to a simulation object of the expected type, that object's priority
// counts. The cast gives null for a missing or different object, and then the stored number is
// used.
double OperationPriority(const TviewerDataAG& ag) {
    if (const auto* simAG = dynamic_cast<const TviewerSimAG*>(ag.ProcInSim))
        return simAG->prio;
    return ag.prioKennzahl;
}

// --- Bar ------------------------------------------------------------------------------------

TviewerChartAGPrio::TviewerChartAGPrio(TviewerChartLinePrio* ownerLine, TviewerDataAG& ag,
                                       bool main)
    : TviewerChartAGOrder(ownerLine, true), isMain(main) {
    origAG = &ag;
    // A starting value: AddLine replaces it for predecessor and successor bars with the colour of
    // the line's own operation.
    useColor = ag.color;
    // Every bar is one of its operation's views, so that an operation that goes leaves none
    // pointing at it.
    ag.views.Add(*this);
}

// --- Line -----------------------------------------------------------------------------------

TviewerChartLinePrio::TviewerChartLinePrio(TviewerChartOrder& ownerList)
    : TviewerChartLineOrder(ownerList, true) {
    expanded = true;
}

// A new row starts where side bars and main bars meet, so the main bars share one row. With a bar
// height of 20, a predecessor, two main bars and a successor lie at StartY plus 2, 22, 22 and 42.
// This needs the bars in the order AddLine added them.
int TviewerChartLinePrio::BarTop(int index) const {
    int row = 0;
    for (int i = 1; i <= index; ++i) {
        if (Bar(i).isMain != Bar(i - 1).isMain)
            ++row;
    }
    return StartY + row * GetCurrentAGheight() + 2;
}

// A filter match takes precedence over the colour that tells allocated from unallocated
// operations.
TColor TviewerChartLinePrio::TitleColor() const {
    if (FilterActive() && FilterMatch)
        return chartStyle()->FilterLineColor;
    return isUsed ? chartStyle()->DefaultBackgroundColor : chartStyle()->AllocUnusedAGColor;
}

// The priority itself is handed over as the title's date; without the style switch the result is
// empty and overrides nothing.
std::optional<TDateTime> TviewerChartLinePrio::TitleDateOverride() const {
    if (chartStyle()->ShowPrioDate)
        return prio;
    return std::nullopt;
}

void TviewerChartLinePrio::PaintLine(TviewerPagePainters& page, TDateTime minTime,
                                     TDateTime maxTime, bool drawInfoOnly) {
    if (!showLineFilter || !Owner.LineMeetsPage(*this, Height))
        return;
    // Two zero times stand for the whole page; other values limit the painting to that stretch of
    // time. The title is then left as it is, unless drawInfoOnly asks for it.
    const bool wholePage = minTime == 0 && maxTime == 0;
    const int top = StartY - Owner.startY;
    if (wholePage || drawInfoOnly)
        DrawInfo(page.info, TitleColor());
    if (!drawInfoOnly) {
        QPainter& painter = page.chart;
        DrawCalendar(painter, nullptr, minTime, maxTime);
        for (int i = 0; i < AGs.Count(); ++i) {
            TviewerChartAGPrio& bar = Bar(i);
            const TviewerDataAG* ag = bar.origAG;
            // Both ends count as inside: for a stretch from 10 to 12, an operation from 8 to 10 is
            // drawn and one from 12.5 to 14 is not.
            if (!ag || !(wholePage || (ag->StartIst <= maxTime && ag->resultEndTime >= minTime)))
                continue;
            // Main bars share a row, so just the one that ends last carries text. Side bars have
            // rows of their own and keep theirs, but are drawn inactive.
            bar.DrawAG(painter, BarTop(i) - Owner.startY,
                       {.minTime = minTime,
                        .maxTime = maxTime,
                        .showText = !bar.isMain || bar.isLatestMain,
                        .drawInactive = !bar.isMain,
                        .ownerHeight = -1});
        }
        // A date of 0 means there is none, which also covers a line without an order.
        const TDateTime compareDate = origOrder() ? origOrder()->Vergleichstermin : 0;
        if (level == 0 && compareDate > 0 &&
            (wholePage || (compareDate >= minTime && compareDate <= maxTime))) {
            const int x = Owner.DateTimeToX(compareDate) - Owner.startX;
            DrawZeitLinie(painter, chartStyle()->DeliveryDateColor, chartStyle()->DeliveryDateColor,
                          x, top, x, top + Height, true);
        }
    }
    if (wholePage && level == 0) {
        page.info.setPen(ToQColor(chartStyle()->LineBoundColor));
        page.info.drawLine(0, top + Height, Owner.InfoWidth(), top + Height);
        if (!drawInfoOnly) {
            page.chart.setPen(ToQColor(chartStyle()->LineBoundColor));
            page.chart.drawLine(0, top + Height, Owner.PageWidth(), top + Height);
        }
    }
}

// The search runs on after a hit, so of overlapping bars the last one wins, which PaintLine also
// draws last and thus on top. The edges belong to the bar; -1 means no bar was hit.
int TviewerChartLinePrio::GetAGIndexByPos(int PosX, int PosY) const {
    int found = -1;
    for (int i = 0; i < AGs.Count(); ++i) {
        const TviewerChartAG& bar = *AGs[i];
        const int y = BarTop(i);
        if (y <= PosY && PosY <= y + bar.Height && bar.StartX <= PosX && PosX <= bar.StopX &&
            !bar.HiddenByFilter())
            found = i;
    }
    return found;
}

// --- Chart ----------------------------------------------------------------------------------

TviewerChartPrio::TviewerChartPrio(TviewerData& data, const TviewerChartStyle& style,
                                   TviewerPageBitmap* useCalcChart, double setScale)
    : TviewerChartOrder(data, style, useCalcChart, setScale, TviewerChartKind::vckPriority) {
    sortLinesBy = TviewerExportPropertyOrder(255); // no order sort until a head cell is chosen
}

void TviewerChartPrio::CreateLines(const TviewerAllocSelection& selection) {
    Clear();
    selection_ = selection;
    // Shared by the whole selection, because the parts of a split operation can lie on different
    // resources of the group. The first part met brings in its siblings, and these are skipped
    // when their own turn comes.
    QSet<const TviewerDataAG*> shown;
    for (TviewerDataRessource* resource : SelectedResources(*data().Ressourcen, selection)) {
        // O(1) per operation: the allocation list as a hash set.
        const QList<TviewerDataAG*>& allocatedList = resource->AllocatedAGs();
        const QSet<const TviewerDataAG*> allocated(allocatedList.begin(), allocatedList.end());
        for (TviewerDataAG* A : resource->AGs()) {
            if (selection.BaseIsMGr && A->upperAG() && shown.contains(A))
                continue;
            AddLine(*A, allocated, shown);
        }
    }
    firstLevelLines = lines.Count();
    SortLines();
    PrepareLines();
    SetAGColor();
}

// The line is handed to the chart before it is filled; the reference stays valid because the move
// transfers the pointer and not the object.
void TviewerChartPrio::AddLine(TviewerDataAG& A, const QSet<const TviewerDataAG*>& allocated,
                               QSet<const TviewerDataAG*>& shown) {
    auto created = std::make_unique<TviewerChartLinePrio>(*this);
    TviewerChartLinePrio& line = *created;
    lines.Add(std::move(created));
    line.SetOrigOrder(A.Auftrag());
    line.prio = OperationPriority(A);
    line.isUsed = allocated.contains(&A);
    // Yields null for an empty list. Further predecessors or successors beyond the first are not
    // shown.
    TviewerDataAG* pred = A.predAGList().value(0);
    TviewerDataAG* succ = A.succAGList().value(0);
    const bool showPredSucc = selection_.showPredSucc;
    if (showPredSucc && pred) {
        auto bar = std::make_unique<TviewerChartAGPrio>(&line, *pred, false);
        bar->useColor = A.color;
        bar->Height = line.GetCurrentAGheight();
        line.AddBar(std::move(bar));
    }
    // Has to stay between the two side bars, since BarTop tells the rows apart by the change from
    // side to main and back.
    AddMainBars(line, A, shown);
    if (showPredSucc && succ) {
        auto bar = std::make_unique<TviewerChartAGPrio>(&line, *succ, false);
        bar->useColor = A.color;
        bar->Height = chartStyle()->AGHeight;
        line.AddBar(std::move(bar));
    }
    // Main bars count as one row however many there are. With a predecessor, three main bars and a
    // successor, 5 - 3 leaves 2 side bars; at a bar height of 20 and a line height of 24 that
    // makes 64.
    const int sideBars = line.AGs.Count() - static_cast<int>(line.mainAGList.size());
    line.Height = line.GetCurrentAGheight() * sideBars + line.GetOneLineHeight();
    line.HeightWithSub = line.Height;
}

// In a group, the parts of a split operation replace A and are noted in shown, A among them if its
// parent lists it. Otherwise A alone becomes the main bar and shown is left untouched.
void TviewerChartPrio::AddMainBars(TviewerChartLinePrio& line, TviewerDataAG& A,
                                   QSet<const TviewerDataAG*>& shown) {
    QList<TviewerDataAG*> mains{&A};
    if (selection_.BaseIsMGr && A.upperAG() && A.upperAG()->SubAGlist()) {
        mains.clear();
        for (TviewerDataAG* part : *A.upperAG()->SubAGlist()) {
            mains.append(part);
            shown.insert(part);
        }
    }
    TviewerChartAGPrio* latest = nullptr;
    for (TviewerDataAG* ag : mains) {
        auto created = std::make_unique<TviewerChartAGPrio>(&line, *ag, true);
        created->Height = line.GetCurrentAGheight();
        auto* bar = static_cast<TviewerChartAGPrio*>(line.AddBar(std::move(created)));
        line.mainAGList.append(ag);
        // Of parts that end at the same time, the first one stays the latest.
        if (!latest || ag->resultEndTime > latest->origAG->resultEndTime)
            latest = bar;
        // 0 stands for not yet set, so the first start is taken as it is: starts of 5 and then 3
        // give 5, then 3.
        if (line.earliestMainAG == 0 || ag->StartIst < line.earliestMainAG)
            line.earliestMainAG = ag->StartIst;
    }
    if (latest)
        latest->isLatestMain = true;
}

void TviewerChartPrio::PrepareLines() {
    for (TviewerChartLine* line : lines)
        line->PrepareAGScales();
}

void TviewerChartPrio::SortLines() {
    const auto prioLine = [](const TviewerChartLine* line) {
        return static_cast<const TviewerChartLinePrio*>(line);
    };
    switch (sortPrioLinesBy) {
    case TviewerSortPrioLines::vspStartTime:
        lines.Sort([&](const TviewerChartLine* a, const TviewerChartLine* b) {
            const TDateTime startA = prioLine(a)->earliestMainAG;
            const TDateTime startB = prioLine(b)->earliestMainAG;
            if (startA == 0 || startB == 0)
                return 0;
            return startA < startB ? -1 : (startB < startA ? 1 : 0);
        });
        break;
    // Smaller numbers come first: priority 2 stands above priority 5.
    case TviewerSortPrioLines::vspPrio:
        lines.Sort([&](const TviewerChartLine* a, const TviewerChartLine* b) {
            const double prioA = prioLine(a)->prio;
            const double prioB = prioLine(b)->prio;
            return prioA < prioB ? -1 : (prioB < prioA ? 1 : 0);
        });
        break;
    // Leaves the whole job to the order chart and returns early, past the recalculation below.
    case TviewerSortPrioLines::vspOrderSortFunctions:
        TviewerChartOrder::SortLines();
        return;
    }
    // Line positions depend on the order, so they are worked out again from the first line.
    RecalcLineStart(0);
}
