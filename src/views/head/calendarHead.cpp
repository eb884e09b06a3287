/*
 * Turns a zoom scale and a point in time into the cells and texts of a calendar head.
 * SegmentLevelsForScale picks the units of both rows, CalcStartOfSegment and CalcEndOfSegment give
 * the bounds of a cell, and SegmentLabel names it. Stepping from one end to the next walks along a
 * row, provided the first time is a segment start. The Classic functions serve a second kind of
 * head, labelled at fixed steps instead of calendar units.
 */
#include "views/head/calendarHead.h"

#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "views/chart/chartStyle.h"

#include <QDate>
#include <cmath>

namespace {

using Level = TviewerCalendarLevel;

QString ShortDate(TDateTime t) {
    return FormatDateTime(FormatSettings().ShortDateFormat, t);
}

QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

// The ISO week number and the year the week belongs to.
std::pair<int, int> IsoWeek(TDateTime t) {
    // The ISO year can differ from the calendar year around New Year: 1 January 2021 lies in week
    // 53 of 2020.
    int isoYear = 0;
    const int week = QDateFromDateTime(t).weekNumber(&isoYear);
    return {week, isoYear};
}

QString FirstLetterIf(const QString& name, bool firstLetterOnly) {
    return firstLetterOnly ? name.left(1) : name;
}

QString MonthLabel(TDateTime t, bool isUpper, TviewerCalendarNameMode mode) {
    if (isUpper)
        return FormatDateTime(QStringLiteral("mmm yyyy"), t);
    if (mode == TviewerCalendarNameMode::vcnNumber)
        return QString::number(DecodeDate(t).month);
    return FirstLetterIf(FormatDateTime(QStringLiteral("mmm"), t),
                         mode == TviewerCalendarNameMode::vcnFirstLetter);
}

// As a number, a day under a month is its day of the month, such as 17; under any other upper
// level it is the weekday, with Monday as 1.
QString DayLabel(TDateTime t, bool isUpper, const TviewerSegmentLabelStyle& style) {
    if (isUpper)
        return ShortDate(t);
    if (style.dayMode == TviewerCalendarNameMode::vcnNumber)
        return QString::number(style.upperLevel == Level::vclMonth ? DecodeDate(t).day
                                                                   : DayOfTheWeek(t));
    return FirstLetterIf(FormatDateTime(QStringLiteral("ddd"), t),
                         style.dayMode == TviewerCalendarNameMode::vcnFirstLetter);
}

} // namespace

TviewerSegmentLevels SegmentLevelsForScale(double scale, const TCalendarLevelArray& levels,
                                           bool calendarSubMonthIsWeek) {
    // Only the first six thresholds choose; beyond them the head shows ten-minute segments.
    int upper = 6;
    // The index of the threshold is also the value of the level, so the array has to follow the
    // order of the enum. Thresholds need to ascend: one that is no greater than an earlier one can
    // never be chosen.
    for (int i = 0; i < 6; ++i) {
        if (scale <= levels[std::size_t(i)]) {
            upper = i;
            break;
        }
    }
    const auto upperLevel = static_cast<Level>(upper);
    Level lower = static_cast<Level>(upper + 1);
    // Without the week setting a month skips one level and stands directly over days. In the
    // fallback case upper is 6, ten minutes, and lower becomes 7, minutes, the last level there
    // is.
    if (upperLevel == Level::vclMonth && !calendarSubMonthIsWeek)
        lower = Level::vclDay;
    else if (upperLevel == Level::vclWeek)
        lower = Level::vclDay;
    return {upperLevel, lower};
}

TDateTime CalcStartOfSegment(TviewerCalendarLevel segmentLevel, TDateTime currTime) {
    const TDateParts date = DecodeDate(currTime);
    const TTimeParts time = DecodeTime(currTime);
    const TDateTime day = DateOf(currTime);
    switch (segmentLevel) {
    case Level::vclDecade:
        // The remainder is the year within the decade: 2027 - 7 gives 2020.
        return EncodeDate(date.year - date.year % 10, 1, 1);
    case Level::vclYear:
        return EncodeDate(date.year, 1, 1);
    case Level::vclMonth:
        return EncodeDate(date.year, date.month, 1);
    case Level::vclWeek:
        // Monday counts as 1, so a Thursday (4) goes back three days.
        return day - (DayOfTheWeek(currTime) - 1);
    case Level::vclDay:
        return day;
    case Level::vclHour:
        return day + EncodeTime(time.hour, 0, 0);
    case Level::vclTenMinutes:
        // Integer division drops the last digit of the minute: 47 / 10 * 10 is 40.
        return day + EncodeTime(time.hour, time.minute / 10 * 10, 0);
    case Level::vclMinute:
        return day + EncodeTime(time.hour, time.minute, 0);
    }
    return day;
}

