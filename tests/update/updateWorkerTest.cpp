#include "update/updateWorker.h"

#include "support/tempFolder.h"
#include "updateFakes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// A program folder with the running program "vorlix_viewer" in it.
struct WorkerFixture {
    WorkerFixture() {
        program = folder.WriteFile("vorlix_viewer", "old program");
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    }

    TUpdateServiceThread Worker(TMyThreadActions actions, TUpdateWorkerCopies copies = {}) {
        return TUpdateServiceThread(
            actions, std::move(copies),
            {.createService = FakeServiceFactory(service),
             .downloader = &downloader,
             .programPath = program,
             .serviceAddress = QStringLiteral("http://updates.test"),
             .maxDownloadBytes = 1 << 20,
             .showStatus = [this](const QString& text) { statuses.append(text); },
             .setProgress = [this](int pos) { progress.append(pos); }});
    }

    QByteArray Read(const QString& name) const { return folder.ReadFile(name); }

    TempFolder folder;
    QString program;
    FakeUpdateServiceState service;
    FakeDownloader downloader;
    QStringList statuses;
    QList<int> progress;
};

wsdl_TFile Attachment(const QString& folder, const QString& name, const QByteArray& content,
                      int size = -1) {
    return {.DestinationFilename = name,
            .Destinationdir = folder,
            .Filesize = size < 0 ? int(content.size()) : size,
            .Filecontent = content};
}
} // namespace

TEST(UpdateWorker, ServiceCallsRunInTheirFixedOrderAndAFailureBecomesOneErrorLine) {
    WorkerFixture f;
    f.service.failing = {QStringLiteral("GetVersionFromWeb")};
    TUpdateServiceThread worker =
        f.Worker({TMyThreadAction::mygetfilename, TMyThreadAction::mygetversion,
                  TMyThreadAction::mytransmittdata});
    worker.Execute();
    EXPECT_EQ(f.service.calls,
              QStringList({"KundendatenEintragen", "GetVersionFromWeb", "GetFileNameFromWeb"}));
    EXPECT_EQ(worker.copies().tmp_fWebVersion, QString());
    EXPECT_EQ(worker.errorlist(),
              QStringList({"Fehler: ERemotableException Dienst nicht erreichbar mygetversion"}));
    EXPECT_EQ(worker.copies().tmp_fWebFileName, f.service.fileName);
    EXPECT_EQ(worker.copies().tmp_aktbenutzer.Alias, QStringLiteral("portal-"))
        << "the returned portal user replaces the one sent";
    EXPECT_EQ(worker.copies().tmp_Kundendaten.firma.Kundennummer, QStringLiteral("K-4711"));
    EXPECT_TRUE(f.statuses.contains(QStringLiteral("Updateservice:Webversion finden.")));
    EXPECT_EQ(worker.soaplist().size(), 3) << "each traced call writes into the run's trace";
}

