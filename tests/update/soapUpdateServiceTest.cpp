/*
 * Drives the SOAP client of the update service against a loopback HTTP server and checks both
 * directions: what a request carries and what its answer decodes to. A test scripts the answers
 * first, makes its calls through OnWorker, which keeps this thread's event loop turning so that
 * the server can serve them, and then reads the recorded requests and the trace. A failed call
 * reaches the test as an EUpdateServiceError carried over from the worker. The test of answers
 * without records needs no server and hands the body straight to the reader.
 */
#include "update/soapUpdateService.h"

#include "erp/soap/httpCall.h"
#include "support/loopbackHttpServer.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
using Answer = LoopbackHttpServer::Answer;

// Only the outer element has the ns prefix; the content goes in as given, so the caller must pass
// well-formed XML unless a broken answer is what it wants to test.
QByteArray Response(const QByteArray& operation, const QByteArray& content) {
    return "<ns:" + operation + "Response xmlns:ns=\"urn:updatechecker\">" + content +
           "</ns:" + operation + "Response>";
}

// The element names of the request's body below the envelope, in document order, each with
// its namespace where it differs from its parent's.
QStringList BodyElements(const QByteArray& document) {
    QStringList names;
    QXmlStreamReader xml(document);
    bool inBody = false;
    // atEnd() is also true after a parse error, so a malformed document ends the loop and gives
    // the names read up to there.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (inBody)
                names << xml.name().toString();
            // Set after the test above, so Body itself is not listed. It is never reset, which is
            // enough because Body is the last element of the envelope.
            inBody = inBody || xml.name() == u"Body";
        }
    return names;
}

// The calls run on a thread of their own, as the worker makes them, while the server answers
// from this one.
template <class Call> auto OnWorker(Call call) {
    // The optional lets the result type do without a default constructor; the call must return a
    // value, since there is no optional of void.
    std::optional<decltype(call())> result;
    std::exception_ptr failure;
    QThread* thread = QThread::create([&] {
        try {
            result = call();
        } catch (...) {
            // An exception that left the thread's function would end the whole program, so it is
            // kept here and thrown again on the calling thread, where the tests catch it.
            failure = std::current_exception();
        }
    });
    QEventLoop loop;
    // Connected before the start, so that a call that ends at once is not missed: the signal comes
    // from the worker, is queued for this thread and waits until exec() runs.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    delete thread;
    if (failure)
        std::rethrow_exception(failure);
    // Without a failure the call has returned, so the optional holds a value here.
    return *result;
}

// The service gets a pointer to the trace, so a test declares the fixture before the service and
// reads the trace only after OnWorker has returned.
struct SoapFixture {
    LoopbackHttpServer server;
    QStringList trace;
    std::unique_ptr<TUpdateService> Service() {
        return SoapUpdateServiceFactory(server.Url("/webservice/updatechecker.php").toString())(
            &trace);
    }
    const wsdl_TBenutzer user{.Alias = "kunde", .Kennwort = "geheim"};
};
} // namespace

// The body is compared as an ordered list, so a field moved or left out fails: the login with its
// two fields comes before the product name. The action header has to keep its quotes, and the
// namespace is looked for in the raw bytes because BodyElements gives local names only.
TEST(SoapUpdateService, VersionRequestCarriesActionNamespaceAndOrder) {
    SoapFixture f;
    f.server.Script(
        {Answer::SoapResult(Response("GetVersionFromWeb", "<return>7.0.1.2</return>"))});
    const auto service = f.Service();
    EXPECT_EQ(OnWorker([&] { return service->GetVersionFromWeb(f.user, "vorlix_viewer"); }),
              QStringLiteral("7.0.1.2"));
    ASSERT_EQ(f.server.requests.size(), 1);
    const LoopbackHttpServer::Request& request = f.server.requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/webservice/updatechecker.php");
    EXPECT_EQ(request.headers.value("soapaction"), "\"urn:updatechecker#GetVersionFromWeb\"");
    EXPECT_EQ(BodyElements(request.body),
              QStringList({"GetVersionFromWeb", "benutzer", "Alias", "Kennwort", "produktname"}));
    EXPECT_TRUE(request.body.contains("xmlns=\"urn:updatechecker\""));
    EXPECT_EQ(f.trace.first(), QStringLiteral("SOAP request:GetVersionFromWeb"));
    EXPECT_TRUE(f.trace.contains(QStringLiteral("SOAP response:GetVersionFromWeb")));
}

