#pragma once
// The settings of the update client that change while the program runs, where the planner
// decides on them: the welcome assistant's choices, its showings and cancelling, and the count
// of failed automatic checks. The changes that the program keeps are saved at once; a save
// that fails raises EFileError with the change kept in memory.

#include "foundation/dateTime.h"

#include <functional>

class TConfig;

// The three boxes of the welcome assistant's first page.
struct TWelcomeChoices {
    bool autoUpdate = false;
    bool askReboot = false;
    bool silentInstall = false;
};

// The welcome rule: shown when it never was, or when it was shown once, cancelled, and the
// cancel lies 60 days or more back.
bool WelcomeDue(int shown, TDateTime cancelDate, TDateTime now);

// One more showing of the welcome assistant; saved with its next choice.
void CountWelcomeShown(TConfig& config);
void SaveWelcomeChoices(TConfig& config, const TWelcomeChoices& choices);
void SaveWelcomeCancelled(TConfig& config, TDateTime now);

// The three writes of the welcome assistant, bound to a settings object: the dialog holds
// these instead of the settings.
struct TWelcomeWrites {
    std::function<void()> countShown;
    std::function<void(const TWelcomeChoices&)> saveChoices;
    std::function<void(TDateTime now)> saveCancelled;
};
TWelcomeWrites WelcomeWrites(TConfig& config);

// A failed automatic check, saved: true on the 51st since the last installation, and the count
// starts again at 0.
bool SaveUpdateFailure(TConfig& config);
void SaveAutoUpdateOff(TConfig& config);
// A successful installation.
void SaveUpdateInstalled(TConfig& config);

// Every write of the update client, bound to a settings object: the update part holds these and
// reads the settings through a read-only reference.
struct TUpdateWrites {
    TWelcomeWrites welcome;
    std::function<bool()> saveFailure;
    std::function<void()> saveAutoUpdateOff;
    std::function<void()> saveInstalled;
};
TUpdateWrites UpdateWrites(TConfig& config);
