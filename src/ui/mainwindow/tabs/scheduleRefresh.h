#pragma once
// The refresh of the views after a scheduling change of the whole plan (a simulation run or a
// whole-plan pass). It rebuilds the resource chart's lines, marks every chart to be prepared
// again and, when the plan's span moved far, the frames to return to their start position.
// It draws nothing: each frame draws when it is shown next.

#include "foundation/dateTime.h"

class TviewerChart;
class TviewerData;
class TviewerViewTabs;

// A shift of the plan's start or end by more than this many pixels of the resource chart sends
// the frames back to their start position; a smaller one keeps them where they are.
inline constexpr int horizontalResetPixels = 100;

// Whether the plan's earliest start, or else its latest end, moved by more than
// horizontalResetPixels on the chart.
bool NeedsHorizontalReset(const TviewerChart& chart, TDateTime oldMin, TDateTime oldMax,
                          TDateTime newMin, TDateTime newMax);

// `AfterScheduleRefresh` on the tabs' charts and frames, given the plan's span before the
// change.
void RefreshViewsAfterSchedule(TviewerViewTabs& tabs, TviewerData& data, TDateTime oldMin,
                               TDateTime oldMax);
