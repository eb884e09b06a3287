#include "foundation/files/fileHelpers.h"

#include "foundation/files/fileMask.h"
#include "foundation/files/folderListing.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/text/codepage1252.h"
#include "foundation/text/translate.h"
#include "foundation/text/unitSearch.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr qint64 readChunkSize = 131072;

// Stands for "no regular file" beside the system's error numbers, which are all positive.
constexpr int noRegularFile = -1;

bool IsRegularFile(mode_t mode) {
    return S_ISREG(mode);
}

// A device named as a log (/dev/null to keep none) takes lines as ever: nobody without root can
// plant one, and writing to it never waits on a peer.
bool IsRegularFileOrDevice(mode_t mode) {
    return S_ISREG(mode) || S_ISCHR(mode);
}

// A descriptor of the file at the local name, opened with the flags, when accepted takes its
// kind; -1 otherwise, with the system's error number or noRegularFile in error. The open never
// waits for a peer: a named pipe without a reader fails a writer at once (ENXIO), and one that
// opens is refused.
int OpenDescriptor(const QString& localName, int flags, bool (*accepted)(mode_t), int& error) {
    const int descriptor =
        ::open(QFile::encodeName(localName).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = errno == ENXIO ? noRegularFile : errno;
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !accepted(status.st_mode)) {
        ::close(descriptor);
        error = noRegularFile;
        return -1;
    }
    error = 0;
    return descriptor;
}

QString LinkAtNameText() {
    return Translate(QStringLiteral(
        "Unter diesem Namen liegt ein symbolischer Verweis; durch ihn wird nicht geschrieben."));
}

QString NoRegularFileText() {
    return Translate(QStringLiteral("Unter diesem Namen liegt keine gewöhnliche Datei."));
}

// The reason of a write that the file system at the local name had no room for, naming the
// folder; empty for any other error number.
QString NoRoomReason(int error, const QString& localName) {
    const QString folder = QFileInfo(localName).absolutePath();
    if (error == ENOSPC)
        return Translate(QStringLiteral("Auf dem Datenträger des Ordners %1 ist kein Platz mehr "
                                        "frei."))
            .arg(folder);
    if (error == EDQUOT)
        return Translate(QStringLiteral("Im Ordner %1 ist das Speicherkontingent des Benutzers "
                                        "erschöpft."))
            .arg(folder);
    return {};
}

// Why a file could not be opened for writing. Writers never follow a link under the name, so
// ELOOP means one lies there.
QString WriteFailureReason(int error) {
    if (error == ELOOP)
        return LinkAtNameText();
    if (error == noRegularFile)
        return NoRegularFileText();
    return qt_error_string(error);
}

EFileError OpenFailure(const QString& fileName, TFileAccess access, TLinkAtName links, int error) {
    if (access == TFileAccess::writeAnew)
        return FileWriteError(fileName, WriteFailureReason(error));
    if (error == ELOOP && links == TLinkAtName::refuse)
        return FileReadError(fileName,
                             Translate(QStringLiteral(
                                 "sie ist ein symbolischer Verweis und keine gewöhnliche Datei.")));
    if (error == noRegularFile)
        return FileReadError(fileName,
                             Translate(QStringLiteral("sie ist keine gewöhnliche Datei.")));
    return FileOpenError(fileName, qt_error_string(error));
}

// Hands the bytes of the opened regular file to consume in chunks of at most readChunkSize,
// refusing a file of more than maxBytes. A read error reports the system's error number, which
// the callers' messages have always shown.
template <class Consume>
void ReadFileInChunks(QFile& file, const QString& fileName, qint64 maxBytes, Consume consume) {
    QByteArray chunk(readChunkSize, Qt::Uninitialized);
    for (qint64 total = 0;;) {
        const qint64 count = file.read(chunk.data(), chunk.size());
        if (count < 0) {
            const int errorCode = errno;
            throw EFileError(Translate(QStringLiteral("A Windows error occured. Error code: ")) +
                             QString::number(errorCode));
        }
        if (count == 0)
            return;
        total += count;
        if (total > maxBytes)
            throw FileReadError(fileName, Translate(QStringLiteral("sie ist größer als %1 Bytes."))
                                              .arg(QString::number(maxBytes)));
        consume(QByteArrayView(chunk.constData(), count));
    }
}

