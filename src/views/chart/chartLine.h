#pragma once
// A chart line: one row of a Gantt chart (a resource, an order, a queue entry). It owns the
// bars of the operations shown in it and knows its vertical place and height.

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "views/chart/chartAG.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <climits>
#include <memory>

class QPainter;
class TviewerChart;
class TviewerChartStyle;
struct TviewerPagePainters;
class TviewerDataAG;
class TviewerDataRessource;

enum class TviewerProjectState : quint8 {
    vpsOff,
    vpsShowInfoOnly,
    vpsShowHalfMilestones,
    vpsShowAllMilestones
};
enum class TviewerExpandStatus : quint8 { vesAuto, vesExpanded, vesFold };

// The DisplayOrder of a line that is never drawn and never hit.
inline constexpr int lineNeverShown = INT_MAX;

class TviewerChartLine {
public:
    explicit TviewerChartLine(TviewerChart& ownerList);
    virtual ~TviewerChartLine() = default;
    TviewerChartLine(const TviewerChartLine&) = delete;
    TviewerChartLine& operator=(const TviewerChartLine&) = delete;

    // Takes the global filter's answers for the line and its bars over.
    virtual void SetFilterMatch() = 0;
    // Draws the line onto the page painters; minTime = maxTime = 0 is the whole page,
    // drawInfoOnly only the title cell.
    virtual void PaintLine(TviewerPagePainters& page, TDateTime minTime, TDateTime maxTime,
                           bool drawInfoOnly) = 0;
    // PaintLine with fresh painter states, which it leaves as it found them: each line draws
    // as if on painters of its own.
    void PaintLineOn(TviewerPagePainters& page, TDateTime minTime, TDateTime maxTime,
                     bool drawInfoOnly);
    // The same into the chart's page bitmaps.
    void DrawLine(TDateTime minTime, TDateTime maxTime, bool drawInfoOnly);
    virtual void SetProjectState(TviewerProjectState aNewState, bool aDoDrawChart) = 0;
    // The bar at a point in chart coordinates, -1 when none; bars hidden by the filter are
    // never hit. An expanded line searches the rows by y and returns the bar drawn on top; a
    // folded line tries its virtual rows from the highest down and ignores y. O(log n) per
    // row, on bars in the order SortAGsForHitTest leaves them.
    virtual int GetAGIndexByPos(int PosX, int PosY) const;
    // The bar at an index GetAGIndexByPos returns; nullptr out of range. Lines that show bars
    // they do not own (integrated order lines) count those too.
    virtual TviewerChartAG* ShownAG(int index) const {
        return index >= 0 && index < AGs.Count() ? AGs[index] : nullptr;
    }

    // Replaces the bar of an operation just divided by a bar per part, in the parts' order at
    // its place; each new bar takes its part's colour.
    virtual void DivideAG(TviewerChartAG& oldChartAG, const QList<TviewerDataAG*>& parts);
    // A new bar of the operation for this line, registered where the line's kind of bar is
    // registered; the base makes a plain bar.
    virtual std::unique_ptr<TviewerChartAG> NewBarOf(TviewerDataAG& ag);

    // Its chart's style (chart.h).
    const TviewerChartStyle& chartStyle() const;

    // The height of a bar row and of the folded line by the project display.
    int GetCurrentAGheight() const;
    int GetOneLineHeight() const;
    // The line's height folded or with all its rows expanded.
    int GetLineHeight() const;
    // PrepareAG of every bar.
    void PrepareAGScales();
    // Bars by row descending then start (expanded) or by virtual row then start (folded).
    void SortAGsForHitTest();

    // The line's background on the chart page over minTime..maxTime (both 0: the page): the
    // calendar of the resource (nullptr: the data set's standard plan) and the shift marks.
    void DrawCalendar(QPainter& painter, TviewerDataRessource* Ressource, TDateTime minTime,
                      TDateTime maxTime);
    // A vertical line of pen width 2 over the line at chart x PosX (-1: now), in penColor
    // (none: TodayColor).
    void DrawToday(QPainter& painter, int PosX, TColor penColor);
    // The same line at the simulation's start in SimstartColor.
    void DrawSimstart(QPainter& painter);
    // One title cell text on the title page: cut from its end until it fits width; y 0 centres
    // it in a one-row line; alignment 1 right, 2 centre, else left.
    void DrawTitleText(QPainter& painter, QString text, int x, int y, TColor bgColor,
                       TColor fontColor, int alignment, int width);

    TviewerChart& Owner;
    int StartY = 0;        // chart y of the line's top
    int Height = 0;        // of the line itself
    int HeightWithSub = 0; // with all its sub-lines
    TviewerChartAGList AGs;
    QList<TviewerChartLine*> relatedLines; // not owned
    int level = 0;                         // nesting depth, 0 the top level
    QList<TviewerChartLine*> subLines;     // not owned
    QList<TviewerChartLine*> upperLines;   // not owned
    int DisplayOrder = 0;                  // lineNeverShown: never drawn nor hit
    TColor BackgroundColor = clNone;
    int maxLines = 1;        // rows when expanded
    int maxVirtualLines = 0; // highest virtual row of the folded line
    bool expanded = false;
    bool FilterMatch = true;
    bool showLineFilter = true;
    TviewerProjectState projectState = TviewerProjectState::vpsOff;
};

using TviewerChartLineList = TviewerOwnedList<TviewerChartLine>;
