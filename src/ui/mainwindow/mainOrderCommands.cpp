/*
 * Serves the order commands with what they need from the main window: the data, the objects under
 * the last context menu and the selected row of the simulation list. The constructor registers the
 * commands and hooks up the simulation list's menu, while the board's menus are filled separately
 * through AddToContextMenus(). Commands then ask this host for their targets and report changes
 * back, which it turns into recolouring, row updates or a refreshed customer view.
 */
#include "ui/mainwindow/mainOrderCommands.h"

#include "data/data.h"
#include "filter/filter.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/allocation/allocationController.h"
#include "session/external/erpCommands.h"
#include "session/external/externalCommands.h"
#include "session/mainObjects.h"
#include "session/passes/passRegistration.h"
#include "ui/board/board.h"
#include "ui/display/mainDisplay.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/mainExternalLinks.h"
#include "ui/mainwindow/viewTabs.h"
#include "ui/menus/commandItems.h"
#include "ui/results/simResults.h"
#include "ui/simulation/simOrderOverview.h"
#include "ui/simulation/simulationTab.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "views/chart.h"
#include "views/chartLine.h"
#include "views/customer/chartCustomerorder.h"
#include "views/order/chartOrder.h"
#include "views/widgets/Anzeige_generic.h"

#include <QMenu>
#include <QTreeWidget>

namespace {

// Gives null for a null line as well as for a line that is not an order line, because dynamic_cast
// passes null through. Callers need no check of their own before the call.
TviewerDataProzess* LineProcess(const TviewerChartLine* line) {
    const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(line);
    return orderLine ? orderLine->OrigProc() : nullptr;
}

// The simulation tab's list of simulated orders.
TviewerSimOrderOverview& SimList(Tviewer_main& window) {
    // The simulation tab must already hold its results object, also when the constructor of the
    // commands runs. A results object of another type makes this reference cast throw
    // std::bad_cast.
    return dynamic_cast<TviewerSimResults&>(*window.viewTabs().simulationTab().resultOverview())
        .overview();
}

int SelectedSimRow(Tviewer_main& window) {
    QTreeWidget& list = SimList(window).list();
    // Uses the current item and gives -1 if there is none. An item below the top level gives -1 as
    // well, since it has no top-level index.
    return list.currentItem() ? list.indexOfTopLevelItem(list.currentItem()) : -1;
}

} // namespace

TviewerMainOrderCommands::TviewerMainOrderCommands(Tviewer_main& window)
    : window_(window), popup_(window) {
    RegisterOrderCommands(window.commands(), *this);
    QTreeWidget& list = SimList(window).list();
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    // The list is the context of the connection, so the connection ends with the list and not with
    // this object. The lambda uses this object, which must therefore exist as long as the list can
    // ask for a menu.
    QObject::connect(
        &list, &QWidget::customContextMenuRequested, &list,
        [this, &list](const QPoint& pos) {
            // The position is in viewport coordinates, hence the mapping through viewport().
            // exec() blocks until the menu closes, and the menu is deleted after that.
            if (const std::unique_ptr<QMenu> menu = BuildSimListMenu())
                menu->exec(list.viewport()->mapToGlobal(pos));
        });
}

void TviewerMainOrderCommands::AddToContextMenus(TviewerBoard& board) {
    for (TviewerMenuTarget target : {TviewerMenuTarget::orderTitle, TviewerMenuTarget::orderBar,
                                     TviewerMenuTarget::orderEmpty, TviewerMenuTarget::resourceBar})
        for (const QString& id : OrderMenuEntries(target)) {
            // The list of ids mixes commands with a separator marker, which must not be added as a
            // command.
            if (id == QLatin1String(TviewerContextMenus::separator))
                board.contextMenus().AddSeparator(target);
            else
                board.contextMenus().Add(target, id, TviewerMenuRight::write);
        }
}

std::unique_ptr<QMenu> TviewerMainOrderCommands::BuildSimListMenu() {
    const bool debugMode = window_.objects().config().debugMode;
    // Debug mode still gives a menu without a selected order, because its extra commands are
    // appended below.
    if (!popup_.SelectedSimOrder() && !debugMode)
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    // The order of the ids is the order in the menu: order commands, a separator, external
    // commands and, in debug mode, another separator with the debug commands.
    QStringList ids = OrderCommandIds(TviewerPopupKind::simulationList) + QStringList{"-"} +
                      ExternalCommandIds(TviewerPopupKind::simulationList);
    if (debugMode)
        ids += QStringList{"-"} + SimListDebugCommandIds();
    AddCommandItems(*menu, ids, window_.commands(), window_.commandRunner(),
                    ErpName(window_.objects().config().ERPtype));
    return menu;
}

