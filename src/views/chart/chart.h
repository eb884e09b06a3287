#pragma once
// The base of every Gantt chart of the planning board: an ordered, owning list of chart lines
// (chartLine.h), each owning the bars of its operations (chartAG.h). The chart does not draw
// onto the screen: it renders one page at a time into off-screen bitmaps (pageBitmap.h), and the
// view frame copies the visible window out of them.
//
// Coordinates: chart x from the time axis (timeAxis.h), chart y from the top of the first line;
// page bitmaps use chart coordinates minus (startX, startY).

#include "data/entityViews.h"
#include "data/operation/agIdentity.h"
#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "views/chart/chartLine.h"
#include "views/chart/chartStyle.h"
#include "views/chart/pageBitmap.h"
#include "views/head/calendarHead.h"
#include "views/head/headCaption.h"
#include "views/head/timeAxis.h"
#include "views/paintStyle.h"

#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSize>
#include <QtGlobal>
#include <algorithm>
#include <memory>

struct TConfigValues;
class QPainter;
class TviewerBarDrag;
class TviewerData;
class TviewerDataAG;
class TviewerExportColGeneric;
class TviewerDataGroup;
class TviewerDataRessource;
class TviewerViewController;

// Which chart a chart is; the base adapts bitmap sizes, colour bases, highlighting and the
// time axis to it.
enum class TviewerChartKind : quint8 {
    vckResource,      // resources
    vckQueue,         // resource queues
    vckAllocation,    // machine allocation list
    vckOrder,         // orders (and the customer sub-orders)
    vckCustomerOrder, // customer orders
    vckPriority,      // priorities
    vckRelateOrder,   // one order and its relations
    vckResViewOrder,  // divided order view of a resource
    vckOrderViewRes,  // divided resource view of an order
    vckAnalyse,       // capacity analysis on its own tab
    vckAnalyseDivided // capacity analysis in the divided view
};

// The height of a family's chart page.
enum class TviewerChartPageRows : quint8 {
    vcpSetting,    // the page height of the settings (calcMapHeight)
    vcpAllocation, // twice the highest allocation line
    vcpOneLine     // one line: the one-order chart
};

// What differs between the chart families where the chart base needs it; each kind has one
// value (ChartTraitsOf), so that the base asks it instead of switching on the kind.
struct TviewerChartTraits {
    bool resourceLines = true; // the lines show resources; else orders
    // Resource lines under a title column as wide as the order charts' (order charts always are).
    bool orderTitleWidth = false;
    TviewerChartPageRows pageRows = TviewerChartPageRows::vcpSetting;
    bool ownAxis = false;              // the scale leaves the time axis and the line height alone
    bool dragRedrawsResources = false; // a drag redraws the resource lines of the moved operation
    bool machineColours = true;        // the colour base "machines" colours by main resource
    bool layoutStopsAtSubLine = false; // the layout ends at the first sub-order line
    // The views of the plan the chart's lines and bars are, for the data model.
    TviewerViewFamily viewFamily = TviewerViewFamily::vvfResourceChart;
};

TviewerChartTraits ChartTraitsOf(TviewerChartKind kind);

// The page length along one axis: at least twice the view, so that a page always holds the
// visible window with a margin and page steps stay positive on screens as large as a page.
int FramePageLength(int setting, int view);

// The painters a page is drawn with: the chart area and the title column, both in page
// coordinates (chart coordinates minus startX and startY). The caller chooses the devices: the
// chart's own page bitmaps for the screen, recording painters for a printer or a picture.
struct TviewerPagePainters {
    QPainter& chart;
    QPainter& info;
};

// Colour modes with a fixed meaning in the base; modes 5 to 21 each answer one question about
// an operation in red, yellow and green (GetColorModeColor).
inline constexpr quint8 colorModeBase = 0;      // the colour base
inline constexpr quint8 colorModeOrderKind = 1; // production orders against the others
inline constexpr quint8 colorModeClicked = 2;   // the clicked operation and its order tree
inline constexpr quint8 colorModeFilter = 3;    // a marking filter's matches
inline constexpr quint8 colorModeMainAG = 4;    // the main operation of one-order charts
inline constexpr quint8 colorModeLast = 21;

// Height of the calendar head; the heads grow above it where title captions take more lines.
inline constexpr int calendarHeadHeight = 38;

// The caption a title column's head shows: its own headline, else its property's caption.
QString TitleColumnCaption(const TviewerExportColGeneric& column);

