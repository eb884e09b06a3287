/*
 * Carries the planner's calls out to the user interfaces of abas and Dynamics NAV. An abas call
 * goes out by DDE first, unless the settings force the client program, and falls back to
 * rungui.exe when DDE reports no success. A NAV form call builds one address from the loaded
 * connection and hands it to the desktop's opener. The calls that depend on the NAV web service
 * log a failure and return an empty result. Nothing here returns a status, so a caller learns of a
 * failure only through the log or a message box.
 */
#include "data/dataERPClient.h"

#include "data/data.h"
#include "data/erpCallSettings.h"
#include "data/loadedPlan.h"
#include "foundation/dialogService.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/exceptions.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QDir>

namespace {

const QString abasClientProgram = QStringLiteral("rungui.exe");

// An empty command gives the item alone, without a leading blank: "edit" and "4711" give "edit
// 4711", while "" and "4711" give "4711".
QString JoinedWithBlank(const QString& command, const QString& item) {
    return command.isEmpty() ? item : command + u' ' + item;
}

// The request is logged before it is sent, so the log shows the attempt even when it fails. The
// joined text serves the log only; the DDE call takes command and item separately. The answer text
// is dropped, and the returned bool alone decides whether the caller falls back.
bool AbasCallByDde(const QString& command, const QString& item, const QString& server) {
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("abas-Aufruf via DDE. Server: %1. Request: %2"))
            .arg(server, JoinedWithBlank(command, item)));
    QString answer;
    return AbasDdeRequest(server, QStringLiteral("COMMAND"), command, item, answer);
}

// Takes two texts because the box may hold line breaks while the log entry stays on one line. The
// log entry follows once the box call has returned.
void ReportFailure(const QString& boxText, const QString& logText) {
    DialogService().MessageDlg(boxText, TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    viewerLog().AddMessageFail(logText);
}

// The web service of NAV is reached through the ERP layer's SOAP connection only.
void ReportWebServiceMissing(const QString& sentence) {
    // Log only, without a box; the caller's sentence names the call that failed and the fixed
    // reason is appended to it.
    viewerLog().AddMessageFail(
        sentence + u' ' + Translate(QStringLiteral("Fehlermeldung")) + u' ' +
        Translate(QStringLiteral("Der Web Service von Dynamics NAV ist nicht verbunden.")));
}

} // namespace

// Tells three outcomes apart: a command line comes back and is logged as started, an empty one
// means the program was not found, and an EViewerError means the call failed. Exceptions of other
// types pass through to the caller.
void TviewerDesktopERPClient::AbasCallByClientProgram(const QString& command, const QString& item,
                                                      const TviewerAbasClientCall& client) {
    // The folder as the planner finds it on this system, not as the settings spell it.
    const QString folder = QDir::cleanPath(PathFromExeFolder(client.path));
    try {
        // The path goes in as the settings give it; the cleaned folder above is used for the
        // messages alone.
        const QString commandLine =
            RunExternalProgram(processes_, client.path, abasClientProgram, client.mandant,
                               client.server, command, item);
        if (commandLine.isEmpty()) {
            const QString text =
                Translate(QStringLiteral("Die rungui.exe konnte im Verzeichnis %1 nicht gefunden "
                                         "werden."))
                    .arg(folder) +
                u' ' +
                Translate(QStringLiteral("Bitte tragen Sie den Ordner des abas-Clients in den "
                                         "Einstellungen unter „Pfad zur rungui.exe:“ "
                                         "ein."));
            ReportFailure(text, text);
            return;
        }
        viewerLog().AddMessageInfo(Translate(QStringLiteral("Starte abas:")) + u' ' + commandLine);
    } catch (const EViewerError& error) {
        // The box puts heading and reason on lines of their own; the log text has no added breaks
        // and names the folder instead.
        const QString heading = Translate(QStringLiteral("Fehlermeldung:"));
        ReportFailure(
            Translate(QStringLiteral("Beim Aufruf des abas-ERP ist ein Fehler aufgetreten.")) +
                QStringLiteral("\n\r\n\r") + heading + QStringLiteral("\n\r") + error.Message(),
            Translate(QStringLiteral("Beim Aufruf der rungui.exe im Verzeichnis %1 ist ein Fehler "
                                     "aufgetreten."))
                    .arg(folder) +
                u' ' + heading + u' ' + error.Message());
    }
}

