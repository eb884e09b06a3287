/*
 * Turns the view switches of the main window into commands and carries them out on the charts they
 * concern: highlighting, colours, sorting, tools, work centres, milestones and integrated
 * sub-orders. The tables hold the command ids; RegisterCommands makes registry entries from them,
 * and WireTitleMenus and MenuIdLists build the same ids for the menus. Much of the state lives in
 * the charts, where the check marks read it back, while the chosen highlight and the
 * tools-of-clicked and expand-all switches are kept here. Many commands set fields on several
 * charts, remake lines or set needsPrepare, and then call ShowCurrentFrame. ApplySettings uses the
 * same setters without that last refresh.
 */
#include "ui/display/mainDisplay.h"

#include "data/data.h"
#include "data/order/dataOrder.h"
#include "data/process/dataProcess.h"
#include "filter/filter.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/board/contextMenus.h"
#include "session/commands.h"
#include "settings/settingsCommand.h"
#include "ui/board/board.h"
#include "ui/filter/filterControl.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/views/allocationTab.h"
#include "ui/views/capacityTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "ui/views/queueTab.h"
#include "ui/views/resourceSplitCapacity.h"
#include "views/allocation/chartAllocation.h"
#include "views/capacity/chartAnalyse.h"
#include "views/chart/chart.h"
#include "views/chart/highlightMode.h"
#include "views/customer/chartCustomerorder.h"
#include "views/divided/chartDividedViews.h"
#include "views/mainWindowLink.h"
#include "views/order/chartOrder.h"
#include "views/queue/chartResQueue.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>

