#pragma once
// Rows of NAV statements held in memory, built from the columns a statement returns: a row
// starts from a template of values and the case changes the columns it is about.

#include "erp/nav/navRow.h"
#include "erp/sql/sqlConnection.h"

#include <QString>
#include <cmath>
#include <map>
#include <vector>

class NavMemoryRows final : public TSqlRows {
public:
    NavMemoryRows(std::vector<TSqlColumn> columns, std::vector<std::vector<TSqlValue>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}
    const std::vector<TSqlColumn>& Columns() const override { return columns_; }
    bool Next() override { return ++row_ < int(rows_.size()); }
    const TSqlValue& Value(int column) const override {
        return rows_.at(size_t(row_)).at(size_t(column));
    }

private:
    std::vector<TSqlColumn> columns_;
    std::vector<std::vector<TSqlValue>> rows_;
    int row_ = -1;
};

// One row positioned for reading: the memory result and its reader view.
class OneRow {
public:
    OneRow(std::vector<TSqlColumn> columns, std::vector<TSqlValue> values)
        : rows_(std::move(columns), {std::move(values)}), row_(rows_) {
        rows_.Next();
    }
    const TNavRow& row() const { return row_; }

private:
    NavMemoryRows rows_;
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
