// The resource chart: which resources get lines, the hierarchy and its layout, filter
// matches, title colours, overload strips, embedded texts, related lines and the references
// between lines, bars and the data model.

#include "data/calendar/dataCalendar.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "foundation/properties/columnSpec.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/serviceBinding.h"
#include "support/views/recordingPaintDevice.h"
#include "views/paintStyle.h"
#include "views/resource/chartRessource.h"
#include "views/resource/resourceChartRules.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Builds small plans by hand and checks what the resource chart makes of them. The usual path is
// to create resources and operations with the plan builder, construct a chart on that data with a
// style, let CreateLines produce lines and bars, and then look at order, positions, painted
// colours or the references held by the data. Rules for strip colours, title colours and text
// layout are called directly, without a chart. The plan has to outlive its chart, because lines
// and bars register themselves in the plan's objects. A display line of 0 makes a resource hidden,
// a positive one makes it visible.
TviewerDataRessource& ShownResource(PlanFixture& plan, const QString& key, int displayLine = 1) {
    TviewerDataRessource& resource = plan.build.Resource(key);
    resource.DisplayLine = displayLine;
    return resource;
}

// Keeps the order of the chart's lines, so a comparison checks the sorting as well as the
// selection. Tests that care only about the selection sort the result first.
QStringList LineKeys(const TviewerChartRessource& chart) {
    QStringList keys;
    for (const TviewerChartLine* line : chart.lines)
        keys << static_cast<const TviewerChartLineRessource*>(line)->origRessource->originalID;
    return keys;
}

// --- The style it is handed --------------------------------------------------------------

// A chart is made with the style its owner hands in, not with the program's settings: its line
// height, zoom and work-centre display come from that style from the start.
TEST(ResourceChartStyle, TheChartIsMadeWithTheStyleItIsHanded) {
    PlanFixture plan;
    TConfig other;
    // Height and zoom are offset from the plan's own settings, so a chart that read those instead
    // of the style would give different numbers.
    other.DefaultLineHeight = plan.settings.config.DefaultLineHeight + 7;
    other.Zoom = plan.settings.config.Zoom + 3;
    other.ShowWorkCenter = TviewerShowWorkCenters::vswShowHierarchy;
    // The work-centre mode is a fixed value, not an offset, so it could happen to equal the plan's
    // setting. The last check would then prove nothing, hence this guard.
    ASSERT_NE(plan.settings.config.ShowWorkCenter, other.ShowWorkCenter);

    const TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(other), nullptr,
                                      100);

    EXPECT_EQ(chart.defaultLineHeight, other.DefaultLineHeight);
    EXPECT_EQ(chart.currZoom, other.Zoom);
    EXPECT_EQ(chart.showUpperRes, other.ShowWorkCenter);
}

// --- Which resources get a line ----------------------------------------------------------

struct InclusionCase {
    bool showHidden;
    TviewerShowWorkCenters showUpper;
    QStringList expected;
};

class LineInclusion : public ::testing::TestWithParam<InclusionCase> {};

// Each resource is visible except for one trait, so a key in the result can be traced to a single
// rule. The one without rights and the unused tool are expected in none of the cases.
TEST_P(LineInclusion, FollowsRightsVisibilityToolsAndWorkCentres) {
    PlanFixture plan;
    ShownResource(plan, "noRights").userRights = TviewerUserRights::vurNone;
    ShownResource(plan, "hidden", 0);
    TviewerDataRessource& tool = ShownResource(plan, "tool"); // never used: refused below
    tool.ResType = TviewerResourceType::vrtTool;
    ShownResource(plan, "centre").ResType = TviewerResourceType::vrtWorkCenter;
    TviewerDataRessource& group = ShownResource(plan, "group");
    group.ResType = TviewerResourceType::vrtWorkCenter;
    group.isPlanMGR = true;
    ShownResource(plan, "machine");
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);
    // With this mode a tool needs at least one operation to get a line, and the plan has no
    // operations at all.
    chart.showTools = TviewerShowTools::vstUsedOnly;
    chart.showHiddenResources = GetParam().showHidden;
    chart.showUpperRes = GetParam().showUpper;

    chart.CreateLines();

    QStringList keys = LineKeys(chart);
    keys.sort();
    EXPECT_EQ(keys, GetParam().expected);
}

