/*
 * Lays out a scrolling chart and paints its visible page into off-screen bitmaps: chart area,
 * title column, calendar head and title head. Traits looked up from the chart kind choose the
 * title width, page height and axis handling. SizePageBitmaps must have run before any drawing,
 * which the constructor ensures and CoverView repeats when the view grows. Times become chart x
 * positions through an axis built from plan start and scale, and startX and startY then shift
 * chart coordinates onto the page. Drawing clears a page, walks the lines and lets those that meet
 * it paint themselves.
 */
#include "views/chart/chart.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "filter/filter.h"
#include "foundation/dialogService.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "views/mainWindowLink.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace {

// TColor holds blue, green and red from the high byte down, so this is red 255, green 128, blue 0.
constexpr TColor sortArrowActiveColor = 0x0080FF; // orange
constexpr int oldStyleTitleWidth = 400;

// One entry in either list makes a plan. With both empty there is no time span, and the callers
// skip the axis width.
bool PlanIsEmpty(const TviewerData& data) {
    return data.Arbeitsgaenge->Count() == 0 && data.Bestellungen->Count() == 0;
}

bool GlobalFilterActive() {
    return viewerFilter != nullptr && viewerFilter->active;
}

// A new page starts in the background colour: a part that no drawing reaches shows the
// background, never the memory the image was given.
QImage PageImage(int width, int height, TColor background) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ToQColor(background));
    return image;
}

} // namespace

// A bitmap passed in is used but not owned, so it must outlive the chart; without one the chart
// makes its own. Either way calcChart has to be set before SizePageBitmaps, which reads its size.
TviewerChart::TviewerChart(TviewerChartKind kind, TviewerData& data, const TviewerChartStyle& style,
                           TviewerPageBitmap* useCalcChart, double setScale)
    : externalCalcChart(useCalcChart != nullptr), scale(setScale), kind_(kind),
      traits_(ChartTraitsOf(kind)), data_(data), style_(style) {
    defaultLineHeight = style_->DefaultLineHeight;
    currZoom = style_->Zoom;
    colorBase = quint8(style_->ViewColor);
    if (externalCalcChart) {
        calcChart = useCalcChart;
    } else {
        ownCalcChart_ = std::make_unique<TviewerPageBitmap>();
        calcChart = ownCalcChart_.get();
    }
    SizePageBitmaps();
    // Takes the width alone; an axis too long for the zoom level is reported by ReCreate.
    if (!PlanIsEmpty(data_))
        totalWidth =
            ChartTotalWidth(data_.minAGStart, data_.maxAGEnd, scale, style_->calendarPart).width;
}

TviewerChart::~TviewerChart() = default;

// A kind names just the traits in which it differs; the others keep the defaults of
// TviewerChartTraits, so changing a default there changes each kind that does not name it.
// Designated initialisers must stay in the order in which the struct declares its members.
TviewerChartTraits ChartTraitsOf(TviewerChartKind kind) {
    using enum TviewerChartKind;
    using enum TviewerChartPageRows;
    using enum TviewerViewFamily;
    switch (kind) {
    case vckQueue:
        return {.machineColours = false, .viewFamily = vvfQueueChart};
    case vckResource:
        return {};
    case vckAnalyseDivided:
        // Lines of their own family, as for the divided order view: the resources keep finding
        // the resource chart's lines.
        return {.viewFamily = vvfCapacityAnalysis};
    case vckOrderViewRes:
        // Lines and bars of a family of their own: the resource chart's stay the ones the
        // resources and operations find.
        return {.viewFamily = vvfOrderResources};
    case vckAllocation:
        return {
            .orderTitleWidth = true, .pageRows = vcpAllocation, .viewFamily = vvfAllocationChart};
    // With ownAxis, ReCreate leaves totalWidth and defaultLineHeight alone, since this chart's
    // width does not come from the plan's time axis.
    case vckAnalyse:
        return {.ownAxis = true, .viewFamily = vvfCapacityAnalysis};
    case vckOrder:
        return {.resourceLines = false, .layoutStopsAtSubLine = true, .viewFamily = vvfOrderChart};
    case vckCustomerOrder:
        return {.resourceLines = false, .viewFamily = vvfOrderChart};
    case vckPriority:
        return {.resourceLines = false, .viewFamily = vvfPriorityChart};
    case vckRelateOrder:
        return {.resourceLines = false, .pageRows = vcpOneLine, .viewFamily = vvfOrderChart};
    case vckResViewOrder:
        return {.resourceLines = false, .dragRedrawsResources = true, .viewFamily = vvfOrderChart};
    }
    return {};
}

