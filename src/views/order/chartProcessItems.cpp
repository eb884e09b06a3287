// Process items of order lines: purchases as triangles, relocations and job infos as squares,
// and moving their processes by a drag.

#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "views/mainWindowLink.h"
#include "views/order/chartAGOrder.h"
#include "views/order/chartOrder.h"
#include "views/paintStyle.h"
#include "views/head/timeAxis.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

// Picks the dates and the status a supply is drawn with. A buffer-only purchase that is not shown
// as a buffer gets status 0, so Draw hatches its triangle whatever its own Beschaffungsstatus
// says.
TviewerSupplyTimes SupplyDrawTimes(const TviewerDataBestellung& purchase,
                                   bool showPurchaseAsBuffer) {
    if (purchase.BufferOnly && !showPurchaseAsBuffer)
        return {purchase.purchaseStart, purchase.purchaseStop, 0};
    return {purchase.StartIst, purchase.resultEndTime, purchase.Beschaffungsstatus};
}

// The order of the tests is the precedence: a critical purchase that is also buffer-only gets the
// buffer colour, and a project supply other than vjsPurchase keeps JobSupplyColor even when
// UseAllInSim is false.
TColor SupplyColor(const TviewerChartStyle& style, const TviewerDataBestellung& purchase) {
    if (purchase.isProject &&
        purchase.jobStructureType != TviewerDataJobStructureSupplyType::vjsPurchase)
        return style->JobSupplyColor;
    if (!purchase.UseAllInSim())
        return style->SupplyNoSimColor;
    if (purchase.BufferOnly)
        return style->SupplyBuffertimeColor;
    if (purchase.isCritical)
        return style->CriticalSupplyColor;
    if (purchase.notMovable)
        return style->SupplyNotMovableColor;
    return style->SupplyColor;
}

// Sizes a square from the row height: with agHeight 16 the side a is 8 and the margin b is 4. Two
// squares need a span wider than both together, so 16 pixels still give one square and 17 give
// two.
TviewerQuadShape QuadShape(int startX, int stopX, int agHeight) {
    TviewerQuadShape shape;
    shape.a = NearestPixel(agHeight / 2.0);
    shape.b = NearestPixel(shape.a / 2.0);
    shape.twoSquares = 2 * shape.a < stopX - startX;
    return shape;
}

// --- Base item ------------------------------------------------------------------------------

TviewerChartProcess::~TviewerChartProcess() {
    // These lines hold plain pointers to this item in subProcList, which would dangle once it is
    // deleted.
    for (TviewerChartLineOrder* line : IntegratedFromSubOrders)
        line->subProcList.removeAll(this);
}

TviewerChart& TviewerChartProcess::Chart() const {
    return owner->Owner;
}

const TviewerChartStyle& TviewerChartProcess::chartStyle() const {
    return Chart().chartStyle();
}

// Takes chart coordinates, before startX is subtracted for painting. With startX 100 and a page
// width of 500, a span ending at 100 is in, while one starting at 600 is out. The vertical test
// uses the owner's whole height, not the item's own row.
bool TviewerChartProcess::InPage(int x1, int x2) const {
    const TviewerChart& chart = Chart();
    if (!chart.calcChart)
        return false;
    return x2 >= chart.startX && x1 < chart.startX + chart.PageWidth() &&
           chart.LineMeetsPage(*owner, owner->Height);
}

void TviewerChartProcess::Move(int diffX, const TConfigValues& settings) {
    if (origProc) {
        const TviewerChart& chart = Chart();
        // scale is pixels per unit of TDateTime, so the quotient is the time the drag covers.
        TDateTime diff = diffX / chart.scale;
        if (!chartStyle()->calendarFullDay)
            diff = chart.AdjustTimeDiffToVisiblePart(diff, origProc->resultEndTime);
        // The shift goes to the data process, not to this item; startX and stopX follow when
        // Prepare runs for the next drawing.
        origProc->Move({.settings = settings, .diffTime = diff, .doRecalcParallels = true});
    }
    owner->ReDrawUpper();
}

// --- Supplies -------------------------------------------------------------------------------

TviewerDataBestellung* TviewerChartSupply::origSupply() const {
    return origProc ? origProc->AsPurchase() : nullptr;
}

