/*
 * Drives a complete main window through loading, closing, scheduling, tab switching and split
 * views, and tests the split-height and warning-row helpers without a window. Each window test
 * sets up a TestProgramFolder before the window, so reverse destruction ends the window first.
 * Plans are loaded through OpenDataSet from a copy of the sample plan, and the results are read
 * from the charts, the log and the process-wide viewerData. That pointer and Config are shared
 * state which is null again once the window has gone, so two windows must not overlap here.
 */
#include "data/data.h"
#include "foundation/config.h"
#include "session/mainObjects.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "ui/main.h"
#include "ui/viewTabs.h"
#include "views/balloonHint.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QDir>
#include <QStatusBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
TviewerOpenDataSetArgs PlanArgs(const QString& file) {
    TviewerOpenDataSetArgs args;
    args.fileName = file;
    args.silent = true;
    return args;
}

// Counts the lines the chart holds, not the resources in viewerData, so a chart that fails to
// follow a load or a close shows up.
int ListedResources(const Tviewer_main& window) {
    return window.viewTabs().resourceChart().lines.Count();
}
} // namespace

// The journal is declared outside the inner scope because the worker still writes to it while the
// window is being destroyed. The checks after the scope therefore see what the destructor did as
// well.
TEST(MainWindow, LoadUnloadLoadAndCloseKeepTheWorkersAheadOfTheData) {
    TestProgramFolder program;
    TempFolder planFolder;
    QStringList journal;
    int operations = 0;
    {
        Tviewer_main window({});
        window.objects().BindWorkers(std::make_unique<RecordingWorker>("BDE", journal, false),
                                     nullptr);
        ASSERT_EQ(window.OpenDataSet(PlanArgs(CopySamplePlan(planFolder))),
                  TviewerLoadOutcome::loaded);
        // Each journal entry carries the number of operations present when it was written.
        // Expecting this count, not 0, in "BDE stop" and "BDE clear" proves that the worker was
        // called before the data was emptied.
        operations = viewerData->Arbeitsgaenge->Count();
        EXPECT_GT(ListedResources(window), 0);

        // Drops the entries of the load, so that the exact comparison below sees those of the
        // close alone.
        journal.clear();
        window.Schlieen1Click();
        // Stopped and emptied while the plan was still there, then the plan went.
        EXPECT_EQ(journal, QStringList({QStringLiteral("BDE stop %1").arg(operations),
                                        QStringLiteral("BDE clear %1").arg(operations)}));
        EXPECT_EQ(viewerData->Arbeitsgaenge->Count(), 0);
        EXPECT_EQ(ListedResources(window), 0);
        EXPECT_EQ(window.statusText(), "Die Daten wurden aus dem Speicher entfernt.");
        window.Schlieen1Click(); // with no data: harmless

        ASSERT_EQ(window.OpenDataSet(PlanArgs(CopySamplePlan(planFolder))),
                  TviewerLoadOutcome::loaded);
        EXPECT_EQ(viewerData->Arbeitsgaenge->Count(), operations);
        journal.clear();
        EXPECT_TRUE(window.close());
    }
    // The main window freed the data set only after the worker had stopped.
    EXPECT_EQ(journal.value(0), QStringLiteral("BDE stop %1").arg(operations));
    EXPECT_EQ(viewerData, nullptr);
    EXPECT_EQ(Config, nullptr);
}

TEST(MainWindow, ShowsTheSamplePlanAndLeavesAPictureOfItself) {
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window({});
    window.resize(1200, 800);
    window.show();
    window.OpenDataSet(PlanArgs(CopySamplePlan(planFolder)));
    EXPECT_TRUE(window.statusText().startsWith("Daten gelesen. "));

    // QPixmap::save creates no folders and would return false without this one. The picture is for
    // looking at: only its saving is checked, not its content.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/mainWindow.png")));
}

