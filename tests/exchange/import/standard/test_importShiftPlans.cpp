// The shift plans of the import: the choice of the format, the own format with its plan rows
// and resource assignments, and the standard shift models.
#include "exchange/import/standard/importWorkingTime.h"
#include "exchange/import/workingTimeFixture.h"
#include "support/logLineCapture.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>
#include <optional>
#include <tuple>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

using enum TviewerImportQuery;

// Valid for the year from Monday, 8 January 2024, at 90 %.
const QString assignmentOfW = QStringLiteral("M1#W#20240108000000#20241231000000#90#");

// Holds a plan with the single machine M1. A test fills the tables of the reader, calls Import,
// and looks at the periods the machine received.
class ShiftPlanImport : public ::testing::Test {
protected:
    // The result does not tell whether shift plans were imported, but whether standard shift
    // models were read. An import in the own format therefore returns false even when it succeeds.
    bool Import() { return ImportStdShiftPlans(plan.data, plan.reader, dataFormatSettings()); }

    // Must stay above the machine: members are initialised in the order of their declaration, and
    // the machine is created through this fixture.
    WorkingTimeFixture plan;
    TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
};

TEST_F(ShiftPlanImport, OwnFormatFillsThePeriodFromTheFirstRunOfThePlansRows) {
    // A row gives plan, shift, day, start and end, followed by an optional pause. Days count from
    // 1, while the texts of WorkingIntervals count from 0. A pause from 10:00 to 10:30 splits the
    // shift from 06:00 to 14:00 into two working intervals.
    plan.Table(viqShiftsVorlix, {QStringLiteral("W#Früh#1#060000#140000#100000#103000#"),
                                 QStringLiteral("W#Früh#2#060000#140000#"),
                                 QStringLiteral("X#Spät#1#140000#220000#"),
                                 QStringLiteral("W#Früh#6#060000#140000#")});
    // The additional last field is the capacity count of the assignment, here 2.
    plan.Table(viqShiftResourceAssignment, {assignmentOfW + QStringLiteral("2#")});

    EXPECT_FALSE(Import()) << "no standard shift models";

    ASSERT_EQ(machine.Perioden.Count(), 1);
    const TviewerDataPeriode& period = *machine.Perioden[0];
    // The period takes over the key of the plan, not that of the resource.
    EXPECT_EQ(period.originalID, u"W");
    EXPECT_THAT(WorkingIntervals(period),
                ElementsAre("0 06:00-10:00", "0 10:30-14:00", "1 06:00-14:00"))
        << "the Saturday row after plan X is not the plan's";
    // The efficiency comes from the assignment; the shift rows do not carry one.
    EXPECT_DOUBLE_EQ(period.Intervalls[0]->leistungsgrad, 90);
    // The first shift starts at 06:00, which is 0.25 days into the cycle. Adding the seven days of
    // the cycle gives 7.25, the point from which the plan repeats.
    EXPECT_DOUBLE_EQ(period.PeriodSwitch, 7.25);
    EXPECT_EQ(machine.AnzahlListe.Count(), 1) << "the assignment's capacity count of 2";
}

TEST_F(ShiftPlanImport, OwnFormatRowsRepeatingPlanDayAndStartAreLeftOutWithAWarning) {
    WarningCapture warnings;
    const QString early = QStringLiteral("W#Früh#1#060000#140000#100000#103000#");
    // Plan, day and start decide what a repetition is. The second row repeats the first
    // completely. The last one ends at 12:00 instead of 14:00 but starts alike, so it is left out
    // too. The late shift on the same day has another start and stays.
    plan.Table(viqShiftsVorlix, {early, early, QStringLiteral("W#Spät#1#140000#220000#"),
                                 QStringLiteral("W#Früh#1#060000#120000#")});
    plan.Table(viqShiftResourceAssignment, {assignmentOfW});

    Import();

    ASSERT_EQ(machine.Perioden.Count(), 1);
    EXPECT_THAT(WorkingIntervals(*machine.Perioden[0]),
                ElementsAre("0 06:00-10:00", "0 10:30-14:00", "0 14:00-22:00"));
    // One warning for each of the two rows left out; the intervals above show that the first entry
    // won.
    ASSERT_EQ(warnings.list.Count(), 2);
    EXPECT_EQ(warnings.list[0].logMessage,
              "Die Schicht Früh am Tag 1 des Schichtplans W ist mehrfach vorhanden. Der spätere "
              "Eintrag wird ignoriert.");
}

