// The capacity-analysis chart: the loads its columns show per hour, day, week and month on a
// calendar with a holiday and an extra shift, the tab's period axis, the colour rule, the time
// mode of the divided view, hits on folded and expanded lines, and who owns the results.

#include "data/calendar/dataCalendar.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "support/calendarWeek.h"
#include "support/planBuilder.h"
#include "support/views/recordingPaintDevice.h"
#include "views/capacity/chartAnalyse.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace capacity_chart_test {

using enum TviewerAnalyseTimemode;

// M1 works 06:00-14:00 Monday to Friday from 1 January 2024; Wednesday 10 January is a holiday,
// Saturday 13 January an extra shift 06:00-10:00. In the week of Monday 8 January it works
// 6 hours on Monday, 8 on Tuesday, 4 on Thursday and 2 on Saturday.
struct CapacityPlan {
    PlanFixture plan;
    TviewerDataRessource* m1 = nullptr;

    CapacityPlan() {
        m1 = &plan.build.Resource("M1");
        m1->DisplayLine = 1;
        // This Monday is one week before day 0 of At, which is 8 January. The week before the work
        // therefore has shifts but no load, which the week case expects as a first column of 0.
        const TDateTime firstMonday = EncodeDate(2024, 1, 1);
        TviewerDataPeriode& shifts =
            plan.build.ShiftPlan("M1-Plan", firstMonday, EncodeDate(2024, 3, 31), m1, 7);
        // Shift times are offsets in days from the plan's first Monday, so 0 to 4 are Monday to
        // Friday and the weekend gets no shift.
        for (int day = 0; day < 5; ++day)
            plan.build.Shift(shifts, day + Hours(6), day + Hours(14));
        // The flag tells the two kinds of exception apart: false takes the whole Wednesday out,
        // from midnight to midnight, while true adds working time on a Saturday that has no shift.
        plan.build.Exception(At(2, 0), At(3, 0), false, m1);
        plan.build.Exception(At(5, 6), At(5, 10), true, m1);
        Work("A1", 0, 6);
        Work("A2", 1, 8);
        Work("A3", 3, 4);
        Work("A4", 5, 2);
        // Work does not sort, so the order is set once here. A test that adds more work afterwards
        // has to sort again.
        m1->SortAGsByStart();
        // Nothing is scheduled here, so the plan's limits are set by hand: the start of A1 on
        // Monday 06:00 and the end of A4, two hours after 06:00 on Saturday. The divided view's
        // six columns depend on them.
        plan.data.minAGStart = At(0, 6);
        plan.data.maxAGEnd = At(5, 8);
    }
    // Each call makes an order of its own with one operation starting at 06:00, when the fixture's
    // shifts begin. Its hours lie wholly in working time as long as they do not exceed that day's
    // shift. Durations are fractions of a day, so 6 hours are 0.25.
    void Work(const QString& key, int day, double hours) {
        TviewerDataAG& ag = plan.build.Operation(key + "-10", plan.build.Order(key), {m1});
        ag.t_e = Hours(hours);
        Lay(ag, At(day, 6));
    }
};

// Reads the first line, so the caller must have made sure that there is one. If the line has fewer
// columns than asked for, the list comes out shorter and the comparison fails.
QList<int> ColumnLoads(const TviewerChartAnalyse& chart, int count) {
    QList<int> loads;
    const auto& line = static_cast<const TviewerChartLineAnalyse&>(*chart.lines[0]);
    // Rounds to hundredths first and then cuts to whole percent by integer division: 55.556
    // becomes 5556 and then 55, while 99.99999 becomes 10000 and then 100, so a tiny
    // floating-point error does not turn 100 into 99.
    for (int k = 0; k < count && k < line.ColumnCount(); ++k)
        loads << qRound(line.Column(k).heightPercent * 100) / 100;
    return loads;
}

// One row of the load table: the mode and period to analyse and the loads expected. The length of
// the percent list also decides how many columns are read, so columns beyond it are not compared.
struct LoadCase {
    const char* name;
    TviewerAnalyseTimemode mode;
    TDateTime from;
    TDateTime till;
    QList<int> percent; // whole percent of the first columns
};

// Needs no members of its own, since the test builds its plan afresh for each row.
class CapacityLoads : public ::testing::TestWithParam<LoadCase> {};

