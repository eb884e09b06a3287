/*
 * Turns a SOAP operation into an HTTP POST and the HTTP answer back into a result, a fault or a
 * failure text. Start hands the request to http_, whose Finished signal leads to Read; that parses
 * the answer on a thread of its own, and Deliver collects it and emits Finished. Call wraps the
 * same path in a local event loop. read_ passes from the reader thread to the client's thread only
 * after a wait on that thread.
 */
#include "erp/soap/soapClient.h"

#include "foundation/text/translate.h"

#include <QThread>
#include <utility>

namespace {

using Outcome = TviewerSoapAnswer::Outcome;

// The SOAP outcomes begin with the HTTP ones, in the same order.
Outcome FromHttp(TviewerHttpAnswer::Outcome outcome) {
    // The cast keeps the number, so both enums must list the shared outcomes in the same order;
    // the check compares the last of them, 7 on both sides.
    static_assert(int(Outcome::Cancelled) == int(TviewerHttpAnswer::Outcome::Cancelled));
    return Outcome(int(outcome));
}

// SOAP 1.1 sends a fault with status 500, so that body is parsed too; a 404, say, keeps its HTTP
// error.
bool MayCarryEnvelope(const TviewerHttpAnswer& http) {
    return http.outcome == TviewerHttpAnswer::Outcome::Answered ||
           (http.outcome == TviewerHttpAnswer::Outcome::HttpError && http.status == 500);
}

} // namespace

// Of several elements with the same name the first one counts.
QString TviewerSoapAnswer::Value(const QString& name) const {
    for (const auto& [element, text] : body.values)
        if (element == name)
            return text;
    return {};
}

TviewerHttpRequest SoapHttpRequest(const TviewerSoapRequest& request) {
    TviewerHttpRequest http;
    http.url = request.endpoint;
    http.method = TviewerHttpRequest::Method::Post;
    http.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                    {"SOAPAction", '"' + request.soapAction.toUtf8() + '"'}};
    http.body = BuildSoapEnvelope(request.operation);
    http.user = request.user;
    http.password = request.password;
    http.idleTimeoutMs = request.idleTimeoutMs;
    http.totalTimeoutMs = request.totalTimeoutMs;
    http.maxAnswerBytes = request.maxAnswerBytes;
    http.cancel = request.cancel;
    return http;
}

TviewerSoapAnswer ReadSoapAnswer(const TviewerSoapRequest& request, const TviewerHttpAnswer& http,
                                 const TviewerReadCancelled& cancelled) {
    TviewerSoapAnswer answer;
    answer.httpStatus = http.status;
    answer.outcome = FromHttp(http.outcome);
    answer.errorText = http.errorText;
    if (!MayCarryEnvelope(http))
        return answer;
    answer.body = ReadSoapBody(http.body, cancelled);
    const QString url = ShownUrl(request.endpoint);
    switch (answer.body.kind) {
    case TviewerSoapBody::Kind::Result:
        // A result that came with status 500 stays an HttpError and keeps its text, though the
        // body is filled.
        if (answer.outcome == Outcome::Answered)
            answer.errorText.clear();
        break;
    case TviewerSoapBody::Kind::Fault:
        answer.outcome = Outcome::Fault;
        answer.errorText = Translate(QStringLiteral("Der Web-Service %1 meldet einen Fehler: %2"))
                               .arg(url, answer.body.faultString);
        break;
    case TviewerSoapBody::Kind::Unreadable:
        // With status 500 an unreadable body, such as an HTML error page, leaves the HTTP error as
        // the more useful message.
        if (answer.outcome == Outcome::Answered) {
            answer.outcome = Outcome::Unreadable;
            answer.errorText =
                Translate(QStringLiteral("Die Antwort des Web-Service %1 ist nicht lesbar: %2"))
                    .arg(url, answer.body.readError);
        }
        break;
    case TviewerSoapBody::Kind::Cancelled:
        answer.outcome = Outcome::Cancelled;
        answer.errorText = CancelledCallText(request.endpoint);
        break;
    }
    return answer;
}

TviewerSoapClient::TviewerSoapClient(QObject* parent) : QObject(parent) {
    connect(&http_, &TviewerHttpCall::Finished, this, &TviewerSoapClient::Read);
}

TviewerSoapClient::~TviewerSoapClient() {
    if (!reader_)
        return;
    // The reader's function uses members of this object, so the thread must have ended before they
    // go; disconnecting first keeps Deliver from being called.
    reader_->disconnect(this);
    readCancelled_ = true;
    reader_->wait();
    delete reader_;
}

void TviewerSoapClient::Read(const TviewerHttpAnswer& http) {
    // The request and answer are captured by value, as the thread outlives this call; the
    // request's cancel object is only pointed to and must live until the reading ends.
    reader_ = QThread::create([this, request = request_, http] {
        read_ = ReadSoapAnswer(request, http, [this, cancel = request.cancel] {
            return readCancelled_ || (cancel && cancel->IsCancelled());
        });
    });
    connect(reader_, &QThread::finished, this, &TviewerSoapClient::Deliver);
    reader_->start();
}

// finished comes just before the reader's thread ends: the wait is for its last steps only.
void TviewerSoapClient::Deliver() {
    reader_->wait();
    // reader_ is cleared before the signal, so that a slot of Finished can already start the next
    // call.
    delete std::exchange(reader_, nullptr);
    Q_EMIT Finished(std::exchange(read_, {}));
}

bool TviewerSoapClient::Start(const TviewerSoapRequest& request) {
    if (IsRunning())
        return false;
    request_ = request;
    // A Cancel leaves the flag set, even one given while idle; without this reset the next answer
    // would be read as cancelled.
    readCancelled_ = false;
    http_.Start(SoapHttpRequest(request));
    return true;
}

TviewerSoapAnswer TviewerSoapClient::Call(const TviewerSoapRequest& request) {
    // Without this check Start would return false and the wait could end with the other call's
    // answer.
    if (IsRunning()) {
        TviewerSoapAnswer refused;
        refused.outcome = Outcome::Cancelled;
        refused.errorText = Translate(QStringLiteral("Ein Aufruf des Web-Service %1 läuft noch; "
                                                     "ein weiterer wird nicht gestartet."))
                                .arg(ShownUrl(request.endpoint));
        return refused;
    }
    return WaitForAnswer(*this, &TviewerSoapClient::Finished, [&] { Start(request); });
}

// Covers both phases: the flag ends a reading at its next check, and http_ ignores the cancel when
// no exchange runs.
void TviewerSoapClient::Cancel() {
    readCancelled_ = true;
    http_.Cancel();
}
