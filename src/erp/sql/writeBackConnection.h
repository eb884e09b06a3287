#pragma once
// The connection of a write-back into an ERP database: the login (asked when the set says so),
// the connection with its log lines, and the result's failure when either does not come about.

#include "erp/sql/mssqlConnection.h"
#include "session/erpDatabasePaths.h"

#include <memory>

// The open connection, or none with result.failure (and result.cancelled for a cancelled
// login) set as the box shows it.
std::unique_ptr<TSqlConnection> ConnectForWriteBack(const TviewerMSSQLs& set, TSqlAccess access,
                                                    TviewerERPExportResult& result);