// The two work centres differ only in isPlanMGR. It keeps "group" in all four cases, while
// "centre" drops out as soon as work centres are hidden. "hidden" depends on the first flag alone,
// whatever the work-centre mode.
INSTANTIATE_TEST_SUITE_P(
    , LineInclusion,
    ::testing::Values(
        InclusionCase{false, TviewerShowWorkCenters::vswHideWorkCenters, {"group", "machine"}},
        InclusionCase{
            true, TviewerShowWorkCenters::vswHideWorkCenters, {"group", "hidden", "machine"}},
        InclusionCase{
            false, TviewerShowWorkCenters::vswShowAsMachines, {"centre", "group", "machine"}},
        InclusionCase{true,
                      TviewerShowWorkCenters::vswShowHierarchy,
                      {"centre", "group", "hidden", "machine"}}));

// --- Hierarchy ----------------------------------------------------------------------------

TEST(ResourceChartHierarchy, MachinesFollowTheirWorkCentreWhateverTheSort) {
    PlanFixture plan;
    TviewerDataRessource& centre = ShownResource(plan, "W");
    centre.ResType = TviewerResourceType::vrtWorkCenter;
    centre.isPlanMGR = true;
    TviewerDataRessource& m1 = ShownResource(plan, "M1");
    TviewerDataRessource& m2 = ShownResource(plan, "M2");
    ShownResource(plan, "A");
    ShownResource(plan, "Z");
    // M2 is linked first, so the expected M1 before M2 cannot simply be the order of the links.
    // Sorting all names flat would give A, M1, M2, W, Z; the hierarchy has to pull both machines
    // behind W.
    plan.data.Ressourcen->LinkUpperResources({{&m2, &centre}, {&m1, &centre}});
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);
    chart.showUpperRes = TviewerShowWorkCenters::vswShowHierarchy;
    chart.sortLinesBy = TviewerExportPropertyResource::vepResName;

    chart.CreateLines();

    ASSERT_EQ(LineKeys(chart), QStringList({"A", "W", "M1", "M2", "Z"}));
    // Lines are one pixel apart. With a height of 20 the step is 21, the lines start at 0, 21, 42,
    // 63 and 84, and the total is 105. W with its two machines covers 3 * 21 - 1 = 62, as the gap
    // after the group's last line does not belong to it.
    const int step = chart.lines[0]->Height + 1;
    for (int i = 0; i < chart.lines.Count(); ++i)
        EXPECT_EQ(chart.lines[i]->StartY, i * step) << i;
    EXPECT_EQ(chart.lines[1]->HeightWithSub, 3 * step - 1);
    EXPECT_EQ(chart.lines[1]->subLines.size(), 2);
    EXPECT_EQ(chart.totalHeight, 5 * step);
}

TEST(ResourceChartHierarchy, AFilterHiddenSubLineStaysInItsGroup) {
    PlanFixture plan;
    TviewerDataRessource& centre = ShownResource(plan, "W", 1);
    centre.ResType = TviewerResourceType::vrtWorkCenter;
    centre.isPlanMGR = true;
    TviewerDataRessource& m1 = ShownResource(plan, "M1", 2);
    TviewerDataRessource& m2 = ShownResource(plan, "M2", 3);
    ShownResource(plan, "X", 4);
    plan.data.Ressourcen->LinkUpperResources({{&m1, &centre}, {&m2, &centre}});
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);
    chart.showUpperRes = TviewerShowWorkCenters::vswShowHierarchy;
    chart.CreateLines();
    chart.lines[2]->showLineFilter = false; // M2 takes no space: X starts where M2 does

    // The flag was changed after the lines had been laid out, so SortLines must compute the start
    // positions again and not just the order. M2 keeps its place in the list, which preserves the
    // group, but adds no height.
    chart.SortLines();

    EXPECT_EQ(LineKeys(chart), QStringList({"W", "M1", "M2", "X"}));
    EXPECT_EQ(chart.lines[2]->StartY, chart.lines[3]->StartY);
}

