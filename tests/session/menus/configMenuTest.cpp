/*
 * Checks how the planner's menu configuration is built, customised, saved and loaded. Built()
 * turns the fixture walk into a list, Customise() lays the planner's choices over it, and the
 * golden file holds the bytes that this pair has to save as. Loading works on a list that is
 * already built: entries are found by menu item name and ids the list does not know are skipped,
 * so the build has to come first. The last tests cover the button bar, the showing rule and the
 * change of file name.
 */
#include "session/menus/configMenu.h"

#include "support/logLineCapture.h"
#include "support/tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using Erp = TviewerERPType;
using Format = TviewerAbasImportFormat;

// The walk of a small main menu: "Datei" with a printing submenu entered, two separators, five
// commands and the NAV import, which only a NAV installation lists.
QList<TviewerMenuWalkItem> FixtureWalk() {
    // Tests address entries by index, so a change here shifts them. Without NAV the third item
    // drops out and the rest moves up: "Datei1N1" goes from 3 to 2 and "Programmbeenden1" from 7
    // to 6.
    return {
        {.name = "Importieren1", .caption = "Öffnen..."},
        {.name = "Schlieen1", .caption = "Schließen"},
        {.name = "MenuItemImportNavision", .caption = "Aus Dynamics NAV importieren"},
        {.name = "Datei1N1", .caption = "-", .separator = true},
        {.name = "MenuItemPrintAllocList", .caption = "Alle Beleglisten drucken"},
        {.name = "AusgewhlteAuftrge1", .caption = "Ausgewählte Aufträge", .visible = false},
        {.name = "Datei1N2", .caption = "-", .separator = true},
        {.name = "Programmbeenden1", .caption = "Programm beenden", .shortCut = 0x8073},
    };
}

TviewerConfigMenuList Built(Erp erp = Erp::erpAbas) {
    TviewerConfigMenuList list;
    list.CreateFromMainMenu(FixtureWalk(), erp, Format::vaiEDP);
    return list;
}

QByteArray GoldenBytes() {
    // Opened without the Text flag, so line ends stay as stored and the comparison is byte for
    // byte. ASSERT_TRUE could not stand here, as it returns without a value from a function that
    // returns bytes.
    QFile golden(QStringLiteral(VIEWER_MENUS_GOLDEN_FOLDER "/vorlixMenu.qmf"));
    EXPECT_TRUE(golden.open(QIODevice::ReadOnly));
    return golden.readAll();
}

// The planner's choices of the golden file.
void Customise(TviewerConfigMenuList& list) {
    TviewerConfigMenu& open = *list.GetElemByName("Importieren1");
    open.showButton = true;
    open.buttonOrder = 1;
    TviewerConfigMenu& print = *list.GetElemByName("MenuItemPrintAllocList");
    // The "=" in the value makes the round trip fail if a line is split at any "=" but the first.
    print.menuNewCaption = "Drucken: Größe=A4";
    print.showButton = true;
    print.buttonSeparator = true;
    // Print stands after open in the walk but gets button 0, so a button bar in mere menu order
    // would not pass.
    print.buttonOrder = 0;
    TviewerConfigMenu& close = *list.GetElemByName("Schlieen1");
    close.showMenu = false;
    close.menuShortCut = 0x4057; // Ctrl+W
    list.SortByMenuOrder();
}

TEST(ConfigMenuList, BuildListsWalkedItemsWithTheirValuesAndPictures) {
    const TviewerConfigMenuList list = Built();
    ASSERT_EQ(list.Count(), 7); // the NAV import is left out without NAV
    const TviewerConfigMenu& open = list.Items(0);
    EXPECT_EQ(open.origMenuItem, "Importieren1");
    EXPECT_EQ(open.menuOrigCaption, "Öffnen...");
    EXPECT_EQ(open.buttonImageIndex, 6);
    EXPECT_TRUE(open.showMenu);
    EXPECT_FALSE(open.showButton);
    EXPECT_EQ(list.Items(2).origMenuItem, "Datei1N1");
    EXPECT_TRUE(list.Items(2).separator);
    // menuOrder counts the entries kept, not the items walked: this separator is at 3 in the walk
    // and gets 2 because the NAV import before it is gone.
    EXPECT_EQ(list.Items(2).menuOrder, 2);
    EXPECT_FALSE(list.Items(4).menuOrigVisible);
    // 0x8000 is Alt and 0x73 is F4, so the walk's Alt+F4 arrives unchanged.
    EXPECT_EQ(list.Items(6).menuShortCut, 0x8073);
    EXPECT_EQ(list.Items(6).buttonImageIndex, 13);
    EXPECT_EQ(Built(Erp::erpNavision).Count(), 8);
}

