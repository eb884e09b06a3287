// The capacity amendments of the import: the choice of the format and its four readers, on a
// machine working Monday to Friday from 06:00 to 14:00 (on Tuesday with a pause from 11:00 to
// 11:30) in the week of Monday, 8 January 2024, whose Wednesday is a closed factory day.
#include "exchange/import/standard/importWorkingTime.h"
#include "exchange/import/workingTimeFixture.h"
#include "support/calendarWeek.h"
#include "support/logLineCapture.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <optional>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using enum TviewerImportQuery;

// The machine and its week.
struct MachineWeek : WorkingTimeFixture {
    // Plan times are days counted from Monday, so Tuesday 11:00 is 1 + 11/24. The plan starts 28
    // days, four whole weeks, before the Monday of the test, which keeps day 0 of its cycle on a
    // Monday. The exception closes Wednesday from midnight to midnight.
    MachineWeek() {
        TviewerDataPeriode& week =
            build.ShiftPlan(QStringLiteral("P"), Monday - 28, Monday + 365, &machine);
        for (int day = 0; day < 5; ++day)
            build.Shift(week, day + Hours(6), day + Hours(14));
        week.Intervalls.CreatePauseInterval(1, Hours(11), Hours(11.5), 1 + Hours(6));
        build.Exception(At(2, 0), At(3, 0), false);
    }

    // Reads the records, each written as a line of the kind's exchange file; the machine's
    // amendments afterwards.
    std::vector<std::string> Import(TviewerImportQuery kind, const QStringList& lines,
                                    bool standardShiftsRead = false) {
        Table(kind, lines);
        // The mapper works on the fixture's data, so a second Import on the same object would meet
        // the amendments of the first. The tests build a new MachineWeek for each case for that
        // reason.
        ImportStdCapacityAmendments(data, reader, dataFormatSettings(), standardShiftsRead);
        return AmendmentTexts(machine);
    }

    // Although declared below the constructor, the machine exists when the constructor's body
    // runs, because members are initialised before it. The body needs it for the shift plan.
    TviewerDataRessource& machine = build.Resource(QStringLiteral("M1"));
};

TEST(CapacityAmendmentFormatChoice, FirstFormatWithDataPercentOnlyWithoutStandardShifts) {
    // The order of this list is the order of precedence: the first kind that is present is read
    // and the later ones are ignored.
    const QList<TviewerImportQuery> all = {viqCapacityAmendmentOldVorlix, viqCapacityAmendment,
                                           viqCapacityAmendmentPercent,
                                           viqCapacityAmendmentClassic};
    // The two rows with 2 differ only in the flag: the percent format is present in both, but once
    // the standard shifts have been read it is passed over for the classic one.
    const struct {
        int firstPresent; // the kinds of `all` from this one on have data
        bool standardShiftsRead;
        TviewerImportQuery read;
    } cases[] = {
        {0, false, viqCapacityAmendmentOldVorlix}, {1, true, viqCapacityAmendment},
        {2, false, viqCapacityAmendmentPercent},   {2, true, viqCapacityAmendmentClassic},
        {3, false, viqCapacityAmendmentClassic},
    };
    for (const auto& [firstPresent, standardShiftsRead, read] : cases) {
        SCOPED_TRACE(ImportQueryName(read).toStdString());
        WorkingTimeFixture plan;
        // A table without records is enough for a format to count as present, so the choice is
        // tested without reading any amendment.
        for (const TviewerImportQuery kind : all.mid(firstPresent))
            plan.Table(kind, {});
        ImportStdCapacityAmendments(plan.data, plan.reader, dataFormatSettings(),
                                    standardShiftsRead);
        // Exactly one kind may have been opened, so formats that were passed over must not show up
        // here either.
        EXPECT_THAT(plan.reader.OpenedKinds(), ElementsAre(read));
    }
}

