// The operation list: look-up of parts, groups from the group key, deletion of marked
// operations that keeps the plan connected, and the merging of coupled operations.
#include "data/operation/dataGroup.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "support/calendarWeek.h"
#include "support/entityKeys.h"
#include "support/orderChain.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

// The order chain on M1, each operation laid from Tuesday 08:00.
struct ChainPlan : OrderChain {
    // The three operations get the same start although they are chained, so their dates do not
    // follow the links. Tests built on this plan can check links, lists and keys, but cannot
    // expect b to start after a. Quantity, duration and start are set before PreparePositionList
    // is called, so that the positions are prepared with them in place.
    ChainPlan() {
        for (TviewerDataAG* operation : {&a, &b, &c}) {
            operation->menge = operation->offeneMenge = 10;
            operation->t_e = Hours(2);
            operation->StartIst = At(1, 8);
            operation->PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
        }
    }

    TviewerDataAGList& list() { return *plan.data.Arbeitsgaenge; }
};

// --- Look-up ------------------------------------------------------------------------------

TEST(OperationListLookUp, FindsThePartOfADividedOperationOrTheOperationItself) {
    ChainPlan p;
    TviewerDataAG* first = p.b.Divide(2, false, 50, *Config);
    ASSERT_NE(first, nullptr);
    // The second part is looked up, not the first, so a look-up that ignored the subID and took
    // the first part would fail.
    TviewerDataAG* second = p.b.SubAGlist()->Item(1);

    // The look-up falls back in steps: an unknown key gives null, a known key with a matching
    // subID gives that part, and a known key without such a part gives the operation itself. A
    // caller that asks for a part must therefore be ready to get the whole operation.
    EXPECT_EQ(p.list().GetItemByOrigID(QStringLiteral("zz"), 0), nullptr);
    EXPECT_EQ(p.list().GetItemByOrigID(QStringLiteral("b"), second->subID()), second);
    EXPECT_EQ(p.list().GetItemByOrigID(QStringLiteral("b"), 7), &p.b) << "no part has that subID";
    EXPECT_EQ(p.list().GetItemByOrigID(QStringLiteral("a"), 0), &p.a) << "not divided";
}

// --- Groups -------------------------------------------------------------------------------

class OperationListGroups : public testing::TestWithParam<bool> {};

// The same input gives different groups for the two uses: for setup optimisation the fixed and the
// started operation stay out, otherwise they join. One member is not enough for a group, so
// neither H with b alone nor g with f alone yields one.
TEST_P(OperationListGroups, RunsOfTheSameGroupKeyBecomeGroups) {
    const bool forSetupOptimisation = GetParam();
    ChainPlan p;
    p.plan.data.useGroupForSetupOpt = forSetupOptimisation;
    TviewerDataAG& fixed = p.plan.build.Operation(QStringLiteral("d"), p.order, {&p.m1});
    TviewerDataAG& started = p.plan.build.Operation(QStringLiteral("e"), p.order, {&p.m1});
    TviewerDataAG& lowerCase = p.plan.build.Operation(QStringLiteral("f"), p.order, {&p.m1});
    // b stands between a and c with another key, so members of a group need not be neighbours in
    // the list as it was built.
    for (TviewerDataAG* operation : {&p.a, &p.c, &fixed, &started})
        operation->EditLinkKeys().groupID = QStringLiteral("G");
    p.b.EditLinkKeys().groupID = QStringLiteral("H");       // alone in its group
    lowerCase.EditLinkKeys().groupID = QStringLiteral("g"); // case-sensitive: not G
    fixed.Fixiert = true;
    started.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, At(1, 7));
    // A group that exists before the call has to be dissolved: b must end without any group, since
    // its own key H finds no partner.
    p.plan.build.Group(QStringLiteral("old"), {&p.b});

    p.list().CreateGroupsFromGroupID(p.plan.settings.config);

    TviewerDataGroupList& groups = *p.plan.data.Gruppen;
    ASSERT_EQ(groups.Count(), 1);
    TviewerDataGroup& group = *groups[0];
    EXPECT_EQ(group.originalID, QStringLiteral("G"));
    // The members are sorted before the comparison because their order within the group is not
    // part of what is checked.
    QStringList members = OriginalIDs(group.members());
    members.sort();
    EXPECT_EQ(members,
              forSetupOptimisation ? QStringList({"a", "c"}) : QStringList({"a", "c", "d", "e"}));
    EXPECT_EQ(fixed.Group() != nullptr, !forSetupOptimisation);
    EXPECT_EQ(p.b.Group(), nullptr) << "the former groups are gone";
    EXPECT_EQ(lowerCase.Group(), nullptr);
    // Forming the groups may neither lose an operation nor leave the list in an order other than
    // by key.
    EXPECT_EQ(OriginalIDs(p.list()), QStringList({"a", "b", "c", "d", "e", "f"}));
    EXPECT_TRUE(p.list().IsKeyOrdered());
}

