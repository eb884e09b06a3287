/*
 * Runs the simulation through a real main window with the sample plan loaded and checks what it
 * leaves behind in the plan, the views, the log and the settings. SimulationWindow opens the plan
 * and then puts a recorder in place of the result views; a test first asserts that loading worked,
 * then starts a run by the tab's button or by RunSimulation. The outcome is read from the
 * recorder's call list, from the operations' start times taken before and after, and from the
 * chart's flags. The ScheduleRefresh tests cover when the horizontal position is reset and how the
 * resource view is rebuilt.
 */
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "filter/filter.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/widgets/statusWindow.h"
#include "session/mainObjects.h"
#include "sim/sim.h"
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/manualTimers.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/scheduleRefresh.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/results/simResultViews.h"
#include "ui/sampleMainWindow.h"
#include "ui/simulation/simulationTab.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
// Writes down the calls by name in the order they arrive, so a test can check the sequence as well
// as the presence of a call. The span holds the limits of the latest ResetAnalyses.
class RecordingResultViews final : public TviewerSimResultViews {
public:
    void ClearSimOrders() override { calls << QStringLiteral("ClearSimOrders"); }
    void ShowSimOrdersByNumber() override { calls << QStringLiteral("ShowSimOrdersByNumber"); }
    void ResetAnalyses(TDateTime planStart, TDateTime planEnd) override {
        calls << QStringLiteral("ResetAnalyses");
        span = {planStart, planEnd};
    }

    QStringList calls;
    std::pair<TDateTime, TDateTime> span;
};

// Copies the start times in list order. The copy stays as it is when a run moves the operations,
// so it can be compared with a second one taken later.
QList<TDateTime> OperationStarts(const TviewerData& data) {
    QList<TDateTime> starts;
    for (const TviewerDataAG* ag : *data.Arbeitsgaenge)
        starts.append(ag->StartIst);
    return starts;
}

// The main window with the sample plan loaded.
struct SimulationWindow {
    // The result is kept in loaded because a fatal gtest assertion cannot be used in a
    // constructor; the test asserts it instead. The recorder is attached after loading, so calls
    // made by the load itself are not in its list.
    SimulationWindow() {
        loaded = OpenSamplePlan(window, planFolder) == TviewerLoadOutcome::loaded;
        window.simulation().SetSimResultViews(&results);
    }
    // The recorder is declared after the window and is therefore destroyed before it. Without this
    // the window would keep a pointer to a dead object while it is torn down.
    ~SimulationWindow() { window.simulation().SetSimResultViews(nullptr); }

    TviewerData& data() const { return window.objects().data(); }
    TviewerSimulationTab& tab() const { return window.viewTabs().simulationTab(); }
    QPushButton& startButton() const { return *tab().findChild<QPushButton*>("ButtonRunSim"); }
    // Takes the button group from the first radio button found in the tab, and index is the id of
    // the button within that group. Clicking it goes the same way as a user's choice.
    void ChooseRestart(int index) const {
        tab().findChildren<QRadioButton*>()[0]->group()->button(index)->click();
    }

    // The declaration order matters: the program folder, the plan folder and the timers exist
    // before the window is made and are destroyed after it.
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window{{}};
    RecordingResultViews results;
    bool loaded = false;
};
} // namespace

