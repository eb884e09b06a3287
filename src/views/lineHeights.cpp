/*
 * Computes line heights in layers: milestone rows go into the bar row, the bar row into the folded
 * line, and that into the expanded one. Except for the default height passed in, sizes are read
 * from Config at each call, so results change with the settings.
 */
#include "views/lineHeights.h"

#include "foundation/config.h"

#include <cmath>

int MilestoneRowCount(TviewerProjectState state) {
    switch (state) {
    case TviewerProjectState::vpsShowHalfMilestones:
        // Halves round to the even number: 3 milestones give 2 rows, and so do 5.
        return static_cast<int>(std::nearbyint(Config->projectsMilestoneCount / 2.0));
    case TviewerProjectState::vpsShowAllMilestones:
        return Config->projectsMilestoneCount;
    default:
        return 0;
    }
}

int BarRowHeight(TviewerProjectState state) {
    const int rows = state == TviewerProjectState::vpsOff
                         ? 1
                         : Config->projectsLineCount + MilestoneRowCount(state);
    return Config->AGHeight * rows;
}

int OneLineHeight(TviewerProjectState state, int defaultLineHeight) {
    if (state == TviewerProjectState::vpsOff)
        return defaultLineHeight;
    return BarRowHeight(state) + Config->ParallelHeight + 6;
}

int LineHeight(TviewerProjectState state, int defaultLineHeight, bool expanded, int maxLines) {
    const int oneLine = OneLineHeight(state, defaultLineHeight);
    return expanded ? BarRowHeight(state) * (maxLines - 1) + oneLine : oneLine;
}
