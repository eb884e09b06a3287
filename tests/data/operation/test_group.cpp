// Operation groups: admission and keys, the block laid back to back and moved, uniting,
// the cached figures, the group dialog and the least-setup order on a small matrix.
#include "data/base/dataSort.h"
#include "data/dataServices.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataSetup.h"
#include "foundation/helpFunctions.h"
#include "support/backToBackArrange.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/serviceBinding.h"
#include "support/setupDataBuilder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <map>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Answers the group dialog with a fixed member order, or cancels.
class ScriptedGroupDialog : public TviewerDataDialogs {
public:
    // The class hands its own address to binding_, so copying is ruled out: a copied binding would
    // still point to the first dialog.
    ScriptedGroupDialog() = default;
    ScriptedGroupDialog(const ScriptedGroupDialog&) = delete;
    ScriptedGroupDialog& operator=(const ScriptedGroupDialog&) = delete;

    bool EditGroupSequence(TviewerDataGroup& /*showGroup*/, const TConfigValues& /*settings*/,
                           QList<TviewerDataAG*>& memberOrder) override {
        // With an empty answer the caller's list stays untouched and false goes back, so one field
        // scripts both the confirmed and the cancelled dialog.
        if (!answer.isEmpty())
            memberOrder = answer;
        return !answer.isEmpty();
    }

    QList<TviewerDataAG*> answer; // empty: Cancel

private:
    ServiceBinding<TviewerDataDialogs, BindDataDialogs> binding_{this};
};

// Three operations of two hours on M1 (one order each) and one on M2, with gaps between them.
struct GroupScene {
    // After this a runs 8-10, b 12-14 and c 16-18 on M1, while other runs 10-12 on M2. The
    // two-hour gaps make it visible whether a block was laid back to back.
    GroupScene() {
        Lay(a, Day0 + 8 * Hour, 2 * Hour);
        Lay(b, Day0 + 12 * Hour, 2 * Hour);
        Lay(c, Day0 + 16 * Hour, 2 * Hour);
        Lay(other, Day0 + 10 * Hour, 2 * Hour);
    }

    // Sets the dates alone. t_r and t_e keep their values, so figures summed from those do not
    // follow the length given here.
    static void Lay(TviewerDataAG& operation, TDateTime start, double length) {
        operation.StartIst = start;
        operation.resultEndTime = operation.resultEndTimeTD = start + length;
    }

    // Each operation gets an order of its own, named after its key with "-A". A mark set on one
    // member's order therefore touches no other member.
    TviewerDataAG& Op(const char* key, TviewerDataRessource& resource) {
        TviewerDataAuftrag& order = plan.build.Order(QString::fromUtf8(key) + "-A");
        return plan.build.Operation(QString::fromUtf8(key), order, {&resource});
    }

    // Runs the constructor that admits, sorts and lays the members. The list takes over the group,
    // and the returned reference stays usable as long as the list keeps it.
    TviewerDataGroup& Create(const QList<TviewerDataAG*>& operations, const QString& key = {}) {
        auto group = std::make_unique<TviewerDataGroup>(operations, plan.data.Gruppen.get(), true,
                                                        false, key, Settings());
        return *plan.data.Gruppen->AppendUnsorted(std::move(group));
    }

    const TConfigValues& Settings() const { return plan.settings.config; }

    // The members below are built from plan.build in their initialisers, so plan has to stay
    // declared ahead of them, and the resources ahead of the operations.
    PlanFixture plan;
    BackToBackArrange arrange;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAG& a = Op("a", m1);
    TviewerDataAG& b = Op("b", m1);
    TviewerDataAG& c = Op("c", m1);
    TviewerDataAG& other = Op("x", m2);
};

} // namespace

