#pragma once
// How high a chart line is: the height of one bar row by the line's project display, one row,
// and all rows of an expanded line.

#include <QtGlobal>

// The project display of a line's bars: off, info texts, half or all milestones.
enum class TviewerProjectState : quint8 {
    vpsOff,
    vpsShowInfoOnly,
    vpsShowHalfMilestones,
    vpsShowAllMilestones
};

// What ExpandLine does: toggle, expand, fold.
enum class TviewerExpandStatus : quint8 { vesAuto, vesExpanded, vesFold };

// Milestone rows above a bar's info rows: Nearest(projectsMilestoneCount / 2) for half,
// projectsMilestoneCount for all, none otherwise.
int MilestoneRowCount(TviewerProjectState state);
// A bar row: AGHeight times 1 (off), projectsLineCount (info) or projectsLineCount plus the
// milestone rows.
int BarRowHeight(TviewerProjectState state);
// A folded line: defaultLineHeight without projects, else the bar row + ParallelHeight + 6.
int OneLineHeight(TviewerProjectState state, int defaultLineHeight);
// A line with maxLines rows: one line plus a bar row for every further row when expanded.
int LineHeight(TviewerProjectState state, int defaultLineHeight, bool expanded, int maxLines);
