#include "recordWriter.h"

#include "foundation/exceptions.h"

#include <QDir>
#include <QFileInfo>

QString ExchangeLine(const QStringList& fields) {
    QString line;
    for (const QString& field : fields)
        AppendField(line, field);
    return line;
}

TGenExchangeFolder::TGenExchangeFolder(const QString& path) : path_(path) {
    if (!QDir().mkpath(path))
        throw EFileError(QStringLiteral("The folder %1 cannot be created.").arg(path));
}

void TGenExchangeFolder::Save(const QString& name, const TStringListNoBOM& lines, int records) {
    const QString fileName = QDir(path_).filePath(name);
    lines.SaveToFile(fileName, TTextEncoding::UTF8);
    files_.push_back({name, records, QFileInfo(fileName).size()});
}
