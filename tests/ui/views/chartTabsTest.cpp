// The tabs of the queue, capacity-analysis and machine-allocation charts in the main window on
// the sample plan: what each shows when it is shown, what its controls change, and a picture of
// each left in the build folder.

#include "ui/views/chartTabs.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "foundation/settings/config.h"
#include "session/mainObjects.h"
#include "sim/analyses/analyse.h"
#include "support/manualTimers.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "ui/board/board.h"
#include "ui/board/capacityJump.h"
#include "ui/filter/mainFilter.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/views/allocationTab.h"
#include "ui/views/capacityTab.h"
#include "ui/views/queueTab.h"
#include "ui/views/resourceSplitCapacity.h"
#include "ui/views/sampleWindow.h"
#include "views/allocation/chartPrio.h"
#include "views/allocation/chartRelateOrder.h"
#include "views/capacity/chartAnalyse.h"
#include "views/divided/chartDividedViews.h"
#include "views/queue/chartResQueue.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace chart_tabs_test {

// Adds shortcuts to the shown sample window: the chart tabs are reached through the window's tabs,
// and ShowTab brings one of their pages to the front.
struct SampleWindow : ShownSampleWindow {
    TviewerChartTabs& chartTabs() { return tabs().chartTabs(); }
    // The tab is made visible before its page is shown, so a test reaches the page whether or not
    // its tab was offered until then.
    void ShowTab(QWidget& page) {
        tabs().setTabVisible(tabs().indexOf(&page), true);
        tabs().ShowPage(&page);
    }
};

TEST(ChartTabs, TheQueueTabShowsTheQueuesOfThePlan) {
    SampleWindow sample;
    TviewerQueueTab& queues = sample.chartTabs().queueTab();

    sample.ShowTab(queues);

    EXPECT_EQ(sample.tabs().currentViewFrame(), &queues.frame());
    // Bars are summed over the lines because a resource with an empty queue may still have a line:
    // lines alone would not prove that queued operations are drawn.
    int bars = 0;
    for (const TviewerChartLine* line : queues.chart().lines)
        bars += line->AGs.Count();
    EXPECT_GT(queues.chart().lines.Count(), 0);
    EXPECT_GT(bars, 0);
    // Lines are expanded by index, and StartSHow then draws the page anew, so that the picture has
    // the expanded lines.
    for (int i = 0; i < queues.chart().lines.Count(); ++i)
        queues.chart().ExpandLine(i, false, TviewerExpandStatus::vesExpanded);
    queues.frame().StartSHow();
    sample.SavePicture("queueTab.png");
}

TEST(ChartTabs, TheCapacityTabAnalysesWhenFirstShownAndKeepsExpandedLinesExpanded) {
    SampleWindow sample;
    TviewerCapacityTab& capacity = sample.chartTabs().capacityTab();

    sample.ShowTab(capacity); // analyses by itself: analyseAutoUpdate

    ASSERT_GT(capacity.analysis().Count(), 0);
    TviewerChartAnalyse& chart = capacity.chart();
    // At least two lines are needed: one is expanded below and another has to stay collapsed, or
    // the comparison after the mode change could not tell "kept" from "expanded everything".
    ASSERT_GT(chart.lines.Count(), 1);
    EXPECT_FALSE(chart.useTotalTime);
    chart.ExpandLine(0, false, TviewerExpandStatus::vesExpanded);
    // The resource is remembered rather than the line, so the check below holds also when the
    // change of mode makes the chart's lines anew.
    const TviewerDataRessource* expanded =
        static_cast<TviewerChartLineRessource*>(chart.lines[0])->origRessource;

    // QComboBox does not emit activated for an index set from code, as it does for a user's
    // choice, so the handler is called here as well. Index 1 stands for vamWorkloadAndTime.
    capacity.expandMode().setCurrentIndex(1);
    capacity.ExpandModeChanged(1);

    EXPECT_EQ(chart.expandedMode, TviewerAnalyseExpandedMode::vamWorkloadAndTime);
    EXPECT_EQ(sample.window.objects().config().analyseExpandedMode,
              TviewerAnalyseExpandedMode::vamWorkloadOnly); // the settings stay as they were
    // The two sides agree only if the remembered resource's line is expanded and the others are
    // not, so a line expanded by mistake fails as well as one that collapsed.
    for (const TviewerChartLine* line : chart.lines)
        EXPECT_EQ(line->expanded,
                  static_cast<const TviewerChartLineRessource*>(line)->origRessource == expanded);
    capacity.ExpandAll();
    sample.SavePicture("capacityTab.png");

    // Index 1 switches to the total time. The chart was checked above to start without it, so the
    // flag has really changed.
    capacity.loadMode().setCurrentIndex(1);
    capacity.LoadModeChanged();
    EXPECT_TRUE(chart.useTotalTime);
}

