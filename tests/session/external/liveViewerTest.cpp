// The live viewer: switching on and off, the window parts it hides, the refresh of NAV data
// and the rules that stop it.
#include "session/external/liveViewer.h"

#include "foundation/settings/config.h"
#include "support/manualTimers.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Stands in for the main window and records what the viewer asks of it. The counters are needed
// beside the hidden parts, because a call with all parts false would otherwise look like no call.
// The source starts as NAV, the format for which the tests expect a refresh to load data.
class FakeLiveViewerHost final : public TviewerLiveViewerHost {
public:
    bool HasOperations() const override { return hasOperations; }
    void HideWindowParts(const TviewerLiveViewerParts& parts) override {
        hidden = parts;
        ++hides;
    }
    void RestoreWindowParts() override { ++restores; }
    TviewerImportType LatestImportFormat() const override { return source; }
    void OpenDataSet(const TviewerOpenDataSetArgs& args) override { loads.push_back(args); }

    bool hasOperations = true;
    TviewerImportType source = TviewerImportType::vitNavision;
    TviewerLiveViewerParts hidden;
    int hides = 0;
    int restores = 0;
    std::vector<TviewerOpenDataSetArgs> loads;
};

// The tests change the settings after the viewer is built and expect it to follow, so the viewer
// works on this very config and not on a copy. Config and host must be declared before the viewer,
// which is initialised with them.
class LiveViewer : public ::testing::Test {
protected:
    LiveViewer() {
        config.configLiveViewer = true;
        config.liveviewerRefreshInterval = 2;
        config.liveviewerRefreshCalendarEntry = true;
    }

    ManualTimers timers;
    TConfig config;
    FakeLiveViewerHost host;
    TviewerLiveViewer viewer{config, host};
};

} // namespace

// Without operations the switch is ignored completely: no state change, no hidden parts and no
// timer.
TEST_F(LiveViewer, NothingHappensWithoutOperations) {
    host.hasOperations = false;
    viewer.SetLiveViewer(true);
    EXPECT_FALSE(viewer.active());
    EXPECT_EQ(host.hides, 0);
    EXPECT_TRUE(timers.Armed().empty());
}

TEST_F(LiveViewer, HidesThePartsTheSettingsNameAndRestoresThemAll) {
    config.liveviewerHideTabs = true;
    config.liveviewerHideQuickbar = false;
    config.liveviewerHideStatusbar = true;
    config.liveviewerHideWindowTitle = true;
    viewer.SetLiveViewer(true);
    ASSERT_TRUE(viewer.active());
    EXPECT_TRUE(host.hidden.tabs);
    EXPECT_FALSE(host.hidden.quickbar);
    EXPECT_TRUE(host.hidden.statusBar);
    EXPECT_TRUE(host.hidden.windowTitle);
    ASSERT_EQ(timers.Armed().size(), 1u);
    // The setting counts minutes and the timer milliseconds: 2 becomes 120000.
    EXPECT_EQ(timers.Armed()[0]->interval, 2 * 60000);

    viewer.Toggle();
    EXPECT_FALSE(viewer.active());
    // Restoring takes no list of parts, so the host itself has to know what it hid.
    EXPECT_EQ(host.restores, 1);
    EXPECT_TRUE(timers.Armed().empty());
}

TEST_F(LiveViewer, RefreshReadsNavMovementDataOnlyAndRearms) {
    viewer.SetLiveViewer(true);
    // The timer runs once per arming. Each firing must arm it again, even when nothing is loaded,
    // or the refresh would end after the first round.
    ASSERT_EQ(timers.FireArmed(), 1);
    ASSERT_EQ(host.loads.size(), 1u);
    const TviewerOpenDataSetArgs& load = host.loads[0];
    EXPECT_EQ(load.importType, TviewerImportType::vitNavision);
    EXPECT_TRUE(load.fileName.isEmpty());
    EXPECT_EQ(load.mode, 0);
    // Only movement data is read, and the calendar entry is forced because the fixture switches
    // liveviewerRefreshCalendarEntry on.
    EXPECT_TRUE(load.movementOnly);
    EXPECT_TRUE(load.forceCalendarEntry);
    EXPECT_FALSE(load.silent);
    EXPECT_TRUE(load.buildViews);
    EXPECT_EQ(timers.Armed().size(), 1u);

    // A plan from files is not read again; the timer only re-arms.
    host.source = TviewerImportType::vitStandard30;
    ASSERT_EQ(timers.FireArmed(), 1);
    EXPECT_EQ(host.loads.size(), 1u);
    EXPECT_EQ(timers.Armed().size(), 1u);
}

