#include "foundation/exceptions.h"
#include "foundation/files/ShellZipTool.h"
#include "support/fullFileSystem.h"
#include "support/tempFolder.h"
#include "support/tmpfsMount.h"
#include "support/warningCapture.h"
#include "support/zipEntries.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <dlfcn.h>
#include <future>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <zip.h>

namespace {

const QByteArray emptyArchive = QByteArray("PK\x05\x06", 4) + QByteArray(20, '\0');

// The entry names of an archive, sorted.
QStringList EntryNames(const QString& zipfile) {
    return ZipEntries(zipfile).keys();
}

// The files below the folder, relative and sorted.
QStringList FilesBelow(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(folder).relativeFilePath(it.next()));
    names.sort();
    return names;
}

void AppendLittleEndian(QByteArray& bytes, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(char(value >> (8 * i)));
}

// A stored archive whose entries are empty files (or folders, for names ending in "/") with the
// given names, built by hand because no ordinary tool writes names such as "../evil".
QByteArray HandMadeArchive(const QList<QByteArray>& names) {
    QByteArray local;
    QByteArray central;
    for (const QByteArray& name : names) {
        const quint32 offset = quint32(local.size());
        AppendLittleEndian(local, 0x04034b50, 4);
        for (const auto& [value, size] :
             {std::pair{20u, 2}, {0u, 2}, {0u, 2}, {0u, 2}, {0x21u, 2}, {0u, 4}, {0u, 4}, {0u, 4}})
            AppendLittleEndian(local, value, size);
        AppendLittleEndian(local, quint32(name.size()), 2);
        AppendLittleEndian(local, 0, 2);
        local += name;

        AppendLittleEndian(central, 0x02014b50, 4);
        for (const auto& [value, size] : {std::pair{20u, 2},
                                          {20u, 2},
                                          {0u, 2},
                                          {0u, 2},
                                          {0u, 2},
                                          {0x21u, 2},
                                          {0u, 4},
                                          {0u, 4},
                                          {0u, 4}})
            AppendLittleEndian(central, value, size);
        AppendLittleEndian(central, quint32(name.size()), 2);
        for (int field = 0; field < 4; ++field) // extra, comment, disk, internal attributes
            AppendLittleEndian(central, 0, 2);
        AppendLittleEndian(central, 0, 4); // external attributes
        AppendLittleEndian(central, offset, 4);
        central += name;
    }
    QByteArray archive = local + central;
    AppendLittleEndian(archive, 0x06054b50, 4);
    AppendLittleEndian(archive, 0, 4);
    AppendLittleEndian(archive, quint32(names.size()), 2);
    AppendLittleEndian(archive, quint32(names.size()), 2);
    AppendLittleEndian(archive, quint32(central.size()), 4);
    AppendLittleEndian(archive, quint32(local.size()), 4);
    AppendLittleEndian(archive, 0, 2);
    return archive;
}

// The archive of one entry with the uncompressed size in both of its headers replaced: an
// archive that says its entry is smaller than what the entry inflates to.
QByteArray WithDeclaredSize(QByteArray archive, quint32 size) {
    const auto patch = [&](const QByteArray& signature, qsizetype offset) {
        const qsizetype header = archive.indexOf(signature);
        EXPECT_GE(header, 0);
        QByteArray field;
        AppendLittleEndian(field, size, 4);
        archive.replace(header + offset, 4, field);
    };
    patch(QByteArray("PK\x03\x04", 4), 22);
    patch(QByteArray("PK\x01\x02", 4), 24);
    return archive;
}

// One entry of an archive written by libzip: a name ending in "/" is a folder; a link is a
// symbolic link to its content, stored as the Unix zip tools store one.
struct LibzipEntry {
    QByteArray name;
    QByteArray content;
    bool link = false;
};