TEST(Group, CreateAdmitsTheFirstOnesResourceOnlyAndLaysTheBlockBackToBack) {
    GroupScene s;
    // c comes first, so M1 is the resource that counts: other on M2 is turned away and a is let
    // in. The block starts with a at 8:00, which moves c from 16:00 to 10:00 and ends the group at
    // 12:00.
    TviewerDataGroup& group = s.Create({&s.c, &s.other, &s.a});

    EXPECT_THAT(group.members(), ElementsAre(&s.a, &s.c)) << "chronological";
    EXPECT_EQ(s.other.Group(), nullptr);
    EXPECT_EQ(s.a.Group(), &group);
    EXPECT_TRUE(s.arrange.ignoredGroup);
    EXPECT_DOUBLE_EQ(s.c.StartIst, Day0 + 10 * Hour) << "c follows a without a gap";
    EXPECT_DOUBLE_EQ(group.StopIst(), Day0 + 12 * Hour);
    // The block spans four hours, yet the lead time is 0, because it adds up the members'
    // durations and the scene sets none.
    EXPECT_DOUBLE_EQ(group.LeadTime(), 0) << "t_r and t_e of the members";
}

TEST(Group, GeneratedKeysStayUniqueWithinOneSecond) {
    GroupScene s;
    // The clock stands still, so all three generated keys carry the same timestamp and differ by
    // their counter alone.
    FixedClock clock(Day0);
    const QString first = s.Create({&s.a}).originalID;
    const QString second = s.Create({&s.b}).originalID;
    const QString third = s.Create({&s.c}).originalID;

    EXPECT_TRUE(first.endsWith("_" + DateTimeToTimestamp(Day0))) << first.toStdString();
    EXPECT_EQ(second, first + "_2");
    EXPECT_EQ(third, first + "_3");
    // A key passed in is taken as it is, with neither timestamp nor counter.
    EXPECT_EQ(s.Create({&s.other}, QStringLiteral("G1")).originalID, QStringLiteral("G1"));
}

TEST(Group, MoveShiftsTheBlockFromItsStartOrBackFromItsEnd) {
    GroupScene s;
    TviewerDataGroup& group = s.plan.build.Group(QStringLiteral("G"), {&s.a, &s.b});

    // A positive shift counts from the block's start: a goes from 8:00 to 8:00 the next day, and b
    // follows at 10:00 instead of keeping its two-hour gap.
    group.Move(1, false, s.Settings());
    EXPECT_DOUBLE_EQ(s.a.StartIst, Day0 + 1 + 8 * Hour);
    EXPECT_DOUBLE_EQ(s.b.StartIst, Day0 + 1 + 10 * Hour) << "back to back";

    // A negative shift counts from the block's end. The block ended at 12:00 on the next day, so
    // it now ends at 12:00 on Day0, and laying it backwards puts b at 10:00 and a at 8:00.
    group.Move(-1, false, s.Settings());
    EXPECT_DOUBLE_EQ(s.b.resultEndTimeTD, Day0 + 12 * Hour) << "the end one day earlier";
    EXPECT_DOUBLE_EQ(s.a.StartIst, Day0 + 8 * Hour);

    // With no member there is neither a start nor an end to count from; the move must return
    // quietly and leave the start at 0.
    TviewerDataGroup empty(s.plan.data.Gruppen.get());
    empty.Move(1, false, s.Settings()); // nothing to move
    EXPECT_EQ(empty.StartIst(), 0);
}

TEST(Group, ArrangedMembersPullTheirNeighboursUnlessGapsStay) {
    for (const auto closeGaps :
         {TviewerSimMoveCloseGaps::vcgNever, TviewerSimMoveCloseGaps::vcgAlways}) {
        GroupScene s;
        Config->simGroupCloseGaps = closeGaps;
        s.plan.build.Chain(s.b, s.other); // other waits from 10:00 for b, which ends at 14:00
        TviewerDataGroup& group = s.plan.build.Group(QStringLiteral("G"), {&s.a, &s.b});

        // The block now lies on the next day with b from 10:00 to 12:00. Left alone, other would
        // still start at 10:00 on Day0, a day before its predecessor is done.
        group.Move(1, false, s.Settings());

        const bool pulled = closeGaps != TviewerSimMoveCloseGaps::vcgNever;
        EXPECT_EQ(s.other.StartIst >= s.b.resultEndTime, pulled) << int(closeGaps);
    }
}

