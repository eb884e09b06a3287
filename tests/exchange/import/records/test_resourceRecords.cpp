// Resource records: the fixed columns, the named columns and when they are read, the capacity
// warnings and the display line of tools, and records that cannot be read.
#include "data/data.h"
#include "exchange/import/fieldsOf.h"
#include "exchange/import/records/resourceRecords.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// These are twelve columns, each closed by its own "#". Named columns are appended behind them, so
// the first one has index 12 and is called "Spalte 13" in messages.
const QString fixedHead =
    QStringLiteral("ID#Typ#Nr#Such#Name#Abt#Anzahl#LG#Schichten#SL#Art#Zeile#");

// Read does the whole way of one record: it joins the fixed and the named head line, builds a
// reader for it, fills a new resource and hands that to the plan's list. Tests change the settings
// or add departments before they call it, and compare the fields of the resource they get back.
class ResourceRecordTest : public ::testing::Test {
protected:
    // The resource read from the record under the head line, created for the resource list as
    // the mapper creates it.
    TviewerDataRessource& Read(const QString& line, const QString& named = {},
                               bool isVersionAP = true) {
        const QStringList headlines = FieldsOf(fixedHead + named);
        // The reader is made anew in each call, so one test can read with different head lines,
        // interface versions and settings.
        const TviewerResourceRecordReader reader(plan.data, plan.settings.config, headlines,
                                                 isVersionAP, true);
        auto resource = std::make_unique<TviewerDataRessource>(plan.data.Ressourcen.get());
        fields = FieldsOf(line);
        reader.Read(*resource, TviewerRecordFields(fields, dataFormatSettings(), 1));
        // The list owns the resource, and the reference stays usable while further records are
        // read. When reading raises, this line is not reached: the resource is freed and the list
        // is unchanged.
        return *plan.data.Ressourcen->AppendUnsorted(std::move(resource));
    }

    PlanFixture plan;
    QStringList fields;
};

TEST_F(ResourceRecordTest, FixedColumnsOfAMachine) {
    // The department has to be in the plan before the record is read, because the reader looks up
    // "D1" there to set the pointer.
    plan.data.Abteilungen->AppendUnsorted([&] {
        auto department = std::make_unique<TviewerDataDepartment>(plan.data.Abteilungen.get());
        department->originalID = QStringLiteral("D1");
        return department;
    }());
    // The second field, the type, is empty, which makes the resource a machine; tools have "FM"
    // there.
    const TviewerDataRessource& resource =
        Read(QStringLiteral("M1##100#Dreh#Drehbank#D1#2#80.5#2#28800#0#7#"));

    EXPECT_EQ(resource.originalID, u"M1");
    EXPECT_EQ(resource.ResType, TviewerResourceType::vrtMachine);
    EXPECT_EQ(resource.Nummer, u"100");
    EXPECT_EQ(resource.kurzname, u"Dreh");
    EXPECT_EQ(resource.name, u"Drehbank");
    EXPECT_EQ(resource.MGr, u"D1") << "the department is also the group by default";
    ASSERT_NE(resource.Department, nullptr);
    EXPECT_EQ(resource.Department->originalID, u"D1");
    EXPECT_EQ(resource.Anzahl, 2);
    EXPECT_DOUBLE_EQ(resource.Leistungsgrad, 80.5);
    EXPECT_EQ(resource.SchichtAnzahl, 2);
    // Shift lengths come in seconds and are kept in days: 28800 / 86400 = 1/3.
    EXPECT_DOUBLE_EQ(resource.SchichtLaenge, 1.0 / 3);
    // This is the "0" in the eleventh column. An empty field gives limited capacity instead, as
    // the next test shows.
    EXPECT_EQ(resource.capaType, TRessourceCapacityType::rctUnlimitedCapacity);
    EXPECT_EQ(resource.DisplayLine, 7);
}

TEST_F(ResourceRecordTest, EmptyColumnsKeepTheDefaults) {
    // Only the first six columns have text. The six empty ones behind them must still be there as
    // fields, since a missing column is a different case from an empty one.
    const TviewerDataRessource& resource = Read(QStringLiteral("M1##1#M#M#X#######"));

    EXPECT_EQ(resource.Department, nullptr) << "the data set has no departments";
    EXPECT_EQ(resource.Anzahl, 1);
    EXPECT_DOUBLE_EQ(resource.Leistungsgrad, 100);
    EXPECT_EQ(resource.SchichtAnzahl, 3);
    EXPECT_EQ(resource.capaType, TRessourceCapacityType::rctLimitedCapacity);
    EXPECT_EQ(resource.DisplayLine, resource.ID) << "a machine shows on the line of its ID";
}

