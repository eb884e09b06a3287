/*
 * Checks which colour a chart gives its operation bars for each colour base, colour mode, filter
 * state and clicked or selected bar. A test changes flags in a small plan, has a chart built over
 * it, chooses base or mode and mostly calls SetAGColor; the result is then read from the
 * operation's color and from the bar's useColor or frameColor. The flags have to be in place
 * before the colours are worked out. The bar pointers are null until the chart is built, and a
 * rebuilt chart replaces them. The later tests follow supply links between orders and time links
 * between operations, including ones that form a cycle.
 */
#include "data/order/dataMaster.h"
#include "data/order/dataOrderRecords.h"
#include "filter/filter.h"
#include "sim/sim.h"
#include "support/planBuilder.h"
#include "support/serviceBinding.h"
#include "support/views/testChart.h"
#include "views/chart/chart.h"

#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <new>

namespace {

// The colours are written blue, green, red from the high byte down: 0x0000FF is red and 0xFF0000
// is blue.
constexpr TColor red = 0x0000FF;
constexpr TColor green = 0x008000;
constexpr TColor yellow = 0x00FFFF;
constexpr TColor blue = 0xFF0000;
// The colour expected where no colour of an article, customer, machine or operation applies.
constexpr TColor agColor = 0xFFFF00;
constexpr TColor chainColor = 0x800080;
// This colour and the next three differ from each other and from the mode colours, so a match
// shows which object the bar's colour came from.
constexpr TColor articleColor = 0x112233;
constexpr TColor customerColor = 0x445566;
constexpr TColor machineColor = 0x778899;
constexpr TColor ownColor = 0xAABBCC;

// One order A1 of an item and a customer with two operations on machine M1, each with a bar
// on one line of a chart.
struct ColorPlan {
    // Gives each colour base its own source. Only A1-10 gets an operation colour; A1-20 stays
    // without one, so it can show the fallback. With istBA set, mode 1 answers green unless a case
    // clears it.
    ColorPlan() {
        m1.backgroundColor = machineColor;
        order.Artikel = &plan.build.Item("I1");
        order.Artikel->Farbcode = articleColor;
        order.Kunde = &plan.build.Customer("C1");
        order.Kunde->Farbcode = customerColor;
        order.istBA = true;
        ag10.SetSeldom(&TviewerDataAGSeldom::SetColor, ownColor);
    }

    // Builds a new chart with one line and both bars. A second call destroys the previous chart,
    // so references to it and earlier copies of bar10 and bar20 must not be used afterwards.
    TestChart& Chart(TviewerChartKind kind = TviewerChartKind::vckResource) {
        chart = std::make_unique<TestChart>(plan.data, kind);
        TviewerChartLine& line = chart->AddLine(0, 24);
        bar10 = &chart->AddBar(line, ag10);
        bar20 = &chart->AddBar(line, ag20);
        return *chart;
    }

    // The primary order of A1 ends `days` after its compare date; the main window found the
    // delivery date missed.
    void MissPrimary(double days) {
        // The compare date is an arbitrary day number; only the distance to the end counts.
        // MissPrimary(3) ends at 46003, three days late.
        TviewerDataAuftrag& primary = plan.build.Order("P1");
        primary.Vergleichstermin = 46000;
        primary.SetStopIst(46000 + days);
        order.primaryOrders = {&primary};
        order.primariesInTime = false;
    }
    void SetStatusColor(TColor color) {
        // The order points at the status member of this struct, so the status lives as long as the
        // plan that uses it.
        status.Farbe = color;
        order.Status = &status;
    }
    void SimulateInFrozenZone() {
        // The link is needed in both directions: the simulation object is made for A1-10, and
        // A1-10 is pointed back at it so that the chart can reach inFrozenZone from the operation.
        simAG = std::make_unique<TviewerSimAG>(&ag10);
        ag10.ProcInSim = simAG.get();
        simAG->inFrozenZone = true;
    }
    void SetStock(TviewerDataRequirementOnStockStatus stock) {
        order.BedarfAllerAGausLager = stock;
    }

