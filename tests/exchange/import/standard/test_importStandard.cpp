// The import driver of the standard interface: what the file name says, where the data folder
// is, the master data it reads itself (factory calendar, departments, volumes, groups), the
// order of the mappers, and how a failed or cancelled import ends.
#include "exchange/import/fieldsOf.h"
#include "exchange/import/files/importFileKinds.h"
#include "exchange/import/standard/importStandard.h"
#include "exchange/import/standard/stdImportContext.h"
#include "exchange/import/stdImportFixture.h"
#include "support/dateTimeAt.h"
#include "support/entityKeys.h"
#include "support/exchange/exchangeFolder.h"
#include "support/exchange/memoryImportReader.h"
#include "support/instantText.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/scriptedDialogs.h"
#include "support/warningCapture.h"

#include <QDir>
#include <functional>
#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using enum TviewerImportQuery;
using TMode = TviewerStdImportName::TMode;

// What the import did with its reader, told when the import releases it.
struct ReaderReport {
    // Set in the reader's destructor alone, so true means the import has really let go of the
    // reader and not just stopped reading.
    bool released = false;
    // Stays empty until the reader is destroyed. After the import the reader can no longer be
    // asked, so the kinds have to be carried out of it here.
    QList<TviewerImportQuery> openedKinds;
};

// The reader is handed over to the import, so a test cannot look at it afterwards; its destructor
// therefore writes into a report that belongs to the test. The report has to live until the reader
// is gone. The tests keep to this by declaring it before they make the reader and by importing
// within the same scope.
class ReportingReader : public MemoryImportReader {
public:
    // Binds the report by reference; nothing is written to it until the destructor runs.
    ReportingReader(TConfig& config, ReaderReport& report)
        : MemoryImportReader(config), report_(report) {}
    // The body runs before the base class is torn down, so OpenedKinds() can still be read at this
    // point.
    ~ReportingReader() override {
        report_.released = true;
        report_.openedKinds = OpenedKinds();
    }

private:
    ReaderReport& report_;
};

// Adds nothing to the fixture; it gives these tests a suite name of their own, apart from other
// suites built on the same fixture.
class StdImportTest : public StdImportFixture {};

// --- File name and data folder ------------------------------------------------------------

TEST(StdImportNameTest, TheLastPartsOfTheNameTellWhatTheDataAre) {
    // One file name and the parts expected from it. The manual suffix is the part between the time
    // stamp and MAN, and is empty for the other modes.
    struct Case {
        const char* file;
        TMode mode;
        const char* manualSuffix;
        bool isRMdata;
    };
    // The rows fix that the last part chooses the mode in any letter case and that a folder in
    // front does not shift the parts. AGOUT.T.7.MAN gives manualResult with suffix 7. RM marks
    // feedback data when a further part follows it, as in AGDATEN.T.RM.X.
    const Case cases[] = {
        {"AGDATEN.T", TMode::plain, "", false},
        {"AGOUT.T.SIM", TMode::simulationResult, "", false},
        {"AGOUT.T.7.MAN", TMode::manualResult, "7", false},
        {"AGDATEN.T.RM.X", TMode::plain, "", true},
        {"agdaten.T.rm.x", TMode::plain, "", true},
        {"AGDATEN.T.RM", TMode::plain, "", false}, // three parts: no feedback data
        {"C:\\daten\\AGOUT.T.sim", TMode::simulationResult, "", false},
    };
    // The file name is streamed into each check, since all rows run in one test and a bare failure
    // would not tell which name it was.
    for (const Case& c : cases) {
        const TviewerStdImportName name = TviewerStdImportName::Parse(QString::fromUtf8(c.file));
        EXPECT_EQ(name.mode, c.mode) << c.file;
        EXPECT_EQ(name.manualSuffix, QString::fromUtf8(c.manualSuffix)) << c.file;
        EXPECT_EQ(name.isRMdata, c.isRMdata) << c.file;
        // T is the second part in every row, so one expected value serves them all, whatever
        // follows the stamp.
        EXPECT_EQ(name.Timestamp(), u"T") << c.file;
    }
}

