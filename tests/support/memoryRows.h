#pragma once
// A query result held in memory: the columns a statement returns and its rows of values.

#include "erp/sql/sqlConnection.h"

#include <vector>

class TMemoryRows final : public TSqlRows {
public:
    TMemoryRows(std::vector<TSqlColumn> columns, std::vector<std::vector<TSqlValue>> rows)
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