// --- Filter --------------------------------------------------------------------------------

struct FilterCase {
    bool hideLines;
    bool hideEmptyLines;
    bool resourceMatch;
    bool notAffected;
    bool operationMatch;
    bool shown;
};

class ResourceLineFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ResourceLineFilter, ShowsTheLineByItsOwnAndItsOperationsMatches) {
    const FilterCase& c = GetParam();
    PlanFixture plan;
    TviewerDataRessource& machine = ShownResource(plan, "M1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {&machine});
    // The match flags are set by hand instead of running a filter over the plan, so only the way
    // SetFilterMatch combines them with the two hide options is tested.
    machine.filterMatched = c.resourceMatch;
    machine.filterNotAffected = c.notAffected;
    ag.filterMatched = c.operationMatch;
    TviewerFilter filter;
    filter.active = true;
    filter.hideLines = c.hideLines;
    filter.hideEmptyLines = c.hideEmptyLines;
    const ServiceBinding<TviewerFilter, SetViewerFilter> bound(&filter);
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);
    chart.CreateLines();

    chart.lines[0]->SetFilterMatch();

    EXPECT_EQ(chart.lines[0]->showLineFilter, c.shown);
    EXPECT_EQ(chart.lines[0]->FilterMatch, c.resourceMatch);
    // A bar's match is checked only on a shown line; for a line filtered away nothing is laid down
    // about its bars.
    if (c.shown) {
        EXPECT_EQ(chart.lines[0]->AGs[0]->FilterMatch, c.operationMatch);
    }
}

// With hideLines the resource itself must match or be unaffected: in the first case the matching
// operation does not save the line. With hideEmptyLines alone a matching operation is enough, as
// the fourth and fifth cases show. In the last case both options are on and the operation fails,
// yet the resource's own match keeps the line.
INSTANTIATE_TEST_SUITE_P(, ResourceLineFilter,
                         ::testing::Values(
                             // hideLines, hideEmptyLines, match, notAffected, op match, shown
                             FilterCase{true, false, false, false, true, false},
                             FilterCase{true, false, false, true, false, true},
                             FilterCase{false, false, false, false, false, true},
                             FilterCase{false, true, false, false, false, false},
                             FilterCase{false, true, false, false, true, true},
                             FilterCase{true, true, true, false, false, true}));

// --- Colours -------------------------------------------------------------------------------

TEST(ResourceChartColors, OverloadStripsByDemandOverCapacity) {
    TestSettings settings;
    const TConfig& c = settings.config;
    struct Case {
        TviewerStripCase strip;
        TColor expected;
    };
    // Demand over capacity is 1, 1.5, 2.5 and 3.5 in the first four cases, one for each colour in
    // turn. In the last two, 9 on 1 would be far beyond the highest limit, but either flag alone
    // brings the strip back to the first colour.
    const Case cases[] = {
        {{false, false, 2, 2}, c.ParallelLimit1Color},
        {{false, false, 3, 2}, c.ParallelLimit2Color},
        {{false, false, 5, 2}, c.ParallelLimit3Color},
        {{false, false, 7, 2}, c.ParallelLimit4Color},
        {{true, false, 9, 1}, c.ParallelLimit1Color},
        {{false, true, 9, 1}, c.ParallelLimit1Color},
    };
    for (const Case& one : cases)
        EXPECT_EQ(ParallelStripColor(TviewerChartStyle::FromConfig(c), one.strip), one.expected)
            << one.strip.demand;
}

