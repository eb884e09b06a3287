// The overlap of an operation with the process after it, dynamic overlap from the transfer
// quantity, and the unattended-shift rule.
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/instantText.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

// A machine working Mon-Fri 06:00-14:00; an operation of 10 pieces at one hour each, from
// Monday 06:00 to 16:00 in plain time, followed by an operation of the same order.
class OperationOverlapTest : public testing::Test {
protected:
    OperationOverlapTest() {
        TviewerDataPeriode& plan =
            fixture.build.ShiftPlan(QStringLiteral("1S"), At(-7, 0), At(60, 0), &machine);
        for (int day = 0; day < 5; ++day)
            fixture.build.Shift(plan, day + Hours(6), day + Hours(14));
        operation.StartIst = At(0, 6);
        operation.resultEndTime = At(0, 16);
        operation.offeneMenge = 10;
        operation.Einzelzeit = Hours(1);
        next.offeneMenge = 10;
        next.Einzelzeit = Hours(1);
        next.t_e = Hours(10);
    }

    FixedClock clock{Today};
    PlanFixture fixture;
    TviewerDataRessource& machine = fixture.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = fixture.build.Order(QStringLiteral("A1"));
    TviewerDataAG& operation = fixture.build.Operation(QStringLiteral("A1-10"), order, {});
    TviewerDataAG& next = fixture.build.Operation(QStringLiteral("A1-20"), order, {});
};

struct OverlapCase {
    const char* name;
    double ueberlappung;
    double uebergabemenge;
    double nextOffeneMenge;
    double nextEinzelzeit;
    double nextTe;
    TviewerOverlapWindow window;
    TDateTime expected;
};

TEST_F(OperationOverlapTest, NextStartInPlainTime) {
    const OverlapCase cases[] = {
        {"no overlap: the end", -1, -1, 10, Hours(1), Hours(10), {}, At(0, 16)},
        {"slower successor starts at the overlap",
         Hours(2),
         -1,
         10,
         Hours(1),
         Hours(10),
         {},
         At(0, 8)},
        {"faster successor waits for the last piece",
         Hours(2),
         -1,
         10,
         Hours(0.5),
         Hours(5),
         {},
         At(0, 11, 30)},
        {"transfer quantity above the open quantity: the end",
         Hours(2),
         20,
         10,
         Hours(1),
         Hours(10),
         {},
         At(0, 16)},
        {"surplus of this operation ends earlier", -1, -1, 8, Hours(1), Hours(8), {}, At(0, 14)},
        {"given window", Hours(2), -1, 10, Hours(1), Hours(10), {At(0, 8), At(0, 18)}, At(0, 10)},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, c.ueberlappung);
        operation.SetSeldom(&TviewerDataAGSeldom::Uebergabemenge, c.uebergabemenge);
        next.offeneMenge = c.nextOffeneMenge;
        next.Einzelzeit = c.nextEinzelzeit;
        next.t_e = c.nextTe;
        const TDateTime result = operation.CalcNextStartOverlap(&next, nullptr, *Config, c.window);
        EXPECT_EQ(SecondText(result), SecondText(c.expected));
        EXPECT_EQ(operation.TimingExtras().nextStartOverlap, result);
    }
}

TEST_F(OperationOverlapTest, NextStartOnTheCalendar) {
    operation.AddResource(machine);
    next.AddResource(machine);
    operation.resultEndTime = At(1, 8); // 8 h on Monday, 2 h on Tuesday
    operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, Hours(9));
    // Nine hours of work from Monday 06:00 reach Tuesday 07:00; the successor's ten hours
    // from there end after the last piece.
    EXPECT_EQ(SecondText(operation.CalcNextStartOverlap(&next, nullptr, *Config)),
              SecondText(At(1, 7)));

    // The surplus of three pieces is taken off in working time: back into Monday.
    operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, -1);
    next.offeneMenge = 7;
    EXPECT_EQ(SecondText(operation.CalcNextStartOverlap(&next, nullptr, *Config)),
              SecondText(At(0, 13)));
    // At 50 % the three pieces take six working hours.
    const auto setEfficiency = [&](double efficiency) {
        for (TTimeIntervall* shift : machine.Perioden[0]->Intervalls)
            shift->leistungsgrad = efficiency;
        machine.Perioden[0]->Intervalls.NoteIntervalsChanged();
    };
    setEfficiency(50);
    EXPECT_EQ(SecondText(operation.CalcNextStartOverlap(&next, nullptr, *Config)),
              SecondText(At(0, 10)));
    setEfficiency(100);

    // An order that ignores shifts counts plain time: nine hours reach Monday 15:00, and the
    // successor, ending there at Tuesday 01:00, must wait for the last piece (Tuesday 09:00).
    order.ignoreShifts = true;
    operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, Hours(9));
    next.offeneMenge = 10;
    EXPECT_EQ(SecondText(operation.CalcNextStartOverlap(&next, nullptr, *Config)),
              SecondText(At(0, 23)));
}

