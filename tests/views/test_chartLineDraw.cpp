// A chart line's background, today and simulation-start marks and title texts as painted.

#include "support/dateTimeAt.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/views/recordingPaintDevice.h"
#include "support/views/testChart.h"
#include "views/lines/lineBackground.h"
#include "views/paintStyle.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using Kind = PaintCall::Kind;
// Checks what a chart line paints, mostly by running its drawing methods on a recording device and
// comparing the rectangles, lines and texts that were recorded. The scene fixes the time axis and
// the page offset, so each expected coordinate can be worked out by hand: x is ten times the hours
// since this date, and page y is chart y less the page start. The last test paints into a real
// page image instead and samples single pixels, because only there does it show which layer ends
// up on top.
const TDateTime Monday = DateTimeAt(2026, 3, 2);

// A line 24 pixels high at chart y 130 of a page that starts at y 100, on a chart of ten
// pixels per hour from Monday's midnight; the resource works 06:00-22:00 on Mondays.
struct LineScene {
    // The members further down are already built when this body runs, so the plan, chart and line
    // can be used here. With startY at 100 the line at chart y 130 is painted at page y 30, which
    // the expected values below rely on.
    LineScene() {
        plan.data.minAGStart = Monday;
        TviewerDataPeriode& week =
            plan.build.ShiftPlan(QStringLiteral("S1"), Monday, Monday + 28, &machine);
        plan.build.Shift(week, 6 * Hour, 22 * Hour);
        chart.startY = 100;
    }

    std::vector<PaintCall> Paint(const std::function<void(QPainter&)>& paint) {
        RecordingPaintDevice device;
        QPainter painter(&device);
        paint(painter);
        // Painting is ended before the calls are read. They are returned by value, since the
        // device ends with this function.
        painter.end();
        return device.Calls();
    }

    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TestChart chart{plan.data, TviewerChartKind::vckResource, nullptr, 240};
    TestChartLine& line = chart.AddLine(130, 24);
};

TEST(ChartLineDraw, CalendarBandsSpanTheLineOnThePage) {
    LineScene scene;
    const std::vector<PaintCall> calls = scene.Paint([&](QPainter& painter) {
        scene.line.DrawCalendar(painter, &scene.machine, Monday, Monday + 1);
    });
    // Other painted rectangles are passed over by their brush colour. The night before the shift
    // runs from 0 to 6 hours, so x 0 and width 60; the one after it from 22 to 24 hours, so x 220
    // and width 20.
    std::vector<QRect> inactive;
    for (const PaintCall& call : calls)
        if (call.kind == Kind::Rect &&
            call.brush == ToQColor(scene.plan.settings.config.InactiveColor))
            inactive.push_back(call.rect.toRect());
    EXPECT_EQ(inactive, (std::vector<QRect>{QRect(0, 30, 60, 24), QRect(220, 30, 20, 24)}));
}

TEST(ChartLineDraw, TodayAndSimulationStartAreTwoPixelLinesOverTheLine) {
    LineScene scene;
    // The first DrawToday call gets -1 and clNone and falls back to this clock and the configured
    // colour: 7 hours give x 70. The second uses the x and colour it is given, and the simulation
    // start at 9 hours gives x 90.
    FixedClock clock(Monday + 7 * Hour);
    SimulationTimes().simStart = Monday + 9 * Hour;
    const std::vector<PaintCall> calls = scene.Paint([&](QPainter& painter) {
        scene.line.DrawToday(painter, -1, clNone);
        scene.line.DrawToday(painter, 50, clRed);
        scene.line.DrawSimstart(painter);
    });
    // The simulation times are shared beyond this test, so they are reset before the ASSERT below,
    // which would leave the function early on failure.
    SimulationTimes() = {};
    ASSERT_EQ(calls.size(), 3u);
    const TConfig& config = scene.plan.settings.config;
    const std::vector<std::pair<QPolygonF, QColor>> expected{
        {QPolygonF({QPointF(70, 30), QPointF(70, 54)}), ToQColor(config.TodayColor)},
        {QPolygonF({QPointF(50, 30), QPointF(50, 54)}), ToQColor(clRed)},
        {QPolygonF({QPointF(90, 30), QPointF(90, 54)}), ToQColor(config.SimstartColor)}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].polygon, expected[i].first) << i;
        EXPECT_EQ(calls[i].pen, expected[i].second) << i;
        EXPECT_EQ(calls[i].penWidth, 2) << i;
    }
}

