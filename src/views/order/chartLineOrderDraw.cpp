// Drawing an order line: its background by the order's state, its title cells, bars, items and
// sub-order lines in the line's layout, delivery-date lines, earliest-start marks and bounds.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/propertyFormat.h"
#include "filter/filter.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "sim/sim.h"
#include "views/lines/lineBackground.h"
#include "views/order/chartOrder.h"
#include "views/order/orderLineLayout.h"
#include "views/order/orderTitleCells.h"
#include "views/paintStyle.h"
#include "views/head/timeAxis.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

using enum TviewerExportPropertyOrder;

QString NotAvailable() {
    return Translate(QStringLiteral("n/a"));
}

// The title cells' format: the system's with two-digit years, "." and "," as separators.
const TFormatSettings& TitleFormat() {
    // The lambda runs once, on the first call. Later changes to the system's settings therefore do
    // not reach the title cells.
    static const TFormatSettings format = [] {
        TFormatSettings settings = FormatSettings();
        // A pattern such as "dd.mm.yyyy" becomes "dd.mm.yy"; one that already has two-digit years
        // stays as it is.
        settings.ShortDateFormat.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
        settings.DecimalSeparator = u'.';
        settings.ThousandSeparator = u',';
        return settings;
    }();
    return format;
}

// The simulation's counterpart of a production order; nullptr before a run.
const TviewerSimOrder* SimOrderOf(const TviewerDataAuftrag& order) {
    // A null ProcInSim is the sign that no simulation has run for this order, so callers must test
    // the result. The static_cast relies on ProcInSim pointing to a TviewerSimProcess.
    if (!order.ProcInSim)
        return nullptr;
    return static_cast<const TviewerSimProcess*>(order.ProcInSim)->AsOrder();
}

// t lies in the redrawn window; minTime 0 redraws the whole page.
bool InWindow(TDateTime t, TDateTime minTime, TDateTime maxTime) {
    // Both ends count as inside. With minTime 0 neither t nor maxTime is looked at, so even an
    // unset date of 0 passes.
    return minTime == 0 || (t >= minTime && t <= maxTime);
}

// Marks the line as being drawn, so that a cycle in the sub-order links ends the drawing.
class TDrawingGuard {
public:
    // entered_ is worked out in the initializer list, before the body inserts the line. A second
    // guard for the same line thus finds it present, gets entered_ false, and its insert changes
    // nothing.
    explicit TDrawingGuard(QSet<const TviewerChartLineOrder*>& drawing,
                           const TviewerChartLineOrder& line)
        : drawing_(drawing), line_(line), entered_(!drawing.contains(&line)) {
        drawing_.insert(&line_);
    }
    // Only the guard that added the line takes it out again. If an inner guard removed it, the
    // mark would be gone while the outer call is still drawing.
    ~TDrawingGuard() {
        if (entered_)
            drawing_.remove(&line_);
    }
    // A copy would carry entered_ along and remove the mark when the first of the two is
    // destroyed.
    TDrawingGuard(const TDrawingGuard&) = delete;
    TDrawingGuard& operator=(const TDrawingGuard&) = delete;
    bool entered() const { return entered_; }

private:
    QSet<const TviewerChartLineOrder*>& drawing_;
    const TviewerChartLineOrder& line_;
    bool entered_;
};

// One set serves every line, so nested PaintLine calls see each other's marks. It has no lock, so
// drawing has to stay on one thread.
QSet<const TviewerChartLineOrder*>& LinesBeingDrawn() {
    static QSet<const TviewerChartLineOrder*> drawing;
    return drawing;
}

} // namespace

// --- Decisions ------------------------------------------------------------------------------

TColor LateColor(TColor background) {
    // Red text would vanish on a red line, so the late colour switches to white there. The test is
    // for exactly clRed; other reddish backgrounds keep red text.
    return background == clRed ? clWhite : clRed;
}

QString TitleDateText(TDateTime date) {
    return FormatDateTime(TitleFormat().ShortDateFormat, date, TitleFormat());
}

// A missing date or an offer gives "n/a" in red whatever the delay. Otherwise a delay of 1 or more
// takes lateColor, while 0 and negative values (on time or early) are green.
TviewerTitleCellText DateCell(TDateTime date, bool offer, int delayDays, TColor lateColor) {
    if (date <= 0 || offer)
        return {NotAvailable(), clRed};
    return {TitleDateText(date), delayDays > 0 ? lateColor : clGreen};
}

// Offers show "n/a" in green here, unlike the red of DateCell. A negative number means days ahead
// of the date and is green as well.
TviewerTitleCellText DelayCell(bool offer, int delayDays, TColor lateColor) {
    if (offer)
        return {NotAvailable(), clGreen};
    return {QString::number(delayDays), delayDays > 0 ? lateColor : clGreen};
}

