// Moving an operation and what it drags along: neighbours, suppliers and consumers of other
// orders, gap closing, the block rules, moves en bloc, parallel starts and cycles; pulling an
// operation into a gap, saving its times and the link operations between neighbours.
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/instantText.h"
#include "support/orderChain.h"
#include "support/planBuilder.h"
#include "support/recordingChart.h"
#include "support/serviceBinding.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A move by that many hours (negative: earlier), recomputing lanes, by the bound settings.
TviewerMoveArgs By(double hours,
                   TviewerSimMoveCloseGaps closeGaps = TviewerSimMoveCloseGaps::vcgNever) {
    // Fields not named here keep their defaults, and tests that need others set them on the
    // returned value. The settings are taken from Config at the call, so a test changes its
    // configuration before calling this.
    return {.settings = *Config,
            .diffTime = Hours(hours),
            .doRecalcParallels = true,
            .closeGaps = closeGaps};
}

// The order chain with b on M2, laid on Tuesday: a 08-11, b 11-14, c 16-19. A purchase ends
// at 06:00 and supplies a; a customer-order line at 21:00 consumes the order.
struct MovePlan : OrderChain {
    MovePlan() : OrderChain(MachineOfB::m2) {
        LayOnTuesday();
        plan.build.Supply(a, purchase);
        purchase.StartIst = At(0, 8);
        purchase.SetStopIst(At(1, 6));
        // The duration follows from the two dates, Monday 08:00 to Tuesday 06:00, which is 22 h.
        // The plan then has gaps of 2 h before a, between b and c, and before the line, but none
        // between a and b.
        purchase.Dauer = purchase.StopIst() - purchase.StartIst;
        plan.build.Supply(line, order);
        line.StartIst = At(1, 21);
        line.Dauer = Hours(1);
        line.SetStopIst(At(1, 22));
    }

    // "a b c purchase line" as their starts.
    std::string Starts() const {
        std::string text;
        // The element type is spelled out because the five pointers have different types and share
        // only the base class.
        for (const TviewerDataProzess* process :
             std::initializer_list<const TviewerDataProzess*>{&a, &b, &c, &purchase, &line})
            text += (text.empty() ? "" : " ") + MinuteText(process->StartIst);
        return text;
    }

    // Both are initialised after the OrderChain base, which provides plan, and before the
    // constructor body that uses them.
    TviewerDataBestellung& purchase = plan.build.Purchase(QStringLiteral("B1"));
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder(QStringLiteral("K1"));
};

// Now is Monday 00:00, the day before the plan.
class OperationMoveTest : public testing::Test {
protected:
    // The clock stands before the plan so that the time is already fixed while the plan is built,
    // and still is while it is destroyed.
    FixedClock clock{At(0, 0)};
    MovePlan p;
};

struct MoveCase {
    const char* name;
    double hours;
    TviewerSimMoveCloseGaps closeGaps;
    const char* starts; // a b c purchase line
};

TEST_F(OperationMoveTest, MovingTheMiddleOperationDragsWhatWouldOverlapOrMayCloseAGap) {
    using enum TviewerSimMoveCloseGaps;
    // Without gap closing, 4 h later puts b at 15-18 and c at 18-21; c then ends just where the
    // line starts, so the line stays. Going 3 h earlier puts b at 08-11 and a at 05-08, so the
    // purchase must end at 05:00 and starts at 07:00 instead of 08:00. With vcgAlways, 1 h earlier
    // makes a start at 07:00, and the purchase follows by 1 h to end there.
    const MoveCase cases[] = {
        {"later into the gap: nothing else moves", 1, vcgNever,
         "09.01. 08:00 09.01. 12:00 09.01. 16:00 08.01. 08:00 09.01. 21:00"},
        {"later past the gap pushes c and the line", 4, vcgNever,
         "09.01. 08:00 09.01. 15:00 09.01. 18:00 08.01. 08:00 09.01. 21:00"},
        {"later, the successor closes its gap", 1, vcgAlways,
         "09.01. 08:00 09.01. 12:00 09.01. 15:00 08.01. 08:00 09.01. 21:00"},
        {"later, gaps closed only within the order", 1, vcgSameOrderOnly,
         "09.01. 08:00 09.01. 12:00 09.01. 15:00 08.01. 08:00 09.01. 21:00"},
        {"earlier pushes a, the purchase ends in time", -1, vcgNever,
         "09.01. 07:00 09.01. 10:00 09.01. 16:00 08.01. 08:00 09.01. 21:00"},
        {"earlier past the purchase's end pushes it", -3, vcgNever,
         "09.01. 05:00 09.01. 08:00 09.01. 16:00 08.01. 07:00 09.01. 21:00"},
        {"earlier, the purchase closes its gap", -1, vcgAlways,
         "09.01. 07:00 09.01. 10:00 09.01. 16:00 08.01. 09:00 09.01. 21:00"},
        {"earlier, the purchase of no order is not pulled", -1, vcgSameOrderOnly,
         "09.01. 07:00 09.01. 10:00 09.01. 16:00 08.01. 08:00 09.01. 21:00"},
    };
    for (const MoveCase& testCase : cases) {
        // Moves change the plan, so each case starts from a new one; otherwise the shifts would
        // add up.
        MovePlan fresh;
        fresh.b.Move(By(testCase.hours, testCase.closeGaps));
        EXPECT_EQ(fresh.Starts(), testCase.starts) << testCase.name;
    }
}