namespace {

using enum TviewerExportPropertyOrder;
using enum TviewerExportPropertyResource;

// The order of this list is the order of the menu. RegisterSortCommands and OrderSortCommands both
// walk it, so a property added here gets its command and its menu id together.
constexpr TviewerExportPropertyOrder orderSortProperties[] = {
    vepOrderOriginalID,     vepOrderID,           vepOrderStartTime,
    vepOrderStopTime,       vepOrderDeliveryDate, vepOrderCompareDate,
    vepOrderDelay,          vepOrderManualEdit,   vepOrderFix,
    vepOrderManualPrio,     vepOrderNr,           vepOrderBANr,
    vepOrderPrimaryOrderNr, vepOrderProjectNo,    vepOrderCustomerName,
    vepOrderCustomerNr,     vepOrderArticleName,  vepOrderArticleShortName,
    vepOrderArticleNr,      vepOrderAmount,       vepOrderLotName,
    vepOrderBreakpoint,     vepOrderCreateDate,   vepOrderMandant,
    vepOrderUserDefined};

// The resource sort menus: the resource view's (also "Ressourcen sortieren nach"), the
// queues' and the capacity analysis's.
constexpr const char* resourceSortMenu = "SortResRes";
constexpr const char* queueSortMenu = "SortResQueue";
constexpr const char* analyseSortMenu = "SortResAnalyse";

// Shared by the three resource sort menus: twelve properties make 36 commands, kept apart by the
// menu name at the front of the id.
constexpr TviewerExportPropertyResource resourceSortProperties[] = {
    vepResOriginalID, vepResID,        vepResName,    vepResShortName,
    vepResNo,         vepResGroupName, vepResGroupID, vepResCapa,
    vepResDisplayNo,  vepResOpRatio,   vepResMandant, vepResUserDefined};

// The menu item of each highlight mode; modes 3 and 4 have none.
constexpr struct {
    // The number a chart takes as its colour mode; HighlightCommand finds the row by it, so the
    // order of the rows does not matter.
    quint8 mode;
    const char* id;
} highlightCommands[] = {
    {0, "MenuItemHighlightWPnone"},
    {1, "MenuItemHighlightWPBAFV"},
    {2, "MenuItemHighlightWPclicked"},
    {5, "MenuItemHighlightWPfixed"},
    {6, "MenuItemShowNonSim"},
    {7, "MenuItemHighlightWPstarted"},
    {8, "MenuItemHighlightWPsetupGroup"},
    {9, "MenuItemHighlightWPFrozenZone"},
    {10, "MenuItemHighlightBreakpoint"},
    {11, "MenuItemHighlightRessOrderPrio"},
    {12, "MenuItemHighlightPrimariesInTime"},
    {13, "MenuItemHighlightCriticalPath"},
    {14, "MenuItemHighlightOrderstatus"},
    {15, "MenuItemHighlightDauertaktung"},
    {16, "MenuItemHighlightCompleteAGtooLong"},
    {17, "MenuItemHighlightAltProdList"},
    {18, "MenuItemHighlightSoftFix"},
    {19, "MenuItemHighlightOverloadedTool"},
    {20, "MenuItemHighlightAutomaticMaschine"},
    {21, "MenuItemHighlightRequirementOnStock"},
};
// Two modes need data worked out before the charts are coloured: ChooseHighlight runs the stock
// analysis for this one, and ApplyHighlightMode has the primaries marked for the next.
constexpr quint8 requirementOnStockMode = 21;
constexpr quint8 primariesInTimeMode = 12;

// base is the number SetColorBase writes into each view's chart. The check mark compares it with
// the resource chart's, so at most one of the four is checked.
constexpr struct {
    const char* id;
    const char* caption;
    quint8 base;
} colorBases[] = {{"Artikel1", TranslateLater("Artikel"), 0},
                  {"Kunden1", TranslateLater("Kunden"), 1},
                  {"Ressourcen1", TranslateLater("Ressourcen"), 2},
                  {"Arbeitsgnge1", TranslateLater("Arbeitsgänge"), 3}};

// Each row becomes one command. The rows exclude each other because each check mark compares its
// own value with the resource chart's single showTools.
constexpr struct {
    const char* id;
    const char* caption;
    TviewerShowTools show;
} toolDisplays[] = {
    {"MenuItemShowFMnever", TranslateLater("Keine Fertigungsmittel anzeigen"),
     TviewerShowTools::vstNever},
    {"MenuItemShowFMalways", TranslateLater("Alle Fertigungsmitel anzeigen"),
     TviewerShowTools::vstAlways},
    {"MenuItemShowFMusedOnly",
     TranslateLater("Nur Fertigungsmittel mit mindestens einem AG anzeigen"),
     TviewerShowTools::vstUsedOnly},
    {"MenuItemShowFMoverloadOnly", TranslateLater("Nur Fertgungsmittel mit Überlastung anzeigen"),
     TviewerShowTools::vstOverloadOnly},
    {"menuItemShowFMmoreThanOneMachine",
     TranslateLater(
         "Nur Fertigungsmittel anzeigen, die von mehr als einer Maschine benötigt werden"),
     TviewerShowTools::vstMoreThanOneMachine},
    {"MenuItemShowFMusedOrAlternative",
     TranslateLater("Nur Fertigungsmittel, die benutzt werden oder Altenative sind, anzeigen"),
     TviewerShowTools::vstUsedOrAlternative},
};

// The check marks compare mode with the resource chart's showUpperRes, so these rows exclude each
// other as well.
constexpr struct {
    const char* id;
    const char* caption;
    TviewerShowWorkCenters mode;
} workCentreDisplays[] = {
    {"MenuItemShowWorkCenterHide", TranslateLater("Ausblenden"),
     TviewerShowWorkCenters::vswHideWorkCenters},
    {"MenuItemShowWorkCenterFlat", TranslateLater("Als normale Ressourcen darstellen"),
     TviewerShowWorkCenters::vswShowAsMachines},
    {"MenuItemShowWorkCenterHierarchy", TranslateLater("Ressourcen-Hierarchie darstellen"),
     TviewerShowWorkCenters::vswShowHierarchy},
};

// The index is the numeric value of TviewerProjectState, and both suffix tables follow the same
// order. Index 2 stands for the half-milestone caption, "AllHalfMilestone", "HalfMilestone" and
// TviewerProjectState(2). The loops that register the commands count to 4, so a further state
// means changing the three tables and those loops.
constexpr const char* projectStateCaptions[] = {TranslateLater("Aus"),
                                                TranslateLater("Nur Projekt-Infos anzeigen"),
                                                TranslateLater("Hälfte der Meilensteine anzeigen"),
                                                TranslateLater("Alle Meilensteine anzeigen")};
constexpr const char* projectStateSuffixes[] = {"AllOff", "AllInfoOnly", "AllHalfMilestone",
                                                "AllFullMilestone"};
// The project state of the one line under a title menu: the menu's name, then the suffix.
constexpr const char* resourceLineProjects = "MenuItemResProject";
constexpr const char* orderLineProjects = "MenuItemOrderProject";
// Appended to a line menu's name: "MenuItemResProject" and "InfoOnly" give
// "MenuItemResProjectInfoOnly", the command for state 1.
constexpr const char* lineProjectStateSuffixes[] = {"Off", "InfoOnly", "HalfMilestone",
                                                    "FullMilestone"};
constexpr const char* expandOrderNetId = "MenuItemOrdersExpandOrderNet";
constexpr const char* integrateLineId = "MenuPopupIntegrate";

// A sort menu's entry shows the property's name.
QString SortCaption(TviewerExportPropertyOrder property) {
    return PropertyCaption(ExportPropertyOrderToName(property), false);
}
QString SortCaption(TviewerExportPropertyResource property) {
    return PropertyCaption(ExportPropertyResourceToName(property), false);
}

// Menu captions can carry an '&' before their hot key; the caption handed to the host for display
// must not. "&Keine" becomes "Keine".
QString WithoutHotKeyMark(QString caption) {
    return caption.remove(u'&');
}

// A switch of the order charts on each chart of its list; they prepare anew when shown next.
void SetOrderSwitch(const QList<TviewerChartOrder*>& charts, bool TviewerChartOrder::*field,
                    bool on) {
    for (TviewerChartOrder* chart : charts) {
        chart->*field = on;
        chart->needsPrepare = true;
    }
}

// Every line of the chart in the project state, then the page again.
void SetProjectStates(TviewerChart& chart, TviewerProjectState state) {
    for (TviewerChartLine* line : chart.lines)
        line->SetProjectState(state, false);
    // The line starts are recomputed once, from the first line on, after all lines have their new
    // state and before the page is drawn.
    chart.RecalcLineStart(0);
    chart.DrawChart();
}

} // namespace

QString OrderSortCommand(TviewerExportPropertyOrder property) {
    return QStringLiteral("SortOrderAuswahl.") + ExportPropertyOrderToName(property);
}

// The menu name keeps the ids of one property apart: the same property under "SortResRes" and
// "SortResQueue" gives two commands that sort different charts.
QString ResourceSortCommand(TviewerExportPropertyResource property, const char* menu) {
    return QString::fromLatin1(menu) + u'.' + ExportPropertyResourceToName(property);
}

namespace {

// The entries of a sort menu, in menu order.
QStringList OrderSortCommands() {
    QStringList ids;
    for (const TviewerExportPropertyOrder property : orderSortProperties)
        ids << OrderSortCommand(property);
    return ids;
}

// The ids come in the order of the states, which RegisterLineCommands relies on when it takes
// ids[state].
QStringList LineProjectStateCommands(const char* menu) {
    QStringList ids;
    for (const char* suffix : lineProjectStateSuffixes)
        ids << QString::fromLatin1(menu) + QString::fromLatin1(suffix);
    return ids;
}

QStringList ResourceSortCommands(const char* menu) {
    QStringList ids;
    for (const TviewerExportPropertyResource property : resourceSortProperties)
        ids << ResourceSortCommand(property, menu);
    return ids;
}

} // namespace

