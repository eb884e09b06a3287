#pragma once
// The rows of the further Dynamics NAV companies of a multi-company plan as the settings window
// edits them. Row 0 is always the company of the main connection: it follows the main server,
// database and company fields, an edit of it goes back to them, and it cannot be deleted.
// Switching multi-company planning off empties the list; switching it on starts it with the
// main company. Nothing here needs a display.

#include "foundation/defaultedComparison.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TviewerNavCompany {
    QString server;
    QString database;
    QString company;
    friend bool operator==(const TviewerNavCompany&,
                           const TviewerNavCompany&) VIEWER_DEFAULTED_COMPARISON;
};

// The three values of a row, in the order of the list's columns and of the editing fields.
enum class TviewerNavCompanyField { vncServer, vncDatabase, vncCompany };

QString& NavCompanyValue(TviewerNavCompany& company, TviewerNavCompanyField field);

class TviewerNavCompanyRows {
public:
    const std::vector<TviewerNavCompany>& rows() const { return rows_; }

    // The rows in the text form of the settings file, one entry per company
    // (TviewerNavisionAlternateMandant::WriteToString), and back.
    QStringList Texts() const;
    void SetTexts(const QStringList& texts);

    // Multi-company planning switched on or off.
    void Switch(bool multiCompany, const TviewerNavCompany& mainCompany);
    // The main connection's fields changed: row 0 takes them.
    void MainChanged(const TviewerNavCompany& mainCompany);
    // Appends a copy of the main company; returns its row.
    int Add(const TviewerNavCompany& mainCompany);
    static bool Deletable(int row) { return row > 0; }
    // Deletes a row after row 0; false for row 0 or a row outside the list.
    bool Delete(int row);
    // One value of a row; true when it is row 0, whose value the main connection takes as well.
    bool Edit(int row, TviewerNavCompanyField field, const QString& text);

private:
    std::vector<TviewerNavCompany> rows_;
};
