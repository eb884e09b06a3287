// The redistribution window edits the selected row's change when the field is left and keeps
// the planner in the window while the field holds no number.
#include "ui/dialogs/redistributeValue.h"

#include "data/resource/dataResource.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

// The list and the field show one stored value, Diff, in two forms. ApplyField and OKClick are
// called directly, since setText alone does not count as leaving the field.
TEST(RedistributeWindow, TheSelectedRowTakesTheFieldAndOKWaitsForANumber) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    m1.kurzname = QStringLiteral("DREH1");
    // currRedir points at these objects, so they are declared before the window and outlive it.
    TviewerDataRedistributeValue first{&m1, 0};
    TviewerDataRedistributeValue second{&m2, 0};
    Tviewer_redistributeValue window(plan.settings.config);
    window.AddRow(first, QStringLiteral("2"));
    window.AddRow(second, QStringLiteral("1"));
    EXPECT_FALSE(window.EditDiff->isEnabled());
    EXPECT_EQ(window.ListResources->topLevelItem(0)->text(1), "DREH1");

    window.SelectRow(0);
    EXPECT_EQ(window.currRedir, &first);
    // The field holds the amount with the opposite sign: "1,5" is stored as -1.5, listed as
    // "-1,50" and coloured red.
    window.EditDiff->setText(QStringLiteral("1,5"));
    EXPECT_TRUE(window.ApplyField());
    EXPECT_EQ(first.Diff, -1.5);
    EXPECT_EQ(window.ListResources->topLevelItem(0)->text(5), "-1,50");
    EXPECT_EQ(window.ListResources->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));

    // The second row's Diff is still 0, which the field shows as empty rather than as "0". Going
    // back turns -1.5 into "1,5" again, so the change of sign works both ways.
    window.SelectRow(1);
    EXPECT_EQ(window.EditDiff->text(), "");
    window.SelectRow(0);
    EXPECT_EQ(window.EditDiff->text(), "1,5");

    ScriptedDialogs boxes;
    boxes.AnswerMessageDlg(TModalResult::mrOk);
    window.show();
    window.EditDiff->setText(QStringLiteral("viel"));
    window.OKClick();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(boxes.Questions().size(), 1u);
    EXPECT_EQ(boxes.Questions()[0].text, "Bitte geben Sie gültige Zahlen ein.");
    EXPECT_EQ(first.Diff, -1.5);
    window.EditDiff->clear();
    window.OKClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(first.Diff, 0); // an emptied field takes the change back
}
