// How long work takes on a resource: the end of work from its start and the start from its end
// (each other's inverse across pauses, nights, weekends and holidays), the working time between
// two instants, the end of work on a resource or on the standard plan, and the time modes that
// count on the resource's calendar.
#include "data/base/dataWorkdays.h"
#include "data/calendar/dataLayoutWalk.h"
#include "data/calendar/spanWorkingTimes.h"
#include "data/resource/dataResource.h"
#include "support/operationTimingFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace {

using ResourceWorkLengthTest = OperationTimingTest;

TEST_F(ResourceWorkLengthTest, EndFromStartAndStartFromEndAreInverse) {
    struct Case {
        const char* name;
        TDateTime start;
        double setupHours, processingHours, efficiency;
        bool dontUseEfficiency;
        TDateTime end, startFromEnd;
    };
    const Case cases[] = {
        {"within a shift", At(0, 7), 0, 2, 100, false, At(0, 9), At(0, 7)},
        {"across the pause", At(0, 9), 0, 2, 100, false, At(0, 11, 15), At(0, 9)},
        {"setup, then processing after the night", At(0, 21), 1, 2, 100, false, At(1, 8),
         At(0, 21)},
        {"50 % doubles the processing", At(0, 6), 0, 4, 50, false, At(0, 14, 15), At(0, 6)},
        {"the resource's efficiency left out", At(0, 6), 0, 4, 50, true, At(0, 10), At(0, 6)},
        {"setup at full rate, processing at 50 %", At(0, 11), 2, 1, 50, false, At(0, 15),
         At(0, 11)},
        {"over the weekend", At(4, 21), 0, 10, 100, false, At(7, 15, 15), At(4, 21)},
        {"holiday but the machine works its early shift", At(1, 21), 0, 10, 100, false, At(3, 7),
         At(1, 21)},
        {"started in the pause: back to its end", At(0, 10, 5), 0, 1, 100, false, At(0, 11, 15),
         At(0, 10, 15)},
        {"no work", At(0, 3), 0, 0, 100, false, At(0, 3), At(0, 3)},
        {"negative work", At(0, 3), 0, -2, 100, false, At(0, 3), At(0, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine.Leistungsgrad = c.efficiency;
        const double setup = Hours(c.setupHours);
        const double processing = Hours(c.processingHours);
        const TDateTime end = machine.CalcEndWithStartTimeAndPeriod(c.start, processing, setup,
                                                                    c.dontUseEfficiency, Layout());
        EXPECT_EQ(Text(end), Text(c.end));
        EXPECT_EQ(
            Text(machine.CalcStartWithEndTimeAndPeriod(
                end, processing, setup,
                {.timeIsEndTime = true, .dontUseResEfficency = c.dontUseEfficiency}, Layout())),
            Text(c.startFromEnd));
        EXPECT_EQ(
            machine.CalcStartWithEndTimeAndPeriod(
                c.start, processing, setup, {.dontUseResEfficency = c.dontUseEfficiency}, Layout()),
            end);
        // The working time between start and end is the work at the rate it was laid.
        const double rate = c.dontUseEfficiency ? 100 : c.efficiency;
        EXPECT_NEAR(machine.CalcAnalysisTotalTime(c.start, end) * 24,
                    std::max(0.0, c.setupHours + c.processingHours * 100 / rate), 1e-6);
    }
    EXPECT_TRUE(machine.AGs().contains(&operation));
    EXPECT_EQ(machine.AGs().count(), 1) << "the resource's operations stay as they are";
}

// Work is laid by the rules its caller hands in, not by the program's settings: handed the
// setup ratio, the setup runs at the resource's 50 % too.
TEST_F(ResourceWorkLengthTest, WorkIsLaidByTheRulesHandedIn) {
    machine.Leistungsgrad = 50;
    TviewerLayoutOptions ratioSetup = Layout();
    ratioSetup.ratioSetup = true;
    ASSERT_FALSE(Layout().ratioSetup);
    EXPECT_EQ(
        Text(machine.CalcEndWithStartTimeAndPeriod(At(0, 11), Hours(1), Hours(2), false, Layout())),
        Text(At(0, 15)));
    EXPECT_EQ(Text(machine.CalcEndWithStartTimeAndPeriod(At(0, 11), Hours(1), Hours(2), false,
                                                         ratioSetup)),
              Text(At(0, 17)));
}

TEST_F(ResourceWorkLengthTest, TotalTimeCountsWorkingTimeOnlyAtFullRate) {
    struct Case {
        const char* name;
        TDateTime from, till;
        double hours;
    };
    const Case cases[] = {
        {"the pause does not count", At(0, 9), At(0, 11), 1.75},
        {"over the weekend", At(4, 20), At(7, 8), 4},
        {"the holiday but the machine's exception", At(1, 20), At(3, 8), 12},
        {"a night", At(0, 22), At(1, 6), 0},
        {"reversed", At(0, 11), At(0, 9), 0},
    };
    machine.Leistungsgrad = 50; // not counted
    for (const Case& c : cases)
        EXPECT_NEAR(machine.CalcAnalysisTotalTime(c.from, c.till) * 24, c.hours, 1e-9) << c.name;
}

TEST_F(ResourceWorkLengthTest, EndOfWorkOnResourceOrStandardPlan) {
    struct Case {
        const char* name;
        TviewerDataRessource* resource;
        TDateTime start;
        double hours;
        TDateTime end;
    };
    const Case cases[] = {
        {"at the resource's 50 %", &machine, At(0, 21), 2, At(1, 9)},
        {"no length", &machine, At(0, 21), 0, At(0, 21)},
        {"negative length", &machine, At(0, 21), -2, At(0, 21)},
        // The standard plan: three shifts from Monday 06:00 to Saturday 06:00, no holidays.
        {"without resource", nullptr, At(4, 20), 12, At(7, 8)},
        {"without resource in the week", nullptr, At(2, 3), 2, At(2, 5)},
    };
    machine.Leistungsgrad = 50;
    for (const Case& c : cases)
        EXPECT_EQ(Text(CalcEndOfWorkOnResource(c.resource, c.start, Hours(c.hours), Layout())),
                  Text(c.end))
            << c.name;
}

TEST_F(ResourceWorkLengthTest, ShiftTimeModeCountsTheResourcesWorkingTimeAtFullRate) {
    machine.Leistungsgrad = 50;
    const TviewerCalcTimeMode shift = TviewerCalcTimeMode::vctShift;
    EXPECT_EQ(Text(AddTimeByMode(&machine, shift, At(0, 21), Hours(2), Layout())), Text(At(1, 7)));
    EXPECT_EQ(Text(AddTimeByMode(&machine, shift, At(1, 7), Hours(-2), Layout())), Text(At(0, 21)));
    EXPECT_EQ(Text(SubtractTimeByMode(&machine, shift, At(1, 7), Hours(2), Layout())),
              Text(At(0, 21)));
    EXPECT_EQ(Text(SubtractTimeByMode(&machine, shift, At(0, 21), Hours(-2), Layout())),
              Text(At(1, 7)));
    // Without resource the shift mode counts plain time.
    EXPECT_EQ(Text(AddTimeByMode(nullptr, shift, At(0, 21), Hours(2), Layout())), Text(At(0, 23)));
    EXPECT_EQ(Text(SubtractTimeByMode(nullptr, shift, At(0, 21), Hours(2), Layout())),
              Text(At(0, 19)));
}

// Work laid forward and backward in a shuffled order, from instants at the edges of the
// machine's exceptions, the factory holiday, a pause and a change of plans within a shift (and
// half a millisecond and one around them), lies exactly where it lies on a calendar whose kept
// states and cursors were just reset: what one walk leaves to the next only saves searches.
TEST_F(ResourceWorkLengthTest, WorkLaidInAnyOrderLiesAsOnAFreshCalendar) {
    machine.Perioden[0]->validTill = At(18, 12);
    TviewerDataPeriode& later =
        fixture.build.ShiftPlan(QStringLiteral("1S"), At(18, 12), At(60, 0), &machine);
    for (int day = 0; day < 7; ++day)
        fixture.build.Shift(later, day + Hours(-6), day + Hours(2)); // 06:00-14:00 from At(18)
    std::vector<std::pair<TDateTime, bool>> walks;
    for (TDateTime edge : {At(0, 10), At(0, 10, 15), At(2, 0), At(2, 6), At(2, 14), At(3, 0),
                           At(12, 6), At(12, 8), At(12, 12), At(12, 14), At(18, 12), At(18, 14),
                           At(19, 6)})
        for (double millis : {-1.0, -0.5, 0.0, 0.5, 1.0})
            for (bool backward : {false, true})
                walks.emplace_back(edge + millis * OneMillisecond, backward);
    std::shuffle(walks.begin(), walks.end(), std::mt19937(7));
    const auto lay = [&](const std::pair<TDateTime, bool>& walk) {
        return LaidWorkBound(&machine, walk.first, Hours(1), Hours(9),
                             {.timeIsEndTime = walk.second}, Layout());
    };
    std::vector<TDateTime> kept;
    for (const auto& walk : walks)
        kept.push_back(lay(walk));
    for (std::size_t index = 0; index < walks.size(); ++index) {
        machine.ResetStatusPeriodBuffers();
        EXPECT_EQ(lay(walks[index]), kept[index])
            << Text(walks[index].first) << (walks[index].second ? " backward" : " forward");
    }
}

// Over one span many resources share the walk over their plans; each gets its own walk's
// answer, bit for bit. M2 holds a copy of the machine's plans and exceptions of its own: one
// over a shift's end into the night, time off over the pause, time off that a later exception
// cuts short (the plan governs again after that one), and one reaching into each span.
TEST_F(ResourceWorkLengthTest, WorkingTimesOverOneSpanAreEachResourcesOwn) {
    TviewerDataRessource& other = fixture.build.Resource(QStringLiteral("M2"));
    other.Perioden.AppendUnsorted(machine.Perioden[0]->CopyFor(&other.Perioden));
    const struct {
        TDateTime from, till;
        bool aktiv;
    } exceptions[] = {
        {At(0, 20), At(1, 8), true},    {At(1, 9), At(1, 11), false},
        {At(3, 12), At(3, 20), false},  {At(3, 16), At(3, 18), true},
        {At(-3, 0), At(-1, 10), true},  {At(9, 21), At(10, 3), false},
    };
    for (const auto& [from, till, aktiv] : exceptions)
        fixture.build.Exception(from, till, aktiv, &other);
    const struct {
        const char* name;
        TDateTime from, till;
    } spans[] = {
        {"two weeks", At(-2, 0), At(14, 0)},
        {"from within exceptions", At(-1, 7), At(9, 23)},
        {"into the factory's Saturday", At(2, 8), At(12, 10)},
        {"reversed", At(3, 0), At(1, 0)},
    };
    for (const auto& [name, from, till] : spans) {
        SCOPED_TRACE(name);
        TviewerSpanWorkingTimes workingTimes(from, till);
        for (TviewerDataRessource* resource : {&machine, &other})
            EXPECT_EQ(workingTimes.Of(*resource), resource->CalcAnalysisTotalTime(from, till))
                << resource->originalID.toStdString();
    }
}

} // namespace
