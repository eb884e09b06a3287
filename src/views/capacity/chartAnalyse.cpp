/*
 * Builds and paints the capacity-analysis chart: a line per resource, a column per period, the
 * load in percent as the column's height. CreateLines chooses the periods and resources and sets
 * the line heights; columns are made on first use and then kept by their line. In its own tab the
 * chart reads its loads from analysis_ and gives each period the same width. In the divided view
 * each column owns the analysis of its period, and x follows the time scale of the base chart. The
 * periods, the time mode and HoursPerPixel must therefore stand before the first column is made.
 */
#include "views/capacity/chartAnalyse.h"

#include "data/calendar/dataCalendar.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "views/head/calendarHead.h"
#include "views/head/timeAxis.h"
#include "views/lines/lineBackground.h"
#include "views/mainWindowLink.h"
#include "views/paintStyle.h"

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

// AvailTime is in days, hence the factor 24; a column without an analysis has 0 hours.
double AvailableHours(const TviewerChartColumn& column) {
    return column.origAnalyse ? column.origAnalyse->AvailTime * 24 : 0;
}

} // namespace

// --- Column ---------------------------------------------------------------------------------

double TviewerChartColumn::LoadOf(const TviewerAnalyseResource& analyse, bool useTotalTime) {
    const TviewerDataRessource* resource = analyse.origResource;
    // A volume-based resource that is not treated as multi-capacity is measured by its volume
    // alone, whatever useTotalTime says.
    if (resource && IsVolumeBased(*resource) && !resource->volumeAsMultiCapa)
        return analyse.loadVolume;
    return useTotalTime ? analyse.loadTotal : analyse.loadAvail;
}

void TviewerChartColumn::TakeAnalyse(std::unique_ptr<TviewerAnalyseResource> analyse,
                                     bool useTotalTime) {
    ownedAnalyse_ = std::move(analyse);
    // Readers use origAnalyse whether the column owns the analysis or only refers to one, so both
    // ways of setting it must keep this pointer up to date.
    origAnalyse = ownedAnalyse_.get();
    SetHeightFromAnalyse(useTotalTime);
}

void TviewerChartColumn::ReferAnalyse(TviewerAnalyseResource* analyse, bool useTotalTime) {
    // Frees the column's own analysis first, so the pointer passed in must not be that one. The
    // analysis referred to has to outlive the column.
    ownedAnalyse_.reset();
    origAnalyse = analyse;
    SetHeightFromAnalyse(useTotalTime);
}

void TviewerChartColumn::SetHeightFromAnalyse(bool useTotalTime) {
    // The uncut value is kept for the texts, the capped one for the drawing: with
    // analyseColumnMaxHeight at 200, a load of 350 is drawn as high as 200 and labelled 350.
    heightPercentUncut = origAnalyse ? LoadOf(*origAnalyse, useTotalTime) : 0;
    heightPercent =
        std::min<double>(heightPercentUncut, owner->chartStyle()->analyseColumnMaxHeight);
}

// --- Line -----------------------------------------------------------------------------------

TviewerChartLineAnalyse::TviewerChartLineAnalyse(TviewerChartAnalyse& ownerList,
                                                 TviewerDataRessource& resource,
                                                 TviewerAnalyseResourcePeriods* loads)
    : TviewerChartLineRessource(ownerList, resource), loads_(loads) {
    // A starting value only: both CreateLines set the final state after the line is made.
    expanded = true;
}

TviewerChartAnalyse& TviewerChartLineAnalyse::Chart() const {
    // The cast holds because the constructor takes nothing but a TviewerChartAnalyse as owner.
    return static_cast<TviewerChartAnalyse&>(Owner);
}

int TviewerChartLineAnalyse::ColumnCount() const {
    return Chart().Periods().Count();
}

const TviewerChartColumn& TviewerChartLineAnalyse::Column(int k) const {
    // The lookup adds an empty pointer for a new k, which is filled at once. The map holds
    // pointers, so a returned reference stays valid while further columns are made, until
    // ForgetOwnedColumns or the end of the line.
    std::unique_ptr<TviewerChartColumn>& column = columns_[k];
    if (!column)
        column = MakeColumn(k);
    return *column;
}

