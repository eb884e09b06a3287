#pragma once
// The main window's display options: the highlight modes and the base colours of the bars,
// the sort keys of the order and resource views, and the switches of what the charts show
// (marks, tools, hidden resources, expansion, milestones, purchase proposals, integrated
// sub-orders). Each is a registered command that sets the switch on the charts concerned and
// shows the affected frame again; the settings file is not touched. The options act on the
// view tabs' charts and reach the window only through TviewerDisplayHost.

#include "foundation/properties/propertyCatalogue.h"
#include "session/menus/mainMenuTree.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QLabel;
class QMenu;
class TConfig;
class TviewerBoard;
class Tviewer_Anzeige_generic;
class TviewerChart;
class TviewerChartRessource;
class TviewerCommandRegistry;
class TviewerData;
class TviewerFilterControl;
class TviewerViewTabs;
struct TviewerDisplaySwitchChanges;
enum class TviewerShowTools : quint8;
enum class TviewerShowWorkCenters : quint8;

// The command of a sort menu entry: the menu ("SortOrderAuswahl", the resource view's
// "SortResRes", the queues' "SortResQueue", the capacity analysis's "SortResAnalyse"), "." and
// the identifier.
QString OrderSortCommand(TviewerExportPropertyOrder property);
QString ResourceSortCommand(TviewerExportPropertyResource property,
                            const char* menu = "SortResRes");
// The command of a highlight mode (its menu item's name); empty for modes 3 and 4.
QString HighlightCommand(quint8 mode);

class TviewerChartOrder;
// "Gesamtes Auftragsnetz auf-/zuklappen": the order of the line (the top-level line under the
// menu) and every production order below it that has a line in the chart are expanded when the
// line was folded, folded when it was expanded.
void ToggleOrderNet(TviewerChartOrder& chart, int lineIndex);

// What the display options need of the window.
class TviewerDisplayHost {
public:
    virtual ~TviewerDisplayHost() = default;
    // Status panel 2 names the highlight mode ticked last.
    virtual void ShowHighlightCaption(const QString& caption) = 0;
    // Runs the command through the window's runner, as a click on status panel 2 does.
    virtual void RunCommand(const QString& id) = 0;
};

class TviewerMainDisplay final : public QObject {
public:
    TviewerMainDisplay(TviewerViewTabs& tabs, TviewerData& data, const TConfig& config,
                       TviewerFilterControl& filter, TviewerDisplayHost& host);

    // The highlight, colour base, sort, chart switch and line commands.
    void RegisterCommands(TviewerCommandRegistry& registry);
    // The title menus of the order, resource, queue and capacity-analysis frames: the commands
    // on the line under the menu (the order and resource frames) and the "Sortieren nach"
    // submenus, one choice each.
    void WireTitleMenus(TviewerBoard& board);
    // The ids of the command families of the menu "Ansicht".
    TviewerMenuIdLists MenuIdLists() const;
    // The menu of the highlight modes, which status panel 2 opens.
    void BindHighlightMenu(QMenu* menu) { highlightMenu_ = menu; }
    // Status panel 2 opens the highlight modes.
    void BindHighlightPanel(QLabel& panel);

