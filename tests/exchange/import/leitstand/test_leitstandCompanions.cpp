// The companion files of the control-station set by table: shift plans, resource exceptions,
// resources, fixation files and order relations, each read from records as its file holds
// them.
#include "data/data.h"
#include "exchange/import/leitstand/leitstandCompanions.h"
#include "exchange/import/leitstand/leitstandText.h"
#include "foundation/exceptions.h"
#include "support/dateTimeAt.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

// Splits the text lines in order, one record per line, so a test can write its input as the
// companion file would hold it. The separator is a parameter because the display data are
// separated by tabs.
QList<QStringList> Records(const QStringList& lines, QChar separator = u'#') {
    QList<QStringList> records;
    for (const QString& line : lines)
        records.append(LeitstandFields(line, separator));
    return records;
}

class LeitstandCompanionFiles : public ::testing::Test {
protected:
    // Checks the count as well, so a test that calls it also asserts that the plans meant to be
    // dropped are gone. The plan stays owned by the fixture's data.
    TviewerDataPeriode& OnlyPlan() {
        EXPECT_EQ(plan.data.Perioden->Count(), 1);
        return *plan.data.Perioden->Item(0);
    }
    // The exceptions of M1 as (from, till, active).
    QList<std::tuple<TDateTime, TDateTime, bool>> Exceptions() {
        // Copies the values out, so the result stays usable when the exceptions of M1 are cleared
        // for the next case.
        QList<std::tuple<TDateTime, TDateTime, bool>> list;
        for (const TviewerDataZuAbschlag* exception : m1.ZuAbSchlaege)
            list.append({exception->from, exception->till, exception->aktiv});
        return list;
    }

    // Members are constructed in the order of declaration and destroyed in reverse: the clock is
    // set before the plan is built and outlives it, and M1 can only be created once the plan
    // exists.
    const FixedClock clock{DateTimeAt(2024, 5, 15)};
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    WarningCapture warnings;
};

// --- Shift plans ---------------------------------------------------------------------------

TEST_F(LeitstandCompanionFiles, ANightShiftEndsOnTheNextDayOfTheCycleLessTheOffset) {
    // Valid from a Wednesday: the cycle's days count from its Monday.
    ReadLeitstandShiftPlans(plan.data, Records({"N##06.03.2024#31.12.2024", "N#7#22:00#06:00"}),
                            false);
    TviewerDataPeriode& night = OnlyPlan();
    // 06.03.2024 is a Wednesday, two days after its Monday.
    EXPECT_EQ(night.offsetDays, 2);
    ASSERT_EQ(night.Intervalls.Count(), 1);
    // Day code 7 is the Sunday, day 6 when counted from 0 at the Monday: 22:00 gives 6.917, less
    // the offset 4.917. The end, 06:00, is earlier than the start and so belongs to the next day:
    // 7.25 less 2 is 5.25.
    EXPECT_NEAR(night.Intervalls[0]->StartTime, 6 + 22.0 / 24 - 2, OneMillisecond);
    EXPECT_NEAR(night.Intervalls[0]->EndTime, 7 + 6.0 / 24 - 2, OneMillisecond);
    // The shift's end at 7.25, before the offset is taken off, does not stretch the cycle into a
    // second week.
    EXPECT_EQ(night.LengthDays, 7);
    EXPECT_EQ(night.validTill, DateTimeAt(2024, 12, 31));
}

