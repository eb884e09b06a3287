#include "foundation/helpFunctions.h"

#include "foundation/exceptions.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "foundation/text/unitSearch.h"

#include <QByteArrayView>
#include <QDir>
#include <QLocale>
#include <QStringView>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// --- Cutting texts --------------------------------------------------------------------------

// The first occurrence of the separator at or after `from`, -1 when none. A separator of one
// unit (the "#" of the exchange files) is found by a plain scan: the fields of a record are a
// few units long, and the library's search for a text costs more per call than the scan.
template <class View> qsizetype FindSeparator(View text, View separator, qsizetype from) {
    if (separator.size() != 1)
        return text.indexOf(separator, from);
    const auto unit = separator.front();
    for (qsizetype at = from; at < text.size(); ++at)
        if (text[at] == unit)
            return at;
    return -1;
}

template <class View> int CountOverlapping(View text, View separator) {
    if (separator.isEmpty())
        return 0;
    if (separator.size() == 1) {
        // A branch-free sum the compiler vectorises: a line is counted before it is split.
        const auto unit = separator.front();
        int count = 0;
        for (const auto ch : text)
            count += ch == unit ? 1 : 0;
        return count;
    }
    int count = 0;
    for (qsizetype found = FindSeparator(text, separator, 0); found >= 0;
         found = FindSeparator(text, separator, found + 1))
        ++count;
    return count;
}

// A split has one entry more than the separator occurs, overlapping occurrences counted (at
// most two with firstOnly), so a separator that overlaps itself ("--" in "a---b") leaves empty
// entries at the end, as the program's files have always been read.
template <class View> qsizetype EntryCount(View text, View separator, bool firstOnly) {
    if (separator.isEmpty())
        return 1;
    return std::min<qsizetype>(CountOverlapping(text, separator) + 1,
                               firstOnly ? 2 : std::numeric_limits<int>::max());
}

// Hands the trimmed parts between the cuts to take(part) in order. The cuts themselves do not
// overlap: O(n).
template <class View, class Take>
void CutView(View text, View separator, bool firstOnly, Take take) {
    if (separator.isEmpty()) {
        take(TrimControls(text));
        return;
    }
    qsizetype start = 0;
    for (qsizetype found = FindSeparator(text, separator, 0); found >= 0;
         found = firstOnly ? -1 : FindSeparator(text, separator, start)) {
        take(TrimControls(text.sliced(start, found - start)));
        start = found + separator.size();
    }
    take(TrimControls(text.sliced(start)));
}

// The list is allocated once.
template <class View, class ToString>
QStringList SplitView(View text, View separator, bool firstOnly, ToString toString) {
    const qsizetype size = EntryCount(text, separator, firstOnly);
    QStringList parts;
    parts.reserve(size);
    CutView(text, separator, firstOnly, [&](View part) { parts.append(toString(part)); });
    while (parts.size() < size)
        parts.append(QString());
    return parts;
}

// AssignReusingBuffer's path that takes a fresh buffer; kept out of line, so that the path of
// most fields stays small enough to inline into the loops over them.
Q_NEVER_INLINE void AssignFreshBuffer(QString& target, QStringView part) {
    target = part.toString();
}

// Copies count units into a buffer apart from them. Most fields of a record are a few units
// long, for which the library's copy costs a call and a dispatch on the length: up to sixteen
// units are moved as two overlapping words (or one by one below four), inline.
template <std::size_t Bytes> Q_ALWAYS_INLINE void MoveBytes(const void* from, void* to) {
    unsigned char word[Bytes];
    std::memcpy(word, from, Bytes);
    std::memcpy(to, word, Bytes);
}

Q_ALWAYS_INLINE void CopyUnits(const QChar* in, qsizetype count, QChar* out) {
    if (count < 4) {
        if (count > 0)
            out[0] = in[0];
        if (count > 1)
            out[1] = in[1];
        if (count > 2)
            out[2] = in[2];
    } else if (count <= 8) {
        MoveBytes<8>(in, out);
        MoveBytes<8>(in + count - 4, out + count - 4);
    } else if (count <= 16) {
        MoveBytes<16>(in, out);
        MoveBytes<16>(in + count - 8, out + count - 8);
    } else {
        std::memcpy(out, in, static_cast<std::size_t>(count) * sizeof(QChar));
    }
}

