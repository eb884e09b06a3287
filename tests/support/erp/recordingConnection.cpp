/*
 * Keeps each statement with its bound values in one list, in call order, and answers from what the
 * test set up beforehand. Recording comes first in each call, so a statement that is made to fail
 * still appears in the list. Answers are found by a part of the SQL text, failures by a
 * parameter's name and value; Query does not look at the failure.
 */
#include "support/erp/recordingConnection.h"

namespace {

class TAnsweredRows : public TSqlRows {
public:
    TAnsweredRows(std::vector<TSqlColumn> columns, std::vector<std::vector<TSqlValue>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}
    const std::vector<TSqlColumn>& Columns() const override { return columns_; }
    bool Next() override { return ++current_ < rows_.size(); }
    const TSqlValue& Value(int column) const override {
        return rows_.at(current_).at(size_t(column));
    }

private:
    std::vector<TSqlColumn> columns_;
    std::vector<std::vector<TSqlValue>> rows_;
    // Stands one before the first row: the first Next adds 1 to the largest size_t, which wraps to
    // 0. Value before that Next, or after the last row, throws std::out_of_range from at().
    size_t current_ = size_t(-1);
};

} // namespace

void TSqlRecordingConnection::FailWhere(const QString& name, const TSqlValue& value,
                                        const QString& reason) {
    // There is one failure at a time: a further call replaces it.
    failure_ = TFailure{name, value, reason};
}

void TSqlRecordingConnection::AnswerQueries(const QString& sqlPart, std::vector<TSqlColumn> columns,
                                            std::vector<std::vector<TSqlValue>> rows) {
    answers_.push_back({sqlPart, std::move(columns), std::move(rows)});
}

void TSqlRecordingConnection::Record(TSqlRecordedCall::Kind kind, const QString& sql,
                                     std::vector<TSqlParams> rows) {
    calls_.push_back({kind, sql, std::move(rows)});
}

bool TSqlRecordingConnection::Fails(const TSqlParams& row) const {
    if (!failure_)
        return false;
    for (const TSqlParam& param : row)
        if (param.name == failure_->name && param.value == failure_->value)
            return true;
    return false;
}

std::unique_ptr<TSqlRows> TSqlRecordingConnection::Query(const QString& sql,
                                                         const TSqlParams& params) {
    Record(TSqlRecordedCall::Kind::query, sql, {params});
    // The first added answer whose part occurs in the text wins, so a narrower part must be added
    // before a wider one.
    for (const TAnswer& answer : answers_)
        if (sql.contains(answer.sqlPart))
            return std::make_unique<TAnsweredRows>(answer.columns, answer.rows);
    return std::make_unique<TAnsweredRows>(std::vector<TSqlColumn>{},
                                           std::vector<std::vector<TSqlValue>>{});
}

void TSqlRecordingConnection::Execute(const QString& sql, const TSqlParams& params) {
    Record(TSqlRecordedCall::Kind::execute, sql, {params});
    if (Fails(params))
        throw ESqlError(failure_->reason);
}

void TSqlRecordingConnection::ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) {
    Record(TSqlRecordedCall::Kind::batch, sql, {rows.begin(), rows.end()});
    // Stops at the first matching row and passes its index twice: a match in row 2 of five gives 2
    // and 2. The recorded call still holds all five rows.
    for (size_t row = 0; row < rows.size(); ++row)
        if (Fails(rows[row]))
            throw ESqlBatchError(failure_->reason, int(row), int(row));
}
