// The view frame's controller without a display: pages and scroll ranges, the position reset,
// selection, Ctrl multi-selection, drags through the data model, the set-end mode, the wheel
// and the zoom by calendar segment, driven by scripted mouse events on a small chart.

#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "support/backToBackArrange.h"
#include "support/fixedClock.h"
#include "support/manualTimers.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/scriptedDialogs.h"
#include "support/views/testChart.h"
#include "views/chart/chart.h"
#include "views/mainWindowLink.h"
#include "views/resource/chartRessource.h"
#include "views/viewController.h"

#include <QCoreApplication>
#include <cstddef>
#include <gtest/gtest.h>
#include <new>

namespace {

TEST(FramePaging, PagesOverlapByOneViewAndAViewAsLargeAsThePageStillAdvances) {
    // Page 2000, view 500: a step of 1500.
    EXPECT_EQ(PageIndexFor(1000, 500, 0, 2000), std::nullopt); // within: copy only
    EXPECT_EQ(PageIndexFor(1500, 500, 0, 2000), std::nullopt);
    EXPECT_EQ(PageIndexFor(1501, 500, 0, 2000), 1);
    EXPECT_EQ(PageIndexFor(3100, 500, 1500, 2000), 2);
    EXPECT_EQ(PageIndexFor(100, 500, 1500, 2000), 0); // back up
    // A view of 2500 on a page setting of 2000 gets pages of 5000.
    EXPECT_EQ(FramePageLength(2000, 2500), 5000);
    EXPECT_EQ(FramePageLength(2000, 400), 2000);
    // Bitmaps not yet as large as the view: the step stays positive.
    EXPECT_EQ(PageStep(2000, 2000), 1);
    EXPECT_EQ(PageIndexFor(10, 2000, 0, 1500), 10);
}

TEST(FrameRules, ZoomIndexByLevelWithTheDecadeClamped) {
    using enum TviewerCalendarLevel;
    const std::pair<TviewerCalendarLevel, int> cases[] = {
        {vclDecade, 16}, {vclYear, 16}, {vclMonth, 12},     {vclWeek, 9},
        {vclDay, 5},     {vclHour, 1},  {vclTenMinutes, 0}, {vclMinute, 0}};
    for (const auto& [level, index] : cases)
        EXPECT_EQ(ZoomIndexForLevel(level), index) << int(level);
}

TEST(FrameRules, GoToTimeAlignsAndStaysInRange) {
    using enum TviewerTimeAlign;
    EXPECT_EQ(ScrollPositionForX(1000, vtaLeft, 400, 5000), 990);
    EXPECT_EQ(ScrollPositionForX(1000, vtaRight, 400, 5000), 610);
    EXPECT_EQ(ScrollPositionForX(1000, vtaCentre, 400, 5000), 800);
    EXPECT_EQ(ScrollPositionForX(5, vtaLeft, 400, 5000), 0);
    EXPECT_EQ(ScrollPositionForX(9000, vtaLeft, 400, 5000), 5000);
}

TEST(FrameRules, TheColumnUnderXFollowsWidthsAndSpacing) {
    const QList<int> widths{50, 30, 40};
    // Columns [10, 60], [65, 95], [100, 140].
    const std::pair<int, int> cases[] = {{9, -1}, {10, 0}, {60, 0},  {62, -1},
                                         {65, 1}, {95, 1}, {140, 2}, {141, -1}};
    for (const auto& [x, index] : cases)
        EXPECT_EQ(GetTitleColumnIndex(widths, x, 10, 5), index) << x;
}

TEST(FrameInformation, QuantitiesAndDurationsCarryTheirUnits) {
    using enum TviewerExportPropertyAG;
    PlanFixture plan;
    TviewerDataArtikel& article = plan.build.Item("ART");
    article.Einheit = QStringLiteral("kg");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    order.Artikel = &article;
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {&plan.build.Resource("M1")});
    ag.menge = 12;
    ag.offeneMenge = 5;
    ag.TransportLiegezeit = 0.25;
    ag.SetSeldom(&TviewerDataAGSeldom::Pufferzeit, 0.25); // past the durations that carry a unit
    // (property, suffix; nullopt: the text stays as it is)
    const std::pair<TviewerExportPropertyAG, std::optional<QString>> cases[] = {
        {vepAGamount, QStringLiteral(" kg")},
        {vepAGremainAmount, QStringLiteral(" kg")},
        {vepAGliegezeit, " " + DurationUnitCaption(TviewerExportDurationMode::vedmHour)},
        {vepAGnettoWaiting, std::nullopt}, // empty without a start of waiting
        {vepAGbufferTime, std::nullopt},
        {vepAGname, std::nullopt}};
    TviewerAllocTableInfoList& items = *plan.settings.config.infoInfos;
    items.Clear();
    for (const auto& [property, suffix] : cases) {
        auto item = std::make_unique<TviewerEmbedInfoAG>();
        item->columnProperty = property;
        item->durationMode = TviewerExportDurationMode::vedmHour;
        items.Add(std::move(item));
    }
    plan.settings.config.infoShowUnit = false;
    const QStringList bare =
        InformationTexts(TviewerChartStyle::FromConfig(plan.settings.config), &ag, nullptr);
    plan.settings.config.infoShowUnit = true;
    const QStringList withUnits =
        InformationTexts(TviewerChartStyle::FromConfig(plan.settings.config), &ag, nullptr);
    ASSERT_EQ(withUnits.size(), std::size(cases));
    for (int i = 0; i < withUnits.size(); ++i)
        EXPECT_EQ(withUnits[i], bare[i] + cases[i].second.value_or(QString())) << i;
    EXPECT_TRUE(withUnits[3].isEmpty());

