#include "exchange/import/abasedp/edpLineBuffer.h"

#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/text/translate.h"

QString EdpLineTooLongText() {
    return Translate(QStringLiteral("Eine Antwortzeile des EDP-Servers ist länger als %1 Zeichen."))
        .arg(MaxTextLineLength);
}

TEdpLineBuffer::TEdpLineBuffer(qsizetype aMaxLineBytes) : maxLineBytes_(aMaxLineBytes) {}

void TEdpLineBuffer::Append(QByteArrayView bytes) {
    // Taken lines are dropped once they make up half the buffer: amortised O(1) per byte.
    if (start_ > 0 && start_ >= bytes_.size() / 2) {
        bytes_.remove(0, start_);
        openStart_ -= start_;
        start_ = 0;
    }
    // Positions count over the bytes held and the new ones as if joined.
    const qsizetype oldSize = bytes_.size();
    const auto byteAt = [&](qsizetype i) { return i < oldSize ? bytes_[i] : bytes[i - oldSize]; };
    // Whether the line from `from` up to `to` (exclusive) is too long; a CR at its end may
    // belong to the line end.
    const auto tooLong = [&](qsizetype from, qsizetype to) {
        const qsizetype length = to - from;
        return length - (length > 0 && byteAt(to - 1) == '\r' ? 1 : 0) > maxLineBytes_;
    };
    qsizetype lineStart = openStart_;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', end + 1)) {
        if (tooLong(lineStart, oldSize + end))
            Refuse();
        lineStart = oldSize + end + 1;
    }
    if (tooLong(lineStart, oldSize + bytes.size()))
        Refuse();
    bytes_.append(bytes);
    openStart_ = lineStart;
}

std::optional<QByteArray> TEdpLineBuffer::TakeLine() {
    if (start_ == openStart_)
        return std::nullopt;
    const qsizetype end = bytes_.indexOf('\n', start_);
    qsizetype length = end - start_;
    if (length > 0 && bytes_[end - 1] == '\r')
        --length;
    QByteArray line = bytes_.mid(start_, length);
    start_ = end + 1;
    return line;
}

void TEdpLineBuffer::Clear() {
    bytes_.clear();
    start_ = 0;
    openStart_ = 0;
}

void TEdpLineBuffer::Refuse() {
    Clear();
    throw EViewerError(EdpLineTooLongText());
}
