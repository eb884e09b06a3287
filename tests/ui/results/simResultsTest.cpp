// The result overview of the "Simulation" tab: pages of the order list, sorting by a column
// click, and the analyses of the sample plan after a run.
#include "ui/results/simResults.h"

#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "session/mainObjects.h"
#include "sim/sim.h"
#include "support/exchange/samplePlanImport.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/results/analysisPages.h"
#include "ui/sampleMainWindow.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/simulation/simulationTab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
using enum TviewerExportPropertyOrder;

// A plan of simulated primary orders numbered "0001", "0002", ... and the results widget.
struct ResultsFixture {
    // Declaration order matters: sim is initialised from plan.data, and members are destroyed in
    // reverse, so results goes before the filter, sim and plan it was built from.
    PlanFixture plan;
    TviewerSim sim{plan.data};
    TviewerFilter filter;
    std::unique_ptr<TviewerSimResults> results;

    explicit ResultsFixture(int orderCount) {
        for (int index = 1; index <= orderCount; ++index) {
            // Zero padding to four digits makes text order equal numeric order up to 9999: 7
            // becomes "0007" and 501 becomes "0501". The sorting checks depend on that.
            const QString number = QStringLiteral("%1").arg(index, 4, 10, QChar(u'0'));
            TviewerDataAuftrag& order = plan.build.Order(number);
            order.Nummer = number;
            order.isPrimaryOrder = true;
            // sim.Orders owns the simulation order, which only receives the address of the plan's
            // order. Clearing sim.Orders therefore leaves the plan's order alive.
            sim.Orders.Add(std::make_unique<TviewerSimOrder>(&order));
        }
        results = std::make_unique<TviewerSimResults>(plan.settings.config, plan.data, sim, filter);
    }
    TviewerSimOrderOverview& overview() const { return results->overview(); }
    // Needs a filled list: RowOrder(0) is nullptr once the overview has been cleared, and the
    // result is dereferenced here.
    QString FirstRowNumber() const { return overview().RowOrder(0)->Nummer; }
    // The list column of the first configured column with this property, added when missing.
    int ColumnOf(TviewerExportPropertyOrder property) {
        // List column 0 shows the running row number, so the configured column at index 0 is list
        // column 1, and every result is the index plus one.
        TviewerSimColumnList& columns = *plan.settings.config.simOrderColumns;
        for (int index = 0; index < columns.Count(); ++index) {
            if (columns.Items(index).columnProperty == property)
                return index + 1;
        }
        auto column = std::make_unique<TviewerSimColumn>();
        column->columnProperty = property;
        columns.Add(std::move(column));
        // The header has to be rebuilt, or the new column would exist only in the configuration.
        // It was appended last, so with five columns before, its index is 5 and its list column is
        // 6, which is Count() after the Add.
        overview().CreateSimOrderColumns();
        return columns.Count();
    }
    // Emits the header's own signal, so the connected sorting runs as for a mouse click without
    // the window being shown.
    void ClickColumn(int column) { Q_EMIT overview().list().header()->sectionClicked(column); }
};

TEST(SimOrderOverview, PagesOfFiveHundredRows) {
    // 500 orders just fill one page; 501 is the smallest number that needs a second.
    for (const int count : {500, 501}) {
        ResultsFixture f(count);
        f.results->TabSimulationShow();
        QComboBox& pages = f.overview().pageCombo();
        ASSERT_EQ(pages.count(), count == 500 ? 1 : 2);
        EXPECT_EQ(pages.itemText(0), QStringLiteral("Seite 1 (1-500)"));
        EXPECT_EQ(f.overview().list().topLevelItemCount(), 500);
        if (count == 501) {
            pages.setCurrentIndex(1);
            // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so
            // the test emits it itself to have the page filled.
            Q_EMIT pages.activated(1);
            ASSERT_EQ(f.overview().list().topLevelItemCount(), 1);
            // The running number continues across pages, whereas RowOrder counts from the top of
            // the page shown: row 0 of page two is number 501, order "0501".
            EXPECT_EQ(f.overview().list().topLevelItem(0)->text(0), QStringLiteral("501"));
            EXPECT_EQ(f.FirstRowNumber(), QStringLiteral("0501"));
        }
    }
}

