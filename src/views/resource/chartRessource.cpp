// The resource chart: which resources get a line, their hierarchy, order and layout, and the
// bars of new, divided and united operations.

#include "views/resource/chartRessource.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/properties/columnSpec.h"
#include "views/chart/chartSort.h"
#include "views/paintStyle.h"
#include "views/viewController.h"

#include <QHash>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

// --- The data model's doors while the chart exists -----------------------------------------

// Serves the data model's requests on resource lines and bars that make or free bars: a
// resource change, division and uniting (what merely changed reaches the lines and bars as the
// entities' notifications). Bound while a resource chart exists; the doors bound before come
// back when it goes.
class TviewerChartRessource::Doors final : public TviewerChartResourceChange,
                                           public TviewerChartDivision {
public:
    // Binding returns the doors bound until now, which are kept for the destructor. Charts with
    // doors must therefore go in the reverse order of their creation, or an older binding would
    // replace a newer one.
    explicit Doors(TviewerChartRessource& chart)
        : chart_(chart), resourceChange_(BindChartResourceChange(this)),
          division_(BindChartDivision(this)) {}
    ~Doors() override {
        BindChartResourceChange(resourceChange_);
        BindChartDivision(division_);
    }
    // A copy would put the former doors back a second time when it is destroyed.
    Doors(const Doors&) = delete;
    Doors& operator=(const Doors&) = delete;

    // The line's AGs own the new bar; the caller gets a plain pointer, taken before ownership
    // moves. The bar is neither sorted in nor drawn here; ShowBar does the drawing.
    TviewerChartAGLink* CreateBar(TviewerDataAG& ag, TviewerChartResLineLink& line,
                                  TviewerChartAGLink* oldBar) override {
        TviewerChartLineRessource& target = Line(line);
        std::unique_ptr<TviewerChartAGRessource> bar = target.UnregisteredBarOf(ag);
        TviewerChartAGRessource* resourceBar = bar.get();
        resourceBar->Height = target.GetCurrentAGheight();
        resourceBar->useColor = ag.color;
        // A replaced bar hands on the colour it was shown in, which may differ from the
        // operation's. Without an old bar the cast yields null and the operation's colour stays.
        if (const auto* old = dynamic_cast<TviewerChartAGRessource*>(oldBar))
            resourceBar->useColor = old->useColor;
        target.AGs.Add(std::move(bar));
        return resourceBar;
    }
    void ReleaseBar(TviewerChartAGLink& oldBar, TviewerChartAGLink* newBar,
                    bool doDrawLine) override {
        auto& old = static_cast<TviewerChartAGRessource&>(oldBar);
        // The selection holds plain pointers, so it must let go of the old bar before the bar is
        // deleted. A new bar takes over the same place, which keeps the order of the selection.
        const qsizetype selected = chart_.selectedAGList.indexOf(&old);
        if (selected >= 0) {
            if (newBar)
                chart_.selectedAGList[selected] = static_cast<TviewerChartAGRessource*>(newBar);
            else
                chart_.selectedAGList.removeAt(selected);
        }
        // Line and times are read before the deletion, because the old bar cannot be asked
        // afterwards.
        TviewerChartLine& line = *old.owner;
        const TDateTime from = old.origAG ? old.origAG->StartIst : 0;
        const TDateTime till = old.origAG ? old.origAG->resultEndTime : 0;
        line.AGs.Delete(line.AGs.IndexOf(&old));
        // Without an operation both times are 0, which DrawLine would take as the whole line, so
        // nothing is drawn then.
        if (doDrawLine && till > 0)
            line.DrawLine(from, till, false);
    }
    // Paints the one bar straight into the page image instead of redrawing the line. The strips
    // are refreshed first, since the new bar can change the overlaps.
    void ShowBar(TviewerChartAGLink& newBar, bool doDrawLine) override {
        auto& bar = static_cast<TviewerChartAGRessource&>(newBar);
        if (!doDrawLine)
            return;
        auto& line = static_cast<TviewerChartLineRessource&>(*bar.owner);
        QPainter painter(&chart_.calcChart->Image());
        line.DrawParallels(painter);
        // The same centring as in DrawChartPart, from the chart's default heights; keep the two in
        // step. nearbyint rounds halves to the even number by default: heights of 40, 4 and 21
        // give 6.5 and thus 6, so the bar starts 12 below the line's top.
        const int top = static_cast<int>(
            std::nearbyint((chart_.defaultLineHeight - chart_.chartStyle()->ParallelHeight -
                            chart_.chartStyle()->AGHeight - 2) /
                           2.0));
        bar.DrawAG(painter,
                   top + line.StartY + chart_.chartStyle()->ParallelHeight - chart_.startY + 2,
                   {.autoCalcYExpanded = true, .showText = true});
    }

    // Goes through the bar's own line, whose DivideAG also calculates the lanes again.
    void DivideAG(TviewerChartAGLink& bar, const QList<TviewerDataAG*>& parts) override {
        auto& old = static_cast<TviewerChartAGRessource&>(bar);
        old.owner->DivideAG(old, parts);
    }
    void UniteAG(TviewerChartLink& chart, const QList<TviewerChartAGLink*>& bars) override {
        QList<TviewerChartAG*> chartBars;
        for (TviewerChartAGLink* bar : bars)
            chartBars.append(static_cast<TviewerChartAGRessource*>(bar));
        // Works on the chart passed in, not on chart_. The casts check nothing, so chart and bars
        // must come from a resource chart.
        static_cast<TviewerChartRessource&>(chart).UniteAG(chartBars);
    }
    void RemoveFromLine(TviewerChartAGLink& bar) override {
        auto& old = static_cast<TviewerChartAGRessource&>(bar);
        // Deselected first, as the selection would otherwise keep a pointer to a deleted bar.
        // Lanes and picture are left to the caller.
        chart_.selectedAGList.removeAll(&old);
        old.owner->AGs.Delete(old.owner->AGs.IndexOf(&old));
    }

private:
    static TviewerChartLineRessource& Line(TviewerChartResLineLink& line) {
        return static_cast<TviewerChartLineRessource&>(line);
    }

    TviewerChartRessource& chart_;
    // What was bound before this chart, put back by the destructor.
    TviewerChartResourceChange* resourceChange_;
    TviewerChartDivision* division_;
};