TEST(CapacityAmendments, StartAndEndFormatAppendsWhatTheRecordsSay) {
    MachineWeek week;
    // A value other than 100 shows that extra time takes over the efficiency of the resource,
    // while a closure gets 0.
    week.machine.Leistungsgrad = 80;
    WarningCapture warnings;

    // The last field decides the kind: 1 opens the time, 0 closes it. The closure is read first
    // but listed second, since the amendments are ordered by their start. The record for the
    // unknown R9 leaves a warning and nothing else.
    EXPECT_THAT(week.Import(viqCapacityAmendmentOldVorlix,
                            {QStringLiteral("M1#20240109100000#20240109120000#0#"),
                             QStringLiteral("M1#20240108140000#20240108160000#1#"),
                             QStringLiteral("R9#20240108140000#20240108160000#1#")}),
                ElementsAre("08.01. 14:00 - 08.01. 16:00 +", "09.01. 10:00 - 09.01. 12:00 -"));
    EXPECT_DOUBLE_EQ(week.machine.ZuAbSchlaege[0]->leistungsgrad, 80);
    EXPECT_DOUBLE_EQ(week.machine.ZuAbSchlaege[1]->leistungsgrad, 0);
    EXPECT_TRUE(warnings.OneWarning(
        TviewerLogComponent::vlcImport,
        {QStringLiteral("Warnung: Ressourcen-Zuschlag zu nicht vorhandener Ressource mit der "
                        "Original-ID R9")}));
}

TEST(CapacityAmendments, DayByDayEveryNthDayAfterTheDaysLastShift) {
    MachineWeek week;
    // From 8 to 28 January in steps of seven days gives the 8th, 15th and 22nd; the 29th lies
    // beyond the end. The two hours begin at 14:00, where the shift of each of these Mondays ends.
    EXPECT_THAT(week.Import(viqCapacityAmendment,
                            {QStringLiteral("M1#20240108000000#20240128000000#7#2##Messe#")}),
                ElementsAre("08.01. 14:00 - 08.01. 16:00 +", "15.01. 14:00 - 15.01. 16:00 +",
                            "22.01. 14:00 - 22.01. 16:00 +"));
    // The difference is kept in days, so two hours are 2/24.
    EXPECT_DOUBLE_EQ(week.machine.ZuAbSchlaege[0]->origDiiftime, Hours(2));
    EXPECT_EQ(week.machine.ZuAbSchlaege[0]->Kommentar, u"Messe");
}

TEST(CapacityAmendments, DayByDayForWorkingDaysOnlySkipsWeekendAndClosedDays) {
    const struct {
        // Fields are counted from zero here: M1 is field 0 and the hours are field 4. A "0" limits
        // the record to working days, and an empty field means each day from Monday to Sunday.
        QString everyDay; // field 5
        std::vector<std::string> amendments;
    } cases[] = {
        {QStringLiteral("0"),
         {"08.01. 14:00 - 08.01. 15:00 +", "09.01. 14:00 - 09.01. 15:00 +",
          "11.01. 14:00 - 11.01. 15:00 +", "12.01. 14:00 - 12.01. 15:00 +"}},
        // On the closed day and at the weekend the amendment opens the working window.
        {QString(),
         {"08.01. 14:00 - 08.01. 15:00 +", "09.01. 14:00 - 09.01. 15:00 +",
          "10.01. 06:00 - 10.01. 07:00 +", "11.01. 14:00 - 11.01. 15:00 +",
          "12.01. 14:00 - 12.01. 15:00 +", "13.01. 06:00 - 13.01. 07:00 +",
          "14.01. 06:00 - 14.01. 07:00 +"}},
    };
    // The record asks for one hour on each day of the week. With "0" four amendments remain, as
    // Wednesday, Saturday and Sunday drop out; with the empty field there are seven.
    for (const auto& [everyDay, amendments] : cases) {
        SCOPED_TRACE(everyDay.toStdString());
        MachineWeek week;
        EXPECT_THAT(
            week.Import(viqCapacityAmendment,
                        {QStringLiteral("M1#20240108000000#20240114000000#1#1#%1#").arg(everyDay)}),
            ElementsAreArray(amendments));
    }
}

