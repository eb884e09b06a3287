// AGFDATEN: which operations an export writes, the numbering of its files, the records of
// divided and united operations, the allocation-list horizon, and records read back.
#include "exchange/export/records/agfDaten.h"
#include "exchange/import/operationFixture.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "support/fixedClock.h"
#include "support/tempFolder.h"

#include <QDir>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AgfDatenTest : public ::testing::Test, protected OperationPlan {
protected:
    static inline const QString timestamp = QStringLiteral("20240108120000");

    AgfDatenTest() {
        plan.data.LeitstandDBdir = folder.Path();
        plan.data.dataTimestamp = timestamp;
    }
    // AG1 on M1, twelve pieces, Monday 06:30 to Tuesday 00:00, imported on M0.
    TviewerDataAG& Operation(const QString& key = QStringLiteral("AG1")) {
        TviewerDataAG& operation = plan.build.Operation(key, order, {&machine});
        operation.menge = operation.offeneMenge = 12.5;
        operation.SetSeldom(&TviewerDataAGSeldom::originalMaschineID, QStringLiteral("M0"));
        operation.StartIst = At(0, 6) + EncodeTime(0, 30, 0);
        operation.resultEndTime = At(1, 0);
        return operation;
    }
    QString FileName(int number) const {
        return QStringLiteral("AGFDATEN.") + timestamp + u'.' + QString::number(number);
    }
    QStringList Records(int number) const {
        return QString::fromLatin1(folder.ReadFile(FileName(number)))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    TempFolder folder;
    FixedClock clock{At(0, 0)};
};

// --- Writing ------------------------------------------------------------------------------

TEST_F(AgfDatenTest, NothingChangedWritesNoFile) {
    TviewerDataAG& operation = Operation();
    operation.agfChangeMBL = true; // outside the horizon and no other change
    operation.StartIst = At(10, 0);

    EXPECT_EQ(ExportToAGFDATEN(plan.data, settings), QString());
    EXPECT_THAT(QDir(folder.Path()).entryList(QDir::Files), IsEmpty());
}

TEST_F(AgfDatenTest, TheNextFreeNumberFromTwoOnIsWrittenWithThePlainRecord) {
    folder.WriteFile(FileName(2), "old");
    folder.WriteFile(FileName(3), "old");
    Operation(QStringLiteral("AG0")); // unchanged: no record
    TviewerDataAG& operation = Operation();
    operation.Fixiert = true;
    operation.agfChangeFix = true;
    operation.agfChangeShift = true;
    operation.ignoreShifts = false;

    const QString written = ExportToAGFDATEN(plan.data, settings);

    EXPECT_EQ(written, folder.FilePath(FileName(4)));
    EXPECT_EQ(folder.ReadFile(FileName(4)),
              "AG1#MGR#M0#08.01.2024 06:30:00#09.01.2024#1#MGR#M1#12.5#1#0#1#-1#\r\n");
    EXPECT_FALSE(operation.agfChangeFix || operation.agfChangeShift);
    EXPECT_TRUE(operation.Fixiert);
}

// The export follows the settings it is handed, not the program's: their file name and their
// allocation-list horizon.
TEST_F(AgfDatenTest, TheSettingsHandedInNameTheFileAndSetTheHorizon) {
    settings.abasExportMBLmode = TviewerExportMBLmode::vemExportDays;
    settings.abasExportMBLdays = 0;
    TConfigValues handed;
    handed.AGFname = QStringLiteral("FIXIERUNG");
    handed.abasExportMBLmode = TviewerExportMBLmode::vemExportAll;
    TviewerDataAG& operation = Operation();
    operation.StartIst = At(10, 0);
    operation.isInMBL = operation.agfChangeMBL = true;

    EXPECT_EQ(ExportToAGFDATEN(plan.data, handed),
              folder.FilePath(QStringLiteral("FIXIERUNG.") + timestamp + QStringLiteral(".2")));
}