TEST(Group, ChangeResourceMovesEveryMemberAndLaysTheBlockAgain) {
    GroupScene s;
    TviewerDataGroup& group = s.plan.build.Group(QStringLiteral("G"), {&s.a, &s.b});

    // b stood at 12:00 while a ends at 10:00, so the equality below holds only if the block is
    // laid again after the change of resource.
    group.ChangeResource(&s.m1, &s.m2, false, s.Settings());

    for (const TviewerDataAG* member : group.members())
        EXPECT_THAT(member->RessourceMaschine(), ElementsAre(&s.m2));
    EXPECT_DOUBLE_EQ(s.b.StartIst, s.a.resultEndTime) << "back to back";
    EXPECT_THAT(s.c.RessourceMaschine(), ElementsAre(&s.m1)) << "no member, not moved";

    // This group has no owning list and so no data set to work in; the change must leave its
    // member's resource alone. It is declared after the scene and thus destroyed first, while c
    // still exists.
    TviewerDataGroup outsideDataSet(nullptr);
    s.c.JoinGroup(outsideDataSet);
    outsideDataSet.ChangeResource(&s.m1, &s.m2, false, s.Settings());
    EXPECT_THAT(s.c.RessourceMaschine(), ElementsAre(&s.m1)) << "a group outside a data set";
}

TEST(Group, SnapInMovesTheGroupThroughItsFirstMember) {
    GroupScene s;
    // The end of a at 10:00 lies two hours before b, which is within this snapping distance of
    // three hours.
    s.plan.settings.config.resourceSnapIn = 3 * Hour;
    TviewerDataGroup& group = s.plan.build.Group(QStringLiteral("G"), {&s.b, &s.c});
    // Closes the gap behind b, so that the block runs from 12:00 to 16:00 without a break before
    // anything snaps.
    GroupScene::Lay(s.c, Day0 + 14 * Hour, 2 * Hour);

    s.c.SnapIn({&s.a}, s.Settings());
    EXPECT_DOUBLE_EQ(s.b.StartIst, Day0 + 12 * Hour) << "a later member moves nothing";

    // b is the first member, so its snap to the end of a carries the whole block two hours
    // earlier: b to 10:00 and c to 12:00.
    s.b.SnapIn({&s.a}, s.Settings());
    EXPECT_DOUBLE_EQ(s.b.StartIst, Day0 + 10 * Hour);
    EXPECT_DOUBLE_EQ(s.c.StartIst, Day0 + 12 * Hour) << "the block moves as a whole";
    EXPECT_EQ(group.members().size(), 2);
}

TEST(Group, UniteTakesOverMembersOnTheSameResource) {
    for (const bool freeSecond : {false, true}) {
        SCOPED_TRACE(freeSecond ? "dissolving the second" : "keeping the second");
        GroupScene s;
        TviewerDataGroup& first = s.plan.build.Group(QStringLiteral("G1"), {&s.a});
        // The second group deliberately mixes resources: other is on M2, c on M1. Uniting may take
        // c alone, since the first group runs on M1.
        TviewerDataGroup& second = s.plan.build.Group(QStringLiteral("G2"), {&s.other, &s.c});

        first.Unite(second, freeSecond, s.Settings());

        EXPECT_THAT(first.members(), ElementsAre(&s.a, &s.c));
        EXPECT_EQ(s.c.Group(), &first);
        EXPECT_DOUBLE_EQ(s.c.StartIst, Day0 + 10 * Hour);
        EXPECT_EQ(s.plan.data.Gruppen->Count(), freeSecond ? 1 : 2);
        // The member that could not be taken over stays in a kept group and is left without one
        // when its group is dissolved.
        EXPECT_EQ(s.other.Group(), freeSecond ? nullptr : &second);
        // Once the second group is dissolved its reference must not be read any more, so its
        // members are looked at in the other pass only.
        if (!freeSecond) {
            EXPECT_THAT(second.members(), ElementsAre(&s.other)) << "no member in two groups";
        }
    }
}

