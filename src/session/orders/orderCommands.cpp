/*
 * Carries out the planner's commands on whole orders: a function takes the order, asks through the
 * dialog services where a value is needed, then writes the answer into the order or hands it to
 * the order's own setters and moves. Where a move follows a question the work is split:
 * SetOrderEdge and MoveOrdersByDays ask, while MoveOrderEdge and MoveLinesByDays move and can be
 * called without a dialog. Refusals go through one message helper and return before the plan is
 * touched. No state is kept here between calls; the results tell the caller what to redraw.
 */
#include "session/orders/orderCommands.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/board/valueDialogService.h"

#include <cmath>

namespace {

// A refusal: a box with the single button OK.
void ShowOrderMessage(const char* text, TMsgDlgType type) {
    // The text arrives in its source wording and is looked up here, so callers mark it with
    // TranslateLater instead of translating it themselves.
    DialogService().MessageDlg(Translate(text), type, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

void ShowOrderInfo(const char* text) {
    ShowOrderMessage(text, TMsgDlgType::mtInformation);
}

void ShowOrderError(const char* text) {
    ShowOrderMessage(text, TMsgDlgType::mtError);
}

// The texts of one owner's priority command.
struct PrioOwnerTexts {
    const char* caption;
    const char* prompt;
    const char* none;
};

// Every owner other than customer gets the item texts, so a further enum value would need its own
// branch here. The texts are only marked for translation; the lookup happens when they are shown.
PrioOwnerTexts TextsOf(TviewerPrioOwner owner) {
    if (owner == TviewerPrioOwner::customer)
        return {TranslateLater("Kundenpriorität ändern"),
                TranslateLater("Kundenpriorität ändern für: %s"),
                TranslateLater("Diesem Auftrag ist kein Kunde zugeordnet.")};
    return {TranslateLater("Artikelpriorität ändern"),
            TranslateLater("Artikelpriorität ändern für: %s"),
            TranslateLater("Diesem Auftrag ist kein Artikel zugeordnet.")};
}

// Asks for the supplement of the customer or item; without one only the information box.
template <class Owner> bool EditSupplement(Owner* master, const PrioOwnerTexts& texts) {
    // An order without a customer or item has no record to hold the supplement, so nothing is
    // asked.
    if (!master) {
        ShowOrderInfo(texts.none);
        return false;
    }
    // The value goes into the customer or item record itself, not into the order, so all orders
    // pointing to that record share it. The name is put in after the translation, which therefore
    // has to keep the %s.
    master->prioZuschlag = ValueDialogs().EditFloatValue(
        Translate(texts.caption),
        Translate(texts.prompt).replace(QStringLiteral("%s"), master->name), master->prioZuschlag,
        true);
    // True says that there was a record to edit, not that its value differs from before.
    return true;
}

// The farthest an order moves in one step, a hundred years: dates much farther off lie beyond
// any calendar (the bars vanish), and past the year 9999 moving back no longer restores them.
constexpr double mostMoveDays = 36600;

// The days typed into the move's input box; none after "Abbrechen" or the error box.
std::optional<double> AskMoveDays() {
    QString text;
    if (!DialogService().InputQuery(
            Translate("Auftrag verschieben"),
            Translate("Geben Sie ein, um wie viele Tage der Auftrag und alle seine Arbeitsgänge "
                      "verschoben werden soll."),
            text))
        return std::nullopt;
    const std::optional<double> days = ParseFloatEntry(text);
    if (!days) {
        ShowOrderError(TranslateLater("Bitte geben Sie eine gültige Zahl an."));
        return std::nullopt;
    }
    // The limit holds in both directions: 36600 and -36600 pass, 36601 and -36601 are refused.
    if (std::abs(*days) > mostMoveDays) {
        ShowOrderError(TranslateLater(
            "Ein Auftrag kann um höchstens 36600 Tage (100 Jahre) verschoben werden."));
        return std::nullopt;
    }
    return days;
}

} // namespace

bool MayChangeOrder(const TviewerDataAuftragBase& order) {
    // Processes that are no production order yield null here and pass; a production order needs
    // exactly the write right.
    const TviewerDataAuftrag* production = order.AsProductionOrder();
    return !production || production->userRights == TviewerUserRights::vurWrite;
}

bool ToggleOrderFixation(TviewerDataAuftrag& order, const TConfigValues& settings) {
    order.SetzeFixierung(
        {.settings = settings, .isFix = !order.fixiert, .aSetManualEditFlag = true});
    // Read back from the order rather than derived from the old flag, so the caller gets the state
    // that SetzeFixierung left.
    return order.fixiert;
}

void UnfixAllAGs(TviewerDataAuftrag& order, bool removeWhenUnfixed,
                 const std::function<void(TviewerDataAG&)>& removeFromAllocation) {
    // removeFromAllocation runs inside this loop, so a callback that altered the order's list of
    // operations would do so in the middle of the iteration.
    for (TviewerDataAG* operation : order.AGs()) {
        operation->Fixiert = false;
        // The change mark is set for each operation, including one that was not fixed before.
        operation->agfChangeFix = true;
        // Several operations may share one upper operation; releasing it again gives the same
        // result.
        if (operation->upperAG()) {
            operation->upperAG()->Fixiert = false;
            operation->upperAG()->agfChangeFix = true;
        }
        // The fixation is already cleared at this point, so the callback sees an operation that is
        // loose.
        if (operation->isInMBL && removeWhenUnfixed)
            removeFromAllocation(*operation);
    }
    // The order's own fixation is counted apart (countFix), so that unfixing the order
    // afterwards still releases it.
    order.SetCountFixedAG(0);
}

// Orders and operations carry fixations of their own, so releasing one list does not stand in for
// the other; both passes are needed.
void RemoveAllFixations(TviewerData& data, const TConfigValues& settings) {
    data.Auftraege->RemoveFixStatus(settings);
    data.Arbeitsgaenge->RemoveAllFixation();
}

void RemoveAllSoftFixations(TviewerData& data) {
    data.Auftraege->RemoveSoftFix();
}

bool EditOwnerPriority(TviewerDataAuftragBase& order, TviewerPrioOwner owner) {
    // Texts and record are chosen by the same owner, so the prompt fits the value edited. Customer
    // and item are different types, hence two instances of the template.
    const PrioOwnerTexts texts = TextsOf(owner);
    return owner == TviewerPrioOwner::customer ? EditSupplement(order.Kunde, texts)
                                               : EditSupplement(order.Artikel, texts);
}

void EditManualRelease(TviewerDataAuftrag& order) {
    const TDateTime entered = ValueDialogs().EditDateTimeValue(
        Translate("Frühesten Auftragsstart bearbeiten"),
        Translate("Bitte geben Sie ein Datum für den manuellen frühesten Auftragsstart an "
                  "(Auftragsnr.: %s)")
            .replace(QStringLiteral("%s"), order.Nummer),
        order.manuelleFreigabe, true);
    // "Abbrechen" gives the release back: the order is no manual change then.
    if (entered == order.manuelleFreigabe)
        return;
    order.manuelleFreigabe = entered;
    // Zero stands for no release, as RemoveManualRelease sets it. Only a date above it is handed
    // to the sub-orders and marks the order as edited.
    if (order.manuelleFreigabe > 0) {
        order.SetEarliestManualSubOrder(order.manuelleFreigabe);
        order.manualEdit = true;
    }
}

void RemoveManualRelease(TviewerDataAuftrag& order) {
    order.manuelleFreigabe = 0;
    order.manualEdit = true;
    order.SetEarliestManualSubOrder(0);
}

namespace {

// The operation whose time stands for the order's start or end, and that time.
TviewerDataAG& EdgeOperation(const TviewerDataAuftrag& order, TviewerOrderEdge edge) {
    // The list must not be empty, since first() and last() need an element; both callers test that
    // beforehand. The result can be changed although the order is const, because the list holds
    // pointers.
    return edge == TviewerOrderEdge::start ? *order.AGs().first() : *order.AGs().last();
}

// The proposal in the dialog and the difference of the move both come from here, so they refer to
// the same time.
TDateTime EdgeTime(const TviewerDataAG& operation, TviewerOrderEdge edge) {
    return edge == TviewerOrderEdge::start ? operation.StartIst : operation.resultEndTime;
}

} // namespace

bool SetOrderEdge(TviewerDataAuftrag& order, TviewerOrderEdge edge, const TConfigValues& settings) {
    if (order.AGs().isEmpty())
        return false;
    const std::optional<TDateTime> wanted = ValueDialogs().SetDateTime(
        edge == TviewerOrderEdge::start
            ? Translate("Geben Sie das gewünschte Datum für den Auftragsstart an:")
            : Translate("Geben Sie das gewünschte Datum für das Auftragsende an:"),
        EdgeTime(EdgeOperation(order, edge), edge), {});
    // After "Abbrechen" there is no value and the move is not called at all.
    return wanted && MoveOrderEdge(order, edge, *wanted, settings);
}

bool MoveOrderEdge(TviewerDataAuftrag& order, TviewerOrderEdge edge, TDateTime wanted,
                   const TConfigValues& settings) {
    if (order.AGs().isEmpty())
        return false;
    TviewerDataAG& reference = EdgeOperation(order, edge);
    const TDateTime proposal = EdgeTime(reference, edge);
    // The comparison is exact: the slightest difference from the present time counts as a move.
    if (wanted == proposal)
        return false;
    // The shift is relative: a wish of 45002.75 against a present 45000.25 gives +2.5, an earlier
    // wish a negative value. Only the reference operation is moved here; the others follow through
    // Move.
    reference.Move({.settings = settings,
                    .diffTime = wanted - proposal,
                    .moveBegin = TviewerMoveBegin::vmbNormal,
                    .SortResourceAGs = true,
                    .doRecalcParallels = true});
    return true;
}

TviewerOrderMoveOutcome MoveOrdersByDays(const TviewerOrderMoveLines& lines, bool primaryOnly,
                                         const TConfigValues& settings) {
    if (!lines.filterActive && !lines.clicked)
        return {};
    // The level matters only without a filter, because the filtered list holds top-level lines
    // anyway. A clicked line at level 1 is refused when primaryOnly is set.
    if (!lines.filterActive && primaryOnly && lines.clickedLevel != 0) {
        ShowOrderInfo(TranslateLater("Diese Funktion steht nur für Primäraufträge zur Verfügung."));
        return {};
    }
    // Asked after both checks, so that the planner types no number that a refusal would then
    // discard.
    const std::optional<double> days = AskMoveDays();
    if (!days)
        return {};
    // 0 moves nothing; the views are drawn again all the same.
    return {.done = true,
            .moved = *days == 0 ? QList<TviewerDataProzess*>()
                                : MoveLinesByDays(lines, *days, settings)};
}

QList<TviewerDataProzess*> MoveLinesByDays(const TviewerOrderMoveLines& lines, double days,
                                           const TConfigValues& settings) {
    // Tested again because this function can also be called directly, without the question.
    if (!lines.filterActive && !lines.clicked)
        return {};
    // An active filter that matched nothing gives an empty list: nothing moves, and the clicked
    // line does not step in for it.
    const QList<TviewerDataProzess*> moving =
        lines.filterActive ? lines.filtered : QList<TviewerDataProzess*>{lines.clicked};
    // Duplicates are not weeded out: a process listed twice gets MoveByDays twice.
    for (TviewerDataProzess* process : moving)
        process->MoveByDays(days, settings);
    return moving;
}

// An empty result means refused, which the caller must keep apart from false, the block move
// switched off.
std::optional<bool> ToggleBlockMove(TviewerDataAuftrag& order) {
    if (order.userRights != TviewerUserRights::vurWrite) {
        ShowOrderError(TranslateLater("Sie haben nicht die nötige Berechtigung, um den Status "
                                      "des Block-Verschiebens zu ändern."));
        return std::nullopt;
    }
    order.SetEnblocMove(!order.blockMove);
    const bool blocked = order.blockMove; // a bit, which the optional cannot take by reference
    return blocked;
}

void EditOrderComment(TviewerDataAuftragBase& order) {
    const QString comment = ValueDialogs().EditTextValue(
        Translate("Kommentar bearbeiten"),
        Translate("Geben Sie einen Kommentar für diesen Auftrag ein."), order.Kommentar, false);
    // As with an operation's comment: only a changed comment counts as edited by hand, so
    // that an export of manual changes leaves an order whose box was cancelled alone.
    if (comment == order.Kommentar)
        return;
    order.Kommentar = comment;
    // Only a production order has the mark for manual changes; for the other kinds the new text is
    // all that is stored.
    if (TviewerDataAuftrag* production = order.AsProductionOrder())
        production->manualEdit = true;
}

std::optional<bool> ToggleRoughPlanning(TviewerDataAuftrag& order) {
    if (!order.isPrimaryOrder) {
        ShowOrderError(TranslateLater(
            "Der Status der Grobplanung kann nur für Primäraufträge geändert werden. Er wird "
            "dann automatisch auf alle Unteraufträge übertragen."));
        return std::nullopt;
    }
    order.SetRoughPlanning(!order.roughPlanningDone);
    const bool done = order.roughPlanningDone; // a bit, which the optional cannot take by reference
    return done;
}

bool ToggleIgnoreMoveLimits(TviewerDataAuftrag& order) {
    // The flag is flipped first because the next line passes its new value on; in the other order
    // the sub-processes would get the old one.
    order.IgnoreBlocksByData = !order.IgnoreBlocksByData;
    order.SetIgnoreBlocks(order.IgnoreBlocksByData);
    return order.IgnoreBlocksByData;
}