TEST(CapacityAmendments, DayByDayReductionShortensOrReplacesTheDaysExtraTime) {
    // The first record adds two hours from 14:00 to 16:00, and the reduction is set against them:
    // one hour less leaves one, two hours less leave nothing, and three hours less turn into a
    // closure of the shift's last hour.
    const struct {
        QString reduction; // hours
        std::vector<std::string> amendments;
    } cases[] = {
        {QStringLiteral("-1"), {"08.01. 14:00 - 08.01. 15:00 +"}},
        {QStringLiteral("-2"), {}},
        // The extra two hours go and one hour less remains.
        {QStringLiteral("-3"), {"08.01. 13:00 - 08.01. 14:00 -"}},
    };
    for (const auto& [reduction, amendments] : cases) {
        SCOPED_TRACE(reduction.toStdString());
        MachineWeek week;
        // The empty third field is the end date; without it the record applies to its first day
        // alone.
        EXPECT_THAT(week.Import(viqCapacityAmendment,
                                {QStringLiteral("M1#20240108000000##1#2##"),
                                 QStringLiteral("M1#20240108000000##1#%1##").arg(reduction)}),
                    ElementsAreArray(amendments));
    }
}

// Three working hours are taken back from the shift's end at 14:00. Two and a half reach the end
// of the pause at 11:30, the remaining half hour lies before 11:00, and so the closure starts at
// 10:30. It spans three and a half hours on the clock.
TEST(CapacityAmendments, DayByDayReductionWithinTheShiftPassesOverItsPause) {
    // Two reductions one after the other take as much working time as one of their sum.
    for (const QStringList& lines : {QStringList{QStringLiteral("M1#20240109000000##1#-2##"),
                                                 QStringLiteral("M1#20240109000000##1#-1##")},
                                     QStringList{QStringLiteral("M1#20240109000000##1#-3##")}}) {
        SCOPED_TRACE(lines.join(u' ').toStdString());
        // With two records the first closes from 12:00. The second has to go on from there and
        // again leave out the pause, and the two must end up as one amendment.
        MachineWeek week;
        EXPECT_THAT(week.Import(viqCapacityAmendment, lines),
                    ElementsAre("09.01. 10:30 - 09.01. 14:00 -"));
    }
}

TEST(CapacityAmendments, DayByDayReadsEachResourcesOwnPlansWhenOthersHoldCopiesOfThem) {
    // M2 holds a copy of M1's plan, changed as the case says; both lose three hours on
    // Tuesday, M1 first. Looking back from 14:00, M1 passes over its pause.
    const struct {
        const char* change;
        // Applied to the copy after it has been added to M2, so the plan of M1 stays as the
        // fixture built it.
        std::function<void(TviewerDataPeriode&)> apply;
        std::string amendment;
    } cases[] = {
        {"none", [](TviewerDataPeriode&) {}, "09.01. 10:30 - 09.01. 14:00 -"},
        {"Tuesday's shift ends at 15:00",
         [](TviewerDataPeriode& plan) {
             // Looks for the interval that ends on Tuesday at 14:00. The times are sums of
             // fractions of a day, so they are compared with a tolerance, far below a second,
             // instead of for equality.
             for (TTimeIntervall* interval : plan.Intervalls)
                 if (std::abs(interval->EndTime - (1 + Hours(14))) < 1e-9)
                     interval->EndTime = 1 + Hours(15);
             // The end was changed directly in the interval, so the list has to be told; it cannot
             // notice such a change by itself.
             plan.Intervalls.NoteIntervalsChanged();
         },
         "09.01. 12:00 - 09.01. 15:00 -"},
        // Tuesday then works Monday's shift, which has no pause.
        {"the cycles begin on Tuesday", [](TviewerDataPeriode& plan) { plan.validFrom += 1; },
         "09.01. 11:00 - 09.01. 14:00 -"},
        // The week of the records is the free one; the working window begins at 06:00, with the
        // week after.
        {"a cycle of two weeks",
         [](TviewerDataPeriode& plan) {
             // With 7 added, the plan starts 21 days before the Monday of the records, and cycles
             // of 14 days then begin 7 days before and 7 days after it. The shifts lie in the
             // first week of a cycle, so the records fall into the second, free one.
             plan.LengthDays = 14;
             plan.validFrom += 7;
         },
         "09.01. 06:00 - 09.01. 09:00 -"},
    };
    for (const auto& [change, apply, amendment] : cases) {
        SCOPED_TRACE(change);
        MachineWeek week;
        TviewerDataRessource& other = week.build.Resource(QStringLiteral("M2"));
        apply(*other.Perioden.AppendUnsorted(week.machine.Perioden[0]->CopyFor(&other.Perioden)));
        // M1 is read first, so anything kept from its plan and wrongly used for the copy would
        // show in the result of M2. The expected time of M1 is the same in each case.
        EXPECT_THAT(
            week.Import(viqCapacityAmendment, {QStringLiteral("M1#20240109000000##1#-3##"),
                                               QStringLiteral("M2#20240109000000##1#-3##")}),
            ElementsAre("09.01. 10:30 - 09.01. 14:00 -"));
        // In the case "none" both machines must agree; in the others M2 has to follow its own,
        // changed plan.
        EXPECT_THAT(AmendmentTexts(other), ElementsAre(amendment));
    }
}