TEST_P(CapacityLoads, ColumnsShowTheLoadAgainstTheAvailableTime) {
    CapacityPlan capacity;
    // The list keeps the results that the columns refer to without owning them. Being declared
    // before the chart, it is destroyed after it.
    TviewerAnalyseAllResourcesList analysis(capacity.plan.data);
    analysis.RunTimeAnalysisAllResources(GetParam().from, GetParam().till, GetParam().mode, false);
    TviewerChartAnalyse chart(capacity.plan.data,
                              TviewerChartStyle::FromConfig(capacity.plan.settings.config), nullptr,
                              30.0 / 7);
    chart.SetAnalysis(&analysis);

    chart.CreateLines();

    ASSERT_EQ(chart.lines.Count(), 1);
    // The test never sets the mode on the chart, so this shows that it is taken over from the
    // analysis.
    EXPECT_EQ(chart.analyseTimemode, GetParam().mode);
    EXPECT_EQ(ColumnLoads(chart, GetParam().percent.size()), GetParam().percent);
    const auto& line = static_cast<const TviewerChartLineAnalyse&>(*chart.lines[0]);
    EXPECT_FALSE(line.Column(0).ownsAnalyse());
    const int pitch = chart.Axis().Pitch();
    // The width leaves room for two pitches beyond the columns: seven columns take nine.
    EXPECT_EQ(chart.totalWidth, pitch * (line.ColumnCount() + 2));
}