// A line longer than MaxTextLineLength, counted from 1.
struct TLineTooLong {
    qsizetype lineNumber;
};

// The first CR or LF at or after `from`; -1 when none. Both are looked for in the one pass, so
// each character is looked at once.
qsizetype NextLineBreak(QStringView text, qsizetype from) {
    return unitSearch::FindEither(text, u'\r', u'\n', from);
}

// Cuts text that arrives in pieces into lines at CR LF, LF or CR; a final line break adds no
// empty line. A CR that ends a piece lets a LF that begins the next one end the same line. It
// notes whether the text ends with a line break (TTextEnd).
// O(n): each character is looked at once and the unfinished line grows by appending, however
// many pieces it spans. The lines go to a store (TLineList, TLineText), which hears of every
// piece (BeginPiece) before the parts of lines in it: Append adds to the unfinished line and
// EndLine ends it with a last part. The store raises TLineTooLong for a line longer than
// MaxTextLineLength. A piece of bytes is decoded by the store (Decode), which keeps the text
// where it suits it.
template <class Store> class TLineCutter {
public:
    explicit TLineCutter(Store store) : store_(std::move(store)) {}

    void Add(QStringView piece) {
        if (!piece.isEmpty())
            end_ = piece.back() == u'\r' || piece.back() == u'\n' ? TTextEnd::lineBreak
                                                                  : TTextEnd::noLineBreak;
        store_.BeginPiece(piece);
        qsizetype start = 0;
        if (skipLineFeed_ && !piece.isEmpty()) {
            skipLineFeed_ = false;
            if (piece.front() == u'\n')
                start = 1;
        }
        for (qsizetype at = NextLineBreak(piece, start); at >= 0;
             at = NextLineBreak(piece, start)) {
            store_.EndLine(piece.sliced(start, at - start));
            if (piece[at] == u'\r') {
                if (at + 1 == piece.size())
                    skipLineFeed_ = true;
                else if (piece[at + 1] == u'\n')
                    ++at;
            }
            start = at + 1;
        }
        store_.Append(piece.sliced(start));
    }

    auto Finish() { return store_.Finish(); }
    TTextEnd End() const { return end_; }

    // The decoded text of bytes, as the store keeps it until the next piece.
    QStringView Decode(QStringDecoder& decoder, QByteArrayView bytes) {
        return store_.Decode(decoder, bytes);
    }

private:
    Store store_;
    bool skipLineFeed_ = false;
    TTextEnd end_ = TTextEnd::lineBreak; // no text, no line
};

// Lines stored as strings of their own. A line that lies whole in one piece is copied once, at
// its size.
class TLineList {
public:
    void BeginPiece(QStringView) {}

    QStringView Decode(QStringDecoder& decoder, QByteArrayView bytes) {
        piece_ = decoder.decode(bytes);
        return piece_;
    }

    void EndLine(QStringView rest) {
        if (!pending_.isEmpty()) {
            Append(rest);
            lines_.append(std::exchange(pending_, QString()));
            return;
        }
        CheckLength(rest.size());
        lines_.append(rest.isEmpty() ? QString() : rest.toString());
    }

    void Append(QStringView text) {
        CheckLength(pending_.size() + text.size());
        pending_.append(text);
    }

    QStringList Finish() {
        if (!pending_.isEmpty())
            lines_.append(std::move(pending_));
        return std::move(lines_);
    }

private:
    void CheckLength(qsizetype length) const {
        if (length > MaxTextLineLength)
            throw TLineTooLong{lines_.size() + 1};
    }

    QStringList lines_;
    QString pending_;
    QString piece_;
};

// Lines stored in one text that holds the pieces as they come, line breaks included; a line is
// marked by where it begins and its length. The pieces are decoded straight into the text, so
// no unit is copied after its decoding.
class TLineText {
public:
    // Room for a text of that many units is made at once, and for the one unit more that the
    // decoder asks for a sequence that the end of a chunk may cut.
    explicit TLineText(qsizetype expectedSize) { text_.reserve(expectedSize + 1); }

