// The main window follows the settings after the settings window closed: the divided views by
// their heights and offered views, the simulation view, the live viewer switched on, the menus
// and tool-bar buttons the settings show, the allocation drag and the simulation's order list.

#include "data/resource/dataResource.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "session/external/liveViewer.h"
#include "settings/konfiguration.h"
#include "settings/settingsCommand.h"
#include "support/manualTimers.h"
#include "support/modalWindow.h"
#include "support/sessionFixture.h"
#include "ui/display/mainDisplay.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/results/simResults.h"
#include "ui/sampleMainWindow.h"
#include "ui/settingsWindowControl.h"
#include "ui/simulation/mainSimulation.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/views/allocationTab.h"
#include "ui/views/capacityTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "ui/views/queueTab.h"
#include "ui/views/resourceSplitCapacity.h"
#include "ui/views/sampleWindow.h"
#include "views/allocation/chartAllocation.h"
#include "views/capacity/chartAnalyse.h"
#include "views/customer/chartCustomerorder.h"
#include "views/divided/chartDividedViews.h"
#include "views/order/chartOrder.h"
#include "views/queue/chartResQueue.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace settings_apply_test {

TEST(SettingsApply, TheDividedResourceViewFollowsItsHeightAndItsOfferedViews) {
    ShownSampleWindow sample;
    TConfig& config = sample.window.objects().mutableConfig();
    TviewerViewTabs& tabs = sample.tabs();

    config.resourceOrderViewHeight = 120;
    sample.window.ApplySettings({.resourceSplit = true});
    EXPECT_TRUE(tabs.resourceSplitShown());
    config.resourceOrderViewHeight = 0;
    sample.window.ApplySettings({.resourceSplit = true});
    EXPECT_FALSE(tabs.resourceSplitShown());

    ASSERT_EQ(tabs.resourceSplitMode(), TviewerResSplitMode::orders);
    config.resourceSplittedShowOrders = false;
    config.resourceSplittedShowCapa = true;
    sample.window.ApplySettings({});
    EXPECT_EQ(tabs.resourceSplitMode(), TviewerResSplitMode::capacity);
}

// "Optionen..." as the planner runs it: the edit in the settings window, then "OK".
void SettingsWindowOK(Tviewer_main& window,
                      const std::function<void(Tviewer_Konfiguration&)>& edit = {}) {
    WhenModalOpens<Tviewer_Konfiguration> settings([&edit](Tviewer_Konfiguration& settingsWindow) {
        if (edit)
            edit(settingsWindow);
        settingsWindow.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
    });
    EXPECT_EQ(window.commandRunner().Run(QStringLiteral("Optionen1")), TviewerCommandOutcome::done);
    EXPECT_TRUE(settings.opened());
}

// Order proposals, critical supplies only, the export mark and the tools of the clicked
// operation: as the settings file has them when the window is made. A switch the planner set
// from the menu survives an "OK" that left its setting alone; a setting the settings window
// changed goes to every chart the menu item switches and to its check mark.
TEST(SettingsApply, TheSettingsWindowAppliesTheDisplaySwitchesItChangedAndNoOthers) {
    TestProgramFolder program;
    program.folder.WriteFile(
        QStringLiteral("vorlix_viewer.ini"),
        "Version=2.6.0.1\r\nshowOrderProposal=0\r\nshowCriticalSupplyOnly=1\r\n"
        "markOrderExport=0\r\nShowToolsLastClickedAGonly=1\r\n");
    ManualTimers timers; // the window's start step never runs
    Tviewer_main window{QStringList{}};
    TviewerCustomerTab& customers = window.viewTabs().customerTab();
    TviewerChartOrder& orders = window.viewTabs().orderChart();
    using Field = bool TviewerChartOrder::*;
    const struct {
        const char* command;
        const char16_t* key;                    // the setting's control in the settings window
        Field field;                            // on the order charts; none: the window's own
        QList<const TviewerChartOrder*> charts; // the charts that follow the setting
        bool atStart;
    } switches[] = {
        {"MenuItemShowOrderProposal",
         u"showOrderProposal",
         &TviewerChartOrder::showOrderProposal,
         {&orders, &customers.subChart()},
         false},
        {"MenuItemCriticalSupplyOnly",
         u"showCriticalSupplyOnly",
         &TviewerChartOrder::showCriticalSupplyOnly,
         {&orders, &customers.subChart()},
         true},
        {"MenuItemMarkOrderExport",
         u"markOrderExport",
         &TviewerChartOrder::markExportSelect,
         {&orders, &customers.subChart(), &customers.chart()},
         false},
        {"MenuItemShowFMlastClickedAGonly", u"ShowToolsLastClickedAGonly", nullptr, {}, true},
    };
    const auto expectEverywhere = [&](const auto& s, bool on) {
        static_cast<TviewerCommandHost&>(window).CommandStatesChanged();
        EXPECT_EQ(window.CommandAction(QString::fromLatin1(s.command))->isChecked(), on);
        for (const TviewerChartOrder* chart : s.charts)
            EXPECT_EQ(chart->*s.field, on);
        if (!s.field) {
            EXPECT_EQ(window.mainDisplay().toolsOfClickedOnly(), on);
        }
    };
    const auto menu = [&window](const auto& s) {
        window.CommandAction(QString::fromLatin1(s.command))->trigger();
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.command);
        expectEverywhere(s, s.atStart);
        menu(s);
        expectEverywhere(s, !s.atStart);
        SettingsWindowOK(window);
        expectEverywhere(s, !s.atStart);

        menu(s);
        SettingsWindowOK(window, [&s](Tviewer_Konfiguration& settingsWindow) {
            if (auto* box = ShowSettingControl<QCheckBox>(settingsWindow, s.key))
                box->setChecked(!s.atStart);
        });
        expectEverywhere(s, !s.atStart);
    }
}

