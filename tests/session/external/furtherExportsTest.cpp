// The exports beside the full export: AGFDATEN with the abas import after it, the volume offer's
// file name, the debug exports without an object, and the export schemes' menu and group.
#include "session/external/furtherExports.h"

#include "data/operation/dataOperation.h"
#include "exchange/export/exportScheme.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "session/external/externalFakes.h"
#include "support/dateTimeAt.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/recordingERPClient.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <gtest/gtest.h>

namespace {

// The one operation on M1 carries a change mark (agfChangeFix), so the first export of each test
// has something to write. The output goes to a temporary folder, which the plan data names as
// LeitstandDBdir.
class AgfDatenCommand : public ::testing::Test {
protected:
    AgfDatenCommand() {
        plan.data.usingLeitstandFormat = true;
        plan.data.LeitstandDBdir = folder.Path();
        plan.data.dataTimestamp = QStringLiteral("20240108120000");
        // Both %ts places take the plan's dataTimestamp, so the client is expected to receive
        // SIM.LOAD.AGF 20240108120000 20240108120000.
        plan.settings.config.abasRunguiImportAGF = QStringLiteral("SIM.LOAD.AGF %ts %ts");
        TviewerDataAG& operation =
            plan.build.Operation(QStringLiteral("AG1"), plan.build.Order(QStringLiteral("A1")),
                                 {&plan.build.Resource(QStringLiteral("M1"))});
        operation.StartIst = DateTimeAt(2024, 1, 8, 6);
        operation.Fixiert = true;
        operation.agfChangeFix = true;
    }

    PlanFixture plan;
    TempFolder folder;
    FixedClock clock{DateTimeAt(2024, 1, 8)};
    // The command is given only the plan data and the settings. The client and the dialogs must
    // therefore exist before it runs, since it reaches them without being handed them.
    RecordingERPClient client;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(AgfDatenCommand, AlwaysCallingAbasSaysSoThenNothingChangedTheSecondTime) {
    plan.settings.config.abasAlwaysCallAfterAGF = true;
    // One answer for each of the two calls below, as each call shows one message.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_TRUE(MenuItemExportAGFDATENClick(plan.data, plan.settings.config));
    // The stamp in the file name is the plan's dataTimestamp, the same value that goes into the
    // abas command.
    const QString file = folder.FilePath(QStringLiteral("AGFDATEN.20240108120000.2"));
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Die letzten Änderungen wurden in die Datei " + file +
                  " geschrieben. Der Daten-Import in abas wird aufgerufen.");
    EXPECT_EQ(client.calls, QStringList{"abas:SIM.LOAD.AGF 20240108120000 20240108120000"});

    // No edit lies between the two calls, so the change set up in the constructor counts as
    // written by the first. The second call returns false and the client's list stays at one
    // entry.
    EXPECT_FALSE(MenuItemExportAGFDATENClick(plan.data, plan.settings.config));
    EXPECT_EQ(dialogs.Questions()[1].text,
              "Die Daten wurden seit dem letzten Einlesen oder Speichern nicht geändert. Daher "
              "wurde nichts gespeichert.");
    EXPECT_EQ(client.calls.size(), 1);
}

// With abasAlwaysCallAfterAGF left at its default the message ends in a question. The file is
// already written by then, as the text says, and a No only keeps abas from being called. A false
// result therefore does not mean that no file exists.
TEST_F(AgfDatenCommand, AsksBeforeCallingAbas) {
    dialogs.AnswerMessageDlg(TModalResult::mrNo);
    EXPECT_FALSE(MenuItemExportAGFDATENClick(plan.data, plan.settings.config));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.endsWith(
        " geschrieben.\n\r\n\rSoll der Daten-Import in abas gestartet werden?"));
    EXPECT_TRUE(client.calls.isEmpty());
}

