/*
 * Turns a list of order links to be removed into pages of positioned fills and texts, and prints
 * them in landscape. PrintList hands a callback to PrintPagesOn, which supplies the page geometry
 * and text measure; the callback calls LayoutRemovalList, and that runs a layouter for one pass.
 * The layouter keeps a current page, the last in its list, and a current line y_, which its
 * methods share. Bands and cells are placed at y_ without moving it, and the head and row methods
 * then advance it by their height.
 */
#include "views/print/removalListPrint.h"

#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "exchange/chaining/removalProposals.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "views/print/agListPrint.h"

#include <QPrinter>

namespace {

TFontSpec ArialFont(int size, bool bold = false, bool underline = false, TColor color = clBlack) {
    return {.name = QStringLiteral("Arial"),
            .size = size,
            .bold = bold,
            .underline = underline,
            .color = color};
}

// A column of the list: the left edge of its text, or the right edge for numbers, in cm; a
// text column may be bounded in width.
struct TRemovalColumn {
    double edgeCm;
    bool rightAligned;
    // Zero leaves the text unbounded; a positive width makes Cells shorten it.
    double maxWidthCm;
    const char* head;
};

// The order here is the order of the cells that Row builds: number, four cells for the upper
// order, four for the lower order, two quantities. A column added or moved here needs the same
// change there, since Cells matches them by index alone. The heads are only marked for
// translation, because a constexpr table cannot hold translated strings; HeadRow translates them.
constexpr TRemovalColumn removalColumns[] = {
    {1.5, false, 0, TranslateLater("lfd. Nr.")},
    {2.8, false, 0, TranslateLater("Ober-Auftrag")},
    {5.5, false, 0, TranslateLater("Lieferdatum")},
    {8, false, 2.5, TranslateLater("Artikel")},
    {11, true, 0, TranslateLater("Menge")},
    {11.5, false, 0, TranslateLater("Unter-Auftrag")},
    {14.5, false, 0, TranslateLater("Lieferdatum")},
    {17, false, 3.5, TranslateLater("Artikel")},
    {21.5, true, 0, TranslateLater("Auftragsmenge")},
    {23.5, true, 0, TranslateLater("ges. benötigt")},
    {26, true, 0, TranslateLater("noch benötigt")},
};

const QString removalTitle = QStringLiteral("Übersicht über zu löschende Auftragsverknüpfungen");

class TRemovalListLayouter {
public:
    // The time is formatted once, so the first page and the page lines show the same text.
    // Geometry and measure are kept as references and must outlive the layouter.
    TRemovalListLayouter(TDateTime now, int decimals, const TviewerPageGeometry& geometry,
                         const TviewerTextMeasure& measure)
        : stand_(FormatDateTime(QStringLiteral("c"), now, DisplayFormatSettings())),
          decimals_(decimals), geometry_(geometry), measure_(measure) {}

    // Meant for one call per object, because pages_ is not cleared at the start. An empty list
    // still gives one page with title, time and head row.
    QList<TviewerPrintPage> Layout(const TviewerDataEntfAuftragList& list) {
        pages_.append(TviewerPrintPage());
        y_ = geometry_.CmY(2);
        AddText(geometry_.CmX(1.5), Translate(removalTitle), ArialFont(14, true, true));
        AddText(geometry_.CmX(1.5), Translate(QStringLiteral("Stand: ")) + stand_,
                ArialFont(11, true));
        // Leaves one blank row between the time and the head.
        y_ += measure_.LineHeight(rowFont_);
        HeadRow();
        for (int e = 0; e < list.Count(); ++e) {
            // Tested before a row is placed, so no page is begun without a row to follow. A row
            // may still start exactly at the limit: on a page 21 cm high that is 18 cm, and the
            // row then reaches a little below it.
            if (y_ > geometry_.CmY(geometry_.HeightCm() - 3))
                NewPage();
            Row(e, *list[e]);
        }
        return pages_;
    }

private:
    QList<TviewerPrintItem>& Items() { return pages_.last().items; }

    // A text at x on the current line; the line moves down by the font's height.
    void AddText(int x, const QString& text, const TFontSpec& font) {
        PlaceText(x, y_, text, font);
        y_ += measure_.LineHeight(font);
    }

    // Leaves y_ alone, so several texts can share a line. The rectangle is exactly as large as the
    // measured text, which means x is the left edge here even for right-aligned columns.
    void PlaceText(int x, int y, const QString& text, const TFontSpec& font) {
        TviewerPrintItem item;
        item.kind = TviewerPrintItem::Kind::Text;
        item.rect =
            QRect(QPoint(x, y), QSize(measure_.TextWidth(font, text), measure_.LineHeight(font)));
        item.color = font.color;
        item.text = text;
        item.font = font;
        Items().append(item);
    }

