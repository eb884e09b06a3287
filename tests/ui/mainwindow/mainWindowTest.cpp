#include "data/data.h"
#include "data/loadedPlan.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyText.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "session/mainObjects.h"
#include "session/runs/simRunSettings.h"
#include "sim/sim.h"
#include "support/fixedClock.h"
#include "support/manualTimers.h"
#include "support/modalWindow.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "support/views/recordingPaintDevice.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/sampleMainWindow.h"
#include "ui/simulation/simulationTab.h"
#include "ui/views/capacityTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "ui/views/queueTab.h"
#include "views/balloonHint.h"
#include "views/chart/chartAG.h"
#include "views/chart/chartLine.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {
int ListedResources(const Tviewer_main& window) {
    return window.viewTabs().resourceChart().lines.Count();
}

struct TitleColumnHead {
    QString caption;
    int width = 0;
};

template <class Columns> std::vector<TitleColumnHead> TitleColumnHeads(const Columns& columns) {
    std::vector<TitleColumnHead> heads;
    for (int i = 0; i < columns.Count(); ++i)
        heads.push_back({TitleColumnCaption(columns.Items(i)), columns.Items(i).width});
    return heads;
}

// Paints the chart's title head as its bitmap is painted and checks that every column's head
// shows its whole caption, each line within the cell and the head, and every cell within the
// title column.
void ExpectWholeCaptionsInTheHead(TviewerChart& chart, const std::vector<TitleColumnHead>& heads) {
    RecordingPaintDevice device(chart.InfoWidth(), chart.HeadHeight());
    QPainter painter(&device);
    painter.translate(0, chart.HeadRaise());
    chart.PaintInfoHead(painter, -1);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.end();
    std::map<qreal, QStringList> linesByCell; // by the left of the cell's text
    for (const PaintCall& text : device.Calls(PaintCall::Kind::Text)) {
        EXPECT_GE(text.rect.y() - metrics.ascent(), 0) << text.text.toStdString();
        linesByCell[text.rect.x()] << text.text;
    }
    ASSERT_EQ(linesByCell.size(), heads.size());
    auto cell = linesByCell.begin();
    for (const TitleColumnHead& head : heads) {
        SCOPED_TRACE(head.caption.toStdString());
        EXPECT_EQ(cell->second.join(QString()).remove(' '), QString(head.caption).remove(' '));
        for (const QString& line : cell->second)
            EXPECT_LE(metrics.horizontalAdvance(line), head.width - 2 * headCellInset)
                << line.toStdString();
        EXPECT_LE(cell->first - headCellInset + head.width, chart.InfoWidth());
        ++cell;
    }
}

// Rests the mouse, by a real move event, on the middle of the line of the first bar of an order
// that the resource view shows; the bar the frame then has under the mouse, nullptr when none.
const TviewerChartAG* HoverAnOrdersBar(Tviewer_Anzeige_generic& frame) {
    const TviewerChart& chart = *frame.Chart();
    const TviewerViewController& view = frame.Controller();
    QWidget* area = frame.PaintMain();
    for (int i = 0; i < chart.lines.Count(); ++i) {
        const TviewerChartLine& line = *chart.lines[i];
        for (int j = 0; const TviewerChartAG* bar = line.ShownAG(j); ++j) {
            const QPoint at((bar->StartX + bar->StopX) / 2 - view.horiz.position,
                            line.StartY + line.GetOneLineHeight() / 2 - view.vert.position);
            if (!bar->origAG || !bar->origAG->Auftrag() || !area->rect().contains(at))
                continue;
            QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(area, &move);
            if (const TviewerChartAG* under = view.BarUnderMouse(); under && under->origAG)
                return under;
        }
    }
    return nullptr;
}
} // namespace

