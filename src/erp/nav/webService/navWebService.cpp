/*
 * Calls the operations of a NAV codeunit published as a SOAP web service and turns the answers
 * into key filters, due dates and opened client pages. Each operation goes through
 * TviewerNavWebService::Call, which builds the request and returns either a value or a failure
 * text; operations with a boolean or a date as result also check its form. TviewerNavERPClient
 * sits on top, creates a service object for each request, logs failures and hands its callers a
 * neutral value instead. Only the opening of a page also shows an error box.
 */
#include "erp/nav/webService/navWebService.h"

#include "foundation/dialogService.h"
#include "foundation/log/log.h"
#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"

namespace {

const QString codeunitNamespace = QStringLiteral("urn:microsoft-dynamics-schemas/codeunit/");
// Call reads the result of every operation from this one element.
const QString resultElement = QStringLiteral("return_value");

// The service's address: the description's address without its query ("?wsdl").
QUrl ServiceAddress(const QString& wsdlLocation) {
    QUrl address(wsdlLocation.trimmed(), QUrl::TolerantMode);
    // A null QString removes the query together with its "?", whereas an empty but non-null text
    // would leave a lone "?" at the end.
    address.setQuery(QString());
    return address;
}

// "sentence Fehlermeldung reason", as the log has every failure of the web service.
void LogServiceFailure(const QString& sentence, const QString& reason) {
    viewerLog().AddMessageFail(sentence + u' ' + Translate(QStringLiteral("Fehlermeldung")) + u' ' +
                               reason);
}

TviewerNavServiceAnswer Failed(const QString& reason) {
    return {QString(), reason};
}

} // namespace

// The result serves both as the namespace of the operation element and as the first part of the
// SOAP action. For a service named Planning it is
// "urn:microsoft-dynamics-schemas/codeunit/Planning".
QString NavCodeunitNamespace(const QString& serviceName) {
    return codeunitNamespace + serviceName;
}

// Compares the scheme alone, regardless of case and surrounding blanks. A text without a scheme,
// such as a bare path, gives false.
bool IsNavPageAddress(const QString& address) {
    const QString scheme = QUrl(address.trimmed()).scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"dynamicsnav";
}

// Turns a comma-separated field list into a filter pattern whose %s places are left for the caller
// to fill, one for each field in key order. "Status,No.,Line No." with limit 2 becomes
// "Status=CONST(%s),No.=CONST(%s)"; a limit of -1 keeps all three fields, and 0 gives an empty
// text.
QString NavPrimaryKeyFilter(const QString& keyFields, int fieldLimit) {
    QStringList fields = keyFields.split(u',');
    if (fieldLimit != -1)
        fields = fields.mid(0, fieldLimit);
    QStringList filters;
    for (const QString& field : fields)
        filters.append(field + QStringLiteral("=CONST(%s)"));
    return filters.join(u',');
}

// The access data and both time limits are stored once and apply to every operation called on this
// object.
TviewerNavWebService::TviewerNavWebService(TviewerNavWebServiceAccess access, int idleTimeoutMs,
                                           int totalTimeoutMs)
    : access_(std::move(access)), idleTimeoutMs_(idleTimeoutMs), totalTimeoutMs_(totalTimeoutMs) {}

// An unusable address ends the call before anything is sent. Otherwise the answer carries either
// the result with an empty failure or an empty value with the reason, so callers need to look at
// only one of the two.
TviewerNavServiceAnswer TviewerNavWebService::Call(const QString& operation,
                                                   const TviewerSoapValues& parameters) {
    const QUrl address = ServiceAddress(access_.wsdlLocation);
    if (access_.wsdlLocation.trimmed().isEmpty() || !address.isValid())
        return Failed(
            Translate(QStringLiteral("Die Adresse des Web Service (WSDL) ist ungültig: „%1“"))
                .arg(ShownUrl(address)));
    const QString nameSpace = NavCodeunitNamespace(access_.serviceName);
    // The SOAP action is the namespace, a colon and the operation, for example
    // "urn:microsoft-dynamics-schemas/codeunit/Planning:GetPageURL". The operation element uses
    // the same namespace, so both follow from the service name.
    const TviewerSoapAnswer answer = client_.Call({.endpoint = address,
                                                   .soapAction = nameSpace + u':' + operation,
                                                   .operation = {nameSpace, operation, parameters},
                                                   .user = access_.user,
                                                   .password = access_.password,
                                                   .idleTimeoutMs = idleTimeoutMs_,
                                                   .totalTimeoutMs = totalTimeoutMs_});
    if (!answer.Ok())
        return Failed(answer.errorText);
    return {answer.Value(resultElement), QString()};
}

TviewerNavServiceAnswer TviewerNavWebService::GetPageURL(int sourceTableID,
                                                         const QString& sourcePrimaryKey) {
    return Call(QStringLiteral("GetPageURL"),
                {{QStringLiteral("sourceTableID"), QString::number(sourceTableID)},
                 {QStringLiteral("sourcePrimaryKey"), sourcePrimaryKey}});
}

TviewerNavServiceAnswer TviewerNavWebService::GetPrimaryKey(int sourceTableID) {
    return Call(QStringLiteral("GetPrimaryKey"),
                {{QStringLiteral("sourceTableID"), QString::number(sourceTableID)}});
}

