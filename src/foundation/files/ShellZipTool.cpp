#include "foundation/files/ShellZipTool.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/fileMask.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <zip.h>

namespace {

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

// The file itself is read when the archive is committed.
void AddFile(zip_t* archive, const QFileInfo& file) {
    zip_source_t* source =
        zip_source_file(archive, QFile::encodeName(file.filePath()).constData(), 0, -1);
    if (!source)
        throw EFileError(ArchiveError(archive));
    const QByteArray entryName = file.fileName().toUtf8();
    if (zip_file_add(archive, entryName.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) <
        0) {
        zip_source_free(source);
        throw EFileError(ArchiveError(archive));
    }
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
    for (const QFileInfo& file : EntriesMatching(localSource, Filter, QDir::Files | QDir::Hidden))
        if (file.absoluteFilePath() != archivePath)
            AddFile(archive.get(), file);
    CommitArchive(std::move(archive));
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
