/*
 * Builds the menu bar from a tree of nodes and keeps its items in step with the commands and the
 * menu customisation. Build creates the menus and separators and records them by name; SetMenu
 * walks the same tree again and sets visibility, captions and shortcuts, where an entry of the
 * customisation adds to what the command says. LoadMenuConfig hands the tree's present state to
 * the customisation as its base before it reads the file. Build has to come first, because until
 * then the tree is empty and there is nothing to walk.
 */
#include "ui/menus/mainMenus.h"

#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/external/erpCommands.h"
#include "session/menus/menuRules.h"
#include "session/menus/vclShortCut.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

using Kind = TviewerMenuNode::Kind;

// The first key of a command's portable shortcut text as the customisation stores it.
int StoredShortCut(const QString& portableText) {
    const QKeySequence sequence(portableText, QKeySequence::PortableText);
    // 0 stands for no shortcut; an empty sequence has no first key to read.
    return sequence.isEmpty() ? 0 : KeyToVclShortCut(sequence[0]);
}

// A number that converts to no key gives an empty sequence, which takes the shortcut off the
// action in SetMenu.
QKeySequence KeyOfStored(int shortCut) {
    const std::optional<QKeyCombination> key = VclShortCutToKey(shortCut);
    return key ? QKeySequence(*key) : QKeySequence();
}

} // namespace

TviewerMainMenus::TviewerMainMenus(TviewerMainMenusContext context)
    : context_(std::move(context)) {}

void TviewerMainMenus::Build(QMenuBar& bar, const TviewerMenuIdLists& lists) {
    tree_ = MainMenuTree(lists);
    for (const TviewerMenuNode& node : tree_) {
        // Created without a title, since TranslateMainMenu sets all titles once the whole tree is
        // built.
        QMenu* menu = bar.addMenu(QString());
        BuildMenu(*menu, node);
    }
    TranslateMainMenu();
}

void TviewerMainMenus::BuildMenu(QMenu& menu, const TviewerMenuNode& node) {
    menu.setObjectName(node.name);
    menu.menuAction()->setObjectName(node.name);
    menus_[node.name] = &menu;
    // The untranslated caption is kept, so that TranslateMainMenu can run again after a change of
    // language.
    titles_.emplace_back(&menu, node.caption);
    // The callback is looked up each time the menu opens, and may be empty.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this] {
        if (context_.aboutToShow)
            context_.aboutToShow();
    });
    for (const TviewerMenuNode& child : node.children) {
        std::vector<QAction*> alone;
        switch (child.kind) {
        case Kind::command:
            AddCommand(menu, child.name, alone);
            break;
        case Kind::separator:
            separators_[child.name] = menu.addSeparator();
            separators_[child.name]->setObjectName(child.name);
            break;
        case Kind::submenu:
            BuildMenu(*menu.addMenu(QString()), child);
            break;
        // The choices become items of this same menu, not of a submenu; the group, owned by the
        // menu, makes checking one of them uncheck the others.
        case Kind::choice: {
            std::vector<QAction*> group;
            for (const TviewerMenuNode& choice : child.children)
                AddCommand(menu, choice.name, group);
            auto* exclusive = new QActionGroup(&menu);
            for (QAction* action : group)
                exclusive->addAction(action);
            break;
        }
        }
    }
}

void TviewerMainMenus::AddCommand(QMenu& menu, const QString& id, std::vector<QAction*>& group) {
    // An item whose command is not built is not shown.
    if (!context_.registry->Find(id))
        return;
    // actionFor has to return the same action for an id on every call: SetMenu changes the action
    // it gets and relies on that being the one placed here.
    QAction* action = context_.actionFor(id);
    menu.addAction(action);
    group.push_back(action);
}

