// An operation laid over its resource's calendar: forward from its start, backward to a given
// end, and as a net working-time query; the follow-on times; and a randomized check that the
// forward and the backward layout of the same work agree.
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/formatSettings.h"
#include "support/operationTimingFixture.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A row gives the wanted start and the work in hours, then what the layout must make of them.
// `start` is what is asked for and `startIst` what the operation holds afterwards; they differ
// where free time in front is cut off. `efficiency` is a percentage written to the machine, so it
// has no bearing on a row laid without a resource.
struct ForwardCase {
    const char* name;
    TDateTime start;
    double setupHours, processingHours, efficiency;
    bool ratioSetup, removeInactive;
    TDateTime startIst, setupEnd, end;
    // The default lets the rows that use the machine leave this field out.
    bool withoutResource = false; // laid on the standard plan
};

// The layout walks the calendar from the start and spends the work only in working time. The 8 h
// at 50 % need 16 h: Monday 06:00 to 22:00 holds 15.75 h because of the quarter-hour pause, so the
// last 15 minutes fall on Tuesday, to 06:15.
TEST_F(OperationTimingTest, ForwardLayouts) {
    // In the exception row, 2 h are worked on Tuesday until 22:00 and 2 h on Wednesday from 06:00.
    // From Wednesday 13:00, 1 h fits before 14:00 and the other two follow on Thursday. At 150 %
    // one hour takes 40 minutes. Without a resource, 4 h run to Tuesday midnight and 8 h from
    // Thursday 00:00, with the holiday between them.
    const ForwardCase cases[] = {
        {"start in the pause, leading free time removed", At(0, 10, 5), 0, 1, 100, false, true,
         At(0, 10, 15), At(0, 10, 15), At(0, 11, 15)},
        {"start in the pause, kept", At(0, 10, 5), 0, 1, 100, false, false, At(0, 10, 5),
         At(0, 10, 5), At(0, 11, 15)},
        {"8 h at 50 % cover 16 working hours", At(0, 6), 0, 8, 50, false, true, At(0, 6), At(0, 6),
         At(1, 6, 15)},
        {"setup at full rate without simOpRatioSetup", At(0, 11), 2, 1, 50, false, true, At(0, 11),
         At(0, 13), At(0, 15)},
        {"setup stretched with simOpRatioSetup", At(0, 11), 2, 1, 50, true, true, At(0, 11),
         At(0, 15), At(0, 17)},
        {"no work", At(0, 11), 0, 0, 100, false, true, At(0, 11), At(0, 11), At(0, 11)},
        {"exception overrides the holiday", At(1, 20), 0, 4, 100, false, true, At(1, 20), At(1, 20),
         At(2, 8)},
        {"holiday interrupts after the exception", At(2, 13), 0, 3, 100, false, true, At(2, 13),
         At(2, 13), At(3, 8)},
        {"exception without efficiency over the factory's 150 %", At(12, 8), 0, 1, 100, false, true,
         At(12, 8), At(12, 8), At(12, 8, 40)},
        {"the factory holiday holds without resource", At(1, 20), 0, 12, 100, false, true,
         At(1, 20), At(1, 20), At(3, 8), true},
    };
    TviewerDataAG& unassigned = fixture.build.Operation(QStringLiteral("AG2"), order, {});
    for (const ForwardCase& c : cases) {
        // Both settings and the machine's efficiency outlive a turn of the loop, so each row
        // writes all three, even where its value is the usual one.
        fixture.settings.config.simOpRatioSetup = c.ratioSetup;
        fixture.settings.config.simRemoveInactiveBeginEnd = c.removeInactive;
        machine.Leistungsgrad = c.efficiency;
        TviewerDataAG& laid = c.withoutResource ? unassigned : operation;
        laid.t_r = Hours(c.setupHours);
        laid.t_e = Hours(c.processingHours);
        // The end is checked twice below, as the returned value and as the operation's own field,
        // because callers may use either.
        const TDateTime result = Lay(laid, c.start);
        EXPECT_EQ(Text(laid.StartIst), Text(c.startIst)) << c.name;
        EXPECT_EQ(Text(laid.resultSetupEndTime()), Text(c.setupEnd)) << c.name;
        EXPECT_EQ(Text(laid.resultEndTime), Text(c.end)) << c.name;
        EXPECT_EQ(Text(result), Text(c.end)) << c.name;
        // Compares two truth values: the list of positions is empty exactly when there is neither
        // setup nor processing. An operation without work still gets its start, setup end and end,
        // all at the same instant.
        EXPECT_EQ(laid.Positions.Count() == 0, c.setupHours + c.processingHours == 0) << c.name;
    }
}

