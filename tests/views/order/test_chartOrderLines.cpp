// The order chart's lines: which processes get lines, the sub-order hierarchy, heights folded,
// expanded and integrated, the line and the bar at a position, and sorting.
//
// The fixture: order A with operations AG1 and AG2 (AG1 first), a sub-order S supplying both,
// a purchase P without requirements supplying AG1 (an item in front of AG1), and a purchase Q
// with a requirement of its own (a line).

#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "filter/filter.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/serviceBinding.h"
#include "views/order/chartOrder.h"
#include "views/paintStyle.h"

#include <gtest/gtest.h>

namespace {

// The expected heights in this file are computed from these two numbers and not read from the
// settings, so they must agree with the line and bar heights the fixture's configuration gives.
constexpr int LH = 24; // DefaultLineHeight
constexpr int AH = 15; // AGHeight

// The constructor builds only the plan; the chart is made at the first call of Chart(), LineOf()
// or Expand(). A test therefore changes rights, links, times and those settings that shape the
// lines before that first call, because the lines are not created again afterwards.
class OrderChartTest : public ::testing::Test {
protected:
    OrderChartTest() {
        TviewerDataRessource& machine = plan.build.Resource("M");
        a = &plan.build.Order("A");
        ag1 = &plan.build.Operation("AG1", *a, {&machine});
        ag2 = &plan.build.Operation("AG2", *a, {&machine});
        // AG2 runs in the same hours as AG1 but one day later, so the two bars of A do not overlap
        // unless a test moves one of them.
        Time(*ag1, Day0 + 8 * Hour, Day0 + 12 * Hour);
        Time(*ag2, Day0 + 1 + 8 * Hour, Day0 + 1 + 12 * Hour);
        s = &plan.build.Order("S");
        TviewerDataAG& sub = plan.build.Operation("S10", *s, {&machine});
        Time(sub, Day0 - 1, Day0 - 1 + 4 * Hour);
        // One order supplying two operations gives two links to the same sub-order. Many of the
        // expected numbers below come from this: S counts twice in A's sub-lines and, unless it is
        // shown once, twice in A's height.
        plan.build.Supply(*ag1, *s);
        plan.build.Supply(*ag2, *s);
        p = &plan.build.Purchase("P");
        Time(*p, Day0 - 2, Day0 + 6 * Hour);
        plan.build.Supply(*ag1, *p);
        q = &plan.build.Purchase("Q");
        q->CreateRequirementObject(&plan.build.Item("I"), 1, {}, {}, {});
    }

    // Sets the planned end to the same moment as the resulting end, so the process stops at one
    // time whichever of the two is read.
    static void Time(TviewerDataProzess& process, TDateTime start, TDateTime stop) {
        process.StartIst = start;
        process.resultEndTime = stop;
        process.StopSoll = stop;
    }

    // Builds the chart once and hands out the same one afterwards. The lines must exist before
    // PrepareLines lays them out, and PrepareAGScales then gives the bars the x places that the
    // position tests read.
    TviewerChartOrder& Chart() {
        if (!chart_) {
            chart_ = std::make_unique<TviewerChartOrder>(
                plan.data, TviewerChartStyle::FromConfig(plan.settings.config), nullptr, 96);
            // Set before CreateLines so that the top lines come in a known order, A before Q.
            chart_->sortLinesBy = TviewerExportPropertyOrder::vepOrderOriginalID;
            chart_->CreateLines();
            chart_->PrepareLines();
            for (TviewerChartLine* line : chart_->lines)
                line->PrepareAGScales();
        }
        return *chart_;
    }
    // Ask only for a process that has a line. P has none under the default settings, because it is
    // shown as an item in front of AG1.
    TviewerChartLineOrder& LineOf(const TviewerDataProzessKeinAG& process) {
        const int index = Chart().GetLineIndexByOrigProc(&process);
        EXPECT_GE(index, 0);
        return OrderLineOf(Chart().lines[index]);
    }
    void Expand(const TviewerDataProzessKeinAG& process) {
        Chart().ExpandLine(Chart().GetLineIndexByOrigProc(&process), false,
                           TviewerExpandStatus::vesExpanded);
    }

