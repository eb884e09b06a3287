#include "erp/soap/answerBody.h"

#include <zlib.h>

namespace {
// What one step of inflating may give before the cap is looked at again.
constexpr int inflateStepBytes = 64 * 1024;
// zlib's window with the header told apart: a gzip or a zlib stream.
constexpr int gzipOrZlibWindow = MAX_WBITS + 32;
} // namespace

struct TviewerAnswerBody::TInflater {
    TInflater() { ready = inflateInit2(&stream, gzipOrZlibWindow) == Z_OK; }
    ~TInflater() {
        if (ready)
            inflateEnd(&stream);
    }
    z_stream stream{};
    bool ready = false;
    bool ended = false; // at the end of a stream; gzip may go on with another member
};

TviewerAnswerBody::TviewerAnswerBody(const QByteArray& contentEncoding, qint64 maxBytes)
    : maxBytes_(maxBytes) {
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate")
        inflater_ = std::make_unique<TInflater>();
    else
        knownEncoding_ = encoding.isEmpty() || encoding == "identity";
}

TviewerAnswerBody::~TviewerAnswerBody() = default;

TviewerAnswerBody::Taken TviewerAnswerBody::Take(QByteArrayView wire, QByteArray& out) {
    return Take(wire, [&out](QByteArrayView piece) { out.append(piece); });
}

TviewerAnswerBody::Taken TviewerAnswerBody::Take(QByteArrayView wire, const TStore& store) {
    wireBytes_ += wire.size();
    if (!knownEncoding_ || (inflater_ && !inflater_->ready))
        return Taken::Unreadable;
    if (PastCap(wireBytes_))
        return Taken::TooLarge;
    return inflater_ ? Inflate(wire, store) : Keep(wire, store);
}

TviewerAnswerBody::Taken TviewerAnswerBody::Keep(QByteArrayView piece, const TStore& store) {
    bodyBytes_ += piece.size();
    if (PastCap(bodyBytes_))
        return Taken::TooLarge;
    if (!piece.isEmpty())
        store(piece);
    return Taken::Ok;
}

// A step at a time, each handed on before the next: however far the bytes inflate, no more than
// a step of the body is held here.
TviewerAnswerBody::Taken TviewerAnswerBody::Inflate(QByteArrayView wire, const TStore& store) {
    z_stream& stream = inflater_->stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(wire.data()));
    stream.avail_in = uInt(wire.size());
    char step[inflateStepBytes];
    while (stream.avail_in > 0) {
        if (inflater_->ended) {
            if (inflateReset(&stream) != Z_OK)
                return Taken::Unreadable;
            inflater_->ended = false;
        }
        stream.next_out = reinterpret_cast<Bytef*>(step);
        stream.avail_out = sizeof step;
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            return Taken::Unreadable;
        inflater_->ended = result == Z_STREAM_END;
        const Taken kept =
            Keep(QByteArrayView(step, qsizetype(sizeof step - stream.avail_out)), store);
        if (kept != Taken::Ok)
            return kept;
    }
    return Taken::Ok;
}

bool TviewerAnswerBody::Complete() const {
    return !inflater_ || inflater_->ended || wireBytes_ == 0;
}
