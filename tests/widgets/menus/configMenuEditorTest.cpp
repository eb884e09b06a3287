// The editor "Menü und Symbolleiste anpassen" offscreen: renaming, hiding, buttons added,
// moved and given a separator; only OK keeps the edits.
#include "widgets/menus/configMenuEditor.h"

#include "support/scriptedDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Five entries with the separator in the middle, at index 2. The menu list and the model count it,
// so "Exportieren" is row 3 there, while the list of available buttons leaves it out and has
// "Exportieren" at row 2.
TviewerConfigMenuList SmallList() {
    TviewerConfigMenuList list;
    list.CreateFromMainMenu(
        {{.name = "Importieren1", .caption = "Öffnen..."},
         {.name = "Schlieen1", .caption = "Schließen"},
         {.name = "Datei1N1", .caption = "-", .separator = true},
         {.name = "MenuItemStandardExport", .caption = "Exportieren", .shortCut = 0x4045},
         {.name = "Programmbeenden1", .caption = "Programm beenden"}},
        TviewerERPType::erpAbas, TviewerAbasImportFormat::vaiEDP);
    return list;
}

// Finds a widget by its object name and type, so the tests depend on the names given in the
// editor; a wrong one is reported with the name.
template <class Widget> Widget& EditorChild(QWidget& editor, const char* name) {
    auto* widget = editor.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
}

// Makes the row current, which is what the edit fields and buttons act on. The row counts within
// the named list.
void SelectListRow(QWidget& editor, const char* list, int row) {
    auto& tree = EditorChild<QTreeWidget>(editor, list);
    tree.setCurrentItem(tree.topLevelItem(row));
}

// click() does nothing on a disabled button, so a step that is not offered shows up in the lists
// checked later.
void Click(QWidget& editor, const char* button) {
    EditorChild<QPushButton>(editor, button).click();
}

QStringList Column(QWidget& editor, const char* list, int column) {
    QStringList texts;
    auto& tree = EditorChild<QTreeWidget>(editor, list);
    for (int row = 0; row < tree.topLevelItemCount(); ++row)
        texts << tree.topLevelItem(row)->text(column);
    return texts;
}

TEST(ConfigMenuEditor, EditsRowsAndButtonsAndOkCommitsThem) {
    TviewerConfigMenuList list = SmallList();
    Tviewer_configMenu editor(list);
    editor.show();
    EXPECT_EQ(Column(editor, "ListMenu", 0), (QStringList{"Öffnen...", "Schließen", "(Trenner)",
                                                          "Exportieren", "Programm beenden"}));
    EXPECT_EQ(Column(editor, "ListButtonsAvailable", 0).size(), 4); // no separator

    // A separator offers nothing to edit.
    SelectListRow(editor, "ListMenu", 2);
    EXPECT_FALSE(EditorChild<QLineEdit>(editor, "EditMenuNewCaption").isEnabled());
    // Rename and hide "Schließen".
    SelectListRow(editor, "ListMenu", 1);
    auto& caption = EditorChild<QLineEdit>(editor, "EditMenuNewCaption");
    ASSERT_TRUE(caption.isEnabled());
    // Typed as key events, so the field reports the change as it does for a user. The text
    // contains spaces and an equals sign, which must be kept as they are.
    QTest::keyClicks(&caption, "Zu = Ende");
    EditorChild<QCheckBox>(editor, "CheckShowMenu").click();
    EXPECT_EQ(Column(editor, "ListMenu", 3)[1], "Zu = Ende");
    EXPECT_EQ(Column(editor, "ListMenu", 1)[1], "nein");

    // Buttons: "Exportieren", then "Öffnen..." moved before it with a separator; a second add
    // of the same command changes nothing.
    SelectListRow(editor, "ListButtonsAvailable", 2);
    Click(editor, "ButtonAdd");
    SelectListRow(editor, "ListButtonsAvailable", 0);
    Click(editor, "ButtonAdd");
    Click(editor, "ButtonAdd");
    SelectListRow(editor, "ListButtonsSelected", 1);
    // The chosen list is "Exportieren", "Öffnen..." at this point. Up moves row 1 to row 0 and the
    // selection goes with it, so the separator lands on "Öffnen...".
    Click(editor, "ButtonUp");
    Click(editor, "ButtonSeparator");
    EXPECT_EQ(Column(editor, "ListButtonsSelected", 0), (QStringList{"Öffnen...", "Exportieren"}));
    EXPECT_EQ(Column(editor, "ListButtonsSelected", 1), (QStringList{"ja", "nein"}));
    // The second column tells which commands have a button: rows 0 and 2, "Öffnen..." and
    // "Exportieren".
    EXPECT_EQ(Column(editor, "ListButtonsAvailable", 1), (QStringList{"ja", "nein", "ja", "nein"}));
    QDir().mkpath(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER));
    editor.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/configMenuEditor.png"));
    // The picture shows the visible page only, so the page with the buttons is brought to the
    // front first.
    EditorChild<QTabWidget>(editor, "PageControl").setCurrentIndex(1);
    editor.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/configMenuEditorButtons.png"));

    // Nothing reaches the list before OK.
    EXPECT_TRUE(list.GetElemByName("Schlieen1")->showMenu);
    // Writes the edits of the model into the list directly, without closing the editor.
    editor.model().CommitTo(list);
    const TviewerConfigMenu& close = *list.GetElemByName("Schlieen1");
    EXPECT_FALSE(close.showMenu);
    EXPECT_EQ(close.menuNewCaption, "Zu = Ende");
    const TviewerConfigMenu& open = *list.GetElemByName("Importieren1");
    EXPECT_TRUE(open.showButton);
    // The order follows the positions in the chosen list, counted from 0, and not the order in
    // which the buttons were added.
    EXPECT_EQ(open.buttonOrder, 0);
    EXPECT_TRUE(open.buttonSeparator);
    EXPECT_EQ(list.GetElemByName("MenuItemStandardExport")->buttonOrder, 1);
}

