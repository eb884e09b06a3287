#pragma once
// The main window shown at a fixed size, then loaded with the sample plan, for the tests of its
// tabs; pictures of it go to the build folder.

#include "session/mainObjects.h"
#include "support/manualTimers.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/sampleMainWindow.h"

#include <QDir>
#include <gtest/gtest.h>

struct ShownSampleWindow {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window{{}};

    ShownSampleWindow() {
        window.resize(1200, 800);
        window.show();
        EXPECT_EQ(OpenSamplePlan(window, planFolder), TviewerLoadOutcome::loaded);
    }
    TviewerViewTabs& tabs() { return window.viewTabs(); }
    TviewerCommandOutcome Run(const char* id) {
        return window.commandRunner().Run(QString::fromLatin1(id));
    }
    void SavePicture(const char* name) {
        QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
        EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/") + name));
    }
};