// After a run the queue tab shows the queues the run left, with the lines expanded before
// expanded again, also where the settings keep the queues as they are when the tab shows.
TEST(ChartTabs, AfterARunTheQueueTabShowsTheNewQueuesWithItsLinesExpandedAsBefore) {
    SampleWindow sample;
    sample.window.objects().mutableConfig().AlwaysUpdateQueues = false;
    TviewerQueueTab& queues = sample.chartTabs().queueTab();
    sample.ShowTab(queues);
    TviewerChartResQueue& chart = queues.chart();
    // Looks for the first line with bars. With queues of 0, 0 and 3 operations it stops at index
    // 2; with no queue at all it ends at Count(), which the assertion below catches before the
    // index is used.
    int expanded = 0;
    while (expanded < chart.lines.Count() && chart.lines[expanded]->AGs.IsEmpty())
        ++expanded;
    ASSERT_LT(expanded, chart.lines.Count());
    chart.ExpandLine(expanded, false, TviewerExpandStatus::vesExpanded);
    // Leaves the queue tab, so that the run takes place while it is hidden and showing it again
    // has to bring in the new queues.
    sample.tabs().setCurrentIndex(0);

    ASSERT_EQ(sample.Run("ShortCutRunSim"), TviewerCommandOutcome::done);
    sample.ShowTab(queues);

    // The run may change the number of lines, so the index is checked again before it is used. The
    // line is found by its old position, which relies on the resources keeping their order.
    ASSERT_GT(chart.lines.Count(), expanded);
    EXPECT_TRUE(chart.lines[expanded]->expanded);
    // Compares the bars with the queue in the data line by line: a resource with 4 queued
    // operations needs exactly 4 bars. A total over the chart would let a surplus on one line hide
    // a lack on another.
    for (const TviewerChartLine* line : chart.lines) {
        const TviewerDataRessource* resource =
            static_cast<const TviewerChartLineRessource*>(line)->origRessource;
        // Has to be fatal, since the next line reads the queue through this pointer. The
        // resource's name goes into the failure message to tell which line is wrong.
        ASSERT_TRUE(resource);
        EXPECT_EQ(line->AGs.Count(), resource->QueuedAGs.Count()) << resource->name.toStdString();
        for (const TviewerChartAG* bar : line->AGs)
            EXPECT_TRUE(static_cast<const TviewerChartAGResQueue*>(bar)->origQueueAG);
    }
}

