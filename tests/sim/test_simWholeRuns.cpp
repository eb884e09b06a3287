// Whole runs of small plans for rules that span several events: volume booked at a start and
// freed at the end, an order finished with the last of its last operations, a consumer held by
// its supply's transport however early its predecessor ends, a group started once, successors
// after tear-down, transport and overlap, overlaps that end after the last piece handed over.
#include "sim/simRunPlan.h"
#include "sim/simScheduleChecks.h"
#include "support/instantText.h"
#include "support/setupDataBuilder.h"
#include "support/warningCapture.h"

#include <QList>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Start times of the operations in days after Day, ascending.
std::vector<double> StartDays(const QList<TviewerDataAG*>& operations) {
    std::vector<double> days;
    for (const TviewerDataAG* ag : operations)
        days.push_back(std::round((ag->StartIst - Day) * 1440) / 1440);
    std::sort(days.begin(), days.end());
    return days;
}

// --- Volume -------------------------------------------------------------------------------

// A vessel of 10 units a day working around the clock; four operations of 10 units each, the
// first for two days, the others for one.
struct VolumeCase {
    const char* name;
    bool distribute = false;
    bool firstFixed = false;
    bool withPeriod = true;
    std::vector<double> startDays;
};

class VolumeRun : public testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeRun, FreesAtTheEndExactlyWhatTheStartBooked) {
    const VolumeCase& c = GetParam();
    RunPlan p;
    p.sim.settings().DistributeVolume = c.distribute;
    TviewerDataRessource& vessel = p.Resource("V");
    vessel.capaType = TRessourceCapacityType::rctVolumeBased;
    if (c.withPeriod) {
        std::unique_ptr<TviewerDataTimeValue> period = vessel.Volumen.CreateElem();
        period->start = Day - 7;
        period->stop = Day + 60;
        period->SetFigures({10, 100});
        vessel.Volumen.Add(std::move(period));
    }
    QList<TviewerDataAG*> operations;
    for (int index = 0; index < 4; ++index) {
        TviewerDataAuftrag& order = p.plan.build.Order(QStringLiteral("A%1").arg(index));
        TviewerDataAG& ag = p.Operation(QStringLiteral("A%1-10").arg(index), order, {&vessel}, Day,
                                        index == 0 ? 48 : 24);
        ag.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, 10);
        operations.append(&ag);
    }
    operations[0]->Fixiert = c.firstFixed;

    p.sim.DoAll();

    ExpectScheduledOnce(operations, Day);
    EXPECT_EQ(StartDays(operations), c.startDays);
    const TviewerSimResource& simVessel = *SimResourceOf(vessel);
    EXPECT_DOUBLE_EQ(simVessel.usedVolume, 0);
    EXPECT_DOUBLE_EQ(simVessel.carryover, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeRun,
    testing::Values(VolumeCase{"a_days_volume_each", false, false, true, {0, 1, 2, 3}},
                    VolumeCase{"spread_over_the_days", true, false, true, {0, 0, 1, 2}},
                    VolumeCase{"a_fixed_operation_books_no_share", true, true, true, {0, 0, 1, 2}},
                    VolumeCase{"no_volume_given", true, false, false, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

// --- Orders reporting upwards ---------------------------------------------------------------

// Order S ends in two branches, S-10 of one hour on M1 and S-20 of ten hours on M2; it supplies
// C-20 of order C, whose C-10 ends after two hours.
TEST(WholeRun, AnOrderSuppliesOnlyWhenAllItsLastOperationsAreDone) {
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataRessource& m2 = p.Resource("M2");
    TviewerDataRessource& m3 = p.Resource("M3");
    TviewerDataAuftrag& supplier = p.plan.build.Order("S");
    TviewerDataAuftrag& consumer = p.plan.build.Order("C");
    TviewerDataAG& s10 = p.Operation("S-10", supplier, {&m1}, Day, 1);
    TviewerDataAG& s20 = p.Operation("S-20", supplier, {&m2}, Day, 10);
    TviewerDataAG& c10 = p.Operation("C-10", consumer, {&m3}, Day, 2);
    TviewerDataAG& c20 = p.Operation("C-20", consumer, {&m3}, Day, 1);
    p.plan.build.Chain(c10, c20);
    p.plan.build.Supply(c20, supplier);

    p.sim.DoAll();

    ExpectScheduledOnce({&s10, &s20, &c10, &c20}, Day);
    EXPECT_NEAR(c20.StartIst, Day + Hours(10), OneMillisecond);
}

// Order S (S-10 of two hours on M1, then five hours of transport) supplies C-20, which follows
// C-10 on M2; order C and order T (T-10, ten hours) supply P-10. However early C-10 ends, C-20
// starts once what S supplies is at hand, and each operation ends once.
struct SupplyCase {
    const char* name;
    double predecessorHours;
    double consumerStartHours;
};

class SupplyRun : public testing::TestWithParam<SupplyCase> {};

TEST_P(SupplyRun, TheConsumerWaitsForTheTransportWheneverItsPredecessorEnds) {
    const SupplyCase& c = GetParam();
    RunPlan p;
    TviewerDataAuftrag& supplier = p.plan.build.Order("S");
    TviewerDataAuftrag& consumer = p.plan.build.Order("C");
    TviewerDataAuftrag& slow = p.plan.build.Order("T");
    TviewerDataAuftrag& top = p.plan.build.Order("P");
    TviewerDataAG& s10 = p.Operation("S-10", supplier, {&p.Resource("M1")}, Day, 2);
    s10.TransportLiegezeit = Hours(5);
    TviewerDataAG& c10 =
        p.Operation("C-10", consumer, {&p.Resource("M2")}, Day, c.predecessorHours);
    TviewerDataAG& c20 = p.Operation("C-20", consumer, {&p.Resource("M3")}, Day, 1);
    TviewerDataAG& t10 = p.Operation("T-10", slow, {&p.Resource("M4")}, Day, 10);
    TviewerDataAG& p10 = p.Operation("P-10", top, {&p.Resource("M5")}, Day, 1);
    p.plan.build.Chain(c10, c20);
    p.plan.build.Supply(c20, supplier);
    p.plan.build.Supply(p10, consumer);
    p.plan.build.Supply(p10, slow);
    WarningCapture warnings;

    p.sim.DoAll();

    const QList<TviewerDataAG*> operations{&s10, &c10, &c20, &t10, &p10};
    ExpectScheduledOnce(operations, Day);
    EXPECT_EQ(p.sim.doneAGs, operations.size()) << "each operation ends once";
    EXPECT_EQ(warnings.list.Count(), 0) << "none started a second time";
    EXPECT_NEAR(c20.StartIst, Day + Hours(c.consumerStartHours), OneMillisecond);
    EXPECT_NEAR(p10.StartIst, Day + Hours(10), OneMillisecond) << "after the slower supply";
}

INSTANTIATE_TEST_SUITE_P(Cases, SupplyRun,
                         testing::Values(SupplyCase{"predecessor_ends_before_the_supply", 1, 7},
                                         SupplyCase{"predecessor_ends_during_the_transport", 3, 7},
                                         SupplyCase{"predecessor_ends_after_the_transport", 8, 8}),
                         [](const testing::TestParamInfo<SupplyCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Groups ---------------------------------------------------------------------------------

// On M1, D-10 runs first and is followed by its D-20, a member of the group with E-10 and
// F-10. The setup matrix makes E-10, F-10, D-20 the best sequence after D-10, so the group
// is sequenced anew when it starts.
TEST(WholeRun, AGroupSequencedAnewAtItsStartRunsOnce) {
    RunPlan p;
    p.plan.data.useGroupForSetupOpt = true;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& d = p.plan.build.Order("D");
    TviewerDataAG& before = p.Operation("D-10", d, {&m1}, Day, 1);
    TviewerDataAG& a = p.Operation("D-20", d, {&m1}, Day + Hours(1), 1);
    TviewerDataAG& b = p.Operation("E-10", p.plan.build.Order("E"), {&m1}, Day + Hours(2), 1);
    TviewerDataAG& c = p.Operation("F-10", p.plan.build.Order("F"), {&m1}, Day + Hours(3), 1);
    p.plan.build.Chain(before, a);
    a.EditLinkKeys().groupID = b.EditLinkKeys().groupID = c.EditLinkKeys().groupID =
        QStringLiteral("G");
    TSetupDataBuilder(p.plan.data).GroupSequenceScene(a, b, c, before);

    p.sim.DoAll();

    const QList<TviewerDataAG*> operations{&before, &a, &b, &c};
    ExpectScheduledOnce(operations, Day);
    ExpectNoOverlap({&m1});
    EXPECT_EQ(p.sim.doneAGs, operations.size()) << "each operation ends once";
    EXPECT_NEAR(b.StartIst, before.resultEndTime, OneMillisecond) << "the new first member";
    EXPECT_LT(c.StartIst, a.StartIst);
}

// --- Successors -----------------------------------------------------------------------------

// A-10 runs two hours on M1 from Day, in a group with B-10 when asked; A-20 follows on M2.
struct SuccessorRunCase {
    const char* name;
    double tearDownHours = 0;
    double transportHours = 0;
    double overlapHours = -1;
    double waitHours = 0;
    bool grouped = false;
    double successorStartHours;
};

class SuccessorRun : public testing::TestWithParam<SuccessorRunCase> {};

TEST_P(SuccessorRun, StartsWhenTearDownTransportAndOverlapAllow) {
    const SuccessorRunCase& c = GetParam();
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataRessource& m2 = p.Resource("M2");
    TviewerDataAuftrag& order = p.plan.build.Order("A");
    TviewerDataAG& a10 = p.Operation("A-10", order, {&m1}, Day, 2);
    TviewerDataAG& a20 = p.Operation("A-20", order, {&m2}, Day, 2);
    p.plan.build.Chain(a10, a20);
    a10.SetSeldom(&TviewerDataAGSeldom::Abruestzeit, Hours(c.tearDownHours));
    a10.TransportLiegezeit = Hours(c.transportHours);
    a10.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung,
                       c.overlapHours < 0 ? -1 : Hours(c.overlapHours));
    a10.offeneMenge = a20.offeneMenge = 10; // handed over piece by piece
    if (c.waitHours > 0)
        a20.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, Hours(c.waitHours));
    QList<TviewerDataAG*> operations{&a10, &a20};
    if (c.grouped) {
        TviewerDataAG& b10 = p.Operation("B-10", p.plan.build.Order("B"), {&m1}, Day + 1, 2);
        p.plan.build.Group("G", {&a10, &b10});
        operations.append(&b10);
    }

    p.sim.DoAll();

    ExpectScheduledOnce(operations, Day);
    EXPECT_NEAR(a20.StartIst, Day + Hours(c.successorStartHours), OneMillisecond);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuccessorRun,
    testing::Values(SuccessorRunCase{"after_transport", 0, 3, -1, 0, false, 5},
                    SuccessorRunCase{"after_a_longer_tear_down", 4, 3, -1, 0, false, 6},
                    SuccessorRunCase{"after_a_longer_transport", 1, 3, -1, 0, false, 5},
                    SuccessorRunCase{"overlap_then_transport", 0, 2, 0.5, 0, false, 2.5},
                    SuccessorRunCase{"waiting_behind_a_group", 0, 0, -1, 1, true, 3}),
    [](const testing::TestParamInfo<SuccessorRunCase>& info) {
        return std::string(info.param.name);
    });

// --- Overlaps -----------------------------------------------------------------------------------

// A-10 works eight pieces of half an hour on M1 and hands them over one by one after half an
// hour to A-20, which works as long on M2 at the machine's efficiency. However fast M2 works,
// A-20 ends no earlier than it can have worked the last piece after A-10's end (4:00).
struct EfficiencyCase {
    const char* name;
    double efficiency;
    double successorEndHours;
};

class OverlapRun : public testing::TestWithParam<EfficiencyCase> {};

TEST_P(OverlapRun, TheSuccessorEndsAfterTheLastPieceAtItsMachinesEfficiency) {
    const EfficiencyCase& c = GetParam();
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataRessource& m2 = p.Resource("M2");
    for (TTimeIntervall* shift : m2.Perioden[0]->Intervalls)
        shift->leistungsgrad = c.efficiency;
    TviewerDataAuftrag& order = p.plan.build.Order("A");
    TviewerDataAG& a10 = p.Operation("A-10", order, {&m1}, Day, 4);
    TviewerDataAG& a20 = p.Operation("A-20", order, {&m2}, Day, 4);
    p.plan.build.Chain(a10, a20);
    a10.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, Hours(0.5));
    for (TviewerDataAG* ag : {&a10, &a20}) {
        ag->menge = ag->offeneMenge = 8;
        ag->Einzelzeit = Hours(0.5);
    }

    p.sim.DoAll();

    ExpectScheduledOnce({&a10, &a20}, Day);
    EXPECT_NEAR(a10.resultEndTime, Day + Hours(4), OneMillisecond);
    EXPECT_NEAR(a20.resultEndTime, Day + Hours(c.successorEndHours), OneMillisecond);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlapRun,
                         testing::Values(EfficiencyCase{"normal", 100, 4.5},
                                         EfficiencyCase{"faster", 120, 4 + 25 / 60.0},
                                         EfficiencyCase{"slower", 80, 5.5}),
                         [](const testing::TestParamInfo<EfficiencyCase>& info) {
                             return std::string(info.param.name);
                         });

// A-10 works eight pieces of half an hour on M1 from Day, with an overlap of half an hour;
// A-20 works them in a quarter of an hour each on M2, so its overlap lets it start at 2:15 and
// end after the last piece (4:15). Something else makes A-20 available at 1:00 already, once A-10
// runs: the end of its sub-order S (one hour on M3), or of its second predecessor B-10. A-20
// still starts no earlier than its overlap allows.
struct EarlyAvailabilityCase {
    const char* name;
    bool bySecondPredecessor;
};

class EarlyAvailabilityRun : public testing::TestWithParam<EarlyAvailabilityCase> {};

TEST_P(EarlyAvailabilityRun, AnOverlappingSuccessorStillWaitsForItsOverlapStart) {
    RunPlan p;
    TviewerDataAuftrag& order = p.plan.build.Order("A");
    TviewerDataAG& a10 = p.Operation("A-10", order, {&p.Resource("M1")}, Day, 4);
    TviewerDataAG& a20 = p.Operation("A-20", order, {&p.Resource("M2")}, Day, 2);
    p.plan.build.Chain(a10, a20);
    a10.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, Hours(0.5));
    for (TviewerDataAG* ag : {&a10, &a20}) {
        ag->menge = ag->offeneMenge = 8;
        ag->Einzelzeit = ag->t_e / 8;
    }
    TviewerDataRessource& m3 = p.Resource("M3");
    TviewerDataAG* early = nullptr;
    if (GetParam().bySecondPredecessor) {
        early = &p.Operation("B-10", p.plan.build.Order("B"), {&m3}, Day, 1);
        p.plan.build.Chain(*early, a20);
    } else {
        TviewerDataAuftrag& sub = p.plan.build.Order("S");
        early = &p.Operation("S-10", sub, {&m3}, Day, 1);
        p.plan.build.Supply(a20, sub);
    }

    p.sim.DoAll();

    ExpectScheduledOnce({&a10, &a20, early}, Day);
    EXPECT_NEAR(early->resultEndTime, Day + Hours(1), OneMillisecond);
    EXPECT_NEAR(a20.StartIst, Day + Hours(2.25), OneMillisecond);
    EXPECT_NEAR(a20.resultEndTime, Day + Hours(4.25), OneMillisecond);
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlyAvailabilityRun,
                         testing::Values(EarlyAvailabilityCase{"by_its_sub_order", false},
                                         EarlyAvailabilityCase{"by_its_second_predecessor", true}),
                         [](const testing::TestParamInfo<EarlyAvailabilityCase>& info) {
                             return std::string(info.param.name);
                         });

// M2 works 06:00 to 22:00 on working days at 100 % by its shifts, while the machine itself runs
// at `efficiency`; with overtime, two hours of its work follow every late shift (at the machine's
// efficiency, as the day-by-day amendments of the import give them). A-10 works 25 pieces on M1
// (07:00 to 15:30) from 14:34:33, after B-10, to 07:02:33 the next morning, and hands them over
// after 22.5 minutes; A-20 works them in 402 s each after a setup of 33 minutes on M2, after B-20.
// Whether A-20 starts in the late shift and runs through the overtime into the next morning, or
// starts in the overtime itself, it ends no earlier than it can have worked A-10's last piece
// (07:09:15), and still overlaps A-10.
struct OvertimeCase {
    const char* name;
    double efficiency;
    bool overtime;
    double b20Hours; // B-20 keeps M2 busy from 14:34:33 for so long
};

class OvertimeOverlapRun : public testing::TestWithParam<OvertimeCase> {};

TEST_P(OvertimeOverlapRun, TheSuccessorEndsAfterTheLastPieceWhereverItsRunBegins) {
    const OvertimeCase& c = GetParam();
    RunPlan p;
    TviewerDataRessource& m1 = p.WeeklyResource("M1", 5, 7, 15.5);
    TviewerDataRessource& m2 = p.WeeklyResource("M2", 5, 6, 22);
    m2.Leistungsgrad = c.efficiency;
    for (int day = 0; c.overtime && day < 5; ++day) {
        const TDateTime lateShiftEnd = Day + day + Hours(22);
        p.plan.build
            .Exception(lateShiftEnd, lateShiftEnd + Hours(2) * 100 / c.efficiency, true, &m2)
            .leistungsgrad = c.efficiency;
    }
    TviewerDataAuftrag& a = p.plan.build.Order("A");
    TviewerDataAuftrag& b = p.plan.build.Order("B");
    a.isPrimaryOrder = b.isPrimaryOrder = true;
    a.Liefertermin = Day + 10;
    b.Liefertermin = Day + 5; // B runs first
    TviewerDataAG& b10 = p.Operation("B-10", b, {&m1}, Day, 7.5 + 4 / 60.0 + 33 / 3600.0);
    TviewerDataAG& b20 = p.Operation("B-20", b, {&m2}, Day, c.b20Hours);
    p.plan.build.Chain(b10, b20);
    TviewerDataAG& a10 = p.Operation("A-10", a, {&m1}, Day, 0.75);
    TviewerDataAG& a20 = p.Operation("A-20", a, {&m2}, Day, 25 * 402 / 3600.0);
    p.plan.build.Chain(a10, a20);
    a10.t_r = a10.t_r_original = 780 / SecsPerDay;
    a10.Einzelzeit = 108 / SecsPerDay;
    a10.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, 1350 / SecsPerDay);
    a20.t_r = a20.t_r_original = 1980 / SecsPerDay;
    a20.Einzelzeit = 402 / SecsPerDay;
    for (TviewerDataAG* ag : {&a10, &a20})
        ag->menge = ag->offeneMenge = 25;

    p.sim.DoAll();

    ExpectScheduledOnce({&b10, &b20, &a10, &a20}, Day);
    ASSERT_NEAR(a10.resultEndTime, Day + 1 + Hours(7 + 2 / 60.0 + 33 / 3600.0), OneMillisecond);
    const TDateTime lastPieceEnd = Day + 1 + Hours(7 + 9 / 60.0 + 15 / 3600.0);
    EXPECT_GE(a20.resultEndTime, lastPieceEnd - OneMillisecond)
        << "A-20 ends " << (lastPieceEnd - a20.resultEndTime) * SecsPerDay << " s too early";
    EXPECT_LT(a20.StartIst, a10.resultEndTime) << "the overlap is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OvertimeOverlapRun,
    testing::Values(OvertimeCase{"late_shift_into_slower_overtime", 90, true, 2},
                    OvertimeCase{"late_shift_into_overtime", 100, true, 2},
                    OvertimeCase{"late_shift_without_overtime", 90, false, 2},
                    OvertimeCase{"start_in_the_overtime", 90, true, 8}),
    [](const testing::TestParamInfo<OvertimeCase>& info) { return std::string(info.param.name); });