TEST(MainWindow, LoadUnloadLoadAndCloseKeepTheWorkersAheadOfTheData) {
    TestProgramFolder program;
    TempFolder planFolder;
    QStringList journal;
    int operations = 0;
    {
        Tviewer_main window({});
        window.objects().BindWorkers(std::make_unique<RecordingWorker>("BDE", journal, false),
                                     nullptr);
        ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))),
                  TviewerLoadOutcome::loaded);
        operations = viewerData->Arbeitsgaenge->Count();
        EXPECT_GT(ListedResources(window), 0);

        journal.clear();
        window.Schlieen1Click();
        // Stopped and emptied while the plan was still there, then the plan went.
        EXPECT_EQ(journal, QStringList({QStringLiteral("BDE stop %1").arg(operations),
                                        QStringLiteral("BDE clear %1").arg(operations)}));
        EXPECT_EQ(viewerData->Arbeitsgaenge->Count(), 0);
        EXPECT_EQ(ListedResources(window), 0);
        EXPECT_EQ(window.statusText(), "Die Daten wurden aus dem Speicher entfernt.");
        window.Schlieen1Click(); // with no data: harmless

        ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))),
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

// What a plan brings (its INIT and simulation-administration data, its sort options, its time
// stamp) stays with the plan: loading and closing it leaves the settings file as it was, and a
// save of the settings afterwards writes the very same bytes.
TEST(MainWindow, LoadingAndClosingAPlanLeavesTheSettingsFileAsItWas) {
    TestProgramFolder program;
    TempFolder planFolder;
    const QString plan = CopySamplePlan(planFolder);
    planFolder.WriteFile(QStringLiteral("INIT.") + sampleTimestamp,
                         "AP3.12#41707#Werk#ABASDDE#/abas/bin/###de###########Zeigen#Bearbeiten");
    planFolder.WriteFile(QStringLiteral("SADDATEN.") + sampleTimestamp,
                         "0#1#20250304070000#0#1#0#0#1");
    Tviewer_main window({});
    TConfig& config = window.objects().mutableConfig();
    config.Std30UseSAD = TviewerABSIMETusage::vauAlways;
    config.simStartDateFromFile = true;
    config.simUseSpecificDate = true;
    config.Std30SortOrderAG = TviewerSortAGImport::vsaPosNr;
    config.SaveToFile();
    const QByteArray before = program.folder.ReadFile(QStringLiteral("vorlix_viewer.ini"));
    ASSERT_FALSE(before.isEmpty());

    ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(plan)), TviewerLoadOutcome::loaded);
    // The plan's values count while it is loaded.
    const TviewerPlanSettings& brought = window.objects().data().planSettings;
    ASSERT_TRUE(brought.abasInstallation && brought.simAdministration);
    EXPECT_EQ(LoadedERPCallSettings(config).erp, TviewerERPType::erpAbas);
    EXPECT_EQ(LoadedAbasClientCall().mandant, "Werk");
    EXPECT_EQ(brought.orderSortAGs, TviewerSortAGImport::vsaPosNr);
    const TviewerSimTabValues tab = window.viewTabs().simulationTab().Values();
    EXPECT_FALSE(tab.startNow);
    EXPECT_EQ(tab.PAUFprio, "1000");

    window.Schlieen1Click();
    EXPECT_FALSE(window.objects().data().planSettings.simAdministration);
    EXPECT_EQ(program.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")), before);
    config.SaveToFile();
    EXPECT_EQ(program.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")), before);
}

TEST(MainWindow, ShowsTheSamplePlanAndLeavesAPictureOfItself) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window({});
    window.resize(1200, 800);
    window.show();
    window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder)));
    EXPECT_TRUE(window.statusText().startsWith("Daten gelesen. "));

    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/mainWindow.png")));
}

// The main window of a program folder that holds the settings a new installation starts with.
struct NewInstallationWindow {
    // Shows the window and opens a copy of the sample plan; whether both were.
    bool ShowWithTheSamplePlan() {
        window.show();
        return settingsCopied && window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))) ==
                                     TviewerLoadOutcome::loaded;
    }
    // The same at the window's first size, laid out.
    bool ShowAtTheFirstSizeWithTheSamplePlan() {
        window.resize(1200, 800);
        const bool shown = ShowWithTheSamplePlan();
        QCoreApplication::processEvents();
        return shown;
    }

    TestProgramFolder program;
    // Before the window, which reads the settings when it is made.
    const bool settingsCopied =
        QFile::copy(QStringLiteral(VIEWER_NEW_INSTALLATION_SETTINGS), program.SettingsFile());
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window{QStringList{}};
};

