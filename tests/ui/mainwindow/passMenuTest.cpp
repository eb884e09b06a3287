// The menu "Daten" of the main window on the sample plan: the checks mark and unmark the
// critical purchases and the views follow, the latest-start calculation reports itself, and
// the filtered backward scheduling does nothing while no filter is active, and the simulation
// list's debug commands set the selected order's delivery date to its actual end, offered in the
// list's one menu beside the order commands.
#include "data/order/dataCustomerOrder.h"
#include "foundation/settings/config.h"
#include "support/scriptedDialogs.h"
#include "support/scriptedValueDialogs.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/commands/mainOrderCommands.h"
#include "ui/results/simResults.h"
#include "ui/sampleMainWindow.h"
#include "ui/simulation/simOrderOverview.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(PassMenuTest, TheDataMenuCommandsRunOnTheSamplePlan) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    TviewerCommandRunner& runner = sample.window.commandRunner();
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_EQ(runner.Run(QStringLiteral("MenuItemCheckConflict")), TviewerCommandOutcome::done);
    EXPECT_EQ(runner.Run(QStringLiteral("MenuItemResetConflict")), TviewerCommandOutcome::done);
    for (const TviewerDataBestellung* purchase : *sample.window.objects().data().Bestellungen)
        EXPECT_FALSE(purchase->isCritical);
    EXPECT_EQ(runner.Run(QStringLiteral("MenuItemBackwardCalcLatest")),
              TviewerCommandOutcome::done);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Die Berechnung wurde durchgeführt.");
    EXPECT_TRUE(sample.window.objects().data().LatestTheoreticalStartCalced);
}

TEST(PassMenuTest, FilteredBackwardSchedulingWaitsForAFilter) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    ScriptedValueDialogs values;
    EXPECT_EQ(sample.window.commandRunner().Run(QStringLiteral("MenuItemOrderBackwardSchedule")),
              TviewerCommandOutcome::refused);
    EXPECT_TRUE(values.Questions().empty());
}

TEST(PassMenuTest, TheSimulationListsDebugCommandSetsTheSelectedOrdersDeliveryDate) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    ASSERT_TRUE(sample.window.simulation().RunSimulation(0, true));
    TviewerSimOrderOverview& overview = sample.window.simResults()->overview();
    TviewerCommandRunner& runner = sample.window.commandRunner();
    const QString command = QStringLiteral("MenuItemEffectiveToDeliveryDate");
    EXPECT_EQ(runner.Run(command), TviewerCommandOutcome::refused); // debug mode only
    sample.window.objects().mutableConfig().debugMode = true;
    overview.list().setCurrentItem(overview.list().topLevelItem(0));
    TviewerDataAuftrag& order = *overview.RowOrder(0);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    EXPECT_EQ(runner.Run(command), TviewerCommandOutcome::done);

    EXPECT_EQ(order.Liefertermin, order.resultEndTime);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith("Liefertermin von "));

    // One menu holds the order commands and the debug commands.
    const std::unique_ptr<QMenu> menu = sample.window.orderCommands().BuildSimListMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("Auftragfixieren3")));
    EXPECT_TRUE(menu->findChild<QAction*>(command));
}

} // namespace