TEST(SimulationRun, AFullRunAndARerunFromTheTabScheduleThePlanAndRefreshTheViews) {
    SimulationWindow sample;
    ASSERT_TRUE(sample.loaded);
    const FixedClock clock(Now()); // both runs start "now" at the same instant
    // Taken before the run, for comparison with the times the run assigns.
    const QList<TDateTime> before = OperationStarts(sample.data());
    TviewerChartRessource& chart = sample.window.viewTabs().resourceChart();
    // Cleared by hand here, and again before the rerun, so that a true value afterwards can come
    // from the run alone.
    chart.needsPrepare = false;
    int withBars = 0;
    while (chart.lines[withBars]->AGs.IsEmpty())
        ++withBars;
    // The same index is looked up again after the run, when the lines have been rebuilt, so the
    // check also relies on the lines keeping their order.
    chart.ExpandLine(withBars, false, TviewerExpandStatus::vesExpanded);
    TviewerViewController& controller = sample.window.viewTabs().resourceFrame().Controller();
    // Both flags start cleared, so the checks after the run show which of the two the refresh has
    // set.
    controller.needResetPosition = false;
    controller.needResetPositionX = false;
    sample.ChooseRestart(1); // a rerun is chosen, but there is no result to rerun yet

    // The click returns once the run and the refresh of the views are done, so the checks can
    // follow directly without waiting for events.
    sample.startButton().click();

    // Zero means that the plan has not been simulated; the test with the bad field expects it to
    // stay zero after a refused run.
    EXPECT_NE(sample.data().lastSimStart, 0);
    EXPECT_NE(OperationStarts(sample.data()), before);
    EXPECT_GT(sample.window.objects().viewerSim().Orders.Count(), 0);
    EXPECT_TRUE(chart.needsPrepare);
    EXPECT_TRUE(chart.lines[withBars]->expanded); // the rebuilt chart keeps what was expanded
    // The plan of 2025 moved to now: far more than a hundred pixels.
    EXPECT_TRUE(controller.needResetPositionX); // the horizontal position only
    EXPECT_FALSE(controller.needResetPosition);
    // The old orders go first, then the analyses get the new span, and the new orders are shown
    // last. The span must match the plan's limits as they stand after the run, so taking them
    // beforehand would fail the next check.
    EXPECT_EQ(sample.results.calls,
              QStringList({"ClearSimOrders", "ResetAnalyses", "ShowSimOrdersByNumber"}));
    EXPECT_EQ(sample.results.span,
              std::make_pair(sample.data().minAGStart, sample.data().maxAGEnd));

    sample.window.viewTabs().ShowPage(&sample.window.viewTabs().simulationPage());
    sample.window.show();
    // Saving a picture does not create missing folders, so the folder is made first.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(
        sample.window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/simulationTab.png")));

    // The rerun starts over from the times before the first run and reaches the same plan.
    const QList<TDateTime> afterFirst = OperationStarts(sample.data());
    chart.needsPrepare = false;
    // The choice made before the first click still stands, and now there is a result to rerun.
    // Starting from the already moved times could give other starts than the first run did.
    sample.startButton().click();
    EXPECT_EQ(OperationStarts(sample.data()), afterFirst);
    EXPECT_TRUE(chart.needsPrepare);
}

