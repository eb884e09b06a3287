// The customer-order chart's lines: which customer orders get one, the date each marks, its
// background and its drawing; and the sub-order chart of one customer order's net.

#include "views/customer/chartCustomerorder.h"

#include "data/data.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/clock.h"
#include "views/lines/lineBackground.h"
#include "views/paintStyle.h"

#include <QPainter>
#include <QSet>
#include <cmath>

namespace {

// t lies in the redrawn window; minTime 0 redraws the whole page.
bool InRedrawWindow(TDateTime t, TDateTime minTime, TDateTime maxTime) {
    // Both bounds count as inside, so a mark exactly on minTime or maxTime is redrawn.
    return minTime == 0 || (t >= minTime && t <= maxTime);
}

// A production order serves the customer order, directly or through other processes.
bool HasSubOrders(const TviewerDataKundenAuftrag& customerOrder) {
    // CreateLines asks this once per order and the line keeps the answer, so a production order
    // added later shows in the background after the lines are created again.
    return !customerOrder.CreateSubOrderList(false).isEmpty();
}

} // namespace

// With the confirmed date preferred but 0 and a desired date of 45000, the result is 45000. If
// both are 0 the compare date is returned unchecked, so the result may itself be 0, which
// DrawDates tests for.
TDateTime CustomerUseDate(TviewerCustomerDatePreference preference, TDateTime desired,
                          TDateTime confirmed, TDateTime compare) {
    const bool confirmedFirst = preference == TviewerCustomerDatePreference::vcdConfirmedDate;
    const TDateTime first = confirmedFirst ? confirmed : desired;
    const TDateTime second = confirmedFirst ? desired : confirmed;
    if (first > 0)
        return first;
    return second > 0 ? second : compare;
}

// The order of the tests is the rule: an unconfirmed offer gets the offer colour, and a clicked
// line hides all other states.
TColor CustomerLineBackground(const TviewerChartStyle& style,
                              const TviewerCustomerLineState& state) {
    if (state.clicked)
        return style->ClickedCustomerOrderColor;
    if (state.offer)
        return style->OfferOrdersColor;
    // An order without requirements matches here or not at all in this pair of tests: with the
    // marking switched off it also fails the next one and goes on to the confirmation test.
    if (state.markWithoutWorkOrder && !state.hasRequirements)
        return style->CustomerWithoutWorkOrderColor;
    if (state.hasRequirements && !state.hasSubOrders)
        return style->CustomerorderPurchaseOnlyColor;
    if (!state.confirmed)
        return style->OrderUnconfirmedColor;
    if (state.callOrder)
        return style->CustomerCallOrderColor;
    if (state.simulation)
        return style->SimorderColor;
    if (state.project)
        return style->JobColor;
    return style->DefaultBackgroundColor;
}

TColor CustomerDelayColor(TDateTime actualEnd, TDateTime useDate) {
    return actualEnd >= useDate ? clRed : clGreen;
}

// --- Line -----------------------------------------------------------------------------------

TviewerChartLineCustomerorder::TviewerChartLineCustomerorder(
    TviewerChartCustomerorder& chart, TviewerDataKundenAuftrag& customerOrder, bool hasSubOrders)
    : TviewerChartLineOrder(chart, false), hasSubOrders_(hasSubOrders) {
    SetOrigOrder(&customerOrder);
}

// Looked up through OrigProc on each call and not stored, so callers have to test the result for
// nullptr every time.
TviewerDataKundenAuftrag* TviewerChartLineCustomerorder::CustomerOrder() const {
    return OrigProc() ? OrigProc()->AsCustomerOrderLine() : nullptr;
}

TviewerChartCustomerorder& TviewerChartLineCustomerorder::CustomerChart() const {
    // The cast holds because the constructor accepts no other chart type as owner.
    return static_cast<TviewerChartCustomerorder&>(Owner);
}

// Has to be called again after the order's dates or the chart's preference change, since useDate
// merely reads the stored value. When the order is gone, the last date stays.
void TviewerChartLineCustomerorder::SetUseDate() {
    if (const TviewerDataKundenAuftrag* order = CustomerOrder())
        fUsedDeliveryDate = CustomerUseDate(CustomerChart().preferredDate, order->Wunschtermin,
                                            order->Zusagetermin, order->Vergleichstermin);
}

TviewerCustomerLineState TviewerChartLineCustomerorder::State() const {
    const TviewerDataKundenAuftrag* order = CustomerOrder();
    // The other fields keep their defaults, with which CustomerLineBackground ends at the default
    // background unless the line is clicked.
    if (!order)
        return {.clicked = CustomerChart().suborderLine == this};
    return {.clicked = CustomerChart().suborderLine == this,
            .offer = order->orderType == TviewerCustomerOrderType::vcoOffer,
            .markWithoutWorkOrder = CustomerChart().markWithoutWorkOrder,
            .hasRequirements = order->BedarfList.Count() > 0,
            .hasSubOrders = hasSubOrders_,
            .confirmed = order->confirmed,
            .callOrder = order->CallOrder,
            .simulation = order->Simulationsprozess,
            .project = order->isProject};
}

