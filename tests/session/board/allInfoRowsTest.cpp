/*
 * Checks the rows that describe an operation, an order, a purchase or a resource in the info
 * window. A builder function turns the entity into a list of rows, each with a property number, a
 * group, a caption and a value, while the settings decide what is left out, whether groups are
 * used and which colours apply. A row also leads back to its entity, so a value can be written and
 * read through it afterwards. The tests compare these lists with the size and order of the
 * property enumerations.
 */
#include "session/board/allInfoRows.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/properties/propertySettings.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The base class is complete before these members, so its builder can be used to initialise them.
// The operation comes last because it needs the order and the machine.
struct InfoPlan : PlanFixture {
    TviewerDataRessource& machine = build.Resource("M1");
    TviewerDataAuftrag& order = build.Order("A1");
    TviewerDataAG& ag = build.Operation("A1-10", order, {&machine});
};

int Count(const QList<TviewerAllInfoRow>& rows, TviewerAllInfoGroup group) {
    return int(std::count_if(rows.begin(), rows.end(),
                             [&](const TviewerAllInfoRow& row) { return row.group == group; }));
}

} // namespace

TEST(AllInfoRows, AnOperationListsItsCatalogueLessIgnoredThenItsOwnProperties) {
    InfoPlan plan;
    // The caption expected below is "Gewicht", without the "R__" in front.
    plan.ag.AddAdditionalProperty(QStringLiteral("R__Gewicht"), QStringLiteral("2.5"), true, -1);
    plan.ag.AddAdditionalProperty(QStringLiteral("R__Farbe"), QStringLiteral("rot"), true, -1);
    TviewerAllInfoSettings settings;
    settings.ignoreOperations.Include(TviewerExportPropertyAG::vepAGshortName);

    const QList<TviewerAllInfoRow> rows =
        AddAGtoAllInfos(plan.ag, TviewerAllInfoGroup::operation, settings);
    // With n entries the list has n - 2 catalogue rows: one entry is ignored here, and one more
    // yields no row, as for orders further down. They fill the indexes 0 to n - 3, where the order
    // check stops, and the two added properties follow at n - 2 and n - 1.
    const int catalogue = int(enumCount<TviewerExportPropertyAG>);
    ASSERT_EQ(rows.size(), catalogue - 1 - 1 + 2);
    // Catalogue order, the ignored one left out, the user-defined ones at the end.
    for (int i = 1; i < catalogue - 2; ++i)
        EXPECT_LT(rows[i - 1].property, rows[i].property);
    EXPECT_FALSE(std::any_of(rows.begin(), rows.end(), [](const TviewerAllInfoRow& row) {
        return row.property == int(TviewerExportPropertyAG::vepAGshortName);
    }));
    // The added properties keep the order in which they were added, not the alphabetical one.
    EXPECT_EQ(rows[rows.size() - 2].caption, "Gewicht");
    EXPECT_EQ(rows.last().caption, "Farbe");
}

TEST(AllInfoRows, AnOperationsWindowGroupsOperationOrderAndResourceOrNot) {
    InfoPlan plan;
    TviewerAllInfoSettings settings;
    // The settings are untouched, so grouping is on by default.
    const QList<TviewerAllInfoRow> grouped = OperationOrderResourceInfoRows(plan.ag, settings);
    EXPECT_GT(Count(grouped, TviewerAllInfoGroup::operation), 0);
    EXPECT_GT(Count(grouped, TviewerAllInfoGroup::order), 0);
    EXPECT_GT(Count(grouped, TviewerAllInfoGroup::resource), 0);

    settings.useGroups = false;
    const QList<TviewerAllInfoRow> flat = OperationOrderResourceInfoRows(plan.ag, settings);
    // Switching the groups off changes the label of the rows but drops none of them.
    EXPECT_EQ(flat.size(), grouped.size());
    EXPECT_EQ(Count(flat, TviewerAllInfoGroup::none), flat.size());
}

