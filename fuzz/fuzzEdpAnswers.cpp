// The answer stream of an EDP server: the input is every byte the server sends. The client logs
// in, sets its options and runs a query to its end under small bounds, as the query thread does,
// then logs off. The bytes reach the client's line buffer in pieces whose size the first byte
// chooses, so that lines are cut across pieces as on a socket; the end of the input is the server
// closing the connection.

#include "exchange/import/abasedp/edpClient.h"
#include "exchange/import/abasedp/edpLineBuffer.h"
#include "foundation/exceptions.h"
#include "foundation/text/codepage1252.h"
#include "fuzzHarness.h"

namespace {

// Small, so that inputs reach the refusal of an over-long line.
constexpr qsizetype maxLineBytes = 4096;

class TReplayTransport final : public TEdpLineTransport {
public:
    explicit TReplayTransport(const QByteArray& input)
        : piece_(input.isEmpty() ? 1 : 1 + static_cast<quint8>(input[0]) % 64),
          bytes_(input.mid(1)) {}

    void SetHostAndPort(const QString&, int) override {}
    void Connect(int) override { connected_ = true; }
    bool Connected() const override { return connected_; }
    void Disconnect() override {
        connected_ = false;
        lines_.Clear();
    }
    void WriteLine(const QString&) override {
        if (!connected_)
            throw EViewerError(QStringLiteral("closed"));
    }
    std::optional<QString> ReadLine(int, bool utf8, const std::atomic<bool>&) override {
        while (connected_) {
            if (const std::optional<QByteArray> line = lines_.TakeLine())
                return utf8 ? QString::fromUtf8(*line) : DecodeCp1252(*line);
            if (offset_ >= bytes_.size()) {
                connected_ = false;
                break;
            }
            const QByteArrayView piece = QByteArrayView(bytes_).sliced(
                offset_, std::min<qsizetype>(piece_, bytes_.size() - offset_));
            offset_ += piece.size();
            lines_.Append(piece);
        }
        return std::nullopt;
    }
    void MoveToThread(QThread*) override {}

private:
    const qsizetype piece_;
    const QByteArray bytes_;
    qsizetype offset_ = 0;
    TEdpLineBuffer lines_{maxLineBytes};
    bool connected_ = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        TvorlixEDP edp(std::make_unique<TReplayTransport>(input.bytes));
        QString held; // the receiver's held-back line, as the query thread keeps it
        edp.procSaveData = [&held](const QString& line, bool continuation) {
            held = continuation ? held + line : line;
        };
        if (!edp.InitConnection({.server = QStringLiteral("fuzz"), .timeOutMs = 100}).isEmpty())
            return;
        // Every further block consumes input, so the loop ends with the input at the latest.
        bool moreBlocks = edp.ExecuteQuery(
            {.tableName = QStringLiteral("8:2"), .fieldList = QStringLiteral("id,name")},
            {.maxRecords = 1000});
        while (moreBlocks)
            moreBlocks = edp.ContinueQuery();
        edp.EndConnection();
    });
}
