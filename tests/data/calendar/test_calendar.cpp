// Shift plans, their intervals and states, the walk over them, capacity exceptions and the
// calendar entries of a resource.
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/formatSettings.h"
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// "dd.mm. hh:nn - dd.mm. hh:nn" and "aktiv", "Pause" or "frei".
std::string DescribeInterval(TDateTime from, TDateTime till, bool aktiv, bool pause = false) {
    // The format has no year, so two instants a year apart read the same. Tests that care about a
    // far date compare the raw value as well.
    const QString format = QStringLiteral("dd.mm. hh:nn");
    // The pause flag is read only when the interval is not active: an active interval flagged as a
    // pause would still read "aktiv".
    return FormatDateTime(format, from).toStdString() + " - " +
           FormatDateTime(format, till).toStdString() +
           (aktiv ? " aktiv" : (pause ? " Pause" : " frei"));
}

std::string DescribeInterval(const TviewerPeriodeState& state) {
    return DescribeInterval(state.from, state.till, state.aktiv, state.pause);
}

// The text for a missing exception lets a lookup that finds nothing be compared as a string like
// any other result. The pause flag is not shown here, so a caller that must tell a pause from free
// time has to look at it separately.
std::string DescribeInterval(const TviewerDataZuAbschlag* exception) {
    if (!exception)
        return "keine";
    return DescribeInterval(exception->from, exception->till, exception->aktiv) +
           (exception->manuelEdit ? " manuell" : "");
}

std::vector<std::string> DescribeInterval(const QList<TviewerPeriodeState>& states) {
    std::vector<std::string> described;
    for (const TviewerPeriodeState& state : states)
        described.push_back(DescribeInterval(state));
    return described;
}

// The order of the list is kept and not sorted, so an expectation with ElementsAre also checks
// that the list itself is in time order.
std::vector<std::string> DescribeInterval(const TviewerDataZuAbschlagList& exceptions) {
    std::vector<std::string> described;
    for (const TviewerDataZuAbschlag* exception : exceptions)
        described.push_back(DescribeInterval(exception));
    return described;
}

// An interval in minutes from the cycle start: "360-840 aktiv".
std::string DescribeInterval(const TTimeIntervall* interval) {
    // The pause type outweighs the active flag: an interval with a pause type reads "Pause" even
    // while its flag says active.
    const char* kind = interval->aktiv ? "aktiv" : "frei";
    if (interval->PauseType != TviewerPauseType::vptNone)
        kind = "Pause";
    // Times are fractions of a day. Rounding to whole minutes absorbs the error of sums such as 5
    // + 6/24, which gives 7560, and a start before the cycle start comes out negative: -1.75 days
    // is -2520.
    return std::to_string(std::lround(interval->StartTime * 1440)) + '-' +
           std::to_string(std::lround(interval->EndTime * 1440)) + ' ' + kind;
}

std::vector<std::string> DescribeInterval(TTimeIntervallList& intervals) {
    // The caller's list itself is sorted, not a copy. Checks that read the intervals by index
    // after this call rely on that order.
    intervals.SortByStartTime();
    std::vector<std::string> described;
    for (const TTimeIntervall* interval : intervals)
        described.push_back(DescribeInterval(interval));
    return described;
}

// Shifts on the weekdays (Monday = 0) of a plan whose cycle starts on validFrom's weekday.
void AddWeekdayShifts(TviewerDataPeriode& plan, std::initializer_list<int> weekdays, double from,
                      double till) {
    // The plan's offsetDays must be set before this runs. In a plan that starts on a Wednesday the
    // offset is 2, so Monday (0) becomes day -2 and Friday (4) becomes day 2 of the cycle.
    for (int weekday : weekdays)
        plan.Intervalls.CreateWorkingInterval(QStringLiteral("Schicht"), weekday - plan.offsetDays,
                                              from, till, 100, false);
}

class CalendarTest : public testing::Test {
protected:
    // A plan of the resource (or of the data set) with shifts Monday to Friday.
    TviewerDataPeriode& WeekdayPlan(TDateTime validFrom, TDateTime validTill, double from,
                                    double till, TviewerDataRessource* resource = nullptr) {
        // The counter gives the plans of one test the distinct names P1, P2 and so on.
        TviewerDataPeriode& weekdays = plan.build.ShiftPlan(QStringLiteral("P%1").arg(++plans_),
                                                            validFrom, validTill, resource);
        // DayOfTheWeek counts Monday as 1, so the offset is 0 for a plan starting on Monday and 4
        // for one starting on Friday. It has to stand here before the shifts are added, which are
        // placed relative to it.
        weekdays.offsetDays = DayOfTheWeek(validFrom) - 1;
        AddWeekdayShifts(weekdays, {0, 1, 2, 3, 4}, from, till);
        return weekdays;
    }

    // The plan is looked up anew at each call. ClearForLoad sets it up again from the settings, so
    // tests that reload take their reference after the reload.
    TviewerDataPeriode& StandardPlan() { return *plan.data.Perioden->standardPeriode; }

    // Declared before the plan, because members are built in this order: the data set then already
    // sees the fixed date, on which the standard plan's end depends.
    FixedClock clock{Today};
    PlanFixture plan;

private:
    int plans_ = 0;
};

struct StateCase {
    TDateTime at;
    // Chooses the side at a boundary. At Monday 06:00 looking forward gives the shift that begins
    // then, looking backward the free time that ends then.
    bool forward;
    std::string expected;
};

void ExpectStates(TviewerDataPeriode& shiftPlan, const std::vector<StateCase>& cases) {
    for (const StateCase& c : cases)
        EXPECT_EQ(DescribeInterval(shiftPlan.StateAt(c.at, c.forward)), c.expected)
            << DescribeInterval(c.at, c.at, false) << (c.forward ? " forward" : " backward");
}

// --- Built-in plans -----------------------------------------------------------------------

TEST_F(CalendarTest, StandardPlanHasTheSettingsShiftsOnTheStandardWorkdays) {
    // Five workdays with three shifts of eight hours each make 15 intervals. The switch point 7.25
    // is the cycle of seven days plus the first shift's start at 06:00. The last shift runs from
    // 7080 to 7560 minutes, that is from Friday 22:00 to Saturday 06:00.
    TviewerDataPeriode& standard = StandardPlan();
    EXPECT_EQ(standard.LengthDays, 7);
    EXPECT_EQ(standard.validFrom, -693593.0);
    EXPECT_EQ(standard.validTill, Today + 365000);
    EXPECT_DOUBLE_EQ(standard.PeriodSwitch, 7.25);
    ASSERT_EQ(standard.Intervalls.Count(), 15);
    EXPECT_THAT(DescribeInterval(standard.Intervalls),
                testing::IsSupersetOf({"360-840 aktiv", "840-1320 aktiv", "1320-1800 aktiv",
                                       "6120-6600 aktiv", "6600-7080 aktiv", "7080-7560 aktiv"}));
    EXPECT_FALSE(standard.Intervalls[0]->leistungsgradSet);
    EXPECT_TRUE(standard.dauertaktungIntervalls.IsEmpty());

    // The second built-in plan has one interval of 7200 minutes, Monday 00:00 to Friday 24:00, and
    // a switch point of 0, so no early hours are counted to the previous cycle.
    TviewerDataPeriode& workingDays = *plan.data.Perioden->TLPeriode;
    EXPECT_EQ(workingDays.validFrom, 2.0);
    EXPECT_EQ(workingDays.PeriodSwitch, 0);
    EXPECT_THAT(DescribeInterval(workingDays.Intervalls), ElementsAre("0-7200 aktiv"));
}

TEST_F(CalendarTest, StandardPlanFollowsTheSettingsAPlanIsLoadedWith) {
    // The settings change without a load at first. The plan must keep its 15 intervals until
    // ClearForLoad hands it the new settings.
    plan.settings.config.StandardWorkdays = DaySet({2});
    plan.settings.config.ShiftAmount = 2;
    plan.settings.config.ShiftLength = Hours(10);
    plan.settings.config.FirstShift = Hours(7);
    EXPECT_EQ(StandardPlan().Intervalls.Count(), 15) << "the settings of the last load hold";
    // A list without a data set builds its standard plan from default settings, so it is untouched
    // by the changed ones.
    TviewerDataPeriodeList unbound;
    EXPECT_EQ(unbound.standardPeriode->Intervalls.Count(), 15) << "a new settings object's";

    plan.data.ClearForLoad(plan.settings.config);
    // Day 2 is Tuesday, 1440 minutes into the cycle. The first shift starts seven hours later at
    // 1860 and lasts 600 minutes, the second follows at 2460 and ends at 3060, on Wednesday.
    EXPECT_THAT(DescribeInterval(StandardPlan().Intervalls),
                ElementsAre("1860-2460 aktiv", "2460-3060 aktiv"));
    EXPECT_DOUBLE_EQ(StandardPlan().PeriodSwitch, 7 + Hours(7));
    // A list made after the load for the same data set builds its plan from the settings of that
    // load, unlike the unbound one above.
    const TviewerDataPeriodeList ofTheDataSet(&plan.data);
    EXPECT_THAT(DescribeInterval(ofTheDataSet.standardPeriode->Intervalls),
                ElementsAre("1860-2460 aktiv", "2460-3060 aktiv"));
}

TEST_F(CalendarTest, StandardPlanStatesAroundTheWeekend) {
    // The pairs at one instant show both directions: at Saturday 06:00 backward still gives the
    // Friday night shift, forward the weekend. The free time spans the cycle's end as one state,
    // from Saturday 06:00 to Monday 06:00, and is not split at Monday midnight.
    ExpectStates(StandardPlan(), {
                                     {At(0, 5), true, "06.01. 06:00 - 08.01. 06:00 frei"},
                                     {At(0, 6), true, "08.01. 06:00 - 08.01. 14:00 aktiv"},
                                     {At(0, 6), false, "06.01. 06:00 - 08.01. 06:00 frei"},
                                     {At(0, 14), false, "08.01. 06:00 - 08.01. 14:00 aktiv"},
                                     {At(0, 14), true, "08.01. 14:00 - 08.01. 22:00 aktiv"},
                                     {At(1, 3), true, "08.01. 22:00 - 09.01. 06:00 aktiv"},
                                     {At(5, 5), true, "12.01. 22:00 - 13.01. 06:00 aktiv"},
                                     {At(5, 6), true, "13.01. 06:00 - 15.01. 06:00 frei"},
                                     {At(5, 6), false, "12.01. 22:00 - 13.01. 06:00 aktiv"},
                                     {At(6, 23), true, "13.01. 06:00 - 15.01. 06:00 frei"},
                                     {At(7, 6), false, "13.01. 06:00 - 15.01. 06:00 frei"},
                                 });
}

TEST_F(CalendarTest, WithSundayAsWorkdayMondayMorningBelongsToTheSundayNightShift) {
    // With Sunday added its night shift runs from 22:00 to Monday 06:00. Monday 05:00 lies before
    // the switch point of 7 days and 6 hours, so it is answered from the cycle before.
    plan.settings.config.StandardWorkdays = DaySet({1, 2, 3, 4, 5, 6, 7});
    plan.data.ClearForLoad(plan.settings.config);
    ExpectStates(StandardPlan(), {{At(0, 5), true, "07.01. 22:00 - 08.01. 06:00 aktiv"}});
}

