/*
 * Checks the foundation's free helper functions for texts, timestamps, durations, numbers,
 * colours, fonts and versions. Most tests are tables of an input and its expected result, run in a
 * loop that prints the failing case, so a new edge case is usually one more row. Dates are built
 * with At and compared as day counts whose fraction is the time of day. The formatting helpers
 * read separators from the shared record behind FormatSettings(); a test that changes one sets '.'
 * again at its end, because later tests in the same process see that record too.
 */
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/formatSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

// Gives the expected values of the date tests as day numbers, so that a helper's result is
// compared with the calendar functions and not with another text helper.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second));
}

// --- Texts ----------------------------------------------------------------------------------

struct SplitCase {
    QString text;
    QString separator;
    // With true the text is cut at the first separator at most: "a;b;;c" gives "a" and "b;;c", and
    // the later separators stay in the rest.
    bool firstOnly;
    QStringList expected;
};

TEST(SplitToArray, CutsTrimsAndKeepsEmptyParts) {
    // The literal with \x01 is broken in two on purpose: "b" is a hex digit, so written in one
    // piece the escape would take it in and become the single character 0x1B.
    const SplitCase cases[] = {
        {"a;b;;c", ";", false, {"a", "b", "", "c"}},
        {"a;b;;c", ";", true, {"a", "b;;c"}},
        {"", ";", false, {""}},
        {"a;", ";", false, {"a", ""}},
        {" a \t; \x01"
         "b\n",
         ";",
         false,
         {"a", "b"}},
        {"key = va=lue", "=", true, {"key", "va=lue"}},
        {"no separator ", ";", false, {"no separator"}},
        {QString("\u00A0a"), ";", false, {QString("\u00A0a")}}, // only up to U+0020 is trimmed
        {"a#||#b#||#c", "#||#", false, {"a", "b", "c"}},
        {"abc", "", false, {"abc"}},
        // A self-overlapping separator counts every position, so empty entries trail.
        {"a---b", "--", false, {"a", "-b", ""}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitToArray(c.text, c.separator, c.firstOnly), c.expected)
            << c.text.toStdString() << " at " << c.separator.toStdString();
        // The UTF-8 variant has to give the same parts as the UTF-16 one, so both run over one
        // table and cannot drift apart.
        EXPECT_EQ(SplitUtf8ToArray(c.text.toUtf8(), c.separator, c.firstOnly), c.expected)
            << c.text.toStdString() << " at " << c.separator.toStdString();
    }
}

// Separators of a long line are searched several units at a time: each one counts wherever it
// stands relative to those steps, also side by side and at both ends.
TEST(SplitToArray, FindsEverySeparatorOfALongLine) {
    // The lengths lie just below, at and just above 16, and one above 32, so that whole steps as
    // well as leftover units at the end are searched.
    for (const qsizetype length : {15, 16, 17, 33}) {
        for (qsizetype at = 0; at < length; ++at) {
            QString line(length, u'x');
            // The positions wrap round the end. With length 16 and at = 7 the marks stand at 7, 15
            // and 0, which covers both ends; with at = 0 they stand at 0, 8 and 9, which covers
            // two side by side.
            line[at] = line[(at + 8) % length] = line[(at + 9) % length] = u'#';
            // QString::split keeps empty parts by default, and the line holds no blanks to trim,
            // so it can serve as the reference here.
            const QStringList expected = line.split(u'#');
            EXPECT_EQ(SplitToArray(line, "#"), expected) << line.toStdString();
        }
    }
}

TEST(SplitToArray, Utf8TwinDecodesPartsAndEncodesTheSeparator) {
    EXPECT_THAT(SplitUtf8ToArray(QString("ä€ö€ü").toUtf8(), "€"), ElementsAre("ä", "ö", "ü"));
    EXPECT_THAT(SplitUtf8ToArray(QString(" Größe = 5 ").toUtf8(), "=", true),
                ElementsAre("Größe", "5"));
}

// The search moves on by one unit after a hit, not by the separator's length: in "a---b" the pair
// "--" is found at 1 and at 2. An empty separator counts as 0 occurrences.
TEST(CountSeparators, CountsOverlappingOccurrences) {
    EXPECT_EQ(CountSeparators(QString("a---b"), QString("--")), 2);
    EXPECT_EQ(CountSeparators(QByteArray("a---b"), QByteArray("--")), 2);
    EXPECT_EQ(CountSeparators(QString("a;b;;c"), QString(";")), 3);
    EXPECT_EQ(CountSeparators(QString("abc"), QString()), 0);
}