// The file name alone settles three things here: the folder, the time stamp and that the data are
// feedback data, which are read from the RM kinds.
TEST_F(StdImportTest, TheDataFolderIsTheFilesFolderAndTheCurrentFolderStays) {
    // Taken before the import, so that an import that changes the process's working folder would
    // show in the last check. Other relative paths depend on that folder.
    const QString currentFolder = QDir::currentPath();
    // An empty table stands for a file that exists without rows. A kind with no table counts as a
    // missing file, and for operations or orders that ends the import.
    Table(viqOperationsRM, {});
    Table(viqOrdersRM, {});

    // Split at the dots, the name gives the stamp 20240311061500, then RM, then 1. The fourth part
    // is what makes it feedback data, and the blank in the folder name must survive.
    Import(QStringLiteral("/exchange/plant 1/AGDATEN.20240311061500.RM.1"));

    // The folder keeps its closing slash, so a file name can be appended to it directly.
    EXPECT_EQ(plan.data.dataDir, u"/exchange/plant 1/");
    EXPECT_EQ(plan.data.dataTimestamp, u"20240311061500");
    EXPECT_TRUE(plan.data.isRMdata);
    EXPECT_TRUE(log.HasLine({"Rückmeldungsdaten werden importiert."}));
    EXPECT_EQ(QDir::currentPath(), currentFolder);
}

// The name has a single part, so there is nothing to take a stamp from. The message quotes the
// full path, and the same reason has to reach both the caller and the log.
TEST_F(StdImportTest, ANameWithoutTimeStampEndsTheImport) {
    EXPECT_THAT(ImportFailure(QStringLiteral("/daten/AGDATEN")).toStdString(),
                HasSubstr("Der Dateiname /daten/AGDATEN enthält keinen Zeitstempel"));
    EXPECT_TRUE(log.HasLine(
        {"Beim Daten-Import ist folgender Fehler aufgetreten:", "enthält keinen Zeitstempel"}));
}

// The reader refuses the connection on purpose: the import stops right after connecting, and the
// log lines written up to then show which settings it used. No file name is needed for this
// source.
TEST_F(StdImportTest, TheEDPSourceConnectsWithItsOwnSettings) {
    TConfig& config = plan.settings.config;
    config.abasEDPserver = QStringLiteral("abas1");
    config.abasEDPport = 6551;
    config.abasEDPmandant = QStringLiteral("erp2");
    // The text of the source is passed on unchanged and a full stop is added, which is why the
    // expected message ends in "falsch|.".
    reader->SetInitFailure(QStringLiteral("NAK|1|Passwort falsch|"));
    EXPECT_EQ(ImportFailure(QString(), TviewerAbasImportFormat::vaiEDP),
              QStringLiteral("Die Verbindung konnte nicht hergestellt werden. Fehlermeldung: "
                             "NAK|1|Passwort falsch|."));
    EXPECT_TRUE(log.HasLine({"Beginne Import über EDP-Schnittstelle..."}));
    EXPECT_TRUE(log.HasLine({"Verbinde mit Server: abas1, Port: 6551, Mandant: erp2"}));
    EXPECT_TRUE(DataSetEmpty());
}

// Without a data file there is no path to take the folder from, so it comes from importDirName
// instead.
TEST_F(StdImportTest, TheDatabaseSourceConnectsAndKeepsItsSideFilesInTheDataFolder) {
    TConfig& config = plan.settings.config;
    config.abasSQLserver = QStringLiteral("db1");
    config.abasSQLport = 5433;
    config.abasSQLdatabase = QStringLiteral("abas");
    // Given without a closing slash; the import has to add it, as the expected "/plant/daten/"
    // shows.
    config.importDirName = QStringLiteral("/plant/daten");
    Import(QString(), TviewerAbasImportFormat::vaiPostgreSQL);
    EXPECT_EQ(plan.data.dataDir, u"/plant/daten/");
    EXPECT_TRUE(log.HasLine({"Beginne Import über SQL-Schnittstelle..."}));
    EXPECT_TRUE(log.HasLine({"Verbinde mit Server: db1, Port: 5433, Datenbank: abas"}));
}

// Same wording as for the EDP source, with the database's own text inside, and again nothing of
// the plan stays behind.
TEST_F(StdImportTest, ADatabaseThatCannotBeReachedEndsTheImport) {
    reader->SetInitFailure(QStringLiteral("password authentication failed"));
    EXPECT_EQ(ImportFailure(QString(), TviewerAbasImportFormat::vaiPostgreSQL),
              QStringLiteral("Die Verbindung konnte nicht hergestellt werden. Fehlermeldung: "
                             "password authentication failed."));
    EXPECT_TRUE(DataSetEmpty());
}

// --- Master operations --------------------------------------------------------------------

TEST_F(StdImportTest, MasterOperationsStayOnlyWhenAskedFor) {
    // Both rounds run on one plan. The first expects an empty list, so the second cannot pass on
    // records left over from before.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        // An import releases the reader it was given, so each round needs a new one together with
        // all its tables.
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1")});
        Table(viqOperations, {});
        Table(viqOrders, {});
        // S2 stands before S1, so that the expected S1, S2 proves sorting by key and not just the
        // order of reading.
        Table(viqOperationMaster, {"S2##SAE#Sägen#", "S1##BOH#Bohren#"});

        Import(dataFile, TviewerAbasImportFormat::vaiFile, keep);

        const QStringList expected = keep ? QStringList{"S1", "S2"} : QStringList{};
        EXPECT_EQ(OriginalIDs(*plan.data.StammAGs), expected) << "in key order";
    }
}

