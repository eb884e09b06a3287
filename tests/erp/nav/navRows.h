#pragma once
// Rows of NAV statements held in memory, built from the columns a statement returns: a row
// starts from a template of values and the case changes the columns it is about.

#include "erp/nav/navRow.h"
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
