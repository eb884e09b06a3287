// The production-list import: chains assigned to their operations, setup sub-operations,
// material allocation, subcontracted operations, the head line's results, broken successor
// keys and records that end the import.
#include "exchange/import/fieldsOf.h"
#include "exchange/import/operationFixture.h"
#include "exchange/import/productionlist/productionListImport.h"
#include "support/entityKeys.h"
#include "support/exchange/exchangeFolder.h"
#include "support/exchange/memoryImportReader.h"
#include "support/logLineCapture.h"
#include "support/raisedMessage.h"
#include "support/scriptedDialogs.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>
#include <span>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

using enum TviewerImportQuery;

// Named columns of the head line below.
constexpr int AGArtColumn = 19;
// The constants are indexes counted from 0 into the head line, so this is the column headed
// "einplanen". If a column is inserted into headlines, they have to move with it.
constexpr int AllowWriteBackColumn = 20;
// The sense is reversed on reading: "1" in this column makes useInSim false.
constexpr int IgnoreInSimColumn = 21;
// Takes a time stamp, unlike the interruption column after it, which the tests fill with "1".
constexpr int ConfirmedColumn = 22;
constexpr int InterruptedColumn = 23;

// The production list of order A1 on machine M1 (around the clock), in the week of Monday,
// 8 January 2024.
struct ProductionList : OperationPlan {
    // The reader has to be initialised before a table is set. The members, reader among them, are
    // complete by the time this body runs.
    ProductionList() { reader.InitImport(false, QString(), ExchangeFolder::defaultTimestamp); }

    // A row of the head line's length: key, kind, the key of its master operation, item or
    // resource, and its successor; ten pieces all open, reserved or starting Monday 06:00.
    QStringList Row(const char* key, const char* kind, const char* what, const char* next,
                    TColumns columns = {}) const {
        // The length follows the head line as it is now, so a test that adds columns must do so
        // before it builds its rows; a row of another length is skipped by the import.
        QStringList fields(headlines.size());
        fields[0] = QString::fromUtf8(key);
        fields[1] = QString::fromUtf8(kind);
        fields[2] = QString::fromUtf8(what);
        fields[3] = QStringLiteral("A1");
        fields[5] = fields[8] = QStringLiteral("0");
        fields[6] = fields[7] = QStringLiteral("10");
        fields[12] = QStringLiteral("20240108060000");
        fields[17] = QString::fromUtf8(next);
        // Replacements come last and so win over the defaults. A column must lie within the head
        // line, as the index is not checked here.
        for (const auto& [column, text] : columns)
            fields[column] = text;
        return fields;
    }
    // An operation of an hour on M1 at position 10.
    QStringList Operation(const char* key, const char* next, TColumns columns = {}) const {
        // The machine, 3600 seconds and the position are laid over the defaults of Row; the
        // caller's columns follow and win over these too.
        QStringList fields = Row(key, "(3)", "S1", next, {{4, "M1"}, {8, "3600"}, {14, "10"}});
        for (const auto& [column, text] : columns)
            fields[column] = text;
        return fields;
    }
    QStringList Material(const char* key, const char* item, const char* next,
                         TColumns columns = {}) const {
        return Row(key, "(1)", item, next, columns);
    }
    // A setup sub-operation of 600 s starting Monday 05:00.
    QStringList SetupRow(const char* key, const char* next, TColumns columns = {}) const {
        // Built on Operation, with the kind, the time and the start replaced and the machine
        // column emptied. The caller's columns are applied last, so a test can still change any of
        // them.
        QStringList fields =
            Operation(key, next, {{AGArtColumn, "2"}, {8, "600"}, {12, "20240108050000"}, {4, ""}});
        for (const auto& [column, text] : columns)
            fields[column] = text;
        return fields;
    }
    // A record of the material allocation: the supplier covers the row's requirement.
    static QStringList Allocation(const char* row, const char* supplier, const char* quantity) {
        // Twelve fields, because the quantity stands at index 11. The row key at 4 refers to a
        // line of the production list, the supplier key at 6 to an entity already in the plan.
        QStringList fields(12);
        fields[4] = QString::fromUtf8(row);
        fields[6] = QString::fromUtf8(supplier);
        fields[11] = QString::fromUtf8(quantity);
        return fields;
    }

