// The files of fixed fields: the divided operations and the order/operation/material file.
#include "exchange/export/exportOperations.h"
#include "exportFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the writers of the fixed-field files on a small plan and compares the lines they produce.
// The constructor builds order A1 with operation A1-10 and one requirement; Write then gives a
// writer a fresh context over that plan and returns the lines of the file OUT. The tests change
// the plan through the order and turning pointers between calls, so a later Write shows the effect
// of the change.
class FixedFieldFiles : public ::testing::Test, protected ExportFixture {
protected:
    FixedFieldFiles() {
        // The free texts: the operation's name and the order's key.
        SetColumns(*Config().exportFreeAG, {"columnProperty:vepAGname;headline:n"});
        SetColumns(*Config().exportFreeOrder, {"columnProperty:vepOrderOriginalID;headline:k"});
        TPlanBuilder& build = plan.build;
        order = &build.Order(QStringLiteral("A1"));
        order->menge = 10;
        order->offeneMenge = 7.5;
        order->istBA = true;
        order->prioZuschlag = 1.5;
        // The four times of the order differ in their hour, so two fields written in each other's
        // place would show in the record.
        order->StartIst = MondayAt(8);
        order->resultEndTime = MondayAt(16);
        order->FStartSoll = MondayAt(6);
        order->StopSoll = MondayAt(18);
        turning = &build.Operation(QStringLiteral("A1-10"), *order,
                                   {&build.Resource(QStringLiteral("M1"))});
        turning->name = QStringLiteral("Drehen");
        turning->menge = 10;
        turning->offeneMenge = 7.5;
        turning->StartIst = MondayAt(8);
        turning->resultEndTime = MondayAt(12);
        turning->RessourcePreSim.append(&build.Resource(QStringLiteral("M0")));
        // The quantity needs a fraction, since a whole number would look the same with either
        // decimal separator.
        TviewerDataBedarf* requirement =
            turning->CreateRequirementObject(nullptr, 2.5, QStringLiteral("B1"), {}, {});
        requirement->originalBedarfDatum = MondayAt(7);
    }

    QStringList Write(void (*writer)(TviewerExportContext&, const QString&),
                      bool selectionOnly = false) {
        TviewerExportContext context(plan.data, Config(), selectionOnly);
        writer(context, folder.FilePath(QStringLiteral("OUT")));
        return Lines(QStringLiteral("OUT"));
    }

    TviewerDataAuftrag* order = nullptr;
    TviewerDataAG* turning = nullptr;
};

TEST_F(FixedFieldFiles,
       OrderOperationMaterialFileKeepsTheRegionalSeparatorOfRequirementQuantities) {
    const QChar previous = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = u',';
    const QStringList lines = Write(ExportAFLout);
    // The separator is shared beyond this test, so it is put back before the comparison.
    FormatSettings().DecimalSeparator = previous;
    // Only the requirement's 2.5 becomes 2,5; the 1.5 and 7.5 in the order and operation records
    // keep the point.
    EXPECT_EQ(Joined(lines),
              Joined({"A1#0#1#20250303080000#20250303160000#1.5#k=A1#10#7.5#20250303060000#"
                      "20250303180000#",
                      "A1#1#A1-10#20250303080000#20250303120000#20250303080000#n=Drehen#M1#M0#10#"
                      "7.5##",
                      "A1#2#B1#20250303080000#20250303070000#2,5#2,5######"}));
}

TEST_F(FixedFieldFiles, OrderOperationMaterialFileIsWrittenEvenEmptyAndHonoursTheSelection) {
    EXPECT_EQ(Write(ExportAFLout, /*selectionOnly=*/true), QStringList());
    EXPECT_TRUE(QFile::exists(folder.FilePath(QStringLiteral("OUT"))));
    order->ExportSelect = true;
    // The order's flag alone brings in its operation and requirement, which makes 3 records.
    EXPECT_EQ(Write(ExportAFLout, true).size(), 3);
}

TEST_F(FixedFieldFiles, DividedOperationsOnlyWhenThereArePartsThatMayBeWritten) {
    Write(ExportAGSplits);
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("OUT"))));

    // Times are fractions of a day: one hour here, ten minutes below. The seconds field is checked
    // against their sum.
    turning->t_e = 3600 / SecsPerDay;
    turning->t_r = 600 / SecsPerDay;
    turning->SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, 0);
    TviewerDataAG* first = turning->Divide(2, false, 60, Config());
    ASSERT_NE(first, nullptr);
    const QStringList lines = Write(ExportAGSplits);
    ASSERT_EQ(lines.size(), 2) << Joined(lines);
    const QStringList fields = lines[0].split(u'#');
    ASSERT_EQ(fields.size(), 15) << "fourteen fields, each followed by #";
    EXPECT_EQ(fields.mid(0, 4),
              QStringList({"A1", "A1-10", QString::number(first->subID()), "M1"}));
    EXPECT_EQ(fields[4], DateTimeToTimestamp(first->StartIst));
    EXPECT_EQ(fields[5], DateTimeToTimestamp(first->resultEndTime));
    EXPECT_EQ(fields[6], QString::number(qRound((first->t_e + first->t_r) * SecsPerDay)));
    EXPECT_EQ(fields[8], QString::number(first->offeneMenge, 'f', 4));
    // The operation's whole quantity of 10 over the part's own: a part of 5 would give 2.0000.
    EXPECT_EQ(fields[9], QString::number(10 / first->menge, 'f', 4));
    EXPECT_EQ(fields.mid(12), QStringList({"n=Drehen", "1", ""}));

    // A part without quantity writes the ratio 0; a part without write right is left out.
    first->menge = 0;
    ASSERT_EQ(order->AGs().size(), 2);
    // With the other part read-only, the one line left must be that of the part with quantity 0.
    order->AGs()[1]->userRights = TviewerUserRights::vurRead;
    const QStringList zero = Write(ExportAGSplits);
    ASSERT_EQ(zero.size(), 1);
    EXPECT_EQ(zero[0].split(u'#')[9], u"0.0000");
}

} // namespace
