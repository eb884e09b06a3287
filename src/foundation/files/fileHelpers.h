#pragma once
// Text files and streams, file search and deletion. Every file name a caller hands in may be
// written the Windows way; it passes through the path policy before the file is touched.

#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "foundation/exceptions.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QBuffer;
class QFile;
class QIODevice;

// The encodings of the program's text files.
enum class TTextEncoding {
    Ansi,   // Windows-1252, the "system code page"
    UTF8,   // byte-order mark EF BB BF
    Unicode // UTF-16 little endian, byte-order mark FF FE
};

// The errors of file access, naming the file as the caller gave it and the system's reason.
EFileError FileOpenError(const QString& fileName, const QString& reason);
EFileError FileReadError(const QString& fileName, const QString& reason);
EFileError FileWriteError(const QString& fileName, const QString& reason);

// Whether a file written for others must not take this name: an entry of any kind is there,
// a symbolic link included, dangling or not. Anyone who may write into a shared folder can plant
// a link, and a write through it would change the file it points to.
bool FileNameTaken(const QString& fileName);

// Whether a file to read is there: a file, or a symbolic link under its name, dangling or not,
// which a reader that refuses links then refuses naming it. A folder under the name is no file.
bool FileOrLinkThere(const QString& fileName);

// What lies under a name, told without following a link there.
enum class TEntryKind { none, regularFile, symbolicLink, folder, namedPipe, socket, device };
TEntryKind EntryKindAt(const QString& fileName);
// What lies under a name in words, for a message ("eine benannte Pipe (FIFO)"); empty for none.
QString EntryKindText(TEntryKind kind);
// The error of a file to read under whose name lies something else (a folder, a named pipe, a
// socket, a device), naming the file and what lies there.
EFileError NoFileAtNameError(const QString& fileName, TEntryKind kind);

// A file written under a temporary name in its target's folder that replaces the target only
// once every byte is written: a program polling the folder never reads half a file, and a
// failed write keeps the old file and leaves no partial one. Every file the program writes
// whole goes through it. A target that is a symbolic link is refused, never written through,
// and so is any other entry that is no regular file (a named pipe, a device, a folder): the
// temporary file is created anew (never an existing entry) and the final rename replaces the
// name itself, whatever lies behind it. A target that may not be written (read-only, or another
// user's) is refused too, as a write into it would be. The temporary name
// (".<name>.<random>.tmp") is hidden and matches no set of names a reader looks for; while the
// writer lives it holds a lock on the file, so that RemoveStaleTemporaryFiles tells the
// leftovers of a killed writer from a file at work.
class TAtomicFileWriter {
public:
    // Creates the temporary file; raises EFileError when it cannot or when the target is a
    // symbolic link, no regular file or write-protected. Owner-only files (the settings hold
    // passwords) pass ownerOnly; otherwise an existing target's permissions are kept.
    explicit TAtomicFileWriter(const QString& fileName, bool ownerOnly = false);
    // Without Commit the temporary file is removed and the target stays as it was.
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    // For writers that stream into a device; their errors surface at Commit.
    QFileDevice& Device();
    void Write(QByteArrayView bytes);
    // Puts the file in the target's place. Bytes still in the write buffer are flushed and
    // checked first, so that a buffered write that fails (a full disk) never replaces the
    // target. Raises EFileError on any failure, a link planted meanwhile at the target's name
    // included; the target is then untouched.
    void Commit();

private:
    void OpenTemporaryFile(bool ownerOnly);
    void RefuseOddEntryAtTarget();
    void RemoveTemporaryFile();
    void ReleaseLock();
    // A write of the temporary file failed with the system's error number, taken right after
    // the call: Qt gives no reason for a write that a file system's last room cut short
    // ("Unbekannter Fehler"), so one without room is named as such, with the folder.
    [[noreturn]] void FailWriting(int error);
    [[noreturn]] void Fail(const QString& reason);

    QString fileName_;
    QString localName_;
    std::unique_ptr<QFile> file_;
    int lock_ = -1; // the descriptor that holds the writer's lock on the temporary file
};

// Removes from the folder the temporary files of writers that are gone: a writer killed before
// its commit (kill -9, a power cut) leaves its hidden ".<name>.<random>.tmp" behind for good.
// Only the temporary files of targets whose name matches one of the masks (TFileMask) go: the
// caller names the files it writes, and a folder shared with other programs holds theirs too,
// which may look alike. A temporary file still locked belongs to a writer at work (another
// instance writing into the same folder) and stays; a link or anything else under such a name
// is left alone.
void RemoveStaleTemporaryFiles(const QString& folder, const QStringList& targetMasks);