// target becomes the text of part, for an empty part the empty text that is not null, as
// QStringView::toString gives it. Its buffer is written over when nobody else holds it and it
// is large enough. Inlined: the reader of the exchange files calls it for every field.
Q_ALWAYS_INLINE void AssignReusingBuffer(QString& target, QStringView part) {
    if (part.isEmpty() && target.isEmpty() && !target.isNull())
        return;
    if (!target.isDetached() || target.capacity() < part.size()) {
        AssignFreshBuffer(target, part);
        return;
    }
    // Columns of fixed width keep their size from line to line.
    if (target.size() != part.size())
        target.resize(part.size());
    CopyUnits(part.data(), part.size(), target.data());
}

// --- Numbers in texts -----------------------------------------------------------------------

QString NotAnInteger(const QString& text) {
    return QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text);
}

int TextToInt(const QString& text) {
    bool ok = false;
    const int value = QStringView(text).trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(NotAnInteger(text));
    return value;
}

[[noreturn]] Q_NEVER_INLINE void RaiseNotAnInteger(QStringView text, qsizetype position,
                                                   qsizetype count) {
    throw EConvertError(NotAnInteger(text.mid(position, count).toString()));
}

// The decimal number written by the digits text[position .. position + count - 1] of a fixed
// layout; raises EConvertError for a missing or non-digit character. Inlined, the raise kept
// out of line: the import reads a time stamp of six such numbers for every operation.
Q_ALWAYS_INLINE int FixedDigits(QStringView text, qsizetype position, qsizetype count) {
    int value = 0;
    for (qsizetype i = position; i < position + count; ++i) {
        if (i >= text.size() || text[i] < u'0' || text[i] > u'9')
            RaiseNotAnInteger(text, position, count);
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return value;
}

TDateTime FixedTime(QStringView text, qsizetype position) {
    return EncodeTime(FixedDigits(text, position, 2), FixedDigits(text, position + 2, 2),
                      FixedDigits(text, position + 4, 2));
}

// The decimal exponent of the value written with 16 significant digits (after rounding).
int DecimalExponent(double value) {
    const QString scientific = QString::number(value, 'e', 15);
    return scientific.mid(scientific.indexOf(u'e') + 1).toInt();
}

bool IsSeparator(QChar ch) {
    return ch == u'\\' || ch == u'/';
}

// One trailing separator less.
QString WithoutTrailingSeparator(const QString& path) {
    return !path.isEmpty() && IsSeparator(path.back()) ? path.chopped(1) : path;
}

} // namespace

// --- Texts and arrays ---------------------------------------------------------------------

QString EscapeHashSeparator(const QString& value) {
    QString escaped = value;
    return escaped.replace(u'%', QStringLiteral("%25")).replace(u'#', QStringLiteral("%23"));
}

QString UnescapeHashSeparator(const QString& text) {
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView next = QStringView(text).mid(i, 3);
        if (next == u"%23" || next == u"%25") {
            value += next == u"%23" ? u'#' : u'%';
            i += 2;
        } else {
            value += text[i];
        }
    }
    return value;
}

QStringList SplitToArray(const QString& text, const QString& separator, bool firstOnly) {
    return SplitView(QStringView(text), QStringView(separator), firstOnly,
                     [](QStringView part) { return part.toString(); });
}

void AssignKeepingBuffer(QString& target, QStringView part) {
    AssignReusingBuffer(target, part);
}

QStringList SplitUtf8ToArray(const QByteArray& utf8Text, const QString& separator, bool firstOnly) {
    const QByteArray utf8Separator = separator.toUtf8();
    return SplitView(QByteArrayView(utf8Text), QByteArrayView(utf8Separator), firstOnly,
                     [](QByteArrayView part) { return QString::fromUtf8(part); });
}