TEST(Group, AddAndRemoveKeepTheResourceRuleAndTheBlock) {
    GroupScene s;
    TviewerDataGroup& group = s.plan.build.Group(QStringLiteral("G"), {&s.a});
    // other is on M2 and is refused without an error; the member list and its own group link are
    // what show the refusal.
    group.AddAG(&s.other, s.Settings());
    group.AddAG(&s.c, s.Settings());
    EXPECT_THAT(group.members(), ElementsAre(&s.a, &s.c));
    EXPECT_EQ(s.other.Group(), nullptr);
    EXPECT_DOUBLE_EQ(s.c.StartIst, Day0 + 10 * Hour);

    // The last member and an operation outside the group both answer null, so a caller cannot tell
    // the two apart by this result.
    EXPECT_EQ(group.GetNextAG(&s.a), &s.c);
    EXPECT_EQ(group.GetNextAG(&s.c), nullptr);
    EXPECT_EQ(group.GetNextAG(&s.other), nullptr);

    group.RemoveAG(&s.a, s.Settings());
    EXPECT_THAT(group.members(), ElementsAre(&s.c));
    EXPECT_EQ(s.a.Group(), nullptr);

    // b already belongs to another group. Adding it must take it out there first, and the second
    // call must not list it twice.
    TviewerDataGroup& former = s.plan.build.Group(QStringLiteral("F"), {&s.b});
    group.AddAG(&s.b, s.Settings());
    group.AddAG(&s.b, s.Settings());
    EXPECT_THAT(group.members(), ElementsAre(&s.c, &s.b)) << "once";
    EXPECT_TRUE(former.members().isEmpty()) << "no member in two groups";
}

TEST(Group, PrioIsTheSmallestFigureSkippingNoneAndStaysCached) {
    GroupScene s;
    s.a.prioKennzahl = 30;
    s.b.prioKennzahl = 0; // no figure: neither wins nor resets the scan
    s.c.prioKennzahl = 20;
    TviewerDataGroup& group = s.plan.build.Group(QStringLiteral("G"), {&s.a, &s.b, &s.c});
    // Of 30, 0 and 20 the smallest real figure is 20. If 0 counted as a figure, the group would
    // get 0 instead.
    EXPECT_EQ(group.Prio(), 20);

    // The group does not notice a change to a member's figure by itself; the old 20 stays until
    // something resets the cache.
    s.c.prioKennzahl = 40;
    EXPECT_EQ(group.Prio(), 20) << "cached";
    // b carries no figure, so removing it changes nothing but the cache. The new scan sees 30 for
    // a and 40 for c and gives 30.
    group.RemoveAG(&s.b, s.Settings()); // resets the cached figures
    EXPECT_EQ(group.Prio(), 30);
}

TEST(Group, SortStartsAtTheEarliestRealStart) {
    GroupScene s;
    // A start of 0 means no date. If it took part in the search for the earliest start, the whole
    // block would be laid from 0.
    GroupScene::Lay(s.a, 0, 2 * Hour); // not scheduled
    TviewerDataGroup& group = s.plan.build.Group(QStringLiteral("G"), {&s.c, &s.a, &s.b});
    // b at 12:00 is the earliest real start, and three members of two hours each bring the end to
    // 18:00.
    group.Sort(CompareGroupMember, s.Settings());
    EXPECT_DOUBLE_EQ(group.StartIst(), Day0 + 12 * Hour);
    EXPECT_DOUBLE_EQ(group.StopIst(), Day0 + 18 * Hour);
}

TEST(Group, EditSequenceAppliesTheDialogsOrderOrKeepsItOnCancel) {
    GroupScene s;
    ScriptedGroupDialog dialog;
    TviewerDataGroup& group = s.plan.build.Group(QStringLiteral("G"), {&s.a, &s.b});

    // The answer is still empty here, so this call is the cancelled one.
    group.EditSequence(s.Settings());
    EXPECT_THAT(group.members(), ElementsAre(&s.a, &s.b));

    // b now leads the block but starts at 8:00, where the group began, and not at the 12:00 it was
    // laid at before; a follows at 10:00.
    dialog.answer = {&s.b, &s.a};
    group.EditSequence(s.Settings());
    EXPECT_THAT(group.members(), ElementsAre(&s.b, &s.a));
    EXPECT_DOUBLE_EQ(s.b.StartIst, Day0 + 8 * Hour) << "from the remembered start";
    EXPECT_DOUBLE_EQ(s.a.StartIst, Day0 + 10 * Hour);
}

