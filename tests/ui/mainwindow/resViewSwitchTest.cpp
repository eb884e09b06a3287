// The strip that switches the lower part of the divided resource view: when a mouse move shows,
// keeps or frees it, and a switch through it on the sample plan.

#include "ui/mainwindow/tabs/resViewSwitch.h"

#include "foundation/settings/config.h"
#include "ui/mainwindow/main.h"
#include "ui/views/chartTabs.h"
#include "ui/views/resourceSplitCapacity.h"
#include "ui/views/sampleWindow.h"
#include "views/widgets/Anzeige_generic.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace res_view_switch_test {

// Each row is a pure calculation without a window: mouse height, scroll bar height and strip state
// go in, and the step comes out. The rows sit on both sides of each edge, so a limit moved by one
// pixel fails here: 130 and 180 still show, 129 frees and 181 keeps.
TEST(ResViewSwitch, TheStripShowsInTheBandAboveTheScrollBarKeepsNearTheBottomAndGoesAbove) {
    using enum TviewerResViewSwitchStep;
    // With either flag set, 155 keeps but 140 frees, although both heights lie in the band that
    // shows a strip from the empty state. The limit for keeping is therefore lower in the frame
    // than the one for showing.
    const struct {
        int y;
        int scrollHeight;
        TviewerResViewSwitchState state;
        TviewerResViewSwitchStep expected;
    } cases[] = {
        // a frame 200 high: with a scroll bar of 20 the band is 130..180
        {130, 20, {}, show},
        {180, 20, {}, show},
        {129, 20, {}, free},
        {181, 20, {}, keep}, // over the scroll bar
        {155, 20, {.stripExists = true}, keep},
        {140, 20, {.stripExists = true}, free},
        {155, 20, {.avoidShow = true}, keep},
        {140, 20, {.avoidShow = true}, free},
        // without a scroll bar the band reaches the bottom
        {200, 0, {}, show},
        {150, 0, {}, show},
        {149, 0, {.stripExists = true}, free},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResViewSwitchStep(c.y, 200, c.scrollHeight, c.state), c.expected)
            << "y " << c.y << ", scroll bar " << c.scrollHeight;
}

// Both lower views are offered before the split is switched on, because the strip appears only
// when there is a second view to switch to.
struct SwitchWindow : ShownSampleWindow {
    SwitchWindow() {
        TConfig& config = window.objects().mutableConfig();
        config.resourceSplittedShowOrders = true;
        config.resourceSplittedShowCapa = true;
        tabs().UseResourceSplit(true);
    }
    // A mouse move in the chart area of the lower orders frame, y counted in the frame.
    void MoveOverLowerFrame(int y) {
        // The event goes to the paint area, so the frame's y has to be mapped into it first.
        // sendEvent delivers at once, so the strip's state can be checked right after the call.
        Tviewer_Anzeige_generic& frame = tabs().resViewOrderFrame();
        QWidget* area = frame.PaintMain();
        const QPointF pos = area->mapFrom(&frame, QPoint(10, y));
        QMouseEvent move(QEvent::MouseMove, pos, area->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
    }
    int ScrollBarTop() {
        Tviewer_Anzeige_generic& frame = tabs().resViewOrderFrame();
        const QScrollBar* scrollBar = frame.ScrollMainHoriz();
        // A hidden scroll bar counts as 0. For a frame of 200 and a bar of 20 this gives 180, so
        // 10 less is 170, inside the band 130..180, and 60 less is 120, above it.
        return frame.height() - (scrollBar->isVisible() ? scrollBar->height() : 0);
    }
    // Ask again after each step instead of keeping the pointer: it is null when there is no strip.
    Tviewer_switchResViews* strip() { return tabs().resViewSwitcher().strip(); }
};

TEST(ResViewSwitch, AMoveNearTheBottomOffersTheCapacityWhichAClickSwitchesTo) {
    SwitchWindow sample;
    TviewerViewTabs& tabs = sample.tabs();
    ASSERT_TRUE(tabs.resViewOrderFrame().isVisible());

    sample.MoveOverLowerFrame(sample.ScrollBarTop() - 10);

    Tviewer_switchResViews* strip = sample.strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(strip->windowFlags().testFlags(Qt::FramelessWindowHint |
                                               Qt::WindowStaysOnTopHint));
    EXPECT_EQ(strip->width(), sample.window.width());
    // QRect's bottom() is the last row inside, so one more is the first row below the strip. It
    // has to meet the scroll bar's top in screen coordinates.
    EXPECT_EQ(strip->geometry().bottom() + 1,
              tabs.resViewOrderFrame().mapToGlobal(QPoint(0, sample.ScrollBarTop())).y());
    auto* capa = strip->findChild<QPushButton*>(QStringLiteral("ButtonCapa"));
    ASSERT_NE(capa, nullptr);
    EXPECT_EQ(capa->text(), QStringLiteral("zugehörige Kapazitätsauswertung"));
    EXPECT_EQ(strip->findChild<QPushButton*>(QStringLiteral("ButtonOrders"))->text(),
              QStringLiteral("zugehörige Aufträge"));
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(strip->grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/resViewSwitch.png")));

    capa->click();
    // Deferred deletions wait for an event loop that the test does not run, so they are delivered
    // by hand. The local pointers strip and capa must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(sample.strip(), nullptr);
    EXPECT_EQ(tabs.resourceSplitMode(), TviewerResSplitMode::capacity);
    EXPECT_TRUE(tabs.chartTabs().splitCapacity().isVisible());
    EXPECT_FALSE(tabs.resViewOrderFrame().isVisible());
    sample.SavePicture("resViewSwitchCapacity.png");
}

TEST(ResViewSwitch, TheStripGoesWhenTheMouseLeavesTheBottomAndNeedsBothViews) {
    SwitchWindow sample;
    sample.MoveOverLowerFrame(sample.ScrollBarTop() - 10);
    ASSERT_NE(sample.strip(), nullptr);

    sample.MoveOverLowerFrame(sample.ScrollBarTop() - 60);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sample.strip(), nullptr);

    // The move below repeats the first one's distance from the scroll bar, so only the withdrawn
    // capacity view can explain the absent strip.
    sample.window.objects().mutableConfig().resourceSplittedShowCapa = false;
    sample.MoveOverLowerFrame(sample.ScrollBarTop() - 10);
    EXPECT_EQ(sample.strip(), nullptr);
}

} // namespace res_view_switch_test
