#include "views/capacity/chartAnalyse.h"

#include "data/calendar/dataCalendar.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "views/calendarHead.h"
#include "views/lineBackground.h"
#include "views/mainWindowLink.h"
#include "views/paintStyle.h"
#include "views/timeAxis.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

constexpr int percentFontSize = 7;
constexpr double heightTolerance = 0.001;

bool IsVolumeBased(const TviewerDataRessource& resource) {
    return resource.capaType == TRessourceCapacityType::rctVolumeBased;
}

double AvailableHours(const TviewerChartColumn& column) {
    return column.origAnalyse ? column.origAnalyse->AvailTime * 24 : 0;
}

} // namespace

// --- Column ---------------------------------------------------------------------------------

double TviewerChartColumn::LoadOf(const TviewerAnalyseResource& analyse, bool useTotalTime) {
    const TviewerDataRessource* resource = analyse.origResource;
    if (resource && IsVolumeBased(*resource) && !resource->volumeAsMultiCapa)
        return analyse.loadVolume;
    return useTotalTime ? analyse.loadTotal : analyse.loadAvail;
}

void TviewerChartColumn::TakeAnalyse(std::unique_ptr<TviewerAnalyseResource> analyse,
                                     bool useTotalTime) {
    ownedAnalyse_ = std::move(analyse);
    origAnalyse = ownedAnalyse_.get();
    SetHeightFromAnalyse(useTotalTime);
}

void TviewerChartColumn::ReferAnalyse(TviewerAnalyseResource* analyse, bool useTotalTime) {
    ownedAnalyse_.reset();
    origAnalyse = analyse;
    SetHeightFromAnalyse(useTotalTime);
}

void TviewerChartColumn::ResetOwnedAnalyse() {
    if (!ownedAnalyse_)
        return;
    ownedAnalyse_.reset();
    origAnalyse = nullptr;
    heightPercent = heightPercentUncut = 0;
}

void TviewerChartColumn::SetHeightFromAnalyse(bool useTotalTime) {
    heightPercentUncut = origAnalyse ? LoadOf(*origAnalyse, useTotalTime) : 0;
    heightPercent =
        std::min<double>(heightPercentUncut, owner->chartStyle()->analyseColumnMaxHeight);
}

// --- Line -----------------------------------------------------------------------------------

TviewerChartLineAnalyse::TviewerChartLineAnalyse(TviewerChartAnalyse& ownerList,
                                                 TviewerDataRessource& resource)
    : TviewerChartLineRessource(ownerList, resource) {
    expanded = true;
}

TviewerChartAnalyse& TviewerChartLineAnalyse::Chart() const {
    return static_cast<TviewerChartAnalyse&>(Owner);
}

double TviewerChartLineAnalyse::PixelsPerPercent(const TviewerChartColumn& column) const {
    if (Chart().expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime)
        return AvailableHours(column) / 100 / Chart().HoursPerPixel;
    return chartStyle()->analysePixelPerPercent;
}

int TviewerChartLineAnalyse::LoadRight(const TviewerChartColumn& column) const {
    if (Chart().expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime)
        return column.stopX - NearestPixel(0.3 * chartStyle()->analyseColumnWidth);
    return column.stopX;
}

int TviewerChartLineAnalyse::ColumnTop(const TviewerChartColumn& column) const {
    return Bottom() - NearestPixel(PixelsPerPercent(column) * column.heightPercent);
}

TColor TviewerChartLineAnalyse::ColumnColor(const TviewerChartColumn& column) const {
    const TviewerAnalyseResource* analyse = column.origAnalyse;
    const bool volumeOnly = IsVolumeBased(*origRessource) && !origRessource->volumeAsMultiCapa;
    const double maximum = chartStyle()->analyseColumnMaxHeight + heightTolerance;
    bool overMaximum = false;
    if (analyse) {
        overMaximum = volumeOnly ? analyse->loadVolume > maximum
                                 : analyse->loadAvail > maximum ||
                                       (Chart().useTotalTime && analyse->loadTotal > maximum);
    }
    const TviewerDataZuAbschlagList* factory = Owner.data().Betriebskalender.get();
    return AnalyseColumnColor(
        chartStyle(),
        {.heightPercent = column.heightPercent,
         .overMaximum = overMaximum,
         .volumeLimits = IsVolumeBased(*origRessource),
         .expandedUniform = expanded && chartStyle()->analyseUseExpandedUniformColor,
         .from = column.startTime,
         .till = column.stopTime,
         .inactiveStart =
             factory &&
             const_cast<TviewerDataZuAbschlagList*>(factory)->IsInactiveTime(column.startTime),
         .lineBackground =
             BackgroundColor == clNone ? chartStyle()->DefaultBackgroundColor : BackgroundColor});
}

