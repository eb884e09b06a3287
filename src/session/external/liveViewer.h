#pragma once
// The live viewer: the main window as an unattended display on a shop-floor screen. It hides
// the window parts the settings name, re-reads the movement data from Dynamics NAV every few
// minutes and ends when someone moves the mouse, clicks or presses the hot key (by setting).
// The controller holds the rules; the window hides and restores its parts and loads the data.

#include "foundation/settings/configTypes.h"
#include "foundation/timers.h"
#include "session/loading/importType.h"

#include <QPoint>
#include <Qt>
#include <memory>
#include <optional>

class TConfig;

// The window parts the live viewer hides.
struct TviewerLiveViewerParts {
    bool tabs = false;      // the view tabs; the active page stays active
    bool quickbar = false;  // the tool-bar panel
    bool infoAreas = false; // the information areas of the resource, order and queue frames
    bool mainMenu = false;
    bool statusBar = false;
    bool windowTitle = false;
};

// The parts the settings ask to hide.
TviewerLiveViewerParts LiveViewerPartsToHide(const TConfig& config);

class TviewerLiveViewerHost {
public:
    virtual ~TviewerLiveViewerHost() = default;
    virtual bool HasOperations() const = 0;
    virtual void HideWindowParts(const TviewerLiveViewerParts& parts) = 0;
    // Every part back as the enabled modules show it, the active page kept.
    virtual void RestoreWindowParts() = 0;
    virtual TviewerImportType LatestImportFormat() const = 0;
    virtual void OpenDataSet(const TviewerOpenDataSetArgs& args) = 0;
};

// A mouse move stops the live viewer when a previous position is known and the pointer moved
// more than 3 pixels along either axis; both in screen coordinates.
bool LiveViewerMoveStops(std::optional<QPoint> previous, QPoint now);

// The settings' form of a key with its Ctrl, Shift and Alt state; 0 for a key it has no code for.
TShortCut ShortCutOfKey(int qtKey, Qt::KeyboardModifiers modifiers);

class TviewerLiveViewer {
public:
    TviewerLiveViewer(const TConfig& config, TviewerLiveViewerHost& host);

    // `SetLiveViewer`: nothing while no operation is loaded.
    void SetLiveViewer(bool on);
    bool active() const { return liveViewerActive; }
    // The `MenuItemUseLiveViewer` command.
    void Toggle() { SetLiveViewer(!liveViewerActive); }
    // `TimerLiveViewerTimer`: NAV data are read again (movement only), other sources are not;
    // the timer is armed again either way.
    void TimerLiveViewerTimer();

    // The mouse moving or pressed over the window or any view frame, in screen coordinates.
    void MouseMoved(QPoint globalPos);
    void MousePressed();
    // A key that reached the window's shortcut handler; true when the live viewer took it (the
    // hot key).
    bool KeyPressed(int qtKey, Qt::KeyboardModifiers modifiers);

private:
    // The refresh interval; none when the setting is 0 or less, which would reload back to
    // back.
    std::optional<int> IntervalMilliseconds() const;
    void ArmTimer();

    const TConfig& config_;
    TviewerLiveViewerHost& host_;
    std::unique_ptr<TviewerTimer> timer_; // runs only while on
    std::optional<QPoint> lastPosition_;  // of the mouse, at its last move
    bool liveViewerActive = false;
};
