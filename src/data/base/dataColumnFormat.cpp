#include "data/base/dataColumnFormat.h"

#include "data/propertyFormat.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

QString TColumnFormat::Duration(double days) const {
    return PropertyDurationText(column_.durationMode, format_.numberFormat, days,
                                format_.decimalPlacesDuration);
}

double NumberFromText(const QString& text) {
    return NumberFromText(text, FormatSettings());
}

namespace {

// A number written as an optional "-", digits and optionally the separator with more digits,
// 15 digits at most: the import's numbers almost all look so. The digits read as a whole number
// m below 10^15 and the decimals as 10^k (k <= 15), both exact doubles, so m / 10^k is one
// correctly rounded division, the very double that a full conversion gives. None for every
// other text, which the full conversion reads.
std::optional<double> PlainDecimal(QStringView text, QChar separator) {
    constexpr int maxDigits = 15;
    static constexpr std::array<double, maxDigits + 1> powersOfTen = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    const bool negative = at != end && *at == u'-';
    at += negative ? 1 : 0;
    qint64 mantissa = 0;
    int digits = 0;
    // Reads the digits from `at` on into the mantissa; false past the limit.
    const auto readDigits = [&] {
        for (; at != end && static_cast<unsigned>(*at - u'0') <= 9; ++at) {
            if (++digits > maxDigits)
                return false;
            mantissa = mantissa * 10 + (*at - u'0');
        }
        return true;
    };
    if (!readDigits() || digits == 0)
        return std::nullopt;
    int decimals = 0;
    if (at != end) {
        if (*at != separator.unicode())
            return std::nullopt;
        ++at;
        const int wholeDigits = digits;
        if (!readDigits() || at != end)
            return std::nullopt;
        decimals = digits - wholeDigits;
        if (decimals == 0)
            return std::nullopt;
    }
    const double magnitude = static_cast<double>(mantissa) / powersOfTen[decimals];
    return negative ? -magnitude : magnitude;
}

// The full conversion, for what PlainDecimal leaves: kept apart, so that the quick path of
// nearly every number stays small.
Q_NEVER_INLINE double ConvertedNumber(QStringView text, QStringView trimmed, QChar separator) {
    // Made once: the import converts every number of its records.
    static const QLocale format = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    // Only that separator marks decimals: under "," a "." makes the text no number.
    bool ok = separator == u'.' || !trimmed.contains(u'.');
    double number = 0;
    if (ok && separator == u'.')
        number = format.toDouble(trimmed, &ok);
    else if (ok)
        number = format.toDouble(trimmed.toString().replace(separator, u'.'), &ok);
    if (!ok || !std::isfinite(number))
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist kein gültiger Gleitkommawert")).arg(text));
    return number;
}

} // namespace

double NumberFromText(QStringView text, const TFormatSettings& numberFormat) {
    // The import's fields come trimmed: the library's trim is called only for blanks at an end.
    const QStringView whole = text;
    const QStringView trimmed =
        whole.isEmpty() || (!whole.front().isSpace() && !whole.back().isSpace()) ? whole
                                                                                 : whole.trimmed();
    const QChar separator = numberFormat.DecimalSeparator;
    if (const std::optional<double> plain = PlainDecimal(trimmed, separator))
        return *plain;
    return ConvertedNumber(text, trimmed, separator);
}

namespace {

// One to four decimal digits, nothing else (no sign, no blank).
std::optional<int> Digits(QStringView field) {
    if (field.isEmpty() || field.size() > 4 ||
        !std::all_of(field.begin(), field.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return field.toInt();
}

// The positions of day, month and year in the fields of a date, as the short date format
// names them first.
std::array<int, 3> DateFieldOrder(const QString& shortDateFormat) {
    std::array<int, 3> positionOf{0, 1, 2}; // day, month, year
    int next = 0;
    bool seen[3] = {false, false, false};
    for (const QChar c : shortDateFormat.toLower()) {
        const int part = c == u'd' ? 0 : c == u'm' ? 1 : c == u'y' ? 2 : -1;
        if (part >= 0 && !seen[part]) {
            seen[part] = true;
            positionOf[part] = next++;
        }
    }
    return next == 3 ? positionOf : std::array<int, 3>{0, 1, 2};
}

std::optional<TDateTime> DateFromText(const QString& text, const TFormatSettings& format) {
    const QStringList fields = text.split(format.DateSeparator);
    if (fields.size() != 3)
        return std::nullopt;
    const std::array<int, 3> positionOf = DateFieldOrder(format.ShortDateFormat);
    const std::optional<int> day = Digits(fields[positionOf[0]]);
    const std::optional<int> month = Digits(fields[positionOf[1]]);
    std::optional<int> year = Digits(fields[positionOf[2]]);
    if (!day || !month || !year)
        return std::nullopt;
    if (fields[positionOf[2]].size() <= 2)
        *year += 2000;
    TDateTime date = 0;
    return TryEncodeDate(*year, *month, *day, date) ? std::optional(date) : std::nullopt;
}

// An empty text is midnight.
std::optional<TDateTime> TimeFromText(const QString& text, const TFormatSettings& format) {
    if (text.isEmpty())
        return 0.0;
    const QStringList fields = text.split(format.TimeSeparator);
    if (fields.size() < 2 || fields.size() > 3)
        return std::nullopt;
    const std::optional<int> hour = Digits(fields[0]);
    const std::optional<int> minute = Digits(fields[1]);
    const std::optional<int> second = fields.size() == 3 ? Digits(fields[2]) : 0;
    TDateTime time = 0;
    if (!hour || !minute || !second || !TryEncodeTime(*hour, *minute, *second, 0, time))
        return std::nullopt;
    return time;
}

} // namespace

TDateTime DateTimeFromText(const QString& text) {
    const TFormatSettings& format = FormatSettings();
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const std::optional<TDateTime> date =
        DateFromText(blank < 0 ? trimmed : trimmed.left(blank), format);
    const std::optional<TDateTime> time =
        TimeFromText(blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed(), format);
    if (!date || !time)
        throw EConvertError(
            Translate(QStringLiteral("'%1' ist kein gültiger Wert für Datum und Uhrzeit"))
                .arg(text));
    return ComposeDateTime(*date, *time);
}
