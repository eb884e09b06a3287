#pragma once
// The rules of the capacity-analysis chart that need no painting: the period time axis of its
// tab (every period one column of fixed width), the time mode a zoom level gives the divided
// view, the hours per pixel of a mode, and the colour of a column by its load.

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/settings/configTypes.h"

// The tab's axis: period k starts at x = space + k x (width + space); within a period x grows
// with the time. A week period starts on a Monday, a day period at midnight, an hour at the
// whole hour, a month on its first day: `start` is such a period start.
class TviewerChartStyle;

struct TviewerAnalyseAxis {
    TviewerAnalyseTimemode mode = TviewerAnalyseTimemode::atmWeek;
    TDateTime start = 0;
    TDateTime stop = 0;
    int columnWidth = 15;
    int columnSpace = 15;

    // Times up to the start map to columnSpace, times after the stop to the stop's x.
    int DateTimeToX(TDateTime searchTime) const;
    // The inverse: x at or left of columnSpace gives the start.
    TDateTime XToDateTime(int searchX) const;
    int Pitch() const { return columnWidth + columnSpace; }
};

// Zoom 0-6 hours, 7-13 days, 14-15 weeks, 16 and above months.
TviewerAnalyseTimemode TimemodeForZoom(int zoom);
// analyseHoursPerPixel for weeks, x 4 for months, / 7 for days, / 100 for hours.
double HoursPerPixelFor(TviewerAnalyseTimemode mode, double analyseHoursPerPixel);

// What a column's colour depends on.
struct TviewerColumnLoad {
    double heightPercent = 0;     // the load shown, capped
    bool overMaximum = false;     // a load beyond analyseColumnMaxHeight
    bool volumeLimits = false;    // the volume limits apply (a volume-based resource)
    bool expandedUniform = false; // an expanded line in one colour
    TDateTime from = 0;           // the column's period
    TDateTime till = 0;
    bool inactiveStart = false; // the factory calendar marks the period's start inactive
    TColor lineBackground = clNone;
};

// The colour rule, with tolerances of 0.001 percent points: uniform, maximum, above limit 2,
// above limit 1, no load (a weekend or inactive day of at most one day, else the line's
// background), below the low limit, else the colour of the loads before limit 1.
TColor AnalyseColumnColor(const TviewerChartStyle& style, const TviewerColumnLoad& load);
