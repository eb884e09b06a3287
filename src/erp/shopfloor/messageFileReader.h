#pragma once
// Reading the bookings of a message file a slice at a time, from where the last read stopped:
// a poll of a large drop file hands its bookings on slice by slice, looks at the end request
// after every line, and holds no more than one slice of the file at once; a file that is still
// being written is read up to its last complete line, and on from there at the next poll.

#include "foundation/defaultedComparison.h"
#include "session/shopfloor/bdeMessages.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QFile;

using TviewerBDEmessages = std::vector<std::unique_ptr<TviewerBDEmessage>>;

// Where reading a file goes on: the first byte after the lines read, and the number of the line
// that begins there (from 1).
struct TviewerReadPosition {
    qint64 offset = 0;
    int nextLine = 1;
    friend bool operator==(const TviewerReadPosition&,
                           const TviewerReadPosition&) VIEWER_DEFAULTED_COMPARISON;
};

// Where a read ended, and why it ended early: a line that is no booking, named by its number
// (the read ends at that line's start, so that it is read again); empty otherwise.
struct TviewerMessageFileRead {
    TviewerReadPosition end;
    QString failure;
};

// The failure of reading a file for the reason.
QString MessageFileReadFailure(const QString& fileName, const QString& reason);

class TviewerMessageFileReader {
public:
    // The bytes of a file are read this many at a time; a line must fit into them.
    static constexpr qint64 sliceBytes = qint64(1) << 20;

    // useUTF8: the files are UTF-8 (a byte-order mark is skipped, that of another encoding
    // refused); otherwise the 8-bit code page, or the Unicode encoding a byte-order mark names.
    // take receives the messages of each slice; the read stops after the line at which
    // stopRequested comes true.
    TviewerMessageFileReader(bool useUTF8, std::function<bool()> stopRequested,
                             std::function<void(TviewerBDEmessages)> take);

    // Reads the lines of the file's first `limit` bytes from the position on: every line that
    // ends with a line break (CR LF, LF or CR), and with `final` (nothing will be added to the
    // file) also a last line without one. A CR that ends the bytes may be the first half of a
    // CR LF and so waits too, unless final. Raises EFileError naming the file when it cannot be
    // read or is marked as an encoding it is not read in.
    TviewerMessageFileRead Read(QFile& file, const QString& fileName, TviewerReadPosition from,
                                qint64 limit, bool final) const;

private:
    bool useUTF8_;
    std::function<bool()> stopRequested_;
    std::function<void(TviewerBDEmessages)> take_;
};
