// The main window follows the settings after the settings window closed: the divided views by
// their heights and offered views, the simulation view, and the live viewer switched on.

#include "foundation/settings/config.h"
#include "session/external/liveViewer.h"
#include "settings/settingsCommand.h"
#include "ui/mainwindow/mainExternalLinks.h"
#include "ui/views/sampleWindow.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace settings_apply_test {

TEST(SettingsApply, TheDividedResourceViewFollowsItsHeightAndItsOfferedViews) {
    ShownSampleWindow sample;
    TConfig& config = sample.window.objects().config();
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
    TConfig& config = sample.window.objects().config();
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

} // namespace settings_apply_test
