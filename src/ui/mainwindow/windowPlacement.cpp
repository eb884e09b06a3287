/*
 * Computes the main window's outer rectangle from plain geometry, without touching a window. A
 * given place is only fitted into the area and is never maximised.
 */
#include "ui/mainwindow/windowPlacement.h"

#include <algorithm>

namespace {
// The place shrunk to the area where it is larger, then moved in along each axis.
QRect MovedInside(const QRect& place, const QRect& available) {
    QRect inside(place.topLeft(), place.size().boundedTo(available.size()));
    // QRect's right() is left + width - 1, hence the + 1: in an area from 0 to 999 a window 300
    // wide gets at most left 700. Shrinking first keeps this upper bound from falling below the
    // lower one, which std::clamp requires.
    inside.moveLeft(
        std::clamp(inside.left(), available.left(), available.right() - inside.width() + 1));
    inside.moveTop(
        std::clamp(inside.top(), available.top(), available.bottom() - inside.height() + 1));
    return inside;
}
} // namespace

TviewerWindowPlacement PlaceMainWindow(const QRect& available, const QSize& contents,
                                       const QMargins& decoration,
                                       const std::optional<QRect>& place) {
    if (place)
        return {.frame = MovedInside(*place, available)};
    const QSize frameSize = contents.grownBy(decoration);
    if (available.width() >= frameSize.width() && available.height() >= frameSize.height()) {
        QRect frame(QPoint(), frameSize);
        frame.moveCenter(available.center());
        return {.frame = frame};
    }
    return {.frame = available, .maximised = true};
}
