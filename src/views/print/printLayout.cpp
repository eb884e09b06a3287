/*
 * Lays out an operation list as positioned fills, frames, lines and texts, and draws such pages
 * onto a painter. The layouter first turns the profile into columns measured in page pixels, then
 * prints title, column heads and rows from top to bottom, with y_ as the shared cursor and the
 * last page as the target. A row's texts are wrapped first, because their line counts give its
 * height, and the height decides whether a new page is begun before anything of the row is added.
 * Items are painted in the order they were added, so a fill has to come before the texts and
 * frames on it.
 */
#include "views/print/printLayout.h"

#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/text/translate.h"
#include "views/paintStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

// Measures with the same PrintFont that PaintPrintPage draws with, at the device's resolution;
// otherwise lines found to fit could run out of their cells.
int TviewerDeviceTextMeasure::TextWidth(const TFontSpec& font, const QString& text) const {
    return QFontMetrics(PrintFont(font), &device_).horizontalAdvance(text);
}

int TviewerDeviceTextMeasure::LineHeight(const TFontSpec& font) const {
    return QFontMetrics(PrintFont(font), &device_).height();
}

// With 2480 pixels across 210 mm a centimetre has 118.1 pixels, so 1.5 cm gives 177. The width in
// millimetres must not be zero.
int TviewerPageGeometry::CmX(double cm) const {
    return static_cast<int>(std::nearbyint(cm * PixelsPerCmX()));
}

int TviewerPageGeometry::CmY(double cm) const {
    return static_cast<int>(std::nearbyint(cm * PixelsPerCmY()));
}

namespace {

bool IsBreakCharacter(QChar c) {
    return c == u' ' || c == u')' || c == u',' || c == u'.' || c == u'/';
}

// Where a line too wide is cut: after the rightmost break character from the second-last
// character down to the fourth, else after the third character, always leaving one.
qsizetype CutPosition(const QString& line) {
    // The break character stays at the end of the left part: "Bohren, Nut" is cut after the blank
    // at index 7, into "Bohren, " and "Nut".
    for (qsizetype k = line.size() - 2; k >= 3; --k)
        if (IsBreakCharacter(line[k]))
            return k + 1;
    // A line of two characters is cut after the first. The line must have at least two, or the cut
    // would be 0 and leave nothing on it.
    return std::min<qsizetype>(3, line.size() - 1);
}

} // namespace

// An empty text gives no lines at all, so callers that need a height count at least one
// themselves.
QStringList WrapCellText(const QString& text, const TFontSpec& font, int width,
                         const TviewerTextMeasure& measure) {
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        QString line = rest;
        QString tail;
        while (line.size() > 1 && measure.TextWidth(font, line) > width) {
            const qsizetype cut = CutPosition(line);
            // Later cuts lie further left, so each piece goes in front of the tail and the text
            // keeps its order.
            tail = line.mid(cut) + tail;
            line.truncate(cut);
        }
        lines.append(line);
        rest = tail;
    }
    return lines;
}

namespace {

// One column of the table as laid out: the print columns and the extra columns alike.
struct TPrintLayoutColumn {
    int textWidth = 0; // pixels
    int cellWidth = 0; // pixels, the margins included
    TFontSpec font;
    int lineHeight = 0;
    bool wordWrap = false;
    TAlignment alignmentHoriz = TAlignment::taCenter;
    TVerticalAlignment alignmentVert = TVerticalAlignment::taVerticalCenter;
    QString headLine;
};

TviewerPrintItem PrintItem(TviewerPrintItem::Kind kind, const QRect& rect, TColor color) {
    TviewerPrintItem item;
    item.kind = kind;
    item.rect = rect;
    item.color = color;
    return item;
}

// Serves one Layout call: pages, cursor and page count are not reset. Profile, arguments, geometry
// and measure are held by reference and must outlive it.
class TAGListLayouter {
public:
    TAGListLayouter(const TviewerPrintMBL& profile, const TviewerPrintListArgs& args,
                    const TviewerPageGeometry& geometry, const TviewerTextMeasure& measure,
                    TDateTime now)
        : profile_(profile), args_(args), geometry_(geometry), measure_(measure), now_(now),
          x0_(geometry.CmX(1.5)), marginX_(geometry.CmX(profile.cellMargin)),
          marginY_(geometry.CmY(profile.cellMargin)),
          linesHeight_(measure.LineHeight(profile.FontLines)) {
        CreateColumns();
    }

