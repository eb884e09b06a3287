#pragma once
// The ODBC connection string of the test program's PostgreSQL server, reached through
// PostgreSQL's ODBC driver as the program reaches SQL Server through FreeTDS.

#include "erp/sql/odbcConnection.h"
#include "erp/sql/odbcLogin.h"
#include "exchange/import/abassql/scratchServer.h"

inline QString PostgresConnectionString(const TAbasSqlLogin& login) {
    return OdbcAttribute("DRIVER", VIEWER_PSQLODBC_DRIVER) + OdbcAttribute("SERVER", login.server) +
           OdbcAttribute("PORT", QString::number(login.port)) +
           OdbcAttribute("DATABASE", login.database) + OdbcAttribute("UID", login.username) +
           OdbcAttribute("PWD", login.password) + OdbcAttribute("BoolsAsChar", "0");
}

// Loads the ODBC driver with one connection to the server, so that a job whose time a test
// measures does not spend it on the process's first connection (slow under the sanitizers).
inline void LoadPostgresOdbcDriver() {
    static const bool loaded = [] {
        TOdbcConnection(PostgresConnectionString(ScratchServer()->Login()), {});
        return true;
    }();
    (void)loaded;
}