TEST_F(OperationMoveTest, TheOrderTakesItsDatesFromItsFirstAndLastOperation) {
    // b now ends at 18:00 and pushes c to 18-21, which gives the order its end. Moving a to 06:00
    // afterwards gives it its start.
    p.b.Move(By(4));
    EXPECT_EQ(MinuteText(p.order.StopIst()), MinuteText(At(1, 21)));
    p.a.Move(By(-2));
    EXPECT_EQ(MinuteText(p.order.StartIst), MinuteText(At(1, 6)));
    EXPECT_TRUE(p.a.manualEdit && p.order.manualEdit && p.a.agfChangeStart);
}

TEST_F(OperationMoveTest, AFixedOperationStaysButStillPushesItsSuccessors) {
    p.b.Fixiert = true;
    // b covers 11-14, so c overlaps it by an hour. The refused shift of b must not count for c: it
    // is pushed to 14:00, where b really ends, not to 15:00.
    Lay(p.c, At(1, 13)); // overlaps b
    TviewerMoveArgs args = By(1);
    args.keepFixed = true;
    p.b.Move(args);
    EXPECT_EQ(MinuteText(p.b.StartIst), MinuteText(At(1, 11)));
    EXPECT_EQ(MinuteText(p.c.StartIst), MinuteText(At(1, 14)));
}

TEST_F(OperationMoveTest, RefusedMovesAreTakenBack) {
    {
        MovePlan readOnly;
        readOnly.b.userRights = TviewerUserRights::vurRead;
        readOnly.b.Move(By(1));
        EXPECT_EQ(MinuteText(readOnly.b.StartIst), MinuteText(At(1, 11))) << "read-only user";
    }
    {
        MovePlan fixed;
        fixed.plan.settings.config.simFixBlockMove = true;
        fixed.b.Fixiert = true;
        fixed.b.Move(By(-1));
        EXPECT_EQ(MinuteText(fixed.b.resultEndTime), MinuteText(At(1, 14)))
            << "fixed, simFixBlockMove";
        // Moving b an hour earlier would also push a to 07:00. Taking the move back has to cover
        // the neighbours too, or a would stay shifted beside an unmoved b.
        EXPECT_EQ(MinuteText(fixed.a.StartIst), MinuteText(At(1, 8))) << "fixed, simFixBlockMove";
    }
    {
        MovePlan past;
        past.plan.settings.config.simPastBlockMove = true;
        // 48 h back from Tuesday 11:00 is Sunday 11:00, before the fixed now of Monday 00:00.
        past.b.Move(By(-48));
        EXPECT_EQ(MinuteText(past.b.StartIst), MinuteText(At(1, 11))) << "into the past";
        EXPECT_EQ(MinuteText(past.a.StartIst), MinuteText(At(1, 8))) << "into the past";
    }
}

TEST_F(OperationMoveTest, TheLastOperationStopsAtTheMilestoneAboveItsOrder) {
    p.line.istMeilenstein = true;
    p.line.SetProcessSeldom(&TviewerDataProzessSeldom::MeilensteinDate, At(1, 22));
    // c ends at 19:00, so 5 h more would take it to midnight; it gets just the 3 h up to the
    // milestone. With simMilestoneBlockMove off, the next 2 h take it past that date to 24:00.
    p.c.Move(By(5));
    EXPECT_EQ(MinuteText(p.c.resultEndTime), MinuteText(At(1, 22)));
    p.plan.settings.config.simMilestoneBlockMove = false;
    p.c.Move(By(2));
    EXPECT_EQ(MinuteText(p.c.resultEndTime), MinuteText(At(2, 0)));
}