    // Has to be appended before the texts of its line, so that going through the items in order
    // puts the text over the fill. It runs from 1.5 cm to 2 cm before the right page edge, where
    // the page line also ends.
    void Band(TColor color, int height) {
        TviewerPrintItem band;
        band.kind = TviewerPrintItem::Kind::Fill;
        band.rect = QRect(geometry_.CmX(1.5), y_,
                          geometry_.pixels.width() - geometry_.CmX(2) - geometry_.CmX(1.5), height);
        band.color = color;
        Items().append(band);
    }

    // The cells of one line, each at its column's edge, a bounded text shortened from the end
    // until it fits.
    void Cells(const QStringList& texts, const TFontSpec& font) {
        // There may be at most as many texts as removalColumns has entries, since the index is not
        // checked.
        for (int c = 0; c < texts.size(); ++c) {
            const TRemovalColumn& column = removalColumns[c];
            QString text = texts[c];
            if (column.maxWidthCm > 0)
                while (!text.isEmpty() &&
                       measure_.TextWidth(font, text) > geometry_.CmX(column.maxWidthCm))
                    text.chop(1);
            const int edge = geometry_.CmX(column.edgeCm);
            // A right-aligned text starts its own width before the edge: with the edge at 400
            // pixels and a text 60 wide, it starts at 340.
            PlaceText(column.rightAligned ? edge - measure_.TextWidth(font, text) : edge, y_, text,
                      font);
        }
    }

    void HeadRow() {
        const TFontSpec font = ArialFont(10, true, false, clWhite);
        // Two pixels more than the font needs; the band and the step to the next line use the same
        // height, so rows join without a gap.
        const int height = measure_.LineHeight(font) + 2;
        Band(clBlack, height);
        QStringList heads;
        for (const TRemovalColumn& column : removalColumns)
            heads.append(Translate(QString::fromUtf8(column.head)));
        Cells(heads, font);
        y_ += height;
    }

    void NewPage() {
        // Appended first, so that the texts below land on the new page and pages_.size() is
        // already its number: the second page shows 2.
        pages_.append(TviewerPrintPage());
        y_ = geometry_.CmY(1.5);
        const TFontSpec font = ArialFont(8);
        const QString line =
            Translate(QStringLiteral("Übersicht über zu löschende Auftragsverknüpfungen, Stand: "
                                     "%1, Seite %2"))
                .arg(stand_)
                .arg(pages_.size());
        PlaceText(geometry_.pixels.width() - geometry_.CmX(2) - measure_.TextWidth(font, line), y_,
                  line, font);
        // The head starts at a fixed 2 cm, whatever the height of the small page line.
        y_ = geometry_.CmY(2);
        HeadRow();
    }

    QString Quantity(double value) const {
        return TrimmedText(value, decimals_, DisplayFormatSettings());
    }

    QStringList OrderCells(const TviewerDataAuftrag* order) const {
        // Four empty cells keep the later columns in place when the order is missing.
        if (!order)
            return {QString(), QString(), QString(), QString()};
        return {order->Nummer,
                FormatDateTime(DisplayFormatSettings().ShortDateFormat, order->Liefertermin,
                               DisplayFormatSettings()),
                order->Artikel ? order->Artikel->name : QString(), Quantity(order->offeneMenge)};
    }

    void Row(int index, const TviewerDataEntfAuftrag& entry) {
        const int height = measure_.LineHeight(rowFont_) + 2;
        // The index counts through the whole list, so the shading alternates across page breaks
        // and starts with a silver first row.
        if (index % 2 == 0)
            Band(clSilver, height);
        Cells(QStringList{QString::number(index + 1)} + OrderCells(entry.OberAuftrag) +
                  OrderCells(entry.UnterAuftrag) +
                  QStringList{Quantity(entry.Gesamtmenge), Quantity(entry.Restmenge)},
              rowFont_);
        y_ += height;
    }

    const QString stand_;
    const int decimals_;
    const TviewerPageGeometry& geometry_;
    const TviewerTextMeasure& measure_;
    const TFontSpec rowFont_ = ArialFont(10);
    QList<TviewerPrintPage> pages_;
    int y_ = 0;
};

} // namespace

QList<TviewerPrintPage> LayoutRemovalList(const TviewerDataEntfAuftragList& list, TDateTime now,
                                          int quantityDecimals, const TviewerPageGeometry& geometry,
                                          const TviewerTextMeasure& measure) {
    return TRemovalListLayouter(now, quantityDecimals, geometry, measure).Layout(list);
}

void PrintList(const TviewerDataEntfAuftragList& list, int quantityDecimals, QPrinter& printer) {
    TviewerPrintMBL landscape;
    landscape.orientation = TPrinterOrientation::poLandscape;
    // Positions are in pixels of the target page, so the layout has to wait until the geometry and
    // text measure are handed in.
    PrintPagesOn(printer, landscape,
                 [&](const TviewerPageGeometry& geometry, const TviewerTextMeasure& measure) {
                     return LayoutRemovalList(list, Now(), quantityDecimals, geometry, measure);
                 });
}
