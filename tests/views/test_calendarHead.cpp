/*
 * Checks the functions behind the calendar head above a chart: which two levels a scale gets,
 * where a segment starts and ends, and what its cell says. A scale picks an upper and a lower
 * level, the start of a segment is found from any time inside it, and its end is found from that
 * start. The classic head works differently, with a label step in days instead of levels. The
 * functions take what they need as arguments, so the tests share no fixture, and the cases are
 * mostly tables whose failing row is named by a trace. The expected day names are German.
 */
#include "foundation/text/formatSettings.h"
#include "support/dateTimeAt.h"
#include "views/head/calendarHead.h"

#include <gtest/gtest.h>

namespace {

using L = TviewerCalendarLevel;

// The scale is in pixels per day, and the levels are given as upper row, then lower row. The two
// rows at scale 10 differ only in subMonthIsWeek, which swaps weeks for days under the month.
TEST(CalendarHead, LevelsFollowTheScale) {
    struct Case {
        double scale;
        bool subMonthIsWeek;
        TviewerSegmentLevels levels;
    };
    for (const Case& c : {
             Case{0.3, true, {L::vclDecade, L::vclYear}},
             Case{4, true, {L::vclYear, L::vclMonth}},
             Case{10, true, {L::vclMonth, L::vclWeek}},
             Case{10, false, {L::vclMonth, L::vclDay}},
             Case{100, true, {L::vclWeek, L::vclDay}},
             Case{5000, true, {L::vclDay, L::vclHour}},
             Case{20000, true, {L::vclHour, L::vclTenMinutes}},
             // Beyond the sixth threshold the seventh is not consulted.
             Case{100000, true, {L::vclTenMinutes, L::vclMinute}},
         }) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(SegmentLevelsForScale(c.scale, DefaultCalendarLevels, c.subMonthIsWeek),
                  c.levels);
    }
}

// One moment is put through the levels, so each expected start is the same time cut back further:
// 14:37:20 becomes 14:37, 14:30, 14:00, then midnight.
TEST(CalendarHead, SegmentBounds) {
    const TDateTime t = DateTimeAt(2026, 1, 29, 14, 37, 20); // a Thursday
    struct Case {
        L level;
        TDateTime start;
        TDateTime end;
    };
    for (const Case& c : {
             Case{L::vclDecade, DateTimeAt(2020, 1, 1), DateTimeAt(2030, 1, 1)},
             Case{L::vclYear, DateTimeAt(2026, 1, 1), DateTimeAt(2027, 1, 1)},
             // +32 days from the 1st lands in February, whose 1st ends January.
             Case{L::vclMonth, DateTimeAt(2026, 1, 1), DateTimeAt(2026, 2, 1)},
             Case{L::vclWeek, DateTimeAt(2026, 1, 26), DateTimeAt(2026, 2, 2)},
             Case{L::vclDay, DateTimeAt(2026, 1, 29), DateTimeAt(2026, 1, 30)},
             Case{L::vclHour, DateTimeAt(2026, 1, 29, 14), DateTimeAt(2026, 1, 29, 15)},
             Case{L::vclTenMinutes, DateTimeAt(2026, 1, 29, 14, 30),
                  DateTimeAt(2026, 1, 29, 14, 40)},
             Case{L::vclMinute, DateTimeAt(2026, 1, 29, 14, 37), DateTimeAt(2026, 1, 29, 14, 38)},
         }) {
        SCOPED_TRACE(int(c.level));
        // The end is computed from this start and not from t, so a wrong start makes the end check
        // fail as well.
        const TDateTime start = CalcStartOfSegment(c.level, t);
        // Times of day are fractions of a day held in a double, hence the tolerance. The whole
        // dates further down are compared exactly.
        EXPECT_NEAR(start, c.start, OneMillisecond);
        EXPECT_NEAR(CalcEndOfSegment(c.level, start), c.end, OneMillisecond);
    }
    // A week that begins on a Monday begins there; February ends on the 1st of March.
    EXPECT_EQ(CalcStartOfSegment(L::vclWeek, DateTimeAt(2026, 1, 26, 8)), DateTimeAt(2026, 1, 26));
    // The shortest month is the critical one for a step of 32 days: 1 February 2026 plus 32 days
    // is 5 March, still inside the month whose 1st is wanted.
    EXPECT_EQ(CalcEndOfSegment(L::vclMonth, DateTimeAt(2026, 2, 1)), DateTimeAt(2026, 3, 1));
}