    // Sets the tables and runs the import in one step. Without allocation records that table is
    // not set at all, instead of being set empty.
    TviewerProductionListResult Import(const QList<QStringList>& rows,
                                       const QList<QStringList>& allocation = {}) {
        reader.SetTable(viqOrderProductionList, rows, headlines);
        if (!allocation.isEmpty())
            reader.SetTable(viqMaterialAllocation, allocation);
        return ImportStdAFLfile(plan.data, reader, dataFormatSettings(), readStarts);
    }

    // A missing key fails the test but is still dereferenced, so ask only for operations that must
    // exist.
    TviewerDataAG& Op(const QString& key) {
        TviewerDataAG* operation = plan.data.Arbeitsgaenge->GetItemByOrigID(key);
        EXPECT_NE(operation, nullptr) << key.toStdString();
        return *operation;
    }
    // Returns null for an unknown key without failing the test, so that it can also prove that a
    // requirement was not made.
    TviewerDataBedarf* Requirement(const TviewerDataProzess& process, const QString& key) {
        for (TviewerDataBedarf* requirement : process.BedarfList)
            if (requirement->originalID == key)
                return requirement;
        return nullptr;
    }

    // Not constant, because tests append or cut columns to see how the import reacts to the head
    // line.
    QStringList headlines =
        FieldsOf(QStringLiteral("ID#Art#Stamm#Besitzer#Res#tr#Menge#offen#Zeit#Art#Betrag#"
                                "Einheit#Start#Frueh#Pos#Schein#Prio#Nachfolger#Frei#AG_Art#"
                                "einplanen#MaterialInSimIgnorieren#angestempelt#abgestempelt#"));
    // Refers to the settings of the base class, which is complete before this member. A change to
    // the settings after construction thus concerns the same object.
    MemoryImportReader reader{settings};
    // Item and tool are in the plan before the import, which looks them up by key; I1 and T1 can
    // be resolved, "unbekannt" cannot.
    TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
    TviewerDataRessource& tool = plan.build.Resource(QStringLiteral("T1"));
};

// The plan is a plain struct and only mixed in here, so tests with several cases can also create a
// fresh one for each case.
class ProductionListTest : public ::testing::Test, protected ProductionList {};

