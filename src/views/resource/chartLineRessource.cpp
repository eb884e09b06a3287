// A resource line: its title cell, background, bars, group frames, overload strips and marks.

#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "views/chart/chartSort.h"
#include "views/head/timeAxis.h"
#include "views/lines/lineBackground.h"
#include "views/resource/chartRessource.h"
#include "views/resource/resourceChartRules.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Fills the title cell of the chart's highlightResource. CellColor hands it out for one painting
// and drops the request with it.
constexpr TColor highlightColor = 0x008000;
constexpr TColor markedColor = 0x00FF00;

// viewerFilter may be null, so the code below reads its other fields after this has returned true.
bool FilterActive() {
    return viewerFilter != nullptr && viewerFilter->active;
}

// RecalcLanes and DrawParallels both decide by this test, so the calculation and the strips switch
// together between the allocation records and the ordinary ones.
bool IsAllocationChart(const TviewerChart& chart) {
    return chart.kind() == TviewerChartKind::vckAllocation;
}

// The count on its coloured box, aligned in a column from x that is width wide.
void DrawCapacityBox(QPainter& painter, int x, int width, int y, TAlignment alignment,
                     const QString& count, const TviewerCapacityBox& colors) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int textWidth = metrics.horizontalAdvance(count);
    // Left is the default and ignores width, which is why the classic title can pass 0. With x
    // 100, width 60 and a text 20 wide, the text starts at 103 left, 137 right and 120 centred.
    // The box reaches 2 pixels past the text on both sides.
    int textX = x + 3;
    if (alignment == TAlignment::taRightJustify)
        textX = x + width - textWidth - 3;
    else if (alignment == TAlignment::taCenter)
        textX = x + (width - textWidth) / 2;
    painter.fillRect(textX - 2, y - 1, textWidth + 4, metrics.height() + 2, ToQColor(colors.box));
    painter.setPen(ToQColor(colors.text));
    DrawTextAt(painter, textX, y, count);
}

} // namespace

TviewerChartLineRessource::TviewerChartLineRessource(TviewerChart& ownerList,
                                                     TviewerDataRessource& resource)
    : TviewerChartLine(ownerList), origRessource(&resource) {
    // This entry is what LineOf later finds the line by; the destructor takes it out again.
    resource.views.Add(*this);
}

TviewerChartLineRessource::~TviewerChartLineRessource() {
    // The bars leave their operations first, while this line still answers for them.
    AGs.Clear();
    if (origRessource)
        origRessource->views.Remove(*this);
}

// Reacts to a new order of the operations, and just in the resource chart's view family. The -1
// makes ReSortAGs look up the line's index itself, and true asks for a redraw.
void TviewerChartLineRessource::EntityChanged(const TviewerEntityChange& change) {
    if (change.kind == TviewerEntityChange::Kind::vecReordered &&
        ViewFamily() == TviewerViewFamily::vvfResourceChart)
        ReSortAGs(-1, true);
}

// Ties the bar to its operation without entering it in ag.views. The door's CreateBar starts from
// such a bar; where the entry is wanted at once, NewBarOf is the one to call.
std::unique_ptr<TviewerChartAGRessource>
TviewerChartLineRessource::UnregisteredBarOf(TviewerDataAG& ag) {
    auto bar = std::make_unique<TviewerChartAGRessource>(this);
    bar->origAG = &ag;
    return bar;
}

// The operation's views hold a reference to the bar from here on, while the caller owns it and
// still has to add it to the line's AGs.
std::unique_ptr<TviewerChartAG> TviewerChartLineRessource::NewBarOf(TviewerDataAG& ag) {
    std::unique_ptr<TviewerChartAGRessource> bar = UnregisteredBarOf(ag);
    ag.views.Add(*bar);
    return bar;
}

void TviewerChartLineRessource::DivideAG(TviewerChartAG& oldChartAG,
                                         const QList<TviewerDataAG*>& parts) {
    // The base class handles the bars first, so that the lanes are calculated for the line as it
    // stands after the division.
    TviewerChartLine::DivideAG(oldChartAG, parts);
    RecalcLanes();
}

// The resource calculates which operations run in parallel, then the chart arranges this line's
// bars by the result: an expanded line is expanded anew, another one sorted and redrawn. The cast
// needs the owner to be a resource chart.
void TviewerChartLineRessource::RecalcLanes() {
    if (!origRessource)
        return;
    if (IsAllocationChart(Owner))
        origRessource->CalcAllocParallels();
    else
        origRessource->CalcParallels({.sortAGList = true});
    static_cast<TviewerChartRessource&>(Owner).ReExpandLine(*this);
}