// The successor on a machine of 250 % (same shifts) needs four hours for its ten: started at
// the overlap (08:00) it would end at 12:00, before this operation (13:00); it ends when it can
// have worked the last piece at that rate, 24 minutes after 13:00.
TEST_F(OperationOverlapTest, AFasterSuccessorEndsAfterTheLastPieceAtItsEfficiency) {
    TviewerDataRessource& faster = fixture.build.Resource(QStringLiteral("M2"));
    TviewerDataPeriode& plan =
        fixture.build.ShiftPlan(QStringLiteral("1S-fast"), At(-7, 0), At(60, 0), &faster);
    for (int day = 0; day < 5; ++day)
        fixture.build.Shift(plan, day + Hours(6), day + Hours(14)).leistungsgrad = 250;
    next.AddResource(faster);
    operation.resultEndTime = At(0, 13);
    operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, Hours(2));

    EXPECT_EQ(SecondText(operation.CalcNextStartOverlap(&next, nullptr, *Config)),
              SecondText(At(0, 9, 24)));
    next.StartIst = operation.TimingExtras().nextStartOverlap;
    next.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
    EXPECT_EQ(SecondText(next.resultEndTime), SecondText(At(0, 13, 24)));
}

// The successor's machine works 06:00 to 22:00 at 100 % by its shifts, runs itself at 90 %, and
// works overtime after the late shift: two hours of its work, to 00:13:20. The operation hands
// over its 25 pieces from 14:57:03 and ends on Tuesday at 07:02:33; the successor works one in
// 402 s, the last by 07:09:15. Laid backward from there, the overtime counts at 90 %, taken from
// the free night after it where it has no efficiency of its own, and the whole run reaching back
// into the late shift counts at the overtime's own 90 % where it has one; laid forward from a
// start in the late shift, both count at the shift's 100 %. The successor started where the
// overlap allows still ends after the last piece, and before that overlaps the operation.
TEST(OperationOverlapIntoOvertime, TheSuccessorEndsAfterTheLastPieceLaidForward) {
    struct Case {
        const char* name;
        bool overtimeEfficiencySet;
        double setupSeconds;
        double processingSeconds;
    };
    const Case cases[] = {
        {"overtime without an efficiency of its own", false, 1980, 25 * 402},
        {"a run from the late shift into overtime of its own efficiency", true, 0, 14955},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanFixture plant;
        TviewerDataRessource& slower = plant.build.Resource(QStringLiteral("M2"));
        slower.Leistungsgrad = 90;
        TviewerDataPeriode& plan =
            plant.build.ShiftPlan(QStringLiteral("2S"), At(-7, 0), At(60, 0), &slower);
        for (int day = 0; day < 5; ++day) {
            plant.build.Shift(plan, day + Hours(6), day + Hours(22));
            TviewerDataZuAbschlag& overtime =
                plant.build.Exception(At(day, 22), At(day, 22) + Hours(2) / 0.9, true, &slower);
            overtime.leistungsgrad = 90;
            overtime.leistungsgradSet = c.overtimeEfficiencySet;
        }
        TviewerDataAuftrag& order = plant.build.Order(QStringLiteral("A"));
        TviewerDataAG& operation = plant.build.Operation(QStringLiteral("A-10"), order, {});
        TviewerDataAG& next = plant.build.Operation(QStringLiteral("A-20"), order, {&slower});
        operation.StartIst = At(0, 14, 34) + 33 / SecsPerDay;
        operation.resultEndTime = At(1, 7, 2) + 33 / SecsPerDay;
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, 1350 / SecsPerDay);
        operation.Einzelzeit = 108 / SecsPerDay;
        next.t_r = c.setupSeconds / SecsPerDay;
        next.t_e = c.processingSeconds / SecsPerDay;
        next.Einzelzeit = 402 / SecsPerDay;
        operation.offeneMenge = next.offeneMenge = 25;

        next.StartIst = operation.CalcNextStartOverlap(&next, nullptr, *Config);
        next.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));

        EXPECT_GE(next.resultEndTime, At(1, 7, 9) + 15 / SecsPerDay - OneMillisecond)
            << "ends " << SecondText(next.resultEndTime);
        EXPECT_LT(next.StartIst, operation.resultEndTime) << "the overlap is kept";
    }
}

