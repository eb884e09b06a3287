/*
 * Tests the chart base through a TestChart whose lines count how often they are drawn. The plan
 * fixture supplies operations and settings, and a chart takes its sizes, width and shift flags
 * from them when it is built or recreated with a new scale, so a test changes the plan or the
 * settings before that step. Drawing then fills separate page bitmaps for the chart, the title
 * column, the calendar head and the title head. Results are read back as pixels of those pages, or
 * as the rectangles and texts that a recording device collected.
 */
#include "filter/filter.h"
#include "foundation/properties/columnSpec.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/serviceBinding.h"
#include "support/views/recordingPaintDevice.h"
#include "support/views/testChart.h"
#include "views/chart/chart.h"

#include <QDir>
#include <QPainter>
#include <array>
#include <gtest/gtest.h>

namespace {

// A Tuesday in ISO week 11. With AddOperation this midnight is x 0 of the chart, from which the
// pixel positions in the tests are counted.
const TDateTime march10 = DateTimeAt(2026, 3, 10);

class ChartTest : public testing::Test {
protected:
    // A plan of one operation from 10 March 08:00 to 12 March 16:00.
    void AddOperation() {
        // The earliest start and latest end of the plan are set by hand along with the operation;
        // the chart's time span is read from them, as the overflow test shows by changing only
        // maxAGEnd.
        TviewerDataRessource& m1 = plan.build.Resource("M1");
        TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {&m1});
        ag.StartIst = march10 + 8.0 / 24;
        ag.resultEndTime = DateTimeAt(2026, 3, 12, 16);
        plan.data.minAGStart = ag.StartIst;
        plan.data.maxAGEnd = ag.resultEndTime;
    }

    // Brings a TColor, which keeps red in its lowest byte, into the form that QImage::pixel
    // returns; 0x0080FF is therefore orange and not blue.
    QRgb Rgb(TColor color) const { return ToQColor(color).rgb(); }

    PlanFixture plan;
};

TEST_F(ChartTest, PageBitmapsTakeTheSizesOfTheirChart) {
    // The two title widths differ so that a chart kind reading the wrong setting is noticed.
    plan.settings.config.orderTitleWidth = 300;
    plan.settings.config.resourceTitleWidth = 350;
    struct Case {
        TviewerChartKind kind;
        QSize chart;
        int titleWidth;
    };
    for (const Case& c : {Case{TviewerChartKind::vckResource, {2000, 2000}, 350},
                          Case{TviewerChartKind::vckAllocation, {2000, 600}, 300},
                          Case{TviewerChartKind::vckOrder, {2000, 2000}, 300},
                          Case{TviewerChartKind::vckRelateOrder, {2000, 34}, 300},
                          Case{TviewerChartKind::vckResViewOrder, {2000, 2000}, 300}}) {
        SCOPED_TRACE(int(c.kind));
        TestChart chart(plan.data, c.kind);
        EXPECT_FALSE(chart.externalCalcChart);
        EXPECT_EQ(chart.calcChart->size(), c.chart);
        // The title column keeps a height of 2000 even where the chart page is only 600 or 34
        // high.
        EXPECT_EQ(chart.calcInfo.size(), QSize(c.titleWidth, 2000));
        EXPECT_EQ(chart.calcCalendar.size(), QSize(2000, calendarHeadHeight));
        EXPECT_EQ(chart.calcInfoHead.size(), QSize(c.titleWidth, calendarHeadHeight));
    }
}

TEST_F(ChartTest, PagesAreMadeOnlyWhenTheChartDrawsThem) {
    TestChart chart(plan.data);
    // Evaluated anew at each call, in the order chart, title column, calendar, title head.
    const auto made = [&] {
        return std::array{chart.calcChart->IsMade(), chart.calcInfo.IsMade(),
                          chart.calcCalendar.IsMade(), chart.calcInfoHead.IsMade()};
    };
    // Covering a view and clearing only settle the sizes. The page becomes twice the view's width,
    // 2 x 1500 = 3000, yet no bitmap is made.
    chart.CoverView({1500, 1200});
    chart.Clear();
    EXPECT_EQ(made(), (std::array{false, false, false, false}));
    EXPECT_EQ(chart.PageWidth(), 3000);

    chart.DrawChart();
    EXPECT_EQ(made(), (std::array{true, true, true, false}));
    // DrawChart leaves the title head out, so that page appears only with its own draw call.
    chart.DrawInfoHead(-1);
    EXPECT_TRUE(chart.calcInfoHead.IsMade());
}