TEST(ResourceChartColors, StripsDrawnForOverlapsOnlyWithTheRoundedVolume) {
    PlanFixture plan;
    TviewerDataRessource& machine = ShownResource(plan, "M1");
    machine.Anzahl = 2;
    plan.data.minAGStart = Day0;
    // Each record covers half a day from the given day, so records on different days never touch
    // and each can only give a strip of its own.
    const auto addRecord = [&](double day, int operations, double volume) {
        TviewerDataParallelAG& record = machine.ParallelAGs.Add({});
        record.leftTime = Day0 + day;
        record.rightTime = Day0 + day + 0.5;
        record.parallelAG = operations;
        record.usedVolume = volume;
    };
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);
    chart.CreateLines(); // lanes of no operations: the records come after
    addRecord(0, 1, 0);
    addRecord(1, 3, 0);
    addRecord(2, 7, 0);
    auto& line = static_cast<TviewerChartLineRessource&>(*chart.lines[0]);
    // Every call paints on a fresh device, so the second result holds no strips of the first. The
    // brushes come in the order of painting, which the comparison relies on.
    const auto strips = [&] {
        RecordingPaintDevice device;
        QPainter painter(&device);
        line.DrawParallels(painter);
        painter.end();
        std::vector<QColor> colors;
        for (const PaintCall& call : device.Calls(PaintCall::Kind::Rect))
            colors.push_back(call.brush);
        return colors;
    };

    // Three records give two strips: 1 operation on a capacity of 2 is no overlap to show, 3 on 2
    // is a ratio of 1.5 and takes the second colour, 7 on 2 is 3.5 and takes the fourth.
    EXPECT_EQ(strips(), std::vector<QColor>({ToQColor(plan.settings.config.ParallelLimit2Color),
                                             ToQColor(plan.settings.config.ParallelLimit4Color)}));
    machine.ParallelAGs.Clear();
    machine.capaType = TRessourceCapacityType::rctVolumeBased;
    machine.volumeAsMultiCapa = true;
    // Counted by operations this would be 2 on 2, which reaches the first colour at most. The
    // volume of 4.6 counts as 5, and 5 on 2 is 2.5, hence the third colour.
    addRecord(0, 2, 4.6); // 5 units on 2
    EXPECT_EQ(strips(), std::vector<QColor>({ToQColor(plan.settings.config.ParallelLimit3Color)}));
}

TEST(ResourceChartColors, TitleColourPrecedence) {
    PlanFixture plan;
    const TConfig& c = plan.settings.config;
    TviewerDataRessource& res = ShownResource(plan, "M1");
    res.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
    res.isProject = true;
    // The resource gains properties from step to step and loses none, so each new colour shows
    // that the latest property outranks the earlier ones. Without these marks the resource falls
    // back to the job colour, although its capacity is still unlimited.
    const TviewerTitleColorCase marked{false, false, true, true};
    EXPECT_EQ(TitleBaseColor(TviewerChartStyle::FromConfig(c), res, marked), c.UnlimitedCapaColor);
    EXPECT_EQ(TitleBaseColor(TviewerChartStyle::FromConfig(c), res, {}), c.JobColor);
    res.ResType = TviewerResourceType::vrtWorkCenter;
    EXPECT_EQ(TitleBaseColor(TviewerChartStyle::FromConfig(c), res, marked), c.WorkCenterColor);
    res.backgroundColor = 0x123456;
    EXPECT_EQ(TitleBaseColor(TviewerChartStyle::FromConfig(c), res, marked), TColor(0x123456));
    // Once the first flag is set, the second alone decides between filter colour and default
    // background. The resource's own background, still set here, no longer counts.
    EXPECT_EQ(TitleBaseColor(TviewerChartStyle::FromConfig(c), res, {true, true, false, false}),
              c.FilterLineColor);
    EXPECT_EQ(TitleBaseColor(TviewerChartStyle::FromConfig(c), res, {true, false, false, false}),
              c.DefaultBackgroundColor);
}

