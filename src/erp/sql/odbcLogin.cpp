/*
 * Turns login settings into the text an ODBC driver takes, and hides the password in such a text.
 * FreeTdsConnectionString appends its pairs through OdbcAttribute, so quoting is decided in one
 * place, and MaskedConnectionString recognises that same quoting.
 */
#include "erp/sql/odbcLogin.h"

#include <QRegularExpression>

QString OdbcAttribute(const QString& key, const QString& value) {
    const bool braced = value.contains(u';') || value.contains(u'{') || value.contains(u'}') ||
                        value != value.trimmed();
    if (!braced)
        return key + u'=' + value + u';';
    // Within braces a single closing brace would end the value, so it is doubled: the value a;b}
    // under PWD becomes PWD={a;b}}};
    QString escaped = value;
    escaped.replace(u'}', QStringLiteral("}}"));
    return key + QStringLiteral("={") + escaped + QStringLiteral("};");
}

QString FreeTdsConnectionString(const TOdbcLogin& login) {
    // SQL Server writes a port after a comma; FreeTDS takes it as an attribute of its own.
    const qsizetype comma = login.server.indexOf(u',');
    // The entry db1,1435 gives SERVER=db1 and PORT=1435; without a comma no PORT is written.
    const QString host = comma < 0 ? login.server : login.server.left(comma).trimmed();
    QString text = OdbcAttribute(QStringLiteral("DRIVER"), login.driver) +
                   OdbcAttribute(QStringLiteral("SERVER"), host);
    if (comma >= 0)
        text += OdbcAttribute(QStringLiteral("PORT"), login.server.mid(comma + 1).trimmed());
    text += OdbcAttribute(QStringLiteral("DATABASE"), login.database);
    if (login.integratedLogin)
        text += OdbcAttribute(QStringLiteral("Trusted_Connection"), QStringLiteral("Yes"));
    else
        text += OdbcAttribute(QStringLiteral("UID"), login.username) +
                OdbcAttribute(QStringLiteral("PWD"), login.password);
    text += OdbcAttribute(QStringLiteral("TDS_Version"), login.tdsVersion);
    text += OdbcAttribute(QStringLiteral("ClientCharset"), QStringLiteral("UTF-8"));
    return text;
}

QString MaskedConnectionString(const QString& connectionString) {
    // The braced form must be tried first: the plain one would stop at the semicolon inside
    // PWD={a;b}; and leave b} readable.
    static const QRegularExpression password(
        QStringLiteral("(PWD|PASSWORD)=(\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = connectionString;
    masked.replace(password, QStringLiteral("\\1=***"));
    return masked;
}
