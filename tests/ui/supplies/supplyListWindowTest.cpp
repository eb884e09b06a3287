// The critical supply windows offscreen: sorting by a column click, the refusal of an unsortable
// column, the export through the save dialog and the context menus by ERP. The purchase list
// leaves a picture of itself in the build folder.
#include "ui/supplies/supplyListWindow.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// A plan with three purchases whose numbers are deliberately out of order: b1 has 310003, b2 has
// 310001 and b3 has 310002, with end times on 10, 11 and 12 March 2025. Sorting by number
// therefore visibly changes the rows.
struct ThreePurchases {
    ThreePurchases() {
        const char* numbers[] = {"310003", "310001", "310002"};
        int day = 10;
        for (TviewerDataBestellung* purchase : {&b1, &b2, &b3}) {
            // The list grows at the end of each pass, so its size is the index of the next number:
            // 0 for b1, 1 for b2, 2 for b3.
            purchase->Nummer = QString::fromLatin1(numbers[list.size()]);
            purchase->Lieferantenname = QStringLiteral("Gießerei Hartmann GmbH");
            purchase->offeneMenge = 5;
            purchase->resultEndTime = DateTimeAt(2025, 3, day++);
            list << purchase;
        }
    }
    // Members are initialised in the order of their declaration: the plan has to come before the
    // references taken from it, and all of them exist before the constructor's body fills the
    // list.
    PlanFixture plan;
    TviewerDataBestellung& b1 = plan.build.Purchase("B1");
    TviewerDataBestellung& b2 = plan.build.Purchase("B2");
    TviewerDataBestellung& b3 = plan.build.Purchase("B3");
    QList<TviewerDataBestellung*> list;
};

// Reads through the view's own model, so row 0 is the row that is first in the current sort order.
QString Cell(const TviewerSupplyListWindow& window, int row, int column) {
    const QAbstractItemModel& model = *window.ListViewSupplies().model();
    return model.data(model.index(row, column)).toString();
}

TEST(SupplyListWindowTest, AColumnClickSortsAndAnUnsortableColumnIsRefused) {
    ThreePurchases f;
    Tviewer_ListSupplies window(f.list, f.plan.settings.config);
    window.show();
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    // The first click on a column sorts ascending and the second one reverses it, so row 0 goes
    // from 310001 to 310003.
    window.ColumnClicked(3); // "Bestellnr."
    EXPECT_EQ(Cell(window, 0, 3), "310001");
    // Column 0 numbers the rows by position: 310001 was entered second but shows 1 once it is
    // sorted to the top.
    EXPECT_EQ(Cell(window, 0, 0), "1");
    window.ColumnClicked(3);
    EXPECT_EQ(Cell(window, 0, 3), "310003");
    window.ColumnClicked(2); // "Lohnfertigung"

    // Only the refused click brings up a message; the two clicks that sorted did so silently.
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Nach dieser Spalte kann nicht sortiert werden.");
    // The refusal leaves the previous descending order by number in place.
    EXPECT_EQ(Cell(window, 0, 3), "310003");
    EXPECT_EQ(f.list.first(), &f.b1); // the caller's list is the one sorted
    QDir().mkpath(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER));
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/supplyList.png")));
}

TEST(SupplyListWindowTest, TheExportWritesTheFileTheSaveDialogNames) {
    ThreePurchases f;
    Tviewer_ListSupplies window(f.list, f.plan.settings.config);
    TempFolder folder;
    const QString fileName = folder.FilePath(QStringLiteral("liste.csv"));
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    // An empty name stands for a cancelled save dialog, and the export then ends without writing a
    // file.
    window.askFileName = [] { return QString(); }; // cancelled
    window.ExportClicked();
    EXPECT_FALSE(QFile::exists(fileName));
    window.askFileName = [&fileName] { return fileName; };
    window.ExportClicked();

    EXPECT_TRUE(QFile::exists(fileName));
    // Counts over both exports: a single message means that the cancelled one reported nothing.
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Die Daten wurden erfolgreich exportiert.");
}

TEST(SupplyListWindowTest, ThePairListHasAContextMenuOnlyWithAnErp) {
    ThreePurchases f;
    TviewerDataKundenAuftrag& line = f.plan.build.CustomerOrder("K1");
    TviewerDataCriticalCustomerSupplyElem pair{&f.b1, &line};
    QList<TviewerDataCriticalCustomerSupplyElem*> pairs{&pair};
    const struct {
        TviewerERPType erp;
        bool menu;
        int visibleItems;
    } cases[] = {
        {TviewerERPType::erpNone, false, 0},
        {TviewerERPType::erpNavision, true, 2},
        {TviewerERPType::erpAbas, true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.erp));
        // Set before the window is built, because each case makes its own window and looks at its
        // popup right after construction.
        f.plan.settings.config.ERPtype = c.erp;
        Tviewer_ListSuppliesCustomerorder window(pairs, f.plan.settings.config);
        ASSERT_EQ(window.popup() != nullptr, c.menu);
        if (!window.popup())
            continue;
        int visible = 0;
        // Entries that do not suit the ERP are hidden but stay in the menu, so the number of
        // actions alone would be too high; separators are left out as well.
        for (const QAction* action : window.popup()->actions())
            visible += action->isVisible() && !action->isSeparator();
        EXPECT_EQ(visible, c.visibleItems);
    }
}

} // namespace
