/*
 * Builds a line from its chart's defaults; Owner is declared before the members whose initialisers
 * call chartStyle(), so it is bound by then.
 */
#include "views/chart/chartLine.h"

#include "views/chart/chart.h"

TviewerChartLine::TviewerChartLine(TviewerChart& ownerList)
    : Owner(ownerList), Height(ownerList.defaultLineHeight),
      HeightWithSub(ownerList.defaultLineHeight),
      BackgroundColor(chartStyle()->DefaultBackgroundColor),
      projectState(chartStyle()->projectsActive ? TviewerProjectState::vpsShowInfoOnly
                                                : TviewerProjectState::vpsOff) {}