TviewerData& TviewerMainOrderCommands::Data() {
    return window_.objects().data();
}

const TConfigValues& TviewerMainOrderCommands::Settings() const {
    return window_.objects().config();
}

TviewerDataAG* TviewerMainOrderCommands::AllocationPopupOperation() const {
    return window_.viewTabs().chartTabs().allocationTab().PopupOperation();
}

TviewerOrderMoveLines TviewerMainOrderCommands::MoveLines() const {
    TviewerOrderMoveLines lines;
    Tviewer_Anzeige_generic* frame = window_.externalLinks().popupObjects().popupFrame();
    const TviewerChart* chart = frame ? frame->Chart() : nullptr;
    // No popup frame, no chart or a chart without orders gives the default result with no lines.
    if (!chart || !chart->IsOrderChart())
        return lines;
    lines.customerOrders = dynamic_cast<const TviewerChartCustomerorder*>(chart) != nullptr;
    const int index = frame->Controller().popupLineIndex;
    // The index may be outside the chart, for example negative, and then no line counts as
    // clicked. The level is taken even if the line has no process.
    if (index >= 0 && index < chart->lines.Count()) {
        lines.clicked = LineProcess(chart->lines[index]);
        lines.clickedLevel = chart->lines[index]->level;
    }
    lines.filterActive = window_.objects().filter().active;
    if (lines.filterActive)
        for (int i = 0; i < chart->lines.Count(); ++i) {
            const TviewerChartLine* line = chart->lines[i];
            // Only matching lines at level 0 are collected. If an order at level 0 and its line at
            // level 1 both match, the list gets just the first.
            if (line->level == 0 && line->FilterMatch)
                if (TviewerDataProzess* process = LineProcess(line))
                    lines.filtered.append(process);
        }
    return lines;
}

void TviewerMainOrderCommands::FixationsChanged() {
    window_.mainDisplay().ForceRecolorViews();
}

void TviewerMainOrderCommands::PrioritiesChanged() {
    window_.SetPrioUnsaved(true);
}

void TviewerMainOrderCommands::UpdateSimOrderRow() {
    // Without a current row this passes -1 on to the overview.
    SimList(window_).UpdateSimOrderRow(SelectedSimRow(window_));
}

void TviewerMainOrderCommands::RemoveFromAllocation(TviewerDataAG& operation) {
    window_.viewTabs().chartTabs().allocationTab().controller().RemoveAGFromAllocation(operation,
                                                                                       true);
}

void TviewerMainOrderCommands::OrdersMoved(const QList<TviewerDataProzess*>& moved) {
    // A customer order moved in its chart: the net below shows it again.
    Tviewer_Anzeige_generic* frame = window_.externalLinks().popupObjects().popupFrame();
    TviewerCustomerTab& customers = window_.viewTabs().customerTab();
    // Only a single customer order moved from the customer tab's own frame goes on. Two moved
    // orders, or a menu opened in another view, change nothing here.
    if (frame != &customers.frame() || moved.size() != 1 || !moved.first()->IsCustomerOrderLine())
        return;
    customers.ClickLine(frame->Controller().popupLineIndex);
}

// --- the objects under the menus ---

TviewerDataAG* TviewerMainOrderCommands::PopupObjects::PopupOperation() const {
    return window_.externalLinks().popupObjects().PopupOperation();
}

TviewerDataProzess* TviewerMainOrderCommands::PopupObjects::PopupLineProcess() const {
    return window_.externalLinks().popupObjects().PopupLineProcess();
}

TviewerDataRessource* TviewerMainOrderCommands::PopupObjects::PopupLineResource() const {
    return window_.externalLinks().popupObjects().PopupLineResource();
}

TviewerDataAuftrag* TviewerMainOrderCommands::PopupObjects::SelectedSimOrder() const {
    // BuildSimListMenu() takes a null result as no selected order; the row passed here is -1 when
    // the list has no current item.
    return SimList(window_).RowOrder(SelectedSimRow(window_));
}