QMenu* TviewerMainMenus::Menu(const QString& name) const {
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

QString TviewerMainMenus::ShownCaption(const QString& id) const {
    const TviewerCommand* command = context_.registry->Find(id);
    return command ? CommandCaption(*command, ErpName(context_.config->ERPtype)) : QString();
}

// Nodes that are neither separators nor registered commands are left out, so the customisation
// gets no entry for them from here.
QList<TviewerMenuWalkItem> TviewerMainMenus::Walk() const {
    QList<TviewerMenuWalkItem> walk;
    for (const TviewerMenuNode* node : WalkMenuTree(tree_)) {
        if (node->kind == Kind::separator) {
            walk.append({.name = node->name, .caption = QStringLiteral("-"), .separator = true});
            continue;
        }
        const TviewerCommand* command =
            node->kind == Kind::command ? context_.registry->Find(node->name) : nullptr;
        if (command)
            walk.append({.name = node->name,
                         .caption = ShownCaption(node->name),
                         .shortCut = StoredShortCut(command->shortcut),
                         .visible = CommandVisible(*command)});
    }
    return walk;
}

void TviewerMainMenus::TranslateMainMenu() {
    for (const auto& [menu, caption] : titles_)
        menu->setTitle(Translate(caption));
    SetMenu();
}

void TviewerMainMenus::LoadMenuConfig(const QString& fileName) {
    // The base comes first, so that the file is read into entries made from the present commands.
    menuConfig_.CreateFromMainMenu(Walk(), context_.config->ERPtype,
                                   context_.config->abasImportFormat);
    menuConfig_.LoadFromFile(fileName);
    SetMenu();
}

void TviewerMainMenus::SetMenu() {
    for (const TviewerMenuNode* node : WalkMenuTree(tree_)) {
        if (node->kind == Kind::separator) {
            const TviewerConfigMenu* entry = menuConfig_.GetElemByName(node->name);
            // A separator the customisation does not know stays shown.
            separators_.at(node->name)->setVisible(!entry || entry->showMenu);
            continue;
        }
        const TviewerCommand* command =
            node->kind == Kind::command ? context_.registry->Find(node->name) : nullptr;
        if (!command)
            continue;
        QAction* action = context_.actionFor(node->name);
        TviewerConfigMenu* entry = menuConfig_.GetElemByName(node->name);
        const bool programShows = CommandVisible(*command);
        const QString caption = ShownCaption(node->name);
        // Without an entry only the program's own visibility and caption apply, and the action
        // keeps the shortcut it has.
        if (!entry) {
            action->setVisible(programShows);
            action->setText(caption);
            continue;
        }
        // A hidden command stays hidden whatever the file says.
        entry->menuOrigVisible = programShows;
        action->setVisible(entry->ShownInMenu());
        action->setText(entry->ShownCaption(caption));
        action->setShortcut(KeyOfStored(entry->menuShortCut));
        entry->menuSetNewCaption = false;
    }
    ShowMenusWithItems();
}

void TviewerMainMenus::ShowMenusWithItems() {
    const std::vector<const TviewerMenuNode*> walked = WalkMenuTree(tree_);
    // Walked backwards so that inner submenus are settled before the menu that holds them, which
    // needs WalkMenuTree to list a menu ahead of its children. A submenu with only hidden commands
    // is hidden first, no longer counts as an item, and so hides a parent that holds nothing else.
    for (auto node = walked.rbegin(); node != walked.rend(); ++node) {
        if ((*node)->kind != Kind::submenu)
            continue;
        QMenu* menu = menus_.at((*node)->name);
        // A menu filled at run time may still be empty here, so it counts as having items.
        bool hasItem = (*node)->filledAtRunTime;
        for (const QAction* action : menu->actions())
            hasItem = hasItem || (action->isVisible() && !action->isSeparator());
        // Items alone are not enough: the settings can still hide the whole menu.
        menu->menuAction()->setVisible(hasItem &&
                                       ProgramShowsMenuItem((*node)->name, *context_.config));
    }
}

std::vector<int> TviewerMainMenus::ReservedShortCuts() {
    std::vector<int> reserved;
    for (const TviewerCommand& command : context_.registry->commands()) {
        const int shortCut = StoredShortCut(command.shortcut);
        // Only commands without an entry count here, as the shortcuts of the others are held by
        // their entries.
        if (shortCut != 0 && !menuConfig_.GetElemByName(command.id))
            reserved.push_back(shortCut);
    }
    return reserved;
}

void TviewerMainMenus::SetButtons(QToolBar& toolBar) const {
    // Emptied first, so that a repeated call replaces the buttons instead of adding them twice.
    toolBar.clear();
    for (const TviewerConfigMenu* entry : menuConfig_.ButtonEntries()) {
        // Tested before the separator is added, so that an entry without a command leaves no stray
        // separator behind.
        if (!context_.registry->Find(entry->origMenuItem))
            continue;
        if (entry->buttonSeparator)
            toolBar.addSeparator();
        toolBar.addAction(context_.actionFor(entry->origMenuItem));
    }
    // A tool bar left without buttons is hidden rather than shown as an empty strip.
    toolBar.setVisible(!toolBar.actions().isEmpty());
}