TEST(CapacityAmendments, DayByDayMergesWithAnAmendmentStartingBeforeTheDaysAnchor) {
    // The first record closes the day from 06:30, before the anchor at 07:00 of a resource
    // with three shifts: the second one widens that closure instead of overlapping it.
    MachineWeek week;
    // Seven and a half hours back from 14:00 give 06:30. One hour more moves the start to 05:30,
    // which is even before the shift begins at 06:00.
    EXPECT_THAT(week.Import(viqCapacityAmendment, {QStringLiteral("M1#20240108000000##1#-7.5##"),
                                                   QStringLiteral("M1#20240108000000##1#-1##")}),
                ElementsAre("08.01. 05:30 - 08.01. 14:00 -"));
    // The original difference adds up over both records: -7.5 and -1 hours make -8.5.
    EXPECT_DOUBLE_EQ(week.machine.ZuAbSchlaege[0]->origDiiftime, Hours(-8.5));
}

TEST(CapacityAmendments, ClassicWithStandardShiftsClosesTheRestOfTheShiftDay) {
    // 14400 seconds are four hours, open from 06:00 to 10:00. What follows is closed, either up to
    // the latest shift end at 14:00 or, with the setting off, up to 06:00 plus two shifts of eight
    // hours, which is 22:00.
    const struct {
        QString line;
        bool useLatestShiftEnd;
        std::vector<std::string> amendments;
    } cases[] = {
        {QStringLiteral("M1#20240108060000#14400#"),
         true,
         {"08.01. 06:00 - 08.01. 10:00 +", "08.01. 10:00 - 08.01. 14:00 -"}},
        // Two shifts of eight hours from the record's time.
        {QStringLiteral("M1#20240108060000#14400#"),
         false,
         {"08.01. 06:00 - 08.01. 10:00 +", "08.01. 10:00 - 08.01. 22:00 -"}},
        {QStringLiteral("M1#20240108100000#-3600#"), true, {"08.01. 10:00 - 08.01. 14:00 -"}},
    };
    for (const auto& [line, useLatestShiftEnd, amendments] : cases) {
        SCOPED_TRACE(line.toStdString());
        MachineWeek week;
        // These two values matter only for the row in which the latest shift end is not used: 2
        // times 8 hours give the length of its shift day.
        week.machine.SchichtAnzahl = 2;
        week.machine.SchichtLaenge = Hours(8);
        week.settings.config.Std30ZPMGRuseLatestShiftEnd = useLatestShiftEnd;
        // The last argument says that the standard shifts have been read. Without it the classic
        // format compares capacities instead, as the next test shows. In the third row the
        // negative seconds open nothing, and the closure runs to 14:00, not just for the 3600
        // seconds given.
        EXPECT_THAT(week.Import(viqCapacityAmendmentClassic, {line}, true),
                    ElementsAreArray(amendments));
    }
}

TEST(CapacityAmendments, WithoutStandardShiftsTheDifferenceFollowsTheDaysLastShift) {
    // For the classic rows 36000 seconds are ten hours, two more than the standard, and 21600 are
    // six, two fewer; 28800 match it and leave no amendment. For the percent rows 7200 seconds
    // count directly as two hours, and -50 takes four of the day's eight hours, from 10:00 on.
    const struct {
        TviewerImportQuery kind;
        QString line;
        std::vector<std::string> amendments;
    } cases[] = {
        // Classic: the day's capacity against the standard capacity of eight hours.
        {viqCapacityAmendmentClassic,
         QStringLiteral("M1#20240108000000#36000#"),
         {"08.01. 14:00 - 08.01. 16:00 +"}},
        {viqCapacityAmendmentClassic,
         QStringLiteral("M1#20240108000000#21600#"),
         {"08.01. 12:00 - 08.01. 14:00 -"}},
        {viqCapacityAmendmentClassic, QStringLiteral("M1#20240108000000#28800#"), {}},
        // Percent: the seconds, or a share of the day's eight working hours.
        {viqCapacityAmendmentPercent,
         QStringLiteral("M1#20240108000000#7200#"),
         {"08.01. 14:00 - 08.01. 16:00 +"}},
        {viqCapacityAmendmentPercent,
         QStringLiteral("M1#20240108000000#0#-50#"),
         {"08.01. 10:00 - 08.01. 14:00 -"}},
    };
    for (const auto& [kind, line, amendments] : cases) {
        SCOPED_TRACE(line.toStdString());
        MachineWeek week;
        // Sets the standard capacity the classic rows are measured against. It equals the length
        // of the Monday shift, so an amendment begins or ends exactly at 14:00.
        week.machine.abasGeskapa = Hours(8);
        EXPECT_THAT(week.Import(kind, {line}), ElementsAreArray(amendments));
    }
}

