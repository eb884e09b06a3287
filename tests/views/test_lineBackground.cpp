// The background calendar of a chart line as bands and shift marks, over a Mon-Fri 06-22 plan
// with a lunch pause, a factory holiday and an exception of the resource.

#include "support/dateTimeAt.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "views/chart/chartStyle.h"
#include "views/lines/lineBackground.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerBandKind;

// Checks the list of coloured bands and the shift marks that BuildLineBackground works out for a
// time window. The scene's plan and arguments go in along with a style made from its
// configuration; each test changes a few arguments or settings first and then compares the result.
// Bands may overlap and are painted in list order, so a later band covers an earlier one, and the
// order is part of what is checked.
const TDateTime PlanMonday = DateTimeAt(2026, 3, 2);

// The window is one week from Monday, with the simulation start at its beginning. The arguments
// hold pointers to this object's own plan data and resource, so they are valid only as long as the
// scene itself.
struct ShiftWeek {
    PlanFixture plan;
    TviewerDataRessource& resource = plan.build.Resource(QStringLiteral("M1"));
    TviewerLineBackgroundArgs args;

    ShiftWeek() {
        TviewerDataPeriode& week =
            plan.build.ShiftPlan(QStringLiteral("S1"), PlanMonday, PlanMonday + 28, &resource);
        for (int day = 0; day < 5; ++day)
            plan.build.Shift(week, day + 6 * Hour, day + 22 * Hour);
        week.Intervalls.CreatePauseInterval(0, 12 * Hour, 12.5 * Hour, 6 * Hour);
        // The Monday pause is added after Friday's shift, so the intervals have to be put back
        // into time order.
        week.Intervalls.SortByStartTime();
        plan.build.Exception(PlanMonday + 2, PlanMonday + 3, false); // holiday Wed
        // Passing the resource makes this Thursday exception an amendment of that resource, with
        // its own band kind; Wednesday's, given without one, shows as inactive time.
        plan.build.Exception(PlanMonday + 3 + 10 * Hour, PlanMonday + 3 + 14 * Hour, false,
                             &resource);
        args.data = &plan.data;
        args.resource = &resource;
        args.minTime = PlanMonday;
        args.maxTime = PlanMonday + 7;
        args.simStart = PlanMonday;
    }

    // The bands of the given kinds, in painting order.
    QList<TviewerCalendarBand> Bands(std::initializer_list<TviewerBandKind> kinds) const {
        QList<TviewerCalendarBand> chosen;
        for (const TviewerCalendarBand& band :
             BuildLineBackground(TviewerChartStyle::FromConfig(plan.settings.config), args).bands)
            if (std::find(kinds.begin(), kinds.end(), band.kind) != kinds.end())
                chosen.append(band);
        return chosen;
    }
};

// The colour is taken from BandColor with the global configuration, so comparing whole bands
// checks colour as well as times and kind.
TviewerCalendarBand Band(TDateTime from, TDateTime till, TviewerBandKind kind) {
    return {from, till, kind, BandColor(TviewerChartStyle::FromConfig(*Config), kind, clNone)};
}

TEST(LineBackground, PaintsFillFrozenZoneWeekendsShiftGapsPauseHolidayAndExceptionInOrder) {
    ShiftWeek week;
    week.args.frozenHours = 30;
    week.args.showPauseShiftCalendar = true;
    // The frozen zone is counted from the simulation start, so 30 hours reach to Tuesday 06:00.
    // The shift gaps and the pause follow in time order, and the exceptions come last so that they
    // lie over the shifts.
    QList<TviewerCalendarBand> expected{
        Band(PlanMonday, PlanMonday + 7, vbkBackground),
        Band(PlanMonday, PlanMonday + 30 * Hour, vbkFrozenZone),
        Band(PlanMonday + 5, PlanMonday + 6, vbkWeekend),
        Band(PlanMonday + 6, PlanMonday + 7, vbkWeekend),
        Band(PlanMonday, PlanMonday + 6 * Hour, vbkInactive),
        Band(PlanMonday + 12 * Hour, PlanMonday + 12.5 * Hour, vbkPause),
    };
    // Hour 30 is 06:00 on the next day. This covers the nights after Monday to Thursday; Friday's
    // gap has no shift after it and runs on to the end of the window.
    for (int day = 0; day < 4; ++day)
        expected.append(
            Band(PlanMonday + day + 22 * Hour, PlanMonday + day + 30 * Hour, vbkInactive));
    expected.append(Band(PlanMonday + 4 + 22 * Hour, PlanMonday + 7, vbkInactive));
    expected.append(Band(PlanMonday + 2, PlanMonday + 3, vbkInactive));
    expected.append(Band(PlanMonday + 3 + 10 * Hour, PlanMonday + 3 + 14 * Hour, vbkAmendment));
    EXPECT_EQ(
        BuildLineBackground(TviewerChartStyle::FromConfig(week.plan.settings.config), week.args)
            .bands,
        expected);
}

TEST(LineBackground, DisplayFlagsChooseHowGapsAndPausesShow) {
    struct Case {
        bool showInactive;
        bool showPause;
        qsizetype inactive; // shift gaps and the holiday
        qsizetype pauses;
    };
    // Five gaps and the holiday; a pause not shown as such counts as inactive time.
    for (const Case& c : {Case{true, true, 7, 1}, Case{true, false, 8, 0}, Case{false, true, 1, 1},
                          Case{false, false, 1, 0}}) {
        ShiftWeek week;
        week.args.showInactiveShiftCalendar = c.showInactive;
        week.args.showPauseShiftCalendar = c.showPause;
        // With both flags on, the early Monday gap, four nights, the weekend gap and the holiday
        // make 7. Hiding the pause turns it into inactive time, which gives 8. Without inactive
        // shift time only the holiday is left, since exceptions do not depend on that flag.
        EXPECT_EQ(week.Bands({vbkInactive}).size(), c.inactive) << c.showInactive << c.showPause;
        EXPECT_EQ(week.Bands({vbkPause}).size(), c.pauses) << c.showInactive << c.showPause;
    }
}

