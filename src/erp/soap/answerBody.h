#pragma once
// The body of an HTTP answer as it arrives. Every request names the compressions it takes
// itself, so that Qt hands over the bytes as they came: a compressed answer is inflated here, a
// piece at a time, and counted against its cap both as it comes over the wire and as it inflates.
// So an answer of a few megabytes that inflates to gigabytes ends as soon as it passes the cap,
// and the reply's read buffer bounds what waits in memory either way. (Qt's own inflating does
// not keep to that buffer: it hands over nothing more, and the call would end only when its wait
// for bytes ran out.)

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>

// The Accept-Encoding header of every request.
inline constexpr char httpAcceptedEncodings[] = "gzip, deflate";

class TviewerAnswerBody {
public:
    enum class Taken { Ok, TooLarge, Unreadable };
    // Where the body goes as it comes: a compressed body a piece of at most one inflating step
    // (64 KB) at a time. A store that cannot take a piece raises, which ends the Take there.
    using TStore = std::function<void(QByteArrayView piece)>;

    // contentEncoding: the answer's header (none or "identity": the bytes as they are); maxBytes
    // 0: no cap.
    TviewerAnswerBody(const QByteArray& contentEncoding, qint64 maxBytes);
    ~TviewerAnswerBody();
    TviewerAnswerBody(const TviewerAnswerBody&) = delete;
    TviewerAnswerBody& operator=(const TviewerAnswerBody&) = delete;

    // Hands the store what the bytes that came give, none of it past the cap, so that a body
    // kept elsewhere (a file) costs memory for one step only, however far it inflates.
    // TooLarge once the bytes over the wire or the body past them pass the cap; Unreadable for an
    // encoding other than those offered or a compressed stream that is broken.
    Taken Take(QByteArrayView wire, const TStore& store);
    // Take, appending to `out`.
    Taken Take(QByteArrayView wire, QByteArray& out);
    // Whether the body is whole: a compressed one only where its stream ends (or when it is
    // empty).
    bool Complete() const;
    qint64 WireBytes() const { return wireBytes_; }

private:
    struct TInflater;

    bool PastCap(qint64 bytes) const { return maxBytes_ > 0 && bytes > maxBytes_; }
    Taken Inflate(QByteArrayView wire, const TStore& store);
    // Counts the piece of the body against the cap and hands it to the store.
    Taken Keep(QByteArrayView piece, const TStore& store);

    const qint64 maxBytes_;
    qint64 wireBytes_ = 0;
    qint64 bodyBytes_ = 0;
    bool knownEncoding_ = true;
    std::unique_ptr<TInflater> inflater_; // none: the bytes are the body
};