bool TviewerChartLineAnalyse::ColumnOnPage(const TviewerChartColumn& column) const {
    const int right = expanded ? column.stopX : column.stopX + chartStyle()->analyseColumnSpace;
    return right >= Owner.startX && column.startX <= Owner.startX + Owner.PageWidth();
}

void TviewerChartLineAnalyse::PaintLine(TviewerPagePainters& page, TDateTime minTime,
                                        TDateTime maxTime, bool drawInfoOnly) {
    if (!showLineFilter || !origRessource || !Owner.LineMeetsPage(*this, Height))
        return;
    TviewerChartLineRessource::PaintLine(page, minTime, maxTime, drawInfoOnly);
    if (drawInfoOnly)
        return;
    QPainter& painter = page.chart;
    if (expanded && Chart().expandedMode == TviewerAnalyseExpandedMode::vamWorkloadOnly)
        DrawLimitLines(painter);
    for (const std::unique_ptr<TviewerChartColumn>& column : columns) {
        if (!ColumnOnPage(*column))
            continue;
        DrawColumn(painter, *column);
        DrawColumnMarks(painter, *column);
    }
}

void TviewerChartLineAnalyse::DrawLimitLines(QPainter& painter) {
    const bool volume = IsVolumeBased(*origRessource);
    QPen dashed(ToQColor(chartStyle()->LineBoundColor));
    dashed.setStyle(Qt::DashLine);
    painter.setPen(dashed);
    for (int limit : {volume ? chartStyle()->analyseLimit1Volume : chartStyle()->analyseLimit1,
                      volume ? chartStyle()->analyseLimit2Volume : chartStyle()->analyseLimit2}) {
        const int y = Bottom() - limit * chartStyle()->analysePixelPerPercent;
        if (y > StartY && y < Bottom())
            painter.drawLine(0, y - Owner.startY, Owner.PageWidth(), y - Owner.startY);
    }
}

void TviewerChartLineAnalyse::DrawColumnMarks(QPainter& painter, const TviewerChartColumn& column) {
    const TviewerAnalyseResource* analyse = column.origAnalyse;
    if (!analyse)
        return;
    const auto inside = [&](TDateTime t) { return t > analyse->from && t < analyse->till; };
    if (chartStyle()->markToday && inside(Now()))
        DrawToday(painter, column.startX, clNone);
    const TDateTime simStart = SimulationTimes().simStart;
    if (chartStyle()->markSimstart && simStart > 0 && inside(simStart))
        DrawToday(painter, column.startX, chartStyle()->SimstartColor);
}

void TviewerChartLineAnalyse::DrawColumn(QPainter& painter, const TviewerChartColumn& column) {
    const TColor color = ColumnColor(column);
    const int dx = Owner.startX;
    const int bottom = Bottom() - Owner.startY;
    const int width = chartStyle()->analyseColumnWidth;
    painter.setPen(QPen(Qt::black));
    const auto box = [&](TColor fill, int x1, int y1, int x2, int y2) {
        painter.setBrush(ToQColor(fill));
        DrawFramedRect(painter, x1 - dx, y1, x2 - dx, y2);
    };
    if (!expanded) {
        const int agHeight =
            chartStyle()->AGHeight * (chartStyle()->analyseShowAvailableHours ? 2 : 1);
        const int top = StartY - Owner.startY + chartStyle()->ParallelHeight + 2;
        box(color, column.startX, top, column.stopX + chartStyle()->analyseColumnSpace,
            top + agHeight);
    } else if (Chart().expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime) {
        box(BackgroundColor, column.startX + NearestPixel(0.5 * width),
            bottom - NearestPixel(AvailableHours(column) / Chart().HoursPerPixel),
            column.stopX + NearestPixel(0.2 * width), bottom);
        box(color, column.startX, ColumnTop(column) - Owner.startY, LoadRight(column), bottom);
    } else {
        box(color, column.startX, ColumnTop(column) - Owner.startY, column.stopX, bottom);
    }
    DrawOrderStatus(painter, column);
    DrawTexts(painter, column, color);
}

