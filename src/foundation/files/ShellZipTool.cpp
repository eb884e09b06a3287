#include "foundation/files/ShellZipTool.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/fileMask.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/log/log.h"
#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

constexpr qsizetype extractChunkSize = 65536;

// A new archive starts as the end-of-central-directory record of an archive without entries,
// padded to 24 bytes as the program has always written it.
QByteArray EmptyArchive() {
    return QByteArrayLiteral("PK\x05\x06") + QByteArray(20, '\0');
}

// The message ids carry "%s" for the name of the source, archive, target or entry.
EInvalidOperation InvalidItem(const char* messageId, const QString& name) {
    return EInvalidOperation(
        Translate(QString::fromUtf8(messageId)).replace(QLatin1String("%s"), name));
}

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipEntryReader = std::unique_ptr<zip_file_t, ZipFileClose>;

// libzip's own texts are English: a failure of the archive is told as the archive that cannot
// be written, with the system's reason where libzip has one.
EFileError ArchiveWriteError(const QString& zipfile, zip_t* archive) {
    zip_error_t* error = zip_get_error(archive);
    const QString reason =
        zip_error_system_type(error) == ZIP_ET_SYS
            ? qt_error_string(zip_error_code_system(error))
            : Translate(QStringLiteral("Die ZIP-Bibliothek meldet den Fehler %1."))
                  .arg(zip_error_code_zip(error));
    return FileWriteError(zipfile, reason);
}

void CreateEmptyArchiveIfMissing(const QString& zipfile) {
    const QString localName = LocalPath(zipfile);
    if (QFileInfo::exists(localName))
        return;
    WriteFileAtomically(zipfile, EmptyArchive());
}

ZipArchive OpenArchive(const QString& zipfile, int flags) {
    int errorCode = 0;
    zip_t* archive = zip_open(QFile::encodeName(LocalPath(zipfile)).constData(), flags, &errorCode);
    if (!archive)
        throw InvalidItem(TranslateLater("<%s> invalid zipfile"), zipfile);
    return ZipArchive(archive);
}

// A file of the folder as the source of its entry. libzip reads the sources only when the
// archive is committed; the file is opened when its entry is written and closed when it is
// done, so that a folder of thousands of files never has more than one of them open. It is
// opened as a regular file and not through a link, and read up to the size it had when the
// folder was listed. A failure is kept in the program's words, which libzip cannot carry.
class TPackedFile {
public:
    // The source of the file, owned by the archive from now on; a failure of the file goes to
    // failure, which must outlive the archive.
    static zip_source_t* Source(zip_t* archive, const QFileInfo& file,
                                std::optional<EFileError>& failure) {
        std::unique_ptr<TPackedFile> packed(new TPackedFile(file, failure));
        zip_source_t* source = zip_source_function(archive, Callback, packed.get());
        if (source)
            packed.release();
        return source;
    }
    ~TPackedFile() { zip_error_fini(&error_); }
    TPackedFile(const TPackedFile&) = delete;
    TPackedFile& operator=(const TPackedFile&) = delete;

private:
    TPackedFile(const QFileInfo& file, std::optional<EFileError>& failure)
        : fileName_(file.filePath()), size_(static_cast<zip_uint64_t>(file.size())),
          modified_(static_cast<time_t>(file.lastModified().toSecsSinceEpoch())),
          failure_(failure) {
        zip_error_init(&error_);
    }

    static zip_int64_t Callback(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        auto* packed = static_cast<TPackedFile*>(state);
        if (command != ZIP_SOURCE_FREE)
            return packed->Command(data, length, command);
        delete packed;
        return 0;
    }

