// The alternative resources of the import: per operation with the times they bring, per
// resource and the combinations built from planning groups, per item operation from the
// STAMMFLALT file, and none of them when the own table gave the alternatives.
#include "data/data.h"
#include "exchange/import/stdImportFixture.h"
#include "support/entityKeys.h"
#include "support/exchange/exchangeFolder.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using enum TviewerImportQuery;
using enum TviewerChangeResource;

// The alternatives of an operation as "resources setup/processing s", "*" after manual-only
// ones.
QStringList Alternatives(const TviewerDataAG& operation) {
    QStringList texts;
    // Times are held as fractions of a day. Rounding to whole seconds keeps floating-point
    // remainders out of the compared text, so 600/86400 of a day reads "600".
    for (const TviewerDataAltRes* alternative : *operation.alternativeRes())
        texts.append(QStringLiteral("%1 %2/%3%4")
                         .arg(OriginalIDs(alternative->Resources).join(u' '))
                         .arg(qRound(alternative->t_r * SecsPerDay))
                         .arg(qRound(alternative->t_e * SecsPerDay))
                         .arg(alternative->manualOnly ? "*" : ""));
    return texts;
}

// The resources a resource offers, "*" after manual-only ones.
QStringList Offered(const TviewerDataRessource& resource) {
    QStringList texts;
    for (const TviewerAltResPossibleElem* offered : resource.AltResList)
        texts.append(offered->Resource->originalID + (offered->manualOnly ? "*" : ""));
    return texts;
}

// The constructor just fills the reader's tables; nothing is read until a test calls Import(). A
// test adds its own tables in between, and one that replaces the reader has to fill the basic
// tables again.
class StdAlternativesTest : public StdImportFixture {
protected:
    // Machines M1 to M3, order A1 of item I1 made from master operation S1, and the operations
    // AG1 and AG2 on M1 with 600 s of setup and 3600 s of processing.
    StdAlternativesTest() {
        Table(viqMachines, {Machine("M1"), Machine("M2"), Machine("M3")});
        Table(viqItems, {"I1#1#I1#Artikel 1##"});
        Table(viqOperationMaster, {"S1##SAE#Sägen#"});
        Table(viqOrders, {OrderLine("A1")});
        Operations({StandardRecord(timed), StandardRecord(timed)});
    }
    // Standard operation records AG1, AG2 ... made from master operation S1.
    void Operations(const QList<QStringList>& records) {
        QList<std::pair<QStringList, QStringList>> rows;
        for (QStringList record : records) {
            // The key is taken from the rows gathered so far, so it must be set before the append:
            // the first record finds no rows and becomes AG1. Whatever the record held in field 0
            // is overwritten.
            record[0] = QStringLiteral("AG%1").arg(rows.size() + 1);
            rows.append({record, {QStringLiteral("S1")}});
        }
        OperationsWithColumns({QStringLiteral("hauptAG")}, rows);
    }
    TviewerDataAG& Operation(const char* key) { return EntityByKey(*plan.data.Arbeitsgaenge, key); }

    // The later column holds setup and processing together: 4200 - 600 leaves the 3600 s of
    // processing that the tests expect. Being static, the value is ready when the constructor uses
    // it.
    static inline const TColumns timed = {{4, "600"}, {7, "4200"}};
    ExchangeFolder folder;
};

// --- Per operation ------------------------------------------------------------------------

TEST_F(StdAlternativesTest, OperationAlternativesWithTheirTimesAndUnknownKeys) {
    // Two good records with and without times, one with an unknown operation, one with an unknown
    // resource, and a manual-only one whose setup time is left empty.
    Table(viqAlternativeResourceForOperation,
          {"AG1#M2#0#120#240#", "AG1#M3#", "AGX#M2#", "AG2#MX#", "AG2#M3#1##60#1#"});

    Import();

    EXPECT_TRUE(plan.data.altResHavingAltTimes) << "the first record brings times";
    EXPECT_EQ(Alternatives(Operation("AG1")), QStringList({"M2 120/240", "M3 600/3600"}))
        << "without times of its own the operation's times";
    // Each time falls back by itself: the empty setup becomes the operation's 600 s, while the 60
    // s given replace its 3600 s of processing.
    EXPECT_EQ(Alternatives(Operation("AG2")), QStringList({"M3 600/60*"}));
    for (const char* key : {"AG1", "AG2"})
        EXPECT_EQ(Operation(key).allowChangeResource, vcrAltResList);
    // Unknown keys cost just their own record and a warning; the import goes on, unlike with the
    // malformed records of the last test.
    EXPECT_TRUE(Warned(QStringLiteral("Bei der Zuordnung von alternativen Ressourcen konnte der "
                                      "Arbeitsgang AGX nicht gefunden werden..")));
    EXPECT_TRUE(Warned(QStringLiteral("Bei der Zuordnung von alternativen Ressourcen konnte die "
                                      "Ressource MX nicht gefunden werden..")));
}

