// The shop-floor lights in the main window: shown for the configured sources, started after a
// load, stopped before the plan goes; applied bookings make the queue chart and the customer
// order's net again, re-sort the resource lines and recolour the chart of started operations;
// the load's wait for the first poll shows in the status window. The tests leave pictures of
// the tool-bar panel, the queue chart and the status window.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/settings/config.h"
#include "foundation/widgets/statusWindow.h"
#include "session/erpDatabasePaths.h"
#include "session/mainObjects.h"
#include "session/shopfloor/shopFloorConnection.h"
#include "settings/settingsCommand.h"
#include "support/erpPathsStub.h"
#include "support/logLineCapture.h"
#include "support/manualTimers.h"
#include "support/modalWindow.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menus/panelSymbols.h"
#include "ui/sampleMainWindow.h"
#include "ui/shopfloor/messageWindows.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "ui/views/queueTab.h"
#include "views/chart/chart.h"
#include "views/chart/chartLine.h"
#include "views/chart/chartSort.h"
#include "views/customer/chartCustomerorder.h"
#include "views/queue/chartResQueue.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A polling thread that only records; its first poll never comes. Asked for it, it calls the
// test's hook.
class SilentThread final : public TviewerPollThread {
public:
    SilentThread(QStringList& journal, std::function<void()> firstQueryAsked)
        : journal_(journal), firstQueryAsked_(std::move(firstQueryAsked)) {}
    ~SilentThread() override {
        journal_ << QStringLiteral("stop %1").arg(viewerData->Arbeitsgaenge->Count());
    }
    bool FirstQueryDone() const override {
        if (firstQueryAsked_)
            firstQueryAsked_();
        return false;
    }
    TDateTime LastQueryTime() const override { return 0; }

private:
    QStringList& journal_;
    std::function<void()> firstQueryAsked_;
};

class ThreadPaths final : public TviewerNoERPDatabasePaths, public TviewerPollThreadFactory {
public:
    explicit ThreadPaths(QStringList& journal) : journal(journal) {}
    TviewerPollThreadFactory* PollThreads() override { return this; }

    std::unique_ptr<TviewerPollThread> StartBDEThread(const TConfig&, TDateTime, bool waitFirst,
                                                      TviewerBDEmessageList&,
                                                      TviewerShopFloorReportProc report) override {
        journal << QStringLiteral("start BDE, wait %1").arg(waitFirst);
        bdeReport = std::move(report);
        return std::make_unique<SilentThread>(journal, firstQueryAsked);
    }
    std::unique_ptr<TviewerPollThread> StartMDEThread(const TConfig&, TDateTime,
                                                      TviewerMDEnavMessageList&,
                                                      TviewerShopFloorReportProc) override {
        journal << "start MDE";
        return std::make_unique<SilentThread>(journal, nullptr);
    }
    void ReImportCalendarEntry(TviewerData&, const TConfig&, TviewerDataRessource&) override {}

    QStringList& journal;
    std::function<void()> firstQueryAsked;
    TviewerShopFloorReportProc bdeReport; // of the last operating-data thread started
};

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
        window.objects().mutableConfig().BDEtype = TviewerBDEtype::bdeText;
        window.objects().mutableConfig().IVSmaxWaitFirst = 0; // the first poll is looked for once
        window.objects().mutableConfig().MDEtype = TviewerMDEtype::mdeNavision;
        window.ApplySettings({});
        EXPECT_TRUE(bdeGroup->isVisible());
        EXPECT_TRUE(mdeGroup->isVisible());
        EXPECT_LT(bdeGroup->x(), mdeGroup->x());

        ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))),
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

