// Operation bars: their extent on the time axis, drawing piece by piece with decorations, and
// moving by a drag.

#include "data/base/dataWorkdays.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/config.h"
#include "foundation/helpFunctions.h"
#include "views/barPieces.h"
#include "views/chart.h"
#include "views/filter.h"
#include "views/paintStyle.h"
#include "views/quantityBars.h"

#include <QPainter>
#include <QtDebug>
#include <algorithm>

namespace {

// The text of the programming error of a bar drawn before its operation was laid out.
constexpr const char* positionsMissing = "AG-origAG.Positions not initialised.";

// Draws one bar onto a page; x values are page x (chart x minus the chart's startX).
class TBarPainter {
public:
    // The bar's operation is dereferenced here, so it must not be null; DrawAG checks that first.
    // The fill colour is resolved here as well, so a change of useColor has to come before the
    // painter is constructed.
    TBarPainter(QPainter& painter, TviewerChartAG& bar, int drawY, bool drawInactive)
        : painter_(painter), bar_(bar), ag_(*bar.origAG), chart_(bar.owner->Owner), y_(drawY),
          drawInactive_(drawInactive),
          color_(bar.useColor == clNone ? Config->AGColor : bar.useColor) {}

    int X(TDateTime t) const { return chart_.DateTimeToX(t) - chart_.startX; }

    // LayBarPieces cuts the operation's positions into pieces that already carry page x, because
    // it converts times through the toX callback. The pieces are then painted in the order it
    // returns them.
    void DrawPieces(TDateTime minTime, TDateTime maxTime) {
        TviewerBarPieceArgs args;
        args.toX = [this](TDateTime t) { return X(t); };
        args.minTime = minTime;
        args.maxTime = maxTime;
        args.showInactiveShiftAG = chart_.showInactiveShiftAG;
        args.showPauseShiftAG = chart_.showPauseShiftAG;
        args.showSetup = Config->showSetup;
        args.drawInactive = drawInactive_;
        args.shiftWidth = Config->ShiftWidth;
        for (const TviewerBarPiece& piece : LayBarPieces(ag_.Positions, args)) {
            switch (piece.kind) {
            case TviewerBarPieceKind::vbpSetup:
                DrawSetupPiece(piece);
                break;
            case TviewerBarPieceKind::vbpFilled:
                DrawFilledPiece(piece);
                break;
            case TviewerBarPieceKind::vbpEdgesOnly:
                DrawEdges(piece, PiecePen());
                break;
            }
        }
    }

    // Has to run after DrawPieces, since the decorations lie on top of the pieces. It reads
    // StartX, StopX, StartY and StopY from the bar, which DrawAG must have set. The corridor comes
    // first, so that done bars and quantity bars stay visible over it.
    void DrawDecorations() {
        const bool showsProjects = bar_.owner->projectState != TviewerProjectState::vpsOff;
        if (ag_.hasCorridor || showsProjects)
            DrawCorridor();
        // One of three drawings is chosen: with the project display on, the done bar takes nearly
        // the full height and replaces both the centred done bar and the quantity bars. Quantity
        // bars in turn replace the centred done bar.
        if (showsProjects)
            DrawDoneBar(Config->AGColor, bar_.StartY + 1, bar_.StopY - 1);
        else if (bar_.QuantityBarList.isEmpty())
            DrawCentredDoneBar();
        else
            DrawQuantityBars();
        DrawFVStripe();
    }

private:
    int Height() const { return bar_.Height; }

    // The frame pen: the highlight frame when the chart highlights by frame, else black.
    QPen FramePen() const {
        if (chart_.HighlightWithFrame)
            return QPen(ToQColor(bar_.frameColor), Config->HighlightFrameSize);
        return QPen(Qt::black, 1);
    }
    QPen PiecePen() const {
        // Inactive drawing takes a pen of width 1 and ignores the highlight frame.
        return drawInactive_ ? QPen(ToQColor(Config->InactiveAGColor), 1) : FramePen();
    }

    // Top and bottom edge, the bottom one inset by the pen width.
    void DrawEdges(const TviewerBarPiece& piece, const QPen& pen) {
        painter_.setPen(pen);
        // With a 1 pixel pen, a bar of height 20 at y 100 gets its bottom edge at 119, its last
        // row; a thicker pen moves the edge further up.
        const int bottom = y_ + Height() - pen.width();
        painter_.drawLine(piece.x1, y_, piece.x2, y_);
        painter_.drawLine(piece.x1, bottom, piece.x2, bottom);
    }

