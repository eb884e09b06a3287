/*
 * Accepts connections, gathers the bytes of each in a buffer of its own and, once a request is
 * whole, records it and answers it with a 401 or the next scripted answer. The behaviour and
 * framing of that answer choose how it goes out: in one write, cut off, piece by piece on
 * bytesWritten, or byte by byte on a timer. The server starts no thread, so it gets on only while
 * the event loop runs. The waiting methods run that loop themselves and look at requests, written_
 * and open_, each of which changes just before its signal is emitted.
 */
#include "support/loopbackHttpServer.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QByteArray headEnd = "\r\n\r\n";

// The request in `buffer` once it is whole; it is then taken off the buffer.
bool TakeRequest(QByteArray& buffer, LoopbackHttpServer::Request& request) {
    const qsizetype end = buffer.indexOf(headEnd);
    if (end < 0)
        return false;
    // Splitting at the line feed leaves a carriage return at the end of a line; the trimming below
    // removes it.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // With 80 bytes before the blank line and a Content-Length of 20, the request is whole at 80 +
    // 4 + 20 = 104 bytes. Until then the buffer stays untouched and is parsed afresh when more
    // arrives.
    if (buffer.size() < end + headEnd.size() + length)
        return false;
    request.body = buffer.mid(end + headEnd.size(), length);
    buffer.remove(0, end + headEnd.size() + length);
    return true;
}

QByteArray Head(const LoopbackHttpServer::Answer& answer) {
    using Framing = LoopbackHttpServer::Answer::Framing;
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason + "\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    switch (answer.framing) {
    case Framing::Length:
        // The length is that of the full body even when the behaviour sends less, so the client
        // can tell that bytes are missing. headEnd first ends this header line, then adds the
        // blank one.
        return head + "Content-Length: " + QByteArray::number(answer.body.size()) + headEnd;
    case Framing::Chunked:
        return head + "Transfer-Encoding: chunked" + headEnd;
    case Framing::ConnectionClose:
        return head + "Connection: close" + headEnd;
    }
    return head;
}

// The body as it goes on the wire: chunked in one chunk and the last one, or as it is.
QByteArray Framed(const LoopbackHttpServer::Answer& answer) {
    if (answer.framing != LoopbackHttpServer::Answer::Framing::Chunked)
        return answer.body;
    // Chunk sizes are hexadecimal: a body of 26 bytes goes out after the line "1a", and the chunk
    // of size 0 ends it.
    return QByteArray::number(answer.body.size(), 16) + "\r\n" + answer.body + "\r\n0\r\n\r\n";
}

QByteArray Envelope(const QByteArray& bodyContent) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body>" +
           bodyContent + "</soap:Body></soap:Envelope>";
}

// Runs the event loop until `done` holds, looking again whenever `signal` is emitted.
template <class Signal>
void Await(LoopbackHttpServer& server, Signal signal, const std::function<bool()>& done) {
    QEventLoop loop;
    QObject::connect(&server, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    // The condition may hold already, and then no further signal need come to end the loop; so it
    // is checked before the loop starts.
    if (!done())
        loop.exec();
}

} // namespace

using Answer = LoopbackHttpServer::Answer;

Answer Answer::Status(int status, const QByteArray& reason, const QByteArray& body) {
    Answer answer;
    answer.status = status;
    answer.reason = reason;
    answer.body = body;
    return answer;
}

Answer Answer::Xml(const QByteArray& body, int status) {
    Answer answer = Status(status, status == 200 ? "OK" : "Internal Server Error", body);
    answer.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    return answer;
}

Answer Answer::SoapResult(const QByteArray& bodyContent) {
    return Xml(Envelope(bodyContent));
}

Answer Answer::SoapFault(const QByteArray& code, const QByteArray& text) {
    return Xml(Envelope("<soap:Fault><faultcode>" + code + "</faultcode><faultstring>" + text +
                        "</faultstring></soap:Fault>"),
               500);
}

Answer Answer::NeverAnswer() {
    Answer answer;
    answer.behaviour = Behaviour::Never;
    return answer;
}

Answer Answer::StallAfterBody(const QByteArray& body, qsizetype sentBytes) {
    Answer answer = Status(200, "OK", body);
    answer.behaviour = Behaviour::StallAfter;
    answer.bytes = sentBytes;
    return answer;
}

Answer Answer::CutAfter(const QByteArray& body, qsizetype sentBytes) {
    Answer answer = Status(200, "OK", body);
    answer.behaviour = Behaviour::CutAfter;
    answer.bytes = sentBytes;
    return answer;
}