// A run's status window lists the run's own lines: what was logged while it was hidden (the
// update check's failure after the start) stays in the message log only.
TEST(SimulationRun, TheStatusWindowOfARunStartsWithTheRunsOwnLines) {
    SimulationWindow sample;
    ASSERT_TRUE(sample.loaded);
    TviewerStatusWindow statusWindow(viewerLog());
    TConfig& config = sample.window.objects().mutableConfig();
    config.closeStatus = false; // the window stays after the run, for the test to read
    config.useMessageLog = true;
    sample.window.show();
    const QString updateFailure = QStringLiteral(
        "Fehler: ESOAPHTTPException Der Server http://update.example/updatechecker.php ist nicht "
        "erreichbar");
    // Logged while the window is still hidden, which the next assertion confirms. This is the line
    // that must be missing from the list and present in the file.
    viewerLog().AddMessageFail(updateFailure);
    ASSERT_FALSE(statusWindow.isVisible());

    sample.startButton().click();

    ASSERT_TRUE(statusWindow.isVisible());
    QCoreApplication::processEvents(); // lines reach the list in batches
    const auto* list = statusWindow.findChild<QListWidget*>(QStringLiteral("ListLog"));
    ASSERT_TRUE(list);
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    EXPECT_FALSE(lines.isEmpty());
    // The list is compared by whole lines, while the file is read as one text and searched for the
    // message inside it.
    EXPECT_FALSE(lines.contains(updateFailure));
    QFile messageLog(PathFromExeFolder(config.MessageLogName));
    ASSERT_TRUE(messageLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(messageLog.readAll()).contains(updateFailure));
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(
        statusWindow.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/simulationStatus.png")));
    statusWindow.close();
}

TEST(SimulationRun, ABadFieldChangesNeitherThePlanNorTheSettings) {
    SimulationWindow sample;
    ASSERT_TRUE(sample.loaded);
    TviewerSimTabValues values = sample.tab().Values();
    // The tab holds this field as text, so a value that is no number can be put in and is noticed
    // when the run starts.
    values.calcEarliestExeFactor = "abc";
    sample.tab().SetValues(values);
    const QList<TDateTime> before = OperationStarts(sample.data());
    const double configuredFactor = sample.window.objects().config().simCalcEarliestExeFactor;
    // Answers the error message in place of a user and counts it, so the test can require exactly
    // one.
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_FALSE(sample.window.simulation().RunSimulation(simRunMode::full, false));

    EXPECT_EQ(OperationStarts(sample.data()), before);
    EXPECT_EQ(sample.data().lastSimStart, 0);
    // An empty list shows that the refusal comes before the old orders are cleared: the user keeps
    // the previous results.
    EXPECT_TRUE(sample.results.calls.isEmpty());
    EXPECT_EQ(sample.window.objects().config().simCalcEarliestExeFactor, configuredFactor);
    EXPECT_EQ(dialogs.Questions().size(), 1u);
}

// While a run is under way (its log lines let the window handle events), neither a load nor a
// close nor a second start gets through.
TEST(SimulationRun, ARunUnderWayRefusesLoadCloseAndRestart) {
    SimulationWindow sample;
    ASSERT_TRUE(sample.loaded);
    const int operations = sample.data().Arbeitsgaenge->Count();
    bool tried = false;
    // Declared after the window and the flag that the lambda refers to, so it is destroyed first
    // and the connection ends with it. Lines logged during the window's teardown no longer reach
    // the lambda.
    QObject receiver;
    QObject::connect(&viewerLog(), &Tviewer_log::lineAdded, &receiver, [&] {
        if (tried || !sample.window.session().busy().busy())
            return;
        // Set before the attempts, because they may log lines themselves and would otherwise enter
        // this code again. Lines that arrive while the session is not busy were already passed
        // over above.
        tried = true;
        EXPECT_FALSE(sample.startButton().isEnabled());
        EXPECT_FALSE(sample.window.simulation().RunSimulation(simRunMode::full, true));
        EXPECT_EQ(OpenSamplePlan(sample.window, sample.planFolder), TviewerLoadOutcome::cancelled);
        sample.window.Schlieen1Click();
        EXPECT_FALSE(sample.window.close());
    });

    EXPECT_TRUE(sample.window.simulation().RunSimulation(simRunMode::full, false));

    // Without this check the test would also pass if no line had been logged during the run and
    // nothing had been tried.
    EXPECT_TRUE(tried);
    EXPECT_EQ(sample.data().Arbeitsgaenge->Count(), operations);
    EXPECT_TRUE(sample.startButton().isEnabled());
}

TEST(ScheduleRefresh, OnlyAShiftOfMoreThanAHundredPixelsResetsTheFrames) {
    PlanFixture plan;
    plan.data.minAGStart = Monday;
    plan.data.maxAGEnd = Monday + 20;
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100); // 100 pixels a day
    // Confirms the scale the cases count on: one day is 100 pixels, so 0.01 day is one pixel.
    ASSERT_EQ(chart.DateTimeToX(Monday + 2) - chart.DateTimeToX(Monday + 1), 100);
    struct Case {
        TDateTime newMin, newMax;
        bool reset;
    };
    // The old span runs from Monday to Monday + 10. Moving the start by 1 day is exactly 100
    // pixels and causes no reset; 1.01 days are 101 pixels and do. The start is tried in both
    // directions, and the end alone is enough: Monday + 11.01 resets although the start has not
    // moved.
    const Case cases[] = {
        {Monday + 1, Monday + 10, false},   {Monday + 1.01, Monday + 10, true},
        {Monday - 1.01, Monday + 10, true}, {Monday, Monday + 11, false},
        {Monday, Monday + 11.01, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.newMin - Monday << " " << c.newMax - Monday);
        EXPECT_EQ(NeedsHorizontalReset(chart, Monday, Monday + 10, c.newMin, c.newMax), c.reset);
    }
}