    void DrawSetupPiece(const TviewerBarPiece& piece) {
        // The piece is split in two: the upper half shows the setup colour in a thin black
        // outline, the lower half the bar colour with the normal frame.
        const int middle = y_ + NearestPixel(Height() / 2.0);
        painter_.setPen(QPen(Qt::black, 1));
        painter_.setBrush(ToQColor(Config->SetupColor));
        // With a 1 pixel pen drawRect covers one pixel more than the width and height it is given,
        // hence the two reductions by 1. For height 20 the outline takes rows y_ to y_ + 9, and
        // the lower half starts at y_ + 10.
        painter_.drawRect(piece.x1, y_, piece.x2 - piece.x1 - 1, middle - y_ - 1);
        painter_.fillRect(piece.x1, middle, piece.x2 - piece.x1, y_ + Height() - middle,
                          ToQColor(color_));
        const QPen pen = FramePen();
        painter_.setPen(pen);
        const int bottom = y_ + Height() - pen.width();
        painter_.drawLine(piece.x1, middle, piece.x2, middle);
        painter_.drawLine(piece.x1, bottom, piece.x2, bottom);
        // Side lines are needed for the lower half alone, as the outline above has its own. They
        // are drawn just where the piece reports an edge, so pieces that continue each other are
        // not separated by a line.
        if (piece.leftEdge)
            painter_.drawLine(piece.x1, middle, piece.x1, bottom);
        if (piece.rightEdge)
            painter_.drawLine(piece.x2 - pen.width(), middle, piece.x2 - pen.width(), bottom);
    }

    // The order is fill, hatch, frame: the frame lines come last because the fill covers the full
    // rectangle, including the rows and columns of the edges.
    void DrawFilledPiece(const TviewerBarPiece& piece) {
        const QRect rect(piece.x1, y_, piece.x2 - piece.x1, Height());
        const TColor fill = drawInactive_ ? Config->InactiveAGColor : color_;
        const TBrushStyle style = HatchStyle();
        if (style == TBrushStyle::bsDiagCross) {
            // Hatched in the bar colour on white.
            painter_.fillRect(rect, Qt::white);
            painter_.fillRect(rect, QBrush(ToQColor(fill), ToQtBrushStyle(style)));
        } else {
            painter_.fillRect(rect, ToQColor(fill));
            // The hatch is laid over the fill in a contrasting colour; a solid bar needs no second
            // pass.
            if (style != TBrushStyle::bsSolid)
                painter_.fillRect(rect,
                                  QBrush(ToQColor(ContrastTextColor(fill)), ToQtBrushStyle(style)));
        }
        const QPen pen = PiecePen();
        DrawEdges(piece, pen);
        if (piece.leftEdge)
            painter_.drawLine(piece.x1, y_, piece.x1, y_ + Height() - 1);
        if (piece.rightEdge)
            painter_.drawLine(piece.x2 - pen.width(), y_, piece.x2 - pen.width(),
                              y_ + Height() - 1);
    }

    // Contract manufacturing cross-hatched; continuous cycling "/"; coupled operations and
    // orders with by-products "\".
    TBrushStyle HatchStyle() const {
        // The first match wins, so a subcontracted operation that is also continuously cycled is
        // cross-hatched. The result decides in DrawFilledPiece whether the bar colour becomes the
        // background or the hatch lines.
        if (ag_.IsSubcontractOperation())
            return TBrushStyle::bsDiagCross;
        if (ag_.dauertaktungAktiv)
            return TBrushStyle::bsBDiagonal;
        const TviewerDataAuftrag* order = ag_.Auftrag();
        // A coupled operation is hatched even without an order and whatever the setting says; the
        // setting governs just the by-products of the order.
        if (ag_.istKuppelAG ||
            (Config->highlightOperationsOfByProducts && order && !order->Kuppelprodukte.isEmpty()))
            return TBrushStyle::bsFDiagonal;
        return TBrushStyle::bsSolid;
    }

