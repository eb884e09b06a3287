// The NAV job readers on job-structure and output rows held in memory.
#include "erp/nav/readers/navJobReaders.h"

#include "data/base/dataWorkdays.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/process/dataLinkCodes.h"
#include "data/resource/dataAltRes.h"
#include "data/resource/dataResource.h"
#include "erp/nav/import/navOperationSupplements.h"
#include "erp/nav/navRows.h"
#include "support/fixedClock.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

using F = TSqlFieldType;

// A job-structure line of 47 columns: entry 7 of structure "JS-1", from 14 to 18 Dec 2026.
std::vector<TSqlValue> JobLine(std::map<int, TSqlValue> values = {}) {
    std::vector<TSqlValue> v(47, TSqlValue::Text(""));
    v[0] = TSqlValue::Integer(7);
    v[1] = TSqlValue::Integer(1);
    v[2] = TSqlValue::Integer(30);
    v[3] = TSqlValue::Text("J-1");
    v[4] = TSqlValue::Text("JS-1");
    v[8] = TSqlValue::Decimal("4");
    v[9] = TSqlValue::Integer(1);
    v[10] = TSqlValue::Integer(0);
    v[12] = TSqlValue::Text("Gehäuse bestellen");
    v[26] = NavDay(2026, 12, 14);
    v[28] = NavDay(2026, 12, 18);
    for (auto& [column, value] : values)
        v[size_t(column)] = value;
    return v;
}

std::vector<TSqlColumn> JobColumns() {
    return std::vector<TSqlColumn>(47, TSqlColumn{"", F::ftString});
}

// An output row of the item: machine P9 with tool W1, setup as the operation's (-1), 3 minutes
// a piece.
std::vector<TSqlValue> OutputRow(const char* item) {
    std::vector<TSqlValue> output(12, TSqlValue::Text(""));
    output[0] = TSqlValue::Text(item);
    output[3] = TSqlValue::Text("P9");
    output[4] = TSqlValue::Text("W1");
    output[7] = TSqlValue::Decimal("-1");
    output[8] = TSqlValue::Decimal("3");
    output[9] = TSqlValue::Integer(2);
    output[10] = TSqlValue::Integer(2);
    output[11] = TSqlValue::Integer(0);
    return output;
}

class JobReaders : public testing::Test {
protected:
    FixedClock clock{EncodeDate(2026, 12, 14)};
    PlanFixture plan;
    TNavReadContext context{plan.data, plan.settings.config, {"__", "__0"}, 0};
};

TEST_F(JobReaders, APurchaseTakesTheFirstLeadTimeGivenOnWorkingDays) {
    plan.settings.config.navisionJobAddDaysToItemLeadTime = 1;
    // Vendor and stockkeeping unit empty, the item's formula five days ("5" and unit code 2).
    OneRow row(JobColumns(), JobLine({{44, TSqlValue::Null(F::ftString)},
                                      {46, TSqlValue::Text(QStringLiteral("5\x02"))}}));
    TviewerDataBestellung purchase;
    ReadFromNavJobStructureQuery(context, row.row(), purchase,
                                 {.vendor = 44, .stock = 45, .item = 46});
    EXPECT_EQ(purchase.originalID, "JSL__7");
    EXPECT_EQ(purchase.Dauer, 6);
    EXPECT_EQ(purchase.StartIst, EncodeDate(2026, 12, 14));
    EXPECT_EQ(purchase.StopSoll, AddTLTime(EncodeDate(2026, 12, 14), 6));
    EXPECT_EQ(purchase.jobStructureType, TviewerDataJobStructureSupplyType::vjsPurchase);

    // Without lead-time columns the duration is the line's; an end too far ahead is the job
    // date of the settings, and a start after it moves to it.
    OneRow far(JobColumns(), JobLine({{28, NavDay(2200, 1, 1)}, {9, TSqlValue::Integer(2)}}));
    TviewerDataBestellung late;
    ReadFromNavJobStructureQuery(context, far.row(), late, {});
    EXPECT_EQ(late.StopSoll, plan.settings.config.navisionJobSetDate);
    EXPECT_EQ(late.StartIst, late.StopSoll);
    EXPECT_EQ(late.jobStructureType, TviewerDataJobStructureSupplyType::vjsStock);
}

TEST_F(JobReaders, StructureLinesBecomeOrdersWithItemOperationOrInformation) {
    TviewerDataAuftrag order(plan.data.Auftraege.get());
    TviewerDataNAVLinkCodeList linkCodes;
    // Ending before it starts: it ends at its start. Type 4: an account line of information.
    OneRow row(JobColumns(), JobLine({{28, NavDay(2026, 12, 10)}, {10, TSqlValue::Integer(4)}}));
    ReadInfosFromNavJobStructQuery(context, row.row(), order, true, false, linkCodes);
    EXPECT_EQ(order.originalID, "JSL__7__0");
    EXPECT_EQ(order.StopSoll, EncodeDate(2026, 12, 14));
    EXPECT_EQ(order.jobOrderType, TviewerOrderType::votJobStructure);
    ASSERT_EQ(order.OrderSeldom().jobSubProcs.size(), 1);
    const auto* info =
        static_cast<const TviewerDataProzessJobInfo*>(order.OrderSeldom().jobSubProcs[0]);
    EXPECT_EQ(info->infoType, TviewerNavJobInfoType::vnjAccount);
    EXPECT_EQ(info->originalID, "JSL__7__0");
    EXPECT_EQ(plan.data.Projektinfos->Count(), 1);

    // A longer information line than navisionMaxJobStructLength is a point at its end.
    plan.settings.config.navisionMaxJobStructLength = 2;
    TviewerDataProzessJobInfo longInfo;
    ReadFromNavJobQuery(context, OneRow(JobColumns(), JobLine()).row(), longInfo);
    EXPECT_EQ(longInfo.Dauer, 0);
    EXPECT_EQ(longInfo.StartIst, EncodeDate(2026, 12, 18));
}