TEST_F(ResourceRecordTest, CountsOfInterfaceVersionAPAreRoundedHalfToEven) {
    // Both halves are needed to pin the rule. Rounding half up would give 3 and 4, cutting off
    // would give 2 and 3, and only half to even gives 2 and 4. The seventh and the ninth column,
    // count and shifts, follow the same rule.
    const TviewerDataRessource& twoAndAHalf = Read(QStringLiteral("A##1#A#A#X#2.5##2.5####"));
    const TviewerDataRessource& threeAndAHalf = Read(QStringLiteral("B##1#B#B#X#3.5##3.5####"));

    EXPECT_EQ(twoAndAHalf.Anzahl, 2);
    EXPECT_EQ(twoAndAHalf.SchichtAnzahl, 2);
    EXPECT_EQ(threeAndAHalf.Anzahl, 4);
    EXPECT_EQ(threeAndAHalf.SchichtAnzahl, 4);
    // The same kind of value raises when isVersionAP is false, so the version decides between
    // rounding and refusing.
    EXPECT_THAT(RaisedMessage([&] {
                    Read(QStringLiteral("C##1#C#C#X#2.5######"), {}, false);
                }).toStdString(),
                HasSubstr("'2.5' ist kein gültiger Integerwert"))
        << "before version AP counts are whole numbers";
}

TEST_F(ResourceRecordTest, EfficiencyZeroWarnsOnMachinesOnly) {
    WarningCapture warnings;
    const TviewerDataRessource& tool = Read(QStringLiteral("T1#FM#1#T#T#X##0#####"));
    EXPECT_DOUBLE_EQ(tool.Leistungsgrad, 0);
    // The capture is not cleared afterwards, so the count of 2 for the machine below also depends
    // on the tool adding nothing.
    EXPECT_EQ(warnings.list.Count(), 0);

    // Count and efficiency are both 0, which gives one warning each, the one about the count
    // first.
    const TviewerDataRessource& machine = Read(QStringLiteral("M1##1#M#M#X#0#0#####"));
    EXPECT_DOUBLE_EQ(machine.Leistungsgrad, 0) << "the resource stays as it was read";
    ASSERT_EQ(warnings.list.Count(), 2);
    EXPECT_EQ(warnings.list[0].logMessage,
              u"Warnung: Die Ressource mit der Original-ID M1 hat weniger als eine "
              u"Kapazitätsstelle.");
    EXPECT_EQ(warnings.list[1].logMessage,
              u"Warnung: Die Ressource mit der Original-ID M1 hat einen Leistungsgrad von 0%.");
}

TEST_F(ResourceRecordTest, ToolsWithoutDisplayLineGoBelowTheMachines) {
    struct Case {
        const char* line;
        int displayLine;
    };
    for (const Case& row : {Case{"T1#FM#1#T#T#X#######", 500}, Case{"T2#FM#1#T#T#X######-1#", 500},
                            Case{"T3#FM#1#T#T#X######12#", 12}, Case{"M1##1#M#M#X######-1#", 0}})
        EXPECT_EQ(Read(QString::fromUtf8(row.line)).DisplayLine, row.displayLine) << row.line;

    // The line for tools is taken from this setting, so a tool read after the change goes to 800.
    plan.settings.config.Std30SetDisplayFMline = 800;
    EXPECT_EQ(Read(QStringLiteral("T4#FM#1#T#T#X#######")).DisplayLine, 800);
    // With the switch off, the 800 set above no longer counts and the tool falls back to the line
    // of its ID, as a machine does.
    plan.settings.config.Std30SetDisplayFM = false;
    const TviewerDataRessource& unplaced = Read(QStringLiteral("T5#FM#1#T#T#X#######"));
    EXPECT_EQ(unplaced.DisplayLine, unplaced.ID);
}