// A position holds one activity and one phase. The hour of setup is therefore cut from the
// processing at 13:00 although work goes on, and the night from 14:00 to 06:00 becomes a free
// position of its own between the two parts of the processing. In the text `a` is active, `f` free
// and `R` setup.
TEST_F(OperationTimingTest, PositionsOfAForwardLayout) {
    operation.t_r = Hours(1);
    operation.t_e = Hours(3);
    LayForward(At(2, 12));
    EXPECT_EQ(PositionsText(operation), "10.01. 12:00:00-10.01. 13:00:00 aR | "
                                        "10.01. 13:00:00-10.01. 14:00:00 a | "
                                        "10.01. 14:00:00-11.01. 06:00:00 f | "
                                        "11.01. 06:00:00-11.01. 08:00:00 a");
    // Once laid, the operation has Thursday 08:00, the end of its last position, in `StopSoll` as
    // well.
    EXPECT_EQ(Text(operation.StopSoll), Text(At(3, 8)));
}

// Where only the shift plan holds (Monday and Tuesday), every position of a layout is a run of
// the plan's state records (CreateZuAbschlagFromIntervall) of its activity, the pause's own
// included; a position ends where a record ends, unless the setup ends there or the work runs
// out.
TEST_F(OperationTimingTest, PositionsAreRunsOfThePlansStateRecords) {
    TviewerDataPeriode& plan = *machine.Perioden[0];
    // The rows start in a shift, in the pause, shortly before the night and after the late shift.
    // The longest work, 20 h from Monday 09:00, spends 12.75 h on Monday and ends on Tuesday at
    // 13:30; the 10 h from 21:00 end at 15:15. None reaches Wednesday, where the exception and the
    // holiday would cut positions that the plan alone does not explain.
    const struct {
        TDateTime start;
        double setupHours, processingHours;
    } cases[] = {{At(0, 9), 0, 20}, {At(0, 10, 5), 1, 3}, {At(0, 21), 2, 8}, {At(0, 23), 0, 1}};
    for (const auto& c : cases) {
        operation.t_r = Hours(c.setupHours);
        operation.t_e = Hours(c.processingHours);
        LayForward(c.start);
        SCOPED_TRACE(PositionsText(operation));
        const int count = operation.Positions.Count();
        // Without a position the loop below would check nothing and the test would pass, so an
        // empty layout stops it here.
        ASSERT_GT(count, 0);
        for (int index = 0; index < count; ++index) {
            const TviewerDataAGPosition* position = operation.Positions[index];
            // The record is the stretch of the plan around the position's left end. That end may
            // lie inside the record, as with a start at 09:00, so only the record's state and its
            // `till` are compared, not its `from`.
            std::unique_ptr<TviewerDataZuAbschlag> record =
                plan.CreateZuAbschlagFromIntervall(position->leftTime, true, false);
            EXPECT_EQ(record->pause, position->pause) << Text(position->leftTime);
            // Goes through the plan record by record until one reaches the position's right end.
            // Each record passed on the way must have the position's activity, otherwise the
            // layout has merged working and free time. The comparison allows for rounding, so that
            // a `till` that is the right end but for a fraction of a millisecond does not lead
            // into the next record.
            while (BeforeMillisecond(record->till, position->rightTime)) {
                EXPECT_EQ(record->aktiv, position->active) << Text(record->from);
                // The argument is read before the assignment frees the old record, so `till` is
                // still valid here.
                record = plan.CreateZuAbschlagFromIntervall(record->till, true, false);
            }
            // The loop leaves out the record that reaches the right end; it is checked here.
            EXPECT_EQ(record->aktiv, position->active) << Text(record->from);
            // If the next position is of the same phase, only the calendar can have caused the
            // cut, so it must lie on the end of a record. At a change from setup to processing,
            // and after the last position, the cut comes from the work and may lie anywhere in a
            // record.
            const bool phaseGoesOn =
                index + 1 < count && operation.Positions[index + 1]->setUp == position->setUp;
            if (phaseGoesOn) {
                EXPECT_EQ(Text(record->till), Text(position->rightTime));
            }
        }
    }
}

