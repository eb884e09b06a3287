#pragma once
// A temporary folder for a test, removed with everything in it when the test ends.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The byte-order mark that UTF-8 files of the program start with.
inline const QByteArray utf8Bom("\xEF\xBB\xBF");

// Inputs that never end where a file should be: a named pipe that nobody writes, which blocks
// its reader, and links to devices that never run dry.
enum class TEndlessInput { pipe, zeroDevice, randomDevice };
inline constexpr TEndlessInput endlessInputs[] = {TEndlessInput::pipe, TEndlessInput::zeroDevice,
                                                  TEndlessInput::randomDevice};
const char* EndlessInputName(TEndlessInput kind);

// Entries that are no file where a file should be: a named pipe that nobody writes, a folder and
// a socket.
enum class TNoFileEntry { pipe, folder, socket };
inline constexpr TNoFileEntry noFileEntries[] = {TNoFileEntry::pipe, TNoFileEntry::folder,
                                                 TNoFileEntry::socket};
const char* NoFileEntryName(TNoFileEntry kind);

// Renames the entry (a file, a link, a named pipe) over the path in one step, as another program
// sharing the folder may: whatever the path held is gone.
void RenameOver(const QString& entry, const QString& path);

class TempFolder {
public:
    TempFolder();

    // Full path of the folder, without a trailing separator.
    QString Path() const { return dir_.path(); }
    // Full path of a file or folder inside it.
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    // Writes raw bytes to a file inside the folder and returns its full path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    // Reads a file inside the folder; empty when it does not exist.
    QByteArray ReadFile(const QString& name) const;
    // Makes a named pipe inside the folder and returns its full path. Reading it with ReadFile
    // waits until a program has opened it for writing and closed it again: so a test waits for
    // what a program started in the background writes, without watching the clock.
    QString MakePipe(const QString& name) const;
    // Makes a symbolic link inside the folder that points at target, which need not exist, and
    // returns its full path.
    QString MakeLink(const QString& name, const QString& target) const;
    // Puts an input that never ends in place of a file inside the folder and returns its full
    // path.
    QString MakeEndlessInput(const QString& name, TEndlessInput kind) const;
    // Puts an entry that is no file under the name inside the folder and returns its full path.
    QString MakeNoFileEntry(const QString& name, TNoFileEntry kind) const;

private:
    QTemporaryDir dir_;
};
