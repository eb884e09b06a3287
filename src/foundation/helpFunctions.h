#pragma once
// Small stateless routines that every part of the program calls: cutting texts, time stamps,
// durations, numbers, colours, fonts and versions to and from text, comparisons with the
// program's tolerances, and locating files relative to the program's folder. None of them logs.

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/fontSpec.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cmath>
#include <memory>
#include <ranges>
#include <type_traits>

using TRealArray = QList<double>;

// --- Texts and arrays ---------------------------------------------------------------------

// Cuts the text at every occurrence of the separator (with firstOnly at the first only) and
// trims every part of the characters up to U+0020. An empty text gives one empty entry.
QStringList SplitToArray(const QString& text, const QString& separator, bool firstOnly = false);
// target becomes the text of part (an empty part the empty text that is not null, as
// SplitToArray gives it), written into target's own buffer where nobody else holds it and it
// is large enough: a reader that makes a field's text line after line then allocates only
// where the last line's text was kept.
void AssignKeepingBuffer(QString& target, QStringView part);
// Whether the unit is a blank or a control character (up to U+0020), which SplitToArray trims.
inline bool IsBlankOrControl(QChar ch) {
    return ch.unicode() <= u' ';
}
inline bool IsBlankOrControl(char byte) {
    return static_cast<unsigned char>(byte) <= ' ';
}
// The text without blanks and control characters at both ends. Inline: the split of every
// record line trims every field.
template <class View> Q_ALWAYS_INLINE View TrimControls(View text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}
// The same on the bytes of a UTF-8 text; the parts are decoded from UTF-8.
QStringList SplitUtf8ToArray(const QByteArray& utf8Text, const QString& separator,
                             bool firstOnly = false);
// "#" separates the values of the program's "#" record lines, so a value cannot hold it as it
// stands: it is written with "%" as "%25" and "#" as "%23" and read back by the reverse. A text
// without these two sequences reads as it stands, so files of older versions read unchanged.
QString EscapeHashSeparator(const QString& value);
QString UnescapeHashSeparator(const QString& text);
// Positions at which the separator begins, overlapping occurrences counted.
int CountSeparators(const QString& text, const QString& separator);
int CountSeparators(const QByteArray& text, const QByteArray& separator);

int IndexInArray(const QString& text, const QStringList& array);
bool IsInArray(const QString& text, const QStringList& array);
int FirstNonEmptyIndex(const QStringList& array);
QString TextBefore(const QString& text, const QString& separator);
QString CollapseBlanks(const QString& text);
// The text on one line: every line break, with the blanks around it, becomes one blank; for a
// message that goes to standard error or into a log as one line.
QString SingleLine(const QString& text);
// False for a text with "." or ","; otherwise whether it reads as a finite number ("1e3" does,
// blanks around it allowed).
bool IsIntegerText(const QString& text);
QString UrlEncode(const QString& text);
// Every ordering of the characters: each character in turn first, followed by every ordering
// of the rest. Repeated characters give repeated entries; an empty text gives one empty entry.
// n! entries for n characters.
QStringList CharPermutations(const QString& text);
// Fills the "%s" placeholders of a message id one after the other with the given values; a
// value is never searched for placeholders itself. Surplus placeholders stay as they are.
QString FormatPlaceholders(const QString& pattern, const QStringList& values);

// --- Dates, times and durations -----------------------------------------------------------

