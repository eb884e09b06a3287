/*
 * Creates the exchange folder, joins single records into lines and saves finished lines, noting
 * name, record count and size of each file written.
 */
#include "recordWriter.h"

#include "foundation/exceptions.h"

#include <QDir>
#include <QFileInfo>

TGenExchangeFolder::TGenExchangeFolder(const QString& path, const QString& timestamp)
    : path_(path), names_(timestamp) {
    if (!QDir().mkpath(path))
        throw EFileError(QStringLiteral("The folder %1 cannot be created.").arg(path));
}

QString TGenExchangeFolder::Line(const QStringList& fields) {
    QString line;
    for (const QString& field : fields)
        AppendField(line, field);
    return line;
}

void TGenExchangeFolder::WriteInit(const QStringList& fields) {
    Save(names_.Init(), {Line(fields)}, 1);
}

void TGenExchangeFolder::WriteSimulationAdministration(const QStringList& fields) {
    Save(names_.SimulationAdministration(), {Line(fields)}, 1);
}

void TGenExchangeFolder::Save(const QString& name, const TStringListNoBOM& lines, int records) {
    // Without records neither a file nor an entry in files_ results, even if a head line was
    // prepared.
    if (records == 0)
        return;
    const QString fileName = QDir(path_).filePath(name);
    lines.SaveToFile(fileName, TTextEncoding::UTF8);
    // The size is read back from disk, so this must follow the save.
    files_.push_back({name, records, QFileInfo(fileName).size()});
}
