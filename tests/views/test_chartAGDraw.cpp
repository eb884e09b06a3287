// Operation bars drawn on a recording device and on a page: pieces, setup, hatches, skip
// rules, quantity sub-bars, the done bar, the marking of fixed bars and the move of a drag.

#include "filter/filter.h"
#include "foundation/properties/columnSpec.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/serviceBinding.h"
#include "support/views/recordingPaintDevice.h"
#include "support/views/testChart.h"
#include "views/chart/chart.h"
#include "views/paintStyle.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Kind = PaintCall::Kind;

// One operation from 08:00 to 12:00 of Day0 with an hour of setup, on a chart of ten pixels
// per hour whose x 0 is Day0's midnight.
struct BarScene {
    // The body runs after every member below is built, so the operation gets its times and
    // positions when its bar already exists. Midnight of Day0 is x 0 and an hour is 10 pixels:
    // 08:00 lands on 80 and 12:00 on 120.
    BarScene() {
        plan.data.minAGStart = Day0;
        ag.StartIst = Day0 + 8 * Hour;
        ag.resultEndTime = Day0 + 12 * Hour;
        AddPosition(8, 9, true);
        AddPosition(9, 12, false);
    }

    // Hours count from Day0's midnight. Positions are added in order of time and meet without a
    // gap, setup until 9 and work from 9.
    void AddPosition(double from, double till, bool setUp) {
        ag.Positions.Add({.leftTime = Day0 + from * Hour,
                          .rightTime = Day0 + till * Hour,
                          .active = true,
                          .setUp = setUp});
    }

    // The bar is drawn at y 5 with nothing in the third argument. The device is declared before
    // the painter so that it outlives it, and painting is ended before the recorded calls are
    // read.
    std::vector<PaintCall> Draw() {
        RecordingPaintDevice device;
        QPainter painter(&device);
        bar.DrawAG(painter, 5, {});
        painter.end();
        return device.Calls();
    }

    // The rectangles filled in the colour.
    static std::vector<PaintCall> Filled(const std::vector<PaintCall>& calls, TColor color) {
        // Only solid fills count, so a hatch in the same colour is left out. The order of drawing
        // is kept, which lets a test tell the setup's lower half (first) from the working block
        // (second).
        std::vector<PaintCall> chosen;
        for (const PaintCall& call : calls)
            if (call.kind == Kind::Rect && call.brush == ToQColor(color) &&
                call.brushStyle == Qt::SolidPattern)
                chosen.push_back(call);
        return chosen;
    }

    // The plan comes first because the members after it are built from it or refer into it: order
    // and machine before the operation, chart before line, line before bar. Reordering them would
    // use references that are not yet bound.
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& ag = plan.build.Operation(QStringLiteral("A1-10"), order, {&machine});
    TestChart chart{plan.data, TviewerChartKind::vckResource, nullptr, 240};
    TestChartLine& line = chart.AddLine(0, 24);
    TviewerChartAG& bar = chart.AddBar(line, ag);
};

class BarDrawTest : public testing::Test, protected BarScene {};

// The 15 rows from 5 to 19 are shared in the setup: the framed upper half takes rows 5 to 12 and
// the plain lower half rows 13 to 19. A one-pixel pen makes a Qt rectangle one pixel wider and
// higher than its size, so the framed one of 9 by 7 covers 10 by 8.
TEST_F(BarDrawTest, SetupHalvesThenAWorkingBlockWithItsLeftEdgeAtTheSetupEnd) {
    const std::vector<PaintCall> calls = Draw();
    EXPECT_EQ(bar.StartX, 80);
    EXPECT_EQ(bar.StopX, 120);
    EXPECT_EQ(bar.StartY, 5);
    EXPECT_EQ(bar.StopY, 20);
    const QColor setupColor = ToQColor(plan.settings.config.SetupColor);
    const auto setupRect = std::find_if(calls.begin(), calls.end(), [&](const PaintCall& call) {
        return call.kind == Kind::Rect && call.brush == setupColor;
    });
    // ASSERT stops the test here, because the next line would otherwise dereference the end
    // iterator.
    ASSERT_NE(setupRect, calls.end());
    EXPECT_EQ(setupRect->rect.toRect(), QRect(80, 5, 9, 7)); // upper half, framed
    const std::vector<PaintCall> barColour = Filled(calls, plan.settings.config.AGColor);
    ASSERT_EQ(barColour.size(), 2u);
    EXPECT_EQ(barColour[0].rect.toRect(), QRect(80, 13, 10, 7)); // lower half of the setup
    EXPECT_EQ(barColour[1].rect.toRect(), QRect(90, 5, 30, 15)); // the working block
    // The edge stands at x 90, where the setup ends (9 hours at 10 pixels). The number of points
    // is tested before the points are read, since a recorded call need not have two.
    const auto leftEdge = std::find_if(calls.begin(), calls.end(), [](const PaintCall& call) {
        return call.kind == Kind::Line && call.polygon.size() == 2 &&
               call.polygon[0] == QPointF(90, 5) && call.polygon[1].x() == 90;
    });
    EXPECT_NE(leftEdge, calls.end());
}