// The resource and capacity charts share one page bitmap. Clearing a filter takes every frame
// back to where it was before filtering; a frame whose tab is hidden must not render into the
// shared page then, or the resource view shows the capacity tab's load boxes until the next
// tab switch.
TEST(ChartTabs, ClearingAFilterAfterAVisitToTheCapacityTabKeepsTheResourceChartShown) {
    SampleWindow sample;
    ASSERT_EQ(sample.Run("ShortCutRunSim"), TviewerCommandOutcome::done);
    // The visit gives the capacity frame a state to go back to; without it, clearing the filter
    // would have nothing from that tab to restore.
    sample.ShowTab(sample.chartTabs().capacityTab());
    Tviewer_Anzeige_generic& resources = sample.tabs().resourceFrame();
    // The frame itself is not a page of the tab widget, its parent is. indexOf would return -1 for
    // the frame.
    sample.tabs().setCurrentIndex(sample.tabs().indexOf(resources.parentWidget()));
    TviewerFilter& filter = sample.window.objects().filter();
    auto rule = std::make_unique<TviewerFilterElem>(); // "Kundenname" contains
    rule->text = QStringLiteral("Hydraulik");
    // The filter takes over the rule, and the local pointer is null from here on, so the text has
    // to be set before.
    filter.AddFilterElem(std::move(rule));
    filter.active = true;
    sample.window.mainFilter().control().ApplyFilter(true);

    ASSERT_EQ(sample.Run("AlleFilteraufheben1"), TviewerCommandOutcome::done);

    // The first picture is what clearing the filter left on the screen, the second what a fresh
    // drawing of the resource chart gives. Had the hidden capacity frame drawn into the shared
    // page, its load boxes would be in the first only. The first must therefore be taken before
    // StartSHow.
    const QImage shown = resources.PaintMain()->grab().toImage();
    resources.StartSHow(); // draws the resource chart's page anew
    EXPECT_TRUE(shown == resources.PaintMain()->grab().toImage());
}

// A run moves the sample plan of 2025 to now: the analysis of the old times goes with it, and
// the next one covers the plan where it now lies, from its first start to its last end.
TEST(ChartTabs, AfterARunTheCapacityAnalysisCoversThePlanWhereItNowLies) {
    SampleWindow sample;
    TviewerCapacityTab& capacity = sample.chartTabs().capacityTab();
    sample.ShowTab(capacity); // analysed over the plan as loaded
    ASSERT_GT(capacity.analysis().Count(), 0);
    // Moves away from the capacity tab before the run. The dropped analysis can then be seen as
    // empty, before showing the tab analyses once more.
    sample.ShowTab(sample.chartTabs().queueTab());
    const TviewerData& data = sample.window.objects().data();
    // A copy, because data is a reference to the live plan and its maxAGEnd moves with the run.
    const TDateTime loadedEnd = data.maxAGEnd;

    ASSERT_EQ(sample.Run("ShortCutRunSim"), TviewerCommandOutcome::done);

    // TDateTime counts in days, so the plan has to end more than a week later than before. This
    // makes sure that the plan has really moved, without which the checks below would prove
    // little.
    ASSERT_GT(data.maxAGEnd, loadedEnd + 7);
    EXPECT_EQ(capacity.analysis().Count(), 0);
    EXPECT_EQ(capacity.chart().lines.Count(), 0);
    // The date fields are found by their object names and must already hold the new range while
    // the tab is still hidden, since the next analysis is to cover it.
    EXPECT_EQ(capacity.findChild<QDateEdit*>("DateCapaStart")->date(),
              QDateFromDateTime(data.minAGStart));
    EXPECT_EQ(capacity.findChild<QDateEdit*>("DateCapaStop")->date(),
              QDateFromDateTime(data.maxAGEnd));
    sample.ShowTab(capacity);
    ASSERT_GT(capacity.analysis().Count(), 0);
    const TviewerAnalysePeriods& periods = capacity.analysis().Periods();
    ASSERT_GT(periods.Count(), 0);
    // The periods may reach beyond the plan on both sides, so the bounds are compared and not
    // equal times. The index of the last period, Count() - 1, is valid because an empty list has
    // been ruled out above.
    EXPECT_LE(periods.From(0), data.minAGStart);
    EXPECT_GE(periods.Till(periods.Count() - 1), data.maxAGEnd);
}

