#pragma once
// The resource Gantt chart: one line per resource (machine, tool, work centre) with the bars
// of the operations planned on it, overload strips where more operations run at once than the
// resource can take, group frames, texts inside the bars and, on request, connection lines from
// every operation to its successors. Work centres can head their machines as a hierarchy.
//
// The lines and bars are the data model's chart doors (dataServices.h): a resource points to
// its line, an operation to its bars, and both sides clear the other's reference when freed.
// While a resource chart exists it also serves the data model's requests to redraw, re-lane,
// divide, unite and re-assign bars (TviewerChartRessource::Doors).

#include "data/dataServices.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/configTypes.h"
#include "views/chart/chart.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>

class TviewerDataAuftrag;
class TviewerDataGroup;
class TviewerDataZuAbschlag;
class TviewerChartLineRessource;

// The lines showing an order's bars, each once, in the order of its operations; found once
// per order while a whole chart is linked.

class TviewerChartAGRessource : public TviewerChartAG {
public:
    explicit TviewerChartAGRessource(TviewerChartLineRessource* ownerLine);
    // Leaves its operation's resource-chart (or allocation-chart) links.
    ~TviewerChartAGRessource() override;

    TviewerChartResLineLink* ResourceLine() const override;
    // A move of the operation redraws the stretch it left on the line, and the lanes.
    void EntityChanged(const TviewerEntityChange& change) override;
    // The base bar, then (whole page only) its centred volume or sequence number or its
    // embedded texts, and the tear-down strip.
    void DrawAG(QPainter& painter, int drawY, const TviewerBarDrawing& drawing) override;
    // The operation's Move; the allocation chart redraws itself afterwards.
    void MoveAG(int diffX, bool dontMoveOrder, const TConfigValues& settings) override;
    // The operation's embedded text columns, separated by " / ", measured on first use.
    void DrawEmbedInfo(QPainter& painter);
    // The other lines of the chart that show operations of the bar's order, each once; none
    // for an order of fewer than two operations. Found when asked (a move asks), not when the
    // lines are made: O(operations of the order).
    QList<TviewerChartLine*> RelatedLines() const;
    // On the current page and not hidden by a hiding filter; ownerHeight -1: the line's.
    bool IsVisibleOnPage(int ownerHeight) const;

    QList<int> textColumnWidth;
    int totalTextWidth = -1; // -1: not measured yet
    int totalTextHeight = -1;

private:
    // The volume need on an expanded volume-based line, else the sequence number; empty when
    // neither is shown.
    QString CentredText() const;
    // The centred text when there is one and it fits, else the embedded texts.
    void DrawTexts(QPainter& painter);
    void DrawTearDown(QPainter& painter);
    void MeasureEmbedInfo(QPainter& painter, int separatorWidth);
};

class TviewerChartLineRessource : public TviewerChartLine, public TviewerChartResLineLink {
public:
    TviewerChartLineRessource(TviewerChart& ownerList, TviewerDataRessource& resource);
    // Clears its resource's reference to it.
    ~TviewerChartLineRessource() override;

    // --- Data model doors ---
    TviewerDataRessource* OrigRessource() const override { return origRessource; }
    TviewerViewFamily ViewFamily() const override { return Owner.traits().viewFamily; }
    void EntityGone() override { origRessource = nullptr; }
    // The resource's operations were sorted again: the bars follow.
    void EntityChanged(const TviewerEntityChange& change) override;
    void SetMaxLines(int aMaxLines) override { maxLines = aMaxLines; }
    int MaxVirtualLines() const override { return maxVirtualLines; }
    void SetMaxVirtualLines(int aMaxVirtualLines) override { maxVirtualLines = aMaxVirtualLines; }

    // A bar of the operation for this line, registered in the operation's links.
    std::unique_ptr<TviewerChartAG> NewBarOf(TviewerDataAG& ag) override;
    // The same bar not yet registered: the data model registers the bar it asks for when it
    // moves an operation to this line's resource.
    std::unique_ptr<TviewerChartAGRessource> UnregisteredBarOf(TviewerDataAG& ag);
    // The base divide, then the line's lanes and bar order again.
    void DivideAG(TviewerChartAG& oldChartAG, const QList<TviewerDataAG*>& parts) override;
    void SetFilterMatch() override;
    void PaintLine(TviewerPagePainters& page, TDateTime minTime, TDateTime maxTime,
                   bool drawInfoOnly) override;
    void SetProjectState(TviewerProjectState aNewState, bool aDoDrawChart) override;
    // The overload strips of the resource's parallel-time records.
    virtual void DrawParallels(QPainter& painter);

