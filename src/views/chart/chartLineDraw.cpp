// Drawing a chart line's background: the calendar bands, shift marks, today and the
// simulation start, and the texts of its title cell.

#include "foundation/clock.h"
#include "views/chart/chart.h"
#include "views/lines/lineBackground.h"
#include "views/mainWindowLink.h"
#include "views/paintStyle.h"

#include <QFontMetrics>
#include <QPainter>

void TviewerChartLine::PaintLineOn(TviewerPagePainters& page, TDateTime minTime, TDateTime maxTime,
                                   bool drawInfoOnly) {
    // Both painters are saved before the pen and brush are reset, so the caller gets its own
    // states back after PaintLine.
    page.chart.save();
    page.info.save();
    page.chart.setPen(QPen());
    page.chart.setBrush(QBrush());
    page.info.setPen(QPen());
    page.info.setBrush(QBrush());
    PaintLine(page, minTime, maxTime, drawInfoOnly);
    page.info.restore();
    page.chart.restore();
}

// Paints through painters opened just for this call, so there is no state to save; asking for
// Image() makes a page's pixels if it has none yet.
void TviewerChartLine::DrawLine(TDateTime minTime, TDateTime maxTime, bool drawInfoOnly) {
    QPainter chart(&Owner.calcChart->Image());
    QPainter info(&Owner.calcInfo.Image());
    TviewerPagePainters page{chart, info};
    PaintLine(page, minTime, maxTime, drawInfoOnly);
}

void TviewerChartLine::DrawCalendar(QPainter& painter, TviewerDataRessource* Ressource,
                                    TDateTime minTime, TDateTime maxTime) {
    // Two zeros stand for the visible page, so its left and right edges are turned back into
    // times.
    if (minTime == 0 && maxTime == 0) {
        minTime = Owner.XToDateTime(Owner.startX);
        maxTime = Owner.XToDateTime(Owner.startX + Owner.PageWidth());
    }
    const TviewerSimulationTimes& sim = SimulationTimes();
    TviewerLineBackgroundArgs args;
    args.data = &Owner.data();
    args.resource = Ressource;
    args.minTime = minTime;
    args.maxTime = maxTime;
    args.backgroundColor = BackgroundColor;
    args.simStart = sim.simStart;
    args.frozenHours = sim.frozenHours;
    args.showInactiveShiftCalendar = Owner.showInactiveShiftCalendar;
    args.showPauseShiftCalendar = Owner.showPauseShiftCalendar;
    args.shiftBasedHead = ShiftBasedCalendarHead(chartStyle());
    args.scale = Owner.scale;
    args.headLevels = {Owner.upperSegmentLevel, Owner.lowerSegmentLevel};
    const TviewerLineBackground background = BuildLineBackground(chartStyle(), args);

    // StartY and DateTimeToX count from the chart's origin; subtracting the page's start gives
    // coordinates within the bitmap.
    const int top = StartY - Owner.startY;
    const auto x = [this](TDateTime t) { return Owner.DateTimeToX(t) - Owner.startX; };
    // The width is the difference of two converted edges, so adjoining bands meet exactly: one
    // from x 100 to 140 fills 100 to 139 and the next begins at 140.
    for (const TviewerCalendarBand& band : background.bands)
        painter.fillRect(x(band.from), top, x(band.till) - x(band.from), Height,
                         ToQColor(band.color));
    // Marks are painted after the bands, which would otherwise cover them.
    for (const TviewerShiftMark& mark : background.marks)
        painter.fillRect(
            x(mark.at), top, chartStyle()->ShiftWidth, Height,
            ToQColor(mark.firstOfDay ? chartStyle()->FirstShiftColor : chartStyle()->ShiftColor));
}

void TviewerChartLine::DrawToday(QPainter& painter, int PosX, TColor penColor) {
    const int chartX = PosX == -1 ? Owner.DateTimeToX(Now()) : PosX;
    const int pageX = chartX - Owner.startX;
    const int top = StartY - Owner.startY;
    // The pen stays set on the painter afterwards; PaintLineOn's restore undoes it for lines
    // painted that way.
    painter.setPen(QPen(ToQColor(penColor == clNone ? chartStyle()->TodayColor : penColor), 2));
    painter.drawLine(pageX, top, pageX, top + Height);
}

void TviewerChartLine::DrawSimstart(QPainter& painter) {
    DrawToday(painter, Owner.DateTimeToX(SimulationTimes().simStart), chartStyle()->SimstartColor);
}

void TviewerChartLine::DrawTitleText(QPainter& painter, QString text, int x, int y, TColor bgColor,
                                     TColor fontColor, int alignment, int width) {
    const QFontMetrics metrics = painter.fontMetrics();
    // One character goes at a time until the rest fits; a width too small for a single character
    // leaves the text empty.
    while (!text.isEmpty() && metrics.horizontalAdvance(text) > width)
        text.chop(1);
    // Only y 0 is computed here, other values are page coordinates already. With a default line
    // height of 20 and a text height of 14 the text starts 10 - 7 = 3 below the line's top.
    if (y == 0) {
        const int half = static_cast<int>(std::nearbyint(Owner.defaultLineHeight / 2.0));
        y = half + StartY - Owner.startY - static_cast<int>(std::nearbyint(metrics.height() / 2.0));
    }
    const int textWidth = metrics.horizontalAdvance(text);
    // For a text 60 wide in a cell of 100, right alignment shifts x by 40 and centring by 20.
    if (alignment == 1)
        x += width - textWidth;
    else if (alignment == 2)
        x += (width - textWidth) / 2;
    // The background covers just the text's own extent, not the full cell width.
    const QRect cell(x, y, textWidth, metrics.height());
    painter.fillRect(cell, ToQColor(bgColor));
    painter.setPen(ToQColor(fontColor));
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
}
