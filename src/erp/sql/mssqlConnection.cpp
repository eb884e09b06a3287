#include "erp/sql/mssqlConnection.h"

#include "data/base/dataGeneric.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/text/translate.h"

std::unique_ptr<TSqlConnection> TOdbcConnector::Connect(const TOdbcLogin& login) {
    return std::make_unique<TOdbcConnection>(FreeTdsConnectionString(login), timeouts_);
}

TOdbcLogin MSSQLlogin(const TviewerMSSQLs& set) {
    TOdbcLogin login;
    login.server = set.ServerName;
    login.database = set.DatabaseName;
    login.integratedLogin = set.authType == TviewerAuthType::vatWindows;
    if (!login.integratedLogin) {
        login.username = set.Username;
        login.password = set.Password;
    }
    return login;
}

std::unique_ptr<TSqlConnection> InitMSSQLconnection(const TviewerMSSQLs& set,
                                                    TSqlConnector& connector, QString& ErrorMsg) {
    ErrorMsg.clear();
    try {
        std::unique_ptr<TSqlConnection> connection = connector.Connect(MSSQLlogin(set));
        // The statements address some tables without database ("dbo.[%man$...]"): they lie in
        // the default database, whose name differs from the catalogue only by its dots.
        const QString defaultDatabase = set.DatabaseNameForSQL();
        if (defaultDatabase != set.DatabaseName) {
            QString quoted = defaultDatabase;
            quoted.replace(u']', QStringLiteral("]]"));
            connection->Execute(QStringLiteral("USE [") + quoted + u']', {});
        }
        return connection;
    } catch (const ESqlError& error) {
        ErrorMsg = error.Message();
        return nullptr;
    }
}

QString MSSQLconnectionFailedText(const QString& server, const QString& reason) {
    return FormatPlaceholders(
        Translate(QStringLiteral("Es konnte keine Verbindung zum MSSQL-Server "
                                 "%s hergestellt werden.\n\r\n\r"
                                 "Fehlermeldung: %s")),
        {server, reason});
}
