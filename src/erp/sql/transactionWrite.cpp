#include "erp/sql/transactionWrite.h"

#include <algorithm>

namespace {

// Rolls back what a failure left; a connection that is gone has nothing left to roll back.
void RollbackQuietly(TSqlConnection& connection) {
    try {
        connection.Rollback();
    } catch (const ESqlError&) {
    }
}

// The failure with its rows counted `rows` further on.
ESqlBatchError Shifted(const ESqlBatchError& error, int rows) {
    return ESqlBatchError(error.Message(), rows + error.FirstRow(), rows + error.LastRow(),
                          error.ConnectionLost());
}

// Sends the rows of every batch before row `untilRow` (counted across the batches) in steps; a
// failure's rows are counted from the first row of the write.
void SendRows(TSqlConnection& connection, const TSqlTransactionWrite& write, int untilRow,
              bool followed) {
    int offset = 0;
    for (const TSqlBatch& batch : write.batches) {
        const int count = std::min(int(batch.rows.size()), untilRow - offset);
        for (int first = 0; first < count; first += rowsPerWriteStep) {
            const int stepRows = std::min(rowsPerWriteStep, count - first);
            try {
                connection.ExecuteBatch(batch.sql,
                                        batch.rows.subspan(size_t(first), size_t(stepRows)));
            } catch (const ESqlBatchError& error) {
                throw Shifted(error, offset + first);
            }
            if (!followed)
                continue;
            if (write.progress)
                write.progress(stepRows);
            if (write.cancelRequested && write.cancelRequested())
                throw ESqlWriteCancelled(QStringLiteral("cancelled"));
        }
        offset += int(batch.rows.size());
        if (offset >= untilRow)
            return;
    }
}

int RowCount(const TSqlTransactionWrite& write) {
    int count = 0;
    for (const TSqlBatch& batch : write.batches)
        count += int(batch.rows.size());
    return count;
}

// The statement and row of a place counted across the batches.
std::pair<const QString*, const TSqlParams*> RowAt(const TSqlTransactionWrite& write, int row) {
    for (const TSqlBatch& batch : write.batches) {
        if (row < int(batch.rows.size()))
            return {&batch.sql, &batch.rows[size_t(row)]};
        row -= int(batch.rows.size());
    }
    return {nullptr, nullptr};
}

// The first row of the failed range that fails on its own: the write is repeated up to that
// range, whose rows then go one by one; the repetition is rolled back.
void RaiseFailingRow(TSqlConnection& connection, const TSqlTransactionWrite& write,
                     const ESqlBatchError& failure) {
    connection.BeginTransaction();
    try {
        for (const QString& statement : write.prelude)
            connection.Execute(statement, {});
        SendRows(connection, write, failure.FirstRow(), false);
        for (int row = failure.FirstRow(); row <= failure.LastRow(); ++row) {
            const auto [sql, params] = RowAt(write, row);
            try {
                connection.Execute(*sql, *params);
            } catch (const ESqlError& error) {
                throw ESqlBatchError(error.Message(), row, row, error.ConnectionLost());
            }
        }
    } catch (const ESqlBatchError& located) {
        RollbackQuietly(connection);
        if (located.FirstRow() == located.LastRow())
            throw;
    } catch (const ESqlError&) {
        RollbackQuietly(connection);
        return;
    }
    RollbackQuietly(connection);
}

// Runs the prelude and sends all rows in the open transaction.
void Send(TSqlConnection& connection, const TSqlTransactionWrite& write) {
    for (const QString& statement : write.prelude) {
        try {
            connection.Execute(statement, {});
        } catch (const ESqlError& error) {
            throw ESqlPreludeError(error.Message(), error.ConnectionLost());
        }
    }
    SendRows(connection, write, RowCount(write), true);
}

void RollbackQuietly(std::span<const TSqlConnectionWrite> writes) {
    for (const TSqlConnectionWrite& entry : writes)
        RollbackQuietly(entry.connection);
}

// Whether a failed commit may have reached the server and stayed there: it was sent, and its
// answer never came.
bool CommitMayHaveStayed(const ESqlError& error) {
    if (const auto* waitEnded = dynamic_cast<const ESqlWaitEnded*>(&error))
        return waitEnded->CallStarted();
    return error.ConnectionLost();
}

// Commits in order; a failed commit rolls back the writes not yet committed.
void CommitAll(std::span<const TSqlConnectionWrite> writes) {
    for (size_t committed = 0; committed < writes.size(); ++committed) {
        try {
            writes[committed].connection.Commit();
        } catch (const ESqlError& error) {
            RollbackQuietly(writes.subspan(committed));
            const bool outcomeUnknown = CommitMayHaveStayed(error);
            if (committed == 0 && !outcomeUnknown)
                throw;
            throw ESqlCommitIncomplete(error, int(committed), outcomeUnknown);
        }
    }
}

} // namespace

void WriteInTransactions(std::span<const TSqlConnectionWrite> writes) {
    size_t begun = 0;
    int rowsBefore = 0; // the rows of the writes before the one being sent
    try {
        for (const TSqlConnectionWrite& entry : writes) {
            entry.connection.BeginTransaction();
            ++begun;
            Send(entry.connection, entry.write);
            rowsBefore += RowCount(entry.write);
        }
    } catch (const ESqlBatchError& failure) {
        RollbackQuietly(writes.first(begun));
        const TSqlConnectionWrite& failed = writes[begun - 1];
        try {
            if (failure.FirstRow() != failure.LastRow() && !failure.ConnectionLost())
                RaiseFailingRow(failed.connection, failed.write, failure);
        } catch (const ESqlBatchError& located) {
            throw Shifted(located, rowsBefore);
        }
        throw Shifted(failure, rowsBefore);
    } catch (const ESqlError&) {
        RollbackQuietly(writes.first(begun));
        throw;
    }
    CommitAll(writes);
}

void WriteInOneTransaction(TSqlConnection& connection, const TSqlTransactionWrite& write) {
    const TSqlConnectionWrite one{connection, write};
    WriteInTransactions({&one, 1});
}
