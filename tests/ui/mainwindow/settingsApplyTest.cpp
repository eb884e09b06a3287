// The main window follows the settings after the settings window closed: the divided views by
// their heights and offered views, the simulation view, the live viewer switched on, the menus
// and tool-bar buttons the settings show, the allocation drag and the simulation's order list.

#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "session/external/liveViewer.h"
#include "settings/settingsCommand.h"
#include "support/manualTimers.h"
#include "support/sessionFixture.h"
#include "ui/display/mainDisplay.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/results/simResults.h"
#include "ui/simulation/mainSimulation.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "ui/views/sampleWindow.h"
#include "views/customer/chartCustomerorder.h"
#include "views/order/chartOrder.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenu>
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

// Order proposals, critical supplies only, the export mark and the tools of the clicked
// operation: as the settings file has them when the window is made, and as the settings window
// left them, on the charts the menu items switch and with their check marks.
TEST(SettingsApply, TheDisplaySwitchesTheSettingsKeepHoldAtStartAndAfterTheSettingsWindow) {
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
        bool TConfigValues::*setting;
        Field field;                            // on the order charts; none: the window's own
        QList<const TviewerChartOrder*> charts; // the charts that follow the setting
        bool atStart;
    } switches[] = {
        {"MenuItemShowOrderProposal",
         &TConfigValues::ShowOrderProposal,
         &TviewerChartOrder::showOrderProposal,
         {&orders, &customers.subChart()},
         false},
        {"MenuItemCriticalSupplyOnly",
         &TConfigValues::ShowCriticalSupplyOnly,
         &TviewerChartOrder::showCriticalSupplyOnly,
         {&orders, &customers.subChart()},
         true},
        {"MenuItemMarkOrderExport",
         &TConfigValues::MarkOrderExport,
         &TviewerChartOrder::markExportSelect,
         {&orders, &customers.subChart(), &customers.chart()},
         false},
        {"MenuItemShowFMlastClickedAGonly",
         &TConfigValues::ShowToolsLastClickedAGonly,
         nullptr,
         {},
         true},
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
    for (const auto& s : switches) {
        SCOPED_TRACE(s.command);
        expectEverywhere(s, s.atStart);
        // The menu item switches every chart of the setting; the settings window sets them back.
        ASSERT_EQ(window.commandRunner().Run(QString::fromLatin1(s.command)),
                  TviewerCommandOutcome::done);
        expectEverywhere(s, !s.atStart);
        window.ApplySettings({});
        expectEverywhere(s, s.atStart);
        window.objects().mutableConfig().*s.setting = !s.atStart;
        window.ApplySettings({});
        expectEverywhere(s, !s.atStart);
    }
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
    ASSERT_FALSE(allocationRole.dontMoveOrders);

    QGroupBox* information = sample.tabs().resourceFrame().findChild<QGroupBox*>();
    ASSERT_NE(information, nullptr);
    const int informationHeight = information->maximumHeight();

    config.allocDontMoveOrder = true;
    config.infoLineCount += 2;
    sample.window.ApplySettings({});

    EXPECT_EQ(information->maximumHeight(), informationHeight + 2 * 19); // its labels built anew
    EXPECT_TRUE(allocationRole.dontMoveOrders);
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
