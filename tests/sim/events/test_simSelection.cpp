// The choice of a free resource's next operation: the queue head, packages kept together
// within their window and lengths, chains of smallest setup times, the package rules across a
// group of resources, the open setup operation of a package, and the cap of a selection loop.
#include "sim/sim.h"
#include "sim/simBuildPlan.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// Machines M1 and M2 with their simulated counterparts; operations of orders of their own,
// each with one requirement that M1 (or the machines given) may serve, queued by priority.
struct SelectionPlan {
    // Members are initialised before this body runs, so m1, m2 and sim already exist here. The
    // loop adds M1 first, which is what lets simM1() and simM2() find the machines at positions 0
    // and 1.
    SelectionPlan() {
        for (TviewerDataRessource* machine : {&m1, &m2}) {
            TviewerSimResource* resource =
                sim.Resources.Add(std::make_unique<TviewerSimResource>(machine, &sim));
            // Links the data machine back to its simulated counterpart, which sim owns; the list
            // holds a plain pointer.
            machine->RessourceInSim.append(resource);
        }
        sim.settings().SetupOpt = true;
    }

    TviewerSimResource& simM1() const { return *sim.Resources[0]; }
    TviewerSimResource& simM2() const { return *sim.Resources[1]; }

    // An operation with its priority and setup time, not queued.
    TviewerSimAG& Add(const QString& key, double prio, double setupTime = 0,
                      const QList<TviewerSimResource*>& possible = {}) {
        // Each operation gets an order of its own, so no predecessor within an order can influence
        // the choice.
        TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("O-") + key);
        // The data operation names M1 even when other machines are passed in; those go into the
        // simulated requirement below.
        TviewerDataAG& operation = plan.build.Operation(key, order, {&m1});
        // Both setup fields start equal, so a later difference in t_r comes from the selection or
        // from a test's own write.
        operation.t_r = setupTime;
        operation.t_r_original = setupTime;
        operation.t_e = 0.1;
        TviewerSimAG* ag = sim.AGs.Add(std::make_unique<TviewerSimAG>(&operation));
        operation.ProcInSim = ag;
        ag->prio = prio;
        TviewerSimRequiredResource* requirement = ag->requiredResources.Add();
        requirement->possibleResources =
            possible.isEmpty() ? QList<TviewerSimResource*>{&simM1()} : possible;
        // Keys must differ within a plan: a repeated key would replace the earlier pointer here.
        // The pointers do not own the operations; sim.AGs does.
        byKey[key] = ag;
        return *ag;
    }
    // The same, queued at M1.
    TviewerSimAG& Queue(const QString& key, double prio, double setupTime = 0) {
        TviewerSimAG& ag = Add(key, prio, setupTime);
        // Add creates exactly one requirement, so position 0 exists.
        simM1().Queue.Enqueue(ag, *ag.requiredResources[0]);
        return ag;
    }

    struct Choice {
        std::string key; // "" when none
        int index = 0;
        // The value after the call, not the one passed in; the selection may reset it to 0.
        int skip = 0;
    };
    // skip is a local copy that SelectNextAG can change, so tests can pass literals and read the
    // outcome from the returned Choice.
    Choice Select(int skip, TDateTime at) {
        int index = 0;
        TviewerSimAG* chosen = simM1().SelectNextAG(skip, index, at);
        return {chosen ? chosen->origAG()->originalID.toStdString() : std::string(), index, skip};
    }

    // The declaration order matters: m1, m2 and sim are initialised from plan, so it must come
    // first, and it is then destroyed after them.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerSim sim{plan.data};
    std::map<QString, TviewerSimAG*> byKey;
};

// --- Packages ---------------------------------------------------------------------------------

// The queue: H (priority 1, no package), P1 (2, package P), P2 (5, package P); P runs on M1.
struct PackageCase {
    const char* name;
    double window = 2;         // Paketbildungfrist
    double minDays = 0;        // Mindestpaketlaenge
    double maxDays = 0;        // Maximalpaketlaenge
    TDateTime startedAgo = -1; // days since the package started; negative: no start record
    bool prevIsSetup = false;
    int skip = 0;
    // Members with defaults stand before this one, so a row has to spell out all values by
    // position.
    const char* chosen;
    int index;
    bool packageGoesOn; // currentAGGroup stays P
};

// The plain TEST cases with this suite name do not use this class. GoogleTest registers the
// parameterised ones as Cases/PackageForming, so the two kinds do not mix fixtures.
class PackageForming : public testing::TestWithParam<PackageCase> {};