    QList<TviewerPrintPage> Layout(const QList<TviewerPrintRow>& rows) {
        StartPage();
        AddText(geometry_.CmX(1.5), geometry_.CmY(2), args_.titleString, profile_.FontHeadline,
                profile_.FontHeadline.color);
        // The heads start one and a half title lines below the title's top: with a line of 100
        // pixels and 2 cm as 236 pixels, at 386.
        y_ = static_cast<int>(std::nearbyint(1.5 * measure_.LineHeight(profile_.FontHeadline))) +
             geometry_.CmY(2);
        PrintColumnHeads();
        int position = 0;
        // stopped_ is set by MakeRoom at the page limit; the remaining rows are then skipped.
        for (int i = 0; i < rows.size() && !stopped_; ++i) {
            // Each resource (or order) of a list counts its rows from 1, so that its sheets
            // read on their own.
            if (i > 0 && GroupChanges(rows[i - 1], rows[i])) {
                position = 0;
                if (args_.sepResType == TviewerPrintSepRes::vsrLine)
                    PrintSeparator();
            }
            PrintRow(i, ++position, rows[i]);
        }
        return pages_;
    }

private:
    // Fixes the order on paper: running number, the profile's columns, comment, done. An extra
    // column with a width of 0 is left out.
    void CreateColumns() {
        if (profile_.printColumnPos > 0)
            columns_.append(ExtraColumn(profile_.printColumnPos, Translate(QStringLiteral("Pos"))));
        for (int c = 0; c < profile_.Count(); ++c) {
            const TviewerPrintColumn& printColumn = profile_.Items(c);
            const TviewerPrintColumnSettings& look = printColumn.settings;
            TPrintLayoutColumn column;
            column.textWidth = geometry_.CmX(look.width);
            column.cellWidth = 2 * marginX_ + column.textWidth;
            column.font = look.ownFont.value_or(profile_.FontLines);
            column.lineHeight = measure_.LineHeight(column.font);
            column.wordWrap = look.wordWrap;
            column.alignmentHoriz = look.alignmentHoriz;
            column.alignmentVert = look.alignmentVert;
            column.headLine = printColumn.Definition().headLine;
            columns_.append(column);
            // With a running number in front, print column 0 is layout column 1; PrintRow uses
            // this list to find the way back.
            printColumns_.append(columns_.size() - 1);
        }
        if (profile_.printColumnComment > 0)
            columns_.append(
                ExtraColumn(profile_.printColumnComment, Translate(QStringLiteral("Bemerkung"))));
        if (profile_.printColumnDone > 0)
            columns_.append(
                ExtraColumn(profile_.printColumnDone, Translate(QStringLiteral("Erl."))));
        // Each cell is followed by one pixel, so the row's fill covers the cells' frames.
        for (const TPrintLayoutColumn& column : std::as_const(columns_))
            tableWidth_ += column.cellWidth + 1;
        // The last cell has no pixel after it: cells of 100 and 50 give 101 + 51 - 1 = 151. The
        // bound keeps a table without columns at 0.
        tableWidth_ = std::max(0, tableWidth_ - 1);
    }

    TPrintLayoutColumn ExtraColumn(int widthMm, const QString& headLine) const {
        TPrintLayoutColumn column;
        // The extra columns are given in millimetres, the print columns in centimetres; dividing
        // by 10.0 keeps the fraction, so 12 becomes 1.2 cm.
        column.textWidth = geometry_.CmX(widthMm / 10.0);
        column.cellWidth = 2 * marginX_ + column.textWidth;
        column.font = profile_.FontLines;
        column.lineHeight = linesHeight_;
        column.headLine = headLine;
        return column;
    }

    void StartPage() { pages_.append(TviewerPrintPage()); }

    QList<TviewerPrintItem>& Items() { return pages_.last().items; }

