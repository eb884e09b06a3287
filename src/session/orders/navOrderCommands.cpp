/*
 * Registers three menu commands that send requests to Dynamics NAV and bring the plan in line with
 * the answer. Each command takes its order, settings and dialogs from the host, sends its request
 * through the host's ERP paths and reports a failure in a message box. When NAV has planned anew,
 * creating an order and changing a quantity both end in ReimportAfterNewPlanning, which reads the
 * movement data again; otherwise only the new orders or the clicked frame are shown again.
 */
#include "session/orders/navOrderCommands.h"

#include "data/base/dataGeneric.h"
#include "data/order/dataOrder.h"
#include "foundation/dialogService.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/board/valueDialogService.h"
#include "session/commands.h"
#include "session/erpDatabasePaths.h"

namespace {

using NavHost = TviewerNavOrderCommandHost;

const QString doubleBreak = QStringLiteral("\n\r\n\r");

void LogStep(const QString& translated) {
    viewerLog().AddMessageInfo(translated);
}

void Inform(const QString& text) {
    DialogService().MessageDlg(text, TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}

// Turns missing ERP paths into an exception, so the callers use the reference without a null
// check. It is called only when a request is due, after the dialogs of the command.
TviewerERPDatabasePaths& Paths(NavHost& host) {
    if (TviewerERPDatabasePaths* paths = host.ERPPaths())
        return *paths;
    throw EViewerError(NavRequestsUnavailableText());
}

// The production order of the line under the menu that is no project; nullptr otherwise.
TviewerDataAuftrag* PopupProductionOrder(const NavHost& host) {
    TviewerDataProzess* process = host.PopupLineProcess();
    TviewerDataAuftrag* order = process ? process->AsProductionOrder() : nullptr;
    return order && !order->isProject ? order : nullptr;
}

// NAV planned anew: the movement data are read again unless the planner declines.
void ReimportAfterNewPlanning(NavHost& host) {
    // Logged before the question, so a refusal appears in the log as a second line after this one.
    LogStep(Translate(QStringLiteral("Bewegungsdaten werden neu importiert...")));
    const QString question =
        Translate(QStringLiteral(
            "Die Bewegungsdaten (Aufträge, Arbeitsgänge, ...) müssen erneut eingelesen werden, um "
            "die Änderungen vollständig darstellen zu können. Dadurch gehen Ergebnisse der "
            "Simulation oder manuelle Änderungen verloren, falls Sie diese noch nicht gespeichert "
            "haben")) +
        doubleBreak + Translate(QStringLiteral("Wollen Sie wirklich weitermachen?"));
    // With navisionaskBeforeReimport off, the && skips the box and the import starts at once. With
    // it on, an answer other than Yes keeps the plan as it is, although NAV already holds the
    // change.
    if (host.Config().navisionaskBeforeReimport &&
        DialogService().MessageDlg(question, TMsgDlgType::mtConfirmation,
                                   TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                   TMsgDlgBtn::mbYes) != TModalResult::mrYes) {
        LogStep(Translate(QStringLiteral("Der Neu-Import wurde durch den Benutzer abgebrochen.")));
        return;
    }
    host.ReimportFromNav();
}

// The order entered in NAV's own form: NAV's new planning is awaited through the queues.
void CreateOrderInNavForm(NavHost& host) {
    const TConfig& config = host.Config();
    // Checked before the form opens: the program learns of the order only through the queue it
    // waits on afterwards, so without MSMQ mode or a receiving queue the order would be created in
    // NAV unnoticed here.
    if (config.navisionInteractiveMode != TviewerNAVinteractiveMode::vniMSMQ ||
        config.navisionQueueRcv.isEmpty()) {
        ShowErrorMessage(Translate(QStringLiteral(
            "Um diese Funktion nutzen zu können, muss die Anbindung an MSMQ aktiviert und "
            "eingerichtet sein.")));
        return;
    }
    host.OpenNavNewOrderForm(config.navisionNewFAform);
    // When the wait ends without a new planning, nothing is read again and the views stay as they
    // are.
    if (host.WaitForNavPlanning())
        ReimportAfterNewPlanning(host);
}

void CreateOrder(NavHost& host) {
    if (host.Config().navisionNewFAinNAV)
        return CreateOrderInNavForm(host);
    TviewerNavNewOrderRequest request;
    if (!host.AskNewNavOrder(request))
        return;
    const TviewerNavNewOrderOutcome outcome =
        Paths(host).CreateNavOrder(host.Data(), host.Config(), request);
    // The outcome's text has two meanings: the error when ok is false, the new order's number in
    // the success message at the end.
    if (!outcome.ok) {
        ShowErrorMessage(Translate(QStringLiteral("Es konnte kein neuer Auftrag angelegt werden. "
                                                  "Folgender Fehler ist aufgetreten:")) +
                         doubleBreak + outcome.text);
        return;
    }
    // A new planning may touch other orders too, so the full import takes the place of showing the
    // new orders alone, and the success message is left out.
    if (outcome.isPlannedNew)
        return ReimportAfterNewPlanning(host);
    LogStep(Translate(QStringLiteral("Sichten werden aktualisiert...")));
    host.ShowNewOrders(outcome.newOrderList);
    Inform(FormatPlaceholders(Translate(QStringLiteral("Der neue Auftrag wurde erfolgreich "
                                                       "angelegt. Er hat die Auftragsnr. %s.")),
                              {outcome.text}));
}

void ChangeAmount(NavHost& host) {
    TviewerDataAuftrag* order = PopupProductionOrder(host);
    if (!order)
        return;
    const double quantity = ValueDialogs().EditFloatValue(
        Translate(QStringLiteral("Auftragsmenge in Dynamics NAV ändern")),
        Translate(QStringLiteral("Bitte geben Sie die neue Menge an, die an Dynamics NAV "
                                 "gesendet werden soll.")),
        order->menge, false);
    // An exact comparison with the proposed value: a quantity left as it was sends no request to
    // NAV.
    if (quantity == order->menge)
        return;
    QString error;
    // The new quantity is not written to the order here; the import that follows brings it into
    // the plan.
    if (Paths(host).ChangeNavOrderQuantity(host.Config(), *order, quantity, error))
        return ReimportAfterNewPlanning(host);
    ShowErrorMessage(Translate(QStringLiteral("Die Auftragsmenge konnte nicht geändert werden. "
                                              "Folgender Fehler ist aufgetreten:")) +
                     doubleBreak + error);
}

void Reimport(NavHost& host) {
    TviewerDataAuftrag* order = PopupProductionOrder(host);
    // Tested before the order, so under planning across clients this message comes whichever line
    // was clicked.
    if (host.Config().navisionSQL->useMultimandant)
        return Inform(Translate(QStringLiteral(
            "Diese Funktion steht bei mandantenübergreifender Planung nicht zur Verfügung.")));
    if (!order)
        return Inform(Translate(
            QStringLiteral("Diese Funktion steht nur für Fertigungsaufträge zur Verfügung.")));
    // One order is read again here, not the whole movement data, so there is no question
    // beforehand and only the clicked frame is redrawn.
    Paths(host).UpdateFromNavQuery(host.Data(), host.Config(), *order);
    host.RedrawPopupFrame();
}

bool IsNav(NavHost& host) {
    return host.Config().ERPtype == TviewerERPType::erpNavision;
}

} // namespace

void RegisterNavOrderCommands(TviewerCommandRegistry& registry, NavHost& host) {
    // The commands hold the host by reference and ask it anew at each call, so the host must
    // outlive the registry's use of them.
    registry.Register(
        {.id = navCreateOrderId,
         .caption = TranslateLater("Neuen Fertigungsauftrag in Dynamics NAV anlegen"),
         .enabled = [&host] { return IsNav(host) && host.Config().navisionUseInteractive; },
         .run = [&host] { CreateOrder(host); },
         .waitCursor = true,
         .statusWindow = true});
    registry.Register({.id = navChangeAmountId,
                       .caption = TranslateLater("Auftragsmenge in Dynamics NAV ändern"),
                       .enabled = [&host] { return IsNav(host) && PopupProductionOrder(host); },
                       .run = [&host] { ChangeAmount(host); },
                       .waitCursor = true,
                       .statusWindow = true});
    // Enabled for a line with any process, more widely than Reimport accepts: a project or another
    // process gets an explanation there instead of a greyed item.
    registry.Register({.id = erpOrderReimportId,
                       .caption = TranslateLater("Auftrag erneut importieren"),
                       .enabled = [&host] { return IsNav(host) && host.PopupLineProcess(); },
                       .run = [&host] { Reimport(host); },
                       .waitCursor = true,
                       .statusWindow = true});
}
