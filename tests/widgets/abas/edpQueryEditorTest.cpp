/*
 * Drives the editor for an EDP query, mostly through the modal call EditEDPQuery. Since that call
 * blocks, each test first queues an action that fills the fields and closes the editor, then makes
 * the call and checks its result and the query. The last test loads an editor directly, without a
 * modal loop, to look at the selection after removals.
 */
#include "widgets/abas/edpQueryEditor.h"

#include "foundation/erp/configAbas.h"
#include "foundation/helpFunctions.h"
#include "support/fixedClock.h"
#include "support/tempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using enum TviewerImportQuery;

// A fixed time, so that the date stamped on a changed query can be compared exactly.
const TDateTime editDay = EncodeDate(2026, 4, 1) + EncodeTime(9, 30, 0);

// Runs the action on the editor as soon as it is open.
void OnEdpQueryEditor(std::function<void(Tviewer_EditEDPQuery&)> action) {
    // The timer fires in the event loop of the modal editor, so this has to be called before
    // EditEDPQuery. The action must end with accept or reject, or the modal call does not return.
    QTimer::singleShot(0, [action] {
        auto* editor = dynamic_cast<Tviewer_EditEDPQuery*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        action(*editor);
    });
}

void SelectQueryLine(Tviewer_EditEDPQuery& editor, int row) {
    editor.ListView->setCurrentItem(editor.ListView->topLevelItem(row));
}