    void AddText(int x, int y, const QString& text, const TFontSpec& font, TColor color) {
        TviewerPrintItem item = PrintItem(
            TviewerPrintItem::Kind::Text,
            QRect(QPoint(x, y), QSize(measure_.TextWidth(font, text), measure_.LineHeight(font))),
            color);
        item.text = text;
        item.font = font;
        Items().append(item);
    }

    void AddFill(const QRect& rect, TColor color) {
        Items().append(PrintItem(TviewerPrintItem::Kind::Fill, rect, color));
    }

    // Wraps all headings before drawing, since the one with the most lines sets the height of the
    // whole head. Also called by MakeRoom for a repeated head, so it works from the current y_.
    void PrintColumnHeads() {
        const TFontSpec& font = profile_.FontColumnHead;
        QList<QStringList> heads;
        qsizetype headLines = 1;
        for (const TPrintLayoutColumn& column : std::as_const(columns_)) {
            heads.append(WrapCellText(column.headLine, font, column.textWidth, measure_));
            headLines = std::max(headLines, heads.last().size());
        }
        // The 10 extra pixels exceed the 6 that PrintCell holds back, so even the tallest heading
        // keeps all its lines.
        const int height =
            2 * marginY_ + static_cast<int>(headLines) * measure_.LineHeight(font) + 10;
        const TColor textColor = ContrastTextColor(profile_.ColorColumnHead);
        AddFill(QRect(x0_, y_, tableWidth_, height), profile_.ColorColumnHead);
        int x = x0_;
        for (int c = 0; c < columns_.size(); ++c) {
            PrintCell({.lines = heads[c],
                       .x = x,
                       .leftEdge = c == 0,
                       .font = font,
                       .lineHeight = measure_.LineHeight(font),
                       .alignmentHoriz = TAlignment::taCenter,
                       .alignmentVert = TVerticalAlignment::taVerticalCenter,
                       .width = columns_[c].cellWidth,
                       .height = height,
                       .color = textColor});
            x += columns_[c].cellWidth + 1;
        }
        y_ += height + 1;
    }

    // What PrintCell needs for one cell, except its top, which is the current y_; the cursor must
    // therefore not move until the whole row is done.
    struct TCell {
        QStringList lines;
        int x = 0;
        bool leftEdge = false;
        TFontSpec font;
        int lineHeight = 1;
        TAlignment alignmentHoriz = TAlignment::taCenter;
        TVerticalAlignment alignmentVert = TVerticalAlignment::taVerticalCenter;
        int width = 0;
        int height = 0;
        TColor color = clBlack;
    };

    // The lines that fit into the cell, aligned both ways, and the cell's frame.
    void PrintCell(const TCell& cell) {
        const int lineHeight = std::max(1, cell.lineHeight);
        // Lines that do not fit are dropped from the end: a height of 60 with lines of 20 shows
        // (60 - 6) / 20 = 2. Below 6 pixels the bound of 0 prevents a negative count.
        const auto shown =
            std::min<qsizetype>(cell.lines.size(), std::max(0, (cell.height - 6) / lineHeight));
        const int block = static_cast<int>(shown) * lineHeight;
        int top = y_ + marginY_;
        if (cell.alignmentVert == TVerticalAlignment::taAlignBottom)
            top = y_ + cell.height - block - marginY_;
        else if (cell.alignmentVert == TVerticalAlignment::taVerticalCenter)
            top = y_ + (cell.height - block) / 2;
        for (qsizetype l = 0; l < shown; ++l) {
            const QString& line = cell.lines[l];
            const int width = measure_.TextWidth(cell.font, line);
            int left = cell.x + marginX_;
            if (cell.alignmentHoriz == TAlignment::taRightJustify)
                left = cell.x + cell.width - width - marginX_;
            else if (cell.alignmentHoriz == TAlignment::taCenter)
                left = cell.x + (cell.width - width) / 2;
            AddText(left, top + static_cast<int>(l) * lineHeight, line, cell.font, cell.color);
        }
        TviewerPrintItem frame = PrintItem(TviewerPrintItem::Kind::Frame,
                                           QRect(cell.x, y_, cell.width, cell.height), cell.color);
        // Only the first cell of a row draws its left edge; for the others the right edge of the
        // neighbour serves.
        frame.leftEdge = cell.leftEdge;
        Items().append(frame);
    }

