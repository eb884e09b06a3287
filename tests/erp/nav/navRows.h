#pragma once
// Rows of NAV statements held in memory, built from the columns a statement returns: a row
// starts from a template of values and the case changes the columns it is about.

#include "erp/nav/import/navRowHandler.h"
#include "erp/nav/readers/navRow.h"
#include "erp/sql/sqlConnection.h"
#include "support/memoryRows.h"

#include <QString>
#include <cmath>
#include <map>
#include <vector>

// One row positioned for reading: the memory result and its reader view.
class OneRow {
public:
    OneRow(std::vector<TSqlColumn> columns, std::vector<TSqlValue> values)
        : rows_(std::move(columns), {std::move(values)}), row_(rows_) {
        rows_.Next();
    }
    const TNavRow& row() const { return row_; }

private:
    TMemoryRows rows_;
    TNavRow row_;
};

// Days as minutes, rounded to thousandths.
inline double NavMinutes(double days) {
    return std::round(days * 1440 * 1000) / 1000;
}

inline TSqlValue NavTime(int hour, int minute, int second = 0) {
    return TSqlValue::DateTime(QDate(1754, 1, 1), QTime(hour, minute, second));
}
inline TSqlValue NavDay(int year, int month, int day) {
    return TSqlValue::DateTime(QDate(year, month, day), QTime(0, 0));
}

// count columns "c0", "c1", ... of text, then the named ones.
inline std::vector<TSqlColumn> Columns(int count, const QStringList& named = {}) {
    std::vector<TSqlColumn> columns;
    for (int i = 0; i < count; ++i)
        columns.push_back({QStringLiteral("c%1").arg(i), TSqlFieldType::ftString});
    for (const QString& name : named)
        columns.push_back({name, TSqlFieldType::ftString});
    return columns;
}

// Runs the handler over the rows.
inline void Feed(TNavRowHandler& handler, std::vector<TSqlColumn> columns,
                 std::vector<std::vector<TSqlValue>> rows) {
    TMemoryRows result(std::move(columns), std::move(rows));
    const TNavRow row(result);
    handler.Begin(row);
    while (result.Next())
        handler.Row(row);
    handler.End();
}
