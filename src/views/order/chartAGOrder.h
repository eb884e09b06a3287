#pragma once
// What an order line draws: the bars of its operations (with their texts, waiting, transport
// and buffer bands and earliest-start marks) and the items of the processes without operations
// that supply it: purchases (triangles), stock relocations and job infos (squares).
//
// The line owns its bars and items; while it integrates its sub-orders it also lists theirs
// without owning them (IntegratedFromSubOrders names the lines that do).

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "views/chart/chartAG.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TConfigValues;
class QPainter;
class TviewerChart;
class TviewerChartStyle;
class TviewerChartLineOrder;
class TviewerDataBestellung;
class TviewerDataProzess;
class TviewerDataProzessJobInfo;
class TviewerDataUmlagerung;

// --- Rules of the texts and shapes, free of painting --------------------------------------

// The parts of a bar text that are not empty, joined by the separator; a separator of at most
// one character gets a blank after it ("/" joins as "/ ").
QString JoinAGTextParts(const QStringList& parts, const QString& separator);
// A quantity with at most two decimals, a blank and the unit: "12.5 kg".
QString AmountWithUnit(double quantity, const QString& unit);

// The times at which a purchase is drawn and the status it is drawn with. A purchase turned
// into a buffer time is drawn at its kept purchase times as a proposal (status 0) while the
// settings do not show purchases as buffers.
struct TviewerSupplyTimes {
    TDateTime start = 0;
    TDateTime stop = 0;
    quint8 status = 0; // 1: ordered, drawn filled; otherwise a proposal, drawn hatched
};
TviewerSupplyTimes SupplyDrawTimes(const TviewerDataBestellung& purchase,
                                   bool showPurchaseAsBuffer);
// The purchase's colour, first match: job structure supply, not in the simulation, buffer
// only, critical, not movable, plain.
TColor SupplyColor(const TviewerChartStyle& style, const TviewerDataBestellung& purchase);

// The squares of a relocation or job info between page x startX and stopX: one square of side
// a = Nearest(agHeight / 2) ending at stopX, and a second one at startX with a line between
// them when the extent is longer than two squares.
struct TviewerQuadShape {
    int a = 0;
    int b = 0; // Nearest(a / 2): the squares' inset from the row's top
    bool twoSquares = false;
};
TviewerQuadShape QuadShape(int startX, int stopX, int agHeight);

// --- Bars -----------------------------------------------------------------------------------

class TviewerChartProcess;

class TviewerChartAGOrder : public TviewerChartAG {
public:
    // registered: the chart has added it to its operation's views.
    TviewerChartAGOrder(TviewerChartLineOrder* ownerLine, bool registered);
    // Leaves the operation's views and the lines it is integrated into.
    ~TviewerChartAGOrder() override;

    TviewerChartProcLineLink* OrderLine() const override;

    // The base bar; then, unless the filter hides it, for an operation that is not finished
    // its text, breakpoint, bands and earliest-start mark, and for a finished one a done bar
    // (the base draws nothing for it); last its shop-floor sub-bars, with their texts when the
    // operation is finished.
    void DrawAG(QPainter& painter, int drawY, const TviewerBarDrawing& drawing) override;
    // The base move, then every order line showing the operation redraws its top lines.
    void MoveAG(int diffX, bool dontMoveOrder, const TConfigValues& settings) override;

    // The text written after the bar: the orderAGInfos columns joined.
    QString InfoText() const;
    // Chart x where that text starts: after the transport and lay time, else after the buffer
    // time, else 8 pixels after the bar.
    int TextStartX() const;
    // The colour of the text, by the chart and the operation's main resource.
    TColor TextColor(bool drawInactive) const;

    QList<TviewerChartLineOrder*> subOrders;               // lines supplying this operation
    QList<TviewerChartProcess*> subProcList;               // items in front of it, not owned
    TviewerOwnedList<TviewerChartAGOrder> BDEsubList;      // shop-floor sub-bars, owned
    int stopXText = 0;                                     // chart x of the text's right end
    QList<TviewerChartLineOrder*> IntegratedFromSubOrders; // lines integrating the bar

protected:
    // The finished operation's bar: the base draws nothing for it.
    void DrawFinishedBar(QPainter& painter, int drawY);

private:
    bool registered_;
    void DrawText(QPainter& painter, bool drawInactive);
    void DrawBreakpoint(QPainter& painter);
    void DrawBands(QPainter& painter, int drawY, bool showText);
    void DrawEarliestStart(QPainter& painter);
};

