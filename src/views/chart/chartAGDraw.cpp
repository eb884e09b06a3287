// Operation bars: their extent on the time axis, drawing piece by piece with decorations, and
// moving by a drag.

#include "data/base/dataWorkdays.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "filter/filter.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "views/bars/barPieces.h"
#include "views/chart/chart.h"
#include "views/lines/lineHeights.h"
#include "views/paintStyle.h"
#include "views/bars/quantityBars.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtDebug>
#include <algorithm>

namespace {

// The text of the programming error of a bar drawn before its operation was laid out.
constexpr const char* positionsMissing = "AG-origAG.Positions not initialised.";

// Draws one bar onto a page; x values are page x (chart x minus the chart's startX).
class TBarPainter {
public:
    // The bar must already have an origAG, and its useColor must be final, because color_ is
    // copied here and a later change to the bar no longer shows. The members are initialised in
    // their declaration order: chart_ before style_, and style_ before color_, so reordering the
    // fields would read unset references.
    TBarPainter(QPainter& painter, TviewerChartAG& bar, int drawY, bool drawInactive)
        : painter_(painter), bar_(bar), ag_(*bar.origAG), chart_(bar.owner->Owner),
          style_(chart_.chartStyle()), y_(drawY), drawInactive_(drawInactive),
          color_(bar.useColor == clNone ? style_->AGColor : bar.useColor) {}

    // A time at chart x 500 with startX 300 lands on page x 200. StartX and StopX of the bar are
    // chart values and need the same subtraction, which PageStartX does.
    int X(TDateTime t) const { return chart_.DateTimeToX(t) - chart_.startX; }

    // The splitting into pieces is left to LayBarPieces, which gets the time window, the shift and
    // setup options and the time-to-pixel conversion. The pieces come back in page x, so the
    // drawing methods use x1 and x2 without subtracting startX again.
    void DrawPieces(TDateTime minTime, TDateTime maxTime) {
        TviewerBarPieceArgs args;
        args.toX = [this](TDateTime t) { return X(t); };
        args.minTime = minTime;
        args.maxTime = maxTime;
        args.showInactiveShiftAG = chart_.showInactiveShiftAG;
        args.showPauseShiftAG = chart_.showPauseShiftAG;
        args.showSetup = style_->showSetup;
        args.drawInactive = drawInactive_;
        args.shiftWidth = style_->ShiftWidth;
        for (const TviewerBarPiece& piece : LayBarPieces(ag_.Positions, args)) {
            switch (piece.kind) {
            case TviewerBarPieceKind::vbpSetup:
                DrawSetupPiece(piece);
                break;
            case TviewerBarPieceKind::vbpFilled:
                DrawFilledPiece(piece);
                break;
            // No fill here: the background stays visible between the top and bottom lines.
            case TviewerBarPieceKind::vbpEdgesOnly:
                DrawEdges(piece, PiecePen());
                break;
            }
        }
    }

    // Must run after DrawPieces, since everything here is painted over the filled bar. With
    // projects shown, milestones, done bar and information items share the height; otherwise the
    // middle belongs either to the quantity bars or to the centred done bar, not to both.
    void DrawDecorations() {
        const bool showsProjects = bar_.owner->projectState != TviewerProjectState::vpsOff;
        if (ag_.hasCorridor || showsProjects)
            DrawCorridor();
        if (showsProjects) {
            DrawMilestones();
            // The done bar starts below the milestone rows: with StartY 100, AGHeight 20 and two
            // rows, its top is 100 + 40 + 1 = 141. It then reaches down to one pixel above StopY.
            const int doneTop = bar_.StartY + style_->AGHeight * MilestoneRows() + 1;
            DrawDoneBar(style_->AGColor, doneTop, bar_.StopY - 1);
            DrawProjectInfos();
        } else if (bar_.QuantityBarList.isEmpty())
            DrawCentredDoneBar();
        else
            DrawQuantityBars();
        // Comes last so that the stripe lies on top of milestones and done bars at the upper edge.
        DrawFVStripe();
    }

private:
    int Height() const { return bar_.Height; }