// An analysis over years (a quotation's work may lie a century ahead) opens where the plan
// starts, and makes the columns of the page rather than those of every week.
TEST(ChartTabs, ACapacityAnalysisOverYearsOpensWhereThePlanStarts) {
    SampleWindow sample;
    ASSERT_EQ(sample.Run("ShortCutRunSim"), TviewerCommandOutcome::done);
    TviewerCapacityTab& capacity = sample.chartTabs().capacityTab();
    QDateEdit* stop = capacity.findChild<QDateEdit*>("DateCapaStop");
    // The end is moved before the tab is first shown, so that the analysis made by showing it
    // already covers the ten additional years.
    stop->setDate(stop->date().addYears(10));

    sample.ShowTab(capacity);

    const TviewerViewController& view = capacity.frame().Controller();
    ASSERT_TRUE(view.horiz.enabled);
    // The start of the plan as a chart position; it has to lie between the scroll position and one
    // page further. With a position of 300 and a page of 1000, a start at 450 passes and one at
    // 1400 does not.
    const int start = capacity.chart().DateTimeToX(sample.window.objects().data().minAGStart);
    EXPECT_LE(view.horiz.position, start);
    EXPECT_GE(view.horiz.position + view.horiz.pageSize, start);
    ASSERT_GT(capacity.chart().lines.Count(), 0);
    const auto& line = static_cast<const TviewerChartLineAnalyse&>(*capacity.chart().lines[0]);
    // Ten years hold about 3650 / 7 = 521 weeks, hence more than 500 columns. The line knows of
    // them all but makes only those near the page, which the limit of 100 below checks.
    EXPECT_GT(line.ColumnCount(), 500);
    EXPECT_LT(line.MadeColumnCount(), 100);
}

// A double click on a column leads to its resource in the resource view, whose title stands
// out until the highlight's timer (fired here) ends it; while a filter is on it is refused.
TEST(ChartTabs, ADoubleClickOnAnAnalysisColumnShowsItsResourceInTheResourceView) {
    SampleWindow sample; // its timers expire only when fired here
    TviewerCapacityTab& capacity = sample.chartTabs().capacityTab();
    sample.ShowTab(capacity);
    Tviewer_Anzeige_generic& frame = capacity.frame();
    TviewerChartAnalyse& chart = capacity.chart();
    ASSERT_GT(chart.lines.Count(), 0);
    const int index = 0;
    auto& line = static_cast<TviewerChartLineAnalyse&>(*chart.lines[index]);
    ASSERT_GT(line.ColumnCount(), 0);
    // The middle column. The count was checked to be above zero, so the index is valid even for a
    // single column, where 1 / 2 gives 0.
    const TviewerChartColumn& column = line.Column(line.ColumnCount() / 2);
    // DoubleClick is called directly with no mouse event, so the line and the date under the
    // pointer are set in the controller by hand. The date is the middle of the column: one from
    // day 10 to day 17 gives 13.5.
    frame.Controller().currLineIndex = index;
    frame.Controller().currMouseDate = (column.startTime + column.stopTime) / 2;

    ScriptedDialogs dialogs;
    // Only one answer is prepared, for the refusal. The second double click must not ask anything,
    // which the unchanged number of questions confirms below.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // The flag alone makes a filter count as active here; no rule has been added.
    sample.window.objects().filter().active = true;
    sample.window.board().DoubleClick(frame, TviewerFrameMouseHandler::TArea::chart);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Es ist ein Filter aktiv. Diese Funktion steht daher nicht zur Verfügung.");
    EXPECT_EQ(sample.tabs().CurrentPage(), &capacity);

    sample.window.objects().filter().active = false;
    sample.window.board().DoubleClick(frame, TviewerFrameMouseHandler::TArea::chart);
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    Tviewer_Anzeige_generic& resources = sample.tabs().resourceFrame();
    EXPECT_EQ(sample.tabs().currentIndex(), 0);
    // The line is looked up by resource in the other chart, since the two charts have lines of
    // their own. The result may be null and is checked before use.
    const TviewerChartLineRessource* target =
        static_cast<TviewerChartRessource*>(resources.Chart())->LineOf(*line.origRessource);
    ASSERT_TRUE(target);
    const TviewerViewController& view = resources.Controller();
    // The whole line must be in view, not just a part of it: at scroll position 200 and a view
    // height of 600, a line from 220 to 260 passes, one from 780 to 820 does not.
    EXPECT_LE(view.vert.position, target->StartY);
    EXPECT_GE(view.vert.position + view.ViewSize().height(), target->StartY + target->Height);
    // The date at the middle of the view has to match the middle of the column. Half a day of
    // tolerance allows for the rounding of dates to whole pixels.
    EXPECT_NEAR(resources.Chart()->XToDateTime(view.horiz.position + view.ViewSize().width() / 2),
                (column.startTime + column.stopTime) / 2, 0.5);
    const TviewerCapacityJump& jump = *sample.window.board().capacityJump();
    ASSERT_TRUE(jump.Highlighting());
    // Other timers may be armed too, so the highlight's timer is recognised by its interval.
    // Firing it by hand ends the highlight without waiting.
    for (ManualTimers::Timer* timer : sample.timers.Armed())
        if (timer->interval == tempResourceHighlightMs)
            timer->Fire();
    EXPECT_FALSE(jump.Highlighting());
}