    // Declared first because the references below are bound to objects it builds, and destroyed
    // last, after the chart that draws from it.
    PlanFixture plan;
    TviewerDataAuftragsstatus status;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
    TviewerDataAG& ag20 = plan.build.Operation("A1-20", order, {&m1});
    std::unique_ptr<TestChart> chart;
    TviewerChartAG* bar10 = nullptr;
    TviewerChartAG* bar20 = nullptr;
    std::unique_ptr<TviewerSimAG> simAG; // the counterpart of A1-10 in a simulation run
};

// The scene is a struct of its own rather than part of the fixture, so a test can also make
// further plans beside the fixture's, as EachModeAnswersItsQuestion does.
class ColorTest : public testing::Test, public ColorPlan {};

// The colour must arrive in both the operation and its bar. The machine's colour counts on a
// resource chart but not on a queue chart, where the same base gives agColor.
TEST_F(ColorTest, ColourBaseGivesTheNormalColours) {
    struct Case {
        TViewColor base;
        TviewerChartKind kind;
        TColor expected;
    };
    for (const Case& c :
         {Case{TViewColor::vcArticles, TviewerChartKind::vckResource, articleColor},
          Case{TViewColor::vcCustomers, TviewerChartKind::vckOrder, customerColor},
          Case{TViewColor::vcMachines, TviewerChartKind::vckResource, machineColor},
          Case{TViewColor::vcMachines, TviewerChartKind::vckQueue, agColor},
          Case{TViewColor::vcOperations, TviewerChartKind::vckResource, ownColor}}) {
        SCOPED_TRACE(int(c.base));
        TestChart& chart = Chart(c.kind);
        chart.colorBase = quint8(c.base);
        chart.SetAGColor();
        EXPECT_EQ(ag10.color, c.expected);
        EXPECT_EQ(bar10->useColor, c.expected);
    }
}

// Looks at bar20 because A1-20 has no colour of its own; for bar10 the base vcOperations would
// still find ownColor.
TEST_F(ColorTest, MissingBaseColoursFallBackToTheOperationColour) {
    order.Artikel = nullptr;
    order.Kunde = nullptr;
    m1.backgroundColor = clNone;
    for (TViewColor base : {TViewColor::vcArticles, TViewColor::vcCustomers, TViewColor::vcMachines,
                            TViewColor::vcOperations}) {
        TestChart& chart = Chart();
        chart.colorBase = quint8(base);
        chart.SetAGColor();
        EXPECT_EQ(bar20->useColor, agColor) << int(base);
    }
}

// In the question modes red means that the flag applies to the operation, green that it does not,
// and yellow a weaker or indirect form. Mode 10 shows this: a stop point on A1-10 makes bar10 red,
// one on its neighbour A1-20 makes it yellow. Mode 14 answers with the status colour instead, or
// agColor without a status.
TEST_F(ColorTest, EachModeAnswersItsQuestion) {
    using Setup = std::function<void(ColorPlan&)>;
    struct Case {
        int mode;
        Setup setup;
        TColor expected;
    };
    const std::vector<Case> cases{
        {1, [](ColorPlan& t) { t.order.istBA = false; }, red},
        {1, [](ColorPlan&) {}, green},
        {5, [](ColorPlan& t) { t.ag10.Fixiert = true; }, red},
        {5, [](ColorPlan& t) { t.order.SetCountFixUpper(1); }, yellow},
        {6, [](ColorPlan& t) { t.plan.data.simImport = true; }, red},
        {6,
         [](ColorPlan& t) {
             // Mode 6 needs both flags for green: simImport on the data makes operations without
             // ExternSimImport red.
             t.plan.data.simImport = true;
             t.ag10.ExternSimImport = true;
         },
         green},
        {7,
         [](ColorPlan& t) { t.ag10.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, 1); },
         red},
        {7,
         [](ColorPlan& t) {
             // The first value alone gives red, as in the case before; the interruption set next
             // weakens it to yellow.
             t.ag10.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, 1);
             t.ag10.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, 1);
         },
         yellow},
        {8, [](ColorPlan& t) { t.plan.build.Package("P1", {&t.ag10}); }, red},
        {9, [](ColorPlan& t) { t.SimulateInFrozenZone(); }, red},
        {10, [](ColorPlan& t) { t.ag10.istHaltepunkt = true; }, red},
        {10, [](ColorPlan& t) { t.ag20.istHaltepunkt = true; }, yellow},
        {11,
         [](ColorPlan& t) {
             t.ag10.SetTimingExtra(&TviewerDataAGTimingExtras::RessourceOrderPrio, 3);
         },
         red},
        {12, [](ColorPlan& t) { t.MissPrimary(3); }, yellow}, // within 5 days
        {12, [](ColorPlan& t) { t.MissPrimary(6); }, red},
        {13, [](ColorPlan& t) { t.ag10.isCriticalPath = true; }, red},
        {14, [](ColorPlan&) {}, agColor},
        {14, [](ColorPlan& t) { t.SetStatusColor(0x123456); }, 0x123456},
        {15, [](ColorPlan& t) { t.ag10.dauertaktungData = true; }, red},
        {16, [](ColorPlan& t) { t.ag10.completeTooLong = true; }, red},
        {17, [](ColorPlan& t) { t.order.hatAlternativeFL = true; }, red},
        {18, [](ColorPlan& t) { t.order.softFix = true; }, red},
        {20, [](ColorPlan& t) { t.ag10.ignoreShiftsIfStartedActive = true; }, red},
        {21, [](ColorPlan& t) { t.SetStock(TviewerDataRequirementOnStockStatus::vmsShortage); },
         red},
        {21, [](ColorPlan& t) { t.SetStock(TviewerDataRequirementOnStockStatus::vmsShortagePred); },
         red},
        {21,
         [](ColorPlan& t) { t.SetStock(TviewerDataRequirementOnStockStatus::vmsOtherLocation); },
         green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Every case gets a plan of its own, because the setups are never undone and a flag left
        // over would change the answers of later modes.
        ColorPlan fresh;
        c.setup(fresh);
        TestChart& chart = fresh.Chart();
        chart.colorMode = quint8(c.mode);
        chart.SetAGColor();
        EXPECT_EQ(fresh.bar10->useColor, c.expected);
    }
}