// How the resource charts show tools and hidden resources and whether the order view's
// primaries integrate their sub-orders.
struct TResourceDisplay {
    TviewerShowTools tools;
    bool hidden;
    bool integrated;
    bool marked; // unlimited and volume-based resources
};

// The display on every chart that shows it, the menu's check marks and the lines of the plan:
// tools as the display has them, each primary with sub-orders integrated or not.
void ExpectResourceDisplay(Tviewer_main& window, const TResourceDisplay& expected) {
    TviewerViewTabs& tabs = window.viewTabs();
    TviewerChartTabs& chartTabs = tabs.chartTabs();
    const QList<const TviewerChartRessource*> toolCharts = {
        &tabs.resourceChart(), &chartTabs.queueTab().chart(),
        &chartTabs.allocationTab().allocationChart(), &chartTabs.capacityTab().chart()};
    const QList<const TviewerChartRessource*> hiddenCharts =
        toolCharts + QList<const TviewerChartRessource*>{&chartTabs.splitCapacity().chart()};
    for (const TviewerChartRessource* chart : toolCharts)
        EXPECT_EQ(chart->showTools, expected.tools);
    for (const TviewerChartRessource* chart : hiddenCharts)
        EXPECT_EQ(chart->showHiddenResources, expected.hidden);
    // The divided views' charts of resources mark their resources too.
    for (const TviewerChartRessource* chart :
         hiddenCharts + QList<const TviewerChartRessource*>{&tabs.orderResChart()}) {
        EXPECT_EQ(chart->markUnlimitedRes, expected.marked);
        EXPECT_EQ(chart->markVolumeBasedRes, expected.marked);
    }
    int toolLines = 0;
    for (const TviewerChartLine* line : tabs.resourceChart().lines)
        toolLines += static_cast<const TviewerChartLineRessource*>(line)->origRessource->ResType ==
                     TviewerResourceType::vrtTool;
    EXPECT_EQ(toolLines > 0, expected.tools == TviewerShowTools::vstAlways);

    static_cast<TviewerCommandHost&>(window).CommandStatesChanged();
    const auto checked = [&window](const char* id) {
        return window.CommandAction(QString::fromLatin1(id))->isChecked();
    };
    EXPECT_EQ(checked("MenuItemShowFMalways"), expected.tools == TviewerShowTools::vstAlways);
    EXPECT_EQ(checked("MenuItemShowFMnever"), expected.tools == TviewerShowTools::vstNever);
    EXPECT_EQ(checked("AusgeblendeteRessoucenwiederanzeigen1"), expected.hidden);
    EXPECT_EQ(checked("MenuMainIntegrate"), expected.integrated);
    EXPECT_EQ(checked("RessourcenohneKapazittsbegrenzunghervorheben1"), expected.marked);
    EXPECT_EQ(checked("VolumenbasierteRessourcenhervorheben1"), expected.marked);

    int primariesWithSubOrders = 0;
    for (TviewerChartLine* line : tabs.orderChart().lines)
        if (line->level == 0 && !line->subLines.isEmpty()) {
            ++primariesWithSubOrders;
            EXPECT_EQ(OrderLineOf(line).subOrdersIntegrated, expected.integrated);
        }
    EXPECT_GT(primariesWithSubOrders, 0);
}

