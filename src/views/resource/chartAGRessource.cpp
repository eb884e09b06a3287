// A bar of the resource chart: the base bar with its volume, sequence or embedded texts and
// its tear-down strip.

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "views/head/timeAxis.h"
#include "views/paintStyle.h"
#include "views/resource/chartRessource.h"
#include "views/resource/resourceChartRules.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

constexpr int centredTextSize = 7;

} // namespace

TviewerChartAGRessource::TviewerChartAGRessource(TviewerChartLineRessource* ownerLine)
    : TviewerChartAG(ownerLine) {
    Height = chartStyle()->AGHeight;
}

// Takes the bar out of the operation's views, which would otherwise keep a pointer to a deleted
// bar.
TviewerChartAGRessource::~TviewerChartAGRessource() {
    if (origAG)
        origAG->views.Remove(*this);
}

// Reacts to moves alone, and only as a bar of the resource chart family. The positions are taken
// anew before the line is drawn, because drawing relies on them; the parallels are repainted on
// the chart's image only when the lanes changed.
void TviewerChartAGRessource::EntityChanged(const TviewerEntityChange& change) {
    auto* line = static_cast<TviewerChartLineRessource*>(owner);
    if (change.kind != TviewerEntityChange::Kind::vecMoved ||
        ViewFamily() != TviewerViewFamily::vvfResourceChart)
        return;
    // The bars moved since their positions were last taken.
    line->PrepareAGScales();
    line->DrawLine(change.from, change.till, false);
    if (change.lanesChanged) {
        QPainter painter(&line->Owner.calcChart->Image());
        line->DrawParallels(painter);
    }
}

TviewerChartResLineLink* TviewerChartAGRessource::ResourceLine() const {
    return static_cast<TviewerChartLineRessource*>(owner);
}

// An ownerHeight of -1 stands for the line's own height. Horizontally the bar itself is tested and
// must reach into the page: at startX 100 and width 800, a bar starting at 900 is outside.
// Vertically the whole line counts, and touching the page edge is enough.
bool TviewerChartAGRessource::IsVisibleOnPage(int ownerHeight) const {
    const TviewerChart& chart = owner->Owner;
    if (ownerHeight == -1)
        ownerHeight = owner->Height;
    const QSize page(chart.PageWidth(), chart.PageHeight());
    const bool onPage = StartX < chart.startX + page.width() && StopX > chart.startX &&
                        owner->StartY + ownerHeight >= chart.startY &&
                        owner->StartY <= chart.startY + page.height();
    return onPage && !HiddenByFilter();
}

void TviewerChartAGRessource::DrawAG(QPainter& painter, int drawY,
                                     const TviewerBarDrawing& drawing) {
    TviewerChartAG::DrawAG(painter, drawY, drawing);
    // Two zero times mean no time limits. With limits set, just the base bar is drawn, without
    // texts and tear-down strip.
    const bool wholePage = drawing.minTime == 0 && drawing.maxTime == 0;
    if (!origAG || !wholePage || !IsVisibleOnPage(drawing.ownerHeight) ||
        origAG->resultEndTime == 0)
        return;
    DrawTexts(painter);
    DrawTearDown(painter);
}

// Needs origAG, which DrawAG has checked. The volume comes before the sequence number and is shown
// only in an expanded line outside the queue chart; a need of 2.6 appears as 3 when volume counts
// as multiple capacity, otherwise with the configured decimals. An empty result lets DrawTexts
// turn to the embedded texts.
QString TviewerChartAGRessource::CentredText() const {
    const auto& line = static_cast<const TviewerChartLineRessource&>(*owner);
    const TviewerDataRessource* resource = line.origRessource;
    if (resource && line.expanded && line.Owner.kind() != TviewerChartKind::vckQueue &&
        resource->capaType == TRessourceCapacityType::rctVolumeBased &&
        chartStyle()->resourceShowVolume) {
        return resource->volumeAsMultiCapa
                   ? QString::number(NearestPixel(origAG->TimingExtras().VolumeNeed))
                   : QString::number(origAG->TimingExtras().VolumeNeed, 'f',
                                     chartStyle()->DecimalPlacesGeneric);
    }
    if (origAG->TimingExtras().RessourceOrderPrio != 0 && chartStyle()->resourceShowSequence)
        return QString::number(origAG->TimingExtras().RessourceOrderPrio);
    return {};
}

void TviewerChartAGRessource::DrawTexts(QPainter& painter) {
    const QString text = CentredText();
    if (text.isEmpty()) {
        const auto& line = *owner;
        // Unless several rows are allowed by the setting, a folded line with more than one lane
        // shows no embedded texts.
        const bool rowsFit =
            chartStyle()->resourceEmbedInfoMultiLine || line.expanded || line.maxLines <= 1;
        const bool scaleFits = !chartStyle()->resourceEmbedInfoHighRes || line.Owner.scale >= 100;
        if (chartStyle()->resourceShowEmbedInfo && rowsFit && scaleFits)
            DrawEmbedInfo(painter);
        return;
    }
    const TFontSize size(painter, centredTextSize);
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    // A text as wide as the bar or wider is left out; the embedded texts do not take its place.
    if (width >= StopX - StartX)
        return;
    const int startX = owner->Owner.startX;
    // The text colour is chosen against the bar's fill; clNone means the bar uses the style's
    // colour.
    painter.setPen(
        ToQColor(ContrastTextColor(useColor == clNone ? chartStyle()->AGColor : useColor)));
    // Centres in chart coordinates, then shifts to the page: a bar from 100 to 160 with a text 20
    // wide starts the text at 120 less startX.
    DrawTextAt(painter, NearestPixel((StartX + StopX - width) / 2.0) - startX,
               NearestPixel(StartY + (chartStyle()->AGHeight - metrics.height()) / 2.0), text);
}