TEST(ResourceChartColors, HighlightedResourceShowsGreenOnce) {
    PlanFixture plan;
    TviewerDataRessource& machine = ShownResource(plan, "M1");
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);
    chart.CreateLines();
    chart.highlightResource = &machine;
    // Redraws the title column before reading a pixel just inside the line's corner, so each call
    // shows the highlight state of that moment.
    const auto titleColor = [&] {
        chart.DrawInfo();
        return chart.calcInfo.Image().pixelColor(2, chart.lines[0]->StartY + 2);
    };

    EXPECT_EQ(titleColor(), ToQColor(0x008000));
    // The first drawing uses up the highlight by resetting the pointer, so this check and the next
    // drawing depend on the call above having run.
    EXPECT_EQ(chart.highlightResource, nullptr);
    EXPECT_EQ(titleColor(), ToQColor(plan.settings.config.DefaultBackgroundColor));
}

// The head grows by the further line its longest caption wraps into, and its bitmaps with it
// when next drawn; without title columns (the old style) it keeps the calendar's height.
TEST(ResourceChartHead, GrowsByTheLinesTheLongestCaptionWrapsInto) {
    PlanFixture plan;
    ShownResource(plan, "M1");
    TConfig& config = plan.settings.config;
    const QFontMetrics metrics{QFont()};
    config.resourceTitleElems->Clear();
    auto capacity = std::make_unique<TviewerResourceTitleConfig>();
    capacity->columnProperty = TviewerExportPropertyResource::vepResCapa;
    // The column is exactly as wide as the caption's first part plus the insets, so the break
    // falls before "der Ressource" in whatever font the platform supplies. A fixed pixel width
    // could wrap elsewhere or not at all.
    capacity->width = metrics.horizontalAdvance(QStringLiteral("Anzahl Kapazitätsstellen")) +
                      2 * headCellInset; // "Anzahl Kapazitätsstellen", "der Ressource"
    config.resourceTitleElems->Add(std::move(capacity));
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);
    chart.CreateLines();
    const int twoLines = calendarHeadHeight + metrics.lineSpacing();
    EXPECT_EQ(chart.HeadHeight(), twoLines);
    chart.DrawInfoHead(-1);
    chart.DrawCalendar();
    EXPECT_EQ(chart.calcInfoHead.height(), twoLines);
    EXPECT_EQ(chart.calcCalendar.height(), twoLines);

    // The configuration is changed after the chart was built, and the chart is expected to follow
    // without being recreated.
    TviewerResourceTitleConfig& column = config.resourceTitleElems->Items(0);
    const int wrapped = column.width;
    column.width = 400; // one line
    chart.DrawInfoHead(-1);
    EXPECT_EQ(chart.calcInfoHead.height(), calendarHeadHeight);
    // Narrows the column again before switching the style. With the wide column the head would be
    // one line high anyway, and the old style would not be tested.
    column.width = wrapped;
    config.resourceUseNewStyle = false;
    EXPECT_EQ(chart.HeadHeight(), calendarHeadHeight);
}

// --- Embedded texts ------------------------------------------------------------------------

TEST(ResourceChartEmbedInfo, LayoutCentresClipsAndSkipsNarrowBars) {
    struct Case {
        int barWidth;
        TAlignment alignment;
        QList<TviewerEmbedColumnPlace> expected;
    };
    // Two columns of 20 and 10 pixels with a separator of 6: 36 pixels in all.
    const Case cases[] = {
        {100, TAlignment::taCenter, {{32, 20, 52}, {58, 10, -1}}},
        {100, TAlignment::taLeftJustify, {{2, 20, 22}, {28, 10, -1}}},
        {100, TAlignment::taRightJustify, {{62, 20, 82}, {88, 10, -1}}},
        {34, TAlignment::taCenter, {{2, 20, 22}, {28, 4, -1}}}, // the last column clipped
        {20, TAlignment::taCenter, {{2, 16, -1}}},
        {4, TAlignment::taCenter, {}}, // under 5 pixels: nothing
    };
    for (const Case& one : cases) {
        const QList<TviewerEmbedColumnPlace> places =
            EmbedInfoLayout(one.barWidth, {20, 10}, 6, one.alignment);
        // Stops on a different count, since the loop below indexes both lists.
        ASSERT_EQ(places.size(), one.expected.size()) << one.barWidth;
        for (int i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].x, one.expected[i].x) << one.barWidth << " " << i;
            EXPECT_EQ(places[i].width, one.expected[i].width) << one.barWidth << " " << i;
            EXPECT_EQ(places[i].separatorX, one.expected[i].separatorX) << one.barWidth;
        }
    }
}

