#pragma once
// The tabs of the main window's page control: the resource allocation with its divided lower
// view, the production orders, the customer orders, the queues, the capacity analysis, the machine
// allocation, the simulation and the warnings list. The tabs own their charts and frames.

#include "foundation/log/log.h"
#include "foundation/settings/configTypes.h"
#include "session/loading/centralLoader.h"

#include <QList>
#include <QString>
#include <QTabWidget>
#include <functional>
#include <memory>

class QComboBox;
class QSplitter;
class QTreeWidget;
class TConfig;
struct TviewerDrawingSettings;
class TviewerChartOrder;
class TviewerChartOrderViewRes;
class TviewerChartResViewOrder;
class TviewerDividedView;
class QStackedWidget;
class Tviewer_DividedFrames;
class TviewerChartTabs;
class TviewerCommandRegistry;
class TviewerCustomerTab;
class TviewerChartRessource;
class TviewerData;
class TviewerDataAG;
class TviewerDataAuftrag;
class Tviewer_Anzeige_generic;
class TviewerSimulationTab;
struct TviewerSimTabValues;
class TviewerResViewSwitcher;

// The height of a divided view's lower part (0: not shown) and the height a re-enable restores.
struct TviewerSplitHeights {
    int curr = 0;
    int old = 0;

    // At creation: shown with the configured height when the view is to be used, and the
    // configured height to restore in any case, so that switching it on shows it.
    static TviewerSplitHeights FromConfig(bool use, int configuredHeight) {
        return {use ? configuredHeight : 0, configuredHeight};
    }
};

// The menu command that switches a divided view on or off; returns whether it is now on.
// With no height configured it asks (question) whether to configure one: on Yes
// configureHeight stores 80 as the configured height and the view shows.
bool ToggleSplitView(TviewerSplitHeights& heights, int configuredHeight, bool wasOn,
                     int presentHeight, const std::function<void(int height)>& configureHeight,
                     const char* question);

// Stores a configured height of a divided view in the settings and saves them: the owner's
// write, for the views that read the settings only.
using TviewerConfigureSplitHeight =
    std::function<void(int TviewerDrawingSettings::*setting, int height)>;

// What the lower part of the divided resource view shows for the operation picked above.
enum class TviewerResSplitMode { orders, capacity };
// The command that shows a mode below: "ButtonOrders" or "ButtonCapa".
QString ResSplitCommandId(TviewerResSplitMode mode);

// One row of the warnings list.
struct TviewerWarnRow {
    int number = 0; // running number of the shown rows, from 1
    TDateTime time = 0;
    TviewerLogComponent component = TviewerLogComponent::vlcRemain;
    QString message;
};

// The warnings of a component (vlcAll: of every component), in list order.
QList<TviewerWarnRow> WarnLogRows(const TviewerMemLogList& list, TviewerLogComponent component);

class TviewerViewTabs : public QTabWidget {
public:
    // The charts take their scale from the width the window has at creation; the simulation
    // tab edits simValues, the next run's values.
    TviewerViewTabs(const TConfig& config, TviewerConfigureSplitHeight configureSplitHeight,
                    TviewerData& data, TviewerMemLogList& memLog, TviewerSimTabValues& simValues,
                    int windowWidth, QWidget* parent = nullptr);
    ~TviewerViewTabs() override;

    TviewerChartRessource& resourceChart() const { return *resourceChart_; }
    Tviewer_Anzeige_generic& resourceFrame() const { return *resourceFrame_; }
    TviewerChartOrder& orderChart() const { return *orderChart_; }
    Tviewer_Anzeige_generic& orderFrame() const { return *orderFrame_; }
    // The order tab's frames: the order frame above the resources of the picked operation.
    Tviewer_DividedFrames& orderSplit() const { return *orderSplit_; }
    TviewerChartOrderViewRes& orderResChart() const { return *orderResChart_; }
    // Shows a tab by its page; the order frame stands for the order tab's page, as a tab of
    // one frame is its page.
    void ShowPage(QWidget* page);
    // The shown tab's page, the order frame for the order tab.
    QWidget* CurrentPage() const;
    TviewerSimulationTab& simulationTab() const { return *simulationTab_; }
    TviewerCustomerTab& customerTab() const { return *customerTab_; }
    // The queue, capacity-analysis and machine-allocation tabs and the lower capacity view.
    TviewerChartTabs& chartTabs() const { return *chartTabs_; }
    // The page of the simulation tab, which scrolls the tab's settings and results.
    QWidget& simulationPage() const { return *simulationPage_; }

