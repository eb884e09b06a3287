/*
 * Checks the simulation tab by itself, without a main window: the values its controls hold, which
 * controls are enabled, and the signal it sends for a run. The tab is built on a
 * TviewerSimTabValues object that the test owns and works directly on it, so each test keeps that
 * object alive beside the tab and can look at both sides. Values go in through SetValues, or by
 * changing the object and calling ShowValues, and come back through Values. Controls are found by
 * their German captions, so changing a caption in the tab breaks these tests.
 */
#include "ui/simulation/simulationTab.h"

#include "foundation/settings/config.h"
#include "support/calendarWeek.h"
#include "support/scriptedDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
// Flags are flipped instead of set, so they differ from the configuration whatever its defaults
// are. The numeric texts are all different, "1" to "7", so two fields mixed up in the tab would
// show in the comparison.
TviewerSimTabValues ChangedValues(const TConfig& config) {
    TviewerSimTabValues values = SimTabValuesFromConfig(config, Monday);
    values.startNow = !values.startNow;
    values.startDate = Monday + 4;
    values.startTime = Hours(13.5);
    values.useFrozenZone = !values.useFrozenZone;
    values.frozenHours = -5; // the spin boxes have no bounds
    values.delayFV = 400;
    values.manualPrioOrder = !values.manualPrioOrder;
    values.manualPrioCustomer = !values.manualPrioCustomer;
    values.manualPrioArticle = !values.manualPrioArticle;
    // Text that is no number has to come back as it was given, since the tab does not correct it.
    values.complexSupplement = "abc";
    values.subWorkLoad = !values.subWorkLoad;
    values.startedPrio = "1";
    values.PAUFprio = "2";
    values.prioUnconfirmed = "3";
    values.prioCallOrder = "4";
    values.prioStockOrder = "5";
    values.distributeVolume = !values.distributeVolume;
    values.carryover = !values.carryover;
    values.calcEarliestExe = !values.calcEarliestExe;
    values.calcEarliestExeFactor = "6";
    values.calcEarliestExeAdd = "7";
    values.earliestExePAUFonly = !values.earliestExePAUFonly;
    values.calcEarliestMode = values.calcEarliestMode == TviewerSimSyncMode::vsmLeadTime
                                  ? TviewerSimSyncMode::vsmBackwardSchedule
                                  : TviewerSimSyncMode::vsmLeadTime;
    values.startSupply = !values.startSupply;
    values.setupOpt = !values.setupOpt;
    return values;
}

// Compares the full caption, looks through the labels before the buttons and returns null if
// nothing matches. Callers that cast the result to QCheckBox must pass the caption of a check box.
QWidget* Labelled(const TviewerSimulationTab& tab, const char* caption) {
    for (QLabel* label : tab.findChildren<QLabel*>())
        if (label->text() == QString::fromUtf8(caption))
            return label;
    for (QAbstractButton* button : tab.findChildren<QAbstractButton*>())
        if (button->text() == QString::fromUtf8(caption))
            return button;
    return nullptr;
}
} // namespace

TEST(SimulationTab, EveryControlKeepsWhatItIsGiven) {
    TConfig config;
    TviewerSimTabValues nextRun = SimTabValuesFromConfig(config, Now());
    TviewerSimulationTab tab(config, nextRun);
    EXPECT_EQ(tab.Values(), SimTabValuesFromConfig(config, Now()));
    const TviewerSimTabValues changed = ChangedValues(config);
    tab.SetValues(changed);
    EXPECT_EQ(tab.Values(), changed);
    // SetValues also has to write into the object the tab was built with, not just into the
    // controls.
    EXPECT_EQ(nextRun, changed);
}

// The tab edits the next run's values it is given: a click writes into them at once, and
// values changed beside the tab show once it is told.
TEST(SimulationTab, EditsTheValuesItIsGivenAndShowsTheirChanges) {
    TConfig config;
    TviewerSimTabValues nextRun = SimTabValuesFromConfig(config, Now());
    TviewerSimulationTab tab(config, nextRun);
    auto* sync = static_cast<QCheckBox*>(Labelled(tab, "Auftragssynchronisation aktivieren"));
    sync->click();
    EXPECT_EQ(nextRun.calcEarliestExe, sync->isChecked());

    const TviewerSimTabValues changed = ChangedValues(config);
    // Overwrites the object in place, so the tab still refers to it and ShowValues needs no
    // argument.
    nextRun = changed;
    tab.ShowValues();
    EXPECT_EQ(sync->isChecked(), changed.calcEarliestExe);
    // Filling the controls one after another must not write half-updated values back into the
    // object.
    EXPECT_EQ(nextRun, changed);
}

