#pragma once
// The priority chart of the machine-allocation tab: one line per operation planned on the chosen
// resource (or on the resources of the chosen group), with its order's title cells and its
// priority; the operation as main bar (all parts of a divided one, when the tab shows groups),
// optionally with its first predecessor above and its first successor below it.

#include "foundation/properties/propertyCatalogue.h"
#include "views/order/chartOrder.h"

class TviewerDataRessource;
class TviewerDataRessourceList;
class TviewerChartLinePrio;

// What the priority and allocation charts show: the resource with that internal ID, or with
// BaseIsMGr the resources whose upper resource has it.
struct TviewerAllocSelection {
    int searchID = -1;
    bool BaseIsMGr = false;
    bool showPredSucc = false; // priority chart: first predecessor and successor as well
};

// The resources a selection chooses, in data-set order.
QList<TviewerDataRessource*> SelectedResources(const TviewerDataRessourceList& resources,
                                               const TviewerAllocSelection& selection);
// The operation's priority: the simulation's when it has one, else its priority figure.
double OperationPriority(const TviewerDataAG& ag);

class TviewerChartAGPrio : public TviewerChartAGOrder {
public:
    TviewerChartAGPrio(TviewerChartLinePrio* ownerLine, TviewerDataAG& ag, bool main);

    bool isMain = false;       // the operation itself, not a predecessor or successor
    bool isLatestMain = false; // the main bar with the latest end
};

class TviewerChartLinePrio : public TviewerChartLineOrder {
public:
    explicit TviewerChartLinePrio(TviewerChartOrder& ownerList);

    // Title cells on the line's background; unless drawInfoOnly the calendar, the bars in their
    // rows (predecessor, main bars, successor), the compare date and the bottom boundary.
    void PaintLine(TviewerPagePainters& page, TDateTime minTime, TDateTime maxTime,
                   bool drawInfoOnly) override;
    using TviewerChartLineOrder::GetAGIndexByPos;
    // The last bar drawn at the point (chart coordinates), -1 when none; bars hidden by the
    // filter are never hit.
    int GetAGIndexByPos(int PosX, int PosY) const override;
    // Chart y of a bar's top: a new row starts wherever isMain changes from the bar before.
    int BarTop(int index) const;
    // The title cells' background: the filter's line colour for a match, the default for an
    // allocated operation, AllocUnusedAGColor otherwise.
    TColor TitleColor() const;
    // With ShowPrioDate the date columns show the priority as a date.
    std::optional<TDateTime> TitleDateOverride() const override;

    double prio = 0;
    bool isUsed = false; // the operation is allocated to the line's resource
    QList<TviewerDataAG*> mainAGList;
    TDateTime earliestMainAG = 0; // 0: no main bar yet

private:
    TviewerChartAGPrio& Bar(int index) const {
        return static_cast<TviewerChartAGPrio&>(*AGs[index]);
    }
};

class TviewerChartPrio : public TviewerChartOrder {
public:
    TviewerChartPrio(TviewerData& data, const TviewerChartStyle& style,
                     TviewerPageBitmap* useCalcChart, double setScale);

    // The lines of the selection, sorted by sortPrioLinesBy, laid out and coloured.
    void CreateLines(const TviewerAllocSelection& selection);
    // The lines of the last selection again.
    void CreateLines() override { CreateLines(selection_); }
    void PrepareLines() override;
    // By start of the main bars, by priority, or by the order chart's sort of the lines.
    void SortLines() override;

    TviewerSortPrioLines sortPrioLinesBy = TviewerSortPrioLines::vspStartTime;

private:
    // The line of operation A on the resource; the parts of a divided operation it shows join
    // `shown`.
    void AddLine(TviewerDataAG& A, const QSet<const TviewerDataAG*>& allocated,
                 QSet<const TviewerDataAG*>& shown);
    void AddMainBars(TviewerChartLinePrio& line, TviewerDataAG& A,
                     QSet<const TviewerDataAG*>& shown);

    TviewerAllocSelection selection_;
};