    PlanFixture plan;
    TviewerDataAuftrag* a = nullptr;
    TviewerDataAuftrag* s = nullptr;
    TviewerDataAG* ag1 = nullptr;
    TviewerDataAG* ag2 = nullptr;
    TviewerDataBestellung* p = nullptr;
    TviewerDataBestellung* q = nullptr;

private:
    // Declared after the plan and so destroyed before it: the chart takes its references out of
    // the plan when it goes, and the plan must still be alive then.
    std::unique_ptr<TviewerChartOrder> chart_;
};

// --- Structure ------------------------------------------------------------------------------

TEST_F(OrderChartTest, BuildsTheHierarchyWithSubOrdersUnderEveryBarTheySupply) {
    TviewerChartLineOrder& lineA = LineOf(*a);
    TviewerChartLineOrder& lineS = LineOf(*s);

    EXPECT_EQ(Chart().firstLevelLines, 2); // A and Q; S is a sub-order line
    EXPECT_EQ(Chart().lines.Count(), 3);
    EXPECT_EQ(Chart().lines[2], &lineS) << "sub-order lines stand after the level-0 lines";
    EXPECT_EQ(lineS.DisplayOrder, lineNeverShown);
    EXPECT_EQ(lineS.level, 1);
    // The same line object stands in the list twice, once for each bar that S supplies; no second
    // line is made for the second link.
    EXPECT_EQ(lineA.subLines, QList<TviewerChartLine*>({&lineS, &lineS}));
    EXPECT_EQ(lineA.AGsWithSubOrders, 2);
    ASSERT_EQ(lineA.shownAGs.size(), 2);
    EXPECT_EQ(lineA.shownAGs[0]->origAG, ag1);
    EXPECT_EQ(lineA.shownAGs[0]->subOrders, QList<TviewerChartLineOrder*>({&lineS}));
    EXPECT_EQ(lineA.shownAGs[1]->subOrders, QList<TviewerChartLineOrder*>({&lineS}));
    // The purchase without requirements is an item in front of the operation it supplies.
    ASSERT_EQ(lineA.shownAGs[0]->subProcList.size(), 1);
    EXPECT_EQ(lineA.shownAGs[0]->subProcList[0]->origProc, p);
    EXPECT_TRUE(lineA.shownAGs[0]->subProcList[0]->SubOfOperation);
    EXPECT_EQ(LineOf(*q).lineType, TviewerChartLineOrderType::vcoSupply);
    // The plan also points back at the chart: the order finds its line and the operation finds its
    // bar for that order.
    EXPECT_EQ(a->ProcLineInOrderChart(), &lineA);
    EXPECT_EQ(ag1->AGinOrderChart().GetItemByOrder(a), lineA.shownAGs[0]);
}

TEST_F(OrderChartTest, RightsAndTheAllProcessesSettingDecideWhichProcessesGetLines) {
    // Without rights on S, A loses its only sub-order. With the setting on, P gets a line although
    // it has no requirements, and then no longer appears among A's items.
    s->userRights = TviewerUserRights::vurNone;
    plan.settings.config.orderCreateLineAllProcs = true;

    EXPECT_EQ(Chart().GetLineIndexByOrigProc(s), -1);
    EXPECT_GE(Chart().GetLineIndexByOrigProc(p), 0);
    EXPECT_TRUE(LineOf(*a).subProcList.isEmpty());
}

TEST_F(OrderChartTest, TheRequirementOfADividedOperationLinksToItsFirstPart) {
    // The operation is divided before the chart exists, so the link to S has to be led to the
    // first part while the lines are being created. Dividing a bar that is already shown is tested
    // further down.
    TviewerDataAG* first = ag1->Divide(2, false, 0, *Config);
    ASSERT_NE(first, nullptr);

    TviewerChartLineOrder& lineA = LineOf(*a);

    const TviewerChartAGOrder* bar = lineA.GetChartAGbyOrigAG(first);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->subOrders.contains(&LineOf(*s)));
}

