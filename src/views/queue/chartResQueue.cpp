/*
 * Builds and paints the queue chart and finds the bar under a position. CreateLines makes a line
 * per resource and a bar per queue entry; SetLanes then gets lanes and load from CalcQueueLanes
 * and sorts the bars, and PrepareLines sets their x. Painting reads the lanes for the bars and the
 * load for the band. Hit testing uses the same LaneTop as painting and depends on the order made
 * by SortQueueBars, so lanes, sorting and drawing must change together.
 */
#include "views/queue/chartResQueue.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "views/head/timeAxis.h"

#include <QPainter>
#include <algorithm>

namespace {

bool QueueFilterActive() {
    return viewerFilter != nullptr && viewerFilter->active;
}

// The cast is unchecked, so the bar must belong to a queue line; CreateLines puts no other kind
// there.
TviewerChartAGResQueue& QueueBar(TviewerChartAG* bar) {
    return static_cast<TviewerChartAGResQueue&>(*bar);
}

// The const_cast only serves QueueBar's signature; nothing is written. A bar whose entry is gone
// counts as time 0 and so sorts before the dated bars of its lane.
TDateTime WaitStart(const TviewerChartAG* bar) {
    const TviewerDataAGQueue* entry = QueueBar(const_cast<TviewerChartAG*>(bar)).origQueueAG;
    return entry ? entry->StartIst : 0;
}

} // namespace

// --- Bar ------------------------------------------------------------------------------------

TviewerChartAGResQueue::TviewerChartAGResQueue(TviewerChartLineResQueue* ownerLine,
                                               TviewerDataAGQueue& entry)
    : TviewerChartAGRessource(ownerLine), origQueueAG(&entry) {
    // Registers the bar so that the entry can report its end through EntityGone, which clears
    // origQueueAG. The destructor therefore unregisters only while the pointer is still set.
    entry.views.Add(*this);
}

TviewerChartAGResQueue::~TviewerChartAGResQueue() {
    if (origQueueAG)
        origQueueAG->views.Remove(*this);
}

TviewerDataAG* TviewerChartAGResQueue::WaitingAG() const {
    return origQueueAG ? origQueueAG->origAG : nullptr;
}

TColor TviewerChartAGResQueue::QueueColor() const {
    // An active filter replaces the red and green altogether. Without one, a bar with no order is
    // green, as is an order that ends exactly on its compare date.
    if (QueueFilterActive())
        return FilterMatch ? chartStyle()->FilterAGColor : chartStyle()->FilterNotAGColor;
    const TviewerDataAuftrag* order = origQueueAG ? origQueueAG->Auftrag() : nullptr;
    return order && order->resultEndTime > order->Vergleichstermin ? clRed : clGreen;
}

void TviewerChartAGResQueue::DrawAG(QPainter& painter, int /*drawY*/,
                                    const TviewerBarDrawing& /*drawing*/) {
    const auto& line = static_cast<const TviewerChartLineResQueue&>(*owner);
    if (!line.expanded || !origQueueAG)
        return;
    const TviewerChart& chart = line.Owner;
    // LaneTop gives chart coordinates, while StartY and StopY are kept relative to the page. They
    // are set even for a bar the filter hides; StartX and StopX stay in chart coordinates and are
    // shifted when painting.
    StartY = line.LaneTop(DisplayLineNr) - chart.startY;
    StopY = StartY + chartStyle()->ParallelHeight;
    if (HiddenByFilter())
        return;
    painter.fillRect(StartX - chart.startX, StartY, StopX - StartX, chartStyle()->ParallelHeight,
                     ToQColor(QueueColor()));
}

// --- Line -----------------------------------------------------------------------------------

