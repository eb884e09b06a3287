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

} // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1 || year > 9999)
        return false;
    result = static_cast<double>(date.toJulianDay() - epochJulianDay);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        return false;
    result = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError(QStringLiteral("Ungültiges Argument für Datumskodierung: %1-%2-%3")
                                .arg(year)
                                .arg(month)
                                .arg(day));
    return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    TDateTime result = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, result))
        throw EConvertError(QStringLiteral("Ungültiges Argument für Zeitkodierung: %1:%2:%3.%4")
                                .arg(hour)
                                .arg(minute)
                                .arg(second)
                                .arg(millisecond));
    return result;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    return date >= 0 ? date + time : date - time;
}

TDateParts DecodeDate(TDateTime value) {
    // One calendar conversion for all three parts (year(), month() and day() each convert).
    TDateParts parts{};
    QDate::fromJulianDay(Split(value).day + epochJulianDay).getDate(&parts.year, &parts.month,
                                                                   &parts.day);
    return parts;
}

TTimeParts DecodeTime(TDateTime value) {
    const qint64 msecs = Split(value).msecs;
    return {static_cast<int>(msecs / 3600000), static_cast<int>(msecs / 60000 % 60),
            static_cast<int>(msecs / 1000 % 60), static_cast<int>(msecs % 1000)};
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
