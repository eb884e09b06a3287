// The NAV web service and the ERP client calls that use it, against a SOAP server on the
// loopback address: the operations' envelopes and actions, the service name in use, answers and
// failures, and what the client then opens, logs and shows.

#include "erp/nav/webService/navWebService.h"

#include "support/logLineCapture.h"
#include "support/loopbackHttpServer.h"
#include "support/recordingProcessStarter.h"
#include "support/scriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using HttpAnswer = LoopbackHttpServer::Answer;

// The value is inserted as raw markup, so it must not contain characters that need escaping. The
// namespace is the one of Bookmark, whatever service name the request used.
QByteArray OperationResult(const QByteArray& operation, const QByteArray& value) {
    return "<" + operation +
           "_Result xmlns=\"urn:microsoft-dynamics-schemas/codeunit/Bookmark\">"
           "<return_value>" +
           value + "</return_value></" + operation + "_Result>";
}

class NavWebService : public testing::Test {
protected:
    NavWebService() {
        // The blank in the company name and the ?wsdl at the end are there on purpose: a call has
        // to encode the first and drop the second before it posts.
        access.wsdlLocation = server.Url().toString() +
                              QStringLiteral("DynamicsNAV/WS/CRONUS AG/Codeunit/Bookmark?wsdl");
        access.user = QStringLiteral("planer");
        access.password = QStringLiteral("Geheim1");
    }

    // Shows the latest request only, and needs at least one to have arrived, since last() must not
    // be called on an empty list.
    QString SentBody() const { return QString::fromUtf8(server.requests.last().body); }

    LoopbackHttpServer server;
    TviewerNavWebServiceAccess access;
};

TEST_F(NavWebService, RunAdvPlanningUpdatePostsToTheCodeunitAndReadsItsAnswer) {
    // The answers are used up in the order given, one for each call below: true, false, and a word
    // that is neither.
    server.Script({HttpAnswer::SoapResult(OperationResult("RunAdvPlanningUpdate", "true")),
                   HttpAnswer::SoapResult(OperationResult("RunAdvPlanningUpdate", "false")),
                   HttpAnswer::SoapResult(OperationResult("RunAdvPlanningUpdate", "vielleicht"))});
    TviewerNavWebService service(access);

    EXPECT_EQ(service.RunAdvPlanningUpdate().value, QStringLiteral("true"));
    const LoopbackHttpServer::Request& sent = server.requests[0];
    // The request goes to the address without its ?wsdl query and with the blank written as %20.
    EXPECT_EQ(sent.path, "/DynamicsNAV/WS/CRONUS%20AG/Codeunit/Bookmark");
    // The quotation marks are part of the header's value. The action is the namespace, a colon and
    // the operation.
    EXPECT_EQ(sent.headers.value("soapaction"),
              "\"urn:microsoft-dynamics-schemas/codeunit/Bookmark:RunAdvPlanningUpdate\"");
    EXPECT_TRUE(SentBody().contains(
        QStringLiteral("<soap:Body><RunAdvPlanningUpdate "
                       "xmlns=\"urn:microsoft-dynamics-schemas/codeunit/Bookmark\"/></soap:Body>")))
        << SentBody().toStdString();

    EXPECT_EQ(service.RunAdvPlanningUpdate().value, QStringLiteral("false"));
    // Anything other than true or false is a failure that quotes the value, so an odd answer is
    // not silently read as false.
    const TviewerNavServiceAnswer odd = service.RunAdvPlanningUpdate();
    EXPECT_FALSE(odd.Ok());
    EXPECT_EQ(odd.failure,
              QStringLiteral("Der Web Service antwortet „vielleicht“ statt true oder false."));
}

