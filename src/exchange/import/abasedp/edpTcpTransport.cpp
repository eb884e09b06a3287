/*
 * Carries the EDP lines over a blocking QTcpSocket. Received bytes collect in a line buffer, from
 * which ReadLine takes one line at a time and decodes it. Connect starts with a new socket and an
 * empty buffer, so nothing left from an earlier connection mixes with the new answers. The socket
 * belongs to the thread that called Connect until MoveToThread passes it on.
 */
#include "exchange/import/abasedp/edpLineBuffer.h"
#include "exchange/import/abasedp/edpTransport.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/text/codepage1252.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <algorithm>

namespace {

// A blocking wait is cut into slices so that a cancel request ends it within one slice.
constexpr int cancelSliceMs = 50;
// A line of MaxTextLineLength characters takes at most four bytes per character in UTF-8.
constexpr qsizetype maxLineBytes = 4 * MaxTextLineLength;

class TEdpTcpTransport final : public TEdpLineTransport {
public:
    void SetHostAndPort(const QString& host, int port) override {
        host_ = host;
        port_ = port;
    }

    void Connect(int timeoutMs) override {
        socket_ = std::make_unique<QTcpSocket>();
        lines_.Clear();
        socket_->connectToHost(host_, static_cast<quint16>(port_));
        if (!socket_->waitForConnected(timeoutMs)) {
            // Copied first, because the reset destroys the socket that holds the text.
            const QString reason = socket_->errorString();
            socket_.reset();
            throw EViewerError(reason);
        }
    }

    bool Connected() const override {
        return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
    }

    void Disconnect() override {
        if (!socket_)
            return;
        socket_->abort();
        socket_.reset();
        lines_.Clear();
    }

    void WriteLine(const QString& line) override {
        if (!Connected())
            throw EViewerError(socket_ ? socket_->errorString() : QStringLiteral("not connected"));
        const QByteArray bytes = line.toUtf8() + "\r\n";
        if (socket_->write(bytes) != bytes.size())
            throw EViewerError(socket_->errorString());
        // write only fills the socket's buffer; the loop hands it to the system. The 30 seconds
        // apply to each wait, not to the whole line.
        while (socket_->bytesToWrite() > 0)
            if (!socket_->waitForBytesWritten(30000))
                throw EViewerError(socket_->errorString());
    }

    std::optional<QString> ReadLine(int timeoutMs, bool utf8,
                                    const std::atomic<bool>& cancel) override {
        if (!socket_)
            return std::nullopt;
        // A negative time-out becomes 0, since QDeadlineTimer takes -1 as never expiring. With 0
        // the buffer is still looked at once.
        const QDeadlineTimer deadline(std::max(timeoutMs, 0));
        for (;;) {
            lines_.Append(socket_->readAll());
            // Taken before the checks below, so a line that has already arrived is delivered even
            // after the peer has closed.
            if (std::optional<QByteArray> bytes = lines_.TakeLine())
                return Decoded(*bytes, utf8);
            if (cancel || deadline.hasExpired() ||
                socket_->state() != QAbstractSocket::ConnectedState)
                return std::nullopt;
            // With 120 ms and no data the waits last 50, 50 and about 20 ms.
            socket_->waitForReadyRead(
                static_cast<int>(std::min<qint64>(cancelSliceMs, deadline.remainingTime())));
        }
    }

    void MoveToThread(QThread* thread) override {
        if (socket_)
            socket_->moveToThread(thread);
    }

private:
    static QString Decoded(const QByteArray& bytes, bool utf8) {
        QString line = utf8 ? QString::fromUtf8(bytes) : DecodeCp1252(bytes);
        // The buffer limits bytes, not characters: MaxTextLineLength + 1 ASCII characters stay far
        // below maxLineBytes and are refused only here.
        if (line.size() > MaxTextLineLength)
            throw EViewerError(EdpLineTooLongText());
        return line;
    }

    QString host_;
    int port_ = 0;
    std::unique_ptr<QTcpSocket> socket_;
    TEdpLineBuffer lines_{maxLineBytes};
};

} // namespace

std::unique_ptr<TEdpLineTransport> NewEdpTcpTransport() {
    return std::make_unique<TEdpTcpTransport>();
}
