// The group commands without widgets: where the selection comes from, how it splits into
// groups, which group a union keeps, grouping operations that already belong to a group,
// dissolving small groups, and the commands' rights.
#include "session/groups/groupCommands.h"

#include "data/operation/dataGroup.h"
#include "data/resource/dataResource.h"
#include "session/commands.h"
#include "session/opList/agListModel.h"
#include "support/backToBackArrange.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Ops = std::vector<TviewerDataAG*>;

// Copies the list in its order, so a comparison checks the sequence as well as the members.
Ops OpsOf(const QList<TviewerDataAG*>& list) {
    return Ops(list.cbegin(), list.cend());
}

// Hands the controller a selection and a clicked operation set by the test, and records the calls
// that come back. Of several SelectAndCenter calls only the last one's rows remain.
class FakeGroupHost : public TviewerGroupHost {
public:
    TviewerGroupSelectionSource SelectionSource() const override { return source; }
    TviewerDataAG* ClickedOperation() const override { return clicked; }
    void ReSortResourceLine(TviewerDataRessource& resource) override {
        resorted.push_back(&resource);
    }
    void ShowResourceView() override { ++shows; }
    void SelectAndCenter(TviewerAGListModel&, const QList<int>& rows) override { centred = rows; }

    TviewerGroupSelectionSource source;
    TviewerDataAG* clicked = nullptr;
    std::vector<TviewerDataRessource*> resorted;
    int shows = 0;
    QList<int> centred;
};

// Six operations of an hour on M1 (a1 to a6 from 6:00 on) and one on M2.
struct GroupScene {
    GroupScene() {
        order.ignoreShifts = true;
        for (int i = 0; i < 6; ++i) {
            TviewerDataAG& operation =
                plan.build.Operation(QString("a%1").arg(i + 1), order, {&m1});
            operation.t_e = Hours(1);
            // Operation i starts at 6 + i o'clock and lasts an hour, so a1 to a6 follow each other
            // without a gap until 12:00.
            Lay(operation, At(1, 6 + i));
            ops.push_back(&operation);
        }
        other.t_e = Hours(1);
        Lay(other, At(1, 6));
    }
    // Takes the number from the operation's name, which starts at 1: Op(3) is a3 at index 2.
    TviewerDataAG& Op(int number) { return *ops[std::size_t(number - 1)]; }
    int Groups() const { return plan.data.Gruppen->Count(); }

    // The members below are references into this plan, and the controller works on its data, so
    // the plan must stay first: it is built before them and destroyed after them.
    PlanFixture plan;
    BackToBackArrange arrange;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& other = plan.build.Operation(QStringLiteral("x"), order, {&m2});
    std::vector<TviewerDataAG*> ops;
    FakeGroupHost host;
    TviewerGroupController controller{plan.data, plan.settings.config, host};
};

