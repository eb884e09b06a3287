#pragma once
// A small control-station file set (support/exchange/leitstandSet/, 8-bit files): three
// orders on two machines of one group, a divided operation, a line without work, an order
// without work, shift plans, the factory calendar, an exception, an order relation and a
// fixation file. Copied into a folder of the test, so that nothing lands in the repository.
// Header only: the test programs that use it define VIEWER_LEITSTAND_SET_FOLDER.

#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

inline const QString leitstandTimestamp = QStringLiteral("20240311061500");

inline QStringList LeitstandSetFileNames() {
    return QDir(QStringLiteral(VIEWER_LEITSTAND_SET_FOLDER)).entryList(QDir::Files);
}

inline QByteArray LeitstandSetFileBytes(const QString& name) {
    QFile file(QDir(QStringLiteral(VIEWER_LEITSTAND_SET_FOLDER)).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the set into the folder; returns the path of its main file.
inline QString CopyLeitstandSet(const TempFolder& folder) {
    for (const QString& name : LeitstandSetFileNames())
        folder.WriteFile(name, LeitstandSetFileBytes(name));
    return folder.FilePath(QStringLiteral("leitstand.%1.txt").arg(leitstandTimestamp));
}

// The companion files of the main file, in the order of TviewerLeitstandImport's parameters.
inline QStringList LeitstandCompanionPaths(const TempFolder& folder) {
    QStringList names;
    for (const char* base : {"RSTDATEN", "BKDATEN", "ZPDATEN", "RZDATEN", "AUFTRBEZ"})
        names << folder.FilePath(
            QStringLiteral("%1.%2").arg(QLatin1String(base), leitstandTimestamp));
    return names;
}