    // Appends the decoded bytes to the text.
    QStringView Decode(QStringDecoder& decoder, QByteArrayView bytes) {
        const qsizetype start = text_.size();
        text_.resize(start + decoder.requiredSpace(bytes.size()));
        const QChar* const end = decoder.appendToBuffer(text_.data() + start, bytes);
        text_.truncate(end - text_.constData());
        return QStringView(text_).sliced(start);
    }

    // The piece is the one Decode appended last.
    void BeginPiece(QStringView piece) {
        pieceStart_ = piece.data() - text_.constData();
        piece_ = piece.data();
    }

    void EndLine(QStringView rest) {
        const qsizetype start = pending_ ? lineStart_ : OffsetOf(rest.data());
        const qsizetype end = OffsetOf(rest.data()) + rest.size();
        CheckLength(end - start);
        spans_.push_back({start, end - start});
        pending_ = false;
    }

    void Append(QStringView text) {
        if (text.isEmpty())
            return;
        if (!pending_) {
            lineStart_ = OffsetOf(text.data());
            pending_ = true;
        }
        CheckLength(OffsetOf(text.data()) + text.size() - lineStart_);
    }

    TTextLines Finish() {
        if (pending_)
            spans_.push_back({lineStart_, text_.size() - lineStart_});
        return TTextLines(std::move(text_), spans_);
    }

private:
    // The position in the text of a unit of the piece last begun.
    qsizetype OffsetOf(const QChar* unit) const { return pieceStart_ + (unit - piece_); }

    void CheckLength(qsizetype length) const {
        if (length > MaxTextLineLength)
            throw TLineTooLong{static_cast<qsizetype>(spans_.size()) + 1};
    }

    QString text_;
    std::vector<TTextLines::TSpan> spans_;
    qsizetype pieceStart_ = 0;
    const QChar* piece_ = nullptr;
    // A line has begun and not yet ended; lineStart_ is where.
    bool pending_ = false;
    qsizetype lineStart_ = 0;
};

// Cuts the text that fill hands to the cutter into the lines, naming the file when a line is
// too long; gives how the text ends.
template <class Store, class Lines, class Fill>
TTextEnd CutLines(Lines& lines, const QString& fileName, Fill fill, Store store = Store()) {
    TLineCutter<Store> cutter(std::move(store));
    try {
        fill(cutter);
    } catch (const TLineTooLong& tooLong) {
        throw EFileError(Translate(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: "
                                                  "Zeile %2 ist länger als %3 Zeichen."))
                             .arg(fileName, QString::number(tooLong.lineNumber),
                                  QString::number(MaxTextLineLength)));
    }
    lines = cutter.Finish();
    return cutter.End();
}

// A byte-order mark of an encoding other than UTF-8 at the start of a file read as UTF-8.
void RefuseOtherEncoding(const QString& fileName, QByteArrayView start) {
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(start);
    if (!marked || *marked == QStringConverter::Utf8)
        return;
    throw EFileError(
        Translate(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: sie "
                                 "ist in der Kodierung %2 gespeichert, gelesen wird "
                                 "nur UTF-8."))
            .arg(fileName, QString::fromLatin1(QStringConverter::nameForEncoding(*marked))));
}

// The decoder skips a leading UTF-8 byte-order mark.
QString DecodeUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8);
    return decoder.decode(bytes);
}

// The 8-bit code page, unless a byte-order mark names a Unicode encoding (the mark is skipped).
QString DecodeAnsiOrMarked(const QByteArray& bytes, const QString& fileName) {
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(bytes);
    if (!marked)
        return DecodeCp1252(bytes);
    QStringDecoder decoder(*marked);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw FileOpenError(fileName,
                            Translate(QStringLiteral("Die Datei ist kein gültiger Unicode-Text.")));
    return text;
}

QByteArray ByteOrderMark(TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::UTF8:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case TTextEncoding::Unicode:
        return QByteArrayLiteral("\xFF\xFE");
    case TTextEncoding::Ansi:
        break;
    }
    return {};
}

QByteArray Encode(const QString& text, TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::UTF8:
        return text.toUtf8();
    case TTextEncoding::Unicode: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return encoder.encode(text);
    }
    case TTextEncoding::Ansi:
        break;
    }
    return EncodeCp1252(text);
}