// The tool display, the hidden resources, the marks of resources and the integration as the
// settings file has them when the program starts: on the plan loaded afterwards.
TEST(SettingsApply, ToolsHiddenResourcesAndIntegrationHoldFromTheSettingsFileOn) {
    const struct {
        const char* settings;
        TResourceDisplay expected;
    } cases[] = {
        {"", {TviewerShowTools::vstAlways, false, true, true}},
        {"showTools=0\r\nshowHiddenResources=1\r\nintegrateSubOrders=0\r\nshowUnlimited=0\r\n"
         "showVolumeBased=0\r\n",
         {TviewerShowTools::vstNever, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        TestProgramFolder program;
        program.folder.WriteFile(QStringLiteral("vorlix_viewer.ini"),
                                 QByteArray("Version=2.6.0.1\r\n") + c.settings);
        ManualTimers timers; // the window's start step never runs
        TempFolder planFolder;
        Tviewer_main window{QStringList{}};
        ASSERT_EQ(OpenSamplePlan(window, planFolder), TviewerLoadOutcome::loaded);
        ExpectResourceDisplay(window, c.expected);
    }
}

// Switched from the menu, they survive the settings window's "OK" that left their settings
// alone; switched back from the menu, new settings chosen there apply. A resource hidden in the
// plan comes and goes with them.
TEST(SettingsApply,
     ToolsHiddenResourcesAndIntegrationFollowTheMenuAndWhatTheSettingsWindowChanged) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_main& window = sample.window;
    TviewerChartRessource& resources = window.viewTabs().resourceChart();
    // A machine of its own line, hidden by the plan from now on.
    TviewerDataRessource* machine = nullptr;
    for (const TviewerChartLine* line : resources.lines) {
        TviewerDataRessource* resource =
            static_cast<const TviewerChartLineRessource*>(line)->origRessource;
        if (!machine && line->subLines.isEmpty() &&
            resource->ResType == TviewerResourceType::vrtMachine)
            machine = resource;
    }
    ASSERT_TRUE(machine);
    TviewerDataRessource& hidden = *machine;
    hidden.DisplayLine = 0;
    const auto hiddenShown = [&resources, &hidden] { return resources.LineOf(hidden) != nullptr; };
    const TResourceDisplay atStart{TviewerShowTools::vstAlways, false, true, true};
    const TResourceDisplay switched{TviewerShowTools::vstNever, true, false, false};
    const auto runMenu = [&window](const QStringList& commands) {
        for (const QString& command : commands)
            window.CommandAction(command)->trigger();
    };
    const QStringList toggles = {"AusgeblendeteRessoucenwiederanzeigen1", "MenuMainIntegrate",
                                 "RessourcenohneKapazittsbegrenzunghervorheben1",
                                 "VolumenbasierteRessourcenhervorheben1"};

    runMenu({"MenuItemShowFMnever"});
    runMenu(toggles);
    ExpectResourceDisplay(window, switched);
    EXPECT_TRUE(hiddenShown());

    SettingsWindowOK(window);
    ExpectResourceDisplay(window, switched);
    EXPECT_TRUE(hiddenShown());

    runMenu({"MenuItemShowFMalways"});
    runMenu(toggles);
    ExpectResourceDisplay(window, atStart);
    EXPECT_FALSE(hiddenShown());
    SettingsWindowOK(window, [](Tviewer_Konfiguration& settingsWindow) {
        if (auto* tools = ShowSettingControl<QComboBox>(settingsWindow, u"showTools"))
            tools->setCurrentIndex(0); // "Keine Fertigungsmittel anzeigen"
        if (auto* box = ShowSettingControl<QCheckBox>(settingsWindow, u"showHiddenResources"))
            box->setChecked(true);
        for (const char16_t* key : {u"integrateSubOrders", u"showUnlimited", u"showVolumeBased"})
            if (auto* box = ShowSettingControl<QCheckBox>(settingsWindow, key))
                box->setChecked(false);
    });
    ExpectResourceDisplay(window, switched);
    EXPECT_TRUE(hiddenShown());
    EXPECT_EQ(window.objects().config().ShowTools, TviewerShowTools::vstNever);
}

TEST(SettingsApply, TheSimpleSimulationViewAndTheLiveViewerFollowAtOnce) {
    ShownSampleWindow sample;
    TConfig& config = sample.window.objects().mutableConfig();
    QTabWidget* options = nullptr;
    for (auto* tabs : sample.tabs().simulationTab().findChildren<QTabWidget*>())
        if (tabs->tabText(1) == QStringLiteral("Prioritätsmodell"))
            options = tabs;
    ASSERT_NE(options, nullptr);
    const auto visibleTabs = [options] {
        int count = 0;
        for (int tab = 0; tab < options->count(); ++tab)
            count += options->isTabVisible(tab);
        return count;
    };
    const int fullView = visibleTabs();

    config.UseSimpleSimView = true;
    config.configLiveViewer = true;
    config.liveviewerActive = true;
    sample.window.ApplySettings({.liveViewerOn = true});
    EXPECT_EQ(visibleTabs(), fullView - 2); // without priorities and model
    EXPECT_TRUE(sample.window.externalLinks().LiveViewer().active());
    sample.window.externalLinks().LiveViewer().SetLiveViewer(false);
}

TEST(SettingsApply, TheMilestoneMenusAndTheTemplateButtonFollowTheirSettings) {
    ShownSampleWindow sample;
    TConfig& config = sample.window.objects().mutableConfig();
    QToolButton* templateButton = nullptr;
    for (auto* button : sample.window.findChildren<QToolButton*>())
        if (button->defaultAction() &&
            button->defaultAction()->objectName() == QStringLiteral("ButtonFilterTemplates"))
            templateButton = button;
    ASSERT_NE(templateButton, nullptr);
    const auto milestonesShown = [&sample] {
        bool shown = true;
        for (const char* name : {"MenuItemResShowMilestones", "MenuItemOrderShowMilestones"})
            shown = shown && sample.window.findChild<QMenu*>(QString::fromLatin1(name))
                                 ->menuAction()
                                 ->isVisible();
        return shown;
    };
    ASSERT_TRUE(templateButton->isVisible());

    for (const bool on : {true, false}) {
        config.projectsActive = on;
        config.filterTemplateButton = on;
        sample.window.ApplySettings({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the tool bar hides it
        EXPECT_EQ(milestonesShown(), on);
        EXPECT_EQ(templateButton->isVisible(), on);
    }
}

TEST(SettingsApply, TheInformationLabelsTheAllocationDragAndTheSimulationPageFollowNewSettings) {
    ShownSampleWindow sample;
    TConfig& config = sample.window.objects().mutableConfig();
    ASSERT_TRUE(sample.window.simulation().RunSimulation(0, true));
    const QTreeWidget& simOrders = sample.window.simResults()->overview().list();
    const int rows = simOrders.topLevelItemCount();
    ASSERT_GT(rows, 0);
    const TviewerFrameRole& allocationRole =
        sample.tabs().chartTabs().allocationTab().allocationFrame().Controller().role;
    ASSERT_FALSE(allocationRole.AGdontMoveOrders);

    QGroupBox* information = sample.tabs().resourceFrame().findChild<QGroupBox*>();
    ASSERT_NE(information, nullptr);
    const int informationHeight = information->maximumHeight();

    config.allocDontMoveOrder = true;
    config.infoLineCount += 2;
    sample.window.ApplySettings({});

    EXPECT_EQ(information->maximumHeight(), informationHeight + 2 * 19); // its labels built anew
    EXPECT_TRUE(allocationRole.AGdontMoveOrders);
    EXPECT_EQ(simOrders.topLevelItemCount(), rows);
    EXPECT_EQ(simOrders.columnCount(), config.simOrderColumns->Count() + 1);
}

TEST(SettingsApply, TheOrderTitlesTakeTheirNewWidthWithTheirScrollBar) {
    ShownSampleWindow sample;
    TConfig& config = sample.window.objects().mutableConfig();
    Tviewer_Anzeige_generic& orders = sample.tabs().orderFrame();
    sample.tabs().ShowPage(&orders);
    config.orderTitleWidth = 600;
    config.orderTitleVisibleWidth = 150;

    sample.window.ApplySettings({});

    EXPECT_EQ(orders.SplitterTitle()->sizes().value(0), 150);
    EXPECT_TRUE(orders.ScrollTitle()->isEnabled()); // the whole width no longer shows
}

} // namespace settings_apply_test
