// The view frame with the resource chart of the sample plan, imported and scheduled: it shows
// the chart (left as a picture in the build folder), scrolls and zooms it, and a mouse drag
// moves an operation to a later time.

#include "data/operation/dataOperation.h"
#include "foundation/properties/columnSpec.h"
#include "support/sim/scheduledSamplePlan.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Fixture that shows the sample plan in a real frame. The chart member is built before the
// constructor body runs, so against a plan that is still empty; the body imports and schedules the
// plan and only then calls CreateLines. The chart and the frame's role are set up before SetChart
// and StartSHow, so the tests start from a frame that already shows the week view.
class FramedResourceChart : public testing::Test {
protected:
    FramedResourceChart() {
        plan.settings.config.resetMode = TviewerResetMode::vrmResetZero;
        ImportAndScheduleSamplePlan(plan, folder);
        chart.currZoom = 9; // a week
        chart.CreateLines();
        chart.needsPrepare = true;
        frame.Controller().role.resourceFrame = true;
        // The fixed size makes the chart wider than its area, which the tests that scroll
        // horizontally rely on.
        frame.resize(1000, 600);
        frame.show();
        frame.SetChart(&chart);
        frame.StartSHow();
    }

    // Pixels of the chart area that are not the page background.
    int PaintedPixels() {
        const QImage shown = frame.PaintMain()->grab().toImage();
        // The bottom right pixel stands for the page background, so the count only means something
        // while nothing is painted in that corner.
        const QColor background = shown.pixelColor(shown.width() - 1, shown.height() - 1);
        int painted = 0;
        // Each fourth pixel in both directions is sampled, about one in sixteen: an area of 800 by
        // 400 gives 200 * 100 = 20000 samples, of which the tests want more than 100 painted.
        for (int y = 0; y < shown.height(); y += 4)
            for (int x = 0; x < shown.width(); x += 4)
                painted += shown.pixelColor(x, y) != background;
        return painted;
    }

    // A bar of an operation that may move, in view coordinates after scrolling to it.
    std::pair<TviewerChartAG*, QPoint> MovableBarInView() {
        // Tries the bars one after the other and returns the first that the controller itself
        // finds under the mouse. The frame stays scrolled to that bar with the mouse over it,
        // which the callers build on; without a match the bar is null, so they assert it first.
        TviewerViewController& controller = frame.Controller();
        for (TviewerChartLine* line : chart.lines) {
            for (TviewerChartAG* bar : line->AGs) {
                // Bars without an operation, fixed ones and those under 12 pixels wide are passed
                // over; with that width a point 4 pixels after the start has at least 8 more
                // pixels of bar behind it.
                if (!bar->origAG || bar->origAG->Fixiert || bar->StopX - bar->StartX < 12)
                    continue;
                frame.ScrollMainVert()->setValue(line->StartY);
                frame.GoToTime(bar->origAG->StartIst, TviewerTimeAlign::vtaLeft);
                // The scroll positions are read after both scroll calls, since they turn chart
                // into view coordinates: a bar starting at 500 with the view scrolled to 480 is
                // hit at x = 24.
                const QPoint at(bar->StartX + 4 - controller.horiz.position,
                                line->StartY + line->Height / 2 - controller.vert.position);
                QTest::mouseMove(frame.PaintMain(), at);
                if (controller.BarUnderMouse() == bar)
                    return {bar, at};
            }
        }
        return {nullptr, {}};
    }

    // The order of the members matters: the chart takes its data and style from the plan, and the
    // frame holds a pointer to the chart. Destruction runs in reverse, so the frame goes first and
    // the plan outlives both.
    TempFolder folder;
    PlanFixture plan;
    TviewerChartRessource chart{plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100};
    Tviewer_Anzeige_generic frame;
};

TEST_F(FramedResourceChart, ShowsScrollsAndZoomsTheChart) {
    ASSERT_GT(chart.lines.Count(), 0);
    EXPECT_GT(PaintedPixels(), 100);
    QDir(VIEWER_VIEWS_OUTPUT_FOLDER).mkpath(".");
    EXPECT_TRUE(frame.grab().save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) + "/frameSamplePlan.png"));
    EXPECT_TRUE(frame.ScrollMainHoriz()->isEnabled());
    const double weekScale = chart.scale;

    frame.ScrollMainHoriz()->setValue(frame.ScrollMainHoriz()->maximum());
    EXPECT_EQ(frame.Controller().horiz.position, frame.ScrollMainHoriz()->maximum());
    EXPECT_GT(PaintedPixels(), 100);

    chart.currZoom = 5; // a day: more pixels per day, a wider chart
    // The new zoom is only a field until the frame lays the chart out again, so this call comes
    // before the scale is compared.
    frame.ProcessResize(true);
    EXPECT_GT(chart.scale, weekScale);
    EXPECT_GT(frame.ScrollMainHoriz()->maximum(), 0);
    EXPECT_GT(PaintedPixels(), 100);
}

