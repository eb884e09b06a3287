#include "foundation/text/formatSettings.h"

#include "foundation/helpFunctions.h"

#include <QStringView>
#include <algorithm>

TFormatSettings::TFormatSettings()
    : ShortMonthNames{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mrz"),
                      QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                      QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                      QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")},
      LongMonthNames{
          QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
          QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
          QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
          QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")},
      ShortDayNames{QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"),
                    QStringLiteral("Mi"), QStringLiteral("Do"), QStringLiteral("Fr"),
                    QStringLiteral("Sa")},
      LongDayNames{QStringLiteral("Sonntag"),    QStringLiteral("Montag"),
                   QStringLiteral("Dienstag"),   QStringLiteral("Mittwoch"),
                   QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                   QStringLiteral("Samstag")} {}

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

const TFormatSettings& DisplayFormatSettings() {
    static const TFormatSettings display = [] {
        TFormatSettings settings;
        settings.DecimalSeparator = u',';
        settings.ThousandSeparator = u'.';
        return settings;
    }();
    return display;
}

QString FixedText(double value, int decimals, const TFormatSettings& numberFormat) {
    // QString::number is locale-free: "." and no grouping; ties round away from zero.
    return QString::number(value, 'f', std::clamp(decimals, 0, 18))
        .replace(u'.', numberFormat.DecimalSeparator);
}

QString TrimmedText(double value, int decimals, const TFormatSettings& numberFormat) {
    return FloatToTextTrimmed(value, decimals).replace(u'.', numberFormat.DecimalSeparator);
}

namespace {

// Nested formats (c, ddddd, dddddd, t, tt) may name each other; two levels are enough for every
// sensible format and stop a format that names itself.
constexpr int maxNesting = 2;

QChar AsciiUpper(QChar ch) {
    return ch >= u'a' && ch <= u'z' ? QChar(ch.unicode() - (u'a' - u'A')) : ch;
}

bool IsAsciiLetter(QChar ch) {
    const QChar upper = AsciiUpper(ch);
    return upper >= u'A' && upper <= u'Z';
}

bool StartsWithNoCase(QStringView text, QLatin1StringView prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// Length of the run of the same letter (either case) at the start of the text.
qsizetype RunLength(QStringView text) {
    const QChar letter = AsciiUpper(text.front());
    qsizetype count = 1;
    while (count < text.size() && AsciiUpper(text[count]) == letter)
        ++count;
    return count;
}

// A literal in quotes at the start of the text; an unclosed quote runs to the end.
struct QuotedText {
    QStringView content;
    qsizetype length; // quotes included
};

QuotedText ReadQuoted(QStringView text) {
    const qsizetype close = text.indexOf(text.front(), 1);
    if (close < 0)
        return {text.mid(1), text.size()};
    return {text.sliced(1, close - 1), close + 1};
}

bool IsQuote(QChar ch) {
    return ch == u'\'' || ch == u'"';
}

// The am/pm marker at the start of the text: "am/pm", "a/p" or "ampm"; 0 when there is none.
qsizetype AmPmLength(QStringView text) {
    if (StartsWithNoCase(text, QLatin1StringView("am/pm")))
        return 5;
    if (StartsWithNoCase(text, QLatin1StringView("ampm")))
        return 4;
    if (StartsWithNoCase(text, QLatin1StringView("a/p")))
        return 3;
    return 0;
}

// An am/pm marker outside quotes switches the whole format to the 12-hour clock.
bool UsesTwelveHourClock(QStringView format) {
    for (qsizetype i = 0; i < format.size();) {
        if (IsQuote(format[i])) {
            i += ReadQuoted(format.mid(i)).length;
        } else {
            if (AmPmLength(format.mid(i)) > 0)
                return true;
            ++i;
        }
    }
    return false;
}

// One formatting run over a value; nested formats append to the same text.
class DateTimeFormatter {
public:
    DateTimeFormatter(TDateTime value, const TFormatSettings& settings, TWeekToken week)
        : value_(value), date_(DecodeDate(value)), time_(DecodeTime(value)), settings_(settings),
          week_(week) {}

    QString Run(QStringView format) {
        Append(format.isEmpty() ? QStringView(u"c") : format, 0);
        return out_;
    }

private:
    void Append(QStringView format, int depth) {
        const bool twelveHour = UsesTwelveHourClock(format);
        QChar lastLetter;
        for (qsizetype i = 0; i < format.size();) {
            const QStringView rest = format.mid(i);
            const QChar ch = rest.front();
            if (IsQuote(ch)) {
                const QuotedText quoted = ReadQuoted(rest);
                out_ += quoted.content;
                i += quoted.length;
            } else if (!IsAsciiLetter(ch)) {
                AppendNonLetter(ch);
                ++i;
            } else {
                QChar letter = AsciiUpper(ch);
                if (letter == u'M' && lastLetter == u'H')
                    letter = u'N';
                lastLetter = letter;
                i += AppendLetterToken(letter, rest, depth, twelveHour);
            }
        }
    }

    // "/" and ":" stand for the record's separators; everything else is copied.
    void AppendNonLetter(QChar ch) {
        if (ch == u'/')
            out_ += settings_.DateSeparator;
        else if (ch == u':')
            out_ += settings_.TimeSeparator;
        else
            out_ += ch;
    }

    // Appends the token that starts with the letter and returns the characters it used.
    qsizetype AppendLetterToken(QChar letter, QStringView rest, int depth, bool twelveHour) {
        const qsizetype count = RunLength(rest);
        switch (letter.unicode()) {
        case u'Y':
            if (count <= 2)
                AppendNumber(date_.year % 100, 2);
            else
                AppendNumber(date_.year, 4);
            return count;
        case u'M':
            AppendMonth(count);
            return count;
        case u'D':
            AppendDay(count, depth);
            return count;
        case u'H':
            AppendNumber(twelveHour ? TwelveHour() : time_.hour, count >= 2 ? 2 : 1);
            return count;
        case u'N':
            AppendNumber(time_.minute, count >= 2 ? 2 : 1);
            return count;
        case u'S':
            AppendNumber(time_.second, count >= 2 ? 2 : 1);
            return count;
        case u'Z':
            AppendNumber(time_.millisecond, count >= 2 ? 3 : 1);
            return count;
        case u'T':
            AppendNested(count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, depth);
            return count;
        case u'C':
            AppendDateAndTime(depth);
            return 1;
        case u'A':
            return AppendAmPm(rest);
        case u'W':
            // Only the small letter: the default print columns write "ddd KW w", and their
            // "KW" is text.
            if (week_ == TWeekToken::IsoWeekNumber && rest.front() == u'w') {
                out_ += QString::number(WeekOfTheYear(value_));
                return 1;
            }
            break;
        default:
            break;
        }
        out_ += rest.front();
        return 1;
    }

    void AppendMonth(qsizetype count) {
        if (count <= 2)
            AppendNumber(date_.month, int(count));
        else
            out_ += (count == 3 ? settings_.ShortMonthNames : settings_.LongMonthNames)
                        .value(date_.month - 1);
    }

    void AppendDay(qsizetype count, int depth) {
        const int weekday = DayOfTheWeek(value_) % 7; // index 0 is Sunday
        switch (count) {
        case 1:
        case 2:
            AppendNumber(date_.day, int(count));
            break;
        case 3:
            out_ += settings_.ShortDayNames.value(weekday);
            break;
        case 4:
            out_ += settings_.LongDayNames.value(weekday);
            break;
        case 5:
            AppendNested(settings_.ShortDateFormat, depth);
            break;
        default:
            AppendNested(settings_.LongDateFormat, depth);
            break;
        }
    }

    // The short date, and the long time unless the value is midnight.
    void AppendDateAndTime(int depth) {
        AppendNested(settings_.ShortDateFormat, depth);
        if (time_ != TTimeParts{}) {
            out_ += u' ';
            AppendNested(settings_.LongTimeFormat, depth);
        }
    }

    // Copies the marker's own letters ("AM/PM" -> "PM", "a/p" -> "a"); "ampm" takes the
    // record's texts. An "a" that starts no marker is an ordinary letter.
    qsizetype AppendAmPm(QStringView rest) {
        const bool afternoon = time_.hour >= 12;
        switch (AmPmLength(rest)) {
        case 5:
            out_ += rest.mid(afternoon ? 3 : 0, 2);
            return 5;
        case 4:
            out_ += afternoon ? settings_.TimePMString : settings_.TimeAMString;
            return 4;
        case 3:
            out_ += rest[afternoon ? 2 : 0];
            return 3;
        default:
            out_ += rest.front();
            return 1;
        }
    }

    void AppendNested(const QString& format, int depth) {
        if (depth < maxNesting)
            Append(format, depth + 1);
    }

    void AppendNumber(int number, int width) {
        out_ += QStringLiteral("%1").arg(number, width, 10, QChar(u'0'));
    }

    int TwelveHour() const {
        const int hour = time_.hour % 12;
        return hour == 0 ? 12 : hour;
    }

    TDateTime value_;
    TDateParts date_;
    TTimeParts time_;
    const TFormatSettings& settings_;
    TWeekToken week_;
    QString out_;
};

} // namespace

QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings,
                       TWeekToken week) {
    return DateTimeFormatter(value, settings, week).Run(format);
}

QString DateTimeText(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(QStringLiteral("c"), value, settings);
}
