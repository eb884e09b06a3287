// The control-station file set read into the data set: the small set of the tests as a whole,
// the rules of the main file, and where the companion files are found.
#include "data/data.h"
#include "exchange/export/records/agfDaten.h"
#include "exchange/import/leitstand/leitstandImport.h"
#include "exchange/import/leitstand/leitstandMainFile.h"
#include "exchange/import/leitstand/leitstandText.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "support/dateTimeAt.h"
#include "support/exchange/leitstandSet.h"
#include "support/fixedClock.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every test works on its own copy of the file set in a temporary folder, so it may delete, move
// or rewrite files before calling Import. The import runs only when a test calls it, which leaves
// room to change the settings first.
class LeitstandSet : public ::testing::Test {
protected:
    // The companions are passed by position, so the order of LeitstandCompanionPaths has to match
    // the parameters of ImportFromFile; index 0 is the resource file. The paths are built anew at
    // each call, and a test may import more than once into the same plan.
    void Import() {
        const QStringList companions = LeitstandCompanionPaths(folder);
        TviewerLeitstandImport(plan.data, plan.settings.config)
            .ImportFromFile(mainFile, companions[0], companions[1], companions[2], companions[3],
                            companions[4]);
    }
    // EXPECT_NE records a failure but does not stop, so a missing key is still dereferenced
    // afterwards. Use this only for orders that must exist; check absence through GetItemByOrigID
    // itself, as the main file tests do.
    TviewerDataAuftrag& Order(const QString& key) {
        TviewerDataAuftrag* order = plan.data.Auftraege->GetItemByOrigID(key);
        EXPECT_NE(order, nullptr) << key.toStdString();
        return *order;
    }
    TviewerDataAG& Operation(const QString& key) {
        TviewerDataAG* operation = plan.data.Arbeitsgaenge->GetItemByOrigID(key);
        EXPECT_NE(operation, nullptr) << key.toStdString();
        return *operation;
    }
    TviewerDataRessource& Resource(const QString& key) {
        TviewerDataRessource* resource = plan.data.Ressourcen->GetItemByOrigID(key);
        EXPECT_NE(resource, nullptr) << key.toStdString();
        return *resource;
    }

    // Two-digit years are read relative to the current date, so the clock has to stand still for
    // the expected dates to hold in later years.
    const FixedClock clock{DateTimeAt(2024, 5, 15, 10, 30)};
    TempFolder folder;
    // Has to be declared after folder: members are initialised in the order of their declaration,
    // and the copy needs the folder to exist.
    const QString mainFile = CopyLeitstandSet(folder);
    PlanFixture plan;
    WarningCapture warnings;
};

TEST_F(LeitstandSet, OrdersAndOperationsComeFromTheMainFile) {
    Import();
    // A3 has no line with work, A2-20 no work: neither stays.
    EXPECT_EQ(plan.data.Auftraege->Count(), 2);
    // A1-10, A1-20, A1-30 and A2-10. The divided A1-20 counts once; its two parts are not in this
    // list.
    EXPECT_EQ(plan.data.Arbeitsgaenge->Count(), 4);
    EXPECT_EQ(plan.data.dataTimestamp, leitstandTimestamp);

    const TviewerDataAuftrag& a1 = Order("A1");
    EXPECT_TRUE(a1.istBA);
    EXPECT_TRUE(a1.istAngestempelt);
    EXPECT_EQ(a1.Nummer, "AS123");
    EXPECT_EQ(a1.OrderSeldom().Losbezeichnung, "Los A1");
    EXPECT_EQ(a1.Wunschtermin, DateTimeAt(2024, 3, 20, 6));
    ASSERT_NE(a1.Kunde, nullptr);
    EXPECT_EQ(a1.Kunde->name, QStringLiteral("Müller GmbH"));
    EXPECT_EQ(a1.Kunde->Farbcode, RGBToColor(255, 128, 0));
    ASSERT_NE(a1.Artikel, nullptr);
    EXPECT_EQ(a1.Artikel->name, "Welle");
    EXPECT_EQ(a1.Artikel->Farbcode, clTeal);

    // A short line names neither item colours nor a new item; its customer is the one read.
    const TviewerDataAuftrag& a2 = Order("A2");
    EXPECT_EQ(a2.Artikel, nullptr);
    // The same object, not an equal one: both orders point to a single customer, which is why the
    // count below is 1.
    EXPECT_EQ(a2.Kunde, a1.Kunde);
    EXPECT_EQ(plan.data.Kunden->Count(), 1);
    EXPECT_DOUBLE_EQ(a2.menge, 12.5);
    EXPECT_EQ(a2.Wunschtermin, DateTimeAt(2024, 3, 22, 6)); // a two-digit year

    const TviewerDataAG& a130 = Operation("A1-30");
    // Durations are fractions of a day, so minutes are divided by 1440: 25 minutes here, and an
    // overlap of 600 seconds, or ten minutes, below.
    EXPECT_DOUBLE_EQ(a130.t_e, 25.0 / 1440);
    EXPECT_DOUBLE_EQ(a130.TimingExtras().Ueberlappung, 600 * OneSecond);
    EXPECT_EQ(Operation("A1-10").TimingExtras().Angestempelt, DateTimeAt(2024, 3, 11, 6));
}