    order.Artikel = nullptr;
    EXPECT_EQ(
        InformationTexts(TviewerChartStyle::FromConfig(plan.settings.config), &ag, nullptr)[0],
        bare[0] + " " + Translate("Stück"));
}

TEST(FrameRules, SortingAColumnTwiceReversesAndAThirdTimeRestores) {
    const int key = int(TviewerExportPropertyResource::vepResName);
    TviewerSortState sort{int(TviewerExportPropertyResource::vepResCapa), -1, false};
    sort = ToggledSort(sort, key, -1);
    EXPECT_EQ(sort, (TviewerSortState{key, -1, false}));
    sort = ToggledSort(sort, key, -1);
    EXPECT_TRUE(sort.reverse);
    sort = ToggledSort(sort, key, -1);
    EXPECT_FALSE(sort.reverse);
    // Another user-defined property is another column.
    const int user = int(TviewerExportPropertyResource::vepResUserDefined);
    sort = ToggledSort(ToggledSort(sort, user, 1), user, 2);
    EXPECT_EQ(sort, (TviewerSortState{user, 2, false}));

    EXPECT_TRUE(IsSortableResourceKey(TviewerExportPropertyResource::vepResGroupID));
    EXPECT_TRUE(IsSortableResourceKey(TviewerExportPropertyResource::vepResOpRatio));
    EXPECT_FALSE(IsSortableResourceKey(TviewerExportPropertyResource::vepResDepName));
    EXPECT_TRUE(IsSortableOrderKey(TviewerExportPropertyOrder::vepOrderMandant));
    EXPECT_FALSE(IsSortableOrderKey(TviewerExportPropertyOrder::vepOrderCustomerPrio));
}

// Records what the controller asks of its frame.
struct RecordingHost : TviewerViewHost {
    void ShowSegmentOverlay(const std::optional<QRect>& area) override { overlay = area; }
    void SetNewZoom(int zoomIndex, TDateTime startTime, bool) override {
        zooms.push_back({zoomIndex, startTime});
    }
    void GoBackZoom(int steps) override { zoomBacks += steps; }
    void ShowInfo(const TviewerChartAG* bar) override {
        shownStarts.push_back(bar && bar->origAG ? bar->origAG->StartIst : 0);
    }

    std::vector<TDateTime> shownStarts; // of the operations the information panel showed
    std::optional<QRect> overlay;
    std::vector<std::pair<int, TDateTime>> zooms;
    int zoomBacks = 0;
};

// One resource line 24 pixels high at 10 pixels per hour from Day0's midnight, with three
// operations: 08-12 and 14-16 on Day0, 08-10 on Day1; a view of 480 x 200 pixels.
class FrameScene : public testing::Test {
protected:
    FrameScene() {
        plan.settings.config.resetMode = TviewerResetMode::vrmResetZero;
        plan.data.minAGStart = Day0;
        Place(ag1, 8, 12);
        Place(ag2, 14, 16);
        Place(ag3, 32, 34);
        for (TviewerDataAG* ag : {&ag1, &ag2, &ag3})
            chart.AddBar(line, *ag);
        line.maxVirtualLines = 1;
        chart.totalWidth = 240 * 30;
        chart.totalHeight = 24;
        Prepare();
        controller.SetChart(&chart);
        controller.SetViewSize({480, 200});
        controller.StartSHow();
    }