    zip_int64_t Command(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            return Open();
        case ZIP_SOURCE_READ:
            return Read(static_cast<char*>(data), length);
        case ZIP_SOURCE_CLOSE:
            file_.close();
            return 0;
        case ZIP_SOURCE_STAT:
            return Stat(data, length);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE;
        default:
            zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    zip_int64_t Open() {
        try {
            OpenRegularFile(file_, fileName_, TFileAccess::read, TLinkAtName::refuse);
        } catch (const EFileError& error) {
            return Fail(ZIP_ER_OPEN, error);
        }
        left_ = size_;
        return 0;
    }

    zip_int64_t Read(char* data, zip_uint64_t length) {
        const qint64 count = file_.read(data, static_cast<qint64>(std::min(length, left_)));
        if (count < 0)
            return Fail(ZIP_ER_READ, FileReadError(fileName_, file_.errorString()));
        left_ -= static_cast<zip_uint64_t>(count);
        return count;
    }

    zip_int64_t Stat(void* data, zip_uint64_t length) {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
        if (!stat)
            return -1;
        stat->size = size_;
        stat->mtime = modified_;
        stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }

    zip_int64_t Fail(int zipError, const EFileError& error) {
        failure_ = error;
        zip_error_set(&error_, zipError, 0);
        return -1;
    }

    const QString fileName_;
    const zip_uint64_t size_;
    const time_t modified_;
    std::optional<EFileError>& failure_;
    QFile file_;
    zip_uint64_t left_ = 0;
    zip_error_t error_;
};

// An archive being changed, with the first failure of a file it packs.
class TArchiveUpdate {
public:
    explicit TArchiveUpdate(const QString& zipfile)
        : zipfile_(zipfile), archive_(OpenArchive(zipfile, 0)) {}

    // Adds the file under its name, replacing an entry of that name; it is read at Commit.
    void AddFile(const QFileInfo& file) {
        zip_source_t* source = TPackedFile::Source(archive_.get(), file, failure_);
        if (!source)
            throw ArchiveWriteError(zipfile_, archive_.get());
        const QByteArray entryName = file.fileName().toUtf8();
        if (zip_file_add(archive_.get(), entryName.constData(), source,
                         ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            throw ArchiveWriteError(zipfile_, archive_.get());
        }
    }

    // libzip writes the changes to a temporary file that replaces the archive only when
    // complete; on failure the archive on disk stays as it was.
    void Commit() {
        if (zip_close(archive_.get()) == 0) {
            archive_.release();
            return;
        }
        if (failure_)
            throw *failure_;
        throw ArchiveWriteError(zipfile_, archive_.get());
    }

private:
    const QString zipfile_;
    std::optional<EFileError> failure_; // outlives the archive, whose sources report to it
    ZipArchive archive_;
};

// --- Extraction ---------------------------------------------------------------------------

struct ArchiveEntry {
    zip_uint64_t index = 0;
    QString relativePath;  // cleaned, "/" as separator
    zip_uint64_t size = 0; // as the archive gives it: no more is written
    bool isFolder = false;

    QString TopLevelName() const { return relativePath.section(u'/', 0, 0); }
};

// "Das Archiv <zipfile> wird nicht entpackt: <reason>", raised as E.
template <class E = EInvalidOperation>
E RefusedArchive(const QString& zipfile, const QString& reason) {
    return E(
        Translate(QStringLiteral("Das Archiv %1 wird nicht entpackt: %2")).arg(zipfile, reason));
}

template <class E = EInvalidOperation>
E RefusedEntry(const QString& zipfile, const char* reasonId, const QString& name) {
    return RefusedArchive<E>(zipfile, Translate(reasonId).arg(ShownPeerText(name)));
}

bool LeavesTarget(const QString& path, const QString& cleanedPath) {
    const bool hasDrive = path.size() >= 2 && path[1] == u':';
    return QDir::isAbsolutePath(path) || hasDrive || cleanedPath == QLatin1String("..") ||
           cleanedPath.startsWith(QLatin1String("../"));
}

// The entry at the index, or nullopt for the folder itself ("." or "./").
std::optional<ArchiveEntry> EntryAt(zip_t* archive, zip_uint64_t index, const QString& zipfile) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, ZIP_FL_ENC_GUESS, &stat) != 0 ||
        (stat.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE)) != (ZIP_STAT_NAME | ZIP_STAT_SIZE))
        throw RefusedArchive<EFileError>(
            zipfile, Translate(QStringLiteral("sein Eintrag Nr. %1 lässt sich nicht lesen."))
                         .arg(index + 1));
    const QString name = QString::fromUtf8(stat.name);
    // An entry without a name names no file: written, it would take the target folder's name.
    if (name.isEmpty())
        throw RefusedArchive(zipfile,
                             Translate(QStringLiteral("es hat einen Eintrag ohne Namen.")));
    const QString path = QString(name).replace(u'\\', u'/');
    const QString cleanedPath = QDir::cleanPath(path);
    if (LeavesTarget(path, cleanedPath))
        throw RefusedEntry(zipfile,
                           TranslateLater("sein Eintrag %1 läge außerhalb des Zielordners."), name);
    if (cleanedPath == QLatin1String("."))
        return std::nullopt;
    return ArchiveEntry{index, cleanedPath, stat.size, path.endsWith(u'/')};
}