TEST(SimulationTab, EnableRulesFollowTheSettings) {
    struct Case {
        bool frozen, distribute, sync;
        TviewerSimSyncMode mode;
        TviewerSimTabEnabling enabling;
    };
    using enum TviewerSimSyncMode;
    // The last flag needs both synchronisation and the lead time mode. Row two synchronises but
    // schedules backward, row three has the mode but no synchronisation, and both turn the flag
    // off.
    const Case cases[] = {
        {true, false, true, vsmLeadTime, {true, true, true, true}},
        {false, true, true, vsmBackwardSchedule, {false, false, true, false}},
        {false, false, false, vsmLeadTime, {false, true, false, false}},
    };
    TConfig config;
    TviewerSimTabValues nextRun = SimTabValuesFromConfig(config, Now());
    TviewerSimulationTab tab(config, nextRun);
    for (const Case& c : cases) {
        // Starts from the tab's present values and replaces the four settings under test, so the
        // other fields stay the same from row to row.
        TviewerSimTabValues values = tab.Values();
        values.useFrozenZone = c.frozen;
        values.distributeVolume = c.distribute;
        values.calcEarliestExe = c.sync;
        values.calcEarliestMode = c.mode;
        EXPECT_EQ(SimTabEnabling(values), c.enabling);
        tab.SetValues(values);
        EXPECT_EQ(Labelled(tab, "Dauer der \"Frozen Zone\" in Stunden:")->isEnabled(), c.frozen);
        EXPECT_EQ(Labelled(tab, "Überschuss am nächsten Tag erneut belegen")->isEnabled(),
                  !c.distribute);
        EXPECT_EQ(Labelled(tab, "nur für PAUF / FV")->isEnabled(), c.sync);
        EXPECT_EQ(Labelled(tab, "Faktor für Durchlaufzeit:")->isEnabled(),
                  c.enabling.synchronisationFactor);
    }
    // A click on a control applies the rules at once.
    auto* sync = static_cast<QCheckBox*>(Labelled(tab, "Auftragssynchronisation aktivieren"));
    // The last row has left synchronisation off, so this click turns it on. A different last row
    // could turn the expectation below round.
    sync->click();
    EXPECT_TRUE(Labelled(tab, "nur für PAUF / FV")->isEnabled());
}

TEST(SimulationTab, SetupOptimisationWithoutPackagesIsOffAndTheSimpleViewHidesPages) {
    TConfig config;
    config.simSetupOpt = true;
    TviewerSimTabValues nextRun = SimTabValuesFromConfig(config, Now());
    TviewerSimulationTab tab(config, nextRun);
    // Without packages the value itself is switched off, not just the control, so the next run
    // does not ask for the optimisation.
    tab.UpdateSetupOptAvailability(false);
    EXPECT_FALSE(tab.Values().setupOpt);
    EXPECT_FALSE(Labelled(tab, "Paketbildung / Rüstoptimierung")->isEnabled());
    tab.UpdateSetupOptAvailability(true);
    EXPECT_TRUE(Labelled(tab, "Paketbildung / Rüstoptimierung")->isEnabled());

    auto* pages = tab.findChild<QTabWidget*>();
    tab.ApplySimpleSimView(true);
    // Page index 1 is also the priority page that the next test opens.
    EXPECT_FALSE(pages->isTabVisible(1));
    EXPECT_FALSE(pages->isTabVisible(2));
    tab.ApplySimpleSimView(false);
    EXPECT_TRUE(pages->isTabVisible(1));
}

TEST(SimulationTab, ThePriorityPageWarnsWhenItsSupplementsAreIgnored) {
    TConfig config;
    config.simPrioManualPrioAsDecimalPlaces = true;
    TviewerSimTabValues nextRun = SimTabValuesFromConfig(config, Now());
    TviewerSimulationTab tab(config, nextRun);
    // The answer has to be ready before the page is changed, because the change itself brings up
    // the message.
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    tab.findChild<QTabWidget*>()->setCurrentIndex(1);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith("Die Funktion \"Ganzzahlige Prio"));
}

TEST(SimulationTab, TheButtonAsksForARunAndTheOverviewTakesTheLowerPart) {
    TConfig config;
    TviewerSimTabValues nextRun = SimTabValuesFromConfig(config, Now());
    TviewerSimulationTab tab(config, nextRun);
    int requests = 0;
    QObject::connect(&tab, &TviewerSimulationTab::runRequested, [&] { ++requests; });
    auto* button = tab.findChild<QPushButton*>("ButtonRunSim");
    button->click();
    tab.SetRunEnabled(false);
    // Clicking a disabled button does nothing in Qt, so the count stays at the one request from
    // the first click.
    button->click();
    EXPECT_EQ(requests, 1);

    // The QPointer turns null when the label is deleted. That lets the test see that the tab
    // becomes the label's parent and deletes it when another overview takes its place, at once and
    // without an event loop.
    QPointer<QLabel> overview = new QLabel("Übersicht");
    tab.SetResultOverview(overview);
    EXPECT_EQ(overview->parentWidget(), &tab);
    tab.SetResultOverview(new QLabel("andere")); // the first goes
    EXPECT_TRUE(overview.isNull());
}