int CountSeparators(const QString& text, const QString& separator) {
    return CountOverlapping(QStringView(text), QStringView(separator));
}

int CountSeparators(const QByteArray& text, const QByteArray& separator) {
    return CountOverlapping(QByteArrayView(text), QByteArrayView(separator));
}

int IndexInArray(const QString& text, const QStringList& array) {
    return static_cast<int>(array.indexOf(text));
}

bool IsInArray(const QString& text, const QStringList& array) {
    return IndexInArray(text, array) >= 0;
}

int FirstNonEmptyIndex(const QStringList& array) {
    for (qsizetype i = 0; i < array.size(); ++i)
        if (!array[i].isEmpty())
            return static_cast<int>(i);
    return -1;
}

QString TextBefore(const QString& text, const QString& separator) {
    const qsizetype found = text.indexOf(separator);
    return found > 0 ? text.left(found) : QString();
}

QString CollapseBlanks(const QString& text) {
    const QStringView trimmed = TrimControls(QStringView(text));
    QString result;
    result.reserve(trimmed.size());
    for (const QChar ch : trimmed)
        if (ch != u' ' || !result.endsWith(u' '))
            result += ch;
    return result;
}

bool IsIntegerText(const QString& text) {
    if (text.contains(u'.') || text.contains(u','))
        return false;
    bool ok = false;
    const double value = QLocale::c().toDouble(QStringView(text).trimmed(), &ok);
    return ok && std::isfinite(value);
}

QString SingleLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    bool inBreak = false;
    for (const QChar ch : text) {
        if (ch == u'\r' || ch == u'\n') {
            while (line.endsWith(u' '))
                line.chop(1);
            inBreak = true;
        } else if (!inBreak || ch != u' ') {
            if (std::exchange(inBreak, false) && !line.isEmpty())
                line += u' ';
            line += ch;
        }
    }
    return line;
}

namespace {

// The first "%s" at or after `from`, -1 when none. Found by its "%" alone: the library's search
// for a text hashes every unit it passes, which costs more than the import's thousands of
// warnings should.
qsizetype FindPlaceholder(QStringView pattern, qsizetype from) {
    for (qsizetype at = pattern.indexOf(u'%', from); at >= 0; at = pattern.indexOf(u'%', at + 1))
        if (at + 1 < pattern.size() && pattern[at + 1] == u's')
            return at;
    return -1;
}

} // namespace

QString FormatPlaceholders(const QString& pattern, const QStringList& values) {
    constexpr qsizetype placeholderSize = 2; // "%s"
    QString result;
    qsizetype length = pattern.size();
    for (const QString& value : values)
        length += value.size();
    result.reserve(length); // one allocation: import warnings fill thousands of texts
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = FindPlaceholder(pattern, from);
        if (at < 0)
            break;
        result += QStringView(pattern).mid(from, at - from);
        result += value;
        from = at + placeholderSize;
    }
    result += QStringView(pattern).mid(from);
    return result;
}

// Keeps ASCII letters, digits and a safe set of symbols and writes every other character as its
// UTF-8 bytes in upper-case %XX form, as URLs expect.
QString UrlEncode(const QString& text) {
    constexpr std::string_view safeSymbols = "$-_@.&+!*\"'(),;/#?:";
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    const auto isSafe = [&](char byte) {
        return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
               (byte >= '0' && byte <= '9') || safeSymbols.find(byte) != std::string_view::npos;
    };
    QString result;
    result.reserve(text.size());
    for (const char byte : text.toUtf8()) {
        if (isSafe(byte)) {
            result += QLatin1Char(byte);
        } else {
            const auto code = static_cast<unsigned char>(byte);
            result += u'%';
            result += QLatin1Char(hexDigits[code >> 4]);
            result += QLatin1Char(hexDigits[code & 0xF]);
        }
    }
    return result;
}

