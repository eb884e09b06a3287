// Bars of divided operations: a bar per part after a division, one bar again after uniting.

#include "data/operation/dataOperation.h"
#include "views/chart/chart.h"

// The bar keeps only the address of ag and belongs to no list until the caller inserts it.
std::unique_ptr<TviewerChartAG> TviewerChartLine::NewBarOf(TviewerDataAG& ag) {
    auto bar = std::make_unique<TviewerChartAG>(this);
    bar->origAG = &ag;
    return bar;
}

void TviewerChartLine::DivideAG(TviewerChartAG& oldChartAG, const QList<TviewerDataAG*>& parts) {
    int index = AGs.IndexOf(&oldChartAG);
    if (index < 0)
        return;
    // Deleting first frees the index for the first part: a bar at 2 divided into three parts
    // leaves bars at 2, 3 and 4.
    AGs.Delete(index);
    for (TviewerDataAG* part : parts) {
        std::unique_ptr<TviewerChartAG> bar = NewBarOf(*part);
        bar->useColor = part->color;
        AGs.Insert(index++, std::move(bar));
    }
}

void TviewerChart::UniteAG(const QList<TviewerChartAG*>& oldChartAGList) {
    if (oldChartAGList.isEmpty())
        return;
    const TviewerChartAG& first = *oldChartAGList.first();
    TviewerDataAG* united = first.origAG ? first.origAG->upperAG() : nullptr;
    if (!united)
        return;
    // Line, colour and position are taken before the loop, because it deletes the first bar as
    // well.
    TviewerChartLine& line = *first.owner;
    const TColor color = first.origAG->color;
    const int position = line.AGs.IndexOf(&first);
    for (TviewerChartAG* bar : oldChartAGList) {
        TviewerChartAGList& bars = bar->owner->AGs;
        if (const int index = bars.IndexOf(bar); index >= 0)
            bars.Delete(index);
    }
    std::unique_ptr<TviewerChartAG> bar = line.NewBarOf(*united);
    bar->useColor = color;
    united->color = color;
    // The deletions can leave the line shorter than the remembered position: position 4 with 2
    // bars left appends at 2, as does a first bar that was not found.
    line.AGs.Insert(position < 0 || position > line.AGs.Count() ? line.AGs.Count() : position,
                    std::move(bar));
}
