/*
 * Builds the main window's tab pages, from resource allocation and production orders to simulation
 * and warnings, and keeps their charts in step with the plan, the zoom and the settings. The
 * constructor makes the charts, then the pages that show them, and connects the tab handler once
 * the pages exist. ConnectViewFrame collects frames in viewFrames_, the list that zooming, info
 * labels and the reset of clicked operations run over. RefreshViews and the tab handler both
 * choose the show method for the current page and note its frame in currentViewFrame_. The two
 * divided views keep their lower heights in TviewerSplitHeights: a toggle or a changed setting
 * writes the height, and a layout method then applies it.
 */
#include "ui/mainwindow/tabs/viewTabs.h"

#include "data/data.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/runs/simRunSettings.h"
#include "ui/board/supplyDrag.h"
#include "ui/mainwindow/tabs/resViewSwitch.h"
#include "ui/simulation/simulationTab.h"
#include "ui/views/barPick.h"
#include "ui/views/capacityTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/customerTab.h"
#include "ui/views/queueTab.h"
#include "ui/views/resourceSplitCapacity.h"
#include "views/balloonHint.h"
#include "views/chart/chart.h"
#include "views/divided/chartDividedViews.h"
#include "views/divided/dividedView.h"
#include "views/mainWindowLink.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"
#include "views/widgets/dividedFrames.h"
#include "views/widgets/titleCoupling.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Height given to a lower view when the user agrees to activate a split whose configured height is
// zero or less; both splits use it.
constexpr int defaultSplitHeight = 80;
// The combo of the warnings tab is filled from this array in this order, and its index is used
// directly to look up the component here. vlcAll stands first because RefreshWarnLog falls back to
// index 0.
constexpr std::array logComponents{TviewerLogComponent::vlcAll,    TviewerLogComponent::vlcLager,
                                   TviewerLogComponent::vlcImport, TviewerLogComponent::vlcSim,
                                   TviewerLogComponent::vlcMBL,    TviewerLogComponent::vlcRemain};
} // namespace

// Returns whether the split is on afterwards and leaves the new state in heights, where 0 as the
// current height means off. With a configured height of zero or less the user is asked first, and
// any answer but yes leaves heights untouched. Example: switching off at a present height of 150
// stores old = 150 and curr = 0; the next toggle sets curr back to 150.
bool ToggleSplitView(TviewerSplitHeights& heights, int configuredHeight, bool wasOn,
                     int presentHeight, const std::function<void(int height)>& configureHeight,
                     const char* question) {
    if (configuredHeight <= 0) {
        if (DialogService().MessageDlg(
                Translate(QString::fromUtf8(question)), TMsgDlgType::mtConfirmation,
                TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNo) != TModalResult::mrYes)
            return wasOn;
        // The setting is changed through the callback, and curr is set here as well, so that the
        // layout the caller runs next already has a height to work with.
        configureHeight(defaultSplitHeight);
        heights.curr = defaultSplitHeight;
        return true;
    }
    if (wasOn) {
        // The present height, not the configured one, is remembered, so a height the user dragged
        // the splitter to comes back at the next switching on.
        heights.old = presentHeight;
        heights.curr = 0;
        return false;
    }
    heights.curr = heights.old;
    return true;
}

// The row number counts the rows kept, not the entries of the log: if a filter keeps the second
// and fifth entry, they are numbered 1 and 2. The log's order is preserved, and no match gives an
// empty list.
QList<TviewerWarnRow> WarnLogRows(const TviewerMemLogList& list, TviewerLogComponent component) {
    QList<TviewerWarnRow> rows;
    for (const TviewerMemLog& entry : list) {
        if (component == TviewerLogComponent::vlcAll || entry.component == component)
            rows.append(
                {static_cast<int>(rows.size()) + 1, entry.time, entry.component, entry.logMessage});
    }
    return rows;
}

