#pragma once
// A write-back in one transaction: statements run first (emptying a table), then one statement
// for many rows. Either all of it stays or nothing does; a failure names the row that failed.

#include "erp/sql/sqlConnection.h"

#include <QStringList>
#include <functional>
#include <span>

// A prelude statement failed.
class ESqlPreludeError : public ESqlError {
public:
    using ESqlError::ESqlError;
};

struct TSqlTransactionWrite {
    QStringList prelude; // statements without parameters, run first
    QString sql;         // run once per row
    std::span<const TSqlParams> rows;
    // Told the number of rows of every step sent (none: nobody follows the write).
    std::function<void(int stepRows)> progress;
};

// The rows sent in one step of a write: few enough that a long write shows its progress, many
// enough that a connection still sends them in few round trips.
constexpr int rowsPerWriteStep = 2000;

// Commits the whole write, or rolls it back and raises. The rows go in steps of
// rowsPerWriteStep. When the rows failed, the raised
// ESqlBatchError names the failing row (FirstRow() == LastRow()) where the server lets it be
// found: the rows sent together with it are tried one by one in a transaction that is rolled
// back again. A failed prelude statement raises ESqlPreludeError, any other failure ESqlError.
void WriteInOneTransaction(TSqlConnection& connection, const TSqlTransactionWrite& write);