// A Qt timer of interval 0 would fire without pause: back-to-back reloads of NAV.
TEST_F(LiveViewer, IntervalOfZeroOrLessNeverRefreshes) {
    for (int interval : {0, -5}) {
        config.liveviewerRefreshInterval = interval;
        viewer.SetLiveViewer(true);
        // The viewer still becomes active and only the refresh is left out.
        EXPECT_TRUE(viewer.active());
        EXPECT_TRUE(timers.Armed().empty()) << interval;
        // Switching off lets the next round start afresh with its own interval.
        viewer.SetLiveViewer(false);
    }
}

// The limit holds for each axis by itself: from 500,500 to 503,497 is three pixels both ways and
// does not stop, although the direct distance is about 4.2. Four pixels on one axis are enough.
// Without a previous position there is nothing to compare, so the first move never stops.
TEST(LiveViewerRules, MoveStopsOnlyBeyondThreePixelsFromAKnownPosition) {
    const struct {
        std::optional<QPoint> previous;
        QPoint now;
        bool stops;
    } cases[] = {
        {std::nullopt, {500, 500}, false},
        {QPoint(500, 500), {503, 497}, false},
        {QPoint(500, 500), {504, 500}, true},
        {QPoint(500, 500), {500, 496}, true},
        // A pointer on the screen's edge is a known position.
        {QPoint(0, 0), {0, 10}, true},
    };
    for (const auto& row : cases)
        EXPECT_EQ(LiveViewerMoveStops(row.previous, row.now), row.stops)
            << row.now.x() << "," << row.now.y();
}

TEST_F(LiveViewer, EachStopModeListensToItsOwnInput) {
    // By mouse move: the first move only remembers; a key stops too.
    config.liveviewerStopAction = TviewerLiveviewerStopAction::vlsByMouseMove;
    viewer.SetLiveViewer(true);
    viewer.MouseMoved({100, 100});
    // A click is not a stop input in this mode, so the viewer must survive it.
    viewer.MousePressed();
    EXPECT_TRUE(viewer.active());
    viewer.MouseMoved({110, 100});
    EXPECT_FALSE(viewer.active());
    viewer.SetLiveViewer(true);
    // The key ends the viewer, yet the result is false: the return value tells whether the key was
    // taken as the hot key, not whether the viewer stopped.
    EXPECT_FALSE(viewer.KeyPressed(Qt::Key_X, Qt::NoModifier));
    EXPECT_FALSE(viewer.active());

    // By click: moves and keys do nothing.
    config.liveviewerStopAction = TviewerLiveviewerStopAction::vlsByMouseClick;
    viewer.SetLiveViewer(true);
    viewer.MouseMoved({100, 100});
    // A jump of 200 pixels would stop the viewer in the mouse move mode.
    viewer.MouseMoved({300, 300});
    viewer.KeyPressed(Qt::Key_X, Qt::NoModifier);
    EXPECT_TRUE(viewer.active());
    viewer.MousePressed();
    EXPECT_FALSE(viewer.active());

    // By hot key: exactly Ctrl+L toggles, and only while the feature is configured.
    config.liveviewerStopAction = TviewerLiveviewerStopAction::vlsByHotKey;
    config.liveviewerStopHotkey = ShortCut('L', scCtrl);
    viewer.SetLiveViewer(true);
    // An extra Shift spoils the match, as the modifiers must be equal and not merely contain Ctrl.
    EXPECT_FALSE(viewer.KeyPressed(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_TRUE(viewer.active());
    EXPECT_TRUE(viewer.KeyPressed(Qt::Key_L, Qt::ControlModifier));
    EXPECT_FALSE(viewer.active());
    // The hot key also works while the viewer is off, so the same key switches it on again.
    EXPECT_TRUE(viewer.KeyPressed(Qt::Key_L, Qt::ControlModifier));
    EXPECT_TRUE(viewer.active());
    config.configLiveViewer = false;
    // With the feature switched off in the settings the key is no longer taken, and a viewer that
    // is already running stays on.
    EXPECT_FALSE(viewer.KeyPressed(Qt::Key_L, Qt::ControlModifier));
    EXPECT_TRUE(viewer.active());
}
