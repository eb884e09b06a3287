/*
 * Holds a page as size and colour until Image() makes its pixels, which Reset refills or, at a new
 * size, drops.
 */
#include "views/chart/pageBitmap.h"

#include "views/paintStyle.h"

#include <utility>

void TviewerPageBitmap::Reset(QSize size, TColor color) {
    blank_ = color;
    if (size != size_) {
        size_ = size;
        image_ = QImage();
    } else if (IsMade()) {
        image_.fill(ToQColor(color));
    }
}

QImage& TviewerPageBitmap::Image() {
    // The cast is valid because image_ is mutable and so not a const object.
    return const_cast<QImage&>(std::as_const(*this).Image());
}

const QImage& TviewerPageBitmap::Image() const {
    if (!IsMade()) {
        image_ = QImage(size_, QImage::Format_RGB32);
        image_.fill(ToQColor(blank_));
    }
    return image_;
}
