// The check of the requirements against the opening stock of the data set's ledgers, and the
// coverings that order chaining writes into the orders.
#include "data/data.h"
#include "support/planBuilder.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

using enum TviewerDataRequirementOnStockStatus;

// Puts needs of operations on one steel ledger and reads back the coverage status each check
// leaves on them. Each test sets the opening stock it needs and adds its own orders, so the
// quantities in one test are the whole demand on that ledger.
class StockCoverageTest : public ::testing::Test {
protected:
    // An operation of its own order on M1, starting on the day of January, that needs the
    // quantity of the item (no item: a requirement without one).
    TviewerDataAG& Needing(const QString& key, double quantity, int day, TviewerDataArtikel* item,
                           const QString& location = QString()) {
        TviewerDataAuftrag& order = plan.build.Order(key);
        TviewerDataAG& operation = plan.build.Operation(key + QStringLiteral("-10"), order, {&m1});
        operation.StartIst = EncodeDate(2024, 1, day);
        operation.CreateRequirementObject(item, quantity, QString(), location, QString());
        return operation;
    }
    // Keeps the order of the operations passed in, so ElementsAre compares position by position,
    // whatever order the operations were created or started in.
    std::vector<TviewerDataRequirementOnStockStatus>
    Statuses(std::initializer_list<const TviewerDataAG*> operations) const {
        std::vector<TviewerDataRequirementOnStockStatus> statuses;
        for (const TviewerDataAG* operation : operations)
            statuses.push_back(operation->BedarfAusLagerGedeckt);
        return statuses;
    }

    // Must stay the first member: the references below are initialised from plan.build in
    // declaration order, so they need a plan that is already constructed.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataArtikel& steel = plan.build.Item(QStringLiteral("STEEL"));
    TviewerDataLager& steelStock = plan.build.StockLedger(steel);
};

TEST_F(StockCoverageTest, RequirementsTakeTheStockInTheOrderTheyStart) {
    // Two needs of 4 take 8 of the 10, and the 2 left are too few for the third. Taken in list
    // order, A3 would be covered and A2 would be short instead.
    steelStock.Anfangsbestand = 10;
    // Added out of order: the start counts, not the list.
    TviewerDataAG& third = Needing(QStringLiteral("A3"), 4, 3, &steel);
    TviewerDataAG& first = Needing(QStringLiteral("A1"), 4, 1, &steel);
    TviewerDataAG& second = Needing(QStringLiteral("A2"), 4, 2, &steel);

    plan.data.AnalyseRequirementOnStock();

    EXPECT_THAT(Statuses({&first, &second, &third}),
                ElementsAre(vmsOnStock, vmsOnStock, vmsShortage));
    // The same shortage has to show at three levels: on the requirement, on its operation and on
    // the order.
    EXPECT_EQ(third.BedarfList[0]->GedecktAusLager, vmsShortage);
    EXPECT_EQ(third.OrderOfOperation()->BedarfAllerAGausLager, vmsShortage);
    EXPECT_TRUE(steelStock.Abgaenge.IsEmpty()) << "the check leaves no issues behind";
}

TEST_F(StockCoverageTest, OnlyTheExactLedgerCoversAndAnOrderCountsThroughItsOperations) {
    steelStock.Anfangsbestand = 5;
    // 4 of 5 fit once; were the order's mirror of the requirement counted too, 8 would not.
    TviewerDataAG& fits = Needing(QStringLiteral("A1"), 4, 1, &steel);
    // A1 leaves 1 of the 5, which would be enough for this need. It falls short because of its
    // location L2, not because of the quantity.
    TviewerDataAG& elsewhere = Needing(QStringLiteral("A2"), 1, 2, &steel, QStringLiteral("L2"));
    TviewerDataAG& noItem = Needing(QStringLiteral("A3"), 1, 3, nullptr);
    TviewerDataAuftrag& withoutOperations = plan.build.Order(QStringLiteral("A4"));
    // Day 4 puts this need after A1. Were it served first, it would take 2 and leave only 3 for
    // the 4 that A1 needs.
    withoutOperations.StartIst = EncodeDate(2024, 1, 4);
    withoutOperations.CreateRequirementObject(&steel, 2, QString(), QString(), QString());

    plan.data.AnalyseRequirementOnStock();

    EXPECT_THAT(Statuses({&fits, &elsewhere, &noItem}),
                ElementsAre(vmsOnStock, vmsShortage, vmsShortage));
    EXPECT_EQ(withoutOperations.BedarfAllerAGausLager, vmsShortage) << "4 + 2 > 5";
}