// Asks GetColorModeColor directly, without colouring the chart. Mode 14 is not in the list since
// it has no green answer here: without a status it gives agColor. Mode 6 is green because the data
// is not marked as simImport.
TEST_F(ColorTest, UnflaggedOperationsAreGreenInEveryQuestionMode) {
    TestChart& chart = Chart();
    for (int mode : {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21}) {
        chart.colorMode = quint8(mode);
        EXPECT_EQ(chart.GetColorModeColor(*bar10), green) << mode;
    }
}

TEST_F(ColorTest, FilterModeMarksTheMatches) {
    TestChart& chart = Chart();
    // Only bar20 is changed, so bar10 shows that a bar counts as a match unless it is told
    // otherwise.
    bar20->FilterMatch = false;
    chart.colorMode = colorModeFilter;
    chart.SetAGColor();
    EXPECT_EQ(bar10->useColor, 0x00FF00);
    EXPECT_EQ(bar20->useColor, 0xC0C0C0);
}

// With the frame option the mode's answer moves to frameColor and useColor keeps the customer's
// colour. Mode 5 frames in red as A1-10 is fixed, mode 1 in green as istBA is set. Modes 0 and 2
// answer green in the test further up, yet they leave the frame at clNone.
TEST_F(ColorTest, FrameShowsTheModeWhileTheFillKeepsTheBase) {
    plan.settings.config.HighlightFrameInsteadOfOperation = true;
    ag10.Fixiert = true;
    struct Case {
        int mode;
        bool framed;
    };
    for (const Case& c :
         {Case{5, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(c.mode);
        TestChart& chart = Chart();
        chart.colorBase = quint8(TViewColor::vcCustomers);
        chart.colorMode = quint8(c.mode);
        chart.SetAGColor();
        EXPECT_EQ(chart.HighlightWithFrame, c.framed);
        if (c.framed) {
            EXPECT_EQ(bar10->useColor, customerColor);
            EXPECT_EQ(bar10->frameColor, c.mode == 5 ? red : green);
        } else {
            EXPECT_EQ(bar10->frameColor, clNone);
        }
    }
}

TEST_F(ColorTest, MainOperationModeColoursOnlyChartsWithAMainOperation) {
    TestChart& chart = Chart(TviewerChartKind::vckRelateOrder);
    chart.colorMode = colorModeMainAG;
    // A colour the mode would not give is put in first, so the check can tell an untouched bar
    // from a recoloured one.
    bar20->useColor = ownColor;
    chart.SetAGColor();
    EXPECT_EQ(bar20->useColor, ownColor); // no main operation: colours stay
    // With a main operation set, its bar and the others get the same two colours as matches and
    // non-matches in the filter mode.
    chart.mainAG = &ag10;
    chart.SetAGColor();
    EXPECT_EQ(bar10->useColor, 0x00FF00);
    EXPECT_EQ(bar20->useColor, 0xC0C0C0);
}

// Orders around a clicked operation: A1 supplies B1, C1 supplies A1, D1 supplies C1, and E1
// is unrelated.
class OrderTreeTest : public ColorTest {
public:
    OrderTreeTest() {
        // Supply takes the receiving order first and the supplying one second: this line makes A1
        // a supplier of B1. The links run D1, C1, A1, B1.
        plan.build.Supply(orderB, order);
        plan.build.Supply(order, orderC);
        plan.build.Supply(orderC, orderD);
    }

    TviewerDataAuftrag& orderB = plan.build.Order("B1");
    TviewerDataAuftrag& orderC = plan.build.Order("C1");
    TviewerDataAuftrag& orderD = plan.build.Order("D1");
    TviewerDataAuftrag& orderE = plan.build.Order("E1");
    TviewerDataAG& agB = plan.build.Operation("B1-10", orderB, {&m1});
    TviewerDataAG& agC = plan.build.Operation("C1-10", orderC, {&m1});
    TviewerDataAG& agD = plan.build.Operation("D1-10", orderD, {&m1});
    TviewerDataAG& agE = plan.build.Operation("E1-10", orderE, {&m1});
};

// The click colours operations, not just bars: those of B1, C1 and D1 have no bar on this chart
// and still turn blue. Orders are followed both up and down and over more than one step, as D1
// shows.
TEST_F(OrderTreeTest, ClickedOperationRedItsOrderGreenRelatedOrdersBlue) {
    TestChart& chart = Chart();
    chart.colorMode = colorModeClicked;
    agE.color = ownColor;
    chart.SetAGColor(bar10);
    EXPECT_EQ(ag10.color, red);
    EXPECT_EQ(ag20.color, green);
    EXPECT_EQ(agB.color, blue); // supplied by A1
    EXPECT_EQ(agC.color, blue); // supplies A1
    EXPECT_EQ(agD.color, blue); // below C1
    EXPECT_EQ(agE.color, ownColor);
    EXPECT_EQ(bar10->useColor, red);
    EXPECT_EQ(bar20->useColor, green);
}

// The walk from A1 comes back to A1. It has to stop at orders it has already visited, or it would
// not end, and it must not paint the clicked order's red and green over with blue.
TEST_F(OrderTreeTest, RequirementCycleIsWalkedOnce) {
    plan.build.Supply(orderD, orderB); // B1 supplies D1: A1 -> B1 -> D1 -> C1 -> A1
    TestChart& chart = Chart();
    chart.colorMode = colorModeClicked;
    chart.SetAGColor(bar10);
    EXPECT_EQ(ag10.color, red);
    EXPECT_EQ(ag20.color, green);
    for (TviewerDataAG* ag : {&agB, &agC, &agD})
        EXPECT_EQ(ag->color, blue) << ag->originalID.toStdString();
}

// On an order chart the resource decides instead of the supply links. B1-10 and the unrelated
// E1-10 run on M1 like the clicked operation and turn green, while E1-20 of the same order E1 is
// on M2 and keeps its colour.
TEST_F(OrderTreeTest, OrderChartsColourTheOtherOperationsOnTheResources) {
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAG& elsewhere = plan.build.Operation("E1-20", orderE, {&m2});
    TestChart& chart = Chart(TviewerChartKind::vckOrder);
    chart.colorMode = colorModeClicked;
    elsewhere.color = ownColor;
    chart.SetAGColor(bar10);
    EXPECT_EQ(ag10.color, red);
    for (TviewerDataAG* ag : {&ag20, &agB, &agE})
        EXPECT_EQ(ag->color, green) << ag->originalID.toStdString();
    EXPECT_EQ(elsewhere.color, ownColor);
}

// Every selected bar is red, whichever order the selection was made in: the order trees of
// the others do not paint over it.
TEST_F(ColorTest, MultiSelectionIsAllRed) {
    // All three operations belong to A1, so colouring the tree of one selected bar would turn the
    // other two green. Just bar10 is passed to SetAGColor; the other two are known from
    // selectedAGList alone.
    TviewerDataAG& ag30 = plan.build.Operation("A1-30", order, {&m1});
    TestChart& chart = Chart();
    TviewerChartAG& bar30 = chart.AddBar(*chart.lines[0], ag30);
    chart.selectedAGList = {bar10, bar20, &bar30};
    chart.colorMode = colorModeClicked;
    chart.SetAGColor(bar10);
    for (TviewerChartAG* bar : {bar10, bar20, &bar30})
        EXPECT_EQ(bar->useColor, red);
}

// The arena hands the block of a removed operation to the next one made (forced here by making
// it in the same block): the clicked mode does not take the new operation for the clicked one.
TEST_F(ColorTest, AnOperationMadeWhereTheClickedOneWasIsNotTheClickedOne) {
    // The block has the size and alignment of one operation, so both can be made in it with
    // placement new. Such objects are not destroyed automatically, hence the explicit destructor
    // calls.
    alignas(TviewerDataAG) std::byte block[sizeof(TviewerDataAG)];
    TestChart& chart = Chart();
    TviewerChartLine& line = *chart.lines[0];
    auto* clicked = ::new (block) TviewerDataAG;
    chart.colorMode = colorModeClicked;
    chart.SetAGColor(&chart.AddBar(line, *clicked));
    ASSERT_EQ(clicked->color, red);

    // A command removes the operation and makes another, whose bar the chart shows anew.
    line.AGs.Delete(line.AGs.Count() - 1);
    // The old bar is taken off the line before this, so no bar on the chart refers to the
    // operation once it is destroyed.
    clicked->~TviewerDataAG();
    auto* made = ::new (block) TviewerDataAG;
    TviewerChartAG& bar = chart.AddBar(line, *made);
    // Called without a bar, so the chart has to fall back on the click it remembers. The new
    // operation has the same address as the clicked one, which means that comparing addresses
    // alone would paint it red. Yellow on both bars shows that no clicked operation is left.
    chart.SetAGColor();
    EXPECT_EQ(bar.useColor, yellow);
    EXPECT_EQ(bar10->useColor, yellow);
    made->~TviewerDataAG();
}

// The clicked A1-20 binds nothing itself. The chain is found by going back over the binding
// predecessors to A1-05 and then forward, and its colour replaces the red of the click. A1-30
// follows an operation that does not bind it, so it keeps the green of the clicked order.
TEST_F(ColorTest, TimeLinkedChainWinsOverTheClickedRed) {
    // A1-05 -> A1-10 -> A1-20 -> A1-30; A1-05 and A1-10 bind their successors, A1-30 is free.
    TviewerDataAG& ag05 = plan.build.Operation("A1-05", order, {&m1});
    TviewerDataAG& ag30 = plan.build.Operation("A1-30", order, {&m1});
    plan.build.Chain(ag05, ag10);
    plan.build.Chain(ag10, ag20);
    plan.build.Chain(ag20, ag30);
    ag05.SetSeldom(&TviewerDataAGSeldom::NachfolgerSpaetestens, 0.5);
    // A value of 0 binds the successor just as 0.5 does; what leaves A1-30 free is that A1-20 has
    // no value set.
    ag10.SetSeldom(&TviewerDataAGSeldom::NachfolgerSpaetestens, 0);
    TestChart& chart = Chart();
    chart.colorMode = colorModeClicked;
    chart.SetAGColor(bar20);
    EXPECT_EQ(ag05.color, chainColor);
    EXPECT_EQ(ag10.color, chainColor);
    EXPECT_EQ(ag20.color, chainColor); // the clicked one, reached from the chain's start
    EXPECT_EQ(ag30.color, green);
}

// Each operation is both predecessor and successor of the other and both bind, so there is no
// first link. The search for the chain's start and the walk along it must each stop by themselves.
TEST_F(ColorTest, ChainThatClosesOnItselfEnds) {
    plan.build.Chain(ag10, ag20);
    plan.build.Chain(ag20, ag10);
    ag10.SetSeldom(&TviewerDataAGSeldom::NachfolgerSpaetestens, 0);
    ag20.SetSeldom(&TviewerDataAGSeldom::NachfolgerSpaetestens, 0);
    TestChart& chart = Chart();
    chart.colorMode = colorModeClicked;
    chart.SetAGColor(bar10);
    EXPECT_EQ(ag10.color, chainColor);
    EXPECT_EQ(ag20.color, chainColor);
}

TEST_F(ColorTest, MarkingFilterSwitchesToFilterColoursAndBack) {
    TviewerFilter filter;
    // Makes the local filter the one the chart asks for while the test runs. It is declared after
    // the filter and so is released before it.
    const ServiceBinding<TviewerFilter, SetViewerFilter> bound(&filter);
    TestChart& chart = Chart();
    chart.colorMode = 5;
    ag10.Fixiert = true;

    filter.active = true;
    filter.hideAGs = true; // hiding: colours stay
    chart.ProcessFilter();
    EXPECT_EQ(chart.totalHeight, 25); // laid out again
    EXPECT_EQ(chart.colorMode, 5);
    // -1 means that no mode is waiting to be restored.
    EXPECT_EQ(chart.colorModeBeforeFilter, -1);

    filter.hideAGs = false; // marking
    chart.ProcessFilter();
    EXPECT_EQ(chart.colorMode, colorModeFilter);
    EXPECT_EQ(chart.colorModeBeforeFilter, 5);
    EXPECT_EQ(bar10->useColor, 0x00FF00);
    // The chart is already in the filter mode now. Saving the current mode again would overwrite
    // the 5 with colorModeFilter, and the original mode could not be restored.
    chart.ProcessFilter(); // again: the mode to restore stays 5
    EXPECT_EQ(chart.colorModeBeforeFilter, 5);
    // The cast is valid because AddLine makes TestChartLine objects. The line has been asked once
    // per ProcessFilter call so far: hiding, marking and marking again.
    EXPECT_EQ(static_cast<TestChartLine*>(chart.lines[0])->filterCalls, 3);

    filter.active = false;
    chart.ProcessFilter();
    EXPECT_EQ(chart.colorMode, 5);
    EXPECT_EQ(chart.colorModeBeforeFilter, -1);
    // Red is mode 5's answer for the fixed A1-10, so ProcessFilter has recoloured the bars itself
    // and not merely put the mode back.
    EXPECT_EQ(bar10->useColor, red);
}

} // namespace