// The setup ending short of the pause: a millisecond or more short, the processing follows it
// in the shift until the pause; less than that, the instant reads as the pause (as every
// calendar read a millisecond from a bound does), so the processing starts after it.
TEST_F(OperationTimingTest, AnEndOfSetupJustShortOfThePauseReadsAsTheCalendarDoes) {
    // Both distances are in milliseconds: how far the setup ends before 10:00, and how far the
    // whole operation then ends before 11:15. `kinds` lists the positions in order, with `R` for
    // setup and `P` for the pause.
    struct Case {
        double millisShort;
        const char* kinds;
        double endMillisShort;
    };
    // With 2 ms to spare, 2 ms of processing are done before the pause and the end moves forward
    // to 11:14:59.998. With 0.5 ms nothing is done before the pause: the full hour starts at 10:15
    // and ends at 11:15, so the half millisecond is not gained.
    const Case cases[] = {
        {2, "aR a fP a", 2}, {1.5, "aR a fP a", 1.5}, {0.5, "aR fP a", 0}, {0, "aR fP a", 0}};
    for (const Case& c : cases) {
        operation.t_r = Hours(4) - c.millisShort * OneMillisecond;
        operation.t_e = Hours(1);
        const TDateTime end = LayForward(At(0, 6));
        std::string kinds;
        for (const TviewerDataAGPosition* p : operation.Positions)
            kinds += std::string(kinds.empty() ? "" : " ") + (p->active ? "a" : "f") +
                     (p->setUp ? "R" : "") + (p->pause ? "P" : "");
        EXPECT_EQ(kinds, c.kinds) << c.millisShort << " ms short";
        // A tenth of a millisecond is fine enough to tell the rows apart; a comparison of texts in
        // whole seconds would not show the difference.
        EXPECT_NEAR(end, At(0, 11, 15) - c.endMillisShort * OneMillisecond, OneMillisecond / 10)
            << c.millisShort << " ms short";
    }
}

// A layout again writes over the records of the one before: a shorter one leaves none of
// them behind and a longer one adds what it needs.
TEST_F(OperationTimingTest, LayingAgainReplacesEveryPosition) {
    const std::string fourStretches = "10.01. 12:00:00-10.01. 13:00:00 aR | "
                                      "10.01. 13:00:00-10.01. 14:00:00 a | "
                                      "10.01. 14:00:00-11.01. 06:00:00 f | "
                                      "11.01. 06:00:00-11.01. 08:00:00 a";
    operation.t_r = Hours(1);
    operation.t_e = Hours(3);
    LayForward(At(2, 12));
    // One hour without setup fits before 14:00, so four positions shrink to one. The third layout
    // then has to grow the list again and must give the same text as the first, with no flag or
    // time left over from the short one.
    operation.t_r = 0;
    operation.t_e = Hours(1);
    LayForward(At(2, 12));
    EXPECT_EQ(PositionsText(operation), "10.01. 12:00:00-10.01. 13:00:00 a");
    operation.t_r = Hours(1);
    operation.t_e = Hours(3);
    LayForward(At(2, 12));
    EXPECT_EQ(PositionsText(operation), fourStretches);
}