// Members are initialised in the order of their declaration, whatever the order written here, and
// orderResChart_ dereferences resourceChart_. The resource chart must therefore stay declared
// before it. The resource and order charts share one page bitmap, while the two lower charts are
// given none.
TviewerViewTabs::TviewerViewTabs(const TConfig& config,
                                 TviewerConfigureSplitHeight configureSplitHeight,
                                 TviewerData& data, TviewerMemLogList& memLog,
                                 TviewerSimTabValues& simValues, int windowWidth, QWidget* parent)
    : QTabWidget(parent), config_(config), configureSplitHeight_(std::move(configureSplitHeight)),
      data_(data), memLog_(memLog),
      resSplit_(TviewerSplitHeights::FromConfig(config.resourceOrderViewUse,
                                                config.resourceOrderViewHeight)),
      orderSplitHeights_(
          TviewerSplitHeights::FromConfig(config.orderResViewUse, config.orderResViewHeight)),
      resSplitMode_(config.resourceSplittedShowOrders ? TviewerResSplitMode::orders
                                                      : TviewerResSplitMode::capacity),
      resourceChart_(std::make_unique<TviewerChartRessource>(
          data, TviewerChartStyle::FromConfig(config), &MainWindowLink().SharedPageBitmap(),
          ChartScaleForWidth(windowWidth, config.Zoom, config.calendarPart))),
      orderChart_(std::make_unique<TviewerChartOrder>(
          data, TviewerChartStyle::FromConfig(config), &MainWindowLink().SharedPageBitmap(),
          ChartScaleForWidth(windowWidth, config.Zoom, config.calendarPart))),
      orderResChart_(std::make_unique<TviewerChartOrderViewRes>(
          data, TviewerChartStyle::FromConfig(config), nullptr,
          ChartScaleForWidth(windowWidth, config.Zoom, config.calendarPart), *resourceChart_)),
      resViewOrderChart_(std::make_unique<TviewerChartResViewOrder>(
          data, TviewerChartStyle::FromConfig(config), nullptr,
          ChartScaleForWidth(windowWidth, config.Zoom, config.calendarPart))) {
    // Must exist before CreateResourceTab runs, because that method puts the capacity view of
    // chartTabs_ into the lower half of the resource page.
    chartTabs_ = std::make_unique<TviewerChartTabs>(
        config, data, ChartScaleForWidth(windowWidth, config.Zoom, config.calendarPart));
    addTab(CreateResourceTab(), Translate(QStringLiteral("Ressourcenbelegung")));
    addTab(CreateOrdersTab(), Translate(QStringLiteral("Fertigungsaufträge")));
    // A page of a module that is switched off is hidden rather than left out, so its frames and
    // charts exist in any case and the other methods can use them without a check. indexOf finds
    // the page only after addTab.
    setTabVisible(indexOf(orderSplit_), config.moduleOrders);
    customerTab_ = new TviewerCustomerTab(
        config, data, ChartScaleForWidth(windowWidth, config.Zoom, config.calendarPart));
    addTab(customerTab_, Translate(QStringLiteral("Kundenaufträge")));
    setTabVisible(indexOf(customerTab_), config.moduleCustomerOrders);
    ConnectViewFrame(customerTab_->frame());
    ConnectViewFrame(customerTab_->subFrame());
    chartTabs_->AddTabs(*this);
    for (Tviewer_Anzeige_generic* frame : chartTabs_->frames())
        ConnectViewFrame(*frame);
    simulationTab_ = new TviewerSimulationTab(config, simValues);
    // The tab's settings and results need more room than a small window has: they scroll.
    auto* scrolled = new QScrollArea;
    scrolled->setWidgetResizable(true);
    scrolled->setFrameShape(QFrame::NoFrame);
    scrolled->setWidget(simulationTab_);
    // The tab widget knows the scroll area as its page, not the simulation tab inside it, so page
    // comparisons need this pointer.
    simulationPage_ = scrolled;
    // Evaluated at each call, so the start time follows the values then entered in the simulation
    // tab and the clock at that moment.
    chartTabs_->allocationTab().simulationStart = [this] {
        return ReferenceStartTime(simulationTab_->Values(), Now());
    };
    addTab(simulationPage_, Translate(QStringLiteral("Simulation")));
    addTab(CreateWarningsTab(), Translate(QStringLiteral("Warnungen")));
    // Connected after the last addTab because adding the first page already changes the current
    // tab. The handler reads members such as listMemLog_ that are set only while the later pages
    // are made.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        CloseBalloonHint(false); // a hint of the tab left goes with it
        if (widget(index) == resourceSplitter_)
            TabRessourcenShow();
        else if (widget(index) == orderSplit_)
            TabOrdersShow();
        else if (widget(index) == customerTab_)
            TabCustomerOrdersShow();
        else if (widget(index) == listMemLog_->parentWidget())
            RefreshWarnLog();
        else if (Tviewer_Anzeige_generic* frame = chartTabs_->ShowPage(widget(index)))
            currentViewFrame_ = frame;
    });
    // The layouts need the finished pages, the divided view and the heights taken from the
    // settings, so they come last.
    LayoutResourceSplit();
    LayoutOrderSplit();
}