INSTANTIATE_TEST_SUITE_P(BothUses, OperationListGroups, testing::Bool());

// --- Deletion -----------------------------------------------------------------------------

TEST(OperationListDeletion, DeletingTheMiddleOperationLinksItsNeighboursAndHandsOn) {
    ChainPlan p;
    TviewerDataBestellung& purchase = p.plan.build.Purchase(QStringLiteral("P"));
    p.plan.build.Supply(p.b, purchase, 5);
    p.b.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart, At(1, 6));
    p.b.doDelete = true;

    p.list().DoAGdeletion(p.plan.settings.config);

    EXPECT_EQ(p.list().GetItemByOrigID(QStringLiteral("b")), nullptr);
    // A link is stored on both sides, in the successors of a and the predecessors of c. Bridging
    // the gap has to write both, or walks forwards and backwards through the chain would disagree.
    EXPECT_EQ(OriginalIDs(p.a.succAGList()), QStringList{"c"});
    EXPECT_EQ(OriginalIDs(p.c.predAGList()), QStringList{"a"});
    EXPECT_EQ(OriginalIDs(p.order.AGs()), QStringList({"a", "c"}));
    EXPECT_EQ(OriginalIDs(p.m1.AGs()), QStringList({"a", "c"}));
    // The requirement of b moves to its successor c instead of being dropped. Three places must
    // agree afterwards: the list of c, the owner pointer in the requirement, and the purchase's
    // list of covered requirements, which has to hold the very same object.
    ASSERT_EQ(p.c.BedarfList.Count(), 1);
    EXPECT_EQ(p.c.BedarfList[0]->owner, &p.c);
    EXPECT_EQ(p.c.GetSubProcess(0), &purchase);
    EXPECT_TRUE(purchase.DecktBedarfList().contains(p.c.BedarfList[0]));
    EXPECT_NEAR(p.c.TimingExtras().fruehesterStart, At(1, 6), OneMillisecond);
    EXPECT_TRUE(p.a.Seldom().deleteAGIDlist.isEmpty()) << "navisionSaveDelAGID is off";
    EXPECT_FALSE(p.order.DeleteByData);
}

// The heir is c, the successor of the deleted b, whose earliest start is Tuesday 06:00. A start of
// 0 means none. So 0 and 09:00 both become 06:00, 05:00 stays because it is already earlier, and
// 09:00 set by hand stays although it is later.
TEST(OperationListDeletion, EarliestStartGoesOnlyToAnHeirWithALaterOrNoneNotSetByHand) {
    struct Case {
        TDateTime heirStart;
        bool heirManual;
        TDateTime expected;
    };
    for (const Case& test : {Case{0, false, At(1, 6)}, Case{At(1, 9), false, At(1, 6)},
                             Case{At(1, 5), false, At(1, 5)}, Case{At(1, 9), true, At(1, 9)}}) {
        // Each case needs a new plan, as the deletion changes the chain for good.
        ChainPlan p;
        p.b.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart, At(1, 6));
        p.c.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart, test.heirStart);
        p.c.fruehesterStartIstManuell = test.heirManual;
        p.b.doDelete = true;
        p.list().DoAGdeletion(p.plan.settings.config);
        EXPECT_NEAR(p.c.TimingExtras().fruehesterStart, test.expected, OneMillisecond)
            << test.heirStart << " manual " << test.heirManual;
    }
}

// At first a is linked to b alone, so the key of c can reach it only after b is bridged or by way
// of b's own record. Handing a key just to the direct neighbour, without passing on what that
// neighbour had collected, could lose it.
TEST(OperationListDeletion, DeletedKeysCollectAtTheFirstPredecessorThroughSeveralDeletions) {
    ChainPlan p;
    p.plan.settings.config.navisionSaveDelAGID = true;
    p.b.doDelete = true;
    p.c.doDelete = true;

    p.list().DoAGdeletion(p.plan.settings.config);

    EXPECT_EQ(OriginalIDs(p.list()), QStringList{"a"});
    EXPECT_EQ(OriginalIDs(p.order.AGs()), QStringList{"a"})
        << "removed by identity, not at the index";
    EXPECT_EQ(OriginalIDs(p.order.lastAGs()), QStringList{"a"});
    EXPECT_TRUE(p.a.succAGList().isEmpty());
    EXPECT_EQ(p.a.Seldom().deleteAGIDlist, QStringList({"b", "c"}));
    // Each deleted key has its resource entry, even when the resource repeats, so the two lists
    // keep the same length.
    EXPECT_EQ(p.a.Seldom().deleteAGResIDList, QStringList({"M1", "M1"}));
}