// The work is laid back from the stop, the processing first and the setup before it. From Tuesday
// 07:00, 2 h of processing take the hour since 06:00 and Monday 21:00 to 22:00; an hour of setup
// goes before that, from 20:00. Across the pause, 15 minutes lie after 10:15 and 45 before 10:00,
// which gives 09:15.
TEST_F(OperationTimingTest, BackwardLayouts) {
    struct Case {
        TDateTime stop;
        double setupHours, processingHours;
        TDateTime startIst, setupEnd;
        bool withoutResource = false; // laid on the standard plan
    };
    const Case cases[] = {
        {At(1, 7), 0, 2, At(0, 21), At(0, 21)},
        {At(1, 7), 1, 2, At(0, 20), At(0, 21)},
        {At(0, 10, 30), 0, 1, At(0, 9, 15), At(0, 9, 15)}, // across the pause
        {At(3, 7), 0, 2, At(2, 13), At(2, 13)},            // holiday, then the exception
        {At(0, 11), 0, 0, At(0, 11), At(0, 11)},
        {At(0, 22), 1, 0, At(0, 21), At(0, 22)}, // setup alone ends at the stop
        // An exception without efficiency over the factory's 150 %.
        {At(12, 10), 0, 1, At(12, 9, 20), At(12, 9, 20)},
        {At(3, 8), 0, 12, At(1, 20), At(1, 20), true}, // the factory holiday, without resource
    };
    TviewerDataAG& unassigned = fixture.build.Operation(QStringLiteral("AG2"), order, {});
    for (const Case& c : cases) {
        TviewerDataAG& laid = c.withoutResource ? unassigned : operation;
        laid.t_r = Hours(c.setupHours);
        laid.t_e = Hours(c.processingHours);
        // The first argument chooses the direction. An instant lays backward to it and returns the
        // start; 0, as in the random test below, lays forward from `StartIst` and returns the end.
        const TDateTime result =
            laid.PreparePositionList(c.stop, TviewerLayoutOptions::FromSettings(*Config));
        EXPECT_EQ(Text(result), Text(c.startIst)) << Text(c.stop);
        EXPECT_EQ(Text(laid.StartIst), Text(c.startIst)) << Text(c.stop);
        EXPECT_EQ(Text(laid.resultSetupEndTime()), Text(c.setupEnd)) << Text(c.stop);
        EXPECT_EQ(Text(laid.resultEndTime), Text(c.stop)) << Text(c.stop);
    }
}

// Options given with the call take the place of the settings for that call only.
TEST_F(OperationTimingTest, OptionsPerCallOverrideTheSettings) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Null leaves the
        // options as the settings give them.
        void (*choose)(TviewerLayoutOptions&);
        TDateTime startIst, setupEnd, end;
    };
    // At 50 % the hour of processing takes two, while the 2 h of setup stay 2 h unless
    // `ratioSetup` is on, when they take four: 10:15 to 14:15, then to 16:15. Keeping the free
    // start changes only `StartIst`, since work still begins after the pause. The fixed operation
    // works from 10:05 without a break, yet still at 50 %.
    const Case cases[] = {
        {"as the settings say", nullptr, At(0, 10, 15), At(0, 12, 15), At(0, 14, 15)},
        {"setup at the efficiency", [](TviewerLayoutOptions& o) { o.ratioSetup = true; },
         At(0, 10, 15), At(0, 14, 15), At(0, 16, 15)},
        {"free start kept", [](TviewerLayoutOptions& o) { o.removeInactiveBeginEnd = false; },
         At(0, 10, 5), At(0, 12, 15), At(0, 14, 15)},
        {"fixed operation through the pause",
         [](TviewerLayoutOptions& o) { o.fixShiftIgnore = TviewerFixShiftIgnore::fsiAG; },
         At(0, 10, 5), At(0, 12, 5), At(0, 14, 5)},
    };
    machine.Leistungsgrad = 50;
    // Fixed in all rows, so the first three also show that the flag alone does not take an
    // operation through the pause; the option is needed too.
    operation.Fixiert = true;
    operation.t_r = Hours(2);
    operation.t_e = Hours(1);
    for (const Case& c : cases) {
        TviewerLayoutArgs args;
        args.Ressource = &machine;
        // Read from the settings anew in each turn, so that what one row chose does not reach the
        // next.
        args.options = TviewerLayoutOptions::FromSettings(*Config);
        if (c.choose)
            c.choose(args.options);
        // The layout before may have moved the start to 10:15, so it is put back into the pause
        // each time.
        operation.StartIst = At(0, 10, 5); // in the pause
        EXPECT_EQ(Text(operation.PreparePositionList(args)), Text(c.end)) << c.name;
        EXPECT_EQ(Text(operation.StartIst), Text(c.startIst)) << c.name;
        EXPECT_EQ(Text(operation.resultSetupEndTime()), Text(c.setupEnd)) << c.name;
    }
}