TEST_P(PackageForming, KeepsThePackageWithinItsWindowAndLengths) {
    const PackageCase& c = GetParam();
    SelectionPlan p;
    p.plan.settings.config.simSetupOptNotParallel = true;
    p.plan.settings.config.simSetupOptRecentDays = 3;
    p.Queue("H", 1);
    TviewerSimAG& p1 = p.Queue("P1", 2);
    TviewerSimAG& p2 = p.Queue("P2", 5);
    TviewerDataPaket& package = p.plan.build.Package("P", {p1.origAG(), p2.origAG()});
    p.m1.Paketbildungfrist = c.window;
    p.m1.Mindestpaketlaenge = c.minDays;
    p.m1.Maximalpaketlaenge = c.maxDays;
    // Differs from the operations' own setup time of 0, so the check on t_r below can tell which
    // of the two was applied.
    p.m1.KleinesRuesten = 0.01;
    TviewerSimResource& m1 = p.simM1();
    // The running package is set directly instead of being started through a selection, so each
    // case controls its age and start record alone.
    m1.currentAGGroup = &package;
    m1.prevIsSetup = c.prevIsSetup;
    const TDateTime now = Day + 10;
    if (c.startedAgo >= 0)
        m1.AGgroupsStarts.AddPackage(&package, now - c.startedAgo);

    const SelectionPlan::Choice choice = p.Select(c.skip, now);

    EXPECT_EQ(choice.key, c.chosen);
    EXPECT_EQ(choice.index, c.index);
    EXPECT_EQ(m1.currentAGGroup == &package, c.packageGoesOn);
    // Holds for the case that begins with true as well: the flag counts for one selection and is
    // then used up.
    EXPECT_FALSE(m1.prevIsSetup);
    // Looks up the expected key, not the returned one, so the lines below stay valid when the
    // choice is wrong. The key must be queued, as operator[] would insert a null pointer for an
    // unknown one.
    const TviewerDataAG& chosen = *p.byKey[c.chosen]->origAG();
    if (c.packageGoesOn) {
        // Inside a package the small setup applies; outside, the operation's own.
        EXPECT_DOUBLE_EQ(chosen.t_r, chosen.Paket() == &package ? 0.01 : 0);
    } else {
        // The ended package stays bound to M1 for a while, and leaves no start record.
        EXPECT_THAT(m1.recentAGgroups, testing::ElementsAre(&package));
        EXPECT_EQ(m1.AGgroupsStarts.GetByPackage(&package), nullptr);
        // Ending the package restarts the choice at the queue head, so a skip of 1 that counted
        // package members comes back as 0.
        EXPECT_EQ(choice.skip, 0);
    }
}

// With a window of 2, P1 at priority 2 is near enough to the head H at 1, but P2 at 5 is not. With
// skip 1 the candidate is P2: it is taken while the package is half a day old and the minimum is
// 1, and refused for H at 1.5 days. A maximum of 1 closes the package at 1.5 days even though P1
// lies within the window. A window of 0 gives the plain head and leaves the package current.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageForming,
    testing::Values(
        PackageCase{"member_within_window", 2, 0, 0, -1, false, 0, "P1", 1, true},
        PackageCase{"member_beyond_window_ends_package", 2, 0, 0, -1, false, 1, "H", 0, false},
        PackageCase{"minimum_length_ignores_window", 2, 1, 0, 0.5, false, 1, "P2", 2, true},
        PackageCase{"after_minimum_window_again", 2, 1, 0, 1.5, false, 1, "H", 0, false},
        PackageCase{"after_setup_operation_ignores_window", 2, 0, 0, -1, true, 1, "P2", 2, true},
        PackageCase{"maximum_length_closes_package", 2, 0, 1, 1.5, false, 0, "H", 0, false},
        PackageCase{"within_maximum_length", 2, 0, 1, 0.5, false, 0, "P1", 1, true},
        PackageCase{"no_window_plain_head", 0, 0, 0, -1, false, 0, "H", 0, true}),
    [](const testing::TestParamInfo<PackageCase>& info) { return std::string(info.param.name); });

