// Allocation-list files: what is written (against a golden file), the round trip, one file per
// resource, the rules for lines that no longer fit, and a damaged file.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "exchange/print/mblFiles.h"
#include "foundation/exceptions.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <span>

namespace {

using ::testing::ElementsAre;

const QString goldenFolder = QStringLiteral(VIEWER_PRINT_GOLDEN_FOLDER);

// The log's lines with warnings shown.
class WarningCapture : public LogLineCapture {
public:
    // The tests look for skipped and unknown entries among the warnings, so warnings must be on
    // before a file is loaded.
    WarningCapture() { viewerLog().Settings().LogWarning = true; }
};

// An unreadable golden file gives empty bytes, so the comparison with a written list fails rather
// than being skipped.
QByteArray GoldenBytes(const QString& name) {
    QFile file(QDir(goldenFolder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList ListedKeys(std::span<TviewerDataAG* const> operations) {
    QStringList keys;
    for (const TviewerDataAG* operation : operations)
        keys.append(operation->originalID);
    return keys;
}

// M1 lists A1-20 (on M1 and M2) and A1-10; M2 lists A2-10 and A1-20; M3 lists nothing.
class MBLFiles : public ::testing::Test {
protected:
    // The order of joining is the order of the lists. Starts count in days: 45719.25 is 06:00 on 3
    // March 2025, the moment of the data timestamp, and 45719.5 is noon of that day.
    MBLFiles() {
        plan.data.dataTimestamp = QStringLiteral("20250303060000");
        a1_20.StartIst = 45719.25;
        a1_10.StartIst = 45719.5;
        a2_10.StartIst = 45720;
        for (auto [operation, resource] :
             {std::pair{&a1_20, &m1}, {&a1_10, &m1}, {&a2_10, &m2}, {&a1_20, &m2}})
            operation->JoinAllocationList(*resource);
    }

    void ClearLists() {
        for (TviewerDataRessource* resource : {&m1, &m2, &m3}) {
            // The loop runs over a copy, because leaving a list changes the list being walked.
            const QList<TviewerDataAG*> listed = resource->AllocatedAGs();
            for (TviewerDataAG* operation : listed)
                operation->LeaveAllocationList(*resource);
        }
    }

    // Members are initialised in the order of declaration: the plan first, then resources and
    // orders, then the operations that refer to them. Reordering them would use references before
    // they are bound.
    PlanFixture plan;
    TempFolder folder;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataRessource& m3 = plan.build.Resource(QStringLiteral("M3"));
    TviewerDataAuftrag& a1 = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAuftrag& a2 = plan.build.Order(QStringLiteral("A2"));
    TviewerDataAG& a1_10 = plan.build.Operation(QStringLiteral("A1-10"), a1, {&m1});
    TviewerDataAG& a1_20 = plan.build.Operation(QStringLiteral("A1-20"), a1, {&m1, &m2});
    TviewerDataAG& a2_10 = plan.build.Operation(QStringLiteral("A2-10"), a2, {&m2});
};

TEST_F(MBLFiles, AllListsInOneFileAsTheGoldenFileAndBackAgain) {
    WarningCapture log;
    // ".mbl" is appended to a name without extension.
    SaveMBLtoFile(plan.data, folder.FilePath(QStringLiteral("alle")), false);
    const QString written = folder.FilePath(QStringLiteral("alle.mbl"));
    EXPECT_EQ(folder.ReadFile(QStringLiteral("alle.mbl")), GoldenBytes(QStringLiteral("alle.mbl")));
    EXPECT_TRUE(log.HasLine({QStringLiteral("Schreibe Maschinenbelegliste"), written}));

    // The lists are emptied so that the order checked below can only come from the file, not from
    // the constructor.
    ClearLists();
    LoadMBLfromFile(plan.data, written, {}, *Config);
    EXPECT_THAT(ListedKeys(m1.AllocatedAGs()), ElementsAre("A1-20", "A1-10"));
    EXPECT_THAT(ListedKeys(m2.AllocatedAGs()), ElementsAre("A2-10", "A1-20"));
    EXPECT_TRUE(m3.AllocatedAGs().isEmpty());
    for (const TviewerDataAG* operation : {&a1_10, &a1_20, &a2_10})
        EXPECT_TRUE(operation->isInMBL) << operation->originalID.toStdString();
    // A file just written from the same plan must fit it completely, so no entry may be skipped.
    EXPECT_FALSE(log.HasLine({QStringLiteral("übergangen")}));
}

TEST_F(MBLFiles, OneFilePerResourceNamedAfterItsKeyAndTheTimeStamp) {
    // With one file per resource, the given name supplies only the folder; "dummy" does not appear
    // in the file names.
    SaveMBLtoFile(plan.data, QDir(folder.Path()).filePath(QStringLiteral("dummy")), true);
    // A file names its resource, then a separator line, then the operations.
    // "A1-20$1$0#M1#45719,25#M2" gives the operation's key, part number, part count (0 when
    // undivided), main resource, start with a decimal comma, and the further resource.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("M1.20250303060000.mbl")),
              QByteArray("M1\r\n**##**\r\nA1-20$1$0#M1#45719,25#M2\r\nA1-10$1$0#M1#45719,5\r\n"));
    // A resource without operations still gets a file, with its key and the separator only.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("M3.20250303060000.mbl")),
              QByteArray("M3\r\n**##**\r\n"));
    // A chosen resource's list only.
    const QList<TviewerDataRessource*> chosen{&m2};
    SaveMBLtoFile(plan.data, folder.FilePath(QStringLiteral("M2.mbl")), false, &chosen);
    EXPECT_TRUE(folder.ReadFile(QStringLiteral("M2.mbl")).startsWith("M2\r\n**##**\r\nA2-10"));
}

// The second and third parts of the key control the division: $2$3 is part 2 of 3, while a count
// of 0 means undivided.
TEST_F(MBLFiles, OperationsAreDividedAndUnitedAsTheFileHasThem) {
    const QString divided =
        folder.WriteFile(QStringLiteral("divided.mbl"), "M1\r\n**##**\r\nA1-10$2$3#M1#45719,5\r\n");
    LoadMBLfromFile(plan.data, divided, {}, *Config);
    ASSERT_TRUE(a1_10.SubAGlist());
    ASSERT_EQ(a1_10.SubAGlist()->Count(), 3);
    // A1-20 was in M1's list before the load and is not in the file, so the size of one also shows
    // that loading replaces the list. Parts 1 and 3 exist but are not allocated here.
    ASSERT_EQ(m1.AllocatedAGs().size(), 1);
    EXPECT_EQ(m1.AllocatedAGs()[0]->upperAG(), &a1_10);
    EXPECT_EQ(m1.AllocatedAGs()[0]->subID(), 2);

    const QString united =
        folder.WriteFile(QStringLiteral("united.mbl"), "M1\r\n**##**\r\nA1-10$2$0#M1#45719,5\r\n");
    LoadMBLfromFile(plan.data, united, {}, *Config);
    // After uniting, either no part list or an empty one is accepted. The part number 2 in the
    // file has no effect when the count is 0.
    EXPECT_TRUE(!a1_10.SubAGlist() || a1_10.SubAGlist()->Count() == 0);
    EXPECT_THAT(ListedKeys(m1.AllocatedAGs()), ElementsAre("A1-10"));
    EXPECT_EQ(m1.AllocatedAGs()[0], &a1_10);
}

TEST_F(MBLFiles, LinesThatNoLongerFitFollowTheOverwriteRule) {
    // A2-10 stands in M1's list in the file but lies on M2 now, and starts elsewhere.
    const QString file =
        folder.WriteFile(QStringLiteral("moved.mbl"), "M1\r\n**##**\r\nA2-10$1$0#M1#45721,5\r\n");
    // The zone reaches overwriteDays past now. With now at 45720 it ends at 45722 and covers the
    // file's start 45721.5; with 45719 it ends at 45721 and does not, although the present start
    // 45720 lies inside. Overwriting ignores the zone: 45700 plus 2 lies before both starts, yet
    // the operation moves.
    const struct {
        TviewerAllocOverwriteMode mode;
        TDateTime now;
        bool moved;
    } cases[] = {{TviewerAllocOverwriteMode::aomKeep, 45721, false},
                 {TviewerAllocOverwriteMode::aomOverwrite, 45700, true},
                 {TviewerAllocOverwriteMode::aomOverwriteZone, 45720, true},
                 {TviewerAllocOverwriteMode::aomOverwriteZone, 45719, false}};
    for (const auto& c : cases) {
        // Each case needs its own plan, since a load that moves the operation would change the
        // starting point of the next case.
        PlanFixture fresh;
        TviewerDataRessource& r1 = fresh.build.Resource(QStringLiteral("M1"));
        TviewerDataRessource& r2 = fresh.build.Resource(QStringLiteral("M2"));
        TviewerDataAG& operation = fresh.build.Operation(
            QStringLiteral("A2-10"), fresh.build.Order(QStringLiteral("A2")), {&r2});
        operation.StartIst = 45720;
        WarningCapture log;
        LoadMBLfromFile(fresh.data, file, {.mode = c.mode, .overwriteDays = 2, .now = c.now},
                        *Config);
        // A line is applied as a whole or not at all: main resource, list, flag and start change
        // together, and a skipped line leaves a warning.
        EXPECT_EQ(operation.MainResource(), c.moved ? &r1 : &r2) << int(c.mode);
        EXPECT_EQ(r1.AllocatedAGs().contains(&operation), c.moved);
        EXPECT_EQ(operation.isInMBL, c.moved);
        EXPECT_EQ(operation.StartIst, c.moved ? 45721.5 : 45720);
        EXPECT_EQ(log.HasLine({QStringLiteral("A2-10"), QStringLiteral("übergangen")}), !c.moved);
    }
}

TEST_F(MBLFiles, UnknownEntriesAreWarnedAboutAndADamagedFileIsReported) {
    WarningCapture log;
    // The entries go from tolerable to fatal: an unknown resource in the header, a valid line, an
    // unknown operation and an unknown resource M9 are passed over, then "morgen" as start ends
    // the reading. The last line is valid, so it shows whether reading really stopped.
    const QString file = folder.WriteFile(QStringLiteral("damaged.mbl"),
                                          "M1\r\nXX\r\n**##**\r\nA1-10$1$0#M1#45719,5\r\n"
                                          "A9-99$1$0#M1#45719,5\r\nA1-20$1$0#M9#45719,5\r\n"
                                          "A1-20$1$0#M1#morgen\r\nA2-10$1$0#M2#45720\r\n");
    ClearLists();
    // Answers are queued before the dialogs appear. Two here and one further down match the three
    // questions counted at the end.
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_FALSE(OpenMBLFile(plan.data, file, {}, *Config));
    // The lines before the damaged one stay applied; the rest is not read.
    EXPECT_THAT(ListedKeys(m1.AllocatedAGs()), ElementsAre("A1-10"));
    // A2-10 would fit M2, so an empty list proves that nothing after the damaged line was applied.
    EXPECT_TRUE(m2.AllocatedAGs().isEmpty());
    EXPECT_TRUE(log.HasLine({QStringLiteral("nicht vorhandene Ressource XX")}));
    EXPECT_TRUE(log.HasLine({QStringLiteral("Arbeitsgang mit der ID A9-99$1$0 nicht gefunden")}));
    EXPECT_TRUE(log.HasLine({QStringLiteral("Ressource mit der ID M9 nicht gefunden")}));
    const QString failure =
        QStringLiteral(
            "Beim Import der Maschinenbelegliste aus der Datei %1 ist ein Fehler aufgetreten.")
            .arg(file);
    // One log line must hold both the general message with the file's path and the text that could
    // not be read.
    EXPECT_TRUE(log.HasLine({failure, QStringLiteral("morgen")}));
    ASSERT_GE(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(failure));
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    // A damaged part count does not divide an operation into thousands of parts.
    const QString tooMany = folder.WriteFile(QStringLiteral("parts.mbl"),
                                             "M1\r\n**##**\r\nA1-20$1$45362#M1#45719,5\r\n");
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_FALSE(OpenMBLFile(plan.data, tooMany, {}, *Config));
    // The count is refused before any part is created, so the operation has no parts, whether its
    // part list is null or empty.
    EXPECT_FALSE(a1_20.SubAGlist() && a1_20.SubAGlist()->Count() > 0);
    EXPECT_TRUE(log.HasLine({QStringLiteral("45362 Teile sind zu viele")}));
    // A file that is not there is reported the same way.
    EXPECT_FALSE(OpenMBLFile(plan.data, folder.FilePath(QStringLiteral("fehlt.mbl")), {}, *Config));
    // The damaged file, the excessive part count and the absent file add up to three questions, so
    // the last failure was also shown to the user.
    EXPECT_EQ(dialogs.Questions().size(), 3u);
}

} // namespace
