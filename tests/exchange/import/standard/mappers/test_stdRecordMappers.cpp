// The master-data mappers on the reader: resources with their hierarchy, the abas shift model,
// stand-alone alternative lists, customers and items, and bad input of every kind.
#include "exchange/import/fieldsOf.h"
#include "exchange/import/standard/mappers/stdRecordMappers.h"
#include "support/dateTimeAt.h"
#include "support/exchange/memoryImportReader.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/scriptedDialogs.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using enum TviewerImportQuery;

// The columns of a resource record, each name closed by '#' just as the fields of a record are.
// "M1##1#M#Maschine 1#X#######" therefore fills all twelve: six fields up to the X and six empty
// ones. When a column is added or removed here, the records in the tests have to follow.
const char* const resourceHead = "ID#Typ#Nr#Such#Name#Abt#Anzahl#LG#Schichten#SL#Art#Zeile#";

// Each test fills tables of the in-memory reader, runs mappers on it and looks at the lists in
// plan.data. The mappers write into that one plan, so a second import within a test meets what the
// first one left there, and several tests rely on this.
class StdRecordMappersTest : public ::testing::Test {
protected:
    // The columns in `named` follow the twelve fixed ones, so their values stand at the end of
    // each record: with "Pmgr#" the thirteenth field holds the group.
    void SetResources(TviewerImportQuery kind, std::initializer_list<const char*> lines,
                      const char* named = "") {
        reader.SetTable(kind, RowsOf(lines), FieldsOf(QString::fromUtf8(resourceHead) + named));
    }
    // Returns what the mapper reports through its output parameter: whether the hierarchy still
    // has to be connected. The flag starts as false, so a true can only come from the mapper.
    bool ImportResources(TviewerImportQuery kind) {
        bool wantConnect = false;
        mappers.ImportStdResources(kind, wantConnect);
        return wantConnect;
    }
    // Gives the keys in the order of the list, so that a comparison with ElementsAre checks the
    // sorting along with the content.
    QStringList Keys(const auto& list) {
        QStringList keys;
        for (const auto* entity : list)
            keys.append(entity->originalID);
        return keys;
    }

    // The order of these three members matters: the reader is built from the plan's settings and
    // the mappers from the plan's data and the reader, and C++ constructs members in the order of
    // their declaration.
    PlanFixture plan;
    MemoryImportReader reader{plan.settings.config};
    TviewerStdRecordMappers mappers{plan.data, reader, dataFormatSettings()};
};

// --- Resources ----------------------------------------------------------------------------

TEST_F(StdRecordMappersTest, MachinesAndToolsFormOneListWithoutDuplicateKeys) {
    WarningCapture warnings;
    // M2 comes before M1 and once more after it: this covers the sorting by key and a duplicate
    // within one query. The M1 among the tools below is a duplicate across two queries.
    SetResources(viqMachines, {"M2##1#M#Maschine 2#X#######", "M1##1#M#Maschine 1#X#######",
                               "M2##1#M#doppelt#X#######"});
    SetResources(viqTools, {"T1#FM#1#T#Werkzeug#X#######", "M1#FM#1#T#doppelt#X#######"});

    // Without a group column there is no hierarchy to connect.
    EXPECT_FALSE(ImportResources(viqMachines));
    ImportResources(viqTools);

    EXPECT_THAT(Keys(*plan.data.Ressourcen), ElementsAre(u"M1", u"M2", u"T1"));
    EXPECT_EQ(plan.data.Ressourcen->GetItemByOrigID(QStringLiteral("M2"))->name, u"Maschine 2");
    EXPECT_EQ(plan.data.Ressourcen->GetItemByOrigID(QStringLiteral("M1"))->ResType,
              TviewerResourceType::vrtMachine)
        << "the first of a key stays";
    // One warning for the second M2 among the machines and one for the M1 among the tools. The
    // assertion stops the test here if the list is shorter, as the next line reads its first
    // element.
    ASSERT_EQ(warnings.list.Count(), 2);
    EXPECT_THAT(warnings.list[0].logMessage.toStdString(),
                HasSubstr("Der Ressource mit der Original-ID M2 ist mehrfach vorhanden."));
}

