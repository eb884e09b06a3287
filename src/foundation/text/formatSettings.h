#pragma once
// The process-wide format record and the formatter for the date-format strings that the
// settings and print profiles store (Windows date-format mini-language). The program never
// takes these from the process locale: files and logs must read the same everywhere.

#include "foundation/dateTime.h"

#include <QChar>
#include <QString>
#include <QStringList>

struct TFormatSettings {
    QChar DecimalSeparator = '.';
    QChar ThousandSeparator = ',';
    QChar DateSeparator = '.';
    QChar TimeSeparator = ':';
    QString ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d. mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    // Index 0 is January or Sunday respectively; German names.
    QStringList ShortMonthNames;
    QStringList LongMonthNames;
    QStringList ShortDayNames;
    QStringList LongDayNames;

    TFormatSettings();
};

// The process-wide record (German defaults, "." as decimal separator).
TFormatSettings& FormatSettings();
// The record of what the planner reads on screen: the German formats with "," as decimal and
// "." as thousand separator. Files keep their own formats and never use it.
const TFormatSettings& DisplayFormatSettings();

// Fixed-point notation with exactly that many decimals (0 to 18), no thousands separator and
// the decimal separator of the format.
QString FixedText(double value, int decimals, const TFormatSettings& numberFormat);
// FloatToTextTrimmed's text (at most that many decimals, the zeros that end them dropped) with
// the decimal separator of the format.
QString TrimmedText(double value, int decimals, const TFormatSettings& numberFormat);

// What an unquoted small "w" in a date format stands for (a capital "W" is always text).
enum class TWeekToken {
    Literal,      // copied like every other unknown letter
    IsoWeekNumber // the ISO 8601 week number of the date, without leading zero
};

// Formats a date-time with a Windows date-format string: d dd ddd dddd ddddd dddddd, m mm mmm
// mmmm (minutes when the letter before was h/hh), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c,
// am/pm a/p ampm (which switch h to the 12-hour clock), "/" and ":" as the separators of the
// record, and text in single or double quotes copied without them; other characters are copied.
QString FormatDateTime(const QString& format, TDateTime value,
                       const TFormatSettings& settings = FormatSettings(),
                       TWeekToken week = TWeekToken::Literal);
// The date and, unless it is midnight, the time of day, as the format "c" writes them.
QString DateTimeText(TDateTime value, const TFormatSettings& settings = FormatSettings());