// "yyyymmddhhnnss"; raises EConvertError for non-digits or a date or time that does not exist.
TDateTime TimestampToDateTime(QStringView timestamp);
inline TDateTime TimestampToDateTime(const QString& timestamp) {
    return TimestampToDateTime(QStringView(timestamp));
}
QString DateTimeToTimestamp(TDateTime value);
// The characters that WriteTimestamp may write: a year of up to ten digits with its sign.
inline constexpr int maxTimestampLength = 21;
// Writes the time stamp of DateTimeToTimestamp at out, without a string of its own; returns
// the end of what it wrote.
char16_t* WriteTimestamp(char16_t* out, TDateTime value);
// Writes time stamps as WriteTimestamp does, keeping the digits of the last date it wrote: an
// export writes several stamps per line, most of them on the day of the stamp before.
class TTimestampWriter {
public:
    char16_t* Write(char16_t* out, TDateTime value);

private:
    static constexpr int maxDateLength = maxTimestampLength - 6;
    qint64 day_ = 0;
    int dateLength_ = 0; // none kept yet
    char16_t date_[maxDateLength] = {};
};
TDateTime HhnnssToTime(const QString& text);
QString TimeToHhnnss(TDateTime value);
QString FormatDateTimeWeek(const QString& format, TDateTime value);
QString DurationToMinSec(double days);
// The months from one date to the other by year and month alone, the days ignored; negative
// when `to` lies in an earlier month.
int CalendarMonthsBetween(TDateTime from, TDateTime to);
// Equal within the tolerance, else the sign of a - b. The comparisons of instants are inline:
// calendar walks and the simulation make them in their innermost loops.
inline int CompareWithin(double a, double b, double tolerance) {
    if (std::fabs(a - b) < tolerance)
        return 0;
    return a > b ? 1 : -1;
}
inline int CompareDateTimeTenthSecond(TDateTime a, TDateTime b) {
    return CompareWithin(a, b, 0.1 / SecsPerDay);
}
inline int CompareDateTimeMillisecond(TDateTime a, TDateTime b) {
    return CompareWithin(a, b, OneMillisecond);
}
inline bool SameDateTimeMillisecond(TDateTime a, TDateTime b) {
    return CompareDateTimeMillisecond(a, b) == 0;
}
// Whether a lies before b by at least a millisecond.
inline bool BeforeMillisecond(TDateTime a, TDateTime b) {
    return CompareDateTimeMillisecond(a, b) < 0;
}
// Puts the entries without a value first: 0 when both or neither of a and b equal nullValue,
// -1 when only a does, 1 when only b does.
int CompareNullState(double nullValue, double a, double b);
double ZoomLevelDays(int zoomLevel, double calendarPart);

// --- Numbers, colours, fonts and versions -------------------------------------------------

QString FloatToTextTrimmed(double value, int decimals);
// The general format with 15 significant digits, the shortest text of that precision: fixed
// notation for decimal exponents from -5 to 14, otherwise a mantissa and "E" with the exponent,
// without "+" or leading zeros ("1E-5", "1.5E20"); no digit grouping. Never the process locale.
QString FloatToGeneralText(double value, QChar decimalSeparator = u'.');
TColor RGBToColor(int red, int green, int blue);
TColor RGBTextToColor(const QString& text);
TColor ContrastTextColor(TColor background);
QString FontToText(const TFontSpec& font);
// Raises EConvertError "invalid font-format" for a text that is not a font.
void TextToFont(const QString& text, TFontSpec& font);
int CompareVersions(const QString& a, const QString& b);
// Removes the entry at the index, the last one for an index at or beyond the end; a negative
// index or an empty array removes nothing.
void DeleteFromRealArray(TRealArray& array, int index);

// No reference of the list (any range of pointers) occurs twice. O(n) expected, through a
// hash set.
template <class List> bool ListItemsUnique(const List& list) {
    using T = std::remove_pointer_t<std::ranges::range_value_t<List>>;
    QSet<const T*> seen;
    seen.reserve(list.size());
    for (const T* item : list) {
        if (seen.contains(item))
            return false;
        seen.insert(item);
    }
    return true;
}

// Empties the owner first, then destroys the object, so that code run by the destructor
// already finds the owner empty.
template <class T> void FreeAndNilObject(std::unique_ptr<T>& object) {
    std::unique_ptr<T> doomed = std::move(object);
    doomed.reset();
}

// --- Paths --------------------------------------------------------------------------------

// A relative name (empty, or neither starting with a separator nor carrying a drive, and
// longer than one character) lies in the program's folder; one trailing separator is removed.
// The result is a local path, ready for file access.
QString PathFromExeFolder(const QString& name);
// A side file that the settings name (a statement set, the print profiles): a name with a
// folder part (a separator or a drive) is taken as it stands, a bare file name lies in the
// program's folder. The result is a local path, ready for file access.
QString SideFilePath(const QString& name);
// A non-empty folder name that does not end in a separator gets one ("/").
QString WithTrailingBackslash(const QString& folder);
// The program's folder with a trailing separator.
QString ExeFolder();
// The user's local application-data folder (XDG data home) with a trailing separator.
QString LocalAppDataFolder();
