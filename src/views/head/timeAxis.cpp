/*
 * Maps times to chart pixels and back, with either whole days or only a daily window visible.
 * SplitVisibleDay shifts a time by the window offset, so that its whole part is the day and its
 * fraction the time since the window opened; DateTimeToX and AdjustTimeDiffToVisiblePart build on
 * that split.
 */
#include "views/head/timeAxis.h"

#include "views/chart/chartStyle.h"

#include <algorithm>
#include <cmath>

int NearestPixel(double value) {
    // NaN would pass through the clamp, and converting it to int is undefined, so it is caught
    // first.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(
        std::clamp(std::nearbyint(value), -double(maxChartPixel), double(maxChartPixel)));
}

TviewerTimeAxis::TviewerTimeAxis(TDateTime minAGStart, double scale, bool calendarFullDay,
                                 double calendarOffset, double calendarPart)
    : originDay_(std::trunc(minAGStart)), scale_(scale), fullDay_(calendarFullDay),
      offset_(calendarOffset), part_(calendarPart) {}

TviewerTimeAxis TviewerTimeAxis::FromStyle(const TviewerChartStyle& style, TDateTime minAGStart,
                                           double scale) {
    return TviewerTimeAxis(minAGStart, scale, style->calendarFullDay, style->calendarOffset,
                           style->calendarPart);
}

// With offset 0.25, part 0.5 and scale 100, noon of the day after the origin splits into day 1 and
// fraction 0.25: 50 + 25 = 75. At 20:00 the fraction is cut to 0.5, giving 100.
int TviewerTimeAxis::DateTimeToX(TDateTime searchTime) const {
    if (fullDay_)
        return NearestPixel((searchTime - originDay_) * scale_);
    TviewerVisibleDay split = SplitVisibleDay(searchTime);
    // Hidden time after the window sticks to the window's end.
    if (split.fraction > part_)
        split.fraction = part_;
    return NearestPixel((split.day - originDay_) * scale_ * part_ + split.fraction * scale_);
}

TDateTime TviewerTimeAxis::XToDateTime(double searchX) const {
    if (fullDay_)
        return originDay_ + searchX / scale_;
    // Inverse of the above: 75 / 50 is 1.5, hence day 1 and half a window, 0.25 + 1 + 0.25 = 1.5,
    // noon again.
    const double c = searchX / (scale_ * part_) + originDay_;
    const double day = std::trunc(c);
    return (c - day) * part_ + day + offset_;
}

TviewerVisibleDay TviewerTimeAxis::SplitVisibleDay(TDateTime t) const {
    const double s = t - offset_;
    const double day = std::trunc(s);
    return {day, s - day};
}

TDateTime TviewerTimeAxis::AdjustTimeDiffToVisiblePart(TDateTime diff, TDateTime baseTime) const {
    if (fullDay_)
        return diff;
    const TviewerVisibleDay target = SplitVisibleDay(baseTime + diff);
    if (target.fraction <= part_)
        return diff;
    // With the same window, a move by 0.375 from 10.5 lands at 10.875, which is hidden; it goes on
    // to 11.25, so 0.75 is returned.
    const TDateTime snapped = diff >= 0 ? target.day + offset_ + 1 : target.day + offset_ + part_;
    return snapped - baseTime;
}

TviewerAxisWidth ChartTotalWidth(TDateTime minAGStart, TDateTime maxAGEnd, double scale,
                                 double calendarPart) {
    const double days = std::trunc(maxAGEnd) - std::trunc(minAGStart) + 4;
    const double width = std::nearbyint(days * scale * calendarPart) + 300;
    // Written as a negation so that NaN also counts as overflow.
    if (!(width <= maxChartPixel))
        return {maxChartPixel, true};
    return {width < 0 ? 0 : static_cast<int>(width), false};
}