// The behaviour stays Whole; a chunkSize above 0 alone makes Send take the way of pieces.
Answer Answer::Streamed(const QByteArray& body, qsizetype chunkSize) {
    Answer answer = Status(200, "OK", body);
    answer.chunkSize = chunkSize;
    return answer;
}

Answer Answer::Drip(const QByteArray& body, int milliseconds) {
    Answer answer = Status(200, "OK", body);
    answer.behaviour = Behaviour::Drip;
    answer.dripMilliseconds = milliseconds;
    return answer;
}

Answer Answer::Endless(const QByteArray& piece, Framing framing) {
    Answer answer = Status(200, "OK", piece);
    answer.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    answer.behaviour = Behaviour::Endless;
    answer.framing = framing;
    return answer;
}

Answer Answer::Redirect(int status, const QUrl& location) {
    Answer answer = Status(status, "Redirect");
    answer.headers = {{"Location", location.toEncoded()}};
    return answer;
}

LoopbackHttpServer::LoopbackHttpServer(const QHostAddress& address) {
    // Port 0 lets the system pick a free port, which Url() then reports. A failure to listen is
    // recorded as a test failure, but the constructor carries on.
    EXPECT_TRUE(server_.listen(address, 0)) << server_.errorString().toStdString();
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::Accept);
}

// The connections go with the server; none may report back to a half-destroyed object.
LoopbackHttpServer::~LoopbackHttpServer() {
    // The sockets are children of server_, which is destroyed after pending_; their destroyed
    // signal would otherwise reach the handler from Accept when the map is gone.
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>())
        socket->disconnect(this);
}

QUrl LoopbackHttpServer::Url(const QString& path) const {
    return QUrl(QStringLiteral("http://%1:%2%3")
                    .arg(server_.serverAddress().toString())
                    .arg(server_.serverPort())
                    .arg(path));
}

void LoopbackHttpServer::Script(QList<Answer> answers) {
    // Only the position in the script starts over. written_ and requests run on together, since
    // WaitUntilWritten compares them.
    script_ = std::move(answers);
    answered_ = 0;
}

void LoopbackHttpServer::RequireBasicLogin(const QByteArray& user, const QByteArray& password) {
    // Never empty, even for an empty user and password, because the colon is encoded too; so the
    // login is asked from here on.
    login_ = (user + ':' + password).toBase64();
}

void LoopbackHttpServer::WaitForRequests(qsizetype count) {
    Await(*this, &LoopbackHttpServer::RequestArrived, [&] { return requests.size() >= count; });
}

void LoopbackHttpServer::WaitUntilWritten() {
    Await(*this, &LoopbackHttpServer::AnswerWritten, [&] { return written_ >= requests.size(); });
}

void LoopbackHttpServer::WaitUntilAllClosed() {
    Await(*this, &LoopbackHttpServer::ConnectionClosed, [&] { return open_ == 0; });
}

void LoopbackHttpServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++open_;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, &LoopbackHttpServer::BytesWritten);
        // An answer cut short closes the socket while its request is still being read.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The socket is already being destroyed here, so the pointer serves only as the key of its
        // buffer. open_ thus counts a connection until its socket object is gone, not just until
        // it disconnects.
        connect(socket, &QObject::destroyed, this, [this, socket] {
            pending_.remove(socket);
            --open_;
            Q_EMIT ConnectionClosed();
        });
    }
}

void LoopbackHttpServer::Read(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    Request request;
    // One read may bring part of a request or several at once; what is not yet whole waits in the
    // buffer for the next readyRead.
    while (TakeRequest(buffer, request)) {
        requests.append(request);
        // Emitted before the answer is chosen, so a directly connected slot can still set the
        // script for this very request.
        Q_EMIT RequestArrived();
        Respond(socket, request);
    }
}

bool LoopbackHttpServer::LoggedIn(const Request& request) const {
    return login_.isEmpty() || request.headers.value("authorization") == "Basic " + login_;
}

void LoopbackHttpServer::Respond(QTcpSocket* socket, const Request& request) {
    if (!LoggedIn(request)) {
        Answer refused = Answer::Status(401, "Unauthorized");
        refused.headers = {{"WWW-Authenticate", "Basic realm=\"loopback\""}};
        // A refused request uses up no scripted answer: the client's second try with credentials
        // gets the one it would have got at first.
        Send(socket, refused);
        return;
    }
    Send(socket, NextAnswer());
}