TEST_F(LeitstandSet, ConsecutiveLinesOfOneOperationBecomeItsPartsInTheOrder) {
    Import();
    // The operation found under the key is the whole. Its parts are reached only through
    // SubAGlist, and the whole carries their summed quantity: 30 + 20 = 50.
    TviewerDataAG& divided = Operation("A1-20");
    ASSERT_TRUE(divided.SubAGlist());
    ASSERT_EQ(divided.SubAGlist()->Count(), 2);
    TviewerDataAG& first = *divided.SubAGlist()->Item(0);
    TviewerDataAG& second = *divided.SubAGlist()->Item(1);
    EXPECT_DOUBLE_EQ(first.menge, 30);
    EXPECT_DOUBLE_EQ(second.menge, 20);
    EXPECT_DOUBLE_EQ(divided.menge, 50);
    EXPECT_DOUBLE_EQ(divided.t_e, 100.0 / 1440);
    EXPECT_EQ(divided.subID(), 0);
    // A part leads back to its whole through upperAG.
    EXPECT_EQ(first.upperAG(), &divided);
    // Both lines start at 08:00: the second is moved a second later.
    EXPECT_NEAR(second.StartIst, DateTimeAt(2024, 3, 11, 8, 0, 1), OneMillisecond);

    const TviewerDataAG& a110 = Operation("A1-10");
    const TviewerDataAG& a130 = Operation("A1-30");
    const TviewerDataAuftrag& a1 = Order("A1");
    // The order lists the two parts in the place of the whole, between A1-10 and A1-30. The casts
    // only match the element type of the list; the addresses are what is compared.
    EXPECT_EQ(a1.AGs(), QList<TviewerDataAG*>({const_cast<TviewerDataAG*>(&a110), &first, &second,
                                               const_cast<TviewerDataAG*>(&a130)}));
    EXPECT_TRUE(a1.complexAGsquence);
    // The parts run side by side: both follow A1-10 and both precede A1-30, and neither is linked
    // to the other.
    for (const TviewerDataAG* part : {&first, &second}) {
        EXPECT_EQ(part->predAGList(), QList<TviewerDataAG*>({const_cast<TviewerDataAG*>(&a110)}));
        EXPECT_EQ(part->succAGList(), QList<TviewerDataAG*>({const_cast<TviewerDataAG*>(&a130)}));
    }
    // The whole stays outside the sequence and off the machine. Links or an entry at M2 would
    // bring in the same work a second time beside its parts.
    EXPECT_TRUE(divided.predAGList().isEmpty());
    const TviewerDataRessource& m2 = Resource("M2");
    EXPECT_EQ(m2.AGs().count(&divided), 0);
    EXPECT_EQ(m2.AGs().count(&first), 1);
}

