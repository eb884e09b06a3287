// A whole update against the service and its files on the loopback address, into a temporary
// program folder: the check, the download, the trial start, the backup and the installation; and
// each way a download or a file can go wrong, which leaves the installation as it was and says
// why; and closing the program during a check, which ends it at once.

#include "erp/soap/httpCall.h"
#include "plantedUpdate.h"
#include "probeProgram.h"
#include "support/fullFileSystem.h"
#include "support/gzip.h"
#include "support/logLineCapture.h"
#include "support/loopbackHttpServer.h"
#include "support/tempFolder.h"
#include "update/chkupdates.h"
#include "update/httpDownload.h"
#include "update/soapUpdateService.h"
#include "updateFakes.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {
using Answer = LoopbackHttpServer::Answer;
const QString runningVersion = QStringLiteral("6.2.0.10");
const QByteArray newProgram = ProbeProgram(); // reports version 7.0.0.0
const QByteArray loginFile = utf8Bom + "Kundennummer=K1\r\nAlias=kunde\r\nKennwort=geheim\r\n";

Answer Result(const QByteArray& operation, const QByteArray& content) {
    return Answer::SoapResult("<ns:" + operation + "Response xmlns:ns=\"urn:updatechecker\">" +
                              content + "</ns:" + operation + "Response>");
}

// The service's answers to one check that finds version 7 in the order the runs ask: the
// customer data, the version, the file name, what the file's address answers (downloads: more
// than one when it redirects), then the attachments: the Fileitem elements and their files.
QList<Answer> CheckFindingVersion7(const QUrl& file, const QList<Answer>& downloads,
                                   const QByteArray& attachments = {},
                                   const QList<Answer>& attachmentFiles = {},
                                   const QByteArray& version = "7.0.0.0") {
    return QList<Answer>{
               Result("KundendatenEintragen", "<return>true</return>"),
               Result("GetVersionFromWeb", "<return>" + version + "</return>"),
               Result("GetFileNameFromWeb", "<return>" + file.toString().toUtf8() + "</return>")} +
           downloads +
           QList<Answer>{
               Result("GetAttachmentFileNamesFromWeb", "<return>" + attachments + "</return>")} +
           attachmentFiles;
}

// A redirect as servers send it: with a page of its own, which must never reach the file.
Answer Moved(int status, const QUrl& location) {
    Answer answer = Answer::Redirect(status, location);
    answer.body = "<html><body>Moved to " + location.toEncoded() + "</body></html>";
    return answer;
}

// The file server on the service's host, on another port: scripted anew for each case, it
// tells the paths it was asked for.
struct FileServer {
    void Serve(QList<Answer> answers) {
        server.Script(std::move(answers));
        server.requests.clear();
    }
    QList<QByteArray> AskedPaths() const {
        QList<QByteArray> paths;
        for (const LoopbackHttpServer::Request& request : server.requests)
            paths << request.path;
        return paths;
    }
    QUrl Url(const QString& path) const { return server.Url(path); }

    LoopbackHttpServer server;
};

// The download, then whatever the test puts under its name as soon as it finished, before the
// program takes any further step.
class PlantAfterDownload final : public TUpdateDownloader {
public:
    explicit PlantAfterDownload(TUpdateDownloader& download) : download_(download) {}

    TDownloadResult Download(const TDownloadRequest& request) override {
        TDownloadResult result = download_.Download(request);
        if (plant)
            plant(request.targetFile);
        return result;
    }

    std::function<void(const QString& update)> plant;

private:
    TUpdateDownloader& download_;
};