// While the button is held on a line its title stands out; for an upper resource the titles
// of its lower resources do.
TEST(ChartTabs, APressOnAnAnalysisLineMarksItsTitleUntilTheRelease) {
    SampleWindow sample;
    TviewerCapacityTab& capacity = sample.chartTabs().capacityTab();
    sample.ShowTab(capacity);
    TviewerChartAnalyse& chart = capacity.chart();
    ASSERT_GT(chart.lines.Count(), 0);
    const auto& line = static_cast<const TviewerChartLineAnalyse&>(*chart.lines[0]);
    QWidget* area = capacity.frame().PaintMain();
    // StartY counts from the top of the chart, the mouse from the top of the widget, so the scroll
    // position is subtracted. A line at 140 with the chart scrolled by 100 is pressed at 140 + 3 -
    // 100 = 43.
    const QPoint onFirstLine(20, line.StartY + 3 - capacity.frame().Controller().vert.position);
    // The buttons argument tells what is held after the event, as Qt has it: the left button for a
    // press, none for its release. sendEvent returns once the event is handled, so the marks can
    // be checked directly afterwards.
    const auto send = [area, onFirstLine](QEvent::Type type) {
        QMouseEvent event(type, onFirstLine, area->mapToGlobal(onFirstLine), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(area, &event);
    };
    const QList<TviewerDataRessource*> lower = line.origRessource->lowerResList();
    // The title expected to stand out: that of the first lower resource, or the line's own where
    // there are none. The own title must be marked in the second case only, which the comparison
    // with isEmpty() covers for both.
    const TviewerDataRessource* marked = lower.isEmpty() ? line.origRessource : lower.first();

    send(QEvent::MouseButtonPress);
    EXPECT_TRUE(chart.TitleMarked(*marked));
    EXPECT_EQ(chart.TitleMarked(*line.origRessource), lower.isEmpty());
    send(QEvent::MouseButtonRelease);
    EXPECT_FALSE(chart.TitleMarked(*marked));
}

TEST(ChartTabs, TheCapacityAnalysisWithoutAnIntervalOnlyWarns) {
    SampleWindow sample;
    TviewerCapacityTab& capacity = sample.chartTabs().capacityTab();
    // An index of -1 leaves the combo box without a choice, which is the missing interval. The tab
    // is never shown here, so no earlier analysis can blur the count of 0 at the end.
    capacity.timeMode().setCurrentIndex(-1);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    capacity.RunAnalysis();

    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Bitte wählen Sie eine Auswertungsart und ein Zeitintervall, um mit der Analyse "
              "beginnen zu können.");
    EXPECT_EQ(capacity.analysis().Count(), 0);
}