// --- Chart ---------------------------------------------------------------------------------

TviewerChartRessource::TviewerChartRessource(TviewerData& data, const TviewerChartStyle& style,
                                             TviewerPageBitmap* useCalcChart, double setScale,
                                             TviewerChartKind kind)
    : TviewerChart(kind, data, style, useCalcChart, setScale),
      showUpperRes(chartStyle()->ShowWorkCenter), sortLinesBy(chartStyle()->resourceSort) {
    // A chart of another kind built on this class leaves the bound doors as they are.
    if (kind == TviewerChartKind::vckResource)
        doors_ = std::make_unique<Doors>(*this);
}

TviewerChartRessource::~TviewerChartRessource() {
    // The lines and bars go before the doors, while the data model can still be told.
    Clear();
}

// The check of the tools has to run before the base class clears, because it searches the lines
// that are about to go.
void TviewerChartRessource::Clear() {
    // The tools follow the clicked operation only while a bar still draws it: once it left the
    // plan (a load, a command), its bars forgot it, and nothing may reach it any more.
    if (showToolsOnlyForAG && !DrawsOperation(showToolsOnlyForAG))
        showToolsOnlyForAG = nullptr;
    TviewerChart::Clear();
    highlightResource = nullptr;
}

// Compares addresses and does not look into ag, so it can be asked about an operation that no
// longer exists.
bool TviewerChartRessource::DrawsOperation(const TviewerDataAG* ag) const {
    for (const TviewerChartLine* line : lines)
        for (const TviewerChartAG* bar : line->AGs)
            if (bar->origAG == ag)
                return true;
    return false;
}

// The resource knows its line by view family, and that line can belong to another chart of the
// same family. Then, as without a line, the result is null.
TviewerChartLineRessource*
TviewerChartRessource::LineOf(const TviewerDataRessource& resource) const {
    TviewerChartResLineLink* line = resource.views.ResourceLine(traits().viewFamily);
    auto* resourceLine = static_cast<TviewerChartLineRessource*>(line);
    return resourceLine && &resourceLine->Owner == this ? resourceLine : nullptr;
}

// A line needs all four conditions: sufficient rights, if they are checked; a DisplayLine above 0,
// unless hidden resources are shown; the tool test; and no hidden work centre. A work centre with
// isPlanMGR set keeps its line even when work centres are hidden.
bool TviewerChartRessource::ResourceGetsLine(const TviewerDataRessource& resource,
                                             bool checkRights) const {
    const bool hiddenWorkCenter = resource.ResType == TviewerResourceType::vrtWorkCenter &&
                                  !resource.isPlanMGR &&
                                  showUpperRes == TviewerShowWorkCenters::vswHideWorkCenters;
    return !(checkRights && resource.userRights == TviewerUserRights::vurNone) &&
           (resource.DisplayLine > 0 || showHiddenResources) &&
           resource.WantDisplayIfTool(showTools, showToolsOnlyForAG) && !hiddenWorkCenter;
}