    bool GroupChanges(const TviewerPrintRow& previous, const TviewerPrintRow& row) const {
        // Compares neighbouring rows only, so a group that returns later in the list starts again.
        // A row without a group causes no change on either side.
        return args_.printAllRes && previous.group && row.group && previous.group != row.group;
    }

    void PrintSeparator() {
        // Leaves 0.3 cm above and below the line; the second step moves the cursor to where the
        // next row starts.
        y_ += geometry_.CmY(0.3);
        TviewerPrintItem line =
            PrintItem(TviewerPrintItem::Kind::Line, QRect(x0_, y_, tableWidth_, 1), clBlack);
        line.penWidth = 2;
        Items().append(line);
        y_ += geometry_.CmY(0.3);
    }

    // The text colour of a row by its start: grey in the future beyond greyDays, red in the
    // past; the font's own colour without grey days.
    TColor RowColor(const TviewerPrintRow& row, TColor fontColor) const {
        if (args_.greyDays <= 0)
            return fontColor;
        // TDateTime counts in days, so the number of days is simply added: with now at 45000.5 and
        // 7 grey days, a start at 45008 is grey, 45007 keeps the font's colour and 45000 is red.
        if (row.start > now_ + args_.greyDays)
            return clGray;
        if (row.start < now_)
            return clRed;
        return fontColor;
    }

    // The row's text height in pixels: every column's lines (only one without word wrap), at
    // least a line of the lines font, then bounded by the profile's line height.
    int RowTextHeight(const QList<QStringList>& texts) const {
        int height = linesHeight_;
        for (int c = 0; c < columns_.size(); ++c) {
            const TPrintLayoutColumn& column = columns_[c];
            // An empty cell still counts as one line, as does the running number, which is filled
            // in only after the height is known.
            const qsizetype lines = column.wordWrap ? std::max<qsizetype>(1, texts[c].size()) : 1;
            height = std::max(height, static_cast<int>(lines) * column.lineHeight);
        }
        // The profile's line height is in centimetres. With 0.5 set and a text of 0.8 cm, the
        // minimum type gives 0.8, the maximum type 0.5, and any other type the 0.5 as set.
        const double cm = height / geometry_.PixelsPerCmY();
        double bounded = profile_.lineHeight;
        if (profile_.lineHeightType == TviewerLineHeightType::vlhMinimum)
            bounded = std::max(cm, profile_.lineHeight);
        else if (profile_.lineHeightType == TviewerLineHeightType::vlhMaximum)
            bounded = std::min(cm, profile_.lineHeight);
        return geometry_.CmY(bounded);
    }

    // Starts a new page when the row does not fit above the bottom margin of 1.5 cm; false when
    // the page limit stops the print.
    bool MakeRoom(int rowHeight) {
        // On a page 29.7 cm high, a row must end by 28.2 cm. The check is not repeated after a
        // page break, so a row taller than a page is placed once instead of breaking again and
        // again.
        if (y_ + rowHeight <= geometry_.CmY(geometry_.HeightCm() - 1.5))
            return true;
        // Counted before the page exists: with a range of 2, the third page raises the number to 3
        // and stops the print without leaving an empty page behind.
        ++pageNumber_;
        if (args_.rangeType == TviewerRangeType::vrtPages && args_.range > 0 &&
            pageNumber_ > args_.range) {
            stopped_ = true;
            return false;
        }
        // Has to come before the heads, since items go to the last page of the list.
        StartPage();
        y_ = geometry_.CmY(2);
        if (profile_.repeatTableHead)
            PrintColumnHeads();
        return true;
    }

