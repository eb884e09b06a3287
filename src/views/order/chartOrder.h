#pragma once
// The order chart: one line per production order (and per purchase, relocation or job info
// that has requirements of its own) with the bars of its operations, and below each line the
// lines of the processes that supply it. A line can be folded (all bars in one row, the
// sub-order lines stacked underneath), expanded (a row per bar, the supplying sub-order lines
// and process items in front of the bar they supply) or integrate its sub-orders (their bars
// and items shown inside it).
//
// The chart owns every line; sub-order lines stand after the level-0 lines and are never found
// by the chart's search by position on their own: they are reached through their upper lines.
// One sub-order line may stand under several upper lines and bars. Every walk over that graph
// carries the lines on its path, so that a cycle in the data ends the walk.

#include "data/base/dataTypes.h"
#include "data/dataServices.h"
#include "foundation/properties/propertyCatalogue.h"
#include "views/chart/chart.h"
#include "views/lines/orderLineSort.h"
#include "views/order/chartAGOrder.h"

#include <QList>
#include <QSet>
#include <memory>
#include <optional>

class TviewerDataAuftrag;
class TviewerDataAuftragBase;
class TviewerDataProzessKeinAG;
class TviewerChartOrder;
class TOrderTitleConfig;

// What a click in an order line's title hits: the box that integrates the sub-orders, the box
// of the customer orders the process serves directly, an item cell of a production order.
enum class TviewerOrderTitleSpot : quint8 { other, integrate, customer, article };

// The lines on the path of a walk over the sub-order graph.
using TviewerLinePath = QSet<const TviewerChartLineOrder*>;

// How a chart builds the line of one process with its sub-order lines.
struct TviewerOneLineArgs {
    // The operation picked: its bar in the filter colour, the line's other bars dimmed.
    const TviewerDataAG* setMainAG = nullptr;
    bool addSubOrders = true;
    bool integrateSubOrder = false;
    // The lines and bars join their processes' views (the chart shows the whole plan).
    bool setInChartPointers = false;
};

class TviewerChartLineOrder : public TviewerChartLine, public TviewerChartProcLineLink {
public:
    // registered: the line joins its process's views once it is given one.
    TviewerChartLineOrder(TviewerChartOrder& ownerList, bool registered);
    // Disintegrates, then leaves its process's views.
    ~TviewerChartLineOrder() override;

    // --- Data model door ---
    TviewerDataAuftragBase* OrigOrder() const override { return origOrder(); }
    TviewerViewFamily ViewFamily() const override { return Owner.traits().viewFamily; }
    void EntityGone() override { fOrigProc = nullptr; }

    // The production or customer order shown; nullptr for other processes.
    TviewerDataAuftragBase* origOrder() const;
    // Shows the order and marks its compare date as the line's delivery date.
    void SetOrigOrder(TviewerDataAuftragBase* order);
    // Shows any process without a delivery date of its own.
    void SetOrigProc(TviewerDataProzessKeinAG* process);
    TviewerDataProzessKeinAG* OrigProc() const { return fOrigProc; }
    TviewerChartOrder& Chart() const;

    // --- Structure ---
    // A bar of the operation, registered as the line is; the base divide and unite use it.
    std::unique_ptr<TviewerChartAG> NewBarOf(TviewerDataAG& ag) override;
    // Appends an owned bar; it is shown at once.
    TviewerChartAGOrder* AddBar(std::unique_ptr<TviewerChartAGOrder> bar);
    // Appends an owned process item to the line (and, given, to the bar it is in front of).
    TviewerChartProcess* AddItem(std::unique_ptr<TviewerChartProcess> item,
                                 TviewerChartAGOrder* bar = nullptr);
    // The bar shown at index (own and integrated bars); nullptr out of range.
    TviewerChartAG* ShownAG(int index) const override;
    // The first shown bar of the operation; nullptr when none.
    TviewerChartAGOrder* GetChartAGbyOrigAG(const TviewerDataAG* searchAG) const;
    // The process of the item at that index of subProcList; nullptr past the end.
    TviewerDataProzess* GetOrigProcBySubProcIndex(int aIndex) const;
    // Orders the shown bars: by sequence, by work ticket number (BA orders), or by the
    // settings' operation sort; each with the operation's ID last.
    void SortAGs();

