// The resource change in the main window on the sample plan: the operation's menu in the
// resource view offers the commands and the permission submenu, and the allocation lists' move
// goes through the window's change.
#include "ui/resourceChange/mainResourceChange.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "session/mainObjects.h"
#include "session/resourceChange/resourceChangeCommands.h"
#include "support/manualTimers.h"
#include "support/sessionFixture.h"
#include "ui/board/board.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menuItems.h"
#include "ui/sampleMainWindow.h"
#include "views/chart/chart.h"
#include "views/chart/chartAG.h"
#include "views/chart/chartLine.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// The main window on the sample plan; only the test fires its timers, so no start step runs.
struct ResourceChangeSample {
    // The order of these members matters: they are destroyed in reverse, so the window goes first,
    // while its timers, program folder and plan folder still exist.
    ManualTimers timers;
    TestProgramFolder program;
    TempFolder planFolder;
    Tviewer_main window{{}};

    // ASSERT cannot be used in a constructor, because it returns from the function, so a failed
    // load is only recorded. The tests then stop at their assertion on PointAtFirstBar.
    ResourceChangeSample() {
        window.show();
        EXPECT_EQ(OpenSamplePlan(window, planFolder), TviewerLoadOutcome::loaded);
    }

    // Points the resource frame's context menu at the first bar of an operation.
    TviewerDataAG* PointAtFirstBar() {
        Tviewer_Anzeige_generic& frame = window.viewTabs().resourceFrame();
        TviewerViewController& c = frame.Controller();
        for (int i = 0; i < frame.Chart()->lines.Count(); ++i) {
            const TviewerChartLine& line = *frame.Chart()->lines[i];
            // Only the first bar of a line is considered, and it must also be the first one shown.
            // Index 0 then means the same bar whether the bars of the line or the shown ones are
            // counted. Lines that fail this, or whose first bar has no operation, are passed over.
            if (line.AGs.Count() > 0 && line.ShownAG(0) == line.AGs[0] && line.AGs[0]->origAG) {
                c.popupLineIndex = i;
                c.popupAGindex = 0;
                return line.AGs[0]->origAG;
            }
        }
        // Without a fitting line the controller's indexes stay as they were, so callers have to
        // check for null.
        return nullptr;
    }
};

TEST(MainResourceChange, TheOperationsMenuOffersTheChangeWithThePermissionSubmenu) {
    ResourceChangeSample sample;
    TviewerDataAG* operation = sample.PointAtFirstBar();
    ASSERT_TRUE(operation);
    // The permission is set to a known value before the menu is built, so that the entry expected
    // to be ticked does not depend on the sample plan.
    operation->allowChangeResource = TviewerChangeResource::vcrAlways;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    std::unique_ptr<QMenu> menu =
        sample.window.board().BuildMenu(frame, TviewerFrameMouseHandler::TArea::chart);
    EXPECT_TRUE(MenuItem(*menu, showAllAltResourcesId));
    EXPECT_FALSE(MenuItem(*menu, showFormcombinationsId)->isEnabled()) << "no form combination";
    // The submenu is found by its place as the last entry; menu() gives null for an entry without
    // a submenu, which the check for a reader below makes use of.
    QMenu* permissions = menu->actions().last()->menu();
    ASSERT_TRUE(permissions);
    EXPECT_EQ(menu->actions().last()->text(), "Verschieben des AG auf andere Ressourcen zulassen");
    ASSERT_EQ(permissions->actions().size(), 5);
    EXPECT_TRUE(MenuItem(*permissions, "MenuItemResourceChangeAlways")->isChecked());

    // Triggering the entry writes the permission to the operation at once, with no further step to
    // confirm it.
    MenuItem(*permissions, "MenuItemResourceChangeNever")->trigger();
    EXPECT_EQ(operation->allowChangeResource, TviewerChangeResource::vcrNever);

    // The rights count when the menu is built, hence the new menu. For a reader the last entry is
    // then an ordinary one.
    operation->userRights = TviewerUserRights::vurRead;
    menu = sample.window.board().BuildMenu(frame, TviewerFrameMouseHandler::TArea::chart);
    EXPECT_FALSE(MenuItem(*menu, showAllAltResourcesId));
    EXPECT_FALSE(menu->actions().last()->menu()) << "no permissions for a reader";
}

TEST(MainResourceChange, TheAllocationListsMoveOperationsThroughTheWindow) {
    ResourceChangeSample sample;
    TviewerDataAG* operation = sample.PointAtFirstBar();
    ASSERT_TRUE(operation);
    TviewerDataRessource* from = operation->MainResource();
    TviewerDataRessource* to = nullptr;
    // Looks for a target the operation does not use yet, neither as its main resource nor among
    // its machines. The loop does not stop at a hit, so the last fitting resource is taken.
    for (TviewerDataRessource* resource : *sample.window.objects().data().Ressourcen)
        if (resource != from && !operation->RessourceMaschine().contains(resource))
            to = resource;
    ASSERT_TRUE(from && to);
    // Set before the move so that the outcome does not hang on the permission the sample plan
    // gives this operation.
    operation->allowChangeResource = TviewerChangeResource::vcrAlways;
    // The window hands out a callable, which is called here with source, target and the operations
    // to move, as the allocation lists would.
    sample.window.resourceChange().procAGListChangeRes()(*from, *to, {operation});
    // Both directions of the link are checked: the operation names the new resource, and the
    // resource lists the operation.
    EXPECT_EQ(operation->MainResource(), to);
    EXPECT_TRUE(to->AGs().contains(operation));
}

} // namespace
