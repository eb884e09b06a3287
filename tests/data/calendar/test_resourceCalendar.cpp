// The calendar queries of a resource: its status at an instant over exceptions, factory
// calendar and plans, checked against a plain minute-by-minute model; the cycles of its
// plans; capacity units; the bounds of its working day; pauses; load in a window; and the
// redistribution of a day's volume and working time.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/helpFunctions.h"
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/instantText.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <random>
#include <sstream>
#include <tuple>

namespace {

// "aktiv bis dd.mm. hh:nn:ss.zzz" or "frei bis ...".
std::string Expected(bool aktiv, TDateTime end) {
    return std::string(aktiv ? "aktiv" : "frei") + " bis " + MillisecondText(end);
}

std::string Status(TviewerDataRessource& resource, TDateTime at) {
    TDateTime end = 0;
    const bool aktiv = resource.GetStatusByTime(at, end);
    return Expected(aktiv, end);
}

class ResourceCalendarTest : public testing::Test {
protected:
    // A plan of the resource with the shift on the weekdays (Monday = 0), whose cycle starts
    // on validFrom's weekday as the readers lay it out.
    TviewerDataPeriode& WeekdayPlan(TDateTime validFrom, TDateTime validTill, double from,
                                    double till,
                                    std::initializer_list<int> weekdays = {0, 1, 2, 3, 4},
                                    TviewerDataRessource* resource = nullptr) {
        TviewerDataPeriode& plan =
            fixture.build.ShiftPlan(QStringLiteral("P%1").arg(++plans_), validFrom, validTill,
                                    resource ? resource : &machine);
        plan.offsetDays = DayOfTheWeek(validFrom) - 1;
        for (int weekday : weekdays)
            plan.Intervalls.CreateWorkingInterval(
                QStringLiteral("Schicht"), weekday - plan.offsetDays, from, till, 100, false);
        return plan;
    }

    FixedClock clock{Today};
    PlanFixture fixture;
    TviewerDataRessource& machine = fixture.build.Resource(QStringLiteral("M1"));

private:
    int plans_ = 0;
};

struct StatusCase {
    TDateTime at;
    bool aktiv;
    TDateTime end;
};

// The cases in the given order, then in reverse and once more forward on the same resource:
// the answers do not depend on the queries before.
void ExpectStatusInAnyOrder(TviewerDataRessource& resource, std::vector<StatusCase> cases) {
    for (int pass = 0; pass < 3; ++pass) {
        for (const StatusCase& c : cases)
            EXPECT_EQ(Status(resource, c.at), Expected(c.aktiv, c.end))
                << "at " << MillisecondText(c.at) << ", pass " << pass;
        std::reverse(cases.begin(), cases.end());
    }
}

// --- Status -------------------------------------------------------------------------------

TEST_F(ResourceCalendarTest, ExceptionInsideAShift) {
    WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    fixture.build.Exception(At(1, 8), At(1, 10), false, &machine);
    ExpectStatusInAnyOrder(machine, {
                                        {At(1, 7), true, At(1, 8)},
                                        {At(1, 8), false, At(1, 10)},
                                        {At(1, 9, 59), false, At(1, 10)},
                                        {At(1, 10), true, At(1, 14)}, // at till: the shift again
                                        {At(1, 14), false, At(2, 6)},
                                    });
}

// Where neither an exception nor the factory calendar holds the instant, the status is the
// plan's state record at it (CreateZuAbschlagFromIntervall, forward): working or not until its
// till, cut where an exception of the resource begins before that.
TEST_F(ResourceCalendarTest, StatusOfThePlanIsItsStateRecord) {
    TviewerDataPeriode& plan = WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    plan.Intervalls.CreatePauseInterval(1, Hours(10), Hours(10.5), Hours(6));
    plan.Intervalls.SortByStartTime();
    const TDateTime exceptionStart = At(3, 12);
    fixture.build.Exception(exceptionStart, At(3, 13), false, &machine);
    for (const TDateTime at : {At(0, 5), At(0, 6), At(0, 13, 59), At(1, 10), At(1, 10, 20),
                               At(1, 14), At(3, 7), At(3, 14), At(4, 20), At(5, 12), At(7, 6)}) {
        const std::unique_ptr<TviewerDataZuAbschlag> record =
            plan.CreateZuAbschlagFromIntervall(at, true, false);
        const TDateTime end =
            at < exceptionStart && exceptionStart < record->till ? exceptionStart : record->till;
        EXPECT_EQ(Status(machine, at), Expected(record->aktiv, end)) << MillisecondText(at);
    }
}

TEST_F(ResourceCalendarTest, LayersAndWhereTheirStatesEnd) {
    WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    // A factory holiday on Wednesday, an extra shift of the resource within it, and one after
    // Tuesday's shift.
    fixture.build.Exception(At(2, 0), At(3, 0), false);
    fixture.build.Exception(At(2, 10), At(2, 12), true, &machine);
    fixture.build.Exception(At(1, 16), At(1, 18), true, &machine);
    ExpectStatusInAnyOrder(machine, {
                                        {At(1, 15), false, At(1, 16)}, // the gap ends there
                                        {At(1, 16), true, At(1, 18)},
                                        {At(1, 18), false, At(2, 6)}, // not cut by the holiday
                                        {At(2, 0), false, At(2, 10)},
                                        {At(2, 10), true, At(2, 12)},
                                        {At(2, 12), false, At(3, 0)},
                                        {At(3, 0), false, At(3, 6)},
                                    });
}

// Extra work of the factory calendar on a Saturday ends the weekend's time off, past a
// holiday before it, so that a caller jumping to the end of Friday's state meets it.
TEST_F(ResourceCalendarTest, FactoryExtraShiftEndsTheWeekendGap) {
    WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    fixture.build.Exception(At(5, 0), At(5, 6), false);
    fixture.build.Exception(At(5, 6), At(5, 14), true);
    ExpectStatusInAnyOrder(machine, {
                                        {At(4, 15), false, At(5, 6)},
                                        {At(5, 0), false, At(5, 6)},
                                        {At(5, 6), true, At(5, 14)},
                                        {At(5, 14), false, At(7, 6)},
                                    });
}

// A holiday that begins inside a running shift leaves that shift's end as it is; the next
// query after midnight meets the holiday.
TEST_F(ResourceCalendarTest, FactoryHolidayAtMidnightInsideANightShift) {
    WeekdayPlan(At(0, 0), At(28, 0), Hours(22), Hours(6));
    fixture.build.Exception(At(2, 0), At(3, 0), false);
    ExpectStatusInAnyOrder(machine, {
                                        {At(1, 23), true, At(2, 6)},
                                        {At(2, 0), false, At(3, 0)},
                                        {At(2, 0, 30), false, At(3, 0)},
                                        {At(2, 23), false, At(3, 0)},
                                        {At(3, 0), true, At(3, 6)},
                                    });
}

// The standard plan governs before the resource's first plan and between its plans, and hands
// over where a plan begins; a plan's state ends with its validity; of two valid plans the
// first in the list governs.
TEST_F(ResourceCalendarTest, PlansGovernWithinTheirValidityInListOrder) {
    WeekdayPlan(At(1, 0), At(3, 12), Hours(8), Hours(20));
    WeekdayPlan(At(7, 0), At(14, 0), Hours(9), Hours(10));
    WeekdayPlan(At(0, 0), At(5, 0), Hours(10), Hours(11)); // behind the others in the list
    EXPECT_EQ(&machine.GetWorkPeriode(At(0, 23)), machine.Perioden[2]);
    EXPECT_EQ(&machine.GetWorkPeriode(At(1, 0)), machine.Perioden[0]);
    EXPECT_EQ(&machine.GetWorkPeriode(At(5, 0)), fixture.data.Perioden->standardPeriode.get());
    ExpectStatusInAnyOrder(machine, {
                                        {At(-2, 7), false, At(0, 0)}, // standard plan
                                        {At(0, 7), false, At(0, 10)},
                                        {At(0, 10, 30), true, At(0, 11)},
                                        {At(0, 11), false, At(1, 0)}, // the first plan begins
                                        {At(1, 0), false, At(1, 8)},
                                        {At(1, 9), true, At(1, 20)},
                                        {At(3, 9), true, At(3, 12)}, // and ends
                                        {At(3, 12), false, At(4, 10)},
                                        {At(4, 12), false, At(5, 0)},
                                        {At(5, 0), true, At(5, 6)}, // standard: Friday night
                                        {At(5, 7), false, At(7, 0)},
                                        {At(7, 8), false, At(7, 9)},
                                    });
}

TEST_F(ResourceCalendarTest, ResourceWithoutDataSetUsesItsOwnStandardPlan) {
    TviewerDataRessource loose;
    EXPECT_EQ(&loose.GetWorkPeriode(At(0, 0)), loose.Perioden.standardPeriode.get());
    EXPECT_EQ(Status(loose, At(0, 7)), Expected(true, At(0, 14)));
}

// Plans changed between queries: the kept plan is not touched once the list no longer holds
// it.
TEST_F(ResourceCalendarTest, BuffersSurviveChangedPlansAndExceptions) {
    WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    fixture.build.Exception(At(1, 8), At(1, 10), false, &machine);
    EXPECT_EQ(Status(machine, At(1, 9)), Expected(false, At(1, 10)));
    machine.Perioden.Clear();
    machine.ZuAbSchlaege.Clear();
    EXPECT_EQ(Status(machine, At(1, 9)), Expected(true, At(1, 14))); // standard plan
    machine.ResetStatusPeriodBuffers();
    EXPECT_EQ(Status(machine, At(1, 9)), Expected(true, At(1, 14)));
}

// --- Cycles of a plan ---------------------------------------------------------------------

struct CycleCase {
    const char* name;
    TDateTime at;
    bool forward;
    std::string expected; // "from - till aktiv|frei"
};

std::string StateText(const TviewerPeriodeState& state) {
    const QString format = QStringLiteral("dd.mm. hh:nn");
    return (FormatDateTime(format, state.from) + QStringLiteral(" - ") +
            FormatDateTime(format, state.till))
               .toStdString() +
           (state.aktiv ? " aktiv" : " frei");
}

void ExpectCycleStates(TviewerDataPeriode& plan, const std::vector<CycleCase>& cases) {
    for (const CycleCase& c : cases)
        EXPECT_EQ(StateText(plan.StateAt(c.at, c.forward)), c.expected) << c.name;
}

// A plan starting on a Wednesday without switch point: its cycle runs from Monday (-2) to
// Sunday, with a Sunday night shift into the next Monday.
using PlanAnswer = std::tuple<TDateTime, TDateTime, bool, const TTimeIntervall*>;

PlanAnswer AnswerOf(const TviewerPeriodeState& state) {
    return {state.from, state.till, state.aktiv, state.Interval()};
}

// A walk's reads of a resource's plans in one direction, each moving on from the table the
// last one kept.
class WalkedPlanReads {
public:
    WalkedPlanReads(TviewerDataRessource& resource, bool forward)
        : resource_(resource), forward_(forward) {}