TEST(FurtherExports, VolumeOfferFileName) {
    TestSettings settings;
    settings.config.Std30ResVolumeFile = QStringLiteral("RSVOLUMEN");
    // The volume file borrows the extension of the operation export: folder, Std30ResVolumeFile,
    // time stamp and this extension make up the name.
    settings.config.exportAG->fileExtension = QStringLiteral("SIM");
    EXPECT_EQ(VolumeOfferFileName(QStringLiteral("/daten/export"), settings.config,
                                  QStringLiteral("20250303060000")),
              "/daten/export/RSVOLUMEN.20250303060000.SIM");
}

TEST(FurtherExports, DebugExportsWithoutAnObjectSaySo) {
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // A null object is valid input here: each call answers with its own message instead of reading
    // the object.
    DebugOrderExport(nullptr);
    DebugResExport(nullptr);
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Kein Auftrag ausgewählt.");
    EXPECT_EQ(dialogs.Questions()[1].text, "Keine Ressource ausgewählt.");
}

TEST(ExportSchemeMenu, OneItemPerSchemeOrTheDisabledPlaceholder) {
    TviewerExportSchemeList schemes;
    const std::vector<TviewerExportSchemeItem> none = ExportSchemeMenuItems(schemes);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].caption, "(keine Vorlagen definiert)");
    EXPECT_FALSE(none[0].enabled);
    // The tag is the scheme's index in the list, so -1 can never match a scheme.
    EXPECT_EQ(none[0].tag, -1);

    for (const char* name : {"Drehen", "Fräsen"}) {
        auto scheme = std::make_unique<TviewerExportScheme>();
        scheme->name = QString::fromUtf8(name);
        // The list takes over ownership, and the order of adding decides the index: Drehen gets
        // tag 0, Fräsen tag 1.
        schemes.Add(std::move(scheme));
    }
    const std::vector<TviewerExportSchemeItem> two = ExportSchemeMenuItems(schemes);
    ASSERT_EQ(two.size(), 2u);
    for (int index : {0, 1}) {
        EXPECT_EQ(two[index].caption, schemes.Schemes(index)->name);
        EXPECT_EQ(two[index].tag, index);
        EXPECT_TRUE(two[index].enabled);
    }
}

// A chosen manager gives its own ID as the key, while a machine gives the ID of its upper
// resource: M1 below WC1 yields WC1. M2 has no upper resource and yields an empty key, as does no
// choice at all, whatever the flag says.
TEST(ExportSchemeMenu, GroupKeyOfTheAllocationChoice) {
    PlanFixture plan;
    TviewerDataRessource& centre = plan.build.Resource(QStringLiteral("WC1"));
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& alone = plan.build.Resource(QStringLiteral("M2"));
    machine.SetUpperRes(&centre);
    const struct {
        const TviewerDataRessource* chosen;
        bool allocBaseIsMgr;
        const char* expected;
    } cases[] = {
        {&centre, true, "WC1"}, {&machine, false, "WC1"}, {&alone, false, ""},
        {nullptr, true, ""},    {nullptr, false, ""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ExportSchemeGroupKey(row.chosen, row.allocBaseIsMgr),
                  QString::fromUtf8(row.expected))
            << (row.chosen ? row.chosen->originalID.toStdString() : "none") << row.allocBaseIsMgr;
}

TEST(ExportSchemeMenu, RunNeedsASchemeAndOperations) {
    PlanFixture plan;
    TviewerExportSchemeList schemes;
    schemes.Add(std::make_unique<TviewerExportScheme>());
    RecordingStarter starter;
    // Tag 0 is a valid scheme at this point, so only the plan without operations can make the run
    // fail.
    EXPECT_FALSE(RunExportScheme(schemes, 0, plan.data, QString(), starter, *Config))
        << "no operations";
    plan.build.Operation(QStringLiteral("A1-10"), plan.build.Order(QStringLiteral("A1")), {});
    // Now there is an operation, and the tags are what is wrong: with one scheme in the list only
    // 0 is in range, and both neighbours must be refused.
    for (int tag : {-1, 1})
        EXPECT_FALSE(RunExportScheme(schemes, tag, plan.data, QString(), starter, *Config)) << tag;
}
