// The shop-floor lights in the main window: shown for the configured sources, started after a
// load, stopped before the plan goes; applied bookings re-sort the resource lines and recolour
// the chart of started operations; the window leaves a picture of its tool-bar panel.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "foundation/settings/config.h"
#include "session/erpDatabasePaths.h"
#include "session/mainObjects.h"
#include "session/shopfloor/shopFloorConnection.h"
#include "settings/settingsCommand.h"
#include "support/manualTimers.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/viewTabs.h"
#include "ui/menus/panelSymbols.h"
#include "views/chart.h"
#include "views/chartLine.h"
#include "views/chartSort.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QDir>
#include <QGroupBox>
#include <gtest/gtest.h>

namespace {

// A polling thread that only records; its first poll never comes.
class SilentThread final : public TviewerPollThread {
public:
    explicit SilentThread(QStringList& journal) : journal_(journal) {}
    ~SilentThread() override {
        journal_ << QStringLiteral("stop %1").arg(viewerData->Arbeitsgaenge->Count());
    }
    bool WaitFirstQuery(int) override { return false; }
    TDateTime LastQueryTime() const override { return 0; }

private:
    QStringList& journal_;
};

class ThreadPaths final : public TviewerERPDatabasePaths, public TviewerPollThreadFactory {
public:
    explicit ThreadPaths(QStringList& journal) : journal(journal) {}

    bool ImportIVS(TviewerData&, const TConfig&, int, const QString&) override { return false; }
    void ImportNavision(TviewerData&, TConfig&, const TviewerNavImportRequest&) override {}
    TviewerERPExportResult ExportIVS(TviewerData&, const TConfig&) override { return {}; }
    TviewerERPExportResult ExportNavision(TviewerData&, const TConfig&,
                                          const TviewerNavExportRequest&) override {
        return {};
    }
    TviewerPollThreadFactory* PollThreads() override { return this; }

    std::unique_ptr<TviewerPollThread> StartBDEThread(const TConfig&, TDateTime, bool waitFirst,
                                                      TviewerBDEmessageList&,
                                                      TviewerShopFloorReportProc) override {
        journal << QStringLiteral("start BDE, wait %1").arg(waitFirst);
        return std::make_unique<SilentThread>(journal);
    }
    std::unique_ptr<TviewerPollThread> StartMDEThread(const TConfig&, TDateTime,
                                                      TviewerMDEnavMessageList&,
                                                      TviewerShopFloorReportProc) override {
        journal << "start MDE";
        return std::make_unique<SilentThread>(journal);
    }
    void ReImportCalendarEntry(TviewerData&, TConfig&, TviewerDataRessource&) override {}

    QStringList& journal;
};

TviewerOpenDataSetArgs PlanArgs(const QString& file) {
    TviewerOpenDataSetArgs args;
    args.fileName = file;
    args.silent = true;
    return args;
}

TEST(MainShopFloor, TheLightsShowForTheSourcesAndTheThreadRunsWithThePlan) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    QStringList journal;
    int operations = 0;
    {
        Tviewer_main window({}, std::make_unique<ThreadPaths>(journal));
        auto* bdeGroup = window.findChild<QGroupBox*>("GroupBDEstate");
        auto* mdeGroup = window.findChild<QGroupBox*>("GroupMDEstate");
        ASSERT_TRUE(bdeGroup && mdeGroup);
        window.resize(1200, 800);
        window.show();
        EXPECT_FALSE(bdeGroup->isVisible()); // no source by default
        window.objects().config().BDEtype = TviewerBDEtype::bdeText;
        window.objects().config().MDEtype = TviewerMDEtype::mdeNavision;
        window.ApplySettings({});
        EXPECT_TRUE(bdeGroup->isVisible());
        EXPECT_TRUE(mdeGroup->isVisible());
        EXPECT_LT(bdeGroup->x(), mdeGroup->x());

        ASSERT_EQ(window.OpenDataSet(PlanArgs(CopySamplePlan(planFolder))),
                  TviewerLoadOutcome::loaded);
        // The machine data need NAV as the ERP: only the operating data start.
        EXPECT_EQ(journal, QStringList{"start BDE, wait 1"});
        // Started and waiting for its first report: the status light is yellow.
        auto* light = window.findChild<QWidget*>("ShapeBDEstatus");
        ASSERT_TRUE(light);
        const QImage panel = window.panelSymbols().grab().toImage();
        EXPECT_EQ(QColor(panel.pixel(light->mapTo(&window.panelSymbols(), light->rect().center()))),
                  QColor(Qt::yellow));
        QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
        EXPECT_TRUE(panel.save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/mainShopFloorLights.png")));
        operations = viewerData->Arbeitsgaenge->Count();
        journal.clear();
        EXPECT_TRUE(window.close());
    }
    // Stopped while the plan was still there.
    EXPECT_EQ(journal, QStringList{QStringLiteral("stop %1").arg(operations)});
}

// The first operation the chart draws.
TviewerDataAG* FirstDrawnOperation(const TviewerChart& chart) {
    for (const TviewerChartLine* line : chart.lines)
        for (const TviewerChartAG* bar : line->AGs)
            if (bar->origAG)
                return bar->origAG;
    return nullptr;
}

TEST(MainShopFloor, AppliedBookingsReSortTheResourceLinesAndRecolourStartedOperations) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers;
    QStringList journal;
    Tviewer_main window({}, std::make_unique<ThreadPaths>(journal));
    window.objects().config().BDEtype = TviewerBDEtype::bdeText;
    window.resize(1200, 800);
    window.show();
    ASSERT_EQ(window.OpenDataSet(PlanArgs(CopySamplePlan(planFolder))), TviewerLoadOutcome::loaded);
    Tviewer_Anzeige_generic* frame = window.viewTabs().currentViewFrame();
    ASSERT_TRUE(frame && frame->Chart());
    TviewerChart& chart = *frame->Chart();
    chart.colorMode = 7; // started red, interrupted yellow, the others green
    chart.SetAGColor();
    TviewerDataAG* operation = FirstDrawnOperation(chart);
    ASSERT_TRUE(operation);
    ASSERT_LE(operation->Angestempelt, 0);
    const TColor notStarted = operation->color;
    operation->Angestempelt = 46000.5; // as a booking stamps it
    // Bars out of their lanes' order, as after a booking moved operations.
    TviewerChartRessource& resources = window.viewTabs().resourceChart();
    const auto byLane = [](const TviewerChartAG* a, const TviewerChartAG* b) {
        return CompareBarsByVirtualRow(a, b);
    };
    const auto sortedByLane = [&] {
        for (const TviewerChartLine* line : resources.lines)
            for (int i = 1; i < line->AGs.Count(); ++i)
                if (byLane(line->AGs[i - 1], line->AGs[i]) > 0)
                    return false;
        return true;
    };
    for (TviewerChartLine* line : resources.lines)
        line->AGs.Sort(
            [&](const TviewerChartAG* a, const TviewerChartAG* b) { return byLane(b, a); });
    ASSERT_FALSE(sortedByLane());

    window.commandRunner().Run("ShapeBDEdata");
    EXPECT_NE(operation->color, notStarted);
    EXPECT_TRUE(sortedByLane());
    EXPECT_TRUE(window.close());
}

} // namespace