TEST_F(OrderChartTest, OneLineIsBuiltWithItsSubOrdersWithoutTouchingThePlan) {
    plan.build.Supply(*s->AGs().first(), *a); // a cycle: A supplies S, which supplies A
    // A chart of its own instead of Chart(), which would enter its lines and bars in the plan and
    // spoil the last two checks.
    TviewerChartOrder chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config), nullptr,
                            96);

    TviewerChartLineOrder* line = chart.CreateOneLine(a, {.setMainAG = ag1});

    ASSERT_NE(line, nullptr);
    // A line of S below each bar it supplies; A, on its own path, not again below S.
    ASSERT_EQ(chart.lines.Count(), 3);
    EXPECT_EQ(chart.lines[0], line);
    EXPECT_EQ(line->AGsWithSubOrders, 2);
    // A's own row and one row for each of the two lines of S: 3 * 24 = 72. Unlike in the full
    // chart, each link has a line object of its own here.
    EXPECT_EQ(line->Height, 3 * LH);
    // The operation named by setMainAG gets the filter colour, A's other operation the colour for
    // those that do not match.
    EXPECT_EQ(line->GetChartAGbyOrigAG(ag1)->useColor, plan.settings.config.FilterAGColor);
    EXPECT_EQ(line->GetChartAGbyOrigAG(ag2)->useColor, plan.settings.config.FilterNotAGColor);
    EXPECT_EQ(a->ProcLineInOrderChart(), nullptr);
    EXPECT_TRUE(ag1->views.IsEmpty());
}

TEST_F(OrderChartTest, TopLinesStandInTheirOrderBeforeTheSubOrderLinesInTheOrderMade) {
    TviewerDataRessource& machine = plan.build.Resource("M2");
    TviewerDataAuftrag& b = plan.build.Order("B");
    TviewerDataAG& b10 = plan.build.Operation("B10", b, {&machine});
    TviewerDataAuftrag& t = plan.build.Order("T");
    TviewerDataAG& t10 = plan.build.Operation("T10", t, {&machine});
    TviewerDataAuftrag& u = plan.build.Order("U");
    plan.build.Operation("U10", u, {&machine});
    plan.build.Supply(b10, t);
    plan.build.Supply(t10, u); // two levels below B
    plan.build.Supply(b10, *s);
    // Neither in alphabetical order nor free of overlap: the tops must keep the order given here,
    // and S is a top line as well as a sub-order of both B and A.
    const QList<TviewerDataProzessKeinAG*> tops{&b, a, s};
    const TviewerOneLineArgs args{.integrateSubOrder = true};
    // Each line as level, process and height.
    const auto linesOf = [](const TviewerChartOrder& chart) {
        QStringList lines;
        for (TviewerChartLine* line : chart.lines)
            lines << QStringLiteral("%1 %2 %3")
                         .arg(line->level)
                         .arg(OrderLineOf(line).OrigProc()->originalID)
                         .arg(line->Height);
        return lines;
    };

    TviewerChartOrder oneByOne(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                               nullptr, 96);
    // Each call adds to the lines already in the chart. For the result to equal the chart built in
    // one go, a later top line has to be placed before the sub-order lines that earlier calls
    // made.
    for (TviewerDataProzessKeinAG* top : tops)
        oneByOne.CreateOneLine(top, args);
    TviewerChartOrder together(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                               nullptr, 96);
    together.CreateTopLines(tops, args);

    // Below each top line its sub-order lines are made depth first: B's T, U and S, then an S
    // for each of A's bars.
    QStringList processes;
    for (TviewerChartLine* line : together.lines)
        processes << QString::number(line->level) + OrderLineOf(line).OrigProc()->originalID;
    // Three top lines and five below them. S appears four times in all: once as a top line, once
    // below B10 and once below each of A's two bars.
    EXPECT_EQ(processes, QStringList({"0B", "0A", "0S", "1T", "2U", "1S", "1S", "1S"}));
    EXPECT_EQ(linesOf(together), linesOf(oneByOne));
    EXPECT_EQ(together.firstLevelLines, 3);
}

TEST(OrderChartLifetime, AChartGoneLeavesNoReferenceInThePlan) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A");
    TviewerDataAG& ag = plan.build.Operation("A10", order, {&plan.build.Resource("M")});
    {
        TviewerChartOrder chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 96);
        chart.orderIntegrateLines = true;
        chart.CreateLines();
        // Makes sure that the plan did hold a bar while the chart lived; otherwise the empty views
        // after the block would prove nothing.
        ASSERT_EQ(ag.views.Bars(TviewerViewFamily::vvfOrderChart).size(), 1);
    }
    // The chart has been destroyed while the plan lives on, so a bar or line still entered in the
    // plan would be a dangling pointer.
    EXPECT_TRUE(ag.views.IsEmpty());
    EXPECT_EQ(order.ProcLineInOrderChart(), nullptr);
}

// --- Heights --------------------------------------------------------------------------------