// Child widgets left to the base class would be deleted after this class's members, and the frames
// would then outlive the charts they show. The explicit deletes below run while the charts still
// exist.
TviewerViewTabs::~TviewerViewTabs() {
    // No tab handler runs while the tabs go; the frame shows the chart, so it goes first.
    disconnect(this, nullptr, this, nullptr);
    resDivided_.reset();      // it binds the frames
    resViewSwitcher_.reset(); // it watches the lower frames
    delete resourceSplitter_;
    delete orderSplit_; // with the order frame
    delete customerTab_;
}

// Call it once for a frame, since a second call would list it twice in viewFrames_. The callbacks
// look up the bound functions when they fire, so frames can be connected in the constructor
// although BindZoom and BindPlanChanged come later; until then a request does nothing.
void TviewerViewTabs::ConnectViewFrame(Tviewer_Anzeige_generic& frame) {
    viewFrames_.append(&frame);
    // The order of the arguments differs: the frame reports the start time before the save flag,
    // setZoom_ takes it after the flag.
    frame.procSetNewZoom = [this](int zoomIndex, TDateTime startTime, bool saveCurrentZoom) {
        if (setZoom_)
            setZoom_(zoomIndex, saveCurrentZoom, startTime);
    };
    frame.procGobackZoom = [this](int steps) {
        if (zoomBack_)
            zoomBack_(steps);
    };
    frame.procPlanChanged = [this] {
        if (planChanged_)
            planChanged_();
    };
    frame.SetInfoLabels(true);
}

// Reaches the connected frames and the supply drag of the orders tab alike, because both read
// planChanged_ at the time of the change.
void TviewerViewTabs::BindPlanChanged(std::function<void()> planChanged) {
    planChanged_ = std::move(planChanged);
}

void TviewerViewTabs::BindZoom(TSetZoom setZoom, std::function<void(int steps)> zoomBack) {
    setZoom_ = std::move(setZoom);
    zoomBack_ = std::move(zoomBack);
}

// A start of 0 means that no start time is given. Then just the current frame is resized, and the
// other charts keep needsPrepare set until their frames are shown. With a start time, all
// connected frames move to it. The level is narrowed to eight bits, so it has to lie between 0 and
// 255.
void TviewerViewTabs::ApplyZoom(int level, TDateTime start) {
    for (Tviewer_Anzeige_generic* frame : std::as_const(viewFrames_)) {
        if (TviewerChart* chart = frame->Chart()) {
            chart->currZoom = quint8(level);
            chart->needsPrepare = true;
        }
    }
    if (start != 0) {
        {
            // No frame paints while the others are still at the old zoom.
            const TChartPaintingSuspended suspended;
            for (Tviewer_Anzeige_generic* frame : std::as_const(viewFrames_))
                ApplyZoomToFrame(*frame, start);
        }
        // Stands outside the block above, so that painting is no longer suspended when the current
        // page is drawn.
        RefreshViews();
    } else if (currentViewFrame_) {
        currentViewFrame_->ProcessResize(true);
    }
}

// The resize comes first so that the jump to the start time works with the new zoom. The pending
// position reset, which RebuildViews may have requested, is then dropped, or it would override the
// time just set.
void TviewerViewTabs::ApplyZoomToFrame(Tviewer_Anzeige_generic& frame, TDateTime start) {
    frame.ProcessResize(false);
    frame.GoToTime(start, TviewerTimeAlign::vtaLeft);
    frame.Controller().needResetPosition = false;
}

