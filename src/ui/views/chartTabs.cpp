/*
 * Creates the chart tabs and the split capacity view and passes the window's requests on to them.
 * Pages are recognised by comparing pointers, and the frame returned for a page tells the window
 * which one is now current.
 */
#include "ui/views/chartTabs.h"

#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "ui/views/allocationTab.h"
#include "ui/views/capacityTab.h"
#include "ui/views/queueTab.h"
#include "ui/views/resourceSplitCapacity.h"
#include "views/allocation/chartAllocation.h"
#include "views/allocation/chartRelateOrder.h"
#include "views/queue/chartResQueue.h"
#include "views/widgets/Anzeige_generic.h"

#include <QTabWidget>

// The pages start without a parent; AddTabs hands three of them to the tab widget. splitCapacity_
// isn't among them and needs its parent from elsewhere.
TviewerChartTabs::TviewerChartTabs(const TConfig& config, TviewerData& data, double scale)
    : config_(config), queueTab_(new TviewerQueueTab(config, data, scale)),
      capacityTab_(new TviewerCapacityTab(config, data)),
      allocationTab_(new TviewerAllocationTab(config, data, scale)),
      splitCapacity_(
          new TviewerResourceSplitCapacity(data, TviewerChartStyle::FromConfig(config), scale)) {
    // A change to the queues in the allocation tab refreshes the queue tab at once, with its
    // scroll position kept.
    allocationTab_->queuesChanged = [this] { queueTab_->Rebuild(true); };
}

void TviewerChartTabs::AddTabs(QTabWidget& tabs) {
    const auto add = [&tabs](QWidget* page, const char* caption, bool visible) {
        // The page is added even when its module is off and merely hidden, so the tab indexes
        // don't depend on the settings.
        tabs.setTabVisible(tabs.addTab(page, Translate(QString::fromUtf8(caption))), visible);
    };
    add(queueTab_, TranslateLater("Warteschlangen"), config_.moduleQueues);
    add(capacityTab_, TranslateLater("Kapazitätsauswertung"), config_.moduleCapaview);
    add(allocationTab_, TranslateLater("Maschinenbelegung"), config_.moduleMBL);
}

QList<Tviewer_Anzeige_generic*> TviewerChartTabs::frames() const {
    return {&queueTab_->frame(),           &allocationTab_->prioFrame(),
            &allocationTab_->orderFrame(), &allocationTab_->allocationFrame(),
            &capacityTab_->frame(),        &splitCapacity_->frame()};
}

void TviewerChartTabs::Rebuild(bool keepPositions) {
    queueTab_->Rebuild(keepPositions);
    allocationTab_->Rebuild();
    capacityTab_->Rebuild(keepPositions);
    splitCapacity_->Clear();
}

// Empties the charts one by one; the capacity tab does it through Rebuild, which also clears its
// analysis.
void TviewerChartTabs::ClearCharts() {
    splitCapacity_->Clear();
    queueTab_->Clear();
    allocationTab_->prioChart().Clear();
    allocationTab_->allocationChart().Clear();
    allocationTab_->orderChart().Clear();
    capacityTab_->Rebuild(false); // no analysis, no lines
}

// The allocation tab has several frames; the priority frame stands for it as the current one.
Tviewer_Anzeige_generic* TviewerChartTabs::ShowPage(QWidget* page) {
    if (page == queueTab_) {
        queueTab_->Show();
        return &queueTab_->frame();
    }
    if (page == capacityTab_) {
        capacityTab_->Show();
        return &capacityTab_->frame();
    }
    if (page == allocationTab_) {
        allocationTab_->Show();
        return &allocationTab_->prioFrame();
    }
    return nullptr;
}

// RunAnalysis is called even when an analysis exists, whereas Show would keep the old one. Without
// the automatic update a refresh just shows the page again.
Tviewer_Anzeige_generic* TviewerChartTabs::RefreshPage(QWidget* page) {
    if (page == capacityTab_ && config_.analyseAutoUpdate) {
        capacityTab_->RunAnalysis();
        return &capacityTab_->frame();
    }
    return ShowPage(page);
}

// The queue tab and the split view get no command access here.
void TviewerChartTabs::BindCommands(const TviewerCommandAccess& access) {
    capacityTab_->BindCommands(access);
    allocationTab_->BindCommands(access);
}

void TviewerChartTabs::RegisterCommands(TviewerCommandRegistry& registry) {
    RegisterCapacityTabCommands(registry, *capacityTab_);
    RegisterAllocationCommands(registry, allocationTab_->controller(), *allocationTab_, config_);
}
