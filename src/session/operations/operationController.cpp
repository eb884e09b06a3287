/*
 * Carries out the planner's commands on an operation: fixing, moving, changing times and values,
 * dividing and uniting. A method first tests the rights and other obstacles, then asks for a value
 * where one is needed, and leaves the operation untouched if the answer brings no usable change.
 * Then it changes the operation, updates what depends on it, such as resource lanes or the order's
 * counters and flags, and tells the views last, so that they show the finished state. Durations
 * are held in days and asked for in minutes. Divide and Unite can free the operation they are
 * called for, so those paths continue with another object.
 */
#include "session/operations/operationController.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/resource/dataResource.h"
#include "foundation/dateTime.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "session/allocation/allocationController.h"
#include "session/board/valueDialogService.h"

#include <algorithm>
#include <cmath>

namespace {

// A double on purpose: dividing whole minutes by it keeps the fraction, so 90 minutes become
// 0.0625 days and not 0.
constexpr double minutesPerDay = 1440;

// Rounds to the nearest minute, because a duration in days is rarely an exact binary fraction: a
// product of 14.98 becomes 15, where the cast alone would give 14.
int WholeMinutes(double days) {
    return int(std::nearbyint(days * minutesPerDay));
}

// Under the abas standard interface 3.x.
bool AbasStandard30(const TConfig& config) {
    return config.ERPtype == TviewerERPType::erpAbas && config.StandardImport == 1;
}

} // namespace

// The silent test, which menus can call as often as they like. RefusedByRights adds the message
// for the user.
bool TviewerOperationController::MayChange(const TviewerDataAG& operation) {
    return operation.userRights == TviewerUserRights::vurWrite;
}

// True means that the user has already been told, so callers just return.
bool TviewerOperationController::RefusedByRights(const TviewerDataAG& operation) const {
    if (MayChange(operation))
        return false;
    ShowErrorMessage(Translate(
        TranslateLater("Sie haben nicht die nötigen Benutzerrechte, um diesen AG zu ändern.")));
    return true;
}

// An operation may occupy several resources, and a change of its extent can shift the lanes on
// each of them. The operation's own positions must be up to date before this is called.
void TviewerOperationController::RecalcResourceLanes(TviewerDataAG& operation) {
    for (TviewerDataRessource* resource : operation.RessourceMaschine())
        resource->CalcParallels({.sortAGList = true});
}

void TviewerOperationController::RefreshAfterTimeChange() {
    // Sorting comes first, so that the refresh shows the line in its new order.
    views_.ReSortPopupLine();
    views_.RefreshViews();
}

// --- Fixing ---

bool TviewerOperationController::FixingRefused(const TviewerDataAG& operation) const {
    // The rights come first and end the test, so an operation that fails both tests raises one
    // message, not two.
    if (RefusedByRights(operation))
        return true;
    const TviewerDataAuftrag* order = operation.Auftrag();
    // Without an order there is no order-wide fixing, so the operation may be fixed alone.
    if (!order || !order->fixiert)
        return false;
    ShowWarningMessage(Translate(TranslateLater(
        "Der Arbeitsgang kann nicht einzeln fixiert werden, da der gesamte Auftrag fixiert ist.")));
    return true;
}

// Flips the flag without any test or view update; ToggleAGFixation does both around it. Called
// directly, it would also fix operations of an order that is fixed as a whole.
void TviewerOperationController::FixSingleAG(TviewerDataAG& operation) {
    operation.Fixiert = !operation.Fixiert;
    operation.agfChangeFix = true;
    operation.manualEdit = true;
    // The sequence stays fixed on unfixing too: the planner decided the place by hand.
    if (config_.simFixAlwaysSetSequenceFixed)
        operation.FixiertReihenfolge = true;
    // For a part, the divided operation is marked as changed as well.
    if (operation.upperAG())
        operation.upperAG()->agfChangeFix = true;
    // The flag has already been flipped, so its new value gives the direction: an order with 2
    // fixed operations goes to 3 on fixing and to 1 on unfixing. Code that sets Fixiert without
    // this step would leave the count wrong.
    if (TviewerDataAuftrag* order = operation.Auftrag())
        order->SetCountFixedAG(order->countFixedAG() + (operation.Fixiert ? 1 : -1));
    // Concerns unfixing alone, and leaves the allocation as it is unless the setting asks for the
    // removal.
    if (!operation.Fixiert && operation.isInMBL && config_.allocRemoveWhenUnfixed)
        allocation_.RemoveAGFromAllocation(operation, false);
}