// The run starts on Wednesday at 13:00. A-10 sets up for 300 s on M1 and makes 25 pieces of 400 s,
// handing them over after 700 s, and runs straight through M1's non-working time: as an
// unattended shift started in working time (M1 works 06:00 to 14:00), or fixed while fixed
// operations ignore shifts (M1 pauses from 15:30 to 15:45). Either way it runs from 13:00 to
// 15:51:40 and has made its first 20 pieces at 15:18:20. A-20 takes those 20, at 60 s each on
// M2, so it ends no earlier than 15:19:20.
struct ShiftIgnoringCase {
    const char* name;
    bool unattended;
};

class ShiftIgnoringPredecessorRun : public testing::TestWithParam<ShiftIgnoringCase> {};

TEST_P(ShiftIgnoringPredecessorRun, TheSuccessorWaitsForThePiecesItTakesAsThePredecessorRuns) {
    const ShiftIgnoringCase& c = GetParam();
    RunPlan p;
    const TDateTime wednesday = Day + 2;
    p.sim.settings().simStart = wednesday + Hours(13);
    TviewerDataRessource& m1 =
        c.unattended ? p.WeeklyResource("M1", 5, 6, 14) : p.WeeklyResource("M1", 5, 6, 15.5);
    if (!c.unattended) {
        for (int day = 0; day < 5; ++day)
            p.plan.build.Shift(*m1.Perioden[0], day + Hours(15.75), day + Hours(22));
        p.plan.settings.config.simFixShiftIgnore = TviewerFixShiftIgnore::fsiAG;
    }
    TviewerDataAuftrag& order = p.plan.build.Order("A");
    TviewerDataAG& a10 = p.plan.build.Operation("A-10", order, {&m1});
    TviewerDataAG& a20 = p.Operation("A-20", order, {&p.Resource("M2")}, wednesday, 20 / 60.0);
    p.plan.build.Chain(a10, a20);
    a10.ignoreShiftsIfStartedActive = c.unattended;
    a10.Fixiert = !c.unattended;
    a10.t_r = a10.t_r_original = 300 / SecsPerDay;
    a10.Einzelzeit = 400 / SecsPerDay;
    a10.menge = a10.offeneMenge = 25;
    a10.t_e = 25 * a10.Einzelzeit;
    a10.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, 700 / SecsPerDay);
    a20.Einzelzeit = 60 / SecsPerDay;
    a20.menge = a20.offeneMenge = 20;
    Lay(a10, wednesday + Hours(13));

    p.sim.DoAll();

    ExpectScheduledOnce({&a10, &a20}, p.sim.settings().simStart);
    ASSERT_EQ(SecondText(a10.resultEndTime), SecondText(wednesday + Hours(15) + 3100 / SecsPerDay));
    EXPECT_EQ(SecondText(a20.resultEndTime), SecondText(wednesday + Hours(15) + 1160 / SecsPerDay));
    EXPECT_LT(a20.StartIst, a10.resultEndTime) << "the overlap is kept";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftIgnoringPredecessorRun,
                         testing::Values(ShiftIgnoringCase{"unattended_shift", true},
                                         ShiftIgnoringCase{"fixed_ignoring_shifts", false}),
                         [](const testing::TestParamInfo<ShiftIgnoringCase>& info) {
                             return std::string(info.param.name);
                         });

