// The customer-order charts: the date a line marks, which customer orders get a line, the
// background, the drawing of date line and delay bar, hits at drawn positions, and the
// sub-order chart of one customer order's net.
//
// The fixture: K1 served by production order A (which has a sub-order S), K2 served only by a
// purchase P, K3 without requirements, K4 an inactive simulation process served by A, K5 an
// active one served by A.

#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/views/recordingPaintDevice.h"
#include "views/customer/chartCustomerorder.h"
#include "views/order/chartAGOrder.h"
#include "views/order/orderTitleCells.h"
#include "views/paintStyle.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace customer_chart_test {

using enum TviewerCustomerDatePreference;

// A date of 0 means that it is missing. The preferred date comes first, then the other one;
// without a preference the desired date goes before the confirmed one. The compare date is used
// only when both are missing, as in the last two rows.
TEST(CustomerUseDate, PrefersTheChosenDateThenTheOtherThenTheCompareDate) {
    const TDateTime march10 = Day0 + 10, march12 = Day0 + 12, compare = Day0 + 20;
    struct Case {
        TviewerCustomerDatePreference preference;
        TDateTime desired, confirmed, expected;
    };
    const Case cases[] = {
        {vcdConfirmedDate, march10, march12, march12},
        {vcdDesiredDate, march10, march12, march10},
        {vcdNone, march10, march12, march10},
        {vcdConfirmedDate, march10, 0, march10},
        {vcdDesiredDate, 0, march12, march12},
        {vcdConfirmedDate, 0, 0, compare},
        {vcdDesiredDate, 0, 0, compare},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomerUseDate(c.preference, c.desired, c.confirmed, compare), c.expected)
            << int(c.preference) << " " << c.desired << " " << c.confirmed;
}