std::unique_ptr<TviewerChartColumn> TviewerChartLineAnalyse::MakeColumn(int k) const {
    const TviewerChartAnalyse& chart = Chart();
    auto column = std::make_unique<TviewerChartColumn>(this);
    column->startTime = chart.Periods().From(k);
    column->stopTime = chart.Periods().Till(k);
    // The x extent is stored, not derived on each use, so a change of scale needs new columns.
    column->startX = chart.ColumnStartX(k);
    column->stopX = chart.ColumnStopX(k);
    // With loads from the tab's analysis the column only refers to its period's entry. Without
    // them it makes an analysis of its own for the period and owns it.
    if (loads_)
        column->ReferAnalyse(&loads_->At(k), chart.useTotalTime);
    else
        column->TakeAnalyse(std::make_unique<TviewerAnalyseResource>(
                                origRessource, column->startTime, column->stopTime, 0, true),
                            chart.useTotalTime);
    return column;
}

const TviewerChartColumn* TviewerChartLineAnalyse::ColumnAtTime(TDateTime time) const {
    const TviewerAnalysePeriods& periods = Chart().Periods();
    const int k = periods.IndexOf(time);
    // The end of a period is exclusive: a time on the border belongs to the next column, and a
    // time outside the periods has none.
    if (k < 0 || time < periods.From(k) || time >= periods.Till(k))
        return nullptr;
    return &Column(k);
}

void TviewerChartLineAnalyse::ForgetOwnedColumns() {
    // Columns that refer to the tab's analysis stay. Those removed here are made anew, with a new
    // analysis, by the next call of Column.
    std::erase_if(columns_, [](const auto& made) { return made.second->ownsAnalyse(); });
}

double TviewerChartLineAnalyse::PixelsPerPercent(const TviewerChartColumn& column) const {
    // In this mode 100 % is as high as the available hours: 40 hours at 0.5 hours per pixel make
    // 80 pixels, so 0.8 pixels per percent. The scale therefore differs from column to column.
    if (Chart().expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime)
        return AvailableHours(column) / 100 / Chart().HoursPerPixel;
    return chartStyle()->analysePixelPerPercent;
}

int TviewerChartLineAnalyse::LoadRight(const TviewerChartColumn& column) const {
    // The load ends short of the column so that the box of available hours behind it stays
    // visible. At a width of 20 the load stops 6 pixels before stopX, while that box runs from
    // startX + 10 to stopX + 4.
    if (Chart().expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime)
        return column.stopX - NearestPixel(0.3 * chartStyle()->analyseColumnWidth);
    return column.stopX;
}

int TviewerChartLineAnalyse::ColumnTop(const TviewerChartColumn& column) const {
    // A chart coordinate; painting still has to subtract Owner.startY.
    return Bottom() - NearestPixel(PixelsPerPercent(column) * column.heightPercent);
}

