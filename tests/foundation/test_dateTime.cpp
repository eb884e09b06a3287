/*
 * Checks the conversions between TDateTime, a count of days from 30 December 1899 with the time of
 * day as its fraction, and calendar parts. Known values and edge cases come first, then encoding
 * and decoding are compared with QDate day by day over the years 1 to 9999.
 */
#include "foundation/dateTime.h"
#include "foundation/exceptions.h"

#include <gtest/gtest.h>

TEST(DateTime, EpochAndKnownDays) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(EncodeDate(2024, 1, 1), 45292.0);
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
}

TEST(DateTime, DecodeRoundsToMillisecondAndCarriesIntoNextDay) {
    // This is 0.4 ms before midnight, so rounding to milliseconds gives 24:00. The time must wrap
    // to 0 and the date must move to 1 April with it, whether they are decoded separately or
    // together.
    const TDateTime almostMidnight = EncodeDate(2024, 3, 31) + 86399.9996 / SecsPerDay;
    EXPECT_EQ(DecodeDate(almostMidnight), (TDateParts{2024, 4, 1}));
    EXPECT_EQ(DecodeTime(almostMidnight), (TTimeParts{0, 0, 0, 0}));
    EXPECT_EQ(DecodeTime(EncodeTime(13, 45, 7, 250)), (TTimeParts{13, 45, 7, 250}));
    const TDateTimeParts both = DecodeDateTime(almostMidnight);
    EXPECT_EQ(both.date, (TDateParts{2024, 4, 1}));
    EXPECT_EQ(both.time, (TTimeParts{0, 0, 0, 0}));
}

// The sign applies to the day only: -1.25 is day -1, 29 December 1899, plus 0.25 of a day, so
// 06:00. Reading it as a plain number line would give 18:00 on 28 December.
TEST(DateTime, BeforeEpochTheFractionCountsFromMidnight) {
    EXPECT_EQ(DecodeDate(-1.25), (TDateParts{1899, 12, 29}));
    EXPECT_EQ(DecodeTime(-1.25), (TTimeParts{6, 0, 0, 0}));
    const TDateTimeParts both = DecodeDateTime(-1.25);
    EXPECT_EQ(both.date, (TDateParts{1899, 12, 29}));
    EXPECT_EQ(both.time, (TTimeParts{6, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(ComposeDateTime(-1.0, 0.25), -1.25);
}

TEST(DateTime, DecodeDateAgreesWithQDateOnEveryDayAndBeyondTheYears1To9999) {
    const TDateTime firstDay = EncodeDate(1, 1, 1);
    const TDateTime lastDay = EncodeDate(9999, 12, 31);
    for (TDateTime day = firstDay - 400; day <= lastDay + 400; ++day) {
        // The fraction takes the sign of the day. For day -2 the value is -2.75; adding 0.75
        // instead would give -1.25, which belongs to day -1.
        const TDateTime value = day + (day < 0 ? -0.75 : 0.75);
        const QDate expected = QDateFromDateTime(value);
        ASSERT_EQ(DecodeDate(value),
                  (TDateParts{expected.year(), expected.month(), expected.day()}))
            << day;
    }
}

TEST(DateTime, EncodeDateAgreesWithQDateOnEveryDayOfTheYears1To9999) {
    // Julian day numbers are whole days, so subtracting that of the epoch gives the expected value
    // exactly; 1 January 1900 yields 2.
    const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    for (qint64 day = QDate(1, 1, 1).toJulianDay(); day <= QDate(9999, 12, 31).toJulianDay();
         ++day) {
        const QDate date = QDate::fromJulianDay(day);
        ASSERT_EQ(EncodeDate(date.year(), date.month(), date.day()),
                  static_cast<double>(day - epoch))
            << date.toString(Qt::ISODate).toStdString();
    }
    TDateTime unused = 0;
    // Covers years outside 1 to 9999, months and days out of range, and 29 February in 1900, which
    // is divisible by 100 but not by 400. The year 2000 is divisible by 400 and accepted below.
    for (const auto& [year, month, day] :
         {TDateParts{0, 12, 31}, TDateParts{10000, 1, 1}, TDateParts{2024, 0, 1},
          TDateParts{2024, 13, 1}, TDateParts{2024, 1, 0}, TDateParts{2024, 4, 31},
          TDateParts{1900, 2, 29}, TDateParts{2023, 2, 29}})
        EXPECT_FALSE(TryEncodeDate(year, month, day, unused)) << year << "-" << month << "-" << day;
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, unused));
}

TEST(DateTime, QtRoundTripAndWeekdays) {
    const TDateTime value = EncodeDate(2026, 12, 12) + EncodeTime(8, 30, 0);
    EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(QDateTimeFromDateTime(value)), value);
    // Weekdays count from Monday as 1, so this Saturday is 6. Weeks follow ISO 8601: 3 January
    // 2021 still belongs to week 53 of 2020, and 30 December 2024 already to week 1 of 2025.
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2026, 12, 12)), 6);
    EXPECT_EQ(WeekOfTheYear(EncodeDate(2021, 1, 3)), 53);
    EXPECT_EQ(WeekOfTheYear(EncodeDate(2024, 12, 30)), 1);
}