// The tests run from the strongest state to the weakest and the first match wins: a hidden order
// with a conflict gets HiddenOrderColor, not BackwardConflictColor. Moving a test changes which
// state the user sees when several apply.
TColor OrderLineBackground(const TviewerChartLineOrder& line) {
    const TviewerChartStyle& style = line.chartStyle();
    const TviewerChartOrder& chart = line.Chart();
    const TviewerDataProzessKeinAG* process = line.OrigProc();
    // An active filter replaces the state colours altogether; a line without a process counts as
    // not matching.
    if (TviewerChartLineOrder::FilterActive())
        return line.FilterMatch && process ? style->FilterLineColor : style->DefaultBackgroundColor;
    // Lines that are not order lines end here, so none of the order states below apply to them.
    if (line.lineType != TviewerChartLineOrderType::vcoOrder)
        return process && process->isProject ? style->JobColor : style->NonOrderLinesColor;
    const TviewerDataAuftragBase* order = line.origOrder();
    if (!order)
        return style->DefaultBackgroundColor;
    // This is null for orders of another kind. For those, just the export selection, the project
    // flag and the empty-line test below can still have an effect.
    const TviewerDataAuftrag* production = order->AsProductionOrder();
    if (production && production->hideOrder)
        return style->HiddenOrderColor;
    if (production && (production->dataConflict != TviewerDataConflict::vbcNone ||
                       !production->CriticalSupplies.isEmpty()))
        return style->BackwardConflictColor;
    if (chart.markExportSelect && order->ExportSelect)
        return style->ExportOrderColor;
    if (production && production->PrintSelect)
        return style->PrintOrderColor;
    if (chart.markStarted && production && production->istAngestempelt)
        return style->UnlimitedCapaColor;
    if (production && production->isOffer)
        return style->OfferOrdersColor;
    if (production && (production->customerOrdersUnconfirmed || production->addedByVorlix))
        return style->OrderUnconfirmedColor;
    if (production && production->istRuestauftrag)
        return style->SetupOrderColor;
    if (production && production->Simulationsprozess)
        return style->SimorderColor;
    // A status whose colour is clNone falls through to the tests below. When
    // orderStatusColorTitleArea is off, DrawInfo may colour the status cell instead.
    if (style->orderStatusColorTitleArea && production && production->Status &&
        production->Status->Farbe != clNone)
        return production->Status->Farbe;
    if (order->isProject)
        return style->JobColor;
    return line.shownAGs.isEmpty() ? style->EmptyOrderColor : style->DefaultBackgroundColor;
}

TColor TviewerChartLineOrder::LineBackgroundColor() const {
    return OrderLineBackground(*this);
}

// Positive means late, negative early. DrawInfo feeds the result to the date and delay cells,
// where anything above 0 is shown as late.
int TviewerChartLineOrder::DelayDays() const {
    if (!fOrigProc)
        return 0;
    // Truncation goes towards zero, so a difference of 0.7 or -0.7 days counts as 0.
    const auto days = [](TDateTime d) { return static_cast<int>(std::trunc(d)); };
    // Here each date is truncated before subtracting, which counts calendar days; the order
    // branches below truncate the difference, which counts full 24 hours. An end of 10.2 against a
    // date of 9.9 gives 10 - 9 = 1 here, but trunc(0.3) = 0 for an order.
    if (lineType != TviewerChartLineOrderType::vcoOrder)
        return days(fOrigProc->resultEndTime) - days(fOrigProc->Vergleichstermin);
    // The last entry of AGs() decides, whether or not its bar is shown on this line.
    if (const TviewerDataAuftrag* order = fOrigProc->AsProductionOrder();
        order && !order->AGs().isEmpty())
        return days(order->AGs().last()->resultEndTime - order->Vergleichstermin);
    // Reached by orders that are not production orders and by production orders without AGs; the
    // last bar shown stands in for them. Without a bar, or with a bar that has no origAG, the
    // delay is 0.
    if (shownAGs.isEmpty())
        return 0;
    const TviewerDataAG* last = shownAGs.last()->origAG;
    return last ? days(last->resultEndTime - fOrigProc->Vergleichstermin) : 0;
}

// A line without a process gives 0, which DateCell turns into "n/a".
TDateTime TviewerChartLineOrder::CompareDateShown() const {
    return fOrigProc ? fOrigProc->Vergleichstermin : 0;
}

// Climbs currUpperOrder to the nearest line whose used date differs. With dates 12 on this line,
// 12 above it and 15 above that, the result is 15. If none differs the argument comes back, which
// DrawChartPart reads as "no other date to deal with". The links are set by PaintLine, so the
// upper lines must have been placed first.
TDateTime TviewerChartLineOrder::GetNextDateFromUpperOrder(TDateTime UsedDeliveryDate) const {
    if (UsedDeliveryDate == 0)
        return UsedDeliveryDate;
    // Remembers the lines already climbed, so that a cycle in the links ends the loop.
    QSet<const TviewerChartLineOrder*> passed{this};
    for (const TviewerChartLineOrder* upper = currUpperOrder; upper && !passed.contains(upper);
         upper = upper->currUpperOrder) {
        passed.insert(upper);
        if (upper->fUsedDeliveryDate != UsedDeliveryDate)
            return upper->fUsedDeliveryDate;
    }
    return UsedDeliveryDate;
}