// Anchors the triangle at the stop time: with AGHeight 16 and the stop at x 300, startX is 292
// whatever the duration. The start time goes to StartWBZ, which can lie to the right of startX
// when the supply is short.
void TviewerChartSupply::Prepare() {
    const TviewerDataBestellung* purchase = origSupply();
    if (!purchase) {
        startX = stopX = StartWBZ = 0;
        return;
    }
    const TviewerSupplyTimes times = SupplyDrawTimes(*purchase, PurchasesShownAsBuffer());
    const TviewerChart& chart = Chart();
    stopX = chart.DateTimeToX(times.stop);
    startX = stopX - NearestPixel(chartStyle()->AGHeight / 2.0);
    StartWBZ = chart.DateTimeToX(times.start);
}

// Makes the same choice as Prepare, so the status and the coordinates belong to the same set of
// dates.
quint8 TviewerChartSupply::DrawStatus() const {
    const TviewerDataBestellung* purchase = origSupply();
    return purchase ? SupplyDrawTimes(*purchase, PurchasesShownAsBuffer()).status : 0;
}

void TviewerChartSupply::Draw(QPainter& painter, int drawY, bool showText) {
    Prepare();
    const TviewerDataBestellung* purchase = origSupply();
    const quint8 status = DrawStatus();
    // With status 1 only the triangle is drawn, so the page test begins at startX. Otherwise the
    // line back to StartWBZ may be visible while the triangle itself lies beyond the right edge.
    if (!purchase || !InPage(status == 1 ? startX : StartWBZ, stopX))
        return;
    startY = drawY;
    stopY = drawY + chartStyle()->AGHeight;
    const TColor color = SupplyColor(chartStyle(), *purchase);
    const int sx = Chart().startX;
    const bool ordered = status == 1;
    TviewerChart::DrawRightTriangle(painter, stopX - sx, drawY, stopX - startX,
                                    chartStyle()->AGHeight, color,
                                    ordered ? TBrushStyle::bsSolid : TBrushStyle::bsFDiagonal);
    // The line runs at half height from the triangle back to the start and ends in an upright
    // stroke. It is left out when the start falls within the triangle's width.
    if (!ordered && StartWBZ < startX) {
        const int middle = startY + NearestPixel(chartStyle()->AGHeight / 2.0);
        painter.setPen(QPen(ToQColor(color), 2));
        painter.drawLine(startX - sx, middle, StartWBZ - sx, middle);
        painter.drawLine(StartWBZ - sx, startY, StartWBZ - sx, startY + chartStyle()->AGHeight);
    }
    if (!showText || !owner->expanded)
        return;
    const QString item = purchase->Artikel ? purchase->Artikel->Nummer : QString();
    // The separator appears only between two non-empty parts, so a missing item number or supplier
    // leaves no stray semicolon.
    const QString separator =
        !item.isEmpty() && !purchase->Lieferantenname.isEmpty() ? QStringLiteral("; ") : QString();
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(ToQColor(chartStyle()->OrderAGtextColor));
    DrawTextAt(painter, stopX - sx + 3,
               NearestPixel((chartStyle()->AGHeight - metrics.height()) / 2.0) + startY,
               item + separator + purchase->Lieferantenname);
}

// --- Squares --------------------------------------------------------------------------------

void TviewerChartOrderQuadProcess::Prepare() {
    if (!origProc) {
        startX = stopX = 0;
        return;
    }
    const TviewerChart& chart = Chart();
    startX = chart.DateTimeToX(origProc->StartIst);
    stopX = chart.DateTimeToX(origProc->resultEndTime);
    const int a = NearestPixel(chartStyle()->AGHeight / 2.0);
    // A short process is widened to one square, and to the left, so that its end stays exact: with
    // a = 8, a span from 297 to 300 becomes 292 to 300.
    if (stopX - startX < a)
        startX = stopX - a;
}

