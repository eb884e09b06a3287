#pragma once
// The main window in a program folder of its own, with the sample plan loaded.

#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"

struct SampleMainWindow {
    SampleMainWindow() {
        TviewerOpenDataSetArgs args;
        args.fileName = CopySamplePlan(planFolder);
        args.silent = true;
        loaded = window.OpenDataSet(args) == TviewerLoadOutcome::loaded;
    }

    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window{QStringList{}};
    bool loaded = false;
};