// --- Title cells ----------------------------------------------------------------------------

void TviewerChartLineOrder::DrawInfo(QPainter& painter, TColor Value) {
    // StartY counts from the top of the chart, Owner.startY is where the page begins; the
    // difference is the position on the page.
    const int top = StartY - Owner.startY;
    painter.fillRect(0, top, Owner.InfoWidth(), Height, ToQColor(Value));
    // Centre of the first row, not of the whole Height, so the boxes stay beside the title text
    // when an expanded line grows taller.
    const int yc = NearestPixel(Owner.defaultLineHeight / 2.0) + top;
    const int indent = chartStyle()->subSpace * level;
    if (!subLines.isEmpty()) {
        painter.setPen(ToQColor(subOrdersIntegrated ? clGreen : clBlack));
        // Filled green while the sub-orders are integrated, otherwise filled with the line's own
        // background so that it looks like an empty black frame. TitleSpotAt tests the same x
        // range, indent + 3 to indent + 9, so both must change together.
        painter.setBrush(ToQColor(subOrdersIntegrated ? clGreen : Value));
        DrawFramedRect(painter, indent + 3, yc - 3, indent + 9, yc + 3);
    }
    int x = TitleCellsLeft();
    if (fOrigProc && fOrigProc->hasDirectCustomerOrder) {
        // TitleSpotAt uses this box's range too, indent + 12 to indent + 19.
        painter.setPen(ToQColor(clBlue));
        painter.setBrush(ToQColor(clBlue));
        DrawFramedRect(painter, indent + 12, yc - 3, indent + 19, yc + 4);
    }
    painter.setBrush(Qt::NoBrush);
    if (!fOrigProc)
        return;
    const int h = DelayDays();
    const TColor late = LateColor(Value);
    const TviewerDataAuftragBase* order = origOrder();
    const TviewerDataAuftrag* production = fOrigProc->AsProductionOrder();
    const bool offer = production && production->isOffer;
    const TOrderTitleConfigList& columns = chartStyle().orderTitleElems();
    const TviewerPropertyFormat propertyFormat = TviewerPropertyFormat::FromSettings(
        *chartStyle(), chartStyle().simulation(), TitleFormat());
    for (int i = 0; i < columns.Count(); ++i) {
        const TOrderTitleConfig& column = columns.Items(i);
        // Every column starts with the exported text and the column's own colour. The cases below
        // replace just what differs, so a column without a case is shown as exported.
        TviewerTitleCellText cell{fOrigProc->ExportProperty(column, propertyFormat), column.color};
        TColor background = Value;
        switch (column.columnProperty) {
        case vepOrderDeliveryDate:
            // An override takes precedence over the order's own delivery date. Lines without an
            // order get an empty cell rather than "n/a".
            cell = order
                       ? DateCell(TitleDateOverride().value_or(order->Liefertermin), offer, h, late)
                       : TviewerTitleCellText{};
            break;
        case vepOrderCompareDate:
            cell = DateCell(TitleDateOverride().value_or(CompareDateShown()), offer, h, late);
            break;
        case vepOrderDelay:
            cell = DelayCell(offer, h, late);
            break;
        case vepOrderAmount:
            cell.text = AmountWithUnit(fOrigProc->menge, fOrigProc->GetArticleUnitText());
            break;
        case vepOrderOpenAmount:
            cell.text = AmountWithUnit(fOrigProc->offeneMenge, fOrigProc->GetArticleUnitText());
            break;
        case vepOrderNetOpenAmount:
            // Scrap is known for production orders alone and is taken off the open amount: 100
            // open with a scrap amount of 5 shows 95.
            cell.text = AmountWithUnit(fOrigProc->offeneMenge -
                                           (production ? production->Ausschussmenge : 0),
                                       fOrigProc->GetArticleUnitText());
            break;
        case vepOrderPossibleAmount:
            // Purchases, relocations and job infos cover nothing: the cell stays empty.
            cell.text = order ? AmountWithUnit(order->gedeckteMenge -
                                                   (production ? production->Ausschussmenge : 0),
                                               fOrigProc->GetArticleUnitText())
                              : QString();
            break;
        case vepOrderDemandCoverage: {
            cell.text.clear();
            // The consumer is the line above this one; a topmost line has none and asks the chart.
            // The same process can thus show different amounts under different upper orders.
            const TviewerDataProzess* consumer =
                currUpperOrder ? currUpperOrder->fOrigProc : Chart().CoverageConsumer();
            // GetUpperProcessIndex gives the position in DecktBedarfMenge that belongs to this
            // consumer. An unknown consumer or an index beyond the list leaves the cell empty.
            const int index = consumer ? fOrigProc->GetUpperProcessIndex(consumer) : -1;
            if (index >= 0 && index < fOrigProc->DecktBedarfMenge().size())
                cell.text = AmountWithUnit(fOrigProc->DecktBedarfMenge()[index],
                                           fOrigProc->GetArticleUnitText());
            break;
        }
        case vepOrderCustomerName:
            // A true result means that box and name are already painted, so the text is cleared to
            // keep it from being drawn a second time.
            if (DrawCustomerCell(painter, x, column))
                cell.text.clear();
            else if (order && order->Kunde)
                cell.font = clBlack;
            break;
        case vepOrderArticleName:
        case vepOrderArticleShortName:
        case vepOrderArticleNr:
            if (chartStyle()->orderByProductsHighlightBackground && production &&
                !production->OrderSeldom().Kuppelprodukte.isEmpty())
                background = chartStyle()->ByProductsColor;
            break;
        case vepOrderStatusShortName:
        case vepOrderStatusName:
            // The status colours the cell only when it does not already colour the whole title
            // area through OrderLineBackground.
            if (lineType != TviewerChartLineOrderType::vcoOrder) {
                cell.text.clear();
            } else if (!chartStyle()->orderStatusColorTitleArea && production &&
                       production->Status && production->Status->Farbe != clNone) {
                const TColor status = production->Status->Farbe;
                if (chartStyle()->orderStatusColorTitleText == TviewerStatusColor::vscTextColor) {
                    cell.font = status;
                } else if (chartStyle()->orderStatusColorTitleText ==
                           TviewerStatusColor::vscBackgroundColor) {
                    background = status;
                    // The status colour can be light or dark, so the font is chosen to stand out
                    // against it.
                    cell.font = ContrastTextColor(status);
                }
            }
            break;
        case vepOrderRequirementsOnStock:
            if (production) {
                const auto status = production->BedarfAllerAGausLager;
                cell.font = status == TviewerDataRequirementOnStockStatus::vmsOnStock ? clGreen
                            : status == TviewerDataRequirementOnStockStatus::vmsOtherLocation
                                ? TColor{0x0080FF}
                                : late;
            }
            break;
        default:
            break;
        }
        // Called for empty texts as well, with the background that the case above may have
        // changed.
        DrawTitleText(painter, cell.text, x, 0, background, cell.font,
                      static_cast<int>(column.alignment), column.width);
        // TitleSpotAt steps through the columns with the same width plus spacing; a change here
        // has to be made there too.
        x += column.width + chartStyle()->orderCellSpacing;
    }
}