void TviewerViewTabs::ClearCharts() {
    // The operations go: no chart may take an operation of the next plan for the one clicked.
    for (Tviewer_Anzeige_generic* frame : std::as_const(viewFrames_))
        if (TviewerChart* chart = frame->Chart())
            chart->clickedAG = {};
    resourceChart_->Clear();
    resViewOrderChart_->Clear();
    orderChart_->Clear();
    orderResChart_->Clear();
    customerTab_->ClearCharts();
    chartTabs_->ClearCharts();
}

// Does nothing while the lower view is off or has no view configured. Otherwise the mode decides
// whether the operation's resource loads or its orders appear below.
void TviewerViewTabs::ShowInResourceSplit(TviewerDataAG& ag) {
    if (!resourceSplitShown() || !resourceSplitAvailable())
        return;
    if (resSplitMode_ == TviewerResSplitMode::capacity)
        chartTabs_->splitCapacity().Pick(&ag);
    else
        resDivided_->Pick(ag);
}

// isVisible is false as well while another tab is in front. Nothing is lost then, because
// TabRessourcenShow draws the lower view when the tab is entered.
void TviewerViewTabs::RedrawResourceSplit() {
    if (!resOrdersFrame_->isVisible())
        return;
    if (resSplitMode_ == TviewerResSplitMode::capacity)
        chartTabs_->splitCapacity().Redraw();
    else
        resViewOrderFrame_->StartSHow();
}

QWidget* TviewerViewTabs::CreateResourceTab() {
    resourceSplitter_ = new QSplitter(Qt::Vertical);
    resourceFrame_ = new Tviewer_Anzeige_generic;
    resourceFrame_->setObjectName(QStringLiteral("viewer_Anzeige_Ressource"));
    resourceFrame_->SetChart(resourceChart_.get());
    // Drags change the operation's resource line by line, and connection lines are drawn.
    resourceFrame_->Controller().role.resourceFrame = true;
    if (config_.resourceUseNewStyle)
        resourceFrame_->SetTitleWidth(config_.resourceTitleVisibleWidth);
    ConnectViewFrame(*resourceFrame_);
    resViewOrderFrame_ = new Tviewer_Anzeige_generic;
    resViewOrderFrame_->setObjectName(QStringLiteral("viewer_Anzeige_ResViewOrders"));
    resViewOrderFrame_->SetChart(resViewOrderChart_.get());
    if (config_.resourceUseNewStyle)
        resViewOrderFrame_->SetTitleWidth(config_.resourceTitleVisibleWidth);
    ConnectViewFrame(*resViewOrderFrame_);
    CoupleTitleColumns({resourceFrame_, resViewOrderFrame_});
    // The upper frame's information panel also shows the bar under the mouse in the lower half.
    resViewOrderFrame_->infoShown = [this](const TviewerChartAG* bar) {
        resourceFrame_->ShowInfo(bar);
    };
    resOrdersFrame_ = new QStackedWidget;
    // The order of these two calls fixes the stack's indexes, 0 for the orders and 1 for the
    // capacity, which LayoutResourceSplit relies on.
    resOrdersFrame_->addWidget(resViewOrderFrame_);
    resOrdersFrame_->addWidget(&chartTabs_->splitCapacity());
    // An operation picked above: its orders below, on the resource chart's time axis...
    resDivided_ = std::make_unique<TviewerDividedView>(
        resourceFrame_->Controller(), resViewOrderFrame_->Controller(),
        [this](TviewerDataAG& ag) { resViewOrderChart_->CreateLines(&ag); });
    // ... or its resources' loads.
    new TviewerBarPick(*resourceFrame_, [this](TviewerChartAG* bar, int) {
        // In orders mode resDivided_ handles the pick, so this handler acts in capacity mode
        // alone. The bar is null when none was hit, and a bar may have no operation behind it.
        if (resourceSplitShown() && resSplitMode_ == TviewerResSplitMode::capacity &&
            resourceSplitAvailable() && bar && bar->origAG)
            chartTabs_->splitCapacity().Pick(bar->origAG);
    });
    resViewSwitcher_ = std::make_unique<TviewerResViewSwitcher>(TviewerResViewSwitcher::Binding{
        .offered =
            [this] {
                // With just one of the two views configured there is nothing to switch to, so the
                // strip is not offered.
                return resOrdersFrame_->isVisible() && config_.resourceSplittedShowOrders &&
                       config_.resourceSplittedShowCapa;
            },
        .setMode =
            [this](TviewerResSplitMode mode) {
                // Goes through the command instead of calling SetResSplitViewMode directly, so the
                // strip and the registered command share one path. Before BindResSplitCommands has
                // been called, a click has no effect.
                if (runResSplitCommand_)
                    runResSplitCommand_(ResSplitCommandId(mode));
            }});
    // Both lower frames are watched because the stack shows one at a time and the switch has to be
    // reachable from either.
    resViewSwitcher_->Watch(*resViewOrderFrame_);
    resViewSwitcher_->Watch(chartTabs_->splitCapacity().frame());
    resourceSplitter_->addWidget(resourceFrame_);
    resourceSplitter_->addWidget(resOrdersFrame_);
    return resourceSplitter_;
}