// At least twice the view, so that scrolling has room before a new page is needed: setting 2000
// with view 800 gives 2000, with view 1200 it gives 2400.
int FramePageLength(int setting, int view) {
    return std::max(setting, 2 * view);
}

// The covered size grows in each direction separately and does not shrink: 800 x 600 followed by a
// view of 1000 x 500 becomes 1000 x 600. A view that already fits returns early and keeps the
// drawn pages.
void TviewerChart::CoverView(QSize view) {
    if (view.width() <= coveredView_.width() && view.height() <= coveredView_.height())
        return;
    coveredView_ = coveredView_.expandedTo(view);
    SizePageBitmaps();
}

// Sizes the bitmaps from settings, covered view and traits. Title column and heads are reset on
// each call, so their content has to be drawn again afterwards.
void TviewerChart::SizePageBitmaps() {
    const int pageWidth = FramePageLength(style_->calcMapWidth, coveredView_.width());
    const int pageHeight = FramePageLength(style_->calcMapHeight, coveredView_.height());
    // Allocation and one-line charts take their page height from the style instead of the view.
    // The title column below still gets at least the full pageHeight.
    int chartHeight = pageHeight;
    if (traits_.pageRows == TviewerChartPageRows::vcpAllocation)
        chartHeight = style_->AllocResMaxHeight * 2;
    else if (traits_.pageRows == TviewerChartPageRows::vcpOneLine)
        chartHeight = style_->DefaultLineHeight + 10;
    QSize chartSize(pageWidth, chartHeight);
    // The charts on a shared bitmap page through it in turn, each sizing it for its own view: it
    // only grows, so that a chart on a hidden tab never cuts or wipes the page a shown one drew.
    if (externalCalcChart)
        chartSize = chartSize.expandedTo(calcChart->size());
    const TColor background = style_->DefaultBackgroundColor;
    // An unchanged size keeps the bitmap and what is drawn on it. A shared bitmap of 3000 x 1000
    // asked for 2400 x 1600 becomes 3000 x 1600 and loses its content.
    if (calcChart->size() != chartSize)
        calcChart->Reset(chartSize, background);
    const int titleWidth = TitleColumnWidth();
    // Title column and calendar head span the page, also one grown by another chart.
    calcInfo.Reset({titleWidth, std::max(pageHeight, chartSize.height())}, background);
    calcCalendar.Reset({chartSize.width(), HeadHeight()}, background);
    calcInfoHead.Reset({titleWidth, HeadHeight()}, background);
    calcWithSecondLayer.reset(); // made again at the new size when next used
}

int TviewerChart::TitleColumnWidth() const {
    if (traits_.orderTitleWidth || !traits_.resourceLines)
        return style_->orderTitleWidth;
    // Without the new style the resource title has no columns and keeps a fixed width.
    return style_->resourceUseNewStyle ? style_->resourceTitleWidth : oldStyleTitleWidth;
}

// Moves the page back to the chart's origin and derives width and shift display from the new
// scale. The lines are not touched here, and nothing is drawn.
void TviewerChart::ReCreate(double setScale) {
    startX = 0;
    startY = 0;
    scale = setScale;
    if (!traits_.ownAxis) {
        defaultLineHeight = style_->DefaultLineHeight;
        totalWidth = 0;
        if (!PlanIsEmpty(data_)) {
            const TviewerAxisWidth width =
                ChartTotalWidth(data_.minAGStart, data_.maxAGEnd, scale, style_->calendarPart);
            totalWidth = width.width;
            if (width.overflow)
                ReportAxisOverflow();
        }
    }
    // From scale 100 on, ShiftDetail turns on all four shift displays whatever their own settings
    // say; at 99 each follows its own setting again.
    const bool detail = setScale >= 100 && style_->ShiftDetail;
    showInactiveShiftCalendar = detail || style_->ShiftInactiveCalendar;
    showInactiveShiftAG = detail || style_->ShiftInactiveAG;
    showPauseShiftCalendar = detail || style_->ShiftPauseCalendar;
    showPauseShiftAG = detail || style_->ShiftPauseAG;
}

