#pragma once
// The result overview of the "Simulation" tab: the simulated production orders page by page
// and the three analyses (order key figures, one resource over time, all resources in a span),
// one page each.

#include "foundation/dateTime.h"
#include "ui/results/simResultViews.h"

#include <QString>
#include <QTabWidget>

class TConfig;
class TviewerAllResourcesPage;
class TviewerData;
class TviewerFilter;
class TviewerOrderFiguresPage;
class TviewerResourceTimePage;
class TviewerSim;
class TviewerSimOrderOverview;

class TviewerSimResults : public QTabWidget, public TviewerSimResultViews {
public:
    TviewerSimResults(const TConfig& config, TviewerData& data, TviewerSim& sim,
                      const TviewerFilter& filter, QWidget* parent = nullptr);

    // `TabSimulationShow`: the order list again from its first page.
    void TabSimulationShow();
    // TviewerSimResultViews
    void ClearSimOrders() override;
    void ShowSimOrdersByNumber() override;
    void ResetAnalyses(TDateTime planStart, TDateTime planEnd) override;
    // `FillResourceCombos` for the resource time analysis.
    void FillResourceCombos(const QString& filterText);
    // Empties the lists and analyses, before the plan and the simulation's orders go.
    void Clear();

    TviewerSimOrderOverview& overview() const { return *overview_; }
    TviewerOrderFiguresPage& orderFigures() const { return *orderFigures_; }
    TviewerResourceTimePage& resourceTime() const { return *resourceTime_; }
    TviewerAllResourcesPage& allResources() const { return *allResources_; }

private:
    const TConfig& config_;
    TviewerData& data_;
    TviewerSimOrderOverview* overview_;
    TviewerOrderFiguresPage* orderFigures_;
    TviewerResourceTimePage* resourceTime_;
    TviewerAllResourcesPage* allResources_;
};