TEST_F(CalendarTest, ContinuousCycleDaysOfTheStandardPlanForNavision) {
    // For this ERP type the standard plan also gets intervals of whole days for continuous
    // cycling, next to its normal shifts.
    plan.settings.config.ERPtype = TviewerERPType::erpNavision;
    plan.data.ClearForLoad(plan.settings.config);
    TviewerDataPeriode& standard = StandardPlan();
    EXPECT_THAT(DescribeInterval(standard.dauertaktungIntervalls),
                ElementsAre("0-1440 aktiv", "1440-2880 aktiv", "2880-4320 aktiv", "4320-5760 aktiv",
                            "5760-7200 aktiv"));
    // The third argument chooses the list that is searched: true reads the whole-day intervals,
    // false the shifts. So Wednesday noon gives a full day, Saturday the two free days together,
    // and Wednesday 03:00 with false the night shift since Tuesday 22:00.
    EXPECT_EQ(DescribeInterval(standard.StateAt(At(2, 12), true, true)),
              "10.01. 00:00 - 11.01. 00:00 aktiv");
    EXPECT_EQ(DescribeInterval(standard.StateAt(At(5, 12), true, true)),
              "13.01. 00:00 - 15.01. 00:00 frei");
    EXPECT_EQ(DescribeInterval(standard.StateAt(At(2, 3), true, false)),
              "09.01. 22:00 - 10.01. 06:00 aktiv");
}

// --- States of a plan ---------------------------------------------------------------------

// The consecutive states moving forward, from the one that holds `from` to the first that
// reaches `till`; their bounds are not cut to the span.
QList<TviewerPeriodeState> StatesBetween(TviewerDataPeriode& shiftPlan, TDateTime from,
                                         TDateTime till) {
    QList<TviewerPeriodeState> states;
    // Each step asks again at the end of the state just found. This moves on only because a state
    // found looking forward ends after the instant it was asked for; a state ending at that
    // instant would keep the loop running.
    for (TDateTime at = from;;) {
        const TviewerPeriodeState state = shiftPlan.StateAt(at, true);
        states.append(state);
        // Compared to the millisecond, so that a rounding error in the last bound does not add one
        // more state.
        if (CompareDateTimeMillisecond(state.till, till) >= 0)
            return states;
        at = state.till;
    }
}

struct DayCase {
    TDateTime day;
    std::vector<std::string> states;
};

void ExpectDays(TviewerDataPeriode& shiftPlan, const std::vector<DayCase>& cases) {
    // A day is asked as a span of 24 hours. The first and last state may reach beyond it: for a
    // free Saturday the one expected state runs from Friday 14:00 to Monday 06:00.
    for (const DayCase& c : cases)
        EXPECT_THAT(DescribeInterval(StatesBetween(shiftPlan, c.day, c.day + 1)),
                    ElementsAreArray(c.states))
            << DescribeInterval(c.day, c.day, false);
}

// A plan whose cycle starts on a Wednesday has its Monday and Tuesday at negative times.
TEST_F(CalendarTest, StatesOfEachDayAcrossTheCycleOfAPlanStartingMidweek) {
    TviewerDataPeriode& midweek = WeekdayPlan(At(2, 0), At(23, 0), Hours(6), Hours(14));
    // The shift's start is passed with its day here, while other tests pass the bare time of day.
    // Both forms are expected to place the pause inside the shift of the given day.
    for (int weekday = 0; weekday < 5; ++weekday)
        midweek.Intervalls.CreatePauseInterval(weekday - 2, Hours(10), Hours(10.5),
                                               weekday - 2 + Hours(6));
    // Monday has cycle time -2, so 15.01. is found as the cycle starting on 17.01. minus two days.
    // The day before the validity gives one free state up to its start, and the last free time is
    // cut at the end of the validity, 31.01. 00:00, instead of running to 06:00.
    ExpectDays(midweek,
               {
                   {At(1, 0), {"30.12. 00:00 - 10.01. 00:00 frei"}},
                   {At(2, 0),
                    {"10.01. 00:00 - 10.01. 06:00 frei", "10.01. 06:00 - 10.01. 10:00 aktiv",
                     "10.01. 10:00 - 10.01. 10:30 Pause", "10.01. 10:30 - 10.01. 14:00 aktiv",
                     "10.01. 14:00 - 11.01. 06:00 frei"}},
                   {At(7, 0),
                    {"12.01. 14:00 - 15.01. 06:00 frei", "15.01. 06:00 - 15.01. 10:00 aktiv",
                     "15.01. 10:00 - 15.01. 10:30 Pause", "15.01. 10:30 - 15.01. 14:00 aktiv",
                     "15.01. 14:00 - 16.01. 06:00 frei"}},
                   {At(9, 0),
                    {"16.01. 14:00 - 17.01. 06:00 frei", "17.01. 06:00 - 17.01. 10:00 aktiv",
                     "17.01. 10:00 - 17.01. 10:30 Pause", "17.01. 10:30 - 17.01. 14:00 aktiv",
                     "17.01. 14:00 - 18.01. 06:00 frei"}},
                   {At(12, 0), {"19.01. 14:00 - 22.01. 06:00 frei"}},
                   {At(13, 0), {"19.01. 14:00 - 22.01. 06:00 frei"}},
                   {At(22, 0),
                    {"29.01. 14:00 - 30.01. 06:00 frei", "30.01. 06:00 - 30.01. 10:00 aktiv",
                     "30.01. 10:00 - 30.01. 10:30 Pause", "30.01. 10:30 - 30.01. 14:00 aktiv",
                     "30.01. 14:00 - 31.01. 00:00 frei"}},
               });
}

// Readers set the switch point to the cycle length plus the first shift's start, so that the
// early hours of Monday belong to the night shift of the previous cycle.
TEST_F(CalendarTest, NightShiftsReachIntoTheNextDayThroughTheSwitchPoint) {
    TviewerDataPeriode& nights = WeekdayPlan(At(0, 0), At(28, 0), Hours(22), Hours(6));
    // Set after the plan is built, as the fixture fills only the shifts. The five shifts start at
    // 22:00, so the switch lies at 7 days and 22 hours.
    nights.PeriodSwitch = 7 + Hours(22);
    // Tuesday holds three states, as the night from Monday ends at 06:00 and the next begins at
    // 22:00. Saturday still starts with the Friday night shift, although its interval began on the
    // day before.
    ExpectDays(
        nights,
        {
            {At(7, 0), {"13.01. 06:00 - 15.01. 22:00 frei", "15.01. 22:00 - 16.01. 06:00 aktiv"}},
            {At(8, 0),
             {"15.01. 22:00 - 16.01. 06:00 aktiv", "16.01. 06:00 - 16.01. 22:00 frei",
              "16.01. 22:00 - 17.01. 06:00 aktiv"}},
            {At(5, 0), {"12.01. 22:00 - 13.01. 06:00 aktiv", "13.01. 06:00 - 15.01. 22:00 frei"}},
        });
}

TEST_F(CalendarTest, StatesAtTheEdgesOfValidityAndCycle) {
    // The validity ends on Wednesday 17.01. at 12:00, in the middle of the shift from 08:00 to
    // 16:00, so the cut at the end can be seen.
    TviewerDataPeriode& edges = WeekdayPlan(At(0, 0), At(9, 12), Hours(8), Hours(16));
    plan.build.Shift(edges, 6 + Hours(18), 7); // Sunday evening up to the cycle's end
    // Unlike the weekend of the standard plan, free time here is split at the start of the
    // validity: before it lies a state that ends at validFrom, after it one that begins there. The
    // expected start 30.12. does not depend on the plan; a plan starting on 10.01. gives the same.
    ExpectStates(edges,
                 {
                     {At(-1, 12), true, "30.12. 00:00 - 08.01. 00:00 frei"},
                     {At(0, 0), false, "30.12. 00:00 - 08.01. 00:00 frei"},
                     {At(0, 0), true, "08.01. 00:00 - 08.01. 08:00 frei"},
                     // Looking back from a cycle start (no switch point): the previous cycle.
                     {At(7, 0), false, "14.01. 18:00 - 15.01. 00:00 aktiv"},
                     {At(7, 0), true, "15.01. 00:00 - 15.01. 08:00 frei"},
                     // The validity ends in a shift and cuts it.
                     {At(9, 10), true, "17.01. 08:00 - 17.01. 12:00 aktiv"},
                     {At(9, 12), false, "17.01. 08:00 - 17.01. 12:00 aktiv"},
                 });
    // The end of the validity is exclusive looking forward: at 12:00 sharp the plan no longer
    // governs. What follows is one free state from validTill to a fixed distance from today. The
    // bounds are compared raw, as the text would hide the year.
    for (TDateTime after : {At(9, 12), At(12, 0)}) {
        const TviewerPeriodeState state = edges.StateAt(after, true);
        EXPECT_FALSE(state.aktiv);
        EXPECT_EQ(state.from, edges.validTill);
        EXPECT_EQ(state.till, Today + 36500);
    }

    // Without intervals the whole validity is one free state, and the direction makes no
    // difference inside it.
    TviewerDataPeriode& empty = plan.build.ShiftPlan(QStringLiteral("leer"), At(0, 0), At(2, 0));
    ExpectStates(empty, {{At(1, 3), true, "08.01. 00:00 - 10.01. 00:00 frei"},
                         {At(1, 3), false, "08.01. 00:00 - 10.01. 00:00 frei"}});
}

// Every state holds the instant it was asked for, in the direction asked, and the states of a
// walk follow one another without a hole, whatever the plan.
TEST_F(CalendarTest, EveryStateHoldsItsInstantAndStatesFollowWithoutHole) {
    // The plans differ in what can go wrong: negative cycle times with a pause, a switch point
    // past the cycle, and a shift that ends with the cycle in a validity that ends within a shift.
    TviewerDataPeriode& midweek = WeekdayPlan(At(2, 0), At(23, 0), Hours(6), Hours(14));
    midweek.Intervalls.CreatePauseInterval(-2, Hours(10), Hours(10.5), -2 + Hours(6));
    TviewerDataPeriode& nights = WeekdayPlan(At(0, 0), At(20, 0), Hours(22), Hours(6));
    nights.PeriodSwitch = 7 + Hours(22);
    TviewerDataPeriode& edges = WeekdayPlan(At(0, 0), At(9, 12), Hours(8), Hours(16));
    plan.build.Shift(edges, 6 + Hours(18), 7);

    for (TviewerDataPeriode* shiftPlan :
         {&StandardPlan(), plan.data.Perioden->TLPeriode.get(), &midweek, &nights, &edges}) {
        // Seventeen minutes do not divide the hour, so the instants move through the minutes of
        // the hour instead of meeting the same ones each time. The span also runs past the end of
        // the shorter validities.
        for (TDateTime at = At(0, 0); at < At(24, 0); at += 17.0 / 1440) {
            // Looking forward a state holds its start and not its end, looking backward its end
            // and not its start. At a boundary the two calls therefore give neighbouring states,
            // never an empty one.
            const TviewerPeriodeState forward = shiftPlan->StateAt(at, true);
            EXPECT_TRUE(CompareDateTimeMillisecond(forward.from, at) <= 0 &&
                        CompareDateTimeMillisecond(at, forward.till) < 0)
                << DescribeInterval(forward) << " for " << DescribeInterval(at, at, false);
            const TviewerPeriodeState backward = shiftPlan->StateAt(at, false);
            EXPECT_TRUE(CompareDateTimeMillisecond(backward.from, at) < 0 &&
                        CompareDateTimeMillisecond(at, backward.till) <= 0)
                << DescribeInterval(backward) << " for " << DescribeInterval(at, at, false);
        }
        // The walk begins one day before the first validity and goes beyond the last, so the
        // joints at validFrom and validTill are checked like those between shifts.
        const QList<TviewerPeriodeState> walk = StatesBetween(*shiftPlan, At(-1, 0), At(24, 0));
        for (qsizetype index = 1; index < walk.size(); ++index)
            EXPECT_TRUE(SameDateTimeMillisecond(walk[index].from, walk[index - 1].till))
                << DescribeInterval(walk[index - 1]) << " / " << DescribeInterval(walk[index]);
    }
}