    // --- Heights ---
    // The height folded from the sub-order lines' heights, computed once per line in `done`.
    void CalcHeights(QSet<const TviewerChartLineOrder*>& done, TviewerLinePath& path);
    void CalcHeights();
    // Grows the line (and through it the lines above) by d; an integrating upper line keeps
    // it in subHeightBeforeIntegration.
    void ChangeLineHeight(int d);
    // The change of height between folded and expanded.
    int ExpandDelta() const;
    // The height of one sub-order row block: the sum of the lines' heights.
    static int SumHeights(const QList<TviewerChartLineOrder*>& lines);

    // --- Integration ---
    void IntegrateSubOrders();
    void DisintegrateSubOrders();
    // A sub-order line of a shown bar or the line; integrating lines show none.
    bool ShowsSubLines() const { return !subOrdersIntegrated; }

    // --- Base slots ---
    void SetFilterMatch() override;
    void SetProjectState(TviewerProjectState aNewState, bool aDoDrawChart) override;
    void DivideAG(TviewerChartAG& oldChartAG, const QList<TviewerDataAG*>& parts) override;
    // Unites the bars of the parts, restoring integration and expansion around it.
    void UniteAG(const QList<TviewerChartAG*>& oldChartAGList);
    void PaintLine(TviewerPagePainters& page, TDateTime minTime, TDateTime maxTime,
                   bool drawInfoOnly) override;
    int GetAGIndexByPos(int PosX, int PosY) const override;

    // --- Drawing (chartLineOrderDraw.cpp) ---
    // The title cells on the background colour.
    void DrawInfo(QPainter& painter, TColor Value);
    // The spot of the title at x (title-page coordinates), as DrawInfo lays the title out.
    TviewerOrderTitleSpot TitleSpotAt(int x) const;
    // The customer cell as a box in the customer's colour (or, without customer and with
    // orderShowNAunknownCustomer, "n/a" in UnknownCustomerColor); false: a plain cell.
    bool DrawCustomerCell(QPainter& painter, int x, const TOrderTitleConfig& column);
    // A line on the chart page, with a 6 x 6 dot at its top in the brush colour.
    void DrawZeitLinie(QPainter& painter, TColor pencolor, TColor brushcolor, int x1, int y1,
                       int x2, int y2, bool bCircle);
    // The line's background colour by the order's state.
    TColor LineBackgroundColor() const;
    // The used delivery date of the nearest upper line whose date differs from it.
    TDateTime GetNextDateFromUpperOrder(TDateTime UsedDeliveryDate) const;
    // Redraws the topmost lines above this one, or itself without upper lines.
    void ReDrawUpper();
    // The line's delay in whole days, as the title cells show it.
    virtual int DelayDays() const;
    // What the title's date columns show instead of the order's dates; none in order lines.
    virtual std::optional<TDateTime> TitleDateOverride() const { return std::nullopt; }
    // The date the compare-date cell shows.
    virtual TDateTime CompareDateShown() const;

    // --- Hit tests (chartLineOrderHit.cpp) ---
    // The bar at a point; resultProcess: the item hit instead (expanded lines only).
    int GetAGIndexByPos(int PosX, int PosY, TviewerChartProcess*& resultProcess) const;
    // The index in subProcList of the item at a point; -1 when none.
    int GetSupplyIndexByPos(int PosX, int PosY) const;
    // The earliest-start mark at a point: its reason and date.
    bool GetEarliestExeByPos(int PosX, int PosY, TviewerEarliestExeReason& EarliestReason,
                             TDateTime& EarliestTime) const;
    // The supply is drawn: all unless only critical supplies are shown.
    bool IsSupplyShown(const TviewerChartSupply& supply) const;
    // The item is drawn in the line's layout (supplies by IsSupplyShown and proposals).
    bool IsItemShown(const TviewerChartProcess& item) const;

    // The view filter is on.
    static bool FilterActive();

