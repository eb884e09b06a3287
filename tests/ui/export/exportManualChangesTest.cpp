// The list of manual changes before an export: which rows it shows, in which order, and what
// unchecking a row does.

#include "ui/export/exportManualChanges.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

// Three orders, created in the order A1, A2, A3, with job structure numbers that sort them
// A3 ("1.10" < "1.2"), A1, A2; A1 and A3 were changed, A2 only in one operation.
class ManualChangesTest : public testing::Test {
protected:
    ManualChangesTest() {
        TviewerDataRessource& m1 = plan.build.Resource("M1");
        m1.Nummer = "M1";
        m1.name = "Drehen";
        struct OrderRow {
            const char* key;
            const char* jobStructNo;
            bool changed;
        };
        for (const OrderRow& row : {OrderRow{"A1", "1.2", true}, OrderRow{"A2", "2", false},
                                    OrderRow{"A3", "1.10", true}}) {
            TviewerDataAuftrag& order = plan.build.Order(row.key);
            order.Nummer = QStringLiteral("N-") + row.key;
            order.SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo, row.jobStructNo);
            order.manualEdit = row.changed;
        }
        a2op = &plan.build.Operation("A2-10", *plan.data.Auftraege->GetItemByOrigID("A2"), {&m1});
        a2op->Positionsnr = "10";
        a2op->name = "Drehen";
        a2op->manualEdit = true;
    }

    static QStringList FirstTexts(const std::vector<TviewerManualChangeRow>& rows) {
        QStringList texts;
        for (const TviewerManualChangeRow& row : rows)
            texts << row.texts.constFirst();
        return texts;
    }

    PlanFixture plan;
    TviewerDataAG* a2op = nullptr;
};

TEST_F(ManualChangesTest, ListsChangedOrdersThenChangedOperationsOfEveryOrder) {
    const TviewerManualChanges changes(*plan.data.Auftraege, false);
    EXPECT_EQ(FirstTexts(changes.orderRows), QStringList({"N-A1", "N-A3"}));
    ASSERT_EQ(changes.operationRows.size(), 1U);
    EXPECT_EQ(changes.operationRows[0].texts,
              QStringList({"N-A2", "10", "A2-10", "Drehen", "M1", "Drehen"}));
    EXPECT_EQ(changes.orderRows[0].texts.size(),
              int(TviewerManualChanges::OrderColumns(false).size()));
}

TEST_F(ManualChangesTest, JobStructureNumbersOrderTheOrdersAndAddAColumn) {
    const TviewerManualChanges changes(*plan.data.Auftraege, true);
    EXPECT_EQ(FirstTexts(changes.orderRows), QStringList({"N-A3", "N-A1"}));
    EXPECT_EQ(changes.orderRows[0].texts.mid(0, 3), QStringList({"N-A3", "1.10", "A3"}));
    EXPECT_EQ(changes.operationRows[0].texts.mid(0, 3), QStringList({"N-A2", "2", "10"}));
    EXPECT_EQ(changes.operationRows[0].texts.size(),
              int(TviewerManualChanges::OperationColumns(true).size()));
    // The list itself keeps its order.
    EXPECT_EQ((*plan.data.Auftraege)[0]->originalID, "A1");
}

TEST_F(ManualChangesTest, OnlyUncheckedRowsLoseTheirMarkAndOnlyOnApply) {
    TviewerManualChanges changes(*plan.data.Auftraege, false);
    changes.operationRows[0].checked = false;
    // Cancel: nothing is applied.
    EXPECT_TRUE(a2op->manualEdit);
    changes.ApplyUnchecked();
    EXPECT_FALSE(a2op->manualEdit);
    EXPECT_TRUE(plan.data.Auftraege->GetItemByOrigID("A1")->manualEdit);
}

} // namespace