// The state of a plan within its validity taken from the union of the instances of every
// cycle by a plain scan, each instance compared in its own cycle's times.
TviewerPeriodeState StateOfTheUnion(TviewerDataPeriode& shiftPlan, TDateTime at, bool forward) {
    // The first interval is read below without a check, so the list must be sorted and not empty.
    // The callers fetch their instants with StateAt first, which sorts it.
    TTimeIntervallList& intervals = shiftPlan.Intervalls;
    const double cycleDays = shiftPlan.LengthDays;
    // The cycle whose first interval has started by the instant. It counts from that interval's
    // start and not from the cycle's beginning, because the first start can be negative, as it is
    // for Monday in a plan that starts midweek.
    const double ownCycle =
        std::floor((at - shiftPlan.validFrom - intervals[0]->StartTime) / cycleDays);
    // A state without intervals stands for "none found yet". The same mark distinguishes free time
    // from an interval in the result.
    TviewerPeriodeState before;
    TviewerPeriodeState after;
    // Three cycles to either side are more than enough, as the intervals of the plans tested reach
    // over at most two cycles. Cycles before validFrom are included on purpose: their instances
    // bound the search and the result is cut to the validity at the end.
    for (double cycle = ownCycle - 3; cycle <= ownCycle + 3; ++cycle) {
        const TDateTime base = shiftPlan.validFrom + cycle * cycleDays;
        for (int index = 0; index < intervals.Count(); ++index) {
            const TTimeIntervall* interval = intervals[index];
            // The instant is moved into the cycle's times instead of the start being moved to the
            // calendar. The two differ by rounding, which matters for instants within a
            // millisecond of an edge.
            const int startToTime = CompareDateTimeMillisecond(interval->StartTime, at - base);
            const TDateTime start = base + interval->StartTime;
            // Efficiency and flags are left at zero and false, as the caller compares only the
            // bounds and the interval.
            const TviewerPeriodeState instance = {
                start, base + interval->EndTime, interval->aktiv, 0, false, false, &intervals,
                index};
            // Of the instances that have started, the latest start wins and among equal starts the
            // one seen last, which is that of the later cycle. Of those still to come the earliest
            // start wins. Looking forward a start at the instant counts as started, looking
            // backward it does not.
            if (forward ? startToTime <= 0 : startToTime < 0) {
                if (!before.intervals || start >= before.from)
                    before = instance;
            } else if (!after.intervals || start < after.from) {
                after = instance;
            }
        }
    }
    // If the last started instance still holds the instant, it is the state. Otherwise the state
    // is the free time from its end to the next start. An older instance that runs longer is not
    // considered.
    const int toEnd = CompareDateTimeMillisecond(at, before.till);
    TviewerPeriodeState state =
        (forward ? toEnd < 0 : toEnd <= 0) ? before : TviewerPeriodeState{before.till, after.from};
    // The start is raised to the validity's start. The end is lowered to the next instance's start
    // if that comes first, so overlapping intervals give way to the one that starts later, and to
    // the validity's end.
    state.from = std::max(state.from, shiftPlan.validFrom);
    state.till = std::min({state.till, after.from, shiftPlan.validTill});
    return state;
}

// Instants at every boundary of the plan's states from At(0, 0) to At(22, 0) and a millisecond
// (half of one, and a rounding error of either) around.
std::vector<TDateTime> EdgeInstants(TviewerDataPeriode& shiftPlan) {
    // In days, about 0.86 microseconds. That is far below a millisecond, which is about 1.16e-8
    // days, so it can tip a comparison only when an instant sits right at the edge of the
    // millisecond.
    const double rounding = 1e-11;
    std::vector<TDateTime> instants;
    for (TDateTime at = At(0, 0); at < At(22, 0);) {
        const TviewerPeriodeState state = shiftPlan.StateAt(at, true);
        // Each boundary gives 24 instants: four distances, three rounding offsets, both signs.
        // They are not sorted but jump from side to side of the boundary, so a search that carries
        // its place also has to step back.
        for (double millis : {0.0, 0.5, 1.0, 2.0})
            for (double edge : {-rounding, 0.0, rounding})
                for (double sign : {-1.0, 1.0})
                    instants.push_back(state.till + sign * (millis * OneMillisecond + edge));
        at = state.till;
    }
    return instants;
}

class PlanEdgesTest : public CalendarTest {
protected:
    void SetUp() override {
        // The pause from 10:00 to 10:15 splits each of the five shifts in three, so the plan holds
        // 15 intervals before the Sunday night is added.
        for (int weekday = 0; weekday < 5; ++weekday)
            shifts.Intervalls.CreatePauseInterval(weekday - shifts.offsetDays, Hours(10),
                                                  Hours(10.25),
                                                  weekday - shifts.offsetDays + Hours(6));
        // Sunday night into the next cycle's Monday.
        plan.build.Shift(shifts, 6 - shifts.offsetDays + Hours(22),
                         7 - shifts.offsetDays + Hours(6));
        // The first interval of one cycle and the second of the cycle before both start at 06:00
        // of the same day. The one of the later cycle governs: at 09:00 the day is free from 08:00
        // on, although the other instance would run until 12:00.
        plan.build.Shift(spread, Hours(6), Hours(8));
        plan.build.Shift(spread, 1 + Hours(6), 1 + Hours(12));
    }

    // The validity starts on a Friday, so the offset is 4 and Monday has the cycle time -4. Member
    // initialisers run before SetUp, which adds the remaining intervals to both plans.
    TviewerDataPeriode& shifts = WeekdayPlan(At(-3, 0), At(40, 0), Hours(6), Hours(14));
    // Intervals spread over two of its one-day cycles, so that instances of neighbouring
    // cycles start at the same instant.
    TviewerDataPeriode& spread =
        plan.build.ShiftPlan(QStringLiteral("S"), At(-3, 0), At(40, 0), nullptr, 1);
};

// Bounds are compared exactly and not to the millisecond: a search from a carried place must give
// the very same values as a fresh one, not just close ones.
bool SameState(const TviewerPeriodeState& a, const TviewerPeriodeState& b) {
    return a.from == b.from && a.till == b.till && a.Interval() == b.Interval() &&
           a.aktiv == b.aktiv && a.pause == b.pause;
}

// At every boundary of a plan's states and a millisecond (and a rounding error of it) around,
// the states are those of the union of all cycles, to the millisecond.
TEST_F(PlanEdgesTest, StatesAtTheMillisecondEdgesAreThoseOfTheUnionOfAllCycles) {
    for (TviewerDataPeriode* shiftPlan : {&shifts, &spread})
        for (TDateTime at : EdgeInstants(*shiftPlan))
            for (bool forward : {true, false}) {
                // Both sides must agree on the bounds to the last bit and on the interval itself,
                // which is null for free time. Active and pause flags are not compared, as the
                // plain scan does not fill the pause.
                const TviewerPeriodeState expected = StateOfTheUnion(*shiftPlan, at, forward);
                const TviewerPeriodeState state = shiftPlan->StateAt(at, forward);
                EXPECT_TRUE(state.from == expected.from && state.till == expected.till &&
                            state.Interval() == expected.Interval())
                    << DescribeInterval(state) << " instead of " << DescribeInterval(expected)
                    << " at " << std::setprecision(17) << at
                    << (forward ? " forward" : " backward");
            }
}

// A walk searches on from where its last search ended: forward and backward over the edges of
// every state, across the cycle switch, and from a place left far away, its states are exactly
// those of a fresh search.
TEST_F(PlanEdgesTest, AWalkFromItsLastPlaceFindsTheStatesOfAFreshSearch) {
    for (TviewerDataPeriode* shiftPlan : {&shifts, &spread}) {
        std::vector<TDateTime> instants = EdgeInstants(*shiftPlan);
        for (bool forward : {true, false}) {
            // One hint for both passes of a direction, so the second pass starts from the place
            // where the first one ended. Each plan and each direction begins with an empty hint.
            TPlanSearchHint hint;
            for (int pass = 0; pass < 2; ++pass) {
                for (TDateTime at : instants)
                    EXPECT_TRUE(SameState(shiftPlan->StateAt(at, forward, false, hint),
                                          shiftPlan->StateAt(at, forward)))
                        << DescribeInterval(shiftPlan->StateAt(at, forward)) << " at "
                        << std::setprecision(17) << at << (forward ? " forward" : " backward")
                        << ", pass " << pass;
                // The second pass goes against the time order, where the carried place is always
                // too late. After two turns the instants are back in their first order for the
                // next direction.
                std::reverse(instants.begin(), instants.end());
            }
        }
    }
}

// A place left by other intervals, or in a table that has since shrunk, is not taken on trust.
TEST_F(PlanEdgesTest, APlaceInOtherOrChangedIntervalsGivesTheFreshState) {
    TPlanSearchHint hint;
    // Sunday 28.01. at 23:00 lies in the last of the plan's 16 intervals. The other plan has only
    // two, so a place taken from here cannot fit it.
    shifts.StateAt(At(20, 23), true, false, hint);
    // The hint is reused across the three calls: the first must recover from the foreign place,
    // the next two go on from what that call left.
    for (TDateTime at : {At(1, 7), At(1, 12), At(3, 0)})
        EXPECT_TRUE(SameState(spread.StateAt(at, true, false, hint), spread.StateAt(at, true)));

    // The place is left in the last interval once more, then the table shrinks to a single
    // interval, so a place kept as it is would point behind its end.
    shifts.StateAt(At(20, 23), true, false, hint);
    shifts.Intervalls.Clear();
    plan.build.Shift(shifts, Hours(8), Hours(9));
    // Friday 12.01. is one whole cycle after the validity's start, so 08:30 falls into the new
    // shift from 08:00 to 09:00.
    const TviewerPeriodeState state = shifts.StateAt(At(4, 8.5), true, false, hint);
    EXPECT_EQ(DescribeInterval(state), DescribeInterval(shifts.StateAt(At(4, 8.5), true)));
}

// A change of the intervals or of the cycle length after a read is seen by the next read.
TEST_F(CalendarTest, StatesFollowChangedIntervalsAndCycleLength) {
    TviewerDataPeriode& weekdays = WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    EXPECT_EQ(DescribeInterval(weekdays.StateAt(At(5, 10), true)),
              "12.01. 14:00 - 15.01. 06:00 frei");
    // Adding through the list after a read is enough by itself: the Saturday that was free a
    // moment ago is now a shift.
    TTimeIntervall& saturday = plan.build.Shift(weekdays, 5 + Hours(8), 5 + Hours(12));
    EXPECT_EQ(DescribeInterval(weekdays.StateAt(At(5, 10), true)),
              "13.01. 08:00 - 13.01. 12:00 aktiv");
    // Writing to an interval directly passes by the list, so the list is told by sorting it again.
    // With the start moved to 09:00 the order of the intervals does not change, but the times read
    // by the search do.
    saturday.StartTime = 5 + Hours(9);
    weekdays.Intervalls.SortByStartTime();
    EXPECT_EQ(DescribeInterval(weekdays.StateAt(At(5, 10), false)),
              "13.01. 09:00 - 13.01. 12:00 aktiv");
    // A new cycle length needs no further call. The second week of the cycle has no shifts, so the
    // free time from Saturday 12:00 runs over the whole next week to Monday 22.01.
    weekdays.LengthDays = 14; // every second week is free
    EXPECT_EQ(DescribeInterval(weekdays.StateAt(At(8, 10), true)),
              "13.01. 12:00 - 22.01. 06:00 frei");
}

