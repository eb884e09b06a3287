#pragma once
// How high a chart line is: the height of one bar row by the line's project display, one row,
// and all rows of an expanded line.

#include "views/chart/chartLine.h"

class TviewerChartStyle;

// Milestone rows above a bar's info rows: Nearest(projectsMilestoneCount / 2) for half,
// projectsMilestoneCount for all, none otherwise.
int MilestoneRowCount(const TviewerChartStyle& style, TviewerProjectState state);
// A bar row: AGHeight times 1 (off), projectsLineCount (info) or projectsLineCount plus the
// milestone rows.
int BarRowHeight(const TviewerChartStyle& style, TviewerProjectState state);
// A folded line: defaultLineHeight without projects, else the bar row + ParallelHeight + 6.
int OneLineHeight(const TviewerChartStyle& style, TviewerProjectState state, int defaultLineHeight);
// A line with maxLines rows: one line plus a bar row for every further row when expanded.
int LineHeight(const TviewerChartStyle& style, TviewerProjectState state, int defaultLineHeight,
               bool expanded, int maxLines);
