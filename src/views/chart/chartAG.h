#pragma once
// A bar: the drawing of one operation in one chart line. The operation keeps its bars in its
// chart link lists; the bar knows its operation and its line. Colours are decided by the chart
// (chart.h) and arrive in useColor and frameColor.

#include "data/base/ownedList.h"
#include "data/dataServices.h"
#include "foundation/colors.h"
#include "foundation/dateTime.h"

#include <QList>

struct TConfigValues;
class QPainter;
class TviewerChartLine;
class TviewerChartStyle;
class TviewerDataAG;

// A quantity sub-bar: the working time that a quantity of the operation takes.
struct TviewerChartQuantityBar {
    TDateTime BarTime = 0; // working duration in days
    TColor Color = clNone;
    double Quantity = 0;
};

using TviewerChartQuantityBarList = QList<TviewerChartQuantityBar>;

// How a bar is drawn onto a page.
struct TviewerBarDrawing {
    // The window drawn, minTime..maxTime; both 0: the whole page.
    TDateTime minTime = 0;
    TDateTime maxTime = 0;
    // In an expanded line the bar goes into its row.
    bool autoCalcYExpanded = false;
    // For bars that write texts.
    bool showText = false;
    bool drawInactive = false;
    // The height of the bar's line; -1: the line's own height.
    int ownerHeight = -1;
};

class TviewerChartAG : public TviewerChartAGLink {
public:
    explicit TviewerChartAG(TviewerChartLine* ownerLine);
    virtual ~TviewerChartAG() = default;
    TviewerChartAG(const TviewerChartAG&) = delete;
    TviewerChartAG& operator=(const TviewerChartAG&) = delete;

    // The plain bar lies on no resource or order line; the bars of those lines say so.
    TviewerChartResLineLink* ResourceLine() const override { return nullptr; }
    TviewerChartProcLineLink* OrderLine() const override { return nullptr; }
    // The chart's family: the bar is one of its operation's views there.
    TviewerViewFamily ViewFamily() const override;
    void EntityGone() override { origAG = nullptr; }
    void SetDisplayLineNr(int aLane) override { DisplayLineNr = aLane; }
    void SetVirtualSearchLineNr(int aPosition) override { VirtualSearchLineNr = aPosition; }

    // Its chart's style (chart.h).
    const TviewerChartStyle& chartStyle() const;

    // StartX and StopX from the operation's start and end; the quantity sub-bars once, when
    // the settings show them.
    void PrepareAG();
    // The global filter hides bars that do not match it.
    bool HiddenByFilter() const;
    // Draws the bar at page y drawY, piece by piece over the drawing's window, with its
    // decorations; sets StartY and StopY. A bar off the page, hidden by the filter, of a
    // finished operation or of an operation that has not been laid out draws nothing.
    virtual void DrawAG(QPainter& painter, int drawY, const TviewerBarDrawing& drawing);
    // Moves the operation by a drag of diffX pixels (the data model's Move, by the rules of
    // settings); dontMoveOrder keeps the rest of its order in place.
    virtual void MoveAG(int diffX, bool dontMoveOrder, const TConfigValues& settings);
    // A drag in pixels as a time difference; a move that would end in the hidden part of a day
    // snaps to the visible part, from the operation's start forward and its end backward.
    TDateTime DiffXtoDiffTime(int diffX) const;

    TviewerChartLine* owner = nullptr;
    TviewerDataAG* origAG = nullptr; // not owned; cleared by the operation
    TColor useColor = clNone;        // fill; none means TConfig.AGColor
    TColor frameColor = clNone;      // frame when the chart highlights by frame
    int StartX = 0;                  // chart x of the operation's start and end
    int StopX = 0;
    int StartY = 0; // page y of the bar's top and bottom, set when drawn
    int StopY = 0;
    int DisplayLineNr = 1;       // row in an expanded line, 1 the lowest
    int VirtualSearchLineNr = 1; // virtual row for the hit test of a folded line
    bool FilterMatch = true;
    int Height = 0; // TConfig.AGHeight at creation
    TviewerChartQuantityBarList QuantityBarList;
};

using TviewerChartAGList = TviewerOwnedList<TviewerChartAG>;