// --- Process items --------------------------------------------------------------------------

class TviewerChartProcess {
public:
    explicit TviewerChartProcess(TviewerChartLineOrder* ownerLine) : owner(ownerLine) {}
    // Leaves the lines that show it by integration.
    virtual ~TviewerChartProcess();
    TviewerChartProcess(const TviewerChartProcess&) = delete;
    TviewerChartProcess& operator=(const TviewerChartProcess&) = delete;

    // The x extent from the process's times; empty without a process.
    virtual void Prepare() = 0;
    // Draws the item at page y drawY when it meets the page.
    virtual void Draw(QPainter& painter, int drawY) = 0;
    // Moves the process by a drag of diffX pixels (by the rules of settings), then the item's
    // line redraws its top lines.
    virtual void Move(int diffX, const TConfigValues& settings);

    // [startX, stopX] holds chart x.
    bool HoldsX(int x) const { return startX <= x && x <= stopX; }

    TviewerDataProzess* origProc = nullptr; // not owned
    TviewerChartLineOrder* owner = nullptr;
    int startX = 0; // chart x
    int startY = 0; // page y
    int stopX = 0;
    int stopY = 0;
    QList<TviewerChartLineOrder*> IntegratedFromSubOrders;
    bool filterMatch = true;
    bool SubOfOperation = false; // supplies an operation of its line

protected:
    TviewerChart& Chart() const;
    const TviewerChartStyle& chartStyle() const;
    // [x1, x2] in chart x meets the page columns and the owner line meets the page rows.
    bool InPage(int x1, int x2) const;
};

class TviewerChartSupply : public TviewerChartProcess {
public:
    using TviewerChartProcess::TviewerChartProcess;

    TviewerDataBestellung* origSupply() const;
    void Prepare() override;
    void Draw(QPainter& painter, int drawY) override { Draw(painter, drawY, true); }
    // The triangle (filled when ordered, hatched for a proposal with its replenishment line),
    // and with showText in an expanded line "item number; supplier".
    void Draw(QPainter& painter, int drawY, bool showText);
    // Ordered (status 1) as drawn; a buffer shown at its purchase times is a proposal.
    quint8 DrawStatus() const;

    int StartWBZ = 0; // chart x of the start of the replenishment time
};

class TviewerChartOrderQuadProcess : public TviewerChartProcess {
public:
    using TviewerChartProcess::TviewerChartProcess;

    void Prepare() override;
    // The squares in the item's colour.
    void Draw(QPainter& painter, int drawY) override;

protected:
    virtual TColor QuadColor() const { return clNone; }
};

class TviewerChartRelocation : public TviewerChartOrderQuadProcess {
public:
    using TviewerChartOrderQuadProcess::TviewerChartOrderQuadProcess;

    TviewerDataUmlagerung* origReloc() const;
    // The squares; a milestone adds a red diamond at its date in an expanded line.
    void Draw(QPainter& painter, int drawY) override;

protected:
    TColor QuadColor() const override;
};

class TviewerChartJobInfo : public TviewerChartOrderQuadProcess {
public:
    using TviewerChartOrderQuadProcess::TviewerChartOrderQuadProcess;

    TviewerDataProzessJobInfo* origInfo() const;
    void Draw(QPainter& painter, int drawY) override { Draw(painter, drawY, true); }
    // The squares; with showText in an expanded line the job info's name after them.
    void Draw(QPainter& painter, int drawY, bool showText);

protected:
    TColor QuadColor() const override;
};

// A subcontracted operation's bar with one supply item per purchase of it.
class TviewerChartContractManufacAG : public TviewerChartAGOrder {
public:
    using TviewerChartAGOrder::TviewerChartAGOrder;

    // The order bar; then in an expanded line each supply with its text at the bar's y.
    void DrawAG(QPainter& painter, int drawY, const TviewerBarDrawing& drawing) override;

    TviewerOwnedList<TviewerChartSupply> supplyList;
};