// --- Repeated keys ------------------------------------------------------------------------

TEST_F(StdImportTest, ARepeatedKeyKeepsTheFirstRecordWithAWarning) {
    // Describes one kind of record with a repeated key, the warning it must give and the way to
    // the list it ends up in.
    struct Case {
        TviewerImportQuery kind;
        QStringList records;
        const char* warning;
        // The lists of the plan have different element types, so each row brings its own function
        // to fetch the keys. It is called after the import, on the filled plan.
        std::function<QStringList(const TviewerData&)> keys;
    };
    // The repeated records differ in their other fields, so they are true conflicts and not plain
    // copies. For the customers K1, K2, K1 the list must end with K1 and K2, and the third record
    // must give the warning.
    const Case cases[] = {
        {viqCustomers,
         {"K1#10010#HUBER#Huber#", "K2#10020#MAIER#Maier#", "K1#10030#SCHULZ#Schulz#"},
         "Der Kunde mit der Original-ID K1 ist mehrfach vorhanden.",
         [](const TviewerData& data) { return OriginalIDs(*data.Kunden); }},
        {viqOperationMaster,
         {"S1##SAE#Sägen#", "S1##BOH#Bohren#"},
         "Der AG-Stammsatz mit der Original-ID S1 ist mehrfach vorhanden.",
         [](const TviewerData& data) { return OriginalIDs(*data.StammAGs); }},
        {viqDepartments,
         {"A##Abt A#Abteilung A#", "A##Abt B#Abteilung B#"},
         "Der Abteilung mit der Original-ID A ist mehrfach vorhanden.",
         [](const TviewerData& data) { return OriginalIDs(*data.Abteilungen); }},
        {viqItems,
         {"I1#100100#WELLE#Welle##Stk#", "I1#100200#ACHSE#Achse##Stk#"},
         "Der Artikel mit der Original-ID I1 ist mehrfach vorhanden.",
         [](const TviewerData& data) { return OriginalIDs(*data.Artikel); }},
        {viqSalesOrders,
         {"L1#130001#I1#K1#20250327160000#5#20250327160000#5###2#1##0#20250218090000#",
          "L1#130002#I1#K1#20250328160000#5#20250328160000#5###2#1##0#20250218090000#"},
         "Der Kundenauftrag mit der Original-ID L1 ist mehrfach vorhanden.",
         [](const TviewerData& data) { return OriginalIDs(*data.Kundenauftraege); }},
    };
    for (const Case& c : cases) {
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        // Cleared so that a warning of an earlier kind cannot satisfy the check of this one.
        warnings.list.Clear();
        Table(viqMachines, {Machine("M1")});
        Table(viqOperations, {});
        Table(viqOrders, {});
        Table(c.kind, c.records);

        // The last argument keeps the master operations. Without it their list would be empty
        // after the import, and the row for S1 would have no keys to compare.
        Import(dataFile, TviewerAbasImportFormat::vaiFile, true);

        const QStringList keys = c.keys(plan.data);
        // A set drops repeated keys, so the sizes agree just when no key occurs twice in the list.
        EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size()) << c.warning;
        EXPECT_TRUE(Warned(QString::fromUtf8(c.warning))) << c.warning;
    }
}