void TviewerChartLineAnalyse::DrawOrderStatus(QPainter& painter, const TviewerChartColumn& column) {
    const TviewerAnalyseResource* analyse = column.origAnalyse;
    const double h = column.heightPercent;
    if (!chartStyle()->analyseShowOrderStatus || !expanded || h <= 0 || !analyse ||
        analyse->BusyTime <= 0)
        return;
    const int offers = static_cast<int>(std::trunc(h * analyse->BusyOffer / analyse->BusyTime));
    const int unconfirmed = static_cast<int>(std::trunc(analyse->BusyFV / analyse->BusyTime * h));
    const double perPercent = PixelsPerPercent(column);
    const int bottom = Bottom() - Owner.startY;
    const auto y = [&](double percent) { return bottom - NearestPixel(perPercent * percent); };
    painter.setPen(QPen(Qt::black));
    const auto box = [&](TColor fill, double fromPercent, double toPercent) {
        painter.setBrush(ToQColor(fill));
        DrawFramedRect(painter, column.startX - Owner.startX, y(fromPercent),
                       LoadRight(column) - Owner.startX, y(toPercent));
    };
    if (offers > 0)
        box(chartStyle()->OfferOrdersColor, h, h - offers);
    if (unconfirmed > 0)
        box(chartStyle()->OrderUnconfirmedColor, h - offers, h - offers - unconfirmed);
}

void TviewerChartLineAnalyse::DrawTexts(QPainter& painter, const TviewerChartColumn& column,
                                        TColor color) {
    const bool showExpanded = expanded && chartStyle()->analyseShowPercentExpanded;
    const bool showFolded = !expanded && chartStyle()->analyseShowPercentColapsed;
    if (!(showExpanded || showFolded) ||
        !(chartStyle()->analyseShowPercentZero || column.heightPercentUncut > 0))
        return;
    const TFontSize font(painter, percentFontSize);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString percent = QString::number(NearestPixel(column.heightPercentUncut));
    const QString hours = chartStyle()->analyseShowAvailableHours
                              ? QString::number(NearestPixel(AvailableHours(column)))
                              : QString();
    const int textHeight = Chart().percentTextHeight;
    if (showExpanded) {
        painter.setPen(QPen(Qt::black));
        int top = ColumnTop(column);
        if (Chart().expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime &&
            column.heightPercent <= 100)
            top = Bottom() - NearestPixel(AvailableHours(column) / Chart().HoursPerPixel);
        int y = top - Owner.startY - textHeight - 4;
        const auto centred = [&](const QString& text) {
            return NearestPixel((column.startX + column.stopX - metrics.horizontalAdvance(text)) /
                                2.0) -
                   Owner.startX;
        };
        if (!hours.isEmpty()) {
            DrawTextAt(painter, centred(hours), y, hours);
            y -= textHeight;
        }
        DrawTextAt(painter, centred(percent), y, percent);
        return;
    }
    painter.setPen(ToQColor(ContrastTextColor(color)));
    const int x = NearestPixel((column.startX + column.stopX + chartStyle()->analyseColumnSpace -
                                metrics.horizontalAdvance(percent)) /
                               2.0) -
                  Owner.startX;
    const int y = NearestPixel((chartStyle()->AGHeight - textHeight) / 2.0) + StartY -
                  Owner.startY + chartStyle()->ParallelHeight + 4;
    DrawTextAt(painter, x, y, percent);
    if (!hours.isEmpty())
        DrawTextAt(painter, x, y + chartStyle()->AGHeight, hours);
}

int TviewerChartLineAnalyse::GetColumnIndexByPos(int PosX, int PosY) const {
    const int space = expanded ? 0 : chartStyle()->analyseColumnSpace;
    const auto found = std::partition_point(columns.begin(), columns.end(),
                                            [&](const auto& c) { return c->stopX + space < PosX; });
    if (found == columns.end() || PosX < (*found)->startX)
        return -1;
    const TviewerChartColumn& column = **found;
    bool hit = false;
    if (expanded) {
        hit = PosY >= ColumnTop(column) && PosY <= Bottom();
    } else {
        const int dlh = Owner.defaultLineHeight;
        hit = StartY + (dlh - chartStyle()->AGHeight) / 2.0 < PosY &&
              PosY < StartY + (dlh + chartStyle()->AGHeight) / 2.0;
    }
    return hit ? static_cast<int>(found - columns.begin()) : -1;
}