QWidget* TviewerViewTabs::CreateOrdersTab() {
    orderFrame_ = new Tviewer_Anzeige_generic;
    orderFrame_->setObjectName(QStringLiteral("viewer_Anzeige_orders"));
    orderFrame_->SetChart(orderChart_.get());
    ConnectViewFrame(*orderFrame_);
    orderSplit_ =
        new Tviewer_DividedFrames(*orderFrame_, *orderResChart_,
                                  [this](TviewerDataAG& ag) { orderResChart_->CreateLines(&ag); });
    ShowOrderTitleWidth();
    CoupleTitleColumns({orderFrame_, &orderSplit_->LowerFrame()});
    // A supply drag changes the plan, so besides reporting this it redraws the lower frame, whose
    // contents depend on the operations above.
    new TviewerSupplyDrag(*orderFrame_, config_, [this] {
        if (planChanged_)
            planChanged_();
        if (orderSplitShown())
            orderSplit_->LowerFrame().StartSHow();
    });
    // Asked from the chart when the frame needs it, so the text can follow the chart's state.
    orderSplit_->LowerFrame().emptyText = [this] { return orderResChart_->NoLinesText(); };
    orderSplit_->LowerFrame().infoShown = [this](const TviewerChartAG* bar) {
        orderFrame_->ShowInfo(bar);
    };
    ConnectViewFrame(orderSplit_->LowerFrame());
    return orderSplit_;
}

void TviewerViewTabs::ShowOrderTitleWidth() {
    orderFrame_->SetTitleWidth(config_.orderTitleVisibleWidth);
    // Titles as wide as the orders' so that both charts start at one x.
    orderSplit_->LowerFrame().SetTitleWidth(config_.orderTitleVisibleWidth);
}

void TviewerViewTabs::RefreshInfoLabels() {
    for (Tviewer_Anzeige_generic* frame : std::as_const(viewFrames_))
        frame->SetInfoLabels(true);
}

// Callers name the orders page by its upper frame, while the tab widget holds the divided view
// around it. This method translates one way and CurrentPage the other; comparisons with
// CurrentPage must therefore use orderFrame_, not orderSplit_.
void TviewerViewTabs::ShowPage(QWidget* page) {
    setCurrentWidget(page == orderFrame_ ? orderSplit_ : page);
}

QWidget* TviewerViewTabs::CurrentPage() const {
    QWidget* page = currentWidget();
    return page == orderSplit_ ? orderFrame_ : page;
}

QWidget* TviewerViewTabs::CreateWarningsTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    comboLogType_ = new QComboBox;
    for (TviewerLogComponent component : logComponents)
        comboLogType_->addItem(LogComponentName(component));
    listMemLog_ = new QTreeWidget;
    listMemLog_->setObjectName(QStringLiteral("ListMemLog"));
    listMemLog_->setRootIsDecorated(false);
    listMemLog_->setHeaderLabels(
        {Translate(QStringLiteral("lfd. Nr.")), Translate(QStringLiteral("Zeit")),
         Translate(QStringLiteral("Bereich")), Translate(QStringLiteral("Meldung"))});
    layout->addWidget(new QLabel(Translate(QStringLiteral("Bereich anzeigen:"))));
    layout->addWidget(comboLogType_);
    layout->addWidget(listMemLog_);
    // Connected after the items are added, since the first item already changes the index. The
    // list stays empty until the tab is shown and RefreshWarnLog fills it.
    connect(comboLogType_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the combo has no selection, which must not reach the array.
        if (index >= 0)
            ShowWarnLog(logComponents[index]);
    });
    return page;
}

