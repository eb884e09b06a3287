// The main window follows the settings after the settings window closed: the divided views by
// their heights and offered views, the simulation view, the live viewer switched on, the menus
// and tool-bar buttons the settings show, the allocation drag and the simulation's order list.

#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "session/external/liveViewer.h"
#include "settings/settingsCommand.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/results/simResults.h"
#include "ui/simulation/mainSimulation.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/sampleWindow.h"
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
