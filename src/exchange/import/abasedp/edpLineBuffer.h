#pragma once
// Cuts the byte stream of the EDP connection into answer lines. A line ends with LF; a CR before
// it is dropped. The bytes of a line are bounded: a peer that sends one endless line must not
// fill the memory, so a line longer than the limit is refused as soon as it is.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The refusal of an answer line longer than MaxTextLineLength characters, the limit of every
// text line the program reads.
QString EdpLineTooLongText();

class TEdpLineBuffer {
public:
    // aMaxLineBytes: the longest line taken, in bytes, without its line end.
    explicit TEdpLineBuffer(qsizetype aMaxLineBytes);

    // Adds bytes that arrived. Raises EViewerError (EdpLineTooLongText) when a line has become
    // longer than the limit; the buffer is then empty. O(n) in the bytes added.
    void Append(QByteArrayView bytes);
    // The next complete line without its line end; none while only part of a line is there.
    std::optional<QByteArray> TakeLine();
    void Clear();

private:
    [[noreturn]] void Refuse();

    const qsizetype maxLineBytes_;
    QByteArray bytes_;
    qsizetype start_ = 0;     // where the oldest line not yet taken begins
    qsizetype openStart_ = 0; // where the line that has not ended yet begins
};
