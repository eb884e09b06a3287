// The windows of the resource change offscreen: the alternative combinations with the current
// one marked, and the choice of machine and form combination with OK refused until both are
// chosen. Both leave a picture of themselves in the build folder.
#include "session/resourceChange/formcombinationPlan.h"
#include "support/scriptedDialogs.h"
#include "ui/resourceChange/altResourcesWindow.h"
#include "ui/resourceChange/formcombinationWindow.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Rendering a window into a picture works without showing it, so tests may call this before
// show(). The folder is created first because saving does not do so.
void SaveResourceChangePicture(QWidget& window, const char* name) {
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/") + name));
}

// The font of column 1 is taken to speak for the whole row.
bool RowIsBold(const QTreeWidget& list, int row) {
    return list.topLevelItem(row)->font(1).bold();
}

TEST(AltResourcesWindow, MarksTheCurrentCombinationAndChoosesAnotherByDoubleClick) {
    ResourceChangePlan p;
    TviewerDataAltResList& list = p.a.OwnAlternativeRes();
    // Row 0 gets two resources and row 1 a single one. The second matches the current combination,
    // so row 1 is the one expected in bold.
    for (const QList<TviewerDataRessource*>& resources :
         {QList<TviewerDataRessource*>{&p.m2, &p.m3}, QList<TviewerDataRessource*>{&p.m1}}) {
        auto alternative = std::make_unique<TviewerDataAltRes>();
        alternative->Resources = resources;
        alternative->t_r = Hours(1);
        // The two times differ so that column 7 reveals which of them it shows: 2.5 hours are 2.5
        // * 60 = 150,00 minutes, while the other would give 60,00.
        alternative->t_e = Hours(2.5);
        // The list takes over ownership; the pointer is empty after this.
        list.Add(std::move(alternative));
    }
    Tviewer_AltResources window(p.plan.settings.config);
    window.Prepare(list, p.a.RessourceMaschine().ToList());
    ASSERT_EQ(window.ListAlternatives->topLevelItemCount(), 2);
    EXPECT_EQ(window.ListAlternatives->headerItem()->text(7), "Bearbeitungszeit (Min)");
    EXPECT_EQ(window.ListAlternatives->topLevelItem(0)->text(7), "150,00");
    EXPECT_FALSE(RowIsBold(*window.ListAlternatives, 0));
    EXPECT_TRUE(RowIsBold(*window.ListAlternatives, 1)) << "M1 is the current combination";
    // isHidden is asked, not isVisible, because the window has not been shown yet and isVisible
    // would be false for the button in either case.
    EXPECT_TRUE(window.ButtonEditInERP->isHidden()) << "only for NAV";
    p.plan.settings.config.ERPtype = TviewerERPType::erpNavision;
    // Whether the button appears is settled in Prepare, so the window is prepared again after the
    // ERP type has changed.
    window.Prepare(list, p.a.RessourceMaschine().ToList());
    EXPECT_FALSE(window.ButtonEditInERP->isHidden());
    // Row 0 is the alternative with two resources, and both are listed in the second list.
    window.RowClicked(0);
    EXPECT_EQ(window.ListAllRes->topLevelItemCount(), 2);
    SaveResourceChangePicture(window, "altResources.png");

    // A double click closes the dialog, so it is shown again before each one.
    window.show();
    // Choosing the combination already in use counts as a cancel, and chosen() stays null so that
    // a caller has nothing to apply.
    window.RowDoubleClicked(1);
    EXPECT_EQ(window.result(), QDialog::Rejected) << "the current combination changes nothing";
    EXPECT_EQ(window.chosen(), nullptr);
    window.show();
    window.RowDoubleClicked(0);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // chosen() points at the entry in the list itself, not at a copy, so the list has to outlive
    // its use.
    EXPECT_EQ(window.chosen(), list[0]);
}

TEST(FormcombinationWindow, ShowsThePermittedPairsAndNeedsBothForOK) {
    FormcombinationPlan p;
    Tviewer_FormcombinationAlternatives window(p.plan.data, p.plan.settings.config, &p.a);
    // A fixed height is needed for the check of the machine group's share further down.
    window.resize(800, 600);
    EXPECT_EQ(window.LabelItemInfo->text(), "4711 / GEH / Gehäuse");
    EXPECT_EQ(window.ListMachines->topLevelItemCount(), 3);
    EXPECT_TRUE(RowIsBold(*window.ListMachines, 0)) << "the operation's machine";
    // At first the machine leads: all three machines are listed and the operation's own
    // combination is already the current row.
    EXPECT_EQ(window.ListFormcombinations->currentItem()->text(0), f1h1);
    EXPECT_EQ(window.ListFormcombiResources->topLevelItemCount(), 2);
    EXPECT_FALSE(window.ImageArrowDown->isHidden());
    EXPECT_TRUE(window.ImageArrowUp->isHidden());
    SaveResourceChangePicture(window, "formcombinationAlternatives.png");
    // 23 percent of 600 is 138 pixels. The height is read after the picture was taken, because
    // rendering lays out a window that has not been shown.
    EXPECT_EQ(window.GroupMachines->height(), 600 * 23 / 100);

    // Now the form combination leads: the arrow turns and the machine list shrinks to those that
    // take the selected combination.
    window.RadioFormcombiMachine->setChecked(true);
    EXPECT_TRUE(window.ImageArrowDown->isHidden());
    EXPECT_EQ(window.ListMachines->topLevelItemCount(), 2) << "M1 and M3 take F1/H1";
    window.ClickFormcombination(1); // F2/H1: only M1 and M2
    // The row counts within the filtered list, where M1 is row 0 and M2 row 1.
    window.ClickMachine(1);
    EXPECT_EQ(window.ListMachines->currentItem()->text(0), "Nr M2");

    window.RadioMachineFormcombi->setChecked(true);
    // With the machine leading, the full list is back and row 2 is M3. It does not take the
    // combination chosen before, so that choice is lost and only the machine remains.
    window.ClickMachine(2); // M3 takes no F2/H1
    // The window is shown before OK so that its still being visible afterwards proves the refusal.
    window.show();
    ScriptedDialogs boxes;
    boxes.AnswerMessageDlg(TModalResult::mrOk);
    window.OKClick();
    ASSERT_EQ(boxes.Questions().size(), 1u);
    EXPECT_EQ(boxes.Questions()[0].text,
              "Es muss eine Maschine und eine Formkombination ausgewählt sein.");
    EXPECT_TRUE(window.isVisible());

    // Row 0 of the combinations left for M3 completes the pair, and OK now closes the window
    // without another message.
    window.ClickFormcombination(0);
    window.OKClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.chooser().Choice().machine, &p.m3);
}

} // namespace