// M works two shifts, 06:00 to 14:00 and 14:00 to 22:00, at 100 % by their own efficiency, runs
// itself at `efficiency`, and works overtime from 22:00 to 24:00 without an efficiency of its
// own. The operation sets up for 300 s and makes 25 pieces of 444 s from 19:50, to 23:00: one
// run from the late shift into the overtime, counted at the shift's 100 %. Its successor on a
// machine working round the clock takes 8 of the pieces, at 60 s each. The operation has made
// them by 20:54:12, so the successor ends no earlier than 20:55:12. Laid back from 23:00, the
// surplus of 17 pieces would count the whole run at the 80 % beneath the overtime, and reach back
// to 20:22:45.
TEST(OperationOverlapIntoOvertime, TheSurplusCountsAsTheOperationMadeItsPieces) {
    for (const double efficiency : {80.0, 100.0}) {
        SCOPED_TRACE(efficiency);
        PlanFixture plant;
        TviewerDataRessource& machine = plant.build.Resource(QStringLiteral("M"));
        machine.Leistungsgrad = efficiency;
        TviewerDataPeriode& shifts =
            plant.build.ShiftPlan(QStringLiteral("2S"), At(-7, 0), At(60, 0), &machine);
        TviewerDataRessource& roundTheClock = plant.build.Resource(QStringLiteral("R"));
        TviewerDataPeriode& always =
            plant.build.ShiftPlan(QStringLiteral("24"), At(-7, 0), At(60, 0), &roundTheClock);
        for (int day = 0; day < 7; ++day) {
            plant.build.Shift(always, day, day + 1);
            if (day >= 5)
                continue;
            plant.build.Shift(shifts, day + Hours(6), day + Hours(14));
            plant.build.Shift(shifts, day + Hours(14), day + Hours(22));
            plant.build.Exception(At(day, 22), At(day + 1, 0), true, &machine);
        }
        TviewerDataAuftrag& order = plant.build.Order(QStringLiteral("A"));
        TviewerDataAG& operation = plant.build.Operation(QStringLiteral("A-10"), order, {&machine});
        TviewerDataAG& next =
            plant.build.Operation(QStringLiteral("A-20"), order, {&roundTheClock});
        operation.t_r = 300 / SecsPerDay;
        operation.Einzelzeit = 444 / SecsPerDay;
        operation.offeneMenge = 25;
        operation.t_e = 25 * operation.Einzelzeit;
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, 744 / SecsPerDay);
        next.Einzelzeit = 60 / SecsPerDay;
        next.offeneMenge = 8;
        next.t_e = 8 * next.Einzelzeit;
        const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(*Config);
        operation.StartIst = At(0, 19, 50);
        operation.PreparePositionList(0, layout);
        ASSERT_EQ(SecondText(operation.resultEndTime), SecondText(At(0, 23)));

        next.StartIst = operation.CalcNextStartOverlap(&next, nullptr, *Config);
        next.PreparePositionList(0, layout);

        EXPECT_EQ(SecondText(next.resultEndTime), SecondText(At(0, 20, 55) + 12 / SecsPerDay));
    }
}

