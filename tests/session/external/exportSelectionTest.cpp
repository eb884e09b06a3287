// Choosing what the selective export writes, from the context menus and the menu "Auswahl
// exportieren", and the export of the chosen orders.
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "session/export/exportRunServices.h"
#include "session/external/exportSelectionCommands.h"
#include "support/exchange/goldenFiles.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <gtest/gtest.h>

namespace {

// P is supplied by S1 and S2, which share the sub-sub-order T; U stands alone. The customer
// order K is supplied by P and supplies T in turn: a cycle the net walks must survive.
class ExportSelectionToggles : public ::testing::Test {
protected:
    ExportSelectionToggles() {
        TPlanBuilder& build = plan.build;
        TviewerDataRessource& machine = build.Resource(QStringLiteral("M1"));
        int hour = 6;
        for (TviewerDataAuftrag* order : {&p, &s1, &s2, &t, &u}) {
            TviewerDataAG& operation =
                build.Operation(order->originalID + QStringLiteral("-10"), *order, {&machine});
            // Each operation starts one hour after the one before: P's at 45719.25, U's at 45719 +
            // 10/24. Fixed, different starts keep the exported files repeatable.
            operation.StartIst = 45719 + hour / 24.0;
            ++hour;
        }
        build.Supply(p, s1);
        build.Supply(p, s2);
        build.Supply(s1, t);
        build.Supply(s2, t);
        // All four name P as their primary order, P itself included. This is how a toggle on T
        // reaches the whole tree; U and K stay without one.
        for (TviewerDataAuftrag* order : {&p, &s1, &s2, &t})
            order->primaryOrders = {&p};
        // Supply takes the consumer first, so these two calls close the ring K, P, S1 or S2, T and
        // back to K. A walk that does not remember visited orders would never end.
        build.Supply(k, p);
        build.Supply(t, k);
        // A fixed data time stamp, so that output derived from it can be compared with kept files.
        plan.data.dataTimestamp = QStringLiteral("20250303060000");
    }

    // Collects the marked keys in a fixed order, not in the order of marking, so the expected
    // lists need not know how the net is walked. The common base type lets the customer order
    // stand in the same list.
    QStringList Selected() const {
        QStringList keys;
        for (const TviewerDataAuftragBase* order :
             std::initializer_list<const TviewerDataAuftragBase*>{&p, &s1, &s2, &t, &u, &k})
            if (order->ExportSelect)
                keys << order->originalID;
        return keys;
    }

    PlanFixture plan;
    TviewerDataAuftrag& p = plan.build.Order(QStringLiteral("P"));
    TviewerDataAuftrag& s1 = plan.build.Order(QStringLiteral("S1"));
    TviewerDataAuftrag& s2 = plan.build.Order(QStringLiteral("S2"));
    TviewerDataAuftrag& t = plan.build.Order(QStringLiteral("T"));
    TviewerDataAuftrag& u = plan.build.Order(QStringLiteral("U"));
    TviewerDataKundenAuftrag& k = plan.build.CustomerOrder(QStringLiteral("K"));
};

} // namespace

TEST_F(ExportSelectionToggles, OrderAloneOrItsNetByItemAndErp) {
    // The NAV rule applies to orders: P is taken with its net although wholeNet is false, while
    // the customer order K under the same ERP stays alone. K belongs to P's net because T consumes
    // it; U belongs to none of these nets.
    const struct {
        const char* what;
        TviewerDataProzess* line;
        bool wholeNet;
        TviewerERPType erp;
        QStringList expected;
    } cases[] = {
        {"order alone", &p, false, TviewerERPType::erpAbas, {"P"}},
        {"order and sub-orders", &p, true, TviewerERPType::erpAbas, {"P", "S1", "S2", "T", "K"}},
        {"NAV always takes the net",
         &p,
         false,
         TviewerERPType::erpNavision,
         {"P", "S1", "S2", "T", "K"}},
        {"sub-order's net is its primary tree",
         &t,
         true,
         TviewerERPType::erpAbas,
         {"P", "S1", "S2", "T", "K"}},
        {"customer order alone", &k, false, TviewerERPType::erpNavision, {"K"}},
        {"customer order's net, through the cycle",
         &k,
         true,
         TviewerERPType::erpAbas,
         {"P", "S1", "S2", "T", "K"}},
    };
    // All rows share one plan, so each must leave nothing selected; a leftover mark would falsify
    // the next row.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(ToggleExportSelection(row.line, row.wholeNet, row.erp));
        EXPECT_EQ(Selected(), row.expected);
        EXPECT_TRUE(ExportSelected(row.line));
        // A second toggle takes the same choice back.
        ASSERT_TRUE(ToggleExportSelection(row.line, row.wholeNet, row.erp));
        EXPECT_EQ(Selected(), QStringList());
    }
    // With no line under the mouse nothing is toggled, and the caller learns it from the false.
    EXPECT_FALSE(ToggleExportSelection(nullptr, true, TviewerERPType::erpAbas));
}

TEST_F(ExportSelectionToggles, MenuChangesTellThePlanner) {
    ScriptedDialogs dialogs;
    // One answer for each of the two changes below, as both report to the planner.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // Select all is not bound to a net: it also marks the lone U and the customer order K.
    ChangeExportSelection(plan.data, TviewerExportSelectionChange::selectAll, plan.settings.config);
    EXPECT_EQ(Selected(), QStringList({"P", "S1", "S2", "T", "U", "K"}));
    ChangeExportSelection(plan.data, TviewerExportSelectionChange::unselectAll,
                          plan.settings.config);
    EXPECT_EQ(Selected(), QStringList());
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(dialogs.Questions()[1].text, "Die Auswahl wurde geändert.");
}

// The selective export writes the orders chosen from the context menu and nothing else.
TEST_F(ExportSelectionToggles, ExportOfTheSelectionMatchesTheKeptFiles) {
    // S1 is marked without its net, so P, S2 and T must stay out of the files although they are
    // linked to it.
    ToggleExportSelection(&s1, false, TviewerERPType::erpAbas);
    ToggleExportSelection(&u, false, TviewerERPType::erpAbas);
    TempFolder folder;
    TviewerDataExportFiles files(plan.data, plan.settings.config);
    bool agTooLong = false;
    bool orderTooLong = false;
    files.ExportToFile(folder.Path(), true, agTooLong, orderTooLong);
    // The folder macros must expand to string literals, since they are joined with "/selection" at
    // compile time.
    ExpectSameFiles(folder.Path(), QStringLiteral(VIEWER_EXTERNAL_GOLDEN_FOLDER "/selection"),
                    QStringLiteral(VIEWER_EXTERNAL_ACTUAL_FOLDER "/selection"));
}
