// The group dialog without widgets: taking a member out, the setup-optimal sequence, the
// figures, and what "OK" and "Abbrechen" leave of the group.
#include "session/opList/groupEdit.h"

#include "data/dataServices.h"
#include "data/operation/dataGroup.h"
#include "data/resource/dataResource.h"
#include "support/backToBackArrange.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"
#include "support/serviceBinding.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Ops = std::vector<TviewerDataAG*>;

// A group of a, b and c on M1, an hour each, back to back from 6:00.
struct GroupPlan {
    // Runs after the members below are initialised, so the three operations are already in the
    // group. The hour counts up with each member: a lies at 6:00, b at 7:00 and c at 8:00, and
    // with an hour each there is no gap between them.
    GroupPlan() {
        order.ignoreShifts = true;
        int hour = 6;
        for (TviewerDataAG* member : {&a, &b, &c}) {
            member->t_e = Hours(1);
            Lay(*member, At(1, hour++));
        }
    }
    Ops Members() const { return Ops(group.members().cbegin(), group.members().cend()); }

    // Has to stay first: the references below are initialised from plan.build in declaration
    // order, and the group comes last because it takes a, b and c.
    PlanFixture plan;
    BackToBackArrange arrange;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& a = plan.build.Operation(QStringLiteral("a"), order, {&m1});
    TviewerDataAG& b = plan.build.Operation(QStringLiteral("b"), order, {&m1});
    TviewerDataAG& c = plan.build.Operation(QStringLiteral("c"), order, {&m1});
    TviewerDataGroup& group = plan.build.Group(QStringLiteral("G"), {&a, &b, &c});
};

// Plays the planner in the group dialog, then answers OK with the dialog's list or cancels.
class PlayedGroupDialog : public TviewerDataDialogs {
public:
    // Builds the real edit object on the group, lets play change it, and hands its list out
    // through memberOrder on OK alone. On cancel memberOrder stays as the caller passed it,
    // although play has already changed the group itself.
    bool EditGroupSequence(TviewerDataGroup& showGroup, const TConfigValues& settings,
                           QList<TviewerDataAG*>& memberOrder) override {
        TviewerGroupEdit edit(showGroup, settings, columns_);
        play(edit);
        if (ok)
            memberOrder = edit.showAGlist();
        return ok;
    }

    std::function<void(TviewerGroupEdit&)> play;
    bool ok = false;

private:
    const TviewerAllocTableInfoList columns_; // the played planner reads no cell
    // EditSequence is not handed the dialog, so a test has to construct it before that call.
    ServiceBinding<TviewerDataDialogs, BindDataDialogs> binding_{this};
};

// c dragged before a, then b taken out of the group.
void ReorderAndRemove(TviewerGroupEdit& edit) {
    // Rows count from 0. Dropping row 2 at 0 turns a, b, c into c, a, b, which makes b the row 2
    // that is removed next.
    edit.frameList().DropAGs(edit.frameList(), {2}, 0);
    // On failure ASSERT_TRUE leaves only this function; the test that plays it runs on.
    ASSERT_TRUE(edit.RemoveRow(2));
}

TEST(GroupEdit, CancelGivesTheGroupItsMembersOrderAndMarksBack) {
    GroupPlan p;
    PlayedGroupDialog dialog;
    dialog.play = ReorderAndRemove;
    // ok is still false, so the played changes end in a cancel and must be undone, including the
    // mark that the drag set on c.
    p.group.EditSequence(p.plan.settings.config);
    EXPECT_EQ(p.Members(), (Ops{&p.a, &p.b, &p.c}));
    for (const TviewerDataAG* member : {&p.a, &p.b, &p.c}) {
        EXPECT_EQ(member->Group(), &p.group);
        EXPECT_FALSE(member->GroupSequenceSetManually());
    }
}