// With a source chosen and no server the status light turns red: the log and the status line
// say once, in German, what failed and what to set, with the driver's text as the detail. The
// light's hint says so too, the sentence first, wrapped to fit the screen beside the light at
// the window's right edge.
TEST(MainShopFloor, AFailedConnectionSaysOnceWhatFailedAndWhatToSet) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers;
    QStringList journal;
    auto paths = std::make_unique<ThreadPaths>(journal);
    ThreadPaths& threads = *paths;
    Tviewer_main window({}, std::move(paths));
    TConfig& config = window.objects().mutableConfig();
    config.BDEtype = TviewerBDEtype::bdeIVS;
    config.BDEwaitFirstQuery = false;
    config.IVSSQL->ServerName = QStringLiteral("sqlhost");
    window.show();
    ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))),
              TviewerLoadOutcome::loaded);
    ASSERT_TRUE(threads.bdeReport);
    LogLineCapture log;
    const QString driver = QStringLiteral(
        "[unixODBC][FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or "
        "does not exist (sqlhost:1433) [unixODBC][FreeTDS][SQL Server]Unable to connect to data "
        "source [unixODBC][FreeTDS][SQL Server]Login timeout expired");
    TviewerShopFloorReport failed;
    failed.DBstate = TviewerDBConnectState::vdbError;
    failed.ErrorText = driver;

    for (int report = 0; report < 2; ++report) { // the second finds the light red already
        threads.bdeReport(failed);
        QCoreApplication::processEvents();
    }

    const QStringList said = log.lines.filter(driver);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], "Die BDE-Daten konnten nicht vom Server \"sqlhost\" abgefragt werden. "
                       "Bitte prüfen Sie Server, Datenbank und Anmeldung unter Optionen › "
                       "Anbindungen › BDE › Datenbank/Anbindung › IVS / ISGUS. Fehlermeldung: " +
                           driver);
    EXPECT_EQ(window.statusText(), said[0]);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window.setGeometry(screen);
    QCoreApplication::processEvents();
    auto* light = window.findChild<QWidget*>("ShapeBDEstatus");
    ASSERT_TRUE(light);
    QHelpEvent hover(QEvent::ToolTip, light->rect().center(),
                     light->mapToGlobal(light->rect().center()));
    QCoreApplication::sendEvent(light, &hover);
    QLabel* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "qtooltip_label")
            tip = qobject_cast<QLabel*>(widget);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(screen.contains(tip->geometry())) << tip->geometry().x() << " " << tip->width();
    QTextDocument shown;
    shown.setHtml(tip->text());
    const QString sentence = said[0].left(said[0].indexOf(" Fehlermeldung:"));
    EXPECT_EQ(shown.toPlainText(), sentence + "\nFehlermeldung:\n" + driver);
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(
        tip->grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/shopFloorErrorHint.png")));
    QToolTip::hideText();
    EXPECT_TRUE(window.close());
}

// Without a shop-floor link an operation has no bookings to show: the planner is told why
// instead of an empty list.
TEST(MainShopFloor, TheBookingsOfAnOperationWithoutALinkSayThatNoneIsSetUp) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers;
    QStringList journal;
    Tviewer_main window({}, std::make_unique<ThreadPaths>(journal));
    window.show();
    ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))),
              TviewerLoadOutcome::loaded);
    ASSERT_TRUE(PopupOnFirstResourceBar(window));
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    WhenModalOpens<Tviewer_listBDEmessages> list(
        [](Tviewer_listBDEmessages& shown) { shown.reject(); });

    window.commandRunner().Run("MenuItemResShowBDE");

    EXPECT_FALSE(list.opened());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Es ist keine BDE-Anbindung eingerichtet, daher liegen keine BDE-Meldungen vor. "
              "Eine Anbindung wählen Sie unter Optionen › Anbindungen › BDE.");
    window.externalLinks().popupObjects().SetPopupFrame(nullptr);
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
    window.objects().mutableConfig().BDEtype = TviewerBDEtype::bdeText;
    window.objects().mutableConfig().IVSmaxWaitFirst = 0;
    window.resize(1200, 800);
    window.show();
    ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))),
              TviewerLoadOutcome::loaded);
    Tviewer_Anzeige_generic* frame = window.viewTabs().currentViewFrame();
    ASSERT_TRUE(frame && frame->Chart());
    TviewerChart& chart = *frame->Chart();
    chart.colorMode = 7; // started red, interrupted yellow, the others green
    chart.SetAGColor();
    TviewerDataAG* operation = FirstDrawnOperation(chart);
    ASSERT_TRUE(operation);
    ASSERT_LE(operation->TimingExtras().Angestempelt, 0);
    const TColor notStarted = operation->color;
    operation->SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt,
                              46000.5); // as a booking stamps it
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

// The original keys of the orders the chart has lines for.
QStringList OrderLines(const TviewerChart& chart) {
    QStringList keys;
    for (const TviewerChartLine* line : chart.lines)
        if (const auto* process = static_cast<const TviewerChartLineOrder*>(line)->OrigProc())
            keys << process->originalID;
    return keys;
}

// The queue chart's bars as (drawn, with their queue entry gone).
std::pair<int, int> QueueBars(const TviewerChart& chart) {
    std::pair<int, int> bars;
    for (const TviewerChartLine* line : chart.lines)
        for (const TviewerChartAG* bar : line->AGs)
            ++(static_cast<const TviewerChartAGResQueue*>(bar)->origQueueAG ? bars.first
                                                                            : bars.second);
    return bars;
}

