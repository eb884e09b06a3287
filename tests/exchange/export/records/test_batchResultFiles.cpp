// The result files of a batch run and the diagnostic customer-order file.
#include "data/order/dataCustomerOrder.h"
#include "exchange/export/exportFixture.h"
#include "exchange/export/records/batchResultFiles.h"
#include "foundation/exceptions.h"
#include "support/configFolder.h"
#include "support/exchange/goldenFiles.h"
#include "support/exchange/samplePlanImport.h"

#include <gtest/gtest.h>

namespace {

class BatchResultFiles : public ::testing::Test, protected ExportFixture {
protected:
    BatchResultFiles() {
        TviewerDataAuftrag& offer = plan.build.Order(QStringLiteral("A1"));
        offer.isOffer = true;
        offer.StartIst = MondayAt(6);
        offer.resultEndTime = MondayAt(14, 30);
        TviewerDataAuftrag& current = plan.build.Order(QStringLiteral("A2"));
        current.isAktuell = true;
        current.StartIst = MondayAt(7);
        current.resultEndTime = MondayAt(16);
        plan.build.Order(QStringLiteral("A3")).resultEndTime = MondayAt(18);
    }
};

// Quotation orders give their computed end, current orders their start and end; other
// orders are left out. A relative name lies in the program's folder.
TEST_F(BatchResultFiles, QuotationAndCurrentOrders) {
    ConfigFolder program;

    ExportAnSim(plan.data, QStringLiteral("ANDATEN.VLX.OUT.20250303060000"));
    ExportAKTUELL(plan.data, folder.FilePath(QStringLiteral("AUOUT.AKTUELL")));

    EXPECT_EQ(program.folder.ReadFile(QStringLiteral("ANDATEN.VLX.OUT.20250303060000")),
              QByteArray("A1#20250303143000#\r\n"));
    EXPECT_EQ(Joined(Lines(QStringLiteral("AUOUT.AKTUELL"))),
              Joined({QStringLiteral("A2#20250303070000#20250303160000#0#0##")}));
}

// Each customer-order line with its delivery date, the whole days by which its latest
// supplying order ends after that date, and the supplying orders' keys; a line without
// supplying orders counts their end as 0.
TEST_F(BatchResultFiles, DiagnosticCustomerOrderFile) {
    ConfigFolder program;
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder(QStringLiteral("K1"));
    line.Liefertermin = DateTimeAt(2025, 3, 2, 12, 0);
    plan.build.Supply(line, *plan.data.Auftraege->GetItemByOrigID(QStringLiteral("A1")));
    plan.build.Supply(line, *plan.data.Auftraege->GetItemByOrigID(QStringLiteral("A2")));
    plan.build.CustomerOrder(QStringLiteral("K2")).Liefertermin = 2;

    const QString written = DebugKdAuftrExport(plan.data);

    EXPECT_EQ(written, program.folder.FilePath(QStringLiteral("KDOUT.20250303060000")));
    EXPECT_EQ(QString::fromLatin1(program.folder.ReadFile(QStringLiteral("KDOUT.20250303060000")))
                  .split(QStringLiteral("\r\n")),
              QStringList({QStringLiteral("Kundenauftrags-Nr. # Liefertermin # Abweichung # "
                                          "Eingehende Fertigungsauftr\u00E4ge"),
                           QStringLiteral("K1 # 02.03.2025 # 1 # A1, A2"),
                           QStringLiteral("K2 # 01.01.1900 # -2 # "), QString()}));
}

// A file that cannot be written raises the file error.
TEST_F(BatchResultFiles, UnwritableFileRaises) {
    EXPECT_THROW(ExportAKTUELL(plan.data, folder.FilePath(QStringLiteral("missing/AUOUT.AKTUELL"))),
                 EFileError);
}

// The current orders of the sample plan, as kept in golden/currentRun.
TEST(BatchResultFilesSamplePlan, CurrentRunAsKept) {
    TempFolder source;
    PlanFixture sample;
    ImportSamplePlan(sample, source);
    TempFolder target;

    ExportAKTUELL(sample.data, target.FilePath(QStringLiteral("AUOUT.AKTUELL")));

    ExpectSameFiles(target.Path(), QStringLiteral(VIEWER_EXPORT_GOLDEN_FOLDER "/currentRun"),
                    QStringLiteral(VIEWER_EXPORT_ACTUAL_FOLDER "/currentRun"));
}

} // namespace