// A load cut at a record limit may repeat one key in every record: whether a duplicate is
// turned away as it is read (customers) or when the list is cleaned after the file (customer
// orders), the file writes a hundred warnings of the kind and then their count, naming itself.
TEST_F(StdImportTest, AKeyRepeatedInEveryRecordWarnsAHundredTimesAndCountsTheRest) {
    // Taken from the cap itself, so that the record count and the expected warnings follow if the
    // limit is changed.
    const int perKind = TviewerWarningCap::warningsPerKind;
    // The source is the name the counting line begins with, which tells the reader of the log
    // which data were repeated.
    const struct {
        TviewerImportQuery kind;
        const char* record;
        const char* source;
    } cases[] = {
        {viqCustomers, "K1#10010#HUBER#Huber#", "Kunden"},
        {viqSalesOrders,
         "L1#130001#I1#K1#20250327160000#5#20250327160000#5###2#1##0#20250218090000#",
         "Verkaufsaufträge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        warnings.list.Clear();
        Table(viqMachines, {Machine("M1")});
        Table(viqOperations, {});
        Table(viqOrders, {});
        // With the cap at 100 this makes 350 equal records. The first is kept and 349 are
        // repeated: 100 of them are warned about one by one, and the other 249 go into the closing
        // line. The 249 holds for any cap.
        Table(c.kind, QStringList(perKind + 250, QString::fromUtf8(c.record)));

        Import(dataFile, TviewerAbasImportFormat::vaiFile, true);

        QStringList repeated;
        // The import also warns about other things, so the list is narrowed to this kind. The
        // counting line contains the same words and is caught too, hence one more than the cap.
        for (const TviewerMemLog& warning : warnings.list)
            if (warning.logMessage.contains(QStringLiteral("ist mehrfach vorhanden")))
                repeated.append(warning.logMessage);
        // Has to stop the test on failure, because last() must not be called on an empty list.
        ASSERT_EQ(repeated.size(), perKind + 1);
        EXPECT_TRUE(repeated.last().startsWith(QString::fromUtf8(c.source) +
                                               QStringLiteral(": 249 weitere Warnungen")))
            << repeated.last().toStdString();
    }
}

// --- Factory calendar ---------------------------------------------------------------------

TEST_F(StdImportTest, FactoryCalendarClosuresAndTheirClosureTimes) {
    // The closures expected are written as text, from start to end, so that a failure shows the
    // dates at a glance.
    struct Case {
        const char* name;
        QStringList records;
        // A time of day in the evening before the closed day, from which the closure runs. Zero
        // here and in closureStop leaves the closures at midnight.
        TDateTime closureStart;
        TDateTime closureStop;
        std::vector<std::string> closures;
    };
    // Times of day are fractions of a day: 6:00 is 0.25, and 22:00 is 22/24.
    const TDateTime at22 = EncodeTime(22, 0, 0);
    const TDateTime at6 = EncodeTime(6, 0, 0);
    // Widening moves the outer edges. With 22:00 and 6:00, the closed 12 March runs from 11 March
    // 22:00 to 13 March 06:00. If 13 March is closed too, the border at 13 March 00:00 stays, as
    // moving it would make the two overlap. That row also gives its records in reverse, and the
    // result is still in date order.
    const Case cases[] = {
        {"a record with a start only closes that day until midnight",
         {"1#20240312000000##"},
         0,
         0,
         {"12.03. 00:00-13.03. 00:00"}},
        {"a day given as first and last day ends at the next midnight",
         {"1#20240312000000#20240312000000#"},
         0,
         0,
         {"12.03. 00:00-13.03. 00:00"}},
        {"one closed day is widened to the evening before and the morning after",
         {"1#20240312000000##"},
         at22,
         at6,
         {"11.03. 22:00-13.03. 06:00"}},
        {"two closed days in a row keep their common border",
         {"2#20240313000000##", "1#20240312000000##"},
         at22,
         at6,
         {"11.03. 22:00-13.03. 00:00", "13.03. 00:00-14.03. 06:00"}},
        {"closures a day apart are widened each",
         {"1#20240312000000##", "2#20240314000000##"},
         at22,
         at6,
         {"11.03. 22:00-13.03. 06:00", "13.03. 22:00-15.03. 06:00"}},
        {"a record ending before it starts is dropped",
         {"1#20240312000000#20240310000000#", "2#20240314000000##"},
         0,
         0,
         {"14.03. 00:00-15.03. 00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before the import, which takes both closure times from the configuration.
        plan.settings.config.Std30BKstart = c.closureStart;
        plan.settings.config.Std30BKstop = c.closureStop;
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1")});
        Table(viqOperations, {});
        Table(viqOrders, {});
        Table(viqOperationsCalendar, c.records);

        Import();

        std::vector<std::string> closures;
        // Walks the list in its own order, so the comparison below covers the sorting as well as
        // the dates. A closure is an entry that is not active.
        for (const TviewerDataZuAbschlag* closure : *plan.data.Betriebskalender) {
            EXPECT_FALSE(closure->aktiv);
            closures.push_back(MinuteText(closure->from) + "-" + MinuteText(closure->till));
        }
        EXPECT_THAT(closures, ElementsAreArray(c.closures));
    }
    // The warnings are not cleared between the rounds, so the one from the last case can be
    // checked after the loop. It names the row of the dropped record, row 1, and both of its
    // dates.
    EXPECT_TRUE(
        Warned(QStringLiteral("Ungültiger Eintrag für Betriebskalender in Zeile 1. "
                              "Enddatum 10.03.2024 ist kleiner als Startdatum 12.03.2024.")));
}

// --- Resources ----------------------------------------------------------------------------

TEST_F(StdImportTest, DepartmentsAndGroupsGatherTheirResources) {
    // Department A shares its key with a machine, while B has no such machine. The first must
    // reuse the existing resource, and the second must bring a new work center into being.
    Table(viqDepartments, {"A##Abt A#Abteilung A#", "B##Abt B#Abteilung B#"});
    // The second argument is the department: M1 and M2 belong to A, M3 to B, and the machine A to
    // none.
    Table(viqMachines, {Machine("A"), Machine("M1", "A"), Machine("M2", "A"), Machine("M3", "B")});
    // After key and name come the members. M2 and M3 are taken, the unknown X is skipped with a
    // warning, and M1 is ignored because it stands behind an empty field.
    Table(viqResourceGroups, {"G#Gruppe G#M2#X#M3##M1#"});

    Import();

    EXPECT_THAT(OriginalIDs(*plan.data.Ressourcen), ElementsAre("A", "B", "G", "M1", "M2", "M3"))
        << "a department of a resource's key makes no second resource";
    TviewerDataRessource& departmentA = Resource("A");
    EXPECT_EQ(departmentA.name, u"Maschine A") << "the resource stays as it was";
    // A resource has a single upper resource, so joining the group must also remove M2 from A's
    // list. A leftover entry there would place it in both.
    EXPECT_THAT(departmentA.lowerResList(), ElementsAre(&Resource("M1")))
        << "M2 left its department for the group";
    EXPECT_EQ(Resource("B").ResType, TviewerResourceType::vrtWorkCenter);
    EXPECT_EQ(Resource("B").name, u"Abteilung B");
    TviewerDataRessource& group = Resource("G");
    EXPECT_EQ(group.ResType, TviewerResourceType::vrtWorkCenter);
    EXPECT_EQ(group.name, u"Gruppe G");
    EXPECT_THAT(group.lowerResList(), ElementsAre(&Resource("M2"), &Resource("M3")))
        << "the members end at the first empty field";
    // The link has to be right from both sides: the group lists M3, and M3 points to the group
    // instead of its department B.
    EXPECT_EQ(Resource("M3").upperRes(), &group);
    EXPECT_TRUE(Warned(QStringLiteral("Warnung: Ressourcengruppe G beinhaltet nicht vorhandener "
                                      "Ressource mit der Original-ID X")));
}

// The self-reference is passed over with a warning, and the valid member M1 in the same record is
// still taken.
TEST_F(StdImportTest, AGroupNamingItselfAsMemberIsRefused) {
    Table(viqResourceGroups, {"G#Gruppe G#M1#G#"});

    Import();

    // If G were its own upper resource, a walk up the hierarchy would not come to an end.
    EXPECT_EQ(Resource("G").upperRes(), nullptr);
    EXPECT_THAT(Resource("G").lowerResList(), ElementsAre(&Resource("M1")));
    EXPECT_TRUE(Warned(QStringLiteral("verweist die Ressource G auf sich selbst")));
}

TEST_F(StdImportTest, VolumesOfTheResources) {
    Table(viqMachines, {Machine("M1"), Machine("M2")});
    // The two volumes of M1 come latest first. The efficiency column is 80 in the first record,
    // absent in the second and empty for M2. The unknown X has two fields only and must still end
    // in a warning, not in a failed import.
    Table(viqResourceVolumes,
          {"M1#20240313000000#20240314000000#5#m3#80#", "M1#20240312000000#20240313000000#4#l",
           "M2#20240312000000#20240313000000#7#kg##", "X#20240312000000#"});

    Import();

    const TviewerDataVolumeList& volumes = Resource("M1").Volumen;
    // Guards the two element accesses below, which need both volumes to be there.
    ASSERT_EQ(volumes.Count(), 2);
    const auto* first = static_cast<const TviewerDataVolume*>(volumes[0]);
    const auto* second = static_cast<const TviewerDataVolume*>(volumes[1]);
    EXPECT_EQ(first->start, DateTimeAt(2024, 3, 12)) << "in order of start";
    EXPECT_EQ(first->volume, 4);
    EXPECT_EQ(first->leistungsgrad, 100) << "no efficiency column: 100 %";
    EXPECT_EQ(second->leistungsgrad, 80);
    // The unit belongs to the resource and is set by the first record read, m3. The l of the
    // second record does not replace it, although that volume starts earlier.
    EXPECT_EQ(Resource("M1").VolumenEinheit, u"m3") << "the first unit stays";
    EXPECT_EQ(static_cast<const TviewerDataVolume*>(Resource("M2").Volumen[0])->leistungsgrad, 100);
    EXPECT_TRUE(Warned(QStringLiteral(
        "Warnung: Volumen-Info zu nicht vorhandener Ressource mit der Original-ID X")));
}

// --- Simulation-only runs -----------------------------------------------------------------

TEST_F(StdImportTest, ASimulationOnlyRunReadsItemsOnlyForPartLists) {
    // The round without part lists goes first and raises the warning about missing items, so the
    // second round can show that the warning is gone.
    for (const bool partLists : {false, true}) {
        SCOPED_TRACE(partLists ? "with part lists" : "without part lists");
        plan.data.simOnlyMode = true;
        plan.settings.config.exportLog = TviewerABSIMETusage::vauNever;
        // Needed because the second round expects a warning to be absent that the first has put
        // into this list.
        warnings.list.Clear();
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1")});
        Table(viqOperations, {});
        Table(viqOrders, {});
        Table(viqCustomers, {"K1#1#K1#Kunde 1##"});
        // K2 occurs in this kind alone, so a list with just K1 shows that the further customers
        // were left out.
        Table(viqAllCustomers, {"K1#1#K1#Kunde 1##", "K2#2#K2#Kunde 2##"});
        // Supplied in both rounds, so an empty item list means the import chose not to read it,
        // not that there was nothing to read.
        Table(viqItems, {"I1#1#I1#Artikel 1##"});
        // The table has no rows: that part lists exist is enough to have the items read.
        if (partLists)
            Table(viqPartsList, {});

        Import();

        EXPECT_THAT(OriginalIDs(*plan.data.Kunden), ElementsAre("K1")) << "no further customers";
        EXPECT_EQ(plan.data.Artikel->Count(), partLists ? 1 : 0);
        EXPECT_EQ(Warned(QStringLiteral("Warnung: Artikeldaten nicht vorhanden")), !partLists);
    }
}

// --- Order of the steps -------------------------------------------------------------------

TEST_F(StdImportTest, TheStepsReadTheirKindsInOrder) {
    // Declared ahead of the reader that writes to it, and read once the import has released that
    // reader.
    ReaderReport report;
    reader = std::make_unique<ReportingReader>(plan.settings.config, report);
    // The expected order of first opening. Other kinds may be opened in between without disturbing
    // the test, as only the relative positions of these are compared.
    const TviewerImportQuery steps[] = {
        viqCustomers,          viqAllCustomers,
        viqOperationMaster,    viqOperationsCalendar,
        viqDepartments,        viqItems,
        viqMachines,           viqTools,
        viqResourceVolumes,    viqResourceGroups,
        viqShiftsVorlix,       viqAlternativeResOperationOwnDB,
        viqSetupGroups,        viqOrderStatus,
        viqItemProductionList, viqAltResItemProdList,
        viqQuotations,         viqOrders,
        viqOrdersAKTUELL,      viqSalesOrders,
        viqSimOrders,          viqPurchaseOrders,
        viqRelocation,         viqOperations,
        viqToolOperationAlloc, viqQuotationOperations,
    };
    // Gives each step a table to read. Those that need rows are filled below, which replaces the
    // empty table of the same kind.
    for (const TviewerImportQuery kind : steps)
        Table(kind, {});
    Table(viqQuotations, {"Q1#K1#100#I1#5#"});
    Table(viqMachines, {Machine("M1")});
    Table(viqShiftsVorlix, {"S1#Früh#1#060000#140000#"});
    // Refers to both machine M1 and shift S1, so it can take effect only if both were read
    // earlier.
    Table(viqShiftResourceAssignment, {"M1#S1#20240311000000#20241231000000#100#"});

    Import();

    QList<qsizetype> positions;
    // The first opening counts if a kind is opened more than once; a kind that was not opened
    // gives -1.
    for (const TviewerImportQuery kind : steps)
        positions.append(report.openedKinds.indexOf(kind));
    // Checked apart from the order, because positions with -1 at the front would still be sorted.
    EXPECT_THAT(positions, Not(Contains(-1)));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    const TviewerDataRessource& machine = Resource("M1");
    // Shows the purpose of the order: the assignment found its machine and left one period that
    // starts on the date of the record.
    ASSERT_EQ(machine.Perioden.Count(), 1) << "the machine read before has its shift plan";
    EXPECT_EQ(machine.Perioden[0]->validFrom, DateTimeAt(2024, 3, 11));
}

// --- Failed and cancelled imports ---------------------------------------------------------

TEST_F(StdImportTest, ABadCustomerColourEndsTheImportThroughTheFailureHandler) {
    // A failure while reading customers opens a message box, so an answer has to be prepared or
    // the import would have nobody to close it.
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // The first customer is good and the second has a colour without numbers. The import thus
    // fails at row 2 with one customer already read, which must be discarded again.
    Table(viqCustomers, {"K1#1#K1#Kunde 1#255 0 0#", "K2#2#K2#Kunde 2#rot grün blau#"});

    // The reason is reported in three places with different wording: in the raised message, in the
    // log and in the message box.
    EXPECT_TRUE(ImportFailure().startsWith(
        u"Fehler beim Importieren der Kundendaten. Kunden, Zeile 2, Spalte 5: Der Wert \"rot "
        u"grün blau\" ist ungültig."));

    EXPECT_TRUE(log.HasLine(
        {"FEHLER beim Lesen der Kundendaten. Fehler in Zeile: 2.", "kein gültiger RGB-String"}));
    // One failure gives one box. The assertion also guards the access to the first question.
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_THAT(dialogs.Questions()[0].text.toStdString(),
                HasSubstr("Beim Import der Kundendaten ist ein Fehler aufgetreten.\n\r\n\r"
                          "Fehler in Zeile: 2\n\rFehlermeldung: "));
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(DataSetEmpty()) << "the customer read before is gone";
}

TEST_F(StdImportTest, AFailedImportLeavesTheDataSetEmptyWithTheReasonInTheLog) {
    // Tells which tables a round gets and what goes wrong with them; the reason must appear both
    // in the raised message and in the log.
    struct Case {
        const char* name;
        bool machines;
        bool operations;
        QStringList volumes;
        // When empty, the customers are read normally; otherwise reading them fails with this
        // text.
        QString customersFailure;
        const char* reason;
    };
    // The failures strike at different depths: a missing file, a value that cannot be converted
    // and a read that fails. The end must be the same for all of them.
    const Case cases[] = {
        {"no machines", false, true, {}, {}, "Ressourcen-Daten nicht gefunden."},
        {"a volume that is no number",
         true,
         true,
         {"M1#20240312000000#20240313000000#viel##"},
         {},
         "ist kein gültiger"},
        {"no operations", true, false, {}, {}, "AG-Datei nicht gefunden."},
        {"a customers file that cannot be read",
         true,
         true,
         {},
         QStringLiteral("Datei gesperrt"),
         "FEHLER beim Lesen der Kundendaten. Fehlermeldung: Datei gesperrt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rounds log the same opening words, so lines of an earlier round are removed before
        // the next is checked.
        log.lines.clear();
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        // A customer and a closed day are on offer in each round, so that an import that fails
        // later has something to throw away again.
        Table(viqCustomers, {"K1#1#K1#Kunde 1##"});
        Table(viqOperationsCalendar, {"1#20240312000000##"});
        Table(viqResourceVolumes, c.volumes);
        if (c.machines)
            Table(viqMachines, {Machine("M1")});
        Table(viqOrders, {});
        if (c.operations)
            Table(viqOperations, {});
        if (!c.customersFailure.isEmpty())
            reader->SetFailure(viqCustomers, c.customersFailure);

        EXPECT_THAT(ImportFailure().toStdString(), HasSubstr(c.reason));

        EXPECT_TRUE(DataSetEmpty());
        EXPECT_TRUE(log.HasLine({"Beim Daten-Import ist folgender Fehler aufgetreten:", c.reason}));
    }
}

TEST_F(StdImportTest, ACancelledImportEndsWithAnEmptyDataSet) {
    Table(viqCustomers, {"K1#1#K1#Kunde 1##", "K2#2#K2#Kunde 2##"});
    // Cancels after the first of two customers, while the list is half filled.
    reader->CancelAfter(1);

    // Starts at the value that is not expected, so the check fails if the import does not return
    // an outcome.
    TviewerImportOutcome outcome = TviewerImportOutcome::imported;
    // An empty message means that nothing was raised. Unlike a failure, a cancellation is told by
    // the return value.
    EXPECT_EQ(RaisedMessage([&] { outcome = Import(); }), QString())
        << "a cancellation is no failure";

    EXPECT_EQ(outcome, TviewerImportOutcome::cancelled);

    EXPECT_TRUE(DataSetEmpty());
    EXPECT_TRUE(log.HasLine({"Der Import wurde durch den Benutzer abgebrochen..."}));
    EXPECT_TRUE(log.HasLine({"Import beendet."}));
}

TEST_F(StdImportTest, EveryWayOutReleasesTheReaderAndHidesTheCancelButton) {
    // The three ways out, normal, cancelled and failed, have to leave the shared log and the
    // reader in the same state.
    struct Case {
        const char* name;
        QStringList machines;
        bool pressCancel;
    };
    const Case cases[] = {
        {"normal end", {Machine("M1")}, false},
        {"cancel button", {Machine("M1")}, true},
        {"failure", {"M1##1#M1#M1##0,5#######"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New in each round, so released cannot still be true from the round before.
        ReaderReport report;
        reader = std::make_unique<ReportingReader>(plan.settings.config, report);
        Table(viqMachines, c.machines);
        Table(viqOperations, {});
        Table(viqOrders, {});
        Table(viqCustomers, {"K1#1#K1#Kunde 1##"});
        // Notes each change of the button in sequence, so showing it twice or failing to hide it
        // would both be noticed.
        std::vector<bool> cancelShown;
        const auto shown =
            QObject::connect(&viewerLog(), &Tviewer_log::cancelAvailableChanged,
                             [&](bool available) { cancelShown.push_back(available); });
        // The planner presses the button once the import has begun.
        const auto press =
            QObject::connect(&viewerLog(), &Tviewer_log::lineAdded, [&](const QString& line) {
                // The click comes from within the import's own log call, so the cancellation is
                // already asked for before the tables are read.
                if (c.pressCancel && line.contains(u"Beginne Import"))
                    viewerLog().ButtonCancelClick();
            });

        // Catches what the failing round raises, so the checks below run for all three rounds.
        RaisedMessage([this] { Import(); });

        // The log outlives the round, while the handlers refer to local variables of it. Left
        // connected, they would be called later with references to variables that are gone.
        QObject::disconnect(shown);
        QObject::disconnect(press);
        EXPECT_TRUE(report.released);
        EXPECT_THAT(cancelShown, ElementsAre(true, false));
        // No cancel handler may remain, as it would refer to an import that has ended.
        EXPECT_EQ(viewerLog().procCancel(), nullptr);
        // The name is a C string, so one side is made a std::string; comparing the two pointers
        // would not compare the text.
        EXPECT_EQ(plan.data.Kunden->Count(), c.name == std::string("normal end") ? 1 : 0);
    }
}

// --- Exchange files -----------------------------------------------------------------------

TEST(StdImportFilesTest, APlanIsReadFromTheExchangeFilesOfItsFolder) {
    // Runs without the memory reader: real files in a folder go through the same import, and just
    // the static helpers of the fixture are used.
    PlanFixture plan;
    TConfig& config = plan.settings.config;
    ExchangeFolder folder;
    // The file names are built from the configuration and the folder's stamp, as the import
    // expects them, so that it can find the files from the name of one.
    auto write = [&](TviewerImportQuery kind, const QStringList& lines) {
        return folder.WriteStamped(ImportFileBaseName(config, kind), StdImportFixture::Rows(lines));
    };
    // The smallest plan: one order with one operation on M1.
    const QString operations =
        folder.WriteStamped(ImportFileBaseName(config, viqOperations), {StandardRecord()});
    write(viqOrders, {StdImportFixture::OrderLine("A1")});
    // Both machines name department A, which is no machine itself, so the department has to become
    // a resource with two members.
    write(viqMachines,
          {StdImportFixture::Machine("M1", "A"), StdImportFixture::Machine("M2", "A")});
    write(viqDepartments, {"A##Abt A#Abteilung A#"});
    write(viqCustomers, {"K1#1#K1#Kunde 1##"});
    write(viqOperationsCalendar, {"1#20240312000000##"});
    write(viqOperationMaster, {"S1##AG#Sägen#"});
    config.exportLog = TviewerABSIMETusage::vauAlways;
    // Kept to show at the end that the import only reads its exchange files and leaves their
    // content as it was.
    const QByteArray machinesBefore =
        folder.Read(ImportFileBaseName(config, viqMachines) + u'.' + folder.Timestamp());

    // Only the operations file is named. The other kinds are found through its folder and time
    // stamp. The first flag asks to keep the master operations.
    TviewerStdImport(plan.data, config)
        .ImportStandard(TviewerAbasImportFormat::vaiFile, operations, true, false);

    EXPECT_EQ(plan.data.dataDir, folder.Path() + u'/');
    EXPECT_THAT(OriginalIDs(*plan.data.Kunden), ElementsAre("K1"));
    EXPECT_THAT(OriginalIDs(*plan.data.StammAGs), ElementsAre("S1")) << "kept as asked";
    EXPECT_EQ(plan.data.Betriebskalender->Count(), 1);
    TviewerDataRessource* department = plan.data.Ressourcen->GetItemByOrigID(QStringLiteral("A"));
    ASSERT_NE(department, nullptr);
    EXPECT_EQ(department->lowerResList().size(), 2);
    EXPECT_EQ(folder.Read(ImportFileBaseName(config, viqMachines) + u'.' + folder.Timestamp()),
              machinesBefore);
    // The warning log carries the stamp of the data, so its warnings can be matched to the import
    // they belong to.
    EXPECT_THAT(folder.Read(QStringLiteral("WARNLOG.") + folder.Timestamp()).toStdString(),
                HasSubstr("Warnung: Artikeldaten nicht vorhanden"))
        << "the warnings of the import are in its own log file";
    // The log is shared by all tests in the program. Without the reset, warnings and errors of
    // later tests would go to the files named for this import.
    viewerLog().SetWarnlogName(QString());
    viewerLog().SetErrorlogName(QString());
}

} // namespace