    // The row at the index of the list (which colours it) with its running number.
    void PrintRow(int index, int position, const TviewerPrintRow& row) {
        QList<QStringList> texts;
        for (int c = 0; c < columns_.size(); ++c) {
            // indexOf gives -1 for an extra column, whose text stays empty here. A row with fewer
            // cells than print columns yields empty texts as well.
            const int printIndex = static_cast<int>(printColumns_.indexOf(c));
            texts.append(printIndex < 0
                             ? QStringList()
                             : WrapCellText(row.cells.value(printIndex), columns_[c].font,
                                            columns_[c].textWidth, measure_));
        }
        const int height = 2 * marginY_ + RowTextHeight(texts) + 10;
        // Asked before any item is added, because it may change both the page and y_. On false the
        // row is dropped whole.
        if (!MakeRoom(height))
            return;
        // The index runs through the whole list, so the colours keep alternating across groups
        // although the running number restarts. Index 0, the first row, takes the uneven colour.
        AddFill(QRect(x0_, y_, tableWidth_, height),
                index % 2 == 0 ? profile_.ColorLineUneven : profile_.ColorLineEven);
        // When it is printed, the running number is layout column 0.
        if (profile_.printColumnPos > 0)
            texts[0] = QStringList{QString::number(position)};
        int x = x0_;
        for (int c = 0; c < columns_.size(); ++c) {
            const TPrintLayoutColumn& column = columns_[c];
            // Without word wrap only the first piece prints, which is as much of the text as fits
            // the column.
            PrintCell({.lines = column.wordWrap ? texts[c] : texts[c].mid(0, 1),
                       .x = x,
                       .leftEdge = c == 0,
                       .font = column.font,
                       .lineHeight = column.lineHeight,
                       .alignmentHoriz = column.alignmentHoriz,
                       .alignmentVert = column.alignmentVert,
                       .width = column.cellWidth,
                       .height = height,
                       .color = RowColor(row, column.font.color)});
            x += column.cellWidth + 1;
        }
        y_ += height + 1;
    }

    const TviewerPrintMBL& profile_;
    const TviewerPrintListArgs& args_;
    const TviewerPageGeometry& geometry_;
    const TviewerTextMeasure& measure_;
    const TDateTime now_;
    const int x0_;
    const int marginX_;
    const int marginY_;
    const int linesHeight_;
    QList<TPrintLayoutColumn> columns_;
    QList<int> printColumns_; // the layout column of each print column
    int tableWidth_ = 0;
    QList<TviewerPrintPage> pages_;
    // Top of the next element on the current page, in pixels.
    int y_ = 0;
    int pageNumber_ = 1;
    bool stopped_ = false;
};

} // namespace

QList<TviewerPrintPage> LayoutAGList(const TviewerPrintMBL& profile,
                                     const QList<TviewerPrintRow>& rows,
                                     const TviewerPrintListArgs& args,
                                     const TviewerPageGeometry& geometry,
                                     const TviewerTextMeasure& measure, TDateTime now) {
    return TAGListLayouter(profile, args, geometry, measure, now).Layout(rows);
}

QFont PrintFont(const TFontSpec& spec) {
    QFont font(spec.name);
    // Qt rejects point sizes of 0 and below, so the smallest size is 1.
    font.setPointSize(std::max(1, spec.size));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeout);
    return font;
}

// Pen and font change from item to item; save and restore give the caller's painter back as it
// was.
void PaintPrintPage(const TviewerPrintPage& page, QPainter& painter) {
    painter.save();
    for (const TviewerPrintItem& item : page.items) {
        const QColor color = ToQColor(item.color);
        const QRect& r = item.rect;
        switch (item.kind) {
        case TviewerPrintItem::Kind::Fill:
            painter.fillRect(r, color);
            break;
        case TviewerPrintItem::Kind::Frame:
            painter.setPen(QPen(color, 1));
            // right() is left + width - 1, so the edges lie inside the rect: a cell at 100 with
            // width 50 has its right edge at 149, and the next cell starts at 151.
            painter.drawLine(r.left(), r.top(), r.right(), r.top());
            painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
            painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            if (item.leftEdge)
                painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
            break;
        case TviewerPrintItem::Kind::Line:
            painter.setPen(QPen(color, item.penWidth));
            painter.drawLine(r.left(), r.top(), r.right(), r.top());
            break;
        case TviewerPrintItem::Kind::Text:
            // The font must be set before the metrics are read, or the ascent would be that of the
            // text before.
            painter.setFont(PrintFont(item.font));
            painter.setPen(color);
            painter.drawText(r.topLeft() + QPoint(0, painter.fontMetrics().ascent()), item.text);
            break;
        }
    }
    painter.restore();
}
