/*
 * Tests the update worker by calling Execute() directly, so each run is finished when the call
 * returns. A run gets a set of actions and the copies of the client's state; it leaves its results
 * in copies(), its failures in errorlist() and its files beside the program. The actions follow a
 * fixed order whatever order they are listed in, and a later run continues from the copies of an
 * earlier one. Installing relies on that: the copies carry the identity of the downloaded file,
 * and a file that does not match it is refused. The other tests cover addresses, refusal,
 * cancelling, backups and attachments.
 */
#include "update/updateWorker.h"

#include "erp/soap/httpCall.h"
#include "plantedUpdate.h"
#include "support/fullFileSystem.h"
#include "support/tempFolder.h"
#include "updateFakes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {
// A program folder with the running program "vorlix_viewer" in it.
struct WorkerFixture {
    // The program gets distinct content and the execute right, so tests can tell an untouched
    // program from a replaced one.
    WorkerFixture() {
        program = folder.WriteFile("vorlix_viewer", "old program");
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    }

    // Builds a new worker over the state of this fixture. The callbacks capture the fixture and
    // the downloader is passed by pointer, so the fixture has to outlive every worker made from
    // it. The download limit, 1 << 20, is 1,048,576 bytes.
    TUpdateServiceThread Worker(TMyThreadActions actions, TUpdateWorkerCopies copies = {}) {
        return TUpdateServiceThread(
            actions, std::move(copies),
            {.createService = FakeServiceFactory(service),
             .downloader = &downloader,
             .programPath = program,
             .serviceAddress = QStringLiteral("http://updates.test"),
             .maxDownloadBytes = 1 << 20,
             .checkProgram =
                 [this](const TProgramCheckRequest& request) {
                     // The version is noted before answering, so a test can see that the check was
                     // asked even when it refuses.
                     checked.append(request.version);
                     // An empty text accepts the download. Any other text refuses it and becomes
                     // the error line of the run.
                     return refusal;
                 },
             .showStatus = [this](const QString& text) { statuses.append(text); },
             .setProgress = [this](int pos) { progress.append(pos); }});
    }

    // A file that does not exist reads as empty, so comparing with "" is how the tests state that
    // nothing was written.
    QByteArray Read(const QString& name) const { return folder.ReadFile(name); }

    TempFolder folder;
    QString program;
    FakeUpdateServiceState service;
    FakeDownloader downloader;
    QStringList statuses;
    QList<int> progress;
    QStringList checked; // the versions a download was checked for
    QString refusal;     // what the check answers
};

// With the default size of -1 the announced size is the length of the content. An explicit size
// lets the two disagree, as in "ne" announced with 3 bytes.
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
    // The actions are listed in another order than the one expected below: customer data first,
    // then the version, then the file name.
    TUpdateServiceThread worker =
        f.Worker({TMyThreadAction::mygetfilename, TMyThreadAction::mygetversion,
                  TMyThreadAction::mytransmittdata});
    worker.Execute();
    // The failing call is recorded too, and the call after it still runs: one failure does not end
    // the run.
    EXPECT_EQ(f.service.calls,
              QStringList({"KundendatenEintragen", "GetVersionFromWeb", "GetFileNameFromWeb"}));
    // The failed call leaves the version empty, while the file name fetched after it is filled in.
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
        // An empty error text in the table marks the cases that have to download.
        const bool expectDownload = !*c.error;
        EXPECT_EQ(worker.copies().tmp_fFileDownloaded, expectDownload);
        EXPECT_EQ(worker.errorlist(),
                  expectDownload ? QStringList() : QStringList({QString::fromUtf8(c.error)}));
        // Besides the error line, a refused address must leave nothing in the update file.
        EXPECT_EQ(f.Read("vorlix_viewer.update"), expectDownload ? f.downloader.content : "");
        if (expectDownload) {
            EXPECT_EQ(f.progress, QList<int>({0, 100}));
        }
    }
}

