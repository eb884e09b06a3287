#pragma once
// The queue chart: per resource the operations waiting for it, each as a thin bar over its
// waiting time in a lane of its own, and below them a band coloured by how many operations wait
// at the same time. A folded line shows only the band.
//
// A bar shows an entry of the resource's queue (TviewerDataAGQueue): the entry is rebuilt with
// the queue, so the bar is one of the entry's views and drops it when the entry goes.

#include "views/queue/queueLanes.h"
#include "views/resource/chartRessource.h"

class TviewerDataAGQueue;
class TviewerChartLineResQueue;

class TviewerChartAGResQueue : public TviewerChartAGRessource {
public:
    TviewerChartAGResQueue(TviewerChartLineResQueue* ownerLine, TviewerDataAGQueue& entry);
    ~TviewerChartAGResQueue() override;

    void EntityGone() override { origQueueAG = nullptr; }
    // Nothing while the line is folded; else a filled rectangle over the waiting time in the
    // bar's lane: red when the waiting operation's order ends after its compare date, green
    // otherwise, the filter's colours while a filter is active. The line's row y is not used:
    // the lane gives the y (TviewerChartLineResQueue::LaneTop).
    void DrawAG(QPainter& painter, int drawY, const TviewerBarDrawing& drawing) override;
    // The waiting operation; nullptr once the entry or the operation is gone.
    TviewerDataAG* WaitingAG() const;
    TColor QueueColor() const;

    TviewerDataAGQueue* origQueueAG = nullptr; // cleared by the entry
};

class TviewerChartLineResQueue : public TviewerChartLineRessource {
public:
    using TviewerChartLineRessource::TviewerChartLineRessource;

    // The bars' lanes and the band from the waiting spans; maxLines is the number of lanes.
    void SetLanes();
    void SetFilterMatch() override;
    // The band: one rectangle per interval with waiting operations, below the lanes when the
    // line is expanded.
    void DrawParallels(QPainter& painter) override;
    // -1 while folded; else a binary search over the bars by lane, then by x, on the y where
    // they are drawn; of two bars of a lane holding x the later one, drawn on top.
    int GetAGIndexByPos(int PosX, int PosY) const override;
    // Chart y of a lane's top; lane maxLines is the highest.
    int LaneTop(int lane) const;
    // Chart y of the band's top.
    int BandTop() const;

    QList<TviewerQueueLoad> load;
};

class TviewerChartResQueue : public TviewerChartRessource {
public:
    TviewerChartResQueue(TviewerData& data, const TviewerChartStyle& style,
                         TviewerPageBitmap* useCalcChart, double setScale);

    // One line per shown resource with a bar per entry of its queue (QueuedAGs).
    void CreateLines() override;
    // The bars' x from the entries' waiting spans.
    void PrepareLines() override;
    // Expanded: a lane of ParallelHeight + 2 per lane above a line of defaultLineHeight.
    void ExpandLine(int lineIndex, bool aRedraw, TviewerExpandStatus aNewExpandStatus) override;
};

// Queue bars by lane from the top, then by the start of their waiting.
void SortQueueBars(TviewerChartLine& line);
