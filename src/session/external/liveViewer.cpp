/*
 * Keeps an unattended display current by reloading the data at an interval while parts of the
 * window are hidden, and ends that mode on the configured kind of user input. SetLiveViewer is the
 * switch that the timer and input handlers rely on: it sets the flag, the timer and the remembered
 * mouse position together. The timer is stopped during a load and armed again afterwards, so each
 * wait begins when the previous load has ended.
 */
#include "session/external/liveViewer.h"

#include "foundation/settings/config.h"

#include <cstdlib>

TviewerLiveViewerParts LiveViewerPartsToHide(const TConfig& config) {
    return {.tabs = config.liveviewerHideTabs,
            .quickbar = config.liveviewerHideQuickbar,
            .infoAreas = config.liveviewerHideInfoArea,
            .mainMenu = config.liveviewerHideMainmenu,
            .statusBar = config.liveviewerHideStatusbar,
            .windowTitle = config.liveviewerHideWindowTitle};
}

// Either axis alone is enough, and the limit itself does not count: from (100,100) to (103,97) is
// tolerated, to (104,100) stops. Without a previous position the answer is false, so the first
// event only sets the reference.
bool LiveViewerMoveStops(std::optional<QPoint> previous, QPoint now) {
    constexpr int threshold = 3;
    return previous && (std::abs(now.x() - previous->x()) > threshold ||
                        std::abs(now.y() - previous->y()) > threshold);
}

// F5 gives 0x70 + 4 = 0x74, with scCtrl added when Ctrl is held. Keys outside the three ranges
// give 0, whatever the modifiers; modifiers other than Shift, Ctrl and Alt are ignored.
TShortCut ShortCutOfKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Letters and digits have the same codes in both forms; function keys start at 0x70.
    TShortCut key = 0;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        key = static_cast<TShortCut>(qtKey);
    else if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        key = static_cast<TShortCut>(0x70 + (qtKey - Qt::Key_F1));
    else
        return 0;
    if (modifiers & Qt::ShiftModifier)
        key |= scShift;
    if (modifiers & Qt::ControlModifier)
        key |= scCtrl;
    if (modifiers & Qt::AltModifier)
        key |= scAlt;
    return key;
}

TviewerLiveViewer::TviewerLiveViewer(const TConfig& config, TviewerLiveViewerHost& host)
    : config_(config), host_(host), timer_(NewTimer()) {
    // The callback captures this, so the object must stay at its address as long as the timer can
    // fire.
    timer_->OnTimeout([this] { TimerLiveViewerTimer(); });
}

std::optional<int> TviewerLiveViewer::IntervalMilliseconds() const {
    if (config_.liveviewerRefreshInterval <= 0)
        return std::nullopt;
    // The setting is in minutes: 5 gives 300000. Zero or a negative value means no timed refresh,
    // though the mode itself still works.
    return config_.liveviewerRefreshInterval * 60000;
}

void TviewerLiveViewer::ArmTimer() {
    if (const std::optional<int> interval = IntervalMilliseconds())
        timer_->Start(*interval);
}

void TviewerLiveViewer::SetLiveViewer(bool on) {
    if (!host_.HasOperations())
        return;
    liveViewerActive = on;
    // Stopped and reset in both directions, so that switching on again begins a full interval and
    // a mouse position from before the switch cannot end the mode.
    timer_->Stop();
    lastPosition_.reset();
    if (!on) {
        host_.RestoreWindowParts();
        return;
    }
    ArmTimer();
    host_.HideWindowParts(LiveViewerPartsToHide(config_));
}

void TviewerLiveViewer::TimerLiveViewerTimer() {
    if (!liveViewerActive)
        return;
    // Keeps a load that outlasts the interval from being overtaken by the next tick.
    timer_->Stop();
    const TviewerImportType source = host_.LatestImportFormat();
    if (source == TviewerImportType::vitNavision ||
        source == TviewerImportType::vitNavisionJobOnly) {
        TviewerOpenDataSetArgs args;
        args.importType = source;
        args.forceCalendarEntry = config_.liveviewerRefreshCalendarEntry;
        args.movementOnly = true;
        host_.OpenDataSet(args);
    }
    // The load may have switched the mode off.
    if (liveViewerActive)
        ArmTimer();
}

void TviewerLiveViewer::MouseMoved(QPoint globalPos) {
    if (!liveViewerActive ||
        config_.liveviewerStopAction != TviewerLiveviewerStopAction::vlsByMouseMove)
        return;
    if (LiveViewerMoveStops(lastPosition_, globalPos))
        SetLiveViewer(false);
    else
        lastPosition_ = globalPos;
}

void TviewerLiveViewer::MousePressed() {
    if (liveViewerActive &&
        config_.liveviewerStopAction == TviewerLiveviewerStopAction::vlsByMouseClick)
        SetLiveViewer(false);
}

bool TviewerLiveViewer::KeyPressed(int qtKey, Qt::KeyboardModifiers modifiers) {
    switch (config_.liveviewerStopAction) {
    case TviewerLiveviewerStopAction::vlsByMouseMove:
        if (liveViewerActive)
            SetLiveViewer(false);
        return false;
    case TviewerLiveviewerStopAction::vlsByHotKey:
        // The test for 0 matters because a configured hotkey of 0 would otherwise match each key
        // that ShortCutOfKey cannot express. The active flag is not consulted, so Toggle is also
        // reached while the mode is off.
        if (!config_.configLiveViewer || ShortCutOfKey(qtKey, modifiers) == 0 ||
            ShortCutOfKey(qtKey, modifiers) != config_.liveviewerStopHotkey)
            return false;
        Toggle();
        return true;
    case TviewerLiveviewerStopAction::vlsByMouseClick:
        return false;
    }
    return false;
}
