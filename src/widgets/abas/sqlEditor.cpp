/*
 * Edits the lines of an SQL statement as one text in a modal dialog. EditSQLLines and EditAbasSQL
 * both create the dialog, fill it with SetFormValues and read it back with GetFormValues after OK.
 * EditAbasSQL also shows the top panel and carries the statement's enabled flag through its check
 * box.
 */
#include "widgets/abas/sqlEditor.h"

#include "foundation/erp/configAbas.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Tviewer_sql::Tviewer_sql(QWidget* parent) : QDialog(parent) {
    PanelTop = new QWidget;
    CheckEnabled = new QCheckBox(Translate(QStringLiteral("Abfrage ist aktiv")));
    (new QVBoxLayout(PanelTop))->addWidget(CheckEnabled);
    // Hidden by default, because a plain list of lines has no flag to edit; EditAbasSQL shows it
    // again.
    PanelTop->hide();

    Memo = new QPlainTextEdit;
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);

    QDialogButtonBox* buttons = OkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PanelTop);
    layout->addWidget(Memo);
    layout->addWidget(buttons);
    resize(640, 480);
}

void Tviewer_sql::SetFormValues(const QStringList& lines) {
    Memo->setPlainText(lines.join(u'\n'));
}

QStringList Tviewer_sql::GetFormValues() const {
    const QString text = Memo->toPlainText();
    // Splitting an empty text would give one empty line, so it is turned into an empty list here.
    // An empty last line survives: "a" and "" are joined to "a\n" and split into two lines again.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

namespace {

QString EditorTitle(const QString& caption) {
    return Translate(QStringLiteral("SQL-Befehl bearbeiten")) + QStringLiteral(": ") + caption;
}

} // namespace

bool EditSQLLines(QStringList& lines, const QString& caption, QWidget* parent) {
    Tviewer_sql editor(parent);
    editor.setWindowTitle(EditorTitle(caption));
    editor.SetFormValues(lines);
    if (editor.exec() != QDialog::Accepted)
        return false;
    lines = editor.GetFormValues();
    return true;
}

bool EditAbasSQL(TviewerAbasSQL& statement, QWidget* parent) {
    Tviewer_sql editor(parent);
    editor.setWindowTitle(EditorTitle(statement.GetQueryCaption()));
    editor.PanelTop->show();
    editor.CheckEnabled->setChecked(statement.enabled);
    editor.SetFormValues(statement.Lines());
    if (editor.exec() != QDialog::Accepted)
        return false;
    statement.SetLines(editor.GetFormValues());
    statement.enabled = editor.CheckEnabled->isChecked();
    return true;
}