TEST_F(LeitstandSet, CompanionsGiveResourcesCalendarsRelationsAndFixations) {
    Import();
    const TviewerDataRessource& m1 = Resource("M1");
    const TviewerDataRessource& m2 = Resource("M2");
    EXPECT_EQ(m1.name, QStringLiteral("Drehmaschine Müller")); // read in the 8-bit code page
    EXPECT_DOUBLE_EQ(m2.Leistungsgrad, 87.5);
    EXPECT_EQ(m2.Anzahl, 2);
    EXPECT_EQ(m1.DisplayLine, 1);
    EXPECT_EQ(m1.backgroundColor, 0x00C0C0);
    EXPECT_EQ(m2.backgroundColor, clRed);

    // The group's work centre and department.
    const TviewerDataRessource& group = Resource("grp_DREH");
    // The group becomes a resource of its own under the department's key with "grp_" in front,
    // here grp_DREH for DREH, and both machines hang below it.
    EXPECT_EQ(group.ResType, TviewerResourceType::vrtWorkCenter);
    EXPECT_EQ(group.lowerResList().size(), 2);
    EXPECT_EQ(m1.upperRes(), &group);
    ASSERT_NE(m1.Department, nullptr);
    EXPECT_EQ(m1.Department->originalID, "DREH");

    // The shift plan, copied to each resource; the plan without shifts is gone.
    EXPECT_EQ(plan.data.Perioden->Count(), 1);
    // Each resource owns its copy of the shift plan, so m1 has one although the data set also
    // counts one.
    ASSERT_EQ(m1.Perioden.Count(), 1);
    EXPECT_EQ(m1.Perioden[0]->LengthDays, 7);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"S2", "gelöscht"}));

    ASSERT_EQ(plan.data.Betriebskalender->Count(), 1);
    EXPECT_EQ(plan.data.Betriebskalender->Item(0)->from, DateTimeAt(2024, 5, 1));
    ASSERT_EQ(m1.ZuAbSchlaege.Count(), 1);
    EXPECT_EQ(m1.ZuAbSchlaege[0]->from, DateTimeAt(2024, 3, 18, 6));
    EXPECT_EQ(m1.ZuAbSchlaege[0]->till, DateTimeAt(2024, 3, 18, 10));
    EXPECT_FALSE(m1.ZuAbSchlaege[0]->aktiv);

    // A2 supplies A1's operation named in the relation.
    const TviewerDataAuftrag& a2 = Order("A2");
    ASSERT_FALSE(a2.DecktBedarfList().isEmpty());
    // What an order covers is a requirement, and its owner is the operation that needs the
    // material. The link therefore leads from A2 through the requirement to A1-10.
    EXPECT_EQ(a2.DecktBedarfList()[0]->owner, &Operation("A1-10"));

    // The fixation file fixes A1-30, which then runs through non-working time.
    EXPECT_TRUE(Operation("A1-30").Fixiert);
    EXPECT_TRUE(Operation("A1-30").ignoreShifts);
    // The folder in which the resource file was found is remembered, here that of the main file;
    // the test with the initialisation folder shows the other case.
    EXPECT_EQ(plan.data.LeitstandDBdir, folder.Path());
}

// The resource file cannot be done without. The import raises an error and also logs it with the
// file it looked for, and no orders or operations of the main file are left behind.
TEST_F(LeitstandSet, AMissingResourceFileEndsTheImportWithAnEmptyDataSet) {
    QFile::remove(LeitstandCompanionPaths(folder)[0]);
    LogLineCapture log;
    EXPECT_EQ(RaisedMessage([&] { Import(); }), "Ressourcen-Datei nicht gefunden.");
    EXPECT_TRUE(log.HasLine({"FEHLER: Ressourcen-Datei nicht gefunden", "RSTDATEN."}));
    EXPECT_EQ(plan.data.Auftraege->Count(), 0);
    EXPECT_EQ(plan.data.Arbeitsgaenge->Count(), 0);
}

