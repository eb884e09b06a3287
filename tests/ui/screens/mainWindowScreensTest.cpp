#include "ui/sampleMainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {
QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// Where the widget lies on the screens.
QRect OnScreens(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint()), widget.size());
}

// The main window of a new program folder, with the sample plan, on one of the screens.
struct WindowOnScreen {
    explicit WindowOnScreen(QScreen& screen) {
        window.setScreen(&screen);
        window.ShowOnScreen();
        loaded = OpenSamplePlan(window, planFolder) == TviewerLoadOutcome::loaded;
        QCoreApplication::processEvents();
        // Drawn at the window's size at once, not when the frame's resize timer fires.
        window.viewTabs().resourceFrame().ProcessResize(true);
    }

    TestProgramFolder program;
    TempFolder planFolder;
    ManualTimers timers; // the window's start step never runs: the test opens its plan itself
    Tviewer_main window{QStringList{}};
    bool loaded = false;
};
} // namespace

// On every screen the whole window lies inside the available area, and with it the parts at
// its edges: the quick filter at the top right, the information panel and the status line at
// the bottom.
TEST(MainWindowScreens, TheWindowOpensInsideTheScreenWithItsStatusLineShown) {
    struct Case {
        const char* screen;
        bool maximised;
    };
    for (const Case& c : {Case{"XGA", true}, Case{"laptop", true}, Case{"fullHD", false}}) {
        SCOPED_TRACE(c.screen);
        QScreen* screen = ScreenNamed(QString::fromLatin1(c.screen));
        ASSERT_NE(screen, nullptr);
        WindowOnScreen shown(*screen);
        Tviewer_main& window = shown.window;
        ASSERT_TRUE(shown.loaded);
        EXPECT_EQ(window.screen(), screen);
        EXPECT_EQ(window.isMaximized(), c.maximised);
        EXPECT_TRUE(screen->availableGeometry().contains(window.frameGeometry()));

        const auto* information = window.viewTabs().resourceFrame().findChild<QGroupBox*>(
            QStringLiteral("GroupInformation"));
        const auto* quickFilter = window.findChild<QLineEdit*>(QStringLiteral("EditQuickFilter"));
        ASSERT_TRUE(information && quickFilter);
        for (const QWidget* edge :
             {static_cast<const QWidget*>(window.statusBar()),
              static_cast<const QWidget*>(information), static_cast<const QWidget*>(quickFilter)}) {
            SCOPED_TRACE(edge->objectName().toStdString());
            EXPECT_TRUE(edge->isVisible());
            EXPECT_TRUE(screen->availableGeometry().contains(OnScreens(*edge)));
        }
        QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
        EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/mainWindow_") +
                                       QString::fromLatin1(c.screen) + QStringLiteral(".png")));
    }
}

// A screen's change that leaves the window beyond the area of its screen (the screen it stood
// on went, or the area shrank) brings it back into that area.
TEST(MainWindowScreens, AScreensChangeBringsAWindowBeyondItsScreenBackIntoIt) {
    QScreen* screen = ScreenNamed(QStringLiteral("fullHD"));
    ASSERT_NE(screen, nullptr);
    WindowOnScreen shown(*screen);
    Tviewer_main& window = shown.window;
    const QRect available = screen->availableGeometry();
    window.move(available.right() + 400, available.top() + 100); // where no screen is
    QCoreApplication::processEvents();
    ASSERT_FALSE(available.contains(window.frameGeometry()));

    Q_EMIT screen->availableGeometryChanged(available);
    QCoreApplication::processEvents();
    EXPECT_TRUE(available.contains(window.frameGeometry()));
}