TEST_F(NavWebService, TheNameInUseGivesNamespaceAndActionAndBookmarkComesBack) {
    server.Script({HttpAnswer::SoapResult(OperationResult("GetPrimaryKey", "No."))});
    // Bookmark comes again after the other name to show that nothing of VorlixPlanning is kept.
    // Only the requests are checked here, not what the calls return.
    for (const QString& name : {QStringLiteral("Bookmark"), QStringLiteral("VorlixPlanning"),
                                QStringLiteral("Bookmark")}) {
        access.serviceName = name;
        // The service is built anew in each round, after serviceName was changed, so that it works
        // with the current name.
        TviewerNavWebService(access).GetPrimaryKey(18);
        const QString nameSpace = QStringLiteral("urn:microsoft-dynamics-schemas/codeunit/") + name;
        EXPECT_EQ(server.requests.last().headers.value("soapaction"),
                  '"' + nameSpace.toUtf8() + ":GetPrimaryKey\"");
        EXPECT_TRUE(SentBody().contains(
            QStringLiteral(
                "<GetPrimaryKey xmlns=\"%1\"><sourceTableID>18</sourceTableID></GetPrimaryKey>")
                .arg(nameSpace)))
            << SentBody().toStdString();
    }
}

TEST_F(NavWebService, AFaultAnHttpErrorAndAMissingAddressEndInTheirMessage) {
    server.Script({HttpAnswer::SoapFault("a:Microsoft.Dynamics.Nav.Service", "Codeunit fehlt"),
                   HttpAnswer::Status(500, "Internal Server Error")});
    TviewerNavWebService service(access);
    // The two calls differ only in the scripted answer they meet: the first gets the SOAP fault,
    // the second the plain HTTP error. Their order must match the script.
    const QString fault = service.GetPageURL(5405, QStringLiteral("x")).failure;
    const QString httpError = service.GetPageURL(5405, QStringLiteral("x")).failure;
    EXPECT_TRUE(fault.endsWith(QStringLiteral("meldet einen Fehler: Codeunit fehlt")))
        << fault.toStdString();
    EXPECT_TRUE(httpError.contains(QStringLiteral("HTTP-Status 500"))) << httpError.toStdString();
    // Failure texts end up in boxes and logs, so neither the user name nor the password may appear
    // in them.
    for (const QString& failure : {fault, httpError})
        for (const QString& secret : {access.user, access.password})
            EXPECT_FALSE(failure.contains(secret));
    access.wsdlLocation.clear();
    EXPECT_FALSE(TviewerNavWebService(access).RunAdvPlanningUpdate().Ok());
}

TEST(NavPrimaryKeyFilter, TakesTheFirstFieldsUpToTheLimit) {
    // A limit of 1 keeps only the first field, -1 takes all of them, and a limit of 5 for two
    // fields simply gives both. The %s stay in the result as places for the key values.
    EXPECT_EQ(NavPrimaryKeyFilter(QStringLiteral("A,B"), 1), QStringLiteral("A=CONST(%s)"));
    EXPECT_EQ(NavPrimaryKeyFilter(QStringLiteral("A,B"), -1),
              QStringLiteral("A=CONST(%s),B=CONST(%s)"));
    EXPECT_EQ(NavPrimaryKeyFilter(QStringLiteral("Status,No."), 5),
              QStringLiteral("Status=CONST(%s),No.=CONST(%s)"));
}

class NavERPClient : public NavWebService {
protected:
    RecordingStarter starter;
    // The client gets a pointer to the starter, which is therefore declared before it. Starts are
    // recorded there instead of launching a program.
    TviewerNavERPClient client{&starter};
    LogLineCapture log;
};

TEST_F(NavERPClient, OpensThePageTheServiceNamesAndLogsBothSteps) {
    server.Script({HttpAnswer::SoapResult(OperationResult(
        "GetPageURL", "dynamicsnav://srv:7046/DynamicsNAV/CRONUS/runpage?page=99000831"))});
    client.OpenNavRTCPage(5405, QStringLiteral("Status=CONST(Released),No.=CONST(FA1)"), access);

    // The filter must arrive unchanged in sourcePrimaryKey, with its equals signs, brackets and
    // commas.
    EXPECT_TRUE(SentBody().contains(QStringLiteral("<sourceTableID>5405</"
                                                   "sourceTableID><sourcePrimaryKey>Status=CONST("
                                                   "Released),No.=CONST(FA1)</sourcePrimaryKey>")));
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, QStringLiteral("xdg-open"));
    // The whole address is a single argument, so its ? and = are not taken apart by a shell.
    EXPECT_EQ(starter.starts[0].arguments,
              QStringList{QStringLiteral(
                  "dynamicsnav://srv:7046/DynamicsNAV/CRONUS/runpage?page=99000831")});
    EXPECT_TRUE(
        log.HasLine({QStringLiteral("NAV - Aufruf GetPageUrl. sourceTableID=5405 - "
                                    "sourcePrimaryKey=Status=CONST(Released),No.=CONST(FA1)")}));
    EXPECT_TRUE(log.HasLine({QStringLiteral("Starte Dynamics NAV RTC: dynamicsnav://srv:7046/")}));
}

