#pragma once
// Counts how often the files of a folder are opened, by any process, while the object lives:
// a reader that looks at its input a second time by name may find another file there by then
// (a link, a named pipe someone renamed over it), so each input must be opened once.

#include <QHash>
#include <QString>

class FileOpenCount {
public:
    // Watches the folder through inotify from now on.
    explicit FileOpenCount(const QString& folder);
    ~FileOpenCount();
    FileOpenCount(const FileOpenCount&) = delete;
    FileOpenCount& operator=(const FileOpenCount&) = delete;

    // How often each file of the folder (by name) was opened since the watch began, or since the
    // last call; the folder itself, which each listing of it opens, counts under the empty name.
    // The kernel merges an event with an identical one just before it that is not read yet; reads
    // and closes are watched too, so that two opens merge only when nothing at all was done with
    // the file between them.
    QHash<QString, int> Opens();

private:
    int descriptor_;
};
