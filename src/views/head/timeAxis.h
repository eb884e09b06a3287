#pragma once
// The time axis of a chart: chart x counts pixels from the start of the day of the plan's
// earliest operation start, `scale` pixels per day. With the whole day shown every day is
// scale pixels wide; otherwise only the window calendarOffset .. calendarOffset + calendarPart
// of each day is shown, scale x calendarPart pixels wide, and hidden time sticks to the end of
// the window before it. A small value type: it reads no settings and draws nothing.

#include "foundation/dateTime.h"

// A time split at the start of its day's visible window: the day (whole days counted from the
// epoch, window start included) and the time since the window start, in days.
struct TviewerVisibleDay {
    double day = 0;
    double fraction = 0;
};

class TviewerChartStyle;

class TviewerTimeAxis {
public:
    TviewerTimeAxis() = default;
    // minAGStart: the earliest operation start of the plan; only its day counts.
    TviewerTimeAxis(TDateTime minAGStart, double scale, bool calendarFullDay = true,
                    double calendarOffset = 0, double calendarPart = 1);
    // The axis of a chart's style (calendarFullDay, calendarOffset, calendarPart).
    static TviewerTimeAxis FromStyle(const TviewerChartStyle& style, TDateTime minAGStart,
                                     double scale);

    // Chart x of a time (NearestPixel).
    int DateTimeToX(TDateTime searchTime) const;
    // The time at a chart x; for a shown time t, DateTimeToX(XToDateTime(DateTimeToX(t))) is
    // DateTimeToX(t).
    TDateTime XToDateTime(double searchX) const;

    TviewerVisibleDay SplitVisibleDay(TDateTime t) const;
    // A move by diff from baseTime that would end in the hidden part of a day ends at the start
    // of the next day's window instead (diff >= 0) or at the end of the same day's window
    // (diff < 0); the returned diff leads there. Unchanged with the whole day shown.
    TDateTime AdjustTimeDiffToVisiblePart(TDateTime diff, TDateTime baseTime) const;

    double scale() const { return scale_; }

private:
    double originDay_ = 0;
    double scale_ = 1;
    bool fullDay_ = true;
    double offset_ = 0;
    double part_ = 1;
};

// The width in pixels of a chart's whole time axis: four spare days and 300 spare pixels after
// the day of the last operation end. Computed in double: a width beyond maxChartPixel (a
// century of plan at the finest zoom) is clamped to it and reported as overflow.
struct TviewerAxisWidth {
    int width = 0;
    bool overflow = false;
};
TviewerAxisWidth ChartTotalWidth(TDateTime minAGStart, TDateTime maxAGEnd, double scale,
                                 double calendarPart);

// The largest chart coordinate. Far below the int limit, so that page arithmetic (a page
// start plus a page width plus a few pixels) never wraps around; still about ten years at the
// finest zoom level.
inline constexpr int maxChartPixel = 1 << 30;

// A pixel value computed in double, rounded half to even and clamped to +-maxChartPixel.
int NearestPixel(double value);
