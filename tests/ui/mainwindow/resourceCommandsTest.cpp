// The commands on resources in the main window on the sample plan: they act on the resource
// line under the last context menu, and their two windows (the allowed overlap and the capacity
// redistribution) hand the planner's entry back.
#include "data/data.h"
#include "data/resource/dataResource.h"
#include "support/modalWindow.h"
#include "ui/board/board.h"
#include "ui/dialogs/changeOverlap.h"
#include "ui/dialogs/redistributeValue.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/commands/mainResourceCommands.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/sampleMainWindow.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QActionGroup>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Points the context-menu state at the resource view's line of the resource, on the instant.
TviewerDataRessource* PopupOnLine(SampleMainWindow& sample, int lineIndex, TDateTime instant) {
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();
    // No real menu opens: line and instant are written straight into the frame's controller, then
    // the frame is named as the one under the menu. Commands run afterwards find their resource
    // through this state, so call this before running them. Callers check the returned pointer for
    // null.
    frame.Controller().popupLineIndex = lineIndex;
    frame.Controller().popupMouseDate = instant;
    sample.window.externalLinks().popupObjects().SetPopupFrame(&frame);
    return sample.window.externalLinks().popupObjects().PopupLineResource();
}

// The index of the first resource line whose resource has operations.
int LineWithOperations(SampleMainWindow& sample) {
    const TviewerChartRessource& chart = sample.window.viewTabs().resourceChart();
    for (int index = 0; index < chart.lines.Count(); ++index) {
        // Lines of another type give null here and are passed over, as are lines without a
        // resource. The index counts them all the same, since it is used as a position in the
        // chart's full line list.
        const auto* line = dynamic_cast<const TviewerChartLineRessource*>(chart.lines[index]);
        if (line && line->origRessource && !line->origRessource->AGs().isEmpty())
            return index;
    }
    // No line qualifies; callers have to check this or the resource they get from it.
    return -1;
}

// The folder is made first because saving a picture does not create it. A failed save marks the
// test as failed but lets it go on.
void SaveShot(QWidget& window, const char* name) {
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/") + name));
}

} // namespace

TEST(ResourceCommandsWindow, TheCapacityKindChangesTheResourceUnderTheMenu) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    TviewerDataRessource* resource = PopupOnLine(sample, LineWithOperations(sample), 0);
    ASSERT_TRUE(resource);
    // Starts from a different kind, so that the command has something to change.
    resource->capaType = TRessourceCapacityType::rctLimitedCapacity;

    EXPECT_EQ(sample.window.commandRunner().Run("MenuItemCapaTypeUnlimited"),
              TviewerCommandOutcome::done);

    EXPECT_EQ(resource->capaType, TRessourceCapacityType::rctUnlimitedCapacity);
    EXPECT_FALSE(sample.window.commandRunner().Enabled(
        *sample.window.commands().Find("ZeitlicheVerfgbarkeitsetzen1")))
        << "no day under the menu";
}

TEST(ResourceCommandsWindow, TheTitleMenuGroupsTheCommandsInSubmenus) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    TviewerDataRessource* resource = PopupOnLine(sample, LineWithOperations(sample), 0);
    ASSERT_TRUE(resource);
    resource->capaType = TRessourceCapacityType::rctLimitedCapacity;
    Tviewer_Anzeige_generic& frame = sample.window.viewTabs().resourceFrame();

    // The submenu and its actions belong to this menu, so it has to stay alive until the last
    // trigger. The capacity kind is set before building, which is why the first entry comes up
    // checked.
    std::unique_ptr<QMenu> menu =
        sample.window.board().BuildMenu(frame, TviewerFrameMouseHandler::TArea::title);

    auto* kinds = menu->findChild<QAction*>(QStringLiteral("MenuItemCapaType"));
    ASSERT_TRUE(kinds && kinds->menu());
    EXPECT_EQ(kinds->text(), "Art der Kapazität");
    QStringList ids;
    for (const QAction* action : kinds->menu()->actions())
        ids.append(action->objectName());
    EXPECT_EQ(ids, QStringList({"MenuItemCapaTypeLimited", "MenuItemCapaTypeUnlimited",
                                "MenuItemCapaTypeVolume", "MenuItemCapaTypeOriginal"}));
    EXPECT_TRUE(kinds->menu()->actions().first()->isChecked());
    // The three kinds are one choice; restoring the imported kind is a plain entry.
    for (const QAction* action : kinds->menu()->actions()) {
        const bool kind = action->objectName() != "MenuItemCapaTypeOriginal";
        // The left side is false for an action with no group as well as for one in a group that is
        // not exclusive; either suits the restoring entry.
        EXPECT_EQ(action->actionGroup() && action->actionGroup()->isExclusive(), kind)
            << action->objectName().toStdString();
    }
    SaveShot(*kinds->menu(), "resourceCapacityKindMenu.png");
    // Position 2 is the volume entry in the order checked above.
    QAction* volume = kinds->menu()->actions().at(2);
    volume->trigger();
    EXPECT_EQ(resource->capaType, TRessourceCapacityType::rctVolumeBased);
}

