/*
 * Stands in for a database connection: it keeps the statements it is given with their parameters,
 * in call order, and can be told to fail on a parameter value. Execute and ExecuteBatch record
 * first and test for the failure afterwards, so a call that raises is in the record too.
 */
#include "erp/sql/recordingConnection.h"

namespace {

class TNoRows : public TSqlRows {
public:
    const std::vector<TSqlColumn>& Columns() const override { return columns_; }
    bool Next() override { return false; }
    // values_ stays empty, so at() throws std::out_of_range for any column.
    const TSqlValue& Value(int column) const override { return values_.at(size_t(column)); }

private:
    std::vector<TSqlColumn> columns_;
    std::vector<TSqlValue> values_;
};

} // namespace

void TSqlRecordingConnection::FailWhere(const QString& name, const TSqlValue& value,
                                        const QString& reason) {
    // One condition is held at a time; a second call replaces the first.
    failure_ = TFailure{name, value, reason};
}

void TSqlRecordingConnection::Record(TSqlRecordedCall::Kind kind, const QString& sql,
                                     std::vector<TSqlParams> rows) {
    calls_.push_back({kind, sql, std::move(rows)});
}

bool TSqlRecordingConnection::Fails(const TSqlParams& row) const {
    if (!failure_)
        return false;
    // Name and value must match within the same parameter.
    for (const TSqlParam& param : row)
        if (param.name == failure_->name && param.value == failure_->value)
            return true;
    return false;
}

std::unique_ptr<TSqlRows> TSqlRecordingConnection::Query(const QString& sql,
                                                         const TSqlParams& params) {
    Record(TSqlRecordedCall::Kind::query, sql, {params});
    return std::make_unique<TNoRows>();
}

void TSqlRecordingConnection::Execute(const QString& sql, const TSqlParams& params) {
    Record(TSqlRecordedCall::Kind::execute, sql, {params});
    if (Fails(params))
        throw ESqlError(failure_->reason);
}

void TSqlRecordingConnection::ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) {
    Record(TSqlRecordedCall::Kind::batch, sql, {rows.begin(), rows.end()});
    // The first matching row ends the batch: if rows 2 and 5 match, the error carries 2, counted
    // from zero.
    for (size_t row = 0; row < rows.size(); ++row)
        if (Fails(rows[row]))
            throw ESqlBatchError(failure_->reason, int(row), int(row));
}