    // --- Data ---
    TDateTime fUsedDeliveryDate = 0;
    int subHeightBeforeIntegration = 0;
    TviewerChartLineOrderType lineType = TviewerChartLineOrderType::vcoOrder;
    bool subOrdersIntegrated = false;
    int AGsWithSubOrders = 0;
    TviewerChartLineOrder* currUpperOrder = nullptr;
    QList<TviewerChartLineOrder*> doubleSubOrders;
    mutable TviewerChartLineOrder* lastPassedUpperLine = nullptr;
    // The items shown in the line: its own (owned by ownItems_) and, while it integrates,
    // those of its sub-orders.
    QList<TviewerChartProcess*> subProcList;
    // The bars shown in the line, in SortAGs order: its own (AGs) and integrated ones.
    QList<TviewerChartAGOrder*> shownAGs;

    // The sub-order lines and items of a bar or of the line itself, as the layout reads them.
    QList<TviewerChartLineOrder*> SubLinesOf(const TviewerChartAGOrder* bar) const;
    QList<TviewerChartProcess*> ItemsOf(const TviewerChartAGOrder* bar) const;

private:
    // Where the title's cells begin, right of the boxes and the level's indent.
    int TitleCellsLeft() const;
    // Whether PosX lies on the mark of a release or earliest start at date: the triangle that
    // ends at the date, half a bar high wide.
    bool HitsEarliestMark(int PosX, TDateTime date) const;
    void ChangeLineHeight(TviewerChartLineOrder* origin, int d, TviewerLinePath& path);
    // The height this line has in its state, without the integrated sub-order heights.
    int OwnHeight() const;
    // Collects the bars and items of the sub-order lines below, each line once.
    void CollectSubOrder(TviewerChartLineOrder& subLine, QSet<TviewerChartLineOrder*>& seen);
    // Disintegrates the integrating lines above (recursively), calls change, then restores
    // integration and expansion.
    template <class Change> void SpecificDivideUnite(Change change);
    void CollectIntegratedUpper(QList<TviewerChartLineOrder*>& result, TviewerLinePath& path);
    // Calendar, bounds, delivery dates of sub-orders and, folded, the bars and items.
    void DrawChartPart(QPainter& painter, TDateTime minTime, TDateTime maxTime, bool wholePage,
                       bool drawInfoOnly);
    // Lines from each bar to its successors' bars (complex operation sequences).
    void DrawConnections(QPainter& painter);
    // The bar is redrawn: the whole page, or its operation meets the window.
    bool BarInWindow(const TviewerChartAGOrder& bar, TDateTime minTime, TDateTime maxTime) const;
    // A level-0 line's compare date, top to bottom with a dot.
    void DrawOwnDeliveryDate(QPainter& painter, TDateTime minTime, TDateTime maxTime);
    // Release and earliest-start marks, today and the simulation start.
    void DrawMarks(QPainter& painter, TDateTime minTime, TDateTime maxTime);

    TviewerDataProzessKeinAG* fOrigProc = nullptr;
    bool registered_;
    TviewerOwnedList<TviewerChartProcess> ownItems_;
};

class TviewerChartOrder : public TviewerChart {
public:
    TviewerChartOrder(TviewerData& data, const TviewerChartStyle& style,
                      TviewerPageBitmap* useCalcChart, double setScale,
                      TviewerChartKind kind = TviewerChartKind::vckOrder);
    ~TviewerChartOrder() override;

    // Disintegrates every line, then empties the chart.
    void Clear() override;
    void CreateLines() override;
    void PrepareLines() override {}
    void SortLines() override;
    void SetFilterMatch() override;
    void ExpandLine(int lineIndex, bool aRedraw, TviewerExpandStatus aNewExpandStatus) override;
    // The deepest line at a chart y, sub-order lines included.
    int GetLineIndexByYPos(int YPos) const override { return GetLineIndexByYPos(YPos, true); }
    int GetLineIndexByYPos(int YPos, bool getSubLine) const;
    int GetUpperLineIndexByYPos(int YPos) const override { return GetLineIndexByYPos(YPos, false); }
    int GetLineIndexByOrigProc(const TviewerDataProzess* aOrigProc) const;
    void PaintInfoHead(QPainter& painter, int mouseOverIndex) override;
    int HeadCaptionLineCount(const QFontMetrics& metrics) const override;
    void IntegrateAllPrimary();
    void DisintegrateAllPrimary();
    // The process whose requirements a top-level line's demand-coverage cell measures; none
    // in the order chart.
    virtual const TviewerDataProzess* CoverageConsumer() const { return nullptr; }