// The import has to follow the successor keys, not the order of the rows: M1, X and the tool row
// R1 lie between A and B and go to B, while M2 and S2 have no operation after them.
TEST_F(ProductionListTest, PositionsBetweenTwoOperationsBelongToTheLaterOne) {
    // A -> M1 -> X -> R1 -> B -> M2 -> S2, given in no order.
    Import({Material("M2", "I1", "S2"), SetupRow("S2", ""), Operation("B", "M2"),
            Operation("A", "M1"),
            Material("M1", "I1", "X",
                     {{6, "4"},
                      {7, "3"},
                      {9, "(69)"},
                      {10, "2"},
                      {11, "(4)"},
                      {AllowWriteBackColumn, "0"},
                      {IgnoreInSimColumn, "1"}}),
            Material("X", "unbekannt", "R1", {{9, "(76)"}, {AllowWriteBackColumn, "1"}}),
            Row("R1", "(7)", "T1", "B")});

    TviewerDataAG& a = Op("A");
    TviewerDataAG& b = Op("B");
    // The link between the operations spans the rows in between: A is the direct predecessor of B
    // although A names M1 as its successor.
    EXPECT_THAT(b.predAGList(), ElementsAre(&a));
    EXPECT_THAT(a.succAGList(), ElementsAre(&b));
    // The machine comes first, then the tool from R1; the tool lists B in turn.
    EXPECT_THAT(b.RessourceMaschine(), ElementsAre(&machine, &tool));
    EXPECT_THAT(tool.AGs(), ElementsAre(&b));
    EXPECT_TRUE(a.BedarfList.IsEmpty());
    EXPECT_EQ(b.BedarfList.Count(), 2) << "M2 and the setup after B belong to no operation";
    EXPECT_TRUE(b.SetupData().setupSubAGlist.IsEmpty());

    const TviewerDataBedarf* material = Requirement(b, "M1");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->owner, &b);
    EXPECT_EQ(material->Artikel, &item);
    EXPECT_DOUBLE_EQ(material->menge, 4);
    EXPECT_DOUBLE_EQ(material->offeneMenge, 3);
    // The date of the requirement is the start column of its own row, Monday 06:00 by default.
    EXPECT_DOUBLE_EQ(material->originalBedarfDatum, At(0, 6));
    // The amount 2 with the unit "(4)" is kept as a number together with its time mode, here
    // working days.
    EXPECT_DOUBLE_EQ(material->RequirementSeldom().mat_transportLiegezeit, 2);
    EXPECT_EQ(material->RequirementSeldom().mat_ZeitmodusTransportzeit,
              TviewerCalcTimeMode::vctWorkingDays);
    EXPECT_FALSE(material->allowWriteBack);
    EXPECT_FALSE(material->useInSim);
    EXPECT_FALSE(material->istLieferantenbeistellung);

    const TviewerDataBedarf* unknown = Requirement(b, "X");
    ASSERT_NE(unknown, nullptr);
    // An unknown item does not drop the row: the requirement is made with its flags but without an
    // item. The kind "(76)" marks it as supplied material.
    EXPECT_EQ(unknown->Artikel, nullptr);
    EXPECT_TRUE(unknown->istLieferantenbeistellung);
    EXPECT_TRUE(unknown->allowWriteBack);
    EXPECT_TRUE(unknown->useInSim) << "an empty column leaves it";
    // Neither transport time nor overlap may be set, as the row gives no amount; one sum checks
    // both.
    EXPECT_DOUBLE_EQ(unknown->RequirementSeldom().mat_transportLiegezeit +
                         unknown->RequirementSeldom().mat_Ueberlappung,
                     0);

    // The rows came unsorted, yet the list must be sorted by key after the import.
    EXPECT_TRUE(plan.data.Arbeitsgaenge->IsKeyOrdered());
    EXPECT_DOUBLE_EQ(plan.data.minAGStart, At(0, 6)) << "the operations widen the plan";
}

