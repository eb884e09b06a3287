#pragma once
// The main window's menu bar, built from the menu tree: every item is the action of a
// registered command, shown with its caption formatted now (the language, the ERP's name), the
// program's own visibility rules and the planner's customisation (hidden items, own captions,
// own shortcuts). A submenu with nothing to show is hidden; so is an item whose command is
// not registered.

#include "session/menus/configMenu.h"
#include "session/menus/mainMenuTree.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class TConfig;
class TviewerCommandRegistry;

struct TviewerMainMenusContext {
    TviewerCommandRegistry* registry = nullptr;
    const TConfig* config = nullptr;
    // The window's action of a command (one per command, shared by menus and tool bars).
    std::function<QAction*(const QString& id)> actionFor;
    // A menu opens: the actions take their enabled and checked states.
    std::function<void()> aboutToShow;
};

class TviewerMainMenus {
public:
    explicit TviewerMainMenus(TviewerMainMenusContext context);

    void Build(QMenuBar& bar, const TviewerMenuIdLists& lists);
    // A menu of the tree by name (the filter templates, the export schemes, the highlight
    // modes); nullptr when there is none.
    QMenu* Menu(const QString& name) const;

    // `TranslateMainMenu`: the menus' titles and every item's caption in the language now.
    void TranslateMainMenu();
    // `CreateFromMainMenu` and `LoadFromFile`: the customisation made from the menus as built
    // and the file; then applied.
    void LoadMenuConfig(const QString& fileName);
    // `SetMenu`: the program's and the planner's visibility, the captions and the shortcuts.
    void SetMenu();
    // `SetButtons`: the planner's buttons in their order, with separators; a tool bar without
    // buttons is hidden.
    void SetButtons(QToolBar& toolBar) const;

    TviewerConfigMenuList& menuConfig() { return menuConfig_; }
    // The stored shortcuts of the registered commands the customisation does not list (those
    // reached by their shortcut only), which the editor must not give away again.
    std::vector<int> ReservedShortCuts();
    // The walk of the built menus as the customisation sees it.
    QList<TviewerMenuWalkItem> Walk() const;

private:
    void BuildMenu(QMenu& menu, const TviewerMenuNode& node);
    void AddCommand(QMenu& menu, const QString& id, std::vector<QAction*>& group);
    // The submenus shown when they have a shown item, deepest first.
    void ShowMenusWithItems();
    QString ShownCaption(const QString& id) const;

    TviewerMainMenusContext context_;
    std::vector<TviewerMenuNode> tree_;
    std::map<QString, QMenu*> menus_;
    std::map<QString, QAction*> separators_;
    std::vector<std::pair<QMenu*, const char*>> titles_; // every menu with its caption's id
    TviewerConfigMenuList menuConfig_;
};