TEST(ConfigMenuList, ErpAndDebugItemsAreLeftOutByTable) {
    // The import format decides between the two abas imports: EDP keeps the EDP item and
    // PostgreSQL the SQL item. The format alone is not enough, as the SQL item is left out under
    // NAV even with PostgreSQL.
    const struct {
        const char* name;
        Erp erp;
        Format format;
        bool excluded;
    } cases[] = {
        {"MenuItemImportNavision", Erp::erpAbas, Format::vaiEDP, true},
        {"MenuItemExportNavision", Erp::erpNavision, Format::vaiEDP, false},
        {"MenuItemNavCreateOrder", Erp::erpNone, Format::vaiEDP, true},
        {"MenuItemImportAbasEDP", Erp::erpAbas, Format::vaiEDP, false},
        {"MenuItemImportAbasEDP", Erp::erpAbas, Format::vaiPostgreSQL, true},
        {"MenuItemImportAbasSQL", Erp::erpAbas, Format::vaiPostgreSQL, false},
        {"MenuItemImportAbasSQL", Erp::erpNavision, Format::vaiPostgreSQL, true},
        {"menuItemDebugCustomerExport", Erp::erpAbas, Format::vaiEDP, true},
        {"Importieren1", Erp::erpNone, Format::vaiFile, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExcludedFromMenuConfig(c.name, c.erp, c.format), c.excluded) << c.name;
}

TEST(ConfigMenuList, SavesTheGoldenFileAndReadsItBackIntoAFreshList) {
    TempFolder folder;
    TviewerConfigMenuList list = Built();
    Customise(list);
    const QString file = folder.FilePath("vorlixMenu.qmf");
    list.SaveToFile(file);
    EXPECT_EQ(folder.ReadFile("vorlixMenu.qmf"), GoldenBytes());

    // A fresh build holds none of the planner's choices, so values that match below can only come
    // from the file. Entries are compared by name, which keeps the check independent of their
    // positions.
    TviewerConfigMenuList fresh = Built();
    fresh.LoadFromFile(file);
    EXPECT_EQ(fresh.menuFilename, file);
    for (int index = 0; index < list.Count(); ++index) {
        const TviewerConfigMenu& saved = list.Items(index);
        const TviewerConfigMenu& read = *fresh.GetElemByName(saved.origMenuItem);
        SCOPED_TRACE(saved.origMenuItem.toStdString());
        EXPECT_EQ(read.showMenu, saved.showMenu);
        EXPECT_EQ(read.menuNewCaption, saved.menuNewCaption); // "=" inside survives
        EXPECT_EQ(read.menuSetNewCaption, !saved.menuNewCaption.isEmpty());
        EXPECT_EQ(read.menuShortCut, saved.menuShortCut);
        EXPECT_EQ(read.showButton, saved.showButton);
        EXPECT_EQ(read.buttonOrder, saved.buttonOrder);
        EXPECT_EQ(read.buttonSeparator, saved.buttonSeparator);
    }
}

TEST(ConfigMenuList, LoadSkipsUnknownIdsBadNumbersAndKeepsCaptionsOfEmptyValues) {
    TempFolder folder;
    // The first section belongs to no entry, and its showMenu=0 must not reach a neighbour. The
    // second mixes good and bad lines: buttonOrder=4 comes after the unreadable shortcut and still
    // has to be taken over.
    const QString file = folder.WriteFile(
        "menu.qmf", "*Gone1\r\nshowMenu=0\r\n"
                    "*Schlieen1\r\nshowMenu=0\r\nmenuNewCaption=\r\nmenuShortCut=Strg+W\r\n"
                    "buttonOrder=4\r\nshowButton=ja\r\nunknownKey=1\r\n");
    LogLineCapture log;
    TviewerConfigMenuList list = Built();
    list.GetElemByName("Schlieen1")->menuShortCut = 0x4057;
    list.LoadFromFile(file);

    const TviewerConfigMenu& close = *list.GetElemByName("Schlieen1");
    EXPECT_FALSE(close.showMenu);
    EXPECT_TRUE(close.menuNewCaption.isEmpty());
    EXPECT_FALSE(close.menuSetNewCaption);
    EXPECT_EQ(close.ShownCaption("Schließen"), "Schließen");
    EXPECT_EQ(close.menuShortCut, 0x4057); // not a number: kept
    EXPECT_EQ(close.buttonOrder, 4);
    EXPECT_FALSE(close.showButton); // only "1" is true
    EXPECT_TRUE(log.HasLine({"Gone1", "übergangen"}));
    EXPECT_TRUE(log.HasLine({"menuShortCut=Strg+W", "keine Zahl"}));
}

TEST(ConfigMenuList, AMissingFileKeepsEveryValueAndABomIsHonoured) {
    TempFolder folder;
    TviewerConfigMenuList list = Built();
    list.LoadFromFile(folder.FilePath("none.qmf"));
    EXPECT_TRUE(list.GetElemByName("Schlieen1")->showMenu);

    // The mark stands directly before the first "*". If it were not stripped, that line would not
    // be seen as the start of a section and the caption would find no entry.
    const QString file = folder.WriteFile(
        "bom.qmf", utf8Bom + QByteArray("*Schlieen1\r\nmenuNewCaption=Schließen!\r\n"));
    list.LoadFromFile(file);
    EXPECT_EQ(list.GetElemByName("Schlieen1")->menuNewCaption, "Schließen!");
}

TEST(ConfigMenuList, ButtonsComeInButtonOrderWithoutSeparatorsOrHiddenButtons) {
    TviewerConfigMenuList list = Built();
    Customise(list);
    list.GetElemByName("Datei1N1")->showButton = true; // a separator never becomes a button
    // The entries are pointers, so the list has to outlive this vector. Order 0 (print) comes
    // before order 1 (open).
    const std::vector<const TviewerConfigMenu*> buttons = list.ButtonEntries();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->origMenuItem, "MenuItemPrintAllocList");
    EXPECT_TRUE(buttons[0]->buttonSeparator);
    EXPECT_EQ(buttons[1]->origMenuItem, "Importieren1");

    for (int index = 0; index < list.Count(); ++index)
        list.Items(index).showButton = false;
    EXPECT_TRUE(list.ButtonEntries().empty());
}

TEST(ConfigMenuList, ShownInMenuNeedsTheProgramAndThePlanner) {
    for (const bool program : {false, true})
        for (const bool planner : {false, true}) {
            TviewerConfigMenu entry;
            entry.menuOrigVisible = program;
            entry.showMenu = planner;
            EXPECT_EQ(entry.ShownInMenu(), program && planner);
        }
}

TEST(ConfigMenuList, ANewFileNameInheritsThePreviousFolder) {
    TviewerConfigMenuList list;
    list.menuFilename = "/opt/vorlix/vorlixMenu.qmf";
    // A bare name takes the folder of the current menuFilename, while the absolute path below
    // replaces it whole. newFilename is emptied once taken, so a name is applied a single time.
    list.newFilename = "planer.qmf";
    list.TakeNewFilename();
    EXPECT_EQ(list.menuFilename, "/opt/vorlix/planer.qmf");
    EXPECT_TRUE(list.newFilename.isEmpty());
    list.newFilename = "/tmp/other.qmf";
    list.TakeNewFilename();
    EXPECT_EQ(list.menuFilename, "/tmp/other.qmf");
}

} // namespace