    // The frames in the order they were connected, and the frame of the tab shown last
    // (`currentViewFrame`; none before a Gantt tab was shown).
    const QList<Tviewer_Anzeige_generic*>& viewFrames() const { return viewFrames_; }
    Tviewer_Anzeige_generic* currentViewFrame() const { return currentViewFrame_; }

    // The window's `SetZoom` (level, remember, start) and `ZoomBack` (steps), which every
    // frame calls when the user zooms in its calendar head or goes back.
    using TSetZoom = std::function<void(int level, bool remember, TDateTime start)>;
    void BindZoom(TSetZoom setZoom, std::function<void(int steps)> zoomBack);
    // Told when bars were moved by hand in any frame.
    void BindPlanChanged(std::function<void()> planChanged);
    // Every chart takes the zoom level. With a start every frame is laid out again and scrolled
    // to show it at the left edge; without, the current frame applies the level at once and
    // keeps the time at its left edge.
    void ApplyZoom(int level, TDateTime start);

    // The resource chart's lines made again (after a change of how resources show), from the
    // top of the view, and shown; the divided order view copies them again.
    void RebuildResourceLines(bool keepPosition = false);
    // The same, shown when the views show next.
    void RemakeResourceLines(bool keepPosition);

    // Empties the charts, before their data go.
    void ClearCharts();

    // Fills the views from the data set again; the first tab is shown unless the active tab
    // is to stay (showActiveTab) or positions are kept. A plan of resource-management data
    // shows no tab while the capacity analysis is offered.
    void RebuildViews(TviewerViewRebuild how);
    // Orders new to the data set (created in the ERP) join the shown views without building
    // them again, so that the planner keeps his place: each order's line in the order chart
    // with the lines of its sub-orders, its operations' bars on the lines of their machines.
    // The queues, and the net below the chosen customer order, are made again; the data set's
    // queues must be current.
    void ShowNewOrders(const QList<TviewerDataAuftrag*>& orders);
    // The tab a rebuild shows (`minVisibleTabIndex`): the first one the modules show.
    void SetStartTab(int index) { startTab_ = index; }
    int startTab() const { return startTab_; }
    // `RefreshViews`: shows the current tab's frames again after a change of the plan.
    void RefreshViews();
    // Every frame's information area anew for the bar where the mouse last rested, in the
    // order the mouse was in the frames: an area that also shows a neighbour's bars ends with
    // the frame the planner looked at last.
    void RefreshInfoAreas();

    // The commands that switch the divided views and their lower part.
    void RegisterCommands(TviewerCommandRegistry& registry);

    // The divided resource view; the `MenuItemUseResSplit` command asks the settings.
    bool resourceSplitShown() const { return resSplit_.curr > 0; }
    // Whether the lower view has a chart to show: the settings show the orders or the
    // capacity of the picked operation's resources, or both.
    bool resourceSplitAvailable() const;
    // `SetResSplitViewMode`: the orders of the picked operation or its resources' loads below.
    TviewerResSplitMode resourceSplitMode() const { return resSplitMode_; }
    void SetResSplitViewMode(TviewerResSplitMode mode);
    // The switch strip's buttons run the commands `ResSplitCommandId` names through this.
    void BindResSplitCommands(std::function<void(const QString& id)> run);
    TviewerChartResViewOrder& resViewOrderChart() const { return *resViewOrderChart_; }
    Tviewer_Anzeige_generic& resViewOrderFrame() const { return *resViewOrderFrame_; }
    // The strip over the lower part that switches its view.
    TviewerResViewSwitcher& resViewSwitcher() const { return *resViewSwitcher_; }
    void UseResourceSplit(bool on);
    // An operation picked outside the resource view (in the allocation table) fills the lower
    // view as a click on its bar would.
    void ShowInResourceSplit(TviewerDataAG& ag);
    // The lower view, when shown, drawn again for the plan as a move in the resource view left
    // it: the orders at their new times, the capacity computed anew.
    void RedrawResourceSplit();
    void LayoutResourceSplit();
    // The divided order view; the `MenuItemUseOrderSplit` command asks the settings.
    bool orderSplitShown() const { return orderSplitHeights_.curr > 0; }
    void UseOrderSplit(bool on);
    void LayoutOrderSplit();
    // After the settings window: a divided view whose configured height went to or from 0
    // shows with that height (hidden at 0); one kept above 0 stays as the planner has it.
    void FollowSplitSettings(bool resource, bool order);
    // After the settings window: the lower resource view leaves a view the settings no longer
    // offer for the other.
    void FollowResSplitViews();
    // The order titles as wide as the settings say, in the order view and the view below it
    // alike, at creation and after the settings window.
    void ShowOrderTitleWidth();
    // `RefreshInfoLabels`: every frame's information labels built anew, for information items
    // or line counts the settings changed.
    void RefreshInfoLabels();