TEST_F(StdRecordMappersTest, AGroupColumnAsksForTheHierarchyWhichRefusesCycles) {
    WarningCapture warnings;
    // The last field names the group: A, B and C form a ring, S is its own group, and M belongs to
    // G, whose record comes after that of M.
    SetResources(viqMachines,
                 {"A##1#A#A#X#######B#", "B##1#B#B#X#######C#", "C##1#C#C#X#######A#",
                  "S##1#S#S#X#######S#", "M##1#M#M#X#######G#", "G##1#G#G#X########"},
                 "Pmgr#");

    ASSERT_TRUE(ImportResources(viqMachines));
    // Connecting is a step of its own after the import. A record may name a group that is read
    // later, as M does with G, so the links can be resolved only once the resources are in the
    // list.
    plan.data.Ressourcen->ConnectResourcesByPmgr();

    const auto resource = [&](const char* key) {
        return plan.data.Ressourcen->GetItemByOrigID(QString::fromUtf8(key));
    };
    EXPECT_EQ(resource("M")->upperRes(), resource("G"));
    EXPECT_EQ(resource("S")->upperRes(), nullptr);
    // Counts the links of the ring instead of naming the missing one, so the test does not depend
    // on where the ring is cut. Of the three links two must remain.
    const int linked = (resource("A")->upperRes() != nullptr) +
                       (resource("B")->upperRes() != nullptr) +
                       (resource("C")->upperRes() != nullptr);
    EXPECT_EQ(linked, 2) << "the link that closes the cycle is left out";
    ASSERT_EQ(warnings.list.Count(), 2) << "one for the self-reference, one for the cycle";
    EXPECT_THAT(warnings.list[0].logMessage.toStdString(), HasSubstr("Ressource S"));
}

TEST_F(StdRecordMappersTest, UserPropertiesAreDeclaredByTheFirstMachine) {
    // The setting has to be made before the import, since it decides whether a column outside the
    // known ones, here "S__Halle", is taken over as a user property.
    plan.settings.config.Std30ProcessUnknownHeadlines = true;
    SetResources(viqMachines, {"M1##1#M#M#X#######H1#", "M2##1#M#M#X#######H2#"}, "S__Halle#");

    ImportResources(viqMachines);

    // The prefix "S__" is not part of the property's name. The name appears once although both
    // machines carry the column, while each machine keeps its own value, H2 for M2.
    EXPECT_THAT(plan.data.Ressourcen->additionalPropertyName, ElementsAre(u"Halle"));
    EXPECT_THAT(plan.data.Ressourcen->GetItemByOrigID(QStringLiteral("M2"))->additionalProperty(),
                ElementsAre(u"H2"));
}

TEST_F(StdRecordMappersTest, MissingMachinesEndTheImportUnlessCancelledMissingToolsDoNot) {
    LogLineCapture log;
    // No table is set in this test, so both queries are missing. For the machines that raises an
    // error, for the tools it does not.
    EXPECT_EQ(RaisedMessage([&] { ImportResources(viqMachines); }),
              u"Ressourcen-Daten nicht gefunden.");
    EXPECT_THAT(log.lines, ElementsAre(u"FEHLER: Ressourcen-Daten nicht vorhanden"));
    EXPECT_TRUE(RaisedMessage([&] { ImportResources(viqTools); }).isEmpty());

    // After a cancellation the missing machines are no error any more, so the same call that
    // raised above now returns quietly.
    reader.CancelImport();
    EXPECT_TRUE(RaisedMessage([&] { ImportResources(viqMachines); }).isEmpty());
    // One line was there after the first call, so the two later calls together have added exactly
    // one.
    EXPECT_EQ(log.lines.size(), 2);
}

// --- abas shift model ---------------------------------------------------------------------

class AbasShiftsTest : public StdRecordMappersTest {
protected:
    // Shift F runs from 06:00 to 14:00 with a pause from 10:00 to 10:30, and plan W has it on the
    // first five days and nothing on the last two. The second pause belongs to a shift X that does
    // not exist and must leave no trace in the periods.
    AbasShiftsTest() {
        reader.SetTable(viqShiftsDaylySchedule, RowsOf({"F#Früh#06:00#14:00#"}));
        reader.SetTable(viqShiftsDaylySchedulePause, RowsOf({"F#10:00#10:30#", "X#11:00#12:00#"}));
        reader.SetTable(viqShiftplanAbas, RowsOf({"W#F#F#F#F#F#(0,0,0)#(0,0,0)#"}));
    }

    // The resource has to exist before the import, because an assignment refers to it by its key.
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
};