// Equal plans, as the resources' copies of one plan are, share what their searches read: a
// change to one of them, in place or to its times, reaches that plan only.
TEST_F(CalendarTest, AChangeToOneOfEqualPlansReachesThatPlanOnly) {
    // The two plans have the same validity, cycle and shifts and differ only in name. Both are
    // read before the first change, so that whatever they share is in use by then.
    TviewerDataPeriode& original = WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    TviewerDataPeriode& copy = WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    const auto stateAt7 = [](TviewerDataPeriode& shiftPlan) {
        return DescribeInterval(shiftPlan.StateAt(At(1, 7), true));
    };
    ASSERT_EQ(stateAt7(original), "09.01. 06:00 - 09.01. 14:00 aktiv");
    ASSERT_EQ(stateAt7(copy), stateAt7(original));

    // Only the flag changes, not a time, so there is nothing to sort. The change is announced with
    // NoteIntervalsChanged instead, as the list does not see a write to its elements.
    for (TTimeIntervall* shift : copy.Intervalls)
        shift->aktiv = false;
    copy.Intervalls.NoteIntervalsChanged();
    EXPECT_EQ(stateAt7(copy), "09.01. 06:00 - 09.01. 14:00 frei");
    EXPECT_EQ(stateAt7(original), "09.01. 06:00 - 09.01. 14:00 aktiv");

    // Now the other plan changes, with its ends moved from 14:00 to 10:00. The copy must keep both
    // its earlier change and its own times.
    for (TTimeIntervall* shift : original.Intervalls)
        shift->EndTime -= Hours(4);
    original.Intervalls.SortByStartTime();
    EXPECT_EQ(stateAt7(original), "09.01. 06:00 - 09.01. 10:00 aktiv");
    EXPECT_EQ(stateAt7(copy), "09.01. 06:00 - 09.01. 14:00 frei");
}

TEST_F(CalendarTest, StatesTellPausesAndTheShiftsEfficiency) {
    TviewerDataPeriode& weekdays = WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    weekdays.Intervalls.CreatePauseInterval(0, Hours(10), Hours(10.5), Hours(6));
    // The pause splits Monday's shift. At 10:00 looking forward gives the pause, while at 11:00
    // looking backward gives the second part of the shift, which keeps the efficiency of the shift
    // it was cut from.
    const TviewerPeriodeState pause = weekdays.StateAt(At(0, 10), true);
    EXPECT_EQ(DescribeInterval(pause), "08.01. 10:00 - 08.01. 10:30 Pause");
    EXPECT_TRUE(pause.pause);
    const TviewerPeriodeState shift = weekdays.StateAt(At(0, 11), false);
    EXPECT_TRUE(shift.aktiv && shift.leistungsgradSet && !shift.pause);
    EXPECT_EQ(shift.leistungsgrad, 100);
}

// A state as a record of its own: what StateAt tells, without owner list, for the caller. The
// plan's validity ends on Friday 19.01. at 10:00, within the shift: the records end there, so
// that a caller taking a record's end as the shift's end never works on where another plan
// governs.
TEST_F(CalendarTest, StateRecordsAreOwnedByTheCallerAndTellTheState) {
    // Friday 19.01. is day 11. With the validity ending at 10:00 the shift from 06:00 to 14:00 is
    // cut to four hours.
    TviewerDataPeriode& weekdays = WeekdayPlan(At(0, 0), At(11, 10), Hours(6), Hours(14));
    weekdays.Intervalls.CreatePauseInterval(0, Hours(10), Hours(10.5), Hours(6));
    const StateCase cases[] = {
        {At(0, 10), true, "08.01. 10:00 - 08.01. 10:30 Pause"},
        {At(0, 10), false, "08.01. 06:00 - 08.01. 10:00 aktiv"},
        {At(0, 11), false, "08.01. 10:30 - 08.01. 14:00 aktiv"},
        {At(0, 20), true, "08.01. 14:00 - 09.01. 06:00 frei"},
        {At(-1, 12), true, "30.12. 00:00 - 08.01. 00:00 frei"},
        // The validity's bounds: both inside, the start looking forward, the end looking back.
        {At(0, 0), true, "08.01. 00:00 - 08.01. 06:00 frei"},
        {At(0, 0), false, "30.12. 00:00 - 08.01. 00:00 frei"},
        {At(11, 8), true, "19.01. 06:00 - 19.01. 10:00 aktiv"},
        {At(11, 10), false, "19.01. 06:00 - 19.01. 10:00 aktiv"},
        {At(10, 20), true, "18.01. 14:00 - 19.01. 06:00 frei"},
    };
    for (const StateCase& c : cases) {
        const std::unique_ptr<TviewerDataZuAbschlag> record =
            weekdays.CreateZuAbschlagFromIntervall(c.at, c.forward, false);
        // The state is asked again with the same arguments and serves as the measure for the
        // record's efficiency. The bounds are checked against the written expectation, so an error
        // common to both calls would still show.
        const TviewerPeriodeState state = weekdays.StateAt(c.at, c.forward);
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(DescribeInterval(record->from, record->till, record->aktiv, record->pause),
                  c.expected);
        EXPECT_EQ(record->leistungsgrad, state.leistungsgrad);
        EXPECT_EQ(record->leistungsgradSet, state.leistungsgradSet);
        EXPECT_EQ(record->Owner, nullptr);
    }
    // At the end itself the direction decides: looking backward, as in the cases above, it belongs
    // to the shift, looking forward it lies behind the plan and gives the free state there.
    const std::unique_ptr<TviewerDataZuAbschlag> afterEnd =
        weekdays.CreateZuAbschlagFromIntervall(At(11, 10), true, false);
    EXPECT_FALSE(afterEnd->aktiv) << "looking forward from the end: beyond the plan";
    EXPECT_EQ(afterEnd->from, weekdays.validTill);
    EXPECT_EQ(afterEnd->till, Today + 36500);

    plan.settings.config.ERPtype = TviewerERPType::erpNavision;
    plan.data.ClearForLoad(plan.settings.config);
    const std::unique_ptr<TviewerDataZuAbschlag> day =
        StandardPlan().CreateZuAbschlagFromIntervall(At(2, 12), true, true);
    // The pointer overload would add "manuell" to a record marked as edited by hand, so the
    // expected text also says that a record made from an interval is not marked.
    EXPECT_EQ(DescribeInterval(day.get()), "10.01. 00:00 - 11.01. 00:00 aktiv")
        << "continuous cycling";
}

TEST_F(CalendarTest, NextIntervalAfterAnInstant) {
    TviewerDataPeriode& weekdays = WeekdayPlan(At(0, 0), At(11, 0), Hours(6), Hours(14));
    // Only the Tuesday shift has a pause, so the test can tell a next interval that is a shift
    // from one that is a part of a shift or a pause.
    weekdays.Intervalls.CreatePauseInterval(1, Hours(10), Hours(10.5), Hours(6));
    // The overload for exceptions does not show pauses, so a pause is described through its bounds
    // with the flag set. A missing record goes to the other overload, which turns null into
    // "keine".
    const auto next = [&](TviewerDataPeriode& shiftPlan, TDateTime at) {
        const std::unique_ptr<TviewerDataZuAbschlag> found =
            shiftPlan.CreateNextZuAbschlagFromIntervall(at);
        // A found record must not have its own efficiency marked as set, although the states of
        // the same shifts do.
        EXPECT_FALSE(found && found->leistungsgradSet);
        return !found || !found->pause ? DescribeInterval(found.get())
                                       : DescribeInterval(found->from, found->till, false, true);
    };
    // "Next" means a start strictly after the instant. At Monday 06:00 the shift starting then is
    // passed over and Tuesday's first part follows, which ends at 10:00 because of the pause.
    const struct {
        TDateTime at;
        const char* expected;
    } cases[] = {
        {At(-3, 0), "08.01. 06:00 - 08.01. 14:00 aktiv"}, // before validFrom: the first shift
        {At(0, 5), "08.01. 06:00 - 08.01. 14:00 aktiv"},
        {At(0, 6), "09.01. 06:00 - 09.01. 10:00 aktiv"}, // not the one starting then
        {At(1, 8), "09.01. 10:00 - 09.01. 10:30 Pause"},
        {At(4, 23), "15.01. 06:00 - 15.01. 14:00 aktiv"}, // the next cycle's first
        {At(10, 12), "keine"}, // the next shift begins after the validity
        {At(12, 0), "keine"},  // after the validity
    };
    for (const auto& c : cases)
        EXPECT_EQ(next(weekdays, c.at), c.expected) << DescribeInterval(c.at, c.at, false);

    // Validities that end on Friday 19.01. within the shift and at its start: the next shift is
    // cut at the end, or there is none, as beyond the validity another plan governs.
    TviewerDataPeriode& endsInShift = WeekdayPlan(At(0, 0), At(11, 10), Hours(6), Hours(14));
    // This validity ends exactly where a shift would start. Nothing of that shift is left, so
    // there is no next interval rather than one of zero length.
    TviewerDataPeriode& endsAtShift = WeekdayPlan(At(0, 0), At(11, 6), Hours(6), Hours(14));
    const struct {
        TviewerDataPeriode& shiftPlan;
        TDateTime at;
        const char* expected;
    } edges[] = {
        {endsInShift, At(10, 20), "19.01. 06:00 - 19.01. 10:00 aktiv"},
        {endsInShift, At(11, 6), "keine"},
        {endsInShift, At(11, 10), "keine"},
        {endsAtShift, At(10, 20), "keine"},
        {endsAtShift, At(10, 5), "18.01. 06:00 - 18.01. 14:00 aktiv"},
    };
    for (const auto& c : edges)
        EXPECT_EQ(next(c.shiftPlan, c.at), c.expected) << DescribeInterval(c.at, c.at, false);
    // A plan without intervals has no next one, whether the instant lies inside its validity or
    // before it.
    TviewerDataPeriode& empty = plan.build.ShiftPlan(QStringLiteral("leer"), At(0, 0), At(11, 0));
    EXPECT_EQ(next(empty, At(1, 0)), "keine");
    EXPECT_EQ(next(empty, At(-1, 0)), "keine");
}

TEST_F(CalendarTest, CycleLengthZeroIsRepairedToSevenDaysWithOneWarning) {
    WarningCapture warnings;
    // The last argument is the cycle length. The repair does not happen here but with the first
    // read of a state.
    TviewerDataPeriode& broken =
        plan.build.ShiftPlan(QStringLiteral("P0"), At(0, 0), At(28, 0), nullptr, 0);
    AddWeekdayShifts(broken, {0, 1, 2, 3, 4}, Hours(6), Hours(14));
    // Tuesday of the second week can only be found if the length has become seven days. The
    // repaired value is then written to the plan itself.
    EXPECT_EQ(DescribeInterval(broken.StateAt(At(8, 7), true)),
              "16.01. 06:00 - 16.01. 14:00 aktiv");
    EXPECT_EQ(broken.LengthDays, 7);
    // A second read after the repair finds a valid length, so the warning below is still the only
    // one.
    EXPECT_EQ(DescribeInterval(broken.StateAt(At(5, 7), true)), "12.01. 14:00 - 15.01. 06:00 frei");
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"P0", "7 Tage"}));
}