// Makes the lines anew from the data set; the lower charts are just emptied until an operation is
// picked again. With the customer module on, 5 production orders and no customer orders hide the
// customer tab, while 0 and 0 or 5 and 3 show it.
void TviewerViewTabs::RebuildViews(TviewerViewRebuild how) {
    resourceChart_->Clear();
    resourceChart_->CreateLines();
    resourceChart_->needsPrepare = true;
    resourceFrame_->Controller().needResetPosition = !how.keepPositions;
    resViewOrderChart_->Clear(); // its operation may be gone
    resViewOrderChart_->needsPrepare = true;
    orderChart_->Clear();
    orderChart_->CreateLines();
    orderChart_->needsPrepare = true;
    orderFrame_->Controller().needResetPosition = !how.keepPositions;
    orderResChart_->Clear(); // its operation may be gone
    orderResChart_->needsPrepare = true;
    customerTab_->Rebuild(how.keepPositions);
    // Customer orders show when there are some, or no production orders to miss them.
    setTabVisible(indexOf(customerTab_),
                  config_.moduleCustomerOrders &&
                      (data_.Auftraege->Count() == 0 || data_.Kundenauftraege->Count() > 0));
    chartTabs_->Rebuild(how.keepPositions);
    // Resource-management data are looked at in the capacity analysis: while that tab is
    // offered, the rebuild leaves the tabs as they are and shows nothing.
    if (data_.isRMdata && isTabVisible(indexOf(&chartTabs_->capacityTab())))
        return;
    // Setting the index of the tab that is already current emits no change signal, so nothing
    // would be drawn. That is why the start tab, when it is in front, is refreshed directly.
    if (how.keepPositions || how.showActiveTab || currentIndex() == startTab_)
        RefreshViews();
    else
        setCurrentIndex(startTab_); // shows it
}

// Adds lines for the new orders instead of rebuilding both large charts, so the existing lines
// stay. The queue and the customer sub-orders are made anew.
void TviewerViewTabs::ShowNewOrders(const QList<TviewerDataAuftrag*>& orders) {
    // A list of derived pointers does not convert to a list of base pointers, so it is copied
    // element by element.
    const QList<TviewerDataProzessKeinAG*> processes(orders.begin(), orders.end());
    orderChart_->CreateTopLines(processes, {.setInChartPointers = true});
    QList<TviewerDataAG*> operations;
    for (const TviewerDataAuftrag* order : orders)
        operations += order->AGs();
    resourceChart_->AddAGsFromList(operations);
    chartTabs_->queueTab().Rebuild(true);
    if (data_.Kundenauftraege->Count() > 0)
        customerTab_->RebuildSubOrders();
    resourceChart_->needsPrepare = true;
    orderChart_->needsPrepare = true;
    // The new lines were added as a group; sorting brings them into the chart's order and has to
    // happen before RefreshViews draws them.
    orderChart_->SortLines();
    RefreshViews();
}

void TviewerViewTabs::RebuildResourceLines(bool keepPosition) {
    RemakeResourceLines(keepPosition);
    RefreshViews();
}

// Changes lines without drawing, for callers that refresh later; RebuildResourceLines is the
// variant that draws at once. The resource lines must be finished before the order view copies
// them.
void TviewerViewTabs::RemakeResourceLines(bool keepPosition) {
    resourceChart_->Clear();
    resourceChart_->CreateLines();
    resourceFrame_->Controller().needResetPosition = !keepPosition;
    // The divided order view shows copies of the resource view's lines of its operation.
    orderResChart_->CreateLines();
    orderResChart_->needsPrepare = true;
}

void TviewerViewTabs::RefreshViews() {
    if (CurrentPage() == resourceSplitter_)
        TabRessourcenShow();
    else if (CurrentPage() == orderFrame_)
        TabOrdersShow();
    else if (CurrentPage() == customerTab_)
        TabCustomerOrdersShow();
    else if (Tviewer_Anzeige_generic* frame = chartTabs_->RefreshPage(CurrentPage()))
        currentViewFrame_ = frame;
}

