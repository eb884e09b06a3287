// The export command: which files it writes under which names, and what it changes in the plan.
#include "exchange/export/exportDispatch.h"
#include "exportFixture.h"
#include "foundation/exceptions.h"
#include "support/fullFileSystem.h"
#include "support/warningCapture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The plan holds orders A1 and A2 with two operations each, and the settings leave the operation
// file, the order file and their two supplements switched on. Each test changes settings or plan
// data, runs the whole export into the temporary folder and compares the file names, the lines or
// the marks left in the plan. The columns are kept to the keys, so that a line shows at once which
// record it came from.
class ExportDispatch : public ::testing::Test, protected ExportFixture {
protected:
    ExportDispatch() {
        SetColumns(*Config().exportAG, {"columnProperty:vepAGoriginalID;headline:id"});
        SetColumns(*Config().exportAGC, {"columnProperty:vepAGoriginalID;headline:id",
                                         "columnProperty:vepOrderOriginalID;headline:auftrag"});
        SetColumns(*Config().exportAUC, {"columnProperty:vepOrderOriginalID;headline:id"});
        for (const char* key : {"A1", "A2"}) {
            // The order's key starts the keys of its operations, giving A1-10, A1-20, A2-10 and
            // A2-20.
            TviewerDataAuftrag& order = plan.build.Order(QString::fromLatin1(key));
            for (const char* number : {"-10", "-20"})
                plan.build.Operation(order.originalID + QString::fromLatin1(number), order, {});
        }
        // Only these files of the export are built here; the others are off.
        Config().exportSales->enabled = false;
        Config().exportItems->enabled = false;
    }

    // Sorted by name, so expected lists must be in that order too: AGOUT.2025... comes before
    // AGOUT.C..., as digits sort before letters.
    QStringList Files() const { return QDir(folder.Path()).entryList(QDir::Files, QDir::Name); }

    // Both flags go in as true, so the checks after the call prove that the export resets them
    // itself when no free text was too long.
    void Export(bool selectionOnly = false) {
        bool freeAGtooLong = true;
        bool freeOrderTooLong = true;
        ExportToFile(plan.data, Config(), folder.Path(), selectionOnly, freeAGtooLong,
                     freeOrderTooLong);
        EXPECT_FALSE(freeAGtooLong);
        EXPECT_FALSE(freeOrderTooLong);
    }
};

TEST_F(ExportDispatch, TableFormWritesTheSupplementsAndNumbersEachExport) {
    Config().exportAUC->columnSeparator = QStringLiteral(";"); // the order supplement ignores it
    Export();
    // The plan keeps the number of its last export, the same one that stands in the file names.
    EXPECT_EQ(plan.data.lastSeqNo, 1);
    EXPECT_EQ(Joined(Files()),
              Joined({"AGOUT.20250303060000.1.MAN", "AGOUT.C.20250303060000.1.MAN",
                      "AUOUT.20250303060000.1.MAN", "AUOUT.C.20250303060000.1.MAN"}));
    // The first # ends the key column, the second an empty free text column.
    EXPECT_EQ(Joined(Lines("AGOUT.20250303060000.1.MAN")),
              Joined({"A1-10##", "A1-20##", "A2-10##", "A2-20##"}));
    EXPECT_EQ(Joined(Lines("AGOUT.C.20250303060000.1.MAN")),
              Joined({"A1-10#A1#", "A1-20#A1#", "A2-10#A2#", "A2-20#A2#"}));
    // Still #, although the column separator was set to a semicolon above.
    EXPECT_EQ(Joined(Lines("AUOUT.C.20250303060000.1.MAN")), Joined({"A1#", "A2#"}));

    // The timestamp is the same again, so number 1 is taken by the first set and the whole second
    // set moves to 2.
    Export();
    EXPECT_EQ(plan.data.lastSeqNo, 2);
    // Four names with number 2 mean that the supplements moved along with their main files.
    EXPECT_EQ(Files().filter(QStringLiteral(".2.")).size(), 4);
}

TEST_F(ExportDispatch, BatchFormWritesNoSupplements) {
    Config().exportTextFormat = TviewerExportTextFormat::vetEDP;
    Config().exportEDPsetFix0AFL = false;
    Export();
    EXPECT_EQ(Joined(Files()),
              Joined({"AGOUT.20250303060000.1.MAN", "AUOUT.20250303060000.1.MAN"}));
    // The batch opens with a record naming the key of the first operation it updates.
    EXPECT_EQ(Lines("AGOUT.20250303060000.1.MAN").first(), u"EDI|1|UPDATE||REF|A1-10|");
}

