/*
 * Checks the way of the simulation settings from the configuration into the tab's controls and
 * from there into a run. The tab holds many numbers as text, so the tests pay attention to what
 * happens when a text is no number: priority fields fall back, synchronisation fields throw. The
 * start is put together from a separate date and time or taken from the clock passed in, which
 * keeps the results independent of the real time. The last test covers what loading a plan may
 * change in the controls and in which order of precedence.
 */
#include "session/runs/simRunSettings.h"

#include "foundation/exceptions.h"
#include "foundation/settings/config.h"
#include "support/calendarWeek.h"

#include <gtest/gtest.h>

namespace {
// Values that differ from every default, so that a field copied from the wrong control shows.
TviewerSimTabValues DistinctValues() {
    TviewerSimTabValues values;
    values.startNow = false;
    // Date and time each carry a part that must be dropped. Day 2 at 17:00 and day -40 at 6:30
    // combine to day 2 at 6:30; adding the two values unchanged would land on a wrong day.
    values.startDate = At(2, 17);      // only the date counts
    values.startTime = At(-40, 6, 30); // only the time of day counts
    values.useFrozenZone = true;
    values.frozenHours = 36;
    values.delayFV = 3;
    values.manualPrioOrder = true;
    values.manualPrioCustomer = false;
    values.manualPrioArticle = true;
    values.complexSupplement = "0.5";
    values.subWorkLoad = true;
    values.startedPrio = "1500";
    values.PAUFprio = "-2.25";
    values.prioUnconfirmed = "7";
    values.prioCallOrder = "8";
    values.prioStockOrder = "9";
    values.distributeVolume = true;
    values.carryover = false;
    values.calcEarliestExe = true;
    values.calcEarliestExeFactor = "2.5";
    values.calcEarliestExeAdd = "10";
    values.earliestExePAUFonly = true;
    values.calcEarliestMode = TviewerSimSyncMode::vsmBackwardSchedule;
    values.startSupply = true;
    values.setupOpt = true;
    return values;
}
} // namespace

TEST(SimRunSettings, EveryFieldReachesItsSimulationSetting) {
    // These four settings have no counterpart in the tab values and must be taken from the
    // configuration.
    TConfig config;
    config.simFrozenMode = TviewerFrozenMode::vfmKeepOrder;
    config.simPrioDistribute = 2;
    config.simCalcEarliestUseShift = TviewerUseShiftMode::vusWorkingDays;
    config.simIgnoreGroups = false;

    // The clock passed in says day 0, 9:00. As startNow is off, it must not appear in the start.
    const TviewerSimSettings s = SimSettingsFromTab(DistinctValues(), config, At(0, 9));

    EXPECT_DOUBLE_EQ(s.simStart, At(2, 6, 30));
    EXPECT_TRUE(s.useFrozenZone);
    EXPECT_EQ(s.frozenHours, 36);
    EXPECT_EQ(s.delayFV, 3);
    EXPECT_TRUE(s.manualPrioOrder);
    EXPECT_FALSE(s.manualPrioCustomer);
    EXPECT_TRUE(s.manualPrioArticle);
    EXPECT_DOUBLE_EQ(s.complexSupplement, 0.5);
    EXPECT_TRUE(s.subWorkLoad);
    EXPECT_DOUBLE_EQ(s.PrioStarted, 1500);
    EXPECT_DOUBLE_EQ(s.PAUFprio, -2.25);
    EXPECT_DOUBLE_EQ(s.PrioUnconfirmed, 7);
    EXPECT_DOUBLE_EQ(s.PrioCallOrder, 8);
    EXPECT_DOUBLE_EQ(s.PrioStockOrder, 9);
    EXPECT_TRUE(s.DistributeVolume);
    EXPECT_FALSE(s.CarryoverVolume);
    EXPECT_TRUE(s.CalcEarliestOrderStart);
    EXPECT_DOUBLE_EQ(s.CalcEarliestOrderStartFactor, 2.5);
    EXPECT_DOUBLE_EQ(s.CalcEarliestOrderAdd, 10);
    EXPECT_TRUE(s.CalcEarliestPAUFonly);
    EXPECT_EQ(s.CalcEarliestOrderStartMode, TviewerSimSyncMode::vsmBackwardSchedule);
    EXPECT_TRUE(s.StartSupply);
    EXPECT_TRUE(s.SetupOpt);
    // The four that come straight from the configuration.
    EXPECT_EQ(s.frozenMode, TviewerFrozenMode::vfmKeepOrder);
    EXPECT_EQ(s.PrioDistribution, 2);
    EXPECT_EQ(s.CalcEarliestOrderUseShifts, TviewerUseShiftMode::vusWorkingDays);
    EXPECT_FALSE(s.ignoreGroups);
}

TEST(SimRunSettings, ARunStartedNowStartsAtTheClock) {
    // The values still carry a date and time of their own, which the clock has to override.
    TviewerSimTabValues values = DistinctValues();
    values.startNow = true;
    EXPECT_DOUBLE_EQ(SimSettingsFromTab(values, TConfig(), At(0, 9, 15)).simStart, At(0, 9, 15));
}

