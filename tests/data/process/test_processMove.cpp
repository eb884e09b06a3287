// The time behaviour of the base process: allowed weekdays, durations, the latest end of a
// predecessor under overlap, moves with their propagation and blocks, and the base steps of
// backward and forward scheduling.
#include "data/order/dataOrder.h"
#include "data/process/dataProcessMove.h"
#include "support/fixedClock.h"
#include "support/instantText.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"
#include "support/weekdays.h"

#include <gmock/gmock.h>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Wednesday 2024-01-10.
const TDateTime Wednesday = EncodeDate(2024, 1, 10);

// Three customer-order lines in a supply chain, each two days long with a day between them:
// sub [0, 2], mid [3, 5], up [6, 8] (days after Wednesday), counted in plain days.
struct ChainFixture {
    ChainFixture() {
        plan.settings.config.simProcUseWorkingDays = false;
        plan.build.Supply(up, mid);
        plan.build.Supply(mid, sub);
        Place(sub, 0);
        Place(mid, 3);
        Place(up, 6);
    }
    static void Place(TviewerDataProzess& process, TDateTime offset) {
        process.Dauer = 2;
        process.StartIst = Wednesday + offset;
        process.CalcEndTime(0, *Config);
    }
    TDateTime StartOf(const TviewerDataProzess& process) const {
        return process.StartIst - Wednesday;
    }

    PlanFixture plan;
    TviewerDataKundenAuftrag& up = plan.build.CustomerOrder("UP");
    TviewerDataKundenAuftrag& mid = plan.build.CustomerOrder("MID");
    TviewerDataKundenAuftrag& sub = plan.build.CustomerOrder("SUB");
};

// A move by the bound settings object.
TviewerMoveArgs ShiftBy(TDateTime diffTime) {
    return {.settings = *Config, .diffTime = diffTime};
}

} // namespace

TEST(ProcessWeekdays, FindTheNextAllowedDayInTheSearchDirection) {
    const TDateTime wednesday14 = Wednesday + EncodeTime(14, 0, 0);
    const TDateTime endOfDay = EncodeTime(23, 59, 59, 999);
    struct Case {
        TWeekdays days;
        TDateTime search;
        bool forward;
        TDateTime expected;
    };
    const Case cases[] = {
        {WeekdaySet({1}), wednesday14, true, Wednesday + 5},                 // next Monday 00:00
        {WeekdaySet({1}), wednesday14, false, Wednesday - 2 + endOfDay},     // last Monday's end
        {WeekdaySet({1}), wednesday14 - 2, true, wednesday14 - 2},           // Monday as it is
        {WeekdaySet({7}), wednesday14 - 2, false, Wednesday - 3 + endOfDay}, // wraps to Sunday
        {WeekdaySet({2, 5}), wednesday14, true, Wednesday + 2}, // Friday before Tuesday
        {TWeekdays{}, wednesday14, true, wednesday14},          // no restriction
        {WeekdaySet({0}), wednesday14, true, wednesday14},      // no weekday at all
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TviewerDataProzess::GetNextAllowedTime(c.search, c.forward, c.days), c.expected,
                    OneMillisecond / 2)
            << WeekdayText(c.days) << " forward " << c.forward;
}

TEST(ProcessDuration, CountsPlainOrWorkingDaysAndStoresOnlyForItsOwnTimes) {
    PlanFixture plan;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder("K1");
    const TDateTime friday = Wednesday + 2;
    line.Dauer = 2;
    line.StartIst = friday;

    plan.settings.config.simProcUseWorkingDays = false;
    EXPECT_EQ(line.CalcEndTime(0, *Config), friday + 2);
    EXPECT_EQ(line.StopIst(), friday + 2);
    plan.settings.config.simProcUseWorkingDays = true;
    EXPECT_EQ(line.CalcEndTime(0, *Config), friday + 4) << "the weekend does not count";
    EXPECT_EQ(line.CalcEndTime(friday + 3, *Config), friday + 5);
    EXPECT_EQ(line.StopIst(), friday + 4) << "another start is not stored";

    line.StopAtDay = WeekdaySet({3});
    EXPECT_EQ(line.CalcEndTime(0, *Config), friday + 5) << "the end moves on to a Wednesday";
    line.StartAtDay = WeekdaySet({5});
    EXPECT_EQ(line.CalcStartTime(0, *Config), friday + EncodeTime(23, 59, 59, 999))
        << "Monday's start moves back to the end of the Friday before";
    EXPECT_EQ(line.StartIst, friday + EncodeTime(23, 59, 59, 999));

    TviewerDataKundenAuftrag& unscheduled = plan.build.CustomerOrder("K2");
    unscheduled.StartIst = friday;
    EXPECT_EQ(unscheduled.CalcStartTime(0, *Config), 0);
    EXPECT_EQ(unscheduled.StartIst, friday);
}

