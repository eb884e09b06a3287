// The setup data of the import: setup times of resources, setup values of operations,
// combinations of values, matrices per resource or for the plant, and when they are read.
#include "data/data.h"
#include "exchange/import/stdImportFixture.h"
#include "support/entityKeys.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

using enum TviewerImportQuery;

// A null entry becomes "-", so an absent property or value shows up in the expected texts instead
// of crashing the test.
QString KeyOf(const TviewerDataGeneric* entry) {
    return entry ? entry->originalID : QStringLiteral("-");
}

// "property=value" per entry, in list order.
QStringList Values(const TviewerDataSetupValueList& values) {
    QStringList texts;
    for (const TviewerDataSetupValue* value : values)
        texts.append(KeyOf(value->SetupProperty) + "=" + KeyOf(value->SetupValue));
    return texts;
}

// "property:s" per setup time, in list order.
QStringList SetupTimes(const TviewerDataRessource& resource) {
    // t_r is a fraction of a day. Multiplying by SecsPerDay and rounding recovers whole seconds
    // despite floating-point error, so a record of 60 reads as "P1:60".
    QStringList texts;
    for (const TviewerDataSetupTime* time : resource.setupTimeList)
        texts.append(KeyOf(time->SetupProperty) + ":" +
                     QString::number(qRound(time->t_r * SecsPerDay)));
    return texts;
}

// "property from>to:s" per element of every matrix, in order.
QStringList Elements(const TviewerDataSetupMatrices& matrices) {
    // The matrix order and the element order are both kept, so comparing the result also checks
    // the sorting. An element whose two values are null reads "P1 ->-:10".
    QStringList texts;
    for (const TviewerDataSetupMatrixForProperty* matrix : matrices)
        for (const TviewerDataSetupMatrixElem* element : matrix->SetupMatrx)
            texts.append(QStringLiteral("%1 %2>%3:%4")
                             .arg(KeyOf(matrix->SetupProperty), KeyOf(element->fromSetupValue),
                                  KeyOf(element->toSetupValue))
                             .arg(qRound(element->t_r * SecsPerDay)));
    return texts;
}

class StdSetupDataTest : public StdImportFixture {
protected:
    // Machines M1 and M2, order A1 with AG1 (linked to the combination C1), AG2 (linked to
    // CX, which does not exist) and AG3.
    void SetUpPlan() {
        // Import() moves the reader into the driver and leaves this pointer null. A test that
        // imports more than once must therefore call SetUpPlan() before it sets tables again. The
        // new reader also drops the tables of the previous run.
        reader = std::make_unique<MemoryImportReader>(plan.settings.config);
        Table(viqMachines, {Machine("M1"), Machine("M2")});
        Table(viqOrders, {OrderLine("A1")});
        QList<std::pair<QStringList, QStringList>> operations;
        // The key comes from the number of records appended so far, so the three links yield AG1,
        // AG2 and AG3 in that order.
        for (const char* link : {"C1", "CX", ""})
            operations.append(
                {StandardRecord({{0, QStringLiteral("AG%1").arg(operations.size() + 1)}}),
                 {QString::fromUtf8(link)}});
        OperationsWithColumns({QStringLiteral("Ruesteigenschaften")}, operations);
    }
    StdSetupDataTest() { SetUpPlan(); }

    TviewerDataAG& Operation(const char* key) { return EntityByKey(*plan.data.Arbeitsgaenge, key); }
    QStringList Keys(const TviewerDataKeyList& list) const { return OriginalIDs(list); }
};

