// Whole runs of small plans for rules that span several events: volume booked at a start and
// freed at the end, an order finished with the last of its last operations, an operation ended
// once, a group started once, successors after tear-down, transport and overlap.
#include "sim/simRunPlan.h"
#include "sim/simScheduleChecks.h"
#include "support/setupDataBuilder.h"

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
        ag.VolumeNeed = 10;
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

// Order S (S-10, one hour on M1, then five hours of transport) supplies C-20, which follows
// C-10 of two hours. C-20 starts as C-10 ends and is done before the transport from S reports
// to it. Order C and order T (T-10, ten hours) supply P-10.
TEST(WholeRun, AnOperationDoneBeforeItsSupplyReportsEndsOnce) {
    RunPlan p;
    TviewerDataAuftrag& supplier = p.plan.build.Order("S");
    TviewerDataAuftrag& consumer = p.plan.build.Order("C");
    TviewerDataAuftrag& slow = p.plan.build.Order("T");
    TviewerDataAuftrag& top = p.plan.build.Order("P");
    TviewerDataAG& s10 = p.Operation("S-10", supplier, {&p.Resource("M1")}, Day, 1);
    s10.TransportLiegezeit = Hours(5);
    TviewerDataAG& c10 = p.Operation("C-10", consumer, {&p.Resource("M2")}, Day, 2);
    TviewerDataAG& c20 = p.Operation("C-20", consumer, {&p.Resource("M3")}, Day, 1);
    TviewerDataAG& t10 = p.Operation("T-10", slow, {&p.Resource("M4")}, Day, 10);
    TviewerDataAG& p10 = p.Operation("P-10", top, {&p.Resource("M5")}, Day, 1);
    p.plan.build.Chain(c10, c20);
    p.plan.build.Supply(c20, supplier);
    p.plan.build.Supply(p10, consumer);
    p.plan.build.Supply(p10, slow);

    p.sim.DoAll();

    const QList<TviewerDataAG*> operations{&s10, &c10, &c20, &t10, &p10};
    ExpectScheduledOnce(operations, Day);
    EXPECT_EQ(p.sim.doneAGs, operations.size()) << "each operation ends once";
    EXPECT_NEAR(p10.StartIst, Day + Hours(10), OneMillisecond) << "after the slower supply";
}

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
    a.groupID = b.groupID = c.groupID = QStringLiteral("G");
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
struct SuccessorCase {
    const char* name;
    double tearDownHours = 0;
    double transportHours = 0;
    double overlapHours = -1;
    double waitHours = 0;
    bool grouped = false;
    double successorStartHours;
};

class SuccessorRun : public testing::TestWithParam<SuccessorCase> {};

TEST_P(SuccessorRun, StartsWhenTearDownTransportAndOverlapAllow) {
    const SuccessorCase& c = GetParam();
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataRessource& m2 = p.Resource("M2");
    TviewerDataAuftrag& order = p.plan.build.Order("A");
    TviewerDataAG& a10 = p.Operation("A-10", order, {&m1}, Day, 2);
    TviewerDataAG& a20 = p.Operation("A-20", order, {&m2}, Day, 2);
    p.plan.build.Chain(a10, a20);
    a10.SetSeldom(&TviewerDataAGSeldom::Abruestzeit, Hours(c.tearDownHours));
    a10.TransportLiegezeit = Hours(c.transportHours);
    a10.Ueberlappung = c.overlapHours < 0 ? -1 : Hours(c.overlapHours);
    a10.offeneMenge = a20.offeneMenge = 10; // handed over piece by piece
    if (c.waitHours > 0)
        a20.Wartezeit = Hours(c.waitHours);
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
    testing::Values(SuccessorCase{"after_transport", 0, 3, -1, 0, false, 5},
                    SuccessorCase{"after_a_longer_tear_down", 4, 3, -1, 0, false, 6},
                    SuccessorCase{"after_a_longer_transport", 1, 3, -1, 0, false, 5},
                    SuccessorCase{"overlap_then_transport", 0, 2, 0.5, 0, false, 2.5},
                    SuccessorCase{"waiting_behind_a_group", 0, 0, -1, 1, true, 3}),
    [](const testing::TestParamInfo<SuccessorCase>& info) { return std::string(info.param.name); });

} // namespace