    // The title cell in the new style, or the classic one.
    void DrawInfo(QPainter& painter, TColor bgColor);
    void DrawInfoClassic(QPainter& painter, TColor bgColor);
    // The frame around the bars of a group of operations.
    void DrawGroup(QPainter& painter, const TviewerDataGroup& aGroup);
    // Bars by virtual row then start; AmyLineNr -1 looks the line's index up; the folded line
    // is redrawn only with AdoDraw.
    void ReSortAGs(int AmyLineNr, bool AdoDraw);
    // The inactive capacity exception at chart x PosX; nullptr when none or active.
    // O(log n): binary search over the resource's exceptions sorted by time.
    TviewerDataZuAbschlag* GetAbschlagByPos(int PosX) const;
    // Lanes of the resource again, then the line re-expanded or its bars re-sorted.
    void RecalcLanes();

    TviewerDataRessource* origRessource = nullptr; // cleared by the resource

private:
    // The line's part of the chart page: background, bars, frames, strips and marks.
    void DrawChartPart(QPainter& painter, TDateTime minTime, TDateTime maxTime, TColor bound);
    // A frame for every distinct group of the line's operations, in order of first appearance.
    void DrawGroups(QPainter& painter);
    // Today and the simulation start, when inside the window.
    void DrawMarks(QPainter& painter, TDateTime minTime, TDateTime maxTime);
    // The title cell's colour: the one-shot highlight, a locked resource, else bgColor.
    TColor CellColor(TColor bgColor) const;
    // Fills the title cell; its colour and the y of a text row centred on the line.
    struct TitleCell {
        TColor color;
        int textY;
    };
    TitleCell FillTitleCell(QPainter& painter, TColor bgColor);
};

class TviewerChartRessource : public TviewerChart, public TviewerChartLink {
public:
    TviewerChartRessource(TviewerData& data, const TviewerChartStyle& style,
                          TviewerPageBitmap* useCalcChart, double setScale,
                          TviewerChartKind kind = TviewerChartKind::vckResource);
    ~TviewerChartRessource() override;

    // The resource is shown: the user may see it (with checkRights), it is not hidden (unless
    // hidden ones are shown), it is no tool left out, and no work centre left out.
    bool ResourceGetsLine(const TviewerDataRessource& resource, bool checkRights) const;
    // The line of one resource, or nullptr when the resource gets none.
    std::unique_ptr<TviewerChartLineRessource>
    CreateLineForResource(TviewerDataRessource& resource);
    void CreateLines() override;
    // The same, telling progress after each resource of the data set how many it has passed,
    // so that the rebuild of a large plan can be followed.
    void CreateLines(const std::function<void(int passed)>& progress);
    void PrepareLines() override;
    // By sortLinesBy, then laid out and ordered by StartY so that the list order is the
    // display order of the hierarchy (stable: hidden sub-lines stay in their group).
    void SortLines() override;
    // Depth first: every line without upper line, followed by its sub-lines.
    void RecalcLineStart(int startWithLine) override;
    void UniteAG(const QList<TviewerChartAG*>& oldChartAGList) override;
    // One sort button per title column, from x resourceHeadCellsLeft (where the frame hit-tests
    // them), each as wide as its column and resourceCellSpacing apart; the column under the
    // mouse lit.
    void PaintInfoHead(QPainter& painter, int mouseOverIndex) override;
    int HeadCaptionLineCount(const QFontMetrics& metrics) const override;
    void Clear() override;

