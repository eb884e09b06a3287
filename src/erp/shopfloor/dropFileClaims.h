#pragma once
// The drop file of the text source taken away from its writers before it is read. A terminal
// books by opening the drop file, appending a line and closing it; a poll that read the file and
// then deleted it by name would delete unread what was appended in between. So a poll first
// renames the file to a hidden name of the program's own in the same folder,
// ".<drop file's name>.<token>.<offset>.<line>.claimed", and reads it there: a terminal that
// books after the rename makes a new drop file. A terminal that opened the file before the
// rename, or keeps it open across polls, still writes into the renamed file; so it is read on
// from where the last read stopped at every poll, and deleted only when it has been read to its
// end and nothing can be added to it any more (see TviewerClaimedFile::Look).
//
// The name tells how far the file has been read, so that a file left behind when the program
// ended in the middle of it, or crashed, is read on from there by the next poll, of this program
// or of another instance on the same folder. A thread holds a lock on every file it claimed, so
// that another instance leaves it alone while it lives.

#include "erp/shopfloor/messageFileReader.h"

#include <QFile>
#include <QString>
#include <memory>
#include <vector>

// Raises EFileError naming the file when it holds more than maxBytes.
void RefuseLargerThan(const QFile& file, const QString& path, qint64 maxBytes);

// A file of bookings taken from the drop file's name and held by this thread.
class TviewerClaimedFile {
public:
    // The name a claimed file of the drop file has when read up to the position.
    static QString Name(const QString& dropFilePath, const QString& token,
                        TviewerReadPosition position);

    QFile& File() { return file_; }
    const QString& Path() const { return path_; }
    TviewerReadPosition Position() const { return position_; }

    // What can be read of the file now: its size, and whether that is all it will ever hold.
    // It is when no descriptor of it is open for writing, which the system tells by granting a
    // read lease; the lease is held until EndLook, so that no writer can open the file
    // meanwhile (only another instance knows its name). Where the system cannot tell (the file
    // belongs to another user, a network folder), it is when the file has not grown since the
    // last look, a poll earlier.
    struct TState {
        qint64 size = 0;
        bool final = false;
    };
    TState Look();
    void EndLook();
    // Goes on at the position from now on, and renames the file so that its name tells it.
    // Raises EFileError when it cannot be renamed.
    void MoveTo(TviewerReadPosition position);
    // Deletes the file, read to its end. Raises EFileError when it cannot be deleted.
    void Remove();
    bool Removed() const { return removed_; }

private:
    friend class TviewerDropFileClaims;
    TviewerClaimedFile(QString dropFile, QString path, QString token, TviewerReadPosition position);

    QString dropFile_;
    QString path_;
    QString token_;
    TviewerReadPosition position_;
    QFile file_;
    qint64 sizeAtLastLook_ = -1;
    bool leaseHeld_ = false;
    bool removed_ = false;
};

// The claimed files of one drop file that this thread holds, in the order it took them.
class TviewerDropFileClaims {
public:
    explicit TviewerDropFileClaims(const QString& dropFileName);

    // The claimed files of the drop file in its folder that this thread does not hold: left by
    // a program that ended before it had read them to their end, or held by another instance.
    QStringList Unheld() const;
    // Holds the claimed file under the name, unless another instance holds it. Raises
    // EFileError when it cannot be opened as a regular file (a link is refused, a named pipe
    // never waited on).
    void Adopt(const QString& path);
    // Takes the drop file away from its writers under a new claimed name and holds it; nothing
    // when it is gone meanwhile or another instance takes it at the same time. Only a regular
    // file of at most maxBytes is taken: otherwise it stays where it is and EFileError, naming it
    // and what it is, is raised; so it is when it cannot be renamed.
    void ClaimDropFile(qint64 maxBytes);

    const std::vector<std::unique_ptr<TviewerClaimedFile>>& Files() const { return files_; }
    // Forgets the files deleted.
    void DropRemoved();
    // Lets go of every file held, as they stand: a thread that ends leaves them to the next
    // poll of another.
    void LetGo() { files_.clear(); }

private:
    QString dropFile_;
    std::vector<std::unique_ptr<TviewerClaimedFile>> files_;
};