    // The warnings tab's list: the log's messages of the component.
    void ShowWarnLog(TviewerLogComponent component);
    void RefreshWarnLog();

private:
    QWidget* CreateResourceTab();
    QWidget* CreateOrdersTab();
    QWidget* CreateWarningsTab();

    // `ConnectViewFrame`: binds a frame to the window and builds its information labels.
    void ConnectViewFrame(Tviewer_Anzeige_generic& frame);
    // `TabRessourcenShow`, `TabOrdersShow`: the tab's frame becomes the current one and shows.
    void TabRessourcenShow();
    void TabOrdersShow();
    // `TabCustomerOrdersShow`: commands act on the lower frame, the net of the clicked order.
    void TabCustomerOrdersShow();
    // `ApplyZoomToFrame`: lays the frame out at the charts' level and scrolls start to its left.
    static void ApplyZoomToFrame(Tviewer_Anzeige_generic& frame, TDateTime start);

    const TConfig& config_;
    TviewerConfigureSplitHeight configureSplitHeight_;
    TviewerData& data_;
    TviewerMemLogList& memLog_;
    TviewerSplitHeights resSplit_;
    TviewerSplitHeights orderSplitHeights_;
    TviewerResSplitMode resSplitMode_;
    std::unique_ptr<TviewerChartRessource> resourceChart_;
    std::unique_ptr<TviewerChartOrder> orderChart_;
    std::unique_ptr<TviewerChartTabs> chartTabs_;
    TviewerCustomerTab* customerTab_ = nullptr;
    std::unique_ptr<TviewerChartOrderViewRes> orderResChart_;
    std::unique_ptr<TviewerChartResViewOrder> resViewOrderChart_;
    Tviewer_Anzeige_generic* orderFrame_ = nullptr;
    Tviewer_DividedFrames* orderSplit_ = nullptr; // the order tab's page
    QSplitter* resourceSplitter_ = nullptr;
    Tviewer_Anzeige_generic* resourceFrame_ = nullptr;
    QStackedWidget* resOrdersFrame_ = nullptr; // the lower split: orders or capacity
    Tviewer_Anzeige_generic* resViewOrderFrame_ = nullptr;
    std::unique_ptr<TviewerDividedView> resDivided_; // the resource frame and the orders below
    std::unique_ptr<TviewerResViewSwitcher> resViewSwitcher_;
    std::function<void(const QString& id)> runResSplitCommand_;
    QList<Tviewer_Anzeige_generic*> viewFrames_;
    Tviewer_Anzeige_generic* currentViewFrame_ = nullptr;
    TSetZoom setZoom_;
    std::function<void(int steps)> zoomBack_;
    std::function<void()> planChanged_;
    QWidget* simulationPage_ = nullptr;
    TviewerSimulationTab* simulationTab_ = nullptr;
    QComboBox* comboLogType_ = nullptr;
    QTreeWidget* listMemLog_ = nullptr;
    int oldWarnCount_ = -1;
    int startTab_ = 0;
};