TEST(ProcessOverlap, LatestEndOfAPredecessorFollowsOverlapAndQuantities) {
    struct Case {
        const char* name;
        TDateTime overlap;
        double transferQuantity;
        double prevOpenQuantity;
        double prevProcessing;
        TDateTime expected;
    };
    // Successor [10, 12], 10 pieces over 2 days; predecessor 0.2 setup, 0.5 a piece.
    const Case cases[] = {
        {"no overlap", -1, -1, 10, 1, 10},
        {"overlap within the setup", 0.1, -1, 10, 1, 10 + 0.1 + 1},
        {"overlap beyond the setup", 0.5, -1, 10, 1, 10 + 0.7},
        {"transfer above the open quantity", 0.1, 20, 10, 1, 10},
        {"the predecessor makes more", 0.1, 5, 12, 5, 12 + 2 * 0.5 - 0.2 * 5},
    };
    for (const Case& c : cases) {
        PlanFixture plan;
        TviewerDataAuftrag& order = plan.build.Order("A1");
        TviewerDataAG& prev = plan.build.Operation("A1-10", order, {});
        prev.t_r = 0.2;
        prev.t_e = c.prevProcessing;
        prev.Einzelzeit = 0.5;
        prev.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, c.overlap);
        prev.SetSeldom(&TviewerDataAGSeldom::Uebergabemenge, c.transferQuantity);
        prev.offeneMenge = c.prevOpenQuantity;
        TviewerDataKundenAuftrag& next = plan.build.CustomerOrder("K1");
        next.StartIst = 10;
        next.SetStopIst(12);
        next.Dauer = 2;
        next.offeneMenge = 10;
        EXPECT_NEAR(next.CalcPrevStopOverlap(
                        &prev, TviewerLayoutOptions::FromSettings(plan.settings.config)),
                    c.expected, 1e-9)
            << c.name;
    }
}

// The successor works round the clock at 80 %: a piece of 60 s takes it 75 s. Ending at 12:00,
// it lets its predecessor end no later than 11:58:45, from where the overlap rule lays the last
// piece forward at that efficiency, to 12:00.
TEST(ProcessOverlap, TheSuccessorsLastPieceCountsAtItsEfficiency) {
    PlanFixture plan;
    TviewerDataRessource& slower = plan.build.Resource("S");
    slower.Leistungsgrad = 80;
    TviewerDataPeriode& always = plan.build.ShiftPlan("24", Wednesday - 7, Wednesday + 7, &slower);
    for (int day = 0; day < 7; ++day)
        plan.build.Shift(always, day, day + 1).leistungsgradSet = false;
    TviewerDataAuftrag& order = plan.build.Order("A");
    TviewerDataAG& prev = plan.build.Operation("A-10", order, {});
    TviewerDataAG& next = plan.build.Operation("A-20", order, {&slower});
    prev.t_e = 1;
    prev.Einzelzeit = 0.1;
    prev.offeneMenge = next.offeneMenge = 10;
    prev.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, 0.0);
    next.Einzelzeit = 60 / SecsPerDay;
    next.StartIst = Wednesday + 0.25;
    next.resultEndTime = Wednesday + 0.5;

    const TDateTime latestEnd =
        next.CalcPrevStopOverlap(&prev, TviewerLayoutOptions::FromSettings(plan.settings.config));

    EXPECT_NEAR(latestEnd, Wednesday + 0.5 - 75 / SecsPerDay, OneMillisecond);
}