TEST(SimOrderOverview, EveryHeadHasTheRoomItsCaptionNeeds) {
    ResultsFixture f(1);
    const QHeaderView& header = *f.overview().list().header();
    // Without this the loop below could pass having compared no configured column at all.
    ASSERT_GT(header.count(), 1);
    for (int section = 0; section < header.count(); ++section)
        EXPECT_GE(header.sectionSize(section), header.sectionSizeHint(section))
            << f.overview().list().headerItem()->text(section).toStdString();
}

TEST(SimOrderOverview, CountingLeavesTheListAsItIs) {
    ResultsFixture f(30);
    // Set before the list is first filled: 30 orders then make three pages of ten.
    f.overview().rowsPerPage().setValue(10);
    f.results->TabSimulationShow();
    // The count covers all 30 orders, not the ten of a page, and the checks below show that page
    // one is still in the list.
    EXPECT_EQ(f.overview().FillSimOrderPage(true, 20), 30);
    EXPECT_EQ(f.overview().list().topLevelItemCount(), 10);
    EXPECT_EQ(f.FirstRowNumber(), QStringLiteral("0001"));
}

TEST(SimOrderOverview, ColumnClicksSortAndAnUnsortableColumnOnlyWarns) {
    ResultsFixture f(3);
    // Both columns are looked up before the list is filled, because adding a missing one rebuilds
    // the list's columns.
    const int numberColumn = f.ColumnOf(vepOrderNr);
    const int variantColumn = f.ColumnOf(vepOrderVariantcode);
    f.results->ShowSimOrdersByNumber();
    // The first click on a column sorts ascending and a second click on the same column turns the
    // order round, so "0003" of three orders comes first.
    f.ClickColumn(numberColumn);
    EXPECT_EQ(f.FirstRowNumber(), QStringLiteral("0001"));
    f.ClickColumn(numberColumn);
    EXPECT_EQ(f.FirstRowNumber(), QStringLiteral("0003"));

    ScriptedDialogs dialogs;
    // The answer has to be scripted before the click, which opens the message.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    f.ClickColumn(variantColumn);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              QStringLiteral("Nach dieser Eigenschaft kann nicht sortiert werden."));
    // Still the descending order of the second click: the refused column changed nothing.
    EXPECT_EQ(f.FirstRowNumber(), QStringLiteral("0003"));
}

TEST(SimOrderOverview, ClearForgetsTheRowsBeforeTheOrdersGo) {
    ResultsFixture f(3);
    f.results->TabSimulationShow();
    f.results->Clear();
    f.sim.Orders.Clear();
    EXPECT_EQ(f.overview().list().topLevelItemCount(), 0);
    EXPECT_EQ(f.overview().pageCombo().count(), 0);
    EXPECT_EQ(f.overview().RowOrder(0), nullptr);
}

TEST(SimOrderOverview, RowsOutliveTheSimulationOrdersOfAnArrangeRun) {
    ResultsFixture f(3);
    f.results->TabSimulationShow();
    f.sim.Orders.Clear(); // an arrange run rebuilds the model and leaves the list as it is
    // Updates a row whose simulation order is already destroyed, so a row may rely only on the
    // plan's order, which the fixture's plan still holds.
    f.overview().UpdateSimOrderRow(0);
    EXPECT_EQ(f.FirstRowNumber(), QStringLiteral("0001"));
    EXPECT_EQ(f.overview().list().topLevelItem(0)->text(0), QStringLiteral("1"));
}

// The sample plan imported and simulated, with the result overview after the run.
struct SampleResults {
    TempFolder folder;
    PlanFixture plan;
    TviewerSim sim{plan.data};
    TviewerFilter filter;
    TviewerSimResults results{plan.settings.config, plan.data, sim, filter};

    SampleResults() {
        ImportSamplePlan(plan, folder);
        // The start has to be set before DoAll, which simulates from these settings.
        sim.settings().simStart = TimestampToDateTime(sampleTimestamp);
        sim.DoAll();
        results.ShowSimOrdersByNumber();
        // The analyses get their date range from the plan after the run.
        results.ResetAnalyses(plan.data.minAGStart, plan.data.maxAGEnd);
        results.FillResourceCombos(QString());
    }
};