// The three answers are used up in order, one for each call, so requests[1] belongs to
// GetFileFromWeb and requests[2] to KundendatenEintragen. A call put in between would shift both
// the answers and these indexes.
TEST(SoapUpdateService, RecordsAreDecoded) {
    SoapFixture f;
    f.server.Script(
        {Answer::SoapResult(Response(
             "GetAttachmentFileNamesFromWeb",
             "<return><Fileitem><SourceFilename>a</SourceFilename><DestinationFilename>a.txt"
             "</DestinationFilename><Destinationdir>data</Destinationdir><Filesize>3</Filesize>"
             "</Fileitem><Fileitem><SourceFilename>b</SourceFilename><DestinationFilename>b.pdf"
             "</DestinationFilename><Destinationdir></Destinationdir><Filesize>9</Filesize>"
             "</Fileitem></return>")),
         Answer::SoapResult(Response("GetFileFromWeb",
                                     "<return><DestinationFilename>a.txt</DestinationFilename>"
                                     "<Destinationdir>data</Destinationdir><Filesize>3</Filesize>"
                                     "<Filecontent>" +
                                         QByteArray("ä\n").toBase64() + "</Filecontent></return>")),
         Answer::SoapResult(Response("KundendatenEintragen",
                                     "<return>true</return><portalbenutzer><Alias>p</Alias>"
                                     "<Kennwort>k</Kennwort></portalbenutzer><portalfirma>"
                                     "<Kundennummer>K1</Kundennummer><Firma>F</Firma>"
                                     "</portalfirma>"))});
    const auto service = f.Service();
    const wsdl_TFilelist list =
        OnWorker([&] { return service->GetAttachmentFileNamesFromWeb(f.user, "vorlix_viewer"); });
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (wsdl_TFilelistitem{"a", "a.txt", "data", 3}));
    // The empty Destinationdir element decodes to an empty string, and the item is still kept.
    EXPECT_EQ(list[1], (wsdl_TFilelistitem{"b", "b.pdf", "", 9}));
    const wsdl_TFile file = OnWorker([&] { return service->GetFileFromWeb(f.user, list[0]); });
    // The content is compared after Base64 decoding: "ä\n" is three bytes in UTF-8, travels as
    // "w6QK" and fits the Filesize of 3.
    EXPECT_EQ(file, (wsdl_TFile{"a.txt", "data", 3, "ä\n"}));
    EXPECT_EQ(BodyElements(f.server.requests[1].body),
              QStringList({"GetFileFromWeb", "benutzer", "Alias", "Kennwort", "fileitem",
                           "SourceFilename", "DestinationFilename", "Destinationdir", "Filesize"}));

    TKundendaten daten;
    daten.ansprechpartner.Name_ = QStringLiteral("Maier");
    // The two bytes "ok" must leave as Base64, "b2s=", which the last check of this test looks
    // for.
    daten.file_ = {"log.txt", "", 2, "ok"};
    wsdl_TBenutzer portalUser;
    wsdl_TFirmendaten portalCompany;
    EXPECT_TRUE(OnWorker(
        [&] { return service->KundendatenEintragen(f.user, daten, portalUser, portalCompany); }));
    EXPECT_EQ(portalUser, (wsdl_TBenutzer{"p", "k"}));
    EXPECT_EQ(portalCompany.Kundennummer, QStringLiteral("K1"));
    EXPECT_EQ(portalCompany.Firma, QStringLiteral("F"));
    const QStringList sent = BodyElements(f.server.requests[2].body);
    // Only the first five names are held to their order; the records after them are just looked
    // for by name, so new fields in them do not break the test.
    EXPECT_EQ(sent.mid(0, 5),
              QStringList({"KundendatenEintragen", "benutzer", "Alias", "Kennwort", "firma"}));
    for (const char* part : {"ansprechpartner", "kontakteintrag", "aufgabeneintrag", "file"})
        EXPECT_TRUE(sent.contains(QString::fromLatin1(part))) << part;
    EXPECT_TRUE(sent.contains("Name")) << "Name_ travels as Name";
    EXPECT_TRUE(f.server.requests[2].body.contains("<Filecontent>" + QByteArray("ok").toBase64()));
}

// Each of the four calls takes the next scripted answer. An empty expected text means that the
// wording is left open and only the exception and its class name count, as for the two plain HTTP
// errors. The last fault of 1,000,000 characters must come back as its first 300 and a note of the
// full length.
TEST(SoapUpdateService, FaultsHttpErrorsAndBadAddressesRaise) {
    SoapFixture f;
    // A fault text of any length comes cut to a length a box and the log take.
    f.server.Script({Answer::SoapFault("SOAP-ENV:Server", "Unbekannter Kunde"),
                     Answer::Status(500, "Internal Server Error", "kaputt"),
                     Answer::Status(404, "Not Found"),
                     Answer::SoapFault("SOAP-ENV:Server", QByteArray(1'000'000, 'U'))});
    const auto service = f.Service();
    for (const QString& expected :
         {QStringLiteral("Unbekannter Kunde"), QString(), QString(),
          QString(300, u'U') + QStringLiteral(" … [gekürzt, 1000000 Zeichen]")}) {
        try {
            OnWorker([&] { return service->GetFileNameFromWeb(f.user, "vorlix_viewer"); });
            ADD_FAILURE() << "no exception";
        } catch (const EUpdateServiceError& error) {
            if (!expected.isEmpty()) {
                EXPECT_EQ(error.Message(), expected);
            }
            EXPECT_FALSE(error.ClassName().isEmpty());
        }
    }
    // The address is refused while the service is being made, before any call and without the
    // server.
    EXPECT_THROW(SoapUpdateServiceFactory("ftp://updates.test/x")(nullptr), EUpdateServiceError);
}