// Its owner decides what a chart draws with: handed the style of other settings, the chart
// draws its bars in that style's colours, none in the program's.
TEST_F(BarDrawTest, TheChartDrawsWithTheStyleItWasHanded) {
    TConfig other;
    other.AGColor = clFuchsia;
    other.SetupColor = clTeal;
    chart.SetChartStyle(TviewerChartStyle::FromConfig(other));
    // Refers to the plan's own settings, which SetChartStyle leaves as they are. The test tells
    // the two styles apart only as long as fuchsia differs from the AGColor in here.
    const TConfig& program = plan.settings.config;

    const std::vector<PaintCall> bars = Draw();
    EXPECT_EQ(Filled(bars, clFuchsia).size(), 2u);
    EXPECT_TRUE(Filled(bars, program.AGColor).empty());
    EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [](const PaintCall& call) {
        return call.kind == Kind::Rect && call.brush == ToQColor(clTeal);
    }));
}

TEST_F(BarDrawTest, FixationsHighlightedFillAFixedBarRedOrFrameItRed) {
    chart.colorMode = 5; // "Fixierungen hervorheben"
    // Setting the flag is not enough: SetAGColor has to turn it into a colour before the bar is
    // drawn. The lambda keeps the three steps in that order for each use.
    const auto drawnFixed = [this](bool fixed) {
        ag.Fixiert = fixed;
        chart.SetAGColor();
        return Draw();
    };
    const TConfig& c = plan.settings.config;
    // Two fills are the lower half of the setup and the working block, so the highlight replaces
    // the bar colour in both places.
    EXPECT_EQ(Filled(drawnFixed(true), c.HighlightRedColor).size(), 2u);
    EXPECT_EQ(Filled(drawnFixed(false), c.HighlightGreenColor).size(), 2u);

    // As a frame: the bar keeps its base colour inside a red frame of the frame size.
    TConfig framed;
    framed.HighlightFrameInsteadOfOperation = true;
    framed.HighlightFrameSize = 2;
    // The style goes in before drawnFixed calls SetAGColor, because the style decides whether the
    // highlight becomes the fill or the frame. The checks below compare with the colours of this
    // style, not with those of the plan.
    chart.SetChartStyle(TviewerChartStyle::FromConfig(framed));
    const std::vector<PaintCall> calls = drawnFixed(true);
    EXPECT_TRUE(Filled(calls, framed.HighlightRedColor).empty());
    EXPECT_EQ(Filled(calls, framed.AGColor).size(), 2u);
    // The frame is recorded as lines, not as a rectangle, and its pen width is the
    // HighlightFrameSize of 2.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const PaintCall& call) {
        return call.kind == Kind::Line && call.pen == ToQColor(framed.HighlightRedColor) &&
               call.penWidth == 2;
    }));
}