// Each repeat would give the machine one more copy of the whole plan.
TEST_F(ShiftPlanImport, OwnFormatAssignmentsRepeatingAnEarlierOneAreLeftOutWithAWarning) {
    WarningCapture warnings;
    plan.Table(viqShiftsVorlix, {QStringLiteral("W#Früh#1#060000#140000#")});
    const QString withCapacityCount = assignmentOfW + QStringLiteral("2#");
    // The first of the three equal records counts, and the other two each raise a warning.
    plan.Table(viqShiftResourceAssignment,
               {withCapacityCount, withCapacityCount, withCapacityCount});

    Import();

    // Appending a period for every record would give three here.
    EXPECT_EQ(machine.Perioden.Count(), 1);
    EXPECT_EQ(machine.AnzahlListe.Count(), 1) << "nor its capacity count";
    ASSERT_EQ(warnings.list.Count(), 2);
    EXPECT_EQ(warnings.list[0].logMessage,
              "Die Zuordnung des Schichtplans W zur Ressource M1 ab 20240108000000 ist mehrfach "
              "vorhanden. Der spätere Eintrag wird ignoriert.");
}

TEST_F(ShiftPlanImport, OwnFormatWarnsOfUnknownResourcesAndPlans) {
    plan.Table(viqShiftsVorlix, {QStringLiteral("W#Früh#1#060000#140000#")});
    // The first record has an unknown resource with a known plan, the second a known resource with
    // an unknown plan. They need different treatment: without a resource there is nothing to
    // attach a period to, while a missing plan can be stood in for by an empty period.
    plan.Table(viqShiftResourceAssignment,
               {QStringLiteral("R9#W#20240108000000#20241231000000#100#"),
                QStringLiteral("M1#Q#20240108000000#20241231000000#100#")});

    // The setting matters for the unknown plan alone, so the warning about R9 is expected in both
    // passes.
    for (const bool createEmptyPeriod : {true, false}) {
        SCOPED_TRACE(createEmptyPeriod ? "empty periods" : "no empty periods");
        plan.settings.config.Std30CreateEmptyPeriod = createEmptyPeriod;
        // Both passes use the same machine. Without clearing, the empty period of the first pass
        // would still be there in the second, which expects none.
        machine.Perioden.Clear();
        WarningCapture warnings;
        Import();

        ASSERT_GE(warnings.list.Count(), 1);
        EXPECT_EQ(warnings.list[0].logMessage,
                  u"Ressource mit Original-ID R9 für Schichtplan W nicht gefunden.");
        if (createEmptyPeriod) {
            // The machine gets a period that carries the missing plan's key but has no intervals,
            // and this case passes without a second warning.
            ASSERT_EQ(machine.Perioden.Count(), 1);
            EXPECT_EQ(machine.Perioden[0]->originalID, u"Q");
            EXPECT_TRUE(machine.Perioden[0]->Intervalls.IsEmpty());
            EXPECT_EQ(warnings.list.Count(), 1);
        } else {
            EXPECT_TRUE(machine.Perioden.IsEmpty());
            ASSERT_EQ(warnings.list.Count(), 2);
            EXPECT_EQ(warnings.list[1].logMessage,
                      u"Schichtplan mit der Original-ID Q nicht gefunden.");
            EXPECT_EQ(warnings.list[1].component, TviewerLogComponent::vlcRemain);
        }
    }
}

// Every field of every interval of the period, and its switch point.
std::vector<std::string> WholePeriod(const TviewerDataPeriode& period) {
    // With 17 significant digits a double can be told from every other one, so equal texts mean
    // equal times and not merely times that look alike when rounded. The switch point goes first,
    // and one text per interval follows in list order.
    std::vector<std::string> texts{QString::number(period.PeriodSwitch, 'g', 17).toStdString()};
    for (const TTimeIntervall* interval : period.Intervalls)
        texts.push_back(QStringLiteral("%1 %2-%3 %4 %5 %6 %7")
                            .arg(interval->name, QString::number(interval->StartTime, 'g', 17),
                                 QString::number(interval->EndTime, 'g', 17))
                            .arg(interval->aktiv)
                            .arg(interval->leistungsgrad)
                            .arg(static_cast<int>(interval->PauseType))
                            .arg(interval->leistungsgradSet)
                            .toStdString());
    return texts;
}

