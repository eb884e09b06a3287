#include "erp/shopfloor/dropFileClaims.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

const QString claimedSuffix = QStringLiteral("claimed");

QByteArray SystemPath(const QString& path) {
    return QFile::encodeName(path);
}

// What the name of a claimed file of the drop file tells; nothing for any other name.
struct TClaimedName {
    QString token;
    TviewerReadPosition position;
};

std::optional<TClaimedName> ParseClaimedName(const QString& fileName, const QString& dropName) {
    const QString prefix = u'.' + dropName + u'.';
    if (!fileName.startsWith(prefix))
        return std::nullopt;
    const QStringList parts = fileName.mid(prefix.size()).split(u'.');
    if (parts.size() != 4 || parts[3] != claimedSuffix || parts[0].isEmpty())
        return std::nullopt;
    bool tokenOk = false, offsetOk = false, lineOk = false;
    parts[0].toULongLong(&tokenOk, 16);
    const qint64 offset = parts[1].toLongLong(&offsetOk);
    const int line = parts[2].toInt(&lineOk);
    if (!tokenOk || !offsetOk || !lineOk || offset < 0 || line < 1)
        return std::nullopt;
    return TClaimedName{parts[0], {offset, line}};
}

QString NewToken() {
    return QString::number(QRandomGenerator::system()->generate64(), 16);
}

// Opens the file as a regular file and locks it; false when another instance holds the lock.
// Raises EFileError naming the file when it is no regular file or cannot be opened.
bool OpenLocked(QFile& file, const QString& path) {
    OpenRegularFile(file, path, TFileAccess::read, TLinkAtName::refuse);
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) == 0)
        return true;
    file.close();
    return false;
}

// The file a name leads to now, without following a link; all zeros when there is none.
TFileIdentity IdentityAt(const QString& path) {
    struct stat status {};
    if (::lstat(SystemPath(path).constData(), &status) != 0)
        return {};
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

EFileError RenameError(const QString& path, int error) {
    return EFileError(
        FormatPlaceholders(Translate("Die Datei %s konnte nicht umbenannt werden: %s"),
                           {path, qt_error_string(error)}));
}

} // namespace

void RefuseLargerThan(const QFile& file, const QString& path, qint64 maxBytes) {
    if (file.size() > maxBytes)
        throw EFileError(Translate(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2"))
                             .arg(path, Translate(QStringLiteral("sie ist größer als %1 Bytes."))
                                            .arg(QString::number(maxBytes))));
}

// --- Claimed file -------------------------------------------------------------------------

TviewerClaimedFile::TviewerClaimedFile(QString dropFile, QString path, QString token,
                                       TviewerReadPosition position)
    : dropFile_(std::move(dropFile)), path_(std::move(path)), token_(std::move(token)),
      position_(position) {}

QString TviewerClaimedFile::Name(const QString& dropFilePath, const QString& token,
                                 TviewerReadPosition position) {
    const QFileInfo drop(dropFilePath);
    return drop.dir().filePath(QStringLiteral(".%1.%2.%3.%4.%5")
                                   .arg(drop.fileName(), token, QString::number(position.offset),
                                        QString::number(position.nextLine), claimedSuffix));
}

TviewerClaimedFile::TState TviewerClaimedFile::Look() {
    // The lease first: granted, nothing is added to the file after its size is taken.
    EndLook();
    leaseHeld_ = ::fcntl(file_.handle(), F_SETLEASE, F_RDLCK) == 0;
    const bool writerHoldsOpen = !leaseHeld_ && errno == EAGAIN;
    TState state{.size = file_.size(), .final = false};
    if (leaseHeld_)
        state.final = true;
    else if (!writerHoldsOpen)
        state.final = state.size == sizeAtLastLook_;
    sizeAtLastLook_ = state.size;
    return state;
}

void TviewerClaimedFile::EndLook() {
    if (leaseHeld_)
        ::fcntl(file_.handle(), F_SETLEASE, F_UNLCK);
    leaseHeld_ = false;
}

void TviewerClaimedFile::MoveTo(TviewerReadPosition position) {
    if (position == position_)
        return;
    const QString path = Name(dropFile_, token_, position);
    if (::rename(SystemPath(path_).constData(), SystemPath(path).constData()) != 0)
        throw RenameError(path_, errno);
    path_ = path;
    position_ = position;
}

void TviewerClaimedFile::Remove() {
    if (::unlink(SystemPath(path_).constData()) != 0)
        throw EFileError(
            FormatPlaceholders(Translate("Die Datei %s konnte nicht gelöscht werden."), {path_}));
    EndLook();
    file_.close();
    removed_ = true;
}

// --- Claims of a drop file ----------------------------------------------------------------

TviewerDropFileClaims::TviewerDropFileClaims(const QString& dropFileName)
    : dropFile_(LocalPath(dropFileName)) {}

QStringList TviewerDropFileClaims::Unheld() const {
    const QFileInfo drop(dropFile_);
    QStringList unheld;
    const QDir folder = drop.dir();
    const QStringList names =
        folder.entryList({QStringLiteral("*.") + claimedSuffix},
                         QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (ParseClaimedName(name, drop.fileName()) &&
            std::none_of(files_.begin(), files_.end(),
                         [&path](const auto& held) { return held->Path() == path; }))
            unheld.append(path);
    }
    return unheld;
}

void TviewerDropFileClaims::Adopt(const QString& path) {
    const std::optional<TClaimedName> name =
        ParseClaimedName(QFileInfo(path).fileName(), QFileInfo(dropFile_).fileName());
    if (!name)
        return;
    std::unique_ptr<TviewerClaimedFile> claimed(
        new TviewerClaimedFile(dropFile_, path, name->token, name->position));
    if (OpenLocked(claimed->file_, path))
        files_.push_back(std::move(claimed));
}

// The drop file is opened and locked before the rename, so that another instance taking it at
// the same moment finds it locked and leaves it; a writer that put a new drop file in place
// between the open and the rename (one that replaces the file whole) had that one renamed, which
// is then taken in as a file left behind would be.
void TviewerDropFileClaims::ClaimDropFile(qint64 maxBytes) {
    const QString token = NewToken();
    std::unique_ptr<TviewerClaimedFile> claimed(new TviewerClaimedFile(
        dropFile_, TviewerClaimedFile::Name(dropFile_, token, {}), token, {}));
    if (!OpenLocked(claimed->file_, dropFile_))
        return;
    RefuseLargerThan(claimed->file_, dropFile_, maxBytes);
    if (::rename(SystemPath(dropFile_).constData(), SystemPath(claimed->path_).constData()) != 0) {
        if (errno == ENOENT)
            return;
        throw RenameError(dropFile_, errno);
    }
    if (IdentityAt(claimed->path_) == IdentityOfOpenFile(claimed->file_)) {
        files_.push_back(std::move(claimed));
        return;
    }
    claimed->file_.close();
    Adopt(claimed->path_);
}

void TviewerDropFileClaims::DropRemoved() {
    std::erase_if(files_, [](const auto& claimed) { return claimed->Removed(); });
}