    static void Place(TviewerDataAG& ag, double fromHour, double tillHour) {
        ag.StartIst = Day0 + fromHour * Hour;
        ag.resultEndTime = Day0 + tillHour * Hour;
    }
    void Prepare() {
        line.PrepareAGScales();
        line.SortAGsForHitTest();
    }
    // The view point at an hour after Day0's midnight, on the line.
    QPoint At(double hour) const { return {int(hour * 10) - controller.horiz.position, 12}; }
    void Hover(double hour) { controller.MouseMove(At(hour), Qt::NoButton, Qt::NoModifier); }
    void Click(double hour, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Hover(hour);
        controller.MousePress(At(hour), Qt::LeftButton, modifiers);
        controller.MouseRelease(At(hour), Qt::LeftButton, modifiers);
    }
    // Presses at one hour, moves through the others with the button held, releases.
    void Drag(std::initializer_list<double> hours) {
        const double first = *hours.begin();
        Hover(first);
        controller.MousePress(At(first), Qt::LeftButton, Qt::NoModifier);
        QPoint last = At(first);
        for (double hour : hours) {
            last = {int(hour * 10), 12};
            controller.MouseMove(last, Qt::LeftButton, Qt::NoModifier);
        }
        controller.MouseRelease(last, Qt::LeftButton, Qt::NoModifier);
    }
    // Twenty lines below the first, 30 pixels apart, shown scrolled down to 200.
    void ShowTwentyLinesScrolledDown() {
        for (int i = 1; i <= 20; ++i)
            chart.AddLine(30 * i, 24);
        chart.totalHeight = 30 * 21;
        controller.StartSHow();
        controller.SetScrollY(200);
    }

    ManualTimers timers;
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAuftrag& order2 = plan.build.Order("A2");
    TviewerDataAuftrag& order3 = plan.build.Order("A3");
    TviewerDataAG& ag1 = plan.build.Operation("A1-10", order, {&machine});
    TviewerDataAG& ag2 = plan.build.Operation("A2-10", order2, {&machine});
    TviewerDataAG& ag3 = plan.build.Operation("A3-10", order3, {&machine});
    TestChart chart{plan.data, TviewerChartKind::vckResource, nullptr, 240};
    TestChartLine& line = chart.AddLine(0, 24);
    RecordingHost host;
    TviewerViewController controller{host};
};

TEST_F(FrameScene, ScrollingWithinAPageCopiesAndCrossingItRendersTheNext) {
    const int page = chart.calcChart->width();
    ASSERT_GE(page, 960); // at least twice the view
    const int draws = line.draws;
    controller.SetScrollX(page - 480);
    EXPECT_EQ(line.draws, draws);
    EXPECT_EQ(chart.startX, 0);
    EXPECT_EQ(controller.PageOffset(), QPoint(page - 480, 0));
    controller.SetScrollX(page - 479);
    EXPECT_EQ(line.draws, draws + 1);
    EXPECT_EQ(controller.PageCountX, 1);
    EXPECT_EQ(chart.startX, page - 480);
    EXPECT_EQ(controller.PageOffset(), QPoint(1, 0));
}

TEST_F(FrameScene, AViewLargerThanThePageSettingGetsLargerPages) {
    controller.SetViewSize({3000, 2500});
    EXPECT_GE(chart.calcChart->width(), 6000);
    EXPECT_GE(chart.calcChart->height(), 5000);
}

TEST_F(FrameScene, TheResetShowsTodayCentredOrTheResetTimeAtTheLeft) {
    FixedClock clock(Day0 + 3);
    plan.data.maxAGEnd = Day0 + 30; // today lies in the plan's work
    plan.settings.config.resetMode = TviewerResetMode::vrmTodayCenter;
    controller.needResetPosition = true;
    controller.StartSHow();
    EXPECT_EQ(controller.horiz.position, 720 - 240);

    controller.needResetPosition = true;
    controller.resetToTime = Day0 + 2;
    controller.StartSHow();
    EXPECT_EQ(controller.horiz.position, 480 - 10);
    EXPECT_EQ(controller.resetToTime, 0);
    EXPECT_FALSE(controller.needResetPosition);
}

// After a run only the horizontal position follows the plan's new span; expanding every line
// only takes the view back to the top.
TEST_F(FrameScene, AResetOfOneAxisKeepsTheOther) {
    ShowTwentyLinesScrolledDown();
    controller.SetScrollX(1000);

    controller.needResetPositionX = true;
    controller.StartSHow();
    EXPECT_EQ(controller.horiz.position, 0);
    EXPECT_EQ(controller.vert.position, 200);

    controller.SetScrollX(1000);
    controller.needResetPositionY = true;
    controller.StartSHow();
    EXPECT_EQ(controller.horiz.position, 1000);
    EXPECT_EQ(controller.vert.position, 0);
    EXPECT_FALSE(controller.needResetPositionX || controller.needResetPositionY);
}