TEST_F(AgfDatenTest, ANewDivisionWritesTheOperationAsPartZeroBeforeItsParts) {
    TviewerDataAG& operation = Operation();
    operation.t_e = 1.0 / 24;
    ASSERT_NE(operation.Divide(2, false, 0, *Config), nullptr);
    operation.agfIsDivided = true;
    operation.SubAGlist()->Item(1)->agfChangeStart = true;

    ExportToAGFDATEN(plan.data, settings);

    const QStringList records = Records(2);
    ASSERT_EQ(records.size(), 3);
    EXPECT_TRUE(records[0].startsWith(QStringLiteral("AG1#"))) << records[0].toStdString();
    EXPECT_TRUE(records[0].endsWith(QStringLiteral("#-1#-1#0#-1#"))) << records[0].toStdString();
    EXPECT_TRUE(records[1].endsWith(QStringLiteral("#0#-1#0#0#"))) << records[1].toStdString();
    EXPECT_TRUE(records[2].endsWith(QStringLiteral("#0#-1#1#0#"))) << records[2].toStdString();
    EXPECT_FALSE(operation.agfIsDivided || operation.SubAGlist()->Item(1)->agfChangeStart);
}

TEST_F(AgfDatenTest, AUnitedOperationWritesItsFormerPartsThenItsPlainRecord) {
    TviewerDataAG& operation = Operation();
    operation.SetSeldom(&TviewerDataAGSeldom::agfOldPartCount, 3);

    ExportToAGFDATEN(plan.data, settings);

    QStringList endings;
    for (const QString& record : Records(2))
        endings.append(record.section(u'#', 9));
    EXPECT_THAT(endings, ElementsAre("-1#-1#0#-1#", "-1#-1#1#-1#", "-1#-1#2#-1#", "0#0#1#0#"));
    EXPECT_EQ(operation.Seldom().agfOldPartCount, 0);
}

// An allocation-list change counts only within the horizon of the settings; with abasFixMBL
// it fixes the operation.
TEST_F(AgfDatenTest, AllocationListChangesWithinAndOutsideTheHorizon) {
    settings.abasExportMBLmode = TviewerExportMBLmode::vemExportDays;
    settings.abasExportMBLdays = 3;
    TviewerDataAG& far = Operation(QStringLiteral("FAR"));
    far.StartIst = At(10, 0);
    far.isInMBL = far.agfChangeMBL = far.agfChangeShift = true;
    TviewerDataAG& near = Operation(QStringLiteral("NEAR"));
    near.StartIst = At(2, 0);
    near.isInMBL = near.agfChangeMBL = true;

    ExportToAGFDATEN(plan.data, settings);

    // far: fixation unchanged, the list change outside the horizon "0" and its mark cleared.
    // near: fixed by its list change, which is written.
    EXPECT_THAT(Records(2),
                ElementsAre("FAR#MGR#M0#18.01.2024#09.01.2024#0#MGR#M1#12.5#0#0#1#-1#",
                            "NEAR#MGR#M0#10.01.2024#09.01.2024#1#MGR#M1#12.5#1#1#1#0#"));
    EXPECT_FALSE(far.agfChangeMBL);
    EXPECT_TRUE(near.Fixiert);
    EXPECT_FALSE(far.Fixiert);
}

TEST_F(AgfDatenTest, AFileThatCannotBeWrittenKeepsTheChangesForTheNextExport) {
    plan.data.LeitstandDBdir = folder.FilePath(QStringLiteral("missing"));
    TviewerDataAG& operation = Operation();
    operation.agfChangeStart = true;
    operation.SetSeldom(&TviewerDataAGSeldom::agfOldPartCount, 2);

    EXPECT_THROW(ExportToAGFDATEN(plan.data, settings), EFileError);

    EXPECT_TRUE(operation.agfChangeStart);
    EXPECT_EQ(operation.Seldom().agfOldPartCount, 2);
}

// --- Reading ------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    const char* record;
    int fileNo;
    bool ignoreSimResult;
    bool wasFixed;
    // expected
    bool fixed;
    bool inMBL;
    bool ignoreShifts;
    const char* resource;
    bool startTaken;
    int subID;
};

class AgfDatenReadTest : public AgfDatenTest, public ::testing::WithParamInterface<ReadCase> {};

