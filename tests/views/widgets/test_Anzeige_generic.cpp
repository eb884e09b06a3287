// The view frame on the offscreen platform: it shows the chart's page, scrolls it with its
// bars, and a drag with the mouse moves the operation under it.

#include "support/manualTimers.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/views/testChart.h"
#include "views/chart/chart.h"
#include "views/widgets/Anzeige_generic.h"

#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two lines at 10 pixels per hour, an operation 08-12 on Day0 on the first; the chart is 30
// days wide.
class FrameWidget : public testing::Test {
protected:
    FrameWidget() {
        plan.settings.config.resetMode = TviewerResetMode::vrmResetZero;
        plan.data.minAGStart = Day0;
        ag.StartIst = Day0 + 8 * Hour;
        ag.resultEndTime = Day0 + 12 * Hour;
        chart.AddBar(first, ag);
        first.maxVirtualLines = 1;
        first.PrepareAGScales();
        chart.totalWidth = 240 * 30;
        chart.totalHeight = 2000;
        frame.resize(800, 400);
        frame.show();
        frame.SetChart(&chart);
        frame.StartSHow();
    }

    QColor MainPixel(QPoint at) { return frame.PaintMain()->grab().toImage().pixelColor(at); }

    // The frame's resize delay expires only when a test fires it.
    ManualTimers timers;
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {&machine});
    TestChart chart{plan.data, TviewerChartKind::vckResource, nullptr, 240};
    TestChartLine& first = chart.AddLine(0, 24, clRed);
    TestChartLine& second = chart.AddLine(1000, 24, clBlue);
    Tviewer_Anzeige_generic frame;
};

TEST_F(FrameWidget, ShowsThePageAndScrollsIt) {
    QWidget* main = frame.PaintMain();
    ASSERT_GT(main->width(), 100);
    EXPECT_EQ(MainPixel({50, 10}), QColor(Qt::red));
    EXPECT_TRUE(frame.ScrollMainHoriz()->isEnabled());
    EXPECT_EQ(frame.ScrollMainHoriz()->maximum(), 240 * 30 - main->width());
    EXPECT_EQ(frame.ScrollMainVert()->maximum(), 2000 - main->height());

    frame.ScrollMainVert()->setValue(990);
    EXPECT_EQ(frame.Controller().vert.position, 990);
    EXPECT_EQ(MainPixel({50, 15}), QColor(Qt::blue));

    // Far to the right: a page further on, the same line still under the window.
    frame.ScrollMainHoriz()->setValue(5000);
    EXPECT_GT(chart.startX, 0);
    EXPECT_EQ(MainPixel({50, 15}), QColor(Qt::blue));
}

TEST_F(FrameWidget, TheTitleColumnScrollsWhileNarrowerThanItsPage) {
    const int pageWidth = chart.calcInfo.width();
    frame.SetTitleWidth(pageWidth / 2);
    QScrollBar* bar = frame.ScrollTitle();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->maximum(), pageWidth - frame.ScrollTitle()->width());
    bar->setValue(20);
    EXPECT_EQ(frame.Controller().TitleScrollX(), 20);

    frame.SetTitleWidth(pageWidth + 40);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(frame.Controller().TitleScrollX(), 0);

    plan.settings.config.showSplitter = false;
    frame.StartSHow();
    EXPECT_TRUE(frame.SplitterTitle()->handle(1)->isHidden());
}

TEST_F(FrameWidget, AMouseDragMovesTheOperationToAnotherTime) {
    QWidget* main = frame.PaintMain();
    QTest::mouseMove(main, {100, 12});
    QTest::mousePress(main, Qt::LeftButton, Qt::NoModifier, {100, 12});
    QMouseEvent drag(QEvent::MouseMove, QPointF(130, 12), main->mapToGlobal(QPointF(130, 12)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main, &drag);
    QTest::mouseRelease(main, Qt::LeftButton, Qt::NoModifier, {130, 12});
    EXPECT_NEAR(ag.StartIst, Day0 + 11 * Hour, 1e-9);
}

} // namespace

// A chart without lines shows the note of its frame at the top left, in black.
TEST(FrameNote, AChartWithoutLinesShowsTheFramesNoteAtTheTopLeft) {
    ManualTimers timers;
    PlanFixture plan;
    TestChart chart{plan.data, TviewerChartKind::vckResource, nullptr, 240};
    chart.totalWidth = 240 * 30;
    chart.totalHeight = 400;
    Tviewer_Anzeige_generic frame;
    QString note = QStringLiteral("Keine Ressourcen");
    frame.emptyText = [&note] { return note; };
    frame.resize(800, 400);
    frame.show();
    frame.SetChart(&chart);
    frame.StartSHow();
    const auto darkPixels = [&frame] {
        const QImage image = frame.PaintMain()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                dark += image.pixelColor(x, y).lightness() < 80;
        return dark;
    };
    EXPECT_GT(darkPixels(), 20);
    note.clear();
    EXPECT_EQ(darkPixels(), 0);
}