TEST_F(OperationMoveTest, ABlockMoveKeepsTheSavedGapsAndMovesEachOperationOnce) {
    p.order.blockMove = true;
    // Each gap is saved on both sides of its link, so the values must match: 0 between a and b, 2
    // h between b and c. Moving b by 1 h then shifts the whole chain by 1 h, while the purchase
    // and the line stay.
    p.a.EditBlockGaps().succAGgaps = {0};
    p.b.EditBlockGaps().predAGgaps = {0};
    p.b.EditBlockGaps().succAGgaps = {Hours(2)};
    p.c.EditBlockGaps().predAGgaps = {Hours(2)};
    p.b.Move(By(1));
    EXPECT_EQ(p.Starts(), "09.01. 09:00 09.01. 12:00 09.01. 17:00 08.01. 08:00 09.01. 21:00");
    EXPECT_TRUE(p.plan.data.enblocVisitedList.Contains(&p.a));
}

TEST_F(OperationMoveTest, AParallelStartGroupStartsTogether) {
    TviewerDataAuftrag& other = p.plan.build.Order(QStringLiteral("A2"));
    other.ignoreShifts = true;
    TviewerDataAG& x = p.plan.build.Operation(QStringLiteral("A2-10"), other, {&p.m1});
    x.t_e = Hours(1);
    // x starts together with b but belongs to another order and another machine, so only the
    // parallel start can take it along.
    Lay(x, At(1, 11));
    p.plan.build.ParallelStart({&p.b, &x});
    p.b.Move(By(1));
    EXPECT_EQ(MinuteText(x.StartIst), MinuteText(At(1, 12)));
}

TEST_F(OperationMoveTest, AMoveRoundACycleOfLinksEndsWithOneWarning) {
    // The link from c back to a closes the ring a, b, c. Moving b to 14-17 pushes c, which pushes
    // a, which pushes b again, so the move has to notice the ring to come to an end.
    p.plan.build.Chain(p.c, p.a);
    WarningCapture warnings;
    p.b.Move(By(3));
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcSim, {QStringLiteral("Zyklus")}));
}

// The operation tells its bars where it was; its resources tell their lines that they sorted
// their operations again.
TEST_F(OperationMoveTest, TheViewsAreToldWhereTheOperationWasAndThatTheResourceSorted) {
    RecordingResourceLine line(p.m2);
    RecordingBar bar(&line);
    p.b.views.Add(bar);
    TviewerMoveArgs args = By(1);
    args.updateResChart = true;
    args.SortResourceAGs = true;
    p.b.Move(args);
    EXPECT_EQ(line.told, QStringList{"sort"});
    ASSERT_EQ(bar.changes.size(), 1);
    // The bar receives the time span before the move, 11-14, although b already stands at 12-15
    // when the change is checked.
    EXPECT_EQ(MinuteText(bar.changes[0].from) + "-" + MinuteText(bar.changes[0].till),
              "09.01. 11:00-09.01. 14:00");
    EXPECT_TRUE(bar.changes[0].lanesChanged);
    args.updateResChart = false;
    p.b.Move(args);
    EXPECT_EQ(bar.changes.size(), 1) << "a move that draws no chart tells no bar";
    p.b.views.Remove(bar); // the bar and the line go before the plan
    p.m2.views.Remove(line);
}

TEST_F(OperationMoveTest, ALongerOperationPushesItsSuccessors) {
    // b starts at 11:00 with 1 h of setup, so 6 h of processing end at 18:00 and push c there.
    // With 2 h of setup the end is 19:00. The third change would end at 20:00, but with
    // simChangeSetupMoveSuccWP off c stays where it is.
    p.b.SetProcTime(Hours(6), p.plan.settings.config);
    EXPECT_EQ(MinuteText(p.c.StartIst), MinuteText(At(1, 18)));
    p.b.SetSetupTime(Hours(2), p.plan.settings.config);
    EXPECT_EQ(MinuteText(p.c.StartIst), MinuteText(At(1, 19)));
    p.plan.settings.config.simChangeSetupMoveSuccWP = false;
    p.b.SetSetupTime(Hours(3), p.plan.settings.config);
    EXPECT_EQ(MinuteText(p.c.StartIst), MinuteText(At(1, 19)));
}