struct UpdateRun {
    explicit UpdateRun(const QString& programFolder) {
        program = QDir(programFolder).filePath("vorlix_viewer");
        QFile file(program);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("old program") == 11);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile login(QDir(programFolder).filePath("vorlixLogin.qmf"));
        EXPECT_TRUE(login.open(QIODevice::WriteOnly) && login.write(loginFile) > 0);
    }

    // A client of the service on the loopback address that the cancel request stops.
    std::unique_ptr<TvorlixCRMclient> Client(qint64 maxBytes = qint64(1) << 30) {
        auto client = std::make_unique<TvorlixCRMclient>(TvorlixCRMclientContext{
            .createService = SoapUpdateServiceFactory(
                server.Url("/webservice/updatechecker.php").toString(), &cancel),
            .downloader = &planting,
            .programPath = program,
            .arguments = {},
            .serviceAddress = server.Url("/").toString(),
            .currentVersion = runningVersion,
            .maxDownloadBytes = maxBytes,
            .cancel = &cancel,
            .loginFile = QFileInfo(program).dir().filePath("vorlixLogin.qmf"),
            .contactFile = QFileInfo(program).dir().filePath("contact.qmf"),
            .answersFile = {},
            .processes = &starts,
            .prompter = &questions,
            .progressView = nullptr,
            .quitApplication = {}});
        client->procInstallupdatesErrorProc = [this](TUpdateErrors, const QString& info) {
            errors << info;
        };
        return client;
    }

    // A check with the answers, to the end of its last run.
    void Check(QList<Answer> answers, qint64 maxBytes = qint64(1) << 30) {
        server.Script(std::move(answers));
        const std::unique_ptr<TvorlixCRMclient> client = Client(maxBytes);
        QSignalSpy ended(client.get(), &TvorlixCRMclient::runsEnded);
        ASSERT_TRUE(client->start(false, TupdateRestart::urNeverRestart));
        ASSERT_TRUE(ended.wait(60'000));
        installed = client->fUpdateinstalled();
        webVersion = client->fWebVersion();
    }

    QByteArray Read(const QString& name) const {
        QFile file(QFileInfo(program).dir().filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The installation as it was: the old program, no backup, no update file left.
    void ExpectUntouched() const {
        EXPECT_FALSE(installed);
        EXPECT_EQ(Read("vorlix_viewer"), "old program");
        EXPECT_EQ(Read("vorlix_viewer.backup.1"), "");
        EXPECT_FALSE(QFile::exists(program + ".update"));
    }

    LoopbackHttpServer server;
    THttpDownloader downloader{
        {.stallMilliseconds = 500, .rateWindowMilliseconds = 2000, .minBytesPerWindow = 4096}};
    PlantAfterDownload planting{downloader};
    TviewerCallCancel cancel;
    RecordingStarter starts;
    ScriptedQuestions questions;
    QString program;
    QStringList errors;
    bool installed = false;
    QString webVersion;
};
} // namespace

TEST(FullUpdate, ChecksDownloadsBacksUpAndInstallsTheNewVersion) {
    TempFolder folder;
    UpdateRun run(folder.Path());
    ASSERT_FALSE(newProgram.isEmpty());
    const QByteArray item = "<Fileitem><SourceFilename>notes</SourceFilename><DestinationFilename>"
                            "notes.txt</DestinationFilename><Destinationdir>doc</Destinationdir>"
                            "<Filesize>5</Filesize></Fileitem>";
    const Answer notes =
        Result("GetFileFromWeb", "<return><DestinationFilename>notes.txt</DestinationFilename>"
                                 "<Destinationdir>doc</Destinationdir><Filesize>5</Filesize>"
                                 "<Filecontent>" +
                                     QByteArray("neu\r\n").toBase64() + "</Filecontent></return>");
    run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"),
                                   {Answer::Streamed(newProgram, 4096)}, item, {notes}));
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.join('\n').toStdString();
    EXPECT_EQ(run.webVersion, QStringLiteral("7.0.0.0"));
    EXPECT_TRUE(run.installed);
    EXPECT_EQ(run.Read("vorlix_viewer"), newProgram);
    EXPECT_EQ(run.Read("vorlix_viewer.backup.1"), "old program");
    EXPECT_EQ(run.Read("doc/notes.txt"), "neu\r\n");
    // The program comes before the files that belong to it.
    ASSERT_EQ(run.server.requests.size(), 6);
    EXPECT_EQ(run.server.requests[3].method, "GET");
    EXPECT_EQ(run.server.requests[3].path, "/files/vorlix_viewer");
    // The installed program starts and tells its version.
    QProcess started;
    started.start(run.program, {QStringLiteral("/version")});
    ASSERT_TRUE(started.waitForFinished(60'000));
    EXPECT_EQ(started.readAllStandardOutput(), "7.0.0.0\n");
    // The service's "true" without portal records keeps the login, in a file only its owner
    // may read.
    EXPECT_TRUE(run.Read("vorlixLogin.qmf").contains("Kundennummer=K1\r\n"));
    EXPECT_TRUE(run.Read("vorlixLogin.qmf").contains("Alias=kunde\r\nKennwort=geheim\r\n"));
    EXPECT_EQ(QFile::permissions(folder.FilePath("vorlixLogin.qmf")) &
                  (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
}

// A chunked body read to its end is complete without an announced length. Redirects within the
// service's host are followed, to its file server on another port and on there to relative
// addresses; only the last answer's body becomes the program, never the pages the redirects
// come with.
TEST(FullUpdate, AChunkedOrRedirectedDownloadInstalls) {
    Answer chunked = Answer::Streamed(newProgram, 4096);
    chunked.framing = Answer::Framing::Chunked;
    FileServer files;
    struct Case {
        const char* name;
        Answer download; // the service's answer to the file's address
        QList<Answer> fileServer;
        QList<QByteArray> fileServerPaths; // asked in this order
    };
    const Case cases[] = {
        {"chunked", chunked, {}, {}},
        {"redirected once",
         Moved(302, files.Url("/v7")),
         {Answer::Streamed(newProgram, 4096)},
         {"/v7"}},
        {"redirected three times",
         Moved(301, files.Url("/a")),
         {Moved(307, QUrl("/b")), Moved(308, QUrl("v7")), chunked},
         {"/a", "/b", "/v7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.Serve(c.fileServer);
        TempFolder folder;
        UpdateRun run(folder.Path());
        run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"), {c.download}));
        EXPECT_TRUE(run.errors.isEmpty()) << run.errors.join('\n').toStdString();
        EXPECT_EQ(run.Read("vorlix_viewer"), newProgram);
        EXPECT_EQ(files.AskedPaths(), c.fileServerPaths);
    }
}

// Each download that is not the whole new program leaves the old one byte for byte and says why,
// in lines of a length the log and a box take, whatever the service announced.
TEST(FullUpdate, AFailedOrRefusedDownloadLeavesTheInstallationAsItWas) {
    const QString failed = QStringLiteral("Updateservice:Download fehlbeschlagen: ");
    const QString refused =
        QStringLiteral("Updateservice:Die heruntergeladene Datei wird nicht installiert: ");
    Answer cutWithoutLength = Answer::CutAfter(newProgram, newProgram.size() / 2);
    cutWithoutLength.framing = Answer::Framing::ConnectionClose;
    Answer htmlPage = Answer::Status(200, "OK", "<html><body>Wartungsarbeiten</body></html>");
    htmlPage.headers = {{"Content-Type", "text/html"}};
    LoopbackHttpServer elsewhere(QHostAddress(QStringLiteral("127.0.0.2")));
    elsewhere.Script({Answer::Streamed(newProgram, 4096)});
    // 64 MB in 64 KB.
    Answer compressedPastTheCap = Answer::Status(200, "OK", Gzip(QByteArray(1 << 20, '\0'), 64));
    compressedPastTheCap.headers = {{"Content-Encoding", "gzip"}};
    const QByteArray millionCharacterVersion(1'000'000, '7');
    struct Case {
        const char* name;
        Answer download;
        QString reason;
        qint64 maxBytes = qint64(1) << 30;
        QByteArray version = "7.0.0.0"; // the one the service announces
    };
    const Case cases[] = {
        {"stall", Answer::StallAfterBody(newProgram, newProgram.size() / 2),
         failed + "-5 Der Server %1 hat 1 Sekunden lang nichts gesendet."},
        {"drip below the minimum rate", Answer::Drip(newProgram, 5),
         "Der Server %1 sendet seit 2 Sekunden weniger als 4 KB."},
        {"cut", Answer::CutAfter(newProgram, newProgram.size() / 2), failed},
        {"cut without a length", cutWithoutLength, "Die Datei ist unvollständig."},
        {"larger than allowed", Answer::Streamed(newProgram, 4096),
         "Die Datei ist größer als erlaubt.", newProgram.size() - 1},
        {"endless", Answer::Endless(QByteArray(64 * 1024, 'e')),
         "Die Datei ist größer als erlaubt.", 1 << 20},
        {"not found", Answer::Status(404, "Not Found", "nothing here"), failed + "404"},
        {"an html page with status 200", htmlPage,
         refused + "Sie ist kein ausführbares Programm für diesen Rechner."},
        {"a zip file",
         Answer::Status(200, "OK", QByteArray("PK\x03\x04\x14\x00", 6) + QByteArray(4000, 'z')),
         refused + "Sie ist kein ausführbares Programm für diesen Rechner."},
        {"another version", Answer::Streamed(newProgram, 4096),
         refused + "Sie meldet die Version „7.0.0.0“ statt „7.0.0.1“.", qint64(1) << 30, "7.0.0.1"},
        {"a version of a million characters", Answer::Streamed(newProgram, 4096),
         refused + "Sie meldet die Version „7.0.0.0“ statt „" + QString(40, u'7') +
             " … [gekürzt, 1000000 Zeichen]“.",
         qint64(1) << 30, millionCharacterVersion},
        {"compressed, inflating past the cap", compressedPastTheCap,
         "Die Datei ist größer als erlaubt.", qint64(8) << 20},
        {"a redirect to another host over http", Answer::Redirect(302, elsewhere.Url("/v7")),
         "Der Server %1 leitet auf " + elsewhere.Url("/v7").toString() +
             " um; diese Adresse wird nicht angenommen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLineCapture log;
        TempFolder folder;
        UpdateRun run(folder.Path());
        run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"), {c.download}, {}, {},
                                       c.version),
                  c.maxBytes);
        run.ExpectUntouched();
        const QString reason = QString(c.reason).replace(
            QStringLiteral("%1"), run.server.Url("/files/vorlix_viewer").toString());
        EXPECT_TRUE(run.errors.join('\n').contains(reason))
            << run.errors.join('\n').left(2000).toStdString();
        EXPECT_TRUE(log.HasLine({reason}));
        for (const QString& line : run.errors + log.lines)
            EXPECT_LT(line.size(), 1000) << line.left(1000).toStdString();
    }
    EXPECT_TRUE(elsewhere.requests.isEmpty());
}

// The rule for download addresses holds for every hop: a redirect within the host that leads
// on to another host over http is refused, and so is a chain of redirects without end after
// the fifth. Either fails naming the server and leaves no file.
TEST(FullUpdate, ARedirectChainLeavingTheHostOrWithoutEndIsRefused) {
    FileServer files;
    LoopbackHttpServer elsewhere(QHostAddress(QStringLiteral("127.0.0.2")));
    elsewhere.Script({Answer::Streamed(newProgram, 4096)});
    // 64 MB in 64 KB.
    Answer compressedPastTheCap = Answer::Status(200, "OK", Gzip(QByteArray(1 << 20, '\0'), 64));
    compressedPastTheCap.headers = {{"Content-Encoding", "gzip"}};
    const QByteArray millionCharacterVersion(1'000'000, '7');
    struct Case {
        const char* name;
        QList<Answer> fileServer; // the service redirects to its "/a"
        QString reason;
        QList<QByteArray> fileServerPaths;
    };
    const Case cases[] = {
        {"on to another host",
         {Moved(302, elsewhere.Url("/v7"))},
         "Der Server " + files.Url("/a").toString() + " leitet auf " +
             elsewhere.Url("/v7").toString() + " um; diese Adresse wird nicht angenommen.",
         {"/a"}},
        {"without end",
         {Moved(303, QUrl("/a"))},
         "Der Server " + files.Url("/a").toString() + " leitet öfter als 5-mal um.",
         {"/a", "/a", "/a", "/a", "/a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.Serve(c.fileServer);
        TempFolder folder;
        UpdateRun run(folder.Path());
        run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"),
                                       {Moved(302, files.Url("/a"))}));
        run.ExpectUntouched();
        EXPECT_TRUE(run.errors.join('\n').contains(c.reason))
            << run.errors.join('\n').toStdString();
        EXPECT_EQ(files.AskedPaths(), c.fileServerPaths);
    }
    EXPECT_TRUE(elsewhere.requests.isEmpty());
}

// A link or a named pipe planted under the name the download is written to is refused before
// the server is asked: the file the link points to stays as it was, and nothing waits on the
// pipe.
TEST(FullUpdate, ALinkOrPipeUnderTheUpdatesNameFailsTheDownload) {
    TempFolder elsewhere;
    const QString victim = elsewhere.WriteFile("victim", "keep");
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> plant;
    };
    const Case cases[] = {
        {"a link to a file elsewhere",
         [&](const TempFolder& folder) { folder.MakeLink("vorlix_viewer.update", victim); }},
        {"a named pipe", [](const TempFolder& folder) { folder.MakePipe("vorlix_viewer.update"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        UpdateRun run(folder.Path());
        c.plant(folder);
        run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"),
                                       {Answer::Streamed(newProgram, 4096)}));
        EXPECT_FALSE(run.installed);
        EXPECT_EQ(run.Read("vorlix_viewer"), "old program");
        EXPECT_TRUE(run.errors.join('\n').contains("Updateservice:Download fehlbeschlagen: -1 "
                                                   "Die Datei \"" +
                                                   run.program + ".update\""))
            << run.errors.join('\n').toStdString();
        ASSERT_EQ(run.server.requests.size(), 3) << "the file's address is never asked";
    }
    EXPECT_EQ(elsewhere.ReadFile("victim"), "keep");
}

// What is renamed over the download as soon as it finished is not taken for it: a link to an
// owner-only file elsewhere leaves that file's mode as it was, and another program, one that
// would pass the check, is neither started nor installed. The check says why and the old
// program stays.
TEST(FullUpdate, AFileRenamedOverTheFinishedDownloadIsRefused) {
    const PlantsOverUpdate planted;
    for (const PlantsOverUpdate::Plant& plant : planted.Plants()) {
        SCOPED_TRACE(plant.name);
        TempFolder folder;
        UpdateRun run(folder.Path());
        run.planting.plant = [&](const QString& update) { RenameOver(plant.make(folder), update); };
        run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"),
                                       {Answer::Streamed(newProgram, 4096)}));
        run.ExpectUntouched();
        EXPECT_TRUE(run.errors.contains(PlantsOverUpdate::Refusal(run.program + ".update", plant)))
            << run.errors.join('\n').toStdString();
    }
    planted.ExpectOwnerOnlyFileAsItWas();
}

// Closing the program during a check (the client goes) ends it at once, whether a service call
// waits on a silent server or the download drips; the old program stays.
TEST(FullUpdate, ClosingDuringACheckEndsItAndKeepsTheProgram) {
    struct Case {
        const char* name;
        qsizetype requests; // when the check hangs
        Answer hanging;
    };
    const Case cases[] = {
        {"silent service", 1, Answer::NeverAnswer()},
        {"dripping download", 4, Answer::Drip(newProgram, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        UpdateRun run(folder.Path());
        // Without a rate bound, so that only the cancel request ends the drip.
        run.downloader = THttpDownloader({.rateWindowMilliseconds = 3'600'000});
        QList<Answer> answers =
            CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"), {c.hanging});
        answers[c.requests - 1] = c.hanging;
        run.server.Script(answers);
        std::unique_ptr<TvorlixCRMclient> client = run.Client();
        ASSERT_TRUE(client->start(false, TupdateRestart::urNeverRestart));
        run.server.WaitForRequests(c.requests);
        client.reset();
        run.ExpectUntouched();
    }
}

TEST(FullUpdate, AFileNameLeadingOutOfTheProgramFolderIsRefused) {
    TempFolder outside;
    const QString programFolder = outside.FilePath("program");
    QDir().mkpath(programFolder);
    UpdateRun run(programFolder);
    const QByteArray item = "<Fileitem><SourceFilename>evil</SourceFilename><DestinationFilename>"
                            "../evil.sh</DestinationFilename><Destinationdir></Destinationdir>"
                            "<Filesize>4</Filesize></Fileitem>";
    const Answer evil =
        Result("GetFileFromWeb", "<return><DestinationFilename>../evil.sh</DestinationFilename>"
                                 "<Destinationdir></Destinationdir><Filesize>4</Filesize>"
                                 "<Filecontent>" +
                                     QByteArray("evil").toBase64() + "</Filecontent></return>");
    run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"),
                                   {Answer::Streamed(newProgram, 4096)}, item, {evil}));
    EXPECT_FALSE(QFile::exists(outside.FilePath("evil.sh")));
    EXPECT_FALSE(QFile::exists(outside.FilePath("evil.sh.update")));
    EXPECT_TRUE(run.errors.join('\n').contains("außerhalb des Programmverzeichnisses"));
}

class FullUpdateOnAFullDisk : public FullFileSystemTest {};

TEST_F(FullUpdateOnAFullDisk, TheDownloadFailsAndTheProgramStays) {
    UpdateRun run(Path());
    Fill();
    run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"),
                                   {Answer::Streamed(newProgram, 4096)}));
    run.ExpectUntouched();
    EXPECT_TRUE(run.errors.join('\n').contains("Updateservice:Download fehlbeschlagen: "));
}