// The second record names an unknown resource and has unreadable dates; it must not stop the
// import.
TEST_F(AbasShiftsTest, AnAssignmentGivesTheResourceThePlanFromItsWeekday) {
    // Wednesday 17 April to Tuesday 30 April, at 80 % and with two units.
    reader.SetTable(viqShiftResourceAssignment,
                    RowsOf({"M1#W#20240417000000#20240430000000#80#2#", "unbekannt#W#x#x#x#"}));

    mappers.ImportStdShiftsAbas();

    ASSERT_EQ(m1.Perioden.Count(), 1);
    TviewerDataPeriode& period = *m1.Perioden[0];
    // The validity starts on a Wednesday, two days after the Monday with which the plan's week
    // begins.
    EXPECT_EQ(period.offsetDays, 2);
    // The last day in the record, 30 April, still counts, so the period ends at midnight after it.
    EXPECT_DOUBLE_EQ(period.validTill, DateTimeAt(2024, 5, 1));
    EXPECT_EQ(period.Intervalls.Count(), 15) << "five days of two shift parts and a pause";
    // The checks below go by index, so the intervals are put in order of time first.
    period.Intervalls.SortByStartTime();
    const TTimeIntervall& mondayMorning = *period.Intervalls[0];
    // Interval times are days counted from the start of the period. Monday 06:00 of the first week
    // is therefore -2 + 6/24 = -1.75, before the validity begins.
    EXPECT_DOUBLE_EQ(mondayMorning.StartTime, -2 + 0.25) << "Monday lies two days before";
    EXPECT_DOUBLE_EQ(mondayMorning.leistungsgrad, 80);
    const TviewerPeriodeState monday = period.StateAt(DateTimeAt(2024, 4, 22, 7), true);
    EXPECT_TRUE(monday.aktiv);
    EXPECT_FALSE(period.StateAt(DateTimeAt(2024, 4, 20, 7), true).aktiv) << "Saturday is free";
    // 10:15 on a Monday lies within the pause of shift F.
    EXPECT_TRUE(period.StateAt(DateTimeAt(2024, 4, 22, 10, 15), true).pause);
    ASSERT_EQ(m1.AnzahlListe.Count(), 1);
    EXPECT_EQ(m1.AnzahlListe[0]->Figures().value, 2);
}

// Both halves use the same record and the same resource: the first import leaves one period
// without intervals, the second, with the setting off, leaves the count at one.
TEST_F(AbasShiftsTest, AnUnknownPlanGivesAnEmptyPeriodOnlyWhenTheSettingsAskForIt) {
    reader.SetTable(viqShiftResourceAssignment,
                    RowsOf({"M1#unbekannt#20240415000000#20240421000000#100#"}));
    mappers.ImportStdShiftsAbas();
    ASSERT_EQ(m1.Perioden.Count(), 1);
    EXPECT_EQ(m1.Perioden[0]->Intervalls.Count(), 0);

    plan.settings.config.Std30CreateEmptyPeriod = false;
    mappers.ImportStdShiftsAbas();
    EXPECT_EQ(m1.Perioden.Count(), 1);
}

TEST_F(AbasShiftsTest, EachStepNeedsTheQueryOfTheStepBefore) {
    reader.SetTable(viqShiftResourceAssignment,
                    RowsOf({"M1#W#20240415000000#20240421000000#100#"}));
    // This reader knows the shifts and the assignment but not the pauses, the second query of the
    // chain.
    MemoryImportReader withoutPauses{plan.settings.config};
    withoutPauses.SetTable(viqShiftsDaylySchedule, RowsOf({"F#Früh#06:00#14:00#"}));
    withoutPauses.SetTable(viqShiftResourceAssignment,
                           RowsOf({"M1#W#20240415000000#20240421000000#100#"}));

    TviewerStdRecordMappers(plan.data, withoutPauses, dataFormatSettings()).ImportStdShiftsAbas();

    EXPECT_EQ(m1.Perioden.Count(), 0);
    // The assignment has a record, yet it is not opened: the import ends at the missing pauses and
    // M1 gets no period.
    EXPECT_THAT(withoutPauses.OpenedKinds(), ElementsAre(viqShiftsDaylySchedule));
}

// --- Stand-alone alternative resources ----------------------------------------------------

