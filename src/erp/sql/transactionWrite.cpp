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

// The first row of the failed range that fails on its own: the write is repeated up to that
// range, whose rows then go one by one; the repetition is rolled back.
void RaiseFailingRow(TSqlConnection& connection, const TSqlTransactionWrite& write,
                     const ESqlBatchError& failure) {
    connection.BeginTransaction();
    try {
        for (const QString& statement : write.prelude)
            connection.Execute(statement, {});
        connection.ExecuteBatch(write.sql, write.rows.first(size_t(failure.FirstRow())));
        for (int row = failure.FirstRow(); row <= failure.LastRow(); ++row) {
            try {
                connection.Execute(write.sql, write.rows[size_t(row)]);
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

// The rows in steps, a failure's rows counted from the first row of the write.
void SendRowsInSteps(TSqlConnection& connection, const TSqlTransactionWrite& write) {
    const int count = int(write.rows.size());
    for (int first = 0; first < count; first += rowsPerWriteStep) {
        const int stepRows = std::min(rowsPerWriteStep, count - first);
        try {
            connection.ExecuteBatch(write.sql, write.rows.subspan(size_t(first), size_t(stepRows)));
        } catch (const ESqlBatchError& error) {
            throw ESqlBatchError(error.Message(), first + error.FirstRow(), first + error.LastRow(),
                                 error.ConnectionLost());
        }
        if (write.progress)
            write.progress(stepRows);
    }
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
        SendRowsInSteps(connection, write);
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