// Expects a segment start. Week, day and the finer levels just add their length, so a time inside
// a segment would give a time equally far inside the next one.
TDateTime CalcEndOfSegment(TviewerCalendarLevel segmentLevel, TDateTime startTime) {
    const int year = DecodeDate(startTime).year;
    switch (segmentLevel) {
    case Level::vclDecade:
        return EncodeDate(year + 10, 1, 1);
    case Level::vclYear:
        return EncodeDate(year + 1, 1, 1);
    case Level::vclMonth:
        // 32 days from the first of a month always land in the next month.
        return CalcStartOfSegment(Level::vclMonth, startTime + 32);
    case Level::vclWeek:
        return startTime + 7;
    case Level::vclDay:
        return startTime + 1;
    case Level::vclHour:
        return startTime + 1.0 / 24;
    case Level::vclTenMinutes:
        return startTime + 1.0 / 144;
    case Level::vclMinute:
        return startTime + 1.0 / 1440;
    }
    return startTime + 1;
}

TviewerSegmentLabelStyle TviewerSegmentLabelStyle::FromStyle(const TviewerChartStyle& style,
                                                             TviewerCalendarLevel upperLevel) {
    return {style->calendarMonthMode, style->calendarDayMode, upperLevel};
}

QString SegmentLabel(TviewerCalendarLevel level, TDateTime startTime, bool isUpper,
                     const TviewerSegmentLabelStyle& style) {
    // Labels name the segment, whatever time inside it they are asked for.
    const TDateTime t = CalcStartOfSegment(level, startTime);
    const TTimeParts time = DecodeTime(t);
    switch (level) {
    case Level::vclDecade: {
        QString year = QString::number(DecodeDate(t).year);
        // Only the last digit of a four-digit year is replaced, so the decade from 2020 reads
        // "202x".
        if (year.size() >= 4)
            year[3] = u'x';
        return year;
    }
    case Level::vclYear: {
        const QString year = QString::number(DecodeDate(t).year);
        // The narrow lower cell gets the last digit only, 2024 as "4"; the decade above supplies
        // the rest.
        return isUpper ? year : year.right(1);
    }
    case Level::vclMonth:
        return MonthLabel(t, isUpper, style.monthMode);
    case Level::vclWeek: {
        const auto [week, isoYear] = IsoWeek(t);
        return isUpper ? QStringLiteral("%1 / %2").arg(week).arg(isoYear) : QString::number(week);
    }
    case Level::vclDay:
        return DayLabel(t, isUpper, style);
    case Level::vclHour:
        return isUpper ? ShortDate(t) + u' ' + TwoDigits(time.hour) + QStringLiteral(":xx")
                       : QString::number(time.hour);
    case Level::vclTenMinutes:
        // At 14:37 the upper cell ends in "14:3x" and the lower one reads "3x".
        return isUpper ? ShortDate(t) + u' ' + TwoDigits(time.hour) + u':' +
                             QString::number(time.minute / 10) + u'x'
                       : QString::number(time.minute / 10) + u'x';
    case Level::vclMinute:
        // Last digit only, 37 as "7"; the tens stand in the ten-minute cell above.
        return QString::number(time.minute % 10);
    }
    return QString();
}

std::optional<double> ClassicLabelStep(double scale) {
    struct Step {
        double below; // pixels per day
        double days;
    };
    static constexpr Step steps[] = {{12.5, 30}, {23, 6},    {40, 3},      {75, 2},
                                     {250, 1},   {750, 0.5}, {1500, 0.25}, {4500, 0.125}};
    if (scale < 4)
        return std::nullopt;
    for (const Step& step : steps) {
        if (scale < step.below)
            return step.days;
    }
    return 1.0 / 24;
}

QString ClassicDateLabel(TDateTime t, int dateMode, bool dateModeShowKW) {
    if (dateMode == 0)
        return ShortDate(t);
    // The year has to come from the week, not from the date: 1 January 2021 gives "53/20".
    const auto [week, isoYear] = IsoWeek(t);
    const QString label = QString::number(week) + u'/' + TwoDigits(isoYear % 100);
    return dateModeShowKW ? Translate(QStringLiteral("KW")) + u' ' + label : label;
}

QString ClassicDayLabel(TDateTime t, double step) {
    // The name list starts with Sunday, while DayOfTheWeek gives Sunday as 7; the remainder maps
    // it to 0 and leaves Monday to Saturday at 1 to 6.
    const QString dayName = FormatSettings().ShortDayNames.value(DayOfTheWeek(t) % 7);
    if (step >= 1)
        return dayName;
    return dayName + u' ' + FormatDateTime(QStringLiteral("hh:nn"), t);
}