TEST(ResourceCommandsWindow, TheOverlapWindowShowsAndTakesWholeMinutes) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    TviewerDataRessource* resource = PopupOnLine(sample, LineWithOperations(sample), 0);
    ASSERT_TRUE(resource);
    // The resource stores the overlap as a fraction of a day, the window shows minutes: 90 / 1440
    // = 0.0625 is shown as 90, and the entered 100 comes back as about 0.0694.
    resource->ZulaessigeUeberlappung = 90.0 / 1440;
    int shown = -1;
    // Has to be set up before the command runs, because the modal window holds the command until
    // it is closed. The callback reads the old value before overwriting it, and shown stays -1 if
    // no window opens.
    const WhenModalOpens<Tviewer_changeOverlap> entry([&](Tviewer_changeOverlap& window) {
        shown = window.SpinOverlap->value();
        window.SpinOverlap->setValue(100);
        SaveShot(window, "changeOverlap.png");
        window.accept();
    });

    sample.window.commandRunner().Run("Zulssigeberlappungndern1");

    ASSERT_TRUE(entry.opened());
    EXPECT_EQ(shown, 90);
    EXPECT_NEAR(resource->ZulaessigeUeberlappung * 1440, 100, 1e-9);
}

TEST(ResourceCommandsWindow, WorkingTimeTakenOverFromAnotherResourceThroughTheWindow) {
    SampleMainWindow sample;
    ASSERT_TRUE(sample.loaded);
    const int line = LineWithOperations(sample);
    ASSERT_GE(line, 0);
    // The first call only serves to find a day on which the resource has work. The second points
    // at noon of that day on the same line, as this command needs a day under the menu.
    TviewerDataRessource* probe = PopupOnLine(sample, line, 0);
    ASSERT_TRUE(probe);
    const TDateTime day = DateOf(probe->AGs().first()->StartIst);
    TviewerDataRessource* resource = PopupOnLine(sample, line, day + 0.5);
    // The total is in days, so times 24 gives hours: a day with 8 hours before must have 9.5 after
    // the entry of 1.5.
    const double before = resource->CalcAnalysisTotalTime(day, day + 1) * 24;
    TviewerDataRessource* source = nullptr;
    Tviewer_redistributeValue* redistribution = nullptr;
    // A failed ASSERT in here leaves only the callback, not the test. The check of source after
    // the command catches a callback that never ran or stopped before a row was selected.
    const WhenModalOpens<Tviewer_redistributeValue> entry([&](Tviewer_redistributeValue& window) {
        redistribution = &window;
        ASSERT_GT(window.ListResources->topLevelItemCount(), 0);
        // The row has to be selected first: the current redistribution, its source resource and
        // the edited field belong to it.
        window.SelectRow(0);
        source = window.currRedir->sourceRes;
        window.EditDiff->setText(QStringLiteral("1,5"));
        // Takes the typed text, with its decimal comma, into the redistribution before OK hands it
        // back.
        ASSERT_TRUE(window.ApplyField());
        SaveShot(window, "redistributeValue.png");
        window.OKClick();
    });

    sample.window.commandRunner().Run("ZeitlicheVerfgbarkeitvonanderenRessourcenbernh1");

    ASSERT_TRUE(source);
    EXPECT_NEAR(resource->CalcAnalysisTotalTime(day, day + 1) * 24, before + 1.5, 1e-6);
    ASSERT_TRUE(redistribution);
    // Reads the window after it has closed, so this relies on the window object outliving the
    // command.
    EXPECT_EQ(redistribution->ListResources->topLevelItemCount(), 0)
        << "the window lets go of the rows";
}