TEST(SimResultsOfSamplePlan, OrderListAndKeyFigures) {
    SampleResults s;
    const QTreeWidget& list = s.results.overview().list();
    ASSERT_GT(list.topLevelItemCount(), 0);
    // The list holds a single page, so this equality also needs the sample's selected orders to
    // fit on one.
    EXPECT_EQ(list.topLevelItemCount(), SelectSimOrders(s.sim.Orders, {}).size());

    TviewerOrderFiguresPage& figures = s.results.orderFigures();
    figures.Run();
    const int total = figures.figure(0).text().toInt();
    EXPECT_GT(total, 0);
    // Figures 1 to 3 split the total in figure 0: each order counts in exactly one of them.
    EXPECT_EQ(total, figures.figure(1).text().toInt() + figures.figure(2).text().toInt() +
                         figures.figure(3).text().toInt());
    int monthTotal = 0;
    for (int row = 0; row < figures.monthList().topLevelItemCount(); ++row)
        monthTotal += figures.monthList().topLevelItem(row)->text(2).toInt();
    EXPECT_GT(figures.monthList().topLevelItemCount(), 0);
    // Column 2 holds the orders per month, so no order may be missing from the months or counted
    // in two.
    EXPECT_EQ(monthTotal, total);
}

TEST(SimResultsOfSamplePlan, LoadAnalyses) {
    SampleResults s;
    TviewerResourceTimePage& time = s.results.resourceTime();
    ASSERT_GT(time.resourceCombo().count(), 0);
    EXPECT_FALSE(time.runButton().isEnabled());
    time.resourceCombo().setCurrentIndex(0);
    // click() does nothing on a disabled button, so the test stops here if choosing a resource did
    // not enable it.
    ASSERT_TRUE(time.runButton().isEnabled());
    time.runButton().click();
    EXPECT_EQ(time.list().topLevelItemCount(), time.analysis().Count());
    EXPECT_GT(time.analysis().Count(), 0);
    // The planner reads German dates and numbers, in the list and in the date fields.
    const QRegularExpression germanDate(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
    const QTreeWidgetItem* first = time.list().topLevelItem(0);
    EXPECT_TRUE(germanDate.match(first->text(1)).hasMatch()) << first->text(1).toStdString();
    // Exactly one decimal after a comma and no thousands separator: "12,5" matches, "12.5" and
    // "1.234,5" do not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,\\d$")).match(first->text(3)).hasMatch())
        << first->text(3).toStdString();
    for (const QDateEdit* field : time.findChildren<QDateEdit*>())
        EXPECT_TRUE(germanDate.match(field->text()).hasMatch()) << field->text().toStdString();

    TviewerAllResourcesPage& all = s.results.allResources();
    all.runButton().click();
    int shown = 0;
    // The comparison adds 1 or 0, so resources with a display line of zero or less are not
    // expected in the list.
    for (const TviewerDataRessource* resource : *s.plan.data.Ressourcen)
        shown += resource->DisplayLine > 0;
    EXPECT_EQ(all.list().topLevelItemCount(), shown);

    // An item has a valid foreground only where a colour was set, so this counts the marked rows,
    // whichever mark they passed.
    const auto redRows = [&all] {
        int red = 0;
        for (int row = 0; row < all.list().topLevelItemCount(); ++row)
            red += all.list().topLevelItem(row)->data(1, Qt::ForegroundRole).isValid();
        return red;
    };
    all.markUpper().setValue(1000);
    all.markLower().setValue(0);
    EXPECT_EQ(redRows(), 0);
    // The analysis is not run again: changing a mark has to recolour the rows already listed.
    all.markUpper().setValue(0); // every loaded resource now lies above the upper mark
    EXPECT_GT(redRows(), 0);
}

TEST(SimResultsInMainWindow, RunFillsTheOverviewAndUnloadingEmptiesIt) {
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window({});
    ASSERT_EQ(OpenSamplePlan(window, planFolder), TviewerLoadOutcome::loaded);
    auto* results =
        dynamic_cast<TviewerSimResults*>(window.viewTabs().simulationTab().resultOverview());
    ASSERT_NE(results, nullptr);
    // The resources are offered as soon as the plan is loaded, before any run.
    EXPECT_GT(results->resourceTime().resourceCombo().count(), 0);

    ASSERT_TRUE(window.simulation().RunSimulation(0, true));
    EXPECT_GT(results->overview().list().topLevelItemCount(), 0);
    // After a run the first row is the first order of the simulation model.
    EXPECT_EQ(results->overview().RowOrder(0)->Nummer,
              window.objects().viewerSim().Orders[0]->origOrder()->Nummer);

    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrYes); // the run's result is discarded unexported
    window.Schlieen1Click();
    EXPECT_EQ(results->overview().list().topLevelItemCount(), 0);
    EXPECT_EQ(results->resourceTime().resourceCombo().count(), 0);
}
} // namespace