TEST_F(StdAlternativesTest, AnAlternativeOnTheOwnResourceGivesTheOperationItsTimes) {
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite);
        // A fresh reader drops the tables of the constructor and of the previous round, so both
        // settings start from the same input.
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1"), Machine("M2")});
        Table(viqOrders, {OrderLine("A1")});
        Operations({StandardRecord(timed)});
        // The second record carries 1 s times on another machine. They would show up in the
        // operation if the times of just any alternative were taken over.
        Table(viqAlternativeResourceForOperation, {"AG1#M1#0#300#900#", "AG1#M2#0#1#1#"});
        plan.settings.config.Std30OverwriteTimesWithAltRes = overwrite;

        Import();

        const TviewerDataAG& operation = Operation("AG1");
        const double t_r = Seconds(overwrite ? 300 : 600);
        const double t_e = Seconds(overwrite ? 900 : 3600);
        EXPECT_DOUBLE_EQ(operation.t_r, t_r);
        EXPECT_DOUBLE_EQ(operation.t_e, t_e);
        EXPECT_DOUBLE_EQ(operation.t_r_original, t_r);
        // The planned span has to follow the times: 300 + 900 = 1200 s when overwritten, else 600
        // + 3600 = 4200 s. A span left from before the change would miss by 3000 s.
        EXPECT_NEAR(operation.StopSoll - operation.StartIst, t_r + t_e, Seconds(1))
            << "laid again with the new times";
    }
}

// --- Per resource -------------------------------------------------------------------------

TEST_F(StdAlternativesTest, ResourceAlternativesWithAndWithoutTheManualOnlyFlag) {
    // The second field is a flag if it is 0 or 1, otherwise already the first offered resource:
    // "M1#M2#M3#" offers M2 and M3, "M2#1#M3#" offers M3 for manual use.
    reader->SetTable(viqAlternativeResource,
                     {FieldsOf("M1#M2#M3#"), FieldsOf("M2#1#M3#"), FieldsOf("M3#0#M1#MX#"),
                      FieldsOf("MX#M1#"), QStringList{"M3"}});
    Table(viqAlternativeResourceForOperation, {"AG2#M3#"});

    Import();

    EXPECT_EQ(Offered(Resource("M1")), QStringList({"M2", "M3"}));
    EXPECT_EQ(Offered(Resource("M2")), QStringList({"M3*"}));
    EXPECT_EQ(Offered(Resource("M3")), QStringList({"M1"}))
        << "unknown keys skipped; a record of the resource alone offers nothing";
    EXPECT_EQ(Alternatives(Operation("AG1")), QStringList({"M2 600/3600", "M3 600/3600"}))
        << "built from the planning group M1";
    EXPECT_TRUE(Operation("AG1").alternativeRes()->setByResAltData);
    // AG2 runs on M1 as well, so without its own record it would get M2 and M3 like AG1.
    EXPECT_EQ(Alternatives(Operation("AG2")), QStringList({"M3 600/3600"}))
        << "an operation with a list of its own keeps it";
}