// Left edge of the first cell, shared by drawing and hit testing. The wider margin of 20 leaves
// room for the customer box, which ends at indent + 19. With subSpace 10, level 2 and customer
// orders present, the cells start at 20 + 20 = 40.
int TviewerChartLineOrder::TitleCellsLeft() const {
    return (Owner.data().Kundenauftraege->Count() > 0 ? 20 : 17) + chartStyle()->subSpace * level;
}

// Takes x in the title area's coordinates, as DrawInfo draws them. The two boxes are tested first,
// under the same conditions under which they are drawn, so they also respond on lines that are not
// production orders.
TviewerOrderTitleSpot TviewerChartLineOrder::TitleSpotAt(int x) const {
    const int indent = chartStyle()->subSpace * level;
    if (!subLines.isEmpty() && x >= indent + 3 && x <= indent + 9)
        return TviewerOrderTitleSpot::integrate;
    if (fOrigProc && fOrigProc->hasDirectCustomerOrder && x >= indent + 12 && x <= indent + 19)
        return TviewerOrderTitleSpot::customer;
    if (!fOrigProc || !fOrigProc->AsProductionOrder())
        return TviewerOrderTitleSpot::other;
    const TOrderTitleConfigList& columns = chartStyle().orderTitleElems();
    for (int i = 0, left = TitleCellsLeft(); i < columns.Count(); ++i) {
        const TOrderTitleConfig& column = columns.Items(i);
        // The right edge is exclusive and the spacing belongs to no column. With left 20, width 50
        // and spacing 2, x from 20 to 69 hits the first column, 70 and 71 hit none, and 72 starts
        // the next.
        if (x >= left && x < left + column.width)
            return column.columnProperty == vepOrderArticleName ||
                           column.columnProperty == vepOrderArticleShortName ||
                           column.columnProperty == vepOrderArticleNr
                       ? TviewerOrderTitleSpot::article
                       : TviewerOrderTitleSpot::other;
        left += column.width + chartStyle()->orderCellSpacing;
    }
    return TviewerOrderTitleSpot::other;
}