// The most lines a caption of the title columns wraps into in its head cell (at least one).
template <class Columns>
int MostHeadCaptionLines(const Columns& columns, const QFontMetrics& metrics) {
    qsizetype most = 1;
    for (int i = 0; i < columns.Count(); ++i) {
        const auto& column = columns.Items(i);
        most = std::max(most, HeadCaptionLines(metrics, TitleColumnCaption(column),
                                               column.width - 2 * headCellInset)
                                  .size());
    }
    return int(most);
}

class TviewerChart {
public:
    // style: the settings the chart draws with, as its owner hands them. useCalcChart: the main
    // window's shared page bitmap (not owned, resized to this chart's page), or nullptr for a
    // bitmap of the chart's own. setScale: pixels per day.
    TviewerChart(TviewerChartKind kind, TviewerData& data, const TviewerChartStyle& style,
                 TviewerPageBitmap* useCalcChart, double setScale);
    virtual ~TviewerChart();
    TviewerChart(const TviewerChart&) = delete;
    TviewerChart& operator=(const TviewerChart&) = delete;

    TviewerChartKind kind() const { return kind_; }
    const TviewerChartTraits& traits() const { return traits_; }
    // The charts of resource lines (resources, queues, allocation list, the divided resource
    // view, capacity analyses) and those of order lines (orders, customer orders, priorities,
    // one order, the divided order view).
    bool IsResourceChart() const { return traits_.resourceLines; }
    bool IsOrderChart() const { return !traits_.resourceLines; }
    TviewerData& data() const { return data_; }
    // The settings the chart draws with: those its owner handed in, until it hands others.
    const TviewerChartStyle& chartStyle() const { return style_; }
    void SetChartStyle(const TviewerChartStyle& style) { style_ = style; }

    // --- Virtual slots ---
    // A new scale: the page returns to the top left, the width is computed again (an overflow
    // is reported and clamped), and the shift display flags follow the scale.
    virtual void ReCreate(double setScale);
    // Lays the lines out top to bottom from y 0, one pixel apart; a line hidden by the filter
    // takes no space. An order chart stops after its first sub-order line. startWithLine is
    // for charts that lay out only from a line on; the base lays out all.
    virtual void RecalcLineStart(int startWithLine);
    // Expands, folds or toggles a line with bars, lays the lines out again and leaves its bars
    // in the order of the hit test; with aRedraw the page is rendered again.
    virtual void ExpandLine(int lineIndex, bool aRedraw, TviewerExpandStatus aNewExpandStatus);
    virtual int DateTimeToX(TDateTime searchTime) const;
    virtual TDateTime XToDateTime(int searchX) const;
    // Takes the global filter's answers over into every line.
    virtual void SetFilterMatch();
    // The shown line at a chart y; -1 when none. O(log n): a binary search that needs the
    // lines in StartY order with the never-shown lines at the end, as RecalcLineStart leaves
    // them.
    virtual int GetLineIndexByYPos(int YPos) const;
    // The line at a chart y that the lines under it hang from: in order charts the top-level
    // line, without descending into its sub-order lines; -1 in other charts and where none is.
    virtual int GetUpperLineIndexByYPos(int /*YPos*/) const { return -1; }
    // Replaces the bars of the parts of an operation just united (in part order) by one bar of
    // the united operation in the first bar's line at the first bar's place, in the first
    // part's colour. Resource charts override it with a bar on every line of its resources.
    virtual void UniteAG(const QList<TviewerChartAG*>& oldChartAGList);
    virtual void CreateLines() = 0;
    virtual void PrepareLines() = 0;
    // Chooses the two rows of the calendar head from the scale.
    virtual void SetSegmentLevel();
    // The calendar head of the current page, PageWidth() wide and calendarHeadHeight high.
    virtual void PaintCalendar(QPainter& painter);
    // The head of the title column: the sort buttons, the one under the mouse lit, their
    // captions above them reaching up to HeadRaise() above the top.
    virtual void PaintInfoHead(QPainter& painter, int mouseOverIndex) = 0;
    // The most lines a title column's caption takes in the head at these metrics.
    virtual int HeadCaptionLineCount(const QFontMetrics& /*metrics*/) const { return 1; }
    // Height of both heads above the lines: the calendar head, raised by the further lines the
    // title columns' captions wrap into. The calendar and the sort buttons keep to its bottom,
    // HeadRaise() below its top.
    int HeadHeight() const;
    int HeadRaise() const { return HeadHeight() - calendarHeadHeight; }
    virtual void SortLines() = 0;
    // Empties the chart before a rebuild: page at the top left, no selection, no lines.
    virtual void Clear();
    // Computes what the lines of the current page need before they are painted; the base
    // needs nothing.
    virtual void PreparePage() {}