// Gives an empty text for a mode without a row, such as 3 or 4. RegisterHighlightCommands uses the
// result as the command's id, so a mode offered in HighlightMenuEntries needs its row in the
// table.
QString HighlightCommand(quint8 mode) {
    for (const auto& entry : highlightCommands)
        if (entry.mode == mode)
            return QString::fromLatin1(entry.id);
    return {};
}

// Keeps references only: the tabs, data, settings, filter control and host must all outlive this
// object.
TviewerMainDisplay::TviewerMainDisplay(TviewerViewTabs& tabs, TviewerData& data,
                                       const TConfig& config, TviewerFilterControl& filter,
                                       TviewerDisplayHost& host)
    : tabs_(tabs), data_(data), config_(config), filter_(filter), host_(host) {}

// Takes over only the settings flagged in changed, so a switch the planner flipped by command
// keeps its state when some other setting changes. It does not refresh the views itself; that is
// left to the caller.
void TviewerMainDisplay::ApplySettings(const TviewerDisplaySwitchChanges& changed) {
    if (changed.orderProposal)
        SetOrderSwitch(SupplyCharts(), &TviewerChartOrder::showOrderProposal,
                       config_.ShowOrderProposal);
    if (changed.criticalSupplyOnly)
        SetOrderSwitch(SupplyCharts(), &TviewerChartOrder::showCriticalSupplyOnly,
                       config_.ShowCriticalSupplyOnly);
    if (changed.exportMark)
        SetOrderSwitch(ExportMarkCharts(), &TviewerChartOrder::markExportSelect,
                       config_.MarkOrderExport);
    if (changed.toolsOfClickedOnly)
        ShowToolsOfClickedOnly(config_.ShowToolsLastClickedAGonly);
    if (changed.unlimitedMark)
        SetResourceMark(&TviewerChartRessource::markUnlimitedRes, config_.ShowUnlimited);
    if (changed.volumeBasedMark)
        SetResourceMark(&TviewerChartRessource::markVolumeBasedRes, config_.ShowVolumeBased);
    // The lines are made anew only for a switch that changes: a view keeps its place otherwise.
    const TviewerChartRessource& resources = tabs_.resourceChart();
    if (changed.tools && resources.showTools != config_.ShowTools)
        SetToolDisplay(config_.ShowTools);
    if (changed.hiddenResources && resources.showHiddenResources != config_.ShowHiddenResources)
        ShowHiddenResources(config_.ShowHiddenResources);
    if (changed.integrateSubOrders &&
        tabs_.orderChart().orderIntegrateLines != config_.IntegrateSubOrders)
        IntegrateAllSubOrders(config_.IntegrateSubOrders);
}

// The order view's chart, the customer tab's lower chart and the order chart of the resource view.
// The settings and the menu commands both use this list, so a switch reaches the same charts
// either way.
QList<TviewerChartOrder*> TviewerMainDisplay::SupplyCharts() const {
    return {&tabs_.orderChart(), &tabs_.customerTab().subChart(), &tabs_.resViewOrderChart()};
}

// SupplyCharts returns a new list on each call, so adding the customer tab's own chart here does
// not widen the other switches.
QList<TviewerChartOrder*> TviewerMainDisplay::ExportMarkCharts() const {
    return SupplyCharts() << &tabs_.customerTab().chart();
}

// resourceChoice gives five charts; titleMarks adds the order view's resource chart as the sixth.
QList<TviewerChartRessource*>
TviewerMainDisplay::ResourceSwitchCharts(TResourceSwitch which) const {
    // The charts that choose which resources they show: the resource view's, the queues', the
    // allocation's and the capacity analyses', the divided resource view's included.
    TviewerChartTabs& chartTabs = tabs_.chartTabs();
    QList<TviewerChartRessource*> charts{&tabs_.resourceChart(), &chartTabs.queueTab().chart(),
                                         &chartTabs.allocationTab().allocationChart(),
                                         &chartTabs.capacityTab().chart(),
                                         &chartTabs.splitCapacity().chart()};
    // The divided order view copies the resource view's lines, and so its choice of resources;
    // it colours their title cells itself.
    if (which == TResourceSwitch::titleMarks)
        charts << &tabs_.orderResChart();
    return charts;
}

// Only sets the field: no line is remade and nothing is drawn, so a caller that wants the mark
// seen at once must refresh the views, as the commands do.
void TviewerMainDisplay::SetResourceMark(bool TviewerChartRessource::*mark, bool on) {
    for (TviewerChartRessource* chart : ResourceSwitchCharts(TResourceSwitch::titleMarks))
        chart->*mark = on;
}

// All charts take the new choice before any line is remade, because RemakeResourceLines covers
// several of them in one go.
void TviewerMainDisplay::SetToolDisplay(TviewerShowTools show) {
    for (TviewerChartRessource* chart : ResourceSwitchCharts(TResourceSwitch::resourceChoice))
        chart->showTools = show;
    RemakeResourceLines();
}

void TviewerMainDisplay::ShowHiddenResources(bool on) {
    for (TviewerChartRessource* chart : ResourceSwitchCharts(TResourceSwitch::resourceChoice))
        chart->showHiddenResources = on;
    RemakeResourceLines();
}

// Unlike SetToolDisplay and ShowHiddenResources this does not remake the lines; the caller has to
// call RemakeResourceLines afterwards.
void TviewerMainDisplay::SetWorkCenterDisplay(TviewerShowWorkCenters mode) {
    for (TviewerChartRessource* chart : ResourceSwitchCharts(TResourceSwitch::resourceChoice))
        chart->showUpperRes = mode;
}