// The lines, each followed by CR LF, in the encoding. The Unicode encodings are encoded line by
// line into one buffer, so that a large file's text is never joined into one copy first.
QByteArray EncodeLines(const QStringList& lines, TTextEncoding encoding) {
    const QString lineBreak = QStringLiteral("\r\n");
    if (encoding == TTextEncoding::Ansi)
        return Encode(lines.isEmpty() ? QString() : lines.join(lineBreak) + lineBreak, encoding);
    QStringEncoder encoder(encoding == TTextEncoding::UTF8 ? QStringConverter::Utf8
                                                           : QStringConverter::Utf16LE);
    qsizetype characters = 0;
    for (const QString& line : lines)
        characters += line.size() + lineBreak.size();
    QByteArray bytes(encoder.requiredSpace(characters), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QString& line : lines) {
        out = encoder.appendToBuffer(out, line);
        out = encoder.appendToBuffer(out, lineBreak);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

bool HasWildcards(const QString& name) {
    return name.contains(u'*') || name.contains(u'?');
}

} // namespace

EFileError FileOpenError(const QString& fileName, const QString& reason) {
    return EFileError(Translate(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden. %2"))
                          .arg(fileName, reason));
}

EFileError FileReadError(const QString& fileName, const QString& reason) {
    return EFileError(Translate(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2"))
                          .arg(fileName, reason));
}

EFileError FileWriteError(const QString& fileName, const QString& reason) {
    return EFileError(
        Translate(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden. %2"))
            .arg(fileName, reason));
}

bool FileNameTaken(const QString& fileName) {
    const QFileInfo entry(LocalPath(fileName));
    return entry.exists() || entry.isSymLink();
}

bool FileOrLinkThere(const QString& fileName) {
    const TEntryKind kind = EntryKindAt(fileName);
    return kind == TEntryKind::regularFile || kind == TEntryKind::symbolicLink;
}

TEntryKind EntryKindAt(const QString& fileName) {
    struct stat status {};
    if (::lstat(QFile::encodeName(LocalPath(fileName)).constData(), &status) != 0)
        return TEntryKind::none;
    if (S_ISREG(status.st_mode))
        return TEntryKind::regularFile;
    if (S_ISLNK(status.st_mode))
        return TEntryKind::symbolicLink;
    if (S_ISDIR(status.st_mode))
        return TEntryKind::folder;
    if (S_ISFIFO(status.st_mode))
        return TEntryKind::namedPipe;
    if (S_ISSOCK(status.st_mode))
        return TEntryKind::socket;
    return TEntryKind::device;
}

QString EntryKindText(TEntryKind kind) {
    switch (kind) {
    case TEntryKind::none:
        break;
    case TEntryKind::regularFile:
        return Translate(QStringLiteral("eine Datei"));
    case TEntryKind::symbolicLink:
        return Translate(QStringLiteral("ein symbolischer Verweis"));
    case TEntryKind::folder:
        return Translate(QStringLiteral("ein Ordner"));
    case TEntryKind::namedPipe:
        return Translate(QStringLiteral("eine benannte Pipe (FIFO)"));
    case TEntryKind::socket:
        return Translate(QStringLiteral("ein Socket"));
    case TEntryKind::device:
        return Translate(QStringLiteral("ein Gerät"));
    }
    return {};
}

EFileError NoFileAtNameError(const QString& fileName, TEntryKind kind) {
    return FileReadError(
        fileName,
        Translate(QStringLiteral("unter ihrem Namen liegt %1.")).arg(EntryKindText(kind)));
}

namespace {

// The temporary file of a target: a hidden name that begins with the target's and ends in a
// random part of fixed width and ".tmp", so that no reader matching the names of a set of
// files takes it, and RemoveStaleTemporaryFiles knows it.
constexpr qsizetype temporaryRandomWidth = 13; // a 64-bit number in base 36

QString TemporaryName(const QString& localTarget) {
    const QFileInfo target(localTarget);
    return target.dir().filePath(u'.' + target.fileName() + u'.' +
                                 QString::number(QRandomGenerator::global()->generate64(), 36)
                                     .rightJustified(temporaryRandomWidth, u'0') +
                                 QStringLiteral(".tmp"));
}

// The name of the target whose temporary file has that name; empty for a name that TemporaryName
// does not make.
QString TargetOfTemporaryName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\.(.+)\\.[0-9a-z]{%1}\\.tmp$").arg(temporaryRandomWidth));
    return pattern.match(name).captured(1);
}

// Whether the name matches one of the masks.
bool MatchesAny(const QString& name, const std::vector<TFileMask>& masks) {
    return std::any_of(masks.cbegin(), masks.cend(),
                       [&name](const TFileMask& mask) { return mask.Matches(name); });
}

// Whether the regular file at the local name may not be written: nobody may (no write
// permission at all) or this program may not. Replacing it by a rename would pass over what
// its owner set; it is refused as a write into it would be.
bool IsWriteProtected(const QString& localName) {
    const QByteArray encoded = QFile::encodeName(localName);
    struct stat status {};
    if (::lstat(encoded.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(encoded.constData(), W_OK) != 0;
}

// Takes the lock that marks a temporary file as its writer's while the writer lives; false when
// the file is no longer the writer's alone: RemoveStaleTemporaryFiles holds it or has removed
// it, between its creation and this lock.
bool LockAsWriter(int descriptor) {
    struct stat status {};
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &status) == 0 &&
           status.st_nlink > 0;
}

} // namespace

TAtomicFileWriter::TAtomicFileWriter(const QString& fileName, bool ownerOnly)
    : fileName_(fileName), localName_(LocalPath(fileName)) {
    RefuseOddEntryAtTarget();
    OpenTemporaryFile(ownerOnly);
}

TAtomicFileWriter::~TAtomicFileWriter() {
    RemoveTemporaryFile();
}

void TAtomicFileWriter::RemoveTemporaryFile() {
    if (!file_)
        return;
    // Removed by name: QFile::remove keeps a file whose closing fails, and closing flushes what
    // is left in the buffer, which fails on a full disk.
    const QString name = file_->fileName();
    file_.reset();
    QFile::remove(name);
    ReleaseLock();
}

void TAtomicFileWriter::ReleaseLock() {
    if (lock_ >= 0)
        ::close(std::exchange(lock_, -1));
}

void TAtomicFileWriter::OpenTemporaryFile(bool ownerOnly) {
    constexpr QFileDevice::Permissions ownerOnlyPermissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileInfo target(localName_);
    const bool keepsPermissions = !ownerOnly && target.exists();
    // A file that takes the target's permissions is open to its owner alone until it has them.
    const QFileDevice::Permissions creation =
        ownerOnly || keepsPermissions
            ? ownerOnlyPermissions
            : ownerOnlyPermissions | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                  QFileDevice::ReadOther | QFileDevice::WriteOther;
    // NewOnly creates the file or fails: an entry planted under the temporary name, a link
    // among them, is never opened. A name that is taken is tried again with another, and so is
    // a file taken away before its writer locked it.
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        auto file = std::make_unique<QFile>(TemporaryName(localName_));
        if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly, creation)) {
            if (!FileNameTaken(file->fileName()))
                throw FileWriteError(fileName_, file->errorString());
            continue;
        }
        // The lock lives on a descriptor of its own, which shares the open file with the
        // file's: it outlasts the file's closing, up to the rename in Commit.
        lock_ = ::fcntl(file->handle(), F_DUPFD_CLOEXEC, 0);
        file_ = std::move(file);
        if (lock_ < 0)
            Fail(qt_error_string(errno));
        if (!LockAsWriter(lock_)) {
            // Not removed by name: the name may already be another's.
            file_.reset();
            ReleaseLock();
            continue;
        }
        if (keepsPermissions && !file_->setPermissions(target.permissions()))
            Fail(file_->errorString());
        return;
    }
    throw FileWriteError(fileName_, qt_error_string(EEXIST));
}

void TAtomicFileWriter::RefuseOddEntryAtTarget() {
    const QFileInfo target(localName_);
    if (target.isSymLink())
        Fail(LinkAtNameText());
    if (target.exists() && !target.isFile())
        Fail(NoRegularFileText());
    if (IsWriteProtected(localName_))
        Fail(Translate(QStringLiteral("Die Datei ist schreibgeschützt; sie wird nicht ersetzt.")));
}

QFileDevice& TAtomicFileWriter::Device() {
    return *file_;
}

void TAtomicFileWriter::Write(QByteArrayView bytes) {
    if (file_->write(bytes.data(), bytes.size()) != bytes.size())
        FailWriting(errno);
}

void TAtomicFileWriter::Commit() {
    if (!file_->flush() || file_->error() != QFileDevice::NoError)
        FailWriting(errno);
    file_->close();
    if (file_->error() != QFileDevice::NoError)
        FailWriting(errno);
    // The rename replaces the name itself: a link planted after this check is replaced, and
    // the file it points to stays as it was.
    RefuseOddEntryAtTarget();
    if (std::rename(QFile::encodeName(file_->fileName()).constData(),
                    QFile::encodeName(localName_).constData()) != 0)
        Fail(qt_error_string(errno));
    file_.reset();
    ReleaseLock();
}

void TAtomicFileWriter::FailWriting(int error) {
    const QString noRoom = NoRoomReason(error, localName_);
    Fail(noRoom.isEmpty() ? file_->errorString() : noRoom);
}

void TAtomicFileWriter::Fail(const QString& reason) {
    RemoveTemporaryFile();
    throw FileWriteError(fileName_, reason);
}

void RemoveStaleTemporaryFiles(const QString& folder, const QStringList& targetMasks) {
    const std::vector<TFileMask> masks(targetMasks.cbegin(), targetMasks.cend());
    const QDir dir(LocalPath(folder));
    const QStringList names =
        dir.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString target = TargetOfTemporaryName(name);
        if (target.isEmpty() || !MatchesAny(target, masks))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int descriptor =
            ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat status {};
        // Locked, the file is its writer's no more: a writer that locks it after this sees it
        // gone and takes another name.
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(descriptor);
    }
}