TEST_F(ChartTest, SharedPageBitmapIsResizedAndOutlivesItsCharts) {
    TviewerPageBitmap shared;
    shared.Reset({10, 10}, clWhite);
    {
        TestChart allocation(plan.data, TviewerChartKind::vckAllocation, &shared);
        EXPECT_TRUE(allocation.externalCalcChart);
        EXPECT_EQ(allocation.calcChart, &shared);
        EXPECT_EQ(shared.size(), QSize(2000, 600));
        // The second chart resizes the page while the first still points to it, so a shared page
        // has the size asked for last and not one per chart.
        TestChart resource(plan.data, TviewerChartKind::vckResource, &shared);
        EXPECT_EQ(shared.size(), QSize(2000, 2000));
    }
    // Both charts are gone here. The page belongs to the test, and a chart that deleted it would
    // make this access invalid.
    shared.Image().fill(Qt::red); // still ours
    EXPECT_EQ(shared.Image().pixel(5, 5), QColor(Qt::red).rgb());
}

TEST_F(ChartTest, ASharedPageSizedForAnotherChartsSmallerViewKeepsWhatTheShownChartDrew) {
    TviewerPageBitmap shared;
    TestChart shown(plan.data, TviewerChartKind::vckPriority, &shared);
    TestChart hidden(plan.data, TviewerChartKind::vckAnalyse, &shared);
    // Twice the view gives 3800 x 800, and the height is raised to the minimum of 2000.
    shown.CoverView({1900, 400});
    ASSERT_EQ(shared.size(), QSize(3800, 2000));
    shared.Image().fill(Qt::red); // the shown chart's drawing

    // On its own this view would need only 2000 x 2000. Shrinking the page to that would lose the
    // pixel at x 3700, which lies beyond 2000.
    hidden.CoverView({1000, 400});
    EXPECT_EQ(shared.size(), QSize(3800, 2000));
    EXPECT_EQ(shared.Image().pixel(3700, 5), QColor(Qt::red).rgb());
    // Its calendar head and title column span the page it pages through.
    EXPECT_EQ(hidden.calcCalendar.width(), 3800);
    EXPECT_EQ(hidden.calcInfo.height(), 2000);
    // A larger view still grows it.
    hidden.CoverView({2000, 1100});
    // Both directions now exceed the old page: 2 x 2000 by 2 x 1100.
    EXPECT_EQ(shared.size(), QSize(4000, 2200));
}

TEST_F(ChartTest, WidthIsZeroForAnEmptyPlanAndFollowsTheOperations) {
    EXPECT_EQ(TestChart(plan.data).totalWidth, 0);
    AddOperation();
    // Built after the operation was added, because the width is worked out in the constructor; the
    // chart above saw an empty plan.
    TestChart chart(plan.data);
    EXPECT_EQ(chart.totalWidth, 900);
    chart.ReCreate(50);
    EXPECT_EQ(chart.totalWidth, 600);
}

TEST_F(ChartTest, OverflowingWidthIsClampedAndReported) {
    AddOperation();
    // 36500 days are 24 short of a hundred years here, which is why the message names 14.02.2126.
    // At 288000 pixels a day the width would be about 10.5 thousand million pixels, more than a
    // 32-bit int can hold.
    plan.data.maxAGEnd = march10 + 36500;
    TestChart chart(plan.data);
    // A scroll position from the old scale, to show that it is reset along with the clamped width.
    chart.startX = 500;
    ScriptedDialogs dialogs;
    // The answer is queued before ReCreate, which raises the message while it runs.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    chart.ReCreate(288000);
    EXPECT_EQ(chart.totalWidth, maxChartPixel);
    EXPECT_EQ(chart.startX, 0);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(
        "Die Daten reichen vom 10.03.2026 bis zum 14.02.2126. Diser Zeitraum"))
        << dialogs.Questions()[0].text.toStdString();
}

TEST_F(ChartTest, ShiftDisplayFollowsTheScale) {
    plan.settings.config.ShiftInactiveCalendar = false;
    plan.settings.config.ShiftPauseAG = true;
    TestChart chart(plan.data);
    // Just below the limit of 100 pixels a day the single settings decide, so only the pause
    // display of the bars is on.
    chart.ReCreate(99);
    EXPECT_FALSE(chart.showInactiveShiftCalendar);
    EXPECT_FALSE(chart.showInactiveShiftAG);
    EXPECT_FALSE(chart.showPauseShiftCalendar);
    EXPECT_TRUE(chart.showPauseShiftAG);
    // From 100 on all four displays are switched on, including the inactive calendar that its own
    // setting turns off.
    chart.ReCreate(100);
    EXPECT_TRUE(chart.showInactiveShiftCalendar && chart.showInactiveShiftAG &&
                chart.showPauseShiftCalendar && chart.showPauseShiftAG);
    // Without ShiftDetail the scale no longer overrides the settings, and the inactive calendar is
    // off again at the same 100.
    plan.settings.config.ShiftDetail = false;
    chart.ReCreate(100);
    EXPECT_FALSE(chart.showInactiveShiftCalendar);
}

