/*
 * Carries the simulation's settings between the configuration, the controls of the tab and a run.
 * SimTabValuesFromConfig fills the values first, SimTabValuesAfterLoad replaces those a load
 * brought along, and SimSettingsFromTab turns them into the settings of a run. Decimal numbers
 * travel as text in between and are parsed only in the last step, where an unreadable one either
 * takes a fallback or raises. The functions keep no state and return new values, so an exception
 * leaves the caller's data untouched.
 */
#include "session/simRunSettings.h"

#include "foundation/config.h"
#include "foundation/configFields.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"

namespace {
// A priority field's number, or its fallback when the text is none.
double NumberOr(const QString& text, double fallback) {
    // Only a conversion error leads to the fallback; any other exception passes on to the caller.
    try {
        return TextToFloat(text);
    } catch (const EConvertError&) {
        return fallback;
    }
}

// The text must stay readable for TextToFloat, which parses it again when the settings of a run
// are made.
QString NumberText(double value) {
    return FloatToGeneralText(value);
}
} // namespace

TviewerSimTabValues SimTabValuesFromConfig(const TConfig& config, TDateTime today) {
    TviewerSimTabValues values;
    // Exactly 0 selects the immediate start; date and time are filled in all the same, so they are
    // ready when the planner switches to a fixed start.
    values.startNow = config.simStart == 0;
    values.startDate = config.simUseSpecificDate ? DateOf(config.simStartDate) : DateOf(today);
    values.startTime = config.simStartTime;
    values.useFrozenZone = config.simUseFrozenZone;
    values.frozenHours = config.simFrozenHours;
    values.delayFV = config.simDelayFV;
    values.manualPrioOrder = config.simManualPrioOrder;
    values.manualPrioCustomer = config.simManualPrioCustomer;
    values.manualPrioArticle = config.simManualPrioArticle;
    values.complexSupplement = NumberText(config.simComplexSupplement);
    values.subWorkLoad = config.simSubWorkload;
    values.startedPrio = NumberText(config.simStartetPrio);
    values.PAUFprio = NumberText(config.simPAUFPrio);
    values.prioUnconfirmed = NumberText(config.simPrioUnconfirmed);
    values.prioCallOrder = NumberText(config.simPrioCallOrder);
    values.prioStockOrder = NumberText(config.simPrioStockOrder);
    values.distributeVolume = config.simDistributeVolume;
    values.carryover = config.simCarryover;
    values.calcEarliestExe = config.simCalcEarliestExe;
    values.calcEarliestExeFactor = NumberText(config.simCalcEarliestExeFactor);
    values.calcEarliestExeAdd = NumberText(config.simCalcEarliestExeAdd);
    values.earliestExePAUFonly = config.simEarliestExePAUFonly;
    values.calcEarliestMode = config.simCalcEarliestMode;
    values.startSupply = config.simStartSupply;
    values.setupOpt = config.simSetupOpt;
    return values;
}

TDateTime ReferenceStartTime(const TviewerSimTabValues& values, TDateTime now) {
    // Each value supplies only its half: a date of 3 May 18:00 with a time of 1 January 06:30
    // gives 3 May 06:30.
    return values.startNow ? now : DateOf(values.startDate) + TimeOf(values.startTime);
}

TviewerSimTabValues SimTabValuesAfterLoad(TviewerSimTabValues values, const TConfig& config,
                                          bool readAdministration) {
    if (config.simStartDateFromFile && config.simUseSpecificDate)
        values.startDate = config.simStartDate;
    // Without administration data the remaining fields keep what they held before the load.
    if (!readAdministration)
        return values;
    values.PAUFprio = NumberText(config.simPAUFPrio);
    // Comes after the date from the file and so overrides it; a value of 0 or less leaves start
    // mode, date and time alone.
    if (config.abasSimStart > 0) {
        values.startNow = false;
        values.startDate = DateOf(config.abasSimStart);
        values.startTime = TimeOf(config.abasSimStart);
    }
    values.manualPrioOrder = config.simManualPrioOrder;
    values.manualPrioCustomer = config.simManualPrioCustomer;
    values.manualPrioArticle = config.simManualPrioArticle;
    return values;
}

TviewerSimSettings SimSettingsFromTab(const TviewerSimTabValues& values, const TConfig& config,
                                      TDateTime now) {
    TviewerSimSettings settings;
    settings.simStart = ReferenceStartTime(values, now);
    settings.useFrozenZone = values.useFrozenZone;
    settings.frozenHours = values.frozenHours;
    settings.delayFV = values.delayFV;
    settings.manualPrioOrder = values.manualPrioOrder;
    settings.manualPrioCustomer = values.manualPrioCustomer;
    settings.manualPrioArticle = values.manualPrioArticle;
    // A text such as "abc" becomes 0.2 here and 1000 for the started priority, while a readable
    // "0" stays 0.
    settings.complexSupplement = NumberOr(values.complexSupplement, 0.2);
    settings.subWorkLoad = values.subWorkLoad;
    settings.PrioStarted = NumberOr(values.startedPrio, 1000);
    settings.PAUFprio = NumberOr(values.PAUFprio, 0);
    settings.PrioUnconfirmed = NumberOr(values.prioUnconfirmed, 0);
    settings.PrioCallOrder = NumberOr(values.prioCallOrder, 0);
    settings.PrioStockOrder = NumberOr(values.prioStockOrder, 0);
    settings.DistributeVolume = values.distributeVolume;
    settings.CarryoverVolume = values.carryover;
    settings.CalcEarliestOrderStart = values.calcEarliestExe;
    // Both texts are parsed even when calcEarliestExe is off, so an unreadable one raises in
    // either case and no settings are returned.
    settings.CalcEarliestOrderStartFactor = TextToFloat(values.calcEarliestExeFactor);
    settings.CalcEarliestOrderAdd = TextToFloat(values.calcEarliestExeAdd);
    settings.CalcEarliestPAUFonly = values.earliestExePAUFonly;
    settings.CalcEarliestOrderStartMode = values.calcEarliestMode;
    settings.StartSupply = values.startSupply;
    settings.SetupOpt = values.setupOpt;
    settings.frozenMode = config.simFrozenMode;
    settings.PrioDistribution = config.simPrioDistribute;
    settings.CalcEarliestOrderUseShifts = config.simCalcEarliestUseShift;
    settings.ignoreGroups = config.simIgnoreGroups;
    return settings;
}