void TviewerChartLineResQueue::SetLanes() {
    QList<TviewerQueueSpan> spans;
    spans.reserve(AGs.Count());
    for (TviewerChartAG* bar : AGs) {
        const TviewerDataAGQueue* entry = QueueBar(bar).origQueueAG;
        // A bar without an entry still adds an empty span, so that lanes[i] belongs to AGs[i]. It
        // gets lane 0.
        spans.append(entry ? TviewerQueueSpan{entry->StartIst, entry->StopSoll}
                           : TviewerQueueSpan{});
    }
    TviewerQueueLanes lanes = CalcQueueLanes(spans);
    for (int i = 0; i < AGs.Count(); ++i)
        AGs[i]->DisplayLineNr = lanes.lanes[i];
    maxLines = std::max(lanes.maxLanes, 1);
    load = std::move(lanes.load);
    // Must come after the lanes are assigned: sorting reorders AGs, and the indices would no
    // longer match the spans.
    SortQueueBars(*this);
}

void TviewerChartLineResQueue::SetFilterMatch() {
    // The base runs first, because the loop then overwrites each bar's match with that of its
    // waiting operation. Under an active filter, a bar whose operation is gone does not match.
    TviewerChartLineRessource::SetFilterMatch();
    for (TviewerChartAG* bar : AGs) {
        const TviewerDataAG* waiting = QueueBar(bar).WaitingAG();
        bar->FilterMatch = !QueueFilterActive() || (waiting && waiting->filterMatched);
    }
}

// Lanes are counted from the bottom. With a one-line height of 40, ParallelHeight 6 and a bar
// height of 20, firstRow is (40 - 6 - 20 - 2) / 2 + 6 + 2 = 14; of three lanes, lane 3 starts at
// 14 and lane 1 at 14 + 8 * 2 = 30 below StartY.
int TviewerChartLineResQueue::LaneTop(int lane) const {
    const int firstRow =
        NearestPixel(
            (GetOneLineHeight() - chartStyle()->ParallelHeight - GetCurrentAGheight() - 2) / 2.0) +
        chartStyle()->ParallelHeight + 2;
    return StartY + firstRow + (chartStyle()->ParallelHeight + 2) * (maxLines - lane);
}

int TviewerChartLineResQueue::BandTop() const {
    int y = StartY + NearestPixel((Owner.defaultLineHeight - chartStyle()->AGHeight) / 2.0);
    // Moves the band below the lanes: three lanes with ParallelHeight 6 add 3 * 8 + 3 = 27.
    if (expanded)
        y += maxLines * (chartStyle()->ParallelHeight + 2) + 3;
    return y;
}

void TviewerChartLineResQueue::DrawParallels(QPainter& painter) {
    if (!showLineFilter || !origRessource)
        return;
    const int pageWidth = Owner.PageWidth();
    const int top = BandTop() - Owner.startY;
    for (const TviewerQueueLoad& interval : std::as_const(load)) {
        const int x1 = Owner.DateTimeToX(interval.from) - Owner.startX;
        const int x2 = Owner.DateTimeToX(interval.till) - Owner.startX;
        // Skips intervals wholly outside the page; those partly on it are filled in full length.
        if (x2 < 0 || x1 > pageWidth)
            continue;
        painter.fillRect(x1, top, x2 - x1, chartStyle()->AGHeight,
                         ToQColor(QueueBandColor(chartStyle(), interval.count)));
    }
}