TEST(MainWindow, ANewInstallationShowsTheOrderInTheBarsAndStartAndEndInTheInformationArea) {
    NewInstallationWindow installation;
    Tviewer_main& window = installation.window;
    ASSERT_TRUE(installation.ShowAtTheFirstSizeWithTheSamplePlan());

    // The widest bar of the page writes its order's number into itself.
    Tviewer_Anzeige_generic& frame = window.viewTabs().resourceFrame();
    TviewerChart& chart = *frame.Chart();
    TviewerChartAG* widest = nullptr;
    for (int i = 0; i < chart.lines.Count(); ++i)
        for (int j = 0; TviewerChartAG* bar = chart.lines[i]->ShownAG(j); ++j)
            if (bar->origAG && bar->origAG->Auftrag() && bar->StartX >= chart.startX &&
                (!widest || bar->StopX - bar->StartX > widest->StopX - widest->StartX))
                widest = bar;
    ASSERT_TRUE(widest);
    RecordingPaintDevice device;
    QPainter painter(&device);
    widest->DrawAG(painter, widest->StartY, {.ownerHeight = widest->owner->GetLineHeight()});
    painter.end();
    QStringList written;
    for (const PaintCall& call : device.Calls(PaintCall::Kind::Text))
        written << call.text;
    EXPECT_TRUE(written.contains(widest->origAG->Auftrag()->Nummer))
        << written.join(" | ").toStdString();

    // The information area shows start and end of the bar under the mouse.
    frame.ShowInfo(widest);
    const QStringList info = frame.InfoTexts();
    const TviewerDataAG& ag = *widest->origAG;
    const TFormatSettings& format = DisplayFormatSettings();
    EXPECT_TRUE(info.contains(
        PropertyTimeText(TviewerExportTimeMode::vetmReadableString, ag.StartIst, format)));
    EXPECT_TRUE(info.contains(
        PropertyTimeText(TviewerExportTimeMode::vetmReadableString, ag.resultEndTime, format)));
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/newInstallation.png")));
}

// After the sample plan was closed, "Öffnen..." of a new installation shows the sample's folder
// beside the program with the sample's format chosen, and the type box shows the texts of the
// types whole.
TEST(MainWindow, ANewInstallationOpensTheSampleFolderWithTheSampleFormat) {
    NewInstallationWindow installation;
    Tviewer_main& window = installation.window;
    const TempFolder& programFolder = installation.program.folder;
    ASSERT_TRUE(QDir(programFolder.Path()).mkdir(QStringLiteral("samples")));
    programFolder.WriteFile(QStringLiteral("samples/AGDATEN.") + sampleTimestamp, {});
    ASSERT_TRUE(installation.ShowAtTheFirstSizeWithTheSamplePlan());
    window.Schlieen1Click();

    QString folder;
    QString type;
    QStringList cutTypes;
    const WhenModalOpens<QFileDialog> open([&](QFileDialog& dialog) {
        folder = dialog.directory().absolutePath();
        type = dialog.selectedNameFilter();
        const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        QStyleOptionComboBox option;
        option.initFrom(types);
        const int room =
            types->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, types)
                .width();
        for (int i = 0; i < types->count(); ++i)
            if (types->fontMetrics().horizontalAdvance(types->itemText(i)) > room)
                cutTypes << types->itemText(i);
        QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/openDialog.png")));
        dialog.reject();
    });
    window.Importieren1Click();
    ASSERT_TRUE(open.opened());
    EXPECT_EQ(folder, programFolder.FilePath(QStringLiteral("samples")));
    EXPECT_TRUE(type.startsWith(QStringLiteral("Standard-Schnittstelle 3.x (AGDATEN.")))
        << type.toStdString();
    EXPECT_TRUE(cutTypes.isEmpty()) << cutTypes.join(QStringLiteral(" | ")).toStdString();
}