// Positive values mean late. Part days are cut off towards zero: an end at 10.9 against a used
// date of 8 gives 2, and an end at 6.2 gives -1. An order without an actual end returns 0, the
// same as one less than a day off.
int TviewerChartLineCustomerorder::DelayDays() const {
    const TviewerDataKundenAuftrag* order = CustomerOrder();
    if (!order || order->actualStopTime <= 0)
        return 0;
    return static_cast<int>(std::trunc(order->actualStopTime - useDate()));
}

// Needs an up-to-date BackgroundColor, which PaintLine sets just before. A matching filter
// outranks the export selection; a clicked line skips the filter colour but can still take the
// export colour.
TColor TviewerChartLineCustomerorder::TitleColor() const {
    const bool clicked = CustomerChart().suborderLine == this;
    if (FilterActive() && FilterMatch && !clicked)
        return chartStyle()->FilterLineColor;
    const TviewerDataKundenAuftrag* order = CustomerOrder();
    if (CustomerChart().markExportSelect && order && order->ExportSelect)
        return chartStyle()->ExportOrderColor;
    return BackgroundColor;
}

// A minTime of 0 means the whole page. The title cells are painted then or when drawInfoOnly asks
// for them; a redraw of a time window leaves them alone and repaints just the dates.
void TviewerChartLineCustomerorder::PaintLine(TviewerPagePainters& page, TDateTime minTime,
                                              TDateTime maxTime, bool drawInfoOnly) {
    if (!showLineFilter || !Owner.calcChart || !Owner.LineMeetsPage(*this, Height))
        return;
    const bool wholePage = minTime == 0;
    BackgroundColor = CustomerLineBackground(chartStyle(), State());
    if (wholePage || drawInfoOnly)
        DrawInfo(page.info, TitleColor());
    if (!drawInfoOnly) {
        // DrawDates changes pen and brush, so the painter state is saved around it for whatever is
        // painted next.
        page.chart.save();
        DrawDates(page.chart, minTime, maxTime, wholePage);
        page.chart.restore();
    }
    // The boundary below the line belongs to full redraws of top-level lines; a window redraw does
    // not renew it.
    if (!wholePage || level != 0)
        return;
    const int bottom = StartY - Owner.startY + Height;
    page.info.setPen(ToQColor(chartStyle()->LineBoundColor));
    page.info.drawLine(0, bottom, Owner.InfoWidth(), bottom);
    if (!drawInfoOnly) {
        page.chart.setPen(ToQColor(chartStyle()->LineBoundColor));
        page.chart.drawLine(0, bottom, Owner.PageWidth(), bottom);
    }
}

void TviewerChartLineCustomerorder::DrawDates(QPainter& painter, TDateTime minTime,
                                              TDateTime maxTime, bool wholePage) {
    const auto x = [this](TDateTime t) { return Owner.DateTimeToX(t) - Owner.startX; };
    const int top = StartY - Owner.startY;
    // A window at most 1 pixel wide is widened by a pixel on both sides, so that marks on its
    // border are not lost to rounding: x 200 to 201 becomes 199 to 202. The whole page is excluded
    // because its minTime of 0 is a marker, not a date.
    if (!wholePage && x(minTime) - x(maxTime) >= -1) {
        minTime = Owner.XToDateTime(Owner.DateTimeToX(minTime) - 1);
        maxTime = Owner.XToDateTime(Owner.DateTimeToX(maxTime) + 1);
    }
    // The calendar is the backdrop and must come first; the date marks and the delay bar are
    // painted over it.
    DrawCalendar(painter, nullptr, minTime, maxTime);
    const TDateTime used = useDate();
    if (used > 0 && InRedrawWindow(used, minTime, maxTime))
        DrawZeitLinie(painter, chartStyle()->DeliveryDateColor, chartStyle()->DeliveryDateColor,
                      x(used), top, x(used), top + Height, true);
    const TviewerDataKundenAuftrag* order = CustomerOrder();
    // The delay bar is drawn without a window test, so a partial redraw paints it at full length.
    if (order && order->actualStopTime > 0) {
        const int barTop = top + NearestPixel((Height - chartStyle()->CustomerDelayHeight) / 2.0);
        // Sorting the two ends keeps the width from going negative whether the supply is early or
        // late: an end at x 300 and a used date at x 260 give left 260 and width 40.
        const int left = std::min(x(order->actualStopTime), x(used));
        const int right = std::max(x(order->actualStopTime), x(used));
        painter.setPen(ToQColor(clBlack));
        painter.setBrush(ToQColor(CustomerDelayColor(order->actualStopTime, used)));
        painter.drawRect(left, barTop, right - left, chartStyle()->CustomerDelayHeight);
        painter.setBrush(Qt::NoBrush);
    }
    const TviewerSimulationTimes& sim = SimulationTimes();
    if (chartStyle()->markToday && InRedrawWindow(Now(), minTime, maxTime))
        DrawToday(painter, -1, clNone);
    // A simulation start of 0 counts as not set and gets no mark.
    if (chartStyle()->markSimstart && sim.simStart > 0 &&
        InRedrawWindow(sim.simStart, minTime, maxTime))
        DrawSimstart(painter);
}

