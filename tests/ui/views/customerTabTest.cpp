// The tab "Kundenaufträge" in the main window on the sample plan: a click on a customer-order
// line shows the net serving it below, "Alle Fertigungsaufträge anzeigen" brings back every
// primary order, and the date option moves the marked dates; a picture is left in the build
// folder.

#include "ui/views/customerTab.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "session/mainObjects.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/viewTabs.h"
#include "views/customer/chartCustomerorder.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace customer_tab_test {

struct CustomerSampleWindow {
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window{{}};

    CustomerSampleWindow() {
        window.resize(1200, 800);
        window.show();
        TviewerOpenDataSetArgs args;
        args.fileName = CopySamplePlan(planFolder);
        args.silent = true;
        EXPECT_EQ(window.OpenDataSet(args), TviewerLoadOutcome::loaded);
        window.viewTabs().setCurrentWidget(&tab());
    }
    TviewerCustomerTab& tab() { return window.viewTabs().customerTab(); }
    TviewerCommandOutcome Run(const char* id) {
        return window.commandRunner().Run(QString::fromLatin1(id));
    }
    // Clicks the first line fully in view whose customer order a production order serves.
    TviewerChartLineCustomerorder* ClickServedLine() {
        TviewerViewController& controller = tab().frame().Controller();
        for (TviewerChartLine* line : tab().chart().lines) {
            auto* customerLine = static_cast<TviewerChartLineCustomerorder*>(line);
            if (!customerLine->State().hasSubOrders ||
                line->StartY + line->Height > controller.ViewSize().height())
                continue;
            const QPoint at(10, line->StartY + line->Height / 2 - controller.vert.position);
            // Off the point first: a move to where the mouse already is moves nothing.
            QTest::mouseMove(tab().frame().PaintMain(), at + QPoint(1, 1));
            QTest::mouseMove(tab().frame().PaintMain(), at);
            QTest::mouseClick(tab().frame().PaintMain(), Qt::LeftButton, Qt::NoModifier, at);
            return customerLine;
        }
        return nullptr;
    }
};

TEST(CustomerTab, AClickedCustomerOrderShowsItsNetBelowUntilAllOrdersAreAskedFor) {
    CustomerSampleWindow sample;
    TviewerCustomerTab& tab = sample.tab();
    ASSERT_TRUE(sample.window.viewTabs().isTabVisible(sample.window.viewTabs().indexOf(&tab)));
    EXPECT_EQ(sample.window.viewTabs().currentViewFrame(), &tab.subFrame());
    ASSERT_GT(tab.chart().lines.Count(), 0);
    EXPECT_EQ(tab.subChart().customerOrder, nullptr);
    const int allPrimaryLines = tab.subChart().firstLevelLines;
    EXPECT_GT(allPrimaryLines, 0);

    TviewerChartLineCustomerorder* clicked = sample.ClickServedLine();

    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(tab.chart().suborderLine, clicked);
    EXPECT_EQ(tab.subChart().customerOrder, clicked->CustomerOrder());
    EXPECT_GE(tab.subChart().firstLevelLines, 1);
    EXPECT_EQ(tab.subFrame().Controller().horiz.position,
              tab.frame().Controller().horiz.position);
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(sample.window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/customerTab.png")));

    EXPECT_EQ(sample.Run("ButtonShowAllOrders"), TviewerCommandOutcome::done);
    EXPECT_EQ(tab.chart().suborderLine, nullptr);
    EXPECT_EQ(tab.subChart().customerOrder, nullptr);
    EXPECT_EQ(tab.subChart().firstLevelLines, allPrimaryLines);
}

TEST(CustomerTab, TheDateOptionChoosesTheDateEveryLineMarks) {
    CustomerSampleWindow sample;
    TviewerCustomerTab& tab = sample.tab();
    ASSERT_GT(tab.chart().lines.Count(), 0);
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
            const TviewerDataKundenAuftrag& order = *customerLine.CustomerOrder();
            EXPECT_EQ(customerLine.useDate(),
                      CustomerUseDate(option.preference, order.Wunschtermin, order.Zusagetermin,
                                      order.Vergleichstermin));
        }
    }
}

} // namespace customer_tab_test