// R2 works 23:45 to 24:00 and 00:00 to 06:00 every day, at 50 % until Wednesday 00:00 and at
// 100 % from then. A-10 makes one piece of 600 s round the clock on R1 and hands it over at
// once; A-20 works it in 1,200 s on R2. Scheduled backward to end on Wednesday shortly after
// midnight, A-20 starts on Tuesday after 23:45, laid back as one run counted at the 100 % it
// ends with. Laid forward from anywhere in that run, or in the gap of the day before it, the
// piece counts at the 50 % of 23:45 and is done at 00:25 at the earliest: A-10 must end in the
// night before, as late as its piece, laid forward from there, is still done in time.
TEST(ProcessOverlap, ThePredecessorEndsWhereTheLastPieceLaidForwardAcrossAGapIsDoneInTime) {
    for (const TDateTime due : {Wednesday + 10 / 1440.0, Wednesday + 5 / 1440.0}) {
        SCOPED_TRACE(SecondText(due));
        PlanFixture plan;
        TviewerDataRessource& r1 = plan.build.Resource("R1");
        plan.build.Shift(plan.build.ShiftPlan("R1-24", Wednesday - 7, Wednesday + 7, &r1, 1), 0, 1);
        TviewerDataRessource& r2 = plan.build.Resource("R2");
        for (const auto& [from, till, efficiency] : {std::tuple{Wednesday - 7, Wednesday, 50.0},
                                                     std::tuple{Wednesday, Wednesday + 7, 100.0}}) {
            TviewerDataPeriode& night =
                plan.build.ShiftPlan("R2-" + QString::number(efficiency), from, till, &r2, 1);
            plan.build.Shift(night, 0, 0.25).leistungsgrad = efficiency;
            plan.build.Shift(night, 23.75 / 24, 1).leistungsgrad = efficiency;
        }
        TviewerDataAuftrag& order = plan.build.Order("A");
        TviewerDataAG& a10 = plan.build.Operation("A-10", order, {&r1});
        TviewerDataAG& a20 = plan.build.Operation("A-20", order, {&r2});
        plan.build.Chain(a10, a20);
        a10.t_e = a10.Einzelzeit = 600 / SecsPerDay;
        a10.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, a10.t_e);
        a20.t_e = a20.Einzelzeit = 1200 / SecsPerDay;
        a10.menge = a10.offeneMenge = a20.menge = a20.offeneMenge = 1;
        order.SetFirstLastAGs();
        const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(*Config);

        order.BackwardSchedule(due, {.settings = *Config});

        ASSERT_NEAR(a20.resultEndTime, due, OneMillisecond);
        ASSERT_GE(a20.StartIst, Wednesday - 0.25 / 24 - OneMillisecond);
        const TDateTime pieceDone =
            r2.CalcEndWithStartTimeAndPeriod(a10.resultEndTime, a20.t_e, 0, false, layout);
        EXPECT_LE(pieceDone, due + OneMillisecond)
            << "A-10 ends " << SecondText(a10.resultEndTime) << ", its piece is done "
            << SecondText(pieceDone);
        EXPECT_GT(pieceDone, due - OneSecond) << "A-10 ends as late as that allows";
    }
}

// The last operation of order S makes ten pieces of an hour each in plain time and hands them
// over after two hours; U-10 of another order builds five units from 10:00 to 12:30, half an
// hour a unit. Counted in pieces, U-10 takes all ten, two a unit: S's operation ends a quarter
// of an hour (U-10's work on its last piece) before U-10. Counted in units, it would take five
// and leave five pieces of surplus, and S's operation could end at 17:00, long after U-10.
TEST(ProcessOverlap, AConsumerOfTheOrderCountsThePiecesPerUnit) {
    struct Case {
        const char* name;
        double required;
        double covered;
        TDateTime expected;
    };
    const Case cases[] = {
        {"quantity of the requirement", 10, 10, Wednesday + 12.25 / 24},
        {"quantity the order covers", 0, 10, Wednesday + 12.25 / 24},
        {"link without quantities: pieces are units", 0, 0, Wednesday + 17.0 / 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanFixture plan;
        TviewerDataAuftrag& supplier = plan.build.Order("S");
        TviewerDataAG& last = plan.build.Operation("S-10", supplier, {});
        last.t_e = 10.0 / 24;
        last.Einzelzeit = 1.0 / 24;
        last.menge = last.offeneMenge = 10;
        last.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, 2.0 / 24);
        TviewerDataAuftrag& upper = plan.build.Order("U");
        TviewerDataAG& consumer = plan.build.Operation("U-10", upper, {});
        consumer.menge = consumer.offeneMenge = 5;
        consumer.Einzelzeit = 0.5 / 24;
        consumer.t_e = 2.5 / 24;
        consumer.StartIst = Wednesday + 10.0 / 24;
        consumer.resultEndTime = Wednesday + 12.5 / 24;
        consumer.SetSubProcess(&supplier, nullptr, c.required, c.covered, nullptr, "B", 0, -1,
                               false, QString(), QString());

        EXPECT_EQ(SecondText(consumer.CalcPrevStopOverlap(
                      &last, TviewerLayoutOptions::FromSettings(plan.settings.config))),
                  SecondText(c.expected));
    }
}

