#pragma once
// The main window in a program folder of its own, with the sample plan loaded.

#include "support/manualTimers.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"

// Opens a copy of the sample plan in the folder without asking the user anything.
inline TviewerLoadOutcome OpenSamplePlan(Tviewer_main& window, const TempFolder& folder) {
    TviewerOpenDataSetArgs args;
    args.fileName = CopySamplePlan(folder);
    args.silent = true;
    return window.OpenDataSet(args);
}

struct SampleMainWindow {
    SampleMainWindow() {
        loaded = OpenSamplePlan(window, planFolder) == TviewerLoadOutcome::loaded;
    }

    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window{QStringList{}};
    bool loaded = false;
};