// --- Links ---------------------------------------------------------------------------------

TEST(ResourceChartLinks, BarsRelateToTheOtherLinesOfTheirOrderOnce) {
    PlanFixture plan;
    TviewerDataRessource& m1 = ShownResource(plan, "M1");
    TviewerDataRessource& m2 = ShownResource(plan, "M2");
    TviewerDataRessource& m3 = ShownResource(plan, "M3");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
    plan.build.Operation("A1-20", order, {&m2});
    plan.build.Operation("A1-30", order, {&m3});
    // Second operation of the order on M2: its line must still be listed only once.
    plan.build.Operation("A1-40", order, {&m2});
    TviewerDataAG& single = plan.build.Operation("B1-10", plan.build.Order("B1"), {&m1});
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);

    chart.CreateLines();

    const auto& bar = static_cast<const TviewerChartAGRessource&>(
        *ag10.views.Bars(TviewerViewFamily::vvfResourceChart)[0]);
    // The bar's own line M1 is left out. B1-10 shares that line but is alone in its order, so it
    // relates to nothing; sharing a machine is not enough.
    EXPECT_EQ(bar.RelatedLines(), QList<TviewerChartLine*>({chart.lines[1], chart.lines[2]}));
    const auto& alone = static_cast<const TviewerChartAGRessource&>(
        *single.views.Bars(TviewerViewFamily::vvfResourceChart)[0]);
    EXPECT_TRUE(alone.RelatedLines().isEmpty());
}

TEST(ResourceChartLinks, FreedChartLeavesNoReferencesBehind) {
    PlanFixture plan;
    TviewerDataRessource& machine = ShownResource(plan, "M1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {&machine});
    {
        // The inner block ends the chart's life while the plan lives on, so the checks after it
        // see only what the destructor left in the data.
        TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                    nullptr, 100);
        chart.CreateLines();
        EXPECT_EQ(machine.RessourceInRessChart(),
                  static_cast<TviewerChartLineRessource*>(chart.lines[0]));
        EXPECT_EQ(ag.views.Bars(TviewerViewFamily::vvfResourceChart).size(), 1);
    }
    EXPECT_EQ(machine.RessourceInRessChart(), nullptr);
    EXPECT_TRUE(ag.views.IsEmpty());
}

TEST(ResourceChartLinks, ResourceChangeMovesTheBarToTheNewLine) {
    PlanFixture plan;
    TviewerDataRessource& m1 = ShownResource(plan, "M1");
    TviewerDataRessource& m2 = ShownResource(plan, "M2");
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {&m1});
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);
    chart.CreateLines();
    // Selects the bar before the move, because the selection holds plain pointers: it has to end
    // up with the bar on the new line, not with one that no longer belongs to any line.
    chart.selectedAGList = {chart.lines[0]->AGs[0]};

    // Only the operation is told of the change; the chart has to follow through the bars
    // registered in it.
    ag.ChangeResource(&m1, &m2, {.settings = *Config});

    EXPECT_TRUE(chart.lines[0]->AGs.IsEmpty());
    ASSERT_EQ(chart.lines[1]->AGs.Count(), 1);
    TviewerChartAG* bar = chart.lines[1]->AGs[0];
    EXPECT_EQ(ag.views.Bars(TviewerViewFamily::vvfResourceChart),
              QList<TviewerChartAGLink*>({bar}));
    EXPECT_EQ(chart.selectedAGList, QList<TviewerChartAG*>({bar}));
}