// Order S makes 320 parts in eight hours on M1 and may hand them over 40 at a time after an
// hour; U-10 builds 80 units of four parts each in two hours on M2. U-10 overlaps S, yet ends
// only after it can have built the units of S's last 40 parts (8:00): a quarter of an hour later.
TEST(WholeRun, AnOverlappingConsumerEndsAfterTheLastPartsItNeeds) {
    RunPlan p;
    TviewerDataAuftrag& supplier = p.plan.build.Order("S");
    TviewerDataAuftrag& consumer = p.plan.build.Order("U");
    TviewerDataAG& s10 = p.Operation("S-10", supplier, {&p.Resource("M1")}, Day, 8);
    TviewerDataAG& u10 = p.Operation("U-10", consumer, {&p.Resource("M2")}, Day, 2);
    s10.menge = s10.offeneMenge = 320;
    s10.Einzelzeit = Hours(8) / 320;
    s10.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, Hours(1));
    s10.EditSeldom().Uebergabemenge = 40;
    u10.menge = u10.offeneMenge = 80;
    u10.Einzelzeit = Hours(2) / 80;
    p.plan.build.Supply(u10, supplier, 320);

    p.sim.DoAll();

    ExpectScheduledOnce({&s10, &u10}, Day);
    EXPECT_LT(u10.StartIst, s10.resultEndTime) << "the overlap is kept";
    EXPECT_NEAR(u10.resultEndTime, Day + Hours(8.25), OneMillisecond);
}

} // namespace
