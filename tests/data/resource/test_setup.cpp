// Setup matrices: the precedence of exact pairs, unchanged values, wildcards and defaults, and
// the matrices of a resource or of the plant found or created by property.
#include "support/planBuilder.h"
#include "support/planDay.h"

#include <gmock/gmock.h>
#include <vector>

namespace {

// An element of a matrix: value names, "" for any value, and the setup time in hours.
struct Elem {
    const char* from;
    const char* to;
    double hours;
};

// A matrix of the plant for the property "Farbe" with the elements, added in the given order
// and then sorted as the importers do.
TviewerDataSetupMatrixForProperty& Matrix(PlanFixture& plan, const std::vector<Elem>& elems) {
    // The property has to exist first: asked for the matrix of a property the data set does not
    // know, the lookup returns null even with true, and the next statement dereferences its
    // result.
    plan.data.setupPropertyList->GetItemByOrigID(QStringLiteral("Farbe"), true);
    TviewerDataSetupMatrixForProperty& matrix =
        *plan.data.Ruestmatrizen->GetSetupMatrixByProperty(QStringLiteral("Farbe"), true);
    // An empty name becomes a null value pointer, which is how an element says "any value"; other
    // names are looked up in the plan's value list and created there on first use.
    const auto value = [&plan](const char* name) -> TviewerDataGeneric* {
        return *name ? plan.data.setupValueList->GetItemByOrigID(QString::fromUtf8(name), true)
                     : nullptr;
    };
    for (const Elem& e : elems) {
        // Ownership passes to the matrix with the Add below, so the fields are filled in before
        // the move leaves this pointer empty.
        auto element = std::make_unique<TviewerDataSetupMatrixElem>();
        element->fromSetupValue = value(e.from);
        element->toSetupValue = value(e.to);
        element->t_r = e.hours * Hour;
        matrix.SetupMatrx.Add(std::move(element));
    }
    // Elements arrive in whatever order a test lists them, so the sort comes after the last Add
    // and before any lookup.
    matrix.SortElements();
    // The matrix belongs to plan.data, so the reference must not be used after the plan is gone.
    return matrix;
}

} // namespace

// Each case asks the same question three ways: the matrix itself, the plan's matrices with the
// property named, and the plan's matrices without a property. All three have to give the same
// time.
TEST(SetupMatrix, SetupTimeByPrecedence) {
    struct Case {
        const char* what;
        std::vector<Elem> elems;
        const char* from;
        const char* to;
        double expectedHours; // -1: the caller's default
    };
    // The order of precedence is: exact pair, then 0 for equal names, then the larger of the two
    // one-sided wildcards, then any to any, then the default. From C to B with C to any at 0.75
    // and any to B at 0.25 gives 0.75, while an any to any of 2 loses against the 0.25 because
    // only one-sided wildcards are compared by size. Two empty names count as equal and give 0,
    // even where an any to any element of 1 exists.
    const Case cases[] = {
        {"exact pair", {{"", "B", 0.25}, {"A", "B", 0.5}}, "A", "B", 0.5},
        {"from any value into B", {{"A", "B", 0.5}, {"", "B", 0.25}}, "C", "B", 0.25},
        {"unchanged value needs no setup", {{"A", "B", 0.5}, {"", "B", 0.25}}, "B", "B", 0},
        {"nothing known: the default", {{"A", "B", 0.5}, {"", "B", 0.25}}, "C", "D", -1},
        {"the larger wildcard wins", {{"C", "", 0.75}, {"", "B", 0.25}}, "C", "B", 0.75},
        {"a wildcard beats any to any", {{"", "", 2}, {"", "B", 0.25}}, "C", "B", 0.25},
        {"the exact pair beats the unchanged value", {{"B", "B", 0.1}}, "B", "B", 0.1},
        {"both names empty", {{"", "", 1}, {"B", "B", 0.1}}, "", "", 0},
        {"any to any", {{"", "", 1}, {"C", "E", 3}}, "C", "D", 1},
        {"a missing previous value uses the entry into the value",
         {{"", "B", 0.25}},
         "",
         "B",
         0.25},
        {"a missing value with only other entries", {{"A", "B", 0.5}}, "", "B", -1},
        {"an empty matrix", {}, "A", "B", -1},
    };
    for (const Case& c : cases) {
        // A new plan for each case keeps the matrix under test the only one, which the call
        // without a property depends on.
        PlanFixture plan;
        const TviewerDataSetupMatrixForProperty& matrix = Matrix(plan, c.elems);
        // The default comes back exactly as passed in, so -1 is not scaled by Hour; an expected 0
        // is a real answer and stays 0.
        const double expected = c.expectedHours < 0 ? -1 : c.expectedHours * Hour;
        EXPECT_DOUBLE_EQ(
            matrix.GetSetupTimeForValues(QString::fromUtf8(c.from), QString::fromUtf8(c.to), -1),
            expected)
            << c.what;
        EXPECT_DOUBLE_EQ(plan.data.Ruestmatrizen->GetSetupTimeForValue(QStringLiteral("Farbe"),
                                                                       QString::fromUtf8(c.from),
                                                                       QString::fromUtf8(c.to), -1),
                         expected)
            << c.what << " (through the property)";
        EXPECT_DOUBLE_EQ(plan.data.Ruestmatrizen->GetSetupTimeForValue(QString::fromUtf8(c.from),
                                                                       QString::fromUtf8(c.to), -1),
                         expected)
            << c.what << " (through the first matrix)";
    }
}

