#pragma once
// The tab "Warteschlangen": the queue chart in its view frame. Showing it rebuilds the queues
// first when the settings ask for it, so that it shows the plan as it is now.

#include "ui/views/deferredLines.h"

#include <QWidget>
#include <memory>

class TConfig;
class TviewerChartResQueue;
class TviewerData;
class Tviewer_Anzeige_generic;

class TviewerQueueTab : public QWidget {
public:
    TviewerQueueTab(const TConfig& config, TviewerData& data, double scale,
                    QWidget* parent = nullptr);
    ~TviewerQueueTab() override;

    // The chart as last built: after Rebuild it is empty until the tab shows.
    TviewerChartResQueue& chart() const { return *chart_; }
    Tviewer_Anzeige_generic& frame() const { return *frame_; }
    // The chart's lines made again from the data set when the tab shows next.
    void Rebuild(bool keepPositions);
    // After a scheduling change: the same, with the lines expanded now expanded again.
    void RebuildAfterSchedule();
    // The chart emptied, with no lines left to make.
    void Clear();
    // When the tab shows: with AlwaysUpdateQueues the data set's queues and the lines first.
    void Show();

private:
    const TConfig& config_;
    TviewerData& data_;
    std::unique_ptr<TviewerChartResQueue> chart_;
    Tviewer_Anzeige_generic* frame_ = nullptr;
    TviewerDeferredLines lines_;
};