TEST_F(StdRecordMappersTest, AListSplitOverTwoGroupsOfRecordsIsOneList) {
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    // The records of L2 are separated by those of L1, so the mapper has to find a list it has
    // begun earlier. The fifth field gives a time in seconds, 60 for M2.
    reader.SetTable(viqAlternativeResOperationOwnDB,
                    RowsOf({"L2#M1#", "L1#M1#", "L1#unbekannt#", "L2#M2##60#", "L3#unbekannt#"}));

    mappers.ImportStdAltResStandAlone();

    const TviewerDataAltResListStandAloneList& lists = *plan.data.AlternativeRessourcen;
    EXPECT_THAT(Keys(lists), ElementsAre(u"L1", u"L2", u"L3"));
    // The entry with the unknown resource is left out and the list keeps its other one. L3, which
    // names nothing else, remains as an empty list.
    EXPECT_EQ(lists[0]->AltResList.Count(), 1);
    const TviewerDataAltResList& l2 = lists[1]->AltResList;
    ASSERT_EQ(l2.Count(), 2);
    EXPECT_THAT(l2[0]->Resources, ElementsAre(&m1));
    EXPECT_THAT(l2[1]->Resources, ElementsAre(&m2));
    EXPECT_DOUBLE_EQ(l2[1]->t_r, 60 * OneSecond);
    EXPECT_DOUBLE_EQ(l2[0]->t_r, -1) << "read without owner operation";
    EXPECT_EQ(lists[2]->AltResList.Count(), 0);
}

// --- Customers and items ------------------------------------------------------------------

TEST_F(StdRecordMappersTest, CustomersAreReadInKeyOrderAndFurtherOnesOnlyWhenNew) {
    reader.SetTable(viqCustomers, RowsOf({"K2#2#B#Bauer###", "K1#1#A#Adler##1.5#"}),
                    FieldsOf(QStringLiteral("ID#Nr#Such#Name#Farbe#prio#")));
    // K3 is new and is added. K1 is known from the first query, so its differing fields must have
    // no effect.
    reader.SetTable(viqAllCustomers, RowsOf({"K3#3#C#Clemens##", "K1#9#X#anders##"}));

    mappers.ImportStdCustomers();
    mappers.ImportStdAllCustomers();

    const TviewerDataKundeList& customers = *plan.data.Kunden;
    EXPECT_THAT(Keys(customers), ElementsAre(u"K1", u"K2", u"K3"));
    EXPECT_EQ(customers[0]->name, u"Adler") << "a known customer stays unchanged";
    EXPECT_DOUBLE_EQ(customers[0]->prioZuschlag, 1.5);
}

TEST_F(StdRecordMappersTest, ACustomerRecordThatCannotBeReadEndsTheImportWithItsLine) {
    LogLineCapture log;
    ScriptedDialogs dialogs;
    // The answer has to be in place before the import, as a message dialog may ask for it while
    // the mapper runs.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    reader.SetTable(viqCustomers, RowsOf({"K1#1#A#A###", "K2#2#B#B###", "K3#3#C#C##x#"}),
                    FieldsOf(QStringLiteral("ID#Nr#Such#Name#Farbe#prio#")));

    EXPECT_EQ(RaisedMessage([&] { mappers.ImportStdCustomers(); }),
              u"Fehler beim Importieren der Kundendaten. Kunden, Zeile 3, Spalte 6 (prio): Der "
              u"Wert \"x\" ist ungültig. 'x' ist kein gültiger Gleitkommawert");
    EXPECT_TRUE(log.HasLine({"FEHLER beim Lesen der Kundendaten. Fehler in Zeile: 3."}));
}

// A reader whose source fails after the last record, as a connection that drops.
class FailingReader : public MemoryImportReader {
public:
    using MemoryImportReader::MemoryImportReader;

    // Hands on the records of the base class and sets the error text only where they end. The
    // return value is then the same false as at a normal end, so a mapper can tell the two apart
    // only by asking for the last error.
    bool GetNextLine() override {
        if (MemoryImportReader::GetNextLine())
            return true;
        fLastError = QStringLiteral("Verbindung verloren");
        return false;
    }
};

TEST_F(StdRecordMappersTest, AReaderFailureDuringTheCustomersEndsAFileImport) {
    LogLineCapture log;
    FailingReader failing{plan.settings.config};
    failing.SetTable(viqCustomers, RowsOf({"K1#1#A#A##"}));
    TviewerStdRecordMappers onFailing{plan.data, failing, dataFormatSettings()};

    EXPECT_EQ(RaisedMessage([&] { onFailing.ImportStdCustomers(); }),
              u"FEHLER beim Lesen der Kundendaten. Fehlermeldung: Verbindung verloren.");

    // With the EDP format and cancelling on error switched off, the same failure is logged but no
    // longer raised.
    plan.data.fUsedImportFormat = TviewerAbasImportFormat::vaiEDP;
    plan.settings.config.abasEDPcancelOnError = false;
    EXPECT_TRUE(RaisedMessage([&] { onFailing.ImportStdCustomers(); }).isEmpty());
    EXPECT_EQ(log.lines.size(), 2) << "the failure line is written both times";
}

