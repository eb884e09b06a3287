#pragma once
// One off-screen page of a chart (chart area, title column, calendar head, title head). A page
// has its size from the moment the chart sizes it, but takes its memory only when something
// draws into it or reads its pixels: a window holds many charts on tabs that are never shown,
// and each page of the chart area is megabytes. Until then the page is one colour, and the
// image it hands out first is filled with that colour, so no reader ever sees unfilled memory.

#include "foundation/colors.h"

#include <QImage>
#include <QSize>

class TviewerPageBitmap {
public:
    QSize size() const { return size_; }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }

    // The page becomes `size`, all in `color`. A page already made keeps its memory where the
    // size stays and is filled; at another size it gives its memory up until it is used again.
    void Reset(QSize size, TColor color);
    // The whole page in `color`, at its size.
    void Fill(TColor color) { Reset(size_, color); }

    // The page's pixels, made at its size in its colour when first asked for. The const form
    // makes them too: a page not yet made reads as its colour either way.
    QImage& Image();
    const QImage& Image() const;
    // Whether the page holds its pixels' memory.
    bool IsMade() const { return !image_.isNull(); }

private:
    QSize size_;
    TColor blank_ = 0;     // the colour of a page not yet made
    mutable QImage image_; // null until first used
};