// Appends the bytes to the file (a local path), created where it is missing; the file is opened
// and closed for these bytes alone, through the system's calls: a log that takes thousands of
// lines opens its file as often, and the file class's set-up costs several times the calls
// themselves. False, with the reason, when the bytes were not all written; part of them may then
// be in the file, so they must not be written again. A file in a shared folder (a log) is never
// written through a symbolic link planted under its name, and a named pipe there never takes
// the bytes nor makes the call wait for a reader. A device named as the file (/dev/null) takes
// the bytes.
bool AppendToFile(const QString& localName, QByteArrayView bytes, QString& reason);

// Writes the bytes through a TAtomicFileWriter. Raises EFileError on failure.
void WriteFileAtomically(const QString& fileName, const QByteArray& bytes);

// No bound on the size of a file read.
inline constexpr qint64 unboundedFileSize = std::numeric_limits<qint64>::max();
// The bound on the size of the small side files of the settings (the users file, the settings
// file and the files beside them), which hold far less: a file that is no such file is refused
// before it fills the memory.
inline constexpr qint64 sideFileMaxBytes = qint64(16) << 20;

// Whether a symbolic link under a file's name leads to the file it points to. Every reader says
// which, there is no default: a file in a folder others can write is opened with refuse, so that
// a link planted there neither shows the program another file nor has it write one, and a
// caller that must follow says why.
enum class TLinkAtName { follow, refuse };

// How the text of a file ends: its last line with a line break (or the file holds no line), or
// cut off without one, as a writer that died in the middle of a line leaves it. Told from the
// bytes read, never by looking at the file again: the name may lead elsewhere by then.
enum class TTextEnd { lineBreak, noLineBreak };

// What a regular file is opened for: reading, or writing from its start (created where it is
// missing, emptied otherwise).
enum class TFileAccess { read, writeAnew };

// Opens the file, unbuffered, only when it is a regular file: a named pipe or a device in its
// place is refused at once, never waited on, so that the open and what follows it end in
// bounded time. Raises EFileError naming the file when it cannot be opened or is no regular
// file; with TLinkAtName::refuse a symbolic link under its name counts as no regular file.
void OpenRegularFile(QFile& file, const QString& fileName, TFileAccess access, TLinkAtName links);

// Which file a name led to when it was opened: its device and inode. The name may lead to
// another file later (a link or a file renamed over it); the identity stays with the file.
struct TFileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const TFileIdentity&, const TFileIdentity&) VIEWER_DEFAULTED_COMPARISON;
};

// The identity of the opened file; all zeros, which no file has, when the system cannot tell
// it, so that a check against it refuses.
TFileIdentity IdentityOfOpenFile(const QFileDevice& file);

// Opens the file for reading as OpenRegularFile does with TLinkAtName::refuse, and only while
// the name still leads to the file of that identity: a link, or another file put under the name
// since, is refused. Raises EFileError naming the file and why.
void OpenIdentifiedFile(QFile& file, const QString& fileName, const TFileIdentity& identity);

// Gives the opened file the permissions through its descriptor, never by name: whatever lies
// under the name by then (a link to another file) stays as it is. Raises EFileError naming the
// file.
void SetOpenFilePermissions(QFileDevice& file, const QString& fileName,
                            QFileDevice::Permissions permissions);

// The bytes of the file. Only a regular file is read, so that a named pipe or a device planted
// in its place (a link to /dev/urandom, say) never blocks the read or makes it endless; a link
// to a regular file is followed unless links says refuse. Raises EFileError naming the file
// when it cannot be opened or read, is no regular file, or holds more than maxBytes.
QByteArray ReadRegularFile(const QString& fileName, qint64 maxBytes, TLinkAtName links);

// The longest line a text file may have, in characters: far more than any file of the program
// holds, and a guard against a file that is no text (one endless line) filling the memory.
inline constexpr qsizetype MaxTextLineLength = 1 << 20;

// Loads a UTF-8 file into the list, one entry per line. A byte-order mark is skipped, lines end
// at CR LF, LF or CR, and a final line break adds no empty line; an empty file gives an empty
// list. Raises EFileError when the file cannot be opened or read, when its byte-order mark names
// another encoding (UTF-16, UTF-32), or when a line is longer than MaxTextLineLength; the
// message names the file and the encoding or the line. Only a regular file of at most maxBytes
// is read, as by ReadRegularFile, and links at its name are followed or refused as links says.
// The file is opened once; how its text ends is told from the bytes read. O(n) in the file's
// size.
TTextEnd LoadUtf8TextFile(QStringList& lines, const QString& fileName, qint64 maxBytes,
                          TLinkAtName links);

// The lines of a text held in one text, each line a view into it: no line costs a string of its
// own. Move-only, so that the views always look into the text it holds.
class TTextLines {
public:
    // Where a line lies in the text: its first unit and its length.
    struct TSpan {
        qsizetype start;
        qsizetype length;
    };