TEST_F(StdRecordMappersTest, MissingCustomersAndItemsAreWarnedAbout) {
    WarningCapture warnings;
    mappers.ImportStdCustomers();
    mappers.ImportStdItems();

    // Unlike missing machines, these two queries are optional: each gives one warning and the
    // import goes on.
    ASSERT_EQ(warnings.list.Count(), 2);
    EXPECT_EQ(warnings.list[0].logMessage, u"Warnung: Kundendaten nicht vorhanden");
    EXPECT_EQ(warnings.list[1].logMessage, u"Warnung: Artikeldaten nicht vorhanden");
}

TEST_F(StdRecordMappersTest, ItemsAreReadInKeyOrderWithTheirCustomers) {
    // The customer must be in the list before the items are read, because an item finds its
    // customer there by key.
    plan.data.Kunden->AppendUnsorted([&] {
        auto customer = std::make_unique<TviewerDataKunde>(plan.data.Kunden.get());
        customer->originalID = QStringLiteral("K1");
        return customer;
    }());
    reader.SetTable(viqItems, RowsOf({"I2#2#B#Bolzen##Stk#K1#", "I1#1#A#Achse##m##"}),
                    FieldsOf(QStringLiteral("ID#Nr#Such#Name#Farbe#Einheit#kundenID#")));

    mappers.ImportStdItems();

    const TviewerDataArtikelList& items = *plan.data.Artikel;
    EXPECT_THAT(Keys(items), ElementsAre(u"I1", u"I2"));
    EXPECT_EQ(items[0]->Einheit, u"m");
    // The item points to the very object in the customer list, not to one of its own. I2 was read
    // first but stands second after sorting.
    EXPECT_EQ(items[1]->Kunde, (*plan.data.Kunden)[0]);
}

// --- Bad input ----------------------------------------------------------------------------

TEST_F(StdRecordMappersTest, BadRecordsOfEveryKindRaiseAndNeverCrash) {
    // The alternative list below refers to M1. It exists so that the unreadable third field is
    // what fails, not an unknown resource.
    plan.build.Resource(QStringLiteral("M1"));
    struct Case {
        TviewerImportQuery kind;
        const char* line;
        const char* reason;
    };
    // Runs the mapper that reads the given kind. A kind without a case of its own ends up at the
    // items, so a new row with another kind needs its own case here.
    const auto import = [&](TviewerImportQuery kind) {
        switch (kind) {
        case viqMachines:
            ImportResources(kind);
            break;
        case viqShiftsDaylySchedule:
            mappers.ImportStdShiftsAbas();
            break;
        case viqAlternativeResOperationOwnDB:
            mappers.ImportStdAltResStandAlone();
            break;
        case viqAllCustomers:
            mappers.ImportStdAllCustomers();
            break;
        default:
            mappers.ImportStdItems();
        }
    };
    // The rows cover records that are too short and too long, and unreadable numbers, times and
    // colours. The first machine stops after four fields, so column 5 is missing; the second has
    // fifteen fields for twelve columns.
    for (const Case& row : {
             Case{viqMachines, "M9##1#M", "Spalte 5 fehlt"},
             Case{viqMachines, "M9##1#M#M#X#1#1#1#1#1#1#1#1#1#", "Zeilenlänge"},
             Case{viqMachines, "M9##1#M#M#X###3x####", "'3x' ist kein gültiger Gleitkommawert"},
             Case{viqShiftsDaylySchedule, "F#Früh#6 Uhr#14:00#",
                  "'6 Uhr' ist keine gültige Uhrzeit"},
             Case{viqAlternativeResOperationOwnDB, "L1#M1#hoch#", "'hoch' ist kein gültiger"},
             Case{viqAllCustomers, "K1", "Spalte 2 fehlt"},
             Case{viqItems, "I1#1#A#A#1 2 rot#", "kein gültiger RGB-String"},
         }) {
        // A new capture for each row, so that a warning of an earlier row cannot satisfy a later
        // one.
        WarningCapture warnings;
        reader.SetTable(row.kind, RowsOf({row.line}), FieldsOf(QString::fromUtf8(resourceHead)));
        const QString raised = RaisedMessage([&] { import(row.kind); });
        const QString warned = warnings.list.Count() ? warnings.list[0].logMessage : QString();
        // A mapper may report a bad record by an exception or by a warning. The two texts are
        // joined, and the reason may stand in either.
        EXPECT_THAT((raised + warned).toStdString(), HasSubstr(row.reason)) << row.line;
    }
}

} // namespace