TEST_F(ResourceRecordTest, NamedColumnsAreReadOnlyFromRecordsAsLongAsTheHeadLine) {
    WarningCapture warnings;
    const QString named = QStringLiteral("Kommentar#");
    // Together with the key in front this makes exactly twelve fields, so whatever is appended
    // belongs to the named part.
    const QString fixed = QStringLiteral("##1#M#M#X#######");

    EXPECT_EQ(Read(QStringLiteral("A") + fixed + QStringLiteral("Text#"), named).Kommentar,
              u"Text");
    EXPECT_EQ(warnings.list.Count(), 0);
    // The head line has 13 fields. The first record has 14 and the second 12, so both a longer and
    // a shorter record lose their named columns.
    for (const QString& rest : {QStringLiteral("Text#extra#"), QString()}) {
        const TviewerDataRessource& resource = Read(QStringLiteral("B") + fixed + rest, named);
        EXPECT_TRUE(resource.Kommentar.isEmpty());
        EXPECT_EQ(resource.originalID, u"B") << "the fixed columns are kept";
    }
    // Each of the two records warns once, and the matching record before them not at all.
    ASSERT_EQ(warnings.list.Count(), 2);
    EXPECT_EQ(warnings.list[0].logMessage,
              u"Ressource: Zeilenlänge stimmt nicht mit Überschrift-Zeile überein, wird "
              u"übergangen.");
}

TEST_F(ResourceRecordTest, NamedColumnsSetTheirFields) {
    // The hard limit has no column of its own in the head line below. It comes from this setting,
    // for a resource whose Multicapa column is set.
    plan.settings.config.Std30VolumeMultiCapaIsHardLimit = true;
    // Names and values are paired by position: the 23 names here meet the 23 fields behind the
    // twelve fixed ones in the record. Inserting a name without its value changes the length, and
    // then no named column is read.
    const QString named = QStringLiteral(
        "Verplanungsart#Multicapa#AnzeigezeileUberschreibend#Paketbildungsfrist#frozenDays#"
        "Geskapa#Geschaeftsbereich#Pmgr#Farbe#standardvolumen#MgrNutzerRecht#Ruestzeit#"
        "Mindestpaketlaenge#Maximalpaketlaenge#Restarbeitszeit#Schichtplan#"
        "AGabgeschlossenAktiv#AGabgeschlossenToleranz#ZuschlagVorherigeAG#AGhalten#"
        "Wechselwarnung#Ruestoptimierungsmodus#RuestmatrixNurOptimierung#");
    const TviewerDataRessource& resource = Read(
        QStringLiteral("M1##1#M#M#X#######2#1#9#1.5#2#43200#BU#WC#255 0 0#12.5#A;;B#3600#60#120#"
                       "86400#S1#1#30#0.5#1#Achtung#2#1#"),
        named);

    EXPECT_EQ(resource.capaType, TRessourceCapacityType::rctVolumeBased);
    EXPECT_TRUE(resource.volumeAsMultiCapa);
    EXPECT_TRUE(resource.volumeMultiCapaHardLimit);
    // The fixed line column of this record is empty, so the 9 can only come from the named column.
    EXPECT_EQ(resource.DisplayLine, 9);
    EXPECT_DOUBLE_EQ(resource.Paketbildungfrist, 1.5);
    EXPECT_DOUBLE_EQ(resource.frozenDays, 2);
    // Seconds become days again: 43200 / 86400 = 0.5.
    EXPECT_DOUBLE_EQ(resource.abasGeskapa, 0.5);
    EXPECT_EQ(resource.BusinessUnit, u"BU");
    EXPECT_EQ(resource.upperResID, u"WC");
    // The colour holds red in its lowest byte, so "255 0 0" is 0x0000FF and not 0xFF0000.
    EXPECT_EQ(resource.backgroundColor, 0x0000FF);
    ASSERT_EQ(resource.Volumen.Count(), 1);
    // The list gives out a more general type, so the entry is cast to reach its volume. The
    // assertion above makes sure that there is an entry.
    EXPECT_DOUBLE_EQ(static_cast<TviewerDataVolume*>(resource.Volumen[0])->volume, 12.5);
    // The empty part between the two semicolons of "A;;B" is no flag of its own.
    EXPECT_THAT(resource.accessFlags, ElementsAre(u"A", u"B"));
    // 3600 seconds are one hour, 1/24 of a day. The 86400 seconds of the remaining working time
    // below make one whole day.
    EXPECT_DOUBLE_EQ(resource.Ruestzeit, 1.0 / 24);
    EXPECT_DOUBLE_EQ(resource.Mindestpaketlaenge, 60 * OneSecond);
    EXPECT_DOUBLE_EQ(resource.Maximalpaketlaenge, 120 * OneSecond);
    EXPECT_DOUBLE_EQ(resource.Restarbeitszeit, 1);
    EXPECT_EQ(resource.originalPeriodeID, u"S1");
    EXPECT_TRUE(resource.AGcompleteActiveTime);
    EXPECT_DOUBLE_EQ(resource.AGcompleteActiveTimeTolerance, 30 * OneSecond);
    EXPECT_DOUBLE_EQ(resource.prioVorherigeAG, 0.5);
    EXPECT_TRUE(resource.keepAGafterSim);
    EXPECT_EQ(resource.changeResWarning, u"Achtung");
    EXPECT_EQ(resource.setupOptMode, TviewerSetupOptMode::vsoMinSetupChainWithMatrix);
    EXPECT_TRUE(resource.UseSetupMatrixForOptOnly);
}