// Each case spoils one condition of a scene that would otherwise be drawn, and expects that not a
// single call reaches the device.
TEST(BarDraw, SkipRulesDrawNothing) {
    TviewerFilter filter;
    filter.active = true;
    filter.hideAGs = true;
    // Holds the filter binding from a case's arrange step until its drawing is over. It is
    // declared after the filter, so the binding ends before the filter does.
    std::optional<ServiceBinding<TviewerFilter, SetViewerFilter>> bound;
    // The bar spans x 80 to 120. A page start of 120 puts its end at 0, just off the left edge,
    // and a start of -2000 moves its beginning to 2080, off the right edge.
    const std::vector<std::pair<const char*, std::function<void(BarScene&)>>> cases{
        {"finished", [](BarScene& s) { s.ag.isFinished = true; }},
        {"left of the page", [](BarScene& s) { s.chart.startX = 120; }},
        {"right of the page", [](BarScene& s) { s.chart.startX = -2000; }},
        {"line below the page", [](BarScene& s) { s.line.StartY = 2001; }},
        {"line above the page", [](BarScene& s) { s.chart.startY = 25; }},
        {"hidden by the filter",
         [&filter, &bound](BarScene& s) {
             // The binding is made inside the case, so the cases before it run without this
             // filter. FilterMatch matters here together with an active filter that hides.
             bound.emplace(&filter);
             s.bar.FilterMatch = false;
         }},
        {"not laid out", [](BarScene& s) { s.ag.Positions.Clear(); }},
        {"no operation", [](BarScene& s) { s.bar.origAG = nullptr; }},
    };
    for (const auto& [name, arrange] : cases) {
        BarScene scene;
        arrange(scene);
        EXPECT_TRUE(scene.Draw().empty()) << name;
        // Unbinding after each case keeps the hiding filter away from the cases that follow and
        // from the visible scene at the end.
        bound.reset();
    }
    // The counter-check: an unchanged scene does draw. Without it the test would also pass if
    // DrawAG never drew anything.
    BarScene visible;
    EXPECT_FALSE(visible.Draw().empty());
}

// An operation with a BDEownerAG takes the done colour. SetAGColor is not called here, so it is
// DrawAG itself that writes useColor.
TEST_F(BarDrawTest, ShopFloorPartIsDrawnInTheDoneColour) {
    TviewerDataAG owner;
    ag.EditSeldom().BDEownerAG = &owner;
    Draw();
    EXPECT_EQ(bar.useColor, plan.settings.config.DoneAGsColor);
    EXPECT_EQ(Filled(Draw(), plan.settings.config.DoneAGsColor).size(), 2u);
}

TEST(BarDraw, HatchesByKindOfOperation) {
    struct Case {
        const char* name;
        std::function<void(BarScene&)> arrange;
        TBrushStyle style;
    };
    // The by-product case puts the order into its own list, which is enough to give the list an
    // entry. Coupled operations and orders with by-products share one hatch direction, continuous
    // cycling has the other.
    const std::vector<Case> cases{
        {"continuous cycling", [](BarScene& s) { s.ag.dauertaktungAktiv = true; },
         TBrushStyle::bsBDiagonal},
        {"coupled", [](BarScene& s) { s.ag.istKuppelAG = true; }, TBrushStyle::bsFDiagonal},
        {"order with by-products",
         [](BarScene& s) { s.order.EditOrderSeldom().Kuppelprodukte.append(&s.order); },
         TBrushStyle::bsFDiagonal},
    };
    for (const Case& c : cases) {
        BarScene scene;
        c.arrange(scene);
        const std::vector<PaintCall> calls = scene.Draw();
        // The search goes by brush style alone, so a hatch in a wrong colour or place is found and
        // then reported by the checks below. The expected rectangle starts at 90: the setup is not
        // hatched.
        const auto hatch = std::find_if(calls.begin(), calls.end(), [&](const PaintCall& call) {
            return call.kind == Kind::Rect && call.brushStyle == ToQtBrushStyle(c.style);
        });
        ASSERT_NE(hatch, calls.end()) << c.name;
        // In the contrast colour (black on the default cyan) over the working block.
        EXPECT_EQ(hatch->brush, QColor(Qt::black)) << c.name;
        EXPECT_EQ(hatch->rect.toRect(), QRect(90, 5, 30, 15)) << c.name;
    }
}