// Sums the working time between two instants, weighted by efficiency only on request: 11:00 to
// 13:00 gives 1 h at 50 %, while Tuesday 21:00 to Thursday 07:00 gives 1 + 8 + 1 = 10 h
// unweighted. On day 12 the factory's 150 % counts and not the machine's 50 %, so one hour gives
// 1.5.
TEST_F(OperationTimingTest, NetModeSumsWorkingTimeOnly) {
    struct Case {
        TDateTime from, till;
        bool useEfficiency;
        double hours;
        bool withoutResource = false; // on the standard plan
    };
    const Case cases[] = {
        {At(0, 9), At(0, 11), false, 1.75}, // the pause does not count
        {At(0, 11), At(0, 13), true, 1},    // at 50 %
        {At(1, 21), At(3, 7), false, 10},   // Tuesday late, Wednesday's exception, Thursday
        {At(0, 11), At(0, 11), false, 0},
        {At(12, 8), At(12, 9), true, 1.5}, // an exception without efficiency in the factory's 150 %
        {At(1, 20), At(3, 8), false, 12, true}, // the factory holiday holds without resource
    };
    machine.Leistungsgrad = 50;
    // A real layout comes first, so that the check at the end compares against a list that is not
    // empty.
    operation.t_e = Hours(1);
    LayForward(At(0, 6));
    const std::string laid = PositionsText(operation);
    for (const Case& c : cases) {
        TviewerLayoutArgs args;
        args.Ressource = c.withoutResource ? nullptr : &machine;
        args.calcNettoStart = c.from;
        args.calcNettoStop = c.till;
        args.calcUseLeistungsgrad = c.useEfficiency;
        // The result is in days, hence the factor of 24.
        EXPECT_NEAR(operation.CalcPositionList(args) * 24, c.hours, 1e-6) << Text(c.from);
    }
    EXPECT_EQ(PositionsText(operation), laid); // a query leaves the positions alone
}

// The setup runs at full rate from 21:00 to 22:00, and the 2 h of processing take 4 h at 50 %, to
// 02:00. The end of the shift at 22:00 adds no free position, so only the setup and the processing
// remain. Ignoring shifts does not switch the efficiency off.
TEST_F(OperationTimingTest, IgnoringShiftsRunsStraightThrough) {
    operation.ignoreShifts = true;
    machine.Leistungsgrad = 50;
    operation.t_r = Hours(1);
    operation.t_e = Hours(2);
    EXPECT_EQ(Text(LayForward(At(0, 21))), Text(At(1, 2)));
    EXPECT_EQ(Text(operation.resultSetupEndTime()), Text(At(0, 22)));
    EXPECT_EQ(operation.Positions.Count(), 2);
}

TEST_F(OperationTimingTest, TransportLayAndTearDownFollowTheEnd) {
    operation.t_e = Hours(1);
    // The 10 h are the whole of lay and transport time. The 2 h set next are the lay part, counted
    // in plain time, which leaves 8 h of transport counted in shifts.
    operation.TransportLiegezeit = Hours(10);
    operation.SetSeldom(&TviewerDataAGSeldom::TLAnteilLiegezeit, Hours(2));
    operation.ZeitmodusLiegezeit = TviewerCalcTimeMode::vctCalendar;
    operation.ZeitmodusTransportzeit = TviewerCalcTimeMode::vctShift;
    operation.SetSeldom(&TviewerDataAGSeldom::Abruestzeit, Hours(1));
    LayForward(At(0, 20));                                           // ends 21:00
    // From Tuesday 06:00 the 8 h pass the pause and so end at 14:15.
    EXPECT_EQ(Text(operation.resultEndTimeTL), Text(At(1, 14, 15))); // 23:00, 8 working hours
    EXPECT_EQ(Text(operation.resultEndTimeTD), Text(At(0, 22)));     // on the shift
    // Back 8 working hours to Tuesday 06:00 (as late as possible), then 2 h.
    EXPECT_EQ(Text(operation.CalcStartOfTL(0, nullptr, Layout())), Text(At(1, 4)));
    // Three hours from 21:00 are one until 22:00 and two from 06:00 on Tuesday. No resource is
    // passed, so the operation's own machine supplies the shifts in both directions.
    operation.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, Hours(3));
    operation.ZeitmodusWartezeit = TviewerCalcTimeMode::vctShift;
    EXPECT_EQ(Text(operation.CalcEndOfWaitTime(At(0, 21), nullptr, Layout())), Text(At(1, 8)));
    EXPECT_EQ(Text(operation.CalcStartOfWaitTime(At(1, 8), nullptr, Layout())), Text(At(0, 21)));
}

