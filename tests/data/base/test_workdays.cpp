// Working-day arithmetic on the Monday-to-Friday calendar, NAV date formulas and the date
// placeholders of texts.
#include "data/base/dataWorkdays.h"
#include "foundation/exceptions.h"
#include "foundation/formatSettings.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>
#include <random>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace {

TDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, 0);
}

// The last millisecond of a day.
TDateTime EndOf(int year, int month, int day) {
    return EncodeDate(year, month, day) + EncodeTime(23, 59, 59, 999);
}

double Hours(double hours) {
    return hours / 24;
}

std::string Text(TDateTime value) {
    return FormatDateTime(QStringLiteral("ddd dd.mm.yyyy hh:nn:ss.zzz"), value).toStdString();
}

// Same instant to the millisecond, shown as a date when not.
testing::AssertionResult SameInstant(TDateTime actual, TDateTime expected) {
    if (SameDateTimeMillisecond(actual, expected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Text(actual) << ", expected " << Text(expected);
}

// Binds the fixture's data set as the process's data set while the test runs.
class WorkdaysTest : public testing::Test {
protected:
    WorkdaysTest() { viewerData = &plan.data; }
    ~WorkdaysTest() override { viewerData = nullptr; }

    FixedClock clock{At(2024, 1, 1)};
    PlanFixture plan;
};

// Monday, 8 January 2024, and the days of that and the next weeks.
const TDateTime Monday = At(2024, 1, 8);

TDateTime Day(int day, double hours = 0) {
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
    EXPECT_TRUE(SameInstant(AddTLTime(Day(4, 20), Hours(12)), Day(7, 8)));
}

TEST_F(WorkdaysTest, AddTLTimeCountsMondayToFridayOnly) {
    const std::vector<ShiftCase> cases = {
        {Day(0, 8), 1, Day(1, 8)},
        {Day(4, 20), Hours(12), Day(7, 8)},   // four hours on Friday, eight on Monday
        {Day(5, 10), Hours(6), Day(7, 6)},    // from Saturday: Monday is the first working time
        {Day(0), 5, Day(5)},                  // a week's work ends Saturday 00:00, not Monday
        {Day(0, 8), 0, Day(0, 8)},            // nothing to add, even at no working time
        {Day(5, 8), 0, Day(5, 8)},            //
        {Day(4, 12), 10, Day(18, 12)},        // across two weekends
        {Day(0), 260, Day(362)},              // 52 weeks of working days
        {Day(0, 8), -Hours(12), Day(-3, 20)}, // a negative period counts back
    };
    for (const ShiftCase& c : cases)
        EXPECT_TRUE(SameInstant(AddTLTime(c.from, c.period), c.expected))
            << Text(c.from) << " + " << c.period;
}

TEST_F(WorkdaysTest, SubtractTLTimeGivesTheLatestStart) {
    const std::vector<ShiftCase> cases = {
        {Day(7, 8), Hours(12), Day(4, 20)},
        {Day(6, 12), 1, Day(4)}, // from Sunday: Friday's work is the last
        {Day(7), 5, Day(0)},     // Monday 00:00 back a week
        {Day(8), 1, Day(7)},     // Monday 00:00, not the weekend before
        {Day(5), 5, Day(0)},     // Saturday 00:00 back a week
        {Day(4, 20), -Hours(12), Day(7, 8)},
    };
    for (const ShiftCase& c : cases)
        EXPECT_TRUE(SameInstant(SubtractTLTime(c.from, c.period), c.expected))
            << Text(c.from) << " - " << c.period;
}

TEST_F(WorkdaysTest, TLTimeBetweenCountsWorkingTimeOnly) {
    EXPECT_DOUBLE_EQ(TLTimeBetween(Day(4, 12), Day(7, 12)), 1);
    EXPECT_DOUBLE_EQ(TLTimeBetween(Day(5), Day(7)), 0);
    EXPECT_DOUBLE_EQ(TLTimeBetween(Day(0), Day(7)), 5);
    EXPECT_DOUBLE_EQ(TLTimeBetween(Day(7, 12), Day(4, 12)), -1);
    EXPECT_DOUBLE_EQ(TLTimeBetween(Day(2, 9), Day(2, 9)), 0);
    EXPECT_NEAR(TLTimeBetween(Day(0), Day(364)), 260, OneMillisecond);
}

TEST_F(WorkdaysTest, AddSubtractAndBetweenAreEachOthersInverse) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> instant(Day(-14), Day(14));
    std::uniform_real_distribution<double> period(0, 12);
    for (int i = 0; i < 200; ++i) {
        const TDateTime start = instant(random);
        const double work = period(random);
        const TDateTime end = AddTLTime(start, work);
        EXPECT_NEAR(TLTimeBetween(start, end), work, OneMillisecond) << Text(start) << " " << work;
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
    const TDateTime wednesday = At(2024, 5, 15, 10, 30); // the time of day is dropped
    const TDateTime mondayMay = At(2024, 5, 13);
    const std::vector<FormulaCase> cases = {
        {"1W", Monday + Hours(10), At(2024, 1, 17)}, // 7 working days
        {"2M+1T", Monday, At(2024, 4, 2)},           // 61 working days
        {"LQ", wednesday, EndOf(2024, 6, 30)},       //
        {"LJ", wednesday, EndOf(2024, 12, 31)},      //
        {"LM", At(2024, 2, 15), EndOf(2024, 2, 29)}, // end of the month, leap year
        {"LW", wednesday, EndOf(2024, 5, 19)},       // Sunday
        {"L", wednesday, EndOf(2024, 5, 19)},        //
        {"LT", wednesday, At(2024, 5, 16)},          // next midnight
        {"LX", wednesday, At(2024, 5, 15)},          // unknown end: unchanged
        {"T15", At(2024, 5, 15), At(2024, 6, 15)},   //
        {"T15", At(2024, 5, 10), At(2024, 5, 15)},   //
        {"-T15", At(2024, 5, 20), At(2024, 5, 15)},  //
        {"-T15", At(2024, 5, 15), At(2024, 4, 15)},  //
        {"TW1", mondayMay, At(2024, 5, 20)},         // strictly after
        {"-TW1", mondayMay, At(2024, 5, 6)},         // strictly before
        {"tw5", mondayMay, At(2024, 5, 17)},         // case does not matter
        {"X7", wednesday, At(2024, 5, 15)},          // only T days move
        {"", wednesday, At(2024, 5, 15)},            //
        {"-1W", wednesday, At(2024, 5, 6)},          // a negative sum counts back
        {"1W-2T", Monday, At(2024, 1, 13)},          // 5 working days end on Saturday 00:00
        {"LM+2T", wednesday, EndOf(2024, 6, 4)},     // Friday's last ms, Monday, Tuesday
        {"2M+1T", 0, 61},                            // no date: the period sum
        {"LQ+T15-3T", 0, -3},                        //
        {"TW9", 0, 0},                               // days need a date
    };
    for (const FormulaCase& c : cases)
        EXPECT_TRUE(SameInstant(EvalDateFormula(QString::fromUtf8(c.formula), c.base), c.expected))
            << c.formula << " on " << Text(c.base);
}

TEST_F(WorkdaysTest, EvalDateFormulaRaisesForADayThatIsNotOne) {
    for (const char* formula : {"T31", "T0", "T1X", "TW8", "TW0", "T99999999999"}) {
        try {
            EvalDateFormula(QString::fromUtf8(formula), At(2024, 4, 15));
            ADD_FAILURE() << formula << " raised nothing";
        } catch (const EConvertError& error) {
            EXPECT_THAT(error.Message().toStdString(),
                        HasSubstr("Die Datumsformel '" + std::string(formula) + "'"));
        }
    }
}

TEST_F(WorkdaysTest, EvalDateFormulaOrBaseLogsABadFormulaAndKeepsTheBase) {
    WarningCapture warnings;
    const TDateTime base = At(2024, 4, 15, 9);
    EXPECT_EQ(EvalDateFormulaOrBase(QStringLiteral("T31"), base), base);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {QStringLiteral("'T31'")}));
    EXPECT_TRUE(SameInstant(EvalDateFormulaOrBase(QStringLiteral("T20"), base), At(2024, 4, 20)));
    EXPECT_EQ(warnings.list.Count(), 1);
}

TEST_F(WorkdaysTest, ReplaceDateTimePlaceholdersInOrder) {
    clock.Set(At(2024, 5, 15, 14, 30) + EncodeTime(0, 0, 5));
    EXPECT_EQ(ReplaceDateTimePlaceholders(QStringLiteral("Export %d %t | %dt, %d%t")),
              QStringLiteral("Export 15.05.2024 14:30:05 | 15.05.2024 14:30:05, %d%t"));
}
