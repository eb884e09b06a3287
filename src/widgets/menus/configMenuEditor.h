#pragma once
// The editor "Menü und Symbolleiste anpassen": which menu entries show, under which caption and
// shortcut, and which commands are tool-bar buttons, in which order and after a separator. It
// edits a copy (TviewerMenuEditModel); only OK writes the list and its file.

#include "session/menus/menuEditModel.h"

#include <QDialog>

class QCheckBox;
class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;

class Tviewer_configMenu final : public QDialog {
public:
    // `reserved`: the shortcuts of commands outside the list (see TviewerMenuEditModel).
    Tviewer_configMenu(const TviewerConfigMenuList& list, std::vector<int> reserved = {},
                       QWidget* parent = nullptr);

    TviewerMenuEditModel& model() { return model_; }
    // Translates the texts; the settings' window list calls it again after a language switch.
    void Translate();

private:
    QWidget* CreateMenuPage();
    QWidget* CreateButtonPage();
    void FillMenuList();
    void FillButtonLists();
    // The fields below the menu list show the selected row, or are empty and disabled for a
    // separator or no selection.
    void ShowSelectedRow();
    int SelectedMenuRow() const;
    int SelectedChosenIndex() const;
    void SelectChosen(int index);

    TviewerMenuEditModel model_;
    QTreeWidget* listMenu_ = nullptr;
    QCheckBox* checkShowMenu_ = nullptr;
    QKeySequenceEdit* hotkeyMenuShortCut_ = nullptr;
    QLineEdit* editMenuNewCaption_ = nullptr;
    QLabel* labelShortCut_ = nullptr;
    QLabel* labelNewCaption_ = nullptr;
    QTreeWidget* listButtonsAvailable_ = nullptr;
    QTreeWidget* listButtonsSelected_ = nullptr;
    bool filling_ = false;
};

// Runs the editor; on OK the list takes the edits and a new file name, and is saved (a file that
// cannot be written is reported). True after OK.
bool EditMenuConfig(TviewerConfigMenuList& list, std::vector<int> reserved, QWidget* parent);