std::unique_ptr<TviewerChartLineRessource>
TviewerChartRessource::CreateLineForResource(TviewerDataRessource& resource) {
    // Null is the normal answer for a resource that gets no line, and CreateLines skips it.
    if (!ResourceGetsLine(resource, true))
        return nullptr;
    auto line = std::make_unique<TviewerChartLineRessource>(*this, resource);
    line->DisplayOrder = resource.DisplayLine;
    line->Height = line->GetOneLineHeight();
    for (TviewerDataAG* ag : resource.AGs()) {
        std::unique_ptr<TviewerChartAG> bar = line->NewBarOf(*ag);
        bar->useColor = ag->color;
        bar->Height = line->GetCurrentAGheight();
        line->AGs.Add(std::move(bar));
    }
    // The parallels are calculated once the bars exist, and the sort by virtual row follows the
    // calculation, the same order that RecalcLanes keeps.
    resource.CalcParallels({.sortAGList = true});
    line->AGs.Sort(CompareBarsByVirtualRow);
    return line;
}

void TviewerChartRessource::CreateLines() {
    // An empty function means that no progress is reported.
    CreateLines(nullptr);
}

// The steps build on each other: the hierarchy must stand before SortLines lays it out, and
// LinkLines can find neighbours once the lines exist. Nothing is cleared first, so a second call
// needs Clear before it.
void TviewerChartRessource::CreateLines(const std::function<void(int passed)>& progress) {
    int passed = 0;
    for (TviewerDataRessource* resource : *data().Ressourcen) {
        if (std::unique_ptr<TviewerChartLineRessource> line = CreateLineForResource(*resource))
            lines.Add(std::move(line));
        // Counts resources, including those without a line, so the last value equals the length of
        // the resource list.
        if (progress)
            progress(++passed);
    }
    if (showUpperRes == TviewerShowWorkCenters::vswShowHierarchy)
        SetSubLines();
    SortLines();
    PrepareLines();
    LinkLines();
    SetAGColor();
}

// Appends without clearing, so it may run once per set of lines. A lower resource whose upper one
// has no line gets no upper line and is laid out at the top level.
void TviewerChartRessource::SetSubLines() {
    for (TviewerChartLine* line : lines) {
        const TviewerDataRessource* resource =
            static_cast<TviewerChartLineRessource*>(line)->origRessource;
        if (!resource)
            continue;
        for (const TviewerDataRessource* lower : resource->lowerResList()) {
            if (TviewerChartLineRessource* subLine = LineOf(*lower)) {
                line->subLines.append(subLine);
                subLine->upperLines.append(line);
            }
        }
    }
}

void TviewerChartRessource::PrepareLines() {
    for (TviewerChartLine* line : lines)
        line->PrepareAGScales();
}

// Sorts twice. The first pass gives the wanted order regardless of hierarchy, the layout then sets
// StartY depth first, and the second pass brings the list into that visible order. Sorted as A, B,
// A1 with A1 below A and heights of 20, the starts are 0, 42 and 21, so the list ends as A, A1, B.
void TviewerChartRessource::SortLines() {
    const auto resourceOf = [](const TviewerChartLine* line) {
        return static_cast<const TviewerChartLineRessource*>(line)->origRessource;
    };
    lines.Sort([&](const TviewerChartLine* a, const TviewerChartLine* b) {
        const TviewerDataRessource* resA = resourceOf(a);
        const TviewerDataRessource* resB = resourceOf(b);
        // Lines without a resource have nothing to compare and go behind the others.
        if (!resA || !resB)
            return CompareValues(resA == nullptr, resB == nullptr);
        return CompareResourceLines(*resA, a->DisplayOrder, *resB, b->DisplayOrder, sortLinesBy,
                                    reverseSort, sortUserIndex);
    });
    OrderSubLinesAsSorted();
    RecalcLineStart(0);
    // Stable: lines that take no space share their StartY with the next one and must keep
    // their place in the hierarchy.
    lines.Sort([](const TviewerChartLine* a, const TviewerChartLine* b) {
        return CompareValues(a->StartY, b->StartY);
    });
}

