#pragma once
// The main menu as data: every item names a registered command by its id, so that a menu, its
// customisation file and the tool bar speak of the same commands. Adding an item to a menu is
// one line in mainMenuTree.cpp. The window builds its menu bar from the tree and leaves out
// the items whose command is not registered.

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

struct TviewerMenuNode {
    enum class Kind : quint8 {
        command,   // a registered command
        separator, // named <menu>N<k>, the k-th separator of its menu
        submenu,   // a menu of its own
        choice,    // commands of one exclusive choice, shown inline in their menu
    };
    Kind kind = Kind::command;
    QString name;                  // command id, or the menu's or separator's name
    const char* caption = nullptr; // submenus: the caption's message id
    // A submenu whose items other code makes at run time (the filter templates, the export
    // schemes); the tree holds no items for it.
    bool filledAtRunTime = false;
    std::vector<TviewerMenuNode> children;
};

// The command families whose ids other parts of the window generate.
struct TviewerMenuIdLists {
    QStringList colorBases;       // "Farben der Arbeitsgänge im Normalfall"
    QStringList highlights;       // "Bestimmte Arbeitsgänge hervorheben"
    QStringList toolDisplays;     // the tool display modes
    QStringList resourceProjects; // project and milestone states of all resources
    QStringList orderProjects;    // ... of all orders
    QStringList orderSorts;       // "Aufträge sortieren nach"
    QStringList resourceSorts;    // "Ressourcen sortieren nach"
};

// The main menus, each a submenu node.
std::vector<TviewerMenuNode> MainMenuTree(const TviewerMenuIdLists& lists);

// Every node of the tree in depth-first menu order, the menus and submenus included.
std::vector<const TviewerMenuNode*> WalkMenuTree(const std::vector<TviewerMenuNode>& menus);