bool AppendToFile(const QString& localName, QByteArrayView bytes, QString& reason) {
    int error = 0;
    const int descriptor = OpenDescriptor(localName, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW,
                                          IsRegularFileOrDevice, error);
    if (descriptor < 0) {
        reason = WriteFailureReason(error);
        return false;
    }
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written =
            ::write(descriptor, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        done += written;
    }
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return true;
    reason = qt_error_string(error);
    return false;
}

void WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
    TAtomicFileWriter file(fileName);
    file.Write(bytes);
    file.Commit();
}

namespace {

// The lines of the UTF-8 file in the store that makeStore(size of the opened file) gives.
// Decoded and cut chunk by chunk: the file's text is never held but in its lines, which on
// large files saves the fresh pages of a buffer of twice the file's size.
template <class Lines, class MakeStore>
TTextEnd LoadUtf8Lines(Lines& lines, const QString& fileName, qint64 maxBytes, TLinkAtName links,
                       MakeStore makeStore) {
    QFile file;
    OpenRegularFile(file, fileName, TFileAccess::read, links);
    using Store = decltype(makeStore(qint64()));
    QStringDecoder decoder(QStringConverter::Utf8);
    return CutLines<Store>(
        lines, fileName,
        [&](TLineCutter<Store>& cutter) {
            bool first = true;
            ReadFileInChunks(file, fileName, maxBytes, [&](QByteArrayView chunk) {
                if (std::exchange(first, false))
                    RefuseOtherEncoding(fileName, chunk);
                cutter.Add(cutter.Decode(decoder, chunk));
            });
        },
        makeStore(file.size()));
}

} // namespace

