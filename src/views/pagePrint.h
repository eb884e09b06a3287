#pragma once
// A chart's current page onto one painter of the caller's (a printer, a PDF, an image), laid out
// as the view frame shows it: the title head and the calendar head on top, the title column and
// the chart area below them. The parts are drawn by the drawing code of the screen into
// recording painters (QPicture) and replayed, each clipped to its place, since a printer takes
// one painter at a time while a line draws its title cell and its chart part in turn.

#include <QSize>

class QPainter;
class TviewerChart;

// The size of the printed page in device pixels: title column and chart page side by side
// under their heads.
QSize PrintedPageSize(const TviewerChart& chart);
// Draws the chart's current page (startX, startY) with its heads onto the painter, from its
// origin.
void PrintPage(TviewerChart& chart, QPainter& painter);
