// The order lists: the customer orders and by-products open at the mouse and close on a row
// click, emptied; the customer orders offer the ERP items the configured system allows; the
// stock status of the requirements lists every requirement.
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/settings/config.h"
#include "support/planBuilder.h"
#include "ui/info/allInfos.h"
#include "ui/info/orderLists.h"

#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// The base PlanFixture is constructed before the members, so build is ready when the two
// references are bound to its objects. Their declaration order matters only in that both exist
// before the constructor body links them.
struct OrderListPlan : PlanFixture {
    TviewerDataAuftrag& order = build.Order("A1");
    TviewerDataKundenAuftrag& customerOrder = build.CustomerOrder("K1");
    Tviewer_AllInfos allInfos;

    OrderListPlan() {
        customerOrder.Nummer = "KA-100";
        customerOrder.menge = 5;
        // The supplied amount of 5 equals the customer order's menge, so the order covers it in
        // full.
        build.Supply(customerOrder, order, 5);
        order.Artikel = &build.Item("W-1");
        order.Artikel->Nummer = "W-1";
        TviewerDataAuftrag& byProduct = build.Order("A1-K");
        byProduct.Artikel = &build.Item("K-1");
        byProduct.Artikel->Nummer = "K-1";
        // A by-product is an order of its own with its own article, and the list stores its
        // address. The local reference ends with the constructor, but the pointer refers to the
        // order that build handed out.
        order.EditOrderSeldom().Kuppelprodukte = {&byProduct};
    }
};

void SaveScreenshot(QWidget& window, const char* name) {
    // mkpath also creates missing parent folders and succeeds when the path exists already;
    // without the folder the save below would fail.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/") + name));
}

// A click on the first row, as the planner makes it: through the window, which routes the
// mouse of a popup.
void ClickFirstRow(QTreeWidget& list) {
    // Pending show and layout events are handled first, so that the row's rectangle is final when
    // it is read. The list needs at least one row, as topLevelItem returns null for an empty one.
    QCoreApplication::processEvents();
    const QRect row = list.visualItemRect(list.topLevelItem(0));
    QWidget* window = list.window();
    // The window must have been shown before, because windowHandle is null until a native window
    // exists. The row's centre is in viewport coordinates and is mapped to those of the window,
    // which receives the click.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      list.viewport()->mapTo(window, row.center()));
}
} // namespace

TEST(OrderListWindows, ARowClickClosesAndEmptiesTheListsOpenedAtTheMouse) {
    OrderListPlan plan;
    Tviewer_ListCustomorders customers(plan.settings.config, plan.allInfos);
    customers.Fill(plan.order);
    customers.ShowAt(QPoint(40, 60));
    ASSERT_TRUE(customers.isVisible());
    ASSERT_EQ(customers.List()->topLevelItemCount(), 1);
    EXPECT_EQ(customers.List()->topLevelItem(0)->text(1), "KA-100");
    // SelectedOrder follows the current row, so the row is made current before the order is
    // compared by address.
    customers.List()->setCurrentItem(customers.List()->topLevelItem(0));
    EXPECT_EQ(customers.SelectedOrder(), &plan.customerOrder);
    SaveScreenshot(customers, "customerOrderList.png");
    ClickFirstRow(*customers.List());
    EXPECT_FALSE(customers.isVisible());
    EXPECT_EQ(customers.List()->topLevelItemCount(), 0);
    // The click emptied the list, so no row is left to select and the result is null instead of
    // the earlier order.
    EXPECT_EQ(customers.SelectedOrder(), nullptr);

    Tviewer_listByProducts byProducts;
    byProducts.Fill(plan.order);
    byProducts.ShowAt(QPoint(40, 60));
    // The plan stores one by-product, yet two rows are expected: K-1 comes second, at index 1.
    ASSERT_EQ(byProducts.List()->topLevelItemCount(), 2);
    EXPECT_EQ(byProducts.List()->topLevelItem(1)->text(1), "K-1");
    SaveScreenshot(byProducts, "byProductList.png");
    ClickFirstRow(*byProducts.List());
    EXPECT_FALSE(byProducts.isVisible());
    EXPECT_EQ(byProducts.List()->topLevelItemCount(), 0);
}

TEST(OrderListWindows, TheCustomerOrderMenuOffersTheErpItemsOfTheConfiguredSystem) {
    // Showing and editing are separate rights: erpNavision offers only the first, erpAbas both,
    // erpNone neither.
    const struct {
        TviewerERPType erp;
        bool show;
        bool edit;
    } cases[] = {
        {TviewerERPType::erpNone, false, false},
        {TviewerERPType::erpNavision, true, false},
        {TviewerERPType::erpAbas, true, true},
    };
    for (const auto& c : cases) {
        OrderListPlan plan;
        // The type is set before the window is constructed, and each case gets a fresh plan and
        // window so that no menu state carries over.
        plan.settings.config.ERPtype = c.erp;
        Tviewer_ListCustomorders customers(plan.settings.config, plan.allInfos);
        const QList<QAction*> items = customers.PopupOrders()->actions();
        // Hidden actions still count in actions(), so the size is 3 for each system and only the
        // visibility differs.
        ASSERT_EQ(items.size(), 3);
        EXPECT_TRUE(items[0]->isVisible());
        // The scoped enum has no stream output of its own, so the cast to int lets a failure name
        // its case.
        EXPECT_EQ(items[1]->isVisible(), c.show) << int(c.erp);
        EXPECT_EQ(items[2]->isVisible(), c.edit) << int(c.erp);
    }
}

TEST(OrderListWindows, TheStockStatusWindowListsEveryRequirement) {
    OrderListPlan plan;
    // The call returns the new requirement, whose stock status is set directly through the
    // pointer.
    plan.order.CreateRequirementObject(plan.order.Artikel, 2, "B1", "Halle 1", "")
        ->GedecktAusLager = TviewerDataRequirementOnStockStatus::vmsShortage;
    // This requirement has no article and no storage place, and must still get its row, which
    // makes the expected count 2.
    plan.order.CreateRequirementObject(nullptr, 1, "B2", "", "");
    // The rows are read before show is called, so the constructor alone has to fill the list.
    Tviewer_ListRequirementOnStockStatus window(plan.order, plan.settings.config);
    ASSERT_EQ(window.ListViewRequirements->topLevelItemCount(), 2);
    const QTreeWidgetItem* first = window.ListViewRequirements->topLevelItem(0);
    EXPECT_EQ(first->text(1), "W-1");
    EXPECT_EQ(first->text(5), "Halle 1");
    // The shortage status set above appears as its German text in column 7.
    EXPECT_EQ(first->text(7), "nicht auf Lager");
    window.show();
    SaveScreenshot(window, "requirementStockStatus.png");
}
