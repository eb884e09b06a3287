#pragma once
// A write-back in one transaction: statements run first (emptying a table), then statements for
// many rows each. Either all of it stays or nothing does; a failure names the row that failed,
// or the write is cancelled between two steps and nothing stays either. Writes over several
// connections go as one: all rows are sent before the first commit.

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

// A commit failed after the commits of the writes before it: those stay, the rest were rolled
// back. Or a commit's answer was lost (the connection went, or the wait for it ended): the
// server may have committed that write all the same, so whether it stayed is unknown.
class ESqlCommitIncomplete : public ESqlError {
public:
    ESqlCommitIncomplete(const ESqlError& cause, int committed, bool outcomeUnknown)
        : ESqlError(cause.Message(), cause.ConnectionLost()), committed_(committed),
          outcomeUnknown_(outcomeUnknown) {}
    // How many writes, the first in order, were committed.
    int Committed() const { return committed_; }
    // Whether the write after those stayed is unknown; otherwise it was rolled back.
    bool OutcomeUnknown() const { return outcomeUnknown_; }

private:
    int committed_;
    bool outcomeUnknown_;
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
// raises ESqlPreludeError, a cancelled write ESqlWriteCancelled, a commit whose answer was lost
// ESqlCommitIncomplete, any other failure ESqlError.
void WriteInOneTransaction(TSqlConnection& connection, const TSqlTransactionWrite& write);

// One connection's part of a write over several connections.
struct TSqlConnectionWrite {
    TSqlConnection& connection;
    const TSqlTransactionWrite& write;
};

// WriteInOneTransaction over several connections, each in a transaction of its own: every
// transaction is begun and every row sent before the first commit, so that a failure or a
// cancel up to then rolls all of them back and raises as WriteInOneTransaction does, the rows
// counted across the writes in their order. The commits go in order; when one fails after
// others stayed (which nothing can undo), or its answer is lost, the rest are rolled back and
// ESqlCommitIncomplete says how many stayed and whether the one that failed may have stayed
// too. A connection must not appear twice: give it one write with all its batches.
void WriteInTransactions(std::span<const TSqlConnectionWrite> writes);