    PlanAnswer At(TDateTime t) {
        TviewerPeriodeState state;
        resource_.Perioden.WalkedStateAt(t, forward_, span_, false, view_, state);
        return AnswerOf(state);
    }

private:
    TviewerDataRessource& resource_;
    const bool forward_;
    TviewerPeriodeSpan span_;
    TPlanTableView view_;
};

// The states a resource keeps from its walks, forward and backward, answer exactly as a fresh
// search would, also a millisecond around the bounds of a kept state; past the validity of the
// standard plan the gap reaches from the instant asked for, so it is never kept. So do the
// reads of a walk that move on over the table they kept.
TEST_F(ResourceCalendarTest, KeptStatesAnswerAsAFreshSearch) {
    WeekdayPlan(At(0, 0), At(14, 0), Hours(6), Hours(14));
    WeekdayPlan(At(14, 0), At(28, 0), Hours(5), Hours(13));
    const auto answer = [&](TDateTime t, TviewerPeriodeSpan& span, bool forward) {
        return AnswerOf(forward ? machine.Perioden.GovernedStateAt(t, span, false)
                                : machine.Perioden.GovernedStateBefore(t, span, false));
    };
    const auto fresh = [&](TDateTime t, bool forward) {
        TviewerPeriodeSpan span;
        return answer(t, span, forward);
    };
    WalkedPlanReads walkedForward(machine, true);
    WalkedPlanReads walkedBackward(machine, false);
    const double halfMs = OneMillisecond / 2;
    const TDateTime beyondStandard = fixture.data.Perioden->standardPeriode->validTill + 1;
    const std::vector<TDateTime> instants = {
        At(1, 7),           At(1, 6),           At(1, 14) - halfMs,
        At(1, 14),          At(1, 14) + halfMs, At(1, 14) - 2 * OneMillisecond,
        At(2, 6) - halfMs,  At(1, 20),          At(2, 6),
        At(1, 6) - halfMs,  At(1, 9),           At(14, 0) - halfMs,
        At(14, 0),          At(14, 5),          At(14, 0) + OneMillisecond,
        At(14, 5) - halfMs, At(13, 14),         beyondStandard,
        beyondStandard + 1, beyondStandard + 2};
    for (int pass = 0; pass < 2; ++pass)
        for (TDateTime t : instants) {
            EXPECT_EQ(answer(t, machine.bufferCurrentPeriode, true), fresh(t, true))
                << MillisecondText(t) << ", pass " << pass;
            EXPECT_EQ(answer(t, machine.bufferPreviousPeriode, false), fresh(t, false))
                << MillisecondText(t) << ", backward, pass " << pass;
            EXPECT_EQ(walkedForward.At(t), fresh(t, true))
                << MillisecondText(t) << ", walked, pass " << pass;
            EXPECT_EQ(walkedBackward.At(t), fresh(t, false))
                << MillisecondText(t) << ", walked backward, pass " << pass;
        }
}

// A walk from bound to bound over two plans, a pause, a night shift into the next cycle and
// the change of plans, forward and backward, reads what fresh searches answer; so do reads a
// millisecond and half a millisecond short of each bound.
TEST_F(ResourceCalendarTest, AWalkOverTheKeptTableAnswersAsFreshSearches) {
    TviewerDataPeriode& early = WeekdayPlan(At(0, 0), At(10, 0), Hours(6), Hours(14));
    early.Intervalls.CreatePauseInterval(0 - early.offsetDays, Hours(9), Hours(9.25), Hours(6));
    early.Intervalls.CreateWorkingInterval(QStringLiteral("Nacht"), 4 - early.offsetDays, Hours(22),
                                           Hours(6), 100, false);
    WeekdayPlan(At(10, 0), At(24, 0), Hours(5), Hours(13), {0, 2, 4});
    for (const bool forward : {true, false}) {
        WalkedPlanReads walked(machine, forward);
        const auto fresh = [&](TDateTime t) {
            TviewerPeriodeSpan span;
            return AnswerOf(forward ? machine.Perioden.GovernedStateAt(t, span, false)
                                    : machine.Perioden.GovernedStateBefore(t, span, false));
        };
        int bounds = 0;
        for (TDateTime t = forward ? At(-1, 12) : At(25, 12);
             forward ? t < At(25, 0) : t > At(-1, 0); ++bounds) {
            const double shortOf = forward ? -OneMillisecond : OneMillisecond;
            for (const TDateTime probe : {t + shortOf / 2, t + shortOf, t}) {
                const PlanAnswer read = walked.At(probe);
                ASSERT_EQ(read, fresh(probe))
                    << MillisecondText(probe) << (forward ? "" : ", backward");
            }
            const PlanAnswer read = walked.At(t);
            t = forward ? std::get<1>(read) : std::get<0>(read);
        }
        EXPECT_GT(bounds, 40) << (forward ? "forward" : "backward");
    }
}

TEST_F(ResourceCalendarTest, MidweekPlanWithoutSwitchPoint) {
    TviewerDataPeriode& plan = WeekdayPlan(At(-5, 0), At(28, 0), Hours(6), Hours(14), {0, 2});
    plan.Intervalls.CreateWorkingInterval(QStringLiteral("Nacht"), 6 - plan.offsetDays, Hours(22),
                                          Hours(6), 100, false);
    ExpectCycleStates(
        plan,
        {
            {"backward at the cycle start", At(0, 0), false, "07.01. 22:00 - 08.01. 06:00 aktiv"},
            {"forward at the cycle start", At(0, 0), true, "07.01. 22:00 - 08.01. 06:00 aktiv"},
            {"backward on validFrom's weekday", At(2, 0), false,
             "08.01. 14:00 - 10.01. 06:00 frei"},
            {"before the cycle's first shift", At(0, 3), false,
             "07.01. 22:00 - 08.01. 06:00 aktiv"},
            {"backward in the gap", At(1, 3), false, "08.01. 14:00 - 10.01. 06:00 frei"},
        });
    // A backward walk from the end of the week moves backward only and meets every stretch.
    std::vector<std::string> walk;
    for (TDateTime at = At(7, 12); at > At(0, 0);) {
        const TviewerPeriodeState state = plan.StateAt(at, false);
        ASSERT_LT(state.from, at);
        walk.push_back(StateText(state));
        at = state.from;
    }
    EXPECT_THAT(walk, testing::ElementsAre(
                          "15.01. 06:00 - 15.01. 14:00 aktiv", "14.01. 22:00 - 15.01. 06:00 aktiv",
                          "10.01. 14:00 - 14.01. 22:00 frei", "10.01. 06:00 - 10.01. 14:00 aktiv",
                          "08.01. 14:00 - 10.01. 06:00 frei", "08.01. 06:00 - 08.01. 14:00 aktiv",
                          "07.01. 22:00 - 08.01. 06:00 aktiv"));
}

// The readers set the switch point to the end of a last shift that runs past the cycle's
// end; whatever its value (none, before or after that end), the Sunday night shift keeps its
// hours in the next cycle: a backward view from Monday 06:00 sees it, and the status of
// Monday 03:00 is that shift whatever query came before.
TEST_F(ResourceCalendarTest, NightShiftIntoTheNextCycleWhateverTheSwitchPoint) {
    for (const double periodSwitch : {0.0, 7 + Hours(6), 7 + Hours(2), 7 + Hours(12)}) {
        PlanFixture plans;
        TviewerDataRessource& resource = plans.build.Resource(QStringLiteral("R"));
        TviewerDataPeriode& plan =
            plans.build.ShiftPlan(QStringLiteral("N"), At(0, 0), At(28, 0), &resource);
        plans.build.Shift(plan, 2 + Hours(8), 2 + Hours(16));
        plans.build.Shift(plan, 6 + Hours(22), 7 + Hours(6));
        plan.PeriodSwitch = periodSwitch;
        const std::string name = "period switch " + std::to_string(periodSwitch);
        EXPECT_EQ(StateText(plan.StateAt(At(7, 6), false)), "14.01. 22:00 - 15.01. 06:00 aktiv")
            << name;
        EXPECT_EQ(StateText(plan.StateAt(At(7, 6), true)), "15.01. 06:00 - 17.01. 08:00 frei")
            << name;
        for (TDateTime before : {At(7, 7), At(9, 12), At(6, 12), At(7, 3)}) {
            TDateTime end = 0;
            resource.GetStatusByTime(before, end);
            EXPECT_EQ(Status(resource, At(7, 3)), Expected(true, At(7, 6)))
                << name << " after " << MillisecondText(before);
        }
    }
}

TEST_F(ResourceCalendarTest, OverlappingShiftsAreCutWithAWarning) {
    WarningCapture warnings;
    fixture.settings.config.ShiftAmount = 4;
    TviewerData data(
        fixture.settings.config); // its standard plan: four shifts of 8 hours from 06:00
    TviewerDataPeriode& standard = *data.Perioden->standardPeriode;
    EXPECT_EQ(StateText(standard.StateAt(At(0, 23), true)), "08.01. 22:00 - 09.01. 06:00 aktiv");
    EXPECT_EQ(StateText(standard.StateAt(At(1, 7), true)), "09.01. 06:00 - 09.01. 14:00 aktiv");
    // Friday's fourth shift runs into Saturday up to 14:00, Sunday stays free.
    EXPECT_EQ(StateText(standard.StateAt(At(5, 7), true)), "13.01. 06:00 - 13.01. 14:00 aktiv");
    EXPECT_EQ(StateText(standard.StateAt(At(5, 15), true)), "13.01. 14:00 - 15.01. 06:00 frei");
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"überschneidet"}));
    for (int index = 1; index < standard.Intervalls.Count(); ++index)
        EXPECT_LE(standard.Intervalls[index - 1]->EndTime,
                  standard.Intervalls[index]->StartTime + 1e-9);
}

