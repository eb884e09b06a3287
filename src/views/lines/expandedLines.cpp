/*
 * Notes the positions of a chart's expanded lines and reopens them later, so it must be
 * constructed before the lines are rebuilt.
 */
#include "views/lines/expandedLines.h"

#include "views/chart/chart.h"

TviewerExpandedLines::TviewerExpandedLines(const TviewerChart& chart) {
    for (int index = 0; index < chart.lines.Count(); ++index)
        if (chart.lines[index]->expanded)
            indexes_.append(index);
}

void TviewerExpandedLines::ExpandAgain(TviewerChart& chart) const {
    for (const int index : indexes_)
        if (index < chart.lines.Count())
            chart.ExpandLine(index, false, TviewerExpandStatus::vesExpanded);
}
