#pragma once
// What a view frame does with a chart, apart from widgets: the scroll ranges and the page of
// the chart that the visible window lies in, the reset of the position on a show, and the
// mouse in the chart area and the calendar head (selection, Ctrl multi-selection, dragging
// bars, the set-end mode, zoom by calendar segment, the wheel). The frame's widget
// (views/widgets/Anzeige_generic.h) feeds it events in chart-area coordinates and paints what
// it says; the plan changes only through the data model's moves.

#include "data/operation/agIdentity.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/timers.h"
#include "views/bars/barDrag.h"
#include "views/chart/chartSort.h"
#include "views/head/calendarHead.h"
#include "views/lines/orderLineSort.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>
#include <optional>

struct TConfigValues;
class QImage;
class TviewerChart;
class TviewerChartAG;
class TviewerDataGroup;

// --- Pure rules of the frame ---

// Pages along one axis overlap by one view: the n-th starts at (page - view) * n.
int PageStep(int view, int page);
// The number of the page that holds [scroll, scroll + view], or none while the current page
// [pageStart, pageStart + page] holds it.
std::optional<int> PageIndexFor(int scroll, int view, int pageStart, int page);

// The zoom level of a calendar segment's level (year 16 ... hour 1, finer 0); a decade has
// none finer than a year and takes the year's.
int ZoomIndexForLevel(TviewerCalendarLevel level);

enum class TviewerTimeAlign : quint8 { vtaLeft, vtaRight, vtaCentre };
// The scroll position that shows chart x `x` at the left (10 pixels in), right (10 pixels in)
// or centre of a view of `view` pixels, cut to [0, maximum].
int ScrollPositionForX(int x, TviewerTimeAlign align, int view, int maximum);

// The span of a plan's operations and the moment its data were written (0: unknown).
struct TviewerPlanSpan {
    TDateTime workStart = 0; // minAGStart
    TDateTime workEnd = 0;   // maxAGEnd
    TDateTime written = 0;   // the data time stamp
};
// Where a reset view opens: at the left edge (time 0) with vrmResetZero; else today, centred or
// at the left edge by the reset mode, while the plan's work lasts. A plan whose work lies wholly
// before or after today opens at the left edge on the day its data were written, where its
// remaining work starts, or on its first day of work when that day lies outside the work; so
// there is something to see, and every view of the plan opens at the same time.
struct TviewerResetTarget {
    TDateTime time = 0;
    TviewerTimeAlign align = TviewerTimeAlign::vtaLeft;
};
TviewerResetTarget ResetTarget(TviewerResetMode mode, TDateTime now, const TviewerPlanSpan& plan);

// The title column whose [start, start + width] holds x, the columns following each other from
// `first` with `spacing` between them; -1 when none.
int GetTitleColumnIndex(const QList<int>& widths, int x, int first, int spacing);
// Head cells of the title head lie in rows 23 to 32 below the chart's HeadRaise(), from these
// x on; the charts draw them there and the frame hit-tests them there.
inline constexpr int titleHeadCellsTop = 23;
inline constexpr int titleHeadCellsBottom = 32;
inline constexpr int resourceHeadCellsLeft = 10;
inline constexpr int orderHeadCellsLeft = 17;

// A chart's sort by a title column: the key, the user-defined property, the direction.
struct TviewerSortState {
    int key = 0;
    int userIndex = -1;
    bool reverse = false;
    friend bool operator==(const TviewerSortState&,
                           const TviewerSortState&) VIEWER_DEFAULTED_COMPARISON;
};
inline bool IsSortableKey(TviewerExportPropertyOrder key) {
    return IsSortableOrderKey(key);
}
inline bool IsSortableKey(TviewerExportPropertyResource key) {
    return IsSortableResourceKey(key);
}
// The same column again (and the same user-defined property) reverses; another sorts it
// ascending.
TviewerSortState ToggledSort(const TviewerSortState& current, int key, int userIndex);
inline constexpr const char* unsortableKeyWarning =
    "Nach dieser Eigenschaft kann nicht sortiert werden.";

class TviewerChartStyle;
class TviewerDataAG;
class TviewerDataAuftrag;
// The texts of the information items (infoInfos): an operation's embedded texts, or with only
// an order its values for the order items; empty texts otherwise. With infoShowUnit an
// operation's quantities carry the article unit of the order (of the operation's order when
// none is given; "Stück" without one) and its durations the unit of the item's duration mode.
QStringList InformationTexts(const TviewerChartStyle& style, const TviewerDataAG* ag,
                             const TviewerDataAuftrag* order);

