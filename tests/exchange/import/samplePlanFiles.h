#pragma once
// The sample plan of the repository (samples/): its data time stamp and its exchange files,
// copied into a test's folder so that nothing an import writes lands in the repository.

#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

inline const QString sampleTimestamp = QStringLiteral("20250303060000");

// The names of the sample's exchange files (not its description).
inline QStringList SampleFileNames() {
    QStringList names = QDir(QStringLiteral(VIEWER_SAMPLES_FOLDER)).entryList(QDir::Files);
    names.removeAll(QStringLiteral("README.md"));
    return names;
}

inline QString SampleFilePath(const QString& name) {
    return QDir(QStringLiteral(VIEWER_SAMPLES_FOLDER)).filePath(name);
}

inline QByteArray SampleFileBytes(const QString& name) {
    QFile file(SampleFilePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the sample's files into the folder; returns the path of its data file, which names
// the plan to import. (Written, not copied: a file copy syncs every file to the disk.)
inline QString CopySamplePlan(const TempFolder& folder) {
    for (const QString& name : SampleFileNames())
        folder.WriteFile(name, SampleFileBytes(name));
    return folder.FilePath(QStringLiteral("AGDATEN.") + sampleTimestamp);
}