namespace {

// A dialog that changes the group while it is open (takes the first member out, marks the
// last as sequenced by hand, turns the order round) and is then cancelled.
class MeddlingGroupDialog : public TviewerDataDialogs {
public:
    bool EditGroupSequence(TviewerDataGroup& showGroup, const TConfigValues& settings,
                           QList<TviewerDataAG*>& memberOrder) override {
        // Marks the last member before the first is taken out and the group is sorted, so the
        // cancel has several kinds of change to undo: a mark, a membership and the order.
        showGroup.members().last()->SetGroupSequenceSetManually(true);
        showGroup.RemoveAG(showGroup.firstAG(), settings);
        showGroup.Sort(CompareGroupMember, settings);
        // The proposed order is turned round as well, although the dialog is cancelled. An edit
        // that applied the list without looking at the result would show up reversed.
        std::reverse(memberOrder.begin(), memberOrder.end());
        return false;
    }

private:
    ServiceBinding<TviewerDataDialogs, BindDataDialogs> binding_{this};
};

} // namespace

TEST(Group, EditSequenceCancelledGivesTheGroupBackWhatTheDialogChanged) {
    GroupScene s;
    MeddlingGroupDialog dialog;
    TviewerDataGroup& group = s.plan.build.Group(QStringLiteral("G"), {&s.a, &s.b, &s.c});
    group.EditSequence(s.Settings());
    EXPECT_THAT(group.members(), ElementsAre(&s.a, &s.b, &s.c));
    // The member list alone would not prove the restoring: each operation must also point back to
    // the group and have lost the manual mark.
    for (const TviewerDataAG* member : {&s.a, &s.b, &s.c}) {
        EXPECT_EQ(member->Group(), &group);
        EXPECT_FALSE(member->GroupSequenceSetManually());
    }
}

namespace {

// Setup values A, B, C on the members a, b, c and D on the operation before the group. From D
// the best order is b, c, a (3.5 h); the nearest neighbour goes a, c, b (6 h).
struct SetupOrderScene : GroupScene {
    // The values are set in the body, when the base class has already built a, b and c and the
    // members below exist too.
    explicit SetupOrderScene(bool uniform) { setup.GroupSequenceScene(a, b, c, before, uniform); }

    TSetupDataBuilder setup{plan.data};

    TviewerDataAG& before = Op("v", m1);
};

} // namespace

TEST(Group, SetSetupOptimalSequenceFindsTheLeastSetupOrder) {
    struct Case {
        const char* what;
        // Decides the method: with three members a limit of 10 allows trying all orders, while a
        // limit of 2 is exceeded and leads to the nearest neighbour.
        int limit;
        bool uniform;
        const char* startOrderOf; // member whose order is a start order, "" for none
        const char* expected;
    };
    // A start order fixes the first member under both methods: exhaustive from c gives c, a, b,
    // and greedy from b gives b, c, a. With uniform setup no order is better than another, so the
    // existing one must survive.
    const Case cases[] = {
        {"exhaustive", 10, false, "", "bca"},
        {"exhaustive from the start member", 10, false, "c", "cab"},
        {"equal costs keep the current order", 10, true, "", "abc"},
        {"greedy above the limit", 2, false, "", "acb"},
        {"greedy from the start member", 2, false, "b", "bca"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A scene per case, because the start order mark and the new sequence would otherwise
        // carry over into the next one.
        SetupOrderScene s(c.uniform);
        const std::map<char, TviewerDataAG*> byName{{'a', &s.a}, {'b', &s.b}, {'c', &s.c}};
        // Each letter names a member whose order gets the mark; an empty string runs the loop zero
        // times.
        for (const char* name = c.startOrderOf; *name; ++name)
            byName.at(*name)->Auftrag()->setupoptStartOrder = true;
        TviewerDataGroup& group = s.plan.build.Group(QStringLiteral("G"), {&s.a, &s.b, &s.c});

        group.SetSetupOptimalSequence(c.limit, &s.before, false, s.Settings());

        QList<TviewerDataAG*> expected;
        for (const char* name = c.expected; *name; ++name)
            expected.append(byName.at(*name));
        EXPECT_THAT(group.members(), ElementsAreArray(expected));
        // The first character of an empty string is the terminating zero, so this expects a start
        // order exactly when the case names one.
        EXPECT_EQ(group.hasStartOrder(), *c.startOrderOf != 0);
        // Whoever comes first takes over the 8:00 start that belonged to a.
        EXPECT_DOUBLE_EQ(group.StartIst(), Day0 + 8 * Hour) << "from the block start";
        // An order found by calculation must not look like one set by hand.
        EXPECT_FALSE(s.a.GroupSequenceSetManually());
    }
}