    // --- What a view frame asks of the chart's family (the base has none of it) ---
    // The page with lines from every bar's end to its successors' starts, in
    // calcWithSecondLayer; aDiffOrdersOnly skips successors of the same order.
    virtual void DrawConnectLines(bool /*aDiffOrdersOnly*/) {}
    // Sorts the lines by the title-head cell at index, through the frame; false when the family
    // sorts by none.
    virtual bool SortByHeadCell(int /*index*/, TviewerViewController& /*frame*/) { return false; }
    // Redraws what the move of a group changed: from..till where its members lie.
    virtual void RedrawGroupMove(const TviewerDataGroup& /*group*/, TDateTime /*from*/,
                                 TDateTime /*till*/) {
        DrawChart();
    }
    // After a drag moved the bar's operation: the lanes of the lines it lies on, the operation
    // snapped in first when snapIn (by the gap of settings); the lines redrawn with redrawLines.
    virtual void SettleMovedBar(TviewerChartAG& /*bar*/, bool /*snapIn*/, bool /*redrawLines*/,
                                const TConfigValues& /*settings*/) {}
    // The resources a drag may put the operation on.
    virtual QList<const TviewerDataRessource*> DragTargets(const TviewerDataAG& /*ag*/) const {
        return {};
    }
    // The dragged bar reached a line: its operation goes onto the line's resource when the drag
    // allows it. The bar that then shows it, or nullptr when it stays.
    virtual TviewerChartAG* DragOntoLine(TviewerChartAG& /*bar*/, int /*lineIndex*/,
                                         TviewerBarDrag& /*drag*/) {
        return nullptr;
    }
    // The plan was put back (a drag taken back): the lines of the resources concerned follow.
    virtual void PlanRestored(const QSet<TviewerDataRessource*>& /*resources*/) {}

    // --- Time axis ---
    // The axis of the current scale, settings and plan.
    TviewerTimeAxis TimeAxis() const;
    TviewerVisibleDay SplitVisibleDay(TDateTime t) const { return TimeAxis().SplitVisibleDay(t); }
    TDateTime AdjustTimeDiffToVisiblePart(TDateTime diff, TDateTime baseTime) const {
        return TimeAxis().AdjustTimeDiffToVisiblePart(diff, baseTime);
    }

    // --- Pages ---
    // The current page: from (startX, startY) in chart coordinates, PageWidth() x PageHeight()
    // of chart area beside a title column InfoWidth() wide.
    int PageWidth() const { return calcChart->width(); }
    int PageHeight() const { return calcChart->height(); }
    int InfoWidth() const { return calcInfo.width(); }
    // Draws the current page onto the painters given: background and every line that meets it.
    void PaintPage(TviewerPagePainters& page);
    // Renders the current page into the page bitmaps: calendar head and PaintPage.
    void DrawChart();
    // Renders only the title column of the current page.
    void DrawInfo();
    // Renders the calendar head and the title head into their bitmaps.
    void DrawCalendar();
    void DrawInfoHead(int mouseOverIndex);
    // One cell of the title-column head: the column's caption above its sort button, a cell in
    // `color` with two sort arrows, the one of the sort direction orange when `sorted`. A
    // caption wider than the cell wraps upwards into more lines (HeadCaptionLines).
    void DrawHeadCell(QPainter& painter, int x, int width, TColor color, bool sorted,
                      const QString& caption) const;
    // A marker triangle pointing left, its right edge at TopRightX.
    static void DrawRightTriangle(QPainter& painter, int TopRightX, int TopRightY,
                                  int TriangleWidth, int TriangleHeight, TColor triangleColor,
                                  TBrushStyle fillStyle);
    // Keeps the page bitmaps at least twice the view, so that a page holds the visible window
    // with a margin and the pages of a view as large as the setting still advance. Sizing a page
    // takes no memory: a page is made when first drawn into or read (pageBitmap.h).
    void CoverView(QSize view);
    // Creates calcWithSecondLayer once, the size and format of calcChart.
    void CreateSecondLayer();
    // The line's extent [StartY, StartY + extentHeight] meets the rows of the current page.
    bool LineMeetsPage(const TviewerChartLine& line, int extentHeight) const;

    // --- Colours (chartColors.cpp) ---
    // Recolours every bar under the colour base, the colour mode and, in the clicked mode, the
    // multi-selection or else the clicked operation (selectedAG's, when given, becomes clickedAG)
    // with its order tree and time-linked chain. O(bars).
    void SetAGColor(TviewerChartAG* selectedAG = nullptr);
    // The colour of the bar's operation under the current colour mode.
    TColor GetColorModeColor(const TviewerChartAG& bar) const;
    // Applies the global filter to the lines, lays them out again and switches the filter
    // colours on or off.
    void ProcessFilter();

