/*
 * Checks where PlaceMainWindow puts the main window. Without a frame it centres the design size
 * plus decoration, or takes the whole available area as maximised when that does not fit. With a
 * frame it brings that frame back into the area. Both tests are tables of cases and need no real
 * window or screen.
 */
#include "ui/mainwindow/windowPlacement.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace {
// With the decoration the frame is 8 + 1200 + 8 = 1216 wide and 40 + 800 + 8 = 848 high.
const QSize designed(1200, 800);
const QMargins decoration(8, 40, 8, 8);

std::string RectText(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}
} // namespace

TEST(WindowPlacement, TheFirstWindowFitsTheScreensAvailableArea) {
    struct Case {
        const char* screen;
        QRect available;
        TviewerWindowPlacement expected;
    };
    // On 1440x873 at y 27, 25 lines are spare: 13 go above and 12 below, hence y = 40. One side
    // too short is enough for the whole area: 1280 holds 1216, but 800 is less than 848.
    for (const Case& c : {
             // Room for the window with its title bar: its design size, centred.
             Case{"1920x1080", QRect(0, 0, 1920, 1080), {QRect(352, 116, 1216, 848), false}},
             Case{"1440x900 below a panel", QRect(0, 27, 1440, 873), {QRect(112, 40, 1216, 848)}},
             // Too narrow, or too low for the title bar above 800 lines: the whole area.
             Case{"1024x768", QRect(0, 0, 1024, 768), {QRect(0, 0, 1024, 768), true}},
             Case{"1366x768", QRect(0, 0, 1366, 768), {QRect(0, 0, 1366, 768), true}},
             Case{"1280x800", QRect(0, 0, 1280, 800), {QRect(0, 0, 1280, 800), true}},
             Case{"a second screen of 1366x768 right of the first",
                  QRect(1920, 0, 1366, 740),
                  {QRect(1920, 0, 1366, 740), true}},
         }) {
        SCOPED_TRACE(c.screen);
        const TviewerWindowPlacement placement = PlaceMainWindow(c.available, designed, decoration);
        EXPECT_EQ(placement.maximised, c.expected.maximised);
        EXPECT_EQ(placement.frame, c.expected.frame) << RectText(placement.frame);
        EXPECT_TRUE(c.available.contains(placement.frame)) << RectText(placement.frame);
    }
}

TEST(WindowPlacement, APlaceBeyondTheAvailableAreaComesBackIntoIt) {
    const QRect laptop(0, 0, 1366, 768);
    struct Case {
        const char* place;
        QRect frame;
        QRect expected;
    };
    // A frame passed in already includes the decoration, so 1000x700 is not enlarged. The position
    // follows from the limited size: x = 1366 - 1216 = 150, y = 768 - 600 = 168. Even a frame cut
    // to the full screen is not reported as maximised.
    for (const Case& c : {
             Case{"inside: stays", QRect(40, 30, 1000, 700), QRect(40, 30, 1000, 700)},
             Case{"on a second screen that is gone", QRect(2100, 100, 1216, 848),
                  QRect(150, 0, 1216, 768)},
             Case{"above and left of the screen", QRect(-500, -300, 800, 600),
                  QRect(0, 0, 800, 600)},
             Case{"below the screen's edge", QRect(100, 700, 800, 600), QRect(100, 168, 800, 600)},
             Case{"larger than the screen", QRect(-20, -20, 2000, 1200), QRect(0, 0, 1366, 768)},
         }) {
        SCOPED_TRACE(c.place);
        const TviewerWindowPlacement placement =
            PlaceMainWindow(laptop, designed, decoration, c.frame);
        EXPECT_FALSE(placement.maximised);
        EXPECT_EQ(placement.frame, c.expected) << RectText(placement.frame);
    }
}
