#include "views/pagePrint.h"

#include "foundation/config.h"
#include "views/chart.h"

#include <QPainter>
#include <QPicture>

namespace {

void Replay(QPainter& painter, const QPicture& picture, const QRect& area) {
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, ToQColor(Config->DefaultBackgroundColor));
    painter.drawPicture(area.topLeft(), picture);
    painter.restore();
}

} // namespace

QSize PrintedPageSize(const TviewerChart& chart) {
    return {chart.InfoWidth() + chart.PageWidth(), calendarHeadHeight + chart.PageHeight()};
}

void PrintPage(TviewerChart& chart, QPainter& painter) {
    QPicture chartArea;
    QPicture titleColumn;
    QPicture calendarHead;
    QPicture titleHead;
    {
        QPainter chartPainter(&chartArea);
        QPainter infoPainter(&titleColumn);
        TviewerPagePainters page{chartPainter, infoPainter};
        chart.PaintPage(page);
    }
    {
        QPainter headPainter(&calendarHead);
        chart.PaintCalendar(headPainter);
    }
    {
        QPainter headPainter(&titleHead);
        chart.PaintInfoHead(headPainter, -1);
    }
    const int left = chart.InfoWidth();
    const int top = calendarHeadHeight;
    Replay(painter, titleHead, QRect(0, 0, left, top));
    Replay(painter, calendarHead, QRect(left, 0, chart.PageWidth(), top));
    Replay(painter, titleColumn, QRect(0, top, left, chart.PageHeight()));
    Replay(painter, chartArea, QRect(left, top, chart.PageWidth(), chart.PageHeight()));
}
