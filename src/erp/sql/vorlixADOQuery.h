#pragma once
// A query of a statement set with record and replay. In vsdDebugExport every result is also
// written to its record file; in vsdDebugImport the results come from those files and no SQL
// is sent, so that a support case replays without the customer's database. The record file of
// a statement is folder + its record name + "." + time stamp + "." + extension.

#include "erp/sql/sqlConnection.h"
#include "foundation/erp/SQLconfig.h"

#include <QString>
#include <memory>

class TvorlixADOQuery {
public:
    // The connection may be absent in a replay, which never uses it.
    explicit TvorlixADOQuery(TSqlConnection* connection) : connection_(connection) {}

    void SetDebugMode(TviewerSQLDebugMode mode, const QString& folder, const QString& extension,
                      const QString& timestamp);

    // Runs the statement on the connection. In a debug mode it raises, since the result has no
    // record file to go to or come from.
    std::unique_ptr<TSqlRows> Open(const QString& sql, const TSqlParams& params = {});
    // Runs, records or replays the statement by the debug mode, with the statement's record name.
    std::unique_ptr<TSqlRows> Open(const QString& sql, const TSqlParams& params,
                                   const QString& aDebugFilename);
    bool DebugFileExists(const QString& aDebugFilename) const;
    QString DebugFilePath(const QString& aDebugFilename) const;

private:
    TSqlConnection& Connection() const;

    TSqlConnection* connection_;
    TviewerSQLDebugMode fDebugMode = TviewerSQLDebugMode::vsdOff;
    QString fDebugPath; // with a trailing "/"
    QString fDebugExtension;
    QString fDebugTimestamp;
};

// The next row of an import's result, the status window kept drawn while a long result is
// read; false after the last.
bool NextImportRow(TSqlRows& rows);
