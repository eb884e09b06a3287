/*
 * Turns a line's project display state into pixel heights, each function building on the one
 * before: milestone rows, bar row, folded line, expanded line.
 */
#include "views/lines/lineHeights.h"

#include "views/chart/chartStyle.h"

#include <cmath>

int MilestoneRowCount(const TviewerChartStyle& style, TviewerProjectState state) {
    switch (state) {
    case TviewerProjectState::vpsShowHalfMilestones:
        // In the default rounding mode nearbyint takes ties to the even number: a count of 3 (1.5)
        // and one of 5 (2.5) both give 2 rows.
        return static_cast<int>(std::nearbyint(style->projectsMilestoneCount / 2.0));
    case TviewerProjectState::vpsShowAllMilestones:
        return style->projectsMilestoneCount;
    default:
        return 0;
    }
}

int BarRowHeight(const TviewerChartStyle& style, TviewerProjectState state) {
    const int rows = state == TviewerProjectState::vpsOff
                         ? 1
                         : style->projectsLineCount + MilestoneRowCount(style, state);
    return style->AGHeight * rows;
}

int OneLineHeight(const TviewerChartStyle& style, TviewerProjectState state,
                  int defaultLineHeight) {
    if (state == TviewerProjectState::vpsOff)
        return defaultLineHeight;
    return BarRowHeight(style, state) + style->ParallelHeight + 6;
}

int LineHeight(const TviewerChartStyle& style, TviewerProjectState state, int defaultLineHeight,
               bool expanded, int maxLines) {
    const int oneLine = OneLineHeight(style, state, defaultLineHeight);
    // With maxLines 3 an expanded line is two bar rows plus one line; with 1 it equals the folded
    // height.
    return expanded ? BarRowHeight(style, state) * (maxLines - 1) + oneLine : oneLine;
}