// Bookings build the queues anew and take finished operations with their requirement links out
// of the plan: the queue chart and the net below the customer order shown are made again.
TEST(MainShopFloor, AppliedBookingsMakeTheQueueChartAndTheCustomerOrdersNetAgain) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers;
    QStringList journal;
    Tviewer_main window({}, std::make_unique<ThreadPaths>(journal));
    TConfig& config = window.objects().mutableConfig();
    config.BDEtype = TviewerBDEtype::bdeText;
    config.IVSmaxWaitFirst = 0;
    config.moduleCustomerOrders = true;
    config.AlwaysUpdateQueues = false; // the queue tab shows the chart it has
    window.resize(1200, 800);
    window.show();
    ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))),
              TviewerLoadOutcome::loaded);
    TviewerViewTabs& tabs = window.viewTabs();

    // The customer order 130001's first line is made from order (1,4,1), whose assembly
    // operation (1,4,2) takes the housing and shafts of four sub-orders.
    TviewerCustomerTab& customer = tabs.customerTab();
    tabs.ShowPage(&customer);
    int lineIndex = -1;
    for (int i = 0; i < customer.chart().lines.Count(); ++i)
        if (const TviewerDataKundenAuftrag* order =
                static_cast<TviewerChartLineCustomerorder*>(customer.chart().lines[i])
                    ->CustomerOrder();
            order && order->originalID == "(1,3,2)")
            lineIndex = i;
    ASSERT_GE(lineIndex, 0);
    customer.ClickLine(lineIndex);
    const QStringList subOrders{"(2,4,1)", "(3,4,1)", "(4,4,1)", "(5,4,1)"};
    for (const QString& key : subOrders)
        ASSERT_TRUE(OrderLines(customer.subChart()).contains(key)) << key.toStdString();

    TviewerQueueTab& queues = tabs.chartTabs().queueTab();
    tabs.ShowPage(&queues);
    ASSERT_GT(QueueBars(queues.chart()).first, 0);

    // Every operation of (1,4,1) finished: the requirements leave with the last one.
    {
        TviewerBDEmessageList& messages =
            static_cast<TviewerBDEconnection*>(window.objects().bdeWorker())->Messages();
        TviewerMessageGuard guard(messages.Lock());
        for (const char* operation : {"(1,4,2)", "(2,4,2)", "(3,4,2)"}) {
            auto message = std::make_unique<TviewerBDEmessage>();
            message->AGoriginalID = QString::fromLatin1(operation);
            message->BookingDate = 45719.5;
            message->Flags = BDEflagsFromText(u"F");
            messages.Add(std::move(message));
        }
    }
    window.commandRunner().Run("ShapeBDEdata");

    const std::pair<int, int> bars = QueueBars(queues.chart());
    EXPECT_GT(bars.first, 0);
    EXPECT_EQ(bars.second, 0);
    EXPECT_EQ(customer.subChart().customerOrder->originalID, "(1,3,2)");
    const QStringList lines = OrderLines(customer.subChart());
    EXPECT_TRUE(lines.contains("(1,4,1)"));
    for (const QString& key : subOrders)
        EXPECT_FALSE(lines.contains(key)) << key.toStdString();
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(queues.frame().grab().save(
        QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/queuesAfterBookings.png")));
    EXPECT_TRUE(window.close());
}

// The load's wait for the first poll shows in the status window, which offers "Abbrechen"; a
// cancelled wait leaves the thread polling, and the status window goes with the load, giving
// the main window back.
TEST(MainShopFloor, TheStatusWindowShowsTheWaitForTheFirstPollAndItsAbbrechenEndsIt) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers;
    QStringList journal;
    TviewerStatusWindow statusWindow(viewerLog());
    auto paths = std::make_unique<ThreadPaths>(journal);
    ThreadPaths& threads = *paths;
    Tviewer_main window({}, std::move(paths));
    window.objects().mutableConfig().BDEtype = TviewerBDEtype::bdeText;
    window.resize(1200, 800);
    window.show();
    int asks = 0;
    threads.firstQueryAsked = [&] {
        if (++asks > 1)
            return;
        auto* cancel = statusWindow.findChild<QPushButton*>("ButtonCancel");
        ASSERT_TRUE(cancel);
        EXPECT_TRUE(statusWindow.isVisible());
        EXPECT_TRUE(cancel->isVisible());
        EXPECT_FALSE(window.isEnabled());
        QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
        EXPECT_TRUE(statusWindow.grab().save(
            QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/bdeFirstQueryWait.png")));
        cancel->click();
    };
    TviewerOpenDataSetArgs args = SilentOpenArgs(CopySamplePlan(planFolder));
    args.silent = false;
    ASSERT_EQ(window.OpenDataSet(args), TviewerLoadOutcome::loaded);
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(window.objects().bdeWorker()->Running());
    EXPECT_FALSE(statusWindow.isVisible());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.close());
}

} // namespace