// Takes chart coordinates, like StartX and LaneTop. The search holds only while AGs are in
// SortQueueBars order, where a higher lane, and so a smaller y, comes first. A position between
// two lanes or beside the bars narrows the range to nothing and gives -1.
int TviewerChartLineResQueue::GetAGIndexByPos(int PosX, int PosY) const {
    if (!expanded)
        return -1;
    int low = 0;
    int high = AGs.Count() - 1;
    int found = -1;
    while (low <= high && found < 0) {
        const int middle = (low + high) / 2;
        const TviewerChartAG& bar = *AGs[middle];
        const int top = LaneTop(bar.DisplayLineNr);
        if (PosY < top || (PosY <= top + chartStyle()->ParallelHeight && PosX < bar.StartX))
            high = middle - 1;
        else if (PosY > top + chartStyle()->ParallelHeight || PosX > bar.StopX)
            low = middle + 1;
        else
            found = middle;
    }
    // Later bars of the lane are drawn over it: the last one holding x is on top.
    while (found >= 0 && found + 1 < AGs.Count() &&
           AGs[found + 1]->DisplayLineNr == AGs[found]->DisplayLineNr &&
           AGs[found + 1]->StartX <= PosX && PosX <= AGs[found + 1]->StopX)
        ++found;
    // A hidden bar is not painted, so it is not reported either.
    if (found >= 0 && AGs[found]->HiddenByFilter())
        return -1;
    return found;
}

void SortQueueBars(TviewerChartLine& line) {
    // Negative puts a first: lanes 1, 3, 2 become 3, 2, 1.
    line.AGs.Sort([](const TviewerChartAG* a, const TviewerChartAG* b) {
        if (a->DisplayLineNr != b->DisplayLineNr)
            return a->DisplayLineNr > b->DisplayLineNr ? -1 : 1;
        const TDateTime startA = WaitStart(a);
        const TDateTime startB = WaitStart(b);
        return startA < startB ? -1 : (startB < startA ? 1 : 0);
    });
}

// --- Chart ----------------------------------------------------------------------------------

TviewerChartResQueue::TviewerChartResQueue(TviewerData& data, const TviewerChartStyle& style,
                                           TviewerPageBitmap* useCalcChart, double setScale)
    : TviewerChartRessource(data, style, useCalcChart, setScale, TviewerChartKind::vckQueue) {}

void TviewerChartResQueue::CreateLines() {
    for (TviewerDataRessource* resource : *data().Ressourcen) {
        if (!ResourceGetsLine(*resource, true))
            continue;
        auto line = std::make_unique<TviewerChartLineResQueue>(*this, *resource);
        line->DisplayOrder = resource->DisplayLine;
        line->Height = line->GetOneLineHeight();
        for (TviewerDataAGQueue* entry : resource->QueuedAGs) {
            auto bar = std::make_unique<TviewerChartAGResQueue>(line.get(), *entry);
            // Replaces the height of a full bar that the base constructor set.
            bar->Height = chartStyle()->ParallelHeight;
            line->AGs.Add(std::move(bar));
        }
        // Needs the complete set of bars, since lanes depend on how their spans overlap.
        line->SetLanes();
        lines.Add(std::move(line));
    }
    SortLines();
    PrepareLines();
}

void TviewerChartResQueue::PrepareLines() {
    for (TviewerChartLine* line : lines) {
        for (TviewerChartAG* bar : line->AGs) {
            const TviewerDataAGQueue* entry = QueueBar(bar).origQueueAG;
            // The bar keeps its last x, but DrawAG paints nothing without an entry.
            if (!entry)
                continue;
            bar->StartX = DateTimeToX(entry->StartIst);
            bar->StopX = DateTimeToX(entry->StopSoll);
        }
    }
}

void TviewerChartResQueue::ExpandLine(int lineIndex, bool aRedraw,
                                      TviewerExpandStatus aNewExpandStatus) {
    TviewerChartLine& line = *lines[lineIndex];
    if (line.AGs.IsEmpty())
        return;
    line.expanded = NewExpandState(line.expanded, aNewExpandStatus);
    // Starts again from the default height, so repeated expanding does not add up: with a default
    // of 40, three lanes and ParallelHeight 6 the line is 64 high. The height is set before the
    // line starts are recalculated and the chart is drawn.
    line.Height = defaultLineHeight;
    if (line.expanded)
        line.Height += (chartStyle()->ParallelHeight + 2) * line.maxLines;
    RecalcLineStart(lineIndex);
    if (aRedraw)
        DrawChart();
    SortQueueBars(line);
}