void TviewerChartRessource::OrderSubLinesAsSorted() {
    // Positions are collected once, which spares a search through the lines in each comparison.
    QHash<const TviewerChartLine*, int> position;
    for (int i = 0; i < lines.Count(); ++i)
        position.insert(lines[i], i);
    for (TviewerChartLine* line : lines) {
        std::stable_sort(line->subLines.begin(), line->subLines.end(),
                         [&](const TviewerChartLine* a, const TviewerChartLine* b) {
                             return position.value(a) < position.value(b);
                         });
    }
}

namespace {

// Lays a line and, depth first, its sub-lines out from y; returns the y after them.
int LayOut(TviewerChartLine& line, int y) {
    line.StartY = y;
    // A filtered line takes no space, but its sub-lines are still laid out from the same y.
    if (line.showLineFilter)
        y += line.Height + 1;
    for (TviewerChartLine* subLine : line.subLines)
        y = LayOut(*subLine, y);
    // Leaves out the last separator pixel. A line with two sub-lines, all 20 high, starts them at
    // 21 and 42 and returns 63, which makes 62. A filtered line without sub-lines gets -1.
    line.HeightWithSub = y - line.StartY - 1;
    return y;
}

} // namespace

// The starting line is ignored and the whole chart is laid out anew. Lines with an upper line are
// skipped because LayOut reaches them through it.
void TviewerChartRessource::RecalcLineStart(int /*startWithLine*/) {
    int y = 0;
    for (TviewerChartLine* line : lines) {
        if (line->upperLines.isEmpty())
            y = LayOut(*line, y);
    }
    totalHeight = y;
}

// Relates lines that share a work centre. With R1 and R2 below C, R1 is related to R2 and the
// reverse; C, if it is a work centre with no upper resource, is related to both. The lists are
// cleared first, so this can run again.
void TviewerChartRessource::LinkLines() {
    for (TviewerChartLine* chartLine : lines) {
        chartLine->relatedLines.clear();
        auto& line = static_cast<TviewerChartLineRessource&>(*chartLine);
        TviewerDataRessource* resource = line.origRessource;
        if (!resource)
            continue;
        TviewerDataRessource* centre = resource->upperRes();
        if (!centre && resource->ResType == TviewerResourceType::vrtWorkCenter)
            centre = resource;
        if (!centre)
            continue;
        QSet<TviewerChartLine*> seen;
        // Drops resources without a line in this chart, the line itself and repeats.
        const auto relate = [&](TviewerChartLine* other) {
            if (other && other != &line && !seen.contains(other)) {
                seen.insert(other);
                line.relatedLines.append(other);
            }
        };
        for (const TviewerDataRessource* lower : centre->lowerResList())
            relate(LineOf(*lower));
        // The centre's own line joins those of its lower resources just when isPlanMGR is set.
        if (resource->upperRes() == centre && centre->isPlanMGR)
            relate(LineOf(*centre));
    }
}

// Gives -1 if no line shows the resource. Null finds the first line without a resource.
int TviewerChartRessource::GetLineIndexByOrigRessource(const TviewerDataRessource* aOrigRes) const {
    for (int i = 0; i < lines.Count(); ++i) {
        if (static_cast<const TviewerChartLineRessource*>(lines[i])->origRessource == aOrigRes)
            return i;
    }
    return -1;
}

// Meant for operations that have no bars here yet, as existing ones are not looked for. An
// operation gets a bar on the line of each of its resources.
void TviewerChartRessource::AddAGsFromList(const QList<TviewerDataAG*>& AGList) {
    QList<TviewerChartLineRessource*> touched;
    QSet<TviewerChartLineRessource*> seen;
    for (TviewerDataAG* ag : AGList) {
        for (TviewerDataRessource* resource : ag->RessourceMaschine()) {
            TviewerChartLineRessource* line = LineOf(*resource);
            if (!line) {
                // Without a line there is no RecalcLanes to do this later, so the resource is
                // brought up to date at once.
                resource->CalcParallels({.sortAGList = true});
                continue;
            }
            std::unique_ptr<TviewerChartAG> bar = line->NewBarOf(*ag);
            bar->useColor = ag->color;
            bar->Height = line->GetCurrentAGheight();
            bar->PrepareAG();
            line->AGs.Add(std::move(bar));
            if (!seen.contains(line)) {
                seen.insert(line);
                touched.append(line);
            }
        }
    }
    // Lanes are calculated after the last bar is in, once per line however many bars it received.
    for (TviewerChartLineRessource* line : touched)
        line->RecalcLanes();
}