// --- Capacity units -----------------------------------------------------------------------

TEST_F(ResourceCalendarTest, CapacityRecordsAndTheirCache) {
    WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    machine.Anzahl = 1;
    auto* capa = static_cast<TviewerDataCapa*>(machine.AnzahlListe.InsertNewElemForDay(At(1, 0)));
    capa->start = At(1, 6); // from the day's first shift on
    capa->Anzahl = 3;
    EXPECT_EQ(machine.GetQuantityForTime(At(1, 3)), 3);
    EXPECT_EQ(machine.GetQuantityForTime(At(1, 9)), 3);
    EXPECT_EQ(machine.GetEndOfCurrentQuantity(), At(2, 0));
    EXPECT_EQ(machine.GetQuantityForTime(At(5, 9)), 1); // Saturday: no shift, no record
    EXPECT_EQ(machine.GetQuantityForTime(At(1, 9)), 3);

    // The cached record is replaced and freed: the cache is not read again.
    static_cast<TviewerDataCapa*>(machine.AnzahlListe.InsertNewElemForDay(At(1, 0)))->Anzahl = 5;
    EXPECT_EQ(machine.GetQuantityForTime(At(1, 9)), 5);
    EXPECT_EQ(machine.GetEndOfCurrentQuantity(), At(2, 0));
    machine.ResetStatusPeriodBuffers(); // the kept record goes with the calendar buffers
    EXPECT_EQ(machine.GetEndOfCurrentQuantity(), 0);
}

