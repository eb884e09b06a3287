// The SOAP client against a real HTTP server on the loopback address: the request as it goes
// over the wire, answers and faults read back, and every way a call can fail ending with its
// message, the waits driven by manual timers.

#include "erp/soap/soapClient.h"

#include "support/closedPort.h"
#include "support/gzip.h"
#include "support/logLineCapture.h"
#include "support/loopbackHttpServer.h"
#include "support/manualTimers.h"
#include "support/threadedLoopbackServer.h"

#include <QCoreApplication>
#include <QStringEncoder>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <semaphore>
#include <thread>

namespace {

using HttpAnswer = LoopbackHttpServer::Answer;
using Outcome = TviewerSoapAnswer::Outcome;

TviewerSoapRequest PlanningUpdate(const QUrl& endpoint) {
    TviewerSoapRequest request;
    request.endpoint = endpoint;
    request.soapAction =
        QStringLiteral("urn:microsoft-dynamics-schemas/codeunit/Bookmark:RunAdvPlanningUpdate");
    request.operation = {QStringLiteral("urn:microsoft-dynamics-schemas/codeunit/Bookmark"),
                         QStringLiteral("RunAdvPlanningUpdate"),
                         {{QStringLiteral("companyName"), QStringLiteral("Müller & <Söhne>")}}};
    return request;
}

class SoapClientTest : public testing::Test {
protected:
    // Starts the call, lets the server take it, expires the idle timer when asked and waits for
    // the end.
    TviewerSoapAnswer CallExpiringIdleTimer(const TviewerSoapRequest& request) {
        TviewerSoapAnswer answer;
        bool finished = false;
        QObject::connect(&client, &TviewerSoapClient::Finished,
                         [&](const TviewerSoapAnswer& given) {
                             answer = given;
                             finished = true;
                         });
        client.Start(request);
        server.WaitForRequests(1);
        server.WaitUntilWritten();
        while (!finished) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!finished && client.IsRunning())
                FireArmed(request.idleTimeoutMs);
        }
        return answer;
    }

    // Expires the armed timers of that interval (the one of the total time, say) once the
    // server has written its answer to the request of that number; the call is cancelled when
    // none is armed then, so that a missing bound fails the test instead of hanging it.
    QMetaObject::Connection ExpireOnAnswer(qsizetype request, int interval) {
        return QObject::connect(&server, &LoopbackHttpServer::AnswerWritten, &client, [=, this] {
            if (server.requests.size() != request)
                return;
            if (FireArmed(interval) == 0) {
                ADD_FAILURE() << "no timer of " << interval << " ms armed";
                client.Cancel();
            }
        });
    }

    // Expires the armed timers of that interval; how many.
    int FireArmed(int interval) {
        int fired = 0;
        for (ManualTimers::Timer* timer : timers.Armed())
            if (timer->interval == interval)
                fired += timer->Fire() ? 1 : 0;
        return fired;
    }

    ManualTimers timers;
    LoopbackHttpServer server;
    TviewerSoapClient client;
};

TEST_F(SoapClientTest, PostsTheEnvelopeWithItsActionAndReadsTheResult) {
    server.Script({HttpAnswer::SoapResult(
        "<RunAdvPlanningUpdate_Result xmlns=\"urn:microsoft-dynamics-schemas/codeunit/Bookmark\">"
        "<return_value>true</return_value></RunAdvPlanningUpdate_Result>")});

    const TviewerSoapAnswer answer =
        client.Call(PlanningUpdate(server.Url(QStringLiteral("/WS/Bookmark"))));

    ASSERT_EQ(answer.outcome, Outcome::Answered) << answer.errorText.toStdString();
    EXPECT_EQ(answer.body.element, QStringLiteral("RunAdvPlanningUpdate_Result"));
    EXPECT_EQ(answer.Value(QStringLiteral("return_value")), QStringLiteral("true"));
    EXPECT_EQ(answer.Value(QStringLiteral("missing")), QString());
    EXPECT_TRUE(answer.errorText.isEmpty());

    ASSERT_EQ(server.requests.size(), 1);
    const LoopbackHttpServer::Request& sent = server.requests[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/WS/Bookmark");
    EXPECT_EQ(sent.headers.value("soapaction"),
              "\"urn:microsoft-dynamics-schemas/codeunit/Bookmark:RunAdvPlanningUpdate\"");
    EXPECT_EQ(sent.headers.value("content-type"), "text/xml; charset=utf-8");
    EXPECT_EQ(sent.body.toStdString(),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<soap:Body><RunAdvPlanningUpdate "
                          "xmlns=\"urn:microsoft-dynamics-schemas/codeunit/Bookmark\">"
                          "<companyName>Müller &amp; &lt;Söhne&gt;</companyName>"
                          "</RunAdvPlanningUpdate></soap:Body></soap:Envelope>\n"));
}