// Plan W has days of different lengths and two pauses, so a wrongly shared build would show. In
// plan V the pause from 15:00 to 15:30 lies after the end of the shift at 14:00, which is what
// raises a warning on each build.
const QStringList rowsOfPlansWAndV{
    QStringLiteral("W#Früh#1#060000#140000#100000#103000#"),
    QStringLiteral("W#Früh#2#060000#140000#"),
    QStringLiteral("W#Spät#2#140000#220000#180000#181500#"),
    QStringLiteral("V#Früh#1#060000#140000#150000#153000#")}; // a pause outside its shift

// The period an assignment gives its machine M1 when it is the only one.
std::vector<std::string> PeriodAlone(const QString& assignment) {
    // A fixture of its own keeps this import apart from the plan of the calling test. The
    // assignment is passed without its resource key and begins with the separator, so that M1 can
    // be put in front. It has to name plan W or V, because the first period is read without a
    // check.
    WorkingTimeFixture alone;
    alone.build.Resource(QStringLiteral("M1"));
    alone.Table(viqShiftsVorlix, rowsOfPlansWAndV);
    alone.Table(viqShiftResourceAssignment, {QStringLiteral("M1") + assignment});
    ImportStdShiftPlans(alone.data, alone.reader, dataFormatSettings());
    return WholePeriod(*alone.data.Ressourcen->GetItemByOrigID(QStringLiteral("M1"))->Perioden[0]);
}

// The resources of one plan share its build: each gets what it would get alone, also where an
// assignment differs in validity or efficiency, and a build that warned warns for each.
TEST_F(ShiftPlanImport, OwnFormatAssignmentsOfOnePlanGetWhatEachWouldAlone) {
    // The first two are equal. The third differs in efficiency, the fourth starts on the Wednesday
    // instead of the Monday, and the fifth ends in June. The last two are equal again and use the
    // plan that warns.
    const QStringList assignments{QStringLiteral("#W#20240108000000#20241231000000#90#"),
                                  QStringLiteral("#W#20240108000000#20241231000000#90#"),
                                  QStringLiteral("#W#20240108000000#20241231000000#80#"),
                                  QStringLiteral("#W#20240110000000#20241231000000#90#"),
                                  QStringLiteral("#W#20240108000000#20240630000000#90#"),
                                  QStringLiteral("#V#20240108000000#20241231000000#90#"),
                                  QStringLiteral("#V#20240108000000#20241231000000#90#")};
    QStringList records;
    // The position in the list becomes the resource key, so that the check below can find the
    // resource of each assignment again.
    for (int index = 0; index < assignments.size(); ++index) {
        const QString key = QStringLiteral("R%1").arg(index);
        plan.build.Resource(key);
        records.append(key + assignments[index]);
    }
    plan.Table(viqShiftsVorlix, rowsOfPlansWAndV);
    plan.Table(viqShiftResourceAssignment, records);
    WarningCapture warnings;

    Import();

    // Counted before the comparison loop, because PeriodAlone imports plan V anew for the last two
    // assignments and raises its warning again.
    EXPECT_EQ(warnings.list.Count(), 2) << "the pause of plan V, for each of its resources";
    for (int index = 0; index < assignments.size(); ++index) {
        SCOPED_TRACE(assignments[index].toStdString());
        const TviewerDataRessource& resource =
            *plan.data.Ressourcen->GetItemByOrigID(QStringLiteral("R%1").arg(index));
        ASSERT_EQ(resource.Perioden.Count(), 1);
        EXPECT_EQ(WholePeriod(*resource.Perioden[0]), PeriodAlone(assignments[index]));
    }
}