// The sub-operation is attached in every case; what depends on the state of B is only whether its
// time is added. Five of ten pieces open counts as begun, a confirmation too, unless an
// interruption follows it.
TEST_F(ProductionListTest, SetupSubOperationsAddTimeOnlyToOperationsNotBegun) {
    struct Case {
        const char* name;
        TColumns operationColumns;
        bool adds;
    };
    const Case cases[] = {
        {"not begun", {}, true},
        {"partly done", {{7, "5"}}, false},
        {"confirmed", {{ConfirmedColumn, "20240108055000"}}, false},
        {"confirmed, then interrupted",
         {{ConfirmedColumn, "20240108055000"}, {InterruptedColumn, "1"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a plan of its own, since the import changes the plan and the keys S and
        // B are used again.
        ProductionList casePlan;
        casePlan.Import(
            {casePlan.SetupRow("S", "B"), casePlan.Operation("B", "", c.operationColumns)});

        TviewerDataAG& b = casePlan.Op("B");
        ASSERT_EQ(b.SetupData().setupSubAGlist.Count(), 1);
        EXPECT_EQ(b.SetupData().setupSubAGlist[0]->owner, &b);
        EXPECT_NEAR(b.SetupData().setupSubAGlist[0]->Dauer, Seconds(600), OneMillisecond);
        // The 600 seconds go into the setup time t_r, and the original value is kept equal to it
        // whether or not time was added.
        EXPECT_NEAR(b.t_r, c.adds ? Seconds(600) : 0, OneMillisecond);
        EXPECT_DOUBLE_EQ(b.t_r_original, b.t_r);
        if (c.adds) {
            // The setup row starts at 05:00 and the operation at 06:00, so B now begins at 05:00.
            // With 600 s of setup and 3600 s of processing it ends at 06:10.
            EXPECT_DOUBLE_EQ(b.StartIst, At(0, 5)) << "the setup starts earlier";
            EXPECT_NEAR(b.StopSoll, At(0, 6, 10), OneMillisecond) << "laid again";
        }
    }
}

// The row has 300 s of setup time. With 600 s of processing time the duration is 600 if setup time
// is ignored, otherwise 900. Without processing time it is 0 if such rows are to be dropped,
// otherwise 300.
TEST_F(ProductionListTest, TheSettingsChooseWhichTimesOfASetupRowCount) {
    struct Case {
        bool ignoreSetupTime;
        bool dropSetupWithoutTime;
        const char* time;
        double seconds;
    };
    const Case cases[] = {
        {true, true, "600", 600},
        {false, true, "600", 900},
        {false, true, "", 0},
        {false, false, "", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ignoreSetupTime << c.dropSetupWithoutTime << c.time);
        ProductionList casePlan;
        casePlan.settings.Std30SetupAGignoreSetupTime = c.ignoreSetupTime;
        casePlan.settings.Std30DelSetupAGwithNoProcTime = c.dropSetupWithoutTime;
        // B is partly done, so the duration of the setup row stays out of its own times and only
        // the entry itself is looked at.
        casePlan.Import({casePlan.SetupRow("S", "B", {{5, "300"}, {8, c.time}}),
                         casePlan.Operation("B", "", {{7, "5"}})});

        // Index 0 is read in every case: a row whose time does not count still leaves an entry,
        // with a duration of 0.
        const TviewerDataSetupSubAG* setup = casePlan.Op("B").SetupData().setupSubAGlist[0];
        EXPECT_EQ(setup->originalID, u"S");
        EXPECT_NEAR(setup->Dauer, Seconds(c.seconds), OneMillisecond);
        EXPECT_EQ(setup->Typ, TviewerSetupAGtype::vsaSetup);
    }
    ProductionList control;
    // The column AG_Art tells the types apart: 2 is setup, the default of SetupRow, and 1 is
    // control.
    control.Import({control.SetupRow("S", "B", {{AGArtColumn, "1"}}), control.Operation("B", "")});
    EXPECT_EQ(control.Op("B").SetupData().setupSubAGlist[0]->Typ, TviewerSetupAGtype::vsaControl);
}

TEST_F(ProductionListTest, TheAllocationLinksSuppliersToRequirementsOrToTheRowsOwners) {
    // Suppliers and the customer line have to be in the plan before the import, because the
    // allocation refers to them by key.
    TviewerDataBestellung& p1 = plan.build.Purchase(QStringLiteral("P1"));
    TviewerDataBestellung& p2 = plan.build.Purchase(QStringLiteral("P2"));
    TviewerDataKundenAuftrag& customerLine = plan.build.CustomerOrder(QStringLiteral("K1"));

    // K names the customer line K1 as its owner, N keeps the default owner A1, and neither has a
    // successor. The last two allocation records name an unknown row and an unknown supplier and
    // must leave no link.
    Import({Material("M1", "I1", "B"), Operation("B", ""),
            Material("K", "I1", "", {{3, "K1"}, {7, "6"}, {9, "(76)"}}), Material("N", "I1", "")},
           {Allocation("M1", "P1", "4"), Allocation("K", "P2", ""), Allocation("N", "P2", "1"),
            Allocation("unbekannt", "P1", "1"), Allocation("M1", "unbekannt", "1")});

    const TviewerDataBedarf* material = Requirement(Op("B"), "M1");
    ASSERT_NE(material, nullptr);
    EXPECT_THAT(material->BedarfsdeckerList(), ElementsAre(&p1));
    EXPECT_THAT(material->BedarfsdeckerMenge(), ElementsAre(4));
    // The link is visible from the supplier's side as well, once for the operation and once for
    // its order.
    EXPECT_THAT(p1.UpperProcesses(), UnorderedElementsAre(&Op("B"), &order))
        << "the operation's order mirrors the link";

    // Without an operation to go to, the requirement is made at the customer line itself.
    const TviewerDataBedarf* ofCustomerLine = Requirement(customerLine, "K");
    ASSERT_NE(ofCustomerLine, nullptr);
    EXPECT_EQ(ofCustomerLine->Artikel, &item);
    EXPECT_DOUBLE_EQ(ofCustomerLine->menge, 10);
    EXPECT_DOUBLE_EQ(ofCustomerLine->offeneMenge, 6);
    EXPECT_TRUE(ofCustomerLine->istLieferantenbeistellung);
    EXPECT_THAT(ofCustomerLine->BedarfsdeckerList(), ElementsAre(&p2));
    // An empty quantity still makes the link, with the quantity 0.
    EXPECT_THAT(ofCustomerLine->BedarfsdeckerMenge(), ElementsAre(0));
    // N would link P2 to order A1, but A1 has the operation B, so only the customer line appears
    // here.
    EXPECT_THAT(p2.UpperProcesses(), ElementsAre(&customerLine))
        << "an order with operations has them stand for it";
}

TEST_F(ProductionListTest, ASubcontractedOperationTakesOverItsPurchases) {
    TviewerDataBestellung& p1 = plan.build.Purchase(QStringLiteral("P1"));
    TviewerDataBestellung& p2 = plan.build.Purchase(QStringLiteral("P2"));
    // Durations in days. The longer one has to win, whichever purchase comes first in the
    // allocation.
    p1.Dauer = 2;
    p2.Dauer = 3;
    TviewerDataAuftrag& provider = plan.build.Order(QStringLiteral("A2"));
    // Order A2 supplies the purchase P1 with 5 pieces; this link has to pass to the operation when
    // the purchase is taken over.
    plan.build.Supply(p1, provider, 5);

    // The kind "(4)" makes both rows subcontracted. L has no processing time and takes one from
    // its purchases, while T keeps its 3600 s although P2 is allocated to it as well.
    Import({Operation("L", "", {{1, "(4)"}, {8, "0"}}), Operation("T", "", {{1, "(4)"}})},
           {Allocation("L", "P1", ""), Allocation("L", "P2", ""), Allocation("T", "P2", "")});

    TviewerDataAG& subcontracted = Op("L");
    ASSERT_TRUE(subcontracted.IsSubcontractOperation());
    EXPECT_DOUBLE_EQ(subcontracted.t_e, 3) << "the longest purchase";
    // Monday 06:00 plus three days is Thursday 06:00, as the machine works around the clock.
    EXPECT_NEAR(subcontracted.StopSoll, At(3, 6), OneMillisecond);
    EXPECT_NEAR(Op("T").t_e, Hours(1), OneMillisecond) << "an operation with times keeps them";
    EXPECT_THAT(subcontracted.AsSubcontractOperation()->BestellungList, ElementsAre(&p1, &p2));
    // The purchases change their place: they are held by the operation and no longer stand in the
    // plan's own list.
    EXPECT_TRUE(plan.data.Bestellungen->IsEmpty());
    EXPECT_EQ(plan.data.Lohnfertigung->Count(), 2);

    // The supply by A2 is taken off the purchase and set up again as a requirement of the
    // operation, with the quantity 5 unchanged and marked as supplied material. A2 therefore leads
    // to L and its order A1 instead of P1.
    EXPECT_THAT(p1.SubProcesses(), IsEmpty());
    EXPECT_THAT(provider.UpperProcesses(), UnorderedElementsAre(&subcontracted, &order));
    ASSERT_EQ(subcontracted.BedarfList.Count(), 1);
    EXPECT_THAT(subcontracted.BedarfList[0]->BedarfsdeckerMenge(), ElementsAre(5));
    EXPECT_TRUE(subcontracted.BedarfList[0]->istLieferantenbeistellung);
}

// The column names alone decide: the row leaves the added columns empty and the result still tells
// the later steps to run. Both spellings of the buffer column count, and the cycle number wins
// when the coupling number is there too.
TEST_F(ProductionListTest, TheHeadLineTellsWhatTheLaterStepsAreToDo) {
    using enum TviewerDataCoupleAbasMode;
    struct Case {
        QStringList names;
        bool setTools;
        TviewerDataCoupleAbasMode couple;
        bool convertPurchase;
    };
    const Case cases[] = {
        {{}, false, vamNone, false},
        {{"fmweiter"}, true, vamNone, false},
        {{"PufferStattBestellung"}, false, vamNone, true},
        {{"PufferzeitStattBestellung"}, false, vamNone, true},
        {{"Kopplungsnr"}, false, vamMainAG, false},
        {{"Zyklusanzahl", "Kopplungsnr"}, false, vamCycleNo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join(u',').toStdString());
        ProductionList casePlan;
        // Has to come before Operation is called, so that the row gets the added columns and is
        // not skipped for its length.
        casePlan.headlines.append(c.names);
        const TviewerProductionListResult result = casePlan.Import({casePlan.Operation("A", "")});

        EXPECT_EQ(result.needSetTools, c.setTools);
        EXPECT_EQ(result.needKuppelAGs, c.couple);
        EXPECT_EQ(result.needConvertPurchase, c.convertPurchase);
    }
    // The fixture's own reader has been given no production list in this test. The import must
    // then return the neutral result without opening the allocation, although a table for it is
    // set.
    reader.SetTable(viqMaterialAllocation, {Allocation("A", "P1", "1")});
    const TviewerProductionListResult none =
        ImportStdAFLfile(plan.data, reader, dataFormatSettings(), readStarts);
    EXPECT_EQ(none.needKuppelAGs, vamNone);
    EXPECT_THAT(reader.OpenedKinds(), IsEmpty()) << "without production list no allocation";
}

TEST_F(ProductionListTest, SuccessorAndParallelStartColumnsLinkOperationsOutsideTheChains) {
    headlines << "nachfolgerID"
              << "ParallelStart";
    // Counted from the end once both names are appended, so the indexes stay right if the fixed
    // part of the head line grows.
    const int next = static_cast<int>(headlines.size()) - 2;
    const int parallel = next + 1;

    // The usual successor column stays empty, so the link from A to B can only come from the added
    // column. The shared value "P" puts both into one parallel start.
    Import({Operation("A", "", {{next, "B"}, {parallel, "P"}}),
            Operation("B", "", {{parallel, "P"}})});

    EXPECT_THAT(Op("A").succAGList(), ElementsAre(&Op("B")));
    // Without this check two null pointers would compare equal below and the test would pass with
    // no list made.
    ASSERT_NE(Op("A").parallelStartList(), nullptr);
    EXPECT_EQ(Op("A").parallelStartList(), Op("B").parallelStartList());
}

TEST_F(ProductionListTest, CirclesAndRowsNamedTwiceEndTheirChainsWithAWarning) {
    WarningCapture warnings;
    // X -> Y -> Z -> X; P and Q both name S; W names itself.
    Import({Operation("Z", "X"), Material("Y", "I1", "Z"), Operation("X", "Y"),
            Material("P", "I1", "S"), Material("Q", "I1", "S"), Operation("S", ""),
            Material("W", "I1", "W")});

    // The circle is cut so that X -> Y -> Z remains. X therefore precedes Z, has no predecessor
    // itself, and the material Y goes to Z.
    EXPECT_THAT(OriginalIDs(Op("Z").predAGList()), ElementsAre("X")) << "cut in front of X";
    EXPECT_THAT(Op("X").predAGList(), IsEmpty());
    EXPECT_NE(Requirement(Op("Z"), "Y"), nullptr);
    // P and Q both want S; the row that names it first keeps it, and the other leads to no
    // operation, so its material is not required anywhere.
    EXPECT_NE(Requirement(Op("S"), "P"), nullptr);
    EXPECT_EQ(Requirement(Op("S"), "Q"), nullptr) << "Q ends a chain of its own";
    // The doubly named row is reported first, then the circles. W is a circle of one row and comes
    // before X although its row is the last in the table.
    ASSERT_EQ(warnings.list.Count(), 3);
    EXPECT_TRUE(warnings.list[0].logMessage.contains(u"Zeile S") &&
                warnings.list[0].logMessage.contains(u"Zeile Q"));
    EXPECT_TRUE(warnings.list[1].logMessage.contains(u"ab Zeile W einen Kreis"));
    EXPECT_TRUE(warnings.list[2].logMessage.contains(u"ab Zeile X einen Kreis"));
}

// A row of the wrong length is passed over and the import goes on, unlike the unreadable records
// of the next test, which end it.
TEST_F(ProductionListTest, ARowOfAnotherLengthIsSkippedWithAWarning) {
    WarningCapture warnings;
    // The row starts with exactly the length of the head line, so one more field is enough to make
    // it wrong.
    QStringList longer = Material("M1", "I1", "B");
    longer.append(QStringLiteral("zuviel"));

    Import({longer, Operation("B", "")});

    EXPECT_TRUE(Op("B").BedarfList.IsEmpty());
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"Zeilenlänge"}));
}