// To be called after the fields that choose the resources are set on the charts, never before, or
// the new lines would still follow the old choice.
void TviewerMainDisplay::RemakeResourceLines() {
    tabs_.RemakeResourceLines(false);
    TviewerChartTabs& chartTabs = tabs_.chartTabs();
    chartTabs.queueTab().Rebuild(false);
    // The capacity analyses keep what they computed; their lines are made from it. The
    // allocation chart is made anew whenever its tab shows.
    for (TviewerChartAnalyse* analyse :
         {&chartTabs.capacityTab().chart(), &chartTabs.splitCapacity().chart()}) {
        analyse->CreateLines();
        analyse->needsPrepare = true;
    }
}

void TviewerMainDisplay::IntegrateAllSubOrders(bool on) {
    TviewerChartOrder& orders = tabs_.orderChart();
    orders.orderIntegrateLines = on;
    if (on)
        orders.IntegrateAllPrimary();
    else
        orders.DisintegrateAllPrimary();
    orders.RecalcLineStart(0);
    orders.needsPrepare = true;
}

// Switching on only records the wish; showToolsOnlyForAG is not set here. Switching off clears it
// and remakes the lines, but only when an operation was set, since otherwise the lines were not
// narrowed and can stay.
void TviewerMainDisplay::ShowToolsOfClickedOnly(bool on) {
    toolsOfClickedOnly_ = on;
    TviewerChartRessource& resources = tabs_.resourceChart();
    if (!on && resources.showToolsOnlyForAG) {
        resources.showToolsOnlyForAG = nullptr;
        tabs_.RemakeResourceLines(false);
    }
}

// The registered commands capture this object and references to charts and frames, so all of these
// must live as long as the registry can run a command.
void TviewerMainDisplay::RegisterCommands(TviewerCommandRegistry& registry) {
    RegisterHighlightCommands(registry);
    RegisterSortCommands(registry);
    RegisterResourceSwitches(registry);
    RegisterOrderSwitches(registry);
    RegisterLineCommands(registry);
}

// Gives the whole order net one state, the opposite of the clicked line's, instead of flipping
// each line. If the clicked line is folded and one of its sub-orders is already expanded, all of
// them end up expanded. An index out of range, a line that is no order line and a line without an
// order change nothing.
void ToggleOrderNet(TviewerChartOrder& chart, int lineIndex) {
    if (lineIndex < 0 || lineIndex >= chart.lines.Count())
        return;
    const auto* line = dynamic_cast<const TviewerChartLineOrder*>(chart.lines[lineIndex]);
    const TviewerDataAuftragBase* order = line ? line->origOrder() : nullptr;
    if (!order)
        return;
    // Decided before the loop, because the loop also expands or folds the clicked line and so
    // changes the flag read here.
    const TviewerExpandStatus status =
        line->expanded ? TviewerExpandStatus::vesFold : TviewerExpandStatus::vesExpanded;
    // The order itself comes first, then its sub-orders; without it the clicked line would keep
    // its state.
    QList<const TviewerDataProzess*> net{order};
    for (const TviewerDataAuftrag* subOrder : order->CreateSubOrderList(true))
        net.append(subOrder);
    // The index is looked up anew for each process, since expanding or folding an earlier line can
    // move those behind it. A process with no line in this chart gives a negative index and is
    // skipped.
    for (const TviewerDataProzess* process : net)
        if (const int index = chart.GetLineIndexByOrigProc(process); index >= 0)
            chart.ExpandLine(index, false, status);
    chart.DrawChart();
}