// Sorts a copy, so viewFrames_ keeps its order. The frame hovered last is refreshed last, and
// since lower frames write into the upper frame's panel, its information is what remains. Example:
// hover values 30, 10 and 20 are refreshed as 10, 20, 30.
void TviewerViewTabs::RefreshInfoAreas() {
    QList<Tviewer_Anzeige_generic*> frames = viewFrames_;
    std::ranges::sort(
        frames, {}, [](Tviewer_Anzeige_generic* frame) { return frame->Controller().LastHover(); });
    for (Tviewer_Anzeige_generic* frame : frames)
        frame->Controller().RefreshInfo();
}

void TviewerViewTabs::TabOrdersShow() {
    currentViewFrame_ = orderFrame_;
    orderFrame_->StartSHow();
    if (orderSplitShown())
        orderSplit_->LowerFrame().StartSHow();
}

void TviewerViewTabs::TabCustomerOrdersShow() {
    // Unlike on the other divided pages, the lower frame is the current one here, so ApplyZoom
    // without a start time resizes that one.
    currentViewFrame_ = &customerTab_->subFrame();
    customerTab_->Show();
}

void TviewerViewTabs::TabRessourcenShow() {
    currentViewFrame_ = resourceFrame_;
    resourceFrame_->StartSHow();
    if (!resOrdersFrame_->isVisible())
        return;
    if (resSplitMode_ == TviewerResSplitMode::orders)
        resViewOrderFrame_->StartSHow();
    else
        chartTabs_->splitCapacity().frame().StartSHow();
}

// The result of the toggle is not needed, because the new state is in resSplit_ and the layout
// reads it from there. If the user declines to change the configuration, the layout runs with
// unchanged heights.
void TviewerViewTabs::UseResourceSplit(bool on) {
    if (on == resourceSplitShown())
        return;
    ToggleSplitView(
        resSplit_, config_.resourceOrderViewHeight, resourceSplitShown(), resOrdersFrame_->height(),
        [this](int height) {
            // The member pointer tells the callback which height setting to write, so one callback
            // serves both splits.
            configureSplitHeight_(&TviewerDrawingSettings::resourceOrderViewHeight, height);
        },
        TranslateLater("Die geteilte Ressourcensicht ist zurzeit per "
                       "Programmkonfiguration deaktiviert. Möchten Sie die "
                       "Konfiguration jetzt so ändern, dass diese Funktion "
                       "aktiviert wird?"));
    LayoutResourceSplit();
}

bool TviewerViewTabs::resourceSplitAvailable() const {
    return config_.resourceSplittedShowOrders || config_.resourceSplittedShowCapa;
}

// Used for registering the commands and for running them from the switch strip, so the two cannot
// drift apart.
QString ResSplitCommandId(TviewerResSplitMode mode) {
    return mode == TviewerResSplitMode::orders ? QStringLiteral("ButtonOrders")
                                               : QStringLiteral("ButtonCapa");
}

void TviewerViewTabs::BindResSplitCommands(std::function<void(const QString& id)> run) {
    runResSplitCommand_ = std::move(run);
}

// The layout brings the right stack page to the front first, then the page is drawn; the other way
// round the new view could still be hidden when drawing is requested.
void TviewerViewTabs::SetResSplitViewMode(TviewerResSplitMode mode) {
    resSplitMode_ = mode;
    LayoutResourceSplit();
    TabRessourcenShow();
}

void TviewerViewTabs::LayoutResourceSplit() {
    // Without its charts the lower view would be an empty strip: it stays hidden, whatever
    // height is configured for it.
    const bool shown = resourceSplitAvailable() && resSplit_.curr > 0;
    resOrdersFrame_->setVisible(shown);
    const bool orders = resSplitMode_ == TviewerResSplitMode::orders;
    resOrdersFrame_->setCurrentIndex(orders ? 0 : 1);
    // The divided view is open in orders mode only, so picks above do not build order lines that
    // nobody sees.
    resDivided_->SetOpen(shown && orders);
    // With a splitter height of 600 and a lower height of 80 the sizes are 520 and 80. Before the
    // window has its real size the difference can be negative, so the upper part gets at least 1.
    // A height of 0 leaves the sizes alone, as the lower view is hidden.
    if (resSplit_.curr > 0)
        resourceSplitter_->setSizes(
            {std::max(resourceSplitter_->height() - resSplit_.curr, 1), resSplit_.curr});
}