TColor TviewerChartLineAnalyse::ColumnColor(const TviewerChartColumn& column) const {
    const TviewerAnalyseResource* analyse = column.origAnalyse;
    const bool volumeOnly = IsVolumeBased(*origRessource) && !origRessource->volumeAsMultiCapa;
    const double maximum = chartStyle()->analyseColumnMaxHeight + heightTolerance;
    bool overMaximum = false;
    if (analyse) {
        // Tests the uncapped loads, since column.heightPercent cannot exceed the maximum.
        // loadAvail counts even when the total time is shown; loadTotal counts only then.
        overMaximum = volumeOnly ? analyse->loadVolume > maximum
                                 : analyse->loadAvail > maximum ||
                                       (Chart().useTotalTime && analyse->loadTotal > maximum);
    }
    // Without a factory calendar the start of a period counts as active.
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

void TviewerChartLineAnalyse::PaintLine(TviewerPagePainters& page, TDateTime minTime,
                                        TDateTime maxTime, bool drawInfoOnly) {
    if (!showLineFilter || !origRessource || !Owner.LineMeetsPage(*this, Height))
        return;
    TviewerChartLineRessource::PaintLine(page, minTime, maxTime, drawInfoOnly);
    if (drawInfoOnly)
        return;
    QPainter& painter = page.chart;
    // Drawn before the columns, which then cover the lines. Only in this mode does one percent
    // have the same height in each column, so that a limit is a straight line across the page.
    if (expanded && Chart().expandedMode == TviewerAnalyseExpandedMode::vamWorkloadOnly)
        DrawLimitLines(painter);
    const TviewerChartAnalyse& chart = Chart();
    const int pageRight = Owner.startX + Owner.PageWidth();
    // A folded line's band reaches over the space after its column.
    for (int k = chart.FirstColumnReaching(Owner.startX,
                                           expanded ? 0 : chartStyle()->analyseColumnSpace);
         k < ColumnCount() && chart.ColumnStartX(k) <= pageRight; ++k) {
        // The loop begins at the first column that reaches the page and ends behind its right
        // edge, so scrolling makes only the columns that come into view.
        const TviewerChartColumn& column = Column(k);
        DrawColumn(painter, column);
        DrawColumnMarks(painter, column);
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
        // A limit that falls on or outside the line's borders is left out, so a limit of 0 draws
        // nothing and a high one does not run into the line above.
        if (y > StartY && y < Bottom())
            painter.drawLine(0, y - Owner.startY, Owner.PageWidth(), y - Owner.startY);
    }
}

void TviewerChartLineAnalyse::DrawColumnMarks(QPainter& painter, const TviewerChartColumn& column) {
    const TviewerAnalyseResource* analyse = column.origAnalyse;
    if (!analyse)
        return;
    // Both bounds are exclusive: an instant exactly on a period border marks neither neighbour.
    const auto inside = [&](TDateTime t) { return t > analyse->from && t < analyse->till; };
    if (chartStyle()->markToday && inside(Now()))
        DrawToday(painter, column.startX, clNone);
    const TDateTime simStart = SimulationTimes().simStart;
    // A simStart of 0 counts as not set.
    if (chartStyle()->markSimstart && simStart > 0 && inside(simStart))
        DrawToday(painter, column.startX, chartStyle()->SimstartColor);
}

// Paints from back to front: the load box, the order status over its upper part, then the texts.
// Another order would hide the later parts under the fill.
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
        // Two rows when the hours are shown: DrawTexts puts the percent into the first and the
        // hours into the second, one AGHeight lower.
        const int agHeight =
            chartStyle()->AGHeight * (chartStyle()->analyseShowAvailableHours ? 2 : 1);
        const int top = StartY - Owner.startY + chartStyle()->ParallelHeight + 2;
        box(color, column.startX, top, column.stopX + chartStyle()->analyseColumnSpace,
            top + agHeight);
    } else if (Chart().expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime) {
        // The available hours come first and the load is painted over them, so a load above 100 %
        // rises beyond this box.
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
    // Besides skipping empty columns, this keeps BusyTime from being a zero divisor below.
    if (!chartStyle()->analyseShowOrderStatus || !expanded || h <= 0 || !analyse ||
        analyse->BusyTime <= 0)
        return;
    // Splits the shown load by busy time. With h = 80, BusyTime 12, BusyOffer 3 and BusyFV 6,
    // offers get 20 and unconfirmed 40: the boxes run from 80 to 60 and from 60 to 20, and the
    // last 20 keep the load colour. Both shares are cut to whole percent, so one below 1 % draws
    // nothing.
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
    // Starts where the offers end, which is the top of the load when there are none.
    if (unconfirmed > 0)
        box(chartStyle()->OrderUnconfirmedColor, h - offers, h - offers - unconfirmed);
}

