/*
 * Checks that a page bitmap remembers its size and colour and makes its picture only when Image()
 * is called. Reset and Fill alone leave an unused page unmade, while a reset to another size drops
 * a picture already made.
 */
#include "views/chart/pageBitmap.h"
#include "views/paintStyle.h"

#include <gtest/gtest.h>

namespace {

// The image a page of `size` all in `color` has.
QImage Blank(QSize size, TColor color) {
    // QImage equality also compares the pixel format, so the expected image must have the page's
    // format.
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(color));
    return image;
}

TEST(PageBitmap, ASizedPageTakesNoMemoryUntilUsedAndThenShowsOnlyItsColour) {
    TviewerPageBitmap page;
    page.Reset({30, 20}, clYellow);
    EXPECT_EQ(page.size(), QSize(30, 20));
    EXPECT_FALSE(page.IsMade());
    page.Fill(clAqua); // as a chart being emptied does
    EXPECT_FALSE(page.IsMade());

    // Reading through a const reference must make the picture too, in the last colour filled.
    const TviewerPageBitmap& reader = page;
    EXPECT_EQ(reader.Image(), Blank({30, 20}, clAqua));
    EXPECT_TRUE(page.IsMade());
}

TEST(PageBitmap, AResetToTheSameSizeFillsThePageAndAnotherSizeGivesItsMemoryUp) {
    TviewerPageBitmap page;
    page.Reset({30, 20}, clYellow);
    page.Image().fill(Qt::red); // a drawing

    page.Reset({30, 20}, clAqua);
    EXPECT_TRUE(page.IsMade());
    EXPECT_EQ(page.Image(), Blank({30, 20}, clAqua));

    page.Image().fill(Qt::red);
    page.Reset({40, 20}, clLime);
    EXPECT_FALSE(page.IsMade());
    EXPECT_EQ(page.Image(), Blank({40, 20}, clLime));
}

} // namespace
