/*
 * Checks the mapping between the kinds of import query and their ordinals, names and captions, and
 * which kinds have an abas query. Names must convert back to their kind in any case, and fixed
 * ordinals and spellings are compared literally, so reordering or renaming kinds shows up here.
 */
#include "foundation/erp/importQuery.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerImportQuery;

TEST(ImportQuery, EveryNameLeadsBackToItsKind) {
    for (const TviewerImportQuery kind : allImportQueries) {
        const QString name = ImportQueryName(kind);
        // Also catches a kind without a name, since the name would then be empty.
        ASSERT_TRUE(name.startsWith(u"viq")) << ImportQueryOrdinal(kind);
        EXPECT_EQ(ImportQueryFromName(name), kind) << name.toStdString();
        EXPECT_EQ(ImportQueryFromName(name.toUpper()), kind) << name.toStdString();
    }
}

TEST(ImportQuery, OrdinalsAndNamesAreTheStoredOnes) {
    EXPECT_EQ(ImportQueryName(viqOrderProductionList), "viqOrderProductionList");
    EXPECT_EQ(ImportQueryOrdinal(viqOrders), 4);
    EXPECT_EQ(ImportQueryOrdinal(viqMachines), 14);
    EXPECT_EQ(ImportQueryName(viqShiftsDaylySchedule), "viqShiftsDaylySchedule");
    EXPECT_EQ(ImportQueryOrdinal(viqCapacityAmendment), 28);
    EXPECT_EQ(ImportQueryName(viqOrderPartsList), "viqOrderPartsList");
    // The last kind has the ordinal count minus one, so a kind appended after it must be reflected
    // here.
    EXPECT_EQ(ImportQueryOrdinal(viqOrderPartsList), ImportQueryCount - 1);
}

TEST(ImportQuery, NamesThatAreNoKind) {
    EXPECT_EQ(ImportQueryFromName(QStringLiteral("VIQORDERS")), viqOrders);
    // Only the whole name counts: a shortened name, surrounding blanks or the ordinal written as
    // text give no kind.
    for (const char* name : {"viqOrder", "", " viqOrders", "viqOrders ", "4"})
        EXPECT_EQ(ImportQueryFromName(QString::fromLatin1(name)), std::nullopt) << name;
}

TEST(ImportQuery, Captions) {
    EXPECT_EQ(ImportQueryCaption(viqOrders), "Fertigungsaufträge");
    EXPECT_EQ(ImportQueryCaption(viqOperationsAKTUELL), "Arbeitsgänge (AKTUELL-Daten)");
    EXPECT_EQ(ImportQueryCaption(viqOrdersRM), "Fertigungsaufträge (Rückmeldedaten)");
    EXPECT_EQ(ImportQueryCaption(viqShiftplanAbas), "Schichtpläne (abas)");
    EXPECT_EQ(ImportQueryCaption(viqAlternativeResource), "Alternative Ressourcen");
    // The first value past the last kind gives an empty caption instead of failing.
    EXPECT_EQ(ImportQueryCaption(static_cast<TviewerImportQuery>(ImportQueryCount)), "");
    EXPECT_EQ(ImportQueryName(static_cast<TviewerImportQuery>(255)), "");
}

TEST(ImportQuery, KindsWithoutAbasQuery) {
    int withQuery = 0;
    for (const TviewerImportQuery kind : allImportQueries)
        withQuery += HasAbasQuery(kind) ? 1 : 0;
    // Exactly 22 kinds have no query. Adding a kind with a query keeps this true; adding one
    // without needs 23. The lists below catch swaps among the kinds they name, which the total
    // would miss.
    EXPECT_EQ(withQuery, ImportQueryCount - 22);
    for (const TviewerImportQuery kind : {viqOperations, viqShiftsStandard, viqRelocation,
                                          viqOrderRelocationAssignment, viqAllCustomers})
        EXPECT_FALSE(HasAbasQuery(kind)) << ImportQueryName(kind).toStdString();
    for (const TviewerImportQuery kind :
         {viqOrderProductionList, viqOrders, viqMachines, viqCapacityAmendment, viqOrderPartsList})
        EXPECT_TRUE(HasAbasQuery(kind)) << ImportQueryName(kind).toStdString();
    EXPECT_FALSE(HasAbasQuery(static_cast<TviewerImportQuery>(ImportQueryCount)));
}

} // namespace
