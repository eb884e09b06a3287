// Bars of order lines: the operation's text after the bar, its breakpoint, waiting, transport,
// lay and buffer bands, its earliest-start mark and its shop-floor sub-bars.

#include "views/order/chartAGOrder.h"

#include "data/base/dataWorkdays.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/translate.h"
#include "views/head/timeAxis.h"
#include "views/order/chartOrder.h"
#include "views/paintStyle.h"

#include <QFontMetrics>
#include <QPainter>

// Draws the bar of an operation in an order line as layers over the base class's bar. DrawAG lets
// the base paint first, then adds either a finished bar or the text, breakpoint, time bands and
// earliest-start mark, and at last passes the call on to the shop-floor sub-bars. StartX, StopX
// and the results of DateTimeToX are chart coordinates, so the painting code subtracts
// chart.startX to get page coordinates. The text's start and the bands read the same transport and
// buffer times and have to agree on which comes first. The subcontracted variant runs all of this
// and then paints its supplies on top.
QString JoinAGTextParts(const QStringList& parts, const QString& separator) {
    // An empty separator also falls under this rule and becomes a single blank, while ", " is
    // taken as it is. With ";" the parts "A", "" and "B" give "A; B".
    const QString glue = separator.size() <= 1 ? separator + QLatin1Char(' ') : separator;
    QStringList shown;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            shown << part;
    }
    return shown.join(glue);
}

QString AmountWithUnit(double quantity, const QString& unit) {
    return FloatToTextTrimmed(quantity, 2) + QLatin1Char(' ') + unit;
}

TviewerChartAGOrder::TviewerChartAGOrder(TviewerChartLineOrder* ownerLine, bool registered)
    : TviewerChartAG(ownerLine), registered_(registered) {
    // The height is a copy of the line's row height at this moment;
    // TviewerChartLineOrder::SetProjectState has to write it again when the row height changes.
    Height = ownerLine->GetCurrentAGheight();
}

TviewerChartAGOrder::~TviewerChartAGOrder() {
    // Integrating lines hold the bar as a plain pointer in shownAGs and would keep a dangling one
    // without this. The bar's own line is not in this list, so whoever deletes a bar from a living
    // line must refresh that line's shownAGs, as SpecificDivideUnite does.
    for (TviewerChartLineOrder* line : IntegratedFromSubOrders)
        line->shownAGs.removeAll(this);
    if (registered_ && origAG)
        origAG->views.Remove(*this);
}

TviewerChartProcLineLink* TviewerChartAGOrder::OrderLine() const {
    // The cast holds because the constructor accepts nothing but a TviewerChartLineOrder as owner.
    return static_cast<TviewerChartLineOrder*>(owner);
}

QString TviewerChartAGOrder::InfoText() const {
    QStringList parts;
    const TviewerEmbedInfoList& columns = chartStyle().orderAGInfos();
    const TviewerPropertyFormat propertyFormat =
        TviewerPropertyFormat::ForScreen(*chartStyle(), chartStyle().simulation());
    for (int i = 0; i < columns.Count(); ++i) {
        const TviewerExportColFile& column = columns.Items(i);
        // The type test has to stay in front of the cast: columnProperty exists only in the ptAG
        // column class.
        const bool amount = column.PropType() == TviewerPropType::ptAG &&
                            static_cast<const TviewerExportColAG&>(column).columnProperty ==
                                TviewerExportPropertyAG::vepAGamount;
        // The amount takes its own path because its unit comes from the order's article; an
        // operation without an order falls back to the translated word for pieces.
        if (!amount) {
            parts << origAG->GetEmbedInfoText(column, propertyFormat);
            continue;
        }
        const TviewerDataAuftrag* order = origAG->Auftrag();
        parts << AmountWithUnit(origAG->menge, order ? order->GetArticleUnitText()
                                                     : Translate(QStringLiteral("Stück")));
    }
    return JoinAGTextParts(parts, chartStyle()->orderAGInfoSep);
}

// Transport time wins over buffer time, the same precedence as in DrawBands, so that the text
// begins 3 pixels behind the band that is drawn. Change both together.
int TviewerChartAGOrder::TextStartX() const {
    const TviewerChart& chart = owner->Owner;
    if (origAG->TransportLiegezeit > 0)
        return chart.DateTimeToX(origAG->resultEndTimeTL) + 3;
    if (origAG->Seldom().Pufferzeit > 0)
        return chart.DateTimeToX(origAG->resultEndTime + origAG->Seldom().Pufferzeit) + 3;
    return StopX + 8;
}