// The operation's ten pieces go into five units of an operation of another order, which works
// a unit in half an hour (two and a half hours in all). Counted in units, the consumer would
// take five pieces and start at 09:00, ending hours before the operation (16:00); counted in
// pieces it needs all ten and ends a quarter of an hour after the last one.
TEST_F(OperationOverlapTest, AConsumerOfTheOrderCountsThePiecesPerUnit) {
    struct Case {
        const char* name;
        double required;
        double covered;
        TDateTime expected;
    };
    const Case cases[] = {
        {"quantity of the requirement", 10, 10, At(0, 13, 45)},
        {"quantity the order covers", 0, 10, At(0, 13, 45)},
        {"link without quantities: pieces are units", 0, 0, At(0, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TviewerDataAuftrag& upper = fixture.build.Order(QStringLiteral("B-") + c.name);
        TviewerDataAG& consumer = fixture.build.Operation(upper.originalID + "-10", upper, {});
        consumer.menge = consumer.offeneMenge = 5;
        consumer.Einzelzeit = Hours(0.5);
        consumer.t_e = Hours(2.5);
        consumer.SetSubProcess(&order, nullptr, c.required, c.covered, nullptr, QStringLiteral("B"),
                               0, -1, false, QString(), QString());
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, Hours(2));

        EXPECT_EQ(SecondText(operation.CalcNextStartOverlap(&consumer, nullptr, *Config)),
                  SecondText(c.expected));
    }
}

TEST_F(OperationOverlapTest, NextStartOfOtherProcessesAndNone) {
    TviewerDataBestellung& purchase = fixture.build.Purchase(QStringLiteral("B1"));
    purchase.Dauer = Hours(5);
    purchase.offeneMenge = 10;
    operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, Hours(2));
    // The last of ten parts takes half an hour after 16:00, so the five hours start at 11:30.
    EXPECT_EQ(SecondText(operation.CalcNextStartOverlap(&purchase, nullptr, *Config)),
              SecondText(At(0, 11, 30)));
    EXPECT_EQ(SecondText(operation.CalcNextStartOverlap(nullptr, nullptr, *Config)),
              SecondText(At(0, 16)));
    EXPECT_EQ(operation.TimingExtras().nextStartOverlap, At(0, 16));
}

TEST(OperationDynamicOverlap, FromTransferQuantity) {
    struct Case {
        const char* name;
        bool setDyn;
        double menge;
        double uebergabemenge;
        bool allowQty0;
        double expected;
    };
    const Case cases[] = {
        {"transfer quantity", true, 10, 2, false, 0.2},
        {"no transfer quantity: one piece", true, 10, -1, false, 0.15},
        {"no transfer quantity with quantity 0 allowed: one piece", true, 10, -1, true, 0.15},
        {"zero allowed", true, 10, 0, true, 0.1},
        {"zero not allowed: one piece", true, 10, 0, false, 0.15},
        {"no quantity: off", true, 0, 2, false, -1},
        {"switched off", false, 10, 2, false, -1},
    };
    TestSettings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.config.simAllowSendAheadQty0 = c.allowQty0;
        TviewerDataAG operation;
        operation.t_r = 0.1;
        operation.t_e = 0.5;
        operation.menge = c.menge;
        operation.SetSeldom(&TviewerDataAGSeldom::Uebergabemenge, c.uebergabemenge);
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, 7);
        operation.SetDynamicOverlap(c.setDyn, *Config);
        EXPECT_DOUBLE_EQ(operation.TimingExtras().Ueberlappung, c.expected);
    }
}

TEST_F(OperationOverlapTest, IgnoreShiftIfStartedActive) {
    struct Case {
        const char* name;
        bool flag;
        bool withResource;
        TDateTime searchTime;
        TDateTime start;
        bool before;
        bool expected;
    };
    const Case cases[] = {
        {"starts in a shift", true, true, 0, At(0, 7), false, true},
        {"starts after the shift", true, true, 0, At(0, 20), true, false},
        {"searched instant counts", true, true, At(0, 20), At(0, 7), true, false},
        {"without the flag: unchanged", false, true, 0, At(0, 7), false, false},
        {"without resource: unchanged", true, false, 0, At(0, 20), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        operation.LeaveResource(machine);
        if (c.withResource)
            operation.AddResource(machine);
        operation.ignoreShiftsIfStartedActive = c.flag;
        operation.StartIst = c.start;
        operation.ignoreShifts = c.before;
        operation.SetIgnoreShiftIfStartedActive(c.searchTime);
        EXPECT_EQ(operation.ignoreShifts, c.expected);
    }
}

} // namespace