TEST(SoapBody, ReadsResultsFaultsAndRefusesWhatIsNoEnvelope) {
    const TviewerSoapBody withHeader = ReadSoapBody(
        "<s:Envelope "
        "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Header><x>1</x></s:Header>"
        "<s:Body><R xmlns=\"urn:a\"><a>1</a><b><c>2</c><d>3</d></b></R></s:Body></s:Envelope>");
    EXPECT_EQ(withHeader.kind, TviewerSoapBody::Kind::Result);
    EXPECT_EQ(withHeader.values, (TviewerSoapValues{{"a", "1"}, {"b", "23"}}));

    const TviewerSoapBody fault = ReadSoapBody(
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
        "<faultcode>s:Client</faultcode><faultstring>Kein "
        "Zugriff</faultstring></s:Fault></s:Body></s:Envelope>");
    EXPECT_EQ(fault.kind, TviewerSoapBody::Kind::Fault);
    EXPECT_EQ(fault.faultCode, QStringLiteral("s:Client"));
    EXPECT_EQ(fault.faultString, QStringLiteral("Kein Zugriff"));

    for (const QByteArray& unreadable :
         {QByteArray("<html>Fehler</html>"),
          QByteArray(
              "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><R><a>1"),
          QByteArray(),
          QByteArray(
              "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"></s:Envelope>")}) {
        const TviewerSoapBody body = ReadSoapBody(unreadable);
        EXPECT_EQ(body.kind, TviewerSoapBody::Kind::Unreadable) << unreadable.constData();
        EXPECT_FALSE(body.readError.isEmpty()) << unreadable.constData();
    }
}

// Answers that end the call at once, each with its outcome and a message that says why.
TEST_F(SoapClientTest, EndsEachFailingAnswerWithItsMessage) {
    const QByteArray result = HttpAnswer::SoapResult("<R><return_value>1</return_value></R>").body;
    struct Case {
        const char* name;
        HttpAnswer answer;
        Outcome outcome;
        const char* message;
    } cases[] = {
        {"SOAP fault",
         HttpAnswer::SoapFault("a:Microsoft.Dynamics.Nav.Types.Exceptions", "Der Bericht fehlt."),
         Outcome::Fault, "meldet einen Fehler: Der Bericht fehlt."},
        {"HTTP 500 without envelope", HttpAnswer::Status(500, "Internal Server Error", "kaputt"),
         Outcome::HttpError, "HTTP-Status 500 (Internal Server Error)"},
        {"HTTP 404", HttpAnswer::Status(404, "Not Found"), Outcome::HttpError,
         "HTTP-Status 404 (Not Found)"},
        {"no envelope", HttpAnswer::Xml("<html/>"), Outcome::Unreadable, "ist nicht lesbar"},
        {"cut after 40 bytes", HttpAnswer::CutAfter(result, 40), Outcome::NetworkError,
         "ist nicht erreichbar"},
        {"cut in the body", HttpAnswer::CutAfter(result, 120), Outcome::NetworkError,
         "ist nicht erreichbar"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        server.Script({test.answer});
        const TviewerSoapAnswer answer =
            client.Call(PlanningUpdate(server.Url(QStringLiteral("/WS"))));
        EXPECT_EQ(answer.outcome, test.outcome);
        EXPECT_TRUE(answer.errorText.contains(QString::fromUtf8(test.message)))
            << answer.errorText.toStdString();
        EXPECT_TRUE(answer.errorText.contains(server.Url(QStringLiteral("/WS")).toString()));
    }
}

TEST_F(SoapClientTest, ARefusedConnectionNamesTheServer) {
    const ClosedPort closed;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/WS").arg(closed.port));
    const TviewerSoapAnswer answer = client.Call(PlanningUpdate(url));
    EXPECT_EQ(answer.outcome, Outcome::NetworkError);
    EXPECT_TRUE(answer.errorText.startsWith(
        QStringLiteral("Der Server http://127.0.0.1:%1/WS ist nicht erreichbar: ")
            .arg(closed.port)))
        << answer.errorText.toStdString();
}

// A server that says nothing, or stops halfway through the body, ends the call once no byte has
// moved for the idle time.
TEST_F(SoapClientTest, AServerThatFallsSilentEndsTheCallAfterTheIdleTime) {
    const QByteArray result = HttpAnswer::SoapResult("<R><return_value>1</return_value></R>").body;
    for (const HttpAnswer& silent :
         {HttpAnswer::NeverAnswer(), HttpAnswer::StallAfterBody(result, 30)}) {
        server.requests.clear();
        server.Script({silent});
        TviewerSoapRequest request = PlanningUpdate(server.Url());
        request.idleTimeoutMs = 20000;
        const TviewerSoapAnswer answer = CallExpiringIdleTimer(request);
        EXPECT_EQ(answer.outcome, Outcome::TimedOut);
        EXPECT_EQ(answer.errorText,
                  QStringLiteral("Der Server %1 hat 20 Sekunden lang nicht geantwortet.")
                      .arg(server.Url().toString()));
    }
}

TEST_F(SoapClientTest, ACancelledCallEndsAtOnceAndTheClientServesTheNextOne) {
    server.Script({HttpAnswer::NeverAnswer(),
                   HttpAnswer::SoapResult("<R><return_value>ok</return_value></R>")});
    TviewerSoapAnswer cancelled;
    QObject::connect(
        &server, &LoopbackHttpServer::RequestArrived, &client, [&] { client.Cancel(); },
        Qt::SingleShotConnection);
    cancelled = client.Call(PlanningUpdate(server.Url()));
    EXPECT_EQ(cancelled.outcome, Outcome::Cancelled);
    EXPECT_EQ(cancelled.errorText,
              QStringLiteral("Der Aufruf von %1 wurde abgebrochen.").arg(server.Url().toString()));
    EXPECT_FALSE(client.IsRunning());

    EXPECT_EQ(client.Call(PlanningUpdate(server.Url())).Value(QStringLiteral("return_value")),
              QStringLiteral("ok"));
}

TEST_F(SoapClientTest, ALargeAnswerSentInPiecesArrivesWholeWithItsProgress) {
    // As many values as the element bound lets pass, in pieces of 16 KB.
    const int count = maxSoapResultElements - 1;
    QByteArray values;
    for (int i = 0; i < count; ++i)
        values += "<v>" + QByteArray::number(i) + "</v>";
    server.Script(
        {HttpAnswer::Streamed(HttpAnswer::SoapResult("<R>" + values + "</R>").body, 16 * 1024)});
    TviewerHttpCall http;
    qint64 received = 0;
    qint64 total = 0;
    QObject::connect(&http, &TviewerHttpCall::Received, [&](qint64 bytes, qint64 of) {
        received = bytes;
        total = of;
    });
    TviewerSoapRequest request = PlanningUpdate(server.Url());
    const TviewerSoapAnswer answer = ReadSoapAnswer(request, http.Run(SoapHttpRequest(request)));
    ASSERT_EQ(answer.outcome, Outcome::Answered) << answer.errorText.toStdString();
    ASSERT_EQ(answer.body.values.size(), count);
    EXPECT_EQ(answer.body.values.last().second, QString::number(count - 1));
    EXPECT_EQ(received, total);
    EXPECT_GT(total, count * 8);
}

// The user and password answer the server's challenge and appear in no message, nor do those
// written into the address.
TEST_F(SoapClientTest, AnswersTheLoginChallengeAndKeepsCredentialsOutOfMessages) {
    server.RequireBasicLogin("nav", "Geheim1");
    server.Script({HttpAnswer::SoapResult("<R><return_value>true</return_value></R>")});
    TviewerSoapRequest request = PlanningUpdate(server.Url(QStringLiteral("/WS")));
    request.user = QStringLiteral("nav");
    request.password = QStringLiteral("Geheim1");
    EXPECT_TRUE(client.Call(request).Ok());
    EXPECT_EQ(server.requests.last().headers.value("authorization"),
              "Basic " + QByteArray("nav:Geheim1").toBase64());

    request.password = QStringLiteral("Falsch2");
    QUrl withUserInfo = request.endpoint;
    withUserInfo.setUserName(QStringLiteral("urluser"));
    withUserInfo.setPassword(QStringLiteral("UrlGeheim3"));
    request.endpoint = withUserInfo;
    const TviewerSoapAnswer refused = client.Call(request);
    EXPECT_EQ(refused.outcome, Outcome::HttpError);
    EXPECT_EQ(refused.httpStatus, 401);
    for (const char* secret : {"Falsch2", "urluser", "UrlGeheim3"})
        EXPECT_FALSE(refused.errorText.contains(QLatin1String(secret)))
            << refused.errorText.toStdString();
    EXPECT_FALSE(server.requests.last()
                     .headers.value("authorization")
                     .contains(QByteArray("urluser").toBase64()));
}

} // namespace

namespace {

// A result nested `depth` elements deep.
QByteArray Nested(int depth) {
    return HttpAnswer::SoapResult("<R>" + QByteArray("<a>").repeated(depth) + "x" +
                                  QByteArray("</a>").repeated(depth) + "</R>")
        .body;
}

} // namespace

// Read without recursion: an answer nested deeper than the services ever answer, in its result
// or in a header, is refused with its reason, whatever its depth; one within the bound (the
// envelope and its body count) is read.
TEST(SoapBody, ADeeplyNestedAnswerIsRefusedWithoutRecursion) {
    const QByteArray deepHeader =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Header>" +
        QByteArray("<h>").repeated(70'000) + QByteArray("</h>").repeated(70'000) +
        "</s:Header><s:Body><R><v>1</v></R></s:Body></s:Envelope>";
    for (const QByteArray& deep : {Nested(30), Nested(70'000), deepHeader}) {
        const TviewerSoapBody body = ReadSoapBody(deep);
        EXPECT_EQ(body.kind, TviewerSoapBody::Kind::Unreadable) << deep.size();
        EXPECT_EQ(body.readError,
                  QStringLiteral("Die Antwort ist tiefer als 32 Ebenen verschachtelt."));
    }
    const TviewerSoapBody withinBound = ReadSoapBody(Nested(29));
    EXPECT_EQ(withinBound.kind, TviewerSoapBody::Kind::Result);
    EXPECT_EQ(withinBound.values, (TviewerSoapValues{{"a", "x"}}));
}

// A server that never stops sending is cut off at the answer's cap whether it sends without
// length or in chunks, and its connection is closed.
TEST_F(SoapClientTest, AnEndlessAnswerEndsAtItsCap) {
    for (const HttpAnswer::Framing framing :
         {HttpAnswer::Framing::ConnectionClose, HttpAnswer::Framing::Chunked}) {
        SCOPED_TRACE(int(framing));
        server.Script({HttpAnswer::Endless(QByteArray(64 * 1024, ' '), framing)});
        TviewerSoapRequest request = PlanningUpdate(server.Url(QStringLiteral("/WS")));
        request.maxAnswerBytes = 1 << 20;
        const TviewerSoapAnswer flooded = client.Call(request);
        EXPECT_EQ(flooded.outcome, Outcome::TooLarge);
        EXPECT_EQ(flooded.errorText,
                  QStringLiteral("Die Antwort des Servers %1 ist größer als 1024 KB und wird "
                                 "nicht angenommen.")
                      .arg(server.Url(QStringLiteral("/WS")).toString()));
        server.WaitUntilAllClosed();
    }
}

// A server that floods the answer while the client is busy gets no further ahead than the
// reply's read buffer and the system's socket buffers: the rest waits on the server's side. So
// the call takes the answer off in pieces no larger than that buffer, also for a POST, however
// far the server could run ahead each time the client was busy.
TEST(HttpCall, AFloodedAnswerWaitsAtTheServerWhileTheClientIsBusy) {
    for (const TviewerHttpRequest::Method method :
         {TviewerHttpRequest::Method::Post, TviewerHttpRequest::Method::Get}) {
        SCOPED_TRACE(int(method));
        ThreadedLoopbackServer server(
            {HttpAnswer::Endless(QByteArray(16 * 1024, ' '), HttpAnswer::Framing::Chunked)});
        TviewerHttpRequest request = SoapHttpRequest(PlanningUpdate(server.Url()));
        request.method = method;
        request.maxAnswerBytes = 2 << 20;
        TviewerHttpCall call;
        qint64 taken = 0;
        qint64 largestPiece = 0;
        QObject::connect(&call, &TviewerHttpCall::Received, [&](qint64 bytes, qint64) {
            largestPiece = std::max(largestPiece, bytes - taken);
            taken = bytes;
            // Busy until the server has sent more than the read buffer holds beyond what was
            // taken. It can also when Qt keeps to the buffer: the sockets' buffers in the system
            // take more than the 16 KB beyond it.
            if (!server.WaitUntilSent(taken + httpReadBufferBytes + 16 * 1024)) {
                ADD_FAILURE() << "the server stopped sending after " << taken << " bytes";
                call.Cancel();
            }
        });
        EXPECT_EQ(call.Run(request).outcome, TviewerHttpAnswer::Outcome::TooLarge);
        EXPECT_LE(largestPiece, httpReadBufferBytes);
        // The piece that went past the cap was no larger either.
        EXPECT_GT(taken, request.maxAnswerBytes - httpReadBufferBytes);
    }
}

// The total time counts from the first request over every redirect and ends the call whatever
// the server does meanwhile: bytes that trickle in (each restarts the idle wait), or redirects
// within the server followed by silence. Its timer is armed once for the call, not again for a
// redirect (a manual timer expires whenever it is fired, so only the count of its starts shows
// that).
TEST_F(SoapClientTest, TheTotalTimeEndsTheCallOverTricklesAndRedirects) {
    const struct {
        const char* name;
        QList<HttpAnswer> answers;
        qsizetype requests; // the one during which the total time runs out
    } cases[] = {
        {"one byte at a time", {HttpAnswer::Drip(QByteArray(10'000, ' '), 5)}, 1},
        {"redirects, then silence",
         {HttpAnswer::Redirect(307, server.Url(QStringLiteral("/WS2"))),
          HttpAnswer::Redirect(302, server.Url(QStringLiteral("/WS3"))), HttpAnswer::NeverAnswer()},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        server.Script(c.answers);
        TviewerSoapRequest request = PlanningUpdate(server.Url(QStringLiteral("/WS")));
        request.idleTimeoutMs = 20'000;
        request.totalTimeoutMs = 180'000;
        const int startsBefore = timers.Starts(180'000);
        const QMetaObject::Connection expiry = ExpireOnAnswer(c.requests, 180'000);
        const TviewerSoapAnswer answer = client.Call(request);
        QObject::disconnect(expiry);
        EXPECT_EQ(timers.Starts(180'000) - startsBefore, 1);
        EXPECT_EQ(answer.outcome, Outcome::TookTooLong);
        EXPECT_EQ(answer.errorText,
                  QStringLiteral("Der Server %1 hat seine Antwort nicht innerhalb von 180 "
                                 "Sekunden vollständig gesendet.")
                      .arg(server.Url(QStringLiteral("/WS")).toString()));
        EXPECT_TRUE(timers.Armed().empty());
    }
}

// A server's text of any length (its fault, its reason phrase, where it redirects to) reaches
// the message cut, marked with its full length.
TEST_F(SoapClientTest, AHugeTextOfTheServerReachesTheMessageCut) {
    // A head line as long as HTTP parsers take one.
    const QByteArray long_(20'000, 'F');
    const QByteArray huge(1'000'000, 'F');
    const auto cut = [](int size) {
        return QString(300, u'F') + QStringLiteral(" … [gekürzt, %1 Zeichen]").arg(size);
    };
    LoopbackHttpServer elsewhere(QHostAddress(QStringLiteral("127.0.0.2")));
    const struct {
        const char* name;
        HttpAnswer answer;
        QString expected;
    } cases[] = {
        {"fault text", HttpAnswer::SoapFault("s:Server", huge),
         QStringLiteral("meldet einen Fehler: ") + cut(huge.size())},
        {"reason phrase", HttpAnswer::Status(503, long_),
         QStringLiteral("(") + cut(long_.size()) + u')'},
        {"redirect", HttpAnswer::Redirect(302, QUrl(elsewhere.Url().toString() + long_)),
         QStringLiteral(" um; einer Umleitung")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Script({c.answer});
        const TviewerSoapAnswer answer = client.Call(PlanningUpdate(server.Url()));
        EXPECT_FALSE(answer.Ok());
        EXPECT_TRUE(answer.errorText.contains(c.expected)) << answer.errorText.toStdString();
        EXPECT_LT(answer.errorText.size(), 1000) << answer.errorText.left(1000).toStdString();
    }
}

// A wide answer within the cap (two million empty elements) is refused once it passes the
// element bound (an answer up to the bound is read whole, see above).
TEST_F(SoapClientTest, AWideAnswerIsRefusedAtItsElementBound) {
    server.Script(
        {HttpAnswer::SoapResult("<R>" + QByteArray("<a/>").repeated(2'000'000) + "</R>")});
    const TviewerSoapAnswer wide = client.Call(PlanningUpdate(server.Url()));
    EXPECT_EQ(wide.outcome, Outcome::Unreadable);
    EXPECT_TRUE(wide.errorText.endsWith(QStringLiteral("Die Antwort hat mehr als 10000 Elemente.")))
        << wide.errorText.toStdString();
}

// A redirect to another host (another loopback address) is reported, not followed: that host
// gets neither the body nor the credentials. One within the same server is followed.
TEST_F(SoapClientTest, ARedirectToAnotherHostIsReportedAndCarriesNothingThere) {
    LoopbackHttpServer elsewhere(QHostAddress(QStringLiteral("127.0.0.2")));
    elsewhere.RequireBasicLogin("nav", "Geheim1");
    elsewhere.Script({HttpAnswer::SoapResult("<R><return_value>true</return_value></R>")});
    TviewerSoapRequest request = PlanningUpdate(server.Url(QStringLiteral("/WS")));
    request.user = QStringLiteral("nav");
    request.password = QStringLiteral("Geheim1");
    for (const int status : {301, 307, 308}) {
        server.Script({HttpAnswer::Redirect(status, elsewhere.Url(QStringLiteral("/WS")))});
        const TviewerSoapAnswer answer = client.Call(request);
        EXPECT_EQ(answer.outcome, Outcome::Redirected) << status;
        EXPECT_EQ(answer.errorText,
                  QStringLiteral("Der Server %1 leitet auf %2 um; einer Umleitung auf einen "
                                 "anderen Server wird nicht gefolgt.")
                      .arg(server.Url(QStringLiteral("/WS")).toString(),
                           elsewhere.Url(QStringLiteral("/WS")).toString()));
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(elsewhere.requests.isEmpty());

    server.requests.clear();
    server.Script({HttpAnswer::Redirect(307, server.Url(QStringLiteral("/WS2"))),
                   HttpAnswer::SoapResult("<R><return_value>ok</return_value></R>")});
    EXPECT_EQ(client.Call(request).Value(QStringLiteral("return_value")), QStringLiteral("ok"));
    ASSERT_GE(server.requests.size(), 2);
    EXPECT_EQ(server.requests.last().path, "/WS2");
    EXPECT_EQ(server.requests.last().body, server.requests[0].body);

    // A chain within the server that never ends is cut after the allowed hops.
    server.Script(QList<HttpAnswer>(httpMaxRedirects + 1,
                                    HttpAnswer::Redirect(307, server.Url(QStringLiteral("/WS")))));
    const TviewerSoapAnswer endless = client.Call(request);
    EXPECT_EQ(endless.errorText, QStringLiteral("Der Server %1 leitet öfter als %2-mal um.")
                                     .arg(server.Url(QStringLiteral("/WS")).toString())
                                     .arg(httpMaxRedirects));
}

// The password goes over plain http as configured, and the log says so once per server.
TEST_F(SoapClientTest, APasswordOverPlainHttpIsLoggedOnceAsUnencrypted) {
    LogLineCapture log;
    server.RequireBasicLogin("nav", "Geheim1");
    server.Script({HttpAnswer::SoapResult("<R><return_value>true</return_value></R>")});
    TviewerSoapRequest request = PlanningUpdate(server.Url(QStringLiteral("/WS")));
    request.user = QStringLiteral("nav");
    request.password = QStringLiteral("Geheim1");
    for (int call = 0; call < 2; ++call) {
        TviewerSoapClient fresh;
        EXPECT_TRUE(fresh.Call(request).Ok());
    }
    EXPECT_EQ(log.lines.filter(QStringLiteral("unverschlüsselt")).size(), 1)
        << log.lines.join('\n').toStdString();
    EXPECT_TRUE(log.HasLine({server.Url(QStringLiteral("/")).host()}));
    EXPECT_FALSE(log.HasLine({QStringLiteral("Geheim1")}));
}

// A cancel request from another thread (the program closing) ends a call that waits on a silent
// server, and one whose answer floods in without cap, and closes its connection.
TEST_F(SoapClientTest, ACancelRequestFromAnotherThreadEndsTheCall) {
    for (const HttpAnswer& hanging :
         {HttpAnswer::NeverAnswer(),
          HttpAnswer::Endless(QByteArray(64 * 1024, ' '), HttpAnswer::Framing::Chunked)}) {
        server.Script({hanging});
        TviewerCallCancel cancel;
        TviewerSoapRequest request = PlanningUpdate(server.Url());
        request.cancel = &cancel;
        request.maxAnswerBytes = 0;
        QObject::connect(
            &server, &LoopbackHttpServer::AnswerWritten, &client,
            [&] { std::thread([&] { cancel.Cancel(); }).join(); }, Qt::SingleShotConnection);
        EXPECT_EQ(client.Call(request).outcome, Outcome::Cancelled);
        server.WaitUntilAllClosed();
        // Once given, the request stops every later call at its start.
        EXPECT_EQ(client.Call(request).outcome, Outcome::Cancelled);
    }
}

namespace {

// " a0=\"\" a1=\"\" ...": that many attributes of distinct names.
QByteArray Attributes(int count, const QByteArray& name = "a") {
    QByteArray attributes;
    for (int i = 0; i < count; ++i)
        attributes += ' ' + name + QByteArray::number(i, 16) + "=\"\"";
    return attributes;
}

QByteArray SoapResultBody(const QByteArray& content) {
    return HttpAnswer::SoapResult(content).body;
}

// The document in UTF-16 with its byte-order mark, as its declaration then says.
QByteArray Utf16WithMark(const QByteArray& utf8) {
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(utf8).replace(QStringLiteral("encoding=\"utf-8\""),
                                                   QStringLiteral("encoding=\"UTF-16\"")));
}

} // namespace

// An answer whose shape would keep the XML reader busy for long (its time grows with the square
// of the attributes of a tag, of the depth, and with the namespaces in force) is refused before
// the reader sees it, also when it comes in another encoding than UTF-8; answers of the shape
// the services send are read, whatever their encoding.
TEST(SoapBody, AnAnswerPastTheShapeOfTheServicesAnswersIsRefusedUnread) {
    const QString tooManyAttributes =
        QStringLiteral("Ein Element der Antwort hat mehr als 64 Attribute.");
    const QByteArray latin1 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><s:Envelope "
        "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><R><v>1\xe4</v></R>"
        "</s:Body></s:Envelope>";
    const struct {
        const char* name;
        QByteArray answer;
        QString refusal; // empty: read, the first value "1" or what `value` says
        QString value = QStringLiteral("1");
    } cases[] = {
        {"65 attributes", SoapResultBody("<R" + Attributes(65) + "/>"), tooManyAttributes},
        {"200,000 attributes", SoapResultBody("<R" + Attributes(200'000) + "/>"),
         tooManyAttributes},
        {"an attribute flood never closed", "<R" + Attributes(200'000), tooManyAttributes},
        {"attributes in UTF-16", Utf16WithMark(SoapResultBody("<R" + Attributes(65) + "/>")),
         tooManyAttributes},
        {"a tag of 8 KB", SoapResultBody("<R a=\"" + QByteArray(8 * 1024, 'x') + "\"/>"),
         QStringLiteral("Ein Element der Antwort ist länger als 8192 Zeichen.")},
        {"65 namespaces in force",
         SoapResultBody("<R" + Attributes(40, "xmlns:p") + "><S" + Attributes(24, "xmlns:q") +
                        "/></R>"),
         QStringLiteral("In der Antwort gelten mehr als 64 Namensräume zugleich.")},
        {"a document type", "<!DOCTYPE R [<!ENTITY e \"x\">]>" + SoapResultBody("<R>&e;</R>"),
         QStringLiteral("Die Antwort enthält eine Dokumenttypdefinition.")},
        {"64 attributes", SoapResultBody("<R" + Attributes(64) + "><v>1</v></R>"), {}},
        {"a namespace declared on each of many elements",
         SoapResultBody("<R><v xmlns=\"urn:x\">1</v>" +
                        QByteArray("<w xmlns=\"urn:x\"/>").repeated(5000) + "</R>"),
         {}},
        {"\">\" in a value", SoapResultBody("<R a=\"1 > 0\" b='\"'><v>1</v></R>"), {}},
        {"comments, CDATA and instructions",
         SoapResultBody("<!-- <R a0=\"\"> --><R><?pi <x> ?><v><![CDATA[1]]></v></R>"),
         {}},
        {"UTF-16", Utf16WithMark(SoapResultBody("<R><v>1</v></R>")), {}},
        {"ISO-8859-1", latin1, {}, QStringLiteral("1ä")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TviewerSoapBody body = ReadSoapBody(c.answer);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(body.kind, TviewerSoapBody::Kind::Unreadable);
            EXPECT_EQ(body.readError, c.refusal);
            continue;
        }
        ASSERT_EQ(body.kind, TviewerSoapBody::Kind::Result) << body.readError.toStdString();
        EXPECT_EQ(body.values.first().second, c.value);
    }
}

// The call against a server that floods one element with attributes ends at once with the
// reason (read, it would take the reader seconds; a megabyte of them, minutes).
TEST_F(SoapClientTest, AnAttributeFloodEndsTheCallUnread) {
    server.Script({HttpAnswer::SoapResult("<R" + Attributes(20'000) + "/>")});
    const TviewerSoapAnswer answer = client.Call(PlanningUpdate(server.Url()));
    EXPECT_EQ(answer.outcome, Outcome::Unreadable);
    EXPECT_EQ(answer.errorText,
              QStringLiteral("Die Antwort des Web-Service %1 ist nicht lesbar: Ein Element der "
                             "Antwort hat mehr als 64 Attribute.")
                  .arg(server.Url().toString()));
}

// The reader's own error may quote the answer at length; it reaches the message cut.
TEST(SoapBody, TheReadersErrorReachesTheMessageCut) {
    const QByteArray prefix(4000, 'p');
    const TviewerSoapBody body = ReadSoapBody(SoapResultBody("<" + prefix + ":R/>"));
    EXPECT_EQ(body.kind, TviewerSoapBody::Kind::Unreadable);
    EXPECT_LT(body.readError.size(), 400) << body.readError.toStdString();
    EXPECT_TRUE(body.readError.endsWith(QStringLiteral(" Zeichen]")))
        << body.readError.toStdString();
}

// A cancel given while a long answer is read (as the program gives it when it closes) ends the
// reading at its next step: the reading asks after every token, and the cancel comes from
// another thread while the reading stands still in the middle of the answer.
TEST(SoapBody, ACancelWhileALongAnswerIsReadEndsTheReading) {
    const QByteArray answer =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Header>" +
        QByteArray("<h/>").repeated(100'000) +
        "</s:Header><s:Body><R><v>1</v></R></s:Body></s:Envelope>";
    constexpr int midway = 1000; // questions: past the shape's check, in the reader's steps
    std::atomic<bool> cancel = false;
    int asked = 0;
    std::binary_semaphore atMidway{0};
    std::binary_semaphore cancelGiven{0};
    const TviewerReadCancelled cancelled = [&] {
        if (++asked == midway) {
            atMidway.release();
            cancelGiven.acquire();
        }
        return cancel.load();
    };
    TviewerSoapBody body;
    std::thread reading([&] {
        body = ReadSoapBody(answer, cancelled);
        if (asked < midway) // a reading that never asked so often ends the test too
            atMidway.release();
    });
    atMidway.acquire();
    cancel = true;
    cancelGiven.release();
    reading.join();
    EXPECT_EQ(body.kind, TviewerSoapBody::Kind::Cancelled);
    EXPECT_EQ(asked, midway);

    EXPECT_EQ(ReadSoapBody(answer).values, (TviewerSoapValues{{"v", "1"}}));
}

// One call at a time: a call asked for while one is under way (by a window's event during the
// wait), while the first waits for its answer and while it reads it, ends at once, refused, and
// reaches no server; the first ends as it would have, and the client serves the next call.
TEST_F(SoapClientTest, ACallWhileOneIsUnderWayIsRefused) {
    server.Script({HttpAnswer::SoapResult("<R><return_value>1</return_value>" +
                                          QByteArray("<x>2</x>").repeated(9000) + "</R>")});
    const QUrl second = server.Url(QStringLiteral("/second"));
    QStringList refusals;
    QTimer windowEvents;
    windowEvents.setInterval(0);
    QObject::connect(&windowEvents, &QTimer::timeout, [&] {
        if (!client.IsRunning()) // the first call has just ended
            return;
        refusals << client.Call(PlanningUpdate(second)).errorText;
        EXPECT_FALSE(client.Start(PlanningUpdate(second)));
    });
    windowEvents.start();
    const TviewerSoapAnswer first = client.Call(PlanningUpdate(server.Url()));
    windowEvents.stop();
    EXPECT_EQ(first.Value(QStringLiteral("return_value")), QStringLiteral("1"));
    ASSERT_FALSE(refusals.isEmpty());
    for (const QString& refusal : refusals)
        EXPECT_EQ(refusal, QStringLiteral("Ein Aufruf des Web-Service %1 läuft noch; ein "
                                          "weiterer wird nicht gestartet.")
                               .arg(second.toString()));
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(client.Call(PlanningUpdate(second)).Ok());
}

// Every request offers gzip and deflate, and the call inflates what comes itself, counting it
// against the cap as it inflates: an answer that inflates past the cap ends as soon as it passes
// it, with the cap's message, whether it comes whole or without end; one within the cap is read,
// and one whose compression cannot be undone ends with that reason. The wait for bytes is the
// real one here, a fail-safe only: none of these answers leaves the client waiting.
TEST(HttpCall, ACompressedAnswerIsCountedAsItInflates) {
    LoopbackHttpServer server;
    const QByteArray envelope = SoapResultBody("<R><return_value>1</return_value></R>");
    const auto compressed = [](HttpAnswer answer, const QByteArray& encoding = "gzip") {
        answer.headers.append({"Content-Encoding", encoding});
        return answer;
    };
    const QByteArray megabyteOfZeros(1 << 20, '\0');
    const QString tooLarge = QStringLiteral("Die Antwort des Servers %1 ist größer als 8192 KB "
                                            "und wird nicht angenommen.")
                                 .arg(server.Url().toString());
    const QString unpackable =
        QStringLiteral("Die Antwort des Servers %1 ist komprimiert und kann nicht entpackt werden.")
            .arg(server.Url().toString());
    const struct {
        const char* name;
        HttpAnswer answer;
        TviewerHttpAnswer::Outcome outcome;
        QString message; // empty: read whole
    } cases[] = {
        {"64 MB in 64 KB", compressed(HttpAnswer::Xml(Gzip(megabyteOfZeros, 64))),
         TviewerHttpAnswer::Outcome::TooLarge, tooLarge},
        {"without end",
         compressed(HttpAnswer::Endless(Gzip(megabyteOfZeros), HttpAnswer::Framing::Chunked)),
         TviewerHttpAnswer::Outcome::TooLarge, tooLarge},
        {"within the cap",
         compressed(HttpAnswer::Xml(Gzip(envelope))),
         TviewerHttpAnswer::Outcome::Answered,
         {}},
        {"deflate",
         compressed(HttpAnswer::Xml(qCompress(envelope).mid(4)), "deflate"),
         TviewerHttpAnswer::Outcome::Answered,
         {}},
        {"broken", compressed(HttpAnswer::Xml(QByteArray("\x1f\x8b") + "no deflate stream")),
         TviewerHttpAnswer::Outcome::NetworkError, unpackable},
        {"cut inside its stream", compressed(HttpAnswer::Xml(Gzip(envelope).left(40))),
         TviewerHttpAnswer::Outcome::NetworkError, unpackable},
        {"an encoding not offered", compressed(HttpAnswer::Xml(envelope), "br"),
         TviewerHttpAnswer::Outcome::NetworkError, unpackable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        server.Script({c.answer});
        TviewerHttpRequest request = SoapHttpRequest(PlanningUpdate(server.Url()));
        request.idleTimeoutMs = 60'000;
        TviewerHttpCall call;
        const TviewerHttpAnswer answer = call.Run(request);
        EXPECT_EQ(answer.outcome, c.outcome) << answer.errorText.toStdString();
        EXPECT_EQ(answer.errorText, c.message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(answer.body, envelope);
        }
        ASSERT_EQ(server.requests.size(), 1);
        EXPECT_EQ(server.requests[0].headers.value("accept-encoding"), "gzip, deflate");
    }
}
