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
    wireBytes_ += wire.size();
    if (!knownEncoding_ || (inflater_ && !inflater_->ready))
        return Taken::Unreadable;
    if (PastCap(wireBytes_))
        return Taken::TooLarge;
    if (inflater_)
        return Inflate(wire, out);
    out += wire;
    bodyBytes_ += wire.size();
    return PastCap(bodyBytes_) ? Taken::TooLarge : Taken::Ok;
}

// A step at a time, so that the body never grows more than a step past the cap.
TviewerAnswerBody::Taken TviewerAnswerBody::Inflate(QByteArrayView wire, QByteArray& out) {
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
        const qint64 given = qint64(sizeof step - stream.avail_out);
        out.append(step, given);
        bodyBytes_ += given;
        if (PastCap(bodyBytes_))
            return Taken::TooLarge;
    }
    return Taken::Ok;
}

bool TviewerAnswerBody::Complete() const {
    return !inflater_ || inflater_->ended || wireBytes_ == 0;
}