// Covers both tables: the first two cases fail in the production list, the third in the
// allocation. Lines are counted from 1 within the table that fails.
TEST(ProductionListFailure, ARecordThatCannotBeReadEndsTheImportNamingItsLine) {
    struct Case {
        const char* name;
        int headlineLength; // 0: the whole head line
        QList<QStringList> rows;
        QList<QStringList> allocation;
        int line;
    };
    // Serves only to build the rows; each case is imported into a plan of its own below.
    ProductionList shapes;
    const Case cases[] = {
        {"row shorter than the fixed columns", 10, {shapes.Operation("A", "").mid(0, 10)}, {}, 1},
        {"quantity no number",
         0,
         {shapes.Operation("A", ""), shapes.Material("M", "I1", "", {{6, "1O"}})},
         {},
         2},
        {"allocation record too short", 0, {shapes.Operation("A", "")}, {QStringList(5)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductionList casePlan;
        // The head line is cut to ten columns like the row. With equal lengths the row is not
        // skipped, and the import reaches the fixed columns that are missing.
        if (c.headlineLength > 0)
            casePlan.headlines = casePlan.headlines.mid(0, c.headlineLength);
        // The log capture and the dialog answer are set up before the import, so that they are in
        // place when it fails and a message dialog does not wait for a user.
        LogLineCapture log;
        ScriptedDialogs dialogs;
        dialogs.AnswerMessageDlg(TModalResult::mrOk);

        const QString raised = RaisedMessage([&] { casePlan.Import(c.rows, c.allocation); });

        // The raised text has a general opening and names the line further on, so start and line
        // are checked separately.
        EXPECT_TRUE(raised.startsWith(u"Fehler beim Importieren der Reservierungen. ") &&
                    raised.contains(QStringLiteral(", Zeile %1").arg(c.line)))
            << raised.toStdString();
        // The log must name the same line as the exception, in a wording of its own.
        EXPECT_TRUE(log.HasLine({QStringLiteral("FEHLER beim Lesen der Reservierungen. Fehler in "
                                                "Zeile: %1.")
                                     .arg(c.line)}));
    }
}

} // namespace