// Returns true once it has painted the coloured box with the name. On false nothing has been
// painted and DrawInfo draws an ordinary cell.
bool TviewerChartLineOrder::DrawCustomerCell(QPainter& painter, int x,
                                             const TOrderTitleConfig& column) {
    const TviewerDataAuftragBase* order = origOrder();
    if (!order)
        return false;
    const TviewerDataKunde* customer = order->Kunde;
    // An unknown customer gets an "n/a" box only if the style asks for it.
    if (!customer && !chartStyle()->orderShowNAunknownCustomer)
        return false;
    if (customer && customer->Farbcode == clNone)
        return false; // a plain cell on the line's background
    const TColor box = customer ? customer->Farbcode : chartStyle()->UnknownCustomerColor;
    QString text = customer ? customer->name : NotAvailable();
    const QFontMetrics metrics = painter.fontMetrics();
    const int th = metrics.height();
    const int yc = NearestPixel(Owner.defaultLineHeight / 2.0) + StartY - Owner.startY;
    // QRect built from two corner points includes both, hence the - 1 on the right. A text height
    // of 14 gives yc - 9 to yc + 8, two pixels above the text and two below.
    painter.fillRect(QRect(QPoint(x, yc - NearestPixel(th / 2.0) - 2),
                           QPoint(x + column.width - 1, yc + NearestPixel(th / 2.0) + 1)),
                     ToQColor(box));
    // Drops characters from the end until the name fits with 5 pixels to spare: a column of 60
    // allows 55. The width is measured again below because the alignment depends on the shortened
    // text.
    while (!text.isEmpty() && metrics.horizontalAdvance(text) > column.width - 5)
        text.chop(1);
    const int textWidth = metrics.horizontalAdvance(text);
    int textX = x + 3;
    if (column.alignment == TAlignment::taRightJustify)
        textX = x + column.width - textWidth - 3;
    else if (column.alignment == TAlignment::taCenter)
        textX = x + (column.width - textWidth) / 2;
    painter.setPen(ToQColor(ContrastTextColor(box)));
    DrawTextAt(painter, textX, yc - NearestPixel(th / 2.0), text);
    return true;
}

// The circle hangs from the upper end of the line, 6 pixels wide and high. brushcolor is used for
// it alone, so callers without a circle can pass clNone. The brush is reset at the end so that
// shapes drawn afterwards are not filled by accident.
void TviewerChartLineOrder::DrawZeitLinie(QPainter& painter, TColor pencolor, TColor brushcolor,
                                          int x1, int y1, int x2, int y2, bool bCircle) {
    painter.setPen(ToQColor(pencolor));
    painter.drawLine(x1, y1, x2, y2);
    if (bCircle) {
        painter.setBrush(ToQColor(brushcolor));
        painter.drawEllipse(QRect(QPoint(x1 - 3, y1), QPoint(x1 + 3 - 1, y1 + 6 - 1)));
    }
    painter.setBrush(Qt::NoBrush);
}

bool TviewerChartLineOrder::BarInWindow(const TviewerChartAGOrder& bar, TDateTime minTime,
                                        TDateTime maxTime) const {
    const TviewerDataAG* ag = bar.origAG;
    if (minTime == 0)
        return true;
    // Compares pixels rather than times, so a bar that merely shares the edge pixel of the window
    // is redrawn as well. A bar without origAG is left out of partial redraws but passes when the
    // whole page is drawn.
    return ag && Owner.DateTimeToX(ag->StartIst) <= Owner.DateTimeToX(maxTime) &&
           Owner.DateTimeToX(ag->resultEndTime) >= Owner.DateTimeToX(minTime);
}

// --- The line -------------------------------------------------------------------------------

void TviewerChartLineOrder::ReDrawUpper() {
    // A line can be reached through several upper lines; this set keeps it from being handled
    // twice and also ends the loop if the links form a cycle.
    QSet<const TviewerChartLineOrder*> reached;
    QList<TviewerChartLineOrder*> pending{this};
    // The topmost lines above, each once.
    while (!pending.isEmpty()) {
        TviewerChartLineOrder* line = pending.takeLast();
        if (reached.contains(line))
            continue;
        reached.insert(line);
        // Nothing lies above this line, so it is redrawn for the whole page, and its sub-order
        // lines with it. If this line itself has no upper lines, it is the one redrawn.
        if (line->upperLines.isEmpty()) {
            line->DrawLine(0, 0, false);
            continue;
        }
        // The cast relies on the upper lines of an order line being order lines themselves.
        for (TviewerChartLine* upper : line->upperLines)
            pending.append(static_cast<TviewerChartLineOrder*>(upper));
    }
}

