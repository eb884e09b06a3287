/*
 * Runs the whole-plan passes and gives the pass commands their dialogs, filtered lines and
 * redraws, which the overrides hand on to the tabs, the simulation or the window host. A
 * whole-plan pass runs in the session, and only a successful one can recolour the current chart.
 * The choice of simulation orders is a modal dialog, and openChoice_ points to it while it is
 * shown, which is how the commands of its context menu find the selected order. RegisterCommands
 * has to run before the choice opens, as that menu is made from the same registry.
 */
#include "ui/mainwindow/commands/mainPasses.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "foundation/user.h"
#include "session/board/contextMenus.h"
#include "session/external/erpCommands.h"
#include "session/mainObjects.h"
#include "session/passes/passRegistration.h"
#include "session/runs/simRunControl.h"
#include "session/runs/simRunSettings.h"
#include "session/session.h"
#include "ui/board/board.h"
#include "ui/external/framePopupObjects.h"
#include "ui/info/allInfos.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menus/commandItems.h"
#include "ui/simOrders/simOrderSelection.h"
#include "ui/simulation/mainSimulation.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/supplies/supplyListWindow.h"
#include "views/chart/chart.h"
#include "views/order/chartOrder.h"
#include "views/widgets/Anzeige_generic.h"

#include <QMenu>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace {
// "Arbeitsgänge auf kritischem Pfad nach Rückwärtsterminierung".
constexpr quint8 colorModeCriticalPathAfterBackward = 13;
} // namespace

// commands_ receives *this as its host while this object is still being built, and openChoice_ and
// simOrderBoxes_ are initialised after it. Its constructor may therefore keep the host but must
// not call it.
TviewerMainPasses::TviewerMainPasses(TviewerSession& session, TviewerViewTabs& tabs,
                                     const TviewerFramePopupObjects& popup,
                                     TviewerMainSimulation& simulation,
                                     TviewerCommandRegistry& registry, TviewerCommandRunner& runner,
                                     TviewerPassesWindowHost& host)
    : session_(session), tabs_(tabs), popup_(popup), simulation_(simulation), registry_(registry),
      runner_(runner), host_(host),
      commands_(session.objects().data(), session.objects().config(), session.busy(), *this) {}

void TviewerMainPasses::RegisterCommands() {
    RegisterWholePlanPasses();
    // Both answers are functions, not values, so a change of user or of the selected row after the
    // registration still counts. With no current user scheduling is allowed; otherwise allowSim
    // decides.
    RegisterPassCommands(
        registry_, commands_,
        // Scheduling the plan is the simulation's right.
        {.mayWrite = [] { return !viewerCurrentUser || viewerCurrentUser->allowSim; },
         .selectedSimOrder = [this] { return SelectedSimOrder(); }});
    RegisterSimOrderChoiceCommands(registry_, *this, session_.objects().config());
}

void TviewerMainPasses::RegisterWholePlanPasses() {
    // Counts the operations when asked, not at registration, so the commands follow a plan that is
    // loaded or emptied later.
    const auto hasOperations = [this] {
        return session_.objects().data().Arbeitsgaenge->Count() > 0;
    };
    registry_.Register({.id = "MenuItemRunBackSched",
                        .caption = TranslateLater("Rückwärtsterminierung für alle Daten"),
                        .shortcut = "Ctrl+B",
                        .enabled = hasOperations,
                        .run = [this] { RunWholePlanPass(TviewerStartPass::backward); },
                        .waitCursor = true});
    registry_.Register({.id = "MenuItemRunForwardSched",
                        .caption = TranslateLater("Vorwärtsterminierung für alle Daten"),
                        .enabled = hasOperations,
                        .run = [this] { RunWholePlanPass(TviewerStartPass::forward); },
                        .waitCursor = true});
}

void TviewerMainPasses::WireContextMenus(TviewerBoard& board) {
    board.contextMenus().AddSection(TviewerMenuTarget::orderTitle, {orderBackwardScheduleId},
                                    TviewerMenuRight::write);
}

void TviewerMainPasses::RunWholePlanPass(TviewerStartPass direction) {
    TviewerWholePlanPassArgs args;
    args.direction = direction;
    // The start is worked out at each run from the simulation values and the present time, and is
    // handed over for both directions.
    args.earliestStart = ReferenceStartTime(session_.simValues(), Now());
    // A large plan takes a while: the status window shows the passes' progress.
    args.showProgress = PassShowsStatusWindow(session_.objects().data().Arbeitsgaenge->Count());
    // On false the plan's colours are left as they are.
    if (!session_.RunWholePlanPass(args))
        return;
    // The critical path after the backward pass is this colour mode's question.
    Tviewer_Anzeige_generic* frame = tabs_.currentViewFrame();
    // SetAGColor works the colours out again from the new schedule; without it this mode would go
    // on showing the critical path from before the pass. In the other modes no colours are
    // recalculated here.
    if (frame && frame->Chart() && frame->Chart()->colorMode == colorModeCriticalPathAfterBackward)
        frame->Chart()->SetAGColor();
}

void TviewerMainPasses::RefreshViews() {
    tabs_.RefreshViews();
}

void TviewerMainPasses::AfterScheduleRefresh(TDateTime oldMin, TDateTime oldMax) {
    simulation_.AfterScheduleRefresh(oldMin, oldMax);
}