TEST(CapacityAmendments, ResourceWithoutEfficiencyOrCapacityIsSkippedWithAWarning) {
    // Either value being 0 is enough to skip the resource: the first two rows have no efficiency,
    // the third has no units. The warning is the same for both causes and names the resource.
    const struct {
        TviewerImportQuery kind;
        QString line;
        double efficiency;
        int count;
    } cases[] = {
        {viqCapacityAmendment, QStringLiteral("M1#20240108000000##1#2##"), 0, 1},
        {viqCapacityAmendmentClassic, QStringLiteral("M1#20240108060000#14400#"), 0, 1},
        {viqCapacityAmendmentClassic, QStringLiteral("M1#20240108060000#14400#"), 100, 0},
    };
    for (const auto& [kind, line, efficiency, count] : cases) {
        SCOPED_TRACE(ImportQueryName(kind).toStdString());
        MachineWeek week;
        // Both values are set before the import, which reads them from the resource.
        week.machine.Leistungsgrad = efficiency;
        week.machine.Anzahl = count;
        WarningCapture warnings;
        EXPECT_THAT(week.Import(kind, {line}, true), IsEmpty());
        EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                        {QStringLiteral("Original-ID M1"),
                                         QStringLiteral("Leistungsgrad oder ihre Anzahl 0")}));
    }
}

TEST(CapacityAmendments, UnreadableRecordEndsTheImportAfterItsFailureLine) {
    const struct {
        TviewerImportQuery kind;
        QStringList lines; // the second one cannot be read
    } cases[] = {
        {viqCapacityAmendmentOldVorlix,
         {QStringLiteral("M1#20240108140000#20240108160000#1#"),
          QStringLiteral("M1#20240108140000#")}},
        {viqCapacityAmendment,
         {QStringLiteral("M1#20240108000000##1#2##"), QStringLiteral("M1#20240108000000##x#2##")}},
        {viqCapacityAmendment,
         {QStringLiteral("M1#20240108000000##1#2##"),
          QStringLiteral("M1#20240108000000##1#zwei##")}},
        {viqCapacityAmendment,
         {QStringLiteral("M1#20240108000000##1#2##"),
          QStringLiteral("M1#20240108000000##1#-25##")}},
        {viqCapacityAmendmentPercent,
         {QStringLiteral("M1#20240108060000#3600#"),
          QStringLiteral("M1#20240108060000#3600#viel#")}},
        {viqCapacityAmendmentClassic,
         {QStringLiteral("M1#20240108060000#3600#"), QStringLiteral("M1#20241308060000#3600#")}},
    };
    for (const auto& [kind, lines] : cases) {
        SCOPED_TRACE(lines.last().toStdString());
        MachineWeek week;
        LogLineCapture log;
        const QString raised = RaisedMessage([&] { week.Import(kind, lines); });
        // Only the start of the message and the line are compared, because the rest differs with
        // the format and the kind of failure.
        EXPECT_TRUE(raised.startsWith(u"Fehler beim Importieren der Ressourcen-Zu-/Abschläge. ") &&
                    raised.contains(u", Zeile 2"))
            << raised.toStdString();
        // The failure is also written to the log, in a line whose text is the same for all four
        // formats.
        EXPECT_TRUE(log.HasLine({QStringLiteral("FEHLER beim Lesen der Ressourcen-Zu-/Abschläge. "
                                                "Fehler in Zeile: 2.")}));
    }
}

} // namespace