// The title columns of a new installation hold their captions, the long ones wrapped, on every
// tab with title columns, while the Gantt area keeps two thirds of the window.
TEST(MainWindow, ANewInstallationShowsTheTitleColumnsCaptionsWholeBesideARoomyGanttArea) {
    NewInstallationWindow installation;
    Tviewer_main& window = installation.window;
    window.resize(1280, 800);
    ASSERT_TRUE(installation.ShowWithTheSamplePlan());
    const TConfig& config = window.objects().config();
    TviewerViewTabs& tabs = window.viewTabs();
    TviewerChartTabs& chartTabs = tabs.chartTabs();
    struct Tab {
        const char* picture;
        QWidget* page;
        Tviewer_Anzeige_generic* frame;
    };
    for (const Tab& tab : {
             Tab{"resourceTab", &tabs.resourceFrame(), &tabs.resourceFrame()},
             Tab{"orderTab", &tabs.orderFrame(), &tabs.orderFrame()},
             Tab{"queueTab", &chartTabs.queueTab(), &chartTabs.queueTab().frame()},
             Tab{"capacityTab", &chartTabs.capacityTab(), &chartTabs.capacityTab().frame()},
             Tab{"customerTab", &tabs.customerTab(), &tabs.customerTab().frame()},
         }) {
        SCOPED_TRACE(tab.picture);
        if (const int index = tabs.indexOf(tab.page); index >= 0)
            tabs.setTabVisible(index, true);
        tabs.ShowPage(tab.page);
        // Laid out and drawn at once, not when the frame's resize timer fires.
        window.layout()->activate();
        tab.frame->ProcessResize(true);
        TviewerChart& chart = *tab.frame->Chart();
        ASSERT_GT(chart.lines.Count(), 0);
        ExpectWholeCaptionsInTheHead(chart, chart.IsOrderChart()
                                                ? TitleColumnHeads(*config.orderTitleElems)
                                                : TitleColumnHeads(*config.resourceTitleElems));
        EXPECT_GE(3 * tab.frame->PaintMain()->width(), 2 * window.width());
        QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
        EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/newInstallation_") +
                                       tab.picture + QStringLiteral(".png")));
    }
}

// What a planner sees hovering a bar on a new installation: every entry of the information panel,
// caption and value, whole inside the panel, at the window's first size and at a wide one.
TEST(MainWindow, ANewInstallationShowsEveryInformationEntryInsideThePanel) {
    NewInstallationWindow installation;
    Tviewer_main& window = installation.window;
    ASSERT_TRUE(installation.ShowWithTheSamplePlan());
    Tviewer_Anzeige_generic& frame = window.viewTabs().resourceFrame();
    const auto* panel = frame.findChild<QGroupBox*>(QStringLiteral("GroupInformation"));
    ASSERT_NE(panel, nullptr);
    const int entries = window.objects().config().infoInfos->Count();
    ASSERT_EQ(entries, 12);

    for (const int width : {window.width(), 1590}) {
        SCOPED_TRACE(width);
        window.resize(width, window.height());
        QCoreApplication::processEvents();
        const TviewerChartAG* hovered = HoverAnOrdersBar(frame);
        ASSERT_NE(hovered, nullptr);

        const QList<QLabel*> labels = panel->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2 * entries); // a caption and a value each
        int values = 0;
        for (const QLabel* label : labels) {
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_TRUE(label->isVisible());
            EXPECT_TRUE(panel->contentsRect().contains(label->geometry()))
                << "at " << label->x() << " to " << label->geometry().right() << " of "
                << panel->contentsRect().right();
            if (label->font().bold() && !label->text().isEmpty())
                ++values;
        }
        EXPECT_GE(values, entries - 1) << "the sample's orders are used by none but some";
    }
    window.resize(1200, 800);
    QCoreApplication::processEvents();
    frame.ProcessResize(true); // the chart follows the size at once, not when its timer fires
    HoverAnOrdersBar(frame);
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(
        QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/newInstallation_information.png")));
}

