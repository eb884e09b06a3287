/*
 * Converts the options of a run between the configuration, the values of the tab and the settings
 * of the simulation. The list in sim/simOptions.def is included once for each direction with other
 * macro bodies, so an option added there reaches both conversions, while the start and the order
 * start mode are copied by hand. The functions change none of the caller's objects; they return
 * new values.
 */
#include "session/runs/simRunSettings.h"

#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"

namespace {
// A priority field's number, or its fallback when the text is none.
double NumberOr(const QString& text, double fallback) {
    try {
        return TextToFloat(text);
    } catch (const EConvertError&) {
        return fallback;
    }
}

QString NumberText(double value) {
    return FloatToGeneralText(value);
}
} // namespace

TviewerSimTabValues SimTabValuesFromConfig(const TConfig& config, TDateTime today) {
    TviewerSimTabValues values;
    values.startNow = config.simStart == 0;
    // DateOf drops the time of day here, whereas startTime is taken over whole and cut to its time
    // only in ReferenceStartTime.
    values.startDate = config.simUseSpecificDate ? DateOf(config.simStartDate) : DateOf(today);
    values.startTime = config.simStartTime;
    values.calcEarliestMode = config.simCalcEarliestMode;
// The same macro names get other bodies in SimSettingsFromTab, which C++ allows only after an
// #undef; none stands here, so the included list has to do it.
#define VIEWER_SIM_CHECK(control, setting, tabField, run) values.tabField = config.setting;
#define VIEWER_SIM_SPIN(control, setting, tabField, run) values.tabField = config.setting;
#define VIEWER_SIM_NUMBER(control, setting, tabField, run, fallback)                               \
    values.tabField = NumberText(config.setting);
#define VIEWER_SIM_REQUIRED_NUMBER(control, setting, tabField, run)                                \
    values.tabField = NumberText(config.setting);
#define VIEWER_SIM_SETTING(setting, run)
#include "sim/simOptions.def"
    return values;
}

// A date edit holding Monday 08:00 and a time edit holding Friday 14:30 give Monday 14:30.
TDateTime ReferenceStartTime(const TviewerSimTabValues& values, TDateTime now) {
    return values.startNow ? now : DateOf(values.startDate) + TimeOf(values.startTime);
}

TviewerSimTabValues SimTabValuesAfterLoad(TviewerSimTabValues values, const TConfig& config,
                                          const TviewerPlanSettings& plan) {
    // Changes the date only; the time and startNow stay. A start in the administration data is
    // applied later and replaces this date.
    if (config.simStartDateFromFile && config.simUseSpecificDate && plan.fileDate > 0)
        values.startDate = DateOf(plan.fileDate);
    if (!plan.simAdministration)
        return values;
    const TviewerSimAdministration& administration = *plan.simAdministration;
    values.PAUFprio = NumberText(administration.PAUFprio);
    // A start of 0 means none was given: the tab's start stays, but the priorities around this
    // block are still taken.
    if (administration.abasSimStart > 0) {
        values.startNow = false;
        values.startDate = DateOf(administration.abasSimStart);
        values.startTime = TimeOf(administration.abasSimStart);
    }
    values.manualPrioOrder = administration.manualPrio;
    values.manualPrioCustomer = administration.manualPrio;
    values.manualPrioArticle = administration.manualPrio;
    return values;
}

TviewerSimSettings SimSettingsFromTab(const TviewerSimTabValues& values, const TConfig& config,
                                      TDateTime now) {
    TviewerSimSettings settings;
    settings.simStart = ReferenceStartTime(values, now);
    settings.CalcEarliestOrderStartMode = values.calcEarliestMode;
#define VIEWER_SIM_CHECK(control, setting, tabField, run) settings.run = values.tabField;
#define VIEWER_SIM_SPIN(control, setting, tabField, run) settings.run = values.tabField;
#define VIEWER_SIM_NUMBER(control, setting, tabField, run, fallback)                               \
    settings.run = NumberOr(values.tabField, fallback);
#define VIEWER_SIM_REQUIRED_NUMBER(control, setting, tabField, run)                                \
    settings.run = TextToFloat(values.tabField);
// These options have no tab field and are read from the configuration at the run itself, so a
// later change of the configuration reaches the run without passing through the tab's values.
#define VIEWER_SIM_SETTING(setting, run) settings.run = config.setting;
#include "sim/simOptions.def"
    return settings;
}
