#pragma once
// A chart's current page as one picture for people to look at: the title column beside the
// chart page, both under their heads, cut to the chart's size.

#include "views/chart/chart.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

inline QImage ComposeChartPicture(const TviewerChart& chart) {
    const int height = std::min(std::max(chart.totalHeight, 1), chart.calcChart->height());
    const int width = std::min(chart.totalWidth, chart.calcChart->width());
    QImage picture(chart.calcInfo.width() + width, calendarHeadHeight + height,
                   QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.drawImage(0, 0, chart.calcInfoHead.Image());
    painter.drawImage(chart.calcInfo.width(), 0, chart.calcCalendar.Image());
    painter.drawImage(0, calendarHeadHeight, chart.calcInfo.Image());
    painter.drawImage(chart.calcInfo.width(), calendarHeadHeight, chart.calcChart->Image());
    return picture;
}