TEST(TextHelpers, ArraysAndSimpleCuts) {
    const QStringList array{"", "", "b", "a", "b"};
    // The first match counts: "b" stands at 2 and at 4. The comparison is case-sensitive, as the
    // next check shows.
    EXPECT_EQ(IndexInArray("b", array), 2);
    EXPECT_EQ(IndexInArray("B", array), -1);
    EXPECT_TRUE(IsInArray("a", array));
    EXPECT_FALSE(IsInArray("c", array));
    EXPECT_EQ(FirstNonEmptyIndex(array), 2);
    EXPECT_EQ(FirstNonEmptyIndex({"", ""}), -1);

    EXPECT_EQ(TextBefore("key=value=x", "="), "key");
    EXPECT_EQ(TextBefore("=value", "="), "");
    // A missing separator gives an empty text, not the whole one, so the result alone does not
    // tell "value" from "=value".
    EXPECT_EQ(TextBefore("value", "="), "");

    // Only runs of U+0020 collapse; the tab stays.
    EXPECT_EQ(CollapseBlanks("  a   b \t  c  "), "a b \t c");
}

// An exponent is accepted as long as the value is whole, but a decimal point or comma is not, even
// in "1.0". The text 1e999 is refused because it lies beyond the range of a double.
TEST(TextHelpers, IsIntegerText) {
    for (const char* text : {"12", "-3", "+4", " 7 ", "1e3"})
        EXPECT_TRUE(IsIntegerText(text)) << text;
    for (const char* text : {"1.0", "1,0", "", " ", "abc", "12a", "inf", "nan", "1e999"})
        EXPECT_FALSE(IsIntegerText(text)) << text;
}

// Characters are permuted by position, not by value, so "aa" gives two equal entries. The result
// has n! entries, 120 for five characters, and one empty entry for an empty text; longer texts
// grow it very fast.
TEST(TextHelpers, CharPermutationsTakeEachCharacterFirstInTurn) {
    EXPECT_THAT(CharPermutations("abc"), ElementsAre("abc", "acb", "bac", "bca", "cab", "cba"));
    EXPECT_THAT(CharPermutations("aa"), ElementsAre("aa", "aa"));
    EXPECT_THAT(CharPermutations(""), ElementsAre(""));
    EXPECT_EQ(CharPermutations("abcde").size(), 120);
}

// Characters outside the safe set are written as one %XX per UTF-8 byte, so "€" takes three. The
// percent sign is encoded itself, which means that encoding a text twice changes it again: "a%20b"
// would become "a%2520b".
TEST(TextHelpers, UrlEncodeKeepsTheSafeSetAndEncodesUtf8Bytes) {
    const QString safe = "AZaz09$-_@.&+!*\"'(),;/#?:";
    EXPECT_EQ(UrlEncode(safe), safe);
    EXPECT_EQ(UrlEncode("a b"), "a%20b");
    EXPECT_EQ(UrlEncode("ä"), "%C3%A4");
    EXPECT_EQ(UrlEncode("€"), "%E2%82%AC");
    EXPECT_EQ(UrlEncode("100%<>="), "100%25%3C%3E%3D");
}

// --- Dates and times ------------------------------------------------------------------------

TEST(TextHelpers, SingleLineJoinsTheLinesWithOneBlank) {
    // Blanks next to a line break go with it and several breaks in a row give one blank, but the
    // two blanks inside "ist  größer" stay. Breaks at either end leave nothing behind.
    EXPECT_EQ(SingleLine(QStringLiteral("Die Datei x.qmf\n\nsie ist  größer \r\n als 1 Byte.\n")),
              QStringLiteral("Die Datei x.qmf sie ist  größer als 1 Byte."));
    EXPECT_EQ(SingleLine(QStringLiteral("\r\neins")), QStringLiteral("eins"));
}

TEST(Timestamps, ReadDatesTimesAndMissingDates) {
    // The value -1.25 is 29 December 1899, 06:00: day 0 is 30 December, and before it the fraction
    // still counts away from zero, so the day -1 and a quarter give -1.25 and not -0.75.
    const struct {
        const char* text;
        TDateTime expected;
    } cases[] = {
        {"20240305", At(2024, 3, 5)},
        {"202403051407", At(2024, 3, 5)}, // 9 to 13 characters: the date alone
        {"20240305140709", At(2024, 3, 5, 14, 7, 9)},
        {"20240305140709xyz", At(2024, 3, 5, 14, 7, 9)}, // after the 14th: ignored
        {"20249905140709", 0},                           // month 99: no date
        {"2024031", 0},
        {"", 0},
        {"18991229060000", -1.25},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TimestampToDateTime(c.text), c.expected) << c.text;
}

