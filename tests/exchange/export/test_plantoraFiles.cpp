// The display program's two files: fixed columns in table form, whatever the export's form and
// columns, named with the export's sequence number.
#include "exchange/export/exportDispatch.h"
#include "exchange/export/exportFixture.h"
#include "exchange/export/plantoraFiles.h"
#include "support/exchange/goldenFiles.h"
#include "support/exchange/samplePlanImport.h"
#include "support/warningCapture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class PlantoraFiles : public ::testing::Test, protected ExportFixture {
protected:
    PlantoraFiles() {
        Config().exportTextFormat = TviewerExportTextFormat::vetEDP;
        TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
        order.StartIst = MondayAt(6);
        order.resultEndTime = MondayAt(9);
        order.manualEdit = true;
        TviewerDataAG& operation = plan.build.Operation(
            QStringLiteral("A1-10"), order, {&plan.build.Resource(QStringLiteral("M1"))});
        operation.StartIst = MondayAt(6);
        operation.resultEndTime = MondayAt(8);
    }

    QStringList Files() const { return QDir(folder.Path()).entryList(QDir::Files); }

    WarningCapture warnings;
};

// Whatever columns and form the export has: the operation and order columns the display
// program reads, and the interface's empty free-text column. A sequence number of 0 or less
// leaves it out of the names.
TEST_F(PlantoraFiles, FixedColumnsAndNamesBySequenceNumber) {
    SetColumns(*Config().exportAG, {"columnProperty:vepAGtr"});

    ExportPlantora(plan.data, Config(), folder.Path(), 3, false);
    ExportPlantora(plan.data, Config(), folder.Path(), 0, false);

    EXPECT_EQ(Files().join(u' '),
              QStringLiteral("AGOUT.20250303060000.3.MAN AGOUT.20250303060000.MAN "
                             "AUOUT.20250303060000.3.MAN AUOUT.20250303060000.MAN"));
    EXPECT_EQ(Joined(Lines(QStringLiteral("AGOUT.20250303060000.3.MAN"))),
              Joined({"A1#A1-10#M1#20250303060000#20250303080000#0##"}));
    EXPECT_EQ(Lines(QStringLiteral("AUOUT.20250303060000.3.MAN")).value(0).left(35),
              QStringLiteral("A1#20250303060000#20250303090000#1#"));
}

// In the batch export the display program's files join the ERP's; where they would take the
// name of one of the ERP's files (same extension, no address), that file is kept and the
// display program's file is named in a warning.
TEST_F(PlantoraFiles, BatchExportKeepsTheErpFilesOfTheSameName) {
    struct Case {
        const char* extension;
        const char* files;
        int warningCount;
    };
    const Case cases[] = {
        {"EDP",
         "AGOUT.20250303060000.1.EDP AGOUT.20250303060000.1.MAN AUOUT.20250303060000.1.EDP "
         "AUOUT.20250303060000.1.MAN",
         0},
        {"MAN", "AGOUT.20250303060000.1.MAN AUOUT.20250303060000.1.MAN", 2},
    };
    Config().exportPlantora = true;
    Config().exportItems->enabled = false;
    Config().exportSales->enabled = false;
    for (const Case& entry : cases) {
        TempFolder target;
        warnings.list.Clear();
        Config().exportAG->fileExtension = QString::fromLatin1(entry.extension);
        Config().exportAU->fileExtension = QString::fromLatin1(entry.extension);
        bool freeAGtooLong = false;
        bool freeOrderTooLong = false;

        ExportToFile(plan.data, Config(), target.Path(), false, freeAGtooLong, freeOrderTooLong);

        EXPECT_EQ(QDir(target.Path()).entryList(QDir::Files).join(u' '),
                  QString::fromLatin1(entry.files))
            << entry.extension;
        EXPECT_EQ(warnings.list.Count(), entry.warningCount) << entry.extension;
        // The ERP's operation file holds batch records.
        EXPECT_TRUE(QString::fromUtf8(target.ReadFile(QStringLiteral("AGOUT.20250303060000.1.") +
                                                      QString::fromLatin1(entry.extension)))
                        .startsWith(QStringLiteral("EDI|")))
            << entry.extension;
    }
}

// The sample plan's files as kept in golden/plantora.
TEST(PlantoraFilesSamplePlan, FilesAsKept) {
    TempFolder source;
    PlanFixture sample;
    ImportSamplePlan(sample, source);
    TempFolder target;

    ExportPlantora(sample.data, sample.settings.config, target.Path(), 1, false);

    ExpectSameFiles(target.Path(), QStringLiteral(VIEWER_EXPORT_GOLDEN_FOLDER "/plantora"),
                    QStringLiteral(VIEWER_EXPORT_ACTUAL_FOLDER "/plantora"));
}

} // namespace
