/*
 * Creates a chart line whose two heights both start at the chart's default and whose project state
 * is either information only or off, depending on the configuration.
 */
#include "views/chartLine.h"

#include "foundation/config.h"
#include "views/chart.h"

TviewerChartLine::TviewerChartLine(TviewerChart& ownerList)
    : Owner(ownerList), Height(ownerList.defaultLineHeight),
      HeightWithSub(ownerList.defaultLineHeight), BackgroundColor(Config->DefaultBackgroundColor),
      projectState(Config->projectsActive ? TviewerProjectState::vpsShowInfoOnly
                                          : TviewerProjectState::vpsOff) {}