void TviewerOperationController::ToggleAGFixation(const QList<TviewerDataAG*>& operations) {
    // The whole list is tested before anything is flipped, so one refused operation leaves the
    // others unchanged too. any_of stops at the first refusal, which keeps it to one message.
    const bool refused =
        std::any_of(operations.cbegin(), operations.cend(),
                    [this](const TviewerDataAG* ag) { return FixingRefused(*ag); });
    // any_of is false for an empty list, so that case needs its own test; otherwise the views
    // would be told of a change that did not happen.
    if (refused || operations.isEmpty())
        return;
    for (TviewerDataAG* operation : operations)
        FixSingleAG(*operation);
    views_.FixationChanged();
}

// --- Times ---

void TviewerOperationController::SetStart(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    const TDateTime start = ValueDialogs().EditDateTimeValue(
        Translate(TranslateLater("AG verschieben")),
        Translate(TranslateLater(
            "Geben Sie den neuen Startzeitpunkt an, auf den der AG veschoben werden soll.")),
        operation.StartIst, false);
    // Times are floating-point values, so a difference below a millisecond counts as unchanged
    // instead of testing for equality.
    if (std::abs(start - operation.StartIst) < OneMillisecond)
        return;
    // diffTime is signed: from 10:00 to 12:30 it is plus two and a half hours, and an earlier
    // start makes it negative. The move is asked to sort and to recalculate the lanes itself, so a
    // refresh of the views is enough afterwards.
    operation.Move({.settings = config_,
                    .diffTime = start - operation.StartIst,
                    .moveBegin = TviewerMoveBegin::vmbAlwaysMoveStart,
                    .SortResourceAGs = true,
                    .doRecalcParallels = true});
    views_.RefreshViews();
}

void TviewerOperationController::SetStopTime(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    // An end before the processing could begin would leave no processing time at all; the
    // refusal names the beginning, so that the planner sees which end would be taken.
    const TDateTime processingStart = operation.ProcessingStart();
    // An end equal to the beginning is refused as well: if processing begins at 10:00, then 10:00
    // is turned down and 10:01 is taken.
    const auto endRefusal = [processingStart](TDateTime end) {
        if (end > processingStart)
            return QString();
        return FormatPlaceholders(
            Translate(TranslateLater("Das AG-Ende muss nach dem Beginn der Bearbeitung des "
                                     "Arbeitsgangs am %s liegen.")),
            {FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), processingStart)});
    };
    const std::optional<TDateTime> end = ValueDialogs().SetDateTime(
        Translate(TranslateLater("Geben Sie die gewünschte Zeit für das AG-Ende an:")),
        operation.resultEndTime, endRefusal);
    if (!end)
        return;
    operation.SetProcTimeByEndTime(*end, config_);
    RefreshAfterTimeChange();
}

// Returns a value only for a real change to 0 or more minutes; an unchanged or negative entry
// gives nullopt, on which the callers leave the operation alone.
std::optional<int> TviewerOperationController::AskChangedMinutes(const char* caption,
                                                                 const char* prompt, double days,
                                                                 bool showWarning) const {
    const int proposal = WholeMinutes(days);
    const int minutes = ValueDialogs().EditIntegerValue(Translate(caption), Translate(prompt),
                                                        proposal, showWarning);
    // Compares with the rounded proposal, not with the stored days. A duration of 90.4 minutes is
    // offered as 90, and confirming 90 keeps the 90.4 instead of rounding it.
    if (minutes == proposal)
        return std::nullopt;
    if (minutes < 0) {
        ShowErrorMessage(
            Translate(TranslateLater("Bitte geben Sie eine Zeit von mindestens 0 Minuten an.")));
        return std::nullopt;
    }
    return minutes;
}

void TviewerOperationController::SetProcessingMinutes(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    const std::optional<int> minutes = AskChangedMinutes(
        TranslateLater("Neue Bearbeitungszeit angeben"),
        TranslateLater("Bitte geben Sie eine neue Bearbeitungszeit in Minuten an."), operation.t_e,
        config_.ERPtype != TviewerERPType::erpNavision);
    if (!minutes)
        return;
    // Back from minutes to days, the unit of t_e: 90 / 1440 gives 0.0625.
    operation.SetProcTime(*minutes / minutesPerDay, config_);
    RefreshAfterTimeChange();
}

void TviewerOperationController::SetSetupMinutes(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    const std::optional<int> minutes =
        AskChangedMinutes(TranslateLater("Neue Rüstzeit angeben"),
                          TranslateLater("Bitte geben Sie eine neue Rüstzeit in Minuten an."),
                          operation.t_r, config_.ERPtype != TviewerERPType::erpAbas);
    if (!minutes)
        return;
    operation.SetSetupTime(*minutes / minutesPerDay, config_);
    RefreshAfterTimeChange();
}