TEST_F(StdSetupDataTest, ResourcesOperationsCombinationsAndMatrices) {
    // After the resource come pairs of property and seconds. M1's record holds P2/120, a pair with
    // an empty property and 5, and P1/60. MX is no machine of the plan, yet its property P3 still
    // enters the property list.
    Table(viqSetupPropertyResources, {"M2#P1#10#", "M1#P2#120##5#P1#60#", "MX#P3#1#"});
    // Operations carry triples of property, a field the expectations ignore, and value. PY occurs
    // only here and is still created, because this import also has matrices; the next test shows
    // the opposite.
    Table(viqSetupPropertyOperations, {"AG1#P2#x#V2#P1#x#V1#PY#x#V9#", "AG2#P1#x##"});
    // The two C1 records are not adjacent but must end in one combination. V3 occurs in no
    // operation, so M1's matrix element V2>V3 depends on the values of combinations being known.
    Table(viqListAllSetupProperties, {"C1#P1##V1#", "C2#P1##V2#", "C1#P2##V3#"});
    // The fields are resource, property, from-value, to-value and seconds. An empty resource and
    // "(0,0,0)" both lead to the plant's matrices. Rows count from 1, so the two VX rows are 5 and
    // 6. The rows of the unknown resource MX and the unknown property PZ leave no element in the
    // plant's matrices.
    Table(viqSetupMatrix, {"#P1#V2#V1#20#", "(0,0,0)#P1###10#", "#P1#V1#V2#30#", "M1#P2#V2#V3#45#",
                           "#P1#V1#VX#5#", "#P1#VX#VY#5#", "MX#P1#V1#V2#1#", "#PZ#V1#V2#1#"});

    Import();

    EXPECT_EQ(SetupTimes(Resource("M1")), QStringList({"P1:60", "P2:120"}))
        << "in order of property; a pair without property skipped";
    EXPECT_EQ(Keys(*plan.data.setupPropertyList), QStringList({"P1", "P2", "P3", "PY"}));
    EXPECT_EQ(Values(Operation("AG1").SetupData().fSetupValueList),
              QStringList({"P1=V1", "P2=V2", "PY=V9"}));
    EXPECT_TRUE(Operation("AG2").SetupData().fSetupValueList.IsEmpty()) << "a triple without value";

    const TviewerDataSetupValueCombinationList& combinations = *plan.data.setupValueCombinationList;
    EXPECT_THAT(OriginalIDs(combinations), ElementsAre(u"C1", u"C2"));
    EXPECT_EQ(Values(combinations[0]->setupValues), QStringList({"P1=V1", "P2=V3"}));
    // The link must be the very object in the combination list, not an equal copy. AG2 names CX,
    // which no record defines, and ends with a null link.
    EXPECT_EQ(Operation("AG1").SetupData().fLinkedSetupValueList, combinations[0]);
    EXPECT_EQ(Operation("AG2").SetupData().fLinkedSetupValueList, nullptr);

    EXPECT_EQ(Elements(*plan.data.Ruestmatrizen),
              QStringList({"P1 ->-:10", "P1 V1>V2:30", "P1 V2>V1:20"}))
        << "sorted by from-value, then to-value; an element of two empty values stays";
    EXPECT_EQ(Elements(Resource("M1").setupMatrices), QStringList({"P2 V2>V3:45"}));
    EXPECT_TRUE(
        Warned(QStringLiteral("Die Rüstmatrix für die Rüsteigenschaft P1 nennt in Zeile 5 "
                              "den unbekannten Rüstwert VX; der Eintrag wird übergangen.")));
    EXPECT_TRUE(Warned(QStringLiteral("in Zeile 6 den unbekannten Rüstwert VX")));
}

// Only P1 is known, through the resource times. PY is dropped from the operation and the
// combination, but its values V8 and V9 are still created, and C1 remains as a combination without
// values.
TEST_F(StdSetupDataTest, WithoutMatricesUnknownPropertiesAreSkippedAndValuesCreated) {
    Table(viqSetupPropertyResources, {"M1#P1#60#"});
    Table(viqSetupPropertyOperations, {"AG1#P1#x#V1#PY#x#V9#"});
    Table(viqListAllSetupProperties, {"C1#PY##V8#"});

    Import();

    EXPECT_EQ(Values(Operation("AG1").SetupData().fSetupValueList), QStringList({"P1=V1"}));
    EXPECT_EQ(Keys(*plan.data.setupPropertyList), QStringList({"P1"}));
    EXPECT_EQ(Keys(*plan.data.setupValueList), QStringList({"V1", "V8", "V9"}));
    EXPECT_TRUE(plan.data.setupValueCombinationList->Item(0)->setupValues.IsEmpty());
}

// Setup data is read only if there are values (from operations or combinations) and also times
// (from resources or matrices). Two cases lack one side and two have both.
TEST_F(StdSetupDataTest, ReadOnlyWithValuesAndSomethingToComputeTimesFrom) {
    const struct {
        const char* name;
        std::initializer_list<TviewerImportQuery> kinds;
        bool read;
    } cases[] = {
        {"no setup values", {viqSetupPropertyResources, viqSetupMatrix}, false},
        {"nothing to compute from", {viqSetupPropertyOperations, viqListAllSetupProperties}, false},
        {"combinations and resource times",
         {viqListAllSetupProperties, viqSetupPropertyResources},
         true},
        {"operation values and matrices", {viqSetupPropertyOperations, viqSetupMatrix}, true},
    };
    const QMap<TviewerImportQuery, QString> records{{viqSetupPropertyResources, "M1#P1#60#"},
                                                    {viqSetupPropertyOperations, "AG1#P1#x#V1#"},
                                                    {viqListAllSetupProperties, "C1#P1##V1#"},
                                                    {viqSetupMatrix, "#P1#V1#V1#5#"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        SetUpPlan();
        for (const TviewerImportQuery kind : row.kinds)
            Table(kind, {records[kind]});

        Import();

        // The property list tells whether anything was read, since each record in the table above
        // names P1.
        EXPECT_EQ(plan.data.setupPropertyList->IsEmpty(), !row.read);
    }
}

// The lines fail in three ways: a word as time, a fraction where whole seconds are expected, and a
// record that ends before its time field.
TEST_F(StdSetupDataTest, ABadNumberEndsTheImport) {
    const struct {
        TviewerImportQuery kind;
        const char* line;
    } cases[] = {{viqSetupPropertyResources, "M1#P1#viel#"},
                 {viqSetupMatrix, "#P1###1.5#"},
                 {viqSetupMatrix, "#P1#"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.line);
        SetUpPlan();
        // Without a setup value the import would not read the setup tables at all, and the bad
        // number would go unnoticed.
        Table(viqSetupPropertyOperations, {"AG1#P1#x#V1#"});
        Table(row.kind, {row.line});

        EXPECT_FALSE(ImportFailure().isEmpty());
        // Machines and the order were in the tables too, so a failure must leave none of them
        // behind.
        EXPECT_TRUE(DataSetEmpty());
    }
}

} // namespace