void TviewerChartAGRessource::DrawTearDown(QPainter& painter) {
    if (!chartStyle()->resourceShowTearDown || origAG->Seldom().Abruestzeit <= 0)
        return;
    const TviewerChart& chart = owner->Owner;
    // A chart coordinate like StopX, so startX is subtracted from the strip's left edge but not
    // from its width.
    const int end = chart.DateTimeToX(origAG->resultEndTimeTD);
    painter.fillRect(StopX - chart.startX, StartY, end - StopX, chartStyle()->ParallelHeight,
                     ToQColor(chartStyle()->TearDownTimeColor));
}

// Measures with the painter's current font, so the font size has to be set before the call. Each
// column is limited to its configured width, and separators count only between columns: widths 30
// and 40 with a separator of 10 give a total of 80.
void TviewerChartAGRessource::MeasureEmbedInfo(QPainter& painter, int separatorWidth) {
    const QFontMetrics metrics = painter.fontMetrics();
    const TviewerEmbedInfoList& columns = chartStyle().resourceEmbedAGInfos();
    const TviewerPropertyFormat propertyFormat =
        TviewerPropertyFormat::ForScreen(*chartStyle(), chartStyle().simulation());
    textColumnWidth.clear();
    totalTextWidth = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        const TviewerExportColFile& column = columns.Items(i);
        const QString text = origAG->GetEmbedInfoText(column, propertyFormat);
        textColumnWidth.append(std::min(metrics.horizontalAdvance(text), column.width));
        totalTextWidth += textColumnWidth.last() + (i > 0 ? separatorWidth : 0);
    }
    totalTextHeight = metrics.height();
}

void TviewerChartAGRessource::DrawEmbedInfo(QPainter& painter) {
    const TFontSize size(painter, chartStyle()->resourceEmbedInfoFontSize);
    const QString separator =
        QLatin1Char(' ') + chartStyle()->resourceEmbedInfoSep + QLatin1Char(' ');
    const int separatorWidth = painter.fontMetrics().horizontalAdvance(separator);
    // A negative total marks the widths as not yet measured. Later draws reuse the stored values,
    // so a change of text, font or columns shows in the layout only after the total is negative
    // again.
    if (totalTextWidth < 0)
        MeasureEmbedInfo(painter, separatorWidth);
    const QList<TviewerEmbedColumnPlace> places = EmbedInfoLayout(
        StopX - StartX, textColumnWidth, separatorWidth, chartStyle()->resourceEmbedInfoAlign);
    const TviewerEmbedInfoList& columns = chartStyle().resourceEmbedAGInfos();
    const TviewerPropertyFormat propertyFormat =
        TviewerPropertyFormat::ForScreen(*chartStyle(), chartStyle().simulation());
    const int left = StartX - owner->Owner.startX;
    const int y = StartY + NearestPixel((chartStyle()->AGHeight - totalTextHeight) / 2.0);
    painter.setPen(
        ToQColor(ContrastTextColor(useColor == clNone ? chartStyle()->AGColor : useColor)));
    for (int i = 0; i < places.size(); ++i) {
        const TviewerEmbedColumnPlace& place = places[i];
        // places[i] belongs to column i, in the order MeasureEmbedInfo used for the widths.
        const QString text = origAG->GetEmbedInfoText(columns.Items(i), propertyFormat);
        // Qt clips the text to this rectangle, so a text longer than its place does not run into
        // the next column.
        painter.drawText(QRect(left + place.x, y, place.width, totalTextHeight),
                         Qt::AlignLeft | Qt::AlignTop, text);
        // A negative separatorX means that no separator follows.
        if (place.separatorX >= 0)
            DrawTextAt(painter, left + place.separatorX, y, separator);
    }
}

// Turns the pixel distance into a time difference and leaves the move to the operation. In the
// allocation chart the resource chart update is switched off and the whole chart is drawn once
// afterwards, when the new positions are known.
void TviewerChartAGRessource::MoveAG(int diffX, bool dontMoveOrder, const TConfigValues& settings) {
    if (!origAG)
        return;
    TviewerMoveArgs args{.settings = settings};
    args.diffTime = DiffXtoDiffTime(diffX);
    args.dontMoveOrder = dontMoveOrder;
    args.doRecalcParallels = true;
    const bool allocation = owner->Owner.kind() == TviewerChartKind::vckAllocation;
    args.updateResChart = !allocation;
    origAG->Move(args);
    if (allocation)
        owner->Owner.DrawChart();
}

namespace {

// The set finds lines already met, as several operations may share one; the list keeps them in the
// order of first meeting. A bar without a resource line is skipped.
QList<TviewerChartLine*> LinesShowing(const TviewerDataAuftrag& order, TviewerViewFamily family) {
    QList<TviewerChartLine*> lines;
    QSet<TviewerChartLine*> seen;
    for (const TviewerDataAG* ag : order.AGs()) {
        for (TviewerChartAGLink* link : ag->views.Bars(family)) {
            auto* line = static_cast<TviewerChartLineRessource*>(link->ResourceLine());
            if (line && !seen.contains(line)) {
                seen.insert(line);
                lines.append(line);
            }
        }
    }
    return lines;
}

} // namespace

QList<TviewerChartLine*> TviewerChartAGRessource::RelatedLines() const {
    const TviewerDataAuftrag* order = origAG ? origAG->Auftrag() : nullptr;
    // An order with a single operation has no other operations to look for.
    if (!order || order->AGs().size() < 2)
        return {};
    QList<TviewerChartLine*> lines = LinesShowing(*order, ViewFamily());
    // Removing one occurrence is enough, because LinesShowing returns no line twice.
    lines.removeOne(owner);
    return lines;
}