// The first match decides. The highlight of the main operation in the related-orders chart
// therefore survives even drawInactive, and the resource is looked at only for active bars.
TColor TviewerChartAGOrder::TextColor(bool drawInactive) const {
    const TviewerChart& chart = owner->Owner;
    if (chart.kind() == TviewerChartKind::vckRelateOrder && chart.colorMode == colorModeMainAG &&
        useColor == chartStyle()->FilterAGColor)
        return chartStyle()->FilterAGColor;
    if (drawInactive)
        return chartStyle()->InactiveAGFontColor;
    const TviewerDataRessource* resource = origAG->MainResource();
    if (!resource)
        return chartStyle()->OrderAGtextNoResColor;
    if (resource->capaType == TRessourceCapacityType::rctUnlimitedCapacity)
        return chartStyle()->OrderAGtextUnlimitedColor;
    return chartStyle()->OrderAGtextColor;
}

void TviewerChartAGOrder::DrawFinishedBar(QPainter& painter, int drawY) {
    const TviewerChart& chart = owner->Owner;
    const int left = StartX - chart.startX;
    // At least one pixel wide, so that an operation whose StartX and StopX coincide still shows.
    painter.fillRect(left, drawY, std::max(StopX - StartX, 1), Height,
                     ToQColor(chartStyle()->DoneAGsColor));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    DrawFramedRect(painter, left, drawY, left + std::max(StopX - StartX, 1), drawY + Height);
}

void TviewerChartAGOrder::DrawAG(QPainter& painter, int drawY, const TviewerBarDrawing& drawing) {
    TviewerChartAG::DrawAG(painter, drawY, drawing);
    // Leaving here skips the sub-bars too, so a bar hidden by the filter hides its whole group.
    if (!origAG || origAG->resultEndTime == 0 || HiddenByFilter())
        return;
    if (origAG->isFinished) {
        // The base leaves finished operations out; the order chart shows them done.
        DrawFinishedBar(painter, StartY);
    } else {
        if (drawing.showText && chartStyle()->orderShowAGInfos)
            DrawText(painter, drawing.drawInactive);
        if (origAG->istHaltepunkt)
            DrawBreakpoint(painter);
        if (chartStyle()->showWaitingTimes)
            DrawBands(painter, StartY, drawing.showText);
        if (owner->expanded && chartStyle()->orderShowEarliestExe)
            DrawEarliestStart(painter);
    }
    // The sub-bars get a changed copy of the options. Under an unfinished operation they stay
    // without text, as the main bar has written its own; a finished operation writes none, so its
    // sub-bars may.
    TviewerBarDrawing subDrawing = drawing;
    subDrawing.showText = origAG->isFinished;
    for (TviewerChartAGOrder* sub : BDEsubList)
        sub->DrawAG(painter, drawY, subDrawing);
}

void TviewerChartAGOrder::DrawText(QPainter& painter, bool drawInactive) {
    // A subcontracted bar with purchases leaves the space to the texts of its supplies. stopXText
    // then keeps its former value.
    const auto* contract = dynamic_cast<const TviewerChartContractManufacAG*>(this);
    if (contract && !contract->supplyList.IsEmpty())
        return;
    const QString text = InfoText();
    const QFontMetrics metrics = painter.fontMetrics();
    const int start = TextStartX();
    // Set before the page test, so the right end is current even when the text lies off the page.
    stopXText = start + metrics.horizontalAdvance(text);
    const TviewerChart& chart = owner->Owner;
    const int pageWidth = chart.PageWidth();
    // The test spans from the bar's start to the text's end. With the page at 1000 and 800 wide, a
    // text ending at 990 is skipped, and so is a bar starting at 1800.
    if (stopXText < chart.startX || StartX >= chart.startX + pageWidth)
        return;
    painter.setPen(ToQColor(TextColor(drawInactive)));
    DrawTextAt(painter, start - chart.startX,
               NearestPixel((Height - metrics.height()) / 2.0) + StartY, text);
}

void TviewerChartAGOrder::DrawBreakpoint(QPainter& painter) {
    const TviewerChart& chart = owner->Owner;
    const int lineHeight = owner->GetOneLineHeight();
    // Centres the mark on the bar. The offset turns negative when the text line is taller: Height
    // 14 and lineHeight 20 give -3, so the mark sticks out above and below.
    const int top = StartY + NearestPixel((Height - lineHeight) / 2.0);
    painter.fillRect(StopX - chart.startX + 1, top, 2, lineHeight, Qt::red);
}