// At the window's first size an article's long name is wider than its share of the information
// panel: it shows cut with "…", and whole in its tooltip; a value that fits shows as it is.
TEST(MainWindow, AValueWiderThanItsShareOfTheInformationPanelShowsCutAndWholeInItsTooltip) {
    NewInstallationWindow installation;
    Tviewer_main& window = installation.window;
    ASSERT_TRUE(installation.ShowAtTheFirstSizeWithTheSamplePlan());
    Tviewer_Anzeige_generic& frame = window.viewTabs().resourceFrame();
    // A bar of an order of the item with the longest name.
    const TviewerChartAG* longest = nullptr;
    const auto itemName = [](const TviewerChartAG* bar) {
        const TviewerDataAuftrag* order = bar->origAG ? bar->origAG->Auftrag() : nullptr;
        return order && order->Artikel ? order->Artikel->name : QString();
    };
    for (const TviewerChartLine* line : frame.Chart()->lines)
        for (const TviewerChartAG* bar : line->AGs)
            if (!longest || itemName(bar).size() > itemName(longest).size())
                longest = bar;
    ASSERT_TRUE(longest);
    const QString name = itemName(longest);

    frame.ShowInfo(longest);

    auto* panel = frame.findChild<QGroupBox*>(QStringLiteral("GroupInformation"));
    ASSERT_NE(panel, nullptr);
    const QLabel* value = nullptr;
    int whole = 0;
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->toolTip() == name)
            value = label;
        else if (label->font().bold() && !label->text().isEmpty() && label->toolTip().isEmpty())
            ++whole;
    }
    ASSERT_NE(value, nullptr) << name.toStdString() << " has no tooltip";
    EXPECT_TRUE(value->text().endsWith(u'…')) << value->text().toStdString();
    EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->width());
    EXPECT_GT(whole, 0);
    EXPECT_TRUE(frame.InfoTexts().contains(name));
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(panel->grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/informationCut.png")));
}

TEST(MainWindow, ALoadShowsTheFirstTabAndTheWarningsTabRefillsWhenShown) {
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window({});
    TviewerViewTabs& tabs = window.viewTabs();
    auto* warnings = window.findChild<QTreeWidget*>("ListMemLog");
    const int warningsTab = tabs.indexOf(warnings->parentWidget());
    tabs.setCurrentIndex(warningsTab);
    EXPECT_EQ(warnings->topLevelItemCount(), 0);

    window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder)));
    EXPECT_EQ(tabs.currentIndex(), 0);

    viewerLog().AddMessageWarn("eine Warnung", TviewerLogComponent::vlcSim);
    const int count = window.objects().viewerMemLogList().Count();
    tabs.setCurrentIndex(warningsTab);
    ASSERT_EQ(warnings->topLevelItemCount(), count);
    const QTreeWidgetItem* last = warnings->topLevelItem(count - 1);
    EXPECT_EQ(last->text(0), QString::number(count));
    EXPECT_EQ(last->text(3), "eine Warnung");
}

TEST(MainWindow, TheOrderTabShowsEveryProductionOrderUntilThePlanCloses) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window({});
    window.resize(1200, 800);
    window.show();
    ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))),
              TviewerLoadOutcome::loaded);
    TviewerViewTabs& tabs = window.viewTabs();
    tabs.ShowPage(&tabs.orderFrame());

    for (const TviewerDataAuftrag* order : *viewerData->Auftraege)
        EXPECT_GE(tabs.orderChart().GetLineIndexByOrigProc(order), 0);
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/orderTab.png")));
    window.Schlieen1Click();
    EXPECT_EQ(tabs.orderChart().lines.Count(), 0);
}

TEST(MainWindow, ShowingTheWindowArmsTheStartStepWithoutItsActivation) {
    TestProgramFolder program;
    Tviewer_main window({});
    // Shown without a window manager, the window may never become active.
    QShowEvent shown;
    QCoreApplication::sendEvent(&window, &shown);
    EXPECT_FALSE(window.isActiveWindow());
    EXPECT_FALSE(window.firstRun());
}

TEST(MainWindow, TheFirstActivationRunsOnce) {
    TestProgramFolder program;
    Tviewer_main window({});
    window.FormActivate();
    EXPECT_FALSE(window.firstRun());
    window.SetStatusPanel(2, QString());
    window.FormActivate();
    EXPECT_TRUE(window.statusPanelText(2).isEmpty());
}

TEST(MainWindow, CtrlRAndCtrlBScheduleOnlyALoadedPlan) {
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window({});
    QAction* simulate = window.CommandAction("ShortCutRunSim");
    QAction* backward = window.CommandAction("MenuItemRunBackSched");
    EXPECT_EQ(simulate->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(backward->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));

    simulate->trigger();
    backward->trigger();
    EXPECT_EQ(viewerData->lastSimStart, 0);
    EXPECT_FALSE(viewerData->backwardMode);

    window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder)));
    const int resources = ListedResources(window);
    simulate->trigger();
    EXPECT_NE(viewerData->lastSimStart, 0);
    EXPECT_EQ(window.statusText(), "Simulation beendet.");
    backward->trigger();
    EXPECT_TRUE(viewerData->backwardMode); // the whole plan was scheduled backward
    EXPECT_EQ(ListedResources(window), resources);
    EXPECT_EQ(window.statusText(), "Rückwärtsterminierung beendet.");
}

