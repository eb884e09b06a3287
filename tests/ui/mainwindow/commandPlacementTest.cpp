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
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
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

bool MenuOpens(const QMenu& menu, const Tviewer_main& window, QSet<const QMenu*>& asked);

// Whether a planner reaches what the widget holds: a menu only when something opens it, any
// other widget (a tool bar, a field, a button) as it is; the window itself holds the shortcuts.
bool HolderReached(const QObject* holder, const Tviewer_main& window, QSet<const QMenu*>& asked) {
    if (holder == &window)
        return false;
    if (const auto* menu = qobject_cast<const QMenu*>(holder))
        return MenuOpens(*menu, window, asked);
    return true;
}

// A menu opens when a reached place holds its item (a menu bar, a tool bar, a menu that opens)
// or a button drops it down. Each menu is asked once, so that menus holding each other end.
bool MenuOpens(const QMenu& menu, const Tviewer_main& window, QSet<const QMenu*>& asked) {
    if (asked.contains(&menu))
        return false;
    asked.insert(&menu);
    for (const QObject* holder : menu.menuAction()->associatedObjects())
        if (HolderReached(holder, window, asked))
            return true;
    for (const QWidget* widget : QApplication::allWidgets()) {
        const auto* toolButton = qobject_cast<const QToolButton*>(widget);
        const auto* button = qobject_cast<const QPushButton*>(widget);
        if ((toolButton && toolButton->menu() == &menu) || (button && button->menu() == &menu))
            return true;
    }
    return false;
}

// Whether an action sits in a place a planner reaches.
bool ActionReached(const QAction& action, const Tviewer_main& window) {
    for (const QObject* holder : action.associatedObjects()) {
        QSet<const QMenu*> asked;
        if (HolderReached(holder, window, asked))
            return true;
    }
    return false;
}

// The ids of every place: the main menu, the board's context menus, the menus made on the spot,
// the actions that sit in a menu that opens, a tool bar or a field and the widgets named after
// the command they run (buttons, the status panel), and the shortcuts.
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
            if (ActionReached(*action, window))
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

// A menu that no menu, bar, button or context list opens is no place, also when it hangs in
// another such menu; hung into the menu bar, both are.
TEST_F(CommandPlacement, ACommandOnlyInAMenuThatNeverOpensIsFound) {
    window.commands().Register({.id = "MenuItemVerborgen", .run = [] {}});
    auto* hidden = new QMenu(&window);
    auto* inner = hidden->addMenu(QStringLiteral("Unten"));
    inner->addAction(QStringLiteral("Verborgen"))
        ->setObjectName(QStringLiteral("MenuItemVerborgen"));
    EXPECT_EQ(UnplacedCommandIds(window), QStringList{"MenuItemVerborgen"});

    window.menuBar()->addMenu(hidden);
    EXPECT_TRUE(UnplacedCommandIds(window).isEmpty());
}