// An answer of a shape that would keep the reader busy for long, deeply nested or with an
// element flooded with attributes, is refused with its reason on the worker, unread.
TEST(SoapUpdateService, AnAnswerPastTheShapeOfTheServicesAnswersIsRefused) {
    QByteArray attributes;
    // The names a0 to a19999 all differ, because XML forbids the same attribute twice in an
    // element and the answer would then be refused for another reason.
    for (int i = 0; i < 20'000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    const struct {
        QByteArray version;
        // The 70,000 elements are never closed; the expected reason is the depth, so the limit of
        // 32 has to strike before the missing end tags are noticed.
        const char* reason;
    } cases[] = {
        {QByteArray("<a>").repeated(70'000), "Die Antwort ist tiefer als 32 Ebenen verschachtelt."},
        {"<a" + attributes + "/>", "Ein Element der Antwort hat mehr als 64 Attribute."},
    };
    for (const auto& c : cases) {
        SoapFixture f;
        f.server.Script({Answer::SoapResult(
            Response("GetVersionFromWeb", "<return>" + c.version + "</return>"))});
        const auto service = f.Service();
        try {
            OnWorker([&] { return service->GetVersionFromWeb(f.user, "vorlix_viewer"); });
            ADD_FAILURE() << "no exception";
        } catch (const EUpdateServiceError& error) {
            EXPECT_EQ(error.Message(),
                      QStringLiteral("Die Antwort auf GetVersionFromWeb ist nicht lesbar: ") +
                          QString::fromUtf8(c.reason));
        }
    }
}

// "true" without the portal records keeps the records sent, so that the login file is not
// emptied; a record that comes back replaces the one sent.
TEST(SoapUpdateService, AnAnswerWithoutRecordsKeepsTheOnesSent) {
    // Both ways of leaving a record out are covered: portalbenutzer is there but empty,
    // portalfirma is missing altogether. In each case the output takes the value sent.
    const wsdl_TBenutzer sentUser{.Alias = "kunde", .Kennwort = "geheim"};
    wsdl_TFirmendaten sentCompany;
    sentCompany.Firma = QStringLiteral("Müller");
    const TviewerSoapBody withoutRecords =
        ReadSoapBody(Answer::SoapResult(
                         Response("KundendatenEintragen", "<return>true</return><portalbenutzer/>"))
                         .body);
    wsdl_TBenutzer user;
    wsdl_TFirmendaten company;
    EXPECT_TRUE(ReadKundendatenAnswer(withoutRecords.result, sentUser, sentCompany, user, company));
    EXPECT_EQ(user, sentUser);
    EXPECT_EQ(company.Firma, QStringLiteral("Müller"));

    const TviewerSoapBody withUser = ReadSoapBody(
        Answer::SoapResult(Response("KundendatenEintragen",
                                    "<return>true</return><portalbenutzer><Alias>p</Alias>"
                                    "<Kennwort>k</Kennwort></portalbenutzer>"))
            .body);
    // user still holds the record sent from the first answer, so this also shows that a returned
    // record overwrites what is there.
    ReadKundendatenAnswer(withUser.result, sentUser, sentCompany, user, company);
    EXPECT_EQ(user, (wsdl_TBenutzer{"p", "k"}));
}

// Closing the program gives the cancel request from the main thread; the worker's call on a
// silent server ends at once with its reason.
TEST(SoapUpdateService, ACancelRequestEndsTheWorkersCall) {
    SoapFixture f;
    f.server.Script({Answer::NeverAnswer()});
    // Declared before the service, which is given its address, so that it outlives the service.
    TviewerCallCancel cancel;
    const auto service = SoapUpdateServiceFactory(
        f.server.Url("/webservice/updatechecker.php").toString(), &cancel)(nullptr);
    // The request's arrival triggers the cancel, so the call is surely waiting for its answer by
    // then; a cancel before the call would test a different path. The slot runs on this thread
    // while OnWorker turns the event loop.
    QObject::connect(&f.server, &LoopbackHttpServer::RequestArrived, &cancel,
                     [&] { cancel.Cancel(); });
    try {
        OnWorker([&] { return service->GetVersionFromWeb(f.user, "vorlix_viewer"); });
        ADD_FAILURE() << "no exception";
    } catch (const EUpdateServiceError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("wurde abgebrochen")))
            << error.Message().toStdString();
    }
}
