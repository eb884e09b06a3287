/*
 * Strips the main window down for the live viewer, brings its parts back, and feeds the viewer
 * with input. Hiding follows the flags in `parts`, while restoring shows all of them whatever was
 * hidden. Input arrives through an event filter on the whole application, narrowed to widgets of
 * this one window.
 */
#include "ui/external/liveViewerWindow.h"

#include "views/widgets/Anzeige_generic.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace {

void SetToolBarsVisible(QMainWindow& window, bool visible) {
    // Only the window's own tool bars are meant; one nested deeper, such as inside a tab page, is
    // left alone.
    for (QToolBar* bar : window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        bar->setVisible(visible);
}

void SetInfoAreasVisible(const QList<Tviewer_Anzeige_generic*>& frames, bool visible) {
    for (Tviewer_Anzeige_generic* frame : frames)
        frame->ShowInfoArea(visible);
}

// The title bar goes with the frameless flag; changing a flag hides a shown window.
void SetTitleBarVisible(QMainWindow& window, bool visible) {
    // Frameless and "title visible" are opposites, so equality with `!visible` means the state is
    // already right. Returning here spares the window a needless hide and show.
    if (bool(window.windowFlags() & Qt::FramelessWindowHint) == !visible)
        return;
    // Has to be read before the flag changes, since that hides the window; a window that was not
    // shown stays hidden.
    const bool shown = window.isVisible();
    window.setWindowFlag(Qt::FramelessWindowHint, !visible);
    if (shown)
        window.show();
}

} // namespace

void HideLiveViewerParts(QMainWindow& window, QTabWidget& tabs,
                         const QList<Tviewer_Anzeige_generic*>& infoFrames,
                         const TviewerLiveViewerParts& parts) {
    // A move over any part must reach the live viewer, buttons pressed or not.
    for (QWidget* widget : window.findChildren<QWidget*>())
        widget->setMouseTracking(true);
    if (parts.tabs)
        tabs.tabBar()->hide();
    if (parts.quickbar)
        SetToolBarsVisible(window, false);
    if (parts.infoAreas)
        SetInfoAreasVisible(infoFrames, false);
    if (parts.mainMenu)
        window.menuBar()->hide();
    if (parts.statusBar)
        window.statusBar()->hide();
    if (parts.windowTitle)
        SetTitleBarVisible(window, false);
}

void RestoreLiveViewerParts(QMainWindow& window, QTabWidget& tabs,
                            const QList<Tviewer_Anzeige_generic*>& infoFrames) {
    tabs.tabBar()->show();
    SetToolBarsVisible(window, true);
    SetInfoAreasVisible(infoFrames, true);
    window.menuBar()->show();
    window.statusBar()->show();
    SetTitleBarVisible(window, true);
}

TviewerLiveViewerInput::TviewerLiveViewerInput(QMainWindow& window, TviewerLiveViewer& viewer)
    : QObject(&window), window_(window), viewer_(viewer) {
    // A filter on the application sees events before the widgets do, so child widgets need no
    // filter of their own. Qt drops it when this object is destroyed along with the window.
    qApp->installEventFilter(this);
}

bool TviewerLiveViewerInput::eventFilter(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Dialogs and other top-level windows have a different `window()`, and objects that are not
    // widgets fail the cast; their events pass untouched.
    if (!widget || widget->window() != &window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        // Returning false lets the widget still handle the move. Qt offers an ignored event to the
        // parent widgets too, so one move can be reported more than once.
        viewer_.MouseMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return false;
    case QEvent::MouseButtonPress:
        viewer_.MousePressed();
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // True from the viewer swallows the key, so the widget does not see it.
        return viewer_.KeyPressed(key->key(), key->modifiers());
    }
    default:
        return false;
    }
}