TEST_F(ExportDispatch, SelectionOnlyWritesTheSelectedOrders) {
    // Only A2 is marked; the mark on the order also decides which operations are written.
    plan.data.Auftraege->GetItemByOrigID(QStringLiteral("A2"))->ExportSelect = true;
    Export(/*selectionOnly=*/true);
    EXPECT_EQ(Joined(Lines("AGOUT.20250303060000.1.MAN")), Joined({"A2-10##", "A2-20##"}));
    EXPECT_EQ(Joined(Lines("AUOUT.C.20250303060000.1.MAN")), Joined({"A2#"}));
}

TEST_F(ExportDispatch, ManualEditMarksAreClearedAsTheSettingsOfWrittenFilesSay) {
    TviewerDataAuftrag& order = *plan.data.Auftraege->GetItemByOrigID(QStringLiteral("A1"));
    TviewerDataAG& operation = *order.AGs().first();
    // Sets both marks anew before each export, since the export before may have cleared them, and
    // returns what is left of them as plain values.
    const auto exportWithMarks = [&](bool ordersManualOnly, bool operationsManualOnly) {
        Config().exportAU->exportManualOnly = ordersManualOnly;
        Config().exportAG->exportManualOnly = operationsManualOnly;
        order.manualEdit = true;
        operation.manualEdit = true;
        Export();
        return std::pair(bool{order.manualEdit}, bool{operation.manualEdit});
    };
    // With neither setting on, both files are written and both marks stay.
    EXPECT_EQ(exportWithMarks(false, false), std::pair(true, true));
    // Each setting clears only the marks of its own kind: the order's here, the operation's in the
    // next check.
    EXPECT_EQ(exportWithMarks(true, false), std::pair(false, true));
    EXPECT_EQ(exportWithMarks(false, true), std::pair(true, false));
}

TEST_F(ExportDispatch, ValuesThatWouldBreakARecordAreCleanedWithOneWarning) {
    SetColumns(*Config().exportAG, {"columnProperty:vepAGoriginalID;headline:id",
                                    "columnProperty:vepAGname;headline:name"});
    // Without the supplements, the operation and order files are the only ones written.
    Config().exportAGuseC = false;
    Config().exportAUuseC = false;
    for (TviewerDataAG* operation : *plan.data.Arbeitsgaenge)
        operation->name = QStringLiteral("Bohren #2\r\nund Senken");
    WarningCapture warnings;
    Export();
    // Each breaking character becomes one blank: # gives the second blank before the 2, and CR and
    // LF give the two after it.
    EXPECT_EQ(Lines("AGOUT.20250303060000.1.MAN").first(), u"A1-10#Bohren  2  und Senken##");
    // All four operations had to be cleaned, yet there is a single warning, and it names the first
    // of them.
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcRemain, {QStringLiteral("A1-10")}));
}

TEST_F(ExportDispatch, AFileThatCannotBeWrittenEndsTheExportWithAnError) {
    // A file stands where the path needs a folder, so the target folder below it cannot exist.
    const QString blocked = folder.WriteFile(QStringLiteral("blocked"), "a file, not a folder");
    bool freeAGtooLong = false;
    bool freeOrderTooLong = false;
    EXPECT_THROW(ExportToFile(plan.data, Config(), blocked + QStringLiteral("/out"), false,
                              freeAGtooLong, freeOrderTooLong),
                 EFileError);
    // The failed export leaves nothing beside the blocking file.
    EXPECT_EQ(Joined(Files()), "blocked");
}

// One base supplies the disk that can be filled, the other the plan and the settings.
class ExportOnAFullDisk : public FullFileSystemTest, protected ExportFixture {};

TEST_F(ExportOnAFullDisk, EndsWithAnErrorAndKeepsTheEarlierFileOfTheName) {
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    plan.build.Operation(QStringLiteral("A1-10"), order, {});
    // Without a number the export uses exactly the name of the earlier file; with numbering it
    // could move on to a free name and the test would prove nothing.
    Config().exportUseSeqNo = false;
    const QString earlier = WriteEarlierFile(QStringLiteral("AGOUT.20250303060000.MAN"));
    // Must come after the earlier file is written, which still needs room on the disk.
    Fill();
    bool freeAGtooLong = false;
    bool freeOrderTooLong = false;
    EXPECT_THROW(
        ExportToFile(plan.data, Config(), Path(), false, freeAGtooLong, freeOrderTooLong),
        EFileError);
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlierContent);
    // No half-written or temporary file may remain beside the earlier one.
    EXPECT_EQ(FileNames(), QStringList{QStringLiteral("AGOUT.20250303060000.MAN")});
}

} // namespace
