#pragma once
// A write-back in one transaction: statements run first (emptying a table), then statements for
// many rows each. Either all of it stays or nothing does; a failure names the row that failed,
// or the write is cancelled between two steps and nothing stays either.

#include "erp/sql/sqlConnection.h"

#include <QStringList>
#include <functional>
#include <span>
#include <vector>

// A prelude statement failed.
class ESqlPreludeError : public ESqlError {
public:
    using ESqlError::ESqlError;
};

// The write was cancelled before its commit.
class ESqlWriteCancelled : public ESqlError {
public:
    using ESqlError::ESqlError;
};

// One statement run once per row.
struct TSqlBatch {
    QString sql;
    std::span<const TSqlParams> rows;
};

struct TSqlTransactionWrite {
    QStringList prelude;            // statements without parameters, run first
    std::vector<TSqlBatch> batches; // in this order; rows are counted across all of them
    // Told the number of rows of every step sent (none: nobody follows the write).
    std::function<void(int stepRows)> progress;
    // Asked after every step; true rolls the write back (none: it cannot be cancelled).
    std::function<bool()> cancelRequested;
};

// The rows sent in one step of a write: few enough that a long write shows its progress, many
// enough that a connection still sends them in few round trips.
constexpr int rowsPerWriteStep = 2000;

// Commits the whole write, or rolls it back and raises. The rows go in steps of at most
// rowsPerWriteStep, a step never mixing two statements. When the rows failed, the raised
// ESqlBatchError names the failing row by its place among the rows of all batches
// (FirstRow() == LastRow()) where the server lets it be found: the rows sent together with it
// are tried one by one in a transaction that is rolled back again. A failed prelude statement
// raises ESqlPreludeError, a cancelled write ESqlWriteCancelled, any other failure ESqlError.
void WriteInOneTransaction(TSqlConnection& connection, const TSqlTransactionWrite& write);
