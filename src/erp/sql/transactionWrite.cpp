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
                throw ESqlBatchError(error.Message(), offset + first + error.FirstRow(),
                                     offset + first + error.LastRow(), error.ConnectionLost());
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

} // namespace

void WriteInOneTransaction(TSqlConnection& connection, const TSqlTransactionWrite& write) {
    connection.BeginTransaction();
    try {
        for (const QString& statement : write.prelude) {
            try {
                connection.Execute(statement, {});
            } catch (const ESqlError& error) {
                throw ESqlPreludeError(error.Message(), error.ConnectionLost());
            }
        }
        SendRows(connection, write, RowCount(write), true);
        connection.Commit();
    } catch (const ESqlBatchError& failure) {
        RollbackQuietly(connection);
        if (failure.FirstRow() != failure.LastRow() && !failure.ConnectionLost())
            RaiseFailingRow(connection, write, failure);
        throw;
    } catch (const ESqlError&) {
        RollbackQuietly(connection);
        throw;
    }
}