TEST_F(ResourceCalendarTest, VolumeAsCapacityUnitsRoundsHalfToEven) {
    machine.capaType = TRessourceCapacityType::rctVolumeBased;
    machine.Anzahl = 7;
    machine.volumeAsMultiCapa = true;
    EXPECT_EQ(machine.GetQuantityForTime(At(1, 9)), 7); // no volume records
    const std::vector<std::pair<double, int>> volumes = {{2.5, 2}, {3.5, 4}, {2.4, 2}, {0, 0}};
    for (std::size_t day = 0; day < volumes.size(); ++day)
        static_cast<TviewerDataVolume*>(machine.Volumen.InsertNewElemForDay(At(int(day), 0)))
            ->volume = volumes[day].first;
    for (std::size_t day = 0; day < volumes.size(); ++day)
        EXPECT_EQ(machine.GetQuantityForTime(At(int(day), 12)), volumes[day].second) << day;
    EXPECT_EQ(machine.GetEndOfCurrentQuantity(), At(4, 0));
    machine.ResetStatusPeriodBuffers();
    EXPECT_EQ(machine.GetEndOfCurrentQuantity(), 0);
    EXPECT_EQ(machine.GetQuantityForTime(At(9, 12)), 7); // no record there
    machine.volumeAsMultiCapa = false;
    EXPECT_EQ(machine.GetQuantityForTime(At(0, 12)), 7);
}

// --- The working day ----------------------------------------------------------------------

TEST_F(ResourceCalendarTest, EarliestShiftStartOfADay) {
    WeekdayPlan(At(0, 0), At(7, 0), Hours(22), Hours(6));
    WeekdayPlan(At(8, 0), At(28, 0), Hours(14), Hours(22));
    EXPECT_EQ(machine.GetEarliestShiftStartForDay(At(1, 15)), At(1, 22));
    // Saturday's only work is Friday's night shift.
    EXPECT_EQ(machine.GetEarliestShiftStartForDay(At(5, 15)), 0);
    // Monday between the plans: the standard plan; Tuesday: the second plan from its start.
    EXPECT_EQ(machine.GetEarliestShiftStartForDay(At(7, 0)), At(7, 6));
    EXPECT_EQ(machine.GetEarliestShiftStartForDay(At(8, 0)), At(8, 14));
}

TEST_F(ResourceCalendarTest, LatestShiftEndOfADay) {
    TviewerDataPeriode& plan = WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    for (int day = 0; day < 5; ++day) {
        plan.Intervalls.CreateWorkingInterval(QStringLiteral("Spät"), day, Hours(16), Hours(24),
                                              100, false);
        plan.Intervalls.CreatePauseInterval(day, Hours(20), Hours(20.5), day + Hours(16));
    }
    TDateTime pause = -1;
    TDateTime active = -1;
    // The late shift ends at midnight and belongs to the day.
    EXPECT_EQ(machine.GetLatestShiftEndForDay(At(1, 9), 0, 0, 0, pause, active), At(2, 0));
    EXPECT_NEAR(active, Hours(15.5), 1e-9);
    EXPECT_EQ(pause, 0);
    // Looking back 4 hours from the end meets the pause, which lengthens the look back.
    machine.GetLatestShiftEndForDay(At(1, 9), Hours(-4), 0, 0, pause, active);
    EXPECT_NEAR(pause, Hours(0.5), 1e-9);
    machine.GetLatestShiftEndForDay(At(1, 9), 0, -10, 0, pause, active); // 1.55 h: no pause
    EXPECT_EQ(pause, 0);
    // A day from 12:00 to 12:00 ends with the late shift too.
    EXPECT_EQ(machine.GetLatestShiftEndForDay(At(1, 9), 0, 0, Hours(12), pause, active), At(2, 0));
    EXPECT_EQ(machine.GetLatestShiftEndForDay(At(5, 9), 0, 0, 0, pause, active), 0);

    // Lengthening the day's working time adds it after the shift that ends at midnight.
    machine.ZuAbSchlaege.ChangeZuAbschlagForDay(At(1, 0), Hours(1));
    ASSERT_EQ(machine.ZuAbSchlaege.Count(), 1);
    EXPECT_EQ(machine.ZuAbSchlaege[0]->from, At(2, 0));
}

TEST_F(ResourceCalendarTest, PauseTimeMetOnAWalk) {
    TviewerDataPeriode& plan = WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14));
    for (int day = 0; day < 5; ++day)
        plan.Intervalls.CreatePauseInterval(day, Hours(10), Hours(10.5), day + Hours(6));
    const std::vector<std::tuple<TDateTime, double, double>> walks = {
        {At(1, 8), Hours(4), Hours(0.5)},       // from 08:00 to 12:30
        {At(1, 8), Hours(1), 0},                // ends before the pause
        {At(1, 10, 15), Hours(1), Hours(0.25)}, // begins in the pause: its rest
        {At(1, 13), Hours(-4), Hours(-0.5)},
        {At(1, 10, 15), Hours(-1), Hours(-0.25)},
        {At(1, 8), Hours(48), Hours(1)},
        {At(1, 10, 15), 0, 0},
    };
    for (const auto& [start, duration, expected] : walks)
        EXPECT_NEAR(machine.GetPauseTime(start, duration), expected, 1e-9)
            << MillisecondText(start) << " " << duration * 24 << " h";
}

// --- Load in a window ---------------------------------------------------------------------

class BusyTimeTest : public ResourceCalendarTest {
protected:
    void SetUp() override { WeekdayPlan(At(-7, 0), At(28, 0), Hours(6), Hours(14)); }

    // An operation laid over the 06:00-14:00 shifts: setup, then processing.
    TviewerDataAG& Operation(TDateTime start, TDateTime end, double setupHours,
                             double processingHours, TviewerDataAuftrag& order) {
        TviewerDataAG& operation =
            fixture.build.Operation(QStringLiteral("AG%1").arg(++operations_), order, {&machine});
        operation.StartIst = start;
        operation.resultEndTime = end;
        operation.t_r = Hours(setupHours);
        operation.t_e = Hours(processingHours);
        return operation;
    }