// Companions missing beside the main file are taken from the initialisation folder, and the
// fixation files beside the resource file found there.
TEST_F(LeitstandSet, CompanionsAreFoundInTheInitialisationFolder) {
    // The folder must exist before the loop, since QFile::rename does not create it.
    QDir(folder.Path()).mkdir(QStringLiteral("init"));
    // Only the first three companions move. The fixation files stay beside the main file, where
    // they are no longer looked for once the resource file comes from elsewhere; hence A1-30 is
    // not fixed at the end.
    for (const QString& companion : LeitstandCompanionPaths(folder).mid(0, 3)) {
        const QString name = QFileInfo(companion).fileName();
        ASSERT_TRUE(QFile::rename(companion, folder.FilePath("init/" + name)));
    }
    // A relative name, which has to lead to the folder "init" inside the one of the main file.
    plan.settings.config.LeitInitDir = QStringLiteral("init");
    Import();
    EXPECT_EQ(Resource("M1").Perioden.Count(), 1);
    EXPECT_EQ(plan.data.Betriebskalender->Count(), 1);
    // Canonical paths are compared because the same folder can be written in different ways, for
    // instance through a symbolic link to the temporary directory.
    EXPECT_EQ(QDir(plan.data.LeitstandDBdir).canonicalPath(),
              QDir(folder.FilePath("init")).canonicalPath());
    EXPECT_FALSE(Operation("A1-30").Fixiert);
}

// What the planner fixes is written to the next fixation file beside the resource file and
// read back at the next load.
TEST_F(LeitstandSet, AFixationWrittenBackIsReadAtTheNextLoad) {
    Import();
    TviewerDataAG& a210 = Operation("A2-10");
    // Both flags are set by hand, standing in for the planner's change, before the export runs.
    a210.Fixiert = true;
    a210.agfChangeFix = true;
    // The file name takes the time stamp of the data set, so the next import of the same main file
    // can find it.
    EXPECT_EQ(QFileInfo(ExportToAGFDATEN(plan.data, plan.settings.config)).fileName(),
              "AGFDATEN." + leitstandTimestamp + ".3");
    // The second load goes into the same plan. The reference a210 belongs to the first load and
    // must not be used from here on, so the operations are looked up again.
    Import();
    EXPECT_TRUE(Operation("A2-10").Fixiert);
    // The fixation from the set's own file survives beside the new one, and an operation that
    // nobody fixed stays free.
    EXPECT_TRUE(Operation("A1-30").Fixiert);
    EXPECT_FALSE(Operation("A1-10").Fixiert);
}

// The control station multiplies the processing time by the efficiency, although the
// setting's caption speaks of taking the efficiency out of it.
TEST_F(LeitstandSet, DeductRatioMultipliesTheProcessingTimeByTheEfficiency) {
    plan.settings.config.LeitDeductRatio = true;
    Import();
    // A2-10 has 12.5 minutes on M2 at 87.5 %: 12.5 × 0.875 = 10.9375 minutes. Dividing by the
    // efficiency would give about 14.3.
    EXPECT_DOUBLE_EQ(Operation("A2-10").t_e, 0.875 * 12.5 / 1440);
    EXPECT_DOUBLE_EQ(Operation("A1-10").t_e, 50.0 / 1440); // M1 at 100 %
}

// An old resource file has no display columns: they come from the display-data file, found
// in its own folder under a name with blanks.
TEST_F(LeitstandSet, AnOldResourceFileTakesItsDisplayDataFromTheDisplayFolder) {
    // This file names M1 alone, so M2 is unknown to the import, and it calls the machine "Drehen",
    // a name the display data replaces.
    folder.WriteFile("RSTDATEN." + leitstandTimestamp, "MGR#M1#Drehen#1#S1##100#\r\n");
    QDir(folder.Path()).mkdir(QStringLiteral("anzeige"));
    // The columns are separated by tabs: key, name, display line, colour and group. The group D
    // becomes the resource grp_D.
    folder.WriteFile("anzeige/Ressourcen DLA 1.txt",
                     "M1\tDreherei\t7\tclLime\tD\r\nXX\tUnbekannt\t1\tclRed\tD\r\n");
    plan.settings.config.LeitDLADir = QStringLiteral("anzeige");
    Import();
    const TviewerDataRessource& m1 = Resource("M1");
    EXPECT_EQ(m1.name, "Dreherei");
    EXPECT_EQ(m1.DisplayLine, 7);
    EXPECT_EQ(m1.backgroundColor, clLime);
    EXPECT_EQ(m1.upperRes(), &Resource("grp_D"));
    // The operations of M2, which the file no longer has, stay without resource.
    EXPECT_TRUE(Operation("A2-10").RessourceMaschine().isEmpty());
    // Searched with any_of rather than OneWarning, so further warnings of the same import do not
    // matter here.
    EXPECT_TRUE(std::any_of(warnings.list.begin(), warnings.list.end(), [](const auto& warning) {
        return warning.logMessage ==
               "Warnung: Die Ressource M2 wurde für den Arbeitsgang A2-10 nicht gefunden.";
    }));
}