// The item of a structure line or job purchase is found under its key in the company, as the
// item reader keeps it (here with the company suffix of a plan over several companies).
TEST_F(JobReaders, StructureLinesAndPurchasesFindTheirItemInTheirCompany) {
    TviewerDataArtikel& item = plan.build.Item("K-500__0");
    const OneRow row(JobColumns(),
                     JobLine({{10, TSqlValue::Integer(1)}, {11, TSqlValue::Text("K-500")}}));
    TviewerDataBestellung purchase;
    ReadFromNavJobStructureQuery(context, row.row(), purchase, {});
    EXPECT_EQ(purchase.Artikel, &item);

    TviewerDataAuftrag order(plan.data.Auftraege.get());
    TviewerDataNAVLinkCodeList linkCodes;
    ReadInfosFromNavJobStructQuery(context, row.row(), order, true, false, linkCodes);
    EXPECT_EQ(order.Artikel, &item);
}

TEST_F(JobReaders, OutputRowsGiveAlternativesToUnstartedBottlenecksOfTheFirstMachine) {
    TviewerDataRessource& press = plan.build.Resource("0__P1__0");
    TviewerDataRessource& other = plan.build.Resource("0__P2__0");
    TviewerDataRessource& faster = plan.build.Resource("0__P9__0");
    plan.build.Resource("0__W1__0");
    plan.data.Ressourcen->SortByOriginalID();
    TviewerDataAuftrag& order = plan.build.Order("3__FA-1__10000__0");
    order.menge = 10;
    order.bottleneckAGs = std::make_unique<QList<TviewerDataAG*>>();
    for (auto [key, resource] :
         {std::pair{"a", &press}, std::pair{"b", &other}, std::pair{"c", &press}}) {
        TviewerDataAG& operation = plan.build.Operation(key, order, {resource});
        operation.menge = operation.offeneMenge = 10;
        operation.t_r = 0.5;
        order.bottleneckAGs->append(&operation);
    }
    const std::vector<TSqlValue> output = OutputRow("");
    plan.settings.config.navisionOutputPrioSub = 5;
    ProcessNavisionOutputQuery(context, OneRow(std::vector<TSqlColumn>(12), output).row(), order);
    const QList<TviewerDataAG*>& bottlenecks = *order.bottleneckAGs;
    EXPECT_EQ(bottlenecks[0]->alternativeRes()->Count(), 1);
    EXPECT_EQ(bottlenecks[1]->alternativeRes()->Count(), 0); // another machine
    EXPECT_EQ(bottlenecks[2]->alternativeRes()->Count(), 1);
    const TviewerDataAltRes& alternative = *(*bottlenecks[0]->alternativeRes())[0];
    EXPECT_EQ(alternative.Resources.size(), 2);
    EXPECT_EQ(alternative.Resources[0], &faster);
    EXPECT_EQ(alternative.t_r, 0.5);
    EXPECT_EQ(NavMinutes(alternative.t_e), 30);
    EXPECT_EQ(alternative.prioDiff, -5);
    EXPECT_EQ(bottlenecks[0]->allowChangeResource, TviewerChangeResource::vcrAltResList);

    plan.settings.config.navisionOutputAllBottleneckWP = true;
    ProcessNavisionOutputQuery(context, OneRow(std::vector<TSqlColumn>(12), output).row(), order);
    EXPECT_EQ(bottlenecks[1]->alternativeRes()->Count(), 1);
}

// An output row naming an item reaches the bottlenecks of every production order of the item.
TEST_F(JobReaders, AnOutputRowOfAnItemReachesEveryOrderOfTheItem) {
    TviewerDataRessource& press = plan.build.Resource("0__P1__0");
    plan.build.Resource("0__P9__0");
    plan.build.Resource("0__W1__0");
    plan.data.Ressourcen->SortByOriginalID();
    TviewerDataArtikel& item = plan.build.Item("A-1__0");
    QList<TviewerDataAG*> bottlenecks;
    for (const char* key : {"3__FA-1__10000__0", "3__FA-2__10000__0"}) {
        TviewerDataAuftrag& order = plan.build.Order(key);
        order.menge = 10;
        order.bottleneckAGs = std::make_unique<QList<TviewerDataAG*>>();
        TviewerDataAG& operation =
            plan.build.Operation(QString::fromLatin1(key) + "a", order, {&press});
        operation.menge = operation.offeneMenge = 10;
        order.bottleneckAGs->append(&operation);
        bottlenecks.append(&operation);
        item.Auftraege.append(&order);
    }
    Feed(*NavOutputRows(context), std::vector<TSqlColumn>(12), {OutputRow("A-1")});
    EXPECT_TRUE(plan.data.altResHavingAltTimes);
    for (const TviewerDataAG* operation : bottlenecks)
        EXPECT_EQ(operation->alternativeRes()->Count(), 1) << operation->originalID.toStdString();
}

} // namespace