    struct Load {
        double busy = 0;
        double setup = 0;
        double firm = 0;
        double offer = 0;
        double volume = 0;
    };

    Load BusyTime(TDateTime from, TDateTime till, int& startIndex) {
        Load load;
        load.busy = machine.CalcAnalysisBusyTime(from, till, load.setup, startIndex, load.volume,
                                                 load.firm, load.offer, *Config);
        return load;
    }

private:
    int operations_ = 0;
};

TEST_F(BusyTimeTest, ConsecutiveWindowsAddUpToTheWholeWindow) {
    TviewerDataAuftrag& firm = fixture.build.Order(QStringLiteral("A1"));
    TviewerDataAuftrag& offer = fixture.build.Order(QStringLiteral("A2"));
    offer.isOffer = true;
    TviewerDataAuftrag& proposal = fixture.build.Order(QStringLiteral("A3"));
    proposal.istBA = true;
    Operation(At(0, 6), At(0, 9), 1, 2, firm);
    Operation(At(0, 12), At(1, 10), 1, 5, offer); // setup 12-13, on to Tuesday 10:00
    Operation(At(1, 10), At(3, 8), 2, 12, proposal);
    Operation(At(3, 8), At(3, 13), 0, 5, firm);

    int index = -1;
    const Load whole = BusyTime(At(-1, 0), At(5, 0), index);
    EXPECT_NEAR(whole.busy, Hours(3 + 6 + 14 + 5), 1e-9);
    EXPECT_NEAR(whole.setup, Hours(4), 1e-9);
    EXPECT_NEAR(whole.firm, Hours(8), 1e-9);
    EXPECT_NEAR(whole.offer, Hours(6), 1e-9);
    EXPECT_EQ(index, 0);

    std::mt19937 random(7);
    for (int split = 0; split < 20; ++split) {
        std::vector<TDateTime> bounds = {At(-1, 0), At(5, 0)};
        for (int cut = 0; cut < 6; ++cut)
            bounds.push_back(At(0, 0) +
                             std::uniform_int_distribution<int>(0, 5 * 96)(random) / 96.0);
        std::sort(bounds.begin(), bounds.end());
        Load sum;
        int carried = -1;
        for (std::size_t window = 1; window < bounds.size(); ++window) {
            int fresh = -1;
            const Load part = BusyTime(bounds[window - 1], bounds[window], carried);
            EXPECT_NEAR(BusyTime(bounds[window - 1], bounds[window], fresh).busy, part.busy, 1e-12);
            sum.busy += part.busy;
            sum.setup += part.setup;
            sum.firm += part.firm;
            sum.offer += part.offer;
        }
        EXPECT_NEAR(sum.busy, whole.busy, 1e-9) << "split " << split;
        EXPECT_NEAR(sum.setup, whole.setup, 1e-9) << "split " << split;
        EXPECT_NEAR(sum.firm, whole.firm, 1e-9) << "split " << split;
        EXPECT_NEAR(sum.offer, whole.offer, 1e-9) << "split " << split;
    }
}

TEST_F(BusyTimeTest, RatesVolumesAndPersons) {
    const auto setShiftEfficiency = [&](double efficiency) {
        for (TTimeIntervall* shift : machine.Perioden[0]->Intervalls)
            shift->leistungsgrad = efficiency;
        machine.Perioden[0]->Intervalls.NoteIntervalsChanged();
    };
    TviewerDataAuftrag& order = fixture.build.Order(QStringLiteral("A1"));
    TviewerDataAG& slow = Operation(At(0, 6), At(0, 14), 0, 4, order);
    // At 50 % the 4 hours of work take the whole shift; the window holds half of it.
    setShiftEfficiency(50);
    slow.usedLeistungsgrad = 50;
    int index = -1;
    EXPECT_NEAR(BusyTime(At(0, 0), At(0, 10), index).busy, Hours(4), 1e-9);

    setShiftEfficiency(0);      // a working shift of 0 % counts at the last efficiency applied
    slow.usedLeistungsgrad = 0; // never divides
    const Load load = BusyTime(At(0, 0), At(0, 10), index = -1);
    EXPECT_TRUE(std::isfinite(load.busy));
    EXPECT_NEAR(load.busy, 0, 1e-9);
    setShiftEfficiency(100);

    machine.capaType = TRessourceCapacityType::rctVolumeBased;
    machine.volumeAsMultiCapa = true;
    slow.usedLeistungsgrad = 100;
    slow.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, 3);
    slow.resultEndTime = At(0, 10);
    const Load volume = BusyTime(At(0, 8), At(0, 12), index = -1);
    EXPECT_NEAR(volume.busy, Hours(2) * 3, 1e-9);
    EXPECT_EQ(volume.volume, 3);

    machine.capaType = TRessourceCapacityType::rctLimitedCapacity;
    machine.isPerson = true;
    slow.t_r = Hours(1);
    slow.resultEndTime = At(0, 11);
    auto setupAG = std::make_unique<TviewerDataSetupSubAG>();
    setupAG->SetupPersonResourceList.append(&machine);
    TviewerDataSetupSubAG& setupPart = *slow.EditSetupData().setupSubAGlist.Add(std::move(setupAG));
    EXPECT_NEAR(BusyTime(At(0, 0), At(1, 0), index = -1).busy, Hours(1), 1e-9);
    setupPart.SetupPersonResourceList.clear();
    EXPECT_NEAR(BusyTime(At(0, 0), At(1, 0), index = -1).busy, Hours(4), 1e-9);
}

// --- Redistribution -----------------------------------------------------------------------

// The lines of a redistribution: the change for each resource.
std::unique_ptr<TviewerDataRedistributeValueList>
Lines(std::initializer_list<std::pair<TviewerDataRessource*, double>> changes) {
    auto lines = std::make_unique<TviewerDataRedistributeValueList>();
    for (const auto& [resource, diff] : changes) {
        auto line = std::make_unique<TviewerDataRedistributeValue>();
        line->sourceRes = resource;
        line->Diff = diff;
        lines->Add(std::move(line));
    }
    return lines;
}

// The working time of the resource from the day's start over two days.
double WorkingTime(TviewerDataRessource& resource, TDateTime day) {
    double working = 0;
    for (TDateTime at = day; at < day + 2;) {
        TDateTime end = 0;
        const bool aktiv = resource.GetStatusByTime(at, end);
        end = std::min(end, day + 2);
        if (aktiv)
            working += end - at;
        at = end;
    }
    return working;
}

