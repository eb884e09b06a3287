#pragma once
// The sample plan's exchange files as an abas reader can deliver them, and the file exports that
// both sides of a comparison are written through.
#include "data/data.h"
#include "exchange/export/exportDispatch.h"
#include "exchange/export/records/masterDataExport.h"
#include "exchange/import/files/importFiles.h"
#include "exchangeFiles.h"
#include "foundation/erp/importQuery.h"
#include "foundation/helpFunctions.h"
#include "samplePlan.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"

#include <QFile>

// The sample's files in production-list form, only of the kinds that have an abas query or
// statement, so that the files and the abas reader see the same records.
struct AbasSampleFiles {
    AbasSampleFiles() {
        const TGenPlan sample = BuildSamplePlan();
        timestamp = DateTimeToTimestamp(sample.timestamp);
        WriteExchangeFiles(sample, folder.Path(),
                           {.operations = TGenOperationForm::ProductionList});
        TestSettings settings;
        TviewerImportFiles names(settings.config);
        names.InitImport(false, folder.Path(), timestamp);
        for (const TviewerImportQuery kind : allImportQueries) {
            if (HasAbasQuery(kind))
                continue;
            for (const auto variant :
                 {TviewerImportFileType::vftNormalFile, TviewerImportFileType::vftCustomizedFile})
                QFile::remove(names.GetFullFileName(kind, variant));
        }
    }
    QString DataFile() const { return folder.FilePath(QStringLiteral("AFLDATEN.") + timestamp); }

    TempFolder folder;
    QString timestamp;
};

// Writes the plan's operation, order and link files and its master data with its calendars.
inline void ExportPlanFiles(TviewerData& data, const TConfig& config, const QString& target) {
    bool freeAGtooLong = false;
    bool freeOrderTooLong = false;
    ExportToFile(data, config, target, false, freeAGtooLong, freeOrderTooLong);
    ExportStandard3x(data, config, target);
}
