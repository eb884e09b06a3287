#pragma once
// What the command line makes of this run of the program. The session holds it beside the
// settings and hands it to the parts that work differently in such a run; it never reaches the
// settings file.

#include "foundation/erp/navConnection.h"

struct TviewerSessionState {
    // A batch run ("/simonly", a scheduler's start): nobody is asked, the status window stays
    // open after each job, and nothing the log does saves the settings.
    bool simOnlyMode = false;
    // "/silent": nobody is asked, also outside a batch run.
    bool silentMode = false;
    // The NAV server, database or company named for this run; the data set's calls to NAV
    // take them over the configured ones.
    TviewerNavConnectionOverrides navConnection;

    // Whether an export runs without a person: no choice of folder, no window for the wait.
    bool IsUnattended() const { return simOnlyMode || silentMode; }
};
