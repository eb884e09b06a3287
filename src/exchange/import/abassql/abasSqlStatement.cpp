/*
 * Builds the text and parameters of one statement in two passes: the client becomes a bound
 * parameter where its placeholder is quoted, and is then spliced in wherever a bare placeholder
 * remains.
 */
#include "exchange/import/abassql/abasSqlStatement.h"

#include "data/base/dataGeneric.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"

#include <QRegularExpression>

namespace {

const QString clientPlaceholder = QStringLiteral("%man");
const QString clientLiteral = QStringLiteral("'%man'");

// PostgreSQL's unquoted identifiers, at most 63 bytes long.
bool IsPlainName(const QString& client) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return plainName.match(client).hasMatch();
}

} // namespace

TAbasSqlStatementText AbasSqlStatementText(const QStringList& lines, const QString& client) {
    TAbasSqlStatementText text{lines.join(u'\n'), {}};
    // Must come before the splice, because the quoted form contains the bare one. Every occurrence
    // shares $1, so the client is appended once: "a='%man' or b='%man'" becomes "a=$1 or b=$1"
    // with one parameter.
    if (text.sql.contains(clientLiteral)) {
        text.sql.replace(clientLiteral, QStringLiteral("$1"));
        text.parameters.append(client);
    }
    if (!text.sql.contains(clientPlaceholder))
        return text;
    // Reached only with a bare placeholder left, so a client such as "a-b" still works in fully
    // quoted statements.
    if (!IsPlainName(client))
        throw EViewerError(FormatPlaceholders(
            Translate(QStringLiteral("Der Mandant \"%s\" kann nicht in die SQL-Abfragen "
                                     "eingesetzt werden: Erlaubt sind nur Buchstaben ohne "
                                     "Umlaute, Ziffern und \"_\", und am Anfang keine Ziffer.")),
            {client}));
    text.sql.replace(clientPlaceholder, client);
    return text;
}
