/*
 * Keeps the companies as plain value rows in one vector and converts them to and from the settings
 * texts through TviewerNavisionAlternateMandant. A row number is a position in that vector, so
 * deleting a row moves the later ones up by one.
 */
#include "settings/form/navCompanyRows.h"

#include "foundation/erp/SQLconfig.h"

QString& NavCompanyValue(TviewerNavCompany& company, TviewerNavCompanyField field) {
    switch (field) {
    case TviewerNavCompanyField::vncServer:
        return company.server;
    case TviewerNavCompanyField::vncDatabase:
        return company.database;
    case TviewerNavCompanyField::vncCompany:
        break;
    }
    return company.company;
}

QStringList TviewerNavCompanyRows::Texts() const {
    QStringList texts;
    for (const TviewerNavCompany& row : rows_) {
        TviewerNavisionAlternateMandant entry;
        entry.ServerName = row.server;
        entry.DatabaseName = row.database;
        entry.MandantName = row.company;
        texts.append(entry.WriteToString());
    }
    return texts;
}

void TviewerNavCompanyRows::SetTexts(const QStringList& texts) {
    rows_.clear();
    for (const QString& text : texts) {
        TviewerNavisionAlternateMandant entry;
        entry.ReadFromString(text);
        rows_.push_back({entry.ServerName, entry.DatabaseName, entry.MandantName});
    }
}

void TviewerNavCompanyRows::Switch(bool multiCompany, const TviewerNavCompany& mainCompany) {
    rows_.clear();
    if (multiCompany)
        rows_.push_back(mainCompany);
}

// An empty list stays empty, as it stands for multi-company planning switched off.
void TviewerNavCompanyRows::MainChanged(const TviewerNavCompany& mainCompany) {
    if (!rows_.empty())
        rows_.front() = mainCompany;
}

int TviewerNavCompanyRows::Add(const TviewerNavCompany& mainCompany) {
    rows_.push_back(mainCompany);
    return int(rows_.size()) - 1;
}

bool TviewerNavCompanyRows::Delete(int row) {
    // Deletable() already turns down 0 and negative numbers, so only the upper end is left to
    // test: of 3 rows, 1 and 2 can go.
    if (!Deletable(row) || row >= int(rows_.size()))
        return false;
    rows_.erase(rows_.begin() + row);
    return true;
}

bool TviewerNavCompanyRows::Edit(int row, TviewerNavCompanyField field, const QString& text) {
    if (row < 0 || row >= int(rows_.size()))
        return false;
    NavCompanyValue(rows_[std::size_t(row)], field) = text;
    // False covers a later row that was changed as well as a row outside the list, where nothing
    // is stored.
    return row == 0;
}
