#pragma once
// The ODBC connection string of the test program's PostgreSQL server, reached through
// PostgreSQL's ODBC driver as the program reaches SQL Server through FreeTDS.

#include "erp/sql/odbcLogin.h"
#include "exchange/import/abassql/scratchServer.h"

inline QString PostgresConnectionString(const TAbasSqlLogin& login) {
    return OdbcAttribute("DRIVER", VIEWER_PSQLODBC_DRIVER) + OdbcAttribute("SERVER", login.server) +
           OdbcAttribute("PORT", QString::number(login.port)) +
           OdbcAttribute("DATABASE", login.database) + OdbcAttribute("UID", login.username) +
           OdbcAttribute("PWD", login.password) + OdbcAttribute("BoolsAsChar", "0");
}