    // The window of the processing time a corridor allows, centred on the operation.
    void DrawCorridor() {
        // Half of the spare time goes before the window. An operation from day 10 to day 14 with 2
        // days of corridor time gives (10 + 14 - 2) / 2 = 11, so the window runs from 11 to 13.
        const TDateTime start = (ag_.StartIst + ag_.resultEndTime - ag_.t_e_inKorridor) / 2;
        // The band takes the middle half of the configured operation height: with 20 it begins 5
        // pixels below the top and is 10 high.
        const int top = y_ + NearestPixel(Config->AGHeight / 4.0);
        const int height = NearestPixel(Config->AGHeight / 2.0);
        const int x1 = X(start);
        const int x2 = X(start + ag_.t_e_inKorridor);
        painter_.setPen(QPen(Qt::black, 1));
        painter_.setBrush(
            ToQColor(ag_.CorridorColor == clNone ? Config->CorridorColor : ag_.CorridorColor));
        painter_.drawRect(x1, top, x2 - x1 - 1, height - 1);
    }

    int DoneWidth() const {
        // The 2 pixels taken off leave room for the frame at both ends. From StartX 100 to StopX
        // 202 there are 100 pixels inside, so 50 percent done gives 50.
        return NearestPixel((bar_.StopX - bar_.StartX - 2) * ag_.percentDone / 100);
    }
    int PageStartX() const { return bar_.StartX - chart_.startX; }

    // The row at top is filled, the row at bottom is not; the bar starts one pixel inside the left
    // frame.
    void DrawDoneBar(TColor color, int top, int bottom) {
        painter_.fillRect(PageStartX() + 1, top, DoneWidth(), bottom - top, ToQColor(color));
    }

    void DrawCentredDoneBar() {
        const int height = Config->AGPercentDoneBarHeight;
        // Nothing is drawn for an operation without progress, and a configured height of 0 turns
        // this bar off.
        if (ag_.percentDone <= 0 || height <= 0)
            return;
        const int top = bar_.StartY + NearestPixel((Height() - height) / 2.0);
        DrawDoneBar(Config->BarPercentageDoneColor, top, top + height);
    }

    // Sub-bars stacked in the middle of the bar, each from the processing start as long as its
    // quantity takes on the operation's first resource.
    void DrawQuantityBars() {
        const int subbarHeight = Config->AGSubbarHeight;
        // The whole stack is centred: three sub-bars of 4 pixels in a bar of height 20 begin (20 -
        // 12) / 2 = 4 pixels below the top.
        int top = bar_.StartY +
                  NearestPixel((Height() - bar_.QuantityBarList.size() * subbarHeight) / 2.0);
        const TDateTime processingStart = ProcessingStart();
        TviewerDataRessource* resource =
            ag_.RessourceMaschine().isEmpty() ? nullptr : ag_.RessourceMaschine().first();
        const int x1 = X(processingStart) + 1;
        // Sub-bars are cut off here, so one whose quantity takes longer than the operation does
        // not run over the right frame.
        const int maxX2 = bar_.StopX - 1 - chart_.startX;
        for (const TviewerChartQuantityBar& subbar : bar_.QuantityBarList) {
            if (subbar.Quantity > 0) {
                // BarTime is working time, so the end is calculated on the resource and not by
                // adding the duration to the start.
                const TDateTime end =
                    CalcEndOfWorkOnResource(resource, processingStart, subbar.BarTime);
                const int x2 = std::min(X(end), maxX2);
                painter_.fillRect(x1, top, x2 - x1, subbarHeight, ToQColor(subbar.Color));
            }
            // The row advances even for a quantity of 0 or less, so the remaining sub-bars keep
            // their places.
            top += subbarHeight;
        }
    }

    // The first position in list order that is not setup gives the start; an operation that
    // consists of setup alone falls back to its end.
    TDateTime ProcessingStart() const {
        for (const TviewerDataAGPosition* position : ag_.Positions)
            if (!position->setUp)
                return position->leftTime;
        return ag_.resultEndTime;
    }

    // Orders that are not production orders proper get a stripe at the top.
    void DrawFVStripe() {
        // The stripe is left out for bars without an order and when the chart already colours by
        // order kind. It starts below the top edge and spans the width inside the frame.
        const TviewerDataAuftrag* order = ag_.Auftrag();
        if (!Config->alwaysMarkFV || !order || order->istBA ||
            chart_.colorMode == colorModeOrderKind)
            return;
        painter_.fillRect(PageStartX() + 1, bar_.StartY + 1, bar_.StopX - bar_.StartX - 2, 3,
                          ToQColor(Config->MarkFVColor));
    }

    QPainter& painter_;
    TviewerChartAG& bar_;
    const TviewerDataAG& ag_;
    const TviewerChart& chart_;
    const int y_;
    const bool drawInactive_;
    const TColor color_;
};

} // namespace