TEST(ProcessMove, PushesOnlyWhatWouldOverlapInTheDirectionOfTheMove) {
    struct Case {
        const char* name;
        TDateTime diff;
        TviewerSimMoveCloseGaps closeGaps;
        bool dontMoveOrder;
        TDateTime sub, mid, up; // expected starts
    };
    const Case cases[] = {
        {"later, within the gap", 1, TviewerSimMoveCloseGaps::vcgNever, false, 0, 4, 6},
        {"later, past the gap", 2, TviewerSimMoveCloseGaps::vcgNever, false, 0, 5, 7},
        {"earlier, past the gap", -2, TviewerSimMoveCloseGaps::vcgNever, false, -1, 1, 6},
        {"later, closing gaps", 0.5, TviewerSimMoveCloseGaps::vcgAlways, false, 0, 3.5, 5.5},
        {"earlier, closing gaps", -0.5, TviewerSimMoveCloseGaps::vcgAlways, false, 0.5, 2.5, 6},
        {"alone", 3, TviewerSimMoveCloseGaps::vcgNever, true, 0, 6, 6},
    };
    for (const Case& c : cases) {
        ChainFixture chain;
        TviewerMoveArgs args = ShiftBy(c.diff);
        args.closeGaps = c.closeGaps;
        args.dontMoveOrder = c.dontMoveOrder;
        const WarningCapture warnings;
        chain.mid.Move(args);
        EXPECT_EQ(warnings.list.Count(), 0) << c.name << ": a closed gap moves nothing back";
        EXPECT_EQ(chain.StartOf(chain.sub), c.sub) << c.name;
        EXPECT_EQ(chain.StartOf(chain.mid), c.mid) << c.name;
        EXPECT_EQ(chain.StartOf(chain.up), c.up) << c.name;
        EXPECT_EQ(chain.mid.StopIst() - chain.mid.StartIst, 2) << c.name;
    }
}

TEST(ProcessMove, ThePastBlockUndoesTheMoveAndStillPushesTheUpperProcesses) {
    ChainFixture chain;
    chain.plan.settings.config.simPastBlockMove = true;
    const FixedClock clock(Wednesday + 2.5);
    chain.up.StartIst = chain.mid.StopIst() - 0.5; // overlaps mid already

    chain.mid.Move(ShiftBy(-2));

    EXPECT_EQ(chain.StartOf(chain.mid), 3);
    EXPECT_EQ(chain.StartOf(chain.sub), 0) << "nothing is pushed down";
    EXPECT_EQ(chain.up.StartIst, chain.mid.StopIst()) << "the upper process is pushed later";
}

TEST(ProcessMove, TheMilestoneBlockStopsAtTheMilestoneAndTurnsTheMoveEarlier) {
    ChainFixture chain;
    chain.up.istMeilenstein = true;
    chain.up.SetProcessSeldom(&TviewerDataProzessSeldom::MeilensteinDate, Wednesday + 6);
    chain.sub.SetStopIst(Wednesday + 4.5); // ends after mid's start once mid moves back

    chain.mid.Move(ShiftBy(3));

    EXPECT_EQ(chain.mid.StopIst(), Wednesday + 6);
    EXPECT_EQ(chain.StartOf(chain.up), 6) << "the milestone holds";
    EXPECT_EQ(chain.sub.StopIst(), chain.mid.StartIst) << "the sub-process is pushed earlier";
}