TEST_F(StockCoverageTest, EveryRunStartsAfreshAndNoLedgersChangeNothing) {
    TviewerDataAG& short1 = Needing(QStringLiteral("A1"), 4, 1, &steel);
    TviewerDataAuftrag& order = *short1.OrderOfOperation();
    // Has no requirement of its own, so a shortage on it can only come from its predecessor
    // through the chain.
    TviewerDataAG& noNeeds = plan.build.Operation(QStringLiteral("A1-20"), order, {&m1});
    plan.build.Chain(short1, noNeeds);

    plan.data.AnalyseRequirementOnStock();
    EXPECT_THAT(Statuses({&short1, &noNeeds}), ElementsAre(vmsShortage, vmsShortagePred))
        << "the shortage passes on to the successor";
    plan.data.AnalyseRequirementOnStock();
    EXPECT_THAT(Statuses({&short1, &noNeeds}), ElementsAre(vmsShortage, vmsShortagePred));

    // Exactly the quantity needed: a need that uses up the ledger to zero still counts as covered.
    steelStock.Anfangsbestand = 4;
    plan.data.AnalyseRequirementOnStock();
    EXPECT_THAT(Statuses({&short1, &noNeeds}), ElementsAre(vmsOnStock, vmsOnStock))
        << "no shortage of the last check stays behind";
    EXPECT_EQ(order.BedarfAllerAGausLager, vmsOnStock);

    plan.data.Lager->Clear();
    // The last run left this status at vmsOnStock. Setting a shortage by hand makes a reset to
    // covered visible.
    short1.BedarfAusLagerGedeckt = vmsShortage;
    plan.data.AnalyseRequirementOnStock();
    EXPECT_EQ(short1.BedarfAusLagerGedeckt, vmsShortage);
}

TEST_F(StockCoverageTest, CoveringsSetTheLinksAndTheLeastCoveredShareOfAnOrder) {
    TviewerDataArtikel& paint = plan.build.Item(QStringLiteral("PAINT"));
    TviewerDataAuftrag& upper = plan.build.Order(QStringLiteral("U1"));
    upper.offeneMenge = 10;
    TviewerDataAuftrag& steelMaker = plan.build.Order(QStringLiteral("L1"));
    TviewerDataAuftrag& paintMaker = plan.build.Order(QStringLiteral("L2"));
    // Steel is linked first and paint second, which makes paint BedarfList[1] below, although its
    // covering is the first in the connection list.
    for (auto [maker, item] : {std::pair(&steelMaker, &steel), std::pair(&paintMaker, &paint)})
        upper.SetSubProcess(maker, item, 0, 0, nullptr, QString(), 0, -1, false, QString(),
                            QString());
    TviewerDataConnectionList connections;
    connections.CreateElem(&upper, &paintMaker, &paint, QString(), 5, 5, 10);
    // A covering without a supplying order: its 4 count towards the steel of U1, 4 + 6 = 10 of 10,
    // but not towards L1, which shows only its own 6.
    connections.CreateElem(&upper, nullptr, &steel, QString(), 10, 4, 10);
    connections.CreateElem(&upper, &steelMaker, &steel, QString(), 6, 6, 10);

    connections.SetConnectInfosToOrders();

    // The least covered item limits the order: paint has 5 of 10, so half of the open 10 is
    // covered.
    EXPECT_EQ(upper.gedeckteMenge, 5) << "steel all covered, paint half";
    EXPECT_THAT(steelMaker.DecktBedarfMenge(), ElementsAre(6));
    EXPECT_THAT(upper.BedarfList[1]->BedarfsdeckerMenge(), ElementsAre(5));
}

} // namespace