TEST_F(ResourceCalendarTest, RedistributedActiveTimeSumsToNoChange) {
    TviewerDataRessource& second = fixture.build.Resource(QStringLiteral("M2"));
    TviewerDataRessource& third = fixture.build.Resource(QStringLiteral("M3"));
    for (TviewerDataRessource* resource : {&machine, &second, &third})
        WeekdayPlan(At(0, 0), At(28, 0), Hours(6), Hours(14), {0, 1, 2, 3, 4}, resource);
    const auto lines = Lines({{&second, Hours(2)}, {&third, Hours(-3)}});
    const std::vector<TviewerDataRessource*> all = {&machine, &second, &third};
    std::vector<double> before;
    for (TviewerDataRessource* resource : all)
        before.push_back(WorkingTime(*resource, At(1, 0)));

    machine.RedistributeActiveTimeFrom(At(1, 11), *lines);
    const std::vector<double> expected = {Hours(1), Hours(2), Hours(-3)};
    double total = 0;
    for (std::size_t index = 0; index < all.size(); ++index) {
        const double change = WorkingTime(*all[index], At(1, 0)) - before[index];
        EXPECT_NEAR(change, expected[index], 1e-9) << all[index]->originalID.toStdString();
        total += change;
    }
    EXPECT_NEAR(total, 0, 1e-9);
}

TEST_F(ResourceCalendarTest, RedistributedVolume) {
    TviewerDataRessource& second = fixture.build.Resource(QStringLiteral("M2"));
    TviewerDataRessource& third = fixture.build.Resource(QStringLiteral("M3")); // no volume
    second.CreateStandardVolume(10);
    second.Volumen[0]->SetFigures({10, 80});
    machine.RedistributeVolumeFrom(At(1, 11), *Lines({{&second, 4.0}, {&third, 5.0}}));
    const TviewerDataVolume* moved = second.Volumen.GetVolumeByDate(At(1, 12));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->volume, 14);
    EXPECT_EQ(moved->leistungsgrad, 80);
    EXPECT_EQ(second.Volumen.GetVolumeByDate(At(2, 12))->volume, 10);
    EXPECT_TRUE(third.Volumen.IsEmpty());
    const TviewerDataVolume* own = machine.Volumen.GetVolumeByDate(At(1, 12));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->volume, -4);
    EXPECT_EQ(own->leistungsgrad, 100);
}

// --- Randomized: status against a minute-by-minute model ----------------------------------

constexpr int MinutesPerDay = 1440;
constexpr int ModelDays = 112; // 16 weeks from Epoch
constexpr int ModelMinutes = ModelDays * MinutesPerDay;
const TDateTime Epoch = EncodeDate(2024, 1, 1); // a Monday

TDateTime Minute(int minute) {
    return Epoch + minute / double(MinutesPerDay);
}

// Stretches in minutes: an interval from its cycle's start, an entry from Epoch.
struct ModelStretch {
    int from = 0;
    int till = 0;
    bool aktiv = false;
    bool pause = false;
};

struct ModelPlan {
    int validFrom = 0;
    int validTill = 0;
    int cycleDays = 7;
    int offsetDays = 0;
    double periodSwitch = 0;
    std::vector<ModelStretch> intervals;
};

struct ModelCalendar {
    std::vector<int> workdays; // standard plan, 1 = Monday
    int firstShift = 0;
    int shiftAmount = 0;
    int shiftLength = 0;
    std::vector<ModelPlan> plans;
    std::vector<ModelStretch> exceptions;
    std::vector<ModelStretch> factory;
};

// The calendar as a label per minute for each layer, and for each minute the next minute at
// which the label changes. The plans are laid out cycle by cycle, each cycle at validFrom plus
// a multiple of its length; the plan of a minute is the first in list order valid then, else
// the standard plan (weekly from a Monday).
class CalendarModel {
public:
    struct Status {
        bool aktiv = false;
        int end = 0; // ModelMinutes: beyond the model
    };

    explicit CalendarModel(const ModelCalendar& calendar) {
        std::vector<ModelStretch> standard;
        for (int weekday : calendar.workdays)
            for (int shift = 0; shift < calendar.shiftAmount; ++shift) {
                const int start = (weekday - 1) * MinutesPerDay + calendar.firstShift +
                                  shift * calendar.shiftLength;
                standard.push_back({start, start + calendar.shiftLength, true, false});
            }
        std::vector<std::vector<long long>> planLabels;
        std::vector<std::vector<char>> planActive;
        for (const ModelPlan& plan : calendar.plans)
            LayOut(plan.intervals, plan.validFrom, plan.cycleDays, planLabels, planActive);
        LayOut(standard, 0, 7, planLabels, planActive);

        plan_.assign(ModelMinutes, 0);
        active_.assign(ModelMinutes, 0);
        for (int minute = 0; minute < ModelMinutes; ++minute) {
            std::size_t governing = calendar.plans.size();
            for (std::size_t index = 0; index < calendar.plans.size(); ++index)
                if (calendar.plans[index].validFrom <= minute &&
                    minute < calendar.plans[index].validTill) {
                    governing = index;
                    break;
                }
            plan_[minute] =
                (static_cast<long long>(governing) << 40) + planLabels[governing][minute];
            active_[minute] = planActive[governing][minute];
        }
        exceptions_ = Entries(calendar.exceptions);
        factory_ = Entries(calendar.factory);
        exceptionEntries_ = calendar.exceptions;
        factoryEntries_ = calendar.factory;
        nextPlan_ = NextChange(plan_);
        nextException_ = NextChange(exceptions_);
        nextFactory_ = NextChange(factory_);
        nextWorkingFactory_.assign(ModelMinutes, ModelMinutes);
        for (const ModelStretch& entry : calendar.factory)
            for (int minute = std::max(0, entry.from - 1);
                 entry.aktiv && minute >= 0 && nextWorkingFactory_[minute] > entry.from; --minute)
                nextWorkingFactory_[minute] = entry.from;
    }

    Status At(int minute) const {
        if (exceptions_[minute] >= 0)
            return {exceptionEntries_[exceptions_[minute]].aktiv, nextException_[minute]};
        const int cut = nextException_[minute];
        if (factory_[minute] >= 0)
            return {factoryEntries_[factory_[minute]].aktiv, std::min(nextFactory_[minute], cut)};
        // Time off ends where the factory calendar's extra work begins; a shift does not end
        // where a holiday begins.
        const int planCut = active_[minute] ? cut : std::min(cut, nextWorkingFactory_[minute]);
        return {active_[minute] != 0, std::min(nextPlan_[minute], planCut)};
    }

    // The minutes at which some layer changes.
    std::vector<int> Changes(int from, int till) const {
        std::vector<int> changes;
        for (int minute = std::max(from, 1); minute < till; ++minute)
            if (plan_[minute] != plan_[minute - 1] ||
                exceptions_[minute] != exceptions_[minute - 1] ||
                factory_[minute] != factory_[minute - 1])
                changes.push_back(minute);
        return changes;
    }