    // The frame pen: the highlight frame when the chart highlights by frame, else black.
    QPen FramePen() const {
        // HighlightWithFrame is set by the chart's SetAGColor, which also fills frameColor in that
        // case. The bar then keeps its base colour and only the frame carries the colour mode.
        if (chart_.HighlightWithFrame)
            return QPen(ToQColor(bar_.frameColor), style_->HighlightFrameSize);
        return QPen(Qt::black, 1);
    }
    // Inactive drawing wins over the highlight frame, so an inactive piece keeps a thin border in
    // its own colour.
    QPen PiecePen() const {
        return drawInactive_ ? QPen(ToQColor(style_->InactiveAGColor), 1) : FramePen();
    }

    // Top and bottom edge, the bottom one inset by the pen width.
    void DrawEdges(const TviewerBarPiece& piece, const QPen& pen) {
        painter_.setPen(pen);
        // With y_ 100 and Height 20, a pen of width 1 draws at 119 and a pen of width 3 at 117, so
        // a thick frame stays within the bar's height.
        const int bottom = y_ + Height() - pen.width();
        painter_.drawLine(piece.x1, y_, piece.x2, y_);
        painter_.drawLine(piece.x1, bottom, piece.x2, bottom);
    }

    // Splits the height in two: the upper half is a black-framed box in the setup colour, the
    // lower half looks like an ordinary piece with the bar colour and frame. The side edges
    // therefore begin at the middle.
    void DrawSetupPiece(const TviewerBarPiece& piece) {
        const int middle = y_ + NearestPixel(Height() / 2.0);
        painter_.setPen(QPen(Qt::black, 1));
        painter_.setBrush(ToQColor(style_->SetupColor));
        // QPainter's drawRect with a one-pixel pen covers one pixel more than the given size,
        // hence the minus 1: x1 10 and x2 30 give width 19 and cover pixels 10 to 29.
        painter_.drawRect(piece.x1, y_, piece.x2 - piece.x1 - 1, middle - y_ - 1);
        // The lower height is the remainder, not a second rounded half, so an odd Height leaves no
        // gap and no overlap.
        painter_.fillRect(piece.x1, middle, piece.x2 - piece.x1, y_ + Height() - middle,
                          ToQColor(color_));
        const QPen pen = FramePen();
        painter_.setPen(pen);
        const int bottom = y_ + Height() - pen.width();
        painter_.drawLine(piece.x1, middle, piece.x2, middle);
        painter_.drawLine(piece.x1, bottom, piece.x2, bottom);
        if (piece.leftEdge)
            painter_.drawLine(piece.x1, middle, piece.x1, bottom);
        if (piece.rightEdge)
            painter_.drawLine(piece.x2 - pen.width(), middle, piece.x2 - pen.width(), bottom);
    }

    // Fill first, then hatching, then the edges, as each step paints over the one before.
    void DrawFilledPiece(const TviewerBarPiece& piece) {
        const QRect rect(piece.x1, y_, piece.x2 - piece.x1, Height());
        const TColor fill = drawInactive_ ? style_->InactiveAGColor : color_;
        const TBrushStyle style = HatchStyle();
        if (style == TBrushStyle::bsDiagCross) {
            // Hatched in the bar colour on white.
            painter_.fillRect(rect, Qt::white);
            painter_.fillRect(rect, QBrush(ToQColor(fill), ToQtBrushStyle(style)));
        } else {
            painter_.fillRect(rect, ToQColor(fill));
            // The other patterns are laid over the solid fill in its contrast colour, so they stay
            // visible on light and dark bars alike.
            if (style != TBrushStyle::bsSolid)
                painter_.fillRect(rect,
                                  QBrush(ToQColor(ContrastTextColor(fill)), ToQtBrushStyle(style)));
        }
        const QPen pen = PiecePen();
        DrawEdges(piece, pen);
        // A side line is drawn only where the piece is flagged for it; without the flag the piece
        // stays open on that side.
        if (piece.leftEdge)
            painter_.drawLine(piece.x1, y_, piece.x1, y_ + Height() - 1);
        if (piece.rightEdge)
            painter_.drawLine(piece.x2 - pen.width(), y_, piece.x2 - pen.width(),
                              y_ + Height() - 1);
    }