// By hand: a day has 8 hours, the holiday none, the Saturday 4. Monday 6/8 = 75 %, Tuesday
// 8/8, Wednesday nothing available, Thursday 4/8, Friday nothing done, Saturday 2/4. The week:
// 20 of 8 + 8 + 0 + 8 + 8 + 4 = 36 hours, 55.6 %. January: 23 weekdays less the holiday plus
// the Saturday, 180 hours, of which 20 worked: 11.1 %. Hours of Monday: 06-07 to 11-12 full,
// 12-13 empty.
INSTANTIATE_TEST_SUITE_P(
    , CapacityLoads,
    ::testing::Values(
        LoadCase{"hour", atmHour, At(0, 6), At(0, 13), {100, 100, 100, 100, 100, 100, 0}},
        LoadCase{"day", atmDay, At(0, 0), At(6, 0), {75, 100, 0, 50, 0, 50, 0}},
        LoadCase{"week", atmWeek, At(-7, 0), At(13, 0), {0, 55, 0}},
        LoadCase{"month", atmMonth, At(0, 0), At(30, 0), {11, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Axis --------------------------------------------------------------------------------------

TEST(CapacityAxis, PeriodsMapToTheirColumnsAndBack) {
    TestSettings settings;
    const TDateTime january = EncodeDate(2024, 1, 1);
    const struct {
        TviewerAnalyseTimemode mode;
        TDateTime t;
        int x;
    } table[] = {
        {atmMonth, EncodeDate(2024, 3, 1), 15 + 2 * 30},         // the first instant of March
        {atmMonth, EncodeDate(2024, 2, 15) + 0.5, 15 + 30 + 15}, // 14.5 of 29 days
        {atmWeek, january + 7 + 3.5, 15 + 30 + 15},              // Thursday noon: half a week
        {atmDay, january + 2.25, 15 + 2 * 30 + 8},               // 06:00: a quarter of a day
        {atmHour, january + Hours(3.5), 15 + 3 * 30 + 15},       // whole hours and the minutes
        {atmHour, january - 1, 15},                              // before the start
    };
    // The axis begins at x 15 and gives each period 30 pixels, so a time lands at 15 plus 30 per
    // whole period plus its share of the current one. A quarter of a day is 7.5 pixels and is
    // expected as 8; a time before the start is held at 15.
    for (const auto& row : table) {
        const TviewerAnalyseAxis axis{row.mode, january, january + 365, 15, 15};
        EXPECT_EQ(axis.DateTimeToX(row.t), row.x) << int(row.mode) << " " << row.t;
    }
    // The way back: the left edge of a column gives the first instant of its period, and an x left
    // of the axis gives its start instead of an earlier time. The tolerance of 1e-9 days is less
    // than a tenth of a millisecond.
    const TviewerAnalyseAxis months{atmMonth, january, january + 365, 15, 15};
    EXPECT_EQ(months.XToDateTime(15 + 2 * 30), EncodeDate(2024, 3, 1));
    const TviewerAnalyseAxis hours{atmHour, january, january + 365, 15, 15};
    EXPECT_NEAR(hours.XToDateTime(15 + 3 * 30 + 15), january + Hours(3.5), 1e-9);
    EXPECT_EQ(hours.XToDateTime(10), january);
}

TEST(CapacityAxis, ZoomChoosesTheDividedViewsPeriods) {
    // The rows stand on both sides of each change of mode, at 6 and 7, 13 and 14, 15 and 16, so
    // moving a threshold by one step fails.
    const QList<std::pair<int, TviewerAnalyseTimemode>> table{
        {0, atmHour},  {6, atmHour},  {7, atmDay},    {13, atmDay},
        {14, atmWeek}, {15, atmWeek}, {16, atmMonth}, {20, atmMonth}};
    for (const auto& [zoom, mode] : table)
        EXPECT_EQ(TimemodeForZoom(zoom), mode) << zoom;
}

// --- Colours -----------------------------------------------------------------------------------

TEST(CapacityColour, FollowsMaximumLimitsWeekendsAndVolume) {
    TestSettings settings;
    const TConfig& c = settings.config;
    const TDateTime saturday = At(5, 0);
    const TDateTime monday = At(0, 0);
    // Must differ from the weekend colour, or the weekend rows and the plain rows could not be
    // told apart.
    const TColor background = 0x123456;
    // The rows also fix the precedence. The uniform colour beats the maximum, and the maximum
    // beats the limits. A load exactly on a limit still has the colour below that limit, except
    // that 30 no longer counts as low. With volume limits 105 is not yet above the second limit,
    // but 111 is. Columns without a load show the background, or the weekend colour on a Saturday
    // or an inactive day; a week that merely contains a weekend keeps the background.
    const struct {
        const char* name;
        TviewerColumnLoad load;
        TColor expected;
    } table[] = {
        {"uniform",
         {.heightPercent = 250, .overMaximum = true, .expandedUniform = true},
         c.analyseUniformColumnColor},
        {"maximum", {.heightPercent = 200, .overMaximum = true}, c.analyseMaxColor},
        {"above 2", {.heightPercent = 100.002}, c.analyseLimit2Color},
        {"at 2", {.heightPercent = 100}, c.analyseLimit1Color},
        {"at 1", {.heightPercent = 80}, c.analyseLimitBeforeColor},
        {"low", {.heightPercent = 29.99}, c.analyseLimitLowColor},
        {"at low", {.heightPercent = 30}, c.analyseLimitBeforeColor},
        {"volume at 2", {.heightPercent = 105, .volumeLimits = true}, c.analyseLimit1Color},
        {"volume above", {.heightPercent = 111, .volumeLimits = true}, c.analyseLimit2Color},
        {"saturday",
         {.from = saturday, .till = saturday + 1 - OneMillisecond, .lineBackground = background},
         c.WeekendColor},
        {"holiday",
         {.from = monday, .till = monday + 1, .inactiveStart = true, .lineBackground = background},
         c.WeekendColor},
        {"monday", {.from = monday, .till = monday + 1, .lineBackground = background}, background},
        {"week", {.from = monday, .till = monday + 7, .lineBackground = background}, background},
    };
    for (const auto& row : table)
        EXPECT_EQ(AnalyseColumnColor(TviewerChartStyle::FromConfig(c), row.load), row.expected)
            << row.name;
}

// Paints the whole page anew on each call and returns only what went to the chart side; the title
// side needs a device too, but its calls are dropped. Painting can also make columns, which the
// divided-view test uses.
std::vector<PaintCall> PaintedCalls(TviewerChart& chart, PaintCall::Kind kind) {
    RecordingPaintDevice chartDevice;
    RecordingPaintDevice infoDevice;
    {
        // The inner block ends both painters before the recorded calls are read and before their
        // devices are destroyed.
        QPainter chartPainter(&chartDevice);
        QPainter infoPainter(&infoDevice);
        TviewerPagePainters page{chartPainter, infoPainter};
        chart.PaintPage(page);
    }
    return chartDevice.Calls(kind);
}

TEST(CapacityChart, AnOverloadIsDrawnAtTheMaximumInItsColourAndLabelledWithItsLoad) {
    CapacityPlan capacity;
    // Set before the chart takes its style from the configuration. Monday's 75 percent is then
    // above the maximum of 50.
    capacity.plan.settings.config.analyseColumnMaxHeight = 50;
    TviewerAnalyseAllResourcesList analysis(capacity.plan.data);
    analysis.RunTimeAnalysisAllResources(At(0, 0), At(1, 0), atmDay, false);
    TviewerChartAnalyse chart(capacity.plan.data,
                              TviewerChartStyle::FromConfig(capacity.plan.settings.config), nullptr,
                              30.0 / 7);
    chart.SetAnalysis(&analysis);
    chart.CreateLines();
    chart.ExpandLine(0, false, TviewerExpandStatus::vesExpanded);
    const auto& line = static_cast<const TviewerChartLineAnalyse&>(*chart.lines[0]);
    const TviewerChartColumn& monday = line.Column(0);

    // The cut value gives the height drawn and the uncut one is kept for the label, so a reader
    // still sees the real load.
    EXPECT_EQ(monday.heightPercent, 50);
    EXPECT_NEAR(monday.heightPercentUncut, 75, 1e-6);
    EXPECT_EQ(line.ColumnColor(monday), capacity.plan.settings.config.analyseMaxColor);
    bool column = false;
    // Other rectangles are painted too, so one match is enough. An expanded column stands on the
    // line's bottom at one pixel per percent, which puts its top 50 pixels above it.
    for (const PaintCall& call : PaintedCalls(chart, PaintCall::Kind::Rect))
        column =
            column || (call.brush == ToQColor(capacity.plan.settings.config.analyseMaxColor) &&
                       call.rect.left() == monday.startX && call.rect.top() == line.Bottom() - 50);
    EXPECT_TRUE(column);
    bool label = false;
    for (const PaintCall& call : PaintedCalls(chart, PaintCall::Kind::Text))
        label = label || call.text == "75";
    EXPECT_TRUE(label);
}

TEST(CapacityChart, ColumnsAreHitOnTheirBandWhenFoldedAndBelowTheirTopWhenExpanded) {
    CapacityPlan capacity;
    TviewerAnalyseAllResourcesList analysis(capacity.plan.data);
    analysis.RunTimeAnalysisAllResources(At(0, 0), At(3, 0), atmDay, false);
    TviewerChartAnalyse chart(capacity.plan.data,
                              TviewerChartStyle::FromConfig(capacity.plan.settings.config), nullptr,
                              30.0 / 7);
    chart.SetAnalysis(&analysis);
    chart.CreateLines();
    auto& line = static_cast<TviewerChartLineAnalyse&>(*chart.lines[0]);
    // This reference is used again after the line is expanded, so the test relies on expanding to
    // keep the columns already made.
    const TviewerChartColumn& tuesday = line.Column(1);
    const int middle = line.StartY + chart.defaultLineHeight / 2;

    ASSERT_FALSE(line.expanded);
    EXPECT_EQ(line.GetColumnIndexByPos(tuesday.startX + 1, middle), 1);
    EXPECT_EQ(line.GetColumnIndexByPos(tuesday.stopX + 5, middle), 1); // the band has no gap
    // The band does not fill the line's height: its top edge already misses, as does an x left of
    // the first column.
    EXPECT_EQ(line.GetColumnIndexByPos(tuesday.startX + 1, line.StartY), -1);
    EXPECT_EQ(line.GetColumnIndexByPos(5, middle), -1);

    chart.ExpandLine(0, false, TviewerExpandStatus::vesExpanded);
    EXPECT_EQ(line.Height, chart.expandedLineHeight);
    // Now the height counts as well. With y growing downwards, one pixel below the column's top
    // hits and one above misses, and the gap between two columns, still a hit when folded, belongs
    // to neither.
    EXPECT_EQ(line.GetColumnIndexByPos(tuesday.startX + 1, line.ColumnTop(tuesday) + 1), 1);
    EXPECT_EQ(line.GetColumnIndexByPos(tuesday.startX + 1, line.ColumnTop(tuesday) - 1), -1);
    EXPECT_EQ(line.GetColumnIndexByPos(tuesday.stopX + 5, line.Bottom() - 1), -1);
}

// Over 84 days (8 January to 31 March) a line makes only the columns of the four days with work
// until a page asks for more: the highest column is among them. The workload-and-time mode
// measures the available time of every day when the line is first expanded, without making
// their columns. A second operation beside A2 loads Tuesday with 12 of 8 hours: at 7 pixels an
// hour (days) 84 pixels, above the 56 of a full day; an extra shift until 20:00 on Friday, a day
// without work, gives 14 hours and 98 pixels.
TEST(CapacityChart, ALineMakesTheColumnsOfDaysWithWorkAndMeasuresTheOthersWhenExpanded) {
    for (const auto& [fridayShift, highest] : {std::pair{false, 84}, std::pair{true, 98}}) {
        SCOPED_TRACE(fridayShift);
        CapacityPlan capacity;
        capacity.Work("A5", 1, 4);
        // A5 starts on Tuesday but was added after the Saturday operation, so the order by start
        // has to be restored before the analysis runs.
        capacity.m1->SortAGsByStart();
        if (fridayShift)
            capacity.plan.build.Exception(At(4, 6), At(4, 20), true, capacity.m1);
        TviewerAnalyseAllResourcesList analysis(capacity.plan.data);
        analysis.RunTimeAnalysisAllResources(At(0, 0), EncodeDate(2024, 3, 31), atmDay, false);
        TviewerChartAnalyse chart(capacity.plan.data,
                                  TviewerChartStyle::FromConfig(capacity.plan.settings.config),
                                  nullptr, 30.0 / 7);
        chart.SetAnalysis(&analysis);
        chart.expandedMode = TviewerAnalyseExpandedMode::vamWorkloadAndTime;

        chart.CreateLines();

        auto& line = static_cast<TviewerChartLineAnalyse&>(*chart.lines[0]);
        EXPECT_EQ(line.ColumnCount(), 84);
        // Five operations make four columns, because A2 and A5 share Tuesday.
        EXPECT_EQ(line.MadeColumnCount(), 4);
        // Tuesday's 12 hours against 8 available are 150 percent. The extra shift on Friday
        // changes nothing here, as that day has no load.
        EXPECT_NEAR(line.maxHeightPercent, 150, 1e-6);
        EXPECT_FALSE(line.timeHeightsMeasured);
        chart.ExpandLine(0, false, TviewerExpandStatus::vesExpanded);
        // In the second round the highest value comes from Friday, which has no column, so it can
        // only stem from the measured times.
        EXPECT_EQ(line.maxHeightTimeAndPercent, highest);
        // The line grows with its highest column: 84 pixels give a height of 94 plus the text
        // height.
        EXPECT_EQ(line.Height, highest + 10 + chart.percentTextHeight);
        EXPECT_EQ(line.MadeColumnCount(), 4);
    }
}

TEST(CapacityChart, TheDividedViewComputesAColumnOnItsFirstPageAndOwnsIt) {
    CapacityPlan capacity;
    TviewerDataAG* picked = capacity.m1->AGs().first();
    TviewerChartAnalyse chart(capacity.plan.data,
                              TviewerChartStyle::FromConfig(capacity.plan.settings.config), nullptr,
                              240, true);
    // Has to be set before the lines are made, since here the mode follows from the zoom instead
    // of an analysis: 7 to 13 mean days.
    chart.currZoom = 10; // days

    chart.CreateLines(picked);

    ASSERT_EQ(chart.lines.Count(), 1);
    auto& line = static_cast<TviewerChartLineAnalyse&>(*chart.lines[0]);
    EXPECT_EQ(chart.analyseTimemode, atmDay);
    ASSERT_EQ(line.ColumnCount(), 6); // Monday to Saturday
    EXPECT_EQ(line.MadeColumnCount(), 0);

    // Called only for its effect; the recorded calls are not needed. Painting is what makes the
    // visible columns.
    PaintedCalls(chart, PaintCall::Kind::Rect);

    ASSERT_GT(line.MadeColumnCount(), 0);
    const TviewerChartColumn& monday = line.Column(0);
    EXPECT_EQ(monday.startX, chart.DateTimeToX(At(0, 0)));
    // No analysis was handed to this chart, so the column has computed its own result and must
    // release it itself.
    ASSERT_TRUE(monday.ownsAnalyse());
    EXPECT_NEAR(monday.heightPercent, 75, 1e-6);
    // Drops the columns along with their results, so the reference to Monday's column must not be
    // read after this.
    chart.ResetAllOwnedOrigAnalyse();
    EXPECT_EQ(line.MadeColumnCount(), 0);
}

// Both charts make a line for the same resource and each must find its own through LineOf. The
// analysis goes first and stays alive, so a line it left in the other chart's place would show up
// here.
TEST(CapacityChart, AnalysisLinesLeaveTheResourceChartItsOwnLine) {
    for (const bool divided : {false, true}) {
        SCOPED_TRACE(divided ? "divided" : "tab");
        CapacityPlan capacity;
        TviewerAnalyseAllResourcesList loads(capacity.plan.data);
        loads.RunTimeAnalysisAllResources(At(0, 0), At(7, 0), atmDay, false);
        TviewerChartAnalyse analysis(capacity.plan.data,
                                     TviewerChartStyle::FromConfig(capacity.plan.settings.config),
                                     nullptr, 240, divided);
        analysis.SetAnalysis(&loads);
        if (divided)
            analysis.CreateLines(capacity.m1->AGs().first());
        else
            analysis.CreateLines();
        ASSERT_EQ(analysis.lines.Count(), 1); // the analysis joined the resource first
        TviewerChartRessource resources(
            capacity.plan.data, TviewerChartStyle::FromConfig(capacity.plan.settings.config),
            nullptr, 240);
        resources.CreateLines();

        ASSERT_EQ(resources.lines.Count(), 1);
        EXPECT_EQ(resources.LineOf(*capacity.m1), resources.lines[0]);
        EXPECT_EQ(analysis.LineOf(*capacity.m1), analysis.lines[0]);
    }
}

} // namespace capacity_chart_test
