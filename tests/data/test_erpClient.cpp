/*
 * Checks two ways of reaching an ERP from the desktop: a command sent by DDE or through a client
 * program, and an address that opens a form. For the command, the fixture points the settings at a
 * temporary folder, a recording client stands in for DDE, and a small script passes its arguments
 * back through a pipe. The address is compared as text, first for a connection given directly and
 * then for the one derived from the loaded plan. That last test depends on the global viewerData,
 * which it sets at the start and resets at the end.
 */
#include "data/dataERPClient.h"
#include "data/erpCallSettings.h"
#include "data/loadedPlan.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/settings/config.h"
#include "support/planBuilder.h"
#include "support/programFolderScope.h"
#include "support/recordingDdeClient.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>

namespace {

class AbasClientCall : public testing::Test {
protected:
    AbasClientCall() {
        settings.config.abasRunguiServer = QStringLiteral("abasgui");
        settings.config.abasRunguiMandant = QStringLiteral("erp");
        settings.config.abasRunguiPath = folder.Path();
        // Leaves DDE as the first way to be tried; tests that want the client program straight
        // away switch this on before they call.
        settings.config.abasForceRungui = false;
    }

    // A client program that writes its arguments, one per line, into the pipe args.txt.
    void InstallClientProgram() {
        // The pipe has to exist before the script runs. Otherwise the redirection would create an
        // ordinary file, and reading it would not wait for the program. The script names args.txt
        // without a folder, so it has to be started with the temporary folder as its working
        // directory.
        folder.MakePipe("args.txt");
        const QString path =
            folder.WriteFile("rungui.exe", "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\n");
        // The script is started like a program and needs the execute permission; it is added to
        // the permissions the file already has.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    }

    // Waits for the client program through its pipe.
    QByteArray WrittenArguments() const { return folder.ReadFile("args.txt"); }

    // The call settings are derived anew at each call, so a test may change settings.config up to
    // this point.
    void Call(const QString& command, const QString& item) {
        client.CallAbasERP(command, item,
                           TviewerERPCallSettings::FromSettings(settings.config, {}).abas);
    }

    TestSettings settings;
    TempFolder folder;
    TviewerDesktopERPClient client;
};

} // namespace

TEST_F(AbasClientCall, ADdeAnswerCompletesTheCall) {
    RecordingDdeClient dde;
    const ScopedDdeClient scoped(dde);
    Call("4711", "<(View)>");
    // Command and item travel as one text joined by a blank: "4711" and "<(View)>" become "4711
    // <(View)>".
    EXPECT_EQ(dde.requests, QList<QStringList>({{"abasgui", "COMMAND", "4711 <(View)>"}}));
    EXPECT_FALSE(QFile::exists(folder.FilePath("args.txt")));
}

TEST_F(AbasClientCall, WithoutDdeTheClientProgramGetsCommandClientAndServer) {
    RecordingDdeClient dde;
    // The request is still recorded but gets no answer, which makes the client go on to the
    // program.
    dde.answers = false;
    const ScopedDdeClient scoped(dde);
    InstallClientProgram();
    Call("4711", "<(Edit)>");
    EXPECT_EQ(dde.requests.size(), 1);
    // The script writes one argument per line, so "4711 <(Edit)>" on a single line shows that
    // command and item arrive as one argument despite the blank.
    EXPECT_EQ(WrittenArguments().toStdString(), "4711 <(Edit)>\nerp\nabasgui\n");
}

TEST_F(AbasClientCall, ForcedClientProgramAsksNoDde) {
    RecordingDdeClient dde;
    const ScopedDdeClient scoped(dde);
    settings.config.abasForceRungui = true;
    InstallClientProgram();
    Call("", "<Kapazitaet>");
    EXPECT_TRUE(dde.requests.isEmpty());
    // With an empty command the item stands alone, without a leading blank.
    EXPECT_EQ(WrittenArguments().toStdString(), "<Kapazitaet>\nerp\nabasgui\n");
}

TEST_F(AbasClientCall, AMissingClientProgramIsReportedWithTheLocalFolderAndTheSettingToSet) {
    ScriptedDialogs dialogs;
    // The answer has to be scripted before the call, because the message box opens during it.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    settings.config.abasForceRungui = true;
    // Written as on Windows, relative to the program's folder.
    settings.config.abasRunguiPath = QStringLiteral("..\\abas\\");
    ASSERT_TRUE(QDir(folder.Path()).mkdir("bin"));
    {
        // The relative path counts from the program's folder: from bin, "..\abas\" leads up to the
        // temporary folder and down into abas. The message has to name that resolved folder,
        // without the trailing separator.
        const ProgramFolderScope programFolder(folder.FilePath("bin"));
        Call("4711", "<(View)>");
    }
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              QStringLiteral("Die rungui.exe konnte im Verzeichnis %1 nicht gefunden werden. Bitte "
                             "tragen Sie den Ordner des abas-Clients in den Einstellungen unter "
                             "„Pfad zur rungui.exe:“ ein.")
                  .arg(folder.FilePath("abas")));
}