struct HeightCase {
    bool showSubOnce;
    bool expanded;
    bool integrated;
    // A's height after integrating and then expanding, as far as the case asks for either.
    int height;
    // The height that A's sub-order rows took before they were integrated, kept so that it can be
    // given back later; 0 for a line that is not integrated. Expanding still changes it when
    // sub-orders are shown once, from LH to 2 * LH.
    int subHeightBeforeIntegration;
};

class OrderLineHeights : public OrderChartTest, public ::testing::WithParamInterface<HeightCase> {};

// Folded: LH plus S once per link (twice), or once with orderShowSubOnce. Expanding adds
// AH * (bars - 1) + (AH + 2) * items + 8 per supplied bar + LH - 6, and the second S with
// orderShowSubOnce. Integrated: LH folded, LH + AH + (AGHeight + 2) per item expanded.
TEST_P(OrderLineHeights, FollowTheLayoutRules) {
    const HeightCase& c = GetParam();
    // Has to precede LineOf, which builds the chart and with it the first heights.
    plan.settings.config.orderShowSubOnce = c.showSubOnce;
    TviewerChartLineOrder& lineA = LineOf(*a);
    // Integration comes before expanding, so the expanded height already counts the bar taken over
    // from S.
    if (c.integrated)
        lineA.IntegrateSubOrders();
    if (c.expanded)
        Expand(*a);

    EXPECT_EQ(lineA.Height, c.height);
    EXPECT_EQ(lineA.subHeightBeforeIntegration, c.subHeightBeforeIntegration);

    if (!c.integrated)
        return;
    // Taking the sub-orders out again must lead to the height of a line that was never integrated,
    // in whichever fold state the line is.
    lineA.DisintegrateSubOrders();
    const int folded = LH + (c.showSubOnce ? 1 : 2) * LH;
    // With S shown twice: 15 + 17 + 16 + 24 - 6 = 66, on top of a folded 72. With S shown once: 66
    // + 24 = 90, on top of a folded 48. Both end at 138, because an expanded line shows S under
    // each bar whatever the setting.
    const int expandDelta = AH + (AH + 2) + 16 + LH - 6 + (c.showSubOnce ? LH : 0);
    EXPECT_EQ(lineA.Height, c.expanded ? folded + expandDelta : folded);
}

// The integrated and expanded height is 24 + 2 * 15 + 17 = 71: the line itself, two further bars
// after the first, and P's item. The extra space for supplied bars is missing because no sub-order
// rows are left.
INSTANTIATE_TEST_SUITE_P(, OrderLineHeights,
                         ::testing::Values(HeightCase{false, false, false, 3 * LH, 0},
                                           HeightCase{true, false, false, 2 * LH, 0},
                                           HeightCase{false, true, false, 3 * LH + 66, 0},
                                           HeightCase{true, true, false, 3 * LH + 66, 0},
                                           HeightCase{false, false, true, LH, 2 * LH},
                                           HeightCase{true, false, true, LH, LH},
                                           // S's bar joins: 3 bars, P's item
                                           HeightCase{false, true, true, LH + 2 * AH + 17, 2 * LH},
                                           HeightCase{true, true, true, LH + 2 * AH + 17, 2 * LH}));

TEST_F(OrderChartTest, ExpandingALineWithoutBarsAndItemsDoesNothing) {
    TviewerChartLineOrder& lineQ = LineOf(*q);
    // Q has no operations, so without its items there is nothing an expanded line could show. The
    // request must then leave both the flag and the height alone.
    lineQ.subProcList.clear(); // a line of nothing
    const int before = lineQ.Height;

    Expand(*q);

    EXPECT_FALSE(lineQ.expanded);
    EXPECT_EQ(lineQ.Height, before);
}

TEST_F(OrderChartTest, FoldingAnIntegratedLineWithSubOnceChangesOnlyTheKeptSubHeight) {
    plan.settings.config.orderShowSubOnce = true;
    TviewerChartLineOrder& lineA = LineOf(*a);
    lineA.IntegrateSubOrders();
    Expand(*a);
    // Expanding has raised the kept height to two rows of S, 48, since an expanded line shows S
    // under both bars. Folding takes it back to one row, 24, while the height of S's own line
    // stays as it was.
    const int kept = lineA.subHeightBeforeIntegration;

    Chart().ExpandLine(Chart().GetLineIndexByOrigProc(a), false, TviewerExpandStatus::vesFold);

    EXPECT_EQ(lineA.subHeightBeforeIntegration, kept - LH);
    EXPECT_EQ(LineOf(*s).Height, LH);
}