void TviewerDesktopERPClient::CallAbasERP(const QString& command, const QString& item,
                                          const TviewerAbasCallSettings& abas) {
    // A successful DDE call must return here, or the same command would also run in the client
    // program. With forceClientProgram set, DDE is not tried and no DDE failure is logged.
    if (!abas.forceClientProgram) {
        if (AbasCallByDde(command, item, abas.client.server))
            return;
        viewerLog().AddMessageFail(Translate(
            QStringLiteral("DDE-Aufruf nicht erfolgreich. Versuche abas-Aufruf über rungui.exe")));
    }
    AbasCallByClientProgram(command, item, abas.client);
}

QString TviewerDesktopERPClient::GetNavPrimaryKeyFilter(int /*tableNo*/, int /*fieldLimit*/,
                                                        const TviewerNavWebServiceAccess&) {
    // The arguments play no part in the result: the caller gets a null string for whatever table
    // it asks about, and must not take it for a usable filter.
    ReportWebServiceMissing(
        Translate(QStringLiteral("Beim Aufruf des Web Services von Dynamics NAV zur Ermittlung "
                                 "des Primary Key ist ein Fehler aufgetreten.")));
    return QString();
}

void TviewerDesktopERPClient::OpenNavRTCPage(int /*tableNo*/, const QString& /*keyFilter*/,
                                             const TviewerNavWebServiceAccess&) {
    ReportWebServiceMissing(Translate(QStringLiteral(
        "Beim Aufruf des Web Services von Dynamics NAV ist ein Fehler aufgetreten.")));
}

void TviewerDesktopERPClient::OpenNavClassicForm(const QString& formNo,
                                                 const QStringList& keyFields,
                                                 const QStringList& keyValues,
                                                 const QString& view) {
    const QString address =
        NavClassicClientURL(LoadedNavConnection(), formNo, keyFields, keyValues, view);
    // Logged before the opener runs, so the full address can be read in the log if opening fails.
    viewerLog().AddMessageInfo(Translate(QStringLiteral("Starte Dynamics NAV: %1")).arg(address));
    OpenNavClientAddress(address);
}

void TviewerDesktopERPClient::OpenNavClientAddress(const QString& address) {
    // The outcome converts to false on failure and then carries the reason shown to the user.
    if (const TviewerStartOutcome outcome = OpenDocument(processes_, address); !outcome)
        ShowFailureWithReason(
            Translate(QStringLiteral("Beim Aufruf von Dynamics NAV ist ein Fehler aufgetreten.")),
            outcome.reason);
}

// Without a data set or its NAV statements nothing happens. The overrides are reset only when
// SetAlternativeMandant returns true; otherwise they stay in force.
void TviewerDesktopERPClient::SetNavAlternativeMandant(int mandantIdx) {
    // The other company names its own server and database: what the command line named for
    // the run no longer applies.
    if (viewerData && viewerData->navStatements &&
        viewerData->navStatements->SetAlternativeMandant(mandantIdx))
        viewerData->navConnectionOverrides = {};
}

TDateTime TviewerDesktopERPClient::GetNavProdOrderDueDate(const QString& /*itemNo*/,
                                                          const QString& /*locationCode*/,
                                                          const QString& /*variantCode*/,
                                                          TDateTime /*endingDate*/,
                                                          const TviewerNavWebServiceAccess&) {
    ReportWebServiceMissing(
        Translate(QStringLiteral("Beim Aufruf des Web Services von Dynamics NAV zur Ermittlung "
                                 "des Fälligkeitsdatums ist ein Fehler aufgetreten.")));
    // Zero is the empty date here, not a calculated due date.
    return 0;
}

// Joins plain text and encodes the whole once at the end, so the parts are passed in unencoded.
// The view is appended as it stands and must bring its own leading "&" if it adds a parameter.
QString NavClassicClientURL(const TviewerNavConnection& nav, const QString& formNo,
                            const QStringList& keyFields, const QStringList& keyValues,
                            const QString& view) {
    QString address = QStringLiteral("navision://client/run?servername=") + nav.server +
                      QStringLiteral("&database=") + nav.database + QStringLiteral("&company=") +
                      nav.mandant + QStringLiteral("&servertype=MSSQL&target=Form ") + formNo;
    // Without key fields the position parameter is left out altogether. Fields and values pair by
    // index, and value(i) gives an empty string past the end of the values: fields 1 and 3 with
    // the single value A become "Field1=0(A),Field3=0()".
    if (!keyFields.isEmpty()) {
        QStringList positions;
        for (qsizetype i = 0; i < keyFields.size(); ++i)
            positions.append(QStringLiteral("Field") + keyFields[i] + QStringLiteral("=0(") +
                             keyValues.value(i) + u')');
        address += QStringLiteral("&position=") + positions.join(u',');
    }
    return UrlEncode(address + view);
}
