#pragma once
// The calendar head above a chart: which time units its two rows show at a scale, where a
// segment (one head cell) begins and ends, and the label of a cell. Pure functions; the chart
// draws the cells (chart.h).

#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "foundation/settings/configTypes.h"

#include <QString>
#include <QtGlobal>
#include <optional>

enum class TviewerCalendarLevel : quint8 {
    vclDecade,
    vclYear,
    vclMonth,
    vclWeek,
    vclDay,
    vclHour,
    vclTenMinutes,
    vclMinute
};

struct TviewerSegmentLevels {
    TviewerCalendarLevel upper = TviewerCalendarLevel::vclMonth;
    TviewerCalendarLevel lower = TviewerCalendarLevel::vclWeek;
    friend bool operator==(const TviewerSegmentLevels&,
                           const TviewerSegmentLevels&) VIEWER_DEFAULTED_COMPARISON;
};

// The upper row: the first of the first six thresholds that the scale (pixels per day) does
// not exceed, else the seventh level; the lower row: the next finer level, month over day
// instead of week unless calendarSubMonthIsWeek.
TviewerSegmentLevels SegmentLevelsForScale(double scale, const TCalendarLevelArray& levels,
                                           bool calendarSubMonthIsWeek);

// The start of the segment of that level containing currTime (a week starts on Monday).
TDateTime CalcStartOfSegment(TviewerCalendarLevel segmentLevel, TDateTime currTime);
// The start of the segment after the one starting at startTime.
TDateTime CalcEndOfSegment(TviewerCalendarLevel segmentLevel, TDateTime startTime);

class TviewerChartStyle;

// How the head names months and days (settings calendarMonthMode, calendarDayMode).
struct TviewerSegmentLabelStyle {
    TviewerCalendarNameMode monthMode = TviewerCalendarNameMode::vcnAbbr;
    TviewerCalendarNameMode dayMode = TviewerCalendarNameMode::vcnAbbr;
    TviewerCalendarLevel upperLevel = TviewerCalendarLevel::vclMonth; // of the head
    static TviewerSegmentLabelStyle FromStyle(const TviewerChartStyle& style,
                                              TviewerCalendarLevel upperLevel);
};

// The text of the head cell of that level starting at startTime, in the upper or lower row;
// dates in the short date format and month and day names of FormatSettings().
QString SegmentLabel(TviewerCalendarLevel level, TDateTime startTime, bool isUpper,
                     const TviewerSegmentLabelStyle& style);

// The shift-based head labels every `step` days; none below 4 pixels per day.
std::optional<double> ClassicLabelStep(double scale);
// Its first row: the short date, or with dateMode not 0 the ISO week "/" the ISO year's last
// two digits, prefixed by "KW " when dateModeShowKW.
QString ClassicDateLabel(TDateTime t, int dateMode, bool dateModeShowKW);
// Its second row: the short day name, with " hh:nn" when the step is below one day.
QString ClassicDayLabel(TDateTime t, double step);