// Order matters here: title and background, then the chart part, then the sub-order lines, and
// last the connections and marks, which must end up on top. A partial redraw leaves the title area
// alone; drawInfoOnly stops after the sub-order lines.
void TviewerChartLineOrder::PaintLine(TviewerPagePainters& page, TDateTime minTime,
                                      TDateTime maxTime, bool drawInfoOnly) {
    if ((level == 0 && !showLineFilter) || !Owner.calcChart || !Owner.LineMeetsPage(*this, Height))
        return;
    // Lives until the function returns, so it still covers the painting of the sub-order lines
    // below, which is where a cycle would lead back to this line.
    const TDrawingGuard guard(LinesBeingDrawn(), *this);
    if (!guard.entered())
        return;
    const bool wholePage = minTime == 0;
    const int top = StartY - Owner.startY;
    if (wholePage || drawInfoOnly) {
        BackgroundColor = LineBackgroundColor();
        QPainter& info = page.info;
        DrawInfo(info, BackgroundColor);
        // Sub-order lines get a dashed frame starting at their own indent, so the nesting stays
        // visible on the left.
        if (level > 0) {
            QPen dashed(ToQColor(chartStyle()->SubOrderBoundColor));
            dashed.setStyle(Qt::DashLine);
            info.setPen(dashed);
            const int left = chartStyle()->subSpace * level;
            const int right = Owner.InfoWidth();
            info.drawLine(left, top, left, top + Height);
            info.drawLine(left, top + Height, right, top + Height);
            info.drawLine(left, top, right, top);
        }
    }
    // Sub-order lines are only noted during the walk and painted after it, once this line's own
    // bars and delivery date are done and the painter's state is restored.
    QList<std::pair<TviewerChartLineOrder*, int>> subLinesToDraw;
    {
        QPainter& painter = page.chart;
        painter.save();
        DrawChartPart(painter, minTime, maxTime, wholePage, drawInfoOnly);
        // Level, position and upper line are set anew on each drawing, since a sub-order line can
        // hang under several orders. With StartY 200 and subTop 40 it is placed at 240. This has
        // to happen even for drawInfoOnly, because the indent and the coverage cell depend on it.
        const auto place = [&](TviewerChartLineOrder& subLine, int subTop) {
            subLine.level = level + 1;
            subLine.StartY = StartY + subTop;
            subLine.currUpperOrder = this;
            subLinesToDraw.append({&subLine, subTop});
            return true;
        };
        if (expanded) {
            WalkExpandedLayout(*this, [&](const TviewerOrderLayoutSlot& slot) {
                if (slot.kind == TviewerOrderLayoutSlot::Kind::subLine)
                    return place(*slot.subLine, slot.top);
                if (drawInfoOnly)
                    return true;
                // A bar shown here may belong to another line; that line takes over this line's
                // position before the bar is drawn.
                if (slot.owner && slot.owner->owner != this)
                    slot.owner->owner->StartY = StartY;
                if (slot.kind == TviewerOrderLayoutSlot::Kind::item) {
                    slot.item->Draw(painter, top + slot.top);
                    return true;
                }
                if (BarInWindow(*slot.owner, minTime, maxTime))
                    slot.owner->DrawAG(painter, top + slot.top,
                                       {.minTime = minTime,
                                        .maxTime = maxTime,
                                        .showText = true,
                                        .ownerHeight = Height});
                return true;
            });
        } else {
            // Only the sub-order lines are placed here; the bars and items of a folded line have
            // already been drawn by DrawChartPart.
            WalkFoldedSubLines(*this, place);
        }
        // Before the sub-order lines, which hide it where their own dates differ.
        if (!drawInfoOnly)
            DrawOwnDeliveryDate(painter, minTime, maxTime);
        painter.restore();
    }
    // Passes on the caller's window; the widening in DrawChartPart affects its own copies only.
    for (const auto& [subLine, subTop] : subLinesToDraw)
        subLine->PaintLineOn(page, minTime, maxTime, drawInfoOnly);
    if (drawInfoOnly)
        return;
    QPainter& painter = page.chart;
    if (expanded)
        DrawConnections(painter);
    DrawMarks(painter, minTime, maxTime);
    // The closing line belongs to the topmost order and spans both areas, below all its
    // sub-orders.
    if (wholePage && level == 0) {
        painter.setPen(ToQColor(chartStyle()->LineBoundColor));
        painter.drawLine(0, top + Height, Owner.PageWidth(), top + Height);
        page.info.setPen(ToQColor(chartStyle()->LineBoundColor));
        page.info.drawLine(0, top + Height, Owner.InfoWidth(), top + Height);
    }
}

