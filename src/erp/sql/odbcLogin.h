#pragma once
// Where and as whom an ODBC connection logs in, and the connection string built from it. The
// program reaches SQL Server through unixODBC and FreeTDS; the tests reach PostgreSQL through
// its ODBC driver with a string of their own (PostgresConnectionString).

#include <QString>

struct TOdbcLogin {
    QString driver = QStringLiteral("FreeTDS"); // a registered name or the driver library's path
    QString server;                             // "host", "host,port" or "host\instance"
    QString database;                           // the catalogue connected to, as configured
    QString username;
    QString password; // handed to the driver only, never logged
    // The system's login (Kerberos, where FreeTDS is set up for it) instead of user and password.
    bool integratedLogin = false;
    int loginTimeoutSeconds = 15;
    QString tdsVersion = QStringLiteral("7.4");
};

// "DRIVER=...;SERVER=...;PORT=...;DATABASE=...;UID=...;PWD=...;TDS_Version=7.4;" for FreeTDS.
// Values that hold ";", "{" or "}", or begin or end with blanks, are set in braces.
QString FreeTdsConnectionString(const TOdbcLogin& login);

// The connection string with the password's value masked, for the log.
QString MaskedConnectionString(const QString& connectionString);

// One "KEY=value;" pair of an ODBC connection string, the value braced where needed.
QString OdbcAttribute(const QString& key, const QString& value);
