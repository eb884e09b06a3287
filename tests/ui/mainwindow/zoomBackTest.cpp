#include "ui/mainwindow/tabs/zoomBack.h"

#include "foundation/settings/config.h"
#include "support/manualTimers.h"
#include "support/sessionFixture.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "views/chart/chart.h"
#include "views/widgets/Anzeige_generic.h"

#include <QComboBox>
#include <gtest/gtest.h>

TEST(ZoomBackList, KeepsTheTenNewestViewsAndGoesBackByTheirSteps) {
    TviewerZoomBackList list;
    for (int level = 0; level < 11; ++level)
        list.Remember({level, 100.0 + level});
    EXPECT_EQ(list.Count(), TviewerZoomBackList::maxEntries);

    // Two steps back: the view before the second-newest change; both newer ones are gone.
    const std::optional<TviewerZoomBack> view = list.TakeBack(2);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->zoomIndex, 9);
    EXPECT_EQ(view->startDate, 109.0);
    EXPECT_EQ(list.Count(), 8);

    EXPECT_FALSE(list.TakeBack(0));
    EXPECT_EQ(list.Count(), 8);
    // More steps than views: nothing to return to, and nothing kept.
    EXPECT_FALSE(list.TakeBack(9));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(MainWindowZoom, AFrameZoomIsRememberedAndGoingBackRestoresTheView) {
    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window({});
    window.show();
    TviewerOpenDataSetArgs plan;
    plan.fileName = CopySamplePlan(planFolder);
    plan.silent = true;
    ASSERT_EQ(window.OpenDataSet(plan), TviewerLoadOutcome::loaded);

    Tviewer_Anzeige_generic& frame = window.viewTabs().resourceFrame();
    const int startLevel = frame.Chart()->currZoom;
    const TDateTime startLeft = frame.Chart()->XToDateTime(frame.Controller().horiz.position);
    const TDateTime zoomedStart = startLeft + 2;

    frame.procSetNewZoom(5, zoomedStart, true); // the calendar head's zoom to one day
    EXPECT_EQ(frame.Chart()->currZoom, 5);
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("ComboZoom"))->currentIndex(), 5);
    EXPECT_NEAR(frame.Chart()->XToDateTime(frame.Controller().horiz.position), zoomedStart,
                1.0 / 24);
    EXPECT_EQ(window.zoom().backList().Count(), 1);

    frame.procGobackZoom(1);
    EXPECT_EQ(frame.Chart()->currZoom, startLevel);
    EXPECT_NEAR(frame.Chart()->XToDateTime(frame.Controller().horiz.position), startLeft, 1);
    EXPECT_TRUE(window.zoom().backList().IsEmpty()); // going back remembers nothing
}