// From eight characters on, a bad text raises instead of giving 0. A blank or a sign inside the
// digits must not slip through a lenient number conversion, and month 13 raises although month 99
// means "no date".
TEST(Timestamps, RejectNonDigitsAndImpossibleDates) {
    for (const char* text : {"20240230", "20241305", "2024a305", "2024 305", "20240305250000",
                             "20240305146009", "2024030514070x", "-2024030"})
        EXPECT_THROW(TimestampToDateTime(text), EConvertError) << text;
}

TEST(Timestamps, WriteFourteenDigitsThatReadBack) {
    // The 400 ms do not survive, as the stamp ends with the seconds; reading it back therefore
    // gives the whole second, not the value written.
    const TDateTime value = At(2024, 3, 5, 14, 7, 9) + 400 * OneMillisecond;
    EXPECT_EQ(DateTimeToTimestamp(value), "20240305140709");
    EXPECT_DOUBLE_EQ(TimestampToDateTime(DateTimeToTimestamp(value)), At(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(DateTimeToTimestamp(At(987, 1, 2, 3, 4, 5)), "09870102030405");
    EXPECT_EQ(DateTimeToTimestamp(At(2000, 1, 1, 0, 0, 0)), "20000101000000");
    EXPECT_EQ(DateTimeToTimestamp(At(2024, 12, 31, 23, 59, 59)), "20241231235959");
}

// The writer keeps the date of the day before: in every order of days, around a midnight that
// rounding reaches, and past year 9999 where the date takes more digits, it writes what
// DateTimeToTimestamp writes.
TEST(Timestamps, AWriterKeepingTheLastDateWritesTheSameStamps) {
    const TDateTime values[] = {
        0, // day 0 first: no date is kept yet
        At(2024, 3, 5, 14, 7, 9),
        At(2024, 3, 5, 16, 0, 0),
        At(2024, 3, 6, 0, 0, 0),
        At(2024, 3, 6) - 0.4 * OneMillisecond, // rounds into the next day
        At(2024, 3, 5, 23, 59, 58),
        3000000.25, // in year 10113
        3000000.5,
        At(2024, 3, 5, 14, 7, 9),
        -1.25,
        At(987, 1, 2, 3, 4, 5),
    };
    // One writer serves the whole loop, because the date it keeps from one call to the next is
    // what is being tested; a new writer for each value would test nothing of it.
    TTimestampWriter writer;
    for (const TDateTime value : values) {
        char16_t digits[maxTimestampLength];
        const char16_t* end = writer.Write(digits, value);
        // The end returned by Write bounds the text. The length varies: 14 characters for a
        // four-digit year, 15 for the year 10113.
        EXPECT_EQ(QStringView(digits, end), DateTimeToTimestamp(value)) << value;
    }
}

TEST(Timestamps, HhnnssBothWays) {
    EXPECT_DOUBLE_EQ(HhnnssToTime("140709"), EncodeTime(14, 7, 9));
    EXPECT_DOUBLE_EQ(HhnnssToTime("2359591"), EncodeTime(23, 59, 59));
    // A text shorter than six characters raises here, whereas TimestampToDateTime gives 0 for a
    // short one. Characters after the sixth are ignored, as in "2359591".
    for (const char* text : {"1407", "246000", "12:30:", "ab0000"})
        EXPECT_THROW(HhnnssToTime(text), EConvertError) << text;
    EXPECT_EQ(TimeToHhnnss(At(2024, 3, 5, 8, 5, 3)), "080503");
}

TEST(FormatDateTimeWeek, IsoWeeksAcrossYearEnds) {
    // The year printed is the calendar year of the date, not the year the ISO week belongs to: 3
    // January 2021 lies in week 53 of 2020 and still gives "KW 53/2021".
    const struct {
        TDateTime date;
        const char* expected;
    } cases[] = {
        {At(2020, 12, 31), "KW 53/2020"}, {At(2021, 1, 3), "KW 53/2021"},
        {At(2021, 1, 4), "KW 1/2021"},    {At(2019, 12, 30), "KW 1/2019"},
        {At(2024, 12, 29), "KW 52/2024"}, {At(2024, 12, 30), "KW 1/2024"},
        {At(2027, 1, 1), "KW 53/2027"},   {At(2023, 1, 1), "KW 52/2023"},
    };
    // A "/" in a format text stands for the date separator of the record, so without this line the
    // results would read "KW 53.2020".
    FormatSettings().DateSeparator = '/';
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTimeWeek("'KW' w/yyyy", c.date), c.expected);
    FormatSettings().DateSeparator = '.';
}

// The week number must replace the "w" of the format, not of the finished text, or the "w" in
// "Mittwoch" would be replaced as well.
TEST(FormatDateTimeWeek, DayNamesAndQuotedTextKeepTheirW) {
    // 2025-01-01 is a Wednesday in week 1.
    EXPECT_EQ(FormatDateTimeWeek("dddd, 'w' w", At(2025, 1, 1)), "Mittwoch, w 1");
    // Every unquoted "w" is replaced on its own and without padding: week 1 twice gives "11".
    EXPECT_EQ(FormatDateTimeWeek("ww", At(2025, 1, 1)), "11");
    EXPECT_EQ(FormatDateTime("dddd w", At(2025, 1, 1)), "Mittwoch w");
    // The print columns' default: the capital letters of "KW" stay text.
    EXPECT_EQ(FormatDateTimeWeek("ddd KW w hh:mm", At(2025, 3, 3, 7, 22)), "Mo KW 10 07:22");
}

TEST(Durations, MinutesAndSeconds) {
    // Seconds are rounded before minutes are split off, so 59.6 gives "1:00" and not "0:60". The
    // sign is written separately, since the minutes of -5 seconds are 0 and could not carry it.
    // Minutes are not turned into hours.
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {
        {3725, "62:05"}, {0, "0:00"},    {59.6, "1:00"}, {59.4, "0:59"},
        {0.4, "0:00"},   {-90, "-1:30"}, {-5, "-0:05"},  {7200, "120:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DurationToMinSec(c.seconds / SecsPerDay), c.expected) << c.seconds;
}

TEST(DateComparisons, CalendarMonthsIgnoreTheDays) {
    // Only year and month enter the count: (2024 - 2023) * 12 + 2 - 11 = 3, although little more
    // than two months lie between the dates.
    EXPECT_EQ(CalendarMonthsBetween(At(2023, 11, 30), At(2024, 2, 1)), 3);
    EXPECT_EQ(CalendarMonthsBetween(At(2024, 2, 1), At(2023, 11, 30)), -3);
    EXPECT_EQ(CalendarMonthsBetween(At(2024, 1, 1), At(2024, 1, 31, 23, 59)), 0);
}

// The offsets stay clear of the exact limits: around day 45000 a double moves in steps of about
// 0.6 microseconds, so a difference of precisely one tolerance cannot be built reliably.
TEST(DateComparisons, TenthSecondAndMillisecondTolerances) {
    const TDateTime base = At(2024, 3, 5, 12, 0, 0);
    EXPECT_EQ(CompareDateTimeTenthSecond(base + 0.09 * OneSecond, base), 0);
    EXPECT_EQ(CompareDateTimeTenthSecond(base + 0.2 * OneSecond, base), 1);
    EXPECT_EQ(CompareDateTimeTenthSecond(base, base + 0.2 * OneSecond), -1);
    EXPECT_EQ(CompareDateTimeMillisecond(base + 0.5 * OneMillisecond, base), 0);
    EXPECT_EQ(CompareDateTimeMillisecond(base, base + 2 * OneMillisecond), -1);
    EXPECT_TRUE(SameDateTimeMillisecond(base, base + 0.9 * OneMillisecond));
    EXPECT_FALSE(SameDateTimeMillisecond(base, base + 1.1 * OneMillisecond));
}

// The first argument is the value that stands for "empty". Two filled entries compare as 0 even
// when they differ, as 3 and 5 do, so their order has to come from a further comparison.
TEST(DateComparisons, EntriesWithoutAValueFirst) {
    const struct {
        double a;
        double b;
        int expected;
    } cases[] = {{0, 5, -1}, {5, 0, 1}, {3, 5, 0}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CompareNullState(0, c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(ZoomLevelDays, FixedSpansAndCalendarMultiples) {
    // The first argument is the level, the second a factor that the calendar levels multiply: 7 *
    // 7 = 49 at level 9, 0.5 * 365 = 182.5 at level 16. Levels outside the range, such as 20 and
    // -1, give one day.
    EXPECT_DOUBLE_EQ(ZoomLevelDays(0, 3), 1.0 / 144);
    EXPECT_DOUBLE_EQ(ZoomLevelDays(3, 3), 0.333333334);
    EXPECT_DOUBLE_EQ(ZoomLevelDays(5, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(ZoomLevelDays(9, 7), 49);
    EXPECT_DOUBLE_EQ(ZoomLevelDays(16, 0.5), 182.5);
    EXPECT_DOUBLE_EQ(ZoomLevelDays(20, 7), 1);
    EXPECT_DOUBLE_EQ(ZoomLevelDays(-1, 7), 1);
}

// --- Numbers, colours, fonts and versions ---------------------------------------------------

TEST(FloatToTextTrimmed, FixedPointWithoutTrailingZeros) {
    // Zeros are trimmed only behind the decimal separator, so 100 with no decimals stays "100". A
    // value that rounds to zero loses its sign, and 1e20 switches to an exponent where 1e15 is
    // still written out.
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {2.5, 2, "2.5"},
        {3, 2, "3"},
        {100, 0, "100"},
        {1000, 3, "1000"},
        {123.456, 1, "123.5"},
        {-2.5, 3, "-2.5"},
        {0.1 + 0.2, 20, "0.3"}, // 16 significant digits, not the binary expansion
        {1e15, 2, "1000000000000000"},
        {0.000001234, 8, "0.00000123"},
        {-0.001, 2, "0"},
        {1e20, 2, "1e+20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToTextTrimmed(c.value, c.decimals), c.expected)
            << c.value << " with " << c.decimals;
}

TEST(FloatToTextTrimmed, UsesTheRecordsDecimalSeparator) {
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(FloatToTextTrimmed(2.50, 2), "2,5");
    EXPECT_EQ(FloatToTextTrimmed(3, 2), "3");
    FormatSettings().DecimalSeparator = '.';
}

TEST(FloatToGeneralText, FifteenDigitsFixedOrExponent) {
    // The separator is an argument here and the record is not consulted. The exponent has neither
    // plus sign nor padding, "1E15", unlike the "1e+20" of FloatToTextTrimmed. Fixed notation
    // reaches down to 0.0001; 0.00001 becomes "1E-5".
    const struct {
        double value;
        QChar separator;
        const char* expected;
    } cases[] = {
        {45000.5, '.', "45000.5"},
        {45000.5, ',', "45000,5"},
        {45000.123456789012345, '.', "45000.123456789"}, // 15 significant digits at most
        {0.1 + 0.2, '.', "0.3"},
        {3, ',', "3"},
        {0.0001, '.', "0.0001"},
        {0.00001, '.', "1E-5"},
        {1.5e20, ',', "1,5E20"},
        {-2.25, ',', "-2,25"},
        // Whole numbers: fixed up to fifteen digits, then with an exponent.
        {0, '.', "0"},
        {-0.0, '.', "0"},
        {-320, '.', "-320"},
        {999999999999999, '.', "999999999999999"},
        {1e15, '.', "1E15"},
        {-1e15, '.', "-1E15"},
        {1e300, '.', "1E300"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToGeneralText(c.value, c.separator), c.expected) << c.value;
}

TEST(Colors, RgbValuesAndTexts) {
    // Red is the lowest byte and blue the highest. Only the low eight bits of a part are kept, so
    // 257 becomes 1, and for the same reason "256 0 0" below gives 0.
    EXPECT_EQ(RGBToColor(255, 0, 257), 0x0100FF);
    EXPECT_EQ(RGBTextToColor("255 128 0"), 0x0080FF);
    EXPECT_EQ(RGBTextToColor("1 2 3 x"), 0x030201);
    EXPECT_EQ(RGBTextToColor("256 0 0"), 0);
    // Fewer than three parts mean "no colour" and do not raise; a part that is no number does.
    EXPECT_EQ(RGBTextToColor("1 2"), clNone);
    EXPECT_EQ(RGBTextToColor(""), clNone);
    try {
        RGBTextToColor("1 x 3");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "Fehler beim Umwandeln eines RGB-Wertes in eine Farbe. \"1 x "
                                   "3\" ist kein gültiger RGB-String. Erwartet wurde ein String "
                                   "der Form \"RRR GGG BBB\".");
    }
}

TEST(Colors, ContrastTextColor) {
    EXPECT_EQ(ContrastTextColor(clYellow), clBlack);
    EXPECT_EQ(ContrastTextColor(clBlue), clWhite);
    // Equal parts of 128 give 128 * 256 = 32768, which still counts as light; one step less of red
    // tips the text colour to white.
    EXPECT_EQ(ContrastTextColor(RGBToColor(128, 128, 128)), clBlack); // exactly 32768
    EXPECT_EQ(ContrastTextColor(RGBToColor(127, 128, 128)), clWhite);
    EXPECT_EQ(ContrastTextColor(clWindowText), clWhite); // system colours are resolved first
    EXPECT_EQ(ContrastTextColor(clWindow), clBlack);
}

TEST(Fonts, TextBothWays) {
    TFontSpec font;
    font.name = "Arial";
    font.size = 10;
    font.bold = true;
    font.strikeout = true;
    font.color = clRed;
    // The four flags stand in fixed places, with italic second. A colour with a name is written by
    // name, another one as "$" and eight hex digits.
    EXPECT_EQ(FontToText(font), "Arial,10,1001,clRed");
    font.color = 0x123456;
    EXPECT_EQ(FontToText(font), "Arial,10,1001,$00123456");

    TFontSpec read;
    TextToFont(FontToText(font), read);
    EXPECT_EQ(read, font);
    // The same object is read into again: it was bold and struck out before, so the checks below
    // also show that flags are cleared and not just set.
    TextToFont("Courier New,12,x1y0,clWindowText", read); // only "1" sets a flag
    EXPECT_EQ(read.name, "Courier New");
    EXPECT_EQ(read.size, 12);
    EXPECT_FALSE(read.bold);
    EXPECT_TRUE(read.italic);
    EXPECT_FALSE(read.underline);
    EXPECT_FALSE(read.strikeout);
    EXPECT_EQ(read.color, clWindowText);
}

TEST(Fonts, BadTextsRaiseAndLeaveTheFontAlone) {
    const TFontSpec before;
    for (const char* text : {"Arial", "Arial,10", "Arial,10,101,clRed", "Arial,10,10000,clRed"}) {
        TFontSpec font;
        try {
            TextToFont(text, font);
            ADD_FAILURE() << text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "invalid font-format") << text;
        }
        EXPECT_EQ(font, before) << text;
    }
    // The bad colour is the last part, after name and size have been read without error. The font
    // may therefore be changed only once all parts are converted.
    for (const char* text : {"Arial,x,1000,clRed", "Arial,10,1000,clNope"}) {
        TFontSpec font;
        EXPECT_THROW(TextToFont(text, font), EConvertError) << text;
        EXPECT_EQ(font, before) << text;
    }
}

TEST(CompareVersions, PartByPartWithZeroPadding) {
    // Parts compare as numbers, so 3 comes before 24, which a text comparison would reverse. A
    // missing, empty or non-numeric part counts as 0.
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"2.5.1.3", "2.5.1.24", -1},
        {"2.5.1.24", "2.5.1.3", 1},
        {"2.5", "2.5.0", 0},
        {"2", "3.1", -1},
        {"3.1", "2", 1},
        {"2.5.0.1", "2.5", 1},
        {"10.0", "9.9", 1},
        {"1.x", "1.0", 0},
        {"", "0", 0},
        {" 1 . 2 ", "1.2", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(RealArray, DeleteFromRealArray) {
    const struct {
        TRealArray array;
        int index;
        TRealArray expected;
    } cases[] = {
        {{1, 2, 3}, 0, {2, 3}},
        {{1, 2, 3}, 1, {1, 3}},
        {{1, 2, 3}, 2, {1, 2}},
        {{1, 2, 3}, 7, {1, 2}},
        {{}, 0, {}},
        {{1, 2, 3}, -1, {1, 2, 3}},
    };
    // Copied on purpose: the function changes the array in place and the table is const. An index
    // past the end removes the last element, a negative one removes nothing.
    for (auto c : cases) {
        DeleteFromRealArray(c.array, c.index);
        EXPECT_EQ(c.array, c.expected) << c.index;
    }
}

TEST(ObjectHelpers, ListItemsUnique) {
    int a = 0;
    int b = 0;
    // Both numbers are 0 and the list is still unique, since the pointers are compared and not
    // what they point to.
    EXPECT_TRUE(ListItemsUnique(QList<int*>{&a, &b}));
    EXPECT_FALSE(ListItemsUnique(QList<int*>{&a, &b, &a}));
    EXPECT_TRUE(ListItemsUnique(QList<int*>{}));
}

} // namespace