// The first selected operation sets the resource, and operations on others are dropped. Groups
// appear once each, in the order in which the selection meets them, so a5 before a1 gives G2
// before G1. Uniting needs at least one group and something to add to it, either a second group or
// an ungrouped operation. In the last case x sets M2, so a1 falls out together with its group.
TEST(GroupSelection, SplitByGroupFromTheFirstSelectedOperationsResource) {
    GroupScene s;
    TviewerDataGroup& g1 = s.plan.build.Group(QStringLiteral("G1"), {&s.Op(1), &s.Op(2)});
    TviewerDataGroup& g2 = s.plan.build.Group(QStringLiteral("G2"), {&s.Op(4), &s.Op(5)});
    const struct {
        const char* name;
        QList<TviewerDataAG*> selection;
        QList<TviewerDataGroup*> groups;
        Ops ungrouped;
        bool canUnite;
    } cases[] = {
        {"group, ungrouped, other resource",
         {&s.Op(1), &s.Op(2), &s.Op(3), &s.other},
         {&g1},
         {&s.Op(3)},
         true},
        {"one group alone", {&s.Op(1), &s.Op(2)}, {&g1}, {}, false},
        {"two groups", {&s.Op(5), &s.Op(1)}, {&g2, &g1}, {}, true},
        {"no group", {&s.Op(3), &s.Op(6)}, {}, {&s.Op(3), &s.Op(6)}, false},
        {"the reference on another resource", {&s.other, &s.Op(1)}, {}, {&s.other}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TviewerSelectionSplit split = SplitSelectionByGroup(c.selection);
        EXPECT_EQ(split.groups, c.groups);
        EXPECT_EQ(OpsOf(split.ungrouped), c.ungrouped);
        EXPECT_EQ(CanUniteGroups(split), c.canUnite);
    }
}

TEST(GroupSelection, TheAllocationTablesListWinsWhenItWasClickedLast) {
    GroupScene s;
    QList<TviewerDataAG*> rows{&s.Op(1), &s.Op(2), &s.Op(3)};
    TviewerAGListModel list{s.plan.settings.config,
                            *s.plan.settings.config.resourceAllocTableInfos};
    // The model is given the address of the local list, so the rows must live as long as the model
    // is used.
    list.showAGlist = &rows;
    TviewerGroupSelectionSource source{.allocTableClicked = true,
                                       .allocTableClickedList = &list,
                                       .listSelectedRows = {2, 0},
                                       .chartSelected = {&s.Op(5)}};
    // The rows were selected as 2, 0 but come back as a1, a3. The chart's a5 plays no part while
    // the table was clicked last.
    EXPECT_EQ(OpsOf(GetSelectedAGs(source)), (Ops{&s.Op(1), &s.Op(3)})) << "in row order";
    source.allocTableClicked = false;
    EXPECT_EQ(OpsOf(GetSelectedAGs(source)), (Ops{&s.Op(5)}));
}

TEST(GroupCommands, GroupingFromTheListSelectsTheNewGroupThere) {
    GroupScene s;
    QList<TviewerDataAG*> rows{&s.Op(1), &s.Op(2), &s.Op(3)};
    TviewerAGListModel list{s.plan.settings.config,
                            *s.plan.settings.config.resourceAllocTableInfos};
    list.showAGlist = &rows;
    s.host.source = {.allocTableClicked = true,
                     .allocTableClickedList = &list,
                     .listSelectedRows = {1, 2},
                     .chartSelected = {&s.Op(5)}};
    s.controller.GroupAGs();
    ASSERT_EQ(s.Groups(), 1);
    EXPECT_EQ(s.Op(2).Group(), s.Op(3).Group());
    EXPECT_EQ(s.Op(5).Group(), nullptr);
    // Rows 1 and 2 hold a2 and a3, the members of the new group.
    EXPECT_EQ(s.host.centred, (QList<int>{1, 2}));
    // Both operations lie on M1, and the line is sorted again once, not once per operation.
    EXPECT_EQ(s.host.resorted, (std::vector<TviewerDataRessource*>{&s.m1}));
    EXPECT_EQ(s.host.shows, 1);
}

// An operation belongs to one group: grouping takes it out of its old group first, and an old
// group left with fewer than two members is dissolved.
TEST(GroupCommands, GroupingOperationsOfOtherGroupsTakesThemOutFirst) {
    GroupScene s;
    TviewerDataGroup& big =
        s.plan.build.Group(QStringLiteral("G1"), {&s.Op(1), &s.Op(2), &s.Op(3), &s.Op(4)});
    s.plan.build.Group(QStringLiteral("G2"), {&s.Op(5), &s.Op(6)});
    // G1 loses a4 and keeps three members. G2 loses a5, is left with one and goes, so G1 and the
    // new group remain.
    TviewerDataGroup* made = s.controller.GroupSelectedAGs({&s.Op(4), &s.Op(5)});
    ASSERT_TRUE(made);
    EXPECT_EQ(OpsOf(made->members()), (Ops{&s.Op(4), &s.Op(5)}));
    EXPECT_EQ(OpsOf(big.members()), (Ops{&s.Op(1), &s.Op(2), &s.Op(3)}));
    EXPECT_EQ(s.Op(6).Group(), nullptr) << "G2 was left with a6 alone";
    EXPECT_EQ(s.Groups(), 2);
    // The link must agree from both sides: every operation a group lists has to name that same
    // group as its own.
    for (const TviewerDataGroup* group : {&big, made})
        for (const TviewerDataAG* member : group->members())
            EXPECT_EQ(member->Group(), group);
    // An empty selection makes no group and returns null, so callers must check the result.
    EXPECT_EQ(s.controller.GroupSelectedAGs({}), nullptr);
}

// G5 was created first and its a5 is selected first, yet G3 survives because a3 starts at 8:00 and
// a5 at 10:00. Neither the order of creation nor that of selection counts.
TEST(GroupCommands, UnitingKeepsTheGroupThatStartsFirstAndAddsTheUngrouped) {
    GroupScene s;
    TviewerDataGroup& late = s.plan.build.Group(QStringLiteral("G5"), {&s.Op(5), &s.Op(6)});
    TviewerDataGroup& early = s.plan.build.Group(QStringLiteral("G3"), {&s.Op(3), &s.Op(4)});
    s.host.source.chartSelected = {&s.Op(5), &s.Op(1), &s.Op(3), &s.other};
    s.controller.UniteGroups();
    EXPECT_EQ(s.Groups(), 1);
    EXPECT_EQ(s.plan.data.Gruppen->Item(0), &early);
    // a3 and a4 from the kept group, a5 and a6 from the other, and the ungrouped a1. Selecting a
    // single member brings its whole group along.
    EXPECT_EQ(early.members().size(), 5);
    EXPECT_EQ(s.other.Group(), nullptr) << "another resource is left out";
    (void)late;
}

TEST(GroupCommands, TakingAnOperationOutOfAGroupOfTwoDissolvesIt) {
    GroupScene s;
    TviewerDataGroup& three =
        s.plan.build.Group(QStringLiteral("G1"), {&s.Op(1), &s.Op(2), &s.Op(3)});
    s.plan.build.Group(QStringLiteral("G2"), {&s.Op(5), &s.Op(6)});
    s.controller.RemoveAGFromGroup(s.Op(2));
    EXPECT_EQ(OpsOf(three.members()), (Ops{&s.Op(1), &s.Op(3)}));
    EXPECT_EQ(s.Op(2).Group(), nullptr);
    // a1 ends at 7:00. With a2 gone, a3 moves from 8:00 into the gap.
    EXPECT_EQ(s.Op(3).StartIst, At(1, 7)) << "the rest is laid back to back";
    // a5 would remain alone, so its group is dissolved as well.
    s.controller.RemoveAGFromGroup(s.Op(6));
    EXPECT_EQ(s.Groups(), 1);
    EXPECT_EQ(s.Op(5).Group(), nullptr);
    // Any member can name the group to dissolve; the other members lose their link to it too.
    s.controller.RemoveGroup(s.Op(1));
    EXPECT_EQ(s.Groups(), 0);
    EXPECT_EQ(s.Op(3).Group(), nullptr);
}

TEST(GroupCommands, TheCommandsNeedAGroupAndWriteRights) {
    GroupScene s;
    TviewerCommandRegistry registry;
    RegisterGroupCommands(registry, s.controller, s.host);
    // Asks the command anew at each call, so later changes to the clicked operation, the selection
    // or the rights take effect without registering again.
    const auto enabled = [&registry](const QString& id) { return registry.Find(id)->enabled(); };
    s.plan.build.Group(QStringLiteral("G1"), {&s.Op(1), &s.Op(2)});
    s.host.clicked = &s.Op(3);
    // The selection holds a member of G1 and the ungrouped a3, which is enough for both grouping
    // and uniting. Removing looks at the clicked operation instead, and a3 has no group to remove.
    s.host.source.chartSelected = {&s.Op(1), &s.Op(3)};
    EXPECT_FALSE(enabled("MenuItemResGroupRemove")) << "a3 has no group";
    EXPECT_TRUE(enabled("MenuItemResGroupAG"));
    EXPECT_TRUE(enabled("MenuItemResGroupUnite"));
    s.host.clicked = &s.Op(1);
    for (const QString& id : GroupCommandIds())
        EXPECT_TRUE(enabled(id)) << id.toStdString();
    // The clicked a1 keeps its rights. A read-only operation elsewhere in its group or in the
    // selection is enough to block the commands, since they would change that operation too.
    s.Op(2).userRights = TviewerUserRights::vurRead;
    s.Op(3).userRights = TviewerUserRights::vurRead;
    for (const QString& id : GroupCommandIds())
        EXPECT_FALSE(enabled(id)) << id.toStdString();
}

} // namespace