TEST_F(ResourceRecordTest, EmptyNamedColumnsLeaveTheirFields) {
    // Setup mode gets "0" instead of an empty field, because an empty mode cannot be read and
    // raises. The other named columns may be empty, and the standard volume is 0 to show that no
    // volume entry is made for it.
    const TviewerDataRessource& resource =
        Read(QStringLiteral("M1##1#M#M#X##########0##0#"),
             QStringLiteral("Verplanungsart#Farbe#MgrNutzerRecht#standardvolumen#Ruestzeit#"
                            "Ruestoptimierungsmodus#"));

    EXPECT_EQ(resource.capaType, TRessourceCapacityType::rctLimitedCapacity);
    EXPECT_EQ(resource.backgroundColor, clNone);
    EXPECT_THAT(resource.accessFlags, IsEmpty()) << "no flag at all: every user has full rights";
    EXPECT_EQ(resource.Volumen.Count(), 0) << "a standard volume of 0 is none";
}

TEST_F(ResourceRecordTest, UnknownColumnsBecomePropertiesOnlyWhenTheSettingsAskForIt) {
    // Three names follow the fixed columns: an unknown one, the key column once more, and an empty
    // one. Each has a value in the record, so a column left out is left out for its name and not
    // for lack of text.
    const QString named = QStringLiteral("Halle#ID##");
    const QString line = QStringLiteral("M1##1#M#M#X#######H3#x#y#");
    // With the setting off the unknown column is ignored without any failure.
    EXPECT_THAT(Read(line, named).additionalProperty(), IsEmpty());

    plan.settings.config.Std30ProcessUnknownHeadlines = true;
    const TviewerDataRessource& resource = Read(line, named);
    EXPECT_THAT(resource.additionalProperty(), ElementsAre(u"H3"))
        << "neither the key column nor a column without name";
    // The property keeps the column's head line as its name, under the same index as its value.
    EXPECT_EQ(resource.GetAdditionalPropertyName(0), u"Halle");
}

TEST_F(ResourceRecordTest, RecordsThatCannotBeReadRaiseWithTheReason) {
    struct Case {
        const char* line;
        const char* named;
        const char* reason;
    };
    // Each row breaks one rule: a missing column, text that is no number, a code outside its
    // range, an empty mode, a count too large for an integer, or a malformed colour. The count
    // "zwei" is refused as a floating-point value, since in this interface version counts are read
    // as decimals and then rounded. That is also why 1e300 fails only at the integer step.
    for (const Case& row : {
             Case{"M1##1#M#", "", "Spalte 6 fehlt im Datensatz."},
             Case{"M1##1#M#M#X#zwei######", "", "'zwei' ist kein gültiger Gleitkommawert"},
             Case{"M1##1#M#M#X#######3#", "Verplanungsart#", "'3' in Spalte 13 ist kein Wert"},
             Case{"M1##1#M#M#X#######-1#", "Ruestoptimierungsmodus#", "kein Wert von 0 bis 3"},
             Case{"M1##1#M#M#X########", "Ruestoptimierungsmodus#", "'' ist kein gültiger"},
             Case{"M1##1#M#M#X#1e300######", "", "'1e300' ist kein gültiger Integerwert"},
             Case{"M1##1#M#M#X#######1 x 3#", "Farbe#", "kein gültiger RGB-String"},
         })
        EXPECT_THAT(RaisedMessage([&] {
                        // A null pointer would not do for the named part, so rows without named
                        // columns pass an empty text.
                        Read(QString::fromUtf8(row.line), QString::fromUtf8(row.named));
                    }).toStdString(),
                    HasSubstr(row.reason))
            << row.line;
}

} // namespace