TEST(ResetTarget, TodayWhileThePlansWorkLastsElseTheDayItsDataWereWritten) {
    const TDateTime written = 45719.25; // 3 March 2025, 06:00
    const TviewerPlanSpan plan{written - 25, written + 40, written};
    using enum TviewerTimeAlign;
    struct Case {
        TviewerResetMode mode;
        TDateTime now;
        TviewerPlanSpan plan;
        TviewerResetTarget target;
    };
    const Case cases[] = {
        {TviewerResetMode::vrmTodayCenter, written + 10, plan, {written + 10, vtaCentre}},
        {TviewerResetMode::vrmTodayLeft, written + 10, plan, {written + 10, vtaLeft}},
        {TviewerResetMode::vrmTodayCenter, written + 600, plan, {45719, vtaLeft}},
        {TviewerResetMode::vrmTodayLeft, written - 90, plan, {45719, vtaLeft}},
        // A time stamp outside the work: the first day of work.
        {TviewerResetMode::vrmTodayCenter,
         written + 600,
         {written + 1, written + 40, written},
         {45720, vtaLeft}},
        {TviewerResetMode::vrmTodayCenter,
         written + 600,
         {written + 1, written + 40, 0},
         {45720, vtaLeft}},
        {TviewerResetMode::vrmTodayCenter, written + 600, {}, {written + 600, vtaCentre}},
        {TviewerResetMode::vrmResetZero, written + 10, plan, {0, vtaLeft}},
    };
    for (const Case& c : cases) {
        const TviewerResetTarget target = ResetTarget(c.mode, c.now, c.plan);
        EXPECT_EQ(target.time, c.target.time) << c.now;
        EXPECT_EQ(target.align, c.target.align) << c.now;
    }
}

// The main window's side of the link: what the status bar would show.
class StatusRecordingWindow : public TviewerMainWindowLink {
public:
    StatusRecordingWindow() : previous_(BindMainWindowLink(this)) {}
    ~StatusRecordingWindow() override { BindMainWindowLink(previous_); }
    void SetStatusTimeText(const QString& text) override { statusTime = text; }

    QString statusTime;

private:
    TviewerMainWindowLink* previous_;
};

TEST_F(FrameScene, HoverFindsTheBarAndTheTime) {
    StatusRecordingWindow window;
    Hover(10);
    EXPECT_EQ(controller.currLineIndex, 0);
    ASSERT_NE(controller.BarUnderMouse(), nullptr);
    EXPECT_EQ(controller.BarUnderMouse()->origAG, &ag1);
    EXPECT_DOUBLE_EQ(controller.currMouseDate, Day0 + 10 * Hour);
    EXPECT_EQ(window.statusTime, FormatDateTime(QStringLiteral("c"), Day0 + 10 * Hour));
    Hover(13);
    EXPECT_EQ(controller.BarUnderMouse(), nullptr);
}

TEST_F(FrameScene, CtrlClicksSelectSeveralBarsAndAPlainClickEndsTheSelection) {
    chart.colorMode = 7;
    Click(10, Qt::ControlModifier);
    Click(15, Qt::ControlModifier);
    Click(33, Qt::ControlModifier);
    EXPECT_TRUE(controller.isMultiSelecting);
    EXPECT_EQ(chart.selectedAGList.size(), 3);
    EXPECT_EQ(chart.colorMode, colorModeClicked);

    // A Ctrl+click on a selected bar that this click did not add deselects it on release.
    Click(15, Qt::ControlModifier);
    EXPECT_EQ(chart.selectedAGList.size(), 2);
    EXPECT_FALSE(chart.selectedAGList.contains(line.AGs[1]));

    // A plain click ends the multi-selection and shows the clicked bar selected until a click
    // beside the bars.
    Click(10);
    EXPECT_FALSE(controller.isMultiSelecting);
    EXPECT_TRUE(chart.selectedAGList.isEmpty());
    EXPECT_EQ(chart.colorMode, colorModeClicked);
    Click(15);
    EXPECT_EQ(chart.colorMode, colorModeClicked);
    Click(13);
    EXPECT_EQ(chart.colorMode, 7);
}