// This lookup knows no wildcards: an empty name finds only an element whose own value on that side
// is empty.
TEST(SetupMatrix, ElementsAreFoundByExactNamesAfterSorting) {
    PlanFixture plan;
    const TviewerDataSetupMatrixForProperty& matrix =
        Matrix(plan, {{"C", "A", 1}, {"A", "", 2}, {"", "", 3}, {"A", "C", 4}, {"", "A", 5}});
    const auto hoursOf = [&matrix](const char* from, const char* to) {
        const TviewerDataSetupMatrixElem* e =
            matrix.GetSetupElemByToFrom(QString::fromUtf8(from), QString::fromUtf8(to));
        // Dividing by Hour undoes the scaling done in Matrix; -1 stands for "no such element",
        // which no listed time can equal.
        return e ? e->t_r / Hour : -1;
    };
    EXPECT_DOUBLE_EQ(hoursOf("C", "A"), 1);
    EXPECT_DOUBLE_EQ(hoursOf("A", ""), 2);
    EXPECT_DOUBLE_EQ(hoursOf("", ""), 3);
    EXPECT_DOUBLE_EQ(hoursOf("A", "C"), 4);
    EXPECT_DOUBLE_EQ(hoursOf("", "A"), 5);
    EXPECT_DOUBLE_EQ(hoursOf("a", "C"), -1) << "names are compared case-sensitively";
    // The element from any to any exists, but it does not answer for C to any here.
    EXPECT_DOUBLE_EQ(hoursOf("C", ""), -1);
}

TEST(SetupMatrices, AreFoundOrCreatedByPropertyInKeyOrder) {
    PlanFixture plan;
    TviewerDataSetupMatrices& matrices = *plan.data.Ruestmatrizen;
    // The names are created in descending order, so that key order and order of creation differ.
    for (const char* name : {"Zahl", "Farbe", "Breite"})
        plan.data.setupPropertyList->GetItemByOrigID(QString::fromUtf8(name), true);

    EXPECT_EQ(matrices.GetSetupMatrixByProperty(QStringLiteral("Farbe"), false), nullptr);
    EXPECT_DOUBLE_EQ(matrices.GetSetupTimeForValue(QStringLiteral("Farbe"), QStringLiteral("A"),
                                                   QStringLiteral("B"), 7),
                     7)
        << "no matrix: the default";
    EXPECT_DOUBLE_EQ(matrices.GetSetupTimeForValue(QStringLiteral("A"), QStringLiteral("B"), 7), 7)
        << "no matrix: the default";
    // Farbe is asked for twice; the second call returns the matrix already there, so the count
    // below is 3 and not 4.
    for (const char* name : {"Zahl", "Farbe", "Breite", "Farbe"})
        matrices.GetSetupMatrixByProperty(QString::fromUtf8(name), true);
    ASSERT_EQ(matrices.Count(), 3);
    EXPECT_EQ(matrices[0]->SetupProperty->originalID, "Breite");
    EXPECT_EQ(matrices[1]->SetupProperty->originalID, "Farbe");
    EXPECT_EQ(matrices[2]->SetupProperty->originalID, "Zahl");

    // The true creates a missing matrix, never a missing property: both counts below stay at 3.
    EXPECT_EQ(matrices.GetSetupMatrixByProperty(QStringLiteral("Form"), true), nullptr)
        << "a property the data set does not know";
    EXPECT_EQ(matrices.Count(), 3);
    EXPECT_EQ(plan.data.setupPropertyList->Count(), 3);
    EXPECT_DOUBLE_EQ(matrices.GetSetupTimeForValue(QStringLiteral("Form"), QStringLiteral("A"),
                                                   QStringLiteral("B"), 7),
                     7);
    // The matrix for Breite has no elements yet, but equal names are answered with 0 before the
    // default of 7 is considered.
    EXPECT_DOUBLE_EQ(matrices.GetSetupTimeForValue(QStringLiteral("Breite"), QStringLiteral("A"),
                                                   QStringLiteral("A"), 7),
                     0)
        << "the same value needs no setup";

    // Without a property the first matrix in key order answers, whatever its property.
    for (int index : {1, 0}) {
        auto element = std::make_unique<TviewerDataSetupMatrixElem>();
        element->fromSetupValue =
            plan.data.setupValueList->GetItemByOrigID(QStringLiteral("A"), true);
        element->toSetupValue =
            plan.data.setupValueList->GetItemByOrigID(QStringLiteral("B"), true);
        // Index 1 gets 2 hours and index 0 gets 1 hour, so the answer of one Hour below can only
        // come from the first matrix, although it was filled last.
        element->t_r = (index + 1) * Hour;
        matrices[index]->SetupMatrx.Add(std::move(element));
        matrices[index]->SortElements();
    }
    EXPECT_DOUBLE_EQ(matrices.GetSetupTimeForValue(QStringLiteral("A"), QStringLiteral("B"), 7),
                     Hour);

    TviewerDataSetupMatrices ofResource; // bound to no data set
    EXPECT_EQ(ofResource.GetSetupMatrixByProperty(QStringLiteral("Farbe"), true), nullptr);
}

TEST(SetupValues, ValueIDIsTheValueEntrysIDOrNone) {
    PlanFixture plan;
    TviewerDataSetupValue setupValue;
    EXPECT_EQ(setupValue.valueID(), 0) << "no value";
    // This entry takes the first ID, so the 2 expected below shows that the ID is that of the
    // entry assigned and not a fixed number.
    plan.data.setupValueList->GetItemByOrigID(QStringLiteral("rot"), true);
    setupValue.SetupValue = plan.data.setupValueList->GetItemByOrigID(QStringLiteral("blau"), true);
    EXPECT_EQ(setupValue.valueID(), 2);
    EXPECT_EQ(setupValue.valueID(), setupValue.SetupValue->ID);
}
