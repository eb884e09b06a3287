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
#include <QList>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>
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

QString ArchiveError(zip_t* archive) {
    return QString::fromLocal8Bit(zip_strerror(archive));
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

// libzip writes the changes to a temporary file that replaces the archive only when complete;
// on failure the archive on disk stays as it was.
void CommitArchive(ZipArchive archive) {
    if (zip_close(archive.get()) != 0)
        throw EFileError(ArchiveError(archive.get()));
    archive.release();
}

// A stream of the opened file of its own, which the archive closes: the file's bytes are read
// when the archive is committed, through the descriptor opened now, never by name again.
FILE* OwnStream(const QFile& file) {
    const int descriptor = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    FILE* stream = descriptor >= 0 ? ::fdopen(descriptor, "rb") : nullptr;
    if (!stream) {
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        throw FileOpenError(file.fileName(), qt_error_string(error));
    }
    return stream;
}

// The file is opened now, as a regular file and not through a link, and read up to the size it
// has now when the archive is committed.
void AddFile(zip_t* archive, const QFileInfo& file) {
    QFile opened;
    OpenRegularFile(opened, file.filePath(), TFileAccess::read, TLinkAtName::refuse);
    FILE* stream = OwnStream(opened);
    zip_source_t* source = zip_source_filep(archive, stream, 0, opened.size());
    if (!source) {
        std::fclose(stream);
        throw EFileError(ArchiveError(archive));
    }
    const QByteArray entryName = file.fileName().toUtf8();
    if (zip_file_add(archive, entryName.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) <
        0) {
        zip_source_free(source);
        throw EFileError(ArchiveError(archive));
    }
}

// --- Extraction ---------------------------------------------------------------------------

struct ArchiveEntry {
    zip_uint64_t index = 0;
    QString relativePath;  // cleaned, "/" as separator
    zip_uint64_t size = 0; // as the archive gives it: no more is written
    bool isFolder = false;

    QString TopLevelName() const { return relativePath.section(u'/', 0, 0); }
};

EInvalidOperation RefusedArchive(const QString& zipfile, const QString& reason) {
    return EInvalidOperation(
        Translate(QStringLiteral("Das Archiv %1 wird nicht entpackt: %2")).arg(zipfile, reason));
}

EInvalidOperation RefusedEntry(const QString& zipfile, const char* reasonId, const QString& name) {
    return RefusedArchive(zipfile, Translate(reasonId).arg(ShownPeerText(name)));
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
        throw EFileError(ArchiveError(archive));
    const QString name = QString::fromUtf8(stat.name);
    const QString path = QString(name).replace(u'\\', u'/');
    const QString cleanedPath = QDir::cleanPath(path);
    if (LeavesTarget(path, cleanedPath))
        throw RefusedEntry(zipfile,
                           TranslateLater("sein Eintrag %1 läge außerhalb des Zielordners."), name);
    if (cleanedPath == QLatin1String("."))
        return std::nullopt;
    return ArchiveEntry{index, cleanedPath, stat.size, path.endsWith(u'/')};
}

// The entries to extract, those whose top-level name matches the mask; raises for an archive
// with an entry that would land outside the target or with more than the bounds allow, so that
// such an archive is refused before anything is written.
QList<ArchiveEntry> CheckedEntries(zip_t* archive, const TShellZip& zip) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > TShellZip::maxUnzipEntries)
        throw RefusedArchive(zip.Zipfile, Translate(QStringLiteral("es hat mehr als %1 Einträge."))
                                              .arg(TShellZip::maxUnzipEntries));
    const TFileMask mask(zip.Filter);
    QList<ArchiveEntry> entries;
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
        entries.append(*entry);
    }
    return entries;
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

// Streams the entry into its file, which replaces an existing one only once complete. An entry
// that inflates beyond its size fails unwritten, so that no more than the archive declares is
// ever written.
void Extract(zip_t* archive, const ArchiveEntry& entry, const QDir& target,
             const QString& zipfile) {
    const QString path = target.filePath(entry.relativePath);
    if (entry.isFolder) {
        EnsureFolder(path);
        return;
    }
    EnsureFolder(QFileInfo(path).path());
    const ZipEntryReader reader(zip_fopen_index(archive, entry.index, 0));
    if (!reader)
        throw EFileError(ArchiveError(archive));
    TAtomicFileWriter file(path);
    QByteArray chunk(extractChunkSize, Qt::Uninitialized);
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t count = zip_fread(reader.get(), chunk.data(), chunk.size());
        if (count < 0)
            throw EFileError(QString::fromLocal8Bit(zip_file_strerror(reader.get())));
        if (count == 0)
            break;
        written += static_cast<zip_uint64_t>(count);
        if (written > entry.size)
            throw RefusedEntry(zipfile,
                               TranslateLater("sein Eintrag %1 ist größer, als das Archiv angibt."),
                               entry.relativePath);
        file.Write(QByteArrayView(chunk.constData(), count));
    }
    CopyModificationTime(archive, entry.index, file.Device());
    file.Commit();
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
    ZipArchive archive = OpenArchive(Zipfile, 0);
    // An archive inside the source folder never takes itself in.
    const QString archivePath = QFileInfo(LocalPath(Zipfile)).absoluteFilePath();
    for (const QFileInfo& file :
         EntriesMatching(localSource, Filter, QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.absoluteFilePath() == archivePath)
            continue;
        if (const TEntryKind kind = EntryKindAt(file.filePath()); kind != TEntryKind::regularFile)
            viewerLog().AddMessageWarnOf(
                TranslateLater("Die Datei %s wird nicht in die ZIP-Datei gepackt: unter ihrem "
                               "Namen liegt %s."),
                {file.filePath(), EntryKindText(kind)}, TviewerLogComponent::vlcRemain);
        else
            AddFile(archive.get(), file);
    }
    CommitArchive(std::move(archive));
}

void TShellZip::Unzip(const QString& targetFolder) const {
    const ZipArchive archive = OpenArchive(Zipfile, ZIP_RDONLY);
    const QString localTarget = LocalPath(targetFolder);
    if (!QFileInfo(localTarget).isDir())
        throw InvalidItem(TranslateLater("<%s> invalid target folder"), targetFolder);
    const QList<ArchiveEntry> entries = CheckedEntries(archive.get(), *this);
    for (const ArchiveEntry& entry : entries)
        RefuseLinksOnTheWay(localTarget, entry, Zipfile);
    const QDir target(localTarget);
    for (const ArchiveEntry& entry : entries)
        Extract(archive.get(), entry, target, Zipfile);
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