TEST(ChartTabs, TheAllocationTabShowsTheChosenResourceAndThePickedOrder) {
    SampleWindow sample;
    TviewerAllocationTab& allocation = sample.chartTabs().allocationTab();
    sample.ShowTab(allocation);
    ASSERT_GT(allocation.chooseRes().count(), 0);
    int busiest = 0;
    // The combo box keeps the resource as a void pointer in the item's data, so it is cast back to
    // the type before its operations are counted.
    const auto operationsOf = [&](int index) {
        return static_cast<TviewerDataRessource*>(
                   allocation.chooseRes().itemData(index).value<void*>())
            ->AGs()
            .size();
    };
    // Starts at 1 because index 0 is the first candidate. The comparison is strict, so the earlier
    // one wins a tie: 3, 5 and 5 operations give index 1.
    for (int i = 1; i < allocation.chooseRes().count(); ++i)
        busiest = operationsOf(i) > operationsOf(busiest) ? i : busiest;

    allocation.chooseRes().setCurrentIndex(busiest);
    allocation.showPredSucc().setChecked(true);
    // Called after both controls are set, so that one update takes in the resource and the switch.
    // The upper chart then has a line for each operation, and the order chart stays empty until an
    // operation is picked.
    allocation.ComboChooseResChange();

    EXPECT_EQ(allocation.prioChart().lines.Count(), operationsOf(busiest));
    EXPECT_EQ(allocation.orderChart().lines.Count(), 0);
    TviewerDataAG* picked =
        static_cast<TviewerChartLinePrio*>(allocation.prioChart().lines[0])->mainAGList.first();
    allocation.ShowOrderOf(picked);
    EXPECT_EQ(allocation.orderChart().mainAG, picked);
    EXPECT_GE(allocation.orderChart().lines.Count(), 1);
    sample.SavePicture("allocationTab.png");
}

TEST(ChartTabs, TheDividedResourceViewShowsTheLoadsOfThePickedOperationsResources) {
    SampleWindow sample;
    sample.window.objects().mutableConfig().resourceSplittedShowCapa = true;
    sample.tabs().UseResourceSplit(true);
    sample.tabs().SetResSplitViewMode(TviewerResSplitMode::capacity);
    TviewerResourceSplitCapacity& lower = sample.chartTabs().splitCapacity();
    ASSERT_TRUE(lower.isVisible());
    TviewerDataAG* picked = nullptr;
    // Keeps the first match: once picked is set, the condition is false and later operations leave
    // it alone. The operation needs a main resource, and one whose DisplayLine is above 0.
    for (TviewerDataAG* ag : *viewerData->Arbeitsgaenge)
        picked = !picked && ag->MainResource() && ag->MainResource()->DisplayLine > 0 ? ag : picked;
    ASSERT_NE(picked, nullptr);

    lower.Pick(picked);

    // One picked operation gives the load of its main resource alone, hence a single line.
    ASSERT_EQ(lower.chart().lines.Count(), 1);
    const auto& line = static_cast<const TviewerChartLineAnalyse&>(*lower.chart().lines[0]);
    EXPECT_EQ(line.origRessource, picked->MainResource());
    EXPECT_GT(line.MadeColumnCount(), 0); // the columns on the page, when it was shown
    sample.SavePicture("resourceSplitCapacity.png");
    // Below the resource view the analysis answers with its hints only: no context menu, as
    // the capacity tab's analysis has.
    TviewerBoard& board = sample.window.board();
    for (const auto area :
         {TviewerFrameMouseHandler::TArea::title, TviewerFrameMouseHandler::TArea::chart}) {
        board.ContextMenu(lower.frame(), area, QPoint());
        EXPECT_EQ(board.OpenMenu(), nullptr);
    }
    // The counterpart to the loop above: the same call on the capacity tab's frame does open a
    // menu, so the null results there come from the frame and not from menus being unavailable in
    // the test.
    board.ContextMenu(sample.chartTabs().capacityTab().frame(),
                      TviewerFrameMouseHandler::TArea::title, QPoint());
    ASSERT_NE(board.OpenMenu(), nullptr);
    board.OpenMenu()->close();
}

