// The form-combination statements of NAV on rows in memory.
#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataAltRes.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataSetup.h"
#include "erp/nav/import/navFormCombinations.h"
#include "erp/nav/navRows.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

using V = TSqlValue;
// Two form parts joined by "/", each starting with the key of its work centre: H12 and K7. "H12 A"
// and "K7 B" are the keys under which ReadParts() feeds the tools of each part.
const QString combination = QStringLiteral("H12 A/K7 B");

// Press P1 (a machine centre) and the form parts' work centres H12 and K7, carried also by
// the tools T1 and T2.
class NavFormCombinations : public testing::Test {
protected:
    NavFormCombinations() {
        // The number before "__" tells the kinds apart: 1 for the machine centres, 0 for the form
        // parts' work centres, 3 for the tools. No row below names P2, so it shows what reaches a
        // resource without a row of its own.
        for (const char* key : {"1__P1", "1__P2", "0__H12", "0__K7", "3__T1", "3__T2"})
            plan.build.Resource(key).ResType = TviewerResourceType::vrtMachine;
        // Sorted by key once all six are in, before Resource() looks any of them up.
        plan.data.Ressourcen->SortByOriginalID();
    }
    // The lookup is dereferenced unchecked, so the key must be one of those made in the
    // constructor.
    TviewerDataRessource& Resource(const char* key) {
        return *plan.data.Ressourcen->GetItemByOrigID(key);
    }
    // The "__" is the separator used in the keys of the resources and orders here, so keys built
    // from row values can match them.
    TNavReadContext context() { return {plan.data, plan.settings.config, {"__", ""}, 0}; }
    // An order of the combination with one operation on P1 starting at the day.
    TviewerDataAG& Order(const char* key, bool deleted, int day) {
        TviewerDataAuftrag& order = plan.build.Order(key);
        order.SetOrderSeldom(&TviewerDataAuftragSeldom::FormCombination, combination);
        order.DeleteByData = deleted;
        TviewerDataAG& operation =
            plan.build.Operation(QString(key) + "__10", order, {&Resource("1__P1")});
        // Midnight of that day in December 2026, the time later compared with the press's
        // setupLatestTime.
        operation.StartIst = EncodeDate(2026, 12, day);
        return operation;
    }
    // Both tool rows of "H12 A" belong to one part. T9 has no resource in the plan, so "K7 B" ends
    // up without a tool.
    void ReadParts() {
        TNavReadContext c = context();
        Feed(*NavFormCombinationResourceRows(c), Columns(3),
             {{V::Text("H12 A"), V::Text("3"), V::Text("T1")},
              {V::Text("H12 A"), V::Text("3"), V::Text("T2")},
              {V::Text("K7 B"), V::Text("3"), V::Text("T9")}});
    }

    PlanFixture plan;
};

TEST_F(NavFormCombinations, OrdersGiveTheirOperationsTheCombinationAndItsResources) {
    // A re-import finds the property there already.
    auto existing = std::make_unique<TviewerDataGeneric>(plan.data.setupPropertyList.get());
    existing->originalID = "Formkombination";
    TviewerDataGeneric* property = plan.data.setupPropertyList->AddIfNotExists(existing);
    // The days are chosen so that only one answer fits: the open order is latest of all (20) but
    // not finished, and of the finished ones the latest (12) is neither read first (10) nor last
    // (11).
    TviewerDataAG& open = Order("3__FA-1__10000", false, 20);
    Order("4__FA-2__10000", true, 10);
    Order("4__FA-3__10000", true, 12);
    Order("4__FA-4__10000", true, 11);
    // Read only now, because this step also hands the resources to operations that are already in
    // the plan.
    ReadParts();

    const TviewerDataFormcombinationResource& hood =
        *plan.data.FormkombinationRessourcenZuordnung->GetItemByOrigID("H12 A");
    EXPECT_EQ(hood.Resources, (QList<TviewerDataRessource*>{&Resource("3__T1"), &Resource("3__T2")}));
    EXPECT_TRUE(plan.data.useGroupForSetupOpt);
    EXPECT_EQ(open.Seldom().activeFormcombination, combination);
    EXPECT_EQ(open.allowChangeResource, TviewerChangeResource::vcrFormCombination);
    // The press stays first, then each part follows in the order of the combination: its work
    // centre, then its tools. K7 stands alone since T9 is unknown.
    EXPECT_EQ(open.RessourceMaschine(),
              (QList<TviewerDataRessource*>{&Resource("1__P1"), &Resource("0__H12"),
                                            &Resource("3__T1"), &Resource("3__T2"),
                                            &Resource("0__K7")}));
    // The link must hold in both directions: the tool lists the operation too.
    EXPECT_TRUE(Resource("3__T2").AGs().contains(&open));
    // The group is the work centre of the first part alone, without its "0__".
    EXPECT_EQ(open.LinkKeys().groupID, "H12");
    ASSERT_EQ(open.SetupValueList().Count(), 1);
    // The same object as the one put in beforehand, so no second property of that name was made.
    EXPECT_EQ(open.SetupValueList()[0]->SetupProperty, property);
    EXPECT_EQ(open.SetupValueList()[0]->SetupValue->originalID, combination);
    // The latest finished order on the press decides the form it starts with.
    const TviewerDataRessource& press = Resource("1__P1");
    EXPECT_EQ(press.setupLatestTime, EncodeDate(2026, 12, 12));
    EXPECT_EQ(press.setupStartFormcombination, combination);
    ASSERT_EQ(press.setupStartValues.Count(), 1);
}