// An order created after the lines were made: its operations get bars on the lines of their
// machines, registered in the operations and laid into the lanes beside the bars there; a
// machine without a line only computes its lanes.
TEST(ResourceChartLinks, NewOperationsJoinTheLinesOfTheirMachines) {
    PlanFixture plan;
    TviewerDataRessource& m1 = ShownResource(plan, "M1");
    TviewerDataRessource& m2 = ShownResource(plan, "M2");
    TviewerDataRessource& hidden = ShownResource(plan, "M9", 0);
    for (TviewerDataRessource* machine : {&m1, &m2, &hidden}) {
        // Shifts run around the clock on every day of the week, so four hours of work take four
        // hours of calendar time: the first operation lies from 8 to 12, the later ones from 10 to
        // 14.
        TviewerDataPeriode& shifts = plan.build.ShiftPlan("24h", Day0 - 7, Day0 + 70, machine);
        for (int day = 0; day < 7; ++day)
            plan.build.Shift(shifts, day, day + 1);
    }
    TviewerDataAG& running = plan.build.Operation("A1-10", plan.build.Order("A1"), {&m1});
    running.t_e = 4 * Hour;
    Lay(running, Day0 + 8 * Hour);
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 240);
    chart.CreateLines();
    ASSERT_EQ(LineKeys(chart), QStringList({"M1", "M2"}));

    TviewerDataAuftrag& order = plan.build.Order("B1");
    TviewerDataAG& beside = plan.build.Operation("B1-10", order, {&m1, &m2});
    TviewerDataAG& unseen = plan.build.Operation("B1-20", order, {&hidden});
    for (TviewerDataAG* ag : {&beside, &unseen}) {
        ag->t_e = 4 * Hour;
        ag->color = clTeal;
        Lay(*ag, Day0 + 10 * Hour);
    }

    chart.AddAGsFromList({&beside, &unseen});

    ASSERT_EQ(chart.lines[0]->AGs.Count(), 2);
    ASSERT_EQ(chart.lines[1]->AGs.Count(), 1);
    const QList<TviewerChartAGLink*> bars = beside.views.Bars(TviewerViewFamily::vvfResourceChart);
    ASSERT_EQ(bars.size(), 2);
    for (TviewerChartAGLink* link : bars)
        EXPECT_EQ(static_cast<TviewerChartAG*>(link)->useColor, clTeal);
    EXPECT_EQ(chart.lines[0]->maxLines, 2) << "the new bar overlaps the running one";
    // Compared as a set, because only separate lanes matter, not which of the two bars gets the
    // upper one.
    QSet<int> lanes;
    for (const TviewerChartAG* bar : chart.lines[0]->AGs)
        lanes << bar->DisplayLineNr;
    EXPECT_EQ(lanes, QSet<int>({1, 2}));
    EXPECT_TRUE(unseen.views.IsEmpty());
    EXPECT_EQ(hidden.maxParallels, 1);
}

TEST(ResourceChartLinks, DraggedBarMovesItsOperationAndKeepsItsLine) {
    PlanFixture plan;
    TviewerDataRessource& machine = ShownResource(plan, "M1");
    TviewerDataPeriode& shifts = plan.build.ShiftPlan("24h", Day0 - 7, Day0 + 70, &machine);
    for (int day = 0; day < 7; ++day)
        plan.build.Shift(shifts, day, day + 1);
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {&machine});
    ag.t_e = 4 * Hour;
    Lay(ag, Day0 + 8 * Hour);
    // Sets the chart's time range by hand; the start is the date at x 0, from which bar positions
    // are counted.
    plan.data.minAGStart = Day0;
    plan.data.maxAGEnd = Day0 + 10;
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 240); // ten pixels an hour
    chart.CreateLines();
    auto& bar = static_cast<TviewerChartAGRessource&>(*chart.lines[0]->AGs[0]);

    // At ten pixels an hour, 30 pixels are three hours, which moves the start from 8 to 11
    // o'clock.
    bar.MoveAG(30, false, plan.settings.config);

    EXPECT_NEAR(ag.StartIst, Day0 + 11 * Hour, 1e-6);
    ASSERT_EQ(chart.lines[0]->AGs.Count(), 1);
    // The very same bar object must still be registered. Staying on its machine, it is moved and
    // not replaced, so references to it remain valid.
    EXPECT_EQ(ag.views.Bars(TviewerViewFamily::vvfResourceChart),
              QList<TviewerChartAGLink*>({&bar}));
}