TEST(ChartLineDraw, TitleTextIsCutFromItsEndAndAligned) {
    LineScene scene;
    QFontMetrics metrics{QFont()};
    // The room is measured from the text that should survive the cut, which keeps the test
    // independent of the font. The painter is given the same default font for that reason.
    const int width = metrics.horizontalAdvance(QStringLiteral("Dreh"));
    for (const auto& [alignment, expectedX] :
         std::initializer_list<std::pair<int, int>>{{0, 10}, {1, 10}, {2, 10}}) {
        const std::vector<PaintCall> calls = scene.Paint([&](QPainter& painter) {
            painter.setFont(QFont());
            scene.line.DrawTitleText(painter, QStringLiteral("Drehmaschine"), 10, 5, clWhite,
                                     clBlack, alignment, width);
        });
        const auto text = std::find_if(calls.begin(), calls.end(),
                                       [](const PaintCall& c) { return c.kind == Kind::Text; });
        ASSERT_NE(text, calls.end());
        EXPECT_EQ(text->text, QStringLiteral("Dreh")) << alignment;
        EXPECT_EQ(text->rect.left(), expectedX) << alignment; // the text fills the width
    }
    // A short text leaves slack, so alignment shows: with 1 it ends at the right edge, and its
    // left side is 10 plus the width less the text's own width.
    const std::vector<PaintCall> calls = scene.Paint([&](QPainter& painter) {
        painter.setFont(QFont());
        scene.line.DrawTitleText(painter, QStringLiteral("D"), 10, 5, clWhite, clBlack, 1, width);
    });
    const auto text = std::find_if(calls.begin(), calls.end(),
                                   [](const PaintCall& c) { return c.kind == Kind::Text; });
    ASSERT_NE(text, calls.end());
    EXPECT_EQ(text->rect.left(), 10 + width - metrics.horizontalAdvance(QStringLiteral("D")));
}

TEST(ChartLineDraw, PaintedLineShowsShiftTimeOverTheInactiveNight) {
    LineScene scene;
    TviewerDataAG& ag = scene.plan.build.Operation(
        QStringLiteral("A1-10"), scene.plan.build.Order(QStringLiteral("A1")), {&scene.machine});
    ag.t_e = 3 * Hour;
    Lay(ag, Monday + 8 * Hour); // 08:00-11:00 in the shift
    TviewerChartAG& bar = scene.chart.AddBar(scene.line, ag);
    QImage& page = scene.chart.calcChart->Image();
    page.fill(Qt::white);
    QPainter painter(&page);
    // The calendar is painted before the bar; the other way round its bands would cover the bar.
    scene.line.DrawCalendar(painter, &scene.machine, Monday, Monday + 1);
    bar.DrawAG(painter, 34, {});
    painter.end();
    page.copy(0, 0, 260, 60).save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) + "/chartLine.png");
    const TConfig& config = scene.plan.settings.config;
    EXPECT_EQ(page.pixel(30, 40), ToQColor(config.InactiveColor).rgb());           // 03:00
    EXPECT_EQ(page.pixel(150, 40), ToQColor(config.DefaultBackgroundColor).rgb()); // 15:00
    // x 95 is 09:30, inside the bar's 80 to 110, while 150 lies in the shift but past the bar, so
    // the plain background shows there.
    EXPECT_EQ(page.pixel(95, 42), ToQColor(config.AGColor).rgb());                 // the bar
    EXPECT_EQ(page.pixel(30, 20), QColor(Qt::white).rgb());                        // above the line
}

} // namespace