// A failed call, and an address that is neither a web nor a NAV client address (which never
// goes to the desktop opener), each end in the box and the log with the reason.
TEST_F(NavERPClient, AFailedOrRefusedPageCallShowsTheBoxAndOpensNothing) {
    const QString refused = QStringLiteral(
        "Die Adresse „%1“ ist keine http-, https- oder dynamicsnav-Adresse und wird nicht "
        "geöffnet.");
    const struct {
        HttpAnswer answer;
        QString reason;
    } cases[] = {
        {HttpAnswer::SoapFault("a:x", "Seite unbekannt"), QStringLiteral("Seite unbekannt")},
        {HttpAnswer::SoapResult(OperationResult("GetPageURL", "file:///etc/passwd")),
         refused.arg("file:///etc/passwd")},
        {HttpAnswer::SoapResult(OperationResult("GetPageURL", "javascript:alert(1)")),
         refused.arg("javascript:alert(1)")},
        {HttpAnswer::SoapResult(OperationResult("GetPageURL", "/usr/bin/xterm")),
         refused.arg("/usr/bin/xterm")},
    };
    // Dialogs are made anew for each case, so one question per round is the right count. The
    // starter is kept, so its empty list covers all rounds so far.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        server.Script({c.answer});
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        client.OpenNavRTCPage(5405, QStringLiteral("k"), access);

        EXPECT_TRUE(starter.starts.empty());
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        // The mixed line ends, \n\r before the label and \r\r after it, are part of the text as it
        // is shown and are compared as they are.
        EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(
            QStringLiteral("Beim Aufruf des Web Services von Dynamics NAV ist ein Fehler "
                           "aufgetreten.\n\r\n\rFehlermeldung:\r\r")));
        EXPECT_TRUE(dialogs.Questions()[0].text.endsWith(c.reason))
            << dialogs.Questions()[0].text.toStdString();
        EXPECT_TRUE(
            log.HasLine({QStringLiteral("ist ein Fehler aufgetreten. Fehlermeldung "), c.reason}));
    }
    // The counterpart to the refused addresses: https passes, and the scheme is compared without
    // regard to upper and lower case.
    for (const char* address : {"https://nav.example/page", "DynamicsNAV://srv/x"})
        EXPECT_TRUE(IsNavPageAddress(QString::fromLatin1(address))) << address;
}

// NAV's text of any length (a fault, a refused address) reaches the box and the log cut to a
// length a reader takes in, so that neither lays out megabytes.
TEST_F(NavERPClient, AHugeTextOfTheServiceReachesTheBoxAndTheLogCut) {
    const QByteArray huge(1'000'000, 'N');
    // Both ways by which the service's text gets into a message: as the reason of a fault and as
    // an address quoted in the refusal.
    for (const HttpAnswer& answer :
         {HttpAnswer::SoapFault("a:x", huge),
          HttpAnswer::SoapResult(OperationResult("GetPageURL", "file:///" + huge))}) {
        server.Script({answer});
        // Each round looks at its own lines only. Without clearing, the lines of the first would
        // satisfy the check that something was logged in the second.
        log.lines.clear();
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        client.OpenNavRTCPage(5405, QStringLiteral("k"), access);

        ASSERT_EQ(dialogs.Questions().size(), 1u);
        const QString& box = dialogs.Questions()[0].text;
        EXPECT_TRUE(box.contains(QStringLiteral(" … [gekürzt, "))) << box.left(1000).toStdString();
        // The limit applies to the whole box, with the introduction and the note about the cut
        // included, not just to the quoted text.
        EXPECT_LT(box.size(), 1000);
        ASSERT_FALSE(log.lines.isEmpty());
        for (const QString& line : log.lines)
            EXPECT_LT(line.size(), 1000) << line.left(1000).toStdString();
    }
}