TEST_F(NavFormCombinations, AlternativesLockPermitAndOfferMachines) {
    plan.build.Item("A-1");
    // The parts must be known first, since a lock on "H12 A" is carried on to its tools.
    ReadParts();
    TNavReadContext c = context();
    const auto alternative = [](const char* text, int hood, int hoodEntry, int core) {
        return std::vector<TSqlValue>{V::Text("A-1"), V::Text(text), V::Integer(1),
                                      V::Integer(hood), V::Integer(hoodEntry), V::Integer(core),
                                      V::Integer(0)};
    };
    // The first row's flags 0, 1, 1 leave work centre H12 open but lock the part "H12 A" with its
    // tools, and K7. The third row repeats the combination with all flags 0 and must not lift
    // these locks.
    Feed(*NavFormCombinationAlternativeRows(c), Columns(7),
         {alternative("H12 A/K7 B", 0, 1, 1), alternative("H99 X", 1, 1, 1),
          alternative("H12 A/K7 B", 0, 0, 0)});
    const TviewerDataArtikel& item = *plan.data.Artikel->GetItemByOrigID("A-1");
    // The repeated combination is kept as an entry of its own.
    EXPECT_EQ(item.FormcombinationAltenativeList.Count(), 3);
    EXPECT_TRUE(item.FormcombinationAltenativeList[0]->IsPrimary);
    EXPECT_TRUE(plan.data.FormkombinationRessourcenZuordnung->GetItemByOrigID("H12 A")->Locked);
    EXPECT_TRUE(Resource("3__T1").Locked);
    EXPECT_TRUE(Resource("0__K7").Locked);
    EXPECT_FALSE(Resource("0__H12").Locked);
    // Without "/" only the alternative and its setup value.
    EXPECT_TRUE(plan.data.setupValueList->GetItemByOrigID("H99 X"));

    // The first permission comes twice and must be entered once, which leaves H12 and K7 for P1.
    // Each one is also entered the other way round, at the work centre.
    Feed(*NavFormCombinationPermissionRows(c), Columns(3),
         {{V::Text("1"), V::Text("P1"), V::Text("H12")},
          {V::Text("1"), V::Text("P1"), V::Text("H12")},
          {V::Text("1"), V::Text("P1"), V::Text("K7")}});
    ASSERT_EQ(Resource("1__P1").FormcombinationPermissionList.size(), 2);
    EXPECT_EQ(Resource("1__P1").FormcombinationPermissionList[0]->originalID, "0__H12");
    // Allowed because the work centres of both parts, H12 and K7, are now permitted on P1.
    EXPECT_TRUE(FormcombinationAllowedOnResource(combination, Resource("1__P1")));
    ASSERT_EQ(Resource("0__H12").FormcombinationPermissionList.size(), 1);
    EXPECT_EQ(Resource("0__H12").FormcombinationPermissionList[0]->originalID, "1__P1");

    // Only the columns that matter are filled, by position; the others stay empty text.
    const auto machine = [](const char* rate, const char* unit) {
        std::vector<TSqlValue> v(10, V::Text(""));
        v[0] = V::Text("A-1");
        v[2] = V::Text("H12");
        v[6] = V::Decimal(rate);
        v[8] = V::Text(unit);
        v[9] = V::Decimal("60");
        return v;
    };
    Feed(*NavFormCombinationAltMachineRows(c), Columns(10), {machine("2", "MIN"), machine("0", "SEK")});
    ASSERT_EQ(item.FormCombinationAltResList.Count(), 2);
    EXPECT_TRUE(item.FormCombinationAltResList[0]->manualOnly);
    // Times are in days: 60 divided by the rate 2 is 30 minutes, over 1440 minutes a day. In the
    // second row the rate 0 must not divide, so the 60 stay whole and count as seconds, over
    // 86400.
    EXPECT_DOUBLE_EQ(item.FormCombinationAltResList[0]->t_e, 30.0 / 1440);
    EXPECT_DOUBLE_EQ(item.FormCombinationAltResList[1]->t_e, 60.0 / 86400);
    // The mode is set on the whole plan, P2 included, not just on the machines the rows name.
    for (const TviewerDataRessource* resource : *plan.data.Ressourcen)
        EXPECT_EQ(resource->setupOptMode, TviewerSetupOptMode::vsoOptimalGroupWithMatrix);
}

} // namespace
