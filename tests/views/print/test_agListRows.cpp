// The cell texts of printed operation rows: time columns in their own format, the operation's,
// its order's and its main resource's properties with runs of blanks collapsed, and what
// separates the rows.

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/print/printMBLconfig.h"
#include "support/planBuilder.h"
#include "views/print/agListPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(AGListRows, CellsComeFromTheOperationItsOrderAndItsResource) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    m1.name = QStringLiteral("Dreh   maschine");
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    order.Nummer = QStringLiteral("4711");
    order.Liefertermin = EncodeDate(2025, 3, 14);
    TviewerDataAG& first = plan.build.Operation(QStringLiteral("A1-10"), order, {&m1});
    first.name = QStringLiteral("Drehen  und   Fräsen");
    first.StartIst = EncodeDate(2025, 3, 5) + 0.25;
    TviewerDataAG& loose = plan.build.Operation(QStringLiteral("A1-20"), order, {});
    loose.StartIst = EncodeDate(2025, 3, 6);

    TviewerPrintMBL profile;
    for (const char* column : {"columnProperty*vepAGstartTime;dateTimeFormat*dd.mm.yy hh:nn",
                               "columnProperty*vepAGstopWaiting;dateTimeFormat*hh:nn",
                               "columnProperty*vepAGname", "columnProperty*vepOrderNr",
                               "columnProperty*vepOrderDeliveryDate;dateTimeFormat*dd.mm.yyyy",
                               "columnProperty*vepResName"})
        profile.AddFromString(QString::fromUtf8(column));
    ASSERT_EQ(profile.Count(), 6);

    const QList<TviewerPrintRow> rows =
        AGListRows(profile, {&first, &loose}, false, plan.settings.config);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].cells, (QStringList{"05.03.25 06:00", "06:00", "Drehen und Fräsen", "4711",
                                          "14.03.2025", "Dreh maschine"}));
    EXPECT_EQ(rows[0].start, first.StartIst);
    // Without a resource the resource cell stays empty.
    EXPECT_EQ(rows[1].cells[5], QString());
    // Rows are told apart by their main resource, in an order list by their order.
    EXPECT_EQ(rows[0].group, &m1);
    EXPECT_EQ(rows[1].group, nullptr);
    const QList<TviewerPrintRow> orderRows =
        AGListRows(profile, {&first, &loose}, true, plan.settings.config);
    EXPECT_EQ(orderRows[0].group, &order);
    EXPECT_EQ(orderRows[1].group, &order);
}

} // namespace
