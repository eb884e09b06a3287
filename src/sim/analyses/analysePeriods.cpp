/*
 * Cuts a time span into weeks, months, days or hours. A period is held as its start alone; its end
 * is derived from the start of the next one. The list is built by stepping from start to start
 * until one lies after the stop, so the starts ascend and an instant can be found by binary
 * search.
 */
#include "sim/analyses/analyse.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double OneHour = 1.0 / 24;
constexpr double MSecsPerHour = 3600000.0;

TDateTime StartOfMonth(TDateTime time) {
    const TDateParts date = DecodeDate(time);
    return EncodeDate(date.year, date.month, 1);
}

// The whole hour of the instant, counted to the millisecond so that 10:59:59.9999 is 11:00.
TDateTime StartOfHour(TDateTime time) {
    const double msecs = std::round(TimeOf(time) * MSecsPerDay);
    // An instant rounded up to midnight gives 24 whole hours and so lands on 00:00 of the next
    // day.
    return DateOf(time) + std::floor(msecs / MSecsPerHour) * OneHour;
}

} // namespace

TDateTime PeriodStart(TviewerAnalyseTimemode timeMode, TDateTime time) {
    switch (timeMode) {
    case TviewerAnalyseTimemode::atmWeek:
        // Monday counts as 1, so a Thursday (4) goes back 3 days.
        return DateOf(time) - (DayOfTheWeek(time) - 1);
    case TviewerAnalyseTimemode::atmMonth:
        return StartOfMonth(time);
    case TviewerAnalyseTimemode::atmDay:
        return DateOf(time);
    case TviewerAnalyseTimemode::atmHour:
        return StartOfHour(time);
    }
    return time;
}

TDateTime NextPeriodStart(TviewerAnalyseTimemode timeMode, TDateTime periodStart) {
    switch (timeMode) {
    case TviewerAnalyseTimemode::atmWeek:
        return periodStart + 7;
    case TviewerAnalyseTimemode::atmMonth:
        // Reaches the first of the next month only from a first: 1 April plus 30 days is 1 May.
        return periodStart + QDateFromDateTime(periodStart).daysInMonth();
    case TviewerAnalyseTimemode::atmDay:
        return periodStart + 1;
    case TviewerAnalyseTimemode::atmHour:
        return periodStart + OneHour;
    }
    return periodStart;
}

TDateTime PeriodEnd(TviewerAnalyseTimemode timeMode, TDateTime periodStart) {
    const TDateTime next = NextPeriodStart(timeMode, periodStart);
    return timeMode == TviewerAnalyseTimemode::atmHour ? next : next - OneMillisecond;
}

TviewerAnalysePeriods::TviewerAnalysePeriods(TviewerAnalyseTimemode timeMode, TDateTime start,
                                             TDateTime stop)
    : mode_(timeMode) {
    for (TDateTime from = PeriodStart(timeMode, start); from <= stop;
         from = NextPeriodStart(timeMode, from))
        starts_.push_back(from);
}

int TviewerAnalysePeriods::IndexOf(TDateTime time) const {
    if (starts_.empty())
        return -1;
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), time);
    // With starts 0, 7 and 14, the instant 10 finds 14 at index 2 and gives 1; -3 finds index 0,
    // and max lifts the resulting -1 to 0.
    return std::max(static_cast<int>(after - starts_.begin()) - 1, 0);
}