namespace {

void AppendPermutations(const QString& prefix, const QString& rest, QStringList& result) {
    if (rest.isEmpty()) {
        result.append(prefix);
        return;
    }
    for (qsizetype i = 0; i < rest.size(); ++i)
        AppendPermutations(prefix + rest[i], QString(rest).remove(i, 1), result);
}

} // namespace

QStringList CharPermutations(const QString& text) {
    QStringList result;
    AppendPermutations(QString(), text, result);
    return result;
}

// --- Dates, times and durations -----------------------------------------------------------

TDateTime TimestampToDateTime(QStringView timestamp) {
    // 99 as month is how the exchange files write a missing date.
    if (timestamp.size() < 8 || (timestamp[4] == u'9' && timestamp[5] == u'9'))
        return 0;
    const TDateTime date = EncodeDate(FixedDigits(timestamp, 0, 4), FixedDigits(timestamp, 4, 2),
                                      FixedDigits(timestamp, 6, 2));
    return timestamp.size() > 13 ? ComposeDateTime(date, FixedTime(timestamp, 8)) : date;
}

namespace {

// Writes value in decimal with leading zeros to at least width characters (a sign counts), as
// printf's "%0*d" does; returns the end of what it wrote.
char16_t* WritePaddedDecimal(char16_t* out, int value, int width) {
    unsigned magnitude =
        value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (value < 0) {
        *out++ = u'-';
        --width;
    }
    char16_t reversed[10];
    int count = 0;
    do {
        reversed[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (int pad = width - count; pad > 0; --pad)
        *out++ = u'0';
    while (count > 0)
        *out++ = reversed[--count];
    return out;
}

// The two digits of each value from 0 to 99, looked up: a time stamp has seven such pairs.
constexpr std::array<std::array<char16_t, 2>, 100> twoDigits = [] {
    std::array<std::array<char16_t, 2>, 100> pairs{};
    for (int value = 0; value < 100; ++value)
        pairs[value] = {static_cast<char16_t>(u'0' + value / 10),
                        static_cast<char16_t>(u'0' + value % 10)};
    return pairs;
}();

// Writes a value from 0 to 99 as two digits; returns the end of what it wrote.
char16_t* WriteTwoDigits(char16_t* out, int value) {
    std::memcpy(out, twoDigits[static_cast<std::size_t>(value)].data(), sizeof(char16_t) * 2);
    return out + 2;
}

// Time stamps are written digit by digit: the exports write several for every operation, and
// parsing a format for each (even printf's) would cost most of the export. Only the year may
// need more than two digits or a sign.
char16_t* WriteStampDate(char16_t* out, const TDateParts& date) {
    char16_t* end = date.year >= 0 && date.year <= 9999
                        ? WriteTwoDigits(WriteTwoDigits(out, date.year / 100), date.year % 100)
                        : WritePaddedDecimal(out, date.year, 4);
    end = WriteTwoDigits(end, date.month);
    return WriteTwoDigits(end, date.day);
}

char16_t* WriteStampTime(char16_t* out, const TTimeParts& time) {
    char16_t* end = WriteTwoDigits(out, time.hour);
    end = WriteTwoDigits(end, time.minute);
    return WriteTwoDigits(end, time.second);
}

} // namespace

char16_t* WriteTimestamp(char16_t* out, TDateTime value) {
    const auto [date, time] = DecodeDateTime(value);
    return WriteStampTime(WriteStampDate(out, date), time);
}

char16_t* TTimestampWriter::Write(char16_t* out, TDateTime value) {
    const TDayAndTime parts = DecodeDayAndTime(value);
    if (dateLength_ == 0 || parts.day != day_) {
        day_ = parts.day;
        dateLength_ = static_cast<int>(WriteStampDate(date_, DateOfDay(parts.day)) - date_);
    }
    // The whole kept array, a copy of fixed size, fits in the stamp's room; the time follows
    // the date's own length.
    std::memcpy(out, date_, sizeof date_);
    return WriteStampTime(out + dateLength_, parts.time);
}

QString DateTimeToTimestamp(TDateTime value) {
    char16_t digits[maxTimestampLength];
    const char16_t* end = WriteTimestamp(digits, value);
    return QString(reinterpret_cast<const QChar*>(digits), end - digits);
}

TDateTime HhnnssToTime(const QString& text) {
    return FixedTime(text, 0);
}

QString TimeToHhnnss(TDateTime value) {
    return FormatDateTime(QStringLiteral("hhnnss"), value);
}

QString FormatDateTimeWeek(const QString& format, TDateTime value) {
    return FormatDateTime(format, value, FormatSettings(), TWeekToken::IsoWeekNumber);
}

// A negative duration keeps its sign in front ("-1:05"), not in both fields.
QString DurationToMinSec(double days) {
    const auto seconds = static_cast<qint64>(std::nearbyint(days * SecsPerDay));
    const qint64 magnitude = seconds < 0 ? -seconds : seconds;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 60)
        .arg(magnitude % 60, 2, 10, QChar(u'0'));
}

int CalendarMonthsBetween(TDateTime from, TDateTime to) {
    const TDateParts start = DecodeDate(from);
    const TDateParts end = DecodeDate(to);
    return (end.year - start.year) * 12 + end.month - start.month;
}

int CompareNullState(double nullValue, double a, double b) {
    const bool aIsNull = a == nullValue;
    const bool bIsNull = b == nullValue;
    if (aIsNull == bIsNull)
        return 0;
    return aIsNull ? -1 : 1;
}

double ZoomLevelDays(int zoomLevel, double calendarPart) {
    // Levels 0..4 are fixed spans of the day; from level 5 on, multiples of the calendar part.
    static constexpr double fixedSpans[] = {0.006944444444444444, 0.041666667, 0.166666667,
                                            0.333333334, 0.5};
    static constexpr int calendarParts[] = {1, 2, 3, 6, 7, 10, 16, 30, 60, 90, 183, 365};
    if (zoomLevel >= 0 && zoomLevel < 5)
        return fixedSpans[zoomLevel];
    if (zoomLevel >= 5 && zoomLevel <= 16)
        return calendarParts[zoomLevel - 5] * calendarPart;
    return 1;
}

// --- Numbers, colours, fonts and versions -------------------------------------------------

// Fixed notation with at most 16 significant digits (further decimals would only show the
// binary expansion); beyond 10^16 the exponent notation. Never the process locale.
QString FloatToTextTrimmed(double value, int decimals) {
    decimals = std::max(decimals, 0);
    QString text;
    const int exponent = std::isfinite(value) ? DecimalExponent(value) : 0;
    if (exponent >= 16)
        text = QString::number(value, 'g', 16);
    else
        text = QString::number(value, 'f', std::min(decimals, 15 - exponent));
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    return text.replace(u'.', FormatSettings().DecimalSeparator);
}

QString FloatToGeneralText(double value, QChar decimalSeparator) {
    // Whole numbers below 10^15, the quantities and counts of nearly every record, are their
    // digits in the general format too: written as integers, they skip the shortest-digits
    // search of a floating-point conversion (negative zero is "0" both ways).
    constexpr double firstWithExponent = 1e15;
    if (std::abs(value) < firstWithExponent && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        const int exponent = QStringView(text).sliced(e + 1).toInt();
        text = text.left(e) + u'E' + QString::number(exponent);
    }
    return text.replace(u'.', decimalSeparator);
}

TColor RGBToColor(int red, int green, int blue) {
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

TColor RGBTextToColor(const QString& text) {
    const QStringList parts = SplitToArray(text, QStringLiteral(" "));
    if (parts.size() < 3)
        return clNone;
    int components[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        components[i] = parts[i].toInt(&ok, 10);
        if (!ok)
            throw EConvertError(
                Translate(QStringLiteral(
                              "Fehler beim Umwandeln eines RGB-Wertes in eine Farbe. \"%s\" ist "
                              "kein gültiger RGB-String. Erwartet wurde ein String der Form "
                              "\"RRR GGG BBB\"."))
                    .replace(QStringLiteral("%s"), text));
    }
    return RGBToColor(components[0], components[1], components[2]);
}

TColor ContrastTextColor(TColor background) {
    const TColor rgb = ColorToRGB(background);
    const int red = rgb & 0xFF;
    const int green = rgb >> 8 & 0xFF;
    const int blue = rgb >> 16 & 0xFF;
    return 61 * red + 174 * green + 21 * blue < 32768 ? clWhite : clBlack;
}

QString FontToText(const TFontSpec& font) {
    return QStringLiteral("%1,%2,%3%4%5%6,%7")
        .arg(font.name)
        .arg(font.size)
        .arg(int(font.bold))
        .arg(int(font.italic))
        .arg(int(font.underline))
        .arg(int(font.strikeout))
        .arg(ColorToString(font.color));
}

// "name,size,BIUS,colour". The font changes only when the whole text converts.
void TextToFont(const QString& text, TFontSpec& font) {
    const auto invalidFormat = [] { return EConvertError(QStringLiteral("invalid font-format")); };
    const qsizetype nameEnd = text.indexOf(u',');
    if (nameEnd < 0)
        throw invalidFormat();
    const qsizetype sizeEnd = text.indexOf(u',', nameEnd + 1);
    if (sizeEnd < 0)
        throw invalidFormat();
    const qsizetype styleStart = sizeEnd + 1;
    if (text.indexOf(u',', styleStart) != styleStart + 4)
        throw invalidFormat();
    const auto flag = [&](int offset) { return text[styleStart + offset] == u'1'; };

    TFontSpec parsed = font;
    parsed.name = text.left(nameEnd);
    parsed.size = TextToInt(text.sliced(nameEnd + 1, sizeEnd - nameEnd - 1));
    parsed.bold = flag(0);
    parsed.italic = flag(1);
    parsed.underline = flag(2);
    parsed.strikeout = flag(3);
    parsed.color = StringToColor(text.sliced(styleStart + 5));
    font = parsed;
}

// Part by part as integers (a part that is not one counts as 0); the shorter version is padded
// with zeros, so "2.5" equals "2.5.0" and "2" is older than "3.1".
int CompareVersions(const QString& a, const QString& b) {
    const QStringList partsA = SplitToArray(a, QStringLiteral("."));
    const QStringList partsB = SplitToArray(b, QStringLiteral("."));
    const auto part = [](const QStringList& parts, qsizetype i) {
        return i < parts.size() ? parts[i].toLongLong() : 0; // 0 for a non-number as well
    };
    for (qsizetype i = 0; i < std::max(partsA.size(), partsB.size()); ++i) {
        const qlonglong partA = part(partsA, i);
        const qlonglong partB = part(partsB, i);
        if (partA != partB)
            return partA < partB ? -1 : 1;
    }
    return 0;
}

void DeleteFromRealArray(TRealArray& array, int index) {
    if (array.isEmpty() || index < 0)
        return;
    array.removeAt(std::min<qsizetype>(index, array.size() - 1));
}

// --- Paths --------------------------------------------------------------------------------

QString PathFromExeFolder(const QString& name) {
    const bool relative =
        name.isEmpty() || (name.size() >= 2 && name[1] != u':' && !IsSeparator(name[0]));
    const QString path = relative ? ProgramFolder() + u'/' + name : name;
    return LocalPath(WithoutTrailingSeparator(path));
}

QString SideFilePath(const QString& name) {
    const bool namesFolder = name.contains(u'/') || name.contains(u'\\') || name.contains(u':');
    return namesFolder ? LocalPath(name) : PathFromExeFolder(name);
}

QString WithTrailingBackslash(const QString& folder) {
    if (folder.isEmpty() || IsSeparator(folder.back()))
        return folder;
    return folder + u'/';
}

QString ExeFolder() {
    return ProgramFolder() + u'/';
}

QString LocalAppDataFolder() {
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules ignore a relative setting.
    if (!dataHome.isEmpty() && QDir::isAbsolutePath(dataHome))
        return WithTrailingBackslash(dataHome);
    return QDir::homePath() + QStringLiteral("/.local/share/");
}