Answer LoopbackHttpServer::NextAnswer() {
    if (script_.isEmpty())
        return Answer::Status(404, "Not Found");
    // The index grows past the end of the script and the default steps in: with two answers, the
    // third request asks for index 2 and gets the last one again.
    return script_.value(answered_++, script_.last());
}

void LoopbackHttpServer::Written() {
    ++written_;
    Q_EMIT AnswerWritten();
}

void LoopbackHttpServer::Send(QTcpSocket* socket, const Answer& answer) {
    const QByteArray head = Head(answer);
    const bool closes = answer.framing == Answer::Framing::ConnectionClose;
    switch (answer.behaviour) {
    case Answer::Behaviour::Never:
        // Nothing is sent, yet the answer counts as written; otherwise WaitUntilWritten would wait
        // for it forever.
        return Written();
    case Answer::Behaviour::StallAfter:
        socket->write(head + answer.body.left(answer.bytes));
        socket->flush();
        return Written();
    case Answer::Behaviour::CutAfter:
        // The cut counts from the start of the head, unless the connection's close marks the end
        // of the body: with a head of 90 bytes and bytes = 10, 10 bytes go out in the first case
        // and 100 in the second.
        socket->write(
            (head + Framed(answer)).left(closes ? head.size() + answer.bytes : answer.bytes));
        socket->flush();
        // Closes only after the bytes still waiting in the socket have been written.
        socket->disconnectFromHost();
        return Written();
    case Answer::Behaviour::Drip:
        socket->write(head);
        return SendDrip(socket, answer);
    case Answer::Behaviour::Endless:
    case Answer::Behaviour::Whole:
        break;
    }
    if (answer.chunkSize <= 0 && answer.behaviour == Answer::Behaviour::Whole) {
        socket->write(head + Framed(answer));
        if (closes)
            socket->disconnectFromHost();
        return Written();
    }
    socket->write(head);
    SendInPieces(socket, answer);
}

// One piece per write, the next once the previous has left, so the client reads it in parts;
// an endless answer starts over at the end of its body until the client closes.
void LoopbackHttpServer::SendInPieces(QTcpSocket* socket, const Answer& answer) {
    const bool endless = answer.behaviour == Answer::Behaviour::Endless;
    const bool closes = answer.framing == Answer::Framing::ConnectionClose;
    // An endless chunked body repeats one chunk, never the last one.
    const bool chunked = answer.framing == Answer::Framing::Chunked;
    const QByteArray data =
        !endless  ? Framed(answer)
        : chunked ? QByteArray::number(answer.body.size(), 16) + "\r\n" + answer.body + "\r\n"
                  : answer.body;
    const qsizetype piece = answer.chunkSize > 0 ? answer.chunkSize : data.size();
    // Shared, because the position and the connection must outlive this call and be the same for
    // each copy of the lambda.
    auto sent = std::make_shared<qsizetype>(0);
    auto next = std::make_shared<QMetaObject::Connection>();
    const auto sendPiece = [this, socket, data, piece, endless, closes, sent, next] {
        if (endless && *sent >= data.size())
            *sent = 0;
        // With 10 bytes of data and pieces of 4, the writes carry 4, 4 and 2 bytes; the call after
        // the third has left finds the position at 12 and finishes. Disconnecting keeps this
        // handler from reacting to later answers on the same connection.
        if (*sent >= data.size()) {
            QObject::disconnect(*next);
            if (closes)
                socket->disconnectFromHost();
            Written();
            return;
        }
        socket->write(data.mid(*sent, piece));
        *sent += piece;
    };
    *next = connect(socket, &QTcpSocket::bytesWritten, this, [socket, sendPiece] {
        // bytesWritten may report only part of a piece; the next one waits until the socket holds
        // nothing more, so pieces do not pile up in memory.
        if (socket->bytesToWrite() == 0)
            sendPiece();
    });
    // An endless answer never reaches the end that reports it written, so it is counted at its
    // start.
    if (endless)
        Written();
    sendPiece();
}

void LoopbackHttpServer::SendDrip(QTcpSocket* socket, const Answer& answer) {
    // As a child of the socket the timer ends with the connection, even in the middle of the body.
    auto timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, answer, sent] {
        // The first byte leaves after one pause, not at once: 5 bytes at 100 ms go out from 100 to
        // 500 ms, and the sixth tick stops the timer.
        if (*sent >= answer.body.size()) {
            timer->stop();
            return;
        }
        socket->write(answer.body.mid((*sent)++, 1));
    });
    timer->start(answer.dripMilliseconds);
    // Counted as soon as the dripping starts, so WaitUntilWritten does not wait for the whole
    // body.
    Written();
}