TEST(EditEDPQuery, ShowsTheLinesAndOKStoresTheChangesThatAFileKeeps) {
    // Has to live until the editor has closed, because OK stamps ConfigDate with the current time.
    const FixedClock clock(editDay);
    TviewerConfigEDP definitions;
    definitions.InitAbasStandard();
    TviewerConfigEDPQuery& machines = *definitions.GetQuery(viqMachines);
    OnEdpQueryEditor([](Tviewer_EditEDPQuery& editor) {
        EXPECT_EQ(editor.windowTitle().left(24), QStringLiteral("EDP-Abfrage bearbeiten: "));
        EXPECT_TRUE(editor.CheckEnabled->isChecked());
        EXPECT_EQ(editor.EditDatabase->text(), "8");
        EXPECT_TRUE(editor.CheckDiff->isChecked());
        ASSERT_EQ(editor.ListView->topLevelItemCount(), 13);
        // Rows count from 0, so this is the tenth line; it is switched off, shown by "nein" and a
        // grey background.
        const QTreeWidgetItem& feeding = *editor.ListView->topLevelItem(9);
        EXPECT_EQ(feeding.text(1), "nein");
        EXPECT_EQ(feeding.background(0).color(), QColor(192, 192, 192));
        const QTreeWidgetItem& expression = *editor.ListView->topLevelItem(10);
        EXPECT_EQ(expression.text(2), "Ausdruck / Formel");
        EXPECT_EQ(expression.text(3), "$10*3600");
        EXPECT_EQ(expression.foreground(0).color(), QColor(Qt::blue));
        EXPECT_EQ(editor.ListView->topLevelItem(1)->foreground(0).color(), QColor(Qt::darkGreen));

        SelectQueryLine(editor, 10);
        EXPECT_EQ(editor.LabelContent->text(), "Ausdruck / Formel:");
        EXPECT_EQ(editor.EditContent->text(), "$10*3600");
        editor.EditContent->setText("$10*60");
        // setText does not emit textEdited, the signal of typed input, so the test emits it to
        // carry the text into the selected row.
        Q_EMIT editor.EditContent->textEdited("$10*60");
        editor.EditDatabase->setText("Maschine");
        editor.CheckDiff->setChecked(false);
        editor.Add();
        // The 13 standard lines take rows 0 to 12, so the added one is row 13. It is selected at
        // once, and the edits that follow go to it.
        EXPECT_EQ(editor.ListView->topLevelItem(13)->isSelected(), true);
        // Index 1 is the constant, as the stored line type velConstant shows after OK.
        editor.ComboType->setCurrentIndex(1);
        editor.EditContent->setText("06:00 #1");
        Q_EMIT editor.EditContent->textEdited("06:00 #1");
        editor.EditHeadline->setText("Beginn");
        Q_EMIT editor.EditHeadline->textEdited("Beginn");
        EXPECT_EQ(editor.ListView->topLevelItem(13)->text(3), "06:00 #1");
        QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
        EXPECT_TRUE(
            editor.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/edpQueryEditor.png")));
        editor.accept();
    });
    ASSERT_TRUE(EditEDPQuery(machines));

    EXPECT_EQ(machines.database, "Maschine");
    EXPECT_FALSE(machines.UseDiffImport);
    EXPECT_EQ(machines.ConfigDate, editDay);
    // 13 standard lines and the added one.
    ASSERT_EQ(machines.Lines().size(), 14u);
    EXPECT_EQ(machines.Lines()[10].content, "$10*60");
    EXPECT_EQ(machines.Lines()[13],
              (TviewerConfigEDPLine{TviewerEDPLineType::velConstant, "Beginn", "06:00 #1", true}));

    // Saved and read again, the editor shows the same definition.
    TempFolder folder;
    definitions.SaveToFile(folder.FilePath("edpquery.qmf"));
    TviewerConfigEDP reread;
    // Read into a second object, so that what is compared can only come from the file.
    reread.ReadFromFile(folder.FilePath("edpquery.qmf"));
    EXPECT_EQ(reread.GetQuery(viqMachines)->Lines(), machines.Lines());
    OnEdpQueryEditor([](Tviewer_EditEDPQuery& editor) {
        EXPECT_EQ(editor.EditDatabase->text(), "Maschine");
        EXPECT_EQ(editor.ListView->topLevelItem(13)->text(3), "06:00 #1");
        editor.reject();
    });
    EXPECT_FALSE(EditEDPQuery(*reread.GetQuery(viqMachines)));
}

TEST(EditEDPQuery, CancelChangesNothing) {
    TviewerConfigEDP definitions;
    definitions.InitAbasStandard();
    TviewerConfigEDPQuery& orders = *definitions.GetQuery(viqOrders);
    // A copy, so that the lines from before the edit are still there to compare with.
    const std::vector<TviewerConfigEDPLine> lines = orders.Lines();
    const TDateTime configDate = orders.ConfigDate;
    OnEdpQueryEditor([](Tviewer_EditEDPQuery& editor) {
        editor.EditCondition->setText("anders");
        SelectQueryLine(editor, 0);
        // Removes a line in the open editor only; the query must still have it after reject.
        editor.Remove();
        editor.reject();
    });
    EXPECT_FALSE(EditEDPQuery(orders));
    EXPECT_EQ(orders.condition, "limge<>0");
    EXPECT_EQ(orders.Lines(), lines);
    EXPECT_EQ(orders.ConfigDate, configDate);
}

TEST(EditEDPQuery, RemoveSelectsTheRowThatTakesThePlace) {
    TviewerConfigEDP definitions;
    // This query is not filled with the standard definition and starts without lines, so the three
    // fields below are rows 0 to 2.
    TviewerConfigEDPQuery& query = *definitions.GetQuery(viqItems);
    for (const char* field : {"id", "nummer", "such"})
        query.AddLine(TviewerEDPLineType::velField, QString(), field, true);
    Tviewer_EditEDPQuery editor;
    editor.Load(query);
    SelectQueryLine(editor, 2);
    editor.Remove(); // the last row: the new last row is selected
    ASSERT_EQ(editor.ListView->topLevelItemCount(), 2);
    EXPECT_TRUE(editor.ListView->topLevelItem(1)->isSelected());
    EXPECT_EQ(editor.EditContent->text(), "nummer");
    SelectQueryLine(editor, 0);
    editor.Remove(); // the row below moves up and is selected, numbered 1
    // Of "id" and "nummer" the first is gone, so "nummer" goes from number 2 to 1 and its content
    // is in the edit field.
    EXPECT_EQ(editor.ListView->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(editor.EditContent->text(), "nummer");
    editor.Remove();
    EXPECT_EQ(editor.ListView->topLevelItemCount(), 0);
    // With no row left there is nothing an edit could go to, so the field is disabled.
    EXPECT_FALSE(editor.EditContent->isEnabled());
    editor.Remove(); // nothing selected: nothing happens
    EXPECT_EQ(editor.ListView->topLevelItemCount(), 0);
}

} // namespace