TEST(ProcessMove, EnBlocKeepsTheSavedGapsAndMovesADiamondOnce) {
    ChainFixture chain;
    TviewerDataKundenAuftrag& side = chain.plan.build.CustomerOrder("SIDE");
    chain.plan.build.Supply(chain.up, side);
    chain.plan.build.Supply(side, chain.sub);
    ChainFixture::Place(side, 2.5);
    chain.up.SetEnblocMove(true);
    for (const TviewerDataProzess* process : {&chain.mid, &chain.sub, &side})
        EXPECT_TRUE(process->blockMove);
    EXPECT_THAT(chain.up.BlockGaps().subProcGaps, testing::ElementsAre(1, 1.5));

    chain.up.Move(ShiftBy(-4));

    EXPECT_EQ(chain.StartOf(chain.up), 2);
    EXPECT_EQ(chain.StartOf(chain.mid), -1);
    EXPECT_EQ(chain.StartOf(side), -1.5);
    EXPECT_EQ(chain.StartOf(chain.sub), -4) << "the sub-process reached twice moves once";

    chain.up.SetEnblocMove(false);
    EXPECT_FALSE(chain.sub.blockMove);
    EXPECT_TRUE(chain.up.BlockGaps().subProcGaps.isEmpty());
}

TEST(ProcessMove, ACycleInTheLinksEndsTheMoveWithOneWarning) {
    ChainFixture chain;
    chain.plan.build.Supply(chain.sub, chain.up); // up supplies sub: a cycle
    const WarningCapture warnings;

    chain.mid.Move(ShiftBy(2));

    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"Zyklus"}));
    EXPECT_EQ(chain.StartOf(chain.mid), 5);
}

// A move keeps its first running steps in place and indexes them in a hash once it nests
// deeper: a cycle closing back to the first process must still be cut there.
TEST(ProcessMove, ACycleClosingDeepInALongChainEndsTheMoveWithOneWarning) {
    PlanFixture plan;
    plan.settings.config.simProcUseWorkingDays = false;
    std::vector<TviewerDataKundenAuftrag*> chain;
    for (int index = 0; index < 40; ++index) {
        chain.push_back(&plan.build.CustomerOrder(QStringLiteral("K%1").arg(index)));
        ChainFixture::Place(*chain.back(), 2 * index); // back to back: a move pushes them all
        if (index > 0)
            plan.build.Supply(*chain.back(), *chain[index - 1]);
    }
    plan.build.Supply(*chain.front(), *chain.back()); // the last supplies the first: a cycle
    const WarningCapture warnings;

    chain.front()->Move(ShiftBy(2));

    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"Zyklus"}));
    for (int index = 0; index < 40; ++index)
        EXPECT_EQ(chain[index]->StartIst - Wednesday, 2 * index + 2) << "moved once: " << index;
}

TEST(ProcessMove, CollectsTheMovedProcessesOnceWithTheirFormerTimes) {
    ChainFixture chain;
    chain.plan.data.ResetMovedProcesses = std::make_unique<TviewerProcessCollection>();

    chain.mid.Move(ShiftBy(2));
    chain.mid.Move(ShiftBy(1));

    EXPECT_THAT(chain.plan.data.ResetMovedProcesses->Items(),
                testing::ElementsAre(&chain.mid, &chain.up));
    EXPECT_EQ(chain.mid.origStart(), Wednesday + 3);
    EXPECT_EQ(chain.up.origStop(), Wednesday + 8);
}

TEST(ProcessMove, ClosingGapsStopsAtLimitedResourcesOnlyForOperations) {
    PlanFixture plan;
    TviewerDataRessource& limited = plan.build.Resource("M1");
    TviewerDataRessource& unlimited = plan.build.Resource("M2");
    unlimited.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    const TviewerDataAG& onLimited = plan.build.Operation("A1-10", order, {&limited});
    const TviewerDataAG& onUnlimited = plan.build.Operation("A1-20", order, {&unlimited});
    const TviewerDataAG& without = plan.build.Operation("A1-30", order, {});
    const auto till = TviewerSimMoveCloseGaps::vcgTillLimitedResource;

    EXPECT_FALSE(onLimited.CloseGapsAllowed(till));
    EXPECT_TRUE(onUnlimited.CloseGapsAllowed(till));
    EXPECT_TRUE(without.CloseGapsAllowed(till));
    EXPECT_TRUE(order.CloseGapsAllowed(till));
    EXPECT_FALSE(onUnlimited.CloseGapsAllowed(TviewerSimMoveCloseGaps::vcgNever));
}