void TviewerViewTabs::UseOrderSplit(bool on) {
    if (on == orderSplitShown())
        return;
    ToggleSplitView(
        orderSplitHeights_, config_.orderResViewHeight, orderSplitShown(),
        orderSplit_->LowerFrame().height(),
        [this](int height) {
            configureSplitHeight_(&TviewerDrawingSettings::orderResViewHeight, height);
        },
        TranslateLater("Die geteilte Auftragssicht ist zurzeit per "
                       "Programmkonfiguration deaktiviert. Möchten Sie die "
                       "Konfiguration jetzt so ändern, dass diese Funktion "
                       "aktiviert wird?"));
    LayoutOrderSplit();
}

void TviewerViewTabs::LayoutOrderSplit() {
    orderSplit_->SetLowerHeight(orderSplitHeights_.curr);
}

// Each flag says whether that split's height setting is to be taken over. Only curr is replaced;
// the height remembered for switching on again stays.
void TviewerViewTabs::FollowSplitSettings(bool resource, bool order) {
    if (resource) {
        resSplit_.curr = config_.resourceOrderViewHeight;
        LayoutResourceSplit();
    }
    if (order) {
        orderSplitHeights_.curr = config_.orderResViewHeight;
        LayoutOrderSplit();
    }
}

// Leaves a mode whose view is no longer configured. The else allows one switch per call: with both
// views off, orders mode changes to capacity and stops there, and the lower view is hidden by the
// layout anyway.
void TviewerViewTabs::FollowResSplitViews() {
    if (resSplitMode_ == TviewerResSplitMode::orders && !config_.resourceSplittedShowOrders)
        SetResSplitViewMode(TviewerResSplitMode::capacity);
    else if (resSplitMode_ == TviewerResSplitMode::capacity && !config_.resourceSplittedShowCapa)
        SetResSplitViewMode(TviewerResSplitMode::orders);
}

void TviewerViewTabs::ShowWarnLog(TviewerLogComponent component) {
    // Clearing deletes the old items, and the tree takes ownership of the new ones.
    listMemLog_->clear();
    for (const TviewerWarnRow& row : WarnLogRows(memLog_, component))
        listMemLog_->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(row.number), FormatDateTime(QStringLiteral("c"), row.time),
             LogComponentName(row.component), row.message}));
}

void TviewerViewTabs::RefreshWarnLog() {
    // An unchanged entry count spares the rebuild on each visit to the tab. Choosing another
    // component in the combo does not pass through here and lists at once.
    if (memLog_.Count() == oldWarnCount_)
        return;
    oldWarnCount_ = memLog_.Count();
    // Without a selection the index is -1 and becomes 0, which lists all components.
    ShowWarnLog(logComponents[std::max(comboLogType_->currentIndex(), 0)]);
}

// The state functions are evaluated when asked, so menus and buttons follow changes made
// elsewhere, for example through the settings.
void TviewerViewTabs::RegisterCommands(TviewerCommandRegistry& r) {
    // Without a configured lower view the entry is disabled and unchecked, even if a height above
    // 0 is set.
    r.Register({.id = "MenuItemUseResSplit",
                .caption = TranslateLater("Geteilte Ressourcensicht benutzen"),
                .enabled = [this] { return resourceSplitAvailable(); },
                .checked = [this] { return resourceSplitAvailable() && resourceSplitShown(); },
                .run = [this] { UseResourceSplit(!resourceSplitShown()); }});
    // The buttons of the divided resource view's switch strip.
    for (const TviewerResSplitMode mode :
         {TviewerResSplitMode::orders, TviewerResSplitMode::capacity})
        r.Register({.id = ResSplitCommandId(mode),
                    .caption = mode == TviewerResSplitMode::orders
                                   ? TranslateLater("zugehörige Aufträge")
                                   : TranslateLater("zugehörige Kapazitätsauswertung"),
                    .checked = [this, mode] { return resSplitMode_ == mode; },
                    .run = [this, mode] { SetResSplitViewMode(mode); }});
    r.Register({.id = "MenuItemUseOrderSplit",
                .caption = TranslateLater("Geteilte Auftragssicht benutzen"),
                .checked = [this] { return orderSplitShown(); },
                .run = [this] { UseOrderSplit(!orderSplitShown()); }});
}
