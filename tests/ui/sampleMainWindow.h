#pragma once
// The main window in a program folder of its own, with the sample plan loaded.

#include "support/manualTimers.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "views/chart/chart.h"
#include "views/chart/chartLine.h"
#include "views/widgets/Anzeige_generic.h"

// The arguments that open the plan file without asking the user anything.
inline TviewerOpenDataSetArgs SilentOpenArgs(const QString& file) {
    TviewerOpenDataSetArgs args;
    args.fileName = file;
    args.silent = true;
    return args;
}

// Opens a copy of the sample plan in the folder without asking the user anything.
inline TviewerLoadOutcome OpenSamplePlan(Tviewer_main& window, const TempFolder& folder) {
    return window.OpenDataSet(SilentOpenArgs(CopySamplePlan(folder)));
}

// Points the context-menu state at the first bar of the resource view, as a right click on it
// does; its operation, nullptr when the view shows no bar.
inline TviewerDataAG* PopupOnFirstResourceBar(Tviewer_main& window) {
    Tviewer_Anzeige_generic& frame = window.viewTabs().resourceFrame();
    const TviewerChartLineList& lines = frame.Chart()->lines;
    for (int lineIndex = 0; lineIndex < lines.Count(); ++lineIndex) {
        if (lines[lineIndex]->AGs.IsEmpty())
            continue;
        window.externalLinks().popupObjects().SetPopupFrame(&frame);
        frame.Controller().popupLineIndex = lineIndex;
        frame.Controller().popupAGindex = 0;
        return lines[lineIndex]->AGs[0]->origAG;
    }
    return nullptr;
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