void TviewerChartOrderQuadProcess::Draw(QPainter& painter, int drawY) {
    // Must come before the page test, which reads the startX and stopX set here.
    Prepare();
    if (!origProc || !InPage(startX, stopX))
        return;
    const TviewerQuadShape shape = QuadShape(startX, stopX, chartStyle()->AGHeight);
    // Centres the square in the row: with AGHeight 16 it reaches from drawY + 4 to drawY + 12.
    startY = drawY + shape.b;
    stopY = drawY + shape.a + shape.b;
    const TColor color = QuadColor();
    const int sx = Chart().startX;
    if (color == clNone) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(ToQColor(color));
        painter.setBrush(ToQColor(color));
    }
    DrawFramedRect(painter, stopX - shape.a - sx, startY, stopX - sx, stopY);
    // The square at the end is drawn in every case; a long span adds one at the start and joins
    // them at half height. With a = 8, a span from 100 to 130 gives squares at 100 to 108 and 122
    // to 130, and a line between 108 and 122.
    if (shape.twoSquares) {
        DrawFramedRect(painter, startX - sx, startY, startX + shape.a - sx, stopY);
        painter.drawLine(startX + shape.a - sx, startY + shape.b, stopX - shape.a - sx,
                         startY + shape.b);
    }
    // The painter is shared with later drawing, which would otherwise be filled with this colour.
    painter.setBrush(Qt::NoBrush);
}

TviewerDataUmlagerung* TviewerChartRelocation::origReloc() const {
    // The kind is tested first because static_cast does no check of its own.
    return origProc && origProc->IsStockTransfer() ? static_cast<TviewerDataUmlagerung*>(origProc)
                                                   : nullptr;
}

TColor TviewerChartRelocation::QuadColor() const {
    return chartStyle()->RelocationColor;
}

void TviewerChartRelocation::Draw(QPainter& painter, int drawY) {
    TviewerChartOrderQuadProcess::Draw(painter, drawY);
    const TviewerDataUmlagerung* relocation = origReloc();
    // The base Draw does not report whether it returned early, so the page test is repeated here,
    // on the startX and stopX its Prepare has just set.
    if (!relocation || !relocation->istMeilenstein || !owner->expanded || !InPage(startX, stopX))
        return;
    const int a = NearestPixel(chartStyle()->AGHeight / 2.0);
    const int half = NearestPixel(a / 2.0);
    const int top = drawY + half;
    const int x = Chart().DateTimeToX(relocation->ProcessSeldom().MeilensteinDate) - Chart().startX;
    painter.setPen(Qt::red);
    painter.setBrush(Qt::red);
    // A diamond as large as a square, with its right corner on the milestone date: with a = 8 and
    // x = 200 it spans 192 to 200, its top and bottom corners at 196.
    painter.drawPolygon(QPolygon({QPoint(x - a, top + half), QPoint(x - a + half, top),
                                  QPoint(x, top + half), QPoint(x - a + half, top + a)}));
    painter.setBrush(Qt::NoBrush);
}

TviewerDataProzessJobInfo* TviewerChartJobInfo::origInfo() const {
    return origProc && origProc->Kind() == TviewerProcessKind::vpkJobInfo
               ? static_cast<TviewerDataProzessJobInfo*>(origProc)
               : nullptr;
}

TColor TviewerChartJobInfo::QuadColor() const {
    const TviewerDataProzessJobInfo* info = origInfo();
    if (!info)
        return clNone;
    return info->infoType == TviewerNavJobInfoType::vnjInfo ? chartStyle()->JobInfoTextColor
                                                            : chartStyle()->JobAccountColor;
}

void TviewerChartJobInfo::Draw(QPainter& painter, int drawY, bool showText) {
    TviewerChartOrderQuadProcess::Draw(painter, drawY);
    const TviewerDataProzessJobInfo* info = origInfo();
    if (!info || !showText || !owner->expanded || !InPage(startX, stopX))
        return;
    const int a = NearestPixel(chartStyle()->AGHeight / 2.0);
    const int top = drawY + NearestPixel(a / 2.0);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(ToQColor(chartStyle()->OrderAGtextColor));
    // Centred on the square, not on the row. A font taller than the square gives a negative
    // offset: a = 8 and a text height of 12 start the text 2 pixels above it.
    DrawTextAt(painter, stopX - Chart().startX + 3,
               NearestPixel((a - metrics.height()) / 2.0) + top, info->name);
}