TEST(PackageForming, APackageStartsWithItsOpenSetupOperation) {
    SelectionPlan p;
    TviewerSimAG& member = p.Queue("P1", 1, 0.2);
    // The setup operations are added but not queued; they reach the selection through
    // OpenSetupAGs.
    TviewerSimAG& otherSetup = p.Add("R-Q", 0);
    TviewerSimAG& setup1 = p.Add("R-P1", 0);
    TviewerSimAG& setup2 = p.Add("R-P2", 0);
    p.plan.build.Package("P", {member.origAG(), setup1.origAG(), setup2.origAG()});
    p.plan.build.Package("Q", {otherSetup.origAG()});
    p.sim.OpenSetupAGs.append({&setup1, &setup2, &otherSetup}); // by package, then start
    // A window above 0 is needed here, since with 0 the plain queue head would be chosen.
    p.m1.Paketbildungfrist = 1;

    const SelectionPlan::Choice choice = p.Select(0, Day);

    EXPECT_EQ(choice.key, "R-P1");
    // The setup operation has no place in M1's queue, so the index is -1 instead of a position.
    EXPECT_EQ(choice.index, -1);
    EXPECT_EQ(p.sim.OpenSetupAGs.GetEarliestAGbyPackage("Q"), &otherSetup);
    EXPECT_EQ(p.sim.OpenSetupAGs.GetEarliestAGbyPackage("Z"), nullptr);
}

TEST(PackageForming, APackageWithoutSetupOperationStartsWithTheResourcesSetupTime) {
    SelectionPlan p;
    p.plan.settings.config.simSetupOptUseResTr = true;
    TviewerSimAG& member = p.Queue("P1", 1, 0.2);
    p.plan.build.Package("P", {member.origAG()});
    // Different from the member's own 0.2, so the check shows which setup time was used.
    p.m1.Ruestzeit = 0.3;
    p.m1.Paketbildungfrist = 1;

    // The selection itself writes the setup time, so it has to run before t_r is read.
    EXPECT_EQ(p.Select(0, Day).key, "P1");
    EXPECT_DOUBLE_EQ(member.origAG()->t_r, 0.3);
}

// --- Package rules across resources --------------------------------------------------------

struct PackageRuleCase {
    const char* name;
    bool setupOpt = true;
    bool notParallel = true;
    // With 0 days a recent package no longer blocks the other machines, as the last case expects.
    double recentDays = 2;
    const char* activeOn = ""; // "M1", "M2" or ""
    const char* recentOn = "";
    bool allowedOnM1;
};

class PackageRules : public testing::TestWithParam<PackageRuleCase> {};

TEST_P(PackageRules, APackageRunsOnOneResourceOfItsGroup) {
    const PackageRuleCase& c = GetParam();
    SelectionPlan p;
    p.sim.settings().SetupOpt = c.setupOpt;
    p.plan.settings.config.simSetupOptNotParallel = c.notParallel;
    p.plan.settings.config.simSetupOptRecentDays = c.recentDays;
    // Both machines may serve the operation, which makes M2 part of the group whose packages are
    // looked at when M1 asks.
    TviewerSimAG& ag = p.Add("P1", 1, 0, {&p.simM1(), &p.simM2()});
    TviewerDataPaket& package = p.plan.build.Package("P", {ag.origAG()});
    // Takes a string_view so that names are compared by content; comparing the const char* fields
    // directly would compare addresses. An empty name gives null, and the branches below then
    // leave the lists untouched.
    const auto resourceNamed = [&p](std::string_view name) -> TviewerSimResource* {
        return name == "M1" ? &p.simM1() : name == "M2" ? &p.simM2() : nullptr;
    };
    if (TviewerSimResource* active = resourceNamed(c.activeOn))
        active->activeAGGroups.append(&package);
    if (TviewerSimResource* recent = resourceNamed(c.recentOn))
        recent->recentAGgroups.append(&package);

    EXPECT_EQ(p.sim.PerformAGPackageTests(ag, p.simM1()), c.allowedOnM1);
}

// An active package blocks M1 itself even when parallel running is allowed, while on M2 it blocks
// only when parallel running is forbidden. A recent package is the reverse for M1: it may return
// to the same machine, but not move from M2 to M1 while its days are kept. Without setup
// optimisation none of this applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageRules,
    testing::Values(
        PackageRuleCase{"free", true, true, 2, "", "", true},
        PackageRuleCase{"without_setup_optimisation", false, true, 2, "M1", "", true},
        PackageRuleCase{"active_on_the_resource", true, false, 0, "M1", "", false},
        PackageRuleCase{"active_on_another_of_the_group", true, true, 0, "M2", "", false},
        PackageRuleCase{"active_elsewhere_may_run_parallel", true, false, 0, "M2", "", true},
        PackageRuleCase{"recent_on_another", true, true, 2, "", "M2", false},
        PackageRuleCase{"recent_on_the_resource_itself", true, true, 2, "", "M1", true},
        PackageRuleCase{"recent_not_kept", true, true, 0, "", "M2", true}),
    [](const testing::TestParamInfo<PackageRuleCase>& info) {
        // GoogleTest needs these names to be unique and made of letters, digits and underscores.
        return std::string(info.param.name);
    });