void TviewerOperationController::ChangeVolumeNeed(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    const double oldNeed = operation.TimingExtras().VolumeNeed;
    const double newNeed = ValueDialogs().EditFloatValue(
        Translate(TranslateLater("Neuen Kapazitätsbedarf angeben")),
        Translate(TranslateLater(
            "Bitte geben Sie eine neue Maschinenanzahl bzw. einen neuen Volumenbedarf an.")),
        oldNeed, config_.ERPtype != TviewerERPType::erpAbas);
    if (newNeed == oldNeed)
        return;
    // Stored before the test below, so the new need is kept even when the processing time is not
    // rescaled.
    operation.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, newNeed);
    // Need times processing time stays as it was; from a need of 0 there is nothing to keep,
    // and rescaling would wipe the processing time out.
    if (!operation.divideTeByVolume || newNeed <= 0 || oldNeed <= 0)
        return;
    // With a need of 2 and a t_e of 0.5 days, a new need of 4 gives 2 * 0.5 / 4 = 0.25 days, and
    // the product stays 1. The test above also keeps the divisor from being 0.
    operation.SetProcTime(oldNeed * operation.t_e / newNeed, config_);
    RefreshAfterTimeChange();
}

void TviewerOperationController::NewEndByClick(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    // Hands over to the views; nothing on the operation has changed when this returns.
    views_.StartNewEndByClick(operation);
}

// --- Flags and values ---

void TviewerOperationController::ChangeOrderStatus(TviewerDataAG& operation) {
    TviewerDataAuftrag* order = operation.Auftrag();
    if (!order || RefusedByRights(operation))
        return;
    const TviewerDataAuftragsstatusList& states = *data_.Auftragsstati;
    QStringList names;
    // Stays -1 when the order's status is not in the list, and then any valid choice counts as a
    // change.
    int current = -1;
    for (int i = 0; i < states.Count(); ++i) {
        // One name per state in the same order, so the chosen index can be used on the states
        // directly.
        names.append(states[i]->kurzname);
        if (states[i] == order->Status)
            current = i;
    }
    const int chosen = ValueDialogs().EditChoiceValue(
        Translate(TranslateLater("Auftragsstatus ändern")),
        Translate(TranslateLater("Bitte wählen Sie den neuen Status aus der Liste aus")), names,
        current, false);
    // The range is tested before the index is used: with 4 states, 0 to 3 are valid, and the
    // current one is left out as no change.
    if (chosen < 0 || chosen >= states.Count() || chosen == current)
        return;
    order->Status = states[chosen];
    views_.OrderStatusChanged();
}

void TviewerOperationController::ToggleIgnoreShifts(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    // A flag on the whole order takes precedence, so the operation's own flag is not touched while
    // that is set.
    if (const TviewerDataAuftrag* order = operation.Auftrag(); order && order->ignoreShifts) {
        DialogService().MessageDlg(
            Translate(TranslateLater("Das Ignorieren des Schichtplans ist bereits für den gesamten "
                                     "Auftrag gesetzt und kann daher nicht für einen einzelnen AG "
                                     "geändert werden.")),
            TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return;
    }
    operation.agfChangeShift = true;
    operation.ignoreShifts = !operation.ignoreShifts;
    // Has to follow the flip, so that the positions are prepared under the new flag; the lanes are
    // recalculated after that, and the frame is shown last.
    operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(config_));
    RecalcResourceLanes(operation);
    views_.ShowPopupFrameAgain();
}

void TviewerOperationController::ToggleDynamicOverlap(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    // Switches on from a negative value and off from 0 or more.
    operation.SetDynamicOverlap(operation.TimingExtras().Ueberlappung < 0, config_);
}

void TviewerOperationController::EditComment(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    const QString comment = ValueDialogs().EditTextValue(
        Translate(TranslateLater("Kommentar bearbeiten")),
        Translate(TranslateLater("Geben Sie einen Kommentar zu diesem Arbeitsgang an.")),
        operation.Kommentar, false);
    // Only a changed comment counts as edited by hand, so that an export of manual changes
    // leaves untouched orders alone.
    if (comment == operation.Kommentar)
        return;
    operation.Kommentar = comment;
    operation.manualEdit = true;
    // The order is marked along with its operation, because the export of manual changes goes by
    // orders.
    if (TviewerDataAuftrag* order = operation.Auftrag())
        order->manualEdit = true;
}

void TviewerOperationController::ToggleContinuousCycle(TviewerDataAG& operation) {
    // Without cycle data the method returns silently, before the rights test could raise a
    // message.
    if (!operation.dauertaktungData || RefusedByRights(operation))
        return;
    if (operation.dauertaktungAktiv)
        operation.DauertaktungDeactivate(config_);
    else
        operation.DauertaktungActivate(config_);
    // Needed in both directions, since switching the cycle on or off can change how the operations
    // share a resource.
    RecalcResourceLanes(operation);
    views_.RedrawPopupLine();
}