TEST(MainWindow, UnexportedChangesAreNotDiscardedWithoutAskingExceptInABatchRun) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window({});
    window.show();
    ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))),
              TviewerLoadOutcome::loaded);
    EXPECT_FALSE(window.session().unexportedChanges());
    ASSERT_TRUE(window.simulation().RunSimulation(0, true));
    ASSERT_TRUE(window.session().unexportedChanges());
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrNo);
        window.Schlieen1Click();
        EXPECT_GT(viewerData->Arbeitsgaenge->Count(), 0) << "the plan stays";
        dialogs.AnswerMessageDlg(TModalResult::mrNo);
        EXPECT_FALSE(window.close());
        ASSERT_EQ(dialogs.Questions().size(), 2u);
        EXPECT_TRUE(dialogs.Questions()[0].text.endsWith("die Änderungen wirklich verwerfen?"));
        EXPECT_TRUE(dialogs.Questions()[1].text.endsWith("Wollen Sie wirklich beenden?"));
        EXPECT_TRUE(window.isVisible());
    }
    {
        ScriptedDialogs dialogs;
        window.ForceClose(); // how a batch run ends: nothing is asked
        EXPECT_TRUE(dialogs.Questions().empty());
        EXPECT_FALSE(window.isVisible());
    }
}

// A command that changes what the export writes back counts as much as a run or a drag: the
// close question asks until an export has written it.
TEST(MainWindow, ACommandThatChangesThePlanCountsForTheCloseQuestionUntilExported) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    window.show();
    window.objects().mutableConfig().exportDirName =
        sample.planFolder.Path() + QStringLiteral("/export");
    const TviewerDataAG* operation = PopupOnFirstResourceBar(window);
    ASSERT_TRUE(operation);

    ASSERT_EQ(window.commandRunner().Run(QStringLiteral("MenuItemResFixAG")),
              TviewerCommandOutcome::done);
    ASSERT_TRUE(operation->Fixiert);

    EXPECT_TRUE(window.session().unexportedChanges());
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrNo);
        EXPECT_FALSE(window.close());
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_TRUE(dialogs.Questions()[0].text.endsWith("Wollen Sie wirklich beenden?"));
    }
    ASSERT_EQ(window.session().ExportDataSet(TviewerExportCommand::MenuItemStandardExport, true),
              TviewerExportOutcome::exported);
    EXPECT_FALSE(window.session().unexportedChanges());
    window.externalLinks().popupObjects().SetPopupFrame(nullptr);
}