// Sets two separate flags: FilterMatch says whether the resource itself matches, showLineFilter
// whether the line is shown. LayOut gives a line no height while showLineFilter is false, so after
// a change the positions hold again once RecalcLineStart has run.
void TviewerChartLineRessource::SetFilterMatch() {
    if (!FilterActive() || !origRessource) {
        FilterMatch = showLineFilter = true;
        for (TviewerChartAG* bar : AGs)
            bar->FilterMatch = true;
        return;
    }
    FilterMatch = origRessource->filterMatched;
    showLineFilter = origRessource->filterMatched || origRessource->filterNotAffected ||
                     !viewerFilter->hideLines;
    // The bars of a hidden line are not painted, so their FilterMatch keeps its former value.
    if (!showLineFilter)
        return;
    bool anyMatch = false;
    for (TviewerChartAG* bar : AGs) {
        bar->FilterMatch = bar->origAG && bar->origAG->filterMatched;
        anyMatch = anyMatch || bar->FilterMatch;
    }
    // Can hide a line that passed the test above: with hideLines off and hideEmptyLines on, a
    // resource that does not match and has no matching bar loses its line here.
    if (viewerFilter->hideEmptyLines && !anyMatch && !origRessource->filterMatched)
        showLineFilter = false;
}

void TviewerChartLineRessource::SetProjectState(TviewerProjectState aNewState, bool aDoDrawChart) {
    projectState = aNewState;
    // A changed height moves the lines below, so the starts are calculated again before anything
    // is drawn. Callers that change several lines can pass false for aDoDrawChart and draw once at
    // the end.
    Height = GetLineHeight();
    for (TviewerChartAG* bar : AGs)
        bar->Height = GetCurrentAGheight();
    Owner.RecalcLineStart(0);
    if (aDoDrawChart)
        Owner.DrawChart();
}

void TviewerChartLineRessource::ReSortAGs(int AmyLineNr, bool AdoDraw) {
    // The index serves as a check that the line belongs to the chart. A number given together with
    // AdoDraw is taken as it is; otherwise the line is looked up, and one that is not in the list
    // is left alone.
    const int index = AmyLineNr == -1 || !AdoDraw ? Owner.lines.IndexOf(this) : AmyLineNr;
    if (index < 0)
        return;
    // An expanded line gets the order needed for hit tests and is not redrawn here, even with
    // AdoDraw set.
    if (expanded) {
        SortAGsForHitTest();
        return;
    }
    AGs.Sort(CompareBarsByVirtualRow);
    // Two zero times stand for the whole page, here and in the painting methods below.
    if (AdoDraw)
        DrawLine(0, 0, false);
}

// A binary search, so the list must be sorted by from. With starts 1, 5 and 9 and t at 6, the
// middle entry 5 is noted, then 9 is too late, and the entry starting at 5 remains. An empty list,
// or a t before the first start, leaves found at -1.
TviewerDataZuAbschlag* TviewerChartLineRessource::GetAbschlagByPos(int PosX) const {
    if (!origRessource)
        return nullptr;
    const TDateTime t = Owner.XToDateTime(PosX);
    const TviewerDataZuAbschlagList& exceptions = origRessource->ZuAbSchlaege;
    // The last exception starting at or before t is the only one that can hold it.
    int low = 0;
    int high = exceptions.Count() - 1;
    int found = -1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (exceptions[middle]->from <= t) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (found < 0)
        return nullptr;
    TviewerDataZuAbschlag* exception = exceptions[found];
    // The end counts as inside. A hit in a gap between two exceptions, or on one with aktiv set,
    // gives null.
    return t <= exception->till && !exception->aktiv ? exception : nullptr;
}

// --- Drawing --------------------------------------------------------------------------------

