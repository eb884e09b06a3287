#pragma once
// The line transport under the EDP client: one TCP connection over which lines end with CR LF.
// Lines are written in UTF-8; an answer line is decoded in UTF-8 once the client has switched
// the server's character set, in Windows-1252 (the system code page) before.
//
// The connection is used by one thread at a time: the reader's thread logs in and out, the
// query thread runs the query in between. Whoever uses it hands it over to the next user
// with MoveToThread before that one starts.

#include <QString>
#include <atomic>
#include <memory>
#include <optional>

class QThread;

class TEdpLineTransport {
public:
    virtual ~TEdpLineTransport() = default;

    virtual void SetHostAndPort(const QString& host, int port) = 0;
    // Raises EViewerError with the system's reason when no connection comes about within the
    // time-out.
    virtual void Connect(int timeoutMs) = 0;
    virtual bool Connected() const = 0;
    virtual void Disconnect() = 0;
    // Raises EViewerError with the system's reason when the line cannot be written.
    virtual void WriteLine(const QString& line) = 0;
    // The next line without its line end; none when no complete line arrived within the
    // time-out, when cancel was set meanwhile, or when the peer has closed the connection.
    // Raises EViewerError (EdpLineTooLongText) for a line longer than MaxTextLineLength
    // characters, as soon as that many bytes have come without a line end.
    virtual std::optional<QString> ReadLine(int timeoutMs, bool utf8,
                                            const std::atomic<bool>& cancel) = 0;
    // Hands the connection to the thread that uses it next; called by the current user.
    virtual void MoveToThread(QThread* thread) = 0;
};

// The transport over a QTcpSocket used in blocking mode.
std::unique_ptr<TEdpLineTransport> NewEdpTcpTransport();
