// "Alle Beleglisten drucken" offscreen: OK refused on the range page, the request the chosen
// page gives, the week it proposes, and the selection saved from its ticks.

#include "data/data.h"
#include "data/resource/dataResource.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"
#include "ui/print/printAllDialog.h"
#include "ui/print/printMBLoptionsDialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Wednesday, 5 March 2025, noon.
const TDateTime wednesday = EncodeDate(2025, 3, 5) + 0.5;

// A plan of three resources and one group, shared by the dialog tests. The members are initialised
// in the order they are declared, so plan has to come before the references that are built from
// it; the constructor body then completes the resources.
class PrintAllDialog : public ::testing::Test {
protected:
    PrintAllDialog() {
        for (TviewerDataRessource* r : {&m1, &m2, &m3, &group})
            r->DisplayLine = 1;
        m1.Nummer = QStringLiteral("1");
        m2.Nummer = QStringLiteral("2");
        m3.Nummer = QStringLiteral("3");
        group.Nummer = QStringLiteral("9");
        // This link alone makes G1 a group, as nothing else here sets it apart. G1 then appears in
        // the dialog's group list, while M3 stays among the resources, which gives three rows and
        // one.
        m3.SetUpperRes(&group);
    }

    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataRessource& m3 = plan.build.Resource(QStringLiteral("M3"));
    TviewerDataRessource& group = plan.build.Resource(QStringLiteral("G1"));
};

TEST_F(PrintAllDialog, OKIsRefusedOnTheRangePageAndTheChosenPageGivesTheRequest) {
    Tviewer_printAllMBLoptions dialog(plan.data, plan.settings.config, wednesday);
    EXPECT_TRUE(plan.data.manualSetResForPrint);
    ScriptedDialogs dialogs;
    // The answer is laid ready before accept(), which asks while it runs. Just one is needed: the
    // second accept() below goes through without a message, so the count of questions is taken in
    // between.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialog.accept();
    // A new dialog stands on the range page, where OK only brings the message and leaves the
    // dialog without an accepted result.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(QStringLiteral("Bitte wechseln Sie")));

    // Resources and groups on their pages; a row unticked on the resource page.
    ASSERT_EQ(dialog.ResourceList().count(), 3);
    ASSERT_EQ(dialog.GroupList().count(), 1);
    EXPECT_EQ(dialog.GroupList().item(0)->text(), QStringLiteral("9, G1"));
    // Page 1 holds the resources and page 2 the groups. The page current when Request is called
    // decides which rows it returns, so changing the page is enough to get another request from
    // the same dialog.
    dialog.Pages().setCurrentIndex(1);
    // Row 1 is M2. Unticking does not drop it from the request: three rows come back, and this one
    // carries ticked as false.
    dialog.ResourceList().item(1)->setCheckState(Qt::Unchecked);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TviewerPrintAllRequest request = dialog.Request(wednesday);
    EXPECT_FALSE(request.groupRows);
    ASSERT_EQ(request.rows.size(), 3);
    EXPECT_EQ(request.rows[0].resource, &m1);
    EXPECT_TRUE(request.rows[0].ticked);
    EXPECT_FALSE(request.rows[1].ticked);
    EXPECT_EQ(request.profile, nullptr); // the built-in profile
    // No date has been touched so far, so the range still goes by lines, with the values the
    // dialog starts with.
    EXPECT_EQ(request.range.rangeType, TviewerRangeType::vrtLines);
    EXPECT_EQ(request.range.lines, 10);
    EXPECT_EQ(request.range.minLines, 3);

    // The dates proposed are this week's Monday to Sunday; touching one chooses dates.
    auto dates = dialog.findChildren<QDateEdit*>();
    // The two fields are told apart only by the order findChildren returns them in: first the
    // start, then the end. A third date field in the dialog would upset this.
    ASSERT_EQ(dates.size(), 2);
    // Wednesday 5 March 2025 lies in the week from Monday the 3rd to Sunday the 9th.
    EXPECT_EQ(dates[0]->date(), QDate(2025, 3, 3));
    EXPECT_EQ(dates[1]->date(), QDate(2025, 3, 9));
    // Changing one date is enough to turn the range from lines to dates; the start keeps the
    // proposed Monday.
    dates[1]->setDate(QDate(2025, 3, 10));
    dialog.Pages().setCurrentIndex(2);
    const TviewerPrintAllRequest byDate = dialog.Request(wednesday);
    EXPECT_TRUE(byDate.groupRows);
    EXPECT_EQ(byDate.range.rangeType, TviewerRangeType::vrtDate);
    EXPECT_EQ(byDate.range.from, EncodeDate(2025, 3, 3));
    // The end chosen is 10 March, yet the request holds 11 March at midnight: one day is added so
    // that the whole last day falls inside the range.
    EXPECT_EQ(byDate.range.to, EncodeDate(2025, 3, 11));
}