// Stores chart x, not page x, so the values stay valid when the page scrolls but not when the time
// scale changes. The quantity bars are created just while the list is empty; to show changed
// quantities, the list must be emptied first.
void TviewerChartAG::PrepareAG() {
    if (!origAG)
        return;
    const TviewerChart& chart = owner->Owner;
    StartX = chart.DateTimeToX(origAG->StartIst);
    StopX = chart.DateTimeToX(origAG->resultEndTime);
    if (Config->ShowAdditionalPropAsAGSubbars && Config->MaxAGSubbars > 0 &&
        QuantityBarList.isEmpty())
        QuantityBarList = CreateQuantityBars(*origAG, Height, useColor);
}

bool TviewerChartAG::HiddenByFilter() const {
    // Without a filter, or with an inactive one, no bar is hidden.
    return viewerFilter && viewerFilter->active && viewerFilter->hideAGs && !FilterMatch;
}

// The geometry is stored before the visibility checks, so a bar that is off the page, filtered out
// or finished still has current StartX, StopX, StartY and StopY.
void TviewerChartAG::DrawAG(QPainter& painter, int drawY, TDateTime minTime, TDateTime maxTime,
                            bool autoCalcYExpanded, bool /*showText*/, bool drawInactive,
                            int ownerHeight) {
    // An end time of 0 or an empty position list means that the operation has no layout yet; the
    // bar then keeps its earlier coordinates.
    if (!origAG || origAG->resultEndTime == 0 || origAG->Positions.IsEmpty()) {
        qDebug() << positionsMissing;
        return;
    }
    PrepareAG();
    const TviewerChartLine& line = *owner;
    const TviewerChart& chart = line.Owner;
    // Rows count from the bottom: with height 20 and maxLines 3, row 1 moves down by 40 and row 3
    // stays at the top of the line.
    if (line.expanded && autoCalcYExpanded)
        drawY += Height * (line.maxLines - DisplayLineNr);
    // -1 stands for the line's own height, which is used below in the vertical page test.
    if (ownerHeight == -1)
        ownerHeight = line.Height;
    StartY = drawY;
    StopY = drawY + Height;
    const QSize page = chart.calcChart ? chart.calcChart->size() : QSize();
    // Horizontally the bar itself is tested: with startX 100 and a page 800 wide, a bar starting
    // at 900 or ending at 100 is off the page. Vertically the extent of the whole line counts, not
    // the bar's row.
    const bool offPage = StartX >= chart.startX + page.width() || StopX <= chart.startX ||
                         line.StartY + ownerHeight < chart.startY ||
                         line.StartY > chart.startY + page.height();
    if (offPage || HiddenByFilter() || origAG->isFinished)
        return;
    // This must precede the painter below, which takes over the fill colour when it is
    // constructed. The colour is written to the bar and so outlasts this drawing.
    if (origAG->BDEownerAG)
        useColor = Config->DoneAGsColor; // a shop-floor part of an operation
    TBarPainter barPainter(painter, *this, drawY, drawInactive);
    barPainter.DrawPieces(minTime, maxTime);
    barPainter.DrawDecorations();
    // Setup pieces and the corridor leave their own brush behind; later painting gets the
    // background colour instead. The pen is left as the last drawing step set it.
    painter.setBrush(ToQColor(Config->DefaultBackgroundColor));
}

// Dividing pixels by the scale gives days: 100 pixels at scale 50 are 2 days. The chart then
// adjusts this difference, starting from the operation's start for a move to the right and from
// its end for a move to the left. Without an operation the plain difference is returned.
TDateTime TviewerChartAG::DiffXtoDiffTime(int diffX) const {
    const TviewerChart& chart = owner->Owner;
    const TDateTime diff = diffX / chart.scale;
    if (!origAG)
        return diff;
    return chart.AdjustTimeDiffToVisiblePart(diff,
                                             diff >= 0 ? origAG->StartIst : origAG->resultEndTime);
}

// Hands the move to the operation and leaves the bar's own coordinates alone; they follow when
// PrepareAG runs again.
void TviewerChartAG::MoveAG(int diffX, bool dontMoveOrder) {
    if (!origAG)
        return;
    TviewerMoveArgs args;
    args.diffTime = DiffXtoDiffTime(diffX);
    args.updateResChart = owner->Owner.kind() == TviewerChartKind::vckResViewOrder;
    args.dontMoveOrder = dontMoveOrder;
    args.doRecalcParallels = true;
    origAG->Move(args);
}