// The German sentence is the lookup key for the translation, so its wording must match the
// catalogue exactly. The placeholders take the plan's earliest start and latest end, in this
// order.
void TviewerChart::ReportAxisOverflow() const {
    // "Diser" is the message id's own spelling.
    const QString text = FormatPlaceholders(
        Translate(QStringLiteral(
            "Die Daten reichen vom %s bis zum %s. Diser Zeitraum kann in der gewählten "
            "Zoom-Stufe nicht komplett dargestellt werden. Es ist wahrscheinlich, dass ein "
            "Fehler in den Daten vorliegt, den Sie korrigieren sollten.")),
        {FormatDateTime(FormatSettings().ShortDateFormat, data_.minAGStart),
         FormatDateTime(FormatSettings().ShortDateFormat, data_.maxAGEnd)});
    DialogService().MessageDlg(text, TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

// Built anew on each call, so a changed scale, style or plan start takes effect at once and no
// stored axis can go stale.
TviewerTimeAxis TviewerChart::TimeAxis() const {
    return TviewerTimeAxis::FromStyle(style_, data_.minAGStart, scale);
}

// The result is in chart coordinates; drawing code subtracts startX to get a position on the page.
int TviewerChart::DateTimeToX(TDateTime searchTime) const {
    return TimeAxis().DateTimeToX(searchTime);
}

TDateTime TviewerChart::XToDateTime(int searchX) const {
    return TimeAxis().XToDateTime(searchX);
}

void TviewerChart::SetFilterMatch() {
    for (TviewerChartLine* line : lines)
        line->SetFilterMatch();
}

// Both levels depend on the scale, so they are set again before the segment head is drawn.
void TviewerChart::SetSegmentLevel() {
    const TviewerSegmentLevels levels =
        SegmentLevelsForScale(scale, style_->calendarLevels, style_->calendarSubMonthIsWeek);
    upperSegmentLevel = levels.upper;
    lowerSegmentLevel = levels.lower;
}

void TviewerChart::PaintCalendar(QPainter& painter) {
    if (ShiftBasedCalendarHead(style_))
        DrawCalendarClassic(painter);
    else
        DrawCalendarSegments(painter);
}

// Drops lines and selection but keeps scale, totalWidth and the head images. With a shared page
// bitmap the fill also wipes whatever another chart last drew there.
void TviewerChart::Clear() {
    startX = 0;
    startY = 0;
    calcChart->Fill(clBtnHighlight);
    calcInfo.Fill(clBtnHighlight);
    selectedAGList.clear();
    lines.Clear();
}

// Does nothing while a layer exists. SizePageBitmaps drops the old one, so callers ask again
// before each use.
void TviewerChart::CreateSecondLayer() {
    if (!calcWithSecondLayer)
        calcWithSecondLayer = std::make_unique<QImage>(
            PageImage(calcChart->width(), calcChart->height(), style_->DefaultBackgroundColor));
}

// Touching an edge counts as meeting. With startY 500, a line at 450 with extent 50 is drawn, with
// extent 40 it is not. The caller picks the extent: with sub-lines or without.
bool TviewerChart::LineMeetsPage(const TviewerChartLine& line, int extentHeight) const {
    return line.StartY + extentHeight >= startY && line.StartY <= startY + calcChart->height();
}

// --- Calendar head ---

void TviewerChart::DrawSegment(QPainter& painter, TDateTime startTime, TDateTime stopTime,
                               TviewerCalendarLevel segmentLevel, bool isUpper, TColor bgColor) {
    // A cell's right edge lies one pixel beyond the left edge of the next cell, so neighbouring
    // frames overlap instead of leaving a gap. The rows do the same: the upper one spans 1 to 20,
    // the lower one 19 to 38.
    const int x1 = DateTimeToX(startTime) - startX + 2;
    const int x2 = DateTimeToX(stopTime) - startX + 3;
    const int y1 = isUpper ? 1 : 19;
    const int y2 = y1 + 19;
    painter.setPen(ToQColor(clNavy));
    painter.setBrush(ToQColor(bgColor == clNone ? style_->DefaultBackgroundColor : bgColor));
    DrawFramedRect(painter, x1, y1, x2, y2);
    const QString text =
        SegmentLabel(segmentLevel, startTime, isUpper,
                     TviewerSegmentLabelStyle::FromStyle(style_, upperSegmentLevel));
    // A label that does not fit is left out entirely; the frame stays.
    if (painter.fontMetrics().horizontalAdvance(text) < x2 - x1)
        painter.drawText(QRect(x1, y1, x2 - x1, y2 - y1), Qt::AlignCenter, text);
}

void TviewerChart::DrawCalendarSegments(QPainter& painter) {
    if (lines.IsEmpty())
        return;
    SetSegmentLevel();
    const TDateTime from = XToDateTime(startX);
    const TDateTime till = XToDateTime(startX + PageWidth());
    for (const auto& [level, isUpper] :
         {std::pair{upperSegmentLevel, true}, std::pair{lowerSegmentLevel, false}}) {
        // Starts at the beginning of the segment that holds the page's left edge, so the first
        // cell may begin off the page. Each end is the next start, and the loop relies on
        // CalcEndOfSegment returning a later time than it was given.
        for (TDateTime cell = CalcStartOfSegment(level, from); cell < till;) {
            const TDateTime next = CalcEndOfSegment(level, cell);
            DrawSegment(painter, cell, next, level, isUpper, clNone);
            cell = next;
        }
    }
}

void TviewerChart::DrawCalendarClassic(QPainter& painter) {
    // Without a step for this scale the head stays empty.
    const std::optional<double> step = ClassicLabelStep(scale);
    if (!step || lines.IsEmpty())
        return;
    // Times count in days. For a left edge at 100.7, steps of a day or more start at 100.25, six
    // in the morning; shorter steps start at 99.5, noon of the day before, so labels reaching in
    // from the left are drawn too.
    TDateTime t = std::trunc(XToDateTime(startX)) + (*step >= 1 ? 0.25 : -0.5);
    const TDateTime till = XToDateTime(startX + PageWidth());
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(ToQColor(clBlack));
    for (; t < till; t += *step) {
        const int x = DateTimeToX(t) - startX;
        DrawTextAt(painter, x, 5, ClassicDateLabel(t, style_->dateMode, style_->dateModeShowKW));
        DrawTextAt(painter, x, 20, ClassicDayLabel(t, *step));
    }
}

// --- Pages ---

void TviewerChart::PaintPage(TviewerPagePainters& page) {
    PreparePage();
    page.chart.fillRect(0, 0, PageWidth(), PageHeight(), ToQColor(style_->DefaultBackgroundColor));
    page.info.fillRect(0, 0, InfoWidth(), PageHeight(), ToQColor(style_->DefaultBackgroundColor));
    const bool filteredResourceChart = GlobalFilterActive() && IsResourceChart();
    for (TviewerChartLine* line : lines) {
        // Measured with sub-lines, because an upper line above the page must still be called when
        // its sub-lines reach into it.
        if (!LineMeetsPage(*line, line->HeightWithSub) || line->DisplayOrder == lineNeverShown)
            continue;
        // Sub-lines are drawn by their upper line, unless the filter shows them on their own.
        if (line->upperLines.isEmpty() || (filteredResourceChart && line->showLineFilter))
            line->PaintLineOn(page, 0, 0, false);
    }
}

void TviewerChart::DrawChart() {
    DrawCalendar();
    QPainter chart(&calcChart->Image());
    QPainter info(&calcInfo.Image());
    TviewerPagePainters page{chart, info};
    PaintPage(page);
}

void TviewerChart::DrawCalendar() {
    // Fitting may replace the image, so it has to come before a painter opens on it.
    FitHeadImage(calcCalendar);
    QPainter painter(&calcCalendar.Image());
    painter.translate(0, HeadRaise());
    PaintCalendar(painter);
}

void TviewerChart::DrawInfoHead(int mouseOverIndex) {
    FitHeadImage(calcInfoHead);
    QPainter painter(&calcInfoHead.Image());
    painter.translate(0, HeadRaise());
    PaintInfoHead(painter, mouseOverIndex);
}

// Each caption line beyond the first adds one line spacing: three lines at a spacing of 13 make
// the head 26 pixels taller.
int TviewerChart::HeadHeight() const {
    // The program's font, as the painters of the page bitmaps have it.
    const QFontMetrics metrics{QFont()};
    return calendarHeadHeight + (HeadCaptionLineCount(metrics) - 1) * metrics.lineSpacing();
}

// The number of caption lines can change between drawings, so the height is fitted each time; the
// width stays.
void TviewerChart::FitHeadImage(TviewerPageBitmap& head) const {
    head.Reset({head.width(), HeadHeight()}, style_->DefaultBackgroundColor);
}

// Repaints the title column alone. Each line is asked here itself, sub-lines included, so its own
// Height decides whether it meets the page.
void TviewerChart::DrawInfo() {
    calcInfo.Fill(style_->DefaultBackgroundColor);
    QPainter chart(&calcChart->Image());
    QPainter info(&calcInfo.Image());
    TviewerPagePainters page{chart, info};
    for (TviewerChartLine* line : lines) {
        if (LineMeetsPage(*line, line->Height) && line->DisplayOrder != lineNeverShown)
            line->PaintLineOn(page, 0, 0, true);
    }
}

// A heading set on the column wins over the property's general caption.
QString TitleColumnCaption(const TviewerExportColGeneric& column) {
    return column.headLine.isEmpty() ? PropertyCaption(column.PropertyName(), false)
                                     : column.headLine;
}

void TviewerChart::DrawHeadCell(QPainter& painter, int x, int width, TColor color, bool sorted,
                                const QString& caption) const {
    painter.setPen(ToQColor(clNavy));
    // The lines stand on the sort button; further lines reach up into the head's raise.
    const int textWidth = width - 2 * headCellInset;
    const int lineHeight = painter.fontMetrics().lineSpacing();
    // These are the caption's text lines; the name hides the chart's own list of lines within this
    // method.
    const QStringList lines = HeadCaptionLines(painter.fontMetrics(), caption, textWidth);
    // Stacks the text upwards from y 22: two lines of height 13 start at -4, which is visible only
    // because DrawInfoHead has moved the painter down.
    int top = 22 - int(lines.size()) * lineHeight;
    for (const QString& line : lines) {
        painter.drawText(QRect(x + headCellInset, top, textWidth, lineHeight),
                         Qt::AlignLeft | Qt::AlignBottom, line);
        top += lineHeight;
    }
    painter.setBrush(ToQColor(color));
    DrawFramedRect(painter, x, 23, x + width, 32);
    const int c = x + width / 2;
    // The left arrow points up and lights for the normal order, the right one points down and
    // lights for the reversed order. An unsorted column shows both white.
    const bool upActive = sorted && !reverseSort;
    const bool downActive = sorted && reverseSort;
    painter.setBrush(ToQColor(upActive ? sortArrowActiveColor : clWhite));
    painter.drawPolygon(QPolygon({QPoint(c - 6, 30), QPoint(c, 30), QPoint(c - 3, 25)}));
    painter.setBrush(ToQColor(downActive ? sortArrowActiveColor : clWhite));
    painter.drawPolygon(QPolygon({QPoint(c + 6, 25), QPoint(c, 25), QPoint(c + 3, 30)}));
}

// The upright edge is on the right and the tip points left at half height. Corner (50, 20), width
// 8 and height 10 give (50, 20), (50, 30) and (42, 25).
void TviewerChart::DrawRightTriangle(QPainter& painter, int TopRightX, int TopRightY,
                                     int TriangleWidth, int TriangleHeight, TColor triangleColor,
                                     TBrushStyle fillStyle) {
    QPen pen(ToQColor(triangleColor));
    // Patterned fills get a thicker outline than solid ones.
    pen.setWidth(fillStyle == TBrushStyle::bsSolid ? 1 : 2);
    painter.setPen(pen);
    painter.setBrush(QBrush(ToQColor(triangleColor), ToQtBrushStyle(fillStyle)));
    painter.drawPolygon(QPolygon(
        {QPoint(TopRightX, TopRightY), QPoint(TopRightX, TopRightY + TriangleHeight),
         QPoint(TopRightX - TriangleWidth, TopRightY + NearestPixel(TriangleHeight / 2.0))}));
    // The painter belongs to the caller, and a brush left set would fill the shapes drawn next.
    painter.setBrush(Qt::NoBrush);
}