// The quantity of 30 with an Einzelzeit of one hour goes far beyond the t_e of 3 hours, so its
// sub-bar is red instead of the configured olive and stops at the bar's end.
TEST_F(BarDrawTest, QuantitySubBarsStackInTheMiddleAndAnOverrunEndsAtTheBarEnd) {
    plan.settings.config.ShowAdditionalPropAsAGSubbars = true;
    plan.settings.config.AGSubbarColors = {clOlive};
    ag.t_e = 3 * Hour;
    ag.Einzelzeit = Hour;
    ag.AddAdditionalProperty(QStringLiteral("I__over"), QStringLiteral("30"), true, 0);
    ag.AddAdditionalProperty(QStringLiteral("I__none"), QStringLiteral("0"), true, 1);
    const std::vector<PaintCall> calls = Draw();
    // The property with quantity 0 still takes a slot. That is why the red sub-bar starts at y 7:
    // a single one of 5 pixels would be centred at 5 + (15 - 5) / 2 = 10.
    ASSERT_EQ(bar.QuantityBarList.size(), 2);
    const std::vector<PaintCall> red = Filled(calls, clRed);
    ASSERT_EQ(red.size(), 1u);
    // From the processing start + 1 to StopX - 1; two sub-bars of 5 centred in 15 pixels
    // (2.5 rounds to 2).
    EXPECT_EQ(red[0].rect.toRect(), QRect(91, 7, 28, 5));
    EXPECT_TRUE(Filled(calls, clOlive).empty()); // quantity 0 draws nothing
}

// Inside its edges the bar runs from 81 to 119, which is 38 pixels, and 50 percent of that is 19.
// The share is taken over the whole bar, setup included. The height of 5 is centred in 15, giving
// y 5 + 5 = 10.
TEST_F(BarDrawTest, DoneBarIsCentredAndAsWideAsTheShareDone) {
    ag.SetSeldom(&TviewerDataAGSeldom::percentDone, 50);
    const std::vector<PaintCall> done = Filled(Draw(), plan.settings.config.BarPercentageDoneColor);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].rect.toRect(), QRect(81, 10, 19, 5));
}

TEST_F(BarDrawTest, PaintedPageShowsSetupAboveTheBarColour) {
    QImage& page = chart.calcChart->Image();
    // The page is filled before painting so that an untouched pixel has a known colour, which the
    // last check needs.
    page.fill(Qt::white);
    QPainter painter(&page);
    bar.DrawAG(painter, 5, {});
    // The painter has to release the image before it is copied and its pixels are read.
    painter.end();
    page.copy(0, 0, 200, 40).save(QString(VIEWER_VIEWS_OUTPUT_FOLDER) + "/operationBar.png");
    const QRgb barColour = ToQColor(plan.settings.config.AGColor).rgb();
    // At x 85 the setup shows its colour in row 8 (upper half) and the bar colour in row 16 (lower
    // half). Point 100, 12 lies in the working block, and row 2 is above the bar, which starts at
    // 5.
    EXPECT_EQ(page.pixel(85, 8), ToQColor(plan.settings.config.SetupColor).rgb());
    EXPECT_EQ(page.pixel(85, 16), barColour);
    EXPECT_EQ(page.pixel(100, 12), barColour);
    EXPECT_EQ(page.pixel(100, 2), QColor(Qt::white).rgb());
}

TEST_F(BarDrawTest, DragSnapsToTheVisiblePartOfTheDay) {
    plan.settings.config.calendarFullDay = false;
    plan.settings.config.calendarOffset = 6 * Hour;
    plan.settings.config.calendarPart = 12 * Hour; // 06:00-18:00 shown, 10 pixels per hour
    // An hour later the start is 09:00, still in the shown part, so nothing snaps. A move to the
    // right is judged by the start and one to the left by the end: 08:00 + 22 hours is 06:00 next
    // day, 12:00 - 18 hours is 18:00 the day before.
    EXPECT_DOUBLE_EQ(bar.DiffXtoDiffTime(10), Hour);
    // 12 hours later the operation would start at 20:00: it starts at 06:00 next day.
    EXPECT_NEAR(bar.DiffXtoDiffTime(120), 22 * Hour, 1e-9);
    // 14 hours earlier its end at 22:00 the day before: it ends at 18:00 that day.
    EXPECT_NEAR(bar.DiffXtoDiffTime(-140), -18 * Hour, 1e-9);
}

