#pragma once
// How the main window changes and applies the view filter, apart from widgets: the filter
// window, the quick filter with its delay, the templates, filtering by a clicked operation's
// order or resources, and clearing. Every change ends in ApplyFilter, which counts the hits,
// lets the charts take the filter over once and keeps the view the planner had before
// filtering. The window implements TviewerFilterHost.

#include "data/base/dataRoutines.h"
#include "foundation/dateTime.h"
#include "foundation/timers.h"

#include <QString>
#include <memory>

class TConfig;
class TviewerData;
class TviewerDataAG;
class TviewerFilter;
class TviewerFilterList;

// The tabs a filter switches between.
enum class TviewerFilterTab { resources, orders };

class TviewerFilterHost {
public:
    virtual ~TviewerFilterHost() = default;
    virtual int ActiveTab() const = 0;
    virtual void SetActiveTab(int tab) = 0;
    virtual int TabIndex(TviewerFilterTab tab) const = 0;
    virtual int ZoomIndex() const = 0;
    // Selects the zoom level as if the planner had chosen it (remembered for "Zurück").
    virtual void ApplyUserZoom(int index) = 0;
    // Status panel 1.
    virtual void SetFilterStatus(const QString& text) = 0;
    // Every chart takes the filter's answers over (lines, layout, filter colours).
    virtual void ProcessFilterOnCharts() = 0;
    // The frames keep their scroll positions and start at the top; RestoreFilterPositions
    // returns to them.
    virtual void ResetFilterPositions() = 0;
    virtual void RestoreFilterPositions() = 0;
    // Shows the current view frame again.
    virtual void ShowCurrentFrame() = 0;
    // The simulation's order list filters too.
    virtual void UpdateSimOrderPages() = 0;
    // Menu checks and enabled states follow; inactive, the quick-filter text is emptied.
    virtual void FilterStateChanged(bool active) = 0;
    // Centres the order and the resource frame on the time.
    virtual void CentreFramesOn(TDateTime time) = 0;
};

// "Filter aktiv. Treffer: ..." with the four counts, and the template's name when it has one;
// empty while the filter is off.
QString FilterStatusText(const TviewerFilterCounts& counts, const QString& filterName);

// Which of the clicked operation's links "filter by this operation" keeps.
enum class TviewerOperationFilter { order, resource };

// Makes the filter show the operation with its order and its resources: match all, lines and
// empty lines hidden, rules on the operation's and the order's ERP key and one on its
// resources' keys joined by FilterOrSeperator (";" when none is configured), which the filter
// reads as alternatives whatever FilterAllowOr says.
// The resource variant on an operation without resources shows the information
// "Dieser Arbeitsgang ist keiner Ressource zugeordnet" and leaves the filter as it was: false.
bool SetOperationFilter(TviewerFilter& filter, const TviewerDataAG& operation,
                        TviewerOperationFilter kind, const TConfig& config);

class TviewerFilterControl {
public:
    TviewerFilterControl(TviewerFilter& filter, TviewerData& data, const TConfig& config,
                         TviewerFilterHost& host);
    ~TviewerFilterControl();

    // `ApplyFilter`: counts the hits, tells the status bar and the charts, and keeps or
    // restores the view before filtering; redraw shows the current frame again.
    void ApplyFilter(bool redraw);

    // `ButtonedEdit1Change`: the quick-filter text changed; the filter follows
    // QuickfilterDelay milliseconds after the last change.
    void ButtonedEdit1Change(const QString& text);
    // `TimerQuickFilterTimer`: the text becomes the quick filter, or an empty one clears it.
    void TimerQuickFilterTimer();
    // `EditQuickFilterRightButtonClick`: the clear button of the quick filter.
    void EditQuickFilterRightButtonClick();

    // "Filtern...": the filter window, then the filter applies.
    void Filtersetzen1Click();
    // "Alle Filter aufheben".
    void AlleFilteraufheben1Click();
    // `FilterVorlageAuswahlClick`: the template becomes the filter, after its window when it
    // asks for one (cancelled there: the filter stays as it was).
    void FilterVorlageAuswahlClick(const TviewerFilterList& templates, int index);
    // `MenuItemSetOrderFilterClick`: filters by the operation's order or resources and shows
    // the tab of that view, centred on the operation's start.
    void MenuItemSetOrderFilterClick(const TviewerDataAG* operation, TviewerOperationFilter kind);
    // `MenuItemResClearAGFilterClick`: clears the filter and returns to the tab filtering began
    // on.
    void MenuItemResClearAGFilterClick();

    bool overrideFilterColor = false; // a highlight chosen while filtering wins until reapplied
    bool filterIsSaved = false;
    int filterSaveTab = 0;
    int filterSaveZoom = 0;
    bool filterIsAG = false;
    QString quickFilterText;

private:
    TviewerFilter& filter_;
    TviewerData& data_;
    const TConfig& config_;
    TviewerFilterHost& host_;
    std::unique_ptr<TviewerTimer> TimerQuickFilter; // armed while a quick-filter change waits
    bool hitsShown_ = false;                        // the status panel shows the hits
};
