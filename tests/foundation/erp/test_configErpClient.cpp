/*
 * Checks how a TConfig gets its ERP client settings: from mandant.ini, from the theme that
 * wineks.ini and abasgui.cfg select together, from a list of client installations searched by
 * path, and from a one-time password requested over DDE. The tests write their files into a
 * temporary client installation first and then let the config read them. That order matters for
 * the theme, because a theme once found is kept by the config, while a failed search is repeated
 * on the next access.
 */
#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/settings/config.h"
#include "support/clientInstallation.h"
#include "support/recordingDdeClient.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// GoogleTest builds this fixture anew for each test, so no cached theme, password or warning
// carries over from one test to the next.
class ErpClientSettings : public testing::Test {
protected:
    // wineks.ini naming the servers, each section's Windows folder written the Windows way.
    void WriteWineks(const QByteArray& serverSections) const {
        // Names three servers whatever sections follow, so a test that passes only [s1] also
        // covers servers listed without a section.
        install.WriteClientFile("wineks.ini", "[WinEks]\r\nServer=s1 s2 s3\r\n" + serverSections);
    }
    // The program's folder, or a folder that does not contain it, written the Windows way.
    QByteArray Windir(bool containsProgram) const {
        const QString folder = containsProgram ? install.root.Path() : QStringLiteral("/elsewhere");
        // replace() changes the string in place, hence the copy of the const folder; "/elsewhere"
        // becomes "\elsewhere".
        return QString(folder).replace(u'/', u'\\').toUtf8();
    }

    // Declared before config, so the installation is set up first and is still there when config
    // is destroyed.
    ClientInstallation install;
    WarningCapture warnings;
    TConfig config;
};

} // namespace

TEST_F(ErpClientSettings, MandantIniTwoFoldersAboveTheProgramSetsTheClient) {
    // Keys count in any case and blanks around the value are dropped, so "edpport= 6551 " gives
    // 6551. The line without "=" and the unknown key are passed over without a warning.
    install.WriteClientFile("mandant.ini", "[abas]\r\n"
                                           "Mandant = Werk 1\r\n"
                                           "ddeservername=ABASDDE\r\n"
                                           "no value here\r\n"
                                           "EDPHOST=erp.example\r\n"
                                           "edpport= 6551 \r\n"
                                           "mname=erp2\r\n"
                                           "unknown=x\r\n");
    config.ReadMandantIni();
    EXPECT_EQ(config.abasRunguiMandant, "Werk 1");
    EXPECT_EQ(config.abasRunguiServer, "ABASDDE");
    EXPECT_EQ(config.abasEDPserver, "erp.example");
    EXPECT_EQ(config.abasEDPport, 6551);
    EXPECT_EQ(config.abasEDPmandant, "erp2");
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST_F(ErpClientSettings, MandantIniStopsAtABadPortKeepingEarlierValues) {
    const QString fileName = install.WriteClientFile(
        "other.ini", "mandant=Werk 1\nedpport=65x\nedphost=erp.example\nmname=erp2\n");
    config.ReadMandantIni(fileName);
    EXPECT_EQ(config.abasRunguiMandant, "Werk 1");
    // "65x" is no number, so the port keeps its default 6550. Reading ends there: edphost and
    // mname come later in the file and keep their defaults too, while mandant, read before, stays
    // set.
    EXPECT_EQ(config.abasEDPport, 6550);
    EXPECT_EQ(config.abasEDPserver, "");
    EXPECT_EQ(config.abasEDPmandant, "erp");
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcRemain, {fileName, "edpport", "65x"}));
}