// The entries of an archive by name. An entry of a name met before takes the earlier entry's
// place, as it would overwrite it when extracted in the archive's order; a file and a folder of
// one name are refused, as neither can take the other's place. O(1) per entry.
class TEntriesByName {
public:
    explicit TEntriesByName(const QString& zipfile) : zipfile_(zipfile) {}

    void Add(const ArchiveEntry& entry) {
        const auto earlier = positions_.constFind(entry.relativePath);
        if (earlier == positions_.cend()) {
            positions_.insert(entry.relativePath, entries_.size());
            entries_.append(entry);
            return;
        }
        ArchiveEntry& replaced = entries_[*earlier];
        if (replaced.isFolder != entry.isFolder)
            throw RefusedEntry(zipfile_,
                               TranslateLater("es hat unter dem Namen %1 eine Datei und einen "
                                              "Ordner."),
                               entry.relativePath);
        replaced = entry;
    }

    const QList<ArchiveEntry>& Entries() const { return entries_; }

private:
    const QString zipfile_;
    QList<ArchiveEntry> entries_;
    QHash<QString, qsizetype> positions_;
};

// The entries to extract, those whose top-level name matches the mask, one for each name;
// raises for an archive with an entry that would land outside the target or with more than the
// bounds allow, so that such an archive is refused before anything is written.
QList<ArchiveEntry> CheckedEntries(zip_t* archive, const TShellZip& zip) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > TShellZip::maxUnzipEntries)
        throw RefusedArchive(zip.Zipfile, Translate(QStringLiteral("es hat mehr als %1 Einträge."))
                                              .arg(TShellZip::maxUnzipEntries));
    const TFileMask mask(zip.Filter);
    TEntriesByName entries(zip.Zipfile);
    // Counted down, so that sizes near the format's limit of 2^64 cannot overflow the sum.
    auto bytesLeft = static_cast<zip_uint64_t>(std::max<qint64>(zip.MaxUnzipBytes, 0));
    for (zip_int64_t index = 0; index < count; ++index) {
        const std::optional<ArchiveEntry> entry =
            EntryAt(archive, static_cast<zip_uint64_t>(index), zip.Zipfile);
        if (!entry || !mask.Matches(entry->TopLevelName()))
            continue;
        if (entry->size > bytesLeft)
            throw RefusedArchive(zip.Zipfile,
                                 Translate(QStringLiteral("seine Einträge umfassen mehr als %1 "
                                                          "Bytes."))
                                     .arg(zip.MaxUnzipBytes));
        bytesLeft -= entry->size;
        entries.Add(*entry);
    }
    return entries.Entries();
}

// Raises when the entry's way below the target, its own name included, passes a symbolic link:
// an extraction through it would write where the link points.
void RefuseLinksOnTheWay(const QString& target, const ArchiveEntry& entry, const QString& zipfile) {
    QString path = target;
    for (const QString& part : entry.relativePath.split(u'/')) {
        path += u'/' + part;
        if (QFileInfo(path).isSymLink())
            throw RefusedEntry(
                zipfile,
                TranslateLater("sein Eintrag %1 ginge durch einen symbolischen Verweis im "
                               "Zielordner."),
                entry.relativePath);
    }
}

void EnsureFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw FileWriteError(folder,
                             Translate(QStringLiteral("Der Ordner kann nicht angelegt werden.")));
}

