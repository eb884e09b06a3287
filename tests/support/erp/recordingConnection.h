#pragma once
// A connection that keeps every statement with its bound values instead of sending it: the
// statements in T-SQL, which no server here speaks, are checked through it. A row can be made
// to fail as a server would refuse it; queries answer with no rows unless told an answer.

#include "erp/sql/sqlConnection.h"

#include <optional>

struct TSqlRecordedCall {
    enum class Kind { query, execute, batch, begin, commit, rollback };
    Kind kind = Kind::execute;
    QString sql;
    std::vector<TSqlParams> rows; // one entry for a query or a single execution
};

class TSqlRecordingConnection : public TSqlConnection {
public:
    const std::vector<TSqlRecordedCall>& Calls() const { return calls_; }
    // Every statement whose parameter "name" has this value fails with the reason.
    void FailWhere(const QString& name, const TSqlValue& value, const QString& reason);
    // Every query whose text contains sqlPart answers with these rows.
    void AnswerQueries(const QString& sqlPart, std::vector<TSqlColumn> columns,
                       std::vector<std::vector<TSqlValue>> rows);

    std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams& params) override;
    void Execute(const QString& sql, const TSqlParams& params) override;
    void ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) override;
    void BeginTransaction() override { Record(TSqlRecordedCall::Kind::begin); }
    void Commit() override { Record(TSqlRecordedCall::Kind::commit); }
    void Rollback() override { Record(TSqlRecordedCall::Kind::rollback); }

private:
    struct TFailure {
        QString name;
        TSqlValue value;
        QString reason;
    };
    void Record(TSqlRecordedCall::Kind kind, const QString& sql = {},
                std::vector<TSqlParams> rows = {});
    bool Fails(const TSqlParams& row) const;

    struct TAnswer {
        QString sqlPart;
        std::vector<TSqlColumn> columns;
        std::vector<std::vector<TSqlValue>> rows;
    };

    std::vector<TSqlRecordedCall> calls_;
    std::optional<TFailure> failure_;
    std::vector<TAnswer> answers_;
};
