#include "foundation/dateTime.h"

#include "foundation/exceptions.h"

#include <cmath>

namespace {

constexpr qint64 epochJulianDay = 2415019; // QDate(1899, 12, 30).toJulianDay()
constexpr qint64 msecsPerDay = 86400000;

// Whole days and milliseconds of the day, rounded to the millisecond.
struct DayAndMsecs {
    qint64 day;
    qint64 msecs;
};

DayAndMsecs Split(TDateTime value) {
    if (value >= 0) {
        const qint64 total = std::llround(value * MSecsPerDay);
        return {total / msecsPerDay, total % msecsPerDay};
    }
    const double day = std::trunc(value);
    qint64 msecs = std::llround((day - value) * MSecsPerDay);
    if (msecs >= msecsPerDay)
        msecs = msecsPerDay - 1;
    return {static_cast<qint64>(day), msecs};
}

// The days of the years 1 to 9999, in which the proleptic Gregorian calendar of QDate and
// the plain arithmetic below agree (QDate has no year 0).
constexpr qint64 firstDayOfYear1 = -693593;
constexpr qint64 lastDayOfYear9999 = 2958465;
// 0000-03-01, where the years counted from March begin.
constexpr qint64 marchOfYear0 = -693899;

// The date of a day of the years 1 to 9999 by whole-number arithmetic on 400-year eras of
// 146097 days, the years counted from March: the exports decode a date for every time stamp,
// and QDate's conversion costs several times as much.
TDateParts CivilDate(qint64 day) {
    // Unsigned 32-bit arithmetic suffices for these days and divides cheapest.
    const auto sinceMarchOfYear0 = static_cast<quint32>(day - marchOfYear0);
    const quint32 era = sinceMarchOfYear0 / 146097;
    const quint32 dayOfEra = sinceMarchOfYear0 - era * 146097;
    const quint32 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const quint32 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const quint32 monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(era * 400 + yearOfEra) + (month <= 2 ? 1 : 0);
    const int dayOfMonth = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    return {year, month, dayOfMonth};
}

// The day of a date of the years 1 to 9999, the inverse of CivilDate: the import encodes a
// date for every time stamp of its files, and QDate's conversion costs several times as much.
qint64 CivilDay(int year, int month, int day) {
    const auto yearFromMarch = static_cast<quint32>(year - (month <= 2 ? 1 : 0));
    const quint32 era = yearFromMarch / 400;
    const quint32 yearOfEra = yearFromMarch - era * 400;
    const auto monthFromMarch = static_cast<quint32>(month > 2 ? month - 3 : month + 9);
    const quint32 dayOfYear = (153 * monthFromMarch + 2) / 5 + static_cast<quint32>(day) - 1;
    const quint32 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return qint64{era} * 146097 + dayOfEra + marchOfYear0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    result = static_cast<double>(CivilDay(year, month, day));
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        return false;
    result = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / MSecsPerDay;
    return true;
}

namespace {

// The raises kept out of line: the import encodes a date and a time for every time stamp of its
// files, and the paths that succeed then save no registers for building the message.
[[noreturn]] Q_NEVER_INLINE void RaiseBadDate(int year, int month, int day) {
    throw EConvertError(QStringLiteral("Ungültiges Argument für Datumskodierung: %1-%2-%3")
                            .arg(year)
                            .arg(month)
                            .arg(day));
}

[[noreturn]] Q_NEVER_INLINE void RaiseBadTime(int hour, int minute, int second, int millisecond) {
    throw EConvertError(QStringLiteral("Ungültiges Argument für Zeitkodierung: %1:%2:%3.%4")
                            .arg(hour)
                            .arg(minute)
                            .arg(second)
                            .arg(millisecond));
}

} // namespace

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        RaiseBadDate(year, month, day);
    return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    TDateTime result = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, result))
        RaiseBadTime(hour, minute, second, millisecond);
    return result;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    return date >= 0 ? date + time : date - time;
}

TDateParts DateOfDay(qint64 day) {
    if (day >= firstDayOfYear1 && day <= lastDayOfYear9999)
        return CivilDate(day);
    // One calendar conversion for all three parts (year(), month() and day() each convert).
    TDateParts parts{};
    QDate::fromJulianDay(day + epochJulianDay).getDate(&parts.year, &parts.month, &parts.day);
    return parts;
}

namespace {

// msecs of a day, below 86,400,000: 32-bit unsigned arithmetic suffices and divides cheapest.
TTimeParts TimeOfMsecs(qint64 msecs) {
    const auto ms = static_cast<quint32>(msecs);
    return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

} // namespace

TDateParts DecodeDate(TDateTime value) {
    return DateOfDay(Split(value).day);
}

TTimeParts DecodeTime(TDateTime value) {
    return TimeOfMsecs(Split(value).msecs);
}

TDateTimeParts DecodeDateTime(TDateTime value) {
    const TDayAndTime parts = DecodeDayAndTime(value);
    return {DateOfDay(parts.day), parts.time};
}

TDayAndTime DecodeDayAndTime(TDateTime value) {
    const DayAndMsecs parts = Split(value);
    return {parts.day, TimeOfMsecs(parts.msecs)};
}

TDateTime DateOf(TDateTime value) {
    return static_cast<double>(Split(value).day);
}

TDateTime TimeOf(TDateTime value) {
    return Split(value).msecs / MSecsPerDay;
}

int DayOfTheWeek(TDateTime value) {
    return QDateFromDateTime(value).dayOfWeek();
}

int WeekOfTheYear(TDateTime value) {
    return QDateFromDateTime(value).weekNumber();
}

QDate QDateFromDateTime(TDateTime value) {
    return QDate::fromJulianDay(Split(value).day + epochJulianDay);
}

QDateTime QDateTimeFromDateTime(TDateTime value) {
    const DayAndMsecs parts = Split(value);
    return QDateTime(QDate::fromJulianDay(parts.day + epochJulianDay),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(parts.msecs)));
}

TDateTime DateTimeFromQDate(const QDate& date) {
    return static_cast<double>(date.toJulianDay() - epochJulianDay);
}

TDateTime DateTimeFromQDateTime(const QDateTime& value) {
    return ComposeDateTime(DateTimeFromQDate(value.date()),
                           value.time().msecsSinceStartOfDay() / MSecsPerDay);
}