void TviewerChartLineOrder::DrawChartPart(QPainter& painter, TDateTime minTime, TDateTime maxTime,
                                          bool wholePage, bool drawInfoOnly) {
    const int top = StartY - Owner.startY;
    const auto x = [this](TDateTime t) { return Owner.DateTimeToX(t) - Owner.startX; };
    // Taken from the caller's window, before the widening below, so the extra pixels do not bring
    // in a delivery date.
    const bool usedDateInWindow = InWindow(fUsedDeliveryDate, minTime, maxTime);
    if (!drawInfoOnly) {
        // A window at most one pixel wide is widened by a pixel on each side: pixels 300 to 301
        // become 299 to 302.
        if (!wholePage && x(minTime) - x(maxTime) >= -1) {
            minTime = Owner.XToDateTime(Owner.DateTimeToX(minTime) - 1);
            maxTime = Owner.XToDateTime(Owner.DateTimeToX(maxTime) + 1);
        }
        if (level == 0)
            DrawCalendar(painter, nullptr, minTime, maxTime);
        if (wholePage && level > 0) {
            QPen dashed(ToQColor(chartStyle()->SubOrderBoundColor));
            dashed.setStyle(Qt::DashLine);
            painter.setPen(dashed);
            painter.drawLine(0, top, Owner.PageWidth(), top);
            painter.drawLine(0, top + Height, Owner.PageWidth(), top + Height);
        }
    }
    // The delivery dates of sub-orders with customer orders of their own.
    const auto mode = chartStyle()->OrderShowAllDeliveryDates;
    // The counterpart of ownDate in DrawOwnDeliveryDate: this needs a direct customer order and a
    // mode other than vscoPrimary, so the two never both draw a date for the same line.
    const bool datesOfSubOrders = mode != TviewerOrderShowAllDeliveryDates::vscoPrimary &&
                                  fOrigProc && fOrigProc->hasDirectCustomerOrder &&
                                  usedDateInWindow;
    if (datesOfSubOrders && (expanded || !drawInfoOnly)) {
        const TDateTime upperDate = GetNextDateFromUpperOrder(fUsedDeliveryDate);
        if (fUsedDeliveryDate != upperDate && fUsedDeliveryDate != 0) {
            // In vscoShowboth the differing upper date is drawn too, one pixel to the right and
            // without a circle. In the other mode the calendar is redrawn from a day before to a
            // day after it, covering the upper order's line within this row.
            if (mode == TviewerOrderShowAllDeliveryDates::vscoShowboth)
                DrawZeitLinie(painter, chartStyle()->DeliveryDateColor, clNone, x(upperDate) + 1,
                              top, x(upperDate) + 1, top + Height, false);
            else
                DrawCalendar(painter, nullptr, upperDate - 1, upperDate + 1);
        }
        DrawZeitLinie(painter, chartStyle()->DeliveryDateColor, chartStyle()->DeliveryDateColor,
                      x(fUsedDeliveryDate), top, x(fUsedDeliveryDate), top + Height, true);
    }
    // An expanded line gets its bars and items from the layout walk in PaintLine.
    if (drawInfoOnly || expanded)
        return;
    // Folded: every bar and item in the first row.
    const int lineHeight = GetOneLineHeight();
    for (TviewerChartAGOrder* bar : shownAGs) {
        if (!BarInWindow(*bar, minTime, maxTime))
            continue;
        if (bar->owner != this)
            bar->owner->StartY = StartY;
        // Centres the bar in the row: row height 24 and bar height 18 give (24 - 18 - 2) / 2 = 2,
        // so the bar starts at top + 4.
        bar->DrawAG(painter, NearestPixel((lineHeight - bar->Height - 2) / 2.0) + top + 2,
                    {.minTime = minTime, .maxTime = maxTime, .autoCalcYExpanded = true});
    }
    const int itemTop =
        NearestPixel((Owner.defaultLineHeight - chartStyle()->AGHeight - 2) / 2.0) + top + 2;
    // Items have no window test and are drawn on every partial redraw of a folded line.
    for (TviewerChartProcess* item : subProcList) {
        if (IsItemShown(*item))
            item->Draw(painter, itemTop);
    }
}

void TviewerChartLineOrder::DrawConnections(QPainter& painter) {
    const TviewerDataAuftrag* order = fOrigProc ? fOrigProc->AsProductionOrder() : nullptr;
    if (!order || !order->complexAGsquence || !chartStyle()->orderShowAGConnect ||
        lineType != TviewerChartLineOrderType::vcoOrder)
        return;
    painter.setPen(ToQColor(chartStyle()->AGConnectColor));
    const int sx = Owner.startX;
    // Links run from the middle of a bar's right edge to the middle of the successor's left edge.
    // Successors without a bar here, or whose bar belongs to another line, are skipped.
    for (const TviewerChartAGOrder* bar : shownAGs) {
        if (!bar->origAG)
            continue;
        for (const TviewerDataAG* successor : bar->origAG->succAGList()) {
            const TviewerChartAGOrder* next = GetChartAGbyOrigAG(successor);
            if (!next || next->owner != bar->owner)
                continue;
            // The bars' x positions count from the start of the chart and need startX taken off;
            // their StartY is already relative to the page.
            painter.drawLine(bar->StopX - sx, NearestPixel(bar->StartY + bar->Height / 2.0),
                             next->StartX - sx, NearestPixel(next->StartY + next->Height / 2.0));
        }
    }
}

