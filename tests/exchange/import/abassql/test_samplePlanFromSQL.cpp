// The sample plan read from the abas PostgreSQL database gives the plan that its exchange files
// give. The database holds what the abas statement set can deliver: the sample with its
// operations as the orders' production lists, without the kinds that have no statement (they
// are taken out of the files too, so that both readers see the same records). Both plans are
// written out through the file exports, operations, orders, links, resources and calendars,
// and compared byte for byte.
#include "data/data.h"
#include "exchange/import/standard/importStandard.h"
#include "exchangeSchema.h"
#include "scratchServer.h"
#include "support/exchange/abasSampleFiles.h"
#include "support/exchange/goldenFiles.h"
#include "support/planBuilder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(SamplePlanFromSQL, GivesThePlanOfTheExchangeFiles) {
    ASSERT_TRUE(ScratchServer());
    const AbasSampleFiles files;
    TempFolder fromFiles;
    TempFolder fromSQL;
    int operations = 0;
    {
        PlanFixture plan;
        TviewerStdImport(plan.data, plan.settings.config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        operations = plan.data.Arbeitsgaenge->Count();
        EXPECT_GT(operations, 50);
        ExportPlanFiles(plan.data, plan.settings.config, fromFiles.Path());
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
    ExportPlanFiles(plan.data, config, fromSQL.Path());

    EXPECT_GE(FilesOf(fromSQL.Path()).size(), 8);
    ExpectSameFiles(fromSQL.Path(), fromFiles.Path(),
                    QStringLiteral(VIEWER_ABASSQL_ACTUAL_FOLDER "/samplePlan"));
}

} // namespace