QString LibzipArchive(const QString& fileName, const QList<LibzipEntry>& entries) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const LibzipEntry& entry : entries) {
        if (entry.name.endsWith('/')) {
            EXPECT_GE(zip_dir_add(archive, entry.name.constData(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        zip_source_t* source =
            zip_source_buffer(archive, entry.content.constData(), entry.content.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << zip_strerror(archive);
        if (entry.link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return fileName;
}

// Every file and folder below the folder, hidden ones included, each as "<path>: <content>".
QStringList Snapshot(const QString& folder) {
    QStringList snapshot;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QString content = it.fileInfo().isDir()            ? QStringLiteral("<Ordner>")
                                : file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                                 : QStringLiteral("<?>");
        snapshot.append(QDir(folder).relativeFilePath(path) + QStringLiteral(": ") + content);
    }
    snapshot.sort();
    return snapshot;
}

// Lowers the number of files the process may open while it lives to the given number more than
// it has open; the descriptors open already stay valid. The limit bounds the descriptors'
// numbers, and a new descriptor takes the lowest free one, so the limit is set just above the
// last of the first `more` free numbers.
class OpenFilesLimit {
public:
    explicit OpenFilesLimit(int more) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = FreeDescriptorsEndAt(more);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFilesLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    OpenFilesLimit(const OpenFilesLimit&) = delete;
    OpenFilesLimit& operator=(const OpenFilesLimit&) = delete;

private:
    static rlim_t FreeDescriptorsEndAt(int count) {
        QSet<rlim_t> open;
        for (const QString& name : QDir("/proc/self/fd").entryList(QDir::System | QDir::Files))
            open.insert(name.toULong());
        rlim_t end = 0;
        for (int free = 0; free < count; ++end)
            free += open.contains(end) ? 0 : 1;
        return end;
    }

    rlimit saved_{};
};

// Takes from the calling thread, while it lives, the power of root to read any file, so that a
// file nobody may read cannot be read in a test run as root either; other users have no such
// power to take.
class WithoutReadingAnyFile {
public:
    WithoutReadingAnyFile() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1U << CAP_DAC_OVERRIDE | 1U << CAP_DAC_READ_SEARCH);
        syscall(SYS_capset, &header_, reduced);
    }
    ~WithoutReadingAnyFile() { syscall(SYS_capset, &header_, saved_); }
    WithoutReadingAnyFile(const WithoutReadingAnyFile&) = delete;
    WithoutReadingAnyFile& operator=(const WithoutReadingAnyFile&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

// While it lives, renames onto one path fail after the given number of them succeeded, as on a
// disk that gives up midway (an I/O error): this program's calls of rename reach the definition
// below before the C library's. Other renames pass through.
class FailingRenameOnto {
public:
    FailingRenameOnto(const QString& path, int succeeding) {
        const std::lock_guard lock(mutex);
        target = QFile::encodeName(path).toStdString();
        renamesLeft = succeeding;
    }
    ~FailingRenameOnto() {
        const std::lock_guard lock(mutex);
        target.clear();
    }
    FailingRenameOnto(const FailingRenameOnto&) = delete;
    FailingRenameOnto& operator=(const FailingRenameOnto&) = delete;

    // Whether the rename onto the path is to fail.
    static bool Fails(const char* path) {
        const std::lock_guard lock(mutex);
        return !target.empty() && target == path && renamesLeft-- <= 0;
    }

private:
    static inline std::mutex mutex;
    static inline std::string target; // empty: none fails
    static inline int renamesLeft = 0;
};

// Whether the folder is a mount point: another file system than its parent folder's.
bool IsMountPoint(const char* folder) {
    struct stat self {};
    struct stat parent {};
    return ::stat(folder, &self) == 0 &&
           ::stat((std::string(folder) + "/..").c_str(), &parent) == 0 &&
           self.st_dev != parent.st_dev;
}

class ShellZipTest : public testing::Test {
protected:
    void SetUp() override {
        temp.WriteFile("data/A.20240101.DIS", "first plan");
        temp.WriteFile("data/B.20240102.DIS", "second plan");
        temp.WriteFile("conf/vorlix_viewer.ini", "ERPtype=0");
        zip.Zipfile = temp.FilePath("archive.zip");
    }

    // Gives the first plan file an old modification time, which is returned.
    QDateTime BackdateFirstPlan() const {
        const QDateTime modified(QDate(2024, 1, 1), QTime(8, 0, 0));
        QFile file(temp.FilePath("data/A.20240101.DIS"));
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        return modified;
    }

    TempFolder temp;
    TShellZip zip;
};

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    using Rename = int (*)(const char*, const char*);
    static const auto systemRename = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (FailingRenameOnto::Fails(to)) {
        errno = EIO;
        return -1;
    }
    return systemRename(from, to);
}

TEST_F(ShellZipTest, NewArchiveStartsAsTheEmptyArchive) {
    zip.Filter = "*.none";
    zip.ZipFolder(temp.FilePath("data"));
    EXPECT_EQ(temp.ReadFile("archive.zip"), emptyArchive);
    EXPECT_EQ(EntryNames(zip.Zipfile), QStringList());
}

TEST_F(ShellZipTest, AddsToExistingArchiveAndReplacesSameName) {
    zip.Filter = "a.*";
    zip.ZipFolder(temp.FilePath("data"));
    EXPECT_EQ(EntryNames(zip.Zipfile), QStringList{"A.20240101.DIS"});

    zip.Filter = "B.*";
    zip.ZipFolder(temp.FilePath("data"));
    temp.WriteFile("data/A.20240101.DIS", "changed plan");
    zip.Filter = "A.*";
    zip.ZipFolder(temp.FilePath("data"));

    const QMap<QString, ZipEntry> entries = ZipEntries(zip.Zipfile);
    EXPECT_EQ(entries.keys(), (QStringList{"A.20240101.DIS", "B.20240102.DIS"}));
    EXPECT_EQ(entries.value("A.20240101.DIS").content, "changed plan");
}

TEST_F(ShellZipTest, UnusableSourceOrArchiveRaises) {
    const QString missing = temp.FilePath("missing");
    EXPECT_THROW(
        {
            try {
                zip.ZipFolder(missing);
            } catch (const EInvalidOperation& error) {
                EXPECT_EQ(error.Message(), "<" + missing + "> invalid source");
                throw;
            }
        },
        EInvalidOperation);
    EXPECT_FALSE(QFileInfo::exists(zip.Zipfile)) << "no archive for an unusable source";

    zip.Zipfile = temp.WriteFile("garbage.zip", "this is no archive at all");
    EXPECT_THROW(zip.ZipFolder(temp.FilePath("data")), EInvalidOperation);
    EXPECT_EQ(temp.ReadFile("garbage.zip"), "this is no archive at all");
}

TEST_F(ShellZipTest, EntriesKeepTheFilesContentAndModificationTime) {
    const QDateTime modified = BackdateFirstPlan();
    zip.ZipFolder(temp.FilePath("data"));

    const ZipEntry first = ZipEntries(zip.Zipfile).value("A.20240101.DIS");
    EXPECT_EQ(first.content, "first plan");
    EXPECT_EQ(first.modified, modified);
}

// A file that cannot be read when its entry is written fails the archive, naming the file in
// German; the archive stays as it was.
TEST_F(ShellZipTest, AFileThatCannotBeReadFailsTheArchiveNamingIt) {
    zip.Filter = "A.*";
    zip.ZipFolder(temp.FilePath("data"));
    const QByteArray before = temp.ReadFile("archive.zip");
    const QString unreadable = temp.FilePath("data/B.20240102.DIS");
    ASSERT_TRUE(QFile::setPermissions(unreadable, {}));

    zip.Filter.clear();
    try {
        const WithoutReadingAnyFile withoutPower;
        zip.ZipFolder(temp.FilePath("data"));
        ADD_FAILURE() << "packed a file nobody may read";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "Die Datei \"" + unreadable + "\" kann nicht geöffnet werden. " +
                                       qt_error_string(EACCES));
    }
    EXPECT_EQ(temp.ReadFile("archive.zip"), before);
}

class ZipOnAFullDisk : public FullFileSystemTest {};

// libzip's own failures reach the planner in German, naming the archive, which stays as it was.
TEST_F(ZipOnAFullDisk, TheFailureNamesTheArchiveAndKeepsIt) {
    const TempFolder data;
    data.WriteFile("A.20240101.DIS", "first plan");
    TShellZip zip;
    zip.Zipfile = FilePath("archive.zip");
    zip.ZipFolder(data.Path());
    Fill();

    try {
        zip.ZipFolder(data.Path());
        ADD_FAILURE() << "wrote the archive on a full disk";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "Die Datei \"" + zip.Zipfile +
                                       "\" kann nicht geschrieben werden. " +
                                       qt_error_string(ENOSPC));
    }
    EXPECT_EQ(ZipEntries(zip.Zipfile).keys(), QStringList{"A.20240101.DIS"});
    EXPECT_EQ(FileNames(), QStringList{"archive.zip"});
}

TEST_F(ShellZipTest, ArchiveIsReadByStandardUnzip) {
    if (!QFileInfo::exists("/usr/bin/unzip"))
        GTEST_SKIP() << "no /usr/bin/unzip";
    zip.ZipFolder(temp.FilePath("data"));

    QProcess list;
    list.start("/usr/bin/unzip", {"-l", zip.Zipfile});
    ASSERT_TRUE(list.waitForFinished());
    const QByteArray listing = list.readAllStandardOutput();
    EXPECT_TRUE(listing.contains("A.20240101.DIS")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("B.20240102.DIS")) << listing.toStdString();
    EXPECT_EQ(list.exitCode(), 0);

    QProcess print;
    print.start("/usr/bin/unzip", {"-p", zip.Zipfile, "B.20240102.DIS"});
    ASSERT_TRUE(print.waitForFinished());
    EXPECT_EQ(print.readAllStandardOutput(), "second plan");
}

TEST_F(ShellZipTest, UnzipExtractsTheFilteredEntriesOverwritingAndKeepsTheirTimes) {
    const QDateTime modified = BackdateFirstPlan();
    zip.ZipFolder(temp.FilePath("data"));
    TempFolder out;
    out.WriteFile("A.20240101.DIS", "old");
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(out.FilePath("A.20240101.DIS"), ownerOnly));
    zip.Filter = "*.20240101*";
    zip.Unzip(out.Path());
    EXPECT_EQ(FilesBelow(out.Path()), QStringList{"A.20240101.DIS"});
    EXPECT_EQ(out.ReadFile("A.20240101.DIS"), "first plan");
    EXPECT_EQ(QFileInfo(out.FilePath("A.20240101.DIS")).lastModified(), modified);
    const QFileDevice::Permissions forThisUser =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFileInfo(out.FilePath("A.20240101.DIS")).permissions() & ~forThisUser, ownerOnly)
        << "the replaced file keeps its permissions";

    zip.Filter.clear();
    zip.Unzip(out.Path());
    EXPECT_EQ(QDir(out.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"A.20240101.DIS", "B.20240102.DIS"}))
        << "the folder the entries were written into is gone";
}