TEST_F(PrintAllDialog, DatesReadInGermanAndAnEndBeforeTheStartIsRefused) {
    Tviewer_printAllMBLoptions dialog(plan.data, plan.settings.config, wednesday);
    auto dates = dialog.findChildren<QDateEdit*>();
    ASSERT_EQ(dates.size(), 2);
    EXPECT_EQ(dates[0]->text(), QStringLiteral("03.03.2025"));
    // The start stays at the proposed 3 March, so an end on 2 March lies one day before it.
    dates[1]->setDate(QDate(2025, 3, 2));
    // The page has to be changed first, since on the range page OK is refused with a different
    // message and the dates would not be what the question is about.
    dialog.Pages().setCurrentIndex(1);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              QStringLiteral("Das Datum \"bis\" liegt vor dem Datum \"von\". Bitte korrigieren "
                             "Sie den Zeitraum."));
}

TEST_F(PrintAllDialog, TheAllBoxShowsAndSetsTheTicksOfItsList) {
    Tviewer_printAllMBLoptions dialog(plan.data, plan.settings.config, wednesday);
    QListWidget& list = dialog.ResourceList();
    QCheckBox* all = nullptr;
    // The caption alone does not say which list a box belongs to; sharing its parent with the
    // resource list does.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("Alle") && box->parentWidget() == list.parentWidget())
            all = box;
    ASSERT_TRUE(all);
    // One ticked and one unticked row make the box partial, whatever the third row holds.
    list.item(0)->setCheckState(Qt::Checked);
    list.item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(all->checkState(), Qt::PartiallyChecked);
    // A click on the partial box ticks every row; the next click, from the fully ticked state,
    // clears them all.
    all->click();
    for (int r = 0; r < list.count(); ++r)
        EXPECT_EQ(list.item(r)->checkState(), Qt::Checked) << r;
    all->click();
    for (int r = 0; r < list.count(); ++r)
        EXPECT_EQ(list.item(r)->checkState(), Qt::Unchecked) << r;
    // The box is read after the rows have changed, so their changes must not have set it back to
    // partial on the way.
    EXPECT_EQ(all->checkState(), Qt::Unchecked);
}

TEST_F(PrintAllDialog, SavingTheSelectionStoresTheTicksOfBothLists) {
    TempFolder folder;
    Tviewer_printAllMBLoptions dialog(plan.data, plan.settings.config, wednesday);
    // Only M1 is unticked; the other rows keep the tick they have when the dialog opens, and so
    // they turn up in the file.
    dialog.ResourceList().item(0)->setCheckState(Qt::Unchecked);
    // No answer is prepared, but the object has to exist before saving so that it records the
    // message.
    ScriptedDialogs dialogs;
    const QString file = folder.FilePath(QStringLiteral("selectedRes.qmf"));
    dialog.SaveSelection(file);
    EXPECT_FALSE(m1.selectedForPrinting);
    EXPECT_TRUE(m2.selectedForPrinting);
    // The file holds one key per line, each ended by CR LF: the ticked resources first, then the
    // ticked groups. The same ticks are also written back to the resources as selectedForPrinting.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("selectedRes.qmf")), QByteArray("M2\r\nM3\r\nG1\r\n"));
    ASSERT_FALSE(dialogs.Questions().empty());
    EXPECT_EQ(dialogs.Questions()[0].text,
              QStringLiteral("Die aktuelle Auswahl wurde erfolgreich gespeichert."));
}

} // namespace

namespace {

TEST(PrintMBLoptionsDialog, DaysThatAreNoNumberAreRefused) {
    TestSettings settings;
    TviewerPrintMBL profile;
    profile.rangeType = TviewerRangeType::vrtDays;
    profile.printRangeDays = 2.5;
    Tviewer_printMBLoptions dialog(profile);
    // The field is found by its object name, so renaming the widget breaks this lookup.
    auto* days = dialog.findChild<QLineEdit*>(QStringLiteral("EditPrintRangeDays"));
    ASSERT_NE(days, nullptr);
    // A fractional number of days passes from the profile through the text field and back
    // unchanged.
    EXPECT_EQ(dialog.Options().days, 2.5);
    EXPECT_EQ(dialog.Options().rangeType, TviewerRangeType::vrtDays);
    // Text that is no number keeps the dialog from being accepted, and the message quotes what was
    // typed.
    days->setText(QStringLiteral("zwei"));
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains(QStringLiteral("zwei")));
    // The comma is read as the decimal sign, so this gives 1.5 days. The earlier refusal leaves no
    // trace: the same dialog accepts the corrected text.
    days->setText(QStringLiteral("1,5"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Options().days, 1.5);
}

} // namespace
