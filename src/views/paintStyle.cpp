/*
 * Turns the program's colour and brush values into Qt's and draws rectangles and text from their
 * top left corner, so that callers need not reckon with Qt's pen width or text baseline.
 */
#include "views/paintStyle.h"

#include <QFontMetrics>
#include <QPainter>

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    // Red sits in the lowest byte: $00FF8000 gives red 0, green 128 and blue 255.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

Qt::BrushStyle ToQtBrushStyle(TBrushStyle style) {
    switch (style) {
    case TBrushStyle::bsSolid:
        return Qt::SolidPattern;
    case TBrushStyle::bsClear:
        return Qt::NoBrush;
    case TBrushStyle::bsHorizontal:
        return Qt::HorPattern;
    case TBrushStyle::bsVertical:
        return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal:
        return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal:
        return Qt::BDiagPattern;
    case TBrushStyle::bsCross:
        return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

void DrawFramedRect(QPainter& painter, int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    // A stroked QRect covers its size plus the pen width.
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void DrawTextAt(QPainter& painter, int x, int y, const QString& text) {
    // drawText expects the baseline, which lies one ascent below the top.
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}
