/*
 * Runs the update client through whole checks and ticket transmissions over a temporary program
 * folder, with fakes in place of the service, the download, the process starts and the questions.
 * A test first sets what the fakes answer, then starts a run and waits for the client's runsEnded
 * signal. Only after that does it compare the calls and transmissions the fakes recorded, the
 * errors and counters the callbacks filled, and the files left in the folder. One client serves
 * all checks of a fixture, so what an earlier check left behind, such as a pending restart,
 * affects the next.
 */
#include "support/modalWindow.h"
#include "support/tempFolder.h"
#include "update/chkupdates.h"
#include "update/updateDialogs.h"
#include "updateFakes.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Both the client's current version and the service's default answer, so a check finds nothing new
// unless a test changes service.version.
const QString running = QStringLiteral("6.2.0.10");

// A client over a temporary program folder, the fake service and download.
struct ClientFixture {
    // The program file has to exist before a check: tests recognise the old program by this
    // content, in its place or in the backup.
    ClientFixture() {
        program = folder.WriteFile("vorlix_viewer", "old program");
        service.version = running;
    }

    // Builds the client at the first call and returns the same one afterwards. The client reads
    // its customer files when it is created, so a test that wants them read has to write them
    // before its first call to Client() or Check().
    TvorlixCRMclient& Client() {
        if (!client) {
            client = std::make_unique<TvorlixCRMclient>(TvorlixCRMclientContext{
                .createService = FakeServiceFactory(service),
                .downloader = &downloader,
                .programPath = program,
                .arguments = {"/ini=/opt/my settings/v.ini", "plan with blanks.DIS"},
                .serviceAddress = QStringLiteral("http://updates.test"),
                .currentVersion = running,
                .checkProgram = [](const TProgramCheckRequest&) { return QString(); },
                .loginFile = folder.FilePath("vorlixLogin.qmf"),
                .contactFile = folder.FilePath("appdata/vorlix/contact.qmf"),
                .answersFile = folder.FilePath("vorlix/LästigeFragen.txt"),
                .processes = &starts,
                .prompter = &questions,
                .quitApplication = [this] { ++quits; }});
            // Keeps the errors in the order they are reported, so errors.back() is the latest one
            // over all checks of the fixture.
            client->procInstallupdatesErrorProc = [this](TUpdateErrors error, const QString& info) {
                errors.emplace_back(error, info);
            };
            client->procInstallUpdateDone = [this] { ++installed; };
        }
        return *client;
    }