TEST_F(OperationMoveTest, SnapInPullsIntoAGapShorterThanTheSetting) {
    p.plan.settings.config.resourceSnapIn = Hours(2);
    // The gap counts from the latest end among the given operations: a ends at 11:00 and b at
    // 14:00, so c at 16:00 has exactly 2 h. At 15:00 it is 1 h, and c is pulled to 14:00.
    p.c.SnapIn({&p.a, &p.b}, p.plan.settings.config);
    EXPECT_EQ(MinuteText(p.c.StartIst), MinuteText(At(1, 16)))
        << "a gap of exactly the setting stays";
    Lay(p.c, At(1, 15));
    p.c.SnapIn({&p.a, &p.b}, p.plan.settings.config);
    EXPECT_EQ(MinuteText(p.c.StartIst), MinuteText(At(1, 14)));
    TviewerDataAG& grouped = p.plan.build.Operation(QStringLiteral("d"), p.order, {&p.m1});
    // c now ends at 17:00, so the gap is 1 h and would be closed if the operation were in no
    // group.
    Lay(grouped, At(1, 18));
    p.plan.build.Group(QStringLiteral("G"), {&p.c, &grouped});
    grouped.SnapIn({&p.c}, p.plan.settings.config);
    EXPECT_EQ(MinuteText(grouped.StartIst), MinuteText(At(1, 18))) << "a grouped operation";
}

TEST_F(OperationMoveTest, RestoreCurrentTimesLaysTheOperationAgainFromItsSavedStart) {
    // The times are held by value, so laying b elsewhere does not change what is restored.
    const TviewerDataAGSavedTimes saved = p.b.SaveCurrentTimes();
    Lay(p.b, At(2, 0));
    p.b.RestoreCurrentTimes(saved, TviewerLayoutOptions::FromSettings(p.plan.settings.config));
    EXPECT_EQ(MinuteText(p.b.StartIst), MinuteText(At(1, 11)));
    EXPECT_EQ(MinuteText(p.b.resultEndTime), MinuteText(At(1, 14)));
}

TEST_F(OperationMoveTest, BridgingAnOperationLinksEachNeighbourOnceOnBothSides) {
    // a and c are already linked directly, so bridging b must not add that link a second time.
    p.plan.build.Chain(p.a, p.c);
    p.b.ConnectPredSuccAG(true);
    EXPECT_EQ(p.a.succAGList(), QList<TviewerDataAG*>{&p.c});
    EXPECT_EQ(p.c.predAGList(), QList<TviewerDataAG*>{&p.a});
    EXPECT_TRUE(p.b.predAGList().isEmpty() && p.b.succAGList().isEmpty());
    // With true, b keeps its place in the order; having no links left, it counts as both a first
    // and a last operation. The next test passes false, and there the bridged operation is no
    // longer among them.
    EXPECT_TRUE(p.order.firstAGs().contains(&p.b) && p.order.lastAGs().contains(&p.b));
}

TEST_F(OperationMoveTest, BridgingTheEndsUpdatesTheOrdersDates) {
    p.a.ConnectPredSuccAG(false);
    EXPECT_EQ(p.order.firstAGs(), QList<TviewerDataAG*>{&p.b});
    EXPECT_EQ(MinuteText(p.order.StartIst), MinuteText(At(1, 11)));
    p.c.ConnectPredSuccAG(false);
    EXPECT_EQ(p.order.lastAGs(), QList<TviewerDataAG*>{&p.b});
    EXPECT_EQ(MinuteText(p.order.StopIst()), MinuteText(At(1, 14)));

    TviewerDataAuftrag& empty = p.plan.build.Order(QStringLiteral("A2"));
    TviewerDataAG& alone = p.plan.build.Operation(QStringLiteral("A2-10"), empty, {&p.m1});
    // The order loses its one operation, so both dates fall back to the fixed now, Monday 00:00.
    alone.ConnectPredSuccAG(false);
    EXPECT_EQ(MinuteText(empty.StartIst), MinuteText(At(0, 0)))
        << "without operations to date it: now";
    EXPECT_EQ(MinuteText(empty.StopIst()), MinuteText(At(0, 0)));
}

TEST_F(OperationMoveTest, LinksByKeyAndByNextPosition) {
    p.a.ConnectToAG(QStringLiteral("c"));
    // An unknown key changes nothing, while a known one adds a link at the end and leaves the
    // existing ones alone.
    p.a.ConnectToAG(QStringLiteral("missing"));
    EXPECT_EQ(p.a.succAGList(), (QList<TviewerDataAG*>{&p.b, &p.c}));
    EXPECT_EQ(p.c.predAGList(), (QList<TviewerDataAG*>{&p.b, &p.a}));

    p.a.EditLinkKeys().nextPos = QStringLiteral("c");
    // Unlike ConnectToAG, this replaces the successors: a loses b and keeps c, and b is left
    // without a predecessor. The order is then marked as no longer a simple sequence.
    p.a.LinkSuccessorByNextPos();
    EXPECT_EQ(p.a.succAGList(), QList<TviewerDataAG*>{&p.c});
    EXPECT_TRUE(p.b.predAGList().isEmpty());
    EXPECT_TRUE(p.order.complexAGsquence);
}

} // namespace
