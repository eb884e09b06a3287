/*
 * Checks how property values become display text: points in time, durations and truth values, each
 * in the modes a column can choose. Times and durations go in as TDateTime values and plain
 * numbers of days, and a table pairs each with its exact expected text. Separators and date
 * patterns come from a TFormatSettings record, which the time function can also do without.
 */
#include "foundation/properties/propertyText.h"
#include "support/dateTimeAt.h"

#include <gtest/gtest.h>

TEST(PropertyText, TimeModes) {
    using enum TviewerExportTimeMode;
    struct Case {
        TviewerExportTimeMode mode;
        TDateTime value;
        const char* expected;
    };
    // A readable time at midnight shows the date alone, without 00:00:00. For the weeks, 31
    // December 2012 is a Monday whose Thursday is 3 January 2013, hence week 1 of 2013, while 1
    // January 2012 is a Sunday and still belongs to the last week of 2011.
    const Case cases[] = {
        {vetmTimestamp, 0, "18991230000000"},
        {vetmTimestamp, DateTimeAt(2024, 3, 5, 14, 7, 9), "20240305140709"},
        {vetmReadableString, DateTimeAt(2024, 3, 5), "05.03.2024"},
        {vetmReadableString, DateTimeAt(2024, 3, 5, 14, 7, 9), "05.03.2024 14:07:09"},
        {vetmDateOnly, DateTimeAt(2024, 3, 5, 14, 7, 9), "05.03.2024"},
        {vetmTimeOnly, DateTimeAt(2024, 3, 5, 14, 7, 9), "14:07:09"},
        {vetmMonthAndYear, DateTimeAt(2024, 3, 5), "3 / 2024"},
        {vetmWeekAndYear, DateTimeAt(2024, 3, 5), "10 / 2024"},
        // ISO weeks belong to the year of their Thursday.
        {vetmWeekAndYear, DateTimeAt(2012, 1, 1), "52 / 2011"},
        {vetmWeekAndYear, DateTimeAt(2012, 12, 31), "1 / 2013"},
        {vetmWeekAndYear, DateTimeAt(2021, 1, 3, 12), "53 / 2020"},
        {vetmWeekAndYear, DateTimeAt(2015, 12, 31), "53 / 2015"},
        // No date: everything but the time stamp is empty for 0 and below.
        {vetmDateOnly, 0, ""},
        {vetmReadableString, -1.5, ""},
        {vetmTimeOnly, 0, ""},
        {vetmWeekAndYear, -3, ""},
        {vetmMonthAndYear, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PropertyTimeText(c.mode, c.value), c.expected)
            << ExportTimeModeToName(c.mode).toStdString() << " " << c.value;
}

TEST(PropertyText, TimeUsesTheProgramsFormatRecord) {
    TFormatSettings settings;
    // The slash is a placeholder for DateSeparator, so it comes out as a hyphen. The dot in the
    // time pattern is no placeholder and is kept, and nn stands for the minutes.
    settings.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    settings.DateSeparator = u'-';
    settings.LongTimeFormat = QStringLiteral("hh.nn");
    EXPECT_EQ(PropertyTimeText(TviewerExportTimeMode::vetmReadableString,
                               DateTimeAt(2024, 3, 5, 14, 7, 9), settings),
              "2024-03-05 14.07");
}

TEST(PropertyText, DurationModes) {
    using enum TviewerExportDurationMode;
    struct Case {
        TviewerExportDurationMode mode;
        // Durations are counted in days like a TDateTime: 0.5 gives 12 hours or 43200 seconds, and
        // 10 gives 14400 minutes.
        double days;
        int decimals;
        char separator;
        const char* expected;
    };
    // Half to even means that 2.5 seconds become 2 but 3.5 become 4. The other modes keep exactly
    // the asked number of decimals, zeros included, so 7 days with two decimals are 1.00 weeks.
    const Case cases[] = {
        // Seconds are whole, whatever the decimals, rounded half to even.
        {vedmSeond, 0.5, 2, '.', "43200"},     {vedmSeond, 0.5, 0, '.', "43200"},
        {vedmSeond, 2.5 / 86400, 2, '.', "2"}, {vedmSeond, 3.5 / 86400, 2, '.', "4"},
        {vedmHour, 0.5, 2, '.', "12.00"},      {vedmHour, 0.5, 0, '.', "12"},
        {vedmHour, 0.5, 2, ',', "12,00"},      {vedmMinute, 10, 1, '.', "14400.0"},
        {vedmDay, 0.5, 3, '.', "0.500"},       {vedmDay, 1.0 / 3, 2, '.', "0.33"},
        {vedmWeek, 7, 2, '.', "1.00"},         {vedmWeek, 0, 1, '.', "0.0"},
    };
    for (const Case& c : cases) {
        TFormatSettings format;
        // Set for every row, so the expected text does not depend on the default separator of the
        // record.
        format.DecimalSeparator = QChar::fromLatin1(c.separator);
        EXPECT_EQ(PropertyDurationText(c.mode, format, c.days, c.decimals), c.expected)
            << ExportDurationModeToName(c.mode).toStdString() << " " << c.days;
    }
}

TEST(PropertyText, BooleanModes) {
    using enum TviewerExportBooleanMode;
    // The words are German and fixed by the mode; no format record is passed in.
    EXPECT_EQ(PropertyBooleanText(true, vebmYesNo), "ja");
    EXPECT_EQ(PropertyBooleanText(false, vebmYesNo), "nein");
    EXPECT_EQ(PropertyBooleanText(true, vebmZeroOne), "1");
    EXPECT_EQ(PropertyBooleanText(false, vebmZeroOne), "0");
}