// After a run the resource view's lines are made anew with a progress bar over the resources,
// and a line expanded before is expanded again; the queue view follows.
TEST(ScheduleRefresh, TheResourceViewIsMadeAnewWithItsProgressAndItsExpandedLines) {
    SimulationWindow sample;
    ASSERT_TRUE(sample.loaded);
    TviewerChartRessource& chart = sample.window.viewTabs().resourceChart();
    int expanded = 0;
    // Stops at the count if no line has operations, and the assertion then ends the test before
    // the index is used.
    while (expanded < chart.lines.Count() && chart.lines[expanded]->AGs.IsEmpty())
        ++expanded;
    ASSERT_LT(expanded, chart.lines.Count());
    chart.ExpandLine(expanded, false, TviewerExpandStatus::vesExpanded);
    // Log lines and progress signals go into one list, so their order relative to each other can
    // be checked.
    QStringList journal;
    QObject receiver;
    QObject::connect(&viewerLog(), &Tviewer_log::lineAdded, &receiver,
                     [&](const QString& line) { journal << line; });
    QObject::connect(&viewerLog(), &Tviewer_log::progressShown, &receiver, [&](int maximum) {
        journal << QStringLiteral("progress of %1").arg(maximum);
    });
    QObject::connect(&viewerLog(), &Tviewer_log::progressHidden, &receiver,
                     [&] { journal << QStringLiteral("progress hidden"); });

    ASSERT_TRUE(sample.window.simulation().RunSimulation(simRunMode::full, false));

    // The run logs lines of its own first, so the comparison starts at the rebuild message. A
    // missing message gives -1, and the assertion then prints the whole journal.
    const qsizetype rebuild = journal.indexOf("Ressourcensicht wird neu berechnet...");
    ASSERT_GE(rebuild, 0) << journal.join('\n').toStdString();
    // The progress maximum must equal the number of resources, and the bar must be hidden again
    // before the queue view is announced.
    EXPECT_EQ(
        journal.mid(rebuild, 5),
        QStringList({"Ressourcensicht wird neu berechnet...",
                     QStringLiteral("progress of %1").arg(sample.data().Ressourcen->Count()),
                     "progress hidden", "Warteschlangensicht wird neu berechnet...", "Fertig."}));
    EXPECT_TRUE(chart.lines[expanded]->expanded);
}

TEST(SimulationRun, ArrangingTheFilteredResourcesNeedsAnActiveFilter) {
    SimulationWindow sample;
    ASSERT_TRUE(sample.loaded);
    // No filter is active yet, so the command leaves the result views alone.
    sample.window.simulation().MenuItemArrangeFilteredResourcesClick();
    EXPECT_TRUE(sample.results.calls.isEmpty());

    sample.window.objects().filter().active = true; // matching no resource
    sample.window.simulation().MenuItemArrangeFilteredResourcesClick();
    // An active filter is enough for the refresh, even with no match. ClearSimOrders is missing
    // here, unlike in a full run.
    EXPECT_EQ(sample.results.calls, QStringList({"ResetAnalyses", "ShowSimOrdersByNumber"}));
}

// The line of the moved operation is arranged without the context menu's line (none here)
// becoming it: a later menu command still acts on the menu's own line.
TEST(SimulationRun, PermanentArrangingArrangesTheLineOfTheMovedOperation) {
    SimulationWindow sample;
    ASSERT_TRUE(sample.loaded);
    TConfig& config = sample.window.objects().mutableConfig();
    TviewerViewController& controller = sample.window.viewTabs().resourceFrame().Controller();
    controller.AGwasMoved = true;
    controller.currLineIndex = 0;
    controller.popupLineIndex = -1;
    config.simArrangePermanent = TviewerSimArrangePermanent::vsapAlways;
    // The setting alone is not enough: with vsapAlways but the switch off, nothing is arranged.
    // Turning on the switch is the one change before the second call.
    config.arrangePermanentActive = false;
    EXPECT_FALSE(sample.window.simulation().ArrangePermanentlyAfterMove());

    config.arrangePermanentActive = true;
    EXPECT_TRUE(sample.window.simulation().ArrangePermanentlyAfterMove());
    EXPECT_EQ(controller.popupLineIndex, -1);
    // One resource arranged: the order list stays as it was.
    EXPECT_EQ(sample.results.calls, QStringList({"ResetAnalyses"}));
}

TEST(SimulationRun, TheTabShowsTheStartDateALoadTookFromTheFile) {
    // Builds its own window because SimulationWindow loads the plan in its constructor, before a
    // test could change the settings that this load has to read.
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window({});
    TConfig& config = window.objects().mutableConfig();
    config.simStartDateFromFile = true;
    config.simUseSpecificDate = true;
    ASSERT_EQ(OpenSamplePlan(window, planFolder), TviewerLoadOutcome::loaded);
    // The sample plan's time stamp is 3 March 2025.
    EXPECT_EQ(window.viewTabs().simulationTab().Values().startDate, EncodeDate(2025, 3, 3));
}
