/*
 * Changes the update client's settings in a TConfig and, except when counting a showing, writes
 * them to the file at once. WelcomeWrites and UpdateWrites wrap these functions in callbacks, so
 * that their holder needs no access to the settings object.
 */
#include "foundation/settings/updateSettings.h"

#include "foundation/settings/config.h"

namespace {
constexpr int maxUpdateFailures = 50;
constexpr double welcomeAgainAfterDays = 60;
} // namespace

bool WelcomeDue(int shown, TDateTime cancelDate, TDateTime now) {
    // A cancel date of 0 means no cancel. After one showing cancelled on day 100 the welcome is
    // due again from day 160; after two showings it is no longer due.
    return shown == 0 ||
           (shown == 1 && cancelDate > 0 && now - welcomeAgainAfterDays >= cancelDate);
}

void CountWelcomeShown(TConfig& config) {
    ++config.vorlixWelcomeShown;
}

void SaveWelcomeChoices(TConfig& config, const TWelcomeChoices& choices) {
    config.vorlixAutoUpdate = choices.autoUpdate;
    config.vorlixAutoUpdateAskReboot = choices.askReboot;
    config.vorlixSilentInstall = choices.silentInstall;
    config.SaveToFile();
}

void SaveWelcomeCancelled(TConfig& config, TDateTime now) {
    config.vorlixWelcomeCancelDate = now;
    config.SaveToFile();
}

TWelcomeWrites WelcomeWrites(TConfig& config) {
    // The callbacks hold config by reference, so it must outlive every copy of them.
    return {.countShown = [&config] { CountWelcomeShown(config); },
            .saveChoices =
                [&config](const TWelcomeChoices& choices) { SaveWelcomeChoices(config, choices); },
            .saveCancelled = [&config](TDateTime now) { SaveWelcomeCancelled(config, now); }};
}

bool SaveUpdateFailure(TConfig& config) {
    const bool tooMany = ++config.vorlixUpdateFailedCount > maxUpdateFailures;
    // The reset comes before the save, so the file receives 0 and not 51.
    if (tooMany)
        config.vorlixUpdateFailedCount = 0;
    config.SaveToFile();
    return tooMany;
}

void SaveAutoUpdateOff(TConfig& config) {
    config.vorlixAutoUpdate = false;
    config.SaveToFile();
}

void SaveUpdateInstalled(TConfig& config) {
    config.vorlixUpdateFailedCount = 0;
    config.SaveToFile();
}

TUpdateWrites UpdateWrites(TConfig& config) {
    return {.welcome = WelcomeWrites(config),
            .saveFailure = [&config] { return SaveUpdateFailure(config); },
            .saveAutoUpdateOff = [&config] { SaveAutoUpdateOff(config); },
            .saveInstalled = [&config] { SaveUpdateInstalled(config); }};
}