void TviewerChartLineOrder::DrawOwnDeliveryDate(QPainter& painter, TDateTime minTime,
                                                TDateTime maxTime) {
    // Sub-order lines are left out: their dates come from DrawChartPart.
    if (level != 0 || !fOrigProc)
        return;
    const TDateTime compareDate = fOrigProc->Vergleichstermin;
    const bool ownDate =
        chartStyle()->OrderShowAllDeliveryDates == TviewerOrderShowAllDeliveryDates::vscoPrimary ||
        !fOrigProc->hasDirectCustomerOrder;
    if (!ownDate || !InWindow(compareDate, minTime, maxTime))
        return;
    const int x = Owner.DateTimeToX(compareDate) - Owner.startX;
    const int top = StartY - Owner.startY;
    DrawZeitLinie(painter, chartStyle()->DeliveryDateColor, chartStyle()->DeliveryDateColor, x, top,
                  x, top + Height, true);
}

void TviewerChartLineOrder::DrawMarks(QPainter& painter, TDateTime minTime, TDateTime maxTime) {
    const int top = StartY - Owner.startY;
    const auto x = [this](TDateTime t) { return Owner.DateTimeToX(t) - Owner.startX; };
    const auto inWindow = [&](TDateTime t) { return InWindow(t, minTime, maxTime); };
    const int half = NearestPixel(chartStyle()->AGHeight / 2.0);
    const TviewerDataAuftrag* order = fOrigProc ? fOrigProc->AsProductionOrder() : nullptr;
    const TviewerSimulationTimes& sim = SimulationTimes();
    if (lineType == TviewerChartLineOrderType::vcoOrder && order) {
        const int o = NearestPixel((GetOneLineHeight() - GetCurrentAGheight() - 2) / 2.0);
        // Without bars the marks sit where a bar of the current height would be centred in the
        // row, using the same formula as for folded bars.
        const int y0 = shownAGs.isEmpty() ? o + top + 2 : shownAGs.first()->StartY;
        // A manual release on the order itself takes precedence over a manual start inherited from
        // above, so at most one of these two triangles appears.
        if (order->manuelleFreigabe > 0)
            TviewerChart::DrawRightTriangle(
                painter, x(order->manuelleFreigabe), y0, half, chartStyle()->AGHeight,
                chartStyle()->EarliestOrderExeManualColor, TBrushStyle::bsSolid);
        else if (chartStyle().simulation().simManualSubOrder &&
                 order->fruehesterStartManuellOber() > 0)
            TviewerChart::DrawRightTriangle(
                painter, x(order->fruehesterStartManuellOber()), y0, half, chartStyle()->AGHeight,
                chartStyle()->EarliestManualExeUpperColor, TBrushStyle::bsSolid);
        const TviewerSimOrder* simOrder = SimOrderOf(*order);
        // Needs a finished link to the simulation as well as a bar to align with; before a run
        // neither line nor triangle is drawn.
        if (chartStyle()->orderShowEarliestExe && !shownAGs.isEmpty() && simOrder &&
            sim.simStart > 0) {
            const TviewerChartAGOrder& first = *shownAGs.first();
            const TDateTime t = simOrder->earliestExeTime;
            if (chartStyle()->orderShowEarliestExeLine && first.origAG) {
                const TDateTime waitStart = first.origAG->CalcStartOfWaitTime(
                    0, nullptr, TviewerLayoutOptions::FromSettings(chartStyle().simulation()));
                // The line spans the gap between the earliest possible start and the beginning of
                // the first bar's wait time. Without a gap, or if the earliest start is not after
                // the simulation start, there is nothing to show.
                if (t < waitStart && t > sim.simStart) {
                    painter.setPen(ToQColor(chartStyle()->EarliestOrderExeColor));
                    painter.drawLine(x(t), first.StartY + half, x(waitStart), first.StartY + half);
                }
            }
            // The comparison is strict, so an order that could start right at the simulation start
            // gets no triangle.
            if (IsCalculatedEarliestStart(simOrder->earliestExeReason) && t > sim.simStart)
                TviewerChart::DrawRightTriangle(
                    painter, x(t), first.StartY, half, chartStyle()->AGHeight,
                    chartStyle()->EarliestOrderExeColor, TBrushStyle::bsSolid);
        }
    }
    // Today and simulation start are drawn once, by the topmost line, after its sub-order lines
    // have been painted.
    if (level != 0)
        return;
    if (chartStyle()->markToday && inWindow(Now()))
        DrawToday(painter, -1, clNone);
    if (chartStyle()->markSimstart && sim.simStart > 0 && inWindow(sim.simStart))
        DrawSimstart(painter);
}