TEST_F(ChartTest, DrawChartPaintsBackgroundHeadAndTheLinesOnThePage) {
    AddOperation();
    plan.settings.config.DefaultBackgroundColor = 0xE0F0FF;
    TestChart chart(plan.data, TviewerChartKind::vckResource, nullptr, 10);
    TestChartLine& first = chart.AddLine(0, 24, clYellow);
    TestChartLine& second = chart.AddLine(25, 24, clAqua);
    // Starts below the 2000 pixel high page. This line and the next two each have a different
    // reason for not being drawn.
    TestChartLine& offPage = chart.AddLine(2100, 24);
    TestChartLine& hidden = chart.AddLine(50, 24);
    hidden.DisplayOrder = lineNeverShown;
    TestChartLine& sub = chart.AddLine(75, 24);
    // A line with an upper line counts as a sub line, which is not drawn on its own here.
    sub.upperLines.append(&first);

    chart.DrawChart();

    // The sum alone could hide one line drawn twice; the yellow and aqua pixels below show that
    // both were painted, so it is once each.
    EXPECT_EQ(first.draws + second.draws, 2);
    EXPECT_EQ(offPage.draws + hidden.draws + sub.draws, 0);
    EXPECT_EQ(chart.calcChart->Image().pixel(100, 10), Rgb(clYellow));
    EXPECT_EQ(chart.calcChart->Image().pixel(100, 30), Rgb(clAqua));
    // No line reaches y 500, so the configured background has to show through.
    EXPECT_EQ(chart.calcChart->Image().pixel(100, 500), Rgb(0xE0F0FF));
    EXPECT_EQ(chart.calcInfo.Image().pixel(10, 10), Rgb(0xE0F0FF));
    // At 10 pixels per day a month row over week cells: the week of 9 March is cut at the
    // page's left edge, the next one starts at x 6 x 10 + 2.
    EXPECT_EQ(chart.calcCalendar.Image().pixel(62, 30), Rgb(clNavy));
    EXPECT_EQ(chart.calcCalendar.Image().pixel(63, 30), Rgb(0xE0F0FF));

    // The images are written for a person to look at; no expectation depends on them.
    QDir(VIEWER_VIEWS_OUTPUT_FOLDER).mkpath(".");
    chart.calcCalendar.Image().save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) + "/chartHead.png");
    chart.calcChart->Image()
        .copy(0, 0, 600, 200)
        .save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) + "/chartPage.png");
}

TEST_F(ChartTest, SubLinesDrawOnTheirOwnUnderTheFilterInResourceCharts) {
    TviewerFilter filter;
    filter.active = true;
    // The filter reaches the chart through SetViewerFilter and not as an argument, so it has to be
    // bound before the first draw.
    const ServiceBinding<TviewerFilter, SetViewerFilter> bound(&filter);
    // The second value is the expected number of draws of the sub line: one in the resource and
    // queue charts, none in the order and priority charts.
    for (const auto& [kind, drawn] :
         {std::pair{TviewerChartKind::vckResource, 1}, std::pair{TviewerChartKind::vckQueue, 1},
          std::pair{TviewerChartKind::vckOrder, 0}, std::pair{TviewerChartKind::vckPriority, 0}}) {
        TestChart chart(plan.data, kind);
        TestChartLine& upper = chart.AddLine(0, 24);
        TestChartLine& sub = chart.AddLine(25, 24);
        sub.upperLines.append(&upper);
        chart.DrawChart();
        EXPECT_EQ(sub.draws, drawn) << int(kind);
    }
}

TEST_F(ChartTest, DrawInfoAsksTheLinesOnThePageForTheirTitles) {
    TestChart chart(plan.data);
    chart.startY = 100;
    TestChartLine& above = chart.AddLine(0, 24);
    // Ends at 76 + 24 = 100, exactly where the page begins, and still counts as on the page. The
    // line before it ends at 24 and does not.
    TestChartLine& touching = chart.AddLine(76, 24);
    TestChartLine& inside = chart.AddLine(500, 24);
    chart.DrawInfo();
    EXPECT_EQ(above.infoDraws, 0);
    EXPECT_EQ(touching.infoDraws, 1);
    EXPECT_EQ(inside.infoDraws, 1);
    // Titles and bars are drawn separately: asking for the title must not draw the line itself.
    EXPECT_EQ(inside.draws, 0);
}

