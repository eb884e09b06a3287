/*
 * Opens the editor for an SQL statement through its modal call, with an action queued beforehand
 * that edits the text and closes it. The call returns whether OK was chosen, and only then may the
 * statement change.
 */
#include "widgets/abas/sqlEditor.h"

#include "foundation/erp/configAbas.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the action on the editor as soon as it is open.
void OnSqlEditor(std::function<void(Tviewer_sql&)> action) {
    QTimer::singleShot(0, [action] {
        auto* editor = dynamic_cast<Tviewer_sql*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        action(*editor);
    });
}

TEST(EditAbasSQL, OKTakesTheLinesAndTheFlagCancelKeepsTheStatement) {
    TviewerAbasSQLs statements;
    TviewerAbasSQL& statement = *statements.GetQuery(TviewerImportQuery::viqItems);
    statement.SetLines({"SELECT id", "  FROM %man.artikel"});
    // Cancel comes first: the second round finds the old text and the unchecked flag again, which
    // proves that the first changed nothing.
    for (const bool ok : {false, true}) {
        OnSqlEditor([ok](Tviewer_sql& editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("SQL-Befehl bearbeiten: Artikel"));
            EXPECT_TRUE(editor.PanelTop->isVisible());
            EXPECT_FALSE(editor.CheckEnabled->isChecked());
            EXPECT_EQ(editor.Memo->toPlainText(), QStringLiteral("SELECT id\n  FROM %man.artikel"));
            editor.Memo->setPlainText(QStringLiteral("SELECT nummer\nFROM %man.art\n"));
            editor.CheckEnabled->setChecked(true);
            ok ? editor.accept() : editor.reject();
        });
        EXPECT_EQ(EditAbasSQL(statement), ok);
    }
    // The line break at the end of the text yields a third, empty line.
    EXPECT_EQ(statement.Lines(), QStringList({"SELECT nummer", "FROM %man.art", ""}));
    EXPECT_TRUE(statement.enabled);
}

} // namespace