// Keeps the entry's modification time, as extracting by hand does.
void CopyModificationTime(zip_t* archive, zip_uint64_t index, QFileDevice& file) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_MTIME) &&
        file.flush())
        file.setFileTime(QDateTime::fromSecsSinceEpoch(stat.mtime),
                         QFileDevice::FileModificationTime);
}

EFileError UnreadableEntry(const QString& zipfile, const ArchiveEntry& entry) {
    return RefusedEntry<EFileError>(
        zipfile, TranslateLater("sein Eintrag %1 lässt sich nicht lesen."), entry.relativePath);
}

// Runs a step that writes the entry; its failure is told as the entry that cannot be written,
// whatever the file system's own words for it.
template <class Step> auto WriteStep(const QString& zipfile, const ArchiveEntry& entry, Step step) {
    try {
        return step();
    } catch (const EFileError&) {
        throw RefusedEntry<EFileError>(
            zipfile, TranslateLater("sein Eintrag %1 lässt sich nicht schreiben."),
            entry.relativePath);
    }
}

// Streams the entry into its file below the folder. An entry that inflates beyond its size
// fails unwritten, so that no more than the archive declares is ever written.
void Extract(zip_t* archive, const ArchiveEntry& entry, const QDir& folder,
             const QString& zipfile) {
    const QString path = folder.filePath(entry.relativePath);
    WriteStep(zipfile, entry,
              [&] { EnsureFolder(entry.isFolder ? path : QFileInfo(path).path()); });
    if (entry.isFolder)
        return;
    const ZipEntryReader reader(zip_fopen_index(archive, entry.index, 0));
    if (!reader)
        throw UnreadableEntry(zipfile, entry);
    TAtomicFileWriter file = WriteStep(zipfile, entry, [&] { return TAtomicFileWriter(path); });
    QByteArray chunk(extractChunkSize, Qt::Uninitialized);
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t count = zip_fread(reader.get(), chunk.data(), chunk.size());
        if (count < 0)
            throw UnreadableEntry(zipfile, entry);
        if (count == 0)
            break;
        written += static_cast<zip_uint64_t>(count);
        if (written > entry.size)
            throw RefusedEntry(zipfile,
                               TranslateLater("sein Eintrag %1 ist größer, als das Archiv angibt."),
                               entry.relativePath);
        WriteStep(zipfile, entry, [&] { file.Write(QByteArrayView(chunk.constData(), count)); });
    }
    WriteStep(zipfile, entry, [&] {
        CopyModificationTime(archive, entry.index, file.Device());
        file.Commit();
    });
}

// The entries extracted into a hidden folder of their own inside the target, to be moved into
// the target once all of them were written: an archive that fails while being written (a name
// the file system does not take, a file and a folder of one name) leaves the target as it was.
// Inside the target, the folder lies on the target's own file system, so that each move is a
// rename even where the target is a mount point; its name is none of the entries', so that no
// entry is moved onto it. The folder goes with the object, and with it whatever was not moved,
// except the files it is asked to keep.
class TUnzipStaging {
public:
    TUnzipStaging(const QString& target, const QList<ArchiveEntry>& entries,
                  const QString& zipfile) {
        QSet<QString> entryNames;
        for (const ArchiveEntry& entry : entries)
            entryNames.insert(entry.TopLevelName());
        do {
            folder_ =
                std::make_unique<QTemporaryDir>(target + QStringLiteral("/.entpacken-XXXXXX"));
            if (!folder_->isValid())
                throw RefusedArchive<EFileError>(
                    zipfile, Translate(QStringLiteral("im Zielordner lässt sich kein Ordner zum "
                                                      "Entpacken anlegen.")));
        } while (entryNames.contains(QFileInfo(folder_->path()).fileName()));
    }
    TUnzipStaging(const TUnzipStaging&) = delete;
    TUnzipStaging& operator=(const TUnzipStaging&) = delete;
    ~TUnzipStaging() {
        if (kept_.isEmpty())
            return;
        folder_->setAutoRemove(false);
        const QDir folder = Folder();
        for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot)) {
            if (kept_.contains(entry.filePath()))
                continue;
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
    }

    QDir Folder() const { return QDir(folder_->path()); }
    // Where a file the move replaces is kept until the move is done.
    QString BackupName(int number) const {
        return folder_->path() + QStringLiteral("/.ersetzt-") + QString::number(number);
    }
    // Keeps the backup, with the folder, when the object goes: a replaced file that could not
    // be put back has nothing else left of it.
    void Keep(const QString& backup) { kept_.append(backup); }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QStringList kept_;
};