TEST_F(FramedResourceChart, AClickOnAHeadCellSortsByItsColumnAndAgainReverses) {
    // The first column of the title line that names the resources, hit 2 pixels into its cell.
    using enum TviewerExportPropertyResource;
    const auto& columns = *plan.settings.config.resourceTitleElems;
    int index = -1;
    int x = resourceHeadCellsLeft;
    // Adds up cell widths and spacings until the column is found: with widths 50 and 80 and a
    // spacing of 1, the third cell starts 132 pixels after the first. The loop ends once index is
    // set, and x keeps the value taken before left moves on.
    for (int i = 0, left = resourceHeadCellsLeft; i < columns.Count() && index < 0; ++i) {
        const TviewerExportPropertyResource key = columns.Items(i).columnProperty;
        if (key == vepResName || key == vepResShortName || key == vepResNo) {
            index = i;
            x = left + 2;
        }
        left += columns.Items(i).width + plan.settings.config.resourceCellSpacing;
    }
    ASSERT_GE(index, 0);
    // Collects the resources and not the line objects, so the comparison would hold even if
    // sorting built new lines.
    const auto lineOrder = [&] {
        std::vector<const TviewerDataRessource*> order;
        for (const TviewerChartLine* line : chart.lines)
            order.push_back(static_cast<const TviewerChartLineRessource*>(line)->origRessource);
        return order;
    };
    QWidget* head = frame.PaintTitleHead();
    const int y = chart.HeadRaise() + 27; // on the sort button below the caption
    QTest::mouseMove(head, {x, y});
    EXPECT_EQ(frame.Controller().currTitleIndex, index);
    QTest::mouseClick(head, Qt::LeftButton, Qt::NoModifier, {x, y});
    EXPECT_EQ(chart.sortLinesBy, columns.Items(index).columnProperty);
    EXPECT_FALSE(chart.reverseSort);
    const auto ascending = lineOrder();
    QTest::mouseClick(head, Qt::LeftButton, Qt::NoModifier, {x, y});
    EXPECT_TRUE(chart.reverseSort);
    // Reversing must change the order, which needs at least two resources that differ in this
    // column; the column is printed on failure.
    EXPECT_NE(lineOrder(), ascending) << int(chart.sortLinesBy);
}

TEST_F(FramedResourceChart, ConnectionLinesAreShownOverThePage) {
    // Compared by address: without connection lines the frame shows the chart's own image and no
    // copy.
    EXPECT_EQ(frame.Controller().MainPage(), &chart.calcChart->Image());
    plan.settings.config.resourceShowAGConnection = TviewerShowAGConnection::vscAlways;
    // Showing again applies the changed setting; the page is then the second layer, and the
    // comparison of contents below proves that something was drawn on it.
    frame.StartSHow();
    const QImage* shown = frame.Controller().MainPage();
    ASSERT_EQ(shown, chart.calcWithSecondLayer.get());
    EXPECT_NE(*shown, chart.calcChart->Image());
}

TEST_F(FramedResourceChart, TheInformationLabelsDescribeTheBarUnderTheMouse) {
    const auto [bar, at] = MovableBarInView();
    ASSERT_NE(bar, nullptr);
    const QStringList texts = frame.InfoTexts();
    ASSERT_FALSE(texts.isEmpty());
    // There may be fewer labels than information texts, so the expected list is cut to the number
    // of labels.
    EXPECT_EQ(texts,
              InformationTexts(chart.chartStyle(), bar->origAG, nullptr).mid(0, texts.size()));
    EXPECT_TRUE(
        std::any_of(texts.begin(), texts.end(), [](const QString& t) { return !t.isEmpty(); }));

    // Same column, but 2 pixels above the lower edge, where no bar is expected, so the labels have
    // to empty.
    QTest::mouseMove(frame.PaintMain(), {at.x(), frame.PaintMain()->height() - 2});
    const QStringList cleared = frame.InfoTexts();
    EXPECT_TRUE(
        std::all_of(cleared.begin(), cleared.end(), [](const QString& t) { return t.isEmpty(); }));
}

TEST_F(FramedResourceChart, AMouseDragMovesTheOperationLater) {
    const auto [bar, at] = MovableBarInView();
    ASSERT_NE(bar, nullptr);
    TviewerDataAG& ag = *bar->origAG;
    const TDateTime before = ag.StartIst;
    QWidget* main = frame.PaintMain();
    QTest::mousePress(main, Qt::LeftButton, Qt::NoModifier, at);
    const QPoint to = at + QPoint(40, 0);
    // Built by hand because QTest::mouseMove takes no button: a move has no button of its own, but
    // the left one must be reported as held for this to be a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), main->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the event is handled, so the drag is complete before the release.
    QCoreApplication::sendEvent(main, &drag);
    QTest::mouseRelease(main, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_GT(ag.StartIst, before);
}

} // namespace