// Only the shift mode counts the waiting time on a calendar: the given resource's, else the
// operation's main resource; without either, and in the other modes, it is plain time.
TEST_F(OperationTimingTest, WaitingTimeCountsOnAResourceOnlyInShiftMode) {
    struct Case {
        const char* name;
        TviewerCalcTimeMode mode;
        bool assigned;     // the operation has the machine as its main resource
        bool machineGiven; // the machine is passed as the resource to use
        TDateTime end;     // of 3 h from 21:00
    };
    // In plain time 3 h from 21:00 reach midnight, written as Tuesday 00:00; on the shifts they
    // reach Tuesday 08:00. The last row has the machine both assigned and passed, and still gets
    // plain time.
    const Case cases[] = {
        {"shift, given resource", TviewerCalcTimeMode::vctShift, false, true, At(1, 8)},
        {"shift, main resource", TviewerCalcTimeMode::vctShift, true, false, At(1, 8)},
        {"shift without resource", TviewerCalcTimeMode::vctShift, false, false, At(1, 0)},
        {"calendar ignores the resource", TviewerCalcTimeMode::vctCalendar, true, true, At(1, 0)},
    };
    TviewerDataAG& unassigned = fixture.build.Operation(QStringLiteral("AG2"), order, {});
    for (const Case& c : cases) {
        TviewerDataAG& waiting = c.assigned ? operation : unassigned;
        TviewerDataRessource* given = c.machineGiven ? &machine : nullptr;
        waiting.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, Hours(3));
        waiting.ZeitmodusWartezeit = c.mode;
        EXPECT_EQ(Text(waiting.CalcEndOfWaitTime(At(0, 21), given, Layout())), Text(c.end))
            << c.name;
        // The way back starts from the expected end, not from the computed one, so a wrong forward
        // result cannot hide a wrong backward one.
        EXPECT_EQ(Text(waiting.CalcStartOfWaitTime(c.end, given, Layout())), Text(At(0, 21)))
            << c.name;
    }
}

TEST_F(OperationTimingTest, CalendarWithoutWorkEndsTheWalk) {
    // The machine's own exceptions go first, as a working one would leave some working time. The
    // new one then blocks 5000 days on either side, so a walk in either direction finds nothing to
    // spend the work on and has to give up.
    machine.ZuAbSchlaege.Clear();
    fixture.build.Exception(At(-5000, 0), At(5000, 0), false, &machine);
    operation.t_e = Hours(1);
    operation.t_r = Hours(1);
    LayForward(At(0, 6));
    // At most one free stretch may remain. The setup was never finished, so its end stays unset
    // rather than showing some instant on the way.
    EXPECT_LE(operation.Positions.Count(), 1);
    EXPECT_EQ(Text(operation.resultSetupEndTime()), "not set");
    // Laid backward without any working time, the call returns the stop it was given.
    EXPECT_EQ(operation.PreparePositionList(At(0, 12), TviewerLayoutOptions::FromSettings(*Config)),
              At(0, 12));
    EXPECT_EQ(Text(operation.resultSetupEndTime()), "not set");
}

// The operation's fields a read must leave alone, as one text.
std::string State(const TviewerDataAG& operation) {
    // Joined into one text, the fields need a single comparison, and a failure prints both states
    // in full.
    return PositionsText(operation) + " " + Text(operation.StartIst) + " " +
           Text(operation.resultEndTime) + " " + Text(operation.resultSetupEndTime()) + " " +
           Text(operation.resultEndTimeTL) + " " + Text(operation.resultEndTimeTD) + " " +
           std::to_string(operation.usedLeistungsgrad);
}

