// Shift records: the period and capacity change of a shift assignment, and the weekly plans of
// the abas shift model built from day schedules and their pauses.
#include "data/data.h"
#include "exchange/import/fieldsOf.h"
#include "exchange/import/records/shiftRecords.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// Record turns one line into a record that the fixture holds, and the readers under test fill
// either the period, a resource's capacity list or a day schedule from it. Because there is a
// single slot, a record is used up before the next line is read.
class ShiftRecordTest : public ::testing::Test {
protected:
    const TviewerRecordFields& Record(const QString& line) {
        fields = FieldsOf(line);
        // The new record replaces the one before, so a reference from an earlier call must not be
        // used any more.
        record.emplace(fields, dataFormatSettings(), 1);
        return *record;
    }

    // A period read from the assignment record, with the efficiency it gives.
    double ReadPeriod(const QString& line) { return ReadFromStdArray(period, Record(line)); }

    PlanFixture plan;
    QStringList fields;
    std::optional<TviewerRecordFields> record;
    // The same period is filled again by each ReadPeriod within a test, so a check belongs
    // directly behind the read it is meant for.
    TviewerDataPeriode period;
};

TEST_F(ShiftRecordTest, AWeekFromMondayToSundayIsValidForSevenDays) {
    WarningCapture warnings;
    // The fields are resource, shift plan, first day, last day, efficiency, capacity count and
    // cycle length. The efficiency is not stored in the period but returned.
    EXPECT_DOUBLE_EQ(ReadPeriod(QStringLiteral("M1#P1#20240415000000#20240421000000#80#2#14#")),
                     80);

    EXPECT_EQ(period.originalID, u"P1");
    EXPECT_DOUBLE_EQ(period.validFrom, DateTimeAt(2024, 4, 15));
    EXPECT_DOUBLE_EQ(period.validTill, DateTimeAt(2024, 4, 22)) << "the last day counts whole";
    // The cycle length is read from its own column and does not depend on the validity: 14 days
    // here, although the plan is valid for 7.
    EXPECT_EQ(period.LengthDays, 14);
    EXPECT_EQ(period.offsetDays, 0) << "Monday";
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST_F(ShiftRecordTest, ACycleLengthThatIsNoMultipleOfSevenIsKeptWithAWarning) {
    WarningCapture warnings;
    // 17 April 2024 is a Wednesday, two days after Monday. The length of 10 leaves a remainder
    // when divided by 7, which is what the warning is about.
    ReadPeriod(QStringLiteral("M1#P1#20240417000000#20240421000000#100##10#"));

    EXPECT_EQ(period.LengthDays, 10);
    EXPECT_EQ(period.offsetDays, 2) << "Wednesday";
    EXPECT_TRUE(warnings.OneWarning(
        TviewerLogComponent::vlcImport,
        {"Die Länge der Periode des Schichtplans \"P1\" ist nicht durch 7 teilbar."}));
}

TEST_F(ShiftRecordTest, ValidityAndLengthOfShortRecords) {
    // Counting the last day whole turns the 14th into the 15th, which is the start itself and
    // would leave no time at all. The end is therefore moved to the 16th.
    ReadPeriod(QStringLiteral("M1#P1#20240415000000#20240414000000#100#"));
    EXPECT_DOUBLE_EQ(period.validTill, DateTimeAt(2024, 4, 16))
        << "a till one day before the from still gives one day";
    EXPECT_EQ(period.LengthDays, 7) << "without length column a week";

    // Three fields are too few, because the last day is required. The length column, by contrast,
    // may be absent.
    EXPECT_THAT(
        RaisedMessage([&] { ReadPeriod(QStringLiteral("M1#P1#20240415000000")); }).toStdString(),
        HasSubstr("Spalte 4 fehlt"));
    // The month is 13, so the text has the right length but is no date.
    EXPECT_THAT(RaisedMessage([&] {
                    ReadPeriod(QStringLiteral("M1#P1#20241315000000#20240421000000#1#"));
                }).toStdString(),
                HasSubstr("Datum"));
}

TEST_F(ShiftRecordTest, ACapacityCountThatDiffersFromTheResourceBecomesACapacityRecord) {
    TviewerDataRessource& resource = plan.build.Resource(QStringLiteral("M1"));
    // The resource has a count of 1. A record with 1, with an empty field or without the field
    // adds nothing, so the list holds only real deviations.
    for (const char* line :
         {"M1#P1#20240415000000#20240421000000#100#1#", "M1#P1#20240415000000#20240421000000#100##",
          "M1#P1#20240415000000#20240421000000#100#"})
        ReadCapaChangeFromStdArray(resource, Record(QString::fromUtf8(line)));
    EXPECT_EQ(resource.AnzahlListe.Count(), 0) << "the resource's own count, none, or no column";

    // The last day carries a time of 12:00, which is ignored: the entry still ends at midnight
    // after the 21st.
    ReadCapaChangeFromStdArray(
        resource, Record(QStringLiteral("M1#P1#20240415000000#20240421120000#100#3#")));
    ASSERT_EQ(resource.AnzahlListe.Count(), 1);
    const TviewerDataTimeValue& capa = *resource.AnzahlListe[0];
    EXPECT_DOUBLE_EQ(capa.start, DateTimeAt(2024, 4, 15));
    EXPECT_DOUBLE_EQ(capa.stop, DateTimeAt(2024, 4, 22)) << "to the end of the last day";
    EXPECT_EQ(capa.Figures().value, 3);
}

TEST_F(ShiftRecordTest, AWeeklyPlanWorksOnTheDaysThatNameAKnownSchedule) {
    TviewerDataAbasTagesplanList schedules;
    auto early = std::make_unique<TviewerDataAbasTagesplan>(&schedules);
    ReadDaySchedule(*early, Record(QStringLiteral("F#Früh#06:00#14:00:30#")));
    // The pause goes into the schedule before the week is built, since the week's intervals are
    // cut from the schedule as it is at that moment.
    early->PauseList.Add(ReadPause(Record(QStringLiteral("F#10:00#10:30#"))));
    // The pointer is passed by reference, so the list can take the schedule out of it. It is not
    // used again after this.
    schedules.AddIfNotExists(early);
    TviewerDataAbasSchichtplan week;

    // Behind the key comes one field per day from Monday on. "(0,0,0)" matches no schedule in the
    // list, so the last two days stay free.
    AddWeekFromStdArray(week, Record(QStringLiteral("W1#F#F#F#F#F#(0,0,0)#(0,0,0)#")), schedules);
    // The unknown name adds no working time and raises nothing, so the count of 10 below comes
    // from the first record alone.
    AddWeekFromStdArray(week, Record(QStringLiteral("W2#unbekannt######")), schedules);

    // The checks below go by position, so the intervals have to be in order of time first.
    week.Intervals.SortByStartTime();
    QList<double> workingStarts;
    // Pauses are intervals in the same list and have to be passed over to get at the working time.
    for (const TTimeIntervall* interval : week.Intervals)
        if (interval->aktiv && interval->PauseType == TviewerPauseType::vptNone)
            workingStarts.append(interval->StartTime);
    ASSERT_EQ(workingStarts.size(), 10) << "days 0 to 4, each cut in two by the pause";
    // Times are in days from the start of the week: 06:00 is 0.25, and work goes on after the
    // pause at 10:30, which is 10.5 / 24.
    EXPECT_DOUBLE_EQ(workingStarts[0], 0.25);
    EXPECT_DOUBLE_EQ(workingStarts[1], 10.5 / 24);
    EXPECT_DOUBLE_EQ(workingStarts[9], 4 + 10.5 / 24);
    const TTimeIntervall& last = *week.Intervals[week.Intervals.Count() - 1];
    // The schedule ends at 14:00:30, so the 30 seconds show that seconds are read where they are
    // given.
    EXPECT_DOUBLE_EQ(last.EndTime, 4 + (14 * 3600 + 30) / SecsPerDay);
    EXPECT_EQ(last.name, u"Früh");
    EXPECT_DOUBLE_EQ(last.leistungsgrad, 100);
}

TEST_F(ShiftRecordTest, DayScheduleTimesMustBeTimesOfDay) {
    TviewerDataAbasTagesplan schedule;
    // The first line has an hour without minutes, the second an hour past the end of the day, and
    // the third no end at all.
    for (const char* line : {"F#Früh#6#14:00#", "F#Früh#06:00#25:00#", "F#Früh#06:00#"})
        EXPECT_FALSE(RaisedMessage([&] {
                         ReadDaySchedule(schedule, Record(QString::fromUtf8(line)));
                     }).isEmpty())
            << line;
}

} // namespace
