#pragma once
// The program's colours and brush styles as QPainter takes them. Colours come from the
// foundation's colour values ($00BBGGRR, system colours resolved); brush styles keep the
// visual direction of their hatches.

#include "foundation/colors.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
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

// A rectangle from (x1, y1) to (x2, y2), the right and bottom edges excluded, framed with the
// painter's pen (of width 1) and filled with its brush. Nothing when it is empty.
void DrawFramedRect(QPainter& painter, int x1, int y1, int x2, int y2);
// Text whose top left corner is at (x, y).
void DrawTextAt(QPainter& painter, int x, int y, const QString& text);

// The painter's font at a point size for its lifetime, then the font before.
class TFontSize {
public:
    TFontSize(QPainter& painter, int pointSize) : painter_(painter), previous_(painter.font()) {
        QFont font = previous_;
        font.setPointSize(pointSize);
        painter_.setFont(font);
    }
    ~TFontSize() { painter_.setFont(previous_); }
    TFontSize(const TFontSize&) = delete;
    TFontSize& operator=(const TFontSize&) = delete;

private:
    QPainter& painter_;
    QFont previous_;
};