// --- Chart ----------------------------------------------------------------------------------

TviewerChartAnalyse::TviewerChartAnalyse(TviewerData& data, const TviewerChartStyle& style,
                                         QImage* useCalcChart, double setScale,
                                         bool aIsInDividedView)
    : TviewerChartRessource(data, style, useCalcChart, setScale,
                            aIsInDividedView ? TviewerChartKind::vckAnalyseDivided
                                             : TviewerChartKind::vckAnalyse),
      isInDividedView(aIsInDividedView), expandedMode(chartStyle()->analyseExpandedMode) {}

TviewerAnalyseAxis TviewerChartAnalyse::Axis() const {
    return {analyseTimemode, analyseStart, analyseStop, chartStyle()->analyseColumnWidth,
            chartStyle()->analyseColumnSpace};
}

int TviewerChartAnalyse::DateTimeToX(TDateTime searchTime) const {
    return isInDividedView ? TviewerChartRessource::DateTimeToX(searchTime)
                           : Axis().DateTimeToX(searchTime);
}

TDateTime TviewerChartAnalyse::XToDateTime(int searchX) const {
    return isInDividedView ? TviewerChartRessource::XToDateTime(searchX)
                           : Axis().XToDateTime(searchX);
}

void TviewerChartAnalyse::InitTimeScale() {
    Clear();
    percentTextHeight = 0;
    if (chartStyle()->analyseShowPercentExpanded) {
        QFont font;
        font.setPointSize(percentFontSize);
        percentTextHeight = QFontMetrics(font).height() + 3;
    }
    defaultLineHeight = chartStyle()->DefaultLineHeight +
                        (chartStyle()->analyseShowAvailableHours ? chartStyle()->AGHeight : 0);
    HoursPerPixel = HoursPerPixelFor(analyseTimemode, chartStyle()->analyseHoursPerPixel);
}

void TviewerChartAnalyse::SetLineHeights(TviewerChartLineAnalyse& line) {
    const bool timeMode = expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime;
    int height =
        timeMode ? line.maxHeightTimeAndPercent + 10
                 : NearestPixel(chartStyle()->analysePixelPerPercent * line.maxHeightPercent) + 10;
    height += percentTextHeight * (chartStyle()->analyseShowAvailableHours ? 2 : 1);
    if (timeMode)
        line.expandedWorkloadAndTimeHeight = height;
    expandedLineHeight = std::max(expandedLineHeight, height);
}

void TviewerChartAnalyse::CreateLines() {
    if (isInDividedView) {
        CreateLines(filterAG);
        return;
    }
    analyseTimemode = analysis_ ? analysis_->usedTimemode : chartStyle()->analyseTimeMode;
    const TviewerAnalyseResourceList* first =
        analysis_ && analysis_->Count() > 0 ? (*analysis_)[0] : nullptr;
    // The axis counts whole periods from a period start: a week from its Monday.
    analyseStart =
        PeriodStart(analyseTimemode, first && first->Count() > 0 ? (*first)[0]->from : Now());
    filterAG = nullptr;
    InitTimeScale();
    expandedLineHeight = 0;
    const int pitch = chartStyle()->analyseColumnWidth + chartStyle()->analyseColumnSpace;
    for (int r = 0; analysis_ && r < analysis_->Count(); ++r) {
        TviewerAnalyseResourceList& results = *(*analysis_)[r];
        TviewerDataRessource* resource = results.origResource;
        if (!resource || !ResourceGetsLine(*resource, true))
            continue;
        auto line = std::make_unique<TviewerChartLineAnalyse>(*this, *resource);
        line->DisplayOrder = resource->DisplayLine;
        for (int k = 0; k < results.Count(); ++k) {
            TviewerAnalyseResource* result = results[k];
            auto column = std::make_unique<TviewerChartColumn>(line.get());
            column->startTime = result->from;
            column->stopTime = result->till;
            column->ReferAnalyse(result, useTotalTime);
            column->startX =
                (k + 1) * chartStyle()->analyseColumnSpace + k * chartStyle()->analyseColumnWidth;
            column->stopX = column->startX + chartStyle()->analyseColumnWidth;
            line->maxHeightPercent = std::max(line->maxHeightPercent, column->heightPercent);
            const double hours = result->AvailTime * 24;
            const double load = column->heightPercent;
            line->maxHeightTimeAndPercent =
                std::max(line->maxHeightTimeAndPercent,
                         NearestPixel(load > 100 ? hours * load / 100 / HoursPerPixel
                                                 : hours / HoursPerPixel));
            line->columns.push_back(std::move(column));
        }
        SetLineHeights(*line);
        lines.Add(std::move(line));
    }
    if (showUpperRes == TviewerShowWorkCenters::vswShowHierarchy)
        SetSubLines();
    const bool startExpanded = chartStyle()->analyseStartExpanded &&
                               expandedMode == TviewerAnalyseExpandedMode::vamWorkloadOnly;
    for (TviewerChartLine* line : lines) {
        line->expanded = startExpanded;
        line->Height = line->HeightWithSub = startExpanded ? expandedLineHeight : defaultLineHeight;
    }
    const auto* firstLine =
        lines.IsEmpty() ? nullptr : static_cast<TviewerChartLineAnalyse*>(lines[0]);
    if (firstLine && !firstLine->columns.empty()) {
        analyseStop = firstLine->columns.back()->stopTime;
        totalWidth = pitch * (static_cast<int>(firstLine->columns.size()) + 2);
    } else {
        analyseStop = analyseStart;
        totalWidth = 0;
    }
    SortLines();
}