TEST_F(OrderChartTest, DisintegratingALineWhoseBarsAllCameFromSubOrdersFoldsIt) {
    TviewerDataAuftrag& empty = plan.build.Order("E");
    // S supplies the order itself here and not one of its operations, because E has none.
    plan.build.Supply(empty, *s);
    TviewerChartLineOrder& lineE = LineOf(empty);
    lineE.IntegrateSubOrders();
    // The bar that integration brought in from S is what gives this line something to expand.
    Expand(empty);
    ASSERT_TRUE(lineE.expanded);

    lineE.DisintegrateSubOrders();

    EXPECT_FALSE(lineE.expanded);
    EXPECT_TRUE(lineE.shownAGs.isEmpty());
    // E's own row and the row of S, 2 * 24 = 48, with nothing left over from the expanded state.
    EXPECT_EQ(lineE.Height, 2 * LH);
}

TEST_F(OrderChartTest, ACycleOfSubOrdersEndsEveryWalk) {
    TviewerDataAuftrag& root = plan.build.Order("R"); // R <- A <- S <- A
    plan.build.Supply(root, *a);
    // Closes the ring: A needs S, and S's operation needs A. Building, expanding, integrating,
    // searching by position and drawing each descend through sub-orders and must stop when a
    // process comes up again on its own path.
    plan.build.Supply(*s->AGs().first(), *a);
    TviewerChartLineOrder& lineR = LineOf(root);
    Expand(*a);
    lineR.IntegrateSubOrders();
    lineR.DisintegrateSubOrders();

    EXPECT_GT(lineR.Height, LH);
    // Steps of 5 pixels are smaller than a bar's 15, so no row is skipped on the way down.
    for (int y = lineR.StartY; y < lineR.StartY + lineR.Height; y += 5)
        EXPECT_GE(Chart().GetLineIndexByYPos(y), 0) << y;
    // There is no result to compare; it is enough that drawing comes to an end.
    Chart().DrawChart();
}

TEST_F(OrderChartTest, DividingABarOfAnIntegratedExpandedLineKeepsBothStatesAndItsSubOrders) {
    TviewerChartLineOrder& lineA = LineOf(*a);
    lineA.IntegrateSubOrders();
    Expand(*a);
    // Taken before the operation is divided, while ag1 is still the operation this bar stands for.
    TviewerChartAG& bar = *lineA.GetChartAGbyOrigAG(ag1);
    TviewerDataAG* first = ag1->Divide(2, false, 0, *Config);
    ASSERT_NE(first, nullptr);

    // Dividing the operation changes the plan; this call then replaces the one bar in the line by
    // bars for the two parts.
    lineA.DivideAG(bar, {first, ag1->SubAGlist()->Item(1)});

    EXPECT_TRUE(lineA.subOrdersIntegrated);
    EXPECT_TRUE(lineA.expanded);
    EXPECT_EQ(lineA.shownAGs.size(), 4); // two parts, AG2 and S's operation
    // Four bars add three bar heights after the first: 24 + 3 * 15 + 17 = 86. P's item is still
    // counted once.
    EXPECT_EQ(lineA.Height, LH + 3 * AH + 17);
    lineA.DisintegrateSubOrders();
    EXPECT_EQ(lineA.GetChartAGbyOrigAG(first)->subOrders,
              QList<TviewerChartLineOrder*>({&LineOf(*s)}));
    // The first part and AG2. The second part carries no link to S, or S would take up rows for a
    // third bar.
    EXPECT_EQ(lineA.AGsWithSubOrders, 2);
}

TEST_F(OrderChartTest, AHiddenTopLineShowsAgainWhenALineBelowItIsShown) {
    TviewerFilter filter;
    filter.active = true;
    filter.hideLines = true;
    const ServiceBinding<TviewerFilter, SetViewerFilter> bound(&filter);
    // Only S is marked as a match. A has to stay visible because S can be reached through it; Q
    // has no match below it and is hidden.
    s->filterMatched = true;

    Chart().SetFilterMatch();

    EXPECT_TRUE(LineOf(*a).showLineFilter);
    EXPECT_FALSE(LineOf(*q).showLineFilter);
}

// --- Delivery dates -------------------------------------------------------------------------

