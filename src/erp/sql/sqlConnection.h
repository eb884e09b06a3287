#pragma once
// The project's own access to an outside SQL database: one connection, statements with bound
// parameters only (a value is never pasted into SQL text), results read forward row by row,
// and transactions. The program connects through ODBC (TOdbcConnection); record/replay files
// and the recording connection stand in for a server where none can be reached.

#include "erp/sql/sqlValue.h"
#include "foundation/exceptions.h"

#include <QString>
#include <memory>
#include <span>
#include <vector>

// A failure of the database or its driver, with the driver's reason.
class ESqlError : public EViewerError {
public:
    // connectionLost: the connection is gone; nothing more can be asked on it.
    explicit ESqlError(const QString& message, bool connectionLost = false)
        : EViewerError(message), connectionLost_(connectionLost) {}
    bool ConnectionLost() const { return connectionLost_; }

private:
    bool connectionLost_;
};

// A wait for the database that the caller's rules ended (sqlWait.h): the job's time is up or
// the planner cancelled. The job fails as a whole; nothing of it is to be skipped.
class ESqlWaitEnded : public ESqlError {
public:
    // callStarted: the call had gone to the driver (and maybe to the server) when the wait
    // ended; false when the job had ended before it.
    explicit ESqlWaitEnded(const QString& reason, bool callStarted = true)
        : ESqlError(reason, true), callStarted_(callStarted) {}
    bool CallStarted() const { return callStarted_; }

private:
    bool callStarted_;
};

// A failure within a batch: the rows from firstRow to lastRow (indices into the batch) were
// sent together and one of them failed; equal when the failing row is known.
class ESqlBatchError : public ESqlError {
public:
    ESqlBatchError(const QString& message, int firstRow, int lastRow, bool connectionLost = false)
        : ESqlError(message, connectionLost), firstRow_(firstRow), lastRow_(lastRow) {}
    int FirstRow() const { return firstRow_; }
    int LastRow() const { return lastRow_; }

private:
    int firstRow_;
    int lastRow_;
};

// The rows of one result, read forward once.
class TSqlRows {
public:
    virtual ~TSqlRows() = default;
    virtual const std::vector<TSqlColumn>& Columns() const = 0;
    // Moves to the next row; false after the last. Raises ESqlError.
    virtual bool Next() = 0;
    // The value of a column (0-based) of the current row.
    virtual const TSqlValue& Value(int column) const = 0;
};

class TSqlConnection {
public:
    virtual ~TSqlConnection() = default;
    // Every call raises ESqlError when the statement fails.
    virtual std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams& params) = 0;
    virtual void Execute(const QString& sql, const TSqlParams& params) = 0;
    // Runs the statement once per parameter row, in as few round trips as the server allows.
    // Every row names the same parameters. Raises ESqlBatchError.
    virtual void ExecuteBatch(const QString& sql, std::span<const TSqlParams> rows) = 0;
    virtual void BeginTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};
