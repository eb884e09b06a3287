#pragma once
// A bar: the drawing of one operation in one chart line. The operation keeps its bars in its
// chart link lists; the bar knows its operation and its line. Colours are decided by the chart
// (chart.h) and arrive in useColor and frameColor.

#include "data/base/ownedList.h"
#include "data/dataServices.h"
#include "foundation/colors.h"
#include "foundation/dateTime.h"

#include <QList>

class TviewerChartLine;
class TviewerDataAG;

// A quantity sub-bar: the working time that a quantity of the operation takes.
struct TviewerChartQuantityBar {
    TDateTime BarTime = 0; // working duration in days
    TColor Color = clNone;
    double Quantity = 0;
};

using TviewerChartQuantityBarList = QList<TviewerChartQuantityBar>;

class TviewerChartAG : public TviewerChartAGLink {
public:
    explicit TviewerChartAG(TviewerChartLine* ownerLine);
    virtual ~TviewerChartAG() = default;
    TviewerChartAG(const TviewerChartAG&) = delete;
    TviewerChartAG& operator=(const TviewerChartAG&) = delete;

    // The plain bar lies on no resource or order line; the bars of those lines say so.
    TviewerChartResLineLink* ResourceLine() const override { return nullptr; }
    TviewerChartProcLineLink* OrderLine() const override { return nullptr; }
    void ClearOrigAG() override { origAG = nullptr; }
    void SetDisplayLineNr(int aLane) override { DisplayLineNr = aLane; }
    void SetVirtualSearchLineNr(int aPosition) override { VirtualSearchLineNr = aPosition; }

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