TEST(ResourceChartLinks, ConnectionLinesJoinSuccessorsOfOtherOrdersOnRequest) {
    PlanFixture plan;
    TviewerDataRessource& m1 = ShownResource(plan, "M1");
    TviewerDataRessource& m2 = ShownResource(plan, "M2");
    for (TviewerDataRessource* machine : {&m1, &m2}) {
        TviewerDataPeriode& shifts =
            plan.build.ShiftPlan(machine->originalID, Day0 - 7, Day0 + 70, machine);
        for (int day = 0; day < 7; ++day)
            plan.build.Shift(shifts, day, day + 1);
    }
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& first = plan.build.Operation("A1-10", order, {&m1});
    TviewerDataAG& second = plan.build.Operation("A1-20", order, {&m2});
    plan.build.Chain(first, second);
    for (TviewerDataAG* ag : {&first, &second})
        ag->t_e = 2 * Hour;
    Lay(first, Day0 + 2 * Hour);
    Lay(second, Day0 + 10 * Hour);
    plan.data.minAGStart = Day0;
    plan.data.maxAGEnd = Day0 + 2;
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 240);
    chart.CreateLines();
    chart.DrawChart();
    // Counts pixels of the connection colour in the gap between the bars. At ten pixels an hour
    // the first bar ends at x 40 and the second starts at 100, so columns 45 to 94 touch neither.
    const auto connectPixels = [&](bool diffOrdersOnly) {
        chart.DrawConnectLines(diffOrdersOnly);
        const QColor connect = ToQColor(plan.settings.config.AGConnectColor);
        int count = 0;
        for (int x = 45; x < 95; ++x) // between the bars' ends, 20 to 100
            for (int y = 0; y < chart.totalHeight; ++y)
                count += chart.calcWithSecondLayer->pixelColor(x, y) == connect ? 1 : 0;
        return count;
    };

    EXPECT_GT(connectPixels(false), 0);
    // The second call must also clear what the first one drew, or its lines would still be counted
    // here.
    EXPECT_EQ(connectPixels(true), 0); // both of one order
}

TEST(ResourceChartLinks, InactiveExceptionFoundByPosition) {
    PlanFixture plan;
    TviewerDataRessource& machine = ShownResource(plan, "M1");
    plan.data.minAGStart = Day0;
    TviewerDataZuAbschlag& off = plan.build.Exception(Day0 + 1, Day0 + 2, false, &machine);
    plan.build.Exception(Day0 + 3, Day0 + 4, true, &machine);
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 100);
    chart.CreateLines();
    const auto& line = static_cast<const TviewerChartLineRessource&>(*chart.lines[0]);
    // Positions are derived from dates through the chart itself, so the checks hold at any scale.
    // Half days fall well inside a span: 1.5 lies in the inactive exception, 0.5 before it, 2.5
    // between the two and 3.5 in the active one.
    const auto x = [&](double day) { return chart.DateTimeToX(Day0 + day); };

    EXPECT_EQ(line.GetAbschlagByPos(x(1.5)), &off);
    EXPECT_EQ(line.GetAbschlagByPos(x(0.5)), nullptr);
    EXPECT_EQ(line.GetAbschlagByPos(x(2.5)), nullptr);
    EXPECT_EQ(line.GetAbschlagByPos(x(3.5)), nullptr); // active
}

} // namespace
