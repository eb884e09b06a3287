#pragma once
// The program's colours and brush styles as QPainter takes them. Colours come from the
// foundation's colour values ($00BBGGRR, system colours resolved); brush styles keep the
// visual direction of their hatches.

#include "foundation/colors.h"

#include <QColor>
#include <QtGlobal>

// An opaque QColor of a colour value; a system colour is resolved first.
QColor ToQColor(TColor color);

// The fill patterns of bars and markers.
enum class TBrushStyle : quint8 {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal, // lines from top left to bottom right: "\"
    bsBDiagonal, // lines from bottom left to top right: "/"
    bsCross,
    bsDiagCross
};

Qt::BrushStyle ToQtBrushStyle(TBrushStyle style);