// What a frame is for, where behaviour depends on it (never the frame's name).
struct TviewerFrameRole {
    bool resourceFrame = false; // connection lines and group redraws of the resource chart
    // Drags move operations without their orders (allocDontMoveOrder).
    bool AGdontMoveOrders = false;
};

// The main window's zoom to a level from a start time and its zoom back by steps, which a frame
// calls; the width of a partner frame's time axis, which a frame of divided views follows.
using TviewerProcSetNewZoom =
    std::function<void(int zoomIndex, TDateTime startTime, bool saveCurrentZoom)>;
using TviewerProcGoBackZoom = std::function<void(int steps)>;
using TviewerFuncGetHorizWidth = std::function<int()>;

// One scroll bar's state.
struct TviewerScrollAxis {
    int position = 0;
    int maximum = 0;
    int pageSize = 0;
    int largeChange = 0;
    bool enabled = false;
};

// What the controller asks of its frame; each default does nothing.
class TviewerViewHost {
public:
    virtual ~TviewerViewHost() = default;
    virtual void RepaintMain() {}
    virtual void RepaintTitle() {}
    virtual void RepaintCalendarHead() {}
    // The scroll ranges or positions changed.
    virtual void ScrollChanged() {}
    // The bar under the mouse (nullptr: none) for the information labels.
    virtual void ShowInfo(const TviewerChartAG* /*bar*/) {}
    // The zoom selection's overlay over the chart area (view coordinates); none hides it.
    virtual void ShowSegmentOverlay(const std::optional<QRect>& /*area*/) {}
    // The main window's zoom (procSetNewZoom) and zoom back (procGobackZoom).
    virtual void SetNewZoom(int /*zoomIndex*/, TDateTime /*startTime*/, bool /*saveZoom*/) {}
    virtual void GoBackZoom(int /*steps*/) {}
    virtual void CloseHint() {}
    // Whether the frame is on screen. A frame of a hidden tab may share its page bitmap with
    // the frame shown, so it draws its page only when its tab shows again.
    virtual bool OnScreen() const { return true; }
    // Bars were moved by hand: the plan holds a change that no export has saved yet.
    virtual void PlanChanged() {}
};

// How long the chart waits after the last of a burst of resizes before it follows the size.
inline constexpr int resizeDelayMs = 500;

class TviewerViewController {
public:
    explicit TviewerViewController(TviewerViewHost& host);

    void SetChart(TviewerChart* chart) {
        showChart = chart;
        infoAG_ = {};
    }
    TviewerChart* Chart() const { return showChart; }

    // --- Scrolling and pages ---
    // The chart area's size; the chart's pages cover at least twice of it.
    void SetViewSize(QSize size);
    QSize ViewSize() const { return view_; }
    // Shows the chart after a change: scroll ranges, the pending position reset, the page.
    void StartSHow();
    // A new width of the chart area: the scale follows it, the left edge keeps its time. While
    // a mouse button is held in the chart area the scale stays, so that a drag maps its pixels
    // to times by one scale from start to end; the resize follows the release.
    void ProcessResize();
    // ProcessResize once, 500 ms after the last of a burst of resizes.
    void RequestResize();
    void SetScrollX(int position);
    void SetScrollY(int position);
    // Renders the chart's page again when the visible window left it; true when it did.
    bool FollowScroll();
    // Top left of the visible window in the chart's page bitmap.
    QPoint PageOffset() const;
    // The page the chart area shows: with connection lines (resource frame) the second layer.
    const QImage* MainPage() const;
    void GoToTime(TDateTime targetTime, TviewerTimeAlign targetAlign);

    // --- One time axis with a partner frame (divided views) ---
    // The width of this frame's chart area, which its partner's axis takes (ExportHorizWidth).
    int ExportHorizWidth() const { return view_.width(); }
    // Bound: the width the scale and the horizontal range are computed from, instead of the
    // own chart area's, so that both frames map times to the same x.
    TviewerFuncGetHorizWidth GetHorizWidth;
    // Told after the time axis moved: userMove for a scroll or resize, false after a show.
    std::function<void(bool userMove)> axisMoved;
    // Takes the leader's horizontal position, and its scale when that differs (the page is
    // then rendered anew).
    void FollowAxis(const TviewerViewController& leader);
    // Told when a left click picked a bar's operation.
    std::function<void(TviewerDataAG& ag)> procAGPicked;