TEST(LineBackground, AmendmentsShowInTheirOwnColourOnlyWhenHighlighted) {
    ShiftWeek week;
    EXPECT_EQ(week.Bands({vbkAmendment}).value(0).color, week.plan.settings.config.InactiveColor);
    // Bands makes a new style from the configuration on each call, so the change takes effect at
    // the next one. value(0) gives a default band if the list is empty, and the check then fails
    // without reading past the end.
    week.plan.settings.config.ShiftHighlightResAmendment = true;
    week.plan.settings.config.ShiftResAmendmentColor = clPurple;
    EXPECT_EQ(week.Bands({vbkAmendment}).value(0).color, clPurple);
}

TEST(LineBackground, ActiveExceptionGivesWorkingTimeBackWithWeekendShading) {
    ShiftWeek week;
    week.plan.build.Exception(PlanMonday + 5 + 8 * Hour, PlanMonday + 5 + 12 * Hour, true);
    const QList<TviewerCalendarBand> bands = week.Bands({vbkBackground, vbkWeekend});
    // One background and two weekend bands come first. The exception adds a background band over
    // Saturday's shading, and then the shading again for the same hours, or Saturday morning would
    // look like a weekday.
    ASSERT_EQ(bands.size(), 5);
    EXPECT_EQ(bands[3], Band(PlanMonday + 5 + 8 * Hour, PlanMonday + 5 + 12 * Hour, vbkBackground));
    EXPECT_EQ(bands[4], Band(PlanMonday + 5 + 8 * Hour, PlanMonday + 5 + 12 * Hour, vbkWeekend));
}

TEST(LineBackground, BandsAreClippedToTheWindow) {
    ShiftWeek week;
    // The window runs from Tuesday 20:00 to Wednesday 01:00. The Tuesday night gap and the holiday
    // would both go on past it and are cut at 01:00; they overlap from midnight and stay two
    // bands.
    week.args.minTime = PlanMonday + 1 + 20 * Hour;
    week.args.maxTime = PlanMonday + 2 + 1 * Hour;
    EXPECT_EQ(week.Bands({vbkInactive}),
              (QList<TviewerCalendarBand>{
                  Band(PlanMonday + 1 + 22 * Hour, PlanMonday + 2 + 1 * Hour, vbkInactive),
                  Band(PlanMonday + 2, PlanMonday + 2 + 1 * Hour, vbkInactive)}));
    // A window of no length gives no bands, not even the background fill.
    week.args.maxTime = week.args.minTime;
    EXPECT_TRUE(
        BuildLineBackground(TviewerChartStyle::FromConfig(week.plan.settings.config), week.args)
            .bands.isEmpty());
}

TEST(LineBackground, ShiftMarksOfTheShiftBasedHeadByScale) {
    struct Case {
        double scale;
        bool hideShifts;
        qsizetype firstOfDay;
        qsizetype others; // shift ends before a gap
    };
    // Marks appear from scale 7 on: five shift starts and five shift ends. With hideShifts the
    // ends wait for a larger scale, absent at 19.5 and present at 19.6, while the starts stay.
    for (const Case& c : {Case{6.9, false, 0, 0}, Case{7, false, 5, 5}, Case{19.5, true, 5, 0},
                          Case{19.6, true, 5, 5}}) {
        ShiftWeek week;
        week.args.shiftBasedHead = true;
        week.args.scale = c.scale;
        week.plan.settings.config.hideShifts = c.hideShifts;
        const QList<TviewerShiftMark> marks =
            BuildLineBackground(TviewerChartStyle::FromConfig(week.plan.settings.config), week.args)
                .marks;
        const auto firsts = std::count_if(marks.begin(), marks.end(),
                                          [](const TviewerShiftMark& m) { return m.firstOfDay; });
        EXPECT_EQ(firsts, c.firstOfDay) << c.scale;
        EXPECT_EQ(marks.size() - firsts, c.others) << c.scale;
        if (!marks.isEmpty()) {
            EXPECT_EQ(marks.first(), (TviewerShiftMark{PlanMonday + 6 * Hour, true}));
        }
    }
    ShiftWeek timeBased; // the bounds of the head's days and weeks instead
    timeBased.args.scale = 100;
    timeBased.args.headLevels = {TviewerCalendarLevel::vclWeek, TviewerCalendarLevel::vclDay};
    const QList<TviewerShiftMark> marks =
        BuildLineBackground(TviewerChartStyle::FromConfig(timeBased.plan.settings.config),
                            timeBased.args)
            .marks;
    // Seven days have eight bounds, counting both ends of the window, and the week has two. The
    // day marks come first although the week is listed first in headLevels, so the week marks are
    // at 8 and 9 and carry the flag.
    ASSERT_EQ(marks.size(), 8 + 2);
    EXPECT_EQ(marks[1], (TviewerShiftMark{PlanMonday + 1, false}));
    EXPECT_EQ(marks[8], (TviewerShiftMark{PlanMonday, true}));
    EXPECT_EQ(marks[9], (TviewerShiftMark{PlanMonday + 7, true}));
}

} // namespace
