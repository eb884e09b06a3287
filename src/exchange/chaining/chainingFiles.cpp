/*
 * Splits the records of order chaining into fields, converts their numbers independently of the
 * process-wide format and fills the placeholders of messages.
 */
#include "exchange/chaining/chainingFiles.h"

#include "data/base/dataColumnFormat.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/formatSettings.h"

#include <QRegularExpression>

QStringList ChainingFields(const QString& line) {
    QStringList fields = SplitToArray(line, QStringLiteral("#"));
    if (fields.size() > 1 && line.endsWith(u'#'))
        fields.removeLast();
    return fields;
}

double ChainingNumber(const QString& text) {
    static const TFormatSettings fileFormat; // "." decimals, whatever the process-wide format
    return NumberFromText(text, fileFormat);
}

QString ChainingMessage(const QString& pattern, const QStringList& values) {
    static const QRegularExpression placeholder(QStringLiteral("%[sg]"));
    QString message;
    qsizetype copied = 0;
    qsizetype next = 0;
    // Matches are sought in the pattern alone, and copied marks how far it has been taken over.
    // Surplus placeholders stay in the text as they are; surplus values are dropped.
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(pattern)) {
        if (next >= values.size())
            break;
        message += pattern.mid(copied, match.capturedStart() - copied) + values[next++];
        copied = match.capturedEnd();
    }
    return message + pattern.mid(copied);
}
