/*
 * Answers what the order commands ask about the clicked line, the selected simulation row and the
 * view filter, and carries their results back into the tabs and the window. No selection is stored
 * here: each question is read afresh from the frame under the last context menu or from the
 * simulation list, so an answer holds only until the user clicks elsewhere. The constructor hooks
 * the simulation list's context menu at once, so the simulation tab must have its result overview
 * by then. Wire registers the commands and then places their ids in the board's menus.
 */
#include "ui/mainwindow/commands/mainOrderCommands.h"

#include "data/data.h"
#include "filter/filter.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/allocation/allocationController.h"
#include "session/external/erpCommands.h"
#include "session/external/externalCommands.h"
#include "session/passes/passRegistration.h"
#include "ui/board/board.h"
#include "ui/external/framePopupObjects.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menus/commandItems.h"
#include "ui/results/simResults.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/simulation/simulationTab.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "views/chart/chart.h"
#include "views/chart/chartLine.h"
#include "views/customer/chartCustomerorder.h"
#include "views/order/chartOrder.h"
#include "views/widgets/Anzeige_generic.h"

#include <QMenu>
#include <QTreeWidget>

namespace {

// A null line and a line that is no order line both give nullptr, so callers may pass any chart
// line and need only test the result.
TviewerDataProzess* LineProcess(const TviewerChartLine* line) {
    const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(line);
    return orderLine ? orderLine->OrigProc() : nullptr;
}

// The simulation tab's list of simulated orders.
TviewerSimOrderOverview& SimList(TviewerViewTabs& tabs) {
    // The cast is to a reference, so an overview of another type throws std::bad_cast instead of
    // giving null. Call it only once the tab has its result overview.
    return dynamic_cast<TviewerSimResults&>(*tabs.simulationTab().resultOverview()).overview();
}

// Goes by the list's current item; -1 means there is none, or that it is not a top-level item.
int SelectedSimRow(TviewerViewTabs& tabs) {
    QTreeWidget& list = SimList(tabs).list();
    return list.currentItem() ? list.indexOfTopLevelItem(list.currentItem()) : -1;
}

} // namespace

TviewerMainOrderCommands::TviewerMainOrderCommands(
    TviewerData& data, const TConfigValues& settings, const TviewerFilter& filter,
    TviewerViewTabs& tabs, const TviewerFramePopupObjects& popup, TviewerCommandRegistry& registry,
    TviewerCommandRunner& runner, TviewerOrderCommandsWindowHost& host)
    : data_(data), settings_(settings), filter_(filter), tabs_(tabs), registry_(registry),
      runner_(runner), host_(host), popup_(popup, tabs) {
    QTreeWidget& list = SimList(tabs).list();
    // Qt emits customContextMenuRequested only under this policy.
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    // The list is the connection's context object, so the connection ends with the list, not with
    // this object: this object must live as long as the list can ask for a menu.
    QObject::connect(&list, &QWidget::customContextMenuRequested, &list,
                     [this, &list](const QPoint& pos) {
                         // The position comes in viewport coordinates, hence the mapping through
                         // the viewport; mapped from the list itself, the menu would be off by the
                         // header's height. exec blocks until the menu closes, so the pointer in
                         // the condition keeps it alive long enough.
                         if (const std::unique_ptr<QMenu> menu = BuildSimListMenu())
                             menu->exec(list.viewport()->mapToGlobal(pos));
                     });
}

void TviewerMainOrderCommands::Wire(TviewerBoard& board) {
    RegisterOrderCommands(registry_, *this);
    for (TviewerMenuTarget target :
         {TviewerMenuTarget::orderTitle, TviewerMenuTarget::orderBar, TviewerMenuTarget::orderEmpty,
          TviewerMenuTarget::customerOrder, TviewerMenuTarget::resourceBar,
          TviewerMenuTarget::priorityTitle, TviewerMenuTarget::priorityChart})
        for (const QString& id : OrderMenuEntries(target)) {
            // The entries mix command ids with a separator mark, which is no command and carries
            // no right.
            if (id == QLatin1String(TviewerContextMenus::separator))
                board.contextMenus().AddSeparator(target);
            else
                board.contextMenus().Add(target, id, TviewerMenuRight::write);
        }
}