void TviewerChartLineAnalyse::DrawTexts(QPainter& painter, const TviewerChartColumn& column,
                                        TColor color) {
    const bool showExpanded = expanded && chartStyle()->analyseShowPercentExpanded;
    const bool showFolded = !expanded && chartStyle()->analyseShowPercentColapsed;
    // A column without load gets no text at all, not even its hours, unless analyseShowPercentZero
    // is set.
    if (!(showExpanded || showFolded) ||
        !(chartStyle()->analyseShowPercentZero || column.heightPercentUncut > 0))
        return;
    // Set before the metrics are read, so that the widths used for centring belong to the font
    // that is painted.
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
        // Up to 100 % the box of available hours is at least as high as the load, so the texts
        // stand above that box; beyond 100 % they stand above the load.
        if (Chart().expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime &&
            column.heightPercent <= 100)
            top = Bottom() - NearestPixel(AvailableHours(column) / Chart().HoursPerPixel);
        int y = top - Owner.startY - textHeight - 4;
        const auto centred = [&](const QString& text) {
            return NearestPixel((column.startX + column.stopX - metrics.horizontalAdvance(text)) /
                                2.0) -
                   Owner.startX;
        };
        // The hours take the row next to the column and push the percent one row up; without hours
        // the percent takes the lower row itself.
        if (!hours.isEmpty()) {
            DrawTextAt(painter, centred(hours), y, hours);
            y -= textHeight;
        }
        DrawTextAt(painter, centred(percent), y, percent);
        return;
    }
    // A folded line writes onto the coloured band, so the text colour follows the band's fill.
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
    // Uses the same slack as PaintLine, so that a click in the space after a folded column finds
    // the column whose band covers it.
    const int k =
        Chart().FirstColumnReaching(PosX, expanded ? 0 : chartStyle()->analyseColumnSpace);
    // The first test catches positions right of the last column and must come first, as k is no
    // valid column then. The second catches the gaps before and between columns.
    if (k == ColumnCount() || PosX < Chart().ColumnStartX(k))
        return -1;
    const TviewerChartColumn& column = Column(k);
    bool hit = false;
    if (expanded) {
        // Only the load itself can be hit; the empty part of the line above it gives -1.
        hit = PosY >= ColumnTop(column) && PosY <= Bottom();
    } else {
        const int dlh = Owner.defaultLineHeight;
        // The hit area is a strip of AGHeight in the middle of a default line: heights of 30 and
        // 20 accept positions more than 5 and less than 25 below StartY.
        hit = StartY + (dlh - chartStyle()->AGHeight) / 2.0 < PosY &&
              PosY < StartY + (dlh + chartStyle()->AGHeight) / 2.0;
    }
    return hit ? k : -1;
}

// --- Chart ----------------------------------------------------------------------------------

TviewerChartAnalyse::TviewerChartAnalyse(TviewerData& data, const TviewerChartStyle& style,
                                         TviewerPageBitmap* useCalcChart, double setScale,
                                         bool aIsInDividedView)
    : TviewerChartRessource(data, style, useCalcChart, setScale,
                            aIsInDividedView ? TviewerChartKind::vckAnalyseDivided
                                             : TviewerChartKind::vckAnalyse),
      isInDividedView(aIsInDividedView), expandedMode(chartStyle()->analyseExpandedMode) {}

// Put together from the current fields on each call, so changes of mode, start or style take
// effect without a further step.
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

// Both CreateLines call this after setting analyseTimemode, on which HoursPerPixel depends, and
// before adding lines, as it clears the chart.
void TviewerChartAnalyse::InitTimeScale() {
    Clear();
    percentTextHeight = 0;
    if (chartStyle()->analyseShowPercentExpanded) {
        QFont font;
        font.setPointSize(percentFontSize);
        percentTextHeight = QFontMetrics(font).height() + 3;
    }
    // Room for the second row of a folded line when the hours are shown.
    defaultLineHeight = chartStyle()->DefaultLineHeight +
                        (chartStyle()->analyseShowAvailableHours ? chartStyle()->AGHeight : 0);
    HoursPerPixel = HoursPerPixelFor(analyseTimemode, chartStyle()->analyseHoursPerPixel);
}

void TviewerChartAnalyse::SetLineHeights(TviewerChartLineAnalyse& line) {
    const bool timeMode = expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime;
    // Ten pixels stay free above the highest column, and the text rows are added to that: 150 % at
    // 1 pixel per percent with two rows of 15 gives 150 + 10 + 30 = 190.
    int height =
        timeMode ? line.maxHeightTimeAndPercent + 10
                 : NearestPixel(chartStyle()->analysePixelPerPercent * line.maxHeightPercent) + 10;
    height += percentTextHeight * (chartStyle()->analyseShowAvailableHours ? 2 : 1);
    if (timeMode)
        line.expandedWorkloadAndTimeHeight = height;
    // The shared height only grows here, so the tab's CreateLines starts it at 0. In time mode the
    // line also keeps its own height, which ExpandLine uses, while ExpandAllLines takes the shared
    // one.
    expandedLineHeight = std::max(expandedLineHeight, height);
}