struct DeliveryDateCase {
    TviewerOrderShowAllDeliveryDates mode;
    bool upperDateInSubRows; // A's date line runs on through S's rows
    bool subDateInSubRows;   // S draws its own date line
};

class OrderDeliveryDates : public OrderChartTest,
                           public ::testing::WithParamInterface<DeliveryDateCase> {};

// A's compare date is Day0 + 3; S, which has a customer order of its own, is due at Day0 + 2.
TEST_P(OrderDeliveryDates, ASubOrderWithItsOwnDateHidesTheUpperOnesInItsRows) {
    plan.settings.config.OrderShowAllDeliveryDates = GetParam().mode;
    a->Vergleichstermin = Day0 + 3;
    s->Vergleichstermin = Day0 + 2;
    plan.build.Supply(plan.build.CustomerOrder("K"), *s);
    TviewerChartOrder& chart = Chart();
    // Puts Day0 100 pixels from the left edge, so the dates two and three days later lie to the
    // right of it. The page starts at startX, which is why the lambda below subtracts it again.
    chart.startX = chart.DateTimeToX(Day0) - 100;
    chart.DrawChart();
    const QImage& page = chart.calcChart->Image();
    // Looks at a single pixel and compares its colour exactly, so the rows probed must have
    // nothing else drawn over the date line at that place.
    const auto dated = [&](TDateTime t, int y) {
        return page.pixelColor(chart.DateTimeToX(t) - chart.startX, y) ==
               ToQColor(plan.settings.config.DeliveryDateColor);
    };
    const TviewerChartLineOrder& lineS = LineOf(*s);

    // 12 is half of a row of 24, so each probe is taken at mid-height of a row: first in A's own
    // row, then in the rows of S.
    EXPECT_TRUE(dated(Day0 + 3, LineOf(*a).StartY + 12));
    EXPECT_EQ(dated(Day0 + 3, lineS.StartY + 12), GetParam().upperDateInSubRows);
    EXPECT_EQ(dated(Day0 + 2, lineS.StartY + 12), GetParam().subDateInSubRows);
}

INSTANTIATE_TEST_SUITE_P(
    , OrderDeliveryDates,
    ::testing::Values(DeliveryDateCase{TviewerOrderShowAllDeliveryDates::vscoPrimary, true, false},
                      DeliveryDateCase{TviewerOrderShowAllDeliveryDates::vscoShowSub, false, true},
                      DeliveryDateCase{TviewerOrderShowAllDeliveryDates::vscoShowboth, true,
                                       true}));

// --- Positions ------------------------------------------------------------------------------

// The expanded layout of A (o = 4): S under AG1 at 24, P's item at 52, AG1 at 69; S under AG2
// at 88, AG2 at 116.
TEST_F(OrderChartTest, LineAtAPositionDescendsIntoTheDeepestSubOrderLineOnlyWhenAsked) {
    Expand(*a);
    const int indexA = Chart().GetLineIndexByOrigProc(a);
    const int indexS = Chart().GetLineIndexByOrigProc(s);
    const int top = LineOf(*a).StartY;
    // 5 is A's own row, 30 lies in the first S (24 to 48), 53 on P's item, 90 in the second S (88
    // to 112) and 120 on AG2's bar (116 to 131). Without descending, all five belong to A.
    const struct {
        int y;
        int withSub;
    } cases[] = {{5, indexA}, {30, indexS}, {53, indexA}, {90, indexS}, {120, indexA}};

    for (const auto& c : cases) {
        EXPECT_EQ(Chart().GetLineIndexByYPos(top + c.y, false), indexA) << c.y;
        EXPECT_EQ(Chart().GetLineIndexByYPos(top + c.y, true), c.withSub) << c.y;
    }
    // Asked again because the last position in the loop was 120, outside S. The search leaves its
    // trace in the line it reaches: since S is one object shown in two places, its StartY and
    // upper line are those of the place visited last, here 88 and not 24.
    Chart().GetLineIndexByYPos(top + 90, true);
    EXPECT_EQ(LineOf(*s).lastPassedUpperLine, &LineOf(*a));
    EXPECT_EQ(LineOf(*s).StartY, top + 88);
}