// With the property settings' colours each row takes its kind's colour; the resource colour
// serves every row that is neither an operation's nor an order's.
TEST(AllInfoRows, RowsTakeTheColourOfTheirKindWhenThePropertySettingsSaySo) {
    InfoPlan plan;
    TviewerConfigProperties properties;
    properties.colorOperations = clGreen;
    properties.colorOrders = clRed;
    properties.colorRes = clBlue;
    TviewerAllInfoSettings settings = AllInfoSettings(properties, TviewerPropertyFormat());
    // Built once and used for both colour checks: the colour is worked out from the group and the
    // settings, so it is not fixed when the row is made.
    const QList<TviewerAllInfoRow> rows = OperationOrderResourceInfoRows(plan.ag, settings);
    for (const TviewerAllInfoRow& row : rows)
        EXPECT_EQ(AllInfoRowColor(row, settings), clBlack); // colours off by default

    properties.useColorAllInfo = true;
    // Derived again after the switch was set, so that the new settings carry it.
    settings = AllInfoSettings(properties, TviewerPropertyFormat());
    const std::map<TviewerAllInfoGroup, TColor> expected{{TviewerAllInfoGroup::operation, clGreen},
                                                         {TviewerAllInfoGroup::order, clRed},
                                                         {TviewerAllInfoGroup::resource, clBlue}};
    // The lookup throws for a group outside the three, so a row of another kind would fail the
    // test as well.
    for (const TviewerAllInfoRow& row : rows)
        EXPECT_EQ(AllInfoRowColor(row, settings), expected.at(row.group))
            << row.caption.toStdString();
}

TEST(AllInfoRows, APurchaseDropsEmptyRowsAndAnOrderKeepsThem) {
    InfoPlan plan;
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    const TviewerAllInfoSettings settings;
    const QList<TviewerAllInfoRow> purchaseRows =
        AddOrderToAllInfos(purchase, TviewerAllInfoGroup::none, settings);
    // Holds for the whole list, while the order below keeps its rows whether or not they have a
    // value.
    EXPECT_FALSE(std::any_of(purchaseRows.begin(), purchaseRows.end(),
                             [](const TviewerAllInfoRow& row) { return row.value.isEmpty(); }));
    const bool customerRow =
        std::any_of(purchaseRows.begin(), purchaseRows.end(), [](const TviewerAllInfoRow& row) {
            return row.property == int(TviewerExportPropertyOrder::vepOrderCustomerName);
        });
    EXPECT_FALSE(customerRow); // a purchase without customer has no customer rows
    const QList<TviewerAllInfoRow> orderRows =
        AddOrderToAllInfos(plan.order, TviewerAllInfoGroup::none, settings);
    // All entries but one appear, so empty values cost an order no rows.
    EXPECT_EQ(orderRows.size(), int(enumCount<TviewerExportPropertyOrder>) - 1);
}

TEST(AllInfoRows, AWrittenValueIsReadBackAsTheEntityKeepsIt) {
    InfoPlan plan;
    const TviewerAllInfoSettings settings;
    QList<TviewerAllInfoRow> rows =
        AddResToAllInfos(plan.machine, TviewerAllInfoGroup::none, settings);
    // Found by property number, because the position depends on which rows were left out.
    const auto name = std::find_if(rows.begin(), rows.end(), [](const TviewerAllInfoRow& row) {
        return row.property == int(TviewerExportPropertyResource::vepResName);
    });
    ASSERT_NE(name, rows.end());
    // Takes just the row and the text, so the change reaches the machine through the row itself.
    WriteInfoRowValue(*name, QStringLiteral("Fräse"));
    EXPECT_EQ(plan.machine.name, "Fräse");
    // Asks for the value anew instead of using the text stored when the row was built, which was
    // the old name.
    EXPECT_EQ(ReadInfoRowValue(*name, settings), "Fräse");
}