TEST(MainWindow, ALoadShowsTheFirstTabAndTheWarningsTabRefillsWhenShown) {
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window({});
    TviewerViewTabs& tabs = window.viewTabs();
    auto* warnings = window.findChild<QTreeWidget*>("ListMemLog");
    // The tab's page is the tree's parent widget, so the index is looked up through it and
    // survives a reordering of the tabs.
    const int warningsTab = tabs.indexOf(warnings->parentWidget());
    // Leaves the first tab before the load; otherwise index 0 afterwards would prove nothing.
    tabs.setCurrentIndex(warningsTab);
    EXPECT_EQ(warnings->topLevelItemCount(), 0);

    window.OpenDataSet(PlanArgs(CopySamplePlan(planFolder)));
    EXPECT_EQ(tabs.currentIndex(), 0);

    viewerLog().AddMessageWarn("eine Warnung", TviewerLogComponent::vlcSim);
    // The load may have logged messages of its own, so the rows are compared with the log's count
    // and not with 1. The new warning is the last entry, at index count - 1, and shows count as
    // its number because rows are numbered from 1.
    const int count = window.objects().memLog().Count();
    tabs.setCurrentIndex(warningsTab);
    ASSERT_EQ(warnings->topLevelItemCount(), count);
    const QTreeWidgetItem* last = warnings->topLevelItem(count - 1);
    EXPECT_EQ(last->text(0), QString::number(count));
    EXPECT_EQ(last->text(3), "eine Warnung");
}

TEST(MainWindow, TheOrderTabShowsEveryProductionOrderUntilThePlanCloses) {
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window({});
    window.resize(1200, 800);
    window.show();
    ASSERT_EQ(window.OpenDataSet(PlanArgs(CopySamplePlan(planFolder))), TviewerLoadOutcome::loaded);
    TviewerViewTabs& tabs = window.viewTabs();
    tabs.setCurrentWidget(&tabs.orderFrame());

    for (const TviewerDataAuftrag* order : *viewerData->Auftraege)
        EXPECT_GE(tabs.orderChart().GetLineIndexByOrigProc(order), 0);
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/orderTab.png")));
    window.Schlieen1Click();
    EXPECT_EQ(tabs.orderChart().lines.Count(), 0);
}

TEST(MainWindow, TheFirstActivationRunsOnce) {
    TestProgramFolder program;
    Tviewer_main window({});
    window.FormActivate();
    EXPECT_FALSE(window.firstRun());
    // Emptying the version leaves a mark: if the second activation repeated the work and filled it
    // in again, the last check would fail.
    window.objects().config().programVersion.clear();
    window.FormActivate();
    EXPECT_TRUE(window.objects().config().programVersion.isEmpty());
}

TEST(MainWindow, CtrlRAndCtrlBScheduleOnlyALoadedPlan) {
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window({});
    QAction* simulate = window.CommandAction("ShortCutRunSim");
    QAction* backward = window.CommandAction("MenuItemRunBackSched");
    EXPECT_EQ(simulate->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(backward->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));

    // Without a plan viewerData still exists, so both commands can be triggered and must leave its
    // scheduling state untouched.
    simulate->trigger();
    backward->trigger();
    EXPECT_EQ(viewerData->lastSimStart, 0);
    EXPECT_FALSE(viewerData->backwardMode);

    window.OpenDataSet(PlanArgs(CopySamplePlan(planFolder)));
    const int resources = ListedResources(window);
    simulate->trigger();
    // Checked before the backward run, so only the simulation can have set the start.
    EXPECT_NE(viewerData->lastSimStart, 0);
    backward->trigger();
    EXPECT_TRUE(viewerData->backwardMode); // the whole plan was scheduled backward
    EXPECT_EQ(ListedResources(window), resources);
}

TEST(MainWindow, TheWorkCentreMenuSetsTheResourceChartsDisplayAndRebuildsItsLines) {
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window({});
    window.OpenDataSet(PlanArgs(CopySamplePlan(planFolder)));
    const int resources = ListedResources(window);
    // Stays null if no action carries the text, which the assertion catches before the trigger.
    QAction* hierarchy = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "Ressourcen-Hierarchie darstellen")
            hierarchy = action;
    ASSERT_NE(hierarchy, nullptr);

    hierarchy->trigger();

    EXPECT_TRUE(hierarchy->isChecked());
    EXPECT_EQ(window.viewTabs().resourceChart().showUpperRes,
              TviewerShowWorkCenters::vswShowHierarchy);
    EXPECT_EQ(ListedResources(window), resources); // the sample plan has no work centres
}