void TviewerChartRessource::ReExpandLine(TviewerChartLineRessource& ALine) {
    const int index = lines.IndexOf(&ALine);
    if (index < 0)
        return;
    if (ALine.expanded) {
        // The flag is reset so that ExpandLine starts from a collapsed line and arranges the
        // changed lanes afresh.
        ALine.expanded = false;
        ExpandLine(index, true, TviewerExpandStatus::vesAuto);
    } else {
        ALine.ReSortAGs(index, true);
    }
}

void TviewerChartRessource::UniteAG(const QList<TviewerChartAG*>& oldChartAGList) {
    // The owners are noted before the base class unites the bars, since the old bars must not be
    // relied on afterwards.
    QList<TviewerChartLineRessource*> touched;
    for (TviewerChartAG* bar : oldChartAGList) {
        auto* line = static_cast<TviewerChartLineRessource*>(bar->owner);
        if (!touched.contains(line)) // a handful of parts: a list search is enough
            touched.append(line);
    }
    TviewerChart::UniteAG(oldChartAGList);
    for (TviewerChartLineRessource* line : touched)
        line->RecalcLanes();
}

// --- Heads and connection lines ------------------------------------------------------------

void TviewerChartRessource::PaintInfoHead(QPainter& painter, int mouseOverIndex) {
    if (!chartStyle()->resourceUseNewStyle || lines.IsEmpty())
        return;
    const TviewerResourceTitleConfigList& columns = chartStyle().resourceTitleElems();
    int x = resourceHeadCellsLeft;
    for (int i = 0; i < columns.Count(); ++i) {
        const TviewerResourceTitleConfig& column = columns.Items(i);
        // The property alone is not enough: user-defined columns can share it and differ in their
        // index.
        const bool sorted =
            column.columnProperty == sortLinesBy && column.userDefinedIndex == sortUserIndex;
        DrawHeadCell(painter, x, column.width, i == mouseOverIndex ? TColor(0x88C4FF) : clNavy,
                     sorted, TitleColumnCaption(column));
        x += column.width + chartStyle()->resourceCellSpacing;
    }
}

// The classic style has no column captions and counts as one line.
int TviewerChartRessource::HeadCaptionLineCount(const QFontMetrics& metrics) const {
    if (!chartStyle()->resourceUseNewStyle)
        return 1;
    return MostHeadCaptionLines(chartStyle().resourceTitleElems(), metrics);
}

// Draws on a copy of the page, so the lines can be dropped or changed without painting the chart
// again. The second layer has to be created before the copy is stored in it.
void TviewerChartRessource::DrawConnectLines(bool aDiffOrdersOnly) {
    CreateSecondLayer();
    *calcWithSecondLayer = calcChart->Image().copy();
    QPainter painter(calcWithSecondLayer.get());
    QPen pen(ToQColor(chartStyle()->AGConnectColor));
    pen.setWidth(chartStyle()->resourceAGlinesWidth);
    painter.setPen(pen);
    const double middle = chartStyle()->AGHeight / 2.0;
    const auto onPage = [](const TviewerChartAGRessource& bar) { return bar.IsVisibleOnPage(-1); };
    for (TviewerChartLine* line : lines) {
        for (TviewerChartAG* chartBar : line->AGs) {
            const auto& bar = static_cast<TviewerChartAGRessource&>(*chartBar);
            if (!bar.origAG)
                continue;
            for (const TviewerDataAG* successor : bar.origAG->succAGList()) {
                if (aDiffOrdersOnly && successor->Auftrag() == bar.origAG->Auftrag())
                    continue;
                // A successor can have several bars in this view, one per resource, and a line
                // goes to each.
                for (const TviewerChartAGLink* link : successor->views.Bars(traits().viewFamily)) {
                    const auto& next = static_cast<const TviewerChartAGRessource&>(*link);
                    // One visible end is enough; the pair is skipped if both bars are off the
                    // page.
                    if (!onPage(bar) && !onPage(next))
                        continue;
                    // The x values are chart positions and lose startX, while the bars' StartY is
                    // already relative to the page. With a bar height of 21 the middle is 10.5, so
                    // a StartY of 100 gives 110 and one of 101 gives 112, as halves go to the even
                    // number.
                    painter.drawLine(bar.StopX - startX,
                                     static_cast<int>(std::nearbyint(bar.StartY + middle)),
                                     next.StartX - startX - 1,
                                     static_cast<int>(std::nearbyint(next.StartY + middle)));
                }
            }
        }
    }
}