// A file that a move replaced and that could not be put back: its content is in the backup.
struct TKeptBackup {
    QString file;
    QString backup;
};

// Moves the staged entries into the target, each by a rename within one file system, and
// takes every step back when one fails: the files it replaced come back, the files and
// folders it added go. A replaced file that cannot be put back keeps its backup.
class TUnzipMove {
public:
    TUnzipMove(TUnzipStaging& staging, const QString& target)
        : staging_(staging), target_(target) {}
    TUnzipMove(const TUnzipMove&) = delete;
    TUnzipMove& operator=(const TUnzipMove&) = delete;
    ~TUnzipMove() {
        if (!settled_)
            Rollback();
    }

    // False when the entry could not be moved; the moves before it stay until Done or
    // Rollback.
    bool Move(const ArchiveEntry& entry) {
        const QString path = target_ + u'/' + entry.relativePath;
        if (entry.isFolder)
            return MakeFolders(path);
        if (!MakeFolders(QFileInfo(path).path()))
            return false;
        const QString staged = staging_.Folder().filePath(entry.relativePath);
        TMovedFile moved{path, {}};
        if (const QFileInfo replaced(path); replaced.isFile()) {
            // The file keeps its permissions, as a file written in place would.
            QFile::setPermissions(staged, replaced.permissions());
            moved.backup = staging_.BackupName(int(files_.size()));
            if (!Rename(path, moved.backup))
                return false;
            // Put back by a rollback from now on, whether the entry takes its place or not.
            files_.push_back(moved);
        }
        if (!Rename(staged, path))
            return false;
        if (moved.backup.isEmpty())
            files_.push_back(moved);
        return true;
    }
    void Done() { settled_ = true; }

    // Takes the moves back, in their reverse order. Gives the replaced files that could not be
    // put back; their backups stay with the staging folder.
    QList<TKeptBackup> Rollback() {
        settled_ = true;
        QList<TKeptBackup> kept;
        for (auto file = files_.rbegin(); file != files_.rend(); ++file) {
            if (file->backup.isEmpty()) {
                ::unlink(Local(file->target).constData());
            } else if (!Rename(file->backup, file->target)) {
                staging_.Keep(file->backup);
                kept.append({file->target, file->backup});
            }
        }
        for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
            ::rmdir(Local(*folder).constData());
        return kept;
    }

private:
    struct TMovedFile {
        QString target;
        QString backup; // the file it replaced; empty: none
    };

    static QByteArray Local(const QString& path) { return QFile::encodeName(path); }
    static bool Rename(const QString& from, const QString& to) {
        return std::rename(Local(from).constData(), Local(to).constData()) == 0;
    }

    // The folders of the path that are missing, created from the target down.
    bool MakeFolders(const QString& path) {
        QStringList missing;
        for (QString folder = path; folder != target_ && !QFileInfo::exists(folder);
             folder = QFileInfo(folder).path())
            missing.prepend(folder);
        for (const QString& folder : missing) {
            if (::mkdir(Local(folder).constData(), 0777) != 0)
                return false;
            folders_.push_back(folder);
        }
        return QFileInfo(path).isDir();
    }

    TUnzipStaging& staging_;
    const QString target_;
    std::vector<TMovedFile> files_;
    std::vector<QString> folders_;
    bool settled_ = false;
};