TEST(CustomerLineBackground, TheFirstStateThatAppliesWins) {
    PlanFixture plan; // the settings with their default colours
    using S = TviewerCustomerLineState;
    struct Case {
        S state;
        TColor expected;
    };
    // Most rows also set a state of lower rank, so they prove the order and not just the colour:
    // the first is clicked, an offer and without requirements at once. Fields not named keep their
    // defaults, and the empty state shows that these give the plain background. Turning
    // markWithoutWorkOrder off skips both the colour for missing requirements and the one for
    // purchases only, so the unconfirmed colour shows.
    const Case cases[] = {
        {{.clicked = true, .offer = true, .hasRequirements = false},
         Config->ClickedCustomerOrderColor},
        {{.offer = true, .hasRequirements = false}, Config->OfferOrdersColor},
        {{.hasRequirements = false, .confirmed = false}, Config->CustomerWithoutWorkOrderColor},
        {{.markWithoutWorkOrder = false,
          .hasRequirements = false,
          .hasSubOrders = false,
          .confirmed = false},
         Config->OrderUnconfirmedColor},
        {{.hasSubOrders = false, .confirmed = false}, Config->CustomerorderPurchaseOnlyColor},
        {{.confirmed = false, .callOrder = true}, Config->OrderUnconfirmedColor},
        {{.callOrder = true, .simulation = true}, Config->CustomerCallOrderColor},
        {{.simulation = true, .project = true}, Config->SimorderColor},
        {{.project = true}, Config->JobColor},
        {{}, Config->DefaultBackgroundColor},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(CustomerLineBackground(TviewerChartStyle::FromConfig(plan.settings.config),
                                         cases[i].state),
                  cases[i].expected)
            << "case " << i;
}

class CustomerChartTest : public ::testing::Test {
protected:
    CustomerChartTest() {
        TviewerDataRessource& machine = plan.build.Resource("M");
        a = &plan.build.Order("A");
        TviewerDataAG& a10 = plan.build.Operation("A10", *a, {&machine});
        a10.StartIst = Day0 + 1;
        // Nothing is scheduled in this fixture, so operation and order get their ends by hand, and
        // both must be set alike.
        a10.resultEndTime = a->resultEndTime = Day0 + 2;
        s = &plan.build.Order("S");
        TviewerDataAG& s10 = plan.build.Operation("S10", *s, {&machine});
        s10.StartIst = Day0;
        s10.resultEndTime = s->resultEndTime = Day0 + 0.5;
        // The supply goes to A's operation, not to a customer order. This makes S a sub-order of A
        // that serves K1 only indirectly.
        plan.build.Supply(a10, *s);
        purchase = &plan.build.Purchase("P");
        purchase->resultEndTime = Day0 + 3;
        k1 = &Customer("K1");
        plan.build.Supply(*k1, *a);
        plan.build.Supply(Customer("K2"), *purchase);
        Customer("K3");
        TviewerDataKundenAuftrag& k4 = Customer("K4");
        // Only the first of the two simulation flags is set, which makes the process inactive; K5
        // below has both and therefore gets a line.
        k4.Simulationsprozess = true;
        plan.build.Supply(k4, *a);
        TviewerDataKundenAuftrag& k5 = Customer("K5");
        k5.Simulationsprozess = k5.simulationsprozessAktiv = true;
        plan.build.Supply(k5, *a);
        plan.data.minAGStart = Day0;
        plan.data.maxAGEnd = Day0 + 20;
        chart.sortLinesBy = TviewerExportPropertyOrder::vepOrderOriginalID;
    }
    // Sets only the compare date, five days after Day0. Until a test enters a desired or confirmed
    // date, the line therefore falls back on it.
    TviewerDataKundenAuftrag& Customer(const QString& key) {
        TviewerDataKundenAuftrag& order = plan.build.CustomerOrder(key);
        order.Vergleichstermin = Day0 + 5;
        return order;
    }
    // Lists the keys in the order of the lines, so a comparison checks the sorting as well as the
    // selection.
    QStringList Keys() const {
        QStringList keys;
        for (const TviewerChartLine* line : chart.lines)
            keys << static_cast<const TviewerChartLineOrder*>(line)->OrigProc()->originalID;
        return keys;
    }
    // The index must be that of an existing line. CreateLines builds the lines anew, so a
    // reference from here should be fetched again after it.
    TviewerChartLineCustomerorder& Line(int index) {
        return static_cast<TviewerChartLineCustomerorder&>(*chart.lines[index]);
    }

    // Declared before the chart, whose initialiser already uses the plan's data and settings;
    // members are built in the order of their declaration and destroyed in reverse.
    PlanFixture plan;
    TviewerDataAuftrag* a = nullptr;
    TviewerDataAuftrag* s = nullptr;
    TviewerDataBestellung* purchase = nullptr;
    TviewerDataKundenAuftrag* k1 = nullptr;
    TviewerChartCustomerorder chart{plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                    nullptr, 96};
};

TEST_F(CustomerChartTest, LinesLeaveOutUnservedAndInactiveSimulationOrdersAndFollowTheProcess) {
    chart.CreateLines();
    EXPECT_EQ(Keys(), QStringList({"K1", "K2", "K3", "K5"}));
    EXPECT_EQ(chart.firstLevelLines, 4);

    // The flag takes effect when the lines are made again. K2 has a requirement, but a purchase
    // alone does not count as a work order, so it goes as well.
    chart.showWithoutWorkOrder = false; // K2 only by a purchase, K3 by nothing
    chart.CreateLines();
    EXPECT_EQ(Keys(), QStringList({"K1", "K5"}));

    // Switched back on, or K2, which only the purchase serves, would be left out of the next
    // selection too.
    chart.showWithoutWorkOrder = true;
    chart.CreateLines(purchase);
    EXPECT_EQ(Keys(), QStringList({"K2"}));
    chart.CreateLines(s); // serves A, not a customer order directly
    EXPECT_TRUE(Keys().isEmpty());
}

TEST_F(CustomerChartTest, LinesCarryTheirStateAndFollowThePreferredDate) {
    k1->Wunschtermin = Day0 + 10;
    k1->Zusagetermin = Day0 + 12;
    chart.CreateLines();
    // The line whose sub-orders are shown is the clicked one; its state follows from this pointer
    // without the lines being made again.
    chart.suborderLine = &Line(0);
    EXPECT_EQ(Line(0).useDate(), Day0 + 12);
    EXPECT_EQ(Line(0).CompareDateShown(), Day0 + 12);
    EXPECT_TRUE(Line(0).State().clicked);
    EXPECT_FALSE(Line(1).State().hasSubOrders); // K2
    EXPECT_TRUE(Line(1).State().hasRequirements);
    EXPECT_FALSE(Line(2).State().hasRequirements); // K3

    // The new preference reaches the existing lines at once, from day 12 to day 10 for K1, with no
    // call of CreateLines.
    chart.SetPreferredDate(vcdDesiredDate);
    EXPECT_EQ(Line(0).useDate(), Day0 + 10);
    EXPECT_EQ(Line(1).useDate(), Day0 + 5); // neither date: the compare date
}

// The calls of painting the chart's whole page.
struct PaintedPage {
    // The devices are members and keep their recorded calls, while the painters live only in the
    // constructor and so have finished before a test reads anything.
    RecordingPaintDevice chart, info;
    explicit PaintedPage(TviewerChart& owner) {
        QPainter chartPainter(&chart), infoPainter(&info);
        TviewerPagePainters page{chartPainter, infoPainter};
        owner.PaintPage(page);
    }
    // The black-outlined rectangles of the chart page in a colour within a line.
    std::vector<PaintCall> Rects(TColor fill, const TviewerChartLine& line) const {
        std::vector<PaintCall> result;
        for (const PaintCall& call : chart.Calls(PaintCall::Kind::Rect)) {
            // The outline and the position are checked along with the fill, so a rectangle of the
            // same colour in another line is not counted.
            if (call.brush == ToQColor(fill) && call.pen == ToQColor(clBlack) &&
                call.rect.top() >= line.StartY && call.rect.bottom() <= line.StartY + line.Height)
                result.push_back(call);
        }
        return result;
    }
};

TEST_F(CustomerChartTest, TheDelayBarRunsFromTheActualEndToTheUsedDateRedWhenLate) {
    // Without the mark for today the painted calls do not depend on the date of the run.
    Config->markToday = false;
    chart.CreateLines();
    chart.PreparePage();
    // The fixture never sets this time. It is read only after the lines and the page are prepared,
    // and the assertion makes sure that it was filled in.
    const TDateTime actualEnd = k1->actualStopTime;
    ASSERT_GT(actualEnd, 0);

    // An order that ends exactly on its date already counts as late: the bar is red with a width
    // of 0. The changed date is picked up by painting, without making the lines again.
    k1->Zusagetermin = actualEnd; // on the used date: late by nothing
    PaintedPage onTime(chart);
    const std::vector<PaintCall> red = onTime.Rects(clRed, Line(0));
    ASSERT_EQ(red.size(), 1u);
    // Painted positions count from the left edge of the page, so the chart's own start has to be
    // taken off.
    const int x = chart.DateTimeToX(actualEnd) - chart.startX;
    EXPECT_EQ(red[0].rect.left(), x);
    EXPECT_EQ(red[0].rect.width(), 0);
    EXPECT_EQ(red[0].rect.height(), Config->CustomerDelayHeight);
    // Half a pixel is allowed because a bar cannot always be centred exactly when its height and
    // the line's differ by an odd number.
    EXPECT_NEAR(red[0].rect.center().y(), Line(0).StartY + Line(0).Height / 2.0, 0.5);
    EXPECT_TRUE(onTime.Rects(clGreen, Line(0)).empty());

    k1->Zusagetermin = actualEnd + 2; // ends two days early
    PaintedPage early(chart);
    const std::vector<PaintCall> green = early.Rects(clGreen, Line(0));
    ASSERT_EQ(green.size(), 1u);
    EXPECT_EQ(green[0].rect.left(), x);
    EXPECT_EQ(green[0].rect.right(), chart.DateTimeToX(actualEnd + 2) - chart.startX);
    // The used date's line from top to bottom with its dot on top.
    bool dateLine = false;
    // Other lines are painted as well, so one match is enough. The limits of 0 and the line's
    // height fit only because K1 is the topmost line.
    for (const PaintCall& call : early.chart.Calls(PaintCall::Kind::Line)) {
        dateLine |= call.pen == ToQColor(Config->DeliveryDateColor) &&
                    call.rect.left() == green[0].rect.right() && call.rect.top() == 0 &&
                    call.rect.bottom() == Line(0).Height;
    }
    EXPECT_TRUE(dateLine);
}

TEST_F(CustomerChartTest, AClickedLineShowsItsColourAndIsHitWhereItIsDrawn) {
    chart.CreateLines();
    chart.suborderLine = &Line(1);
    PaintedPage page(chart);
    for (int i = 0; i < chart.lines.Count(); ++i) {
        const TviewerChartLine& line = *chart.lines[i];
        // The middle of each line is looked up after painting, so drawing and hit test have to
        // agree on the same positions.
        EXPECT_EQ(chart.GetLineIndexByYPos(line.StartY + line.Height / 2), i);
    }
    const QColor clicked = ToQColor(Config->ClickedCustomerOrderColor);
    QList<double> clickedRows; // the whole title cell's fill
    // Comparing with the full title width leaves out the fills of narrower cells. The list must
    // then hold exactly one row, K2's, which also shows that no other line has taken the colour.
    for (const PaintCall& call : page.info.Calls(PaintCall::Kind::Rect)) {
        if (call.brush == clicked && call.rect.width() == chart.InfoWidth())
            clickedRows << call.rect.top();
    }
    EXPECT_EQ(clickedRows, QList<double>({double(Line(1).StartY)}));
}

// The texts of the title page.
QStringList TitleTexts(const PaintedPage& page) {
    QStringList texts;
    for (const PaintCall& call : page.info.Calls(PaintCall::Kind::Text))
        texts << call.text;
    return texts;
}

// Replaces the configured title columns with the given ones in their order. The list in the
// configuration takes over each column, and the change has to come before the page is painted.
void ShowTitleColumns(std::initializer_list<TviewerExportPropertyOrder> properties) {
    Config->orderTitleElems->Clear();
    for (TviewerExportPropertyOrder property : properties) {
        auto column = std::make_unique<TOrderTitleConfig>();
        column->columnProperty = property;
        column->width = 120;
        Config->orderTitleElems->Add(std::move(column));
    }
}

TEST_F(CustomerChartTest, TitleCellsShowTheUsedDateItsDelayAndTheQuantityCoveredBelow) {
    using enum TviewerExportPropertyOrder;
    ShowTitleColumns({vepOrderCompareDate, vepOrderDelay, vepOrderDemandCoverage});
    // With no confirmed date the desired one is used, so the cell must show day 10 and not the
    // compare date of day 5.
    k1->Wunschtermin = Day0 + 10;
    chart.CreateLines(a);
    ASSERT_EQ(chart.lines.Count(), 2); // K1 and K5
    // Needed before the delay is read, because the delay depends on the actual end.
    chart.PreparePage();
    const int delay = Line(0).DelayDays();
    // Whole days, cut towards zero: an end 7.5 days before the date is a delay of -7, not -8.
    EXPECT_EQ(delay, int(std::trunc(k1->actualStopTime - (Day0 + 10))));
    const QStringList customerCells = TitleTexts(PaintedPage(chart));
    EXPECT_TRUE(customerCells.contains(TitleDateText(Day0 + 10)));
    EXPECT_TRUE(customerCells.contains(QString::number(delay)));

    plan.build.Supply(*k1, *s, 3); // S covers 3 of K1 directly, and A's operation below it
    TviewerChartCustomerSuborder sub(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                     nullptr, 96);
    sub.CreateLines(k1);
    const QStringList subCells = TitleTexts(PaintedPage(sub));
    EXPECT_TRUE(subCells.contains(AmountWithUnit(3, s->GetArticleUnitText())))
        << subCells.join('|').toStdString();
}

// --- Sub-order chart ------------------------------------------------------------------------

TEST_F(CustomerChartTest, TheSubOrderChartShowsTheNetOfOneCustomerOrderOrOfEveryPrimaryOrder) {
    plan.build.Supply(*k1, *a, 2); // a second requirement on the same order: still one net
    TviewerChartCustomerSuborder sub(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                     nullptr, 96);
    sub.CreateLines(k1);
    ASSERT_EQ(sub.firstLevelLines, 1);
    // The net is nested: A stands on the first level because it serves K1, and S hangs below it as
    // the supplier of its operation.
    const TviewerChartLineOrder& top = OrderLineOf(sub.lines[0]);
    EXPECT_EQ(top.OrigProc(), a);
    ASSERT_EQ(top.subLines.size(), 1);
    EXPECT_EQ(OrderLineOf(top.subLines[0]).OrigProc(), s);
    EXPECT_TRUE(top.subOrdersIntegrated);
    EXPECT_EQ(sub.CoverageConsumer(), k1);
    EXPECT_FALSE(a->views.OrderLine(sub.traits().viewFamily)); // not registered

    // Without a customer order the chart starts from the primary orders. Only A is marked as one,
    // so S appears no higher than before and there is still a single first-level line.
    a->isPrimaryOrder = true;
    sub.CreateLines(nullptr);
    EXPECT_EQ(sub.firstLevelLines, 1);
    EXPECT_EQ(sub.customerOrder, nullptr);
    // Fetched again from the chart, since the earlier reference belongs to the lines that were
    // replaced.
    EXPECT_EQ(OrderLineOf(sub.lines[0]).OrigProc(), a);
}

} // namespace customer_chart_test
