// The end of a run: the resources the operations ran on, their priorities, the orders'
// earliest starts, moved supplies and the just-in-time placement of passed-over chains, all
// written back into the data set.
#include "sim/simRunPlan.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;
using R = TviewerEarliestExeReason;

namespace {

// A1-10 needs M1 and M2 and ran on M3 and M2; M1 to M3 work around the clock.
class WriteBack : public testing::Test {
protected:
    WriteBack() { p.sim.BuildModel(); }

    // The operation finished the run on the working resources (nullptr: none for that
    // requirement).
    void RanOn(std::initializer_list<TviewerDataRessource*> working) {
        TviewerSimAG& simAG = *SimAGOf(ag);
        simAG.isDone = true;
        int index = 0;
        for (TviewerDataRessource* resource : working)
            simAG.requiredResources[index++]->workingRes =
                resource ? SimResourceOf(*resource) : nullptr;
    }

    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataRessource& m2 = p.Resource("M2");
    TviewerDataRessource& m3 = p.Resource("M3");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& ag = p.Operation("A1-10", order, {&m1, &m2});
};

TEST_F(WriteBack, AnOperationEndsOnTheResourcesItRanOnAndKeepsThoseOfTheFirstRun) {
    RanOn({&m3, &m2});
    p.sim.Finalize();

    EXPECT_THAT(ag.RessourceMaschine(), ElementsAre(&m3, &m2));
    EXPECT_THAT(ag.RessourcePreSim, ElementsAre(&m1, &m2));
    EXPECT_THAT(m1.AGs(), IsEmpty());
    EXPECT_THAT(m3.AGs(), ElementsAre(&ag));

    RanOn({&m1, &m2});
    p.sim.Finalize();
    EXPECT_THAT(ag.RessourceMaschine(), ElementsAre(&m1, &m2));
    EXPECT_THAT(ag.RessourcePreSim, ElementsAre(&m1, &m2)) << "from before the first run";
}

// Only a supplier other than a production order that ends after the run's start (and the
// predecessors' ends) keeps the operation waiting.
TEST_F(WriteBack, AnOperationWaitsForALateSupplierThatIsNoProductionOrder) {
    RanOn({&m1, &m2});
    TviewerDataBestellung& purchase = p.plan.build.Purchase("E1");
    p.plan.build.Supply(ag, purchase);
    TviewerDataAuftrag& supplyingOrder = p.plan.build.Order("S1");
    p.plan.build.Supply(ag, supplyingOrder);
    supplyingOrder.resultEndTime = Day + 2;
    for (const auto& [purchaseEnd, waits] : {std::pair{Day - 1, false}, std::pair{Day + 1, true}}) {
        purchase.resultEndTime = purchaseEnd;
        p.sim.Finalize();
        EXPECT_EQ(ag.waitForSubProc, waits) << "purchase ends " << purchaseEnd - Day;
    }
}

TEST_F(WriteBack, OnlyResourcesWithoutKeepAreReplaced) {
    m2.keepAGafterSim = true;
    RanOn({&m3, &m1});
    p.sim.Finalize();
    EXPECT_THAT(ag.RessourceMaschine(), ElementsAre(&m3, &m2));
}

TEST_F(WriteBack, OperationsLeftWithoutResourceOrUnprocessedAreReported) {
    struct Case {
        const char* name;
        bool done;
        std::initializer_list<TviewerDataRessource*> working;
        QStringList pieces;
        QList<TviewerDataRessource*> resources;
    };
    const Case cases[] = {
        {"not processed", false, {}, {"FEHLER:", "A1-10", "nicht bearbeitet"}, {&m1, &m2}},
        {"no working resource", true, {&m3, nullptr}, {"FEHLER:", "A1-10", "M2"}, {&m3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WarningCapture warnings;
        ag.ReplaceAllResources({&m1, &m2}, {.settings = *Config});
        SimAGOf(ag)->isDone = c.done;
        if (c.done)
            RanOn(c.working);

        p.sim.Finalize();

        EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, c.pieces));
        EXPECT_EQ(ag.RessourceMaschine(), c.resources);
    }
}

TEST_F(WriteBack, AnArrangeRunWritesNoResourcesBackButEmptiesTheFixedLists) {
    RanOn({&m3, &m2});
    m1.FixedAGs.append(&ag);
    p.sim.ArrangeMode = true;

    p.sim.Finalize();

    EXPECT_THAT(ag.RessourceMaschine(), ElementsAre(&m1, &m2));
    EXPECT_THAT(m1.FixedAGs, IsEmpty());
}

TEST_F(WriteBack, PrioritiesAndTheRunsBounds) {
    RanOn({&m1, &m2});
    SimAGOf(ag)->usedPrio = 42.5;
    p.sim.simTime = Day + 3;
    p.sim.Finalize();

    EXPECT_DOUBLE_EQ(ag.prioKennzahl, 42.5);
    EXPECT_DOUBLE_EQ(p.plan.data.minAGStart, Day);
    EXPECT_DOUBLE_EQ(p.plan.data.maxAGEnd, Day + 3);
    EXPECT_DOUBLE_EQ(p.plan.data.lastSimStart, Day);
}

TEST_F(WriteBack, OrdersGetTheReasonAndResultOfTheirEarliestStart) {
    struct Case {
        const char* name;
        TDateTime time;
        R reason;
        TDateTime sync;
        TDateTime expected;
    };
    for (const Case& c : {Case{"before the start", Day - 2, R::veeManualSet, 0, Day},
                          Case{"after the start", Day + 2, R::veeAutoCalcFV, 0, Day + 2},
                          Case{"synchronised", Day + 1, R::veeAutoCalcSync, Day + 3, Day + 3}}) {
        SCOPED_TRACE(c.name);
        TviewerSimOrder& simOrder = *SimOrderOf(order);
        simOrder.earliestExeTime = c.time;
        simOrder.earliestExeReason = c.reason;
        order.fruehesterStartSync = c.sync;

        p.sim.Finalize();

        EXPECT_EQ(order.fruehesterStartGrund, c.reason);
        EXPECT_DOUBLE_EQ(order.fruehesterStartErg, c.expected);
    }
}

// A1-10 listed M1, which works by day, and a tool; it ran on M3 in the afternoon. Moved to M3,
// it keeps the start it ran at instead of being laid first on M1 alone (to the next morning).
TEST(SimFinalize, AnOperationKeepsTheStartItRanAtOnItsNewResource) {
    RunPlan p;
    TviewerDataRessource& byDay = p.WeeklyResource("M1", 7, 6, 14);
    TviewerDataRessource& tool = p.Resource("T1");
    TviewerDataRessource& other = p.Resource("M3");
    TviewerDataAG& ag = p.Operation("A1-10", p.plan.build.Order("A1"), {&byDay, &tool});
    p.sim.BuildModel();
    TviewerSimAG& simAG = *SimAGOf(ag);
    simAG.isDone = true;
    simAG.requiredResources[0]->workingRes = SimResourceOf(other);
    simAG.requiredResources[1]->workingRes = SimResourceOf(tool);
    ag.StartIst = Day + Hours(16);
    ag.PreparePositionList(
        {.Ressource = &other, .options = TviewerLayoutOptions::FromSettings(*Config)});

    p.sim.Finalize();

    ASSERT_THAT(ag.RessourceMaschine(), ElementsAre(&other, &tool));
    EXPECT_NEAR(ag.StartIst, Day + Hours(16), OneMillisecond);
    EXPECT_NEAR(ag.resultEndTime, Day + Hours(18), OneMillisecond);
}

// Two orders each need an hour on M1, and each may run on M1 or M2: the run moves one of them
// to M2. The run's choice among the allowed resources is no change by hand, so that an export
// of manual changes leaves it out.
TEST(SimFinalize, AnOperationTheRunMovesIsNotMarkedAsChangedByHand) {
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataRessource& m2 = p.Resource("M2");
    QList<TviewerDataAG*> operations;
    for (const char* key : {"A1", "A2"}) {
        TviewerDataAuftrag& order = p.plan.build.Order(key);
        TviewerDataAG& ag = p.Operation(order.originalID + "-10", order, {&m1}, Day, 1);
        ag.allowChangeResource = TviewerChangeResource::vcrAltResList;
        for (TviewerDataRessource* resource : {&m1, &m2}) {
            auto combination = std::make_unique<TviewerDataAltRes>();
            combination->Resources = {resource};
            combination->t_e = -1; // the operation's own processing time
            ag.alternativeRes()->Add(std::move(combination));
        }
        operations.append(&ag);
    }

    p.sim.DoAll();

    EXPECT_THAT(m1.AGs(), testing::SizeIs(1));
    EXPECT_THAT(m2.AGs(), testing::SizeIs(1)) << "one operation moved";
    for (const TviewerDataAG* ag : std::as_const(operations)) {
        SCOPED_TRACE(ag->originalID.toStdString());
        EXPECT_FALSE(ag->manualEdit);
        EXPECT_FALSE(ag->Auftrag()->manualEdit);
    }
}

// A purchase proposal supplying an operation is moved to end when the operation starts; a
// purchase order keeps its dates.
TEST(SimFinalize, PurchaseProposalsMoveToEndWhenTheirOperationStarts) {
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& ag = p.Operation("A1-10", order, {&m1}, Day + 3);
    TviewerDataBestellung& proposal = p.plan.build.Purchase("E1");
    TviewerDataBestellung& ordered = p.plan.build.Purchase("E2");
    ordered.Beschaffungsstatus = 1;
    for (TviewerDataBestellung* purchase : {&proposal, &ordered}) {
        purchase->StartIst = Day - 5;
        purchase->resultEndTime = Day - 4;
        p.plan.build.Supply(ag, *purchase);
    }
    p.sim.BuildModel();
    SimAGOf(ag)->isDone = true;

    p.sim.Finalize();

    EXPECT_DOUBLE_EQ(proposal.resultEndTime, Day + 3);
    EXPECT_TRUE(SimProcessOf(proposal)->simBackward);
    EXPECT_DOUBLE_EQ(ordered.resultEndTime, Day - 4);
}

TEST(SimFinalize, SubcontractedOperationsAndTheirPurchasesMeet) {
    RunPlan p;
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& before = p.Operation("A1-10", order, {&m1});
    TviewerDataAGLohnfertigung& simulated =
        p.plan.build.SubcontractOperation("A1-20", order, {&m1});
    simulated.t_e = Hours(2);
    Lay(simulated, Day + 2);
    p.plan.build.Chain(before, simulated);
    TviewerDataBestellung& proposal = p.plan.build.SubcontractPurchase("E1", simulated);
    TviewerDataAuftrag& other = p.plan.build.Order("A2");
    TviewerDataAGLohnfertigung& replaced = p.plan.build.SubcontractOperation("A2-10", other, {&m1});
    replaced.t_e = Hours(2);
    TviewerDataBestellung& arriving = p.plan.build.SubcontractPurchase("E2", replaced);
    arriving.resultEndTime = Day + 3;
    p.sim.BuildModel();
    ASSERT_EQ(SimAGOf(replaced), nullptr) << "its purchase stands in for it";
    SimAGOf(simulated)->isDone = true;

    p.sim.Finalize();

    EXPECT_DOUBLE_EQ(proposal.resultEndTime, simulated.resultEndTimeTL);
    EXPECT_DOUBLE_EQ(replaced.resultEndTime, Day + 3);
    EXPECT_DOUBLE_EQ(replaced.StartIst, Day + 3 - Hours(2));
}

// The leading chain laid at the start of the run ends just when the operation after it starts.
TEST(SimFinalize, APassedOverChainEndsJustInTimeForItsSuccessor) {
    RunPlan p;
    TviewerDataRessource& u = p.Resource("U", false);
    TviewerDataRessource& m1 = p.Resource("M1");
    TviewerDataAuftrag& order = p.plan.build.Order("A1");
    TviewerDataAG& first = p.Operation("A1-10", order, {&u});
    TviewerDataAG& second = p.Operation("A1-20", order, {&u}, Day, 3);
    TviewerDataAG& limited = p.Operation("A1-30", order, {&m1});
    p.plan.build.Chain(first, second);
    p.plan.build.Chain(second, limited);
    p.Init();
    Lay(limited, Day + 2);

    p.sim.Finalize();

    EXPECT_DOUBLE_EQ(second.resultEndTime, Day + 2);
    EXPECT_DOUBLE_EQ(second.StartIst, Day + 2 - Hours(3));
    EXPECT_DOUBLE_EQ(first.resultEndTime, second.StartIst);
    EXPECT_THAT(u.AGs(), ElementsAre(&first, &second));
}

} // namespace