TEST(PackageRules, ARecentPackageIsForgottenAfterItsDays) {
    SelectionPlan p;
    p.plan.settings.config.simSetupOptNotParallel = true;
    p.plan.settings.config.simSetupOptRecentDays = 2;
    TviewerSimAG& ag = p.Add("P1", 1);
    TviewerDataPaket& package = p.plan.build.Package("P", {ag.origAG()});

    p.simM1().AddRecentGroup(&package, Day);

    // Stops the test here if no event was scheduled, because the next line takes one from the
    // list. The event is inspected, not executed.
    ASSERT_EQ(p.sim.Events.Count(), 1);
    const TviewerSimEvent event = p.sim.Events.TakeFirst();
    EXPECT_EQ(event.EventType, TEventType::etRemoveRecentGroup);
    EXPECT_EQ(event.Time, Day + 2);
    EXPECT_EQ(event.Resource(), &p.simM1());
}

// --- Setup chains -----------------------------------------------------------------------------

// The queue after the last operation L: A (priority 1, setup 0.3), B (2, 0.1), C (9, 0.05).
// Without setup values the setup time after L is each operation's own.
struct ChainCase {
    const char* name;
    TDateTime chainAgo = -1; // days since the chain started; negative: none
    int skip = 0;
    const char* chosen;
    // Equals skip unless the choice starts again at the queue head, which sets it to 0.
    int skipAfter;
    bool chainRestarts; // the chain's start becomes now
};

class SetupChain : public testing::TestWithParam<ChainCase> {};

TEST_P(SetupChain, TakesTheSmallestSetupUnlessTheChainIsTooOld) {
    const ChainCase& c = GetParam();
    SelectionPlan p;
    p.m1.setupOptMode = TviewerSetupOptMode::vsoMinSetupChain;
    p.m1.Paketbildungfrist = 2;
    // In this mode the value acts as the age up to which a chain may ignore the window: the cases
    // use 0.5 days as young and 1.5 as old.
    p.m1.Mindestpaketlaenge = 1;
    TviewerSimResource& m1 = p.simM1();
    // L is not queued; it serves as the operation that setup times are compared against.
    m1.currentCompareAG = &p.Add("L", 0);
    p.Queue("A", 1, 0.3);
    p.Queue("B", 2, 0.1);
    p.Queue("C", 9, 0.05);
    const TDateTime now = Day + 10;
    if (c.chainAgo >= 0)
        m1.setupChainStartList = {now - c.chainAgo};

    const SelectionPlan::Choice choice = p.Select(c.skip, now);

    EXPECT_EQ(choice.key, c.chosen);
    EXPECT_EQ(choice.skip, c.skipAfter);
    // The index refers to the operation's place in the queue, not to its rank by setup time, so C
    // is expected at its queue position although it has the smallest setup.
    EXPECT_EQ(choice.index,
              p.simM1().Queue.Positions.IndexOf(*p.byKey[c.chosen]->QueuePositions.first()));
    // A case without a chain must set chainRestarts, because chainAgo is -1 there and now -
    // c.chainAgo would lie a day ahead.
    const TDateTime chainStart = c.chainRestarts ? now : now - c.chainAgo;
    EXPECT_THAT(m1.setupChainStartList, testing::ElementsAre(chainStart));
}

