#pragma once
// An HTTP/1.1 server on the loopback address for tests of web clients: it answers each request
// with the next scripted answer (the last one again when the script runs out) and records what
// it got. Answers can misbehave the ways real servers do: never answer, send part of the body
// and stall, cut the connection after some bytes, stream a large body in pieces, drip it a byte
// at a time, send without end, leave out the length or redirect elsewhere.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        enum class Behaviour { Whole, Never, StallAfter, CutAfter, Drip, Endless };
        enum class Framing { Length, Chunked, ConnectionClose };
        int status = 200;
        QByteArray reason = "OK";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        Behaviour behaviour = Behaviour::Whole;
        qsizetype bytes = 0;      // of the body for StallAfter, of the whole answer for CutAfter
        qsizetype chunkSize = 0;  // > 0: the body goes out in pieces of this size, one per write
        int dripMilliseconds = 0; // Drip: the pause between two bytes
        // How the end of the body is told; ConnectionClose closes after the body (or the
        // part of it that CutAfter sends).
        Framing framing = Framing::Length;

        static Answer Status(int status, const QByteArray& reason, const QByteArray& body = {});
        static Answer Xml(const QByteArray& body, int status = 200);
        // A SOAP 1.1 envelope around `bodyContent`; a fault comes with status 500.
        static Answer SoapResult(const QByteArray& bodyContent);
        static Answer SoapFault(const QByteArray& code, const QByteArray& text);
        static Answer NeverAnswer();
        static Answer StallAfterBody(const QByteArray& body, qsizetype sentBytes);
        static Answer CutAfter(const QByteArray& body, qsizetype sentBytes);
        static Answer Streamed(const QByteArray& body, qsizetype chunkSize);
        // One byte of the body at a time, each after the pause.
        static Answer Drip(const QByteArray& body, int milliseconds);
        // The body again and again until the client closes: without length, or (Chunked) as
        // one chunk after another.
        static Answer Endless(const QByteArray& piece, Framing framing = Framing::ConnectionClose);
        static Answer Redirect(int status, const QUrl& location);
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    // address: another loopback address (127.0.0.2) serves as another host.
    explicit LoopbackHttpServer(const QHostAddress& address = QHostAddress::LocalHost);
    ~LoopbackHttpServer() override;

    QUrl Url(const QString& path = QStringLiteral("/")) const;
    void Script(QList<Answer> answers);
    // Answers 401 with a Basic challenge unless the request carries these credentials.
    void RequireBasicLogin(const QByteArray& user, const QByteArray& password);
    // Runs the event loop until `count` requests have arrived.
    void WaitForRequests(qsizetype count);
    // Runs the event loop until the answer of the latest request has been written as far as its
    // behaviour lets it (a stalled answer: up to the stall).
    void WaitUntilWritten();
    // Runs the event loop until the client has closed every connection it opened.
    void WaitUntilAllClosed();

    QList<Request> requests;

Q_SIGNALS:
    void RequestArrived();
    void AnswerWritten();
    void ConnectionClosed();
    // Bytes of an answer have left for the system.
    void BytesWritten(qint64 bytes);

private:
    void Accept();
    void Read(QTcpSocket* socket);
    void Respond(QTcpSocket* socket, const Request& request);
    void Send(QTcpSocket* socket, const Answer& answer);
    void SendInPieces(QTcpSocket* socket, const Answer& answer);
    void SendDrip(QTcpSocket* socket, const Answer& answer);
    void Written();
    Answer NextAnswer();
    bool LoggedIn(const Request& request) const;

    QTcpServer server_;
    QList<Answer> script_;
    qsizetype answered_ = 0;
    qsizetype written_ = 0;
    qsizetype open_ = 0; // connections not yet closed
    QByteArray login_;   // "user:password" in Base64; empty: no login asked
    QMap<QTcpSocket*, QByteArray> pending_;
};