TEST_F(OrderChartTest, ExpandedLineHitsBarsByRowAndItemsInFrontOfThem) {
    Expand(*a);
    TviewerChartLineOrder& lineA = LineOf(*a);
    // Gives the items their horizontal places; inP below is taken from one of them.
    for (TviewerChartProcess* item : lineA.subProcList)
        item->Prepare();
    const int top = lineA.StartY;
    const int inAG1 = lineA.shownAGs[0]->StartX + 1;
    // One pixel inside the right end of P, which ends at 6 o'clock and so lies clear of AG1,
    // starting at 8.
    const int inP = lineA.shownAGs[0]->subProcList[0]->stopX - 1;
    const int far = lineA.shownAGs[1]->StopX + 500;
    TviewerChartProcess* item = nullptr;

    EXPECT_EQ(lineA.GetAGIndexByPos(inAG1, top + 70, item), 0);
    EXPECT_EQ(item, nullptr);
    // An item is no bar: the index is -1 and the item comes back through the last argument. At the
    // bar above, that argument stays null.
    EXPECT_EQ(lineA.GetAGIndexByPos(inP, top + 53, item), -1);
    EXPECT_EQ(item, lineA.shownAGs[0]->subProcList[0]);
    EXPECT_EQ(lineA.GetSupplyIndexByPos(inP, top + 53), 0);
    // orderFindAGbyLine: anywhere in the bar's row.
    EXPECT_EQ(lineA.GetAGIndexByPos(far, top + 118), 1);
    // The setting is read at each search, so it takes effect on the chart already built. The same
    // point 500 pixels behind AG2 now misses.
    plan.settings.config.orderFindAGbyLine = false;
    EXPECT_EQ(lineA.GetAGIndexByPos(far, top + 118), -1);
    // 40 lies in the rows of S, 24 to 48. The x is inside AG1, but in an expanded line the row
    // decides as well.
    EXPECT_EQ(lineA.GetAGIndexByPos(inAG1, top + 40), -1) << "the sub-order line's rows";
}

TEST_F(OrderChartTest, FoldedLineHitsTheLaterOfOverlappingBarsWhateverTheirOrder) {
    plan.data.sortOrderOpBySequence = true;
    ag1->AuftragReihenfolgezahl = 2; // AG2 first by sequence, though it starts later
    ag2->AuftragReihenfolgezahl = 1;
    // The bars are now AG2 at index 0, from 10 to 14, and AG1 at index 1, from 8 to 12. A search
    // that took them as sorted by start would give up at AG2 when asked for 9 o'clock.
    Time(*ag2, Day0 + 10 * Hour, Day0 + 14 * Hour); // overlaps AG1 from 10 to 12
    TviewerChartLineOrder& lineA = LineOf(*a);
    lineA.PrepareAGScales();
    ASSERT_EQ(lineA.shownAGs[0]->origAG, ag2);
    const auto x = [&](TDateTime t) { return Chart().DateTimeToX(t); };

    EXPECT_EQ(lineA.GetAGIndexByPos(x(Day0 + 9 * Hour), lineA.StartY), 1);
    // Both bars cover 11 o'clock. The one later in the list wins, which is AG1, although AG2
    // starts later.
    EXPECT_EQ(lineA.GetAGIndexByPos(x(Day0 + 11 * Hour), lineA.StartY), 1);
    EXPECT_EQ(lineA.GetAGIndexByPos(x(Day0 + 13 * Hour), lineA.StartY), 0);
    EXPECT_EQ(lineA.GetAGIndexByPos(x(Day0 + 20 * Hour), lineA.StartY), -1);
}

TEST_F(OrderChartTest, TheEarliestStartMarkIsHitOnlyOnItsTriangle) {
    a->manuelleFreigabe = Day0;
    TviewerChartLineOrder& lineA = LineOf(*a);
    const int x = Chart().DateTimeToX(Day0);
    // Declared once for all the positions, with the two hits first: a miss has to set the reason
    // back to none, or the value of the last hit would still be there.
    TviewerEarliestExeReason reason;
    TDateTime time;

    // The mark ends at the date and reaches 8 pixels to its left; one pixel further on either side
    // is a miss.
    for (const auto& [posX, hit] : {std::pair{x, true}, std::pair{x - 8, true},
                                    std::pair{x - 9, false}, std::pair{x + 1, false}}) {
        EXPECT_EQ(lineA.GetEarliestExeByPos(posX, lineA.StartY + 5, reason, time), hit) << posX;
        EXPECT_EQ(reason,
                  hit ? TviewerEarliestExeReason::veeManualSet : TviewerEarliestExeReason::veeNone);
    }
    // One pixel below the first row, at the right x: the mark belongs to the line's own row only.
    EXPECT_FALSE(lineA.GetEarliestExeByPos(x, lineA.StartY + LH + 1, reason, time));
}