// Takes no parameters. A successful answer is guaranteed to hold exactly "true" or "false";
// anything else, including an empty value or "True", becomes a failure, so callers can compare the
// text directly.
TviewerNavServiceAnswer TviewerNavWebService::RunAdvPlanningUpdate() {
    TviewerNavServiceAnswer answer = Call(QStringLiteral("RunAdvPlanningUpdate"), {});
    if (answer.Ok() && answer.value != QLatin1String("true") &&
        answer.value != QLatin1String("false"))
        return Failed(
            Translate(QStringLiteral("Der Web Service antwortet „%1“ statt true oder false."))
                .arg(ShownPeerText(answer.value)));
    return answer;
}

// The ending date is sent as year-month-day, for example "2024-03-01". A successful answer holds a
// valid date in that same form.
TviewerNavServiceAnswer TviewerNavWebService::GetProdOrderDueDate(const QString& itemNo,
                                                                  const QString& locationCode,
                                                                  const QString& variantCode,
                                                                  const QDate& endingDate) {
    TviewerNavServiceAnswer answer =
        Call(QStringLiteral("GetProdOrderDueDate"),
             {{QStringLiteral("itemNoV"), itemNo},
              {QStringLiteral("locationCodeV"), locationCode},
              {QStringLiteral("variantCodeV"), variantCode},
              {QStringLiteral("endingDateV"), endingDate.toString(Qt::ISODate)}});
    // An XML schema date may carry a time zone after the day ("2024-03-01+01:00").
    answer.value = answer.value.left(10);
    // Checks the calendar as well as the form: "2024-02-30" is refused. GetNavProdOrderDueDate
    // relies on this when it parses the value again without a test of its own.
    if (answer.Ok() && !QDate::fromString(answer.value, Qt::ISODate).isValid())
        return Failed(
            Translate(QStringLiteral("Der Web Service antwortet „%1“ statt eines Datums."))
                .arg(answer.value));
    return answer;
}

// Asks the service for the table's key fields and builds the pattern from them. A failure is only
// logged, and the empty text returned then is the caller's sign that there is no filter.
QString TviewerNavERPClient::GetNavPrimaryKeyFilter(int tableNo, int fieldLimit,
                                                    const TviewerNavWebServiceAccess& service) {
    const TviewerNavServiceAnswer answer = TviewerNavWebService(service).GetPrimaryKey(tableNo);
    if (!answer.Ok()) {
        LogServiceFailure(
            Translate(QStringLiteral("Beim Aufruf des Web Services von Dynamics NAV zur "
                                     "Ermittlung des Primary Key ist ein Fehler "
                                     "aufgetreten.")),
            answer.failure);
        return QString();
    }
    return NavPrimaryKeyFilter(answer.value, fieldLimit);
}

// Logs the request, fetches the page address and opens it if its scheme is accepted. The texts
// from outside pass through ShownPeerText for the log and the refusal, while the address itself is
// opened as received.
void TviewerNavERPClient::OpenNavRTCPage(int tableNo, const QString& keyFilter,
                                         const TviewerNavWebServiceAccess& service) {
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("NAV - Aufruf GetPageUrl. sourceTableID=%1 - sourcePrimaryKey=%2"))
            .arg(QString::number(tableNo), ShownPeerText(keyFilter)));
    const TviewerNavServiceAnswer answer =
        TviewerNavWebService(service).GetPageURL(tableNo, keyFilter);
    // Joins two kinds of failure into one text: an address with a scheme that IsNavPageAddress
    // refuses, and a failed call. For an accepted or empty address answer.failure is taken, which
    // is empty after a successful call.
    const QString failure =
        answer.Ok() && !answer.value.isEmpty() && !IsNavPageAddress(answer.value)
            ? Translate(QStringLiteral("Die Adresse „%1“ ist keine http-, https- oder "
                                       "dynamicsnav-Adresse und wird nicht geöffnet."))
                  .arg(ShownPeerText(answer.value))
            : answer.failure;
    if (!failure.isEmpty()) {
        const QString sentence = Translate(QStringLiteral(
            "Beim Aufruf des Web Services von Dynamics NAV ist ein Fehler aufgetreten."));
        DialogService().MessageDlg(sentence + QStringLiteral("\n\r\n\r") +
                                       Translate(QStringLiteral("Fehlermeldung:")) +
                                       QStringLiteral("\r\r") + failure,
                                   TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        LogServiceFailure(sentence, failure);
        return;
    }
    // An empty address from a successful call is no error: nothing opens and no box appears.
    if (answer.value.isEmpty())
        return;
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("Starte Dynamics NAV RTC: %1")).arg(ShownPeerText(answer.value)));
    OpenNavClientAddress(answer.value);
}

// Only the day of endingDate is sent; its time of day is dropped by the conversion to QDate.
TDateTime TviewerNavERPClient::GetNavProdOrderDueDate(const QString& itemNo,
                                                      const QString& locationCode,
                                                      const QString& variantCode,
                                                      TDateTime endingDate,
                                                      const TviewerNavWebServiceAccess& service) {
    const TviewerNavServiceAnswer answer = TviewerNavWebService(service).GetProdOrderDueDate(
        itemNo, locationCode, variantCode, QDateFromDateTime(endingDate));
    if (!answer.Ok()) {
        LogServiceFailure(
            Translate(QStringLiteral("Beim Aufruf des Web Services von Dynamics NAV zur "
                                     "Ermittlung des Fälligkeitsdatums ist ein Fehler "
                                     "aufgetreten.")),
            answer.failure);
        // 0 stands for "no due date" here, so callers must test for it before using the result as
        // a date.
        return 0;
    }
    return DateTimeFromQDate(QDate::fromString(answer.value, Qt::ISODate));
}
