// The sample plan served by a loopback EDP server gives the plan that its exchange files give.
// The server answers with the records of the sample's files (the operations as the orders'
// production lists, without the kinds that have no EDP query: they are taken out of the files
// too, so that both readers see the same records). Both plans are written out through the file
// exports and compared byte for byte. Then the customers are imported differentially: changed
// and added customers come from abas, the others from the differential file, and a customer
// deleted in abas stays until the next full import.
#include "data/data.h"
#include "data/order/dataMaster.h"
#include "edpRecordTables.h"
#include "exchange/import/standard/importStandard.h"
#include "exchangeTables.h"
#include "foundation/erp/configAbas.h"
#include "support/exchange/abasSampleFiles.h"
#include "support/exchange/goldenFiles.h"
#include "support/planBuilder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString customersTable = QStringLiteral("viqCustomers:0");

struct EdpSamplePlan : testing::Test {
    EdpSamplePlan() {
        ServeExchangeFiles(files.folder.Path(), files.timestamp, config(), tables);
        config().abasEDPserver = QStringLiteral("127.0.0.1");
        config().abasEDPport = server.Port();
        config().abasEDPNeverUseOnetimePassword = true;
        config().abasEDPlogfile = dataFolder.FilePath(QStringLiteral("edp.log"));
        config().importDirName = dataFolder.Path(); // the differential and statistics files
    }
    TConfig& config() { return plan.settings.config; }
    void ImportFromEDP() {
        TviewerStdImport(plan.data, config())
            .ImportStandard(TviewerAbasImportFormat::vaiEDP, QString(), false, false);
    }

    AbasSampleFiles files;
    PlanFixture plan;
    TEdpRecordTables tables;
    TLoopbackEdpServer server{tables.Handler()};
    TempFolder dataFolder;
};

TEST_F(EdpSamplePlan, GivesThePlanOfTheExchangeFiles) {
    TempFolder fromFiles;
    int operations = 0;
    {
        PlanFixture filePlan;
        TviewerStdImport(filePlan.data, filePlan.settings.config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        operations = filePlan.data.Arbeitsgaenge->Count();
        EXPECT_GT(operations, 50);
        ExportPlanFiles(filePlan.data, filePlan.settings.config, fromFiles.Path());
    }
    ImportFromEDP();
    EXPECT_EQ(plan.data.Arbeitsgaenge->Count(), operations);
    // The reader's time stamp is the moment of the import; the files are named by the plan's.
    plan.data.dataTimestamp = files.timestamp;
    TempFolder fromEDP;
    ExportPlanFiles(plan.data, config(), fromEDP.Path());
    EXPECT_GE(FilesOf(fromEDP.Path()).size(), 8);
    ExpectSameFiles(fromEDP.Path(), fromFiles.Path(),
                    QStringLiteral(VIEWER_EXPORT_ACTUAL_FOLDER "/samplePlanFromEDP"));
}

TEST_F(EdpSamplePlan, ImportsCustomersDifferentially) {
    TviewerConfigEDPQuery& customers =
        *config().abasEDPconfig->GetQuery(TviewerImportQuery::viqCustomers);
    customers.UseDiffImport = true;
    ImportFromEDP();
    const int count = plan.data.Kunden->Count();
    ASSERT_GE(count, 3);
    const QStringList first = tables.Table(customersTable).rows[0];
    const QStringList second = tables.Table(customersTable).rows[1];

    // abas answers with the changed and the added customers only.
    QStringList changed = first;
    changed[3] = QStringLiteral("Geänderter Name #1");
    QStringList added = first;
    added[0] = QStringLiteral("(99,9,9)");
    added[1] = QStringLiteral("99999");
    tables.SetTable(customersTable, {tables.Table(customersTable).fieldNames, {changed, added}});
    ImportFromEDP();
    EXPECT_EQ(plan.data.Kunden->Count(), count + 1);
    EXPECT_EQ(plan.data.Kunden->GetItemByOrigID(first[0])->name, changed[3]);
    EXPECT_NE(plan.data.Kunden->GetItemByOrigID(added[0]), nullptr);
    // A customer deleted in abas is only known to be gone after a full import.
    EXPECT_NE(plan.data.Kunden->GetItemByOrigID(second[0]), nullptr);

    QList<QStringList> remaining = {changed, added};
    tables.SetTable(customersTable, {tables.Table(customersTable).fieldNames, remaining});
    customers.ConfigDate += 1.0 / 86400; // a changed definition
    ImportFromEDP();
    EXPECT_EQ(plan.data.Kunden->Count(), 2);
    EXPECT_EQ(plan.data.Kunden->GetItemByOrigID(second[0]), nullptr);
}

} // namespace