// A priority field that is no number in the fixed format runs with its fallback; a German
// decimal comma is no number there.
TEST(SimRunSettings, PriorityFieldsThatAreNoNumberFallBack) {
    // Covers a word, a decimal comma and an empty field; all three must be treated alike.
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("1,5"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        TviewerSimTabValues values = DistinctValues();
        for (QString* field :
             {&values.complexSupplement, &values.startedPrio, &values.PAUFprio,
              &values.prioUnconfirmed, &values.prioCallOrder, &values.prioStockOrder})
            *field = text;
        const TviewerSimSettings s = SimSettingsFromTab(values, TConfig(), At(0, 9));
        // The distinct values hold other numbers in these fields, 0.5 and 1500 for example, so the
        // expected ones can only come from the fallback.
        EXPECT_DOUBLE_EQ(s.complexSupplement, 0.2);
        EXPECT_DOUBLE_EQ(s.PrioStarted, 1000);
        EXPECT_DOUBLE_EQ(s.PAUFprio, 0);
        EXPECT_DOUBLE_EQ(s.PrioUnconfirmed, 0);
        EXPECT_DOUBLE_EQ(s.PrioCallOrder, 0);
        EXPECT_DOUBLE_EQ(s.PrioStockOrder, 0);
    }
}

TEST(SimRunSettings, TheSynchronisationFieldsHaveNoFallback) {
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("1,5"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        // Each field is spoilt in a copy of its own while the other stays valid, so each must
        // throw by itself.
        TviewerSimTabValues factor = DistinctValues();
        factor.calcEarliestExeFactor = text;
        EXPECT_THROW(SimSettingsFromTab(factor, TConfig(), At(0, 9)), EConvertError);
        TviewerSimTabValues add = DistinctValues();
        add.calcEarliestExeAdd = text;
        EXPECT_THROW(SimSettingsFromTab(add, TConfig(), At(0, 9)), EConvertError);
    }
}

TEST(SimRunSettings, TheControlsStartFromTheConfigurationAndRunWithItsValues) {
    TConfig config;
    // Numbers from the configuration become text in the controls and numbers again for the run.
    // Fractions such as 0.35 show whether the text is written in the same format it is read in.
    config.simComplexSupplement = 0.35;
    config.simStartetPrio = 1200;
    config.simCalcEarliestExeFactor = 1.75;
    // Times are fractions of a day: 7.5 hours are 0.3125, that is 7:30.
    config.simStartTime = Hours(7.5);
    config.simStartDate = Monday;

    config.simStart = 0;
    config.simUseSpecificDate = false;
    TviewerSimTabValues values = SimTabValuesFromConfig(config, At(3, 11));
    EXPECT_TRUE(values.startNow);
    // Without a specific date the control shows the day of the clock with the time cut off: day 3
    // at 11:00 gives day 3 at midnight.
    EXPECT_DOUBLE_EQ(values.startDate, Monday + 3); // today
    TviewerSimSettings settings = SimSettingsFromTab(values, config, At(3, 11));
    EXPECT_DOUBLE_EQ(settings.complexSupplement, 0.35);
    EXPECT_DOUBLE_EQ(settings.PrioStarted, 1200);
    EXPECT_DOUBLE_EQ(settings.CalcEarliestOrderStartFactor, 1.75);

    config.simStart = 1;
    config.simUseSpecificDate = true;
    values = SimTabValuesFromConfig(config, At(3, 11));
    EXPECT_FALSE(values.startNow);
    settings = SimSettingsFromTab(values, config, At(3, 11));
    // Date and time now both come from the configuration, Monday and 7:30; the clock on day 3 has
    // no influence.
    EXPECT_DOUBLE_EQ(settings.simStart, At(0, 7, 30));
}

TEST(SimRunSettings, ALoadBringsTheFilesStartAndTheAdministrationData) {
    TConfig config;
    const TviewerSimTabValues before = SimTabValuesFromConfig(config, Monday);
    TviewerPlanSettings plan;
    // The file date carries a time as well, 6:00 on day 2. Only its day may reach the start date.
    plan.fileDate = Monday + 2 + 0.25;
    // With the default configuration the file date is ignored, and the comparison covers the whole
    // set of values.
    EXPECT_EQ(SimTabValuesAfterLoad(before, config, plan), before);

    config.simStartDateFromFile = true;
    config.simUseSpecificDate = true;
    // Each load starts from the untouched values in before, so nothing from an earlier step is
    // carried into the next.
    TviewerSimTabValues after = SimTabValuesAfterLoad(before, config, plan);
    EXPECT_DOUBLE_EQ(after.startDate, Monday + 2);
    EXPECT_EQ(after.startNow, before.startNow);
    EXPECT_EQ(after.PAUFprio, before.PAUFprio);

    // The administration data without a start of their own keep the start.
    TviewerSimAdministration administration;
    administration.PAUFprio = 1000;
    // The opposite of the present value, so that the change shows whatever the default is. This
    // one flag drives all three manual priority controls.
    administration.manualPrio = !before.manualPrioOrder;
    plan.simAdministration = administration;
    after = SimTabValuesAfterLoad(before, config, plan);
    EXPECT_EQ(after.startNow, before.startNow);
    EXPECT_DOUBLE_EQ(after.startDate, Monday + 2);
    EXPECT_EQ(after.PAUFprio, "1000");
    EXPECT_EQ(after.manualPrioOrder, administration.manualPrio);
    EXPECT_EQ(after.manualPrioCustomer, administration.manualPrio);
    EXPECT_EQ(after.manualPrioArticle, administration.manualPrio);

    // The plan holds its own copy, so the start is set there and not in the local object. It wins
    // over the file date, day 3 instead of day 2, and switches off starting now.
    plan.simAdministration->abasSimStart = At(3, 5, 45);
    after = SimTabValuesAfterLoad(before, config, plan);
    EXPECT_FALSE(after.startNow);
    // Run through the settings, the start comes out as day 3 at 5:45, which shows that the load
    // set the time as well as the date.
    EXPECT_DOUBLE_EQ(SimSettingsFromTab(after, config, At(0, 0)).simStart, At(3, 5, 45));
}