// --- The main file by table -----------------------------------------------------------------

// A line of an order's operation with work on M1; the fields after 42 are left out.
QStringList MainLine(const QString& order, const QString& operation, const QString& start,
                     const QString& setupMinutes = QStringLiteral("10"),
                     const QString& confirmed = QStringLiteral("0")) {
    // The list ends with the field at index 42, so it has 43 fields, the fewest a line may have.
    // Fields not set below stay empty.
    QStringList fields(TviewerLeitstandMainFile::minimumFieldCount);
    fields[1] = order;
    fields[3] = QStringLiteral("M1");
    fields[7] = QStringLiteral("1");
    fields[9] = start;
    fields[10] = start;
    fields[17] = QStringLiteral("0");
    // With the other values fixed, the setup minutes decide whether the line has work: "10" makes
    // an operation, "0" makes none.
    fields[18] = setupMinutes;
    fields[25] = QStringLiteral("1");
    fields[34] = operation;
    fields[42] = confirmed;
    return fields;
}

// Hands records straight to the reader of the main file, without files, companions or resources,
// so that each rule can be shown with a few lines.
class LeitstandMainFile : public ::testing::Test {
protected:
    void Read(const QList<QStringList>& records) {
        TviewerLeitstandMainFile(plan.data, plan.settings.config).Read(records);
    }
    // Gives the keys in the sequence of the order's own list. The order must exist, as the pointer
    // is used unchecked.
    QStringList OperationKeys(const QString& orderKey) {
        QStringList keys;
        for (const TviewerDataAG* operation : plan.data.Auftraege->GetItemByOrigID(orderKey)->AGs())
            keys << operation->originalID;
        return keys;
    }

    const FixedClock clock{DateTimeAt(2024, 5, 15)};
    PlanFixture plan;
    WarningCapture warnings;
};

// Each start equal to the one before is moved on by a second, and this adds up: 06:00:00,
// 06:00:01, 06:00:02. Order B begins afresh at 06:00:00.
TEST_F(LeitstandMainFile, EqualStartsWithinAnOrderFollowOneAnotherBySeconds) {
    Read({MainLine("A", "10", "11.03.2024 06:00"), MainLine("A", "20", "11.03.2024 06:00"),
          MainLine("A", "30", "11.03.2024 06:00"), MainLine("B", "40", "11.03.2024 06:00")});
    const QList<std::pair<const char*, TDateTime>> starts = {
        {"10", DateTimeAt(2024, 3, 11, 6)},
        {"20", DateTimeAt(2024, 3, 11, 6, 0, 1)},
        {"30", DateTimeAt(2024, 3, 11, 6, 0, 2)},
        {"40", DateTimeAt(2024, 3, 11, 6)}};
    for (const auto& [key, start] : starts)
        EXPECT_NEAR(plan.data.Arbeitsgaenge->GetItemByOrigID(key)->StartIst, start, OneMillisecond)
            << key;
}

TEST_F(LeitstandMainFile, LinesWithoutWorkMakeNoOperationAndAreNeverDivided) {
    // The second "20" line follows a line without work: it starts an operation of its own.
    Read({MainLine("A", "10", "11.03.2024 06:00"), MainLine("A", "20", "11.03.2024 07:00", "0"),
          MainLine("A", "20", "11.03.2024 08:00"), MainLine("B", "30", "11.03.2024 09:00", "0")});
    // The first "20" line is dropped and the second stands alone. Had both had work, they would
    // have become two parts of one operation.
    EXPECT_EQ(OperationKeys("A"), QStringList({"10", "20"}));
    EXPECT_TRUE(plan.data.Arbeitsgaenge->GetItemByOrigID("20")->Parts().IsEmpty());
    EXPECT_EQ(plan.data.Auftraege->GetItemByOrigID("B"), nullptr);
}

