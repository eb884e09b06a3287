/*
 * Converts between time and x by counting periods from the axis start, whole ones plus a fraction,
 * and scaling them by the pitch. Weeks, days and hours are plain multiples of a day; months go
 * through the calendar because their lengths differ. The other functions are lookups without
 * state, in which the first condition that fits decides.
 */
#include "views/capacity/analyseAxis.h"

#include "views/chart/chartStyle.h"
#include "views/head/timeAxis.h"

#include <cmath>

namespace {

constexpr double colourTolerance = 0.001;

int DaysInMonthOf(TDateTime t) {
    const TDateParts date = DecodeDate(t);
    return QDate(date.year, date.month, 1).daysInMonth();
}

TDateTime AddMonths(TDateTime monthStart, int months) {
    const TDateParts date = DecodeDate(monthStart);
    // Counting months through makes the year carry by itself: November 2024 plus 3 is 2024 * 12 +
    // 10 + 3 = 24301, which is year 2025 with remainder 1, so February 2025.
    const int index = date.year * 12 + (date.month - 1) + months;
    return EncodeDate(index / 12, index % 12 + 1, 1);
}

// Whole periods from the start to t and the fraction of t's period, together.
double PeriodsTo(const TviewerAnalyseAxis& axis, TDateTime t) {
    using enum TviewerAnalyseTimemode;
    switch (axis.mode) {
    case atmWeek:
        return (t - axis.start) / 7;
    case atmDay:
        return t - axis.start;
    case atmHour:
        return (t - axis.start) * 24;
    case atmMonth: {
        const TDateParts from = DecodeDate(axis.start);
        const TDateParts to = DecodeDate(t);
        const int n = (to.year - from.year) * 12 + (to.month - from.month);
        // The 16th at noon in a month of 30 days is (15 + 0.5) / 30, about 0.517. The day of
        // axis.start does not enter, so the start must be the first of a month.
        const double f = (to.day - 1 + (t - std::floor(t))) / DaysInMonthOf(t);
        return n + f;
    }
    }
    return 0;
}

} // namespace

int TviewerAnalyseAxis::DateTimeToX(TDateTime searchTime) const {
    const TDateTime t = std::min(searchTime, stop);
    if (t <= start)
        return columnSpace;
    return columnSpace + NearestPixel(PeriodsTo(*this, t) * Pitch());
}

TDateTime TviewerAnalyseAxis::XToDateTime(int searchX) const {
    if (searchX <= columnSpace)
        return start;
    // With a pitch of 30 and a space of 15, x = 60 gives n = 1 and f = 0.5, one and a half periods
    // after the start. Unlike DateTimeToX, this does not stop at `stop`.
    const int n = (searchX - columnSpace) / Pitch();
    const double f = double((searchX - columnSpace) % Pitch()) / Pitch();
    using enum TviewerAnalyseTimemode;
    switch (mode) {
    case atmWeek:
        return start + (n + f) * 7;
    case atmDay:
        return start + n + f;
    case atmHour:
        return start + (n + f) / 24;
    case atmMonth: {
        const TDateTime month = AddMonths(start, n);
        return month + f * DaysInMonthOf(month);
    }
    }
    return start;
}

TviewerAnalyseTimemode TimemodeForZoom(int zoom) {
    using enum TviewerAnalyseTimemode;
    if (zoom <= 6)
        return atmHour;
    if (zoom <= 13)
        return atmDay;
    if (zoom <= 15)
        return atmWeek;
    return atmMonth;
}

double HoursPerPixelFor(TviewerAnalyseTimemode mode, double analyseHoursPerPixel) {
    using enum TviewerAnalyseTimemode;
    switch (mode) {
    case atmWeek:
        return analyseHoursPerPixel;
    case atmMonth:
        return analyseHoursPerPixel * 4;
    case atmDay:
        return analyseHoursPerPixel / 7;
    case atmHour:
        return analyseHoursPerPixel / 100;
    }
    return analyseHoursPerPixel;
}

TColor AnalyseColumnColor(const TviewerChartStyle& style, const TviewerColumnLoad& load) {
    const TviewerDrawingSettings& c = *style;
    if (load.expandedUniform)
        return c.analyseUniformColumnColor;
    // The caller passes this as a flag because heightPercent is already capped and no longer shows
    // it.
    if (load.overMaximum)
        return c.analyseMaxColor;
    const double low = load.volumeLimits ? c.analyseLimitLowVolume : c.analyseLimitLow;
    const double limit1 = load.volumeLimits ? c.analyseLimit1Volume : c.analyseLimit1;
    const double limit2 = load.volumeLimits ? c.analyseLimit2Volume : c.analyseLimit2;
    const double h = load.heightPercent;
    if (h > limit2 + colourTolerance)
        return c.analyseLimit2Color;
    if (h > limit1 + colourTolerance)
        return c.analyseLimit1Color;
    // Must come before the low limit, or a column without load would take the low-load colour.
    if (h < colourTolerance) {
        // The small excess over 1 absorbs rounding in the date arithmetic.
        const bool oneDay = load.till - load.from < 1.0001;
        const bool weekend = c.Weekend.test(static_cast<std::size_t>(DayOfTheWeek(load.from)));
        if (oneDay && c.analyseHighlightWeekends && (weekend || load.inactiveStart))
            return c.WeekendColor;
        return load.lineBackground;
    }
    if (h < low - colourTolerance)
        return c.analyseLimitLowColor;
    return c.analyseLimitBeforeColor;
}