TEST_F(ShiftPlanImport, OwnFormatPlanLongerThanItsCycleEndsTheImport) {
    plan.build.Resource(QStringLiteral("M2"));
    // Day 8 lies beyond the seven days of the cycle.
    plan.Table(viqShiftsVorlix, {QStringLiteral("W#Früh#1#060000#140000#"),
                                 QStringLiteral("W#Früh#8#060000#140000#")});
    plan.Table(viqShiftResourceAssignment,
               {assignmentOfW, QStringLiteral("M2#W#20240108000000#20241231000000#90#")});

    // The length runs from the first start to the last end. Day 8 ends at 14:00, 7.5833 days after
    // the beginning of day 1, and the first shift starts at 0.25, which leaves the 7.3333 days of
    // the message.
    EXPECT_EQ(RaisedMessage([&] { Import(); }),
              u"Für den Schichtplan W ist eine Länge von 7 Tagen angegeben, obwohl die "
              u"angegebenen Schichten mindestens 7.33333333333333 Tage lang sind.");
    // M2 comes second in the assignments, so an empty list shows that reading stopped at the
    // first.
    EXPECT_TRUE(plan.data.Ressourcen->GetItemByOrigID(QStringLiteral("M2"))->Perioden.IsEmpty())
        << "no assignment is read after the abort";
}

// Each case makes some tables present and expects either the kind that is opened first or a
// warning with nothing opened. The daily format needs its schedule, its pauses and the
// assignments; without the pauses the choice moves on to the own format. If just one half of the
// own format is there, the import warns and does not fall back to the standard models.
TEST(ShiftPlanFormatChoice, FirstFormatWithDataOrAWarning) {
    const QString noAssignments = QStringLiteral(
        "vorlix-Schichtplanformat kann nicht gelesen werden, da zwar Schichten, aber keine "
        "Zuordnungen zu Ressourcen vorhanden sind.");
    const QString noShifts = QStringLiteral(
        "vorlix-Schichtplanformat kann nicht gelesen werden, da zwar Zuordnungen zu Ressourcen, "
        "aber keine Schichten vorhanden sind.");
    const struct {
        QList<TviewerImportQuery> present;
        // No value means that no table may be opened at all.
        std::optional<TviewerImportQuery> firstRead;
        QString warning;
    } cases[] = {
        {{viqShiftsDaylySchedule, viqShiftsDaylySchedulePause, viqShiftResourceAssignment,
          viqShiftsVorlix, viqShiftsStandard},
         viqShiftsDaylySchedule,
         {}},
        {{viqShiftsDaylySchedule, viqShiftResourceAssignment, viqShiftsVorlix, viqShiftsStandard},
         viqShiftsVorlix,
         {}},
        {{viqShiftsVorlix, viqShiftsStandard}, std::nullopt, noAssignments},
        {{viqShiftResourceAssignment, viqShiftsStandard}, std::nullopt, noShifts},
        {{viqShiftsStandard}, viqShiftsStandard, {}},
        {{}, std::nullopt, QStringLiteral("Kein Schichtplan vorhanden")},
    };
    for (const auto& [present, firstRead, warning] : cases) {
        QStringList names;
        for (const TviewerImportQuery kind : present)
            names.append(ImportQueryName(kind));
        SCOPED_TRACE(names.join(u',').toStdString());
        WorkingTimeFixture plan;
        // An empty table still counts as present, so the choice depends on which kinds exist and
        // not on their records.
        for (const TviewerImportQuery kind : present)
            plan.Table(kind, {});
        WarningCapture warnings;
        ImportStdShiftPlans(plan.data, plan.reader, dataFormatSettings());

        if (firstRead) {
            // Guards the call to first() below, which must not be made on an empty list.
            ASSERT_FALSE(plan.reader.OpenedKinds().isEmpty());
            EXPECT_EQ(plan.reader.OpenedKinds().first(), *firstRead);
        } else {
            EXPECT_THAT(plan.reader.OpenedKinds(), IsEmpty());
        }
        // A case without a warning text demands that nothing is reported, so an unexpected warning
        // fails it as well.
        if (warning.isEmpty())
            EXPECT_EQ(warnings.list.Count(), 0);
        else
            EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcRemain, {warning}));
    }
}