// The commands keep no line pointer: they look the line up by its index each time they are asked
// or run, because lines can be made anew between two openings of the menu.
void TviewerMainDisplay::RegisterLineCommands(TviewerCommandRegistry& r) {
    TviewerViewTabs& tabs = tabs_;
    TviewerChartOrder& orders = tabs.orderChart();
    // Gives null for a frame without a chart and for an index below 0 or beyond the last line, so
    // the commands need to test only the pointer.
    const auto lineAt = [](Tviewer_Anzeige_generic& frame, int index) -> TviewerChartLine* {
        TviewerChart* chart = frame.Chart();
        return chart && index >= 0 && index < chart->lines.Count() ? chart->lines[index] : nullptr;
    };
    // The line under the context menu, and the top-level line it hangs from.
    const auto popupLine = [lineAt](Tviewer_Anzeige_generic& frame) {
        return lineAt(frame, frame.Controller().popupLineIndex);
    };
    const auto popupUpLine = [lineAt](Tviewer_Anzeige_generic& frame) {
        return lineAt(frame, frame.Controller().popupUpLineIndex);
    };
    r.Register({.id = "MenuItemShowFMlastClickedAGonly",
                .caption = TranslateLater(
                    "Nur Fertigungsmittel für den zuletzt angeklickten Arbeitsgang anzeigen"),
                .checked = [this] { return toolsOfClickedOnly_; },
                .run =
                    [this] {
                        // Flips the state kept in this object, the same one the check mark shows;
                        // ApplySettings sets it through the same method.
                        ShowToolsOfClickedOnly(!toolsOfClickedOnly_);
                        ShowCurrentFrame();
                    }});
    r.Register(
        {.id = expandOrderNetId,
         .caption = TranslateLater("Gesamtes Auftragsnetz auf-/zuklappen"),
         .enabled = [&tabs, popupUpLine] { return popupUpLine(tabs.orderFrame()) != nullptr; },
         .run =
             [this, &tabs, &orders] {
                 // Passes the index as it stands; ToggleOrderNet checks the range and the kind of
                 // line again.
                 ToggleOrderNet(orders, tabs.orderFrame().Controller().popupUpLineIndex);
                 ShowCurrentFrame();
             }});
    r.Register({.id = integrateLineId,
                .caption = TranslateLater("Unteraufträge in diesen Auftrag integrieren"),
                .enabled = [&tabs, popupLine] { return popupLine(tabs.orderFrame()) != nullptr; },
                .checked =
                    [&tabs, popupLine] {
                        // The line under the menu may be of another kind. The cast then gives
                        // null: the entry shows no check mark, and running it does nothing.
                        const auto* line =
                            dynamic_cast<TviewerChartLineOrder*>(popupLine(tabs.orderFrame()));
                        return line && line->subOrdersIntegrated;
                    },
                .run =
                    [this, &tabs, &orders, popupLine] {
                        auto* line =
                            dynamic_cast<TviewerChartLineOrder*>(popupLine(tabs.orderFrame()));
                        if (!line)
                            return;
                        if (line->subOrdersIntegrated)
                            line->DisintegrateSubOrders();
                        else
                            line->IntegrateSubOrders();
                        // Merging or splitting off sub-orders changes where the lines start, so
                        // the starts are recomputed before the chart is drawn.
                        orders.RecalcLineStart(0);
                        orders.DrawChart();
                        ShowCurrentFrame();
                    }});
    // The project state of the one line under the context menu.
    const struct {
        const char* menu;
        Tviewer_Anzeige_generic* frame;
    } lineStates[] = {{resourceLineProjects, &tabs.resourceFrame()},
                      {orderLineProjects, &tabs.orderFrame()}};
    for (const auto& entry : lineStates) {
        // Refers to the tab's own frame, not to an element of the local table, so the lambdas can
        // keep it after this function has returned.
        Tviewer_Anzeige_generic& frame = *entry.frame;
        const QStringList ids = LineProjectStateCommands(entry.menu);
        // state serves as the index into the ids and captions and, cast, as the project state
        // itself, so all of them must stay in the same order.
        for (int state = 0; state < 4; ++state)
            r.Register({.id = ids[state],
                        .caption = projectStateCaptions[state],
                        .enabled = [&frame, popupLine] { return popupLine(frame) != nullptr; },
                        .checked =
                            [&frame, popupLine, state] {
                                const TviewerChartLine* line = popupLine(frame);
                                return line && line->projectState == TviewerProjectState(state);
                            },
                        .run =
                            [&frame, popupLine, state] {
                                // The line is looked up again when the command runs; if it has
                                // gone since the menu opened, nothing happens.
                                if (TviewerChartLine* line = popupLine(frame)) {
                                    line->SetProjectState(TviewerProjectState(state), true);
                                    // Refreshes only the frame whose line changed, without going
                                    // through ShowCurrentFrame.
                                    frame.StartSHow();
                                }
                            }});
    }
}

void TviewerMainDisplay::RegisterHighlightCommands(TviewerCommandRegistry& r) {
    for (const THighlightMenuEntry& entry : HighlightMenuEntries()) {
        // A copy for the lambdas, which outlive the loop's reference to the entry.
        const quint8 mode = entry.colorMode;
        r.Register({.id = HighlightCommand(mode),
                    .caption = entry.caption,
                    .checked = [this, mode] { return checkedHighlight_ == mode; },
                    .run = [this, mode] { ChooseHighlight(mode); },
                    .waitCursor = true});
    }
    // highlightMenu_ is read when the command runs, not when it is registered, so the menu can be
    // set later but must be there before the first click on the panel. It opens at the mouse
    // pointer.
    r.Register({.id = "StatusPanelHighlight",
                .caption = TranslateLater("Bestimmte Arbeitsgänge hervorheben"),
                .run = [this] { highlightMenu_->popup(QCursor::pos()); }});
    for (const auto& entry : colorBases) {
        const quint8 base = entry.base;
        // The check mark asks the resource chart alone, which is enough because SetColorBase gives
        // the charts of all view frames the same base.
        r.Register({.id = entry.id,
                    .caption = entry.caption,
                    .checked = [this, base] { return tabs_.resourceChart().colorBase == base; },
                    .run = [this, base] { SetColorBase(base); },
                    .waitCursor = true});
    }
}

// Ties each sort menu to the one chart and frame it sorts: a choice in the queue menu leaves the
// order of the resource view and the capacity analysis alone.
void TviewerMainDisplay::RegisterSortCommands(TviewerCommandRegistry& registry) {
    for (const TviewerExportPropertyOrder property : orderSortProperties)
        RegisterSort(registry, OrderSortCommand(property), property, tabs_.orderChart(),
                     tabs_.orderFrame());
    TviewerChartTabs& chartTabs = tabs_.chartTabs();
    const struct {
        const char* menu;
        TviewerChartRessource* chart;
        Tviewer_Anzeige_generic* frame;
    } resourceSorts[] = {
        {resourceSortMenu, &tabs_.resourceChart(), &tabs_.resourceFrame()},
        {queueSortMenu, &chartTabs.queueTab().chart(), &chartTabs.queueTab().frame()},
        {analyseSortMenu, &chartTabs.capacityTab().chart(), &chartTabs.capacityTab().frame()},
    };
    for (const auto& sort : resourceSorts)
        for (const TviewerExportPropertyResource property : resourceSortProperties)
            RegisterSort(registry, ResourceSortCommand(property, sort.menu), property, *sort.chart,
                         *sort.frame);
}