TEST_F(NavERPClient, KeyFiltersAndDueDatesComeFromTheServiceOrStayEmpty) {
    server.Script(
        {HttpAnswer::SoapResult(
             OperationResult("GetPrimaryKey", "Status,Prod. Order No.,Line No.")),
         HttpAnswer::SoapResult(OperationResult("GetProdOrderDueDate", "2024-03-01+01:00")),
         HttpAnswer::Status(500, "Internal Server Error")});
    // The service names three key fields, but the limit of 2 leaves out Line No.
    EXPECT_EQ(client.GetNavPrimaryKeyFilter(5406, 2, access),
              QStringLiteral("Status=CONST(%s),Prod. Order No.=CONST(%s)"));

    const TDateTime due =
        client.GetNavProdOrderDueDate(QStringLiteral("1000"), QStringLiteral("BLAU"), {},
                                      DateTimeFromQDate(QDate(2024, 2, 28)), access);
    // The answer carries a time zone offset of +01:00. The date must stay 1 March and not slip to
    // 29 February by a conversion to UTC.
    EXPECT_EQ(QDateFromDateTime(due), QDate(2024, 3, 1));
    // The empty variant is sent as an empty element and not left out, and the ending date is
    // written as year-month-day.
    EXPECT_TRUE(SentBody().contains(QStringLiteral(
        "<itemNoV>1000</itemNoV><locationCodeV>BLAU</locationCodeV><variantCodeV></variantCodeV>"
        "<endingDateV>2024-02-28</endingDateV>")))
        << SentBody().toStdString();

    // The third scripted answer is the HTTP error. The filter comes back empty and the reason is
    // found in the log; no box is scripted for it.
    EXPECT_EQ(client.GetNavPrimaryKeyFilter(5406, -1, access), QString());
    EXPECT_TRUE(log.HasLine(
        {QStringLiteral(
             "zur Ermittlung des Primary Key ist ein Fehler aufgetreten. Fehlermeldung "),
         QStringLiteral("HTTP-Status 500")}));
    // On failure the date is 0, so a caller has to check for that value before using it.
    EXPECT_EQ(client.GetNavProdOrderDueDate({}, {}, {}, 0, access), 0);
    EXPECT_TRUE(log.HasLine(
        {QStringLiteral("zur Ermittlung des Fälligkeitsdatums ist ein Fehler aufgetreten.")}));
}

TEST_F(NavERPClient, AClassicFormOpensThroughTheOpenerAndAFailedStartIsReported) {
    client.OpenNavClassicForm(QStringLiteral("5405"), {}, {}, {});
    ASSERT_EQ(starter.starts.size(), 1u);
    // value(0) gives an empty string when there is no argument, so a missing address fails the
    // check below instead of ending the test program.
    const QString address = starter.starts[0].arguments.value(0);
    EXPECT_TRUE(address.startsWith(QStringLiteral("navision://client/run?servername")))
        << address.toStdString();
    // Without key fields and values the address has no position part.
    EXPECT_FALSE(address.contains(QStringLiteral("position")));

    // From here on the starter refuses. The box must then name the program and carry the system's
    // reason, while the log gets the same opening sentence.
    starter.failStarts = true;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    client.OpenNavClassicForm(QStringLiteral("5405"), {QStringLiteral("1")},
                              {QStringLiteral("FA1")}, {});
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              QStringLiteral("Beim Aufruf von Dynamics NAV ist ein Fehler aufgetreten.\n\r\n\r"
                             "Fehlermeldung:\n\rDas Programm xdg-open konnte nicht gestartet "
                             "werden: execv: No such file or directory"));
    EXPECT_TRUE(
        log.HasLine({QStringLiteral("Beim Aufruf von Dynamics NAV ist ein Fehler aufgetreten.")}));
}

} // namespace
