/*
 * Checks the chart scales in pixels per day, the scoped stop of chart painting, the colour modes
 * of the highlight menu and the binding of the main window link. Painting state and link are
 * reached through free functions and outlive a single test, so each test that changes them puts
 * them back.
 */
#include "views/mainWindowLink.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(MainWindowLink, ChartScales) {
    // Zoom 12 shows 30 calendar parts: (1424 - 224) / 30 pixels per day.
    EXPECT_DOUBLE_EQ(ChartScaleForWidth(1424, 12, 1), 40);
    // Halving the last argument doubles the scale: 1200 / 30 / 0.5 = 80.
    EXPECT_DOUBLE_EQ(ChartScaleForWidth(1424, 12, 0.5), 80);
    EXPECT_DOUBLE_EQ(ChartScaleForWidth(100, 12, 1), 1.0 / 30); // narrower than the titles
    EXPECT_DOUBLE_EQ(AnalyseChartScale(15, 15), 30.0 / 7);
}

TEST(MainWindowLink, PaintingIsSuspendedForTheScopeOnly) {
    EXPECT_TRUE(chartPaintingEnabled());
    {
        TChartPaintingSuspended outer;
        EXPECT_FALSE(chartPaintingEnabled());
        { TChartPaintingSuspended inner; }
        // The end of the inner scope must not switch painting on again while the outer one still
        // lives.
        EXPECT_FALSE(chartPaintingEnabled());
    }
    EXPECT_TRUE(chartPaintingEnabled());
}

TEST(MainWindowLink, HighlightMenuOffersEveryModeButTheFilterAndMainOperationModes) {
    QSet<int> modes;
    for (const THighlightMenuEntry& entry : HighlightMenuEntries()) {
        EXPECT_FALSE(modes.contains(entry.colorMode)) << entry.caption;
        modes.insert(entry.colorMode);
    }
    for (int mode = 0; mode <= 21; ++mode)
        EXPECT_EQ(modes.contains(mode), mode != 3 && mode != 4) << mode;
}

TEST(MainWindowLink, DefaultLinkHoldsASharedPageAndABoundLinkReplacesIt) {
    TviewerPageBitmap& defaultPage = MainWindowLink().SharedPageBitmap();
    TviewerMainWindowLink window;
    TviewerMainWindowLink* previous = BindMainWindowLink(&window);
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(&MainWindowLink(), &window);
    EXPECT_NE(&MainWindowLink().SharedPageBitmap(), &defaultPage);
    // Binding null brings the default link back, and must happen before the local window is
    // destroyed.
    BindMainWindowLink(previous);
    EXPECT_EQ(&MainWindowLink().SharedPageBitmap(), &defaultPage);
}

} // namespace