TEST(ConfigMenuEditor, RemovingAndMovingAtTheEndsKeepTheListsConsistent) {
    TviewerConfigMenuList list = SmallList();
    list.GetElemByName("Importieren1")->showButton = true;
    list.GetElemByName("Programmbeenden1")->showButton = true;
    // Puts this button second, so the chosen list starts as "Importieren1", "Programmbeenden1".
    list.GetElemByName("Programmbeenden1")->buttonOrder = 1;
    TviewerMenuEditModel model(list);
    ASSERT_EQ(model.chosen().size(), 2u);
    EXPECT_EQ(model.Up(0), 0);   // the top stays
    EXPECT_EQ(model.Down(1), 1); // the bottom stays
    // Up and Down return the row where the entry is afterwards. This one really swaps, so
    // "Programmbeenden1" is now row 0 and is the one Remove(0) takes out.
    EXPECT_EQ(model.Down(0), 1);
    model.Remove(0);
    ASSERT_EQ(model.chosen().size(), 1u);
    // Add takes an index into all rows, separators included, unlike the rows of the list of
    // available buttons.
    EXPECT_FALSE(model.Add(2)); // a separator
    model.CommitTo(list);
    EXPECT_TRUE(list.GetElemByName("Importieren1")->showButton);
    EXPECT_FALSE(list.GetElemByName("Programmbeenden1")->showButton);
}

TEST(ConfigMenuEditor, AShortcutAnotherEntryOrCommandHasIsRefused) {
    TviewerConfigMenuList list = SmallList();
    // The second argument holds shortcuts taken by commands outside the menu list, so a new one is
    // checked against both.
    TviewerMenuEditModel model(list, {0x4052}); // Ctrl+R runs the simulation
    EXPECT_FALSE(model.SetShortCut(0, 0x4045)); // "Exportieren" has Ctrl+E
    EXPECT_FALSE(model.SetShortCut(0, 0x4052));
    // A refused shortcut leaves the row without one, as it was before.
    EXPECT_EQ(model.rows()[0].menuShortCut, 0);
    EXPECT_TRUE(model.SetShortCut(0, 0x404F));
    // Row 3 is "Exportieren", which gives up its Ctrl+E; 0 means no shortcut and so cannot collide
    // with another row.
    EXPECT_TRUE(model.SetShortCut(3, 0)); // removing one is always allowed
}

TEST(ConfigMenuEditor, CancelKeepsEveryValue) {
    TviewerConfigMenuList list = SmallList();
    ScriptedDialogs dialogs;
    Tviewer_configMenu editor(list);
    // Edits the model without going through the widgets; the list must not change, because reject
    // does not commit.
    editor.model().SetShowMenu(0, false);
    editor.model().Add(0);
    editor.reject();
    EXPECT_TRUE(list.GetElemByName("Importieren1")->showMenu);
    EXPECT_FALSE(list.GetElemByName("Importieren1")->showButton);
}

} // namespace
