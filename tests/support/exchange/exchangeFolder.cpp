/*
 * Turns rows of fields into the bytes of an exchange file; WriteStamped goes through Write, and
 * Write through WriteBytes.
 */
#include "support/exchange/exchangeFolder.h"

ExchangeFolder::ExchangeFolder(QString timestamp) : timestamp_(std::move(timestamp)) {}

QString ExchangeFolder::Write(const QString& name, const QList<QStringList>& rows) const {
    QString text;
    for (const QStringList& row : rows)
        text += RecordLine(row) + QStringLiteral("\r\n");
    return WriteBytes(name, text.toUtf8());
}

QString ExchangeFolder::WriteStamped(const QString& baseName,
                                     const QList<QStringList>& rows) const {
    return Write(baseName + u'.' + timestamp_, rows);
}

QString ExchangeFolder::WriteBytes(const QString& name, const QByteArray& bytes) const {
    return folder_.WriteFile(name, bytes);
}

QString ExchangeFolder::RecordLine(const QStringList& fields) {
    QString line;
    // The sign follows the last field too, so an empty last field still shows: "a" and an empty
    // field give "a##".
    for (const QString& field : fields)
        line += field + u'#';
    return line;
}
