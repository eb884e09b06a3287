#pragma once
// The SQL editor: the lines of one statement in a text field, with a top panel holding the
// statement's "active" box, and the edit of an abas SQL statement in it.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QPlainTextEdit;
class TviewerAbasSQL;

class Tviewer_sql final : public QDialog {
public:
    explicit Tviewer_sql(QWidget* parent = nullptr);

    // The statement's lines into the memo, and the memo's lines back.
    void SetFormValues(const QStringList& lines);
    QStringList GetFormValues() const;

    QWidget* PanelTop = nullptr;
    QCheckBox* CheckEnabled = nullptr;
    QPlainTextEdit* Memo = nullptr;
};

// Shows the statement and its flag in the editor, captioned
// "SQL-Befehl bearbeiten: <caption of the kind>". OK takes both over and gives true; Cancel
// leaves the statement as it was.
bool EditAbasSQL(TviewerAbasSQL& statement, QWidget* parent = nullptr);

// Shows the lines of a statement in the editor, captioned "SQL-Befehl bearbeiten: <caption>". OK
// takes them over and gives true; Cancel leaves them as they were.
bool EditSQLLines(QStringList& lines, const QString& caption, QWidget* parent = nullptr);