TEST(NavClassicClient, AddressWithAndWithoutKeyFields) {
    const TviewerNavConnection nav{.server = QStringLiteral("srv"),
                                   .database = QStringLiteral("db"),
                                   .mandant = QStringLiteral("CRONUS AG")};
    // Within a part, equals signs and blanks are encoded as %3D and %20, while the & between the
    // parts stays plain.
    EXPECT_EQ(NavClassicClientURL(nav, "21", {}, {}, "").toStdString(),
              "navision://client/run?servername%3Dsrv&database%3Ddb&company%3DCRONUS%20AG"
              "&servertype%3DMSSQL&target%3DForm%2021");
    // Field number and value together form the position, here Field1=0(A-100). The extra text is
    // appended at the end and has its equals sign encoded too.
    EXPECT_EQ(NavClassicClientURL(nav, "30", {"1"}, {"A-100"}, "&view=X").toStdString(),
              "navision://client/run?servername%3Dsrv&database%3Ddb&company%3DCRONUS%20AG"
              "&servertype%3DMSSQL&target%3DForm%2030&position%3DField1%3D0(A-100)&view%3DX");
}

TEST(NavClassicClient, TheRunsNamedConnectionStandsOverTheSettingsUntilAnotherCompanyOpens) {
    PlanFixture plan;
    TviewerNavisionSQLs& nav = *plan.settings.config.navisionSQL;
    nav.ServerName = QStringLiteral("srv");
    nav.DatabaseName = QStringLiteral("db");
    nav.MandantName = QStringLiteral("CRONUS");
    nav.altMandantList.AddFromString(
        QStringLiteral("serverName:srv2;databaseName:db2;mandantName:Tochter"));
    // LoadedNavConnection takes no argument and reads the plan through this global pointer, so it
    // has to be set before the first address is built.
    viewerData = &plan.data;
    plan.data.navStatements = &nav;
    // Server and company are overridden but the database is not, so the address below mixes cmd
    // and Firma with the db of the settings.
    plan.data.navConnectionOverrides.server = QStringLiteral("cmd");
    plan.data.navConnectionOverrides.mandant = QStringLiteral("Firma");

    EXPECT_THAT(NavClassicClientURL(LoadedNavConnection(), "21", {}, {}, "").toStdString(),
                testing::StartsWith("navision://client/run?servername%3Dcmd&database%3Ddb&"
                                    "company%3DFirma&"));
    EXPECT_EQ(plan.build.Order("A1").ReplacePropertyVariables("%configNAVserver/%configNAVclient",
                                                              plan.settings.config),
              "cmd/Firma");
    EXPECT_EQ(nav.ServerName, "srv") << "the run's values never reach the settings";

    TviewerDesktopERPClient client;
    client.SetNavAlternativeMandant(5); // no such company: nothing changes
    EXPECT_EQ(LoadedNavConnection().server, "cmd");
    // Opening the company at position 0 ends the overrides: the server changes from cmd to srv2
    // and not back to srv.
    client.SetNavAlternativeMandant(0);
    EXPECT_EQ(LoadedNavConnection().server, "srv2");
    EXPECT_EQ(LoadedNavConnection().mandant, "Tochter");
    // The plan is destroyed at the end of the test, and the global pointer would otherwise outlive
    // it.
    viewerData = nullptr;
}
