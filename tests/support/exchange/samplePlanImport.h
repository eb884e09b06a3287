#pragma once
// The sample plan of the repository (samples/): its data time stamp, its exchange files, and
// the plan imported through the import driver as a planner opens it. The files are copied
// into a folder of the test first, so that nothing the import writes lands in the repository.
// Header only: the test programs that use it define the samples folder (VIEWER_SAMPLES_FOLDER).

#include "data/data.h"
#include "exchange/import/standard/importStandard.h"
#include "support/planBuilder.h"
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

inline QByteArray SampleFileBytes(const QString& name) {
    QFile file(QDir(QStringLiteral(VIEWER_SAMPLES_FOLDER)).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the sample's files into the folder; returns the path of its data file, which names
// the plan to import. (Written, not copied: a file copy syncs every file to the disk.)
inline QString CopySamplePlan(const TempFolder& folder) {
    for (const QString& name : SampleFileNames())
        folder.WriteFile(name, SampleFileBytes(name));
    return folder.FilePath(QStringLiteral("AGDATEN.") + sampleTimestamp);
}

// Copies the sample's files into the folder and imports them into the plan.
inline void ImportSamplePlan(PlanFixture& plan, const TempFolder& folder) {
    TviewerStdImport(plan.data, plan.settings.config)
        .ImportStandard(TviewerAbasImportFormat::vaiFile, CopySamplePlan(folder),
                        /*keepStammAGs=*/true, false);
}
