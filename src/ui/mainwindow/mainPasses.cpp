/*
 * Serves the pass commands by passing their requests on to the window's views, dialogs and
 * simulation results. The object registers the commands and is also the host they call back into,
 * so a command starts in commands_ and returns here for whatever must be shown, redrawn or picked.
 * The dialogs are modal, so a command waits inside the call until the user closes them. The
 * results, the frame under the context menu and the order choice may be absent; the methods that
 * need them then do nothing or return null or an empty list.
 */
#include "ui/mainwindow/mainPasses.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"
#include "foundation/user.h"
#include "session/board/contextMenus.h"
#include "session/external/erpCommands.h"
#include "session/mainObjects.h"
#include "session/passes/passRegistration.h"
#include "session/runs/simRunControl.h"
#include "ui/board/board.h"
#include "ui/external/framePopupObjects.h"
#include "ui/info/allInfos.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/mainAllocTable.h"
#include "ui/mainwindow/mainExternalLinks.h"
#include "ui/mainwindow/viewTabs.h"
#include "ui/menus/commandItems.h"
#include "ui/results/simResults.h"
#include "ui/simOrders/simOrderSelection.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/supplies/supplyListWindow.h"
#include "views/chart.h"
#include "views/order/chartOrder.h"
#include "views/widgets/Anzeige_generic.h"

#include <QMenu>
#include <QScopedValueRollback>
#include <QTreeWidget>

// commands_ gets *this while this object is still being built: openChoice_ and simOrderBoxes_ are
// declared after it and have no value yet. window_ must stay declared first, since the host
// methods reach everything through it.
TviewerMainPasses::TviewerMainPasses(Tviewer_main& window)
    : window_(window), commands_(window.objects().data(), window.objects().config(),
                                 window.session().busy(), *this) {}

void TviewerMainPasses::RegisterCommands() {
    // Both lambdas read the state when they are called, so a change of user or of the selected row
    // counts without registering again. While viewerCurrentUser is null, writing is allowed.
    RegisterPassCommands(
        window_.commands(), commands_,
        // Scheduling the plan is the simulation's right.
        {.mayWrite = [] { return !viewerCurrentUser || viewerCurrentUser->allowSim; },
         .selectedSimOrder = [this] { return SelectedSimOrder(); }});
    RegisterSimOrderChoiceCommands(window_.commands(), *this, window_.objects().config());
}

void TviewerMainPasses::WireContextMenus() {
    window_.board().contextMenus().AddSection(TviewerMenuTarget::orderTitle,
                                              {orderBackwardScheduleId}, TviewerMenuRight::write);
}

void TviewerMainPasses::RefreshViews() {
    static_cast<TviewerExportHost&>(window_).RefreshViews();
}

void TviewerMainPasses::AfterScheduleRefresh(TDateTime oldMin, TDateTime oldMax) {
    window_.simulation().AfterScheduleRefresh(oldMin, oldMax);
}

// Does nothing without a current frame or chart. With ordersOnly, a frame showing another kind of
// chart is left as it is.
void TviewerMainPasses::ShowCurrentFrame(bool ordersOnly) {
    Tviewer_Anzeige_generic* frame = window_.viewTabs().currentViewFrame();
    if (!frame || !frame->Chart())
        return;
    if (!ordersOnly || frame->Chart()->IsOrderChart())
        frame->StartSHow();
}

void TviewerMainPasses::RebuildAllocationLists() {
    // The table's rows are built again as after a run.
    window_.allocTable().AfterRun(simRunMode::full);
}

void TviewerMainPasses::ShowSupplyList(QList<TviewerDataBestellung*>& list) {
    Tviewer_ListSupplies window(list, &window_);
    window.exec();
}

void TviewerMainPasses::ShowCustomerSupplyList(
    QList<TviewerDataCriticalCustomerSupplyElem*>& list) {
    Tviewer_ListSuppliesCustomerorder window(list, &window_);
    window.exec();
}