TEST_F(ShiftPlanImport, StandardFormatGivesEachResourceTheModelOrPlanItNames) {
    // Sets the two fields that decide between model and plan: the number of shifts and the key of
    // a plan.
    const auto resource = [&](const char* key, int shifts, const char* planKey = "") {
        TviewerDataRessource& made = plan.build.Resource(QString::fromUtf8(key));
        made.SchichtAnzahl = shifts;
        made.originalPeriodeID = QString::fromUtf8(planKey);
        return &made;
    };
    TviewerDataRessource* oneShift = resource("R1", 1);
    TviewerDataRessource* twoShifts = resource("R2", 2);
    TviewerDataRessource* noShifts = resource("R0", 0);
    // Has both a shift count of 1 and a plan key. The expectations below show that the key wins
    // and the count is not looked at.
    TviewerDataRessource* ownPlan = resource("RP", 1, "P7");
    // Names a plan that is not in the table. It ends without any period, so its shift count of 1
    // does not serve as a fallback.
    TviewerDataRessource* unknownPlan = resource("RX", 1, "P9");
    // The seven digits mark the weekdays from Monday on: 1111100 covers Monday to Friday, 0000001
    // is Sunday alone. An end that lies before the start, as in 22:00 to 6:00, falls on the next
    // day.
    plan.Table(viqShiftsStandard, {QStringLiteral("Normal#6:00#14:00#1111100#"),
                                   QStringLiteral("Früh#6:00#14:00#1111100#"),
                                   QStringLiteral("Spät#14:00#22:00#1111100#"),
                                   QStringLiteral("Nacht#22:00#6:00#1111100#"),
                                   QStringLiteral("P7#22:00#6:00#0000001#")});

    EXPECT_TRUE(Import()) << "standard shift models were read";

    // Three models for one, two and three shifts, followed by the named plan P7.
    ASSERT_EQ(plan.data.Perioden->Count(), 4);
    // The models carry no key, which sets them apart from plans that a resource can name.
    for (int model = 0; model < 3; ++model)
        EXPECT_TRUE(plan.data.Perioden->Item(model)->originalID.isEmpty());
    // Returns an empty list unless the resource has exactly one period, so a missing period fails
    // the comparison and does not lead to an access past the end.
    const auto workingIntervalsOf = [](const TviewerDataRessource* owner) {
        return owner->Perioden.Count() == 1 ? WorkingIntervals(*owner->Perioden[0])
                                            : std::vector<std::string>{};
    };
    // Five working days with one shift each; two shifts give 10 intervals and three give 15.
    EXPECT_THAT(workingIntervalsOf(oneShift), SizeIs(5));
    EXPECT_THAT(workingIntervalsOf(twoShifts), SizeIs(10));
    EXPECT_THAT(workingIntervalsOf(noShifts), SizeIs(15)) << "any other count: all three shifts";
    EXPECT_THAT(workingIntervalsOf(ownPlan), ElementsAre("6 22:00-06:00"));
    // Sunday is day 6 when counted from 0. Its shift starts at 22:00 and lasts eight hours, so it
    // ends at 06:00 on day 7, which is 7.25.
    EXPECT_DOUBLE_EQ(ownPlan->Perioden[0]->PeriodSwitch, 7.25)
        << "the Sunday night shift reaches into the next cycle";
    EXPECT_TRUE(unknownPlan->Perioden.IsEmpty());
}