// The menu is built anew for each request and belongs to the caller, so debug mode, ERP type and
// selection are those of the moment.
std::unique_ptr<QMenu> TviewerMainOrderCommands::BuildSimListMenu() {
    const bool debugMode = settings_.debugMode;
    // Debug mode lets the menu through without a selected order, so there its commands can be
    // offered while SelectedSimOrder gives nullptr.
    if (!popup_.SelectedSimOrder() && !debugMode)
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    QStringList ids = OrderCommandIds(TviewerPopupKind::simulationList) + QStringList{"-"} +
                      ExternalCommandIds(TviewerPopupKind::simulationList);
    if (debugMode)
        ids += QStringList{"-"} + SimListDebugCommandIds();
    AddCommandItems(*menu, ids, registry_, runner_, ErpName(settings_.ERPtype));
    return menu;
}

TviewerData& TviewerMainOrderCommands::Data() {
    return data_;
}

const TConfigValues& TviewerMainOrderCommands::Settings() const {
    return settings_;
}

TviewerDataAG* TviewerMainOrderCommands::AllocationPopupOperation() const {
    return tabs_.chartTabs().allocationTab().PopupOperation();
}

// Without a frame, a chart or an order chart the result stays as default-constructed, which
// callers have to take as nothing to move.
TviewerOrderMoveLines TviewerMainOrderCommands::MoveLines() const {
    TviewerOrderMoveLines lines;
    Tviewer_Anzeige_generic* frame = popup_.frame().popupViewFrame();
    const TviewerChart* chart = frame ? frame->Chart() : nullptr;
    if (!chart || !chart->IsOrderChart())
        return lines;
    lines.customerOrders = dynamic_cast<const TviewerChartCustomerorder*>(chart) != nullptr;
    const int index = frame->Controller().popupLineIndex;
    // The index dates from the last menu and may be -1 or lie past the end: with 5 lines, 0 to 4
    // are taken, while -1 and 5 leave the clicked line unset. The level is set even where the line
    // has no process.
    if (index >= 0 && index < chart->lines.Count()) {
        lines.clicked = LineProcess(chart->lines[index]);
        lines.clickedLevel = chart->lines[index]->level;
    }
    lines.filterActive = filter_.active;
    // Collected only under an active filter, so filterActive with an empty list means that no
    // top-level line matched, not that the filter is off.
    if (lines.filterActive)
        for (int i = 0; i < chart->lines.Count(); ++i) {
            const TviewerChartLine* line = chart->lines[i];
            // Only level 0 counts: a matching order line with two matching lines at level 1 below
            // it gives one entry, not three. The entries keep the chart's order from top to
            // bottom.
            if (line->level == 0 && line->FilterMatch)
                if (TviewerDataProzess* process = LineProcess(line))
                    lines.filtered.append(process);
        }
    return lines;
}

void TviewerMainOrderCommands::FixationsChanged() {
    host_.RecolorViews();
}

void TviewerMainOrderCommands::PrioritiesChanged() {
    host_.MarkPrioritiesUnsaved();
}

void TviewerMainOrderCommands::UpdateSimOrderRow() {
    SimList(tabs_).UpdateSimOrderRow(SelectedSimRow(tabs_));
}

void TviewerMainOrderCommands::RemoveFromAllocation(TviewerDataAG& operation) {
    tabs_.chartTabs().allocationTab().controller().RemoveAGFromAllocation(operation, true);
}

void TviewerMainOrderCommands::OrdersMoved(const QList<TviewerDataProzess*>& moved) {
    // A customer order moved in its chart: the net below shows it again.
    Tviewer_Anzeige_generic* frame = popup_.frame().popupViewFrame();
    TviewerCustomerTab& customers = tabs_.customerTab();
    // A null frame differs from the customer tab's frame and leaves here, so the use of frame
    // below needs no test of its own. The size is checked before first(), which must not be called
    // on an empty list.
    if (frame != &customers.frame() || moved.size() != 1 || !moved.first()->IsCustomerOrderLine())
        return;
    // The line is the one under the last context menu; it is not looked up from the moved order.
    customers.ClickLine(frame->Controller().popupLineIndex);
}

// --- the objects under the menus ---

TviewerDataAG* TviewerMainOrderCommands::PopupObjects::PopupOperation() const {
    return frame_.PopupOperation();
}

TviewerDataAG* TviewerMainOrderCommands::PopupObjects::PopupPrioOperation() const {
    return frame_.PopupPrioOperation();
}

TviewerDataProzess* TviewerMainOrderCommands::PopupObjects::PopupLineProcess() const {
    return frame_.PopupLineProcess();
}

TviewerDataRessource* TviewerMainOrderCommands::PopupObjects::PopupLineResource() const {
    return frame_.PopupLineResource();
}

TviewerDataAuftrag* TviewerMainOrderCommands::PopupObjects::SelectedSimOrder() const {
    return SimList(tabs_).RowOrder(SelectedSimRow(tabs_));
}