void TviewerChartLineRessource::PaintLine(TviewerPagePainters& page, TDateTime minTime,
                                          TDateTime maxTime, bool drawInfoOnly) {
    // Tests the height including sub-lines, because a line scrolled off the page can still have
    // sub-lines on it. Its own part is tested again below with Height alone.
    if (!showLineFilter || !origRessource || !Owner.LineMeetsPage(*this, HeightWithSub))
        return;
    const bool wholePage = minTime == 0 && maxTime == 0;
    const int top = StartY - Owner.startY;
    const TColor bound = level > 0 || !subLines.isEmpty() ? chartStyle()->SubResBoundColor
                                                          : chartStyle()->LineBoundColor;
    if (Owner.LineMeetsPage(*this, Height)) {
        if (wholePage || drawInfoOnly) {
            // A filter that hides lines needs no marking; one that leaves them in place has the
            // title colour show what matches.
            const bool markingFilter = FilterActive() && !viewerFilter->hideLines;
            auto& chart = static_cast<TviewerChartRessource&>(Owner);
            BackgroundColor = TitleBaseColor(
                chartStyle(), *origRessource,
                {markingFilter, FilterMatch, chart.markUnlimitedRes, chart.markVolumeBasedRes});
            if (chartStyle()->resourceUseNewStyle)
                DrawInfo(page.info, BackgroundColor);
            else
                DrawInfoClassic(page.info, BackgroundColor);
            page.info.setPen(ToQColor(bound));
            // LayOut reserves Height + 1 pixels for a shown line, and this separator takes the
            // extra one.
            page.info.drawLine(0, top + Height, Owner.InfoWidth(), top + Height);
        }
        if (!drawInfoOnly)
            DrawChartPart(page.chart, minTime, maxTime, bound);
    }
    // A redraw of a time window concerns this line alone. For a whole page the level is set before
    // the sub-line paints, since its indent and its separator colour depend on it.
    if (wholePage) {
        for (TviewerChartLine* subLine : subLines) {
            subLine->level = level + 1;
            subLine->PaintLineOn(page, 0, 0, drawInfoOnly);
        }
    }
    // Drawn after the sub-lines so that it covers the last one's separator with the outer colour.
    // With a line and one sub-line, both 20 high, the separators lie at 20 and 41; HeightWithSub
    // is 41, so this line falls on the second.
    if (level == 0 && !subLines.isEmpty() && (wholePage || drawInfoOnly)) {
        const int bottom = StartY + HeightWithSub - Owner.startY;
        page.info.setPen(ToQColor(chartStyle()->LineBoundColor));
        page.info.drawLine(0, bottom, Owner.InfoWidth(), bottom);
        if (!drawInfoOnly) {
            page.chart.setPen(ToQColor(chartStyle()->LineBoundColor));
            page.chart.drawLine(0, bottom, Owner.PageWidth(), bottom);
        }
    }
}

void TviewerChartLineRessource::DrawChartPart(QPainter& painter, TDateTime minTime,
                                              TDateTime maxTime, TColor bound) {
    const bool wholePage = minTime == 0 && maxTime == 0;
    if (!wholePage) {
        // Widened by 1 / scale at both ends, so that bars and marks right at the edge of the
        // window are still drawn.
        minTime -= 1 / Owner.scale;
        maxTime += 1 / Owner.scale;
    }
    // The calendar is the background and has to come first; bars, frames, strips and marks are
    // painted over it in this order.
    DrawCalendar(painter, origRessource, minTime, maxTime);
    const int top = StartY - Owner.startY;
    if (wholePage) {
        painter.setPen(ToQColor(bound));
        painter.drawLine(0, top + Height, Owner.PageWidth(), top + Height);
    }
    // Centres the bar in the space below the strip. With a line height of 40, a strip of 4 and a
    // bar of 20, (40 - 4 - 20 - 2) / 2 gives 7, so the bar starts at top + 13 and ends 7 above the
    // lower edge.
    const int drawY =
        NearestPixel(
            (GetOneLineHeight() - chartStyle()->ParallelHeight - GetCurrentAGheight() - 2) / 2.0) +
        top + chartStyle()->ParallelHeight + 2;
    for (TviewerChartAG* bar : AGs) {
        const TviewerDataAG* ag = bar->origAG;
        // In a time window, a bar is drawn if its operation overlaps the window, touching ends
        // included. A bar without an operation has no times to compare and appears on whole pages
        // alone.
        if (wholePage || (ag && ag->StartIst <= maxTime && ag->resultEndTime >= minTime))
            bar->DrawAG(painter, drawY,
                        {.minTime = minTime,
                         .maxTime = maxTime,
                         .autoCalcYExpanded = true,
                         .showText = true});
    }
    if (wholePage) {
        if (chartStyle()->resourceGroupFrameSize > 0)
            DrawGroups(painter);
        DrawParallels(painter);
    }
    DrawMarks(painter, minTime, maxTime);
}