// The resources of one model get equal plans of their own: a change to one resource's plan, as
// the resource editor makes it (in place, then noted), leaves the other's calendar as it was.
TEST_F(ShiftPlanImport, StandardFormatChangeToOneResourcesPlanLeavesAnEqualPlanAlone) {
    TviewerDataRessource& edited = plan.build.Resource(QStringLiteral("R1"));
    TviewerDataRessource& other = plan.build.Resource(QStringLiteral("R2"));
    // The same shift count leads both resources to the same model, which is the situation in which
    // a shared plan would do harm.
    edited.SchichtAnzahl = other.SchichtAnzahl = 1;
    plan.Table(viqShiftsStandard, {QStringLiteral("Normal#6:00#14:00#1111100#")});
    ASSERT_TRUE(Import());
    // Adding 1000 whole weeks keeps the weekday, and 07:00 lies inside the shift from 06:00 to
    // 14:00.
    constexpr TDateTime mondayAt7 = 30004.0 + 7 * 1000 + 7.0 / 24; // the models start on a Monday
    // Returns whether the resource works at that moment and how long the state lasts, which is
    // enough to notice a lost or a shortened shift.
    const auto stateAt7 = [&](TviewerDataRessource& resource) {
        TviewerPeriodeSpan span;
        const TviewerPeriodeState state = resource.Perioden.GovernedStateAt(mondayAt7, span, false);
        return std::tuple(state.aktiv, state.till - state.from);
    };
    // Makes sure of equal calendars at the start; otherwise a difference after the change would
    // prove nothing.
    ASSERT_EQ(stateAt7(edited), stateAt7(other));

    TTimeIntervallList& shifts = edited.Perioden[0]->Intervalls;
    for (TTimeIntervall* shift : shifts)
        shift->aktiv = false;
    // The flags were changed through the interval pointers, so the list is told of it before the
    // state is asked for again.
    shifts.NoteIntervalsChanged();

    EXPECT_FALSE(std::get<0>(stateAt7(edited)));
    EXPECT_TRUE(std::get<0>(stateAt7(other)));
    // From 06:00 to 14:00 are eight hours, a third of a day. The tolerance allows for rounding in
    // the division and in the large date value.
    EXPECT_NEAR(std::get<1>(stateAt7(other)), 8.0 / 24, 1e-9) << "the whole early shift";
}

// In each case the first line is good and the second is not, so the reported line number must be
// 2. The faults are a record that ends too early, a letter in a time, a word as the day, the
// smallest 32-bit integer as the day, a thirteenth month and an hour of 25.
TEST(ShiftPlanRecords, UnreadableRecordEndsTheImportAfterItsFailureLine) {
    const QString shiftRow = QStringLiteral("W#Früh#1#060000#140000#");
    const struct {
        TviewerImportQuery kind;
        QStringList lines; // the second one cannot be read
    } cases[] = {
        {viqShiftsVorlix, {shiftRow, QStringLiteral("W#Früh#1#")}},
        {viqShiftsVorlix, {shiftRow, QStringLiteral("W#Früh#1#06x000#140000#")}},
        {viqShiftsVorlix, {shiftRow, QStringLiteral("W#Früh#eins#060000#140000#")}},
        {viqShiftsVorlix, {shiftRow, QStringLiteral("W#Früh#-2147483648#060000#140000#")}},
        {viqShiftResourceAssignment,
         {assignmentOfW, QStringLiteral("M1#W#20241308000000#20241231000000#90#")}},
        {viqShiftsStandard,
         {QStringLiteral("Normal#6:00#14:00#1111100#"),
          QStringLiteral("Normal#6:00#25:00#1111100#")}},
    };
    for (const auto& [kind, lines] : cases) {
        SCOPED_TRACE(lines.last().toStdString());
        WorkingTimeFixture plan;
        plan.build.Resource(QStringLiteral("M1"));
        // The own format needs shifts and assignments together. With one of them alone the import
        // would stop at a warning and not reach the faulty record.
        if (kind != viqShiftsStandard) {
            plan.Table(viqShiftsVorlix, {shiftRow});
            plan.Table(viqShiftResourceAssignment, {assignmentOfW});
        }
        // Replaces the good table of the kind under test, so this call has to come after the two
        // above.
        plan.Table(kind, lines);
        LogLineCapture log;

        const QString raised = RaisedMessage(
            [&] { ImportStdShiftPlans(plan.data, plan.reader, dataFormatSettings()); });
        // The message is checked by its beginning and its line number, as the part between them
        // depends on the fault.
        EXPECT_TRUE(raised.startsWith(u"Fehler beim Importieren der Schichtpläne. ") &&
                    raised.contains(u", Zeile 2"))
            << raised.toStdString();
        // The failure is expected twice, in the raised message and as a line in the log.
        EXPECT_TRUE(log.HasLine({QStringLiteral("FEHLER beim Lesen der Schichtpläne. Fehler in "
                                                "Zeile: 2.")}));
    }
}

} // namespace