TEST(ChartTabs, ARebuildOfResourceManagementDataShowsNoTabWhileTheCapacityAnalysisIsOffered) {
    SampleWindow sample;
    TviewerViewTabs& tabs = sample.tabs();
    QWidget& capacity = sample.chartTabs().capacityTab();
    const int queueTab = tabs.indexOf(&sample.chartTabs().queueTab());
    // If the two were the same tab, the cases below could not tell staying on the queue tab from
    // going back to the start tab.
    ASSERT_NE(queueTab, tabs.startTab());
    // The queue tab stays only when the data is resource management data and the capacity analysis
    // is offered. With either one missing, the rebuild goes to the start tab.
    const struct {
        bool resourceManagement;
        bool capacityOffered;
        int shown; // after the rebuild
    } cases[] = {
        {true, true, queueTab},
        {true, false, tabs.startTab()},
        {false, true, tabs.startTab()},
    };
    for (const auto& c : cases) {
        // Names the failing case by its two flags, for example "truefalse" for the second.
        SCOPED_TRACE(testing::Message() << c.resourceManagement << c.capacityOffered);
        // The case before may have ended on the start tab, so every round goes back to the queue
        // tab first.
        sample.ShowTab(sample.chartTabs().queueTab());
        sample.window.objects().data().isRMdata = c.resourceManagement;
        tabs.setTabVisible(tabs.indexOf(&capacity), c.capacityOffered);
        tabs.RebuildViews({});
        EXPECT_EQ(tabs.currentIndex(), c.shown);
    }
}

TEST(ChartTabs, TheDividedResourceViewShowsTheOrdersOfThePickedOperationOnItsTimeAxis) {
    SampleWindow sample;
    TviewerViewTabs& tabs = sample.tabs();
    ASSERT_EQ(tabs.resourceSplitMode(), TviewerResSplitMode::orders); // the default settings
    tabs.UseResourceSplit(true);
    ASSERT_TRUE(tabs.resViewOrderFrame().isVisible());
    TviewerDataAG* picked = nullptr;
    // Takes the first operation whose order has primary orders, because the lower chart is
    // expected to have at least one first-level line for it. An operation without an order is
    // passed over.
    for (TviewerDataAG* ag : *viewerData->Arbeitsgaenge)
        picked = !picked && ag->Auftrag() && !ag->Auftrag()->primaryOrders.isEmpty() ? ag : picked;
    ASSERT_NE(picked, nullptr);

    // What a click on the operation's bar above reports.
    ASSERT_TRUE(tabs.resourceFrame().Controller().procAGPicked);
    tabs.resourceFrame().Controller().procAGPicked(*picked);

    EXPECT_EQ(tabs.resViewOrderChart().mainAG, picked);
    EXPECT_GE(tabs.resViewOrderChart().firstLevelLines, 1);
    // Equal scroll positions put the same time under the same place in both halves.
    EXPECT_EQ(tabs.resViewOrderFrame().Controller().horiz.position,
              tabs.resourceFrame().Controller().horiz.position);
    sample.SavePicture("resourceSplitOrders.png");

    // The other mode takes the place of the orders: the load view becomes visible and the order
    // frame is hidden, so the two are never expected together.
    sample.window.objects().mutableConfig().resourceSplittedShowCapa = true;
    tabs.SetResSplitViewMode(TviewerResSplitMode::capacity);
    EXPECT_TRUE(sample.chartTabs().splitCapacity().isVisible());
    EXPECT_FALSE(tabs.resViewOrderFrame().isVisible());
}

} // namespace chart_tabs_test