TEST(UpdateWorker, AFailedDownloadNamesItsCode) {
    WorkerFixture f;
    // The error line has to carry both this code and the text of the downloader.
    f.downloader.failWith = 404;
    TUpdateServiceThread worker =
        f.Worker({TMyThreadAction::mydownloadfile}, {.tmp_fWebFileName = "http://updates.test/x"});
    worker.Execute();
    EXPECT_FALSE(worker.copies().tmp_fFileDownloaded);
    EXPECT_EQ(worker.errorlist(),
              QStringList({"Updateservice:Download fehlbeschlagen: 404 scripted"}));
}

// A download the check refuses is removed and its reason is the run's error line; the attachments
// of the run, which belong to the new program, are then not fetched.
TEST(UpdateWorker, ARefusedDownloadIsRemovedAndBringsNoAttachments) {
    WorkerFixture f;
    f.refusal = QStringLiteral("Updateservice:Die heruntergeladene Datei wird nicht installiert: "
                               "Sie ist kein ausführbares Programm für diesen Rechner.");
    // The list entry and the file below belong together through the key "notes", and 3 is the
    // length of "neu".
    f.service.attachments = {{"notes", "notes.txt", "", 3}};
    f.service.files["notes"] = Attachment("", "notes.txt", "neu");
    // The file name starts as "-", which alone would end in the "not set" error. The download
    // works only because mygetfilename runs before it and fills in the real address, although it
    // is listed second.
    TUpdateServiceThread worker =
        f.Worker({TMyThreadAction::mydownloadfile, TMyThreadAction::mygetfilename,
                  TMyThreadAction::mygetattachmentslist},
                 {.tmp_fWebVersion = "7.0.0.0", .tmp_fWebFileName = "-"});
    worker.Execute();
    // The check is given the version that the run believes it has downloaded.
    EXPECT_EQ(f.checked, QStringList({"7.0.0.0"}));
    EXPECT_FALSE(worker.copies().tmp_fFileDownloaded);
    EXPECT_EQ(worker.errorlist(), QStringList({f.refusal}));
    EXPECT_FALSE(QFile::exists(f.program + ".update"));
    // Not even the list of attachments is requested after a refusal.
    EXPECT_EQ(f.service.calls, QStringList({"GetFileNameFromWeb"}));
    EXPECT_FALSE(QFile::exists(f.folder.FilePath("notes.txt")));

    // The same run with an accepting check. It brings the attachment, which shows that the refusal
    // alone kept it away before.
    f.refusal.clear();
    TUpdateServiceThread accepted =
        f.Worker({TMyThreadAction::mydownloadfile, TMyThreadAction::mygetfilename,
                  TMyThreadAction::mygetattachmentslist},
                 {.tmp_fWebVersion = "7.0.0.0", .tmp_fWebFileName = "-"});
    accepted.Execute();
    EXPECT_TRUE(accepted.copies().tmp_fFileDownloaded);
    EXPECT_EQ(f.Read("notes.txt"), "neu");
}

// A run cancelled before it starts calls nothing and downloads nothing.
TEST(UpdateWorker, ACancelledRunDoesNothing) {
    WorkerFixture f;
    TviewerCallCancel cancel;
    cancel.Cancel();
    // Built directly because the fixture's Worker() passes no cancel object. That object is handed
    // over by pointer and must live as long as the worker.
    TUpdateServiceThread worker({TMyThreadAction::mygetversion, TMyThreadAction::mydownloadfile,
                                 TMyThreadAction::myinstallupdates},
                                {.tmp_fWebFileName = "http://updates.test/x"},
                                {.createService = FakeServiceFactory(f.service),
                                 .downloader = &f.downloader,
                                 .programPath = f.program,
                                 .cancel = &cancel});
    worker.Execute();
    EXPECT_TRUE(f.service.calls.isEmpty());
    EXPECT_TRUE(f.downloader.urls.isEmpty());
    EXPECT_EQ(f.Read("vorlix_viewer"), "old program");
}

