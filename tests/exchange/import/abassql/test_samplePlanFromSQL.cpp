// The sample plan read from the abas PostgreSQL database gives the plan that its exchange files
// give. The database holds what the abas statement set can deliver: the sample with its
// operations as the orders' production lists, without the kinds that have no statement (they
// are taken out of the files too, so that both readers see the same records). Both plans are
// written out through the file exports, operations, orders, links, resources and calendars,
// and compared byte for byte.
#include "data/data.h"
#include "exchange/export/exportDispatch.h"
#include "exchange/export/masterDataExport.h"
#include "exchange/import/files/importFiles.h"
#include "exchange/import/standard/importStandard.h"
#include "exchangeFiles.h"
#include "exchangeSchema.h"
#include "foundation/helpFunctions.h"
#include "samplePlan.h"
#include "scratchServer.h"
#include "support/exchange/goldenFiles.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The sample's files in production-list form, only of the kinds that have a statement.
class SampleFiles {
public:
    SampleFiles() {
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
void ExportPlan(TviewerData& data, const TConfig& config, const QString& target) {
    bool freeAGtooLong = false;
    bool freeOrderTooLong = false;
    ExportToFile(data, config, target, false, freeAGtooLong, freeOrderTooLong);
    ExportStandard3x(data, config, target);
}

TEST(SamplePlanFromSQL, GivesThePlanOfTheExchangeFiles) {
    ASSERT_TRUE(ScratchServer());
    const SampleFiles files;
    TempFolder fromFiles;
    TempFolder fromSQL;
    int operations = 0;
    {
        PlanFixture plan;
        TviewerStdImport(plan.data, plan.settings.config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        operations = plan.data.Arbeitsgaenge->Count();
        EXPECT_GT(operations, 50);
        ExportPlan(plan.data, plan.settings.config, fromFiles.Path());
    }
    PlanFixture plan;
    TConfig& config = plan.settings.config;
    LoadExchangeFilesIntoSchema(*ConnectToScratchServer(), QStringLiteral("sample"),
                                files.folder.Path(), files.timestamp, config);
    SetLogin(config, ScratchServer()->Login());
    config.abasSQLclient = QStringLiteral("sample");
    TempFolder dataFolder; // where a database import keeps its side files
    config.importDirName = dataFolder.Path();
    TviewerStdImport(plan.data, config)
        .ImportStandard(TviewerAbasImportFormat::vaiPostgreSQL, QString(), false, false);
    EXPECT_EQ(plan.data.Arbeitsgaenge->Count(), operations);
    // The reader's time stamp is the moment of the import; the files are named by the plan's.
    plan.data.dataTimestamp = files.timestamp;
    ExportPlan(plan.data, config, fromSQL.Path());

    EXPECT_GE(FilesOf(fromSQL.Path()).size(), 8);
    ExpectSameFiles(fromSQL.Path(), fromFiles.Path(),
                    QStringLiteral(VIEWER_ABASSQL_ACTUAL_FOLDER "/samplePlan"));
}

} // namespace