void TviewerChartAnalyse::SetTimemodeByScale() {
    analyseTimemode = TimemodeForZoom(currZoom);
}

void TviewerChartAnalyse::CreateLines(TviewerDataAG* aFilterAG) {
    SetTimemodeByScale();
    InitTimeScale();
    filterAG = aFilterAG;
    expandedLineHeight = chartStyle()->resourceSplittedCapaStandardHeight;
    expandedMode = chartStyle()->resourceSplittedCapaExpandedMode;
    if (!filterAG)
        return;
    QList<TviewerDataRessource*> resources = filterAG->RessourceMaschine().ToList();
    const TviewerDataAuftrag* order = filterAG->Auftrag();
    if (chartStyle()->resourceSplittedCapaSelectResMode ==
            TviewerAnalyseSplittedResSelectMode::varsWholeOrder &&
        order) {
        QSet<const TviewerDataRessource*> seen(resources.begin(), resources.end());
        for (const TviewerDataAG* ag : order->AGs()) {
            for (TviewerDataRessource* resource : ag->RessourceMaschine()) {
                if (!seen.contains(resource)) {
                    seen.insert(resource);
                    resources.append(resource);
                }
            }
        }
    }
    const TviewerData& plan = data();
    analyseStart = PeriodStart(analyseTimemode, plan.minAGStart);
    analyseStop = plan.maxAGEnd;
    const bool expand = chartStyle()->resourceSplittedCapaExpandLine;
    for (int i = 0; i < resources.size(); ++i) {
        TviewerDataRessource& resource = *resources[i];
        if (!ResourceGetsLine(resource, false))
            continue;
        auto line = std::make_unique<TviewerChartLineAnalyse>(*this, resource);
        line->DisplayOrder = i;
        line->expanded = expand;
        line->Height = line->HeightWithSub = expand ? expandedLineHeight : defaultLineHeight;
        line->expandedWorkloadAndTimeHeight = expandedLineHeight;
        for (TDateTime start = analyseStart; start <= plan.maxAGEnd;
             start = NextPeriodStart(analyseTimemode, start)) {
            auto column = std::make_unique<TviewerChartColumn>(line.get());
            column->startTime = start;
            column->stopTime = PeriodEnd(analyseTimemode, start);
            column->startX = DateTimeToX(start);
            column->stopX = DateTimeToX(column->stopTime) - chartStyle()->analyseColumnSpace + 1;
            line->columns.push_back(std::move(column));
        }
        if (!line->columns.empty())
            analyseStop = line->columns.back()->stopTime;
        lines.Add(std::move(line));
    }
    RecalcLineStart(0);
}

void TviewerChartAnalyse::ReCreate(double setScale) {
    TviewerChartRessource::ReCreate(setScale);
    if (isInDividedView) {
        TviewerDataAG* ag = filterAG;
        CreateLines(ag);
    }
}

