#pragma once
// The sample plan of the repository (samples/), imported through the import driver as a
// planner opens it. Its files are copied into a folder of the test first, so that nothing the
// import writes lands in the repository. Header only: the exchange tests define the samples
// folder (VIEWER_SAMPLES_FOLDER).

#include "data/data.h"
#include "exchange/import/importStandard.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <QString>

inline const QString sampleTimestamp = QStringLiteral("20250303060000");

// Copies the sample's files into the folder and imports them into the plan.
inline void ImportSamplePlan(PlanFixture& plan, const TempFolder& folder) {
    const QDir samples(QStringLiteral(VIEWER_SAMPLES_FOLDER));
    for (const QString& name : samples.entryList(QDir::Files))
        QFile::copy(samples.filePath(name), folder.FilePath(name));
    TviewerStdImport(plan.data, plan.settings.config)
        .ImportStandard(TviewerAbasImportFormat::vaiFile,
                        folder.FilePath(QStringLiteral("AGDATEN.") + sampleTimestamp),
                        /*keepStammAGs=*/true, false);
}
