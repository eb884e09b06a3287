// The priority window keeps the planner until the text is a number; the list window of dated
// values offers editing only while it has rows; the dated-value window can hold its dates.
#include "ui/dialogs/dataDialogs.h"

#include "data/resource/dataResource.h"
#include "data/resource/dataTimeValues.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

// The comparison with -2.5 can be exact because that number has an exact binary form.
TEST(OrderPrioWindow, RefusesATextThatIsNoNumberAndStaysOpen) {
    ScriptedDialogs boxes;
    // The answer must be in place before OKClick, since the refusal puts up its message box within
    // that call.
    boxes.AnswerMessageDlg(TModalResult::mrOk);
    Tviewer_setOrderPrio window;
    window.show();
    window.EditPrio->setText(QStringLiteral("hoch"));
    window.OKClick();
    // An assertion rather than an expectation, because the next line indexes the first question
    // and must not run on an empty list.
    ASSERT_EQ(boxes.Questions().size(), 1u);
    EXPECT_EQ(boxes.Questions()[0].text, "hoch ist kein gültiger Prioritätswert");
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.okPressed);

    // The comma is the decimal separator and a minus sign is accepted, so "-2,5" arrives in
    // newValue as -2.5.
    window.EditPrio->setText(QStringLiteral("-2,5"));
    window.OKClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.okPressed);
    EXPECT_EQ(window.newValue, -2.5);
}

TEST(TimeValueListWindow, ShowsTheListsKindAndItsRows) {
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource("M1");
    Tviewer_changeTimeValueList window(plan.settings.config);
    // Nothing has been added to this list yet, so the window has its title and headers but no row
    // to edit or remove.
    window.ShowList(machine.Volumen);
    EXPECT_EQ(window.windowTitle(), "Volumenangebote bearbeiten");
    EXPECT_EQ(window.ListValues->headerItem()->text(3), "Leistungsgrad");
    EXPECT_FALSE(window.ButtonEdit->isEnabled());
    EXPECT_FALSE(window.ButtonRemove->isEnabled());

    // Add takes the element over by move, so its span is set first and capa is not used
    // afterwards.
    auto capa = machine.AnzahlListe.CreateElem();
    capa->start = 45720;
    capa->stop = 45722;
    machine.AnzahlListe.Add(std::move(capa));
    window.ShowList(machine.AnzahlListe);
    EXPECT_EQ(window.windowTitle(), "Kapazitäten bearbeiten");
    // The same window served a list with a header at index 3, so at least four columns; ShowList
    // must cut them back to three.
    EXPECT_EQ(window.ListValues->columnCount(), 3);
    ASSERT_EQ(window.ListValues->topLevelItemCount(), 1);
    EXPECT_TRUE(window.ButtonRemove->isEnabled());
    // RemoveClick works on the current row, so one is selected first. The removal has to reach the
    // machine's own list, and with its last row gone editing is disabled again.
    window.ListValues->setCurrentItem(window.ListValues->topLevelItem(0));
    window.RemoveClick();
    EXPECT_TRUE(machine.AnzahlListe.IsEmpty());
    EXPECT_FALSE(window.ButtonEdit->isEnabled());
}

TEST(TimeValueWindow, FixedDatesShowTheSpanButOnlyTheValuesCanChange) {
    Tviewer_changeTimeValue window;
    TviewerTimeValueDialogValues values;
    values.DateStart = 45720;
    values.DateStop = 45721;
    values.EditValue = QStringLiteral("5");
    values.datesFixed = true;
    window.Show(values);
    EXPECT_FALSE(window.DateStart->isEnabled());
    EXPECT_FALSE(window.DateStop->isEnabled());
    EXPECT_TRUE(window.Values().datesFixed);

    // The window is reused on purpose: a Show with free dates has to undo the lock left by the
    // Show before it.
    values.datesFixed = false; // the next record's dates may change again
    window.Show(values);
    EXPECT_TRUE(window.DateStart->isEnabled() && window.DateStop->isEnabled());
}