void TviewerChartAnalyse::MeasureTimeHeights(TviewerChartLineAnalyse& line) {
    TviewerAnalyseResourcePeriods* loads = line.Loads();
    // Lines of the divided view have no loads and keep the fixed height that CreateLines gave
    // them. The flag makes later calls cheap.
    if (!loads || line.timeHeightsMeasured)
        return;
    line.timeHeightsMeasured = true;
    // Up to 100 % a column is as high as its available hours, beyond that its load stretches
    // it; only a period with work has a load.
    int highest = NearestPixel(loads->MostAvailableTime() * 24 / HoursPerPixel);
    // With 2 days available at 0.5 hours per pixel the column is 96 pixels high, and a load of 150
    // % stretches it to 144.
    for (const int k : loads->PeriodsWithWork()) {
        const TviewerChartColumn& column = line.Column(k);
        const double load = column.heightPercent;
        if (load > 100)
            highest = std::max(highest, NearestPixel(column.origAnalyse->AvailTime * 24 * load /
                                                     100 / HoursPerPixel));
    }
    line.maxHeightTimeAndPercent = highest;
    SetLineHeights(line);
}

void TviewerChartAnalyse::CreateLines() {
    if (isInDividedView) {
        CreateLines(filterAG);
        return;
    }
    // The mode of an existing analysis wins over the setting, because its loads belong to periods
    // of that length.
    analyseTimemode = analysis_ ? analysis_->usedTimemode : chartStyle()->analyseTimeMode;
    periods_ = analysis_ && !analysis_->IsEmpty() ? analysis_->Periods() : TviewerAnalysePeriods();
    // The axis counts whole periods from a period start: a week from its Monday.
    analyseStart = PeriodStart(analyseTimemode, periods_.Count() > 0 ? periods_.From(0) : Now());
    filterAG = nullptr;
    InitTimeScale();
    expandedLineHeight = 0;
    const bool timeMode = expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime;
    for (int r = 0; analysis_ && r < analysis_->Count(); ++r) {
        TviewerAnalyseResourcePeriods& loads = *(*analysis_)[r];
        TviewerDataRessource* resource = loads.origResource;
        if (!resource || !ResourceGetsLine(*resource, true))
            continue;
        // The line keeps a pointer into the analysis, so the analysis must live as long as the
        // lines do.
        auto line = std::make_unique<TviewerChartLineAnalyse>(*this, *resource, &loads);
        line->DisplayOrder = resource->DisplayLine;
        // Only a period with work has a load: the highest column is among them.
        for (const int k : loads.PeriodsWithWork())
            line->maxHeightPercent =
                std::max(line->maxHeightPercent, line->Column(k).heightPercent);
        // In time mode the heights are measured only when a line is first expanded, by
        // MeasureTimeHeights.
        if (!timeMode)
            SetLineHeights(*line);
        lines.Add(std::move(line));
    }
    if (showUpperRes == TviewerShowWorkCenters::vswShowHierarchy)
        SetSubLines();
    // Time mode starts folded whatever the setting says, since no expanded height is known yet.
    const bool startExpanded = chartStyle()->analyseStartExpanded && !timeMode;
    // A pass of its own, because expandedLineHeight is final only after the last line has been
    // measured.
    for (TviewerChartLine* line : lines) {
        line->expanded = startExpanded;
        line->Height = line->HeightWithSub = startExpanded ? expandedLineHeight : defaultLineHeight;
    }
    if (!lines.IsEmpty() && periods_.Count() > 0) {
        analyseStop = periods_.Till(periods_.Count() - 1);
        // Leaves two pitches of room beyond the periods: 10 periods at a pitch of 30 give 360
        // pixels.
        totalWidth = Axis().Pitch() * (periods_.Count() + 2);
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
    // The zoom sets the period length here, not the analysis setting, and InitTimeScale needs it
    // for HoursPerPixel.
    SetTimemodeByScale();
    InitTimeScale();
    filterAG = aFilterAG;
    // The divided view takes its expanded height from the settings, so nothing is measured and
    // each expanded line is equally high.
    expandedLineHeight = chartStyle()->resourceSplittedCapaStandardHeight;
    expandedMode = chartStyle()->resourceSplittedCapaExpandedMode;
    // Emptied before the early return, so that a chart without an operation has no columns left
    // over.
    periods_ = {};
    if (!filterAG)
        return;
    QList<TviewerDataRessource*> resources = filterAG->RessourceMaschine().ToList();
    const TviewerDataAuftrag* order = filterAG->Auftrag();
    if (chartStyle()->resourceSplittedCapaSelectResMode ==
            TviewerAnalyseSplittedResSelectMode::varsWholeOrder &&
        order) {
        // The operation's own resources come first, then those of the rest of the order, each once
        // in the order found. The set answers whether a resource is already there; the list keeps
        // the sequence, which becomes DisplayOrder below.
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
    // The periods span the whole plan, not only the time of the chosen operation. Their columns
    // cost nothing until they are looked at.
    periods_ = TviewerAnalysePeriods(analyseTimemode, plan.minAGStart, plan.maxAGEnd);
    const bool expand = chartStyle()->resourceSplittedCapaExpandLine;
    for (int i = 0; i < resources.size(); ++i) {
        TviewerDataRessource& resource = *resources[i];
        if (!ResourceGetsLine(resource, false))
            continue;
        auto line = std::make_unique<TviewerChartLineAnalyse>(*this, resource);
        line->DisplayOrder = i;
        line->expanded = expand;
        line->Height = line->HeightWithSub = expand ? expandedLineHeight : defaultLineHeight;
        // ExpandLine reads this value in time mode, and MeasureTimeHeights does not fill it for a
        // line without loads.
        line->expandedWorkloadAndTimeHeight = expandedLineHeight;
        lines.Add(std::move(line));
    }
    analyseStart = PeriodStart(analyseTimemode, plan.minAGStart);
    analyseStop = !lines.IsEmpty() && periods_.Count() > 0 ? periods_.Till(periods_.Count() - 1)
                                                           : plan.maxAGEnd;
    RecalcLineStart(0);
}

void TviewerChartAnalyse::ReCreate(double setScale) {
    TviewerChartRessource::ReCreate(setScale);
    // In the divided view the period length and the stored x of the columns follow the zoom, so
    // the lines are built again once the base has run.
    if (isInDividedView) {
        TviewerDataAG* ag = filterAG;
        CreateLines(ag);
    }
}

void TviewerChartAnalyse::ResetAllOwnedOrigAnalyse() {
    // Both CreateLines add only TviewerChartLineAnalyse lines, which the cast relies on.
    for (TviewerChartLine* line : lines)
        static_cast<TviewerChartLineAnalyse*>(line)->ForgetOwnedColumns();
}

int TviewerChartAnalyse::ColumnStartX(int k) const {
    if (isInDividedView)
        return DateTimeToX(periods_.From(k));
    // The same layout as Axis gives: with width and space of 15, column 2 starts at 45 + 30 = 75.
    return (k + 1) * chartStyle()->analyseColumnSpace + k * chartStyle()->analyseColumnWidth;
}

int TviewerChartAnalyse::ColumnStopX(int k) const {
    // On a continuous time scale the periods touch, so the gap is taken off the column's end: a
    // period that ends at x = 170 with a space of 15 stops at 156.
    if (isInDividedView)
        return DateTimeToX(periods_.Till(k)) - chartStyle()->analyseColumnSpace + 1;
    return ColumnStartX(k) + chartStyle()->analyseColumnWidth;
}

int TviewerChartAnalyse::FirstColumnReaching(int x, int slack) const {
    // The columns lie left to right, so their ends grow with k. Searched by hand: clang with
    // libstdc++ 12 does not take std::views::iota for a range.
    int first = 0;
    // Columns before `first` end left of x, and those from first + count on reach it. With stops
    // at 30, 60, 90, 120 and 150 and x = 80, the search tests 90, then 60, and returns 2. If no
    // column reaches x, the result is the number of periods, which callers must check.
    for (int count = periods_.Count(); count > 0;) {
        const int half = count / 2;
        if (ColumnStopX(first + half) + slack < x) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

int TviewerChartAnalyse::ExpandedHeightOf(TviewerChartLineAnalyse& line) {
    if (expandedMode != TviewerAnalyseExpandedMode::vamWorkloadAndTime)
        return expandedLineHeight;
    // Must run before the height is read, as the first expansion of a line fills it.
    MeasureTimeHeights(line);
    return line.expandedWorkloadAndTimeHeight;
}

void TviewerChartAnalyse::ExpandLine(int lineIndex, bool aRedraw,
                                     TviewerExpandStatus aNewExpandStatus) {
    auto& line = static_cast<TviewerChartLineAnalyse&>(*lines[lineIndex]);
    line.expanded = NewExpandState(line.expanded, aNewExpandStatus);
    line.Height = line.HeightWithSub = line.expanded ? ExpandedHeightOf(line) : defaultLineHeight;
    // Only this line changed its height, so the start positions are worked out again from here on.
    RecalcLineStart(lineIndex);
    if (aRedraw)
        DrawChart();
}

void TviewerChartAnalyse::ExpandAllLines(bool expand) {
    // Each line has to be measured before the loop below, because each one may still raise the
    // shared height that all of them get.
    if (expand && expandedMode == TviewerAnalyseExpandedMode::vamWorkloadAndTime)
        for (TviewerChartLine* line : lines)
            MeasureTimeHeights(static_cast<TviewerChartLineAnalyse&>(*line));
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
    // The tab draws its own labels only with the shift-based head; otherwise the base chart's
    // calendar serves both views.
    if (isInDividedView || !ShiftBasedCalendarHead(chartStyle())) {
        TviewerChartRessource::PaintCalendar(painter);
        return;
    }
    DrawColumnLabels(painter);
}

void TviewerChartAnalyse::DrawColumnLabels(QPainter& painter) {
    if (lines.IsEmpty())
        return;
    const QString today =
        ClassicDateLabel(Now(), chartStyle()->dateMode, chartStyle()->dateModeShowKW);
    // Today's label stands for the width of all labels. At 65 pixels and a pitch of 30 this is 70
    // / 30 + 1 = 3, so each third column is labelled and the labels have 90 pixels each.
    const int every = (painter.fontMetrics().horizontalAdvance(today) + 5) / Axis().Pitch() + 1;
    painter.setPen(QPen(Qt::black));
    // Columns 0, every, 2 every, ...: from the one before the page, whose label may reach in.
    const int first = FirstColumnReaching(startX, 0);
    // Rounding down to a multiple of `every` keeps the labels on the same columns while scrolling:
    // first = 7 and every = 3 start at 3.
    for (int k = std::max(first - first % every - every, 0);
         k < periods_.Count() && ColumnStartX(k) <= startX + PageWidth(); k += every)
        DrawTextAt(painter, ColumnStartX(k) - startX, 5,
                   ClassicDateLabel(periods_.From(k), chartStyle()->dateMode,
                                    chartStyle()->dateModeShowKW));
}

void TviewerChartAnalyse::MarkTitlesOf(const TviewerChartLineAnalyse& line) {
    const TviewerDataRessource* clicked = line.origRessource;
    markedResources_.clear();
    if (!clicked)
        return;
    // A resource with lower resources is not marked itself; those directly below it are marked in
    // its place.
    if (clicked->lowerResList().isEmpty()) {
        markedResources_.append(clicked);
    } else {
        for (const TviewerDataRessource* lower : clicked->lowerResList())
            markedResources_.append(lower);
    }
    DrawInfo();
}

void TviewerChartAnalyse::UnmarkTitles() {
    // Without marks there is nothing to take back, which saves drawing the titles again.
    if (markedResources_.isEmpty())
        return;
    markedResources_.clear();
    DrawInfo();
}