    // Contract manufacturing cross-hatched; continuous cycling "/"; coupled operations and
    // orders with by-products "\".
    TBrushStyle HatchStyle() const {
        // The first match wins, as a bar can show just one pattern: a subcontract operation stays
        // cross-hatched even if it also has dauertaktungAktiv or istKuppelAG set.
        if (ag_.IsSubcontractOperation())
            return TBrushStyle::bsDiagCross;
        if (ag_.dauertaktungAktiv)
            return TBrushStyle::bsBDiagonal;
        const TviewerDataAuftrag* order = ag_.Auftrag();
        if (ag_.istKuppelAG || (style_->highlightOperationsOfByProducts && order &&
                                !order->OrderSeldom().Kuppelprodukte.isEmpty()))
            return TBrushStyle::bsFDiagonal;
        return TBrushStyle::bsSolid;
    }

    // The window of the processing time a corridor allows, centred on the operation.
    void DrawCorridor() {
        // Half the sum of start and end is the centre, and half the window is taken off it. For an
        // operation from 10 to 20 and a window of 4, the start is (30 - 4) / 2 = 13 and the window
        // runs to 17.
        const TDateTime start =
            (ag_.StartIst + ag_.resultEndTime - ag_.Seldom().t_e_inKorridor) / 2;
        // The window takes the middle half of the row height: with AGHeight 20 it starts 5 pixels
        // down and is 10 high.
        const int top = y_ + NearestPixel(style_->AGHeight / 4.0);
        const int height = NearestPixel(style_->AGHeight / 2.0);
        const int x1 = X(start);
        const int x2 = X(start + ag_.Seldom().t_e_inKorridor);
        painter_.setPen(QPen(Qt::black, 1));
        // A colour set on the operation itself goes before the style's; clNone means that none is
        // set.
        painter_.setBrush(ToQColor(ag_.Seldom().CorridorColor == clNone
                                       ? style_->CorridorColor
                                       : ag_.Seldom().CorridorColor));
        painter_.drawRect(x1, top, x2 - x1 - 1, height - 1);
    }

    int DoneWidth() const {
        // The 2 leaves out one border pixel on each side: a bar from 100 to 202 at 50 percent
        // gives 100 * 50 / 100 = 50 pixels.
        return NearestPixel((bar_.StopX - bar_.StartX - 2) * ag_.Seldom().percentDone / 100);
    }
    int PageStartX() const { return bar_.StartX - chart_.startX; }

    // The bottom is exclusive, as the height passed on is bottom minus top. Filling starts one
    // pixel in, so the left frame line stays visible.
    void DrawDoneBar(TColor color, int top, int bottom) {
        painter_.fillRect(PageStartX() + 1, top, DoneWidth(), bottom - top, ToQColor(color));
    }

    void DrawCentredDoneBar() {
        const int height = style_->AGPercentDoneBarHeight;
        // A style height of zero switches the centred done bar off, and an operation not yet begun
        // gets none.
        if (ag_.Seldom().percentDone <= 0 || height <= 0)
            return;
        const int top = bar_.StartY + NearestPixel((Height() - height) / 2.0);
        DrawDoneBar(style_->BarPercentageDoneColor, top, top + height);
    }

    // Sub-bars stacked in the middle of the bar, each from the processing start as long as its
    // quantity takes on the operation's first resource.
    void DrawQuantityBars() {
        const int subbarHeight = style_->AGSubbarHeight;
        // Centres the whole stack: three sub-bars of 6 pixels in a Height of 30 start (30 - 18) /
        // 2 = 6 pixels below StartY.
        int top = bar_.StartY +
                  NearestPixel((Height() - bar_.QuantityBarList.size() * subbarHeight) / 2.0);
        const TDateTime processingStart = ProcessingStart();
        TviewerDataRessource* resource =
            ag_.RessourceMaschine().isEmpty() ? nullptr : ag_.RessourceMaschine().first();
        const int x1 = X(processingStart) + 1;
        // Sub-bars that would run past the operation's end are cut one pixel before its right
        // side.
        const int maxX2 = bar_.StopX - 1 - chart_.startX;
        const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(style_.simulation());
        for (const TviewerChartQuantityBar& subbar : bar_.QuantityBarList) {
            if (subbar.Quantity > 0) {
                const TDateTime end =
                    CalcEndOfWorkOnResource(resource, processingStart, subbar.BarTime, layout);
                const int x2 = std::min(X(end), maxX2);
                painter_.fillRect(x1, top, x2 - x1, subbarHeight, ToQColor(subbar.Color));
            }
            // Advances for an empty quantity too, so each sub-bar keeps the row of its place in
            // the list.
            top += subbarHeight;
        }
    }

