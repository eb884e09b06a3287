/*
 * Checks the conversion of colour values and brush styles to their Qt counterparts and the edges
 * of framed rectangles. The drawing tests paint into a small QImage and then read single pixels
 * back.
 */
#include "views/paintStyle.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(PaintStyle, ColourValuesAreBlueGreenRed) {
    // The lowest byte is red: 0x0080FF splits into blue 00, green 80 and red FF.
    EXPECT_EQ(ToQColor(0x0080FF), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 0x80));
    EXPECT_EQ(ToQColor(clBtnHighlight), ToQColor(ColorToRGB(clBtnHighlight)));
}

// Hatches keep their direction: a forward diagonal runs from top left to bottom right ("\"),
// a backward diagonal from bottom left to top right ("/").
TEST(PaintStyle, DiagonalHatchesKeepTheirDirection) {
    struct Case {
        TBrushStyle style;
        int nextRowShift; // where the hatch continues one row down
    };
    for (const Case& c : {Case{TBrushStyle::bsFDiagonal, +1}, Case{TBrushStyle::bsBDiagonal, -1}}) {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(image.rect(), QBrush(Qt::black, ToQtBrushStyle(c.style)));
        painter.end();
        int hatched = 0;
        // The margin of 8 pixels keeps the neighbour one row down and one column aside inside the
        // image.
        for (int y = 8; y < 24; ++y) {
            for (int x = 8; x < 24; ++x) {
                if (image.pixel(x, y) != QColor(Qt::black).rgb())
                    continue;
                ++hatched;
                EXPECT_EQ(image.pixel(x + c.nextRowShift, y + 1), QColor(Qt::black).rgb());
            }
        }
        // Without this a brush that paints nothing would pass, as the check above runs only for
        // black pixels.
        EXPECT_GT(hatched, 0);
    }
}

TEST(PaintStyle, FramedRectExcludesItsRightAndBottomEdge) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::red);
    // Covers pixels 2 to 5 in both directions: the black frame is still at 5, while 6 keeps the
    // white background.
    DrawFramedRect(painter, 2, 2, 6, 6);
    // Left and right are both 8, so the width is zero and not even the frame may appear.
    DrawFramedRect(painter, 8, 8, 8, 9); // empty: nothing
    painter.end();
    EXPECT_EQ(image.pixel(5, 5), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(6, 6), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(3, 3), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixel(8, 8), QColor(Qt::white).rgb());
}

} // namespace