TEST(UpdateWorker, InstallRotatesTheBackupsAndPutsTheUpdateInPlace) {
    struct Case {
        const char* name;
        QStringList backupsBefore;
        QByteArrayList backupsAfter; // .backup.1 to .backup.3, empty: none
    };
    // Each backup moves up one number and the old program becomes number 1. With b1 and b2 present
    // the result is old program, b1, b2; with b3 present as well the result is the same, because
    // b3 drops out.
    const Case cases[] = {
        {"none", {}, {"old program", "", ""}},
        {"1 and 2", {"b1", "b2"}, {"old program", "b1", "b2"}},
        {"all three: the oldest goes", {"b1", "b2", "b3"}, {"old program", "b1", "b2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerFixture f;
        // n counts from 0 while the backup names count from 1.
        for (int n = 0; n < c.backupsBefore.size(); ++n)
            f.folder.WriteFile(QStringLiteral("vorlix_viewer.backup.%1").arg(n + 1),
                               c.backupsBefore[n].toUtf8());
        const QString update = f.folder.WriteFile("vorlix_viewer.update", "new program");
        // These copies are what a finished download leaves behind: the flag and the identity of
        // the file. An install compares the file it finds with that identity.
        TUpdateServiceThread worker =
            f.Worker({TMyThreadAction::myinstallupdates},
                     {.tmp_fFileDownloaded = true, .tmp_downloadedUpdate = IdentityOf(update)});
        worker.Execute();
        EXPECT_EQ(worker.errorlist(), QStringList());
        EXPECT_TRUE(worker.copies().tmp_fUpdateinstalled);
        // The install uses up the download, so the flag is cleared along with the file.
        EXPECT_FALSE(worker.copies().tmp_fFileDownloaded);
        EXPECT_EQ(f.Read("vorlix_viewer"), "new program");
        // The test gives the update file no execute right of its own, so the install has to see to
        // it.
        EXPECT_TRUE(QFile::permissions(f.program) & QFile::ExeOwner) << "the new program runs";
        EXPECT_FALSE(QFile::exists(f.folder.FilePath("vorlix_viewer.update")));
        // All three places are checked, including those that must stay empty.
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(f.Read(QStringLiteral("vorlix_viewer.backup.%1").arg(n + 1)),
                      c.backupsAfter[n]);
    }
}

TEST(UpdateWorker, AnInstallWithoutItsUpdateFileChangesNothing) {
    WorkerFixture f;
    // The copies are empty and no update file exists. The run reports the path it looked at and
    // leaves the program where it is.
    TUpdateServiceThread missing = f.Worker({TMyThreadAction::myinstallupdates});
    missing.Execute();
    EXPECT_FALSE(missing.copies().tmp_fUpdateinstalled);
    EXPECT_EQ(missing.errorlist(),
              QStringList({"Updateservice:Updatedatei nicht gefunden. " + f.program + ".update"}));
    EXPECT_EQ(f.Read("vorlix_viewer"), "old program");
}

// What was renamed over the update file between the download and the install (a link to an
// owner-only file elsewhere, another program) is refused naming it; the program, the link's file
// and its mode stay as they were.
TEST(UpdateWorker, AnInstallRefusesWhatWasRenamedOverTheDownload) {
    // Made once outside the loop, because its owner-only file is shared by the plants and is
    // checked after all of them have been tried.
    const PlantsOverUpdate planted;
    for (const PlantsOverUpdate::Plant& plant : planted.Plants()) {
        SCOPED_TRACE(plant.name);
        WorkerFixture f;
        // A real download run is used so that the copies hold the identity of the file it wrote.
        TUpdateServiceThread download = f.Worker({TMyThreadAction::mydownloadfile},
                                                 {.tmp_fWebFileName = "http://updates.test/x"});
        download.Execute();
        ASSERT_TRUE(download.copies().tmp_fFileDownloaded);
        // The swap has to happen after the download and before the install. The path stays the
        // same, so only the recorded identity can reveal it.
        RenameOver(plant.make(f.folder), f.program + ".update");

        // Hands the result of the first run to the second one, identity included.
        TUpdateServiceThread install =
            f.Worker({TMyThreadAction::myinstallupdates}, download.copies());
        install.Execute();

        EXPECT_FALSE(install.copies().tmp_fUpdateinstalled);
        EXPECT_EQ(install.errorlist(),
                  QStringList({PlantsOverUpdate::Refusal(f.program + ".update", plant)}));
        EXPECT_EQ(f.Read("vorlix_viewer"), "old program");
        // No backup exists, so the refusal left the program where it was.
        EXPECT_EQ(f.Read("vorlix_viewer.backup.1"), "");
    }
    planted.ExpectOwnerOnlyFileAsItWas();
}

// A program folder on a file system that becomes read-only once the update lies in it: nothing
// can be renamed there.
class InstallInAReadOnlyFolder : public FullFileSystemTest {};

TEST_F(InstallInAReadOnlyFolder, TheProgramStaysInPlace) {
    const QString program = WriteEarlierFile("vorlix_viewer");
    QFile update(FilePath("vorlix_viewer.update"));
    ASSERT_TRUE(update.open(QIODevice::WriteOnly) && update.write("new") == 3);
    // Has to be closed before the remount: Linux refuses to make a file system read-only while a
    // file on it is open for writing.
    update.close();
    // MS_REMOUNT changes the flags of the existing mount, so source and type can be null. The call
    // needs the right to mount.
    ASSERT_EQ(mount(nullptr, QFile::encodeName(Path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                    nullptr),
              0);
    // Installing uses neither the service nor the downloader, so the path of the program is
    // enough.
    TUpdateServiceThread worker({TMyThreadAction::myinstallupdates},
                                {.tmp_downloadedUpdate = IdentityOf(update.fileName())},
                                {.programPath = program});
    worker.Execute();
    EXPECT_FALSE(worker.copies().tmp_fUpdateinstalled);
    EXPECT_EQ(worker.errorlist().size(), 1);
    QFile kept(program);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), earlierContent);
}

TEST(UpdateWorker, AttachmentsLandInTheProgramFolderWithABackup) {
    struct Case {
        const char* name;
        wsdl_TFile file;
        const char* installed; // path below the program folder, empty: nothing installed
        bool error;
    };
    // Backslashes count as separators, so "data\" leads to data/x.txt. The announced size decides
    // how much is written: "new and more" with size 3 installs "new", size 0 is skipped silently,
    // and "ne" with size 3 is an error. Paths that leave the program folder, by climbing, by a
    // root or by a drive, are errors, and so are the names of the program and of its update file.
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
        {"named like the program", Attachment("", "vorlix_viewer", "new"), "", true},
        {"named like its update", Attachment(".", "vorlix_viewer.update", "new"), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerFixture f;
        // The data folder exists and both possible targets already hold "old", so every install
        // has something to back up and a misplaced one shows.
        QDir().mkpath(f.folder.FilePath("data"));
        f.folder.WriteFile("data/x.txt", "old");
        f.folder.WriteFile("x.txt", "old");
        // No actions are needed, as the attachment is installed by a direct call without
        // Execute().
        TUpdateServiceThread worker = f.Worker({});
        worker.InstallAttachment(c.file);
        // A skipped attachment leaves no error line, a refused one leaves exactly one.
        EXPECT_EQ(worker.errorlist().size(), c.error ? 1 : 0)
            << worker.errorlist().join("|").toStdString();
        // Both places are checked in each case. For "folder", data/x.txt holds "new" with "old" in
        // its backup, while x.txt keeps "old" and has no backup. An empty target matches neither
        // place, so both have to be unchanged.
        for (const char* place : {"data/x.txt", "x.txt"}) {
            const bool here = QByteArray(place) == c.installed;
            EXPECT_EQ(f.Read(place), here ? "new" : "old") << place;
            EXPECT_EQ(f.Read(QString::fromLatin1(place) + ".backup.1"), here ? "old" : "") << place;
        }
        // The filter matches part of a name, so it finds any entry of the program folder with
        // ".update" in it, such as a working copy left behind.
        EXPECT_EQ(QDir(f.folder.Path())
                      .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                      .filter(".update"),
                  QStringList());
        EXPECT_EQ(f.Read("vorlix_viewer"), "old program");
    }
}