    // `ApplyHighlightMode`: the current frame's chart takes the mode that the filter and the
    // ticked item give; the other frames take it when they show next.
    void ApplyHighlightMode();
    // `ForceRecolorViews`: every frame recolours, even in an unchanged mode.
    void ForceRecolorViews();
    // `SetColorBase` (0 items, 1 customers, 2 resources, 3 operations).
    void SetColorBase(quint8 base);
    // The switches the settings keep (`ShowOrderProposal`, `ShowCriticalSupplyOnly`,
    // `MarkOrderExport`, `ShowToolsLastClickedAGonly`, `ShowUnlimited`, `ShowVolumeBased`,
    // `ShowTools`, `ShowHiddenResources`, `IntegrateSubOrders`) that are marked changed, as the
    // settings have them, on the charts and so on the menu's check marks: every one when the window
    // is made, the ones the settings window changed after it; the others stay as the planner
    // switched them. The views show the change when they are shown next.
    void ApplySettings(const TviewerDisplaySwitchChanges& changed);
    // `SetWorkCenterDisplay`: how the charts of resources show resources with sub-resources; their
    // lines are made by the caller.
    void SetWorkCenterDisplay(TviewerShowWorkCenters mode);
    // "Nur Fertigungsmittel für den zuletzt angeklickten Arbeitsgang anzeigen" is on: a click
    // on an operation in the resource view shows only its tools.
    bool toolsOfClickedOnly() const { return toolsOfClickedOnly_; }

private:
    void RegisterHighlightCommands(TviewerCommandRegistry& registry);
    void RegisterSortCommands(TviewerCommandRegistry& registry);
    void RegisterResourceSwitches(TviewerCommandRegistry& registry);
    void RegisterOrderSwitches(TviewerCommandRegistry& registry);
    // The commands of the title and chart context menus on the line under the menu.
    void RegisterLineCommands(TviewerCommandRegistry& registry);
    // The charts that show supplies (order proposals, critical supplies only): the order view's,
    // the customer orders' sub-order view's and the divided resource view's orders.
    QList<TviewerChartOrder*> SupplyCharts() const;
    // The charts that mark the orders chosen for the export: those and the customer orders'.
    QList<TviewerChartOrder*> ExportMarkCharts() const;
    // What a switch of the charts of resources sets: which resources the charts show (tools,
    // hidden resources, work centres), or marks of their title cells. Each is set on the charts
    // of its own list by the menu and by the settings alike.
    enum class TResourceSwitch { resourceChoice, titleMarks };
    QList<TviewerChartRessource*> ResourceSwitchCharts(TResourceSwitch which) const;
    // A mark of title cells (unlimited or volume-based resources) on the charts of the marks.
    void SetResourceMark(bool TviewerChartRessource::*mark, bool on);
    // One entry of a sort menu: the frame sorts its chart by the property.
    template <class Property, class Chart>
    static void RegisterSort(TviewerCommandRegistry& registry, const QString& id, Property property,
                             Chart& chart, Tviewer_Anzeige_generic& frame);
    // The four project states for every line of the chart, ids prefix + state.
    void RegisterProjectStates(TviewerCommandRegistry& registry, const QString& prefix,
                               TviewerChart& chart);
    // Switches the resource view to the tools of the clicked operation only, or back to all.
    void ShowToolsOfClickedOnly(bool on);
    // The tool display on the charts of the tools (`TviewerShowTools`), their lines made anew.
    void SetToolDisplay(TviewerShowTools show);
    // Hidden resources shown or not on the charts of the hidden resources, their lines made anew.
    void ShowHiddenResources(bool on);
    // The lines of the resource, queue and capacity charts made anew under their switches, the
    // resource and queue views back at their start.
    void RemakeResourceLines();
    // Every primary order of the order view with its sub-orders integrated, or none; also the
    // lines made on the next load.
    void IntegrateAllSubOrders(bool on);
    // A highlight command: ticks the mode, shows its caption in status panel 2 and lets it win over
    // the filter colours.
    void ChooseHighlight(quint8 mode);
    // The current frame shows again after a switch changed.
    void ShowCurrentFrame();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TviewerViewTabs& tabs_;
    TviewerData& data_;
    const TConfig& config_;
    TviewerFilterControl& filter_;
    TviewerDisplayHost& host_;
    quint8 checkedHighlight_ = 0;
    QLabel* highlightPanel_ = nullptr;
    QMenu* highlightMenu_ = nullptr;
    bool expandAllResources_ = false;
    bool toolsOfClickedOnly_ = false; // the resource view shows the clicked operation's tools
};
