// The purchase file: the lines of the purchase proposals in the two text formats, and only
// the selected ones when the selection is exported.

#include "exchange/export/exportFormat.h"
#include "exchange/export/purchaseFile.h"
#include "foundation/dateTime.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Proposal P1 is planned to end at noon and was roughly planned; P2 is a purchase order.
struct PurchaseFileFixture : testing::Test {
    PurchaseFileFixture() {
        proposal.resultEndTime = EncodeDate(2026, 3, 2) + EncodeTime(12, 0, 0);
        proposal.roughPlanningDone = true;
        purchaseOrder.Beschaffungsstatus = 1;
    }
    QStringList Lines(bool selectionOnly,
                      TviewerExportTextFormat textFormat = TviewerExportTextFormat::vetTable) {
        QStringList lines;
        plan.data.Bestellungen->WriteToStringList(lines, selectionOnly, textFormat);
        return lines;
    }

    PlanFixture plan;
    TviewerDataBestellung& proposal = plan.build.Purchase("P1");
    TviewerDataBestellung& purchaseOrder = plan.build.Purchase("P2");
};

TEST_F(PurchaseFileFixture, TableLinesOfProposalsOnly) {
    EXPECT_THAT(Lines(false), ElementsAre("P1#20260302120000#1#"));
}

TEST_F(PurchaseFileFixture, BatchRecordsSetFixEndAndRoughPlanningOfTheKey) {
    EXPECT_THAT(Lines(false, TviewerExportTextFormat::vetEDP),
                ElementsAre("EDI|1|UPDATE||REF|P1|", "SFV|1|P1|fix|1|",
                            "SFV|1|P1|tterm|20260302120000|", "SFV|1|P1|yvorlixfrei|1|", "COM|1|"));
}

TEST_F(PurchaseFileFixture, SelectionOnlyWritesTheSelectedProposals) {
    EXPECT_TRUE(Lines(true).isEmpty()) << "nothing selected";
    proposal.ExportSelect = true;
    EXPECT_THAT(Lines(true), ElementsAre("P1#20260302120000#1#"));
}

// The list's own file holds its lines in UTF-8; without a line it is not written at all.
TEST_F(PurchaseFileFixture, SaveToFileWritesNoFileWithoutALine) {
    TempFolder folder;
    const QString fileName = folder.FilePath(QStringLiteral("BESTELLOUT.txt"));
    plan.build.Purchase(QStringLiteral("Ü3")).resultEndTime = proposal.resultEndTime;
    plan.data.Bestellungen->SaveToFile(fileName, true, TviewerExportTextFormat::vetTable);
    EXPECT_FALSE(QFileInfo::exists(fileName)) << "nothing selected";
    plan.data.Bestellungen->SaveToFile(fileName, false, TviewerExportTextFormat::vetTable);
    EXPECT_EQ(folder.ReadFile(QStringLiteral("BESTELLOUT.txt")),
              QStringLiteral("P1#20260302120000#1#\r\nÜ3#20260302120000#0#\r\n").toUtf8());
}

TEST(BatchRecords, SetFieldRecord) {
    EXPECT_EQ(BuildSFVLine(QStringLiteral("K1"), QStringLiteral("FELD"), QStringLiteral("Wert")),
              QStringLiteral("SFV|1|K1|FELD|Wert|"));
}

} // namespace
