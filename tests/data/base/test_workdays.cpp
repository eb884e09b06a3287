// Working-day arithmetic on the Monday-to-Friday calendar, NAV date formulas and the date
// placeholders of texts.
#include "data/base/dataWorkdays.h"
#include "foundation/exceptions.h"
#include "foundation/text/formatSettings.h"
#include "support/calendarWeek.h"
#include "support/dateTimeAt.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

using testing::HasSubstr;

namespace {

// The last millisecond of a day.
TDateTime EndOf(int year, int month, int day) {
    return EncodeDate(year, month, day) + EncodeTime(23, 59, 59, 999);
}

std::string WeekdayText(TDateTime value) {
    return FormatDateTime(QStringLiteral("ddd dd.mm.yyyy hh:nn:ss.zzz"), value).toStdString();
}

// Same instant to the millisecond, shown as a date when not.
testing::AssertionResult SameInstant(TDateTime actual, TDateTime expected) {
    if (SameDateTimeMillisecond(actual, expected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << WeekdayText(actual) << ", expected " << WeekdayText(expected);
}

// Binds the fixture's data set as the process's data set while the test runs.
class WorkdaysTest : public testing::Test {
protected:
    WorkdaysTest() : previous_(std::exchange(viewerData, &plan.data)) {}
    ~WorkdaysTest() override { viewerData = previous_; }

    FixedClock clock{DateTimeAt(2024, 1, 1)};
    PlanFixture plan;

private:
    TviewerData* previous_;
};

// The instant day days after Monday (8 January 2024), hours after midnight.
TDateTime DayAt(int day, double hours = 0) {
    return Monday + day + Hours(hours);
}

struct ShiftCase {
    TDateTime from;
    double period; // working days, negative: backward
    TDateTime expected;
};

} // namespace

TEST_F(WorkdaysTest, WorkingDayCalendarIsTheDataSetsPlanOrABuiltInOne) {
    EXPECT_EQ(&WorkingDayCalendar(), plan.data.Perioden->TLPeriode.get());
    viewerData = nullptr;
    TviewerDataPeriode& builtIn = WorkingDayCalendar();
    EXPECT_NE(&builtIn, plan.data.Perioden->TLPeriode.get());
    EXPECT_TRUE(SameInstant(AddTLTime(DayAt(4, 20), Hours(12)), DayAt(7, 8)));
}

TEST_F(WorkdaysTest, AddTLTimeCountsMondayToFridayOnly) {
    const std::vector<ShiftCase> cases = {
        {DayAt(0, 8), 1, DayAt(1, 8)},
        {DayAt(4, 20), Hours(12), DayAt(7, 8)},   // four hours on Friday, eight on Monday
        {DayAt(5, 10), Hours(6), DayAt(7, 6)},    // from Saturday: Monday is the first working time
        {DayAt(0), 5, DayAt(5)},                  // a week's work ends Saturday 00:00, not Monday
        {DayAt(0, 8), 0, DayAt(0, 8)},            // nothing to add, even at no working time
        {DayAt(5, 8), 0, DayAt(5, 8)},            //
        {DayAt(4, 12), 10, DayAt(18, 12)},        // across two weekends
        {DayAt(0), 260, DayAt(362)},              // 52 weeks of working days
        {DayAt(0, 8), -Hours(12), DayAt(-3, 20)}, // a negative period counts back
    };
    for (const ShiftCase& c : cases)
        EXPECT_TRUE(SameInstant(AddTLTime(c.from, c.period), c.expected))
            << WeekdayText(c.from) << " + " << c.period;
}

TEST_F(WorkdaysTest, SubtractTLTimeGivesTheLatestStart) {
    const std::vector<ShiftCase> cases = {
        {DayAt(7, 8), Hours(12), DayAt(4, 20)},
        {DayAt(6, 12), 1, DayAt(4)}, // from Sunday: Friday's work is the last
        {DayAt(7), 5, DayAt(0)},     // Monday 00:00 back a week
        {DayAt(8), 1, DayAt(7)},     // Monday 00:00, not the weekend before
        {DayAt(5), 5, DayAt(0)},     // Saturday 00:00 back a week
        {DayAt(4, 20), -Hours(12), DayAt(7, 8)},
    };
    for (const ShiftCase& c : cases)
        EXPECT_TRUE(SameInstant(SubtractTLTime(c.from, c.period), c.expected))
            << WeekdayText(c.from) << " - " << c.period;
}

TEST_F(WorkdaysTest, TLTimeBetweenCountsWorkingTimeOnly) {
    EXPECT_DOUBLE_EQ(TLTimeBetween(DayAt(4, 12), DayAt(7, 12)), 1);
    EXPECT_DOUBLE_EQ(TLTimeBetween(DayAt(5), DayAt(7)), 0);
    EXPECT_DOUBLE_EQ(TLTimeBetween(DayAt(0), DayAt(7)), 5);
    EXPECT_DOUBLE_EQ(TLTimeBetween(DayAt(7, 12), DayAt(4, 12)), -1);
    EXPECT_DOUBLE_EQ(TLTimeBetween(DayAt(2, 9), DayAt(2, 9)), 0);
    EXPECT_NEAR(TLTimeBetween(DayAt(0), DayAt(364)), 260, OneMillisecond);
}

TEST_F(WorkdaysTest, AddSubtractAndBetweenAreEachOthersInverse) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> instant(DayAt(-14), DayAt(14));
    std::uniform_real_distribution<double> period(0, 12);
    for (int i = 0; i < 200; ++i) {
        const TDateTime start = instant(random);
        const double work = period(random);
        const TDateTime end = AddTLTime(start, work);
        EXPECT_NEAR(TLTimeBetween(start, end), work, OneMillisecond)
            << WeekdayText(start) << " " << work;
        // Only a start in working time is the latest start of that work.
        if (DayOfTheWeek(start) <= 5) {
            EXPECT_TRUE(SameInstant(SubtractTLTime(end, work), start)) << work;
        }
    }
}

TEST_F(WorkdaysTest, BeforeTheCalendarBeginsTheRestCountsAsPlainTime) {
    // The working-day plan begins on Monday, 1 January 1900; walking back past it must end.
    const TDateTime planStart = EncodeDate(1900, 1, 1);
    EXPECT_TRUE(SameInstant(SubtractTLTime(planStart + 2, 10), planStart - 8));
    EXPECT_TRUE(SameInstant(AddTLTime(planStart - 3, 1), planStart + 1));
    EXPECT_DOUBLE_EQ(TLTimeBetween(planStart - 3, planStart + 1), 1);
}

// --- Date formulas ------------------------------------------------------------------------

namespace {

struct FormulaCase {
    const char* formula;
    TDateTime base;
    TDateTime expected;
};

} // namespace

TEST_F(WorkdaysTest, EvalDateFormulaMovesAndAddsWorkingDays) {
    const TDateTime wednesday = DateTimeAt(2024, 5, 15, 10, 30); // the time of day is dropped
    const TDateTime mondayMay = DateTimeAt(2024, 5, 13);
    const std::vector<FormulaCase> cases = {
        {"1W", Monday + Hours(10), DateTimeAt(2024, 1, 17)},        // 7 working days
        {"2M+1T", Monday, DateTimeAt(2024, 4, 2)},                  // 61 working days
        {"LQ", wednesday, EndOf(2024, 6, 30)},                      //
        {"LJ", wednesday, EndOf(2024, 12, 31)},                     //
        {"LM", DateTimeAt(2024, 2, 15), EndOf(2024, 2, 29)},        // end of the month, leap year
        {"LW", wednesday, EndOf(2024, 5, 19)},                      // Sunday
        {"L", wednesday, EndOf(2024, 5, 19)},                       //
        {"LT", wednesday, DateTimeAt(2024, 5, 16)},                 // next midnight
        {"LX", wednesday, DateTimeAt(2024, 5, 15)},                 // unknown end: unchanged
        {"T15", DateTimeAt(2024, 5, 15), DateTimeAt(2024, 6, 15)},  //
        {"T15", DateTimeAt(2024, 5, 10), DateTimeAt(2024, 5, 15)},  //
        {"-T15", DateTimeAt(2024, 5, 20), DateTimeAt(2024, 5, 15)}, //
        {"-T15", DateTimeAt(2024, 5, 15), DateTimeAt(2024, 4, 15)}, //
        {"TW1", mondayMay, DateTimeAt(2024, 5, 20)},                // strictly after
        {"-TW1", mondayMay, DateTimeAt(2024, 5, 6)},                // strictly before
        {"tw5", mondayMay, DateTimeAt(2024, 5, 17)},                // case does not matter
        {"X7", wednesday, DateTimeAt(2024, 5, 15)},                 // only T days move
        {"", wednesday, DateTimeAt(2024, 5, 15)},                   //
        {"-1W", wednesday, DateTimeAt(2024, 5, 6)},                 // a negative sum counts back
        {"1W-2T", Monday, DateTimeAt(2024, 1, 13)}, // 5 working days end on Saturday 00:00
        {"LM+2T", wednesday, EndOf(2024, 6, 4)},    // Friday's last ms, Monday, Tuesday
        {"2M+1T", 0, 61},                           // no date: the period sum
        {"LQ+T15-3T", 0, -3},                       //
        {"TW9", 0, 0},                              // days need a date
    };
    for (const FormulaCase& c : cases)
        EXPECT_TRUE(SameInstant(EvalDateFormula(QString::fromUtf8(c.formula), c.base), c.expected))
            << c.formula << " on " << WeekdayText(c.base);
}

TEST_F(WorkdaysTest, EvalDateFormulaRaisesForADayThatIsNotOne) {
    for (const char* formula : {"T31", "T0", "T1X", "TW8", "TW0", "T99999999999"}) {
        try {
            EvalDateFormula(QString::fromUtf8(formula), DateTimeAt(2024, 4, 15));
            ADD_FAILURE() << formula << " raised nothing";
        } catch (const EConvertError& error) {
            EXPECT_THAT(error.Message().toStdString(),
                        HasSubstr("Die Datumsformel '" + std::string(formula) + "'"));
        }
    }
}

TEST_F(WorkdaysTest, EvalDateFormulaOrBaseLogsABadFormulaAndKeepsTheBase) {
    WarningCapture warnings;
    const TDateTime base = DateTimeAt(2024, 4, 15, 9);
    EXPECT_EQ(EvalDateFormulaOrBase(QStringLiteral("T31"), base), base);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {QStringLiteral("'T31'")}));
    EXPECT_TRUE(
        SameInstant(EvalDateFormulaOrBase(QStringLiteral("T20"), base), DateTimeAt(2024, 4, 20)));
    EXPECT_EQ(warnings.list.Count(), 1);
}

TEST_F(WorkdaysTest, ReplaceDateTimePlaceholdersInOrder) {
    clock.Set(DateTimeAt(2024, 5, 15, 14, 30) + EncodeTime(0, 0, 5));
    EXPECT_EQ(ReplaceDateTimePlaceholders(QStringLiteral("Export %d %t | %dt, %d%t")),
              QStringLiteral("Export 15.05.2024 14:30:05 | 15.05.2024 14:30:05, %d%t"));
}
