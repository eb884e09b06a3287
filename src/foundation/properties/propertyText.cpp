#include "foundation/properties/propertyText.h"

#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

#include <cmath>

namespace {

// The year to which the ISO week of the date belongs: early January days may still be in the
// last week of the year before, late December days already in week 1 of the next.
int IsoWeekYear(const TDateParts& date, int week) {
    if (week >= 52 && date.month == 1)
        return date.year - 1;
    if (week == 1 && date.month == 12)
        return date.year + 1;
    return date.year;
}

QString WeekAndYearText(TDateTime value) {
    const int week = WeekOfTheYear(value);
    return QStringLiteral("%1 / %2").arg(week).arg(IsoWeekYear(DecodeDate(value), week));
}

QString MonthAndYearText(TDateTime value) {
    const TDateParts date = DecodeDate(value);
    return QStringLiteral("%1 / %2").arg(date.month).arg(date.year);
}

// Midnight as the value is shown, that is to the millisecond.
bool IsMidnight(TDateTime value) {
    return DecodeTime(value) == TTimeParts{};
}

QString ReadableText(TDateTime value, const TFormatSettings& settings) {
    const QString date = FormatDateTime(settings.ShortDateFormat, value, settings);
    if (IsMidnight(value))
        return date;
    return date + u' ' + FormatDateTime(settings.LongTimeFormat, value, settings);
}

double DurationInUnit(TviewerExportDurationMode mode, double days) {
    switch (mode) {
    case TviewerExportDurationMode::vedmSeond:
        return days * SecsPerDay;
    case TviewerExportDurationMode::vedmMinute:
        return days * 1440.0;
    case TviewerExportDurationMode::vedmHour:
        return days * 24.0;
    case TviewerExportDurationMode::vedmDay:
        break;
    case TviewerExportDurationMode::vedmWeek:
        return days / 7.0;
    }
    return days;
}

} // namespace

QString PropertyTimeText(TviewerExportTimeMode mode, TDateTime value,
                         const TFormatSettings& settings) {
    if (mode != TviewerExportTimeMode::vetmTimestamp && value <= 0)
        return QString();
    switch (mode) {
    case TviewerExportTimeMode::vetmTimestamp:
        return DateTimeToTimestamp(value);
    case TviewerExportTimeMode::vetmReadableString:
        return ReadableText(value, settings);
    case TviewerExportTimeMode::vetmDateOnly:
        return FormatDateTime(settings.ShortDateFormat, value, settings);
    case TviewerExportTimeMode::vetmTimeOnly:
        return FormatDateTime(settings.LongTimeFormat, value, settings);
    case TviewerExportTimeMode::vetmWeekAndYear:
        return WeekAndYearText(value);
    case TviewerExportTimeMode::vetmMonthAndYear:
        return MonthAndYearText(value);
    }
    return QString();
}

QString PropertyDurationText(TviewerExportDurationMode mode, const TFormatSettings& numberFormat,
                             double days, int decimalPlaces) {
    const double amount = DurationInUnit(mode, days);
    if (mode == TviewerExportDurationMode::vedmSeond) {
        // Formatted as a double: no integer cast that a nonsense duration could overflow; a
        // negative value that rounds to zero is written as "0".
        const double seconds = std::nearbyint(amount);
        return QString::number(seconds == 0 ? 0.0 : seconds, 'f', 0);
    }
    return FixedText(amount, decimalPlaces, numberFormat);
}

QString PropertyBooleanText(bool value, TviewerExportBooleanMode mode) {
    if (mode == TviewerExportBooleanMode::vebmZeroOne)
        return value ? QStringLiteral("1") : QStringLiteral("0");
    return YesNoText(value);
}
