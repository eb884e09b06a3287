#pragma once
// The result overview of the "Simulation" tab: the simulated production orders page by page
// and the three analyses (order key figures, one resource over time, all resources in a span),
// one page each.

#include "foundation/dateTime.h"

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

class TviewerSimResults : public QTabWidget {
public:
    TviewerSimResults(const TConfig& config, TviewerData& data, TviewerSim& sim,
                      const TviewerFilter& filter, QWidget* parent = nullptr);

    // `TabSimulationShow`: the order list again from its first page.
    void TabSimulationShow();
    // After a scheduling run: the orders by number from the first page, and the plan's span in
    // the date pickers of the analyses.
    void AfterRun(TDateTime planStart, TDateTime planEnd);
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
