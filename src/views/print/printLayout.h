#pragma once
// A printed operation list as data: the pages of a list, each a sequence of fills, frames, lines
// and texts at pixel positions of the printer page. The layout is computed here, apart from any
// painter, from a print profile, the rows' cell texts, the page's geometry and a measure of text;
// PaintPrintPage draws one page onto whatever painter the caller has (printer, PDF, picture).

#include "foundation/dateTime.h"
#include "foundation/fontSpec.h"
#include "foundation/properties/propertyCatalogue.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QFont;
class QPainter;
class QPaintDevice;
class TviewerPrintMBL;

// What a layout needs to know of text: its width and the height of a line in a font, in page
// pixels. The printer's font metrics in the program, fixed sizes in tests.
class TviewerTextMeasure {
public:
    virtual ~TviewerTextMeasure() = default;
    virtual int TextWidth(const TFontSpec& font, const QString& text) const = 0;
    virtual int LineHeight(const TFontSpec& font) const = 0;
};

// Text measured with the font metrics of a paint device (the printer's resolution).
class TviewerDeviceTextMeasure : public TviewerTextMeasure {
public:
    explicit TviewerDeviceTextMeasure(QPaintDevice& device) : device_(device) {}
    int TextWidth(const TFontSpec& font, const QString& text) const override;
    int LineHeight(const TFontSpec& font) const override;

private:
    QPaintDevice& device_;
};

// The QFont of a font of the settings (its colour is the pen's).
QFont PrintFont(const TFontSpec& spec);

// The printer page: its size in pixels and in millimetres. Lengths in cm become pixels by the
// exact ratio of the two (whole centimetres would stretch a Letter page by several percent).
struct TviewerPageGeometry {
    QSize pixels;
    QSizeF millimetres;

    double PixelsPerCmX() const { return pixels.width() * 10.0 / millimetres.width(); }
    double PixelsPerCmY() const { return pixels.height() * 10.0 / millimetres.height(); }
    int CmX(double cm) const;
    int CmY(double cm) const;
    double HeightCm() const { return millimetres.height() / 10.0; }
};

// One thing drawn on a page.
struct TviewerPrintItem {
    enum class Kind : quint8 {
        Fill,  // rect filled with color, no frame
        Frame, // top, right and bottom edges of rect in color; the left edge with leftEdge
        Line,  // from rect's top left to its top right, penWidth wide
        Text   // text with its top left corner at rect's top left, in font and color
    };
    Kind kind = Kind::Fill;
    QRect rect;
    TColor color = clBlack;
    QString text;
    TFontSpec font;
    int penWidth = 1;
    bool leftEdge = false;
};

struct TviewerPrintPage {
    QList<TviewerPrintItem> items;
};

// One row of an operation list: the cell text of every column of the profile, in column order,
// the start that colours the row, and what a separator line tells apart (the row's resource or
// order; nullptr separates from nothing).
struct TviewerPrintRow {
    QStringList cells{};
    TDateTime start = 0;
    const void* group = nullptr;
};

// How one list is printed (the arguments the callers give besides the profile and the rows).
struct TviewerPrintListArgs {
    QString titleString{};
    // With vrtPages the print ends after range pages (below 1: no limit); the other range
    // types choose the rows before printing and do not limit it here.
    int range = 0;
    TviewerRangeType rangeType = TviewerRangeType::vrtLines;
    // Above 0: rows starting more than greyDays after now print grey, rows started before now
    // red.
    int greyDays = 0;
    // With printAllRes the running number starts again at each group; with vsrLine besides, a
    // line separates rows of different groups.
    bool printAllRes = false;
    TviewerPrintSepRes sepResType = TviewerPrintSepRes::vsrNone;
};

// The lines of a text broken to fit a column width: the text is shortened from the right at a
// blank ) , . or / (searched from the second-last character down to the fourth), or after its
// third character when there is none, until it fits; the rest is broken the same way. Every
// line takes at least one character, so a text that never fits still ends.
QStringList WrapCellText(const QString& text, const TFontSpec& font, int width,
                         const TviewerTextMeasure& measure);

// The pages of an operation list laid out by the profile; now decides grey and red rows.
QList<TviewerPrintPage> LayoutAGList(const TviewerPrintMBL& profile,
                                     const QList<TviewerPrintRow>& rows,
                                     const TviewerPrintListArgs& args,
                                     const TviewerPageGeometry& geometry,
                                     const TviewerTextMeasure& measure, TDateTime now);

// Draws the page's items in order onto the painter, from its origin.
void PaintPrintPage(const TviewerPrintPage& page, QPainter& painter);
