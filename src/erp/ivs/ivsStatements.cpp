/*
 * Joins a statement's expanded lines into one text and logs import and export steps as translated
 * messages.
 */
#include "erp/ivs/ivsStatements.h"

#include "data/base/dataGeneric.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

QString StatementText(const TviewerIVSERPSQL& statement) {
    QStringList lines;
    statement.ReplaceExport(lines);
    return lines.join(u'\n');
}

void LogIVSStep(const char* messageId, const QStringList& values) {
    // Translated before the values go in, so the look-up sees the constant text.
    viewerLog().AddMessageInfo(FormatPlaceholders(Translate(QString::fromUtf8(messageId)), values));
}