TEST_F(ErpClientSettings, MissingMandantIniChangesNothing) {
    config.ReadMandantIni();
    EXPECT_EQ(config.abasRunguiMandant, "");
    EXPECT_EQ(config.abasEDPport, 6550);
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST_F(ErpClientSettings, ThemeOfTheLastMatchingServer) {
    // s1 and S3 match the program's folder and s2 does not; the later match wins, so S3 supplies
    // logo, URL and theme. Its section and keys differ in case from the server list and from s1's
    // keys, which must not matter.
    WriteWineks("[s1]\nserver_windir=" + Windir(true) + "\ntheme=Red\nlogoName=s1.png\n" +
                "logoURL=http://s1\n" + "[s2]\nserver_windir=" + Windir(false) +
                "\ntheme=Green\nlogoName=s2.png\n" + "[S3]\nserver_windir=" + Windir(true) +
                "\nTheme=Blue\nlogoname=s3.png\nlogourl=http://s3\n");
    // The default is Red, so a panel colour of 0,0,255 can only come from S3's theme "Blue", found
    // as [theme.blue].
    install.WriteClientFile("abasgui.cfg", "[themes]\ndefault=Red\n"
                                           "[theme.Red]\ncolorToolBar1=255,0,0\n"
                                           "[theme.blue]\ncolorToolBar1=0,0,255\n");
    EXPECT_EQ(config.ReadabasLogoName(), "s3.png");
    EXPECT_EQ(config.ReadabasLogoURL(), "http://s3");
    EXPECT_EQ(config.ReadabasPanelColor(), "0,0,255");
}

TEST_F(ErpClientSettings, ThemeFallsBackToTheDefaultOfAbasgui) {
    WriteWineks("[s1]\nserver_windir=" + Windir(true) + "\nlogoName=s1.png\n");
    install.WriteClientFile("abasgui.cfg", "[themes]\ndefault=Red\n"
                                           "[theme.Red]\ncolorToolBar1=255,0,0\n");
    // s1 matches but names no theme, so the default Red decides the colour, while the logo still
    // comes from the server's section.
    EXPECT_EQ(config.ReadabasPanelColor(), "255,0,0");
    EXPECT_EQ(config.ReadabasLogoName(), "s1.png");
    EXPECT_EQ(config.ReadabasLogoURL(), "");
}

TEST_F(ErpClientSettings, WithoutWineksEveryAccessLooksForTheThemeAgain) {
    install.WriteClientFile("abasgui.cfg", "[themes]\ndefault=Red\n"
                                           "[theme.Red]\ncolorToolBar1=255,0,0\n");
    EXPECT_EQ(config.ReadabasLogoName(), "");
    // The default theme alone is not enough: with no wineks.ini the colour stays empty although
    // abasgui.cfg defines one.
    EXPECT_EQ(config.ReadabasPanelColor(), "");
    WriteWineks("[s1]\nserver_windir=" + Windir(true) + "\nlogoName=s1.png\n");
    EXPECT_EQ(config.ReadabasLogoName(), "s1.png");
}

TEST_F(ErpClientSettings, CachedThemeIsNotReadAgain) {
    WriteWineks("[s1]\nserver_windir=" + Windir(true) + "\nlogoName=s1.png\n");
    EXPECT_EQ(config.ReadabasLogoName(), "s1.png");
    WriteWineks("[s1]\nserver_windir=" + Windir(true) + "\nlogoName=changed.png\n");
    EXPECT_EQ(config.ReadabasLogoName(), "s1.png");
}

TEST_F(ErpClientSettings, EdpConnectionOfTheClientInstallationOfThePath) {
    config.abasEDPMultiClientList->AddFromString(
        "Path*werk2;Server*erp2;Port*6552;Client*c2;Password*pw2;runguiClient*rc2;"
        "runguiDDE*dde2");
    // No entry has a path that fits werk1, so the defaults stay untouched.
    config.SetAbasEDPConfigByPath("/opt/werk1/vorlix");
    EXPECT_EQ(config.abasEDPserver, "");
    EXPECT_EQ(config.abasEDPport, 6550);

    // The entry's Path is only "werk2", one part of the given path, and that is enough to select
    // it.
    config.SetAbasEDPConfigByPath("/opt/werk2/vorlix");
    EXPECT_EQ(config.abasEDPserver, "erp2");
    EXPECT_EQ(config.abasEDPport, 6552);
    EXPECT_EQ(config.abasEDPmandant, "c2");
    EXPECT_EQ(config.abasEDPpassword, "pw2");
    EXPECT_EQ(config.abasRunguiMandant, "rc2");
    EXPECT_EQ(config.abasRunguiServer, "dde2");
}

TEST_F(ErpClientSettings, EdpPassword) {
    config.abasEDPpassword = "configured";
    config.abasRunguiServer = "ABASDDE";
    // An empty reply falls back to the configured password yet counts as success, since the
    // request went through; without a DDE client the same password comes back with success false.
    // If one-time passwords are switched off, no request is sent at all.
    const struct {
        bool neverOneTime;
        bool withClient;
        const char* reply;
        const char* password;
        bool ddeSuccess;
        int requests;
    } cases[]{{true, true, "once", "configured", true, 0},
              {false, true, "once", "once", true, 1},
              {false, true, "", "configured", true, 1},
              {false, false, "", "configured", false, 0}};
    for (const auto& [neverOneTime, withClient, reply, password, ddeSuccess, requests] : cases) {
        RecordingDdeClient client;
        client.reply = reply;
        // Destroyed before client at the end of each round, so the scope never outlives the client
        // it was given.
        std::optional<ScopedDdeClient> scoped;
        if (withClient)
            scoped.emplace(client);
        config.abasEDPNeverUseOnetimePassword = neverOneTime;
        // Starts as the opposite of the expected value, so a call that leaves the flag unset
        // fails.
        bool success = !ddeSuccess;
        EXPECT_EQ(config.GetAbasEDPPassword(success), password) << neverOneTime << withClient;
        EXPECT_EQ(success, ddeSuccess) << neverOneTime << withClient;
        // Must stop the test on a mismatch, because requests[0] is read below.
        ASSERT_EQ(client.requests.size(), requests);
        if (requests > 0) {
            EXPECT_EQ(client.requests[0], QStringList({"ABASDDE", "SYSTEM", "ONETIMEPASSWD"}));
        }
    }
}

TEST_F(ErpClientSettings, NavBookmarkServiceUrlEncodesTheCompany) {
    config.navisionSQL->ServerName = "navsrv";
    config.navisionSQL->MandantName = "A & B";
    // Blanks become %20 while "&" stays as it is.
    EXPECT_EQ(config.GetNavBookmarkServiceURL(),
              "http://navsrv:7047/DynamicsNAV/WS/A%20&%20B/Codeunit/Bookmark");
}