    // --- Data ---
    TviewerChartLineList lines;
    int colorModeBeforeFilter = -1; // mode to restore when a marking filter ends; -1 none
    bool externalCalcChart = false; // calcChart is the main window's shared page bitmap
    int defaultLineHeight = 0;
    double scale = 1;    // pixels per day
    int totalWidth = 0;  // of the whole time axis
    int totalHeight = 0; // of all laid-out lines
    int startX = 0;      // chart coordinates of the current page's top left
    int startY = 0;
    TviewerPageBitmap* calcChart = nullptr;      // page of the chart area; own or shared
    TviewerPageBitmap calcInfo;                  // page of the title column
    TviewerPageBitmap calcCalendar;              // calendar head
    TviewerPageBitmap calcInfoHead;              // head of the title column
    std::unique_ptr<QImage> calcWithSecondLayer; // calcChart with connection lines over it
    quint8 currZoom = 0;                         // zoom level 0..16
    quint8 colorMode = 0;                        // 0..21
    quint8 colorBase = 0;                        // TViewColor
    bool HighlightWithFrame = false;
    bool needsPrepare = false; // the frame re-creates scale and bar coordinates before showing
    bool reverseSort = false;
    int sortUserIndex = -1; // user-defined property sorted by; -1 none
    bool showInactiveShiftCalendar = true;
    bool showInactiveShiftAG = true;
    bool showPauseShiftCalendar = false;
    bool showPauseShiftAG = false;
    TviewerCalendarLevel upperSegmentLevel = TviewerCalendarLevel::vclMonth;
    TviewerCalendarLevel lowerSegmentLevel = TviewerCalendarLevel::vclWeek;
    QList<TviewerChartAG*> selectedAGList; // Ctrl+click multi-selection, not owned
    // The operation clicked last, which the clicked mode shows with its surroundings whenever the
    // bars are coloured, also after they were made anew; none once the chart shows it no more.
    // By identity, as a command may have removed it and made another in its place.
    TviewerAGIdentity clickedAG;

protected:
    // A line's expanded state after an expand request: toggled, expanded or folded.
    static bool NewExpandState(bool expanded, TviewerExpandStatus aNewExpandStatus);
    // The main operation of the one-order and order-resource charts; none in the others.
    virtual const TviewerDataAG* MainOperation() const { return nullptr; }
    // One head cell from startTime to stopTime in the upper or lower row; bgColor none is the
    // default background.
    void DrawSegment(QPainter& painter, TDateTime startTime, TDateTime stopTime,
                     TviewerCalendarLevel segmentLevel, bool isUpper, TColor bgColor);
    // The time-based head on calcCalendar: both rows of segments across the page.
    void DrawCalendarSegments(QPainter& painter);
    // The shift-based head on calcCalendar: dates and day names every label step.
    void DrawCalendarClassic(QPainter& painter);

private:
    void SizePageBitmaps();
    // Width of the title column's page: that of the columns the chart's lines show.
    int TitleColumnWidth() const;
    // Empties a head bitmap, HeadHeight() high, as the captions may have changed its height.
    void FitHeadImage(TviewerPageBitmap& head) const;
    // The error box of a time axis too wide for the zoom level.
    void ReportAxisOverflow() const;
    // The colour of the operation under the colour base.
    TColor BaseColor(const TviewerDataAG& ag) const;
    // The clicked operations red, the orders around them (resource charts) or the other
    // operations on their resources (order charts) green and blue, their time-linked chains
    // purple.
    void HighlightClicked(const QList<TviewerDataAG*>& operations);
    void HighlightResourceNeighbours(const TviewerDataAG& clicked);
    // The chain of operations bound by latest-successor limits through the clicked one.
    void HighlightChain(TviewerDataAG& clicked);
    // Every bar takes its operation's colour; in the main-operation mode the main operation's
    // bars the filter colour and the others the no-match colour.
    void ApplyOperationColors();
    // Calls visit(bar) for every bar that draws an operation.
    template <class Visit> void ForEachBar(Visit visit) {
        for (TviewerChartLine* line : lines) {
            for (TviewerChartAG* bar : line->AGs) {
                if (bar->origAG)
                    visit(*bar);
            }
        }
    }

    TviewerChartKind kind_;
    TviewerChartTraits traits_;
    TviewerData& data_;
    TviewerChartStyle style_;
    std::unique_ptr<TviewerPageBitmap> ownCalcChart_;
    QSize coveredView_; // the largest view the pages have to hold (CoverView)
};

inline const TviewerChartStyle& TviewerChartLine::chartStyle() const {
    return Owner.chartStyle();
}
inline const TviewerChartStyle& TviewerChartAG::chartStyle() const {
    return owner->Owner.chartStyle();
}