void TviewerMainPasses::ShowCurrentFrame(bool ordersOnly) {
    Tviewer_Anzeige_generic* frame = tabs_.currentViewFrame();
    if (!frame || !frame->Chart())
        return;
    // With ordersOnly set and a resource chart in front nothing is redrawn; with it unset the
    // current chart is redrawn whatever its kind.
    if (!ordersOnly || frame->Chart()->IsOrderChart())
        frame->StartSHow();
}

void TviewerMainPasses::RebuildAllocationLists() {
    host_.RebuildAllocationLists();
}

// The window lives on the stack and exec returns only after it is closed, so the caller's list has
// to last just for this call.
void TviewerMainPasses::ShowSupplyList(QList<TviewerDataBestellung*>& list) {
    Tviewer_ListSupplies window(list, session_.objects().config(), &host_.window());
    window.exec();
}

void TviewerMainPasses::ShowCustomerSupplyList(
    QList<TviewerDataCriticalCustomerSupplyElem*>& list) {
    Tviewer_ListSuppliesCustomerorder window(list, session_.objects().config(), &host_.window());
    window.exec();
}

// nullopt means the user cancelled, while an accepted dialog gives a list even if nothing was
// selected in it. Callers must keep the two apart.
std::optional<QList<TviewerDataKundenAuftrag*>> TviewerMainPasses::SelectSimOrders() {
    const TConfig& config = session_.objects().config();
    Tviewer_simOrderSelection dialog(session_.objects().data(), simOrderBoxes_, &host_.window());
    // Both callbacks have to be set before exec, since the dialog can only call them while it is
    // shown.
    dialog.fillPopup = [this, &config](QMenu& menu) {
        AddCommandItems(menu, SimOrderChoiceCommandIds(), registry_, runner_,
                        ErpName(config.ERPtype));
    };
    dialog.funcShowOrderInfo = [this](TviewerDataProzessKeinAG& order) {
        ShowOrderInAllInfos(order);
    };
    // Sets openChoice_ for the time of exec and puts the earlier value back on every way out, also
    // on an exception. It is declared after the dialog and so destroyed before it, which means
    // openChoice_ never points to a dead dialog.
    const QScopedValueRollback<Tviewer_simOrderSelection*> open(openChoice_, &dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The list is made while the dialog still exists; it is destroyed on return.
    return dialog.CreateSelectedOrderList();
}

TviewerDataKundenAuftrag* TviewerMainPasses::ChoiceSelectedOrder() const {
    return openChoice_ ? openChoice_->SelectedOrder() : nullptr;
}

// Points into the open dialog, so the result must be used at once and not kept beyond the dialog's
// closing.
const FviewerShowOrderInfo* TviewerMainPasses::ChoiceShowOrderInfo() const {
    return openChoice_ ? &openChoice_->funcShowOrderInfo : nullptr;
}

// The host lends the same kind of window to others, so it is cleared first; otherwise the order
// would be added to whatever it showed before.
void TviewerMainPasses::ShowOrderInAllInfos(TviewerDataProzessKeinAG& order) {
    Tviewer_AllInfos& allInfos = host_.allInfos();
    allInfos.Clear();
    allInfos.AddOrderToAllInfos(order);
    allInfos.exec();
}

void TviewerMainPasses::RebuildViewsAfterNewOrders() {
    host_.RebuildViews({.keepPositions = true});
    session_.objects().data().Ressourcen->CalcAllParallels(false);
}

bool TviewerMainPasses::FilterActive() const {
    return session_.objects().filter().active;
}

// Reads the frame under the last context menu, which need not be the current one. Lines of every
// level count, so a matching order line and a matching line below it give two entries. Whether a
// filter is active is not tested here; FilterActive answers that.
QList<TviewerDataProzess*> TviewerMainPasses::PopupFilteredLineProcesses() const {
    QList<TviewerDataProzess*> processes;
    const Tviewer_Anzeige_generic* frame = popup_.popupViewFrame();
    if (!frame || !frame->Chart())
        return processes;
    for (const TviewerChartLine* line : frame->Chart()->lines)
        if (const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(line);
            orderLine && orderLine->FilterMatch)
            processes.append(orderLine->OrigProc());
    return processes;
}

// Redraws the frame of the last context menu, where ShowCurrentFrame takes the one in front.
void TviewerMainPasses::ShowPopupFrame() {
    if (Tviewer_Anzeige_generic* frame = popup_.popupViewFrame())
        frame->StartSHow();
}

TviewerDataAuftrag* TviewerMainPasses::SelectedSimOrder() const {
    const TviewerSimOrderOverview* overview = host_.SimOrderOverview();
    if (!overview)
        return nullptr;
    const QTreeWidget& list = overview->list();
    // Without a current item Qt gives the index -1, and RowOrder is then asked for that row.
    return overview->RowOrder(list.indexOfTopLevelItem(list.currentItem()));
}

void TviewerMainPasses::RebuildSimOrderPage() {
    host_.UpdateSimOrderPages();
}

// Finds the order by its address, not by its number, so the caller must pass the very object the
// list holds.
void TviewerMainPasses::UpdateSimOrderRow(TviewerDataAuftrag& order) {
    TviewerSimOrderOverview* overview = host_.SimOrderOverview();
    if (!overview)
        return;
    // The loop does not stop at the first hit: if rows 0 and 3 both hold the order, both are
    // updated. An order that is not listed changes nothing.
    for (int row = 0; row < overview->list().topLevelItemCount(); ++row)
        if (overview->RowOrder(row) == &order)
            overview->UpdateSimOrderRow(row);
}
