/*
 * Runs the plan commands behind the menu: most get their input, run a pass over the shared plan
 * data and then have the host redraw what changed. The two check commands set criticalSuppliesSet_
 * and the reset clears it; the list commands read it through WithCriticalMarks to decide whether
 * they must mark the critical supplies themselves. Longer passes run in an inner block whose busy
 * scope ends with the block, and a cancelled pass reports false, which skips the steps meant for a
 * finished one.
 */
#include "session/passes/passCommands.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/dialogService.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "session/board/valueDialogService.h"
#include "session/busyState.h"
#include "foundation/log/statusWindowScope.h"
#include "sim/passes/passRollback.h"
#include "sim/passes/planChecks.h"
#include "sim/passes/planPasses.h"

#include <QSet>

namespace {

// Takes an untranslated UTF-8 literal and looks the translation up when the message is shown,
// which is why callers wrap it in TranslateLater.
void Inform(const char* germanText) {
    DialogService().MessageDlg(Translate(QString::fromUtf8(germanText)), TMsgDlgType::mtInformation,
                               TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

// For text that is already translated and has its placeholders filled.
void Inform(const QString& text) {
    DialogService().MessageDlg(text, TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}

void LogInfo(const char* germanText) {
    viewerLog().AddMessageInfo(Translate(QString::fromUtf8(germanText)));
}

// Takes the critical marks off again when the command set them, however the list ends.
class TTemporaryCriticalMarks {
public:
    // The flag is evaluated once here, so the destructor decides by the state at the start,
    // whatever the list step does to the controller's flag meanwhile.
    TTemporaryCriticalMarks(TviewerData& data, bool alreadySet)
        : data_(data), temporary_(!alreadySet) {
        if (temporary_)
            TviewerPlanConflicts(data_).SetCriticalSupplies();
    }
    // As a destructor this also runs when the list step returns early or throws.
    ~TTemporaryCriticalMarks() {
        if (temporary_)
            TviewerPlanPasses(data_).ResetCriticalSupplies();
    }
    // A copy would reset the marks a second time, possibly while the list still reads them.
    TTemporaryCriticalMarks(const TTemporaryCriticalMarks&) = delete;
    TTemporaryCriticalMarks& operator=(const TTemporaryCriticalMarks&) = delete;

private:
    // Held by reference, so the plan has to outlive this object.
    TviewerData& data_;
    // True when this object set the marks and therefore has to remove them.
    bool temporary_;
};

} // namespace

// The limit itself does not count: 5000 operations give false, 5001 give true.
bool TviewerPassCommands::ShowsStatusWindow() const {
    return PassShowsStatusWindow(data_.Arbeitsgaenge->Count());
}

void TviewerPassCommands::MenuItemBackwardCalcLatestClick() {
    // Stays false after a cancelled pass, so that no success message follows.
    bool completed = false;
    {
        // The scopes end in reverse order at the closing brace, first the status window and then
        // the busy state, both before the message appears.
        const TviewerBusyScope scope(busy_, TviewerBusyWork::wholePlanPass);
        const TviewerStatusWindowScope status(ShowsStatusWindow());
        completed = RunCancellablePass(data_, ShowsStatusWindow(), [](TviewerPlanPasses& passes) {
            passes.BackwardAllCalcLatestStart();
        });
    }
    if (completed)
        Inform(TranslateLater("Die Berechnung wurde durchgeführt."));
}

void TviewerPassCommands::MenuItemCheckConflictClick() {
    {
        const TviewerBusyScope scope(busy_, TviewerBusyWork::wholePlanPass);
        TviewerPlanConflicts(data_).CheckDataConflicts();
    }
    // The conflict check counts as having marked the critical supplies, so a later list command
    // leaves the marks alone.
    criticalSuppliesSet_ = true;
    host_.RefreshViews();
}

void TviewerPassCommands::MenuItemDataCheckCriticalSupplyClick() {
    {
        const TviewerBusyScope scope(busy_, TviewerBusyWork::wholePlanPass);
        TviewerPlanConflicts(data_).SetCriticalSupplies();
    }
    criticalSuppliesSet_ = true;
    host_.RefreshViews();
}

void TviewerPassCommands::MenuItemResetConflictClick() {
    TviewerPlanPasses(data_).ResetDataConflicts();
    host_.RefreshViews();
    // From here on a list command sets the marks itself and takes them off again.
    criticalSuppliesSet_ = false;
}

void TviewerPassCommands::WithCriticalMarks(const std::function<void()>& listStep) {
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement and the
    // marks would be gone before the list step runs. With the flag false the order is set, list,
    // reset; with it true only the list step runs.
    const TTemporaryCriticalMarks marks(data_, criticalSuppliesSet_);
    listStep();
}

// Only reads isCritical, so the result depends on marks set beforehand; the list command therefore
// calls it inside WithCriticalMarks.
QList<TviewerDataBestellung*> TviewerPassCommands::CriticalPurchaseList() const {
    QList<TviewerDataBestellung*> list;
    // The generic parameter lets one lambda walk both containers, whatever their types.
    const auto takeCritical = [&list](const auto& purchases) {
        for (TviewerDataBestellung* purchase : purchases)
            if (purchase->isCritical)
                list.append(purchase);
    };
    takeCritical(*data_.Bestellungen);
    takeCritical(*data_.Lohnfertigung);
    return list;
}

// A purchase that delays two customer orders appears in two pairs, and an order with three
// critical supplies gives three. The caller owns the pairs, but not the purchases and orders they
// point to.
std::vector<std::unique_ptr<TviewerDataCriticalCustomerSupplyElem>>
TviewerPassCommands::CriticalCustomerSupplyList() const {
    std::vector<std::unique_ptr<TviewerDataCriticalCustomerSupplyElem>> list;
    for (TviewerDataKundenAuftrag* line : *data_.Kundenauftraege)
        for (TviewerDataBestellung* supply : line->CriticalSupplies)
            list.push_back(std::make_unique<TviewerDataCriticalCustomerSupplyElem>(
                TviewerDataCriticalCustomerSupplyElem{supply, line}));
    return list;
}

void TviewerPassCommands::MenuItemListCriticalSuppliesClick() {
    WithCriticalMarks([this] {
        // A named, non-const list, because the host takes it by reference and may reorder it.
        QList<TviewerDataBestellung*> list = CriticalPurchaseList();
        if (list.isEmpty())
            Inform(TranslateLater("Es sind keine kritischen Bestellungen vorhanden."));
        else
            host_.ShowSupplyList(list);
    });
}

void TviewerPassCommands::MenuItemListCustOrderCriticalSupplyClick() {
    WithCriticalMarks([this] {
        // Owns the pairs while the raw pointers below are in use, so it has to live until the list
        // window returns.
        const auto owned = CriticalCustomerSupplyList();
        QList<TviewerDataCriticalCustomerSupplyElem*> list;
        for (const auto& pair : owned)
            list.append(pair.get());
        if (list.isEmpty())
            Inform(TranslateLater("Es sind keine kritischen Bestellungen vorhanden."));
        else
            host_.ShowCustomerSupplyList(list);
    });
}

void TviewerPassCommands::MenuItemUsePurchaseBuffertimeClick() {
    // Switched before the conversion, which gets the new state. The flag starts true, so the first
    // click passes false.
    purchaseAsBufferActive_ = !purchaseAsBufferActive_;
    TviewerPlanCorrections(data_).ConvertPurchaseIntoBuffertime(purchaseAsBufferActive_);
    host_.ShowCurrentFrame(true);
}

void TviewerPassCommands::MenuItemMainCheckReqOnStockClick() {
    // Without imported stock the command ends here, before any requirement is analysed or view
    // redrawn.
    if (!data_.StockImported) {
        ShowErrorMessage(Translate(QStringLiteral(
            "Es wurden keine Informationen über den aktuellen Lagerbestand importiert. Die "
            "Funktion steht daher nicht zur Verfügung.")));
        return;
    }
    data_.AnalyseRequirementOnStock();
    host_.ShowCurrentFrame(false);
    host_.RebuildAllocationLists();
    Inform(TranslateLater("Der Lagerverfügbarkeitsstatus in den Aufträgen und Arbeitsgängen "
                          "wurden aktualisiert."));
}

void TviewerPassCommands::MenuItemSimordersClick() {
    const std::optional<QList<TviewerDataKundenAuftrag*>> selected = host_.SelectSimOrders();
    // Only a missing value ends the command; an empty selection still runs through to the
    // rebuilding of the views.
    if (!selected)
        return;
    {
        const TviewerBusyScope scope(busy_, TviewerBusyWork::wholePlanPass);
        // Five selected orders run without the status window, six show it.
        const TviewerStatusWindowScope status(selected->size() > simOrderStatusWindowOrders);
        LogInfo("Fertigungsaufträge für die ausgewählten Simulationsaufträge werden erstellt...");
        data_.CreateProdProcsForSimOrders(*selected, config_);
        LogInfo("Sichten werden neu erstellt...");
        // Still inside the block, so the busy state also covers the rebuilding.
        host_.RebuildViewsAfterNewOrders();
    }
}

// The parameter now is only the date the dialog proposes; the orders are scheduled by the date
// entered.
void TviewerPassCommands::MenuItemOrderBackwardScheduleClick(TDateTime now) {
    if (!host_.FilterActive())
        return;
    const std::optional<TDateTime> end = ValueDialogs().SetDateTime(
        Translate(QStringLiteral("Ende der gefilterten Primäraufträge:")), now, {});
    if (!end)
        return;
    // An order shown on several lines is scheduled once.
    QList<TviewerDataProzess*> orders;
    // The set answers quickly whether a process was taken, while the list keeps the order of the
    // chart lines.
    QSet<const TviewerDataProzess*> taken;
    for (TviewerDataProzess* process : host_.PopupFilteredLineProcesses()) {
        // Null entries and processes that are no production order both end up as nullptr and are
        // skipped.
        const TviewerDataAuftrag* order = process ? process->AsProductionOrder() : nullptr;
        if (order && order->isPrimaryOrder && !taken.contains(process)) {
            taken.insert(process);
            orders.append(process);
        }
    }
    // The bounds are read before the pass, which can move them; the refresh afterwards needs the
    // old span.
    const TDateTime oldMin = data_.minAGStart;
    const TDateTime oldMax = data_.maxAGEnd;
    bool completed = false;
    {
        const TviewerBusyScope scope(busy_, TviewerBusyWork::wholePlanPass);
        const TviewerStatusWindowScope status(ShowsStatusWindow());
        completed = RunCancellablePass(data_, ShowsStatusWindow(),
                                       [&orders, &end](TviewerPlanPasses& passes) {
                                           passes.BackwardScheduleEach(orders, *end);
                                       });
    }
    // After a cancelled pass the views are only drawn again; the refresh that follows a schedule
    // change is left out.
    if (!completed) {
        host_.RefreshViews();
        return;
    }
    // The other charts, the queues and the plan's bounds follow as after a whole-plan pass.
    host_.AfterScheduleRefresh(oldMin, oldMax);
    host_.RefreshViews();
    host_.ShowPopupFrame();
}

void TviewerPassCommands::MenuItemEffectiveToDeliveryDateClick(TviewerDataAuftrag* order) {
    if (!order)
        return;
    // Kept before the overwrite because the message names both the old and the new date.
    const TDateTime previous = order->Liefertermin;
    order->Liefertermin = order->resultEndTime;
    host_.UpdateSimOrderRow(*order);
    Inform(FormatPlaceholders(Translate(QStringLiteral("Liefertermin von %s auf %s geändert.")),
                              {DateTimeText(previous, DisplayFormatSettings()),
                               DateTimeText(order->Liefertermin, DisplayFormatSettings())}));
}

// Overwrites the delivery date of every order in the plan, not just those on the current page, so
// the page is rebuilt instead of updating single rows.
void TviewerPassCommands::MenuItemEffectiveToDeliveryDateAllClick() {
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        order->Liefertermin = order->resultEndTime;
    Inform(TranslateLater("Liefertermine aller Aufträge auf Ist-Ende gesetzt."));
    host_.RebuildSimOrderPage();
}