// The ids listed here have to be the registered ones, which is why both sides build them with the
// same helpers. The order and resource title menus get two sections each, the commands for the
// line under the menu first and the sort commands from the loop below second.
void TviewerMainDisplay::WireTitleMenus(TviewerBoard& board) {
    TviewerContextMenus& menus = board.contextMenus();
    // The line under the menu: its project state, and in the order view its net and its
    // sub-orders.
    menus.AddSection(TviewerMenuTarget::orderViewTitle,
                     QStringList{expandOrderNetId, integrateLineId} +
                         LineProjectStateCommands(orderLineProjects),
                     TviewerMenuRight::read);
    menus.AddSection(TviewerMenuTarget::resourceViewTitle,
                     LineProjectStateCommands(resourceLineProjects), TviewerMenuRight::read);
    // Only the four state commands go into the submenu. Expanding the order net and integrating
    // sub-orders are in the section but not among these ids, so they stay outside it.
    for (const char* menu : {orderLineProjects, resourceLineProjects})
        menus.AddSubmenu({.caption = TranslateLater("Projekte / Meilensteine darstellen"),
                          .name = QString::fromLatin1(menu),
                          .ids = LineProjectStateCommands(menu),
                          .exclusive = true});
    TviewerChartTabs& chartTabs = tabs_.chartTabs();
    const struct {
        Tviewer_Anzeige_generic* frame;
        TviewerMenuTarget target;
        const char* name;
        QStringList ids;
    } sortMenus[] = {
        {&tabs_.orderFrame(), TviewerMenuTarget::orderViewTitle, "MenuPopupOrderSort",
         OrderSortCommands()},
        {&tabs_.resourceFrame(), TviewerMenuTarget::resourceViewTitle, "MenuPopupResSort",
         ResourceSortCommands(resourceSortMenu)},
        {&chartTabs.queueTab().frame(), TviewerMenuTarget::queueTitle, "MenuPopupQueueSort",
         ResourceSortCommands(queueSortMenu)},
        {&chartTabs.capacityTab().frame(), TviewerMenuTarget::analyseTitle, "MenuPopupAnalyseSort",
         ResourceSortCommands(analyseSortMenu)},
    };
    // The frame is tied to its menu target first; the target's section and the submenu then name
    // the same ids, so each sort command is both offered and grouped.
    for (const auto& sortMenu : sortMenus) {
        board.SetFrameTitleMenu(*sortMenu.frame, sortMenu.target);
        menus.AddSection(sortMenu.target, sortMenu.ids, TviewerMenuRight::read);
        menus.AddSubmenu({.caption = TranslateLater("Sortieren nach"),
                          .name = QString::fromLatin1(sortMenu.name),
                          .ids = sortMenu.ids,
                          .exclusive = true});
    }
}

// Serves orders and resources alike: the type of property picks the fitting SortCaption and must
// match the chart's sortLinesBy. All sort commands share one fixed caption, while captionText
// supplies the name of the single property. Chart and frame are captured by reference and must
// outlive the registry.
template <class Property, class Chart>
void TviewerMainDisplay::RegisterSort(TviewerCommandRegistry& registry, const QString& id,
                                      Property property, Chart& chart,
                                      Tviewer_Anzeige_generic& frame) {
    // The sort items of the order and resource menus: the frame's default direction (-1).
    registry.Register(
        {.id = id,
         .caption = TranslateLater("Sortieren nach"),
         .checked = [&chart, property] { return chart.sortLinesBy == property; },
         .run = [&chart, &frame,
                 property] { frame.Controller().ProcessSort(chart.sortLinesBy, property, -1); },
         .waitCursor = true,
         .captionText = [property] { return SortCaption(property); }});
}

// Registers the four commands that put every line of a chart into one state; the prefix
// "MenuItemResShowMilestones" gives "MenuItemResShowMilestonesAllInfoOnly" for state 1. They have
// no check mark, since the state is kept per line and the lines can differ. MenuIdLists builds the
// same ids and must follow a change of prefix.
void TviewerMainDisplay::RegisterProjectStates(TviewerCommandRegistry& registry,
                                               const QString& prefix, TviewerChart& chart) {
    for (int state = 0; state < 4; ++state) {
        registry.Register({.id = prefix + QString::fromLatin1(projectStateSuffixes[state]),
                           .caption = projectStateCaptions[state],
                           .run = [this, &chart, state] {
                               SetProjectStates(chart, TviewerProjectState(state));
                               ShowCurrentFrame();
                           }});
    }
}