void OpenRegularFile(QFile& file, const QString& fileName, TFileAccess access, TLinkAtName links) {
    int flags = access == TFileAccess::read ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
    if (links == TLinkAtName::refuse)
        flags |= O_NOFOLLOW;
    int error = 0;
    const int descriptor = OpenDescriptor(LocalPath(fileName), flags, IsRegularFile, error);
    if (descriptor < 0)
        throw OpenFailure(fileName, access, links, error);
    const QIODevice::OpenMode mode =
        access == TFileAccess::read ? QIODevice::ReadOnly : QIODevice::WriteOnly;
    if (!file.open(descriptor, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw FileOpenError(fileName, file.errorString());
    }
}

namespace {

// The permission bits of the system for Qt's: the owner's, the group's and the others'.
mode_t ModeOfPermissions(QFileDevice::Permissions permissions) {
    const auto bits = static_cast<unsigned>(permissions.toInt());
    const auto triple = [bits](int shift) { return (bits >> shift) & 7U; };
    return static_cast<mode_t>(triple(12) << 6 | triple(4) << 3 | triple(0));
}

} // namespace

TFileIdentity IdentityOfOpenFile(const QFileDevice& file) {
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0)
        return {};
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

void OpenIdentifiedFile(QFile& file, const QString& fileName, const TFileIdentity& identity) {
    OpenRegularFile(file, fileName, TFileAccess::read, TLinkAtName::refuse);
    if (IdentityOfOpenFile(file) == identity)
        return;
    file.close();
    throw FileOpenError(fileName, Translate(QStringLiteral(
                                      "Unter diesem Namen liegt inzwischen eine andere Datei.")));
}

void SetOpenFilePermissions(QFileDevice& file, const QString& fileName,
                            QFileDevice::Permissions permissions) {
    if (::fchmod(file.handle(), ModeOfPermissions(permissions)) != 0)
        throw FileWriteError(fileName,
                             Translate(QStringLiteral("Die Rechte können nicht gesetzt werden.")) +
                                 u' ' + qt_error_string(errno));
}

QByteArray ReadRegularFile(const QString& fileName, qint64 maxBytes, TLinkAtName links) {
    QFile file;
    OpenRegularFile(file, fileName, TFileAccess::read, links);
    QByteArray bytes;
    ReadFileInChunks(file, fileName, maxBytes,
                     [&bytes](QByteArrayView chunk) { bytes.append(chunk); });
    return bytes;
}

TTextEnd LoadUtf8TextFile(QStringList& lines, const QString& fileName, qint64 maxBytes,
                          TLinkAtName links) {
    return LoadUtf8Lines(lines, fileName, maxBytes, links, [](qint64) { return TLineList(); });
}

TTextEnd LoadUtf8TextFile(TTextLines& lines, const QString& fileName, qint64 maxBytes,
                          TLinkAtName links) {
    return LoadUtf8Lines(lines, fileName, maxBytes, links, [maxBytes](qint64 size) {
        // UTF-8 takes at least one byte for every UTF-16 unit, so the file's size makes room
        // for its text; never more than a large exchange file needs, so that a huge file that
        // is no text still ends at its first overlong line without taking memory for all of it.
        constexpr qint64 largestReservation = qint64(1) << 26;
        return TLineText(std::min({size, maxBytes, largestReservation}));
    });
}

TTextLines::TTextLines(QString text, std::span<const TSpan> spans) : text_(std::move(text)) {
    lines_.reserve(spans.size());
    for (const TSpan& span : spans)
        lines_.push_back(QStringView(text_).sliced(span.start, span.length));
}

namespace {

// Where each line lies in the lines joined without separator.
std::vector<TTextLines::TSpan> SpansOfJoined(const QStringList& lines) {
    std::vector<TTextLines::TSpan> spans;
    spans.reserve(static_cast<std::size_t>(lines.size()));
    qsizetype start = 0;
    for (const QString& line : lines) {
        spans.push_back({start, line.size()});
        start += line.size();
    }
    return spans;
}

} // namespace

TTextLines::TTextLines(const QStringList& lines)
    : TTextLines(lines.join(QString()), SpansOfJoined(lines)) {}

QString TTextLines::TakeFirst() {
    const QString first = lines_.front().toString();
    lines_.erase(lines_.begin());
    return first;
}

void TTextLines::clear() {
    lines_.clear();
    text_.clear();
}

void RequireDecodedUtf8(const QStringList& lines) {
    const bool decoded = std::none_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.contains(QChar::ReplacementCharacter);
    });
    if (!decoded)
        throw EFileError(Translate(QStringLiteral("Die Datei ist kein gültiger UTF-8-Text.")));
}