TEST_F(CalendarTest, IntervalsAppendedOutOfOrderAreSortedBeforeTheSearch) {
    TviewerDataPeriode& reversed = plan.build.ShiftPlan(QStringLiteral("R"), At(0, 0), At(28, 0));
    // Friday comes first and Monday last, so the list is in the wrong order until the first read.
    for (int day = 4; day >= 0; --day)
        plan.build.Shift(reversed, day + Hours(6), day + Hours(14));
    EXPECT_EQ(DescribeInterval(reversed.StateAt(At(2, 10), true)),
              "10.01. 06:00 - 10.01. 14:00 aktiv");
    // The read of a state has sorted the list in place, so index 0 is now Monday's shift.
    EXPECT_EQ(DescribeInterval(reversed.Intervalls[0]), "360-840 aktiv");
    // The starts are 0.25, 1.25, 2.25 and so on. The first one after 1.5 is 2.25 at index 2.
    EXPECT_EQ(reversed.Intervalls.FirstIndexStartingAfter(1.5, false), 2);

    // One interval that fits at the end and one that belongs at the front, added after a sorted
    // read. The second breaks the order again and the next read has to notice it.
    plan.build.Shift(reversed, 5 + Hours(6), 5 + Hours(8));
    plan.build.Shift(reversed, Hours(1), Hours(2));
    EXPECT_EQ(DescribeInterval(reversed.StateAt(At(0, 1), true)),
              "08.01. 01:00 - 08.01. 02:00 aktiv");
}

// --- Intervals ----------------------------------------------------------------------------

TEST(TimeIntervals, PausesCutTheShiftThatHoldsThem) {
    struct Case {
        double shiftFrom, shiftTill, pauseFrom, pauseTill;
        TviewerPauseType type;
        std::vector<std::string> intervals;
    };
    // A pause at an edge of the shift leaves one working part, a pause in between leaves two. In
    // the night shift from 22:00 the pause at 02:00 lies before the start time, so it is moved by
    // a day: 1440 + 120 gives 1560 minutes.
    const std::vector<Case> cases = {
        {6, 14, 6, 6.5, TviewerPauseType::vptBegin, {"360-390 Pause", "390-840 aktiv"}},
        {6, 14, 13.5, 14, TviewerPauseType::vptEnd, {"360-810 aktiv", "810-840 Pause"}},
        {6,
         14,
         10,
         10.5,
         TviewerPauseType::vptMiddle,
         {"360-600 aktiv", "600-630 Pause", "630-840 aktiv"}},
        // In a night shift the pause after midnight belongs to the next day.
        {22,
         6,
         2,
         2.5,
         TviewerPauseType::vptMiddle,
         {"1320-1560 aktiv", "1560-1590 Pause", "1590-1800 aktiv"}},
    };
    for (const Case& c : cases) {
        TTimeIntervallList intervals;
        intervals.CreateWorkingInterval(QStringLiteral("Früh"), 0, Hours(c.shiftFrom),
                                        Hours(c.shiftTill), 100, false);
        // The last argument is the shift's start and tells to which side of midnight the pause
        // belongs. The shift must already be in the list, as the pause is cut out of it.
        intervals.CreatePauseInterval(0, Hours(c.pauseFrom), Hours(c.pauseTill),
                                      Hours(c.shiftFrom));
        EXPECT_THAT(DescribeInterval(intervals), ElementsAreArray(c.intervals));
        // The pause is found by the name the list gives it. It is searched after the intervals
        // have been described, which sorts the list and could move it.
        const auto pause =
            std::find_if(intervals.begin(), intervals.end(), [](const TTimeIntervall* interval) {
                return interval->name == QStringLiteral("Pause");
            });
        ASSERT_NE(pause, intervals.end());
        EXPECT_EQ((*pause)->PauseType, c.type);
        EXPECT_FALSE((*pause)->aktiv);
    }
}

TEST(TimeIntervals, PauseOutsideEveryShiftIsDroppedWithAWarning) {
    WarningCapture warnings;
    TTimeIntervallList intervals;
    intervals.CreateWorkingInterval(QStringLiteral("Früh"), 0, Hours(6), Hours(14), 100, false);
    // The pause begins within the shift but ends half an hour after it, so no interval holds it
    // whole. It is not shortened to fit, and the shift stays in one piece.
    intervals.CreatePauseInterval(0, Hours(13.75), Hours(14.5), Hours(6));
    EXPECT_THAT(DescribeInterval(intervals), ElementsAre("360-840 aktiv"));
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                    {"Passenden Schichtplan", "13:45:00", "14:30:00"}));
}

TEST(TimeIntervals, WorkingIntervalsAcrossMidnightAndOfZeroLength) {
    WarningCapture warnings;
    TTimeIntervallList intervals;
    // An end earlier than the start means the next day: day 1 from 22:00 to 06:00 runs from 2760
    // to 3240 minutes. An efficiency of 0, as in the next call, gives an inactive interval.
    EXPECT_TRUE(intervals.CreateWorkingInterval(QStringLiteral("Nacht"), 1, Hours(22), Hours(6), 80,
                                                false));
    EXPECT_TRUE(
        intervals.CreateWorkingInterval(QStringLiteral("Ruhe"), 0, Hours(6), Hours(14), 0, true));
    // The end differs from the start by far less than a millisecond. Such an interval counts as
    // empty: it is refused, the result says so, and the list stays as it was.
    EXPECT_FALSE(intervals.CreateWorkingInterval(QStringLiteral("Null"), 2, Hours(6),
                                                 Hours(6) + 1e-15, 100, true));
    EXPECT_THAT(DescribeInterval(intervals), ElementsAre("360-840 frei", "2760-3240 aktiv"));
    // Index 1 is the night shift only because describing the list has sorted it; it was added
    // first.
    EXPECT_TRUE(intervals[1]->leistungsgradSet);
    EXPECT_EQ(intervals[1]->leistungsgrad, 80);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"Dauer von 0 Sek."}));
}

TEST(TimeIntervals, StartsAfterAnInstantAtTheBoundaryOfTwoIntervals) {
    TTimeIntervallList intervals;
    intervals.CreateWorkingInterval(QStringLiteral("A"), 0, Hours(6), Hours(14), 100, false);
    intervals.CreateWorkingInterval(QStringLiteral("B"), 0, Hours(14), Hours(22), 100, false);
    const double boundary = Hours(14);
    // The flag decides about a start at the instant itself: with false it is passed over, with
    // true it is found.
    EXPECT_EQ(intervals.FirstIndexStartingAfter(Hours(6), false), 1);
    EXPECT_EQ(intervals.FirstIndexStartingAfter(Hours(6), true), 0);
    EXPECT_EQ(intervals.FirstIndexStartingAfter(boundary, false), 2);
    // Starts within a millisecond of the instant are no later than it.
    EXPECT_EQ(intervals.FirstIndexStartingAfter(boundary - 0.9 / MSecsPerDay, false), 2);
    // Two milliseconds before the boundary are enough for the second start to count as later, so
    // its index 1 is found instead of the count of 2.
    EXPECT_EQ(intervals.FirstIndexStartingAfter(boundary - 2 / MSecsPerDay, false), 1);
}

