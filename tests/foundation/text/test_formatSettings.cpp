/*
 * Runs FormatDateTime over tables of format, value and expected text, then repeats it with a
 * settings record whose separators and short date format are changed, and last checks the defaults
 * that FormatSettings() returns. The three date constants are shared by the tests: one at
 * midnight, one whose time parts all differ, and one in the first hour of the day. The expected
 * texts hold German names, so they depend on the default name lists.
 */
#include "foundation/text/formatSettings.h"

#include <gtest/gtest.h>

namespace {

// Tuesday, 5 March 2024; literals, so that no date routine runs before main().
constexpr TDateTime midnight = 45356.0;
// A TDateTime counts days, so the time is a fraction of one: 14:07:09.045 is 50,829,045 ms, about
// 0.5883 of a day.
constexpr TDateTime afternoon = midnight + (((14 * 60 + 7) * 60 + 9) * 1000 + 45) / MSecsPerDay;
constexpr TDateTime justAfterMidnight = midnight + 30 * 60 / SecsPerDay;

struct FormatCase {
    const char* format;
    TDateTime value;
    QString expected;
};

TEST(FormatDateTime, WindowsFormatTokens) {
    const FormatCase cases[] = {
        {"dd.mm.yyyy hh:nn:ss", afternoon, "05.03.2024 14:07:09"},
        {"d.m.yy", afternoon, "5.3.24"},
        {"ddd, dddd", afternoon, "Di, Dienstag"},
        {"mmm mmmm MMMMM", afternoon, "Mrz März März"},
        {"hh:mm", afternoon, "14:07"},      // m after h means minutes
        {"h:m d.m", afternoon, "14:7 5.3"}, // ... and month again after another letter
        {"HH:NN:SS.ZZZ z", afternoon, "14:07:09.045 45"},
        {"yyyy/mm/dd", afternoon, "2024.03.05"}, // "/" is the record's date separator
        {"'dd' \"mm\" dd", afternoon, "dd mm 05"},
        {"x q w", afternoon, "x q w"}, // unknown letters are copied
        {"'unclosed", afternoon, "unclosed"},
        {"ddddd", afternoon, "05.03.2024"},
        {"dddddd", afternoon, "Dienstag, 5. März 2024"},
        {"t | tt", afternoon, "14:07 | 14:07:09"},
        {"c", afternoon, "05.03.2024 14:07:09"},
        {"c", midnight, "05.03.2024"},
        {"", afternoon, "05.03.2024 14:07:09"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, c.value).toStdString(), c.expected.toStdString())
            << c.format;
}

TEST(FormatDateTime, TwelveHourClock) {
    // On the twelve-hour clock 14 becomes 2, and the hour after midnight is written as 12, not 0.
    const FormatCase cases[] = {
        {"h:nn am/pm", afternoon, "2:07 pm"},
        {"h:nn AM/PM", justAfterMidnight, "12:30 AM"},
        {"hh a/p", afternoon, "02 p"},
        {"hh ampm", justAfterMidnight, "12 AM"},
        {"hh 'am/pm' a", afternoon, "14 am/pm a"}, // quoted markers do not switch the clock
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, c.value).toStdString(), c.expected.toStdString())
            << c.format;
}

TEST(FormatDateTime, OwnRecordAndSelfNamingFormats) {
    TFormatSettings settings;
    settings.DateSeparator = '-';
    settings.TimeSeparator = '.';
    settings.ShortDateFormat = "ddddd"; // names itself: the nesting stops
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", afternoon, settings), "2024-03-05 14.07");
    EXPECT_EQ(FormatDateTime("ddddd", afternoon, settings), "");
}

TEST(FormatSettings, GermanDefaultsAndDotDecimal) {
    const TFormatSettings& settings = FormatSettings();
    EXPECT_EQ(settings.DecimalSeparator, '.');
    EXPECT_EQ(settings.ShortDateFormat, "dd.mm.yyyy");
    EXPECT_EQ(settings.LongTimeFormat, "hh:nn:ss");
    // The sizes are asserted first because the index accesses below need full lists. Counting
    // starts at 0, so March is at 2, and the week starts with Sunday, which puts Saturday at 6.
    ASSERT_EQ(settings.LongMonthNames.size(), 12);
    ASSERT_EQ(settings.ShortMonthNames.size(), 12);
    ASSERT_EQ(settings.LongDayNames.size(), 7);
    ASSERT_EQ(settings.ShortDayNames.size(), 7);
    EXPECT_EQ(settings.LongMonthNames[2], "März");
    EXPECT_EQ(settings.LongDayNames[0], "Sonntag");
    EXPECT_EQ(settings.ShortDayNames[6], "Sa");
}

} // namespace
