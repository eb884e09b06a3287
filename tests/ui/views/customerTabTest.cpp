// The tab "Kundenaufträge" in the main window on the sample plan: a click on a customer-order
// line shows the net serving it below, a click on a production order below shows the customer
// orders it serves above, "Alle Fertigungsaufträge anzeigen" brings back every primary order,
// the date option moves the marked dates and the switches of the menu "Ansicht" mark or leave
// out customer orders without production orders; a picture is left in the build folder.

#include "ui/views/customerTab.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/settings/config.h"
#include "support/planBuilder.h"
#include "ui/views/sampleWindow.h"
#include "views/customer/chartCustomerorder.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

namespace customer_tab_test {

// Opens the sample plan with the customer tab in front. The base class is constructed first, so
// the window and its tabs exist when the constructor shows the page.
struct CustomerSampleWindow : ShownSampleWindow {
    CustomerSampleWindow() { tabs().ShowPage(&tab()); }
    TviewerCustomerTab& tab() { return tabs().customerTab(); }
    // Clicks the first line fully in view whose customer order a production order serves.
    TviewerChartLineCustomerorder* ClickServedLine() {
        TviewerViewController& controller = tab().frame().Controller();
        for (TviewerChartLine* line : tab().chart().lines) {
            auto* customerLine = static_cast<TviewerChartLineCustomerorder*>(line);
            // Passes over lines without production orders, which would have no net to show, and
            // lines reaching below the view, where a click would miss. In a view of 600, a line at
            // 580 with a height of 30 ends at 610 and is skipped.
            if (!customerLine->State().hasSubOrders ||
                line->StartY + line->Height > controller.ViewSize().height())
                continue;
            // The middle of the line, turned from chart into widget coordinates by taking off the
            // scroll position.
            const QPoint at(10, line->StartY + line->Height / 2 - controller.vert.position);
            QTest::mouseClick(tab().frame().PaintMain(), Qt::LeftButton, Qt::NoModifier, at);
            return customerLine;
        }
        // No line qualified and nothing was clicked; the caller has to check for null.
        return nullptr;
    }
};

TEST(CustomerTab, AClickedCustomerOrderShowsItsNetBelowUntilAllOrdersAreAskedFor) {
    CustomerSampleWindow sample;
    TviewerCustomerTab& tab = sample.tab();
    // The page is shown without making its tab visible first, so this checks that the sample plan
    // offers the tab by itself.
    ASSERT_TRUE(sample.window.viewTabs().isTabVisible(sample.window.viewTabs().indexOf(&tab)));
    EXPECT_EQ(sample.window.viewTabs().currentViewFrame(), &tab.subFrame());
    ASSERT_GT(tab.chart().lines.Count(), 0);
    EXPECT_EQ(tab.subChart().customerOrder, nullptr);
    // The number of first-level lines before the click, kept to check at the end that the button
    // brings back just as many.
    const int allPrimaryLines = tab.subChart().firstLevelLines;
    EXPECT_GT(allPrimaryLines, 0);

    TviewerChartLineCustomerorder* clicked = sample.ClickServedLine();

    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(tab.chart().suborderLine, clicked);
    EXPECT_EQ(tab.subChart().customerOrder, clicked->CustomerOrder());
    EXPECT_GE(tab.subChart().firstLevelLines, 1);
    // Both charts must be scrolled to the same place, so that the net below stands under the same
    // dates as the customer order above.
    EXPECT_EQ(tab.subFrame().Controller().horiz.position,
              tab.frame().Controller().horiz.position);
    sample.SavePicture("customerTab.png");

    EXPECT_EQ(sample.Run("ButtonShowAllOrders"), TviewerCommandOutcome::done);
    EXPECT_EQ(tab.chart().suborderLine, nullptr);
    EXPECT_EQ(tab.subChart().customerOrder, nullptr);
    EXPECT_EQ(tab.subChart().firstLevelLines, allPrimaryLines);
}

TEST(CustomerTab, AClickedProductionOrderShowsTheCustomerOrdersItServesAbove) {
    CustomerSampleWindow sample;
    TviewerCustomerTab& tab = sample.tab();
    TviewerViewController& controller = tab.subFrame().Controller();
    const TviewerChartLine* clicked = nullptr;
    QSet<const TviewerDataKundenAuftrag*> served;
    for (TviewerChartLine* line : tab.subChart().lines) {
        // A line's process may be missing or something other than a production order; both give a
        // null order, and the line is skipped.
        const TviewerDataProzess* process = OrderLineOf(line).OrigProc();
        const TviewerDataAuftrag* order = process ? process->AsProductionOrder() : nullptr;
        if (!order || line->StartY + line->Height > controller.ViewSize().height())
            continue;
        const auto direct = order->CreateDirectCustomerOrderList();
        // An order serving no customer order has nothing to show. One serving as many as there are
        // lines above would leave the chart looking the same, so the click could not be seen to
        // work: with 12 lines, an order serving 12 is skipped and one serving 3 is taken.
        if (direct.isEmpty() || direct.size() == tab.chart().lines.Count())
            continue;
        clicked = line;
        served = QSet<const TviewerDataKundenAuftrag*>(direct.cbegin(), direct.cend());
        break;
    }
    ASSERT_NE(clicked, nullptr) << "a production order serving some customer orders";

    const QPoint at(10, clicked->StartY + clicked->Height / 2 - controller.vert.position);
    QTest::mouseClick(tab.subFrame().PaintMain(), Qt::LeftButton, Qt::NoModifier, at);

    // Compared as sets, since the order of the lines above does not matter here, only which
    // customer orders they stand for.
    QSet<const TviewerDataKundenAuftrag*> shown;
    for (TviewerChartLine* line : tab.chart().lines)
        shown.insert(static_cast<TviewerChartLineCustomerorder*>(line)->CustomerOrder());
    EXPECT_EQ(shown, served);
    // The click came from below, so no customer order line may be marked as the one whose net is
    // shown.
    EXPECT_EQ(tab.chart().suborderLine, nullptr);
}

TEST(CustomerTab, TheMenuSwitchesMarkOrLeaveOutCustomerOrdersWithoutProductionOrders) {
    CustomerSampleWindow sample;
    TviewerChartCustomerorder& chart = sample.tab().chart();
    // Every customer order of the sample plan has production orders: one more has none.
    TPlanBuilder(sample.window.objects().data()).CustomerOrder(QStringLiteral("KA-OHNE-FA"));
    // The command toggles, so it is run only where the settings start with these orders left out.
    // From here on the test knows the state it toggles from.
    if (!chart.showWithoutWorkOrder) { // as the settings have it
        ASSERT_EQ(sample.Run("MenuItemShowCustomerWithout"), TviewerCommandOutcome::done);
    }
    ASSERT_TRUE(chart.showWithoutWorkOrder);
    // The additional order went into the data after the tab was shown, so the customer orders are
    // asked for again before the lines are counted.
    ASSERT_EQ(sample.Run("ButtonShowAllCustomerorders"), TviewerCommandOutcome::done);
    const int allLines = chart.lines.Count();
    const auto withoutSubOrders = [&chart] {
        int count = 0;
        // The negated flag counts as 1 for a line without production orders and as 0 for the
        // others.
        for (TviewerChartLine* line : chart.lines)
            count += !static_cast<TviewerChartLineCustomerorder*>(line)->State().hasSubOrders;
        return count;
    };
    const int without = withoutSubOrders();
    ASSERT_GT(without, 0);

    EXPECT_EQ(sample.Run("MenuItemShowCustomerWithout"), TviewerCommandOutcome::done);
    EXPECT_FALSE(chart.showWithoutWorkOrder);
    // Only the lines without production orders may go: 41 lines with 1 of them leave 40. Toggling
    // once more has to bring back the full number.
    EXPECT_EQ(chart.lines.Count(), allLines - without);
    EXPECT_EQ(withoutSubOrders(), 0);
    EXPECT_EQ(sample.Run("MenuItemShowCustomerWithout"), TviewerCommandOutcome::done);
    EXPECT_EQ(chart.lines.Count(), allLines);

    // The test does not assume how the settings have this switch; it only expects one run of the
    // command to turn it over.
    const bool marked = chart.markWithoutWorkOrder;
    EXPECT_EQ(sample.Run("MenuItemMarkCustomerWithout"), TviewerCommandOutcome::done);
    EXPECT_NE(chart.markWithoutWorkOrder, marked);
}

TEST(CustomerTab, TheDateOptionChoosesTheDateEveryLineMarks) {
    CustomerSampleWindow sample;
    TviewerCustomerTab& tab = sample.tab();
    ASSERT_GT(tab.chart().lines.Count(), 0);
    // Pairs each command with the preference it sets. The same text is also the object name of the
    // radio button, which is looked up by it below.
    const struct {
        const char* id;
        TviewerCustomerDatePreference preference;
    } options[] = {
        {"RadioCustomerorderPreferredDateDesired", TviewerCustomerDatePreference::vcdDesiredDate},
        {"RadioCustomerorderPreferredDateConfirmed",
         TviewerCustomerDatePreference::vcdConfirmedDate},
    };
    for (const auto& option : options) {
        SCOPED_TRACE(option.id);
        EXPECT_EQ(sample.Run(option.id), TviewerCommandOutcome::done);
        EXPECT_EQ(tab.chart().preferredDate, option.preference);
        EXPECT_TRUE(tab.findChild<QAbstractButton*>(QString::fromLatin1(option.id))->isChecked());
        for (TviewerChartLine* line : tab.chart().lines) {
            auto& customerLine = static_cast<TviewerChartLineCustomerorder&>(*line);
            // The expected date comes from CustomerUseDate with the order's own three dates. This
            // checks that the lines follow the chosen option, not how that function picks among
            // the dates.
            const TviewerDataKundenAuftrag& order = *customerLine.CustomerOrder();
            EXPECT_EQ(customerLine.useDate(),
                      CustomerUseDate(option.preference, order.Wunschtermin, order.Zusagetermin,
                                      order.Vergleichstermin));
        }
    }
}

// The processes of a chart's lines, in order.
QList<const TviewerDataProzess*> ProcessesOf(const TviewerChart& chart) {
    QList<const TviewerDataProzess*> processes;
    for (TviewerChartLine* line : chart.lines)
        processes << OrderLineOf(line).OrigProc();
    return processes;
}

TEST(CustomerTab, AHiddenTabMakesTheLinesOfTheLoadedPlanWhenShownOrWhenACommandNeedsThem) {
    // Not the CustomerSampleWindow, whose constructor would show the customer tab at once; here it
    // has to stay hidden at first.
    ShownSampleWindow sample; // the resource tab shows
    TviewerCustomerTab& tab = sample.tabs().customerTab();
    // The expected processes come from two charts built here from the same data, independent of
    // the tab. The charts end with the block, while the processes belong to the plan and can still
    // be compared afterwards.
    QList<const TviewerDataProzess*> customerLines, primaryLines;
    {
        TConfig& config = sample.window.objects().mutableConfig();
        TviewerChartCustomerorder customers(
            sample.window.objects().data(),
            TviewerChartStyle::FromConfig(sample.window.objects().config()), nullptr, 96);
        // The switches are taken from the settings before CreateLines, because leaving out
        // customer orders without production orders changes which lines are made.
        customers.markWithoutWorkOrder = config.MarkCustomerWithoutWorkOrder;
        customers.showWithoutWorkOrder = config.ShowCustomerWithoutWorkOrder;
        customers.CreateLines();
        customerLines = ProcessesOf(customers);
        TviewerChartCustomerSuborder primaries(
            sample.window.objects().data(),
            TviewerChartStyle::FromConfig(sample.window.objects().config()), nullptr, 96);
        primaries.CreateLines();
        primaryLines = ProcessesOf(primaries);
    }
    ASSERT_GT(customerLines.size(), 0);
    ASSERT_GT(primaryLines.size(), 0);

    sample.tabs().ShowPage(&tab);
    EXPECT_EQ(ProcessesOf(tab.chart()), customerLines);
    EXPECT_EQ(ProcessesOf(tab.subChart()), primaryLines);

    // Hides the customer tab before the plan is loaded again, so that the command below, and not
    // showing the tab, has to make the lines.
    sample.tabs().setCurrentIndex(0);
    ASSERT_EQ(OpenSamplePlan(sample.window, sample.planFolder), TviewerLoadOutcome::loaded);
    EXPECT_EQ(sample.Run("ButtonShowAllOrders"), TviewerCommandOutcome::done);
    // Only the counts are compared now: the lists hold pointers into the plan loaded before, which
    // must no longer be followed or matched with those of the new one.
    EXPECT_EQ(tab.chart().lines.Count(), customerLines.size());
    EXPECT_EQ(tab.subChart().lines.Count(), primaryLines.size());
}

} // namespace customer_tab_test
