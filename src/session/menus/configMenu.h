#pragma once
// The planner's menu and tool-bar layout: per command of the main menu whether it shows, a
// caption of the planner's own, its shortcut, and whether (in which order, after a separator)
// it has a tool-bar button. The layout lives in a small text file in the Windows code page
// (default "vorlixMenu.qmf"), one block per command:
//     *<command id>
//     showMenu=1
//     menuNewCaption=<text>
//     menuShortCut=<shortcut word, see vclShortCut.h>
//     showButton=0
//     buttonOrder=<n>
//     buttonSeparator=0
// The file names commands by id; a block of an id the program no longer has is skipped.

#include "foundation/settings/configTypes.h"

#include <QList>
#include <QString>
#include <vector>

// One item of the main menu's depth-first walk (submenus are entered, not listed).
struct TviewerMenuWalkItem {
    QString name;    // the command id, or the separator's generated name
    QString caption; // as the menu shows it now
    int shortCut = 0;
    bool visible = true; // the program itself shows it
    bool separator = false;
};

// The customisation of one item. A value: the editor works on a copy of the list.
struct TviewerConfigMenu {
    QString origMenuItem; // the command id or separator name
    bool separator = false;
    bool showMenu = true;
    QString menuOrigCaption;
    QString menuNewCaption;
    int menuShortCut = 0;
    int menuOrder = 0;
    bool menuOrigVisible = true;
    bool menuSetNewCaption = false;
    bool showButton = false;
    int buttonImageIndex = 13;
    int buttonOrder = 0;
    bool buttonSeparator = false;

    // Shown in the menu: the program shows it and the planner did not hide it.
    bool ShownInMenu() const { return menuOrigVisible && showMenu; }
    // The caption the menu and the button show, given the command's own caption formatted now.
    QString ShownCaption(const QString& formattedCaption) const {
        return menuNewCaption.isEmpty() ? formattedCaption : menuNewCaption;
    }
};

// The picture a command's button gets when the list is built.
int DefaultButtonImageIndex(const QString& name);

// Whether the customisation leaves a command out for the ERP configured: the NAV commands
// without NAV, each abas import without its import format, and the debug export always.
bool ExcludedFromMenuConfig(const QString& name, TviewerERPType erp,
                            TviewerAbasImportFormat abasFormat);

class TviewerConfigMenuList {
public:
    // The file last loaded or saved, and a name chosen for the next save (empty: none).
    QString menuFilename;
    QString newFilename;

    // `CreateFromMainMenu`: empties the list and makes an entry per walked item that the ERP
    // leaves in, in walk order.
    void CreateFromMainMenu(const QList<TviewerMenuWalkItem>& walk, TviewerERPType erp,
                            TviewerAbasImportFormat abasFormat);

    int Count() const { return int(items_.size()); }
    TviewerConfigMenu& Items(int index) { return items_.at(std::size_t(index)); }
    const TviewerConfigMenu& Items(int index) const { return items_.at(std::size_t(index)); }

    // The entry of the command; nullptr when the list has none. Sorts the list by name first
    // when it stands in another order: O(log n) binary search on a sorted list.
    TviewerConfigMenu* GetElemByName(const QString& name);
    // The list's two orders: by name (ordinal), by walk position.
    void SortByName();
    void SortByMenuOrder();

    // Reads the planner's choices: a missing file keeps every value; an unreadable one is
    // logged and keeps every value; blocks of unknown commands are skipped with a log line;
    // a number that is no number is skipped and keeps the value. Sets menuFilename.
    void LoadFromFile(const QString& fileName);
    // Writes a block per entry in the list's current order. Raises EFileError.
    void SaveToFile(const QString& fileName);
    // The editor's OK: a name chosen for the next save becomes menuFilename (in the folder of
    // the previous one when it has no folder of its own).
    void TakeNewFilename();

    // The entries with a tool-bar button, in button order.
    std::vector<const TviewerConfigMenu*> ButtonEntries() const;

private:
    enum class TOrder { none, name, menu };
    std::vector<TviewerConfigMenu> items_;
    TOrder order_ = TOrder::none;
};