    // The intervals of the governing plans that start from `from` to before `till`, as runs of
    // one label: [start, end) in minutes.
    std::vector<std::pair<int, int>> PlanIntervals(int from, int till) const {
        constexpr long long IntervalLabel = (1LL << 40) - 1;
        std::vector<std::pair<int, int>> intervals;
        for (int minute = from; minute < till; ++minute)
            if ((plan_[minute] & IntervalLabel) != 0 && plan_[minute] != plan_[minute - 1])
                intervals.emplace_back(minute, nextPlan_[minute]);
        return intervals;
    }

private:
    // Every cycle's instances of the intervals, labelled by cycle and interval; gaps 0.
    static void LayOut(const std::vector<ModelStretch>& intervals, int origin, int cycleDays,
                       std::vector<std::vector<long long>>& labels,
                       std::vector<std::vector<char>>& active) {
        std::vector<long long>& label = labels.emplace_back(ModelMinutes, 0);
        std::vector<char>& working = active.emplace_back(ModelMinutes, 0);
        const int cycle = cycleDays * MinutesPerDay;
        for (int n = (0 - origin) / cycle - 3; origin + n * cycle < ModelMinutes + cycle; ++n)
            for (std::size_t index = 0; index < intervals.size(); ++index) {
                const int base = origin + n * cycle;
                for (int minute = std::max(0, base + intervals[index].from);
                     minute < std::min(ModelMinutes, base + intervals[index].till); ++minute) {
                    label[minute] = (n + 1000LL) * 1000 + static_cast<long long>(index) + 1;
                    working[minute] = intervals[index].aktiv;
                }
            }
    }

    static std::vector<int> Entries(const std::vector<ModelStretch>& entries) {
        std::vector<int> holder(ModelMinutes, -1);
        for (std::size_t index = 0; index < entries.size(); ++index)
            for (int minute = std::max(0, entries[index].from);
                 minute < std::min(ModelMinutes, entries[index].till); ++minute)
                holder[minute] = static_cast<int>(index);
        return holder;
    }

    template <class T> static std::vector<int> NextChange(const std::vector<T>& labels) {
        std::vector<int> next(labels.size(), ModelMinutes);
        for (int minute = ModelMinutes - 2; minute >= 0; --minute)
            next[minute] = labels[minute + 1] != labels[minute] ? minute + 1 : next[minute + 1];
        return next;
    }

    std::vector<long long> plan_;
    std::vector<char> active_;
    std::vector<int> exceptions_;
    std::vector<int> factory_;
    std::vector<ModelStretch> exceptionEntries_;
    std::vector<ModelStretch> factoryEntries_;
    std::vector<int> nextPlan_;
    std::vector<int> nextException_;
    std::vector<int> nextFactory_;
    std::vector<int> nextWorkingFactory_; // start of the next active factory entry
};

class RandomCalendar {
public:
    explicit RandomCalendar(unsigned seed) : random_(seed) {}

    ModelCalendar Make() {
        ModelCalendar calendar;
        for (int weekday = 1; weekday <= 7; ++weekday)
            if (Chance(weekday <= 5 ? 0.85 : 0.2))
                calendar.workdays.push_back(weekday);
        calendar.shiftAmount = Between(1, 3);
        calendar.shiftLength = Between(2, MinutesPerDay / calendar.shiftAmount / 30) * 30;
        calendar.firstShift = Between(0, 47) * 30;
        int day = Between(5, 20);
        for (int plans = Between(0, 3); plans > 0; --plans) {
            ModelPlan plan = Plan(day);
            day = plan.validTill / MinutesPerDay + Between(-6, 12);
            calendar.plans.push_back(std::move(plan));
        }
        calendar.exceptions = Entries(Between(0, 16), 0.5, false);
        calendar.factory = Entries(Between(0, 8), 0.25, true);
        return calendar;
    }

private:
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    ModelPlan Plan(int startDay) {
        ModelPlan plan;
        plan.validFrom = startDay * MinutesPerDay + (Chance(0.2) ? Between(1, 1439) : 0);
        plan.validTill =
            plan.validFrom + Between(3, 40) * MinutesPerDay + (Chance(0.4) ? Between(1, 1439) : 0);
        plan.cycleDays = Chance(0.6) ? 7 : (Chance(0.6) ? 14 : Between(2, 10));
        plan.offsetDays = plan.cycleDays == 7 ? (plan.validFrom / MinutesPerDay) % 7 : 0;
        const int cycle = plan.cycleDays * MinutesPerDay;
        const int cycleEnd = cycle - plan.offsetDays * MinutesPerDay;
        // Stretches one after another from the first on: shifts, pauses between two parts of a
        // shift, inactive stretches; the last may run past the cycle's end, but not into the
        // next cycle's first stretch.
        int at = -plan.offsetDays * MinutesPerDay + Between(0, 96) * 15;
        const int firstStart = at;
        while (at < cycleEnd) {
            const int length = Between(2, 48) * 15;
            const int till = std::min(at + length, firstStart + cycle);
            if (till <= at)
                break;
            const bool aktiv = Chance(0.8);
            plan.intervals.push_back({at, till, aktiv, false});
            at = till;
            if (aktiv && Chance(0.3) && at + 60 < firstStart + cycle) {
                plan.intervals.push_back({at, at + 30, false, true});
                at += 30;
                const int rest = std::min(at + Between(1, 16) * 15, firstStart + cycle);
                plan.intervals.push_back({at, rest, true, false});
                at = rest;
            }
            // A gap of hours or of days (a weekend); none: the next stretch follows at once.
            if (!Chance(0.3))
                at += Chance(0.15) ? Between(1, 3) * MinutesPerDay : Between(1, 48) * 30;
        }
        const int lastEnd = plan.intervals.back().till;
        switch (Between(0, 3)) {
        case 0:
            plan.periodSwitch = 0;
            break;
        case 1:
            plan.periodSwitch = (cycle + firstStart) / double(MinutesPerDay);
            break;
        case 2:
            plan.periodSwitch = std::max(lastEnd, cycle) / double(MinutesPerDay);
            break;
        default:
            plan.periodSwitch = plan.cycleDays + Between(0, 24) / 24.0;
        }
        return plan;
    }

    // Entries one after another, some touching, over weeks 1 to 13.
    std::vector<ModelStretch> Entries(int count, double activeShare, bool wholeDays) {
        std::vector<ModelStretch> entries;
        int at = 7 * MinutesPerDay + Between(0, 7 * 96) * 15;
        for (; count > 0 && at < 13 * 7 * MinutesPerDay; --count) {
            if (wholeDays && Chance(0.7))
                at = (at / MinutesPerDay + 1) * MinutesPerDay;
            const int length =
                wholeDays && Chance(0.7) ? Between(1, 3) * MinutesPerDay : Between(2, 3 * 96) * 15;
            entries.push_back({at, at + length, Chance(activeShare), false});
            at += length + (Chance(0.2) ? 0 : Between(1, 10 * 96) * 15);
        }
        return entries;
    }

    std::mt19937 random_;
};

