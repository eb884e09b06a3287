/*
 * Prints one chart page by recording its four areas as separate pictures and replaying each into
 * its own rectangle. The chart paints every area in that area's own coordinates, and only the
 * replay places it on the paper.
 */
#include "views/pagePrint.h"

#include "views/chart/chart.h"

#include <QPainter>
#include <QPicture>

namespace {

// Clipping cuts off whatever a picture draws beyond its area; save and restore keep that clip from
// affecting the next one.
void Replay(QPainter& painter, const QPicture& picture, const QRect& area, TColor background) {
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, ToQColor(background));
    painter.drawPicture(area.topLeft(), picture);
    painter.restore();
}

} // namespace

QSize PrintedPageSize(const TviewerChart& chart) {
    return {chart.InfoWidth() + chart.PageWidth(), chart.HeadHeight() + chart.PageHeight()};
}

void PrintPage(TviewerChart& chart, QPainter& painter) {
    QPicture chartArea;
    QPicture titleColumn;
    QPicture calendarHead;
    QPicture titleHead;
    {
        // The inner scope ends both painters, which completes the recordings before they are
        // replayed.
        QPainter chartPainter(&chartArea);
        QPainter infoPainter(&titleColumn);
        TviewerPagePainters page{chartPainter, infoPainter};
        chart.PaintPage(page);
    }
    {
        QPainter headPainter(&calendarHead);
        headPainter.translate(0, chart.HeadRaise());
        chart.PaintCalendar(headPainter);
    }
    {
        QPainter headPainter(&titleHead);
        headPainter.translate(0, chart.HeadRaise());
        chart.PaintInfoHead(headPainter, -1);
    }
    const TColor background = chart.chartStyle()->DefaultBackgroundColor;
    const int left = chart.InfoWidth();
    const int top = chart.HeadHeight();
    // With an info width of 200 and a head height of 50, the chart area starts at (200, 50).
    Replay(painter, titleHead, QRect(0, 0, left, top), background);
    Replay(painter, calendarHead, QRect(left, 0, chart.PageWidth(), top), background);
    Replay(painter, titleColumn, QRect(0, top, left, chart.PageHeight()), background);
    Replay(painter, chartArea, QRect(left, top, chart.PageWidth(), chart.PageHeight()), background);
}