// nullopt means the dialog was cancelled, which a caller can tell from an accepted choice with an
// empty list.
std::optional<QList<TviewerDataKundenAuftrag*>> TviewerMainPasses::SelectSimOrders() {
    const TConfig& config = window_.objects().config();
    Tviewer_simOrderSelection dialog(window_.objects().data(), config, simOrderBoxes_, &window_);
    // config is captured by reference; that holds because exec() returns before this method does.
    dialog.fillPopup = [this, &config](QMenu& menu) {
        AddCommandItems(menu, SimOrderChoiceCommandIds(), window_.commands(),
                        window_.commandRunner(), ErpName(config.ERPtype));
    };
    // Lets ChoiceSelectedOrder find the dialog while it runs. The rollback is declared after the
    // dialog and so destroyed before it: on each way out openChoice_ is restored before the dialog
    // is gone.
    const QScopedValueRollback<Tviewer_simOrderSelection*> open(openChoice_, &dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The list is built here, while the dialog with its selection still exists.
    return dialog.CreateSelectedOrderList();
}

TviewerDataKundenAuftrag* TviewerMainPasses::ChoiceSelectedOrder() const {
    return openChoice_ ? openChoice_->SelectedOrder() : nullptr;
}

// The information window belongs to the board and is used again, so it is emptied before the order
// is added.
void TviewerMainPasses::ShowChoiceOrderInfo(TviewerDataKundenAuftrag& order) {
    Tviewer_AllInfos& allInfos = window_.board().allInfos();
    allInfos.Clear();
    allInfos.AddOrderToAllInfos(order);
    allInfos.exec();
}

// The cast calls RebuildViews through the window's loader interface; options other than
// keepPositions stay at their defaults.
void TviewerMainPasses::RebuildViewsAfterNewOrders() {
    static_cast<TviewerLoaderHost&>(window_).RebuildViews({.keepPositions = true});
    window_.objects().data().Ressourcen->CalcAllParallels(false);
}

bool TviewerMainPasses::FilterActive() const {
    return window_.objects().filter().active;
}

// Takes the processes from the chart's lines, in line order, skipping lines that are not order
// lines or do not match the filter. Of five lines with three order lines, two of them matching,
// two processes come back. Duplicates are not removed.
QList<TviewerDataProzess*> TviewerMainPasses::PopupFilteredLineProcesses() const {
    QList<TviewerDataProzess*> processes;
    const Tviewer_Anzeige_generic* frame = window_.externalLinks().popupObjects().popupFrame();
    if (!frame || !frame->Chart())
        return processes;
    for (const TviewerChartLine* line : frame->Chart()->lines)
        if (const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(line);
            orderLine && orderLine->FilterMatch)
            processes.append(orderLine->OrigProc());
    return processes;
}

void TviewerMainPasses::ShowPopupFrame() {
    if (Tviewer_Anzeige_generic* frame = window_.externalLinks().popupObjects().popupFrame())
        frame->StartSHow();
}

// Null as long as the window has no simulation results; callers check for this before touching the
// list.
TviewerSimOrderOverview* TviewerMainPasses::SimOrderOverview() const {
    TviewerSimResults* results = window_.simResults();
    return results ? &results->overview() : nullptr;
}

TviewerDataAuftrag* TviewerMainPasses::SelectedSimOrder() const {
    const TviewerSimOrderOverview* overview = SimOrderOverview();
    if (!overview)
        return nullptr;
    const QTreeWidget& list = overview->list();
    // Without a current item the index is -1, as it is for an item below the top level, so
    // RowOrder has to cope with -1.
    return overview->RowOrder(list.indexOfTopLevelItem(list.currentItem()));
}

void TviewerMainPasses::RebuildSimOrderPage() {
    window_.UpdateSimOrderPages();
}

// Compares orders by address, not by content. The loop does not stop at the first hit, so an order
// standing in several rows is updated in each; one that is not listed changes nothing.
void TviewerMainPasses::UpdateSimOrderRow(TviewerDataAuftrag& order) {
    TviewerSimOrderOverview* overview = SimOrderOverview();
    if (!overview)
        return;
    for (int row = 0; row < overview->list().topLevelItemCount(); ++row)
        if (overview->RowOrder(row) == &order)
            overview->UpdateSimOrderRow(row);
}
