// The commands on one operation in the main window on the sample plan: the resource view's menu
// of a bar offers them to a user who may change the operation, and fixing the operation from
// the menu recolours its bar while the view highlights fixings; the priority chart's line menu
// fixes every main operation of the line.
#include "data/operation/dataOperation.h"
#include "foundation/settings/config.h"
#include "session/mainObjects.h"
#include "ui/board/board.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menuItems.h"
#include "ui/sampleMainWindow.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "views/allocation/chartPrio.h"
#include "views/chart/chart.h"
#include "views/chart/chartAG.h"
#include "views/chart/chartLine.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// The sample plan's window shown at a fixed size, its layout done.
struct ShownSample : SampleMainWindow {
    // Showing a window only queues its layout and paint events, so they are processed here; a test
    // may then read charts and grab pictures straight after construction. Whether the plan loaded
    // is not checked here, so a test asserts loaded before it touches a chart.
    ShownSample() {
        window.resize(1200, 800);
        window.show();
        QCoreApplication::processEvents();
    }
};

// The first bar of the chart that shows an operation; the frame's context menu is opened on it.
TviewerChartAG* OpenMenuOnFirstBar(Tviewer_Anzeige_generic& frame) {
    // Lines are searched from the top and the bars of a line by index; bars without an operation
    // are passed over, since the menu under test is that of an operation.
    TviewerChart& chart = *frame.Chart();
    for (int i = 0; i < chart.lines.Count(); ++i)
        for (int j = 0; j < chart.lines[i]->AGs.Count(); ++j)
            if (TviewerChartAG* bar = chart.lines[i]->AGs[j]; bar->origAG) {
                // No menu appears here. Storing line and bar index in the controller does the work
                // of the right click, and the BuildMenu calls that follow receive only the frame
                // and the area. The indexes must therefore be set before the menu is built.
                frame.Controller().popupLineIndex = i;
                frame.Controller().popupAGindex = j;
                return bar;
            }
    // When no bar shows an operation the controller keeps its former indexes, so callers assert
    // the result before building a menu.
    return nullptr;
}

} // namespace

TEST(OperationMenus, FixingFromTheBarMenuRecoloursTheBarInTheFixingHighlight) {
    ShownSample sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    TviewerChartAG* bar = OpenMenuOnFirstBar(frame);
    ASSERT_TRUE(bar);
    TviewerDataAG& operation = *bar->origAG;
    // The menu entry toggles, so the operation has to start unfixed: the first trigger below fixes
    // it, the second releases it.
    ASSERT_FALSE(operation.Fixiert);
    // The highlight is switched on before anything is fixed, because the red and green expected
    // below belong to this colour mode; the assertion on the mode stops the test if the command
    // did not take effect.
    sample.window.commandRunner().Run(QStringLiteral("MenuItemHighlightWPfixed"));
    ASSERT_EQ(frame.Chart()->colorMode, 5);

    std::unique_ptr<QMenu> menu =
        sample.window.board().BuildMenu(frame, TviewerFrameMouseHandler::TArea::chart);
    QAction* fix = MenuItem(*menu, QStringLiteral("MenuItemResFixAG"));
    ASSERT_TRUE(fix);
    EXPECT_TRUE(fix->isEnabled());
    EXPECT_FALSE(fix->isChecked());
    // MenuItem gives null for an entry the menu lacks, so the bare pointer checks tell whether an
    // entry is offered; enabled and checked are asked separately.
    EXPECT_TRUE(MenuItem(*menu, QStringLiteral("MenuItemResSplitAG")));
    EXPECT_FALSE(MenuItem(*menu, QStringLiteral("MenuItemOrderFixAG"))) << "the order view's entry";
    fix->trigger();

    EXPECT_TRUE(operation.Fixiert);
    const TConfig& config = sample.window.objects().config();
    // The pointer taken before the trigger is read again: fixing has to recolour the existing bar
    // in place and not replace it with a new one.
    EXPECT_EQ(bar->useColor, config.HighlightRedColor);
    // The check mark is read from a newly built menu, so it comes from the operation's state and
    // not from the click on the old action. The assignment destroys the old menu, and fix is not
    // used after it.
    menu = sample.window.board().BuildMenu(frame, TviewerFrameMouseHandler::TArea::chart);
    EXPECT_TRUE(MenuItem(*menu, QStringLiteral("MenuItemResFixAG"))->isChecked());
    // Saving a picture does not create missing folders, so the path is made first.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(frame.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/operationFixed.png")));

    // The second trigger takes the fixing back; with the highlight still on, green is the colour
    // of an operation that is not fixed.
    MenuItem(*menu, QStringLiteral("MenuItemResFixAG"))->trigger();
    EXPECT_FALSE(operation.Fixiert);
    EXPECT_EQ(bar->useColor, config.HighlightGreenColor);

    // A user who may only read the operation is offered none of the commands.
    operation.userRights = TviewerUserRights::vurRead;
    // The rights are looked at when a menu is built, so it is built again after the change. The
    // entries are then missing altogether, not just disabled.
    menu = sample.window.board().BuildMenu(frame, TviewerFrameMouseHandler::TArea::chart);
    EXPECT_FALSE(MenuItem(*menu, QStringLiteral("MenuItemResFixAG")));
    EXPECT_FALSE(MenuItem(*menu, QStringLiteral("MenuItemResSplitAG")));
}