// The resource view's chart stands for all charts here: the check marks read its fields, and the
// value to switch to is derived from them.
void TviewerMainDisplay::RegisterResourceSwitches(TviewerCommandRegistry& r) {
    TviewerViewTabs& tabs = tabs_;
    TviewerChartRessource& resources = tabs.resourceChart();
    // A mark of resource title cells, switched on every chart of resources.
    const auto flag = [&](const char* id, const char* caption, bool TviewerChartRessource::*field) {
        r.Register({.id = id,
                    .caption = caption,
                    .checked = [&resources, field] { return resources.*field; },
                    .run =
                        [this, &resources, field] {
                            // The flipped value is worked out once from the resource chart and
                            // then given to all six charts, so one that differed before agrees
                            // with the others afterwards.
                            SetResourceMark(field, !(resources.*field));
                            ShowCurrentFrame();
                        }});
    };
    flag("RessourcenohneKapazittsbegrenzunghervorheben1",
         TranslateLater("Ressourcen ohne Kapazitätsbegrenzung hervorheben"),
         &TviewerChartRessource::markUnlimitedRes);
    flag("VolumenbasierteRessourcenhervorheben1",
         TranslateLater("Volumenbasierte Ressourcen hervorheben"),
         &TviewerChartRessource::markVolumeBasedRes);
    for (const auto& entry : toolDisplays) {
        const TviewerShowTools show = entry.show;
        r.Register({.id = entry.id,
                    .caption = entry.caption,
                    .checked = [&resources, show] { return resources.showTools == show; },
                    .run =
                        [this, show] {
                            SetToolDisplay(show);
                            ShowCurrentFrame();
                        },
                    .waitCursor = true});
    }
    for (const auto& entry : workCentreDisplays) {
        const TviewerShowWorkCenters mode = entry.mode;
        r.Register({.id = entry.id,
                    .caption = entry.caption,
                    .checked = [&resources, mode] { return resources.showUpperRes == mode; },
                    .run =
                        [this, mode] {
                            SetWorkCenterDisplay(mode);
                            // Needed here because SetWorkCenterDisplay only sets the mode; without
                            // it the old lines would stay until something else remakes them.
                            RemakeResourceLines();
                            ShowCurrentFrame();
                        },
                    .waitCursor = true});
    }
    r.Register({.id = "AusgeblendeteRessoucenwiederanzeigen1",
                .caption = TranslateLater("Ausgeblendete Ressourcen wieder anzeigen"),
                .checked = [&resources] { return resources.showHiddenResources; },
                .run =
                    [this, &resources] {
                        ShowHiddenResources(!resources.showHiddenResources);
                        ShowCurrentFrame();
                    },
                .waitCursor = true});
    // The check mark follows expandAllResources_, not the lines, so it tells what this command did
    // last. Folding a single line does not change it.
    r.Register({.id = "MenuItemExpandAllRes",
                .caption = TranslateLater("Alle Ressourcen aufklappen"),
                .checked = [this] { return expandAllResources_; },
                .run =
                    [this, &tabs, &resources] {
                        expandAllResources_ = !expandAllResources_;
                        const TviewerExpandStatus status = expandAllResources_
                                                               ? TviewerExpandStatus::vesExpanded
                                                               : TviewerExpandStatus::vesFold;
                        // The count is read again on each pass, so lines that an expansion inserts
                        // further down are visited too.
                        for (int index = 0; index < resources.lines.Count(); ++index)
                            resources.ExpandLine(index, false, status);
                        resources.DrawChart();
                        // Set before the refresh, since the vertical position from before the
                        // expanding or folding no longer fits the lines.
                        tabs.resourceFrame().Controller().needResetPositionY = true;
                        ShowCurrentFrame();
                    },
                .waitCursor = true});
    RegisterProjectStates(r, QStringLiteral("MenuItemResShowMilestones"), resources);
}

// The order view's chart gives the check mark for its switches, even those that also act on other
// charts.
void TviewerMainDisplay::RegisterOrderSwitches(TviewerCommandRegistry& r) {
    TviewerChartOrder& orders = tabs_.orderChart();
    // A switch of several charts: the order chart's state is the check mark, and each chart
    // takes the flipped state.
    const auto flag = [&](const char* id, const char* caption, bool TviewerChartOrder::*field,
                          QList<TviewerChartOrder*> charts) {
        r.Register({.id = id,
                    .caption = caption,
                    .checked = [&orders, field] { return orders.*field; },
                    .run =
                        [this, &orders, field, charts] {
                            // The new value is computed before SetOrderSwitch runs. That matters
                            // because the order chart is itself in the list, and flipping it first
                            // would change what the rest receive. The list is a copy made at
                            // registration and holds pointers, so the charts must stay alive.
                            SetOrderSwitch(charts, field, !(orders.*field));
                            ShowCurrentFrame();
                        }});
    };
    flag("MenuItemMarkOrderExport",
         TranslateLater("Für den Daten-Export ausgewählte Aufträge hervorheben"),
         &TviewerChartOrder::markExportSelect, ExportMarkCharts());
    // Goes to two charts only, the order view's and the order chart of the resource view; the
    // customer tab is left out.
    flag("MenuItemOrderStarted", TranslateLater("Angefangene Aufträge hervorheben"),
         &TviewerChartOrder::markStarted, {&orders, &tabs_.resViewOrderChart()});
    flag("MenuItemShowOrderProposal",
         TranslateLater("Bestellvorschläge zusätzlich zu Bestellungen anzeigen"),
         &TviewerChartOrder::showOrderProposal, SupplyCharts());
    flag("MenuItemCriticalSupplyOnly",
         TranslateLater("Nur kritische Bestellungen/Bestellvorschläge anzeigen"),
         &TviewerChartOrder::showCriticalSupplyOnly, SupplyCharts());
    // A view state of this session, for every order chart; no settings file keeps it.
    r.Register({.id = "MenuItemShowPurchaseBufferTime",
                .caption = TranslateLater(
                    "Pufferzeit statt Bestellung anzeigen, falls für eine Bestellung relevant"),
                .checked = [] { return PurchasesShownAsBuffer(); },
                .run =
                    [this] {
                        // This state belongs to no single chart, so no chart notices the change by
                        // itself; each one is told to prepare anew before the refresh.
                        ShowPurchasesAsBuffer(!PurchasesShownAsBuffer());
                        for (TviewerChartOrder* chart : SupplyCharts())
                            chart->needsPrepare = true;
                        ShowCurrentFrame();
                    }});
    r.Register({.id = "MenuMainIntegrate",
                .caption = TranslateLater("Alle Unteraufträge in die Primäraufträge integrieren"),
                .checked = [&orders] { return orders.orderIntegrateLines; },
                .run =
                    [this, &orders] {
                        // Passes the opposite of the order chart's own flag, which the method then
                        // stores, so the check mark follows without a second variable.
                        IntegrateAllSubOrders(!orders.orderIntegrateLines);
                        ShowCurrentFrame();
                    },
                .waitCursor = true});
    RegisterProjectStates(r, QStringLiteral("MenuItemOrderShowMilestones"), orders);
}