TEST_F(ChartTest, HeadCellWithoutRoomForItsTextDrawsOnlyTheFrame) {
    AddOperation();
    TestChart chart(plan.data);
    // Widths are in days: about a quarter of an hour leaves no room for the text, ten years leave
    // plenty. The frame is expected in both cases.
    for (const auto& [width, texts] : {std::pair{1.0 / 100, 0u}, std::pair{3650.0, 1u}}) {
        RecordingPaintDevice device;
        QPainter painter(&device);
        chart.DrawSegment(painter, march10, march10 + width, TviewerCalendarLevel::vclDecade, true,
                          clNone);
        painter.end();
        ASSERT_EQ(device.Calls(PaintCall::Kind::Rect).size(), 1u);
        EXPECT_EQ(device.Calls(PaintCall::Kind::Rect)[0].pen, ToQColor(clNavy));
        EXPECT_EQ(device.Calls(PaintCall::Kind::Text).size(), texts);
    }
}

// The texts of a head drawn on a recording device.
template <class Draw> std::vector<PaintCall> HeadTexts(Draw draw) {
    // The device lives only for this call and the texts are returned as a list of their own. They
    // keep the order of drawing, which the head tests rely on for their first and last text.
    RecordingPaintDevice device;
    QPainter painter(&device);
    draw(painter);
    painter.end();
    return device.Calls(PaintCall::Kind::Text);
}

TEST_F(ChartTest, TimeBasedHeadCoversThePageWithBothRows) {
    AddOperation();
    TestChart chart(plan.data, TviewerChartKind::vckResource, nullptr, 10);
    EXPECT_TRUE(HeadTexts([&](QPainter& p) { chart.DrawCalendarSegments(p); }).empty())
        << "no lines, no head";
    chart.AddLine(0, 24);
    // 100 pixels at 10 a day are 10 days, so the month cell is cut at the left edge but still has
    // its label.
    chart.startX = 100; // the page starts on 20 March
    const std::vector<PaintCall> texts =
        HeadTexts([&](QPainter& p) { chart.DrawCalendarSegments(p); });
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, "Mrz 2026");
    // The page's right edge is x 2100, 210 days after 10 March, which is 6 October. The last label
    // belongs to the lower row, the first to the upper.
    EXPECT_EQ(texts.back().text, "41"); // the week of 5 October holds x 100 + 2000
    EXPECT_EQ(chart.upperSegmentLevel, TviewerCalendarLevel::vclMonth);
}

TEST_F(ChartTest, ShiftBasedHeadLabelsEveryStep) {
    AddOperation();
    plan.settings.config.dateMode = 1;
    // At 100 pixels a day the label step is one day.
    TestChart chart(plan.data, TviewerChartKind::vckResource, nullptr, 100);
    chart.AddLine(0, 24);
    const std::vector<PaintCall> texts =
        HeadTexts([&](QPainter& p) { chart.DrawCalendarClassic(p); });
    // One label pair a day from 06:00 of the first day, 20 days across 2000 pixels.
    ASSERT_EQ(texts.size(), 40u);
    EXPECT_EQ(texts[0].text, "KW 11/26");
    EXPECT_EQ(texts[1].text, "Di");
    // 06:00 is a quarter of a day, so x is 25. Each step has two texts, which makes index 2 the
    // first text of the next day, 100 pixels further on.
    EXPECT_EQ(texts[0].rect.x(), 25);
    EXPECT_EQ(texts[2].rect.x(), 125);
    // Below 4 pixels a day there is no label step, so nothing is written.
    chart.ReCreate(3); // too fine for labels
    EXPECT_TRUE(HeadTexts([&](QPainter& p) { chart.DrawCalendarClassic(p); }).empty());
}