// A folder that is a mount point takes an archive as any other folder: each entry is put in
// place within the folder's own file system, and no trace of the work stays.
TEST_F(ShellZipTest, UnzipIntoAMountPoint) {
    const TmpfsMount mount("1m");
    if (!mount.Mounted())
        GTEST_SKIP() << mount.Failure();
    const TempFolder& target = mount.Folder();
    target.WriteFile("plan.DIS", "old plan");
    target.WriteFile("kept.txt", "kept");
    zip.Zipfile = LibzipArchive(temp.FilePath("mount.zip"),
                                {{"plan.DIS", "new plan"}, {"neu/", ""}, {"neu/drin.txt", "drin"}});

    zip.Unzip(target.Path());
    EXPECT_EQ(Snapshot(target.Path()), (QStringList{"kept.txt: kept", "neu/drin.txt: drin",
                                                    "neu: <Ordner>", "plan.DIS: new plan"}));
}

// /dev/shm is a mount point on most systems, which a test may write without root; it is shared
// with every program, so the entries carry names of this run alone and go afterwards.
TEST_F(ShellZipTest, UnzipIntoDevShm) {
    if (!IsMountPoint("/dev/shm") || !QFileInfo("/dev/shm").isWritable())
        GTEST_SKIP() << "/dev/shm is no mount point that this test may write";
    const QDir target("/dev/shm");
    const QString prefix = QString("vorlix-unzip-%1-").arg(QCoreApplication::applicationPid());
    const auto content = [&](const QString& name) {
        QFile file(target.filePath(prefix + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
    };
    const auto removeEntries = qScopeGuard([&] {
        QFile::remove(target.filePath(prefix + "plan.DIS"));
        QDir(target.filePath(prefix + "neu")).removeRecursively();
    });
    QFile old(target.filePath(prefix + "plan.DIS"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old plan") == 8);
    old.close();
    zip.Zipfile =
        LibzipArchive(temp.FilePath("shm.zip"), {{(prefix + "plan.DIS").toUtf8(), "new plan"},
                                                 {(prefix + "neu/").toUtf8(), ""},
                                                 {(prefix + "neu/drin.txt").toUtf8(), "drin"}});

    zip.Unzip(target.path());
    EXPECT_EQ(content("plan.DIS"), "new plan");
    EXPECT_EQ(content("neu/drin.txt"), "drin");
}

TEST_F(ShellZipTest, UnzipOfAMissingArchiveOrIntoAMissingTargetRaises) {
    TempFolder out;
    EXPECT_THROW(zip.Unzip(out.Path()), EInvalidOperation) << "archive missing";
    zip.ZipFolder(temp.FilePath("data"));
    const QString missing = temp.FilePath("missing");
    try {
        zip.Unzip(missing);
        ADD_FAILURE() << "unzipped into a missing folder";
    } catch (const EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), "<" + missing + "> invalid target folder");
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// An archive is refused as a whole, before anything is written, for one entry that would land
// outside the target; names that stay inside after cleaning are extracted, folders included.
TEST_F(ShellZipTest, UnzipRefusesEntriesOutsideTheTarget) {
    for (const char* unsafe : {"../evil", "/tmp/evil", "sub/../../evil", "C:\\evil", "..\\evil"}) {
        zip.Zipfile = temp.WriteFile("unsafe.zip", HandMadeArchive({"good.txt", unsafe}));
        TempFolder out;
        EXPECT_THROW(zip.Unzip(out.Path()), EInvalidOperation) << unsafe;
        EXPECT_EQ(FilesBelow(out.Path()), QStringList()) << "nothing extracted";
        EXPECT_EQ(FilesBelow(temp.Path()),
                  (QStringList{"conf/vorlix_viewer.ini", "data/A.20240101.DIS",
                               "data/B.20240102.DIS", "unsafe.zip"}));
    }
    zip.Zipfile = temp.WriteFile(
        "safe.zip", HandMadeArchive({"good.txt", "sub/../fine.txt", "./", "dir/", "dir/in.txt"}));
    TempFolder out;
    zip.Unzip(out.Path());
    EXPECT_EQ(FilesBelow(out.Path()), (QStringList{"dir/in.txt", "fine.txt", "good.txt"}));
}

// A link in the target, planted by whoever may write there, never takes an entry elsewhere:
// neither a folder on an entry's way nor a file the entry would replace.
TEST_F(ShellZipTest, UnzipNeverWritesThroughALinkInTheTarget) {
    TempFolder elsewhere;
    elsewhere.WriteFile("kept.txt", "kept");
    const struct {
        const char* link;
        const char* linkTarget; // in `elsewhere`
        QList<QByteArray> entries;
    } cases[] = {
        {"sub", "", {"good.txt", "sub/kept.txt"}},
        {"sub", "", {"good.txt", "sub/"}},
        {"kept.txt", "kept.txt", {"good.txt", "kept.txt"}},
        {"dangling.txt", "new.txt", {"good.txt", "dangling.txt"}},
    };
    for (const auto& c : cases) {
        TempFolder out;
        out.MakeLink(c.link, elsewhere.FilePath(c.linkTarget));
        zip.Zipfile = temp.WriteFile("linked.zip", HandMadeArchive(c.entries));
        EXPECT_THROW(zip.Unzip(out.Path()), EInvalidOperation) << c.link;
        EXPECT_FALSE(QFileInfo::exists(out.FilePath("good.txt"))) << "refused before writing";
        EXPECT_EQ(FilesBelow(elsewhere.Path()), QStringList{"kept.txt"}) << c.link;
        EXPECT_EQ(elsewhere.ReadFile("kept.txt"), "kept") << c.link;
    }
}

// Archives whose fault shows only while they are written, or while their entries are moved
// into the target, leave the target exactly as it was and no folder of their own beside it;
// the message names the entry in German, without the file system's words.
TEST_F(ShellZipTest, UnzipThatFailsWhileWritingLeavesTheTargetAsItWas) {
    TempFolder elsewhere;
    elsewhere.WriteFile("kept.txt", "kept");
    const QByteArray longName = QByteArray(300, 'a') + ".txt";
    const struct {
        const char* what;
        QList<LibzipEntry> entries;
        QString reason;
    } cases[] = {
        {"a name too long for the file system",
         {{"alt.txt", "neu"}, {"neu.txt", "neu"}, {longName, "x"}},
         "lässt sich nicht schreiben"},
        {"a file, then a folder of its name",
         {{"alt.txt", "neu"}, {"x", "Datei"}, {"x/y.txt", "im Ordner"}},
         "sein Eintrag x/y.txt lässt sich nicht schreiben."},
        {"a link, then an entry through it",
         {{"alt.txt", "neu"},
          {"verweis", elsewhere.Path().toUtf8(), true},
          {"verweis/kept.txt", "überschrieben"}},
         "sein Eintrag verweis/kept.txt lässt sich nicht schreiben."},
        {"a file where the target has a folder, after a file it replaced",
         {{"alt.txt", "neu"}, {"neu/", ""}, {"neu/drin.txt", "neu"}, {"ordner", "Datei"}},
         "sein Eintrag ordner lässt sich nicht in den Zielordner legen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder parent;
        parent.WriteFile("ziel/alt.txt", "alt");
        parent.WriteFile("ziel/ordner/drin.txt", "drin");
        const QString target = parent.FilePath("ziel");
        const QStringList before = Snapshot(parent.Path());
        zip.Zipfile = LibzipArchive(temp.FilePath("schreiben.zip"), c.entries);

        try {
            zip.Unzip(target);
            ADD_FAILURE() << "extracted";
        } catch (const EFileError& error) {
            EXPECT_TRUE(error.Message().startsWith("Das Archiv " + zip.Zipfile +
                                                   " wird nicht entpackt: sein Eintrag "))
                << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(c.reason)) << error.Message().toStdString();
        }
        EXPECT_EQ(Snapshot(parent.Path()), before);
        EXPECT_EQ(Snapshot(elsewhere.Path()), QStringList{"kept.txt: kept"});
    }
}

// An entry without a name names no file: the archive is refused before anything is written.
TEST_F(ShellZipTest, UnzipRefusesAnEntryWithoutName) {
    zip.Zipfile = LibzipArchive(temp.FilePath("leer.zip"), {{"good.txt", "gut"}, {"", "?"}});
    TempFolder out;
    try {
        zip.Unzip(out.Path());
        ADD_FAILURE() << "extracted";
    } catch (const EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), "Das Archiv " + zip.Zipfile +
                                       " wird nicht entpackt: es hat einen Eintrag ohne Namen.");
    }
    EXPECT_EQ(FilesBelow(out.Path()), QStringList());
}

// Entries of one name, spelt alike or not: the later one is extracted, as it overwrites the
// earlier when the archive is extracted in its order.
TEST_F(ShellZipTest, UnzipOfTwoEntriesOfOneNameExtractsTheLater) {
    const struct {
        const char* what;
        QList<LibzipEntry> entries;
        QStringList extracted;
    } cases[] = {
        {"a file", {{"plan.DIS", "first"}, {"./plan.DIS", "last"}}, {"plan.DIS: last"}},
        {"a folder",
         {{"neu/", ""}, {"neu/drin.txt", "drin"}, {"./neu/", ""}},
         {"neu/drin.txt: drin", "neu: <Ordner>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zip.Zipfile = LibzipArchive(temp.FilePath("zweimal.zip"), c.entries);
        TempFolder out;
        out.WriteFile("alt.txt", "alt");
        zip.Unzip(out.Path());
        EXPECT_EQ(Snapshot(out.Path()), QStringList{"alt.txt: alt"} + c.extracted);
    }
}

// A file and a folder of one name cannot both be extracted, in either order.
TEST_F(ShellZipTest, UnzipRefusesAFileAndAFolderOfOneName) {
    for (const QList<LibzipEntry>& entries : {QList<LibzipEntry>{{"x", "Datei"}, {"x/", ""}},
                                              QList<LibzipEntry>{{"x/", ""}, {"x", "Datei"}}}) {
        zip.Zipfile = LibzipArchive(temp.FilePath("beides.zip"), entries);
        TempFolder out;
        try {
            zip.Unzip(out.Path());
            ADD_FAILURE() << "extracted";
        } catch (const EInvalidOperation& error) {
            EXPECT_EQ(error.Message(),
                      "Das Archiv " + zip.Zipfile +
                          " wird nicht entpackt: es hat unter dem Namen x eine Datei und einen "
                          "Ordner.");
        }
        EXPECT_EQ(Snapshot(out.Path()), QStringList());
    }
}

// When putting a replaced file back fails too, its content is kept where the message says,
// never deleted with the folder the entries were written into.
TEST_F(ShellZipTest, UnzipKeepsAReplacedFileThatCannotBePutBack) {
    TempFolder out;
    out.WriteFile("alt.txt", "alt");
    out.WriteFile("ordner/drin.txt", "drin");
    zip.Zipfile =
        LibzipArchive(temp.FilePath("zurueck.zip"), {{"alt.txt", "neu"}, {"ordner", "Datei"}});
    QString message;
    {
        const FailingRenameOnto putBack(out.FilePath("alt.txt"), 1); // the move in succeeds
        try {
            zip.Unzip(out.Path());
            ADD_FAILURE() << "extracted";
        } catch (const EFileError& error) {
            message = error.Message();
        }
    }

    const QRegularExpressionMatch kept =
        QRegularExpression("^Das Archiv .+ wird nicht entpackt: sein Eintrag ordner lässt sich "
                           "nicht in den Zielordner legen\\. Die Datei (.+) ließ sich nicht "
                           "zurücklegen; ihr bisheriger Inhalt liegt in (.+)\\.$")
            .match(message);
    ASSERT_TRUE(kept.hasMatch()) << message.toStdString();
    EXPECT_EQ(kept.captured(1), out.FilePath("alt.txt"));
    const QString backup = QDir(out.Path()).relativeFilePath(kept.captured(2));
    EXPECT_EQ(out.ReadFile(backup), "alt");
    EXPECT_EQ(FilesBelow(out.Path()), (QStringList{backup, "alt.txt", "ordner/drin.txt"}))
        << "the backup alone is left of the folder the entries were written into";
}

TEST_F(ShellZipTest, UnzipWritesNoMoreThanItsBound) {
    zip.ZipFolder(temp.FilePath("data")); // 10 and 11 bytes
    TempFolder out;
    zip.MaxUnzipBytes = 20;
    EXPECT_THROW(zip.Unzip(out.Path()), EInvalidOperation);
    EXPECT_EQ(FilesBelow(out.Path()), QStringList()) << "refused before writing";
    zip.Filter = "A.*";
    zip.Unzip(out.Path());
    EXPECT_EQ(FilesBelow(out.Path()), QStringList{"A.20240101.DIS"})
        << "the selected entries count";

    // An entry that inflates beyond the size its archive gives for it is not written.
    zip.Zipfile = temp.WriteFile("lying.zip", WithDeclaredSize(temp.ReadFile("archive.zip"), 3));
    zip.Filter = "A.*";
    TempFolder lied;
    EXPECT_ANY_THROW(zip.Unzip(lied.Path()));
    EXPECT_EQ(FilesBelow(lied.Path()), QStringList());
}

// Other threads of the test program may come or go meanwhile (a pool's idle thread expiring):
// the count is taken again until one reading saw nothing but the started thread change it.
TEST(ProcessThreadCount, CountsAStartedThread) {
    bool countedOne = false;
    for (int attempt = 0; attempt < 5 && !countedOne; ++attempt) {
        const int before = ProcessThreadCount();
        std::promise<void> release;
        std::thread worker([done = release.get_future()]() mutable { done.wait(); });
        const int during = ProcessThreadCount();
        release.set_value();
        worker.join();
        countedOne = during == before + 1;
    }
    EXPECT_TRUE(countedOne);
    EXPECT_GE(ProcessThreadCount(), 1);
}

class ArchiveExchangeFilesTest : public ShellZipTest {
protected:
    void SetUp() override {
        ShellZipTest::SetUp();
        temp.WriteFile("data/Q.20240101.esd", "statement result");
        temp.WriteFile("data/Q.20240101.abasexport", "export");
        temp.WriteFile("conf/statement.sql", "select 1");
    }

    QString Archive(const QString& statementFile) {
        return ArchiveExchangeFiles(zip.Zipfile, temp.FilePath("data"), "20240101",
                                    temp.FilePath("conf/vorlix_viewer.ini"), statementFile);
    }

    bool DataFileExists(const QString& name) const {
        return QFileInfo::exists(temp.FilePath("data/" + name));
    }
};

TEST_F(ArchiveExchangeFilesTest, WithoutStatementFileDeletesNothing) {
    EXPECT_EQ(Archive(""), "");
    EXPECT_EQ(EntryNames(zip.Zipfile), (QStringList{"A.20240101.DIS", "Q.20240101.abasexport",
                                                    "Q.20240101.esd", "vorlix_viewer.ini"}));
    EXPECT_TRUE(DataFileExists("Q.20240101.esd"));
    EXPECT_TRUE(DataFileExists("Q.20240101.abasexport"));
}

TEST_F(ArchiveExchangeFilesTest, WithStatementFileDeletesTheFilesWrittenForTheArchive) {
    EXPECT_EQ(Archive(temp.FilePath("conf/statement.sql")), "");
    EXPECT_EQ(EntryNames(zip.Zipfile),
              (QStringList{"A.20240101.DIS", "Q.20240101.abasexport", "Q.20240101.esd",
                           "statement.sql", "vorlix_viewer.ini"}));
    EXPECT_FALSE(DataFileExists("Q.20240101.esd"));
    EXPECT_FALSE(DataFileExists("Q.20240101.abasexport"));
    EXPECT_TRUE(DataFileExists("A.20240101.DIS"));
    EXPECT_TRUE(DataFileExists("B.20240102.DIS"));
}

TEST_F(ArchiveExchangeFilesTest, FailingFirstStepReturnsItsMessageAndDeletesNothing) {
    zip.Zipfile = temp.WriteFile("broken.zip", "no archive");
    EXPECT_EQ(Archive(temp.FilePath("conf/statement.sql")),
              "<" + zip.Zipfile + "> invalid zipfile");
    EXPECT_EQ(temp.ReadFile("broken.zip"), "no archive");
    EXPECT_TRUE(DataFileExists("Q.20240101.esd"));
    EXPECT_TRUE(DataFileExists("Q.20240101.abasexport"));
}

TEST_F(ArchiveExchangeFilesTest, MissingDataFolderFails) {
    EXPECT_EQ(ArchiveExchangeFiles(zip.Zipfile, temp.FilePath("nodata"), "20240101",
                                   temp.FilePath("conf/vorlix_viewer.ini"), ""),
              "<" + temp.FilePath("nodata") + "> invalid source");
}

// A data set holds thousands of files, far more than a process may hold open at a time.
TEST_F(ArchiveExchangeFilesTest, PacksMoreFilesThanTheProcessMayHoldOpen) {
    QStringList expected{"A.20240101.DIS", "Q.20240101.abasexport", "Q.20240101.esd",
                         "vorlix_viewer.ini"};
    for (int number = 0; number < 100; ++number) {
        const QString name = QString("R%1.20240101.DIS").arg(number, 3, 10, QChar('0'));
        temp.WriteFile("data/" + name, name.toUtf8());
        expected.append(name);
    }
    expected.sort();

    QString failure;
    {
        const OpenFilesLimit limit(32);
        failure = Archive("");
    }
    EXPECT_EQ(failure, "");
    const QMap<QString, ZipEntry> entries = ZipEntries(zip.Zipfile);
    EXPECT_EQ(entries.keys(), expected);
    EXPECT_EQ(entries.value("R099.20240101.DIS").content, "R099.20240101.DIS");
}

// The archive goes to support: a link planted in the data folder under a name of the data set
// would pack the file it points to, a planner's private one. Only regular files are packed, each
// read through an open that refuses a link; the log names each entry left out (a folder too) and
// what it is.
TEST_F(ArchiveExchangeFilesTest, OnlyRegularFilesArePackedAndTheLogNamesWhatWasLeftOut) {
    const WarningCapture warnings;
    const TempFolder elsewhere;
    const QString link =
        temp.MakeLink("data/Z.20240101.DIS", elsewhere.WriteFile("private.txt", "geheim"));
    const QString pipe = temp.MakePipe("data/P.20240101.DIS");
    const QString folder = temp.FilePath("data/F.20240101.DIS");
    ASSERT_TRUE(QDir().mkpath(folder + "/inside"));

    EXPECT_EQ(Archive(""), "");
    const QMap<QString, ZipEntry> entries = ZipEntries(zip.Zipfile);
    EXPECT_EQ(entries.keys(), (QStringList{"A.20240101.DIS", "Q.20240101.abasexport",
                                           "Q.20240101.esd", "vorlix_viewer.ini"}));
    for (const ZipEntry& entry : entries)
        EXPECT_FALSE(entry.content.contains("geheim"));
    EXPECT_EQ(warnings.list.Count(), 3);
    for (const auto& [name, kind] :
         {std::pair{link, "ein symbolischer Verweis"}, std::pair{pipe, "eine benannte Pipe (FIFO)"},
          std::pair{folder, "ein Ordner"}})
        EXPECT_TRUE(std::any_of(warnings.list.begin(), warnings.list.end(),
                                [&](const TviewerMemLog& warning) {
                                    return warning.logMessage.contains(name) &&
                                           warning.logMessage.contains(QString::fromUtf8(kind));
                                }))
            << name.toStdString();
}