// The calendar in the data model: the resource's plans and exceptions, the factory calendar,
// and a data set whose standard plan the settings give.
struct ModelPlanFixture {
    explicit ModelPlanFixture(const ModelCalendar& calendar) {
        settings.config.StandardWorkdays = TWeekend();
        for (int weekday : calendar.workdays)
            settings.config.StandardWorkdays.set(static_cast<std::size_t>(weekday));
        settings.config.FirstShift = calendar.firstShift / double(MinutesPerDay);
        settings.config.ShiftAmount = calendar.shiftAmount;
        settings.config.ShiftLength = calendar.shiftLength / double(MinutesPerDay);
        data = std::make_unique<TviewerData>(settings.config);
        TPlanBuilder build(*data);
        resource = &build.Resource(QStringLiteral("M"));
        for (const ModelPlan& spec : calendar.plans) {
            TviewerDataPeriode& plan = build.ShiftPlan(
                QStringLiteral("P%1").arg(resource->Perioden.Count()), Minute(spec.validFrom),
                Minute(spec.validTill), resource, spec.cycleDays);
            plan.offsetDays = spec.offsetDays;
            plan.PeriodSwitch = spec.periodSwitch;
            for (const ModelStretch& stretch : spec.intervals) {
                TTimeIntervall interval;
                interval.StartTime = stretch.from / double(MinutesPerDay);
                interval.EndTime = stretch.till / double(MinutesPerDay);
                interval.aktiv = stretch.aktiv;
                interval.leistungsgrad = stretch.aktiv ? 100 : 0;
                interval.PauseType =
                    stretch.pause ? TviewerPauseType::vptMiddle : TviewerPauseType::vptNone;
                plan.Intervalls.Add(std::move(interval));
            }
        }
        // Appended out of time order: the lists sort themselves before the first search.
        for (auto entry = calendar.exceptions.rbegin(); entry != calendar.exceptions.rend();
             ++entry)
            build.Exception(Minute(entry->from), Minute(entry->till), entry->aktiv, resource);
        for (const ModelStretch& entry : calendar.factory)
            build.Exception(Minute(entry.from), Minute(entry.till), entry.aktiv);
    }

    FixedClock clock{Today};
    TestSettings settings;
    std::unique_ptr<TviewerData> data;
    TviewerDataRessource* resource = nullptr;
};

std::string DescribeCalendar(const ModelCalendar& calendar) {
    std::ostringstream text;
    text << "standard plan from " << calendar.firstShift << " min, " << calendar.shiftAmount
         << " x " << calendar.shiftLength << " min\n";
    for (const ModelPlan& plan : calendar.plans) {
        text << "plan " << MillisecondText(Minute(plan.validFrom)) << " - "
             << MillisecondText(Minute(plan.validTill)) << ", " << plan.cycleDays
             << " days, offset " << plan.offsetDays << ", period switch " << plan.periodSwitch
             << ":";
        for (const ModelStretch& stretch : plan.intervals)
            text << " " << stretch.from << "-" << stretch.till
                 << (stretch.aktiv ? "a" : (stretch.pause ? "p" : "f"));
        text << "\n";
    }
    for (const auto* entries : {&calendar.exceptions, &calendar.factory}) {
        text << (entries == &calendar.exceptions ? "exceptions:" : "factory calendar:");
        for (const ModelStretch& entry : *entries)
            text << " " << MillisecondText(Minute(entry.from)) << "-"
                 << MillisecondText(Minute(entry.till)) << (entry.aktiv ? "a" : "f");
        text << "\n";
    }
    return text.str();
}

TEST(ResourceCalendarModel, StatusMatchesAMinuteModelInAnyOrder) {
    constexpr int QueryFrom = 14 * MinutesPerDay;
    constexpr int QueryTill = 84 * MinutesPerDay;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const ModelCalendar calendar = RandomCalendar(seed).Make();
        const CalendarModel model(calendar);
        ModelPlanFixture fixture(calendar);

        std::mt19937 random(seed);
        std::vector<int> queries = model.Changes(QueryFrom, QueryTill);
        for (int count = 0; count < 600; ++count)
            queries.push_back(std::uniform_int_distribution<int>(QueryFrom, QueryTill)(random));
        std::sort(queries.begin(), queries.end());
        std::vector<int> descending(queries.rbegin(), queries.rend());
        std::vector<int> shuffled = queries;
        std::shuffle(shuffled.begin(), shuffled.end(), random);

        int mismatches = 0;
        for (const auto& [order, minutes] : {std::pair{"ascending", &queries},
                                             {"descending", &descending},
                                             {"shuffled", &shuffled}}) {
            for (int minute : *minutes) {
                TDateTime end = 0;
                const bool aktiv = fixture.resource->GetStatusByTime(Minute(minute), end);
                const CalendarModel::Status expected = model.At(minute);
                const bool endMatches =
                    expected.end < ModelMinutes
                        ? CompareDateTimeMillisecond(end, Minute(expected.end)) == 0
                        : end >= Minute(ModelMinutes) - OneMillisecond;
                if (aktiv == expected.aktiv && endMatches)
                    continue;
                ADD_FAILURE() << "seed " << seed << ", " << order << ", at "
                              << MillisecondText(Minute(minute)) << ": " << Expected(aktiv, end)
                              << ", expected " << Expected(expected.aktiv, Minute(expected.end))
                              << "\n"
                              << DescribeCalendar(calendar);
                if (++mismatches == 3)
                    break;
            }
            if (mismatches >= 3)
                break;
        }
    }
}

// The walk over the intervals that applies the ERP calendar meets the same intervals as the
// status: every interval of the governing plans, each cut to where its plan governs.
TEST(ResourceCalendarModel, WalkMeetsTheIntervalsOfTheMinuteModel) {
    constexpr int WalkFrom = 14 * MinutesPerDay;
    constexpr int WalkTill = 84 * MinutesPerDay;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const ModelCalendar calendar = RandomCalendar(seed).Make();
        const CalendarModel model(calendar);
        ModelPlanFixture fixture(calendar);

        std::vector<std::pair<int, int>> walked;
        TviewerRunThrough walk;
        TviewerDataPeriodeList::InitRunThrough(walk);
        walk.currStopTime = Minute(WalkFrom);
        // Bounded, so that a walk that stalls fails instead of hanging.
        for (int step = 0; step < 5000 && walk.currStartTime < Minute(WalkTill); ++step) {
            fixture.resource->Perioden.RunThroughIntervals(false, walk, false);
            const int start =
                static_cast<int>(std::lround((walk.currStartTime - Epoch) * MinutesPerDay));
            const int stop =
                static_cast<int>(std::lround((walk.currStopTime - Epoch) * MinutesPerDay));
            if (walk.currIntervall && start >= WalkFrom && start < WalkTill)
                walked.emplace_back(start, stop);
        }
        const std::vector<std::pair<int, int>> expected = model.PlanIntervals(WalkFrom, WalkTill);
        const auto [mismatch, expectedAt] =
            std::mismatch(walked.begin(), walked.end(), expected.begin(), expected.end());
        if (mismatch == walked.end() && expectedAt == expected.end())
            continue;
        const auto describe = [](const auto& at, const auto& end) {
            return at == end ? std::string("none")
                             : MillisecondText(Minute(at->first)) + " - " +
                                   MillisecondText(Minute(at->second));
        };
        ADD_FAILURE() << "seed " << seed << ": interval " << describe(mismatch, walked.end())
                      << ", expected " << describe(expectedAt, expected.end()) << "\n"
                      << DescribeCalendar(calendar);
    }
}

} // namespace
