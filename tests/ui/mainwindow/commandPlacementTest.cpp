// Every command the main window registers is somewhere a planner reaches it: in the main menu,
// in a context menu, on a tool bar, as a button or under a shortcut. A command registered and
// placed nowhere is a feature nobody can use.
#include "session/allocation/allocationCommands.h"
#include "session/external/externalCommands.h"
#include "session/groups/groupCommands.h"
#include "session/menus/mainMenuTree.h"
#include "session/operations/operationCommands.h"
#include "session/orders/orderCommandRegistry.h"
#include "session/passes/passRegistration.h"
#include "session/passes/simOrderChoiceCommands.h"
#include "session/resourceChange/resourceChangeCommands.h"
#include "support/manualTimers.h"
#include "support/sessionFixture.h"
#include "ui/board/board.h"
#include "ui/display/mainDisplay.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/views/chartTabCommand.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Registered on purpose without a place, each with its reason.
const QMap<QString, QString> unplacedOnPurpose = {};

// The menus a window makes on the spot when they open, by the lists they take their ids from.
QStringList MenusMadeOnTheSpot() {
    return OrderCommandIds(TviewerPopupKind::simulationList) +
           ExternalCommandIds(TviewerPopupKind::simulationList) + SimListDebugCommandIds() +
           SimOrderChoiceCommandIds() + AllocationPopupIds() +
           OperationCommandIds(TviewerOperationMenu::allocationBar) +
           OperationCommandIds(TviewerOperationMenu::priorityLine) + GroupCommandIds() +
           ResourceChangePermissionIds() + CapacityChartMenuIds() +
           QStringList{ResSplitCommandId(TviewerResSplitMode::orders),
                       ResSplitCommandId(TviewerResSplitMode::capacity)};
}

// The ids of every place: the main menu, the board's context menus, the menus made on the spot,
// the actions that sit in a menu, tool bar or field and the widgets named after the command they
// run (buttons, the status panel), and the shortcuts.
QSet<QString> PlacedCommandIds(Tviewer_main& window) {
    QSet<QString> placed;
    const std::vector<TviewerMenuNode> tree = MainMenuTree(window.mainDisplay().MenuIdLists());
    for (const TviewerMenuNode* node : WalkMenuTree(tree))
        if (node->kind == TviewerMenuNode::Kind::command)
            placed << node->name;
    for (int target = 0; target < menuTargetCount; ++target)
        for (const TviewerContextMenus::Entry& entry :
             window.board().contextMenus().Entries(TviewerMenuTarget(target)))
            placed << entry.commandId;
    for (const QString& id : MenusMadeOnTheSpot())
        placed << id;
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        for (const QAction* action : topLevel->findChildren<QAction*>())
            for (const QObject* holder : action->associatedObjects())
                if (holder != &window)
                    placed << action->objectName();
        for (const QWidget* widget : topLevel->findChildren<QWidget*>())
            placed << widget->objectName();
    }
    for (const TviewerCommand& command : window.commands().commands())
        if (!command.shortcut.isEmpty())
            placed << command.id;
    return placed;
}

QStringList UnplacedCommandIds(Tviewer_main& window) {
    const QSet<QString> placed = PlacedCommandIds(window);
    QStringList unplaced;
    for (const TviewerCommand& command : window.commands().commands())
        if (!placed.contains(command.id))
            unplaced << command.id;
    return unplaced;
}

class CommandPlacement : public testing::Test {
protected:
    TestProgramFolder program;
    ManualTimers timers; // the window's start step never runs
    Tviewer_main window{QStringList{}};
};

} // namespace

TEST_F(CommandPlacement, EveryCommandHasAPlaceOrAReasonForNone) {
    QStringList unplaced = UnplacedCommandIds(window);
    for (auto exception = unplacedOnPurpose.begin(); exception != unplacedOnPurpose.end();
         ++exception) {
        EXPECT_NE(window.commands().Find(exception.key()), nullptr)
            << exception.key().toStdString() << " is no command any more";
        EXPECT_TRUE(unplaced.removeOne(exception.key()))
            << exception.key().toStdString() << " has a place now";
    }
    EXPECT_TRUE(unplaced.isEmpty()) << unplaced.join(u' ').toStdString();
}

TEST_F(CommandPlacement, ACommandRegisteredAndPlacedNowhereIsFound) {
    window.commands().Register({.id = "MenuItemNirgends", .run = [] {}});
    EXPECT_EQ(UnplacedCommandIds(window), QStringList{"MenuItemNirgends"});
}
