// The purchase file: the lines of the purchase proposals in the two text formats, and no file
// without a line.

#include "foundation/dateTime.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Proposal P1 is planned to end at noon and was roughly planned; P2 is a purchase order.
struct PurchaseFileFixture : testing::Test {
    PurchaseFileFixture() {
        proposal.resultEndTime = EncodeDate(2026, 3, 2) + EncodeTime(12, 0, 0);
        proposal.roughPlanningDone = true;
        purchaseOrder.Beschaffungsstatus = 1;
    }
    QByteArray Save(bool selectedOnly,
                    TviewerExportTextFormat textFormat = TviewerExportTextFormat::vetTable) {
        const QString name = folder.FilePath("BESTELLOUT.MAN");
        plan.data.Bestellungen->SaveToFile(name, selectedOnly, textFormat);
        return folder.ReadFile("BESTELLOUT.MAN");
    }

    PlanFixture plan;
    TviewerDataBestellung& proposal = plan.build.Purchase("P1");
    TviewerDataBestellung& purchaseOrder = plan.build.Purchase("P2");
    TempFolder folder;
};

TEST_F(PurchaseFileFixture, TableLinesOfProposalsOnlyWithoutByteOrderMark) {
    EXPECT_EQ(Save(false), "P1#20260302120000#1#\r\n");
}

TEST_F(PurchaseFileFixture, BatchRecordsSetFixEndAndRoughPlanningOfTheKey) {
    EXPECT_EQ(Save(false, TviewerExportTextFormat::vetEDP), "EDI|1|UPDATE||REF|P1|\r\n"
                                                            "SFV|1|P1|fix|1|\r\n"
                                                            "SFV|1|P1|tterm|20260302120000|\r\n"
                                                            "SFV|1|P1|yvorlixfrei|1|\r\n"
                                                            "COM|1|\r\n");
}

TEST_F(PurchaseFileFixture, NoLineWritesNoFile) {
    EXPECT_TRUE(Save(true).isEmpty()) << "nothing selected";
    EXPECT_FALSE(QFile::exists(folder.FilePath("BESTELLOUT.MAN")));
    proposal.ExportSelect = true;
    EXPECT_EQ(Save(true), "P1#20260302120000#1#\r\n");
}

} // namespace