TEST(MainWindow, SwitchingOnAnUnconfiguredResourceSplitAsksAndSavesTheHeight) {
    TestProgramFolder program;
    Tviewer_main window({});
    TConfig& config = window.objects().config();
    // A height of 0 counts as not configured and leads to the question; the answer has to be
    // queued before the call that asks.
    config.resourceOrderViewHeight = 0;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrYes);

    window.viewTabs().UseResourceSplit(true);

    EXPECT_TRUE(window.viewTabs().resourceSplitShown());
    EXPECT_EQ(config.resourceOrderViewHeight, 80);
    // A fresh TConfig read from the file shows that the 80 was written to disk and not just set in
    // memory.
    TConfig saved;
    saved.LoadFromFile(config.getFilename());
    EXPECT_EQ(saved.resourceOrderViewHeight, 80);
}

// ToggleSplitView takes the present state and height and returns the new state. Switching on first
// gives the configured 120; switching off at 95 sets curr to 0 but remembers 95, so the next
// switch-on gives 95, not 120.
TEST(SplitHeights, SwitchingOffAndOnRestoresTheHeight) {
    TConfig config;
    // Configured but off at start: switching it on shows the configured height.
    TviewerSplitHeights heights = TviewerSplitHeights::FromConfig(false, 120);
    int configured = 120;
    EXPECT_TRUE(ToggleSplitView(heights, configured, false, 0, config, ""));
    EXPECT_EQ(heights.curr, 120);
    EXPECT_FALSE(ToggleSplitView(heights, configured, true, 95, config, ""));
    EXPECT_EQ(heights.curr, 0);
    EXPECT_TRUE(ToggleSplitView(heights, configured, false, 0, config, ""));
    EXPECT_EQ(heights.curr, 95);
}

TEST(WarnLog, RowsAreNumberedWithoutGapsWhateverTheFilterHides) {
    TviewerMemLogList list;
    using C = TviewerLogComponent;
    // The vlcSim entries stand first, third and fifth, yet their rows must be numbered 1, 2, 3. A
    // component with no entry gives an empty list.
    for (C component : {C::vlcSim, C::vlcImport, C::vlcSim, C::vlcLager, C::vlcSim})
        list.Add({0, component, LogComponentName(component)});

    const QList<TviewerWarnRow> sim = WarnLogRows(list, C::vlcSim);
    ASSERT_EQ(sim.size(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(sim[row].number, row + 1);
        EXPECT_EQ(sim[row].component, C::vlcSim);
    }
    EXPECT_EQ(WarnLogRows(list, C::vlcAll).size(), 5);
    EXPECT_TRUE(WarnLogRows(list, C::vlcMBL).isEmpty());
}

TEST(MainWindow, TakesTheHintTimingAndSwitchingTabsClosesAnOpenHint) {
    TestProgramFolder program;
    Tviewer_main window({});
    EXPECT_EQ(BalloonHintControl().FDelay, window.objects().config().tooltipDelay);

    struct OpenDisplay final : TALHintBalloonDisplay {
        void ShowBalloon(const TALHintBalloonRequest&) override { open = true; }
        // Returns whether a hint was open and marks it closed in one step, so a second close
        // reports false.
        bool CloseBalloon() override { return std::exchange(open, false); }
        bool open = false;
    } display;
    BalloonHintControl().SetDisplay(&display);
    // Zero times let the hint open within the call, so the test can check it at once without
    // running an event loop.
    SetBalloonHintTiming(0, 0);
    ShowBalloonHintAt({10, 10}, {10, 10}, "Titel", "Text");
    ASSERT_TRUE(display.open);

    window.viewTabs().setCurrentIndex(window.viewTabs().count() - 1);
    EXPECT_FALSE(display.open);
    // The hint control outlives this test but the display is a local object, so it must be
    // detached before the scope ends.
    BalloonHintControl().SetDisplay(nullptr);
}