void TviewerChartAGOrder::DrawBands(QPainter& painter, int drawY, bool showText) {
    const TviewerChart& chart = owner->Owner;
    const auto x = [&chart](TDateTime t) { return chart.DateTimeToX(t) - chart.startX; };
    // Bands behind the bar begin one pixel after its end, leaving the bar's last column visible.
    const int after = StopX - chart.startX + 1;
    // An empty or reversed extent paints nothing, so the calls below need no checks of their own.
    const auto band = [&](int from, int till, TColor color) {
        if (till > from)
            painter.fillRect(from, drawY, till - from, chartStyle()->ParallelHeight,
                             ToQColor(color));
    };
    TviewerDataAG& ag = *origAG;
    const TviewerLayoutOptions layout =
        TviewerLayoutOptions::FromSettings(chartStyle().simulation());
    if (ag.TransportLiegezeit > 0) {
        band(after, x(ag.resultEndTimeTL), chartStyle()->TLColor);
        // The lay share is painted over the beginning of the transport band and must come second.
        // Its end is reckoned by AddTimeByMode with the resource and the lay time's own time mode,
        // not by plain addition.
        if (ag.Seldom().TLAnteilLiegezeit > 0) {
            const TDateTime layEnd =
                AddTimeByMode(ag.MainResource(), ag.ZeitmodusLiegezeit, ag.resultEndTime,
                              ag.Seldom().TLAnteilLiegezeit, layout);
            band(after, x(layEnd), chartStyle()->LiegenColor);
        }
    } else if (showText && ag.Seldom().Pufferzeit > 0) {
        band(after, x(ag.resultEndTime + ag.Seldom().Pufferzeit), chartStyle()->PufferColor);
    }
    // Independent of the bands behind the bar: this one lies in front and ends where the bar
    // starts.
    if (ag.TimingExtras().Wartezeit > 0)
        band(x(ag.CalcStartOfWaitTime(0, nullptr, layout)), StartX - chart.startX,
             chartStyle()->WaitingtimeColor);
}

void TviewerChartAGOrder::DrawEarliestStart(QPainter& painter) {
    TviewerDataAG& ag = *origAG;
    // Zero or less means that no earliest start is set.
    if (ag.TimingExtras().fruehesterStart <= 0)
        return;
    const TviewerChart& chart = owner->Owner;
    const int earliest = chart.DateTimeToX(ag.TimingExtras().fruehesterStart) - chart.startX;
    const TDateTime waitStart = ag.CalcStartOfWaitTime(
        0, nullptr, TviewerLayoutOptions::FromSettings(chartStyle().simulation()));
    const int half = NearestPixel(chartStyle()->AGHeight / 2.0);
    // The line bridges the gap up to the waiting time, so it is left out when the earliest start
    // is not before it; the triangle is drawn either way. Painting the triangle last keeps it on
    // top of the line.
    if (chartStyle()->orderShowEarliestExeLine && ag.TimingExtras().fruehesterStart < waitStart) {
        painter.setPen(ToQColor(chartStyle()->EarliestAGExeColor));
        painter.drawLine(earliest, StartY + half, chart.DateTimeToX(waitStart) - chart.startX,
                         StartY + half);
    }
    TviewerChart::DrawRightTriangle(painter, earliest, StartY, half, chartStyle()->AGHeight,
                                    chartStyle()->EarliestAGExeColor, TBrushStyle::bsSolid);
}

void TviewerChartAGOrder::MoveAG(int diffX, bool dontMoveOrder, const TConfigValues& settings) {
    TviewerChartAG::MoveAG(diffX, dontMoveOrder, settings);
    // The bar has moved already; in this kind of chart just the redrawing of the order lines is
    // left out.
    if (!origAG || owner->Owner.kind() == TviewerChartKind::vckResViewOrder)
        return;
    // A copy: redrawing may not change the bars, but the list is the operation's.
    const TviewerChartLinkList bars = origAG->views.Bars(ViewFamily());
    for (TviewerChartAGLink* bar : bars) {
        // A bar may have no order line, hence the test before redrawing.
        if (auto* line = static_cast<TviewerChartLineOrder*>(bar->OrderLine()))
            line->ReDrawUpper();
    }
}

void TviewerChartContractManufacAG::DrawAG(QPainter& painter, int drawY,
                                           const TviewerBarDrawing& drawing) {
    TviewerChartAGOrder::DrawAG(painter, drawY, drawing);
    // The inherited call returns silently for a hidden bar, so the filter has to be asked again
    // before the supplies are drawn.
    if (!owner->expanded || HiddenByFilter())
        return;
    for (TviewerChartSupply* supply : supplyList)
        supply->Draw(painter, StartY, true);
}