// The failure of a move into the target, after the moves were taken back: it names the entry
// and every replaced file that could not be put back, with where its content is kept.
EFileError MoveFailure(const QString& zipfile, const ArchiveEntry& entry,
                       const QList<TKeptBackup>& kept) {
    QString reason = Translate(QStringLiteral("sein Eintrag %1 lässt sich nicht in den "
                                              "Zielordner legen."))
                         .arg(ShownPeerText(entry.relativePath));
    for (const TKeptBackup& backup : kept)
        reason += u' ' + Translate(QStringLiteral("Die Datei %1 ließ sich nicht zurücklegen; "
                                                  "ihr bisheriger Inhalt liegt in %2."))
                             .arg(backup.file, backup.backup);
    return RefusedArchive<EFileError>(zipfile, reason);
}

// Zips the one file through the archive's folder operation, with the file's name as filter.
void ZipSingleFile(TShellZip& zip, const QString& fileName) {
    const QFileInfo file(LocalPath(fileName));
    zip.Filter = file.fileName();
    zip.ZipFolder(file.absolutePath());
}

} // namespace

void TShellZip::ZipFolder(const QString& sourceFolder) const {
    const QString localSource = LocalPath(sourceFolder);
    if (!QFileInfo(localSource).isDir())
        throw InvalidItem(TranslateLater("<%s> invalid source"), sourceFolder);
    CreateEmptyArchiveIfMissing(Zipfile);
    TArchiveUpdate archive(Zipfile);
    // An archive inside the source folder never takes itself in.
    const QString archivePath = QFileInfo(LocalPath(Zipfile)).absoluteFilePath();
    for (const QFileInfo& file :
         EntriesMatching(localSource, Filter,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (file.absoluteFilePath() == archivePath)
            continue;
        if (const TEntryKind kind = EntryKindAt(file.filePath()); kind != TEntryKind::regularFile)
            viewerLog().AddMessageWarnOf(
                TranslateLater("Die Datei %s wird nicht in die ZIP-Datei gepackt: unter ihrem "
                               "Namen liegt %s."),
                {file.filePath(), EntryKindText(kind)}, TviewerLogComponent::vlcRemain);
        else
            archive.AddFile(file);
    }
    archive.Commit();
}

void TShellZip::Unzip(const QString& targetFolder) const {
    const ZipArchive archive = OpenArchive(Zipfile, ZIP_RDONLY);
    const QString localTarget =
        QDir::cleanPath(QFileInfo(LocalPath(targetFolder)).absoluteFilePath());
    if (!QFileInfo(localTarget).isDir())
        throw InvalidItem(TranslateLater("<%s> invalid target folder"), targetFolder);
    const QList<ArchiveEntry> entries = CheckedEntries(archive.get(), *this);
    for (const ArchiveEntry& entry : entries)
        RefuseLinksOnTheWay(localTarget, entry, Zipfile);

    TUnzipStaging staging(localTarget, entries, Zipfile);
    for (const ArchiveEntry& entry : entries)
        Extract(archive.get(), entry, staging.Folder(), Zipfile);
    TUnzipMove move(staging, localTarget);
    for (const ArchiveEntry& entry : entries)
        if (!move.Move(entry))
            throw MoveFailure(Zipfile, entry, move.Rollback());
    move.Done();
}

int ProcessThreadCount() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

QString ArchiveExchangeFiles(const QString& zipFile, const QString& dataFolder, const QString& tag,
                             const QString& settingsFile, const QString& statementFile) {
    TShellZip zip;
    zip.Zipfile = zipFile;
    const bool withStatement = !statementFile.isEmpty();
    try {
        if (QFileInfo::exists(LocalPath(settingsFile)))
            ZipSingleFile(zip, settingsFile);
        if (withStatement && QFileInfo::exists(LocalPath(statementFile)))
            ZipSingleFile(zip, statementFile);
        zip.Filter = QStringLiteral("*.") + tag + u'*';
        zip.ZipFolder(dataFolder);
    } catch (const EViewerError& error) {
        return error.Message();
    }
    if (withStatement) {
        DeleteFilesByMask(dataFolder, u'*' + tag + QStringLiteral(".esd"));
        DeleteFilesByMask(dataFolder, u'*' + tag + QStringLiteral(".abasexport"));
    }
    return {};
}