TEST_F(LeitstandCompanionFiles, TheCycleReachesToTheLatestWeekWithAShift) {
    // The week-1 shift is not the last line read: the cycle still has two weeks.
    ReadLeitstandShiftPlans(
        plan.data, Records({"P##04.03.2024#", "P#12#06:00#14:00", "P#1#06:00#14:00"}), false);
    TviewerDataPeriode& twoWeeks = OnlyPlan();
    // Day code 12 is week 1, day 2, and code 1 is the Monday of week 0. Two weeks make 14 days,
    // although the line read last belongs to week 0.
    EXPECT_EQ(twoWeeks.LengthDays, 14);
    ASSERT_EQ(twoWeeks.Intervalls.Count(), 2);
    // The intervals are in order of start, not of reading: the Tuesday of the second week is day 7
    // + 1, and 06:00 adds 0.25. The plan is valid from a Monday, so no offset is taken off.
    EXPECT_NEAR(twoWeeks.Intervalls[1]->StartTime, 8.25, OneMillisecond);
    // The switch lies one cycle after the first shift's start: 14 + 0.25.
    EXPECT_NEAR(twoWeeks.PeriodSwitch, 14.25, OneMillisecond);
}

TEST_F(LeitstandCompanionFiles, APlanWithoutShiftsGoesAndADayCodeWithoutDayIsSkipped) {
    ReadLeitstandShiftPlans(plan.data,
                            Records({"E##04.03.2024#", "F##04.03.2024#", "F#10#06:00#14:00",
                                     "G##04.03.2024#", "G#3#06:00#14:00"}),
                            false);
    EXPECT_EQ(OnlyPlan().originalID, "G");
    // The order matters: E is reported before the day code of F, so a plan is checked for shifts
    // before the lines of the next one are read. F loses its only shift to the bad day code and
    // then goes as E does.
    ASSERT_EQ(warnings.list.Count(), 3);
    EXPECT_TRUE(warnings.list[0].logMessage.contains("ID E "));
    EXPECT_TRUE(warnings.list[1].logMessage.contains("Tagescode 10"));
    EXPECT_TRUE(warnings.list[2].logMessage.contains("ID F "));
}

// --- Resource exceptions -------------------------------------------------------------------