TEST(BarDraw, ProjectDisplayDrawsTheMilestonesAndInfoItemsThatFit) {
    using enum TviewerProjectState;
    struct Case {
        TviewerProjectState state;
        int milestones; // of the order
        std::size_t milestoneRects;
    };
    // Half of 5 milestones is rounded down to 2. Of 6 milestones just 4 are drawn, while 3 all
    // find room.
    for (const Case& c : {Case{vpsShowInfoOnly, 5, 0}, Case{vpsShowHalfMilestones, 5, 2},
                          Case{vpsShowAllMilestones, 3, 3}, Case{vpsShowAllMilestones, 6, 4}}) {
        BarScene scene;
        TConfig& config = scene.plan.settings.config;
        for (int item = 0; item < 12; ++item) {
            config.projectsAGinfos->SetDefault(); // the operation's name
            config.projectsAGinfos->Items(item).width = 30;
        }
        scene.ag.name = QStringLiteral("Fräsen");
        scene.ag.resultEndTime = Day0 + 20 * Hour; // 120 pixels wide
        // The list sits behind a pointer, so it has to be made before milestones are appended. It
        // holds plain pointers to operations built in the scene's plan.
        scene.order.milestoneAGs = std::make_unique<QList<TviewerDataAG*>>();
        for (int m = 0; m < c.milestones; ++m) {
            TviewerDataAG& milestone = scene.plan.build.Operation(QStringLiteral("M-%1").arg(m),
                                                                  scene.order, {&scene.machine});
            milestone.SetSeldom(&TviewerDataAGSeldom::SetColor, clPurple);
            milestone.SetSeldom(&TviewerDataAGSeldom::percentDone, 50);
            scene.order.milestoneAGs->append(&milestone);
        }
        scene.line.projectState = c.state;
        // The height is taken from the line after its project state is set, so that the bar is as
        // high as that state asks for.
        scene.bar.Height = scene.line.GetCurrentAGheight();
        const std::vector<PaintCall> calls = scene.Draw();
        const auto count = [&](auto predicate) {
            return std::size_t(std::count_if(calls.begin(), calls.end(), predicate));
        };
        EXPECT_EQ(count([](const PaintCall& call) {
                      return call.kind == Kind::Rect && call.brush == ToQColor(clPurple);
                  }),
                  c.milestoneRects)
            << int(c.state);
        // 3 lines of 3 items: 9 of the 12 configured.
        EXPECT_EQ(count([](const PaintCall& call) {
                      return call.kind == Kind::Text && call.text == QStringLiteral("Fräsen");
                  }),
                  9u)
            << int(c.state);
    }
}

// An operation that records the move it was asked for instead of moving.
class MoveRecordingAG final : public TviewerDataAG {
public:
    // Overrides the virtual call that MoveAG ends in, so the arguments can be inspected while the
    // operation keeps its times.
    void Move(const TviewerMoveArgs& args) override { moves.push_back(args); }
    std::vector<TviewerMoveArgs> moves;
};

// The drag is run once per chart kind. Thirty pixels to the left at 10 per hour are -3 hours, and
// updateResChart is the one argument expected to differ between the kinds.
TEST(BarDraw, DragMovesTheOperationWithTheFixedArguments) {
    for (const TviewerChartKind kind :
         {TviewerChartKind::vckResViewOrder, TviewerChartKind::vckOrder}) {
        BarScene scene;
        TestChart chart(scene.plan.data, kind, nullptr, 240);
        MoveRecordingAG ag;
        ag.StartIst = Day0 + 8 * Hour;
        TviewerChartAG& bar = chart.AddBar(chart.AddLine(0, 24), ag);
        bar.MoveAG(-30, true, scene.plan.settings.config);
        ASSERT_EQ(ag.moves.size(), 1u);
        const TviewerMoveArgs& args = ag.moves.front();
        EXPECT_DOUBLE_EQ(args.diffTime, -3 * Hour);
        EXPECT_EQ(args.updateResChart, kind == TviewerChartKind::vckResViewOrder);
        EXPECT_TRUE(args.dontMoveOrder);
        EXPECT_TRUE(args.doRecalcParallels);
        // These flags are joined with "or", so the check fails as soon as one of them is set.
        EXPECT_FALSE(args.SortResourceAGs || args.keepFixed || args.blockedMove || args.Enbloc ||
                     args.aParallelStartCleared);
        EXPECT_EQ(args.moveBegin, TviewerMoveBegin::vmbNormal);
        EXPECT_EQ(args.alwaysMovePredSucc, TviewerMovePredSucc::vmpsNormal);
        EXPECT_EQ(args.closeGaps, TviewerSimMoveCloseGaps::vcgNever);
    }
}

} // namespace