// Several bars can share a group, so the groups are collected first and each frame is drawn once.
void TviewerChartLineRessource::DrawGroups(QPainter& painter) {
    QList<const TviewerDataGroup*> groups;
    for (const TviewerChartAG* bar : AGs) {
        const TviewerDataGroup* group = bar->origAG ? bar->origAG->Group() : nullptr;
        // Few groups per line: the list search keeps the order of first appearance.
        if (group && !groups.contains(group))
            groups.append(group);
    }
    for (const TviewerDataGroup* group : groups)
        DrawGroup(painter, *group);
}

void TviewerChartLineRessource::DrawMarks(QPainter& painter, TDateTime minTime, TDateTime maxTime) {
    const bool wholePage = minTime == 0 && maxTime == 0;
    const auto inWindow = [&](TDateTime t) { return wholePage || (t >= minTime && t <= maxTime); };
    if (chartStyle()->markToday && inWindow(Now()))
        DrawToday(painter, -1, clNone);
    // A start of 0 or less means that there is no simulation start to mark.
    const TDateTime simStart = SimulationTimes().simStart;
    if (chartStyle()->markSimstart && simStart > 0 && inWindow(simStart))
        DrawSimstart(painter);
}

void TviewerChartLineRessource::DrawParallels(QPainter& painter) {
    // Repeated from PaintLine because the door's ShowBar calls this method directly.
    if (!showLineFilter || !origRessource)
        return;
    TviewerDataRessource& resource = *origRessource;
    const bool volumeBased = resource.capaType == TRessourceCapacityType::rctVolumeBased;
    const TviewerDataParallelAGList& records =
        IsAllocationChart(Owner) ? resource.AllocParallelAGs : resource.ParallelAGs;
    const int pageWidth = Owner.PageWidth();
    const int top = StartY - Owner.startY + 1;
    for (const TviewerDataParallelAG* record : records) {
        // One operation at a time is no overlap and gets no strip.
        if (record->parallelAG <= 1)
            continue;
        const int x1 = Owner.DateTimeToX(record->leftTime) - Owner.startX;
        const int x2 = Owner.DateTimeToX(record->rightTime) - Owner.startX;
        if (x2 < 0 || x1 > pageWidth)
            continue;
        // A volume-based resource treated as multi-capacity is judged by its rounded used volume,
        // others by the number of parallel operations. The quantity is read at the record's left
        // end and holds for the whole strip.
        const TviewerStripCase strip{
            resource.capaType == TRessourceCapacityType::rctUnlimitedCapacity,
            volumeBased && !resource.volumeAsMultiCapa,
            volumeBased && resource.volumeAsMultiCapa ? NearestPixel(record->usedVolume)
                                                      : record->parallelAG,
            resource.GetQuantityForTime(record->leftTime)};
        painter.fillRect(x1, top, x2 - x1, chartStyle()->ParallelHeight,
                         ToQColor(ParallelStripColor(chartStyle(), strip)));
    }
}

// The frame spans the group's time horizontally, but takes its height from the bar of the group's
// first operation on this line. Without such a bar there is no frame.
void TviewerChartLineRessource::DrawGroup(QPainter& painter, const TviewerDataGroup& aGroup) {
    const TviewerDataAG* first = aGroup.firstAG();
    if (!first || (aGroup.basedOnFirstResOnly && first->MainResource() != origRessource))
        return;
    const TviewerChartAGLink* firstBar =
        first->views.Bars(ViewFamily()).GetItemByRessource(origRessource);
    const auto* bar = dynamic_cast<const TviewerChartAGRessource*>(firstBar);
    // The bar found for this resource may sit on a line of another chart in the same view family.
    if (!bar || bar->owner != this)
        return;
    const int x1 = Owner.DateTimeToX(aGroup.StartIst()) - Owner.startX;
    const int x2 = Owner.DateTimeToX(aGroup.StopIst()) - Owner.startX;
    if (x2 < 0 || x1 > Owner.PageWidth())
        return;
    const bool startOrder = const_cast<TviewerDataGroup&>(aGroup).hasStartOrder();
    QPen pen(ToQColor(startOrder ? chartStyle()->GroupFrameStartOrderColor
                                 : chartStyle()->GroupFrameColor));
    pen.setWidth(chartStyle()->resourceGroupFrameSize);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(x1, bar->StartY, x2 - x1, bar->StopY - bar->StartY);
}

