#pragma once
// The main window's side of the live viewer: its parts hidden and shown again, and the mouse and
// keys of the window and its view frames handed to the live viewer in screen coordinates.

#include "session/external/liveViewer.h"

#include <QList>
#include <QObject>

class QMainWindow;
class QTabWidget;
class Tviewer_Anzeige_generic;

// Hides the parts named; the tabs lose their bar but the active page stays. The tool bars stand
// for the tool-bar panel; `infoFrames` are the view frames whose information areas the live
// viewer hides (the resource, order and queue frames).
void HideLiveViewerParts(QMainWindow& window, QTabWidget& tabs,
                         const QList<Tviewer_Anzeige_generic*>& infoFrames,
                         const TviewerLiveViewerParts& parts);
// Every part shown again and the title bar back; the active page stays.
void RestoreLiveViewerParts(QMainWindow& window, QTabWidget& tabs,
                            const QList<Tviewer_Anzeige_generic*>& infoFrames);

// Hands the window's mouse moves, presses and keys to the live viewer while it is on; the hot
// key it takes goes no further.
class TviewerLiveViewerInput final : public QObject {
public:
    TviewerLiveViewerInput(QMainWindow& window, TviewerLiveViewer& viewer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& window_;
    TviewerLiveViewer& viewer_;
};
