#pragma once
// The main window's display options: the highlight modes and the base colours of the bars,
// the sort keys of the order and resource views, and the switches of what the charts show
// (marks, tools, hidden resources, expansion, milestones, purchase proposals, integrated
// sub-orders). Each is a registered command that sets the switch on the charts concerned and
// shows the affected frame again; the settings file is not touched.

#include "foundation/propertyCatalogue.h"
#include "session/menus/mainMenuTree.h"

#include <QObject>
#include <QString>
#include <optional>
#include <span>

class QLabel;
class QMenu;
class Tviewer_Anzeige_generic;
class Tviewer_main;
class TviewerChart;
class TviewerFilterControl;

// The order properties the order sort menu offers, in menu order.
std::span<const TviewerExportPropertyOrder> OrderSortProperties();
// The resource properties of the resource sort menus, in menu order.
std::span<const TviewerExportPropertyResource> ResourceSortProperties();
// The command of a sort menu entry: "SortOrderAuswahl." or "SortResRes." and the identifier.
QString OrderSortCommand(TviewerExportPropertyOrder property);
QString ResourceSortCommand(TviewerExportPropertyResource property);
// The command of a highlight mode (its menu item's name); empty for modes 3 and 4.
QString HighlightCommand(quint8 mode);

class TviewerChartOrder;
// "Gesamtes Auftragsnetz auf-/zuklappen": the order of the line and every production order
// below it that has a line in the chart are expanded when the line was folded, folded when it
// was expanded.
void ToggleOrderNet(TviewerChartOrder& chart, int lineIndex);

class TviewerMainDisplay final : public QObject {
public:
    TviewerMainDisplay(Tviewer_main& window, TviewerFilterControl& filter);

    void RegisterCommands();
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
    // The highlight mode ticked in the menu.
    quint8 checkedHighlight() const { return checkedHighlight_; }
    // "Nur Fertigungsmittel für den zuletzt angeklickten Arbeitsgang anzeigen" is on: a click
    // on an operation in the resource view shows only its tools.
    bool toolsOfClickedOnly() const { return toolsOfClickedOnly_; }
    QMenu* HighlightMenu() const { return highlightMenu_; }

private:
    void RegisterHighlightCommands();
    void RegisterSortCommands();
    void RegisterResourceSwitches();
    void RegisterOrderSwitches();
    // The commands of the title and chart context menus on the line under the menu.
    void RegisterLineCommands();
    // One entry of a sort menu: the frame sorts its chart by the property.
    template <class Property, class Chart>
    void RegisterSort(const QString& id, Property property, Chart& chart,
                      Tviewer_Anzeige_generic& frame);
    // The four project states for every line of the chart, ids prefix + state.
    void RegisterProjectStates(const QString& prefix, TviewerChart& chart);
    // `MenuItemHighlightWPBAFVClick`: ticks the mode, shows its caption in status panel 2 and
    // lets it win over the filter colours.
    void ChooseHighlight(quint8 mode);
    // The current frame shows again after a switch changed.
    void ShowCurrentFrame();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Tviewer_main& window_;
    TviewerFilterControl& filter_;
    quint8 checkedHighlight_ = 0;
    QLabel* highlightPanel_ = nullptr;
    QMenu* highlightMenu_ = nullptr;
    bool expandAllResources_ = false;
    bool integrateAll_;               // the order chart integrates every primary's sub-orders
    bool toolsOfClickedOnly_ = false; // the resource view shows the clicked operation's tools
};