// Collects the ids by menu from the same tables the commands are registered from. The highlights
// follow the order of HighlightMenuEntries, not that of the id table. For the resource sorts only
// the resource view's ids are given, not those of the queues or the capacity analysis.
TviewerMenuIdLists TviewerMainDisplay::MenuIdLists() const {
    TviewerMenuIdLists lists;
    for (const auto& entry : colorBases)
        lists.colorBases << QString::fromLatin1(entry.id);
    for (const THighlightMenuEntry& entry : HighlightMenuEntries())
        lists.highlights << HighlightCommand(entry.colorMode);
    for (const auto& entry : toolDisplays)
        lists.toolDisplays << QString::fromLatin1(entry.id);
    for (const char* suffix : projectStateSuffixes) {
        lists.resourceProjects << QStringLiteral("MenuItemResShowMilestones") +
                                      QString::fromLatin1(suffix);
        lists.orderProjects << QStringLiteral("MenuItemOrderShowMilestones") +
                                   QString::fromLatin1(suffix);
    }
    lists.orderSorts = OrderSortCommands();
    lists.resourceSorts = ResourceSortCommands(resourceSortMenu);
    return lists;
}

// A label has no click signal of its own, so this object watches its events. Only the address is
// kept, and the label stays owned by the caller.
void TviewerMainDisplay::BindHighlightPanel(QLabel& panel) {
    highlightPanel_ = &panel;
    // Named after the command a click on it runs.
    panel.setObjectName(QStringLiteral("StatusPanelHighlight"));
    panel.installEventFilter(this);
}

// Releasing any mouse button over the panel runs the command, and true ends the handling of that
// event. All other events go on to the base class untouched.
bool TviewerMainDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == highlightPanel_ && event->type() == QEvent::MouseButtonRelease) {
        host_.RunCommand(QStringLiteral("StatusPanelHighlight"));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The order of the steps counts: the stock analysis has to be done before its mode colours
// anything, and both the chosen mode and the override must be set before ApplyHighlightMode reads
// them.
void TviewerMainDisplay::ChooseHighlight(quint8 mode) {
    if (mode == requirementOnStockMode)
        data_.AnalyseRequirementOnStock();
    checkedHighlight_ = mode;
    // A mode that is not among the menu entries leaves the shown caption as it was.
    for (const THighlightMenuEntry& entry : HighlightMenuEntries())
        if (entry.colorMode == mode)
            host_.ShowHighlightCaption(
                WithoutHotKeyMark(Translate(QString::fromUtf8(entry.caption))));
    filter_.overrideFilterColor = true;
    ApplyHighlightMode();
}

// Recolours the visible chart if the resolved choice asks for it and leaves the other frames for
// later. Without a current frame or chart it does nothing, but checkedHighlight_ keeps the mode
// for the next call.
void TviewerMainDisplay::ApplyHighlightMode() {
    Tviewer_Anzeige_generic* current = tabs_.currentViewFrame();
    if (!current || !current->Chart())
        return;
    TviewerChart& chart = *current->Chart();
    // Weighs the active filter, the override, the chosen mode, the chart's present mode and the
    // frame's refresh flag. The result names the mode to use and whether colouring is needed at
    // all, so a call that changes nothing ends here.
    const THighlightChoice choice = ResolveHighlightMode(
        viewerFilter && viewerFilter->active, filter_.overrideFilterColor, checkedHighlight_,
        chart.colorMode, current->Controller().forceRefreshColor);
    if (!choice.recolour)
        return;
    // Tests the resolved mode, which may differ from the chosen one, and runs before the colouring
    // that uses the marks.
    if (choice.mode == primariesInTimeMode)
        data_.Auftraege->SetPrimariesInTime();
    // The other frames recolour when they show next.
    for (Tviewer_Anzeige_generic* frame : tabs_.viewFrames()) {
        if (frame->Chart()) {
            // All frames take the new mode in this loop, so comparing modes would later find
            // nothing to do in the hidden ones; the flag records that their colours are out of
            // date. The current frame is coloured just below and so gets false.
            frame->Controller().forceRefreshColor = frame != current;
            frame->Controller().TakeColorMode(choice.mode);
        }
    }
    // Colours first, then the drawing that uses them, then repaint requests for the frame and its
    // main paint area.
    chart.SetAGColor();
    chart.DrawChart();
    current->update();
    current->PaintMain()->update();
}

// Sets the flag on the current frame as well, so that ApplyHighlightMode sees a forced refresh
// even when the mode has not changed. For cases where the mode stays but the colours behind it are
// stale.
void TviewerMainDisplay::ForceRecolorViews() {
    for (Tviewer_Anzeige_generic* frame : tabs_.viewFrames())
        frame->Controller().forceRefreshColor = true;
    ApplyHighlightMode();
}

// Unlike a highlight mode, the new base is applied to the charts of all view frames at once, so
// none has to catch up later. The resource chart is also marked to prepare anew before the visible
// frame is processed.
void TviewerMainDisplay::SetColorBase(quint8 base) {
    for (Tviewer_Anzeige_generic* frame : tabs_.viewFrames()) {
        if (TviewerChart* chart = frame->Chart()) {
            chart->colorBase = base;
            chart->SetAGColor();
        }
    }
    tabs_.resourceChart().needsPrepare = true;
    if (Tviewer_Anzeige_generic* current = tabs_.currentViewFrame())
        current->ProcessResize(true);
}

// The common last step of the commands. It refreshes through the tabs, so charts marked with
// needsPrepare beforehand can be brought up to date; setting the mark afterwards would be too late
// for this refresh.
void TviewerMainDisplay::ShowCurrentFrame() {
    tabs_.RefreshViews();
}
