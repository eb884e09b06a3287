// A whole update against the service and its files on the loopback address, into a temporary
// program folder: the check, the download, the backup and the installation; and each way a
// download or a file can go wrong, which leaves the installation as it was.

#include "support/fullFileSystem.h"
#include "support/loopbackHttpServer.h"
#include "support/tempFolder.h"
#include "update/chkupdates.h"
#include "update/httpDownload.h"
#include "update/soapUpdateService.h"
#include "updateFakes.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
using Answer = LoopbackHttpServer::Answer;
const QString runningVersion = QStringLiteral("6.2.0.10");
const QByteArray newProgram(200'000, 'n');

Answer Result(const QByteArray& operation, const QByteArray& content) {
    return Answer::SoapResult("<ns:" + operation + "Response xmlns:ns=\"urn:updatechecker\">" +
                              content + "</ns:" + operation + "Response>");
}

// The service's answers to one check that finds version 7, then what the file's address
// answers; attachments: the Fileitem elements and their files' answers.
QList<Answer> CheckFindingVersion7(const QUrl& file, const Answer& download,
                                   const QByteArray& attachments = {},
                                   const QList<Answer>& attachmentFiles = {}) {
    return QList<Answer>{
               Result("KundendatenEintragen", "<return>true</return>"),
               Result("GetVersionFromWeb", "<return>7.0.0.0</return>"),
               Result("GetFileNameFromWeb", "<return>" + file.toString().toUtf8() + "</return>"),
               Result("GetAttachmentFileNamesFromWeb", "<return>" + attachments + "</return>")} +
           attachmentFiles + QList<Answer>{download};
}

struct UpdateRun {
    explicit UpdateRun(const QString& programFolder) {
        program = QDir(programFolder).filePath("vorlix_viewer");
        QFile file(program);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("old program") == 11);
    }

    // A check with the answers; true when the last run ended.
    void Check(QList<Answer> answers, qint64 maxBytes = qint64(1) << 30) {
        server.Script(std::move(answers));
        TvorlixCRMclient client({.createService = SoapUpdateServiceFactory(
                                     server.Url("/webservice/updatechecker.php").toString()),
                                 .downloader = &downloader,
                                 .programPath = program,
                                 .arguments = {},
                                 .serviceAddress = server.Url("/").toString(),
                                 .currentVersion = runningVersion,
                                 .maxDownloadBytes = maxBytes,
                                 .loginFile = QFileInfo(program).dir().filePath("vorlixLogin.qmf"),
                                 .contactFile = QFileInfo(program).dir().filePath("contact.qmf"),
                                 .answersFile = {},
                                 .processes = &starts,
                                 .prompter = &questions,
                                 .progressView = nullptr,
                                 .quitApplication = {}});
        client.procInstallupdatesErrorProc = [this](TUpdateErrors, const QString& info) {
            errors << info;
        };
        QSignalSpy ended(&client, &TvorlixCRMclient::runsEnded);
        ASSERT_TRUE(client.start(false, TupdateRestart::urNeverRestart));
        ASSERT_TRUE(ended.wait(60'000));
        installed = client.fUpdateinstalled();
        webVersion = client.fWebVersion();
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
    THttpDownloader downloader{500};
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
    const QByteArray item = "<Fileitem><SourceFilename>notes</SourceFilename><DestinationFilename>"
                            "notes.txt</DestinationFilename><Destinationdir>doc</Destinationdir>"
                            "<Filesize>5</Filesize></Fileitem>";
    const Answer notes =
        Result("GetFileFromWeb", "<return><DestinationFilename>notes.txt</DestinationFilename>"
                                 "<Destinationdir>doc</Destinationdir><Filesize>5</Filesize>"
                                 "<Filecontent>" +
                                     QByteArray("neu\r\n").toBase64() + "</Filecontent></return>");
    run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"),
                                   Answer::Streamed(newProgram, 4096), item, {notes}));
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.join('\n').toStdString();
    EXPECT_EQ(run.webVersion, QStringLiteral("7.0.0.0"));
    EXPECT_TRUE(run.installed);
    EXPECT_EQ(run.Read("vorlix_viewer"), newProgram);
    EXPECT_EQ(run.Read("vorlix_viewer.backup.1"), "old program");
    EXPECT_EQ(run.Read("doc/notes.txt"), "neu\r\n");
    EXPECT_EQ(run.server.requests.last().method, "GET");
    EXPECT_EQ(run.server.requests.last().path, "/files/vorlix_viewer");
}

TEST(FullUpdate, AFailedDownloadLeavesTheInstallationAsItWas) {
    struct Case {
        const char* name;
        Answer download;
        qint64 maxBytes;
    };
    const Case cases[] = {
        {"stall", Answer::StallAfterBody(newProgram, 50'000), qint64(1) << 30},
        {"cut", Answer::CutAfter(newProgram, 60'000), qint64(1) << 30},
        {"larger than allowed", Answer::Streamed(newProgram, 4096), 100'000},
        {"not found", Answer::Status(404, "Not Found", "nothing here"), qint64(1) << 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        UpdateRun run(folder.Path());
        run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"), c.download),
                  c.maxBytes);
        run.ExpectUntouched();
        EXPECT_TRUE(run.errors.join('\n').contains("Updateservice:Download fehlbeschlagen: "))
            << run.errors.join('\n').toStdString();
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
                                   Answer::Status(404, "Not Found"), item, {evil}));
    run.ExpectUntouched();
    EXPECT_FALSE(QFile::exists(outside.FilePath("evil.sh")));
    EXPECT_FALSE(QFile::exists(outside.FilePath("evil.sh.update")));
    EXPECT_TRUE(run.errors.join('\n').contains("außerhalb des Programmverzeichnisses"));
}

class FullUpdateOnAFullDisk : public FullFileSystemTest {};

TEST_F(FullUpdateOnAFullDisk, TheDownloadFailsAndTheProgramStays) {
    UpdateRun run(Path());
    Fill();
    run.Check(CheckFindingVersion7(run.server.Url("/files/vorlix_viewer"),
                                   Answer::Streamed(newProgram, 4096)));
    run.ExpectUntouched();
    EXPECT_TRUE(run.errors.join('\n').contains("Updateservice:Download fehlbeschlagen: "));
}