TEST_F(OperationTimingTest, NetWaitingColumnsCountWorkingTimeAndChangeNothing) {
    struct Case {
        const char* name;
        TDateTime waitFrom;
        bool ignoreShifts;
        const char* hours; // at the machine's 50 %
    };
    // The wait ends where the operation starts: Monday 06:00 for the Friday rows, Thursday 06:00
    // for the others. All hours are halved by the 50 %, also the 58 h of plain time. A wait that
    // has not started gives an empty text and not zero.
    const Case cases[] = {
        {"from Friday evening over the weekend", At(4, 20), false, "1.00"},     // 2 h + 0 h
        {"through the holiday's early shift", At(1, 20), false, "5.00"},        // 2 + 8 h
        {"straight through when shifts are ignored", At(4, 20), true, "29.00"}, // 58 h
        {"waiting not started", 0, false, ""},
    };
    machine.Leistungsgrad = 50;
    operation.t_e = Hours(1);
    TviewerExportColAG column;
    column.durationMode = TviewerExportDurationMode::vedmHour;
    const TviewerPropertyFormat pointDecimals =
        TviewerPropertyFormat::FromSettings(*Config, TFormatSettings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The operation is laid with its shifts in force, and the row's flag is set only
        // afterwards. The flag then affects just the reading of the columns, and the value of the
        // row before does not reach this layout.
        operation.ignoreShifts = false;
        LayForward(c.waitFrom == At(4, 20) ? At(7, 6) : At(3, 6));
        operation.ignoreShifts = c.ignoreShifts;
        // The actual and the planned wait begin at the same instant, so one expected text serves
        // both columns.
        operation.startWait = operation.startWaitPlanned = c.waitFrom;
        const std::string before = State(operation);
        for (const TviewerExportPropertyAG property :
             {TviewerExportPropertyAG::vepAGnettoWaiting,
              TviewerExportPropertyAG::vepAGnettoWaitingPlanned}) {
            column.columnProperty = property;
            EXPECT_EQ(operation.ExportProperty(column, pointDecimals).toStdString(), c.hours);
        }
        EXPECT_EQ(State(operation), before);
    }
}

TEST_F(OperationTimingTest, ContinuousCyclingRoundTripRestoresTheTimes) {
    using enum TviewerCalcTimeMode;
    operation.t_r = Hours(1);
    // Different from `t_r` on purpose: had switching off filled both fields from one value, 1 h
    // and 1.5 h could not both come back.
    operation.t_r_original = Hours(1.5); // before a setup matrix changed it
    operation.t_e = Hours(5);
    operation.ZeitmodusWartezeit = vctShift;
    operation.ZeitmodusLiegezeit = vctWorkingDays;
    operation.ZeitmodusTransportzeit = vctShift;
    operation.EditSeldom().dauertaktungZeit = Hours(4);
    LayForward(At(0, 7, 30));

    operation.DauertaktungActivate(*Config);
    EXPECT_FALSE(operation.dauertaktungAktiv) << "without dauertaktungData";
    operation.dauertaktungData = true;
    operation.DauertaktungActivate(*Config);
    // A second run would start from the changed times, 0 h and 4 h, and replace the 6 h of volume
    // checked below.
    operation.DauertaktungActivate(*Config); // on already: nothing
    ASSERT_TRUE(operation.dauertaktungAktiv);
    EXPECT_EQ(operation.t_r, 0);
    EXPECT_EQ(operation.t_r_original, 0);
    EXPECT_EQ(operation.t_e, Hours(4));
    // The volume is the work before cycling, 1 h of setup and 5 h of processing, while the
    // operation itself now occupies only the 4 h of cycle time.
    EXPECT_DOUBLE_EQ(operation.TimingExtras().VolumeNeed, Hours(6));
    EXPECT_EQ(operation.ZeitmodusWartezeit, vctCalendar);
    EXPECT_EQ(operation.ZeitmodusLiegezeit, vctCalendar);
    EXPECT_EQ(operation.ZeitmodusTransportzeit, vctCalendar);
    // Laid from midnight: the free time before the early shift is cut off.
    EXPECT_EQ(Text(operation.StartIst), Text(At(0, 6)));
    EXPECT_EQ(Text(operation.resultEndTime), Text(At(0, 10)));

    operation.DauertaktungDeactivate(*Config);
    operation.DauertaktungDeactivate(*Config); // off already: nothing
    EXPECT_FALSE(operation.dauertaktungAktiv);
    EXPECT_DOUBLE_EQ(operation.t_r, Hours(1));
    EXPECT_DOUBLE_EQ(operation.t_r_original, Hours(1.5));
    EXPECT_DOUBLE_EQ(operation.t_e, Hours(5));
    EXPECT_EQ(operation.TimingExtras().VolumeNeed, 0);
    EXPECT_EQ(operation.ZeitmodusWartezeit, vctShift);
    EXPECT_EQ(operation.ZeitmodusLiegezeit, vctWorkingDays);
    EXPECT_EQ(operation.ZeitmodusTransportzeit, vctShift);
    // Durations and time modes return, but not the start of 07:30: the operation stays at 06:00.
    // The setup then ends at 07:00, and 5 h of processing across the pause at 12:15.
    EXPECT_EQ(Text(operation.resultSetupEndTime()), Text(At(0, 7)));
    EXPECT_EQ(Text(operation.resultEndTime), Text(At(0, 12, 15)));

    operation.EditSeldom().dauertaktungZeit = 0; // no cycle time: the data do not allow cycling
    operation.DauertaktungActivate(*Config);
    // Activating with no cycle time does more than refuse: it also clears the flag that allows
    // cycling.
    EXPECT_FALSE(operation.dauertaktungData);
    EXPECT_FALSE(operation.dauertaktungAktiv);
}