TEST(CalendarHead, Labels) {
    const TviewerSegmentLabelStyle abbr; // month over week, names abbreviated
    // The third value is the level of the upper row. It decides what a day number means: under
    // months thu is 29, under weeks it is 4.
    TviewerSegmentLabelStyle numbers{TviewerCalendarNameMode::vcnNumber,
                                     TviewerCalendarNameMode::vcnNumber, L::vclMonth};
    TviewerSegmentLabelStyle letters{TviewerCalendarNameMode::vcnFirstLetter,
                                     TviewerCalendarNameMode::vcnFirstLetter, L::vclWeek};
    struct Case {
        L level;
        TDateTime t;
        bool isUpper;
        // Held by reference, so the named styles are declared ahead of the table and have to
        // outlive the loop.
        const TviewerSegmentLabelStyle& style;
        QString label;
    };
    // In a lower row only the part that the upper row leaves open is shown: 2026 becomes 6, 14:37
    // becomes 3x in tens of minutes and 7 in minutes.
    const TDateTime thu = DateTimeAt(2026, 1, 29, 14, 37);
    for (const Case& c : {
             Case{L::vclDecade, DateTimeAt(2013, 5, 1), true, abbr, "201x"},
             Case{L::vclYear, thu, true, abbr, "2026"},
             Case{L::vclYear, thu, false, abbr, "6"},
             Case{L::vclMonth, thu, true, abbr, "Jan 2026"},
             Case{L::vclMonth, thu, false, abbr, "Jan"},
             Case{L::vclMonth, thu, false, numbers, "1"},
             Case{L::vclMonth, thu, false, letters, "J"},
             Case{L::vclWeek, thu, true, abbr, "5 / 2026"},
             Case{L::vclWeek, thu, false, abbr, "5"},
             // ISO weeks: 1 January 2021 belongs to week 53 of 2020.
             Case{L::vclWeek, DateTimeAt(2021, 1, 1), true, abbr, "53 / 2020"},
             Case{L::vclDay, thu, true, abbr, "29.01.2026"},
             Case{L::vclDay, thu, false, abbr, "Do"},
             Case{L::vclDay, thu, false, letters, "D"},
             Case{L::vclDay, thu, false, numbers, "29"}, // under a month row: day of month
             Case{L::vclDay, thu, false,
                  TviewerSegmentLabelStyle{TviewerCalendarNameMode::vcnNumber,
                                           TviewerCalendarNameMode::vcnNumber, L::vclWeek},
                  "4"}, // under a week row: ISO day of the week
             Case{L::vclHour, thu, true, abbr, "29.01.2026 14:xx"},
             Case{L::vclHour, thu, false, abbr, "14"},
             Case{L::vclTenMinutes, thu, true, abbr, "29.01.2026 14:3x"},
             Case{L::vclTenMinutes, thu, false, abbr, "3x"},
             Case{L::vclTenMinutes, DateTimeAt(2026, 1, 29, 14, 5), false, abbr, "0x"},
             Case{L::vclMinute, thu, false, abbr, "7"},
         }) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(SegmentLabel(c.level, c.t, c.isUpper, c.style), c.label);
    }
}

// Steps are in days, and no value means no labels. The pairs 3.9/4 and 22.9/23 sit on either side
// of a threshold: at 22.9 a step of 6 days is about 137 pixels, at 23 a step of 3 days is 69.
TEST(CalendarHead, ClassicHeadStepsAndLabels) {
    struct Case {
        double scale;
        std::optional<double> step;
    };
    for (const Case& c : {Case{3.9, std::nullopt}, Case{4, 30}, Case{12.5, 6}, Case{22.9, 6},
                          Case{23, 3}, Case{40, 2}, Case{75, 1}, Case{250, 0.5}, Case{750, 0.25},
                          Case{1500, 0.125}, Case{4500, 1.0 / 24}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(ClassicLabelStep(c.scale), c.step);
    }
    // The calendar year and the ISO year differ here, so the week label has to say 20 while the
    // date label says 2021.
    const TDateTime jan3 = DateTimeAt(2021, 1, 3, 6); // a Sunday of ISO week 53 of 2020
    // The second argument chooses the date (0) or the week (1), and the last one whether the week
    // carries its KW prefix.
    EXPECT_EQ(ClassicDateLabel(jan3, 0, true), "03.01.2021");
    EXPECT_EQ(ClassicDateLabel(jan3, 1, true), "KW 53/20");
    EXPECT_EQ(ClassicDateLabel(jan3, 1, false), "53/20");
    EXPECT_EQ(ClassicDayLabel(jan3, 1), "So");
    // A step below one day puts several labels on the same day, so the time is added to tell them
    // apart.
    EXPECT_EQ(ClassicDayLabel(jan3, 0.5), "So 06:00");
}

} // namespace