void TviewerOperationController::EditPrioSupplement(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    // The answer is stored without comparing it to the old value, so the box has to return the
    // proposal when the planner changes nothing.
    operation.SetSeldom(
        &TviewerDataAGSeldom::Priozuschlag,
        ValueDialogs().EditFloatValue(
            Translate(TranslateLater("Prioritätszuschlag des AG bearbeiten")),
            Translate(TranslateLater(
                "Geben Sie den neuen manuellen Prioritätszuschlag für diesen Arbeitsgang an.")),
            operation.Seldom().Priozuschlag, false));
}

void TviewerOperationController::EditSequenceNumber(TviewerDataAG& operation) {
    if (RefusedByRights(operation))
        return;
    // A refused text is offered again for correcting; a cancelled box leaves the number as it
    // was.
    QString text = FloatEntryText(operation.TimingExtras().RessourceOrderPrio);
    // InputQuery writes the entry back into text, which is how a refused entry reappears for the
    // next round. The loop ends with a readable number or with a cancel.
    while (DialogService().InputQuery(
        Translate(TranslateLater("Reihenfolgezahl bearbeiten")),
        Translate(TranslateLater("Geben Sie die Reihenfolgezahl für den Arbeitsgang an.")), text)) {
        if (const std::optional<double> number = ParseFloatEntry(text)) {
            operation.SetTimingExtra(&TviewerDataAGTimingExtras::RessourceOrderPrio, *number);
            break;
        }
        ShowErrorMessage(FloatEntryError(text));
    }
    views_.RedrawPopupFrame();
}

// --- Dividing and uniting ---

bool TviewerOperationController::SecondDivisionInOrder(const TviewerDataAG& operation) const {
    const TviewerDataAuftrag* order = operation.Auftrag();
    if (!order)
        return false;
    // Parts of the operation's own division do not count. If A is divided into A1 and A2, dividing
    // A1 again passes, because A2 has the same upperAG; dividing an undivided B in that order
    // finds A1 and is reported.
    for (const TviewerDataAG* other : order->AGs())
        if (other != &operation && other->upperAG() && other->upperAG() != operation.upperAG())
            return true;
    return false;
}

void TviewerOperationController::Split(TviewerDataAG& operation) {
    if (AbasStandard30(config_) && SecondDivisionInOrder(operation)) {
        ShowErrorMessage(Translate(TranslateLater(
            "Sie versuchen einen weiteren Arbeitsgang in einem Auftrag zu teilen, in dem bereits "
            "ein anderer Arbeitsgang geteilt ist. Aufgrund einer Beschränkung in abas-ERP ist dies "
            "allerdings zurzeit nicht möglich.")));
        return;
    }
    // MayChange is used in place of RefusedByRights because the message here speaks of splitting.
    if (!MayChange(operation)) {
        ShowErrorMessage(Translate(TranslateLater(
            "Sie haben nicht die nötigen Benutzerrechte, um diesen AG zu splitten.")));
        return;
    }
    // Must be read before Divide, after which the operation may no longer exist.
    TviewerDataAuftrag* order = operation.Auftrag();
    // A part that is divided again is freed: only the first new part is used from here on.
    TviewerDataAG* firstPart = operation.Divide(2, true, 0, config_);
    // Without a part nothing was divided, so the order and the views stay as they are.
    if (!firstPart)
        return;
    views_.RefreshAfterSplitUnite(*firstPart);
    if (order)
        order->complexAGsquence = true;
    views_.RedrawPopupFrame();
}

void TviewerOperationController::Unite(TviewerDataAG& operation) {
    if (!operation.upperAG() || RefusedByRights(operation))
        return;
    // The part is freed by the union: only the divided operation is used from here on.
    TviewerDataAG& divided = *operation.upperAG();
    // Called on the divided operation, not on the part the planner clicked, since the part does
    // not survive the call.
    divided.Unite(true, views_.ResourceChart(), views_.AllocationChart(), config_);
    views_.RefreshAfterSplitUnite(divided);
    // The order is read from the divided operation for the same reason.
    if (TviewerDataAuftrag* order = divided.Auftrag()) {
        // Under this interface Split refuses a second divided operation in an order, so the flag
        // can simply be cleared. Otherwise further divisions may remain, and the decision is left
        // to SetComplexOrder.
        if (AbasStandard30(config_))
            order->complexAGsquence = false;
        else
            order->SetComplexOrder();
    }
    views_.RedrawPopupFrame();
}