// By setup time the order is C 0.05, B 0.1, A 0.3, so skip 1 gives B, and skip 3 runs past the
// list and returns to the head A with skip 0. In the old chain C at priority 9 is too far from A
// at 1 for a window of 2. The choice then goes to the head A and not to B, although B has the
// smaller setup, and a new chain begins.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupChain,
    testing::Values(ChainCase{"new_chain_takes_smallest", -1, 0, "C", 0, true},
                    ChainCase{"young_chain_takes_smallest", 0.5, 0, "C", 0, false},
                    ChainCase{"old_chain_drops_far_candidate", 1.5, 0, "A", 0, true},
                    ChainCase{"skip_takes_next_smallest", 0.5, 1, "B", 1, false},
                    ChainCase{"skip_beyond_list_restarts_at_head", 0.5, 3, "A", 0, true}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST(SetupChain, TheChosenSetupTimeIsWrittenOrKeptAsCosts) {
    for (const bool optimiseOnly : {false, true}) {
        SelectionPlan p;
        p.m1.setupOptMode = TviewerSetupOptMode::vsoMinSetupChain;
        p.m1.Paketbildungfrist = 2;
        p.m1.UseSetupMatrixForOptOnly = optimiseOnly;
        p.simM1().currentCompareAG = &p.Add("L", 0);
        TviewerSimAG& a = p.Queue("A", 1, 0.3);
        // The setup queue was built after another operation, with other times.
        p.simM1().BuildSetupQueue(p.simM1().currentCompareAG, true);
        // Changes the queue entry but not the operation, which keeps 0.3. The compare operation
        // stays the same, so the selection uses this entry without computing it again.
        p.simM1().Queue.Positions[0]->t_r = 0.25;

        ASSERT_EQ(p.Select(0, Day).key, "A");
        // Normally 0.25 replaces the operation's 0.3 and the costs stay 0. With the matrix used
        // for optimisation alone, the operation keeps 0.3 and 0.25 is recorded as costs.
        EXPECT_DOUBLE_EQ(a.origAG()->t_r, optimiseOnly ? 0.3 : 0.25);
        EXPECT_DOUBLE_EQ(a.origAG()->Seldom().SetupCostsFromSim, optimiseOnly ? 0.25 : 0);
    }
}

TEST(SetupChain, SetupTimesAreComputedOncePerCompareOperation) {
    SelectionPlan p;
    p.m1.setupOptMode = TviewerSetupOptMode::vsoMinSetupChain;
    TviewerSimResource& m1 = p.simM1();
    TviewerSimAG& last = p.Add("L", 0);
    TviewerSimAG& a = p.Queue("A", 1, 0.3);

    m1.BuildSetupQueue(&last, true);
    a.origAG()->t_r = 0.7; // unseen while L stays the compare operation
    EXPECT_DOUBLE_EQ(m1.BuildSetupQueue(&last, true)->t_r, 0.3);
    // A new compare operation makes the stored times invalid, so the next build picks up the 0.7
    // written above.
    m1.currentCompareAG = &p.Add("L2", 0);
    EXPECT_DOUBLE_EQ(m1.BuildSetupQueue(m1.currentCompareAG, true)->t_r, 0.7);
}

// --- Plain choice and reserved capacity -------------------------------------------------------

TEST(PlainChoice, TakesTheOperationAtTheSkipWithItsOwnPriority) {
    SelectionPlan p;
    p.Queue("A", 1, 0.3);
    TviewerSimAG& b = p.Queue("B", 4, 0.1);

    const SelectionPlan::Choice choice = p.Select(1, Day);

    EXPECT_EQ(choice.key, "B");
    EXPECT_EQ(choice.index, 1);
    // The selection records the priority it used; without a package or chain this is the
    // operation's own.
    EXPECT_DOUBLE_EQ(b.usedPrio, 4);
    // Skipping as many operations as are queued leaves nothing to choose.
    EXPECT_EQ(p.Select(2, Day).key, "");
}

TEST(PlainChoice, CapacityHeldForASuccessorGoesOnlyToIt) {
    SelectionPlan p;
    p.Queue("A", 1);
    TviewerSimAG& held = p.Queue("B", 4);
    TviewerSimResource& m1 = p.simM1();
    m1.allowOnlyAGList = {held.origAG()};

    EXPECT_EQ(p.Select(0, Day).key, "B");
    // C is not queued, so neither A nor B is permitted and the search runs through the whole
    // queue.
    m1.allowOnlyAGList = {p.Add("C", 0).origAG()};
    const SelectionPlan::Choice none = p.Select(0, Day);
    EXPECT_EQ(none.key, "");
    // With no match the index ends at the queue length, one past the last position.
    EXPECT_EQ(none.index, 2);
}

// --- The cap of a selection loop ------------------------------------------------------------

TEST(SelectionCap, AllowsTwiceTheQueueLengthThenLogsOneErrorLine) {
    SelectionPlan p;
    for (const char* key : {"A", "B", "C"})
        p.Queue(key, 1);
    // Set up before the first round so that the line logged by the cap is caught.
    WarningCapture warnings;
    TviewerSimSelectionCap cap(p.simM1());

    int rounds = 0;
    // The limit of 100 ends the loop if the cap never stops it. Three queued operations allow 2 *
    // 3 = 6 rounds, and the seventh call returns false.
    while (cap.NextRound() && rounds < 100)
        ++rounds;
    // Asking again after the cap is reached must still refuse, and the check for one warning below
    // shows that it does not log a second line.
    EXPECT_FALSE(cap.NextRound());

    EXPECT_EQ(rounds, 6);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {"FEHLER:", "M1"}));
}

} // namespace