    TTextLines() = default;
    // The lines at the spans of the text.
    TTextLines(QString text, std::span<const TSpan> spans);
    // The lines of the list.
    explicit TTextLines(const QStringList& lines);
    TTextLines(TTextLines&&) = default;
    TTextLines& operator=(TTextLines&&) = default;
    TTextLines(const TTextLines&) = delete;
    TTextLines& operator=(const TTextLines&) = delete;

    qsizetype size() const { return static_cast<qsizetype>(lines_.size()); }
    bool isEmpty() const { return lines_.empty(); }
    QStringView operator[](qsizetype index) const {
        return lines_[static_cast<std::size_t>(index)];
    }
    QStringView first() const { return lines_.front(); }
    std::span<const QStringView> Lines() const { return lines_; }

    // Removes the first line, which must be there, and gives its text. O(n).
    QString TakeFirst();
    void clear();

private:
    QString text_;
    std::vector<QStringView> lines_;
};

// LoadUtf8TextFile into lines held in one text.
TTextEnd LoadUtf8TextFile(TTextLines& lines, const QString& fileName, qint64 maxBytes,
                          TLinkAtName links);

// Raises EFileError when the lines hold U+FFFD, which the UTF-8 decoder puts in place of bytes
// that are not UTF-8: the file was no UTF-8 text (say, saved in the Windows code page).
void RequireDecodedUtf8(const QStringList& lines);

// Loads a file in the 8-bit code page, or in the Unicode encoding that its byte-order mark
// names, into the list; lines as for LoadUtf8TextFile. Raises EFileError when the file cannot
// be opened or read, is no valid text of the encoding its mark names, or has a line longer
// than MaxTextLineLength; only a regular file of at most maxBytes is read, its links followed or
// refused as links says.
void LoadAnsiTextFile(QStringList& lines, const QString& fileName, qint64 maxBytes,
                      TLinkAtName links);

// The lines of a file's bytes read already (ReadRegularFile), so that what a caller checks of
// the file and what it reads come from one open. DecodeUtf8Lines decodes as LoadUtf8TextFile
// does and gives how the text ends; DecodeAnsiLines as LoadAnsiTextFile does. fileName names
// the file in the errors, which are theirs.
TTextEnd DecodeUtf8Lines(QStringList& lines, const QByteArray& bytes, const QString& fileName);
void DecodeAnsiLines(QStringList& lines, const QByteArray& bytes, const QString& fileName);

// A string list whose file carries a byte-order mark only when asked for one.
class TStringListNoBOM : public QStringList {
public:
    using QStringList::QList;
    explicit TStringListNoBOM(const QStringList& lines) : QStringList(lines) {}

    // Writes every line followed by CR LF in the encoding (Ansi when none is given), the
    // encoding's byte-order mark first when writeBOM is set (Ansi has none). The file is
    // replaced only once it is written completely; raises EFileError on failure.
    void SaveToFile(const QString& filename, std::optional<TTextEncoding> encoding = std::nullopt,
                    bool writeBOM = false) const;
};

// Decodes the bytes from the device's current position to its end as UTF-8.
QString Utf8StreamToText(QIODevice& stream);

// Writes the UTF-8 bytes of the text at the buffer's current position; an empty text empties
// the buffer instead. A closed buffer is opened for reading and writing first. Raises
// EFileError when the buffer does not take the bytes.
void TextToUtf8Stream(const QString& text, QBuffer& stream);

// Size in bytes of the file, or of the first file (by name) that the mask in its name part
// matches; 0 when there is none.
qint64 FileSizeByName(const QString& fileNameOrMask);

// Among the regular, non-hidden files of the folder that match the mask, and that have an
// extension and (with skipC) do not contain ".C.", the one modified last; on equal times the
// first by name wins. Gives the bare file name and its local modification time, or "" and 0.
void FindNewestFile(const QString& folder, const QString& mask, TDateTime& date, QString& name,
                    bool skipC);

// The file itself when it exists; else the first file of its folder, in name order, whose name
// equals its name regardless of letter case (the ERP writes names as on Windows, where case does
// not count); none when neither exists. The result is a local path. Reads the folder listing
// only when the exact name is missing; many names of one folder are looked up in one listing
// (TFolderListing).
std::optional<QString> FindFileIgnoringCase(const QString& fileName);

// Deletes every file in the folder that matches the mask; a file that cannot be deleted stays.
void DeleteFilesByMask(const QString& folder, const QString& mask);

// Exchange files may carry their head line (beginning "ID#") last: when the file exists and its
// last line is such a head line, it is moved to the top and the file is saved again as UTF-8
// without byte-order mark, through a temporary file in the same folder that then replaces it, so
// that a failure never leaves a half-written file. A link under the name is refused, never read.
// Raises EFileError on failure.
void MoveIDHeaderToTop(const QString& fileName);