    // Takes the left time of the first position that is not setup, relying on the order of
    // Positions. With setup positions only, it falls back to the operation's end.
    TDateTime ProcessingStart() const {
        for (const TviewerDataAGPosition* position : ag_.Positions)
            if (!position->setUp)
                return position->leftTime;
        return ag_.resultEndTime;
    }

    // Milestones, done bar and information items all place themselves by this count, so it must be
    // the same for the three of them.
    int MilestoneRows() const { return MilestoneRowCount(style_, bar_.owner->projectState); }

    // The first milestone operations of the order, one per row, as many as the line shows.
    void DrawMilestones() {
        const TviewerDataAuftrag* order = ag_.Auftrag();
        const int rows = MilestoneRows();
        // milestoneAGs may be null, so it is tested before it is dereferenced below.
        if (rows == 0 || !order || !order->milestoneAGs)
            return;
        const QList<TviewerDataAG*>& milestones = *order->milestoneAGs;
        const int count = std::min<int>(rows, milestones.size());
        // Has to precede the rows, because DrawMilestone measures its texts with the painter's
        // current font.
        TFontSize small(painter_, 7);
        for (int row = 0; row < count; ++row)
            DrawMilestone(row, *milestones.at(row));
    }

    // The milestone's share done as a framed bar in its colour across the row, with its short
    // name and percentage; nothing on a bar too narrow for the percentage.
    void DrawMilestone(int row, const TviewerDataAG& milestone) {
        const bool rightAlign = style_->projectsPercentRightAlign;
        // Right-aligned, 42.6 becomes "43 %" and stands alone. Otherwise the text begins with a
        // blank and a bracket, because it is appended directly to the short name, and the decimals
        // follow the style.
        const QString percent =
            rightAlign ? QString::number(NearestPixel(milestone.Seldom().percentDone)) +
                             QStringLiteral(" %")
                       : QStringLiteral(" (") +
                             FloatToTextTrimmed(milestone.Seldom().percentDone,
                                                style_->DecimalPlacesGeneric) +
                             QStringLiteral(" %)");
        const QFontMetrics metrics = painter_.fontMetrics();
        const int percentWidth = metrics.horizontalAdvance(percent);
        const int barWidth = bar_.StopX - bar_.StartX;
        if (barWidth < percentWidth + 5)
            return;
        const TColor milestoneColor =
            milestone.Seldom().SetColor != clNone ? milestone.Seldom().SetColor : milestone.color;
        const int top = bar_.StartY + row * style_->AGHeight;
        const int x = PageStartX();
        // A bar 200 pixels wide at 25 percent gives 50; the rectangle is then drawn with 49, as
        // its outline adds a pixel.
        const int doneWidth = NearestPixel(barWidth * milestone.Seldom().percentDone / 100);
        painter_.setPen(QPen(Qt::black, 1));
        painter_.setBrush(ToQColor(milestoneColor));
        painter_.drawRect(x, top, doneWidth - 1, style_->AGHeight - 1);

        // The name starts at the left, so from 5 percent on its text colour is chosen against the
        // milestone's colour, below that against the bar's own.
        const TColor nameBackground = milestone.Seldom().percentDone >= 5 ? milestoneColor : color_;
        const QRect rowRect(x + 5, top, barWidth - 5, style_->AGHeight);
        const QString name = milestone.kurzname;
        painter_.setPen(ToQColor(ContrastTextColor(nameBackground)));
        // Name and percentage go out as one text if both fit. Otherwise, or with right alignment,
        // the name gets its own rectangle, in which a long one is cut, and the percentage goes to
        // the right end.
        if (!rightAlign && metrics.horizontalAdvance(name + percent) <= barWidth - 7) {
            painter_.drawText(rowRect, Qt::AlignLeft | Qt::AlignVCenter, name + percent);
            return;
        }
        painter_.drawText(QRect(x + 5, top, barWidth - percentWidth - 7, style_->AGHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, name);
        // The right end is taken as covered by the milestone's bar only above 90 percent, so the
        // percentage can need another text colour than the name.
        const TColor percentBackground =
            milestone.Seldom().percentDone > 90 ? milestoneColor : color_;
        painter_.setPen(ToQColor(ContrastTextColor(percentBackground)));
        painter_.drawText(
            QRect(x + barWidth - 5 - percentWidth, top, percentWidth, style_->AGHeight),
            Qt::AlignLeft | Qt::AlignVCenter, percent);
    }

    // The configured information items in rows of projectsInfoPerLine below the milestones,
    // each at its share of the bar's width.
    void DrawProjectInfos() {
        const TviewerEmbedInfoList& items = style_.projectsAGinfos();
        // Caps the items by the rows configured: two lines of three allow six, but a list of four
        // draws four.
        const int count =
            std::min(style_->projectsLineCount * style_->projectsInfoPerLine, items.Count());
        TFontSize small(painter_, 7);
        const TviewerPropertyFormat propertyFormat =
            TviewerPropertyFormat::ForScreen(*style_, style_.simulation());
        for (int index = 0; index < count; ++index)
            DrawProjectInfo(items, index, propertyFormat);
    }

    void DrawProjectInfo(const TviewerEmbedInfoList& items, int index,
                         const TviewerPropertyFormat& propertyFormat) {
        // An item without a width draws nothing, and the test of projectsInfoPerLine guards the
        // division and the modulo below.
        const TviewerExportColGeneric& item = items.Items(index);
        if (item.width <= 0 || style_->projectsInfoPerLine <= 0)
            return;
        const int perLine = style_->projectsInfoPerLine;
        const int row = index / perLine;
        int before = 0; // the width shares of the items before it in its row
        // Starts at the first item of the same row: with three per line, index 4 is in row 1, and
        // only the width of item 3 is added up.
        for (int previous = index - index % perLine; previous < index; ++previous)
            before += items.Items(previous).width;
        const QFontMetrics metrics = painter_.fontMetrics();
        const int y = bar_.StartY + style_->AGHeight * (MilestoneRows() + row) +
                      NearestPixel((style_->AGHeight - metrics.height()) / 2.0);
        // Three pixels are kept free on each side. With 200 usable pixels, an item of width 30
        // after shares of 40 starts 80 pixels in and is 60 wide, less projectsSpace.
        const int usable = bar_.StopX - bar_.StartX - 6;
        const int x = PageStartX() + 3 + NearestPixel(before / 100.0 * usable);
        const int width = NearestPixel(usable * item.width / 100.0) - style_->projectsSpace;
        if (width <= 0)
            return;
        // The text lies over the done bar while the share done reaches past its start.
        const TColor background = ag_.Seldom().percentDone <= before ? color_ : style_->AGColor;
        painter_.setPen(ToQColor(ContrastTextColor(background)));
        painter_.drawText(QRect(x, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                          ag_.GetEmbedInfoText(item, propertyFormat));
    }

    // Orders that are not production orders proper get a stripe at the top.
    void DrawFVStripe() {
        // In the colour mode for the order kind the bar colour already tells this, so the stripe
        // is left out there.
        const TviewerDataAuftrag* order = ag_.Auftrag();
        if (!style_->alwaysMarkFV || !order || order->istBA ||
            chart_.colorMode == colorModeOrderKind)
            return;
        painter_.fillRect(PageStartX() + 1, bar_.StartY + 1, bar_.StopX - bar_.StartX - 2, 3,
                          ToQColor(style_->MarkFVColor));
    }

    QPainter& painter_;
    TviewerChartAG& bar_;
    const TviewerDataAG& ag_;
    const TviewerChart& chart_;
    const TviewerChartStyle& style_;
    const int y_;
    const bool drawInactive_;
    const TColor color_;
};

} // namespace

// Computes the extent in chart coordinates, not page x, so scrolling does not change it. DrawAG
// calls this before testing whether the bar is on the page, as that test reads StartX and StopX.
void TviewerChartAG::PrepareAG() {
    if (!origAG)
        return;
    const TviewerChart& chart = owner->Owner;
    StartX = chart.DateTimeToX(origAG->StartIst);
    StopX = chart.DateTimeToX(origAG->resultEndTime);
    // Sub-bars are created only while the list is empty. Later calls reuse them, so a change of
    // Height or useColor has no effect on them until the list is cleared.
    if (chartStyle()->ShowAdditionalPropAsAGSubbars && chartStyle()->MaxAGSubbars > 0 &&
        QuantityBarList.isEmpty())
        QuantityBarList = CreateQuantityBars(chartStyle(), *origAG, Height, useColor);
}

// Applies only to a filter that hides; one that merely marks leaves the bar visible and recolours
// it through ProcessFilter.
bool TviewerChartAG::HiddenByFilter() const {
    return viewerFilter && viewerFilter->active && viewerFilter->hideAGs && !FilterMatch;
}

// Works in a fixed order: extent, vertical position, visibility, colour, then painting. StartY and
// StopY are updated even if the bar is then skipped, so they follow the latest layout.
void TviewerChartAG::DrawAG(QPainter& painter, int drawY, const TviewerBarDrawing& drawing) {
    if (!origAG)
        return;
    if (origAG->resultEndTime == 0 || origAG->Positions.IsEmpty()) {
        qDebug() << positionsMissing << origAG->originalID;
        return;
    }
    PrepareAG();
    const TviewerChartLine& line = *owner;
    const TviewerChart& chart = line.Owner;
    // Moves the bar down within an expanded line: with Height 20, maxLines 3 and DisplayLineNr 1,
    // it goes 40 pixels lower.
    if (line.expanded && drawing.autoCalcYExpanded)
        drawY += Height * (line.maxLines - DisplayLineNr);
    const int ownerHeight = drawing.ownerHeight == -1 ? line.Height : drawing.ownerHeight;
    StartY = drawY;
    StopY = drawY + Height;
    const QSize page(chart.PageWidth(), chart.PageHeight());
    // Horizontally the bar itself is tested, vertically its whole line. With startX 300 and a page
    // 800 wide, a bar ending at 300 or starting at 1100 is off the page.
    const bool offPage = StartX >= chart.startX + page.width() || StopX <= chart.startX ||
                         line.StartY + ownerHeight < chart.startY ||
                         line.StartY > chart.startY + page.height();
    if (offPage || HiddenByFilter() || origAG->isFinished)
        return;
    // Has to happen before the painter is built, which copies the colour in its constructor.
    if (origAG->Seldom().BDEownerAG)
        useColor = chartStyle()->DoneAGsColor; // a shop-floor part of an operation
    TBarPainter barPainter(painter, *this, drawY, drawing.drawInactive);
    barPainter.DrawPieces(drawing.minTime, drawing.maxTime);
    barPainter.DrawDecorations();
    // The pieces and decorations leave their own brush in the painter, so the chart's background
    // brush is set again for what is drawn next.
    painter.setBrush(ToQColor(chartStyle()->DefaultBackgroundColor));
}

TDateTime TviewerChartAG::DiffXtoDiffTime(int diffX) const {
    const TviewerChart& chart = owner->Owner;
    // Dividing by the scale turns pixels into time: 100 pixels at a scale of 50 are 2 units.
    const TDateTime diff = diffX / chart.scale;
    if (!origAG)
        return diff;
    // The reference point depends on the direction: a move to the right, or by zero, is adjusted
    // from the operation's start, a move to the left from its end.
    return chart.AdjustTimeDiffToVisiblePart(diff,
                                             diff >= 0 ? origAG->StartIst : origAG->resultEndTime);
}

// Only translates the drag into move arguments; the operation moves itself. StartX and StopX keep
// their old values until PrepareAG runs again.
void TviewerChartAG::MoveAG(int diffX, bool dontMoveOrder, const TConfigValues& settings) {
    if (!origAG)
        return;
    TviewerMoveArgs args{.settings = settings};
    args.diffTime = DiffXtoDiffTime(diffX);
    args.updateResChart = owner->Owner.traits().dragRedrawsResources;
    args.dontMoveOrder = dontMoveOrder;
    args.doRecalcParallels = true;
    origAG->Move(args);
}