// Random calendars: a forward layout and the backward layout to its end agree on the start,
// and the working time laid equals the work.
TEST(OperationTimingProperty, ForwardThenBackwardAgree) {
    // Each seed builds its own clock, plan and operation, so a failing one can be run alone. All
    // values come from one generator in sequence, so a draw added or removed changes everything
    // drawn after it.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const auto uniform = [&](double low, double high) {
            return std::uniform_real_distribution<double>(low, high)(random);
        };
        FixedClock clock{Today};
        PlanFixture fixture;
        TviewerDataRessource& machine = fixture.build.Resource(QStringLiteral("M"));
        TviewerDataPeriode& plan =
            fixture.build.ShiftPlan(QStringLiteral("P"), At(-7, 0), At(400, 0), &machine);
        for (int day = 0; day < 7; ++day) {
            // Starts lie on quarter hours from 00:00 to 12:00 and lengths are whole hours from 1
            // to 11, so a shift ends by 23:00 and never runs into the next day.
            const double from = std::round(uniform(0, 12) * 4) / 4;
            // Monday always gets a shift, which keeps the plan from having no working time at all.
            // The other days get one in about seven of ten cases.
            if (day == 0 || uniform(0, 1) < 0.7)
                plan.Intervalls.CreateWorkingInterval(QStringLiteral("S"), day, Hours(from),
                                                      Hours(from + 1 + std::round(uniform(0, 10))),
                                                      100, false);
        }
        // Six exceptions of 1 to 30 hours, working or free, alternate between no resource and the
        // machine. They may overlap each other and the shifts, which tests the precedence in both
        // directions.
        for (int i = 0; i < 6; ++i) {
            const TDateTime from = At(0, 0) + std::round(uniform(0, 60 * 24)) / 24;
            fixture.build.Exception(from, from + std::round(uniform(1, 30)) / 24,
                                    uniform(0, 1) < 0.5, i % 2 ? &machine : nullptr);
        }
        TviewerDataAG& operation = fixture.build.Operation(
            QStringLiteral("AG"), fixture.build.Order(QStringLiteral("A")), {&machine});
        operation.t_r = Hours(std::round(uniform(0, 3) * 60) / 60);
        // At least 6 minutes, so there is work even when the setup is drawn as 0.
        operation.t_e = Hours(std::round(uniform(0.1, 40) * 60) / 60);
        operation.StartIst = At(0, 0) + std::round(uniform(0, 40 * 24 * 60)) / 1440;

        const TDateTime end =
            operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
        // Read after the layout, which may have moved it: the drawn start can lie in free time,
        // where a backward layout would not arrive. It is kept in a variable because the second
        // layout overwrites the field.
        const TDateTime start = operation.StartIst;
        double active = 0;
        for (const TviewerDataAGPosition* p : operation.Positions)
            active += p->active ? p->rightTime - p->leftTime : 0;
        // No efficiency other than 100 % is set, so the active stretches must add up to setup plus
        // processing. Both sides are in minutes, and 0.01 allows 0.6 s of rounding over many
        // stretches.
        EXPECT_NEAR(active * 1440, (operation.t_r + operation.t_e) * 1440, 0.01) << seed;

        operation.PreparePositionList(end, TviewerLayoutOptions::FromSettings(*Config));
        EXPECT_EQ(Text(operation.StartIst), Text(start)) << "seed " << seed;
        EXPECT_EQ(Text(operation.resultEndTime), Text(end)) << "seed " << seed;
    }
}

} // namespace
