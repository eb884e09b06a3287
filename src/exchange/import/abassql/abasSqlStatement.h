#pragma once
// The text that the SQL reader sends for a statement of the abas statement set.

#include <QString>
#include <QStringList>

struct TAbasSqlStatementText {
    QString sql;
    QStringList parameters; // the values of $1, $2, ...
};

// The statement lines joined by line ends, with the abas client filled in for every "%man".
// Where "%man" stands as a whole string literal ('%man') it becomes the bound parameter $1, so
// any client name is safe there. Elsewhere (a schema name, a part of a longer literal) it is
// spliced into the text, which only a name of letters, digits and "_" that does not begin with
// a digit may be; any other client raises EViewerError with a message for the planner.
TAbasSqlStatementText AbasSqlStatementText(const QStringList& lines, const QString& client);
