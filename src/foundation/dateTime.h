#pragma once
// TDateTime: days since 1899-12-30 with the time of day as fraction, local time.
// Durations are days as well. Before the epoch the fraction still counts forward from
// midnight (-1.25 is 1899-12-29 06:00), as the program's files expect.

#include "foundation/defaultedComparison.h"

#include <QDateTime>

using TDateTime = double;

inline constexpr double MSecsPerDay = 86400000.0;
inline constexpr double SecsPerDay = 86400.0;
inline constexpr double HoursPerDay = 24.0;
inline constexpr double OneMillisecond = 1.0 / MSecsPerDay;
inline constexpr double OneSecond = 1.0 / SecsPerDay;

struct TDateParts {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const TDateParts&, const TDateParts&) VIEWER_DEFAULTED_COMPARISON;
};

struct TTimeParts {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    friend bool operator==(const TTimeParts&, const TTimeParts&) VIEWER_DEFAULTED_COMPARISON;
};

// Encoding raises EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);

// Joins a date (whole days) and a time of day (fraction) under the sign convention above.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

struct TDateTimeParts {
    TDateParts date;
    TTimeParts time;
};

// Decoding rounds to the millisecond, carrying into the next day where rounding reaches it.
TDateParts DecodeDate(TDateTime value);
TTimeParts DecodeTime(TDateTime value);
// Both at once, rounding once: for writers of many time stamps.
TDateTimeParts DecodeDateTime(TDateTime value);
// The whole day (TDateTime's day number) and the time of that day, rounded as DecodeDateTime
// rounds: for writers that keep the date of the last day they decoded.
struct TDayAndTime {
    qint64 day;
    TTimeParts time;
};
TDayAndTime DecodeDayAndTime(TDateTime value);
// The date of a day number of DecodeDayAndTime.
TDateParts DateOfDay(qint64 day);

TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

// 1 = Monday ... 7 = Sunday.
int DayOfTheWeek(TDateTime value);

// ISO 8601 week number (1..53) of the date.
int WeekOfTheYear(TDateTime value);

QDate QDateFromDateTime(TDateTime value);
QDateTime QDateTimeFromDateTime(TDateTime value);
TDateTime DateTimeFromQDate(const QDate& date);
TDateTime DateTimeFromQDateTime(const QDateTime& value);