TEST_F(LeitstandMainFile, AnOrderInTwoPlacesBecomesTwoOrdersWithAWarning) {
    // Only neighbouring lines of one order are joined. The line of B separates those of A, so A is
    // made twice and, with B, there are three orders.
    Read({MainLine("A", "10", "11.03.2024 06:00"), MainLine("B", "20", "11.03.2024 06:00"),
          MainLine("A", "30", "11.03.2024 06:00")});
    EXPECT_EQ(plan.data.Auftraege->Count(), 3);
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"A", "mehrfach"}));
}

TEST_F(LeitstandMainFile, RunningOperationsComeFirstOtherwiseFileOrderHolds) {
    // With sorting switched off, the start times do not count: 10 starts earliest and still comes
    // last. Only 20, whose confirmed field is "1", moves to the front.
    plan.settings.config.LeitSortOrderAG = TviewerSortAGImport::vsaNone;
    Read({MainLine("A", "30", "11.03.2024 06:00"), MainLine("A", "10", "11.03.2024 05:00"),
          MainLine("A", "20", "11.03.2024 07:00", "10", "1")});
    EXPECT_EQ(OperationKeys("A"), QStringList({"20", "30", "10"}));
}

TEST_F(LeitstandMainFile, AShortLineOrABadValueEndsTheReadingNamingTheRecord) {
    QStringList shortLine = MainLine("A", "10", "11.03.2024 06:00");
    // Takes away the field at index 42, which leaves 42 fields, one fewer than the minimum.
    shortLine.removeLast();
    EXPECT_TRUE(RaisedMessage([&] {
                    // Records are counted from 1. The first one is valid, with a date without time
                    // or leading zeros, so the message must name the second.
                    Read({MainLine("A", "5", "1.3.2024"), shortLine});
                }).startsWith("Fehler in Satz 2: Die Zeile hat 42 Felder"));
    EXPECT_TRUE(RaisedMessage([&] {
                    // 31 February is well formed but no date; it is refused instead of rolling
                    // over into March, and the message quotes the value.
                    Read({MainLine("A", "10", "31.02.2024 06:00")});
                }).contains("31.02.2024"));
}

// --- Text conventions ----------------------------------------------------------------------

TEST(LeitstandText, TwoDigitYearsFallInTheHundredYearsFrom70YearsBack) {
    const FixedClock clock{DateTimeAt(2024, 5, 15)};
    // In 2024 the hundred years run from 1954 to 2053, so 54 becomes 1954 while 53 becomes 2053.
    // An empty text is no error but gives 0.
    const QList<std::pair<const char*, TDateTime>> cases = {
        {"01.02.54", DateTimeAt(1954, 2, 1)},
        {"01.02.53", DateTimeAt(2053, 2, 1)},
        {"01.02.99", DateTimeAt(1999, 2, 1)},
        {"1.2.2024 14:30", DateTimeAt(2024, 2, 1, 14, 30)},
        {"", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LeitstandDateTime(text), expected) << text;
    // In turn: a month 13, a missing year, a year of three digits, a negative day and an hour 25.
    // Each has to raise an error instead of giving some other date.
    for (const char* bad : {"01.13.2024", "1.2", "01.02.024", "-1.02.2024", "01.02.2024 25:00"})
        EXPECT_THROW(LeitstandDateTime(bad), EConvertError) << bad;
}

TEST(LeitstandText, CustomerColours) {
    // Six hexadecimal digits in the order red, green, blue: FF is 255, 80 is 128 and 00 is 0. The
    // sign in front may be "x" or "#", and an "x" may follow.
    EXPECT_EQ(LeitstandCustomerColour("xFF8000x"), RGBToColor(255, 128, 0));
    EXPECT_EQ(LeitstandCustomerColour("#0080FF"), RGBToColor(0, 128, 255));
    EXPECT_EQ(LeitstandCustomerColour("clFuchsia"), clFuchsia);
    // Both "0" and an empty text mean that no colour is given; "0" is not read as black.
    EXPECT_EQ(LeitstandCustomerColour("0"), clNone);
    EXPECT_EQ(LeitstandCustomerColour(""), clNone);
    // Too few digits and characters that are not hexadecimal are errors, not a missing colour.
    EXPECT_THROW(LeitstandCustomerColour("xFF"), EConvertError);
    EXPECT_THROW(LeitstandCustomerColour("xGG8000"), EConvertError);
}

} // namespace