// The two flags have opposite values in each row, so reading the flag of the other ERP would give
// the wrong mark. For erpAbas Std30DelEmptyOrders decides, for erpNavision navisionDelEmptyOrders;
// marked is the value expected in DeleteByData.
struct EmptyOrderCase {
    TviewerERPType erp;
    bool std30Deletes;
    bool navisionDeletes;
    bool marked;
};

class OperationListEmptyOrder : public testing::TestWithParam<EmptyOrderCase> {};

TEST_P(OperationListEmptyOrder, DeletingTheOnlyOperationMarksTheOrderAsTheErpSettingSays) {
    const EmptyOrderCase& param = GetParam();
    PlanFixture plan;
    plan.settings.config.ERPtype = param.erp;
    plan.settings.config.Std30DelEmptyOrders = param.std30Deletes;
    plan.settings.config.navisionDelEmptyOrders = param.navisionDeletes;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& only = plan.build.Operation(QStringLiteral("x"), order, {&m1});
    TviewerDataBestellung& purchase = plan.build.Purchase(QStringLiteral("P"));
    plan.build.Supply(only, purchase, 5);
    only.doDelete = true;

    plan.data.Arbeitsgaenge->DoAGdeletion(plan.settings.config);

    EXPECT_EQ(order.DeleteByData, param.marked);
    EXPECT_TRUE(order.AGs().isEmpty());
    EXPECT_TRUE(m1.AGs().isEmpty());
    // x has no neighbour that could inherit its requirement, so the purchase has to give it up.
    // The requirements and their quantities are kept in two containers that must be emptied
    // together.
    EXPECT_TRUE(purchase.DecktBedarfList().isEmpty()) << "without heir the supplier lets go";
    EXPECT_TRUE(purchase.DecktBedarfMenge().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    ErpSettings, OperationListEmptyOrder,
    testing::Values(EmptyOrderCase{TviewerERPType::erpAbas, true, false, true},
                    EmptyOrderCase{TviewerERPType::erpAbas, false, true, false},
                    EmptyOrderCase{TviewerERPType::erpNavision, false, true, true},
                    EmptyOrderCase{TviewerERPType::erpNavision, true, false, false}));

TEST(OperationListDeletion, ADividedOperationGoesWithItsParts) {
    ChainPlan p;
    ASSERT_NE(p.b.Divide(3, false, 0, *Config), nullptr);
    // The mark is set on b alone. Its parts are not marked themselves and still have to leave the
    // order and the machine; one left behind would show up as a further entry in the lists below.
    p.b.doDelete = true;

    p.list().DoAGdeletion(p.plan.settings.config);

    EXPECT_EQ(OriginalIDs(p.order.AGs()), QStringList({"a", "c"}));
    EXPECT_EQ(OriginalIDs(p.m1.AGs()), QStringList({"a", "c"}));
    EXPECT_EQ(OriginalIDs(p.a.succAGList()), QStringList{"c"});
    EXPECT_EQ(OriginalIDs(p.c.predAGList()), QStringList{"a"});
}

TEST(OperationListDeletion, AFoldedSetupOperationThatGoesLeavesNoPointerInItsRecord) {
    ChainPlan p;
    // Folding a into b leaves a record in setupSubAGlist of b, whose origAG is the way back to a.
    p.a.MergeSetupAGInto(p.b, *Config);
    ASSERT_EQ(p.b.SetupData().setupSubAGlist.Count(), 1);
    p.a.doDelete = true;

    p.list().DoAGdeletion(p.plan.settings.config);

    ASSERT_EQ(p.b.SetupData().setupSubAGlist.Count(), 1);
    // The record outlives a, so its pointer has to be cleared; otherwise a later split would
    // follow it to an operation that is gone.
    EXPECT_EQ(p.b.SetupData().setupSubAGlist[0]->origAG, nullptr);
    EXPECT_EQ(OriginalIDs(p.list()), QStringList({"b", "c"}));

    // A record without origAG is passed over but still removed: the list ends empty and b gets no
    // predecessor back.
    p.b.SplitOffSetupSubAGs(*Config); // nothing to give back
    EXPECT_TRUE(p.b.SetupData().setupSubAGlist.IsEmpty());
    EXPECT_EQ(OriginalIDs(p.b.predAGList()), QStringList{});
}

// --- Fixing -------------------------------------------------------------------------------

TEST(OperationListFixing, RemovingAllFixationMarksOnlyTheFixedAsChanged) {
    ChainPlan p;
    p.a.Fixiert = true;

    p.list().RemoveAllFixation();

    EXPECT_FALSE(p.a.Fixiert);
    EXPECT_TRUE(p.a.agfChangeFix && p.a.manualEdit);
    // b was not fixed, so both flags must stay clear; setting them for the whole list would report
    // changes that never happened.
    EXPECT_FALSE(p.b.agfChangeFix || p.b.manualEdit);
}

// --- Coupling -----------------------------------------------------------------------------

// Two orders with one coupling of x1 (order A1: p1 -> x1 -> s1, 1 h setup, 2 h processing)
// and x2 (order A2, alone, 0.5 h setup, 3 h processing, supplied by a purchase); y names x1 as
// main operation without a coupling number.
struct CouplePlan {
    CouplePlan() {
        plan.build.Chain(p1, x1);
        plan.build.Chain(x1, s1);
        for (TviewerDataAG* member : {&x1, &x2}) {
            member->EditSeldom().Kupplungsnr = QStringLiteral("K");
            member->EditSeldom().mainAGID = QStringLiteral("x1");
        }
        y.EditSeldom().mainAGID = QStringLiteral("x1");
        // x1 has the longer setup and x2 the longer processing, so the maximum has to be taken for
        // each time separately: 1 h from x1 and 3 h from x2. The minimum likewise mixes 0.5 h from
        // x2 with 2 h from x1.
        x1.t_r = Hours(1);
        x1.t_e = Hours(2);
        x1.offeneMenge = 10;
        x1.Einzelzeit = Hours(0.1);
        x1.EditSeldom().KupplungZyklusanzahl = 1;
        x2.t_r = Hours(0.5);
        x2.t_e = Hours(3);
        x2.offeneMenge = 20;
        x2.Einzelzeit = Hours(0.2);
        x2.EditSeldom().KupplungZyklusanzahl = 2;
        plan.build.Supply(x2, purchase, 5);
    }

    TviewerDataAGList& list() { return *plan.data.Arbeitsgaenge; }

    // The plan must stay the first member: members are initialised in the order of their
    // declaration, and the references below are built through plan.build. The constructor body,
    // which links and fills the operations, runs after all of them.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAuftrag& order1 = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAuftrag& order2 = plan.build.Order(QStringLiteral("A2"));
    TviewerDataBestellung& purchase = plan.build.Purchase(QStringLiteral("P"));
    TviewerDataAG& p1 = plan.build.Operation(QStringLiteral("p1"), order1, {&m1});
    TviewerDataAG& x1 = plan.build.Operation(QStringLiteral("x1"), order1, {&m1});
    TviewerDataAG& s1 = plan.build.Operation(QStringLiteral("s1"), order1, {&m1});
    TviewerDataAG& x2 = plan.build.Operation(QStringLiteral("x2"), order2, {&m2});
    TviewerDataAG& y = plan.build.Operation(QStringLiteral("y"), order2, {&m2});
};

struct CoupleTimesCase {
    TviewerCoupleOperationTimeMode mode;
    double t_r;
    double t_e;
    double Einzelzeit;
};

class OperationListCoupleTimes : public testing::TestWithParam<CoupleTimesCase> {};

TEST_P(OperationListCoupleTimes, TheCoupledOperationTakesTheTimesOfItsMode) {
    const CoupleTimesCase& param = GetParam();
    CouplePlan p;

    p.list().SetKuppelAGs(param.mode);

    // x2 is latest in coupling order and becomes the coupled operation (offeneMenge 20).
    EXPECT_NEAR(p.x2.t_r, param.t_r, OneMillisecond);
    EXPECT_NEAR(p.x2.t_e, param.t_e, OneMillisecond);
    // The coupled setup time goes into both fields, so whatever reads t_r_original finds the
    // coupled value, not the one x2 had before.
    EXPECT_NEAR(p.x2.t_r_original, param.t_r, OneMillisecond);
    // In the first three modes the unit time is the coupled t_e divided by the 20 open pieces of
    // x2, so 3 h give 0.15 h. For vcmCycleNo the longer need of 6 h is expected undivided in both
    // t_e and Einzelzeit.
    EXPECT_NEAR(p.x2.Einzelzeit, param.Einzelzeit, OneMillisecond);
}

// Cycle numbers 1 and 2 (sum 3): x1 needs 3/1 * 0.1 h * 10 = 3 h, x2 3/2 * 0.2 h * 20 = 6 h.
INSTANTIATE_TEST_SUITE_P(
    TimeModes, OperationListCoupleTimes,
    testing::Values(CoupleTimesCase{TviewerCoupleOperationTimeMode::vcmMaxTimes, Hours(1), Hours(3),
                                    Hours(3) / 20},
                    CoupleTimesCase{TviewerCoupleOperationTimeMode::vcmMinTimes, Hours(0.5),
                                    Hours(2), Hours(2) / 20},
                    CoupleTimesCase{TviewerCoupleOperationTimeMode::vcmMainAG, Hours(1), Hours(2),
                                    Hours(2) / 20},
                    CoupleTimesCase{TviewerCoupleOperationTimeMode::vcmCycleNo, Hours(1), Hours(6),
                                    Hours(6)}));

TEST(OperationListCoupling, TheCoupledOperationTakesTheMembersPlaces) {
    CouplePlan p;
    p.x1.Fixiert = true;

    p.list().SetKuppelAGs(TviewerCoupleOperationTimeMode::vcmMaxTimes);

    // x2 becomes the coupled operation in place: the object stays, takes a new key, and a copy
    // with the old key becomes its first member. Pointers to x2 taken before the call therefore
    // refer to the coupled operation afterwards.
    TviewerDataAG& coupled = p.x2;
    EXPECT_EQ(coupled.originalID, QStringLiteral("kuppel_x2"));
    EXPECT_TRUE(coupled.istKuppelAG);
    EXPECT_FALSE(coupled.Fixiert) << "only one member is fixed";
    // x1 leaves the list and x2 changes its key, which moves it ahead of p1. The list has to be in
    // key order again, and the look-up must find the new key.
    EXPECT_EQ(OriginalIDs(p.list()), QStringList({"kuppel_x2", "p1", "s1", "y"}));
    EXPECT_EQ(p.list().GetItemByOrigID(QStringLiteral("kuppel_x2")), &coupled);

    ASSERT_EQ(coupled.KuppelAGlist()->Count(), 2);
    TviewerDataAG& ownCopy = *coupled.KuppelAGlist()->Item(0);
    EXPECT_EQ(ownCopy.originalID, QStringLiteral("x2"));
    EXPECT_NE(&ownCopy, &coupled);
    EXPECT_EQ(coupled.KuppelAGlist()->Item(1), &p.x1);

    // The coupled operation belongs to both orders, its own first. In A1 it takes the position of
    // x1 between p1 and s1, in A2 that of x2 before y.
    EXPECT_EQ(coupled.AuftragList(), QList<TviewerDataAuftrag*>({&p.order2, &p.order1}));
    EXPECT_EQ(OriginalIDs(p.order1.AGs()), QStringList({"p1", "kuppel_x2", "s1"}));
    EXPECT_EQ(OriginalIDs(p.order2.AGs()), QStringList({"kuppel_x2", "y"}));
    // x2 had no neighbours, so p1 and s1 come from x1, which must lose its own links in return.
    EXPECT_EQ(OriginalIDs(coupled.predAGList()), QStringList{"p1"});
    EXPECT_EQ(OriginalIDs(coupled.succAGList()), QStringList{"s1"});
    EXPECT_EQ(OriginalIDs(p.p1.succAGList()), QStringList{"kuppel_x2"});
    EXPECT_TRUE(p.x1.predAGList().isEmpty() && p.x1.succAGList().isEmpty());
    EXPECT_EQ(OriginalIDs(p.m1.AGs()), QStringList({"p1", "s1"}));

    EXPECT_EQ(ownCopy.CountSubProc(), 0) << "members give up their requirement links";
    EXPECT_EQ(coupled.GetSubProcess(0), &p.purchase);
    EXPECT_TRUE(p.y.KuppelMembers().IsEmpty()) << "an empty coupling number never couples";
    EXPECT_FALSE(p.y.istKuppelAG);
}

// Fixation carries over only when no member is free; with x1 alone fixed, the test above expects
// the coupled operation to stay movable.
TEST(OperationListCoupling, TheCoupledOperationIsFixedWhenAllMembersAre) {
    CouplePlan p;
    p.x1.Fixiert = true;
    p.x2.Fixiert = true;

    p.list().SetKuppelAGs(TviewerCoupleOperationTimeMode::vcmMainAG);

    EXPECT_TRUE(p.x2.Fixiert);
}

} // namespace