// --- Customer-order chart -------------------------------------------------------------------

TviewerChartCustomerorder::TviewerChartCustomerorder(TviewerData& data,
                                                     const TviewerChartStyle& style,
                                                     TviewerPageBitmap* useCalcChart,
                                                     double setScale)
    : TviewerChartOrder(data, style, useCalcChart, setScale, TviewerChartKind::vckCustomerOrder) {}

void TviewerChartCustomerorder::Clear() {
    // suborderLine points at one of the lines without owning it, so it is reset before they are
    // cleared; State and TitleColor compare against it.
    suborderLine = nullptr;
    TviewerChartOrder::Clear();
}

// Rebuilds the chart from the data set: it collects the orders that primaryProc serves, filters
// all customer orders, adds a line for each one left and sorts. A primaryProc that serves no
// customer order leaves the chart empty.
void TviewerChartCustomerorder::CreateLines(const TviewerDataProzess* primaryProc) {
    Clear();
    QSet<const TviewerDataKundenAuftrag*> served;
    if (primaryProc) {
        for (const TviewerDataKundenAuftrag* order : primaryProc->CreateDirectCustomerOrderList())
            served.insert(order);
    }
    const TviewerDataKundenAuftragList& orders = *data().Kundenauftraege;
    for (int i = 0; i < orders.Count(); ++i) {
        TviewerDataKundenAuftrag& order = *orders.Item(i);
        if (primaryProc && !served.contains(&order))
            continue;
        const bool hasSubOrders = HasSubOrders(order);
        // Orders without a production order are dropped if the chart is not to show them, and
        // simulated orders are dropped unless their simulation is active.
        if ((!showWithoutWorkOrder && !hasSubOrders) ||
            (order.Simulationsprozess && !order.simulationsprozessAktiv))
            continue;
        auto line = std::make_unique<TviewerChartLineCustomerorder>(*this, order, hasSubOrders);
        // This is the index in the data set, not in the chart, so skipped orders leave gaps in the
        // numbering.
        line->DisplayOrder = i;
        // The used date and the actual end must both be in place before SortLines below, because
        // sorting by compare date or delay reads them.
        line->SetUseDate();
        order.SetActualDate(chartStyle().simulation());
        lines.Add(std::move(line));
    }
    // The lines are created without sub-lines, so all of them count as first level.
    firstLevelLines = lines.Count();
    SortLines();
}

// Refreshes just the lines that meet the page; the others keep their earlier dates until they come
// into view and this runs again.
void TviewerChartCustomerorder::PreparePage() {
    for (TviewerChartLine* line : lines) {
        if (!LineMeetsPage(*line, line->Height))
            continue;
        auto& customerLine = static_cast<TviewerChartLineCustomerorder&>(*line);
        if (TviewerDataKundenAuftrag* order = customerLine.CustomerOrder())
            order->SetActualDate(chartStyle().simulation());
        customerLine.SetUseDate();
    }
}

// Updates lines off the page too, but neither sorts nor paints: a chart sorted by date or delay
// needs SortLines afterwards.
void TviewerChartCustomerorder::SetPreferredDate(TviewerCustomerDatePreference preference) {
    preferredDate = preference;
    for (TviewerChartLine* line : lines)
        static_cast<TviewerChartLineCustomerorder&>(*line).SetUseDate();
}

// --- Sub-order chart ------------------------------------------------------------------------

TviewerChartCustomerSuborder::TviewerChartCustomerSuborder(TviewerData& data,
                                                           const TviewerChartStyle& style,
                                                           TviewerPageBitmap* useCalcChart,
                                                           double setScale)
    : TviewerChartOrder(data, style, useCalcChart, setScale) {}

const TviewerDataProzess* TviewerChartCustomerSuborder::CoverageConsumer() const {
    // This is nullptr while the chart shows the net of all primary orders.
    return customerOrder;
}

void TviewerChartCustomerSuborder::CreateLines(TviewerDataKundenAuftrag* setCustomerOrder) {
    Clear();
    // Set before the net is built, since CoverageConsumer answers with this field.
    customerOrder = setCustomerOrder;
    QList<TviewerDataProzessKeinAG*> tops;
    if (customerOrder) {
        // Suppliers for which AsNonOperation returns nullptr are left out. A customer order
        // without any other supplier gives an empty chart; it does not fall back to the primary
        // orders.
        for (TviewerDataProzess* supplier : customerOrder->SubProcesses()) {
            // A supplier covering two requirements of the customer order is one net.
            if (TviewerDataProzessKeinAG* process = supplier->AsNonOperation();
                process && !tops.contains(process))
                tops.append(process);
        }
    } else {
        for (TviewerDataAuftrag* order : *data().Auftraege) {
            if (order->isPrimaryOrder)
                tops.append(order);
        }
    }
    CreateTopLines(tops, {.integrateSubOrder = true});
    SortLines();
    // Runs last, when the set of lines is complete, and covers the sub-order lines as well as the
    // top ones.
    for (TviewerChartLine* line : lines)
        line->PrepareAGScales();
}
