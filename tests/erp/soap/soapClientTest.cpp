// The SOAP client against a real HTTP server on the loopback address: the request as it goes
// over the wire, answers and faults read back, and every way a call can fail ending with its
// message, the waits driven by manual timers.

#include "erp/soap/soapClient.h"

#include "support/closedPort.h"
#include "support/loopbackHttpServer.h"
#include "support/manualTimers.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using Answer = LoopbackHttpServer::Answer;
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
                timers.FireArmed();
        }
        return answer;
    }

    ManualTimers timers;
    LoopbackHttpServer server;
    TviewerSoapClient client;
};

TEST_F(SoapClientTest, PostsTheEnvelopeWithItsActionAndReadsTheResult) {
    server.Script({Answer::SoapResult(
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
    const QByteArray result = Answer::SoapResult("<R><return_value>1</return_value></R>").body;
    struct Case {
        const char* name;
        Answer answer;
        Outcome outcome;
        const char* message;
    } cases[] = {
        {"SOAP fault",
         Answer::SoapFault("a:Microsoft.Dynamics.Nav.Types.Exceptions", "Der Bericht fehlt."),
         Outcome::Fault, "meldet einen Fehler: Der Bericht fehlt."},
        {"HTTP 500 without envelope", Answer::Status(500, "Internal Server Error", "kaputt"),
         Outcome::HttpError, "HTTP-Status 500 (Internal Server Error)"},
        {"HTTP 404", Answer::Status(404, "Not Found"), Outcome::HttpError,
         "HTTP-Status 404 (Not Found)"},
        {"no envelope", Answer::Xml("<html/>"), Outcome::Unreadable, "ist nicht lesbar"},
        {"cut after 40 bytes", Answer::CutAfter(result, 40), Outcome::NetworkError,
         "ist nicht erreichbar"},
        {"cut in the body", Answer::CutAfter(result, 120), Outcome::NetworkError,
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
    const QByteArray result = Answer::SoapResult("<R><return_value>1</return_value></R>").body;
    for (const Answer& silent : {Answer::NeverAnswer(), Answer::StallAfterBody(result, 30)}) {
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
    server.Script(
        {Answer::NeverAnswer(), Answer::SoapResult("<R><return_value>ok</return_value></R>")});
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
    QByteArray values;
    for (int i = 0; i < 40000; ++i)
        values += "<v>" + QByteArray::number(i) + "</v>";
    server.Script({Answer::Streamed(Answer::SoapResult("<R>" + values + "</R>").body, 64 * 1024)});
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
    ASSERT_EQ(answer.body.values.size(), 40000);
    EXPECT_EQ(answer.body.values.last().second, QStringLiteral("39999"));
    EXPECT_EQ(received, total);
    EXPECT_GT(total, 40000 * 8);
}

// The user and password answer the server's challenge and appear in no message, nor do those
// written into the address.
TEST_F(SoapClientTest, AnswersTheLoginChallengeAndKeepsCredentialsOutOfMessages) {
    server.RequireBasicLogin("nav", "Geheim1");
    server.Script({Answer::SoapResult("<R><return_value>true</return_value></R>")});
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