    // Links every line to the lines of its lower resources (through the resources' references
    // to their lines, O(1) each).
    void SetSubLines();
    // The line of the resource in this chart; nullptr when none.
    TviewerChartLineRessource* LineOf(const TviewerDataRessource& resource) const;
    // relatedLines of every line: its work centre's other machines and the centre.
    void LinkLines();
    // The index of the resource's line; -1 when none.
    int GetLineIndexByOrigRessource(const TviewerDataRessource* aOrigRes) const;
    // Bars for operations new to the data set (an order created in the ERP), on the lines of
    // their machine resources, without making the lines again: each line so changed lays out
    // its lanes anew; a resource without a line only computes its lanes.
    void AddAGsFromList(const QList<TviewerDataAG*>& AGList);
    // A line's height after its lanes changed: an expanded line expands again.
    void ReExpandLine(TviewerChartLineRessource& ALine);
    // The page with lines from every bar's end to its successors' starts, in
    // calcWithSecondLayer; aDiffOrdersOnly skips successors of the same order.
    void DrawConnectLines(bool aDiffOrdersOnly) override;

    // --- The view frame's requests (chartRessourceFrame.cpp) ---
    // By the resource title column of the head cell.
    bool SortByHeadCell(int index, TviewerViewController& frame) override;
    // The stretch on each line of the group's members, with the group's frame and the lanes.
    void RedrawGroupMove(const TviewerDataGroup& group, TDateTime from, TDateTime till) override;
    // The line's resource (a group through its first member) snaps the operation in, then the
    // lanes of the line and its related lines and their bars' order.
    void SettleMovedBar(TviewerChartAG& bar, bool snapIn, bool redrawLines,
                        const TConfigValues& settings) override;
    // The resources of the other lines that the operation's change rule allows from its main
    // resource; none for an operation in a group.
    QList<const TviewerDataRessource*> DragTargets(const TviewerDataAG& ag) const override;
    // The operation changes from the bar's resource to the line's, both lines get their lanes,
    // and the new line's bar of it is the dragged bar from now on.
    // A held bar of a multi-selection takes the selected operations of its line along.
    TviewerChartAG* DragOntoLine(TviewerChartAG& bar, int lineIndex, TviewerBarDrag& drag) override;
    // Lanes and bar order of the resources' lines again.
    void PlanRestored(const QSet<TviewerDataRessource*>& resources) override;

    bool markUnlimitedRes = false;
    bool markVolumeBasedRes = false;
    TviewerShowTools showTools = TviewerShowTools::vstAlways;
    TviewerShowWorkCenters showUpperRes = TviewerShowWorkCenters::vswHideWorkCenters;
    // The clicked operation whose tools alone show; forgotten with the bars that drew it.
    TviewerDataAG* showToolsOnlyForAG = nullptr;
    TviewerExportPropertyResource sortLinesBy = TviewerExportPropertyResource::vepResDisplayNo;
    bool showHiddenResources = false;
    // Shown green in its title cell once, then reset.
    TviewerDataRessource* highlightResource = nullptr;
    // Title cells in these colours while a bar is pressed: where its operation may go.
    QHash<const TviewerDataRessource*, TColor> targetMarks;
    // Title cells shown light green while marked (the allocation chart's targets, the capacity
    // analysis' clicked resource).
    virtual bool TitleMarked(const TviewerDataRessource& /*resource*/) const { return false; }

protected:
    // What a moved operation snaps in against, which lines it changes and how their lanes are
    // computed again: the resource's operations, the bar's line and related lines, its lanes.
    virtual const QList<TviewerDataAG*>&
    SnapInOperations(const TviewerDataRessource& resource) const;
    virtual QList<TviewerChartLine*> LinesAffectedByMove(const TviewerChartAGRessource& bar) const;
    virtual void RecalcLanesOf(TviewerDataRessource& resource) const;

private:
    // The selected operations on the line when the held operation is one of them; else none.
    QList<TviewerDataAG*> SelectionOnLine(const TviewerChartLine& line, TviewerDataAG& held) const;
    // The machines under a work centre in the order of the sorted lines.
    void OrderSubLinesAsSorted();
    // Whether a bar of the chart draws the operation; compares addresses only, so it may be
    // asked about an operation that is gone. O(bars).
    bool DrawsOperation(const TviewerDataAG* ag) const;

    class Doors;
    std::unique_ptr<Doors> doors_;
};
