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
#include <QStackedWidget>
#include <QToolBar>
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

// Whether a hidden widget is shown by its parent when a planner asks for it: a page of a stack
// (a tab) when chosen, a widget on a tool bar when the bar lays it out or in its overflow menu.
bool ShownByItsParent(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    return qobject_cast<const QStackedWidget*>(parent) || qobject_cast<const QToolBar*>(parent);
}

// Whether the widget is shown when its window is: one that is hidden, or lies in a hidden
// widget, or is a window of its own that nothing shows, is no place.
bool ShownInItsWindow(const QWidget& widget) {
    if (widget.isWindow())
        return false;
    for (const QWidget* at = &widget; !at->isWindow(); at = at->parentWidget())
        if (at->isHidden() && !ShownByItsParent(*at))
            return false;
    return true;
}

// Whether a planner reaches what the widget holds: a menu only when something opens it, any
// other widget (a tool bar, a field, a button) when it is shown in its window; the window itself
// holds the shortcuts.
bool HolderReached(const QObject* holder, const Tviewer_main& window, QSet<const QMenu*>& asked) {
    if (holder == &window)
        return false;
    if (const auto* menu = qobject_cast<const QMenu*>(holder))
        return MenuOpens(*menu, window, asked);
    const auto* widget = qobject_cast<const QWidget*>(holder);
    return widget && ShownInItsWindow(*widget);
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
        if (((toolButton && toolButton->menu() == &menu) || (button && button->menu() == &menu)) &&
            ShownInItsWindow(*widget))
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
// the command they run (buttons, the status panel), each shown in its window, and the shortcuts.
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
            if (ShownInItsWindow(*widget))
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

// A tool bar or a button that is never shown, hidden itself or in a hidden panel, is no place;
// shown, it is.
TEST_F(CommandPlacement, ACommandOnlyOnABarOrButtonNeverShownIsFound) {
    window.commands().Register({.id = "MenuItemUngezeigt", .run = [] {}});
    window.commands().Register({.id = "ButtonUngezeigt", .run = [] {}});
    auto* bar = window.addToolBar(QStringLiteral("Ungezeigt"));
    bar->addAction(QStringLiteral("Ungezeigt"))->setObjectName(QStringLiteral("MenuItemUngezeigt"));
    bar->hide();
    auto* panel = new QWidget(&window);
    (new QPushButton(panel))->setObjectName(QStringLiteral("ButtonUngezeigt"));
    panel->hide();
    EXPECT_EQ(UnplacedCommandIds(window), (QStringList{"MenuItemUngezeigt", "ButtonUngezeigt"}));

    bar->show();
    panel->show();
    EXPECT_TRUE(UnplacedCommandIds(window).isEmpty());
}