void TviewerChartAnalyse::PreparePage() {
    if (!isInDividedView)
        return;
    for (TviewerChartLine* line : lines) {
        auto& analyseLine = static_cast<TviewerChartLineAnalyse&>(*line);
        if (!analyseLine.origRessource || !LineMeetsPage(analyseLine, analyseLine.Height))
            continue;
        for (std::unique_ptr<TviewerChartColumn>& column : analyseLine.columns) {
            if (column->origAnalyse || column->stopX + chartStyle()->analyseColumnSpace < startX ||
                column->startX > startX + PageWidth())
                continue;
            column->TakeAnalyse(std::make_unique<TviewerAnalyseResource>(analyseLine.origRessource,
                                                                         column->startTime,
                                                                         column->stopTime, 0, true),
                                useTotalTime);
        }
    }
}

void TviewerChartAnalyse::ResetAllOwnedOrigAnalyse() {
    for (TviewerChartLine* line : lines) {
        for (std::unique_ptr<TviewerChartColumn>& column :
             static_cast<TviewerChartLineAnalyse*>(line)->columns)
            column->ResetOwnedAnalyse();
    }
}

int TviewerChartAnalyse::ExpandedHeightOf(const TviewerChartLineAnalyse& line) const {
    return expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime
               ? line.expandedWorkloadAndTimeHeight
               : expandedLineHeight;
}

void TviewerChartAnalyse::ExpandLine(int lineIndex, bool aRedraw,
                                     TviewerExpandStatus aNewExpandStatus) {
    auto& line = static_cast<TviewerChartLineAnalyse&>(*lines[lineIndex]);
    line.expanded = NewExpandState(line.expanded, aNewExpandStatus);
    line.Height = line.HeightWithSub = line.expanded ? ExpandedHeightOf(line) : defaultLineHeight;
    RecalcLineStart(lineIndex);
    if (aRedraw)
        DrawChart();
}

void TviewerChartAnalyse::ExpandAllLines(bool expand) {
    for (TviewerChartLine* line : lines) {
        line->expanded = expand;
        line->Height = line->HeightWithSub = expand ? expandedLineHeight : defaultLineHeight;
    }
    RecalcLineStart(0);
    DrawChart();
}

void TviewerChartAnalyse::SetSegmentLevel() {
    if (isInDividedView) {
        TviewerChartRessource::SetSegmentLevel();
        return;
    }
    using enum TviewerAnalyseTimemode;
    using enum TviewerCalendarLevel;
    switch (analyseTimemode) {
    case atmWeek:
        upperSegmentLevel = vclMonth;
        lowerSegmentLevel = vclWeek;
        break;
    case atmMonth:
        upperSegmentLevel = vclYear;
        lowerSegmentLevel = vclMonth;
        break;
    case atmDay:
        upperSegmentLevel = vclWeek;
        lowerSegmentLevel = vclDay;
        break;
    case atmHour:
        break;
    }
}

void TviewerChartAnalyse::PaintCalendar(QPainter& painter) {
    if (isInDividedView || !ShiftBasedCalendarHead(chartStyle())) {
        TviewerChartRessource::PaintCalendar(painter);
        return;
    }
    DrawColumnLabels(painter);
}

void TviewerChartAnalyse::DrawColumnLabels(QPainter& painter) {
    if (lines.IsEmpty())
        return;
    const auto& first = static_cast<const TviewerChartLineAnalyse&>(*lines[0]);
    const QString today =
        ClassicDateLabel(Now(), chartStyle()->dateMode, chartStyle()->dateModeShowKW);
    const int pitch = chartStyle()->analyseColumnWidth + chartStyle()->analyseColumnSpace;
    const int step = (painter.fontMetrics().horizontalAdvance(today) + 5) / pitch;
    painter.setPen(QPen(Qt::black));
    for (std::size_t k = 0; k < first.columns.size(); k += step + 1) {
        const TviewerChartColumn& column = *first.columns[k];
        DrawTextAt(painter, column.startX - startX, 5,
                   ClassicDateLabel(column.startTime, chartStyle()->dateMode,
                                    chartStyle()->dateModeShowKW));
    }
}

void TviewerChartAnalyse::MarkTitlesOf(const TviewerChartLineAnalyse& line) {
    const TviewerDataRessource* clicked = line.origRessource;
    markedResources_.clear();
    if (!clicked)
        return;
    if (clicked->lowerResList().isEmpty()) {
        markedResources_.append(clicked);
    } else {
        for (const TviewerDataRessource* lower : clicked->lowerResList())
            markedResources_.append(lower);
    }
    DrawInfo();
}

void TviewerChartAnalyse::UnmarkTitles() {
    if (markedResources_.isEmpty())
        return;
    markedResources_.clear();
    DrawInfo();
}