TEST_F(StdAlternativesTest, CombinationsFromManyPlanningGroupsAreCapped) {
    // AG1 runs on M1 with the tools T1 and T2; each of the three offers 22 resources, which
    // would make 10,648 combinations.
    QStringList machines{Machine("M1")};
    QString offered;
    // 22 is the smallest count that exceeds the limit of 10000: 21 resources for each of the three
    // would make 9,261 combinations and the cap would not show.
    for (int index = 1; index <= 22; ++index) {
        machines.append(Machine(QStringLiteral("R%1").arg(index)));
        offered += QStringLiteral("R%1#").arg(index);
    }
    Table(viqMachines, machines);
    Table(viqTools, {"T1#FM#T1#T1#Werkzeug T1########", "T2#FM#T2#T2#Werkzeug T2########"});
    Table(viqToolOperationAlloc, {"1#T1#AG1#", "2#T2#AG1#"});
    Table(viqAlternativeResource, {"M1#" + offered, "T1#" + offered, "T2#" + offered});

    Import();

    EXPECT_EQ(Operation("AG1").alternativeRes()->Count(), 10000);
    EXPECT_TRUE(Warned(QStringLiteral("Für den Arbeitsgang AG1 wurden nur die ersten 10000 "
                                      "Kombinationen alternativer Ressourcen gebildet.")));
}

// --- Per item operation -------------------------------------------------------------------

TEST_F(StdAlternativesTest, ItemOperationAlternativesFittedToTheOperation) {
    // AG1 runs on M1 with the tool T1; AG2 has an alternative of its own already.
    Table(viqTools, {"T1#FM#T1#T1#Werkzeug T1########"});
    Table(viqToolOperationAlloc, {"1#T1#AG1#"});
    Table(viqAlternativeResourceForOperation, {"AG2#M2#"});
    // The fields are a number, item, master operation, resource, setup time and time per piece.
    // The third record names an item that the order does not have and must add nothing.
    folder.WriteStamped(QStringLiteral("STAMMFLALT"),
                        Rows({"1#I1#S1#M3#60#30#", "2#I1#S1#M2#0#0#", "3#I9#S1#M2#1#1#"}));

    // The operations still come from the reader's tables; the path ties the import to the folder
    // and timestamp under which STAMMFLALT was written.
    Import(folder.FilePath(QStringLiteral("AGDATEN.") + folder.Timestamp()));

    EXPECT_EQ(Operation("AG1").allowChangeResource, vcrAltResList);
    // The alternative replaces the machine and keeps the tool T1. For M3 the processing time is 30
    // s x 10 pieces = 300 s.
    EXPECT_EQ(Alternatives(Operation("AG1")), QStringList({"M3 T1 60/300", "M2 T1 600/3600"}))
        << "the piece time for the 10 open pieces; without times the operation's own";
    // AG2 matches the same item and master operation, so M3 would appear here if the file added to
    // an existing list.
    EXPECT_EQ(Alternatives(Operation("AG2")), QStringList({"M2 600/3600"}));
    EXPECT_TRUE(
        log.HasLine({"Lese Stamm-Fertigungslisten für altenative Ressourcen aus", "STAMMFLALT."}));
}

TEST_F(StdAlternativesTest, TheOwnTableStandsForEveryOtherSource) {
    // The record's key is neither AG1 nor AG2, so both end up without alternatives although the
    // other three sources offer some.
    Table(viqAlternativeResOperationOwnDB, {"L1#M2#"});
    Table(viqAlternativeResourceForOperation, {"AG1#M2#"});
    Table(viqAlternativeResource, {"M1#M3#"});
    folder.WriteStamped(QStringLiteral("STAMMFLALT"), Rows({"1#I1#S1#M3#60#30#"}));

    Import(folder.FilePath(QStringLiteral("AGDATEN.") + folder.Timestamp()));

    EXPECT_THAT(Alternatives(Operation("AG1")), IsEmpty());
    EXPECT_THAT(Offered(Resource("M1")), IsEmpty());
    // The file lies ready under the right timestamp, so the absent log line shows that it is not
    // even read.
    EXPECT_FALSE(log.HasLine({"Lese Stamm-Fertigungslisten"}));
}

// --- Bad records --------------------------------------------------------------------------

TEST_F(StdAlternativesTest, ABadRecordEndsTheImportWithItsReason) {
    // The first record lacks the resource, the second has a word where the setup time belongs.
    for (const char* line : {"AG1", "AG1#M2#0#viel#"}) {
        SCOPED_TRACE(line);
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1"), Machine("M2")});
        Table(viqOrders, {OrderLine("A1")});
        Operations({StandardRecord(timed)});
        Table(viqAlternativeResourceForOperation, {line});

        EXPECT_FALSE(ImportFailure().isEmpty());
        // The machines and the order were valid, yet they must not stay behind after the failure.
        EXPECT_TRUE(DataSetEmpty());
    }
}

} // namespace