TEST_F(LeitstandCompanionFiles, ExceptionsBySeriesSingleAndHours) {
    struct Case {
        const char* line;
        QList<std::tuple<TDateTime, TDateTime, bool>> expected;
    };
    // The number of fields picks the form. A long line has start, end, step in days and, in its
    // eighth field, whether the exception is active; step 0 makes one exception from the first
    // date to the last. A short line has only hours, whose sign decides active or not: -100 is
    // inactive and runs 4 days and 4 hours from 22:00 on 3 March to 02:00 on 8 March.
    const Case cases[] = {
        // Every 7 days from a Monday to the Monday three weeks later: four.
        {"M1#04.03.2024#06:00#25.03.2024#08:00#7##1#",
         {{DateTimeAt(2024, 3, 4, 6), DateTimeAt(2024, 3, 4, 8), true},
          {DateTimeAt(2024, 3, 11, 6), DateTimeAt(2024, 3, 11, 8), true},
          {DateTimeAt(2024, 3, 18, 6), DateTimeAt(2024, 3, 18, 8), true},
          {DateTimeAt(2024, 3, 25, 6), DateTimeAt(2024, 3, 25, 8), true}}},
        // A series shift across midnight ends on the next day.
        {"M1#04.03.2024#22:00#04.03.2024#06:00#1##0#",
         {{DateTimeAt(2024, 3, 4, 22), DateTimeAt(2024, 3, 5, 6), false}}},
        {"M1#04.03.2024#22:00#06.03.2024#06:00#0##1#",
         {{DateTimeAt(2024, 3, 4, 22), DateTimeAt(2024, 3, 6, 6), true}}},
        // Hours: less working time from 06:00; a day or more from 22:00 the day before.
        {"M1#04.03.2024#-8", {{DateTimeAt(2024, 3, 4, 6), DateTimeAt(2024, 3, 4, 14), false}}},
        {"M1#04.03.2024#30.5", {{DateTimeAt(2024, 3, 3, 22), DateTimeAt(2024, 3, 5, 4), true}}},
        {"M1#04.03.2024#48", {{DateTimeAt(2024, 3, 3, 22), DateTimeAt(2024, 3, 5, 22), true}}},
        {"M1#04.03.2024#-100", {{DateTimeAt(2024, 3, 3, 22), DateTimeAt(2024, 3, 8, 2), false}}},
    };
    for (const Case& c : cases) {
        // All cases share M1, and reading adds to its list.
        m1.ZuAbSchlaege.Clear();
        ReadLeitstandExceptions(plan.data, Records({c.line}));
        const auto actual = Exceptions();
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(actual.size(), c.expected.size()) << c.line;
        for (qsizetype i = 0; i < actual.size(); ++i) {
            // Times are fractions of a day in floating point, so computed ones are compared with a
            // tolerance.
            EXPECT_NEAR(std::get<0>(actual[i]), std::get<0>(c.expected[i]), OneMillisecond)
                << c.line;
            EXPECT_NEAR(std::get<1>(actual[i]), std::get<1>(c.expected[i]), OneMillisecond)
                << c.line;
            EXPECT_EQ(std::get<2>(actual[i]), std::get<2>(c.expected[i])) << c.line;
        }
    }
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST_F(LeitstandCompanionFiles, UnknownResourcesAndEndlessSeriesAreSkippedWithAWarning) {
    ReadLeitstandExceptions(
        plan.data, Records({"XX#04.03.2024#-8", "M1#04.03.2024#06:00#25.03.2024#08:00#-7##1#"}));
    // With a step of -7 days the series would move away from its end date and never reach it.
    EXPECT_TRUE(Exceptions().isEmpty());
    ASSERT_EQ(warnings.list.Count(), 2);
    EXPECT_TRUE(warnings.list[0].logMessage.contains("XX"));
    EXPECT_TRUE(warnings.list[1].logMessage.contains("-7"));
    // A line that stops before the hours is an error for the caller, not a skipped line with a
    // warning.
    EXPECT_THROW(ReadLeitstandExceptions(plan.data, Records({"M1#04.03.2024"})), EConvertError);
}

// --- Resources -----------------------------------------------------------------------------

TEST_F(LeitstandCompanionFiles, TheFirstResourceLineDecidesTheLayout) {
    PlanFixture other;
    // The first line does not start with MGR, so the whole file is read in the old layout, the MGR
    // line after it included. The result tells the layouts apart: true for the old one, whose
    // display data are read separately below.
    EXPECT_TRUE(ReadLeitstandResources(other.data, Records({"X#ignored", "MGR#R2#Zwei#1#S#x#75"})));
    EXPECT_FALSE(
        ReadLeitstandResources(plan.data, Records({"MGR#R1#Eins#1#S#x#100,5######3#clBlue#G#"})));
    const TviewerDataRessource* r1 = plan.data.Ressourcen->GetItemByOrigID("R1");
    ASSERT_NE(r1, nullptr);
    // The file writes a decimal comma.
    EXPECT_DOUBLE_EQ(r1->Leistungsgrad, 100.5);
    EXPECT_EQ(r1->DisplayLine, 3);
    EXPECT_EQ(r1->MGr, "G");

    // The display data of the old layout hide every resource not listed.
    ReadLeitstandDisplayData(other.data, Records({"R2\tMaschine zwei\t4\tclRed\tH"}, u'\t'));
    const TviewerDataRessource* r2 = other.data.Ressourcen->GetItemByOrigID("R2");
    // The name from the display data replaces "Zwei" from the resource line.
    EXPECT_EQ(r2->name, "Maschine zwei");
    EXPECT_EQ(r2->DisplayLine, 4);
    EXPECT_EQ(r2->backgroundColor, clRed);
}

// --- Fixation files ------------------------------------------------------------------------

TEST_F(LeitstandCompanionFiles, FixationFilesAreReadInNumericOrder) {
    TempFolder folder;
    for (const char* name :
         {"AGFDATEN.20240311061500.10", "AGFDATEN.20240311061500.2", "AGFDATEN.20240311061500.100",
          "AGFDATEN.20240311061500.5", "AGFDATEN.20240311061500", "AGFDATEN.20240311061500.bak",
          "AGFDATEN.20240311061501.3"})
        folder.WriteFile(name, "");
    QStringList numbers;
    for (const QString& file : LeitstandFixationFiles(folder.Path(), "AGFDATEN", "20240311061500"))
        numbers << QString::number(LeitstandFixationFileNo(file));
    // The file without a number counts as 0 and comes first. Sorted as text, 10 and 100 would come
    // before 2. The .bak file and the one with another time stamp are left out.
    EXPECT_EQ(numbers, QStringList({"0", "2", "5", "10", "100"}));
}

TEST_F(LeitstandCompanionFiles, TwoRecordsForAnOperationInOneFileDivideIt) {
    TviewerDataAuftrag& order = plan.build.Order("A");
    TviewerDataAG& operation = plan.build.Operation("A-10", order, {});
    // The time is divided in proportion to the quantities: 0.5 * 30 / 50 = 0.3 for the first part
    // and 0.5 * 20 / 50 = 0.2 for the second.
    operation.menge = 50;
    operation.t_e = 0.5;
    const QString rest = QStringLiteral("#0#0#1#0#");
    ReadLeitstandFixations(
        plan.data,
        Records({"A-10#MGR#M1#11.03.2024 06:00#11.03.2024 08:00#0#MGR#M1#30" + rest,
                 "A-10#MGR#M2#11.03.2024 09:00#11.03.2024 10:00#1#MGR#M2#20" + rest}),
        2, plan.settings.config);
    ASSERT_TRUE(operation.SubAGlist());
    ASSERT_EQ(operation.SubAGlist()->Count(), 2);
    const TviewerDataAG& first = *operation.SubAGlist()->Item(0);
    const TviewerDataAG& second = *operation.SubAGlist()->Item(1);
    EXPECT_DOUBLE_EQ(first.menge, 30);
    EXPECT_DOUBLE_EQ(first.t_e, 0.3);
    EXPECT_EQ(first.Seldom().originalMaschineID, "M1");
    EXPECT_DOUBLE_EQ(second.menge, 20);
    EXPECT_DOUBLE_EQ(second.t_e, 0.2);
    EXPECT_EQ(second.Seldom().originalMaschineID, "M2");
    EXPECT_EQ(second.StartIst, DateTimeAt(2024, 3, 11, 9));
    EXPECT_EQ(second.upperAG(), &operation);

    // In a later file the first record applies to the operation again.
    ReadLeitstandFixations(plan.data, Records({"A-10#MGR#M1##x#1#MGR#M1#50"}), 3,
                           plan.settings.config);
    // The 1 after the two dates fixes the operation itself, even with an empty start and an
    // unreadable end. The division from the earlier file stays, without a third part.
    EXPECT_TRUE(operation.Fixiert);
    EXPECT_EQ(operation.SubAGlist()->Count(), 2);

    ReadLeitstandFixations(plan.data, Records({"B-10#MGR#M1##x#1#MGR#M1#50"}), 4,
                           plan.settings.config);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"B-10", "existiert nicht"}));
}

// --- Order relations -----------------------------------------------------------------------

TEST_F(LeitstandCompanionFiles, ARelationLinksTheUpperOrdersOperationToTheSubOrder) {
    TviewerDataAuftrag& upper = plan.build.Order("U");
    TviewerDataAuftrag& sub = plan.build.Order("S");
    TviewerDataAG& first = plan.build.Operation("U-10", upper, {});
    // The third field names the upper order, the fifth the sub-order. An unknown sub-order links
    // nothing and is reported with both names.
    ReadLeitstandOrderRelations(plan.data, Records({"#x#U#x#S", "#x#U#x#NONE#x#"}));
    // The operation's requirement, mirrored on its order.
    ASSERT_EQ(sub.DecktBedarfList().size(), 2);
    EXPECT_EQ(sub.DecktBedarfList()[0]->owner, &first);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"U", "NONE"}));
}

} // namespace