TEST_F(FrameScene, ADragMovesTheOperationOnlyWhileThePointerIsPastItsEdge) {
    // Pressed at 10:00 and dragged right by two hours: the pointer is past the start.
    Drag({10, 12});
    EXPECT_NEAR(ag1.StartIst, Day0 + 10 * Hour, 1e-9);

    // The operation was pushed on after the press, so the pointer is left of its start (or,
    // leftwards, right of its end): the bar does not follow.
    struct Case {
        double pushHours;
        double toHour;
    };
    for (const Case& c : {Case{+5, 16}, Case{-5, 14}}) {
        Place(ag2, 14, 16);
        Prepare();
        Hover(15);
        controller.MousePress(At(15), Qt::LeftButton, Qt::NoModifier);
        Place(ag2, 14 + c.pushHours, 16 + c.pushHours);
        controller.MouseMove(At(c.toHour), Qt::LeftButton, Qt::NoModifier);
        controller.MouseRelease(At(c.toHour), Qt::LeftButton, Qt::NoModifier);
        EXPECT_DOUBLE_EQ(ag2.StartIst, Day0 + (14 + c.pushHours) * Hour) << c.pushHours;
        EXPECT_FALSE(controller.AGwasMoved);
    }
}

// The information panel follows the drag's end: it shows the moved operation's new times at
// once, not only when the mouse rests again, also where the plan laid it away from the pointer.
// It keeps to that operation after a command until the mouse rests again. The status line's
// time follows the pointer through the drag.
TEST_F(FrameScene, ADragEndsWithTheInformationOfTheMovedOperation) {
    StatusRecordingWindow window;
    Drag({8, 10}); // released on the bar's new start
    ASSERT_NEAR(ag1.StartIst, Day0 + 10 * Hour, 1e-9);
    ASSERT_FALSE(host.shownStarts.empty());
    EXPECT_NEAR(host.shownStarts.back(), Day0 + 10 * Hour, 1e-9);

    // Pressed at 09:00 on 08-12, released where the plan does not leave the bar: it is laid at
    // 20-24 before the release, leaving the pointer over nothing or over A2 (14-16).
    for (const double releaseHour : {11.0, 15.0}) {
        Place(ag1, 8, 12);
        Prepare();
        Hover(9);
        controller.MousePress(At(9), Qt::LeftButton, Qt::NoModifier);
        controller.MouseMove(At(releaseHour), Qt::LeftButton, Qt::NoModifier);
        EXPECT_EQ(window.statusTime, FormatDateTime(QStringLiteral("c"), Day0 + releaseHour * Hour))
            << releaseHour;
        Place(ag1, 20, 24);
        Prepare();
        controller.MouseRelease(At(releaseHour), Qt::LeftButton, Qt::NoModifier);
        EXPECT_NEAR(host.shownStarts.back(), Day0 + 20 * Hour, 1e-9) << releaseHour;

        // A right click where the pointer came to rest opens the menu of what lies under it,
        // though the bars were laid anew since the pointer last moved.
        controller.MousePress(At(releaseHour), Qt::RightButton, Qt::NoModifier);
        const TviewerChartAG* menuBar =
            controller.showChart->lines[controller.popupLineIndex]->ShownAG(
                controller.popupAGindex);
        EXPECT_EQ(menuBar ? menuBar->origAG : nullptr, releaseHour == 15.0 ? &ag2 : nullptr)
            << releaseHour;
    }

    // A command moves it on: the panel shows where it is now, until the mouse rests elsewhere.
    Place(ag1, 30, 31);
    Prepare();
    controller.RefreshInfo();
    EXPECT_NEAR(host.shownStarts.back(), Day0 + 30 * Hour, 1e-9);
    Hover(15);
    controller.RefreshInfo();
    EXPECT_NEAR(host.shownStarts.back(), ag2.StartIst, 1e-9);
}

// The arena hands the block of a removed operation to the next one made (forced here by making
// it in the same block): after a command removed the moved operation, the panel does not follow
// the new one for it, but shows what lies under the pointer.
TEST_F(FrameScene, TheInformationDoesNotFollowAnOperationMadeWhereTheMovedOneWas) {
    alignas(TviewerDataAG) std::byte block[sizeof(TviewerDataAG)];
    auto* moved = ::new (block) TviewerDataAG;
    moved->JoinOrder(order);
    Place(*moved, 40, 44);
    chart.AddBar(line, *moved);
    Prepare();
    Drag({40, 42});
    ASSERT_NEAR(host.shownStarts.back(), Day0 + 42 * Hour, 1e-9);

    line.AGs.Delete(line.AGs.Count() - 1);
    moved->~TviewerDataAG();
    auto* made = ::new (block) TviewerDataAG;
    Place(*made, 50, 52);
    chart.AddBar(line, *made);
    Prepare();
    controller.RefreshInfo();
    EXPECT_EQ(host.shownStarts.back(), 0); // nothing lies under the pointer at 42:00
    made->~TviewerDataAG();
}

