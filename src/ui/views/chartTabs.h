#pragma once
// The tabs of the queue, capacity-analysis and machine-allocation charts, and the capacity
// view below the resource chart, as the main window's page control holds them.

#include "ui/views/chartTabCommand.h"

#include <QList>

class QTabWidget;
class QWidget;
class TConfig;
class TviewerAllocationTab;
class TviewerCapacityTab;
class TviewerData;
class TviewerQueueTab;
class TviewerResourceSplitCapacity;
class Tviewer_Anzeige_generic;

class TviewerChartTabs {
public:
    // The tabs are created for the page control (which owns them once added); scale is the
    // charts' pixels per day at the current zoom level.
    TviewerChartTabs(const TConfig& config, TviewerData& data, double scale);

    // Adds the tabs in their order, each visible when its module is.
    void AddTabs(QTabWidget& tabs);
    TviewerQueueTab& queueTab() const { return *queueTab_; }
    TviewerCapacityTab& capacityTab() const { return *capacityTab_; }
    TviewerAllocationTab& allocationTab() const { return *allocationTab_; }
    TviewerResourceSplitCapacity& splitCapacity() const { return *splitCapacity_; }
    // The view frames of the tabs, in the order they are connected to the window.
    QList<Tviewer_Anzeige_generic*> frames() const;

    // The charts made again from the data set.
    void Rebuild(bool keepPositions);
    void ClearCharts();
    // Runs the show handler of the page; the frame that becomes the current one, or nullptr
    // when the page is none of these tabs.
    Tviewer_Anzeige_generic* ShowPage(QWidget* page);
    // `RefreshViews` on the page: shown again; the capacity analysis runs again first when the
    // settings ask for it.
    Tviewer_Anzeige_generic* RefreshPage(QWidget* page);
    void BindCommands(const TviewerCommandAccess& access);
    void RegisterCommands(TviewerCommandRegistry& registry);

private:
    const TConfig& config_;
    TviewerQueueTab* queueTab_ = nullptr;
    TviewerCapacityTab* capacityTab_ = nullptr;
    TviewerAllocationTab* allocationTab_ = nullptr;
    TviewerResourceSplitCapacity* splitCapacity_ = nullptr;
};