// --- Sorting --------------------------------------------------------------------------------

TEST(OrderSortKeys, OrderOnlyKeysLeaveCustomerOrderChartsUnsorted) {
    using enum TviewerExportPropertyOrder;
    EXPECT_TRUE(OrderSortKeyApplies(vepOrderBANr, false));
    EXPECT_FALSE(OrderSortKeyApplies(vepOrderBANr, true));
    EXPECT_TRUE(OrderSortKeyApplies(vepOrderDelay, true));
    // 255 stands for no sort key at all, so it applies to neither kind of chart; the sorting test
    // below uses it to get a layout without sorting.
    EXPECT_FALSE(OrderSortKeyApplies(static_cast<TviewerExportPropertyOrder>(255), false));
}

TEST_F(OrderChartTest, SortsLevelZeroLinesByKeyAndEachChartByItsOwnDirection) {
    Chart().reverseSort = true;
    Chart().SortLines();
    // A second chart on the same plan, made while the first one sorts in reverse, shows that the
    // direction belongs to the chart and is not shared.
    TviewerChartOrder ascending(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 96);
    ascending.sortLinesBy = TviewerExportPropertyOrder::vepOrderOriginalID;
    ascending.CreateLines();

    const auto keys = [](const TviewerChartOrder& chart) {
        QStringList result;
        for (const TviewerChartLine* line : chart.lines)
            result << static_cast<const TviewerChartLineOrder*>(line)->OrigProc()->originalID;
        return result;
    };
    // Only the top lines change places; S, as a sub-order line, stays behind them in both
    // directions.
    EXPECT_EQ(keys(Chart()), QStringList({"Q", "A", "S"}));
    EXPECT_EQ(keys(ascending), QStringList({"A", "Q", "S"}));

    Chart().sortLinesBy = static_cast<TviewerExportPropertyOrder>(255);
    // With the direction set back, any sorting by name would give A before Q again. That the order
    // stays Q, A shows that the lines were left as they stood.
    Chart().reverseSort = false;
    Chart().SortLines();
    EXPECT_EQ(keys(Chart()), QStringList({"Q", "A", "S"})) << "255 only lays the lines out";
}

} // namespace

// Where DrawInfo puts them: the boxes at the left, then the cells from x 17 on (the plan has no
// customer orders), 4 pixels apart.
TEST_F(OrderChartTest, TheTitleTellsItsBoxesAndItemCellsApart) {
    using enum TviewerExportPropertyOrder;
    using Spot = TviewerOrderTitleSpot;
    // Leaves just the two cells added below, so that the x positions can be worked out by hand.
    Config->orderTitleElems->Clear();
    for (const auto& [property, width] : {std::pair{vepOrderNr, 50}, {vepOrderArticleName, 80}}) {
        auto column = std::make_unique<TOrderTitleConfig>();
        column->columnProperty = property;
        column->width = width;
        Config->orderTitleElems->Add(std::move(column));
    }
    Config->orderCellSpacing = 4;
    const TviewerChartLineOrder& order = LineOf(*a); // integrates S
    // Gives the title its customer box. It is set after the line was built, so the title has to
    // look at the order when it is asked.
    a->hasDirectCustomerOrder = true;
    // The number cell runs from 17 to 67, then come 4 pixels of gap, and the article cell runs
    // from 71 to 151. So 69 falls in the gap, 71 and 150 are the first and last pixels of the
    // article cell, and 151 is already past it.
    const struct {
        int x;
        Spot spot;
    } cases[] = {{5, Spot::integrate}, {15, Spot::customer}, {30, Spot::other}, {69, Spot::other},
                 {71, Spot::article},  {150, Spot::article}, {151, Spot::other}};
    for (const auto& c : cases)
        EXPECT_EQ(order.TitleSpotAt(c.x), c.spot) << c.x;
    // A purchase has no item cell to click, a line without sub-orders no box.
    EXPECT_EQ(LineOf(*q).TitleSpotAt(70), Spot::other);
    EXPECT_EQ(LineOf(*q).TitleSpotAt(5), Spot::other);
}