TEST_F(FrameScene, AContextMenuKeepsWhereItOpenedAndTheNextLeftClickLooksAgain) {
    Hover(10);
    const int barIndex = controller.currAGIndex;
    controller.MousePress(At(10), Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(controller.isInPopupMode);
    EXPECT_FALSE(controller.MousePressed);
    EXPECT_EQ(controller.popupLineIndex, 0);
    EXPECT_EQ(controller.popupAGindex, barIndex);
    EXPECT_DOUBLE_EQ(controller.popupMouseDate, Day0 + 10 * Hour);

    // The menu took the mouse moves: the click finds the bar under it itself.
    controller.MousePress(At(15), Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(controller.isInPopupMode);
    ASSERT_NE(controller.BarUnderMouse(), nullptr);
    EXPECT_EQ(controller.BarUnderMouse()->origAG, &ag2);
    EXPECT_TRUE(controller.MousePressed);
    controller.MouseRelease(At(15), Qt::LeftButton, Qt::NoModifier);

    // In the title column the right button keeps the line under the mouse.
    controller.popupLineIndex = -1;
    controller.TitleMove({5, 12});
    controller.TitlePress(Qt::RightButton);
    EXPECT_EQ(controller.popupLineIndex, 0);
}

// A resource frame at ten pixels an hour: a group of two operations at 02-04 and 04-06 on M1.
TEST(FrameGroupMove, TheResourceFrameRedrawsOnlyTheStretchOfTheGroup) {
    PlanFixture plan;
    BackToBackArrange arrange;
    TviewerDataRessource& machine = plan.build.Resource("M1");
    machine.DisplayLine = 1;
    TviewerDataPeriode& shifts = plan.build.ShiftPlan("M1", Day0 - 7, Day0 + 70, &machine);
    for (int day = 0; day < 7; ++day)
        plan.build.Shift(shifts, day, day + 1);
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& first = plan.build.Operation("A1-10", order, {&machine});
    TviewerDataAG& second = plan.build.Operation("A1-20", order, {&machine});
    for (auto [ag, hour] : {std::pair{&first, 2}, std::pair{&second, 4}}) {
        ag->t_e = 2 * Hour;
        Lay(*ag, Day0 + hour * Hour);
    }
    plan.build.Group("G", {&first, &second});
    plan.data.minAGStart = Day0;
    plan.data.maxAGEnd = Day0 + 2;
    TviewerChartRessource chart(plan.data, TviewerChartStyle::FromConfig(plan.settings.config),
                                nullptr, 240);
    chart.CreateLines();
    RecordingHost host;
    TviewerViewController controller{host};
    controller.role.resourceFrame = true;
    controller.SetChart(&chart);
    controller.SetViewSize({480, 200});
    controller.StartSHow();
    const TviewerChartAG& bar = *chart.lines[0]->AGs[0];
    const int barY = (bar.StartY + bar.StopY) / 2 - chart.startY;
    const auto chartX = [&](double hour) { return chart.DateTimeToX(Day0 + hour * Hour); };
    const auto view = [&](double hour) {
        return QPoint(chartX(hour) - controller.horiz.position, barY);
    };
    controller.MouseMove(view(3), Qt::NoButton, Qt::NoModifier);
    controller.MousePress(view(3), Qt::LeftButton, Qt::NoModifier);
    // A mark far from the group: a redraw of the whole page would paint over it.
    const QPoint mark{chartX(14) - chart.startX, barY};
    const QColor unmarked = chart.calcChart->Image().pixelColor(mark);
    chart.calcChart->Image().setPixelColor(mark, Qt::magenta);

    controller.MouseMove(view(9), Qt::LeftButton, Qt::NoModifier);

    EXPECT_NEAR(first.StartIst, Day0 + 8 * Hour, 1e-6);
    EXPECT_NEAR(second.StartIst, Day0 + 10 * Hour, 1e-6);
    EXPECT_EQ(chart.calcChart->Image().pixelColor(mark), QColor(Qt::magenta));
    // Apart from the mark the page is what a whole redraw gives.
    QImage redrawn = chart.calcChart->Image();
    redrawn.setPixelColor(mark, unmarked);
    chart.DrawChart();
    EXPECT_EQ(redrawn, chart.calcChart->Image());
    controller.MouseRelease(view(9), Qt::LeftButton, Qt::NoModifier);
}

TEST_F(FrameScene, AFixedSequenceIsRefusedOnceAndThePlanStaysAsItWas) {
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    ag1.Fixiert = true;
    ag1.FixiertReihenfolge = true;
    Drag({10, 12, 14, 16});
    EXPECT_DOUBLE_EQ(ag1.StartIst, Day0 + 8 * Hour);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions().front().text, QString::fromUtf8(fixedSequenceRefusal));
    EXPECT_FALSE(controller.MousePressed);
}

TEST_F(FrameScene, CtrlWheelWhileHoldingABarScrollsAndMovesItByTheSamePixels) {
    controller.SetScrollX(100);
    Hover(10);
    controller.MousePress(At(10), Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(controller.Wheel(-120, Qt::ControlModifier, true));
    EXPECT_EQ(controller.horiz.position, 220);
    EXPECT_NEAR(ag1.StartIst, Day0 + 20 * Hour, 1e-9); // 120 pixels = 12 hours
    controller.MouseRelease(At(10), Qt::LeftButton, Qt::NoModifier);

    EXPECT_FALSE(controller.Wheel(-120, Qt::NoModifier, false)); // no focus: not handled
}

TEST_F(FrameScene, TheSetEndModeGivesTheClickedTimeAsTheEnd) {
    Hover(10);
    controller.SetModeNewAGend(controller.BarUnderMouse());
    controller.MousePress(At(13), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(controller.SetNewAGend, nullptr);
    EXPECT_NEAR(ag1.resultEndTime, Day0 + 13 * Hour, 1e-6);
    EXPECT_FALSE(controller.MousePressed);
}

TEST_F(FrameScene, ASegmentOfTheCalendarHeadZoomsToIt) {
    chart.upperSegmentLevel = TviewerCalendarLevel::vclWeek;
    chart.lowerSegmentLevel = TviewerCalendarLevel::vclDay;
    controller.CalendarPress({250, 30}, Qt::LeftButton); // lower row: the day of x 250
    EXPECT_TRUE(controller.CalMoveActive);
    ASSERT_TRUE(host.overlay);
    EXPECT_EQ(*host.overlay, QRect(QPoint(240, 0), QPoint(480, 200)));
    controller.CalendarPress({250, 30}, Qt::LeftButton);
    EXPECT_FALSE(controller.CalMoveActive);
    EXPECT_FALSE(host.overlay);
    ASSERT_EQ(host.zooms.size(), 1u);
    EXPECT_EQ(host.zooms.front().first, 5);
    EXPECT_DOUBLE_EQ(host.zooms.front().second, Day0 + 1);
}

TEST_F(FrameScene, TheWheelDuringAZoomSelectionCompletesItOrZoomsBack) {
    chart.upperSegmentLevel = TviewerCalendarLevel::vclWeek;
    chart.lowerSegmentLevel = TviewerCalendarLevel::vclDay;
    controller.CalendarPress({250, 30}, Qt::LeftButton);
    EXPECT_TRUE(controller.Wheel(-120, Qt::NoModifier, false, {250, 30}));
    ASSERT_EQ(host.zooms.size(), 1u);
    EXPECT_EQ(host.zooms.front().first, 5);
    EXPECT_TRUE(controller.CalMoveActive); // a new selection at the mouse

    EXPECT_TRUE(controller.Wheel(120, Qt::NoModifier, false, {250, 30}));
    EXPECT_EQ(host.zoomBacks, 1);
    EXPECT_EQ(host.zooms.size(), 1u);
    EXPECT_TRUE(controller.CalMoveActive);

    // The right button switches to the shift-based head, which ends the selection; the
    // settings keep their time-based head, and a second switch returns to it.
    controller.CalendarPress({250, 30}, Qt::RightButton);
    EXPECT_TRUE(ShiftBasedCalendarHead(TviewerChartStyle::FromConfig(plan.settings.config)));
    EXPECT_EQ(plan.settings.config.calendarMode, TviewerCalendarMode::vcmTimeBased);
    EXPECT_FALSE(controller.CalMoveActive);
    controller.CalendarPress({250, 30}, Qt::LeftButton);
    EXPECT_FALSE(controller.CalMoveActive); // no selection in the shift-based head
    controller.CalendarPress({250, 30}, Qt::RightButton);
    EXPECT_FALSE(ShiftBasedCalendarHead(TviewerChartStyle::FromConfig(plan.settings.config)));
}

TEST_F(FrameScene, TheTitleScrollBarServesOnlyATitleColumnNarrowerThanItsPage) {
    const int pageWidth = chart.calcInfo.width();
    ASSERT_GT(pageWidth, 50);
    controller.TitleColumnResized(pageWidth - 50);
    EXPECT_TRUE(controller.title.enabled);
    EXPECT_EQ(controller.title.maximum, 50);
    controller.SetTitleScroll(80);
    EXPECT_EQ(controller.TitleScrollX(), 50);

    controller.TitleColumnResized(pageWidth);
    EXPECT_FALSE(controller.title.enabled);
    EXPECT_EQ(controller.TitleScrollX(), 0);
}

TEST_F(FrameScene, TheSplitterShowsForAChartWithLinesWhenTheSettingsAskForIt) {
    EXPECT_TRUE(controller.SplitterVisible());
    plan.settings.config.showSplitter = false;
    EXPECT_FALSE(controller.SplitterVisible());
    plan.settings.config.showSplitter = true;
    TestChart empty{plan.data, TviewerChartKind::vckResource, nullptr, 240};
    controller.SetChart(&empty);
    EXPECT_FALSE(controller.SplitterVisible());
    controller.SetChart(&chart);
}

TEST_F(FrameScene, ExpandingALineKeepsItWhereItWasOnScreen) {
    // The gaps between the lines close in the layout after the click, so that the clicked
    // line moves up in the chart; the tenth is clicked while scrolled to it.
    ShowTwentyLinesScrolledDown();
    chart.lines[10]->maxLines = 3;
    chart.AddBar(*chart.lines[10], ag3);
    controller.TitleMove({5, 300 - 200 + 5});
    ASSERT_EQ(controller.currLineIndex, 10);
    const int onScreen = chart.lines[10]->StartY - controller.vert.position;
    controller.TitleClick();
    EXPECT_TRUE(chart.lines[10]->expanded);
    EXPECT_EQ(chart.lines[10]->StartY, 250);
    EXPECT_EQ(chart.lines[10]->StartY - controller.vert.position, onScreen);
}

TEST_F(FrameScene, SortingTogglesTheDirectionAndAnUnsortableKeyOnlyWarns) {
    using enum TviewerExportPropertyResource;
    TviewerExportPropertyResource sortLinesBy = vepResDisplayNo;
    controller.SetScrollY(10);
    EXPECT_TRUE(controller.ProcessSort(sortLinesBy, vepResName, -1));
    EXPECT_EQ(sortLinesBy, vepResName);
    EXPECT_FALSE(chart.reverseSort);
    EXPECT_EQ(controller.vert.position, 0);
    EXPECT_TRUE(controller.ProcessSort(sortLinesBy, vepResName, -1));
    EXPECT_TRUE(chart.reverseSort);

    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_FALSE(controller.ProcessSort(sortLinesBy, vepResDepName, -1));
    EXPECT_EQ(sortLinesBy, vepResName);
    EXPECT_TRUE(chart.reverseSort);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions().front().text, QString::fromUtf8(unsortableKeyWarning));
}

TEST_F(FrameScene, AFilterKeepsThePositionOnceAndRestoresIt) {
    controller.SetScrollX(700);
    controller.ResetFilterPosition();
    controller.StartSHow(); // the filtered chart starts at the reset position
    EXPECT_EQ(controller.horiz.position, 0);
    controller.SetScrollX(300);
    controller.ResetFilterPosition(); // a second filter keeps the first position
    controller.StartSHow();
    controller.RestoreFilterPosition();
    EXPECT_EQ(controller.horiz.position, 700);
    EXPECT_FALSE(controller.needResetPosition);
}

TEST_F(FrameScene, ABurstOfResizesRecreatesTheChartOnceAfterTheLast) {
    const int draws = line.draws;
    for (int i = 0; i < 5; ++i)
        controller.RequestResize();
    ASSERT_EQ(timers.Armed().size(), 1u);
    EXPECT_EQ(timers.Armed().front()->interval, resizeDelayMs);
    EXPECT_EQ(line.draws, draws);
    EXPECT_EQ(timers.FireArmed(), 1);
    EXPECT_EQ(line.draws, draws + 1);
    EXPECT_EQ(timers.FireArmed(), 0);
}

// A resize that falls due while a bar is held waits for the release: the whole drag maps pixels
// to times by the scale it started with.
TEST_F(FrameScene, AResizeDuringADragWaitsForTheRelease) {
    const double scale = chart.scale;
    Hover(10);
    controller.MousePress(At(10), Qt::LeftButton, Qt::NoModifier);
    controller.RequestResize();
    timers.FireArmed();
    EXPECT_EQ(chart.scale, scale);
    controller.MouseMove({130, 12}, Qt::LeftButton, Qt::NoModifier);
    controller.MouseRelease({130, 12}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_NEAR(ag1.StartIst, Day0 + 11 * Hour, 1e-9);
    EXPECT_NE(chart.scale, scale); // followed the view's width after the release
}

} // namespace