TEST_F(ChartTest, HeadCellMarksTheSortDirection) {
    TestChart chart(plan.data);
    const QRgb orange = Rgb(0x0080FF);
    const QRgb white = Rgb(clWhite);
    struct Case {
        bool sorted;
        bool reverse;
        QRgb up;
        QRgb down;
    };
    // The up and down marks are both white on an unsorted column; on a sorted one the direction
    // colours exactly one of them.
    for (const Case& c : {Case{false, false, white, white}, Case{true, false, orange, white},
                          Case{true, true, white, orange}}) {
        chart.reverseSort = c.reverse;
        QPainter painter(&chart.calcInfoHead.Image());
        chart.DrawHeadCell(painter, 0, 40, 0x88C4FF, c.sorted, QString());
        // The painter is ended before the pixels of its image are read.
        painter.end();
        // The cell is 40 wide, so its centre c is 20 and the two marks are probed at 17 and 23.
        EXPECT_EQ(chart.calcInfoHead.Image().pixel(17, 28), c.up);   // below c - 3
        EXPECT_EQ(chart.calcInfoHead.Image().pixel(23, 27), c.down); // below c + 3
        EXPECT_EQ(chart.calcInfoHead.Image().pixel(2, 30), Rgb(0x88C4FF));
    }
}

TEST_F(ChartTest, HeadCellShowsItsColumnsCaptionCutToTheCell) {
    TestChart chart(plan.data);
    TviewerResourceTitleConfigList columns;
    columns.SetDefault();
    const QString name = TitleColumnCaption(columns.Items(3));
    // With an empty caption the text checks below would say nothing about cutting.
    ASSERT_FALSE(name.isEmpty());
    const std::vector<PaintCall> texts = HeadTexts([&](QPainter& painter) {
        // The same caption in three widths: 400 shows it whole, 40 cuts it and ends it with an
        // ellipsis, 4 draws no text, which leaves two texts.
        chart.DrawHeadCell(painter, 10, 400, clNavy, true, name);
        chart.DrawHeadCell(painter, 420, 40, clNavy, false, name);
        chart.DrawHeadCell(painter, 470, 4, clNavy, false, name); // no room for a letter
    });
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, name);
    EXPECT_LT(texts[0].rect.y(), 23) << "above the sort button";
    EXPECT_TRUE(texts[1].text.endsWith(QChar(0x2026))) << texts[1].text.toStdString();
    EXPECT_GE(texts[1].rect.x(), 420);

    TviewerResourceTitleConfig titled;
    // A head line set on the column is used as its caption.
    titled.headLine = QStringLiteral("Maschine");
    EXPECT_EQ(TitleColumnCaption(titled), "Maschine");
}

TEST_F(ChartTest, ClearEmptiesTheChartAndGreysItsPages) {
    TestChart chart(plan.data);
    TestChartLine& line = chart.AddLine(0, 24);
    chart.AddBar(line, plan.build.Operation("A1-10", plan.build.Order("A1"), {}));
    // The selection refers to a bar of the line, so it must be emptied together with the lines or
    // it would point to a bar that is gone.
    chart.selectedAGList.append(line.AGs[0]);
    chart.startX = chart.startY = 40;
    chart.Clear();
    EXPECT_TRUE(chart.lines.IsEmpty());
    EXPECT_TRUE(chart.selectedAGList.isEmpty());
    EXPECT_EQ(chart.startX + chart.startY, 0);
    EXPECT_EQ(chart.calcChart->Image().pixel(7, 7), Rgb(ColorToRGB(clBtnHighlight)));
}

TEST_F(ChartTest, SecondLayerIsMadeOnceInThePageSize) {
    TestChart chart(plan.data, TviewerChartKind::vckAllocation);
    EXPECT_EQ(chart.calcWithSecondLayer, nullptr);
    chart.CreateSecondLayer();
    QImage* layer = chart.calcWithSecondLayer.get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->size(), chart.calcChart->size());
    // A second call keeps the existing layer, so a pointer to it stays valid and the image is not
    // made again.
    chart.CreateSecondLayer();
    EXPECT_EQ(chart.calcWithSecondLayer.get(), layer);
}

TEST_F(ChartTest, RightTriangleIsFilledInItsColour) {
    TestChart chart(plan.data);
    chart.calcChart->Image().fill(Qt::white);
    {
        // The inner block ends the painter before the page is read.
        QPainter painter(&chart.calcChart->Image());
        TviewerChart::DrawRightTriangle(painter, 100, 10, 20, 10, clRed, TBrushStyle::bsSolid);
    }
    // Both points lie in the 20 x 10 box to the left of x 100. The one near the right side is
    // filled, the one in the upper left corner stays white, which tells a triangle from a
    // rectangle.
    EXPECT_EQ(chart.calcChart->Image().pixel(95, 15), Rgb(clRed));
    EXPECT_EQ(chart.calcChart->Image().pixel(85, 11), Rgb(clWhite));
}

} // namespace