void LoadAnsiTextFile(QStringList& lines, const QString& fileName, qint64 maxBytes,
                      TLinkAtName links) {
    DecodeAnsiLines(lines, ReadRegularFile(fileName, maxBytes, links), fileName);
}

TTextEnd DecodeUtf8Lines(QStringList& lines, const QByteArray& bytes, const QString& fileName) {
    RefuseOtherEncoding(fileName, bytes);
    QStringDecoder decoder(QStringConverter::Utf8);
    return CutLines<TLineList>(lines, fileName, [&](TLineCutter<TLineList>& cutter) {
        cutter.Add(cutter.Decode(decoder, bytes));
    });
}

void DecodeAnsiLines(QStringList& lines, const QByteArray& bytes, const QString& fileName) {
    const QString text = DecodeAnsiOrMarked(bytes, fileName);
    CutLines<TLineList>(lines, fileName,
                        [&text](TLineCutter<TLineList>& cutter) { cutter.Add(text); });
}

void TStringListNoBOM::SaveToFile(const QString& filename, std::optional<TTextEncoding> encoding,
                                  bool writeBOM) const {
    const TTextEncoding chosen = encoding.value_or(TTextEncoding::Ansi);
    QByteArray bytes = writeBOM ? ByteOrderMark(chosen) : QByteArray();
    bytes += EncodeLines(*this, chosen);
    WriteFileAtomically(filename, bytes);
}

