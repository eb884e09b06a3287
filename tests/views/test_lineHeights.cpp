// Line heights by project display, folded and expanded.

#include "support/planBuilder.h"
#include "views/chart/chartStyle.h"
#include "views/lines/lineHeights.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerProjectState;

TEST(LineHeights, ByProjectStateFoldedAndExpanded) {
    TestSettings settings; // AGHeight 15, ParallelHeight 3, 3 project lines, 4 milestones
    // Overrides the 4 milestones of the settings with an odd count to show the halving rounds
    // down: 5 become 2, so the half state has 3 + 2 rows of 15, which is 75, and the full state 3
    // + 5 rows, which is 120.
    settings.config.projectsMilestoneCount = 5;
    struct Case {
        TviewerProjectState state;
        int barRow;
        int folded;
        int expandedThreeRows;
    };
    // A folded height is the bar row plus 9, the 24 passed in less one bar of 15. Expanded, the
    // bar row counts three times but the 9 only once: 3 * 45 + 9 = 144.
    for (const Case& c : {Case{vpsOff, 15, 24, 54}, Case{vpsShowInfoOnly, 45, 54, 144},
                          Case{vpsShowHalfMilestones, 15 * (3 + 2), 84, 234},
                          Case{vpsShowAllMilestones, 15 * 8, 129, 369}}) {
        EXPECT_EQ(BarRowHeight(TviewerChartStyle::FromConfig(settings.config), c.state), c.barRow)
            << int(c.state);
        EXPECT_EQ(LineHeight(TviewerChartStyle::FromConfig(settings.config), c.state, 24, false, 3),
                  c.folded)
            << int(c.state);
        EXPECT_EQ(LineHeight(TviewerChartStyle::FromConfig(settings.config), c.state, 24, true, 3),
                  c.expandedThreeRows)
            << int(c.state);
    }
}

} // namespace