    // The line of one process and the lines of its suppliers below it; nullptr for no process
    // or an order the user may not see.
    TviewerChartLineOrder* CreateOneLine(TviewerDataProzessKeinAG* currProc,
                                         const TviewerOneLineArgs& args);
    // The line of each process as CreateOneLine makes it, counted in firstLevelLines. The
    // sub-order lines go behind the top lines once for all of them, not once per line.
    void CreateTopLines(const QList<TviewerDataProzessKeinAG*>& processes,
                        const TviewerOneLineArgs& args);
    // The bar of an operation for a line: a subcontracted one with its purchases.
    std::unique_ptr<TviewerChartAGOrder>
    CreateChartAG(TviewerDataAG& ag, TviewerChartLineOrder& line, bool registered);
    // The item of a purchase, relocation or job info; nullptr for any other process.
    static std::unique_ptr<TviewerChartProcess> CreateProcessItem(TviewerDataProzess& process,
                                                                  TviewerChartLineOrder& line);
    // The items of the suppliers without own requirements of a bar's operation or of the
    // line's process.
    void AddSubProcessItems(TviewerChartLineOrder& line, TviewerChartAGOrder* bar);

    int firstLevelLines = 0;
    TviewerExportPropertyOrder sortLinesBy;
    bool markExportSelect = false;
    bool markStarted = false;
    bool showCriticalSupplyOnly = false;
    bool showOrderProposal = true;
    // Every primary order integrates its sub-orders whenever the lines are made.
    bool orderIntegrateLines = false;

private:
    TviewerChartLineOrder& NewLine(TviewerDataProzessKeinAG& process, bool registered);
    TviewerChartLineOrder& CreateOrderLine(TviewerDataAuftrag& order, int displayOrder);
    TviewerChartLineOrder* CreateProcessLine(TviewerDataProzessKeinAG& process, int displayOrder);
    // The bars of the order's operations with their shop-floor sub-bars.
    // With subOrderPath the lines of the operations' suppliers are built below them.
    void AddOrderBars(TviewerChartLineOrder& line, TviewerDataAuftrag& order,
                      const TviewerDataAG* setMainAG, bool registered,
                      TviewerLinePath* subOrderPath, int level);
    void LinkLines();
    // Sub-order lines stand after the level-0 lines, where the search by position needs them.
    // A stable sort of every line: callers that add many top lines move them once at the end.
    void MoveSubLinesToEnd();
    // CreateOneLine with the sub-order lines left where they were made.
    TviewerChartLineOrder* BuildOneLine(TviewerDataProzessKeinAG* currProc,
                                        const TviewerOneLineArgs& args);
    TviewerChartLineOrder* CreateLineRecursive(TviewerDataProzessKeinAG& proc, int level,
                                               const TviewerDataAG* setMainAG, bool addSubOrders,
                                               bool setInChartPointers, TviewerLinePath& path);
    // The sub-order line of a qualifying supplier below line, linked as its sub-line (and of
    // bar); nothing for a supplier that does not qualify.
    void AddSubLine(TviewerChartLineOrder& line, TviewerChartAGOrder* bar,
                    TviewerDataProzess& supplier, int level, bool setInChartPointers,
                    TviewerLinePath& path);
};

inline TviewerChartLineOrder& OrderLineOf(TviewerChartLine* line) {
    return static_cast<TviewerChartLineOrder&>(*line);
}
QList<TviewerChartLineOrder*> OrderLinesOf(const QList<TviewerChartLine*>& lines);

// Links sub as a sub-order line of upper (and of the bar) on both sides.
void LinkSubLine(TviewerChartLineOrder& upper, TviewerChartLineOrder& sub,
                 TviewerChartAGOrder* bar);
// The earliest start was calculated (and is marked by a triangle): by the lead time, by
// synchronisation or by the sub-orders.
bool IsCalculatedEarliestStart(TviewerEarliestExeReason reason);
