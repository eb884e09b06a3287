#pragma once
// Where the main window lies on its screen. It opens at its design size where the screen's
// available area (the screen less the desktop's panels) holds it with its title bar and border,
// and maximised over that area where it does not, so that the status line at its bottom is
// never below the screen's edge. A window that lies beyond the area, because its screen went
// or shrank, is brought back into it.

#include "foundation/defaultedComparison.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

struct TviewerWindowPlacement {
    QRect frame;            // the outer rectangle: contents, title bar and border
    bool maximised = false; // over the available area; `frame` is its place when restored

    bool operator==(const TviewerWindowPlacement&) const VIEWER_DEFAULTED_COMPARISON;
};

// The window's place in the available area. Without a place of its own, a window whose
// contents are `contents` large opens centred where they fit together with `decoration` (the
// title bar and border the desktop adds), else maximised. A place of its own stays where it lies
// inside the area; where it reaches beyond, it moves in, and shrinks to the area where larger.
TviewerWindowPlacement PlaceMainWindow(const QRect& available, const QSize& contents,
                                       const QMargins& decoration,
                                       const std::optional<QRect>& place = std::nullopt);