QString Utf8StreamToText(QIODevice& stream) {
    return DecodeUtf8(stream.readAll());
}

void TextToUtf8Stream(const QString& text, QBuffer& stream) {
    if (!stream.isOpen() && !stream.open(QIODevice::ReadWrite))
        throw EFileError(stream.errorString());
    if (text.isEmpty()) {
        stream.buffer().clear();
        stream.seek(0);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    if (stream.write(bytes) != bytes.size())
        throw EFileError(
            Translate(QStringLiteral("Der Text kann nicht in den Puffer geschrieben werden. %1"))
                .arg(stream.errorString()));
}

qint64 FileSizeByName(const QString& fileNameOrMask) {
    const QFileInfo info(LocalPath(fileNameOrMask));
    if (!HasWildcards(info.fileName()))
        return info.isFile() ? info.size() : 0;
    const QFileInfoList matches =
        EntriesMatching(info.path(), info.fileName(), QDir::Files | QDir::Hidden | QDir::System);
    return matches.isEmpty() ? 0 : matches.first().size();
}

void FindNewestFile(const QString& folder, const QString& mask, TDateTime& date, QString& name,
                    bool skipC) {
    date = 0;
    name.clear();
    QDateTime newest;
    // QDir::Files without QDir::Hidden leaves out names beginning ".", folders and devices.
    for (const QFileInfo& entry : EntriesMatching(LocalPath(folder), mask, QDir::Files)) {
        const QString fileName = entry.fileName();
        if (!fileName.contains(u'.') ||
            (skipC && fileName.contains(QLatin1String(".C."), Qt::CaseInsensitive)))
            continue;
        const QDateTime modified = entry.lastModified();
        if (name.isEmpty() || modified > newest) {
            newest = modified;
            name = fileName;
        }
    }
    if (!name.isEmpty())
        date = DateTimeFromQDateTime(newest.toLocalTime());
}

std::optional<QString> FindFileIgnoringCase(const QString& fileName) {
    const QFileInfo exact(LocalPath(fileName));
    if (exact.isFile())
        return exact.filePath();
    return TFolderListing(exact.path()).FindIgnoringCase(exact.filePath());
}

void DeleteFilesByMask(const QString& folder, const QString& mask) {
    for (const QFileInfo& entry :
         EntriesMatching(LocalPath(folder), mask, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(entry.filePath());
}

void MoveIDHeaderToTop(const QString& fileName) {
    if (!FileOrLinkThere(fileName))
        return;
    TStringListNoBOM lines;
    LoadUtf8TextFile(lines, fileName, unboundedFileSize, TLinkAtName::refuse);
    if (lines.isEmpty() || !lines.last().startsWith(QLatin1String("ID#")))
        return;
    lines.move(lines.size() - 1, 0);
    lines.SaveToFile(fileName, TTextEncoding::UTF8, false);
}
