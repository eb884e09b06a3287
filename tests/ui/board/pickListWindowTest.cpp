// The pick list: the columns by the call, the filter narrowing the rows, OK asking for a row
// while none is selected, and the number chosen.
#include "support/scriptedDialogs.h"
#include "ui/info/pickList.h"

#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(PickListWindow, FiltersSelectsThePresetAndAsksForARowBeforeOK) {
    const QList<TviewerPickEntry> entries{{"A12", "Welle", 1, "Stk"}, {"B3", "Lager", 7, "m"}};
    Tviewer_selectFromKurzname window;
    window.Prepare(entries, "A12", true, false);
    EXPECT_EQ(window.ListKurzname->columnCount(), 4);
    EXPECT_EQ(window.width(), 465 + 80);
    ASSERT_EQ(window.ListKurzname->topLevelItemCount(), 2);
    EXPECT_EQ(window.ListKurzname->topLevelItem(0)->text(3), "Zertifiziert");
    EXPECT_EQ(window.ListKurzname->topLevelItem(1)->text(3), ""); // status 7 has no text
    EXPECT_EQ(window.ListKurzname->currentItem(), window.ListKurzname->topLevelItem(0));
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/pickList.png")));

    window.show();
    ScriptedDialogs boxes;
    boxes.AnswerMessageDlg(TModalResult::mrOk);
    window.EditQuickFilter->setText("Z");
    EXPECT_EQ(window.ListKurzname->topLevelItemCount(), 0);
    window.OKClick();
    ASSERT_EQ(boxes.Questions().size(), 1u);
    EXPECT_EQ(boxes.Questions()[0].text, "Bitte wählen Sie zunächst einen Eintrag aus.");
    EXPECT_TRUE(window.isVisible());

    window.EditQuickFilter->setText("3");
    window.ListKurzname->setCurrentItem(window.ListKurzname->topLevelItem(0));
    window.OKClick();
    EXPECT_EQ(window.selectedID, "B3");
    EXPECT_FALSE(window.isVisible());

    window.Prepare(entries, QString(), false, true); // the filter is emptied again
    EXPECT_EQ(window.EditQuickFilter->text(), "");
    EXPECT_EQ(window.ListKurzname->topLevelItemCount(), 2);
    EXPECT_EQ(window.ListKurzname->headerItem()->text(3), "Einheit");
}