namespace {

// A process that shifts itself by the days before handing on to the base, as the order-like
// overrides do.
class DayShiftingProcess : public TviewerDataProzess {
public:
    void MoveByDays(double moveDays, const TConfigValues& settings) override {
        StartIst += moveDays;
        TviewerDataProzess::MoveByDays(moveDays, settings);
    }
};

} // namespace

TEST(ProcessMoveByDays, ShiftsEveryProcessBelowOnceAndEndsAtACycle) {
    TestSettings settings;
    TviewerDataProzess top;
    DayShiftingProcess left;
    DayShiftingProcess right;
    DayShiftingProcess bottom;
    for (auto [consumer, supplier] :
         {std::pair<TviewerDataProzess*, TviewerDataProzess*>{&top, &left},
          {&top, &right},
          {&left, &bottom},
          {&right, &bottom}})
        consumer->SetSubProcess(supplier, nullptr, 1, 1, nullptr, supplier == &bottom ? "B" : "T",
                                0, -1, false, QString(), QString());

    top.MoveByDays(2, *Config);
    EXPECT_EQ(left.StartIst, 2);
    EXPECT_EQ(bottom.StartIst, 2) << "the diamond's foot shifts once";

    bottom.SetSubProcess(&left, nullptr, 1, 1, nullptr, "C", 0, -1, false, QString(), QString());
    const WarningCapture warnings;
    left.MoveByDays(1, *Config);
    EXPECT_EQ(left.StartIst, 3);
    EXPECT_EQ(bottom.StartIst, 3);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"Zyklus"}));
}

TEST(ProcessSchedule, BackwardLaysTheChainBackToBackAndRecordsConflicts) {
    ChainFixture chain;
    TviewerDataBestellung& ordered = chain.plan.build.Purchase("B1");
    ordered.Beschaffungsstatus = 1;
    ordered.StartIst = Wednesday;
    ordered.SetStopIst(Wednesday + 20);
    chain.plan.build.Supply(chain.sub, ordered);

    chain.up.BackwardSchedule(Wednesday + 10, {.settings = *Config, .startTime = Wednesday + 7});

    EXPECT_EQ(chain.StartOf(chain.up), 8);
    EXPECT_EQ(chain.StartOf(chain.mid), 6);
    EXPECT_EQ(chain.StartOf(chain.sub), 4);
    EXPECT_EQ(chain.sub.dataConflict, TviewerDataConflict::vbcSupply)
        << "the ordered purchase ends too late";
    EXPECT_EQ(ordered.StopIst(), Wednesday + 20) << "an ordered purchase keeps its times";
    EXPECT_TRUE(chain.mid.backwardForwardVisited);
    EXPECT_EQ(chain.mid.dataConflict, TviewerDataConflict::vbcInPast)
        << "it starts before the start";
    EXPECT_EQ(chain.up.dataConflict, TviewerDataConflict::vbcNone);
}

TEST(ProcessSchedule, ForwardStartsTheUpperProcessesAtTheEnd) {
    ChainFixture chain;
    chain.sub.ForwardSchedule(Wednesday + 1, *Config);
    EXPECT_EQ(chain.StartOf(chain.mid), 3);
    EXPECT_EQ(chain.StartOf(chain.up), 5);
    EXPECT_TRUE(chain.up.backwardForwardVisited);
}

TEST(ProcessSchedule, LatestProcessTellsPurchasesFromVariableSupplies) {
    ChainFixture chain;
    TviewerDataBestellung& proposal = chain.plan.build.Purchase("B1");
    TviewerDataBestellung& ordered = chain.plan.build.Purchase("B2");
    ordered.Beschaffungsstatus = 1;
    proposal.StopSoll = 20;
    ordered.StopSoll = 10;
    proposal.Dauer = 9;
    chain.plan.build.Supply(chain.mid, proposal);
    chain.plan.build.Supply(chain.mid, ordered);

    chain.mid.SetLatestProcess(false);
    EXPECT_EQ(chain.mid.ProcessSeldom().spaetesterFesterProzess, &ordered);
    EXPECT_EQ(chain.mid.ProcessSeldom().spaetesterVariablerProzess, 9);
    chain.mid.SetLatestProcess(true);
    EXPECT_EQ(chain.mid.ProcessSeldom().spaetesterFesterProzess, &proposal);
    EXPECT_EQ(chain.mid.ProcessSeldom().spaetesterVariablerProzess, 2);
}