TEST(UpdateWorker, DownloadNeedsANameAndAnAddressOfTheServiceOrHttps) {
    struct Case {
        const char* url;
        const char* error; // empty: downloaded
    };
    const Case cases[] = {
        {"-", "Updateservice:Filename nicht gesetzt."},
        {"", "Updateservice:Filename nicht gesetzt."},
        {"+abc", "Updateservice:Filename nicht gesetzt."},
        {"http://updates.test/v2/vorlix_viewer", ""},
        {"https://elsewhere.test/vorlix_viewer", ""},
        {"http://elsewhere.test/vorlix_viewer",
         "Updateservice:Die Downloadadresse http://elsewhere.test/vorlix_viewer wird nicht "
         "angenommen."},
        {"file:///etc/passwd",
         "Updateservice:Die Downloadadresse file:///etc/passwd wird nicht angenommen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WorkerFixture f;
        TUpdateServiceThread worker = f.Worker({TMyThreadAction::mydownloadfile},
                                               {.tmp_fWebFileName = QString::fromUtf8(c.url)});
        worker.Execute();
        const bool expectDownload = !*c.error;
        EXPECT_EQ(worker.copies().tmp_fFileDownloaded, expectDownload);
        EXPECT_EQ(worker.errorlist(),
                  expectDownload ? QStringList() : QStringList({QString::fromUtf8(c.error)}));
        EXPECT_EQ(f.Read("vorlix_viewer.update"), expectDownload ? f.downloader.content : "");
        if (expectDownload) {
            EXPECT_EQ(f.progress, QList<int>({0, 100}));
        }
    }
}

TEST(UpdateWorker, AFailedDownloadNamesItsCode) {
    WorkerFixture f;
    f.downloader.failWith = 404;
    TUpdateServiceThread worker =
        f.Worker({TMyThreadAction::mydownloadfile}, {.tmp_fWebFileName = "http://updates.test/x"});
    worker.Execute();
    EXPECT_FALSE(worker.copies().tmp_fFileDownloaded);
    EXPECT_EQ(worker.errorlist(),
              QStringList({"Updateservice:Download fehlbeschlagen: 404 scripted"}));
}

TEST(UpdateWorker, InstallRotatesTheBackupsAndPutsTheUpdateInPlace) {
    struct Case {
        const char* name;
        QStringList backupsBefore;
        QByteArrayList backupsAfter; // .backup.1 to .backup.3, empty: none
    };
    const Case cases[] = {
        {"none", {}, {"old program", "", ""}},
        {"1 and 2", {"b1", "b2"}, {"old program", "b1", "b2"}},
        {"all three: the oldest goes", {"b1", "b2", "b3"}, {"old program", "b1", "b2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerFixture f;
        for (int n = 0; n < c.backupsBefore.size(); ++n)
            f.folder.WriteFile(QStringLiteral("vorlix_viewer.backup.%1").arg(n + 1),
                               c.backupsBefore[n].toUtf8());
        f.folder.WriteFile("vorlix_viewer.update", "new program");
        TUpdateServiceThread worker =
            f.Worker({TMyThreadAction::myinstallupdates}, {.tmp_fFileDownloaded = true});
        worker.Execute();
        EXPECT_EQ(worker.errorlist(), QStringList());
        EXPECT_TRUE(worker.copies().tmp_fUpdateinstalled);
        EXPECT_FALSE(worker.copies().tmp_fFileDownloaded);
        EXPECT_EQ(f.Read("vorlix_viewer"), "new program");
        EXPECT_TRUE(QFile::permissions(f.program) & QFile::ExeOwner) << "the new program runs";
        EXPECT_FALSE(QFile::exists(f.folder.FilePath("vorlix_viewer.update")));
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(f.Read(QStringLiteral("vorlix_viewer.backup.%1").arg(n + 1)),
                      c.backupsAfter[n]);
    }
}

TEST(UpdateWorker, AnInstallThatCannotSwapLeavesTheProgramInPlace) {
    WorkerFixture f;
    TUpdateServiceThread missing = f.Worker({TMyThreadAction::myinstallupdates});
    missing.Execute();
    EXPECT_FALSE(missing.copies().tmp_fUpdateinstalled);
    ASSERT_EQ(missing.errorlist().size(), 1);
    EXPECT_TRUE(missing.errorlist()[0].startsWith("Updateservice:Updatedatei nicht gefunden. "));

    // A folder that may not be written: nothing can be renamed in it.
    f.folder.WriteFile("vorlix_viewer.update", "new program");
    QFile::setPermissions(f.folder.Path(), QFile::ReadOwner | QFile::ExeOwner);
    TUpdateServiceThread locked = f.Worker({TMyThreadAction::myinstallupdates});
    locked.Execute();
    QFile::setPermissions(f.folder.Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (locked.copies().tmp_fUpdateinstalled)
        GTEST_SKIP() << "running as root: folder permissions do not hold";
    EXPECT_EQ(f.Read("vorlix_viewer"), "old program");
    EXPECT_EQ(
        locked.errorlist(),
        QStringList({"Updateservice:Exe konnte nicht installiert umbenannt werden:" + f.program}));
}

TEST(UpdateWorker, AttachmentsLandInTheProgramFolderWithABackup) {
    struct Case {
        const char* name;
        wsdl_TFile file;
        const char* installed; // path below the program folder, empty: nothing installed
        bool error;
    };
    const Case cases[] = {
        {"folder", Attachment("data", "x.txt", "new"), "data/x.txt", false},
        {"folder with backslash", Attachment("data\\", "x.txt", "new"), "data/x.txt", false},
        {"current folder", Attachment("", "x.txt", "new"), "x.txt", false},
        {"only the announced bytes", Attachment("data", "x.txt", "new and more", 3), "data/x.txt",
         false},
        {"size 0 skipped", Attachment("data", "x.txt", "new", 0), "", false},
        {"no name skipped", Attachment("data", "", "new"), "", false},
        {"climbing folder", Attachment("..\\evil", "x.txt", "new"), "", true},
        {"climbing name", Attachment("data", "../../x.txt", "new"), "", true},
        {"absolute folder", Attachment("/tmp", "x.txt", "new"), "", true},
        {"drive", Attachment("C:\\Windows", "x.txt", "new"), "", true},
        {"content shorter than its size", Attachment("data", "x.txt", "ne", 3), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerFixture f;
        QDir().mkpath(f.folder.FilePath("data"));
        f.folder.WriteFile("data/x.txt", "old");
        f.folder.WriteFile("x.txt", "old");
        TUpdateServiceThread worker = f.Worker({});
        worker.InstallAttachment(c.file);
        EXPECT_EQ(worker.errorlist().size(), c.error ? 1 : 0)
            << worker.errorlist().join("|").toStdString();
        for (const char* place : {"data/x.txt", "x.txt"}) {
            const bool here = QByteArray(place) == c.installed;
            EXPECT_EQ(f.Read(place), here ? "new" : "old") << place;
            EXPECT_EQ(f.Read(QString::fromLatin1(place) + ".backup.1"), here ? "old" : "") << place;
        }
        EXPECT_EQ(QDir(f.folder.Path())
                      .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                      .filter(".update"),
                  QStringList());
    }
}