TEST(OperationMenus, ThePriorityLineMenuFixesEveryMainOperationOfTheLine) {
    ShownSample sample;
    ASSERT_TRUE(sample.loaded);
    TviewerAllocationTab& allocation = sample.window.viewTabs().chartTabs().allocationTab();
    sample.window.viewTabs().ShowPage(&allocation);
    // Goes through the resources until one gives the priority chart a line. The line count is
    // tested before each step, so a chart that is already filled keeps its resource, and the loop
    // ends at the first resource that fills it.
    for (int i = 0; i < allocation.chooseRes().count() && allocation.prioChart().lines.Count() == 0;
         ++i) {
        allocation.chooseRes().setCurrentIndex(i);
        // Called directly because Qt signals no index change when i is already the current index,
        // as it may be for the first resource.
        allocation.ComboChooseResChange();
    }
    ASSERT_GT(allocation.prioChart().lines.Count(), 0);
    Tviewer_Anzeige_generic& frame = allocation.prioFrame();
    // A title menu concerns a whole line, so only the line index is set and no bar is chosen.
    frame.Controller().popupLineIndex = 0;
    // The list is held by value and taken before the trigger, so the check afterwards covers the
    // operations that were on the line at that moment, even if the chart is refilled. The cast is
    // unchecked and relies on the priority chart holding lines of this type.
    const QList<TviewerDataAG*> line =
        static_cast<TviewerChartLinePrio*>(allocation.prioChart().lines[0])->mainAGList;
    // With an empty list the loop at the end would check nothing and the test would pass without
    // proof.
    ASSERT_FALSE(line.isEmpty());

    std::unique_ptr<QMenu> menu =
        sample.window.board().BuildMenu(frame, TviewerFrameMouseHandler::TArea::title);
    QAction* fix = MenuItem(*menu, QStringLiteral("MenuItemPrioMainAGfix"));
    ASSERT_TRUE(fix);
    fix->trigger();

    for (const TviewerDataAG* operation : line)
        EXPECT_TRUE(operation->Fixiert);
    // The other views' title menus have no such entry.
    Tviewer_Anzeige_generic& orders = sample.window.viewTabs().orderFrame();
    orders.Controller().popupLineIndex = 0;
    menu = sample.window.board().BuildMenu(orders, TviewerFrameMouseHandler::TArea::title);
    EXPECT_FALSE(MenuItem(*menu, QStringLiteral("MenuItemPrioMainAGfix")));
}

TEST(OperationMenus, SplittingAndUnitingFromTheBarMenuDivideAndMergeTheBars) {
    ShownSample sample;
    ASSERT_TRUE(sample.loaded);
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    TviewerChartAG* bar = OpenMenuOnFirstBar(frame);
    ASSERT_TRUE(bar);
    TviewerDataAG& operation = *bar->origAG;
    // The line is bound by reference and read after splitting and after uniting, so both commands
    // have to change the bars within this line object.
    const TviewerChartLine& line = *frame.Chart()->lines[frame.Controller().popupLineIndex];
    // Looks up the bars whose operation has the split one as its upper operation. Captured by
    // reference, it reads the line anew at each call. It returns positions, not pointers, because
    // a position can go straight into popupAGindex. Bars without an operation are skipped before
    // upperAG is asked.
    const auto partBars = [&line, &operation] {
        QList<int> indexes;
        for (int j = 0; j < line.AGs.Count(); ++j)
            if (line.AGs[j]->origAG && line.AGs[j]->origAG->upperAG() == &operation)
                indexes << j;
        return indexes;
    };

    std::unique_ptr<QMenu> menu =
        sample.window.board().BuildMenu(frame, TviewerFrameMouseHandler::TArea::chart);
    // An operation that is not split still gets the unite entry, but disabled; a missing entry
    // would crash here, not fail.
    EXPECT_FALSE(MenuItem(*menu, QStringLiteral("MenuItemResUniteAG"))->isEnabled());
    MenuItem(*menu, QStringLiteral("MenuItemResSplitAG"))->trigger();

    ASSERT_TRUE(operation.SubAGlist());
    EXPECT_EQ(operation.SubAGlist()->Count(), 2);
    const QList<int> parts = partBars();
    ASSERT_EQ(parts.size(), 2) << "the line shows the parts in place of the operation";
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(frame.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/operationSplit.png")));

    // Uniting is started from a part: the menu is pointed at the second part's bar, as the
    // operation has no bar of its own while it is split.
    frame.Controller().popupAGindex = parts[1];
    menu = sample.window.board().BuildMenu(frame, TviewerFrameMouseHandler::TArea::chart);
    MenuItem(*menu, QStringLiteral("MenuItemResUniteAG"))->trigger();

    // Uniting empties the list of parts but leaves the list itself in place, so it may still be
    // dereferenced here.
    EXPECT_TRUE(operation.SubAGlist()->IsEmpty());
    EXPECT_TRUE(partBars().isEmpty());
    // Exactly one bar must show the operation again: none would mean it vanished from the line,
    // two that a leftover bar remained.
    EXPECT_EQ(std::count_if(
                  line.AGs.begin(), line.AGs.end(),
                  [&operation](const TviewerChartAG* bar) { return bar->origAG == &operation; }),
              1);
}