const ReadCase readCases[] = {
    // A short record only fixes by field 5 and gives the quantity.
    {"ShortRecord", "AG1#MGR#M9#09.01.2024 07:00#09.01.2024#1#MGR#M9#4", 2, false, false, true,
     false, false, "M0", false, 1},
    {"FullRecordFromOwnFile", "AG1#MGR#M0#09.01.2024 07:00:00#09.01.2024#1#MGR#M9#4#1#1#3#1#", 2,
     false, false, true, true, true, "M9", true, 3},
    // Files of the control station (number 1 or none) never move the operation...
    {"FileNumberOne", "AG1#MGR#M0#09.01.2024 07:00:00#09.01.2024#0#MGR#M9#4#-1#0##0#", 1, false,
     true, false, false, false, "M9", false, 1},
    // ...unless the simulation's result is to be ignored.
    {"FileNumberOneIgnoringSimulation", "AG1#MGR#M0#9.1.2024 7:00#09.01.2024#0#MGR#M9#4#0#0#", 0,
     true, false, false, false, false, "M9", true, 1},
    // A fixed operation whose record changes only its allocation list stays where it is.
    {"FixedWithListChangeOnly", "AG1#MGR#M0#09.01.2024 07:00:00#09.01.2024#1#MGR#M9#4#0#-1#1#0#", 2,
     false, true, true, false, false, "M0", false, 1},
};

TEST_P(AgfDatenReadTest, ARecordIsAppliedByItsFieldCount) {
    const ReadCase& c = GetParam();
    settings.LeitFixIgnoreSimResult = c.ignoreSimResult;
    TviewerDataAG& operation = Operation();
    operation.Fixiert = c.wasFixed;
    const TDateTime start = operation.StartIst;

    ReadAGFDATENRecord(operation, SplitToArray(QString::fromUtf8(c.record), QStringLiteral("#")),
                       c.fileNo, settings);

    EXPECT_EQ(operation.Fixiert, c.fixed);
    EXPECT_EQ(operation.isInMBL, c.inMBL);
    EXPECT_EQ(operation.ignoreShifts, c.ignoreShifts);
    EXPECT_EQ(operation.Seldom().originalMaschineID, QString::fromUtf8(c.resource));
    EXPECT_EQ(operation.StartIst, c.startTaken ? At(1, 7) : start);
    EXPECT_EQ(operation.subID(), c.subID);
    EXPECT_EQ(operation.Seldom().agfReadAmount, 4);
}

INSTANTIATE_TEST_SUITE_P(Records, AgfDatenReadTest, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgfDatenTest, ARecordThatDoesNotConvertChangesNothing) {
    TviewerDataAG& operation = Operation();
    const char* const badRecords[] = {
        "AG1#MGR#M0#09.01.2024#09.01.2024#1#MGR#M9#x4#1#1#1#1#",      // quantity
        "AG1#MGR#M0#09.01.2024 7 Uhr#09.01.2024#1#MGR#M9#4#1#1#1#1#", // start
        "AG1#MGR#M0#31.02.2024#09.01.2024#1#MGR#M9#4#1#1#1#1#",       // no such date
        "AG1#MGR#M0#09.01.2024#09.01.2024#1#MGR#M9#4#1#1#one#1#",     // sub ID
        "AG1#MGR#M0#09.01.2024#09.01.2024#1#MGR#M9",                  // too short
    };
    for (const char* record : badRecords) {
        const QStringList fields = SplitToArray(QString::fromUtf8(record), QStringLiteral("#"));
        EXPECT_THROW(ReadAGFDATENRecord(operation, fields, 2, settings), EConvertError) << record;
        EXPECT_FALSE(operation.Fixiert || operation.isInMBL || operation.ignoreShifts) << record;
        EXPECT_EQ(operation.Seldom().originalMaschineID, QStringLiteral("M0")) << record;
    }
}

// What the planner changed survives the way through the file.
TEST_F(AgfDatenTest, AWrittenRecordReadsBackOntoTheOperation) {
    TviewerDataAG& written = Operation();
    written.StartIst = At(2, 13) + EncodeTime(0, 45, 10);
    written.Fixiert = written.isInMBL = written.ignoreShifts = true;
    written.agfChangeFix = written.agfChangeMBL = written.agfChangeShift = true;
    written.SetSubID(2);
    const QString record = BuildAGFDATENLine(written, -1, settings);

    TviewerDataAG& read = Operation(QStringLiteral("AG2"));
    read.EditSeldom().originalMaschineID.clear();
    ReadAGFDATENRecord(read, SplitToArray(record, QStringLiteral("#")), 2, settings);

    EXPECT_TRUE(read.Fixiert && read.isInMBL && read.ignoreShifts);
    EXPECT_EQ(read.Seldom().originalMaschineID, QStringLiteral("M1"));
    EXPECT_TRUE(SameDateTimeMillisecond(read.StartIst, written.StartIst));
    EXPECT_EQ(read.subID(), 2);
    EXPECT_EQ(read.Seldom().agfReadAmount, 12.5);
}

} // namespace