TEST(TimeIntervals, ForwardAndBackwardAtTheBoundaryOfTwoIntervals) {
    TTimeIntervallList intervals;
    // Added in the wrong order on purpose, so that the lookup by time must not depend on the order
    // in which the intervals came.
    intervals.CreateWorkingInterval(QStringLiteral("B"), 0, Hours(14), Hours(22), 100, false);
    intervals.CreateWorkingInterval(QStringLiteral("A"), 0, Hours(6), Hours(14), 100, false);
    const double boundary = Hours(14);
    // Less than half a millisecond, so an instant this far from the boundary is treated as the
    // boundary.
    const double underAMillisecond = 0.4 / MSecsPerDay;
    const auto name = [](const TTimeIntervall* interval) {
        return interval ? interval->name.toStdString() : "keins";
    };
    // At 14:00 both intervals touch and the direction chooses between them. At the outer edges
    // only one side has an interval: looking backward from 06:00 and forward from 22:00 there is
    // none.
    const struct {
        double at;
        bool forward;
        const char* expected;
    } cases[] = {
        {boundary, true, "B"},
        {boundary, false, "A"},
        {boundary + underAMillisecond, false, "A"}, // within a millisecond of the boundary
        {boundary - underAMillisecond, true, "B"},
        {Hours(6), true, "A"},
        {Hours(6), false, "keins"},
        {Hours(22), false, "B"},
        {Hours(22), true, "keins"},
        {Hours(3), true, "keins"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(name(intervals.GetElementByTime(c.at, c.forward)), c.expected)
            << c.at * 24 << (c.forward ? " forward" : " backward");

    // The next interval: a start strictly after the time, compared exactly.
    EXPECT_EQ(name(intervals.GetNextElementByTime(Hours(6))), "B");
    EXPECT_EQ(intervals.GetNextIndexByTime(Hours(5)), 0);
    // Here 0.4 milliseconds make a difference. A comparison to the millisecond would take the
    // start at 14:00 as not later and give -1; the exact one still finds it.
    EXPECT_EQ(intervals.GetNextIndexByTime(boundary - underAMillisecond), 1);
    EXPECT_EQ(intervals.GetNextIndexByTime(boundary), -1);
    EXPECT_EQ(intervals.GetNextElementByTime(boundary), nullptr);
}

TEST(TimeIntervals, AddInOrderGoesBeforeTheIntervalStartingWhereTheNewOneEnds) {
    TTimeIntervallList intervals;
    intervals.CreateWorkingInterval(QStringLiteral("A"), 0, Hours(6), Hours(14), 100, true);
    intervals.CreateWorkingInterval(QStringLiteral("C"), 0, Hours(20), Hours(22), 100, true);
    // This interval ends where the one from 20:00 starts. The last argument true asks for a place
    // by start time instead of the end of the list, so it must come to stand between the two
    // already there.
    intervals.CreateWorkingInterval(QStringLiteral("B"), 0, Hours(14), Hours(20), 100, true);
    intervals.CreateWorkingInterval(QStringLiteral("D"), 1, Hours(6), Hours(8), 100, true);
    std::vector<std::string> names;
    // The names are read without sorting first, since the order made by the insertions is what is
    // being checked.
    for (const TTimeIntervall* interval : intervals)
        names.push_back(interval->name.toStdString());
    EXPECT_THAT(names, ElementsAre("A", "B", "C", "D"));
}

TEST(TimeIntervals, CopyMovesAndSetsTheEfficiency) {
    TTimeIntervall shift;
    shift.name = QStringLiteral("Spät");
    shift.StartTime = 3.5;
    shift.EndTime = 3.75;
    shift.aktiv = true;
    shift.leistungsgrad = 90;
    shift.PauseType = TviewerPauseType::vptEnd;

    // The first argument is subtracted from both times: 3.5 - 3 gives 0.5, which is 720 minutes.
    // An efficiency of -1 keeps the old one and does not mark it as set. The text says "Pause"
    // because of the pause type, although the copy is active.
    const TTimeIntervall kept = shift.Copy(3, -1);
    EXPECT_EQ(DescribeInterval(&kept), "720-1080 Pause");
    EXPECT_TRUE(kept.aktiv);
    EXPECT_EQ(kept.leistungsgrad, 90);
    EXPECT_FALSE(kept.leistungsgradSet);
    EXPECT_EQ(kept.name, shift.name);

    // A negative number of days moves the copy later, from 3.5 to 4.5. An efficiency of 0 counts
    // as a given value: it is marked as set and makes the copy inactive.
    const TTimeIntervall stopped = shift.Copy(-1, 0);
    EXPECT_EQ(stopped.StartTime, 4.5);
    EXPECT_FALSE(stopped.aktiv);
    EXPECT_TRUE(stopped.leistungsgradSet);
    EXPECT_EQ(shift.Copy(0, 50).leistungsgrad, 50);
}

TEST_F(CalendarTest, ShiftsFromTheExchangeFileFields) {
    TviewerDataPeriode& shifts = plan.build.ShiftPlan(QStringLiteral("S"), At(0, 0), At(28, 0));
    // The fields are name, start, end and the weekdays, one digit each from Monday on. Here Monday
    // and Wednesday are set, giving starts at 360 and 2880 + 360 = 3240 minutes. Seconds may be
    // given or left out.
    shifts.AddShiftFromFields({QStringLiteral("Früh"), QStringLiteral("06:00"),
                               QStringLiteral("14:00:00"), QStringLiteral("1010000")},
                              FormatSettings());
    // Sunday from 22:00 to 06:00 runs to 10440 minutes, past the cycle's 10080. The end is kept
    // there and not folded back to Monday.
    shifts.AddShiftFromFields({QStringLiteral("Nacht"), QStringLiteral("22:00"),
                               QStringLiteral("6:00"), QStringLiteral("0000001")},
                              FormatSettings());
    // The separator comes from the format passed in. The weekday field here has only two digits;
    // the days without a digit get no shift, so only Tuesday follows.
    TFormatSettings dotted;
    dotted.TimeSeparator = u'.';
    shifts.AddShiftFromFields({QStringLiteral("Kurz"), QStringLiteral("7.30"),
                               QStringLiteral("8.00"), QStringLiteral("01")},
                              dotted);
    EXPECT_THAT(
        DescribeInterval(shifts.Intervalls),
        ElementsAre("360-840 aktiv", "1890-1920 aktiv", "3240-3720 aktiv", "9960-10440 aktiv"));
    // A time that cannot be read is reported by an exception and not replaced by a default.
    EXPECT_THROW(shifts.AddShiftFromFields({QStringLiteral("X"), QStringLiteral("6 Uhr"),
                                            QStringLiteral("14:00"), QStringLiteral("1111111")},
                                           FormatSettings()),
                 EConvertError);
}

// --- Weekend shifts -----------------------------------------------------------------------

TEST_F(CalendarTest, FreeDaysGetInactiveCopiesOfTheFirstDaysShifts) {
    TviewerDataPeriode& weekdays = WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    for (int day = 0; day < 5; ++day)
        weekdays.Intervalls.CreatePauseInterval(day, Hours(10), Hours(10.5), day + Hours(6));
    // Sorted before counting, so that the new copies, which start later than all weekday shifts,
    // stand at the index held in before and the one after it.
    weekdays.Intervalls.SortByStartTime();
    const int before = weekdays.Intervalls.Count();
    weekdays.CreateWeekendShifts();

    // Shift, pause and shift of Monday become one inactive copy on Saturday and on Sunday.
    ASSERT_EQ(weekdays.Intervalls.Count(), before + 2);
    // Saturday 06:00 is 5 * 1440 + 360 = 7560 minutes. The copy spans 06:00 to 14:00 in one piece,
    // from the first part's start to the last part's end, with the pause left out.
    EXPECT_EQ(DescribeInterval(weekdays.Intervalls[before]), "7560-8040 frei");
    EXPECT_EQ(DescribeInterval(weekdays.Intervalls[before + 1]), "9000-9480 frei");
    // The weekend is no longer one stretch of free time from Friday to Monday: Sunday now has a
    // free state with the bounds of a shift.
    EXPECT_EQ(DescribeInterval(weekdays.StateAt(At(6, 12), true)),
              "14.01. 06:00 - 14.01. 14:00 frei");
    EXPECT_EQ(DescribeInterval(weekdays.StateAt(At(7, 6), true)),
              "15.01. 06:00 - 15.01. 10:00 aktiv");
}

TEST_F(CalendarTest, APlanOfOneShiftShowsItsPatternOnEveryFreeDay) {
    TviewerDataPeriode& monday = plan.build.ShiftPlan(QStringLiteral("Mo"), At(0, 0), At(28, 0));
    plan.build.Shift(monday, Hours(6), Hours(14));
    monday.CreateWeekendShifts();
    // The one shift on Monday is the pattern for the six other days, each 1440 minutes after the
    // one before.
    EXPECT_THAT(DescribeInterval(monday.Intervalls),
                ElementsAre("360-840 aktiv", "1800-2280 frei", "3240-3720 frei", "4680-5160 frei",
                            "6120-6600 frei", "7560-8040 frei", "9000-9480 frei"));

    TviewerDataPeriode& empty = plan.build.ShiftPlan(QStringLiteral("leer"), At(0, 0), At(28, 0));
    // With no shift there is no pattern to copy, so nothing is added.
    empty.CreateWeekendShifts();
    EXPECT_TRUE(empty.Intervalls.IsEmpty());
}

// --- Walk over the intervals --------------------------------------------------------------

std::vector<std::string> Walk(TviewerDataPeriodeList& plans, bool useStandardPeriode,
                              TDateTime from, TDateTime until) {
    TviewerRunThrough walk;
    TviewerDataPeriodeList::InitRunThrough(walk);
    // A walk goes on from where its last stretch stopped, so setting the stop time is how a caller
    // chooses where it starts. InitRunThrough must come first, as it resets the walk.
    walk.currStopTime = from;
    std::vector<std::string> stretches;
    // Bounded, so that a walk that stalls fails instead of hanging.
    for (int step = 0; step < 100 && walk.currStartTime < until; ++step) {
        // Each call moves the walk by one step and leaves the stretch found in its start and stop
        // time.
        plans.RunThroughIntervals(useStandardPeriode, walk, false);
        // A step without extent is skipped here but still counts towards the bound. The word
        // "aktiv" in the text is fixed and says nothing about the stretch.
        if (walk.currStopTime > walk.currStartTime)
            stretches.push_back(DescribeInterval(walk.currStartTime, walk.currStopTime, true));
    }
    return stretches;
}

TEST_F(CalendarTest, WalkStartsWithTheIntervalThatHoldsTheInstant) {
    // The first stretch is the whole shift from 06:00, not cut to 10:00. The last one begins
    // exactly at the end of the span, since the loop checks the start only before the next step.
    EXPECT_THAT(
        Walk(*plan.data.Perioden, true, At(0, 10), At(1, 6)),
        ElementsAre("08.01. 06:00 - 08.01. 14:00 aktiv", "08.01. 14:00 - 08.01. 22:00 aktiv",
                    "08.01. 22:00 - 09.01. 06:00 aktiv", "09.01. 06:00 - 09.01. 14:00 aktiv"));
}

// Between the end of one plan and the start of the next the standard plan bridges the gap, its
// shifts cut to the bridge as the status cuts them, and the walk goes on where the first plan
// ends instead of repeating its last interval.
TEST_F(CalendarTest, WalkBridgesTheGapBetweenTwoPlansWithTheStandardPlan) {
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    // The two plans leave Wednesday 10.01. uncovered, and their shifts start at different hours
    // from the standard plan's, so each stretch tells which plan it came from.
    WeekdayPlan(At(0, 0), At(2, 0), Hours(8), Hours(16), &machine);
    WeekdayPlan(At(3, 0), At(24, 0), Hours(10), Hours(18), &machine);
    // The standard night shift from Tuesday 22:00 appears only from Wednesday 00:00 on, and the
    // one from Wednesday 22:00 only up to Thursday 00:00. Outside those bounds the resource's own
    // plans govern.
    EXPECT_THAT(
        Walk(machine.Perioden, false, At(0, 7), At(4, 10)),
        ElementsAre("08.01. 08:00 - 08.01. 16:00 aktiv", "09.01. 08:00 - 09.01. 16:00 aktiv",
                    "10.01. 00:00 - 10.01. 06:00 aktiv", "10.01. 06:00 - 10.01. 14:00 aktiv",
                    "10.01. 14:00 - 10.01. 22:00 aktiv", "10.01. 22:00 - 11.01. 00:00 aktiv",
                    "11.01. 10:00 - 11.01. 18:00 aktiv", "12.01. 10:00 - 12.01. 18:00 aktiv"));
}

// The walk changes plans where each begins to govern, and only there.
TEST_F(CalendarTest, WalkSwitchesToThePlanThatGovernsWhereItStands) {
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataPeriode& first = WeekdayPlan(At(0, 0), At(2, 0), Hours(8), Hours(16), &machine);
    TviewerDataPeriode& second = WeekdayPlan(At(3, 0), At(24, 0), Hours(10), Hours(18), &machine);
    struct Case {
        TDateTime instant;
        bool useStandardPeriode;
        TviewerDataPeriode* plan;
        TDateTime from;
        TDateTime till;
    };
    // Stands for a span without bounds. When the standard plan is asked for outright it governs
    // everywhere, while as a bridge it governs only from the end of one plan to the start of the
    // next.
    const TDateTime always = std::numeric_limits<double>::max();
    for (const Case& c : {Case{At(1, 0), false, &first, At(0, 0), At(2, 0)},
                          Case{At(2, 12), false, &StandardPlan(), At(2, 0), At(3, 0)},
                          Case{At(3, 0), false, &second, At(3, 0), At(24, 0)},
                          Case{At(1, 0), true, &StandardPlan(), -always, always}}) {
        TviewerRunThrough walk;
        walk.currStopTime = c.instant;
        // Set beforehand, so the check below shows that choosing a plan clears it.
        walk.endOfPeriod = true;
        machine.Perioden.SetNewWorkPeriode(c.useStandardPeriode, walk);
        EXPECT_EQ(walk.workPeriode, c.plan) << DescribeInterval(c.instant, c.instant, true);
        EXPECT_EQ(walk.span.from, c.from);
        EXPECT_EQ(walk.span.till, c.till);
        EXPECT_FALSE(walk.endOfPeriod);
    }

    TviewerRunThrough walk;
    TviewerDataPeriodeList::InitRunThrough(walk);
    walk.currStopTime = At(0, 7);
    std::vector<TviewerDataPeriode*> plans;
    while (walk.currStartTime < At(4, 0)) {
        // Only a change of plan is recorded. A walk that fell back to an earlier plan would leave
        // it in the list a second time.
        machine.Perioden.RunThroughIntervals(false, walk, false);
        if (plans.empty() || plans.back() != walk.workPeriode)
            plans.push_back(walk.workPeriode);
    }
    EXPECT_THAT(plans, ElementsAre(&first, &StandardPlan(), &second));
}

TEST_F(CalendarTest, PlanValidAtAnInstant) {
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataPeriode& first = WeekdayPlan(At(0, 0), At(2, 0), Hours(8), Hours(16), &machine);
    TviewerDataPeriode& second = WeekdayPlan(At(3, 0), At(24, 0), Hours(10), Hours(18), &machine);
    // The start of a validity belongs to the plan and its end does not. WorkPeriodeAt differs from
    // ValidAt in that it never comes back empty-handed here: where no plan is valid it gives the
    // standard plan.
    EXPECT_EQ(machine.Perioden.ValidAt(At(0, 0)), &first);
    EXPECT_EQ(machine.Perioden.ValidAt(At(2, 0)), nullptr);
    EXPECT_EQ(&machine.Perioden.WorkPeriodeAt(At(2, 12)), &StandardPlan());
    EXPECT_EQ(&machine.Perioden.WorkPeriodeAt(At(3, 0)), &second);
    // Without a data set the list falls back on the standard plan it holds itself.
    TviewerDataPeriodeList unbound;
    EXPECT_EQ(&unbound.WorkPeriodeAt(At(0, 0)), unbound.standardPeriode.get());
}

// --- Exceptions ---------------------------------------------------------------------------

struct ExceptionSpec {
    TDateTime from;
    TDateTime till;
    bool aktiv;
};

// The answers of the lookups by a plain scan over the exceptions in time order.
struct LinearScan {
    // Must be in time order and without overlap: the scans take the first or the last match as the
    // nearest one.
    std::vector<ExceptionSpec> sorted;

    std::optional<ExceptionSpec> Next(TDateTime t) const {
        for (const ExceptionSpec& e : sorted)
            if (CompareDateTimeMillisecond(e.from, t) > 0)
                return e;
        return std::nullopt;
    }
    // Goes on to the end, so that the last exception ending before the time is kept. An exception
    // ending at the time itself does not count.
    std::optional<ExceptionSpec> Prev(TDateTime t) const {
        std::optional<ExceptionSpec> found;
        for (const ExceptionSpec& e : sorted)
            if (CompareDateTimeMillisecond(e.till, t) < 0)
                found = e;
        return found;
    }
    // The start belongs to the exception and the end does not, so of two adjacent exceptions only
    // the later one holds the boundary. Inside this struct the name hides the helper for dates.
    std::optional<ExceptionSpec> At(TDateTime t) const {
        for (const ExceptionSpec& e : sorted)
            if (CompareDateTimeMillisecond(e.from, t) <= 0 &&
                CompareDateTimeMillisecond(t, e.till) < 0)
                return e;
        return std::nullopt;
    }
    // Both bounds count; of two adjacent exceptions the later one governs their boundary.
    std::optional<ExceptionSpec> Covering(TDateTime t) const {
        std::optional<ExceptionSpec> found;
        for (const ExceptionSpec& e : sorted)
            if (CompareDateTimeMillisecond(e.from, t) <= 0 &&
                CompareDateTimeMillisecond(t, e.till) <= 0)
                found = e;
        return found;
    }
};

std::string DescribeInterval(const std::optional<ExceptionSpec>& e) {
    return e ? DescribeInterval(e->from, e->till, e->aktiv) : "keine";
}

// Instants at, just around and between the bounds of the exceptions.
std::vector<TDateTime> InstantsAround(const std::vector<ExceptionSpec>& specs) {
    // The two outer instants lie before all exceptions and after them, where one of the lookups
    // must find nothing. The offsets are in seconds and stay clear of the millisecond within which
    // two times count as equal.
    std::vector<TDateTime> instants{At(-5, 0), At(40, 0)};
    for (const ExceptionSpec& e : specs)
        for (TDateTime bound : {e.from, e.till})
            for (double offset : {-60.0, -0.6, -0.4, 0.0, 0.4, 0.6, 60.0, 3600.0})
                instants.push_back(bound + offset * 1000 / MSecsPerDay);
    std::sort(instants.begin(), instants.end());
    return instants;
}

TEST_F(CalendarTest, ExceptionLookupsMatchALinearScanInAnyOrder) {
    // Written in time order, as the plain scan needs it. The first two exceptions touch at
    // midnight, where the rules for both bounds can be told apart, and the third lasts across no
    // day boundary.
    const std::vector<ExceptionSpec> specs = {
        {At(0, 0), At(1, 0), false}, {At(1, 0), At(1, 6), true},    {At(2, 12), At(2, 14), false},
        {At(4, 8), At(7, 8), false}, {At(9, 8), At(9, 8, 1), true}, {At(12, 0), At(12, 23), false},
    };
    // The exceptions are handed to the calendar out of order, so the lookups agree with the scan
    // only if the calendar puts them in time order.
    std::vector<int> arrival = {2, 5, 0, 3, 1, 4};
    for (int index : arrival)
        plan.build.Exception(specs[index].from, specs[index].till, specs[index].aktiv);
    TviewerDataZuAbschlagList& calendar = *plan.data.Betriebskalender;
    const LinearScan scan{specs};

    std::vector<TDateTime> instants = InstantsAround(specs);
    // A fixed seed, so that a failure in the shuffled order can be repeated.
    std::mt19937 random(15);
    for (const char* order : {"ascending", "descending", "shuffled"}) {
        if (order == std::string("descending"))
            std::reverse(instants.begin(), instants.end());
        else if (order == std::string("shuffled"))
            std::shuffle(instants.begin(), instants.end(), random);
        int cursor = -1; // carried from instant to instant, as a walk does
        for (TDateTime t : instants) {
            const std::string at = std::string(order) + ' ' + DescribeInterval(t, t, false);
            // A value that neither lookup gives as a result, so a found element whose index was
            // not written would show.
            int index = -2;
            EXPECT_EQ(DescribeInterval(calendar.GetNextElementByTime(t, index)),
                      DescribeInterval(scan.Next(t)))
                << at;
            // The two lookups mark "none" differently: the one for the next element with a
            // negative index, the one for the previous with the count of the list.
            EXPECT_EQ(index < 0, !scan.Next(t)) << at;
            EXPECT_EQ(DescribeInterval(calendar.GetPrevElementByTime(t, index)),
                      DescribeInterval(scan.Prev(t)))
                << at;
            EXPECT_EQ(index == calendar.Count(), !scan.Prev(t)) << at;
            EXPECT_EQ(DescribeInterval(calendar.GetElementAt(t)), DescribeInterval(scan.At(t)))
                << at;
            EXPECT_EQ(DescribeInterval(calendar.GetElementAt(t, cursor)),
                      DescribeInterval(scan.At(t)))
                << at;
            int fresh = -1; // the carried cursor ends where a search without one ends
            calendar.GetElementAt(t, fresh);
            EXPECT_EQ(cursor, fresh) << at;
            // This lookup counts both bounds as inside, so at an end it still names the exception
            // that GetElementAt no longer gives.
            TviewerDataZuAbschlag* covering = nullptr;
            const bool inactive = calendar.IsInactiveTime(t, covering);
            EXPECT_EQ(DescribeInterval(covering), DescribeInterval(scan.Covering(t))) << at;
            // Being covered is not enough for inactive time: an exception with extra working time
            // covers the instant too but makes it active.
            EXPECT_EQ(inactive, scan.Covering(t) && !scan.Covering(t)->aktiv) << at;
        }
    }
}

TEST_F(CalendarTest, ExceptionLookupEdges) {
    TviewerDataZuAbschlagList& calendar = *plan.data.Betriebskalender;
    plan.build.Exception(At(1, 0), At(2, 0), false);
    plan.build.Exception(At(3, 0), At(4, 0), false);

    // Starting exactly at the time is not "after" it; both bounds count as inside.
    EXPECT_EQ(DescribeInterval(calendar.GetNextElementByTime(At(1, 0))),
              "11.01. 00:00 - 12.01. 00:00 frei");
    EXPECT_TRUE(calendar.IsInactiveTime(At(3, 0)));
    EXPECT_TRUE(calendar.IsInactiveTime(At(4, 0)));
    EXPECT_FALSE(calendar.IsInactiveTime(At(4, 0) + 2 / MSecsPerDay));
    EXPECT_EQ(calendar.GetElementAt(At(4, 0)), nullptr);
    // Ending exactly at the time is not "before" it: with none before, the count.
    int index = -2;
    EXPECT_EQ(calendar.GetPrevElementByTime(At(2, 0), index), nullptr);
    EXPECT_EQ(index, calendar.Count());
    // Two milliseconds after its end the first exception counts as the previous one. At the end
    // itself it does not, as the lines above show.
    EXPECT_EQ(calendar.GetPrevIndexByTime(At(2, 0) + 2 / MSecsPerDay), 0);
    EXPECT_EQ(calendar.GetNextElementByTime(At(3, 0), index), nullptr);
    EXPECT_EQ(index, -1);

    // Equal starts keep their arrival order.
    auto equal = std::make_unique<TviewerDataZuAbschlag>(&calendar);
    equal->from = At(3, 0);
    equal->till = At(3, 1);
    // The list takes over the element and hands back a plain pointer to it, by which its place is
    // checked. It starts together with the exception already there and so goes behind it, to index
    // 2.
    const TviewerDataZuAbschlag* added = calendar.AddInOrder(std::move(equal));
    EXPECT_EQ(calendar[2], added);
    auto earliest = std::make_unique<TviewerDataZuAbschlag>(&calendar);
    // Only the start is set, since the place in the list depends on it alone.
    earliest->from = At(0, 0);
    const TviewerDataZuAbschlag* first = calendar.AddInOrder(std::move(earliest));
    EXPECT_EQ(calendar[0], first);
}

// --- Day-by-day changes of working time ---------------------------------------------------

struct DayChange {
    const char* name;
    std::vector<ExceptionSpec> before;
    TDateTime day;
    // Positive lengthens the working time of the day, negative shortens it.
    double diffHours;
    // Lists all exceptions of the resource afterwards, so it also shows those that must stay
    // untouched. Only what the change made or altered reads "manuell".
    std::vector<std::string> after;
};

TEST_F(CalendarTest, ChangingTheWorkingTimeOfADay) {
    // An existing exception of the day is used up first. Lengthening by 3 hours over free time
    // from 10:00 to 12:00 takes those 2 hours away and adds the last one after the shift, 14:00 to
    // 15:00. Shortening by 3 with an extra hour drops it and frees 12:00 to 14:00. A neighbouring
    // exception stops the growth: 3 more hours after 15:00 end at 16:00, and what does not fit is
    // lost. An exception that starts at midnight is not changed.
    const std::vector<DayChange> changes = {
        {"lengthened without an exception",
         {},
         At(1, 9),
         2,
         {"09.01. 14:00 - 09.01. 16:00 aktiv manuell"}},
        {"extra shift lengthened up to the next exception",
         {{At(1, 14), At(1, 15), true}, {At(1, 16), At(1, 18), true}},
         At(1, 0),
         3,
         {"09.01. 14:00 - 09.01. 16:00 aktiv manuell", "09.01. 16:00 - 09.01. 18:00 aktiv"}},
        {"extra shift used up, the rest before the shift's end",
         {{At(2, 14), At(2, 15), true}},
         At(2, 12),
         -3,
         {"10.01. 12:00 - 10.01. 14:00 frei manuell"}},
        {"free time shortened",
         {{At(3, 10), At(3, 12), false}},
         At(3, 0),
         1,
         {"11.01. 11:00 - 11.01. 12:00 frei manuell"}},
        {"free time used up, the rest after the shift's end",
         {{At(3, 10), At(3, 12), false}},
         At(3, 0),
         3,
         {"11.01. 14:00 - 11.01. 15:00 aktiv manuell"}},
        {"free time lengthened up to the exception before, which holds from midnight",
         {{At(3, 0), At(3, 9), true}, {At(3, 10), At(3, 12), false}},
         At(3, 0),
         -2,
         {"11.01. 00:00 - 11.01. 09:00 aktiv", "11.01. 09:00 - 11.01. 12:00 frei manuell"}},
        {"extra shift used up before later free time",
         {{At(3, 8), At(3, 9), true}, {At(3, 10), At(3, 11), false}},
         At(3, 0),
         -2,
         {"11.01. 10:00 - 11.01. 11:00 frei", "11.01. 13:00 - 11.01. 14:00 frei manuell"}},
        {"day without a shift lengthened",
         {},
         At(5, 0),
         1,
         {"13.01. 00:00 - 13.01. 01:00 aktiv manuell"}},
        {"day without a shift shortened", {}, At(5, 0), -1, {}},
        {"exception from midnight stays",
         {{At(4, 0), At(4, 6), false}},
         At(4, 0),
         1,
         {"12.01. 00:00 - 12.01. 06:00 frei", "12.01. 14:00 - 12.01. 15:00 aktiv manuell"}},
    };
    for (const DayChange& change : changes) {
        // Every case gets a data set of its own, as a change leaves exceptions behind that would
        // alter the next case.
        FixedClock clock{Today};
        PlanFixture fixture;
        TviewerDataRessource& machine = fixture.build.Resource(QStringLiteral("M1"));
        TviewerDataPeriode& shifts =
            fixture.build.ShiftPlan(QStringLiteral("P"), At(-7, 0), At(28, 0), &machine);
        AddWeekdayShifts(shifts, {0, 1, 2, 3, 4}, Hours(6), Hours(14));
        for (const ExceptionSpec& e : change.before)
            fixture.build.Exception(e.from, e.till, e.aktiv, &machine);

        // The change is given as a fraction of a day. The time of day in the instant plays no part
        // in the result: the first case passes 09:00 and still lengthens from the shift's end at
        // 14:00.
        machine.ZuAbSchlaege.ChangeZuAbschlagForDay(change.day, Hours(change.diffHours));
        EXPECT_THAT(DescribeInterval(machine.ZuAbSchlaege), ElementsAreArray(change.after))
            << change.name;
    }
}

TEST_F(CalendarTest, FactoryCalendarChangesStartAtMidnight) {
    TviewerDataZuAbschlagList& calendar = *plan.data.Betriebskalender;
    // The factory calendar belongs to no resource, so there is no shift whose end could be moved.
    // Shortening has nothing to take from and leaves the list empty.
    calendar.ChangeZuAbschlagForDay(At(1, 9), Hours(-1));
    EXPECT_THAT(DescribeInterval(calendar), IsEmpty());
    // Lengthening places the extra time at the start of the day, as for a resource's day without a
    // shift, whatever hour is passed.
    calendar.ChangeZuAbschlagForDay(At(1, 9), Hours(1));
    EXPECT_THAT(DescribeInterval(calendar),
                ElementsAre("09.01. 00:00 - 09.01. 01:00 aktiv manuell"));
    EXPECT_TRUE(calendar[0]->manuelEdit);
    EXPECT_EQ(calendar[0]->leistungsgrad, 100);
}

// --- Calendar entries ---------------------------------------------------------------------

class CalendarEntryTest : public CalendarTest {
protected:
    // The resource is owned by the data set, which the base class has built by now. The plan
    // starts a week early, so the entries of the tests lie well inside its validity.
    CalendarEntryTest() : machine(plan.build.Resource(QStringLiteral("M1"))) {
        WeekdayPlan(At(-7, 0), At(28, 0), Hours(6), Hours(14), &machine);
    }

    // Fills one of the resource's two lists: the one for continuous cycling or the one for the
    // normal shifts. Nothing takes effect before ApplyCalendarEntries is called.
    void Entry(TDateTime from, TDateTime till, double efficiency, int capacity,
               bool continuous = false) {
        auto entry = std::make_unique<TviewerDataCalendarEntry>();
        entry->from = from;
        entry->till = till;
        entry->leistungsgrad = efficiency;
        entry->Capacity = capacity;
        (continuous ? machine.dauertaktungCalendarEntryList : machine.CalendarEntryList)
            .Add(std::move(entry));
    }

    std::vector<std::string> Capacities() const {
        std::vector<std::string> described;
        // The cast takes every value of this list to be a capacity. The word "aktiv" in the text
        // is fixed; what counts is the number behind it.
        for (const TviewerDataTimeValue* value : machine.AnzahlListe)
            described.push_back(DescribeInterval(value->start, value->stop, true) + ' ' +
                                std::to_string(static_cast<const TviewerDataCapa*>(value)->Anzahl));
        return described;
    }

    TviewerDataRessource& machine;
};

TEST_F(CalendarEntryTest, EntriesThatMatchThePlanLeaveNoTrace) {
    // Full efficiency and a capacity of 1 are what the plan already says for these hours, so
    // neither an exception nor a capacity is needed. The entries themselves are used up all the
    // same.
    for (int day = 0; day < 5; ++day)
        Entry(At(day, 6), At(day, 14), 100, 1);
    machine.ApplyCalendarEntries(plan.settings.config);
    EXPECT_THAT(DescribeInterval(machine.ZuAbSchlaege), IsEmpty());
    EXPECT_THAT(Capacities(), IsEmpty());
    EXPECT_TRUE(machine.CalendarEntryList.IsEmpty());
}

TEST_F(CalendarEntryTest, BackToBackEntriesOfOtherEfficienciesBecomeExceptionsUpToTheLast) {
    // The three entries fill one shift without a gap and each differs from its 100 percent. The
    // last one has no entry behind it, so it shows that the end of the list is handled too.
    Entry(At(0, 6), At(0, 9), 80, 1);
    Entry(At(0, 9), At(0, 12), 90, 1);
    Entry(At(0, 12), At(0, 14), 50, 1);
    machine.ApplyCalendarEntries(plan.settings.config);
    EXPECT_THAT(DescribeInterval(machine.ZuAbSchlaege),
                ElementsAre("08.01. 06:00 - 08.01. 09:00 aktiv",
                            "08.01. 09:00 - 08.01. 12:00 aktiv",
                            "08.01. 12:00 - 08.01. 14:00 aktiv"));
    EXPECT_EQ(machine.ZuAbSchlaege[2]->leistungsgrad, 50);
    EXPECT_TRUE(machine.ZuAbSchlaege[2]->leistungsgradSet);
}

// The first entry starts before the shift: only its own time becomes an exception, not the
// plan's gap before it.
TEST_F(CalendarEntryTest, CapacityGapsAndEntriesOutsideTheShifts) {
    // The hour from 10:00 to 11:00 lies in the shift but in no entry, so it becomes free time. The
    // night up to Tuesday 06:00 lies in no entry either, but the plan is free there anyway and
    // nothing is added.
    Entry(At(1, 6), At(1, 14), 100, 0); // given out of order
    Entry(At(0, 11), At(0, 14), 100, 1);
    Entry(At(0, 5), At(0, 10), 100, 2);
    machine.ApplyCalendarEntries(plan.settings.config);
    EXPECT_THAT(DescribeInterval(machine.ZuAbSchlaege),
                ElementsAre("08.01. 05:00 - 08.01. 06:00 aktiv", "08.01. 10:00 - 08.01. 11:00 frei",
                            "09.01. 06:00 - 09.01. 14:00 frei"));
    // A capacity of 0 makes the exception free time, yet the efficiency of the entry is kept.
    EXPECT_EQ(machine.ZuAbSchlaege[2]->leistungsgrad, 100);
    // A capacity of 2 is noted even where the entry matches the shift and needs no exception. The
    // entry from 05:00 is split at 06:00, where the shift begins. The entry with capacity 1 leaves
    // no value.
    EXPECT_THAT(Capacities(), ElementsAre("08.01. 05:00 - 08.01. 06:00 aktiv 2",
                                          "08.01. 06:00 - 08.01. 10:00 aktiv 2",
                                          "09.01. 06:00 - 09.01. 14:00 aktiv 0"));
}

// After the entries are applied, the resource's exceptions over its plan say what the entries
// said: the state of an instant is the exception at it, else the plan's.
TEST_F(CalendarEntryTest, AppliedEntriesGiveTheEntriesStatesInAnyOrder) {
    struct EntrySpec {
        TDateTime from, till;
        double efficiency;
        int capacity;
    };
    // Between them the entries cover a matching shift, one reaching beyond the shift, other
    // efficiencies, no capacity, no efficiency, a gap of one hour, days without an entry and work
    // on a Saturday. They are in time order, which the search for the covered span relies on.
    const std::vector<EntrySpec> entries = {
        {At(0, 6), At(0, 14), 100, 1}, {At(1, 4), At(1, 8), 100, 1},
        {At(1, 8), At(1, 12), 70, 1},  {At(1, 12), At(1, 20), 100, 0},
        {At(2, 6), At(2, 10), 0, 1},   {At(2, 11), At(2, 14), 100, 1},
        {At(5, 8), At(5, 12), 100, 1}, {At(7, 6), At(7, 14), 100, 3},
    };
    for (const EntrySpec& e : entries)
        Entry(e.from, e.till, e.efficiency, e.capacity);
    machine.ApplyCalendarEntries(plan.settings.config);
    TviewerDataPeriode& shifts = *machine.Perioden[0];

    std::vector<TDateTime> instants;
    // Starts before the first entry and ends after the last, so the plan's own states outside the
    // covered span are checked as well. The bounds of the entries are added below, as steps of 23
    // minutes seldom meet them.
    for (TDateTime t = At(-1, 0); t < At(9, 0); t += 23.0 / 1440)
        instants.push_back(t);
    for (const EntrySpec& e : entries)
        for (TDateTime bound : {e.from, e.till})
            instants.insert(instants.end(),
                            {bound - 60 / SecsPerDay, bound, bound + 60 / SecsPerDay});
    std::sort(instants.begin(), instants.end());
    std::mt19937 random(15);
    for (const char* order : {"ascending", "shuffled"}) {
        for (TDateTime t : instants) {
            const auto holding =
                std::find_if(entries.begin(), entries.end(),
                             [t](const EntrySpec& e) { return e.from <= t && t < e.till; });
            // Within an entry its efficiency counts, and it is active only if efficiency and
            // capacity are both above zero. Between the first and the last entry a time without an
            // entry is free with efficiency 0: Thursday 11.01. has none, so its shift is dropped.
            // Outside that span the plan holds.
            std::pair<bool, double> expected;
            if (holding != entries.end())
                expected = {holding->efficiency > 0 && holding->capacity > 0, holding->efficiency};
            else if (t >= entries.front().from && t < entries.back().till)
                expected = {false, 0};
            else
                expected = {shifts.StateAt(t, true).aktiv, shifts.StateAt(t, true).leistungsgrad};

            // The exception found here goes before the plan. This is the order in which a reader
            // has to combine the two after the entries have been applied.
            const TviewerDataZuAbschlag* exception = machine.ZuAbSchlaege.GetElementAt(t);
            const TviewerPeriodeState state = shifts.StateAt(t, true);
            const std::pair<bool, double> actual =
                exception ? std::pair{exception->aktiv, exception->leistungsgrad}
                          : std::pair{state.aktiv, state.leistungsgrad};
            EXPECT_EQ(actual, expected) << order << ' ' << DescribeInterval(t, t, false);
        }
        // Shuffled at the end of the round, so the first round runs in time order and the second,
        // named "shuffled", in the mixed one.
        std::shuffle(instants.begin(), instants.end(), random);
    }
}

TEST_F(CalendarEntryTest, ContinuousCycleEntriesOnlyWithTheSetting) {
    // Gives the plan a single whole-day interval, from day 1 to day 2 of a cycle that starts on
    // Monday, which is Tuesday. The entry differs from it in efficiency, 50 instead of 100, so an
    // exception is due.
    machine.Perioden[0]->dauertaktungIntervalls.Add(TTimeIntervall());
    TTimeIntervall& tuesday = *machine.Perioden[0]->dauertaktungIntervalls[0];
    tuesday.StartTime = 1;
    tuesday.EndTime = 2;
    tuesday.aktiv = true;
    tuesday.leistungsgrad = 100;
    Entry(At(1, 0), At(2, 0), 50, 3, true);
    machine.ApplyCalendarEntries(plan.settings.config);
    EXPECT_THAT(DescribeInterval(machine.dauertaktungZuAbschlaege),
                ElementsAre("09.01. 00:00 - 10.01. 00:00 aktiv"));
    EXPECT_EQ(machine.dauertaktungZuAbschlaege[0]->leistungsgrad, 50);
    // The capacity of 3 is not noted, unlike that of an entry for the normal shifts, and the
    // exceptions for the shifts stay empty.
    EXPECT_THAT(Capacities(), IsEmpty());
    EXPECT_THAT(DescribeInterval(machine.ZuAbSchlaege), IsEmpty());

    plan.settings.config.navisionShiftDauertaktung = false;
    // The exception of the first run has to go, as the list would otherwise not be empty for the
    // check below.
    machine.dauertaktungZuAbschlaege.Clear();
    Entry(At(1, 0), At(2, 0), 50, 3, true);
    machine.ApplyCalendarEntries(plan.settings.config);
    EXPECT_THAT(DescribeInterval(machine.dauertaktungZuAbschlaege), IsEmpty());
    // Without the setting the entries have no effect, but they are still removed, so none is left
    // over for a later call.
    EXPECT_TRUE(machine.dauertaktungCalendarEntryList.IsEmpty());
}

} // namespace