// "Export durchführen..." writes the orders chosen for the export and no other.
TEST(MainWindow, TheSelectionExportWritesOnlyTheChosenOrders) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    const QString folder = sample.planFolder.Path() + QStringLiteral("/export");
    window.objects().mutableConfig().exportDirName = folder;
    TviewerDataAuftragList& orders = *window.objects().data().Auftraege;
    ASSERT_GE(orders.Count(), 2);
    orders[1]->ExportSelect = true;

    ASSERT_EQ(window.commandRunner().Run(QStringLiteral("MenuItemExportSelect")),
              TviewerCommandOutcome::done);
    QStringList written = QDir(folder).entryList({QStringLiteral("AGOUT.*")}, QDir::Files);
    written.removeIf([](const QString& name) { return name.startsWith(u"AGOUT.C."); });
    ASSERT_EQ(written.size(), 1) << written.join(u' ').toStdString();
    QFile file(folder + u'/' + written[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<QString> ordersWritten;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            ordersWritten.insert(QString::fromUtf8(line).section(u'#', 0, 0));
    EXPECT_TRUE(ordersWritten.contains(orders[1]->originalID));
    EXPECT_FALSE(ordersWritten.contains(orders[0]->originalID));
}

TEST(MainWindow, TheSamplePlanIsSimulatedFromItsOwnStartAndMeetsItsDueDates) {
    TestProgramFolder program;
    TempFolder planFolder;
    FixedClock clock(EncodeDate(2026, 12, 13) + 0.5); // long after the sample's days
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window({});
    // As the build lays the settings out: the plan's simulation administration file counts.
    window.objects().mutableConfig().Std30UseSAD = TviewerABSIMETusage::vauAlways;
    window.resize(1200, 800);
    window.show();
    ASSERT_EQ(window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder))),
              TviewerLoadOutcome::loaded);
    const TviewerSimTabValues tab = window.viewTabs().simulationTab().Values();
    EXPECT_FALSE(tab.startNow);
    EXPECT_EQ(ReferenceStartTime(tab, Now()), TimestampToDateTime(sampleTimestamp));

    // After the load every view opens on the day the plan's data were written, where its
    // remaining work starts.
    TviewerViewTabs& tabs = window.viewTabs();
    const TDateTime firstDay = std::trunc(TimestampToDateTime(sampleTimestamp));
    const auto leftEdge = [](Tviewer_Anzeige_generic& frame) {
        return frame.Chart()->XToDateTime(frame.Controller().horiz.position);
    };
    tabs.ShowPage(&tabs.orderFrame());
    for (Tviewer_Anzeige_generic* frame : {&tabs.resourceFrame(), &tabs.orderFrame()}) {
        EXPECT_LE(leftEdge(*frame), firstDay + 0.5)
            << DateTimeToTimestamp(leftEdge(*frame)).toStdString();
        EXPECT_GT(leftEdge(*frame), firstDay - 1)
            << DateTimeToTimestamp(leftEdge(*frame)).toStdString();
    }
    tabs.setCurrentIndex(0);

    window.CommandAction("ShortCutRunSim")->trigger(); // as the planner simulates
    ASSERT_NE(viewerData->lastSimStart, 0);
    constexpr double fewWeeks = 21;
    for (const TviewerDataAuftrag* order : *viewerData->Auftraege) {
        if (order->Liefertermin > 0) {
            EXPECT_LE(order->resultEndTime - order->Liefertermin, fewWeeks)
                << order->Nummer.toStdString();
        }
    }
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(
        window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/mainWindowSimulated.png")));
}

TEST(MainWindow, TheWorkCentreMenuSetsTheResourceChartsDisplayAndRebuildsItsLines) {
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window({});
    window.OpenDataSet(SilentOpenArgs(CopySamplePlan(planFolder)));
    const int resources = ListedResources(window);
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
    TConfig& config = window.objects().mutableConfig();
    config.resourceOrderViewHeight = 0;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrYes);

    window.viewTabs().UseResourceSplit(true);

    EXPECT_TRUE(window.viewTabs().resourceSplitShown());
    EXPECT_EQ(config.resourceOrderViewHeight, 80);
    TConfig saved;
    saved.LoadFromFile(config.getFilename());
    EXPECT_EQ(saved.resourceOrderViewHeight, 80);
}

TEST(SplitHeights, SwitchingOffAndOnRestoresTheHeight) {
    const auto configure = [](int) { FAIL() << "a configured height is not configured again"; };
    // Configured but off at start: switching it on shows the configured height.
    TviewerSplitHeights heights = TviewerSplitHeights::FromConfig(false, 120);
    EXPECT_TRUE(ToggleSplitView(heights, 120, false, 0, configure, ""));
    EXPECT_EQ(heights.curr, 120);
    EXPECT_FALSE(ToggleSplitView(heights, 120, true, 95, configure, ""));
    EXPECT_EQ(heights.curr, 0);
    EXPECT_TRUE(ToggleSplitView(heights, 120, false, 0, configure, ""));
    EXPECT_EQ(heights.curr, 95);
}

TEST(WarnLog, RowsAreNumberedWithoutGapsWhateverTheFilterHides) {
    TviewerMemLogList list;
    using C = TviewerLogComponent;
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
        bool CloseBalloon() override { return std::exchange(open, false); }
        bool open = false;
    } display;
    TALHintBalloonDisplay* previousDisplay = BalloonHintControl().Display();
    BalloonHintControl().SetDisplay(&display);
    SetBalloonHintTiming(0, 0);
    ShowBalloonHintAt({10, 10}, {10, 10}, "Titel", "Text");
    ASSERT_TRUE(display.open);

    window.viewTabs().setCurrentIndex(window.viewTabs().count() - 1);
    EXPECT_FALSE(display.open);
    BalloonHintControl().SetDisplay(previousDisplay);
}
