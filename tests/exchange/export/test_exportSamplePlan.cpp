// The sample plan of the repository (samples/), imported and exported with the default
// settings in both text forms: every file is compared byte for byte with the files kept in
// golden/<form>. The plan is exported as imported, with the times of its files. After an
// intended change, the files written are in the build folder's exportActual/<form>; copy them
// over the kept ones.
#include "exchange/export/exportDispatch.h"
#include "exchange/export/records/relationFiles.h"
#include "exchange/import/results/resultFiles.h"
#include "support/exchange/goldenFiles.h"
#include "support/exchange/samplePlanImport.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A plan imported from a copy of the sample's files.
struct SamplePlan {
    SamplePlan() { ImportSamplePlan(plan, source); }

    void Export(const QString& folder) {
        bool freeAGtooLong = false;
        bool freeOrderTooLong = false;
        ExportToFile(plan.data, plan.settings.config, folder, false, freeAGtooLong,
                     freeOrderTooLong);
    }

    TempFolder source;
    PlanFixture plan;
    WarningCapture warnings;
};

// Compares the exported files with the kept ones of the form.
void ExpectGolden(const QString& exported, const QString& form) {
    ExpectSameFiles(exported, QStringLiteral(VIEWER_EXPORT_GOLDEN_FOLDER "/") + form,
                    QStringLiteral(VIEWER_EXPORT_ACTUAL_FOLDER "/") + form);
}

TEST(ExportSamplePlan, TableFormAsKept) {
    SamplePlan sample;
    TempFolder target;
    sample.Export(target.Path());
    ExpectGolden(target.Path(), QStringLiteral("table"));
}

TEST(ExportSamplePlan, BatchFormAsKept) {
    SamplePlan sample;
    sample.plan.settings.config.exportTextFormat = TviewerExportTextFormat::vetEDP;
    TempFolder target;
    sample.Export(target.Path());
    ExpectGolden(target.Path(), QStringLiteral("batch"));
}

// The operation file read back as the ERP's answer gives every exported operation its start
// and resource again, on a plan whose operations were moved away meanwhile.
TEST(ExportSamplePlan, OperationFileReadBackGivesTheSameTimesAndResources) {
    SamplePlan exported;
    TempFolder target;
    exported.Export(target.Path());
    const QString operationFile =
        target.FilePath(QStringLiteral("AGOUT.") + sampleTimestamp + QStringLiteral(".1.MAN"));
    ASSERT_TRUE(QFile::exists(operationFile));

    SamplePlan readBack;
    for (TviewerDataAG* operation : *readBack.plan.data.Arbeitsgaenge)
        operation->StartIst += 3;
    UpdateFromAGOUTfile(readBack.plan.data, operationFile, readBack.plan.settings.config);

    int compared = 0;
    for (const TviewerDataAG* original : *exported.plan.data.Arbeitsgaenge) {
        if (!original->CheckDoFileExport(false, exported.plan.settings.config))
            continue;
        const TviewerDataAG* read =
            readBack.plan.data.Arbeitsgaenge->GetItemByOrigID(original->originalID);
        ASSERT_NE(read, nullptr) << original->originalID.toStdString();
        EXPECT_NEAR(read->StartIst, original->StartIst, 1.0 / SecsPerDay)
            << original->originalID.toStdString();
        EXPECT_EQ(read->MainResource() ? read->MainResource()->originalID : QString(),
                  original->MainResource() ? original->MainResource()->originalID : QString())
            << original->originalID.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

// The order relations the import linked from the sample's relation file are written back as
// the same records.
TEST(ExportSamplePlan, OrderRelationsWrittenAsTheImportReadThem) {
    SamplePlan sample;
    const QString written = sample.source.FilePath(QStringLiteral("AUFTRBEZ.written"));
    ExportAUFTRBEZ(sample.plan.data, written);

    const auto records = [&sample](const QString& name) {
        QStringList lines = QString::fromLatin1(sample.source.ReadFile(name))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        lines.sort();
        return lines.join(u'\n').toStdString();
    };
    EXPECT_EQ(records(QStringLiteral("AUFTRBEZ.written")),
              records(QStringLiteral("AUFTRBEZ.") + sampleTimestamp));
}

} // namespace