// The first case that applies wins: highlight, target mark, marked title, locked resource, then
// the given background. Reading the highlight clears it, so this must be called once per painting,
// as FillTitleCell does.
TColor TviewerChartLineRessource::CellColor(TColor bgColor) const {
    auto& chart = static_cast<TviewerChartRessource&>(Owner);
    if (chart.highlightResource && chart.highlightResource == origRessource) {
        chart.highlightResource = nullptr; // shown once
        return highlightColor;
    }
    if (const auto mark = chart.targetMarks.constFind(origRessource);
        mark != chart.targetMarks.cend())
        return *mark;
    if (chart.TitleMarked(*origRessource))
        return markedColor;
    if (origRessource->Locked)
        return chartStyle()->LockedResourceColor;
    return bgColor;
}

TviewerChartLineRessource::TitleCell TviewerChartLineRessource::FillTitleCell(QPainter& painter,
                                                                              TColor bgColor) {
    const TColor cell = CellColor(bgColor);
    const int top = StartY - Owner.startY;
    painter.fillRect(0, top, Owner.InfoWidth(), Height, ToQColor(cell));
    const int textHeight = painter.fontMetrics().height();
    // Centred in the default line height, not in Height, so the text of a taller line stays at its
    // top. With 20 and a text 14 high it starts 3 below the line's top.
    return {cell, top + NearestPixel((Owner.defaultLineHeight - textHeight) / 2.0)};
}

void TviewerChartLineRessource::DrawInfo(QPainter& painter, TColor bgColor) {
    if (!showLineFilter || !origRessource)
        return;
    const TviewerDataRessource& resource = *origRessource;
    const auto [cell, textY] = FillTitleCell(painter, bgColor);
    // Sub-lines are indented by level: a subSpace of 15 at level 2 starts the first column at 40.
    int x = chartStyle()->subSpace * level + 10;
    const TviewerResourceTitleConfigList& columns = chartStyle().resourceTitleElems();
    const TviewerPropertyFormat propertyFormat =
        TviewerPropertyFormat::ForScreen(*chartStyle(), chartStyle().simulation());
    for (int i = 0; i < columns.Count(); ++i) {
        const TviewerResourceTitleConfig& column = columns.Items(i);
        switch (column.columnProperty) {
        case TviewerExportPropertyResource::vepResCapa:
            if (resource.maxParallels > 1 || chartStyle()->resourceShowCapaAlways)
                DrawCapacityBox(painter, x, column.width, textY, column.alignment,
                                QString::number(resource.Anzahl),
                                CapacityBoxColors(chartStyle(), resource));
            break;
        case TviewerExportPropertyResource::vepResMDE:
            if (resource.MDEflag) {
                // A flag without a colour of its own takes the cell's, and the text colour is
                // chosen to contrast with whichever is used.
                const TColor flag =
                    resource.MDEflag->Color == clNone ? cell : resource.MDEflag->Color;
                DrawTitleText(painter, resource.MDEflag->Name, x, 0, flag, ContrastTextColor(flag),
                              static_cast<int>(column.alignment), column.width);
            }
            break;
        default:
            DrawTitleText(painter, resource.ExportProperty(column, propertyFormat), x, 0, cell,
                          column.color, static_cast<int>(column.alignment), column.width);
        }
        // Advances even when a column drew nothing, so the cells stay in line from row to row.
        // PaintInfoHead steps by the same sum, and the two must change together.
        x += column.width + chartStyle()->resourceCellSpacing;
    }
}

void TviewerChartLineRessource::DrawInfoClassic(QPainter& painter, TColor bgColor) {
    if (!showLineFilter || !origRessource)
        return;
    const TviewerDataRessource& resource = *origRessource;
    const auto [cell, textY] = FillTitleCell(painter, bgColor);
    if (resource.maxParallels > 1)
        // The count at x 9.
        DrawCapacityBox(painter, 6, 0, textY, TAlignment::taLeftJustify,
                        QString::number(resource.Anzahl), ClassicCapacityBoxColors(resource));
    QString title = resource.name;
    // 100 is the normal case and stays unmentioned; 85.4 adds " (85 %)" to the name.
    if (resource.Leistungsgrad != 100)
        title += QStringLiteral(" (%1 %)").arg(NearestPixel(resource.Leistungsgrad));
    painter.setPen(ToQColor(clBlack));
    // A fixed start leaves room for the count on the left, whether or not one was drawn. The level
    // plays no part in this style.
    DrawTextAt(painter, 30, textY, title);
}