TEST(GroupEdit, OkTakesTheDialogsListOver) {
    GroupPlan p;
    PlayedGroupDialog dialog;
    dialog.play = ReorderAndRemove;
    dialog.ok = true;
    p.group.EditSequence(p.plan.settings.config);
    EXPECT_EQ(p.Members(), (Ops{&p.c, &p.a}));
    EXPECT_EQ(p.b.Group(), nullptr);
    EXPECT_TRUE(p.c.GroupSequenceSetManually());
    // c lay at 8:00 before. As the new first member it moves to 6:00, where a used to start.
    EXPECT_EQ(p.c.StartIst, At(1, 6)) << "laid again from the group's start";
}

TEST(GroupEdit, TheLastRowIsNeverTakenOut) {
    GroupPlan p;
    // The edit object is used directly, without EditSequence: RemoveRow detaches a member from the
    // group at once, not only on OK.
    TviewerGroupEdit edit(p.group, p.plan.settings.config,
                          *p.plan.settings.config.resourceAllocTableInfos);
    EXPECT_FALSE(edit.RemoveRow(7));
    // The rows move up after each removal, so row 0 is first a, then b, then c. The third call
    // meets the only member left and is refused.
    EXPECT_TRUE(edit.RemoveRow(0));
    EXPECT_TRUE(edit.RemoveRow(0));
    EXPECT_FALSE(edit.RemoveRow(0));
    EXPECT_EQ(edit.showAGlist().size(), 1);
    EXPECT_EQ(p.c.Group(), &p.group);
    EXPECT_EQ(p.a.Group(), nullptr);
}

TEST(GroupEdit, TheOptimalSequenceIsOfferedWithGroupSetupOptimisationAndRunsWhenTicked) {
    GroupPlan p;
    TviewerGroupEdit edit(p.group, p.plan.settings.config,
                          *p.plan.settings.config.resourceAllocTableInfos);
    // The offer follows the plan's flag at the time of the call: the same edit object answers
    // differently once the flag is set.
    EXPECT_FALSE(edit.OffersOptSequence());
    p.plan.data.useGroupForSetupOpt = true;
    EXPECT_TRUE(edit.OffersOptSequence());
    // The drag marks c as sequenced by hand, and that mark is what clears the tick.
    edit.frameList().DropAGs(edit.frameList(), {2}, 0);
    EXPECT_FALSE(edit.OptSequenceTicked()) << "a member was sequenced by hand";
    edit.OptSequenceClicked(false);
    EXPECT_TRUE(p.c.GroupSequenceSetManually()) << "un-ticking changes nothing";
    edit.OptSequenceClicked(true);
    EXPECT_TRUE(edit.OptSequenceTicked());
    EXPECT_EQ(edit.frameList().rowCount(), 3) << "the list shows the group again";
}

TEST(GroupEdit, FiguresInTheStandardUnitAndTheMostImportantPriority) {
    GroupPlan p;
    // Set after the bars were laid. Half an hour of setup gives 30 minutes, three operations of an
    // hour give 180, and the lead time is their sum, 210.
    p.a.t_r = Hours(0.5);
    p.a.prioKennzahl = 3.25;
    // The smaller number is the more important one: 1.5 wins over the 3.25 of a.
    p.b.prioKennzahl = 1.5;
    p.plan.settings.config.StandardDurationUnit = TviewerExportDurationMode::vedmMinute;
    // Applies to the durations only; the priority still shows two decimals, "1,50".
    p.plan.settings.config.DecimalPlacesDuration = 0;
    const TviewerGroupFigures figures =
        TviewerGroupEdit(p.group, p.plan.settings.config,
                         *p.plan.settings.config.resourceAllocTableInfos)
            .Figures();
    EXPECT_EQ(figures.setupSum, QStringLiteral("30"));
    EXPECT_EQ(figures.processingSum, QStringLiteral("180"));
    EXPECT_EQ(figures.leadTime, QStringLiteral("210"));
    EXPECT_EQ(figures.unit, QStringLiteral("Min."));
    EXPECT_EQ(figures.priority, QStringLiteral("1,50"));
}

} // namespace
