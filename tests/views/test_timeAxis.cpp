/*
 * Checks the mapping between times and chart pixels in both directions, for whole days and for
 * days that show only a window of hours. It also covers the shifting of moves that end in hidden
 * time, the total chart width and the clamping of very large coordinates. Times are in days, so
 * 0.25 is six hours, and scales are pixels per day.
 */
#include "support/dateTimeAt.h"
#include "views/head/timeAxis.h"

#include <gtest/gtest.h>

namespace {

const TDateTime firstDay = DateTimeAt(2026, 3, 10);

TEST(TimeAxis, WholeDayCountsFromTheStartOfTheFirstDay) {
    // The axis is given 18:00 as its start, yet midnight of that day must be pixel 0.
    const TviewerTimeAxis axis(firstDay + 0.75, 100);
    struct Case {
        TDateTime t;
        int x;
    };
    for (const Case& c : {Case{firstDay, 0}, Case{firstDay + 0.5, 50}, Case{firstDay + 1.25, 125},
                          Case{firstDay - 1, -100}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(axis.DateTimeToX(c.t), c.x);
    }
    EXPECT_DOUBLE_EQ(axis.XToDateTime(125), firstDay + 1.25);
    // Half pixels round to even.
    const TviewerTimeAxis halves(firstDay, 2);
    // A quarter day is 0.5 pixel and goes to 0, where rounding halves up would give 1; three
    // quarters are 1.5 pixels and go to 2.
    EXPECT_EQ(halves.DateTimeToX(firstDay + 0.25), 0);
    EXPECT_EQ(halves.DateTimeToX(firstDay + 0.75), 2);
}

TEST(TimeAxis, VisiblePartShowsOnlyTheWindowOfEachDay) {
    // Days show 06:00 to 18:00, 50 pixels each at scale 100.
    const TviewerTimeAxis axis(firstDay, 100, false, 0.25, 0.5);
    const TDateTime day2 = firstDay + 1;
    // The first day's window takes 50 pixels, so the second day's window opens at 50, the same
    // pixel at which the first one closes.
    EXPECT_EQ(axis.DateTimeToX(day2 + 0.25), 50);
    EXPECT_EQ(axis.DateTimeToX(day2 + 0.75) - axis.DateTimeToX(day2 + 0.25), 50);
    // Hidden time sticks to the end of the window before it.
    EXPECT_EQ(axis.DateTimeToX(day2 + 20.0 / 24), axis.DateTimeToX(day2 + 0.75));
    EXPECT_EQ(axis.DateTimeToX(day2 + 2.0 / 24), axis.DateTimeToX(firstDay + 0.75));
    // Pixel 75 is one day of 50 pixels plus 25 more, a quarter day after 06:00, which is noon.
    EXPECT_DOUBLE_EQ(axis.XToDateTime(75), day2 + 0.5);
}

TEST(TimeAxis, RoundTripIsExactToOnePixel) {
    for (const TviewerTimeAxis& axis :
         {TviewerTimeAxis(firstDay, 37.3), TviewerTimeAxis(firstDay, 1234.5, false, 0.25, 0.5),
          TviewerTimeAxis(firstDay, 0.7, false, 0.1, 0.8)}) {
        // Starts below zero to cover times before the first day. Only pixel to time and back is
        // exact, since at scale 0.7 one pixel spans more than a day.
        for (int x = -500; x <= 20000; x += 7) {
            SCOPED_TRACE(x);
            EXPECT_EQ(axis.DateTimeToX(axis.XToDateTime(x)), x);
        }
    }
}

TEST(TimeAxis, MovesIntoHiddenTimeSnapToAWindowEdge) {
    const TviewerTimeAxis axis(firstDay, 100, false, 0.25, 0.5);
    const TDateTime base = firstDay + 0.5; // noon
    struct Case {
        TDateTime diff;
        TDateTime landsAt;
    };
    // From noon, 0.3 reaches 19:12, after the window's end at 18:00, so the move grows to 0.75 and
    // lands at 06:00 next day. Going back 0.3 reaches 04:48 and becomes -0.75, 18:00 the day
    // before.
    for (const Case& c : {
             Case{0.2, firstDay + 0.7},      // inside the window: unchanged
             Case{0.3, firstDay + 1.25},     // forward into the evening: next start
             Case{-0.3, firstDay - 1 + 0.75} // back into the night: window end
         }) {
        SCOPED_TRACE(c.diff);
        EXPECT_NEAR(base + axis.AdjustTimeDiffToVisiblePart(c.diff, base), c.landsAt, 1e-9);
    }
    // Without hidden hours the difference comes back unchanged.
    EXPECT_DOUBLE_EQ(TviewerTimeAxis(firstDay, 100).AdjustTimeDiffToVisiblePart(0.3, base), 0.3);
}

TEST(TimeAxis, WidthHasFourSpareDaysAnd300Pixels) {
    const TviewerAxisWidth width =
        ChartTotalWidth(firstDay + 8.0 / 24, DateTimeAt(2026, 3, 12, 16), 100, 1);
    // The span from 10 March 08:00 to 12 March counts as two days: (2 + 4) * 100 + 300 = 900.
    EXPECT_EQ(width.width, 900);
    EXPECT_FALSE(width.overflow);
    // The visible part scales the days but not the fixed margin: (1 + 4) * 100 * 0.5 + 300 = 550.
    EXPECT_EQ(ChartTotalWidth(firstDay, firstDay + 1, 100, 0.5).width, 550);
}

TEST(TimeAxis, WidthBeyondTheLargestCoordinateIsClampedNotWrapped) {
    // Ten years at the finest zoom level: about 9e8 pixels still fit, a century does not.
    const TviewerAxisWidth decade = ChartTotalWidth(firstDay, firstDay + 3650, 288000, 1);
    EXPECT_FALSE(decade.overflow);
    EXPECT_GT(decade.width, 900'000'000);
    // 36500 days at 288000 pixels are about 10.5e9, more than a 32-bit int holds.
    const TviewerAxisWidth century = ChartTotalWidth(firstDay, firstDay + 36500, 288000, 1);
    EXPECT_TRUE(century.overflow);
    EXPECT_EQ(century.width, maxChartPixel);
    // The axis clamps by the same limit as the width, and symmetrically for times before the first
    // day.
    EXPECT_EQ(TviewerTimeAxis(firstDay, 288000).DateTimeToX(firstDay + 36500), maxChartPixel);
    EXPECT_EQ(TviewerTimeAxis(firstDay, 288000).DateTimeToX(firstDay - 36500), -maxChartPixel);
}

} // namespace
