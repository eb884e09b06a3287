// The all-information window: its property column holds the names; a double click copies a
// row's value and says so; in debug mode it edits the value in the entity the row belongs to and
// shows what the entity keeps.
#include "ui/info/allInfos.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "ui/info/coupledOperations.h"

#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// PlanFixture is the base class and so is ready before the members, which lets them be initialised
// from build.
struct InfoWindowPlan : PlanFixture {
    TviewerDataRessource& machine = build.Resource("M1");
    TviewerDataAuftrag& order = build.Order("A1");
    TviewerDataAG& ag = build.Operation("A1-10", order, {&machine});
    Tviewer_AllInfos window;
    QStringList copied;

    InfoWindowPlan() {
        // Collects the copied texts in a list in place of the system clipboard. The lambda keeps
        // this, so the fixture must not be moved or copied once built.
        window.copyToClipboard = [this](const QString& text) { copied << text; };
    }
    // The index of the first row of a group and property.
    int RowOf(TviewerAllInfoGroup group, int property) const {
        const QList<TviewerAllInfoRow>& rows = window.Rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].group == group && rows[i].property == property)
                return i;
        // No such row; the tests assert that the index is at least 0 before they use it.
        return -1;
    }
};
} // namespace

TEST(AllInfosWindow, ADoubleClickCopiesTheValueAndSaysSo) {
    InfoWindowPlan plan;
    plan.order.Nummer = QStringLiteral("FA-4711");
    plan.window.AddAGOrderResToAllInfos(plan.ag);
    EXPECT_EQ(plan.window.ListAllInfo->topLevelItemCount(), 3); // the three groups
    const int row =
        plan.RowOf(TviewerAllInfoGroup::order, int(TviewerExportPropertyOrder::vepOrderNr));
    ASSERT_GE(row, 0);

    ScriptedDialogs boxes;
    // The answer is queued before the double click, since the message box is raised inside that
    // call.
    boxes.AnswerMessageDlg(TModalResult::mrOk);
    plan.window.RowDoubleClicked(row);
    EXPECT_EQ(plan.copied, QStringList({"FA-4711"}));
    ASSERT_EQ(boxes.Questions().size(), 1u);
    EXPECT_EQ(boxes.Questions()[0].text, "\"FA-4711\" wurde in die Zwischenablage kopiert.");
}

TEST(AllInfosWindow, ThePropertyColumnHoldsTheLongestPropertyName) {
    InfoWindowPlan plan;
    plan.window.AddAGOrderResToAllInfos(plan.ag);
    // Widths are measured with the list's own font, so the comparison holds whatever font the
    // platform supplies.
    const QTreeWidget& list = *plan.window.ListAllInfo;
    int longest = 0;
    for (const TviewerAllInfoRow& row : plan.window.Rows())
        longest = std::max(longest, list.fontMetrics().horizontalAdvance(row.caption));
    EXPECT_GT(longest, 200); // wider than designed: the names are long
    EXPECT_GE(list.columnWidth(0), longest);
}

TEST(AllInfosWindow, InDebugModeADoubleClickEditsTheEntityOfTheRow) {
    InfoWindowPlan plan;
    // With this flag the same double click asks for a new value instead of copying, which is why
    // the copied list is expected to stay empty below.
    plan.window.debugMode = true;
    plan.window.AddAGOrderResToAllInfos(plan.ag);
    // A resource row of an operation's window goes to the operation's first resource.
    const int row =
        plan.RowOf(TviewerAllInfoGroup::resource, int(TviewerExportPropertyResource::vepResName));
    ASSERT_GE(row, 0);
    ScriptedDialogs boxes;
    boxes.AnswerInputQuery(true, QStringLiteral("Fräse 2"));
    plan.window.RowDoubleClicked(row);
    EXPECT_EQ(plan.machine.name, "Fräse 2");
    // The row shows the new value at the same index, so the window need not be filled again and
    // row can be used for the second double click.
    EXPECT_EQ(plan.window.Rows()[row].value, "Fräse 2");
    EXPECT_TRUE(plan.copied.isEmpty());

    // Cancelled: nothing changes.
    boxes.AnswerInputQuery(false);
    plan.window.RowDoubleClicked(row);
    EXPECT_EQ(plan.machine.name, "Fräse 2");
}

TEST(CoupledOperationsWindow, ListsTheCoupledOperationsWithTheirOrders) {
    InfoWindowPlan plan;
    TviewerDataAuftrag& other = plan.build.Order("A2");
    other.Nummer = QStringLiteral("FA-2");
    TviewerDataAG& partner = plan.build.Operation("A2-10", other, {&plan.machine});
    // The two numbers are shown with a decimal comma: 2.5 becomes "2,5", while the open quantity
    // 40 gets two decimals, "40,00".
    partner.EditSeldom().KupplungZyklusanzahl = 2.5;
    partner.offeneMenge = 40;
    // The member list receives what CopyAG returns rather than partner itself, so the selection is
    // compared by originalID further down and not by address. The list is filled before the window
    // is built from the operation.
    plan.ag.KuppelMembers().AppendUnsorted(partner.CopyAG(&plan.ag.KuppelMembers(), false));

    Tviewer_listKuppelAG window(plan.ag, plan.settings.config, plan.window);
    ASSERT_EQ(window.ListAG->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = window.ListAG->topLevelItem(0);
    EXPECT_EQ(row->text(0), "1");
    EXPECT_EQ(row->text(1), "A2-10");
    EXPECT_EQ(row->text(2), "2,5");
    EXPECT_EQ(row->text(3), "40,00");
    // The order number comes from the partner's order A2, not from the order of the operation the
    // window was opened for.
    EXPECT_EQ(row->text(5), "FA-2");
    // Filling the list selects nothing, so SelectedAG gives null until a row is made current, and
    // callers have to expect that.
    EXPECT_EQ(window.SelectedAG(), nullptr);
    window.ListAG->setCurrentItem(window.ListAG->topLevelItem(0));
    ASSERT_NE(window.SelectedAG(), nullptr);
    EXPECT_EQ(window.SelectedAG()->originalID, "A2-10");
    EXPECT_EQ(window.PopupAG()->actions().size(), 3);
}