    // --- Mouse in the chart area (view coordinates) ---
    // A resting mouse shows the bar and the time under it; while a bar is dragged the status
    // line's time follows the pointer.
    void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // The information area anew: for the operation a drag moved last, wherever the plan laid
    // it, until the mouse rests again; else for what lies where the mouse last rested in the
    // chart area. After a command changed the plan, the bar there may have moved, been divided
    // or united.
    void RefreshInfo();
    // When the mouse last rested in this chart area, counted over the moves in all frames (0:
    // never), so that frames sharing an information area refresh it in the order the planner
    // looked at them.
    quint64 LastHover() const { return lastHover_; }
    void MousePress(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void MouseRelease(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A wheel turn (120 per notch); true when handled. hasFocus: the chart area or the title
    // column has the keyboard focus.
    // During a zoom selection a turn towards the user completes it and a turn away zooms
    // back one step; both start a new selection at calendarPos.
    bool Wheel(int delta, Qt::KeyboardModifiers modifiers, bool hasFocus, QPoint calendarPos = {});

    // --- Title column and title head (title-column coordinates) ---
    // The visible width of the title column changed (the splitter moved, the frame resized):
    // its scroll bar is enabled while the column is narrower than the chart's title page.
    void TitleColumnResized(int width);
    void SetTitleScroll(int position);
    // The title column's scroll position in the title page; 0 while its bar is disabled.
    int TitleScrollX() const { return title.enabled ? title.position : 0; }
    // The splitter between title column and chart area shows for a chart with lines when the
    // settings ask for it.
    bool SplitterVisible() const;
    void TitleMove(QPoint pos);
    // The right button keeps the line and time under the mouse for the context menu.
    void TitlePress(Qt::MouseButton button);
    // Expands or folds the line under the mouse; the line stays where it was on screen.
    void TitleClick();
    // The head cell under the mouse (currTitleIndex), -1 when none. True when it changed.
    bool TitleHeadMove(QPoint pos);
    // Sorts a resource chart by the head cell under the mouse; true when it sorted.
    bool TitleHeadClick();

    // --- Sorting by a title column ---
    // Sorts the chart's lines by sortBy (the chart's key field is sortLinesBy): the same
    // column again reverses, another sorts ascending; the view returns to the top. A key the
    // lines cannot be sorted by shows a warning and changes nothing (false).
    template <class Key> bool ProcessSort(Key& sortLinesBy, Key sortBy, int aUserIndex) {
        if (!showChart)
            return false;
        if (!IsSortableKey(sortBy)) {
            WarnUnsortable();
            return false;
        }
        const int currentKey = int(sortLinesBy);
        sortLinesBy = sortBy;
        ApplySort(currentKey, int(sortBy), aUserIndex);
        return true;
    }

    // --- Filter position ---
    // Before a filter: the next show resets the position, and the position is kept once.
    void ResetFilterPosition();
    // After the filter ends: back to the kept position, drawn at once while on screen.
    void RestoreFilterPosition();

    // --- Calendar head: zoom by segment ---
    // The left button starts a selection or, with a segment marked, zooms to it; the right
    // button switches between the shift-based and the time-based head.
    void CalendarPress(QPoint pos, Qt::MouseButton button);
    void CalendarMove(QPoint pos);
    void EndCalendarSelection();

    // --- Selection ---
    void SetModeNewAGend(TviewerChartAG* AsetAG);
    void UnsetModeNewAGend();
    // The chart takes a highlight mode chosen in the menu, which a click's highlight then
    // returns to; another mode than the clicked one ends the click's highlight.
    void TakeColorMode(quint8 mode);
    void UnsetMultiSelect();
    void SaveCurrIndexes();
    TviewerChartAG* BarUnderMouse() const;

    TviewerFrameRole role;
    TviewerScrollAxis horiz;
    int currTitleIndex = -1;
    TviewerScrollAxis vert;
    TviewerScrollAxis title;
    TviewerChart* showChart = nullptr; // not owned
    int PageCountX = 0;
    int PageCountY = 0;
    int currLineIndex = -1;
    int currUpLineIndex = -1; // the top-level order line under the mouse; -1 in other charts
    int currAGIndex = -1;
    TDateTime currMouseDate = 0;
    int popupLineIndex = -1;
    int popupUpLineIndex = -1;
    int popupAGindex = -1;
    TDateTime popupMouseDate = 0;
    bool isInPopupMode = false;
    bool MousePressed = false;
    bool AGwasMoved = false;
    bool isMultiSelecting = false;
    TviewerChartAG* SetNewAGend = nullptr;    // the next click sets its end; nullptr: mode off
    TviewerChartAG* lastSelectedAG = nullptr; // added by the current Ctrl+click
    int mouseStartX = 0;
    int mouseStartY = 0;
    // The next show resets the scroll position: both axes, the horizontal, the vertical.
    bool needResetPosition = true;
    bool needResetPositionX = false;
    bool needResetPositionY = false;
    TDateTime resetToTime = 0; // shown 10 pixels from the left on the next reset; 0: reset mode
    bool forceRefreshColor = false;
    bool filterIsSaved = false;
    int filterSaveScrollX = 0;
    int filterSaveScrollY = 0;
    bool CalMoveActive = false;
    bool calUpper = true;
    TDateTime calStart = 0;

private:
    // The style of the shown chart, which the frame's scrolling, drags and title head follow.
    const TviewerChartStyle& chartStyle() const;
    void WarnUnsortable();
    // The chart's direction and user-defined property after a sort from currentKey by key;
    // then the lines sort and the view shows them from the top.
    void ApplySort(int currentKey, int key, int aUserIndex);
    // Moves the chart to the page of the scroll position; renders it when it moved or with
    // force. True when rendered.
    bool SelectPage(bool force);
    // Renders the page of the scroll position and repaints every panel.
    void ShowPage();
    void ApplyScale();
    void UpdateVerticalRange();
    void UpdateHorizontalRange();
    void UpdateTitleRange();
    // The chart area's width, or the partner's while GetHorizWidth is bound.
    int AxisWidth() const;
    void TellAxisMoved(bool userMove);
    // The horizontal position, the page rendered only when the window left it.
    void MoveHorizontally(int position);
    // The reset the flags ask for; needResetPosition asks for both axes.
    void ResetPosition();
    // The line, bar and time under a point of the chart area; none for a chart without lines.
    struct TMouseSpot {
        int line = -1;
        int upLine = -1;
        int bar = -1;
        TDateTime date = 0;
    };
    TMouseSpot SpotAt(QPoint pos) const;
    TviewerChartAG* BarAt(int lineIndex, int barIndex) const;
    // The first bar of the operation in the chart; nullptr when none shows it.
    TviewerChartAG* BarOf(const TviewerAGIdentity& ag) const;
    // The time under the pointer, in the status line.
    void ShowMouseTime(TDateTime time);
    void HighlightSelectedAG(TviewerChartAG* bar);
    void RestoreColorMode();
    // After the bars were made anew: a click's highlight ends when its operation is gone.
    void EndClickHighlightWithoutOperation();
    // The held bar follows the pointer: onto the line under it (resource frame), then in time.
    void DragTo(QPoint pos, QPoint chartPos);
    // Runs a step of the drag; a refused or failed step ends the drag (false).
    template <class Step> bool DragStep(Step step);
    // The held bar's operation onto the line at lineIndex, when the chart's family allows it.
    void DragOntoLine(int lineIndex);
    // A drag step of the held bar by dx pixels; false when the pointer has not passed the bar.
    bool DragBy(int dx, TDateTime pointerTime);
    void MoveBar(TviewerChartAG& bar, int dx);
    // Moves a group as a block, by dx pixels of the held bar.
    void MoveGroup(const TviewerChartAG& bar, TviewerDataGroup& group, int dx);
    void PrepareBarScales();
    void ApplySetEnd(TDateTime endTime);
    // After a drag: setup times, snap-in and the lanes of the resources touched.
    void FinishMove();
    // The settings a drag's moves follow: those of the chart's style, the settings as the
    // planner left them; a drag is a change the planner makes by hand, not a run with a
    // snapshot of its own.
    const TConfigValues& DragSettings() const;
    // The release of a drag that moved: settled, and a resource change confirmed or taken back.
    void EndDrag();
    // The connection lines of a resource frame over the page, in the second layer.
    void DrawConnections();
    void Redraw();

    TviewerViewHost& host_;
    std::unique_ptr<TviewerBarDrag> drag_; // from the press on a bar to the release
    QSize view_;
    quint8 oldColorMode_ = 0;
    std::unique_ptr<TviewerTimer> timerResize_;
    bool resizeAfterRelease_ = false;
    std::optional<QPoint> lastMousePos_; // where the mouse last rested in the chart area
    // The operation the last drag moved, which the information area follows until the mouse
    // rests again; by identity, since a command may have removed it and made another in its
    // place.
    TviewerAGIdentity infoAG_;
    quint64 lastHover_ = 0;
};