    // Starts a check and waits until its last run ended.
    void Check(TupdateRestart restart = TupdateRestart::urDefaultAskUser) {
        // The spy has to be connected before start, or the end of a quick run could be missed and
        // the wait would last its full 20 seconds. The ASSERT macros return from Check only, so
        // the calling test still goes on to its own expectations.
        QSignalSpy ended(&Client(), &TvorlixCRMclient::runsEnded);
        ASSERT_TRUE(Client().start(false, restart));
        ASSERT_TRUE(ended.wait(20'000));
    }

    TempFolder folder;
    QString program;
    FakeUpdateServiceState service;
    FakeDownloader downloader;
    RecordingStarter starts;
    ScriptedQuestions questions;
    // Declared after the folder and the fakes its context refers to: members are destroyed in
    // reverse order, so the client goes before them.
    std::unique_ptr<TvorlixCRMclient> client;
    std::vector<std::pair<TUpdateErrors, QString>> errors;
    int installed = 0;
    int quits = 0;
};
} // namespace

TEST(CRMclient, TheSameVersionEndsAfterOneRun) {
    ClientFixture f;
    f.Check();
    // The whole list is compared, so a file name or attachment request after an equal version
    // would fail the test as well.
    EXPECT_EQ(f.service.calls, QStringList({"KundendatenEintragen", "GetVersionFromWeb"}));
    EXPECT_TRUE(f.downloader.urls.isEmpty());
    EXPECT_EQ(f.folder.ReadFile("vorlix_viewer"), "old program");
    EXPECT_TRUE(f.errors.empty());
}

TEST(CRMclient, AnotherVersionIsDownloadedInstalledAndTheRestartKeepsTheParameters) {
    ClientFixture f;
    f.service.version = QStringLiteral("6.1.9.0"); // lower: installed all the same
    // This answer goes to the restart question; with yes the run goes on to start the new program
    // and quit this one.
    f.questions.answer = {.yes = true, .remember = false};
    f.Check();
    EXPECT_EQ(f.service.calls,
              QStringList({"KundendatenEintragen", "GetVersionFromWeb", "GetFileNameFromWeb",
                           "GetAttachmentFileNamesFromWeb"}));
    EXPECT_EQ(f.folder.ReadFile("vorlix_viewer"), f.downloader.content);
    // Installing moves the old content to the backup name, so both programs are in the folder
    // afterwards.
    EXPECT_EQ(f.folder.ReadFile("vorlix_viewer.backup.1"), "old program");
    EXPECT_EQ(f.installed, 1);
    EXPECT_TRUE(f.Client().fUpdateinstalled());
    EXPECT_EQ(f.questions.asked, QStringList({"Update wurde installiert, jetzt neu starten?"}));
    // Asserted rather than expected, because the lines below index the first start.
    ASSERT_EQ(f.starts.starts.size(), 1u);
    EXPECT_EQ(f.starts.starts[0].program, f.program);
    EXPECT_EQ(f.starts.starts[0].workingFolder, f.folder.Path());
    // The arguments stay separate list entries, so the blanks in the path and the plan's name do
    // not split them.
    EXPECT_EQ(f.starts.starts[0].arguments,
              QStringList({"/ini=/opt/my settings/v.ini", "plan with blanks.DIS"}));
    EXPECT_EQ(f.quits, 1);
    EXPECT_TRUE(f.errors.empty());
}

TEST(CRMclient, ANewProgramThatDoesNotStartGivesWayToTheOldOne) {
    ClientFixture f;
    f.service.version = QStringLiteral("7.0.0.0");
    f.questions.answer = {.yes = true, .remember = false};
    // The fixture's checkProgram returns an empty string for each download, so the new program
    // gets as far as the restart. The failing start is then what brings the old file back, keeps
    // this program running and reports a filesystem error.
    f.starts.failStarts = true;
    f.Check();
    EXPECT_EQ(f.quits, 0);
    EXPECT_EQ(f.folder.ReadFile("vorlix_viewer"), "old program");
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_EQ(f.errors[0].first, TUpdateErrors::ueFilesystem);
}

TEST(CRMclient, RestartDeclinedLaterChecksDownloadButNeitherInstallNorAsk) {
    ClientFixture f;
    f.service.version = QStringLiteral("7.0.0.0");
    // Declining leaves the first update installed and the restart pending, which finrestart
    // reports below and which changes what the second check does.
    f.questions.answer = {.yes = false, .remember = false};
    f.Check();
    EXPECT_EQ(f.quits, 0);
    EXPECT_EQ(f.questions.asked.size(), 1);
    EXPECT_TRUE(f.Client().finrestart());

    // Other content than the first download, so the update file can be told to come from the
    // second check. That file stays under its .update name: two downloads, but still one question
    // and one installation.
    f.downloader.content = "newer program";
    f.Check();
    EXPECT_EQ(f.downloader.urls.size(), 2);
    EXPECT_EQ(f.questions.asked.size(), 1) << "asked nothing more";
    EXPECT_EQ(f.folder.ReadFile("vorlix_viewer.update"), "newer program");
    EXPECT_EQ(f.installed, 1);
}

TEST(CRMclient, TheDownloadQuestionDecidesAndAFailedNameGivesOneDownloadRun) {
    ClientFixture f;
    f.service.version = QStringLiteral("7.0.0.0");
    QStringList asked;
    f.Client().procInstallupdatesSilent = [&asked](const QString& web, const QString& current) {
        asked << web + "/" + current;
        return false;
    };
    f.Check(TupdateRestart::urNeverRestart);
    EXPECT_EQ(asked, QStringList({"7.0.0.0/" + running}));
    EXPECT_TRUE(f.downloader.urls.isEmpty());

    // Without the callback the check goes on to the download unasked, so it reaches the file name
    // request that is set to fail next.
    f.Client().procInstallupdatesSilent = nullptr;
    f.service.failing = {QStringLiteral("GetFileNameFromWeb")};
    // Drops the calls of the first check, so the count below covers the second one only.
    f.service.calls.clear();
    f.Check(TupdateRestart::urNeverRestart);
    EXPECT_EQ(f.service.calls.count("GetFileNameFromWeb"), 1) << "no second download run";
    EXPECT_TRUE(f.downloader.urls.isEmpty());
    ASSERT_FALSE(f.errors.empty());
    // The last error is compared, since the failed request may report others before it.
    EXPECT_EQ(f.errors.back().second, "Updateservice:Filename nicht gesetzt.");
}

TEST(CRMclient, ASecondCheckWhileOneRunsIsRefused) {
    ClientFixture f;
    QSignalSpy ended(&f.Client(), &TvorlixCRMclient::runsEnded);
    ASSERT_TRUE(f.Client().start(false, TupdateRestart::urNeverRestart));
    // The refusal is the return value alone; the first run continues, and the single version
    // request below shows that the second start was not queued.
    EXPECT_FALSE(f.Client().start(false, TupdateRestart::urNeverRestart));
    ASSERT_TRUE(ended.wait(20'000));
    EXPECT_EQ(f.service.calls.count("GetVersionFromWeb"), 1);
}

TEST(CRMclient, ATicketGoesOnceAndWithoutPasswords) {
    ClientFixture f;
    // Two password keys with different prefixes and capitals around a harmless line: the values
    // have to go, while the keys, the other line and the line ends stay.
    const QString attachment = f.folder.WriteFile(
        "vorlix_viewer.ini", "abasSQLpassword=geheim\r\nZoom=12\r\nnavisionPassword=x\r\n");
    QSignalSpy ended(&f.Client(), &TvorlixCRMclient::runsEnded);
    ASSERT_TRUE(f.Client().SendTicket("Absturz", "beim Öffnen", attachment));
    ASSERT_TRUE(ended.wait(20'000));
    ASSERT_EQ(f.service.transmitted.size(), 1u);
    const TKundendaten& sent = f.service.transmitted[0];
    EXPECT_EQ(sent.aufgabeneintrag.Aufgabenart, QStringLiteral("Ticket"));
    EXPECT_EQ(sent.file_.DestinationFilename, QStringLiteral("vorlix_viewer.ini"));
    EXPECT_EQ(sent.file_.Filecontent, "abasSQLpassword=\r\nZoom=12\r\nnavisionPassword=\r\n");
    // The size is that of the blanked content, not of the file on disk: the file has 53 bytes, and
    // without "geheim" and "x" 46 are sent.
    EXPECT_EQ(sent.file_.Filesize, sent.file_.Filecontent.size());

    // A plain check transmits the customer data again, so a second record appears; its task entry
    // and file have to be empty.
    f.Check();
    ASSERT_EQ(f.service.transmitted.size(), 2u);
    EXPECT_EQ(f.service.transmitted[1].aufgabeneintrag, wsdl_TAufgabeneintrag())
        << "the ticket the service took is not sent again";
    EXPECT_EQ(f.service.transmitted[1].file_, wsdl_TFile());
}

// The ticket form sends what was entered, with the file it was opened with, on "Speichern und
// senden" only: a cancelled form starts no run, so the one transmission is the second form's.
TEST(CRMclient, TheTicketFormSendsOnSaveAndNothingWhenCancelled) {
    ClientFixture f;
    {
        // Set up before the form is opened, because the call that shows it returns only once the
        // form is closed; the handler fills it in and closes it from inside.
        WhenModalOpens<TfrmTicket> cancel([](TfrmTicket& form) {
            form.edBetreff->setText(QStringLiteral("verworfen"));
            form.reject();
        });
        sendticket_formular(f.Client(), QString(), nullptr);
        // Shows that the form really appeared; otherwise the cancelled half would pass without
        // having tested anything.
        ASSERT_TRUE(cancel.opened());
    }
    const QString attachment = f.folder.WriteFile("vorlix_viewer.ini", "Zoom=12\r\n");
    // Connected only after the cancelled form, so the wait below is for the run of the second one.
    QSignalSpy ended(&f.Client(), &TvorlixCRMclient::runsEnded);
    WhenModalOpens<TfrmTicket> send([](TfrmTicket& form) {
        form.edBetreff->setText(QStringLiteral("Absturz"));
        form.ed->setPlainText(QStringLiteral("beim Öffnen"));
        form.pbok->click();
    });
    sendticket_formular(f.Client(), attachment, nullptr);
    ASSERT_TRUE(send.opened());
    ASSERT_TRUE(ended.wait(20'000));
    ASSERT_EQ(f.service.transmitted.size(), 1u);
    const TKundendaten& sent = f.service.transmitted[0];
    EXPECT_EQ(sent.aufgabeneintrag.Betreff, QStringLiteral("Absturz"));
    EXPECT_EQ(sent.aufgabeneintrag.Notiz, QStringLiteral("beim Öffnen"));
    EXPECT_EQ(sent.file_.DestinationFilename, QStringLiteral("vorlix_viewer.ini"));
}

// A ticket's file that is no regular file of a sensible size is not read: a named pipe never
// holds the program up, a link never sends the file it points to, a huge file never fills the
// memory. The ticket goes without it, and the error names the file and why.
TEST(CRMclient, ATicketsFileIsReadOnlyWhenItIsARegularFileWithinTheBound) {
    // A folder of its own outside the program folder, so the link leads to a readable file that
    // only the link's kind keeps from being sent.
    TempFolder elsewhere;
    const QString secret = elsewhere.WriteFile("private.ini", "Zoom=12\r\n");
    struct Case {
        const char* name;
        std::function<QString(const TempFolder&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a named pipe", [](const TempFolder& folder) { return folder.MakePipe("log.txt"); },
         "kann nicht gelesen werden: sie ist keine gewöhnliche Datei."},
        {"a link to a file elsewhere",
         [&](const TempFolder& folder) { return folder.MakeLink("log.txt", secret); },
         "kann nicht gelesen werden: sie ist ein symbolischer Verweis und keine gewöhnliche "
         "Datei."},
        {"above 16 MB",
         [](const TempFolder& folder) {
             // One byte above the bound: 16 << 20 is 16777216, the number in the message, and the
             // file has 16777217.
             return folder.WriteFile("log.txt", QByteArray((16 << 20) + 1, 'x'));
         },
         "kann nicht gelesen werden: sie ist größer als 16777216 Bytes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case keeps the counts of one transmission and one error valid
        // in every pass.
        ClientFixture f;
        const QString attachment = c.make(f.folder);
        QSignalSpy ended(&f.Client(), &TvorlixCRMclient::runsEnded);
        ASSERT_TRUE(f.Client().SendTicket("Absturz", "beim Öffnen", attachment));
        ASSERT_TRUE(ended.wait(20'000));
        ASSERT_EQ(f.service.transmitted.size(), 1u);
        EXPECT_EQ(f.service.transmitted[0].aufgabeneintrag.Betreff, QStringLiteral("Absturz"));
        // The ticket's text arrives, but its file record is the empty default, without even the
        // attachment's name.
        EXPECT_EQ(f.service.transmitted[0].file_, wsdl_TFile());
        ASSERT_EQ(f.errors.size(), 1u);
        EXPECT_EQ(f.errors[0].first, TUpdateErrors::ueFilesystem);
        // The whole text is compared: the attachment's path in quotes, then the reason of the
        // case.
        EXPECT_EQ(f.errors[0].second,
                  "Die Datei \"" + attachment + "\" " + QString::fromUtf8(c.reason));
    }
}

TEST(CRMclient, CustomerFilesAreWrittenAfterATransmissionAndReadAtCreation) {
    ClientFixture f;
    f.Client().aktbenutzer = {.Alias = "kunde", .Kennwort = "pw"};
    f.Client().Firmendaten.Firma = QStringLiteral("Müller GmbH");
    // The form's e-mail and telephone belong to the contact person: they end up in contact.qmf,
    // while the same keys in the login file stay empty.
    f.Client().GetCustomerDataFromFrame({.edFirma = "Müller GmbH",
                                         .edort = "Ulm",
                                         .edLand = "DE",
                                         .edName = "Maier",
                                         .edVorname = "Eva",
                                         .edemailkontakt = "eva@example.test",
                                         .edtelefonkontakt = "0731"});
    f.Check();
    // Unset fields are written too, as a key with nothing after it. The customer number and the
    // alias "portal-kunde" differ from what was entered above, so the file holds the data as they
    // stand after the transmission.
    EXPECT_EQ(f.folder.ReadFile("vorlixLogin.qmf"),
              utf8Bom + QStringLiteral("Kundennummer=K-4711\r\nFirma=Müller GmbH\r\nBranche=\r\n"
                                       "Strasse=\r\nPlz=\r\nOrt=Ulm\r\nBundesland=\r\nLand=DE\r\n"
                                       "Email=\r\nHomepage=\r\nTelefon=\r\nTelefax=\r\n"
                                       "Plattform=\r\nAlias=portal-kunde\r\nKennwort=pw\r\n")
                            .toUtf8());
    // The login file holds the portal password: only its owner may read it.
    EXPECT_EQ(QFile::permissions(f.folder.FilePath("vorlixLogin.qmf")) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(f.folder.ReadFile("appdata/vorlix/contact.qmf"),
              utf8Bom + QStringLiteral("Anrede=\r\nName=Maier\r\nVorname=Eva\r\nZusatz=\r\n"
                                       "Email=eva@example.test\r\nHomepage=\r\nTelefon=0731\r\n"
                                       "Telefax=\r\n")
                            .toUtf8());

    // Only the two file names are set, since this client is just created and never started.
    TvorlixCRMclientContext files;
    files.loginFile = f.folder.FilePath("vorlixLogin.qmf");
    files.contactFile = f.folder.FilePath("appdata/vorlix/contact.qmf");
    const TvorlixCRMclient read(files);
    // Compared with the first client's present data rather than with the entered values, because
    // the transmission changed the alias from "kunde" to "portal-kunde".
    EXPECT_EQ(read.aktbenutzer, f.Client().aktbenutzer);
    EXPECT_EQ(read.Firmendaten, f.Client().Firmendaten);
    EXPECT_EQ(read.Ansprechpartner, f.Client().Ansprechpartner);
}
