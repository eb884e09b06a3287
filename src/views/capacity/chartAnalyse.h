#pragma once
// The capacity-analysis chart: one line per resource, one column per analysis period (hour,
// day, week or month), as high as the resource's load in percent (or, with the available time
// behind it, as its used hours), coloured by the load limits, with the share of offers and of
// unconfirmed orders and the percentage written above.
//
// It exists twice. On its tab it shows the results of the analysis of all resources on an axis
// of its own, every period one column wide; those results belong to the analysis list. In the
// lower half of the divided resource view it follows the resource chart's time axis for the
// picked operation's resources, and a column computes and owns its period's load.
//
// A line makes a column when it is first asked for, mostly because it is on a page: a plan's
// span may hold thousands of periods, of which a page shows a few dozen.

#include "sim/analyses/analyse.h"
#include "views/capacity/analyseAxis.h"
#include "views/resource/chartRessource.h"

#include <map>
#include <memory>

class TviewerChartLineAnalyse;

class TviewerChartColumn {
public:
    explicit TviewerChartColumn(const TviewerChartLineAnalyse* ownerLine) : owner(ownerLine) {}

    // A result the column computed and owns; heights from it.
    void TakeAnalyse(std::unique_ptr<TviewerAnalyseResource> analyse, bool useTotalTime);
    // A result that belongs to the analysis list; heights from it.
    void ReferAnalyse(TviewerAnalyseResource* analyse, bool useTotalTime);
    bool ownsAnalyse() const { return ownedAnalyse_ != nullptr; }
    // The load shown: total or available time, or the volume of a volume-based resource that
    // does not count its volume as capacities.
    static double LoadOf(const TviewerAnalyseResource& analyse, bool useTotalTime);

    const TviewerChartLineAnalyse* owner = nullptr;
    TviewerAnalyseResource* origAnalyse = nullptr; // owned or the analysis list's
    double heightPercent = 0;                      // capped at analyseColumnMaxHeight
    double heightPercentUncut = 0;
    int startX = 0;
    int stopX = 0;
    TDateTime startTime = 0;
    TDateTime stopTime = 0;

private:
    void SetHeightFromAnalyse(bool useTotalTime);
    std::unique_ptr<TviewerAnalyseResource> ownedAnalyse_;
};

class TviewerChartAnalyse;

class TviewerChartLineAnalyse : public TviewerChartLineRessource {
public:
    // loads: the resource's list in the tab's analysis; nullptr in the divided view, whose
    // columns compute their loads.
    TviewerChartLineAnalyse(TviewerChartAnalyse& ownerList, TviewerDataRessource& resource,
                            TviewerAnalyseResourcePeriods* loads = nullptr);

    TviewerChartAnalyse& Chart() const;
    TviewerAnalyseResourcePeriods* Loads() const { return loads_; }
    // Title cells and background as a resource line; then the limit lines of an expanded line
    // and the columns on the page with today's and the simulation start's marks.
    void PaintLine(TviewerPagePainters& page, TDateTime minTime, TDateTime maxTime,
                   bool drawInfoOnly) override;
    // The resource's overload strips do not belong here.
    void DrawParallels(QPainter& /*painter*/) override {}
    // The column at a point in chart coordinates, -1 when none. O(log n): a binary search by x,
    // then a test against the column's drawn extent.
    int GetColumnIndexByPos(int PosX, int PosY) const;
    // Chart y of the top of a column as drawn in an expanded line.
    int ColumnTop(const TviewerChartColumn& column) const;
    int Bottom() const { return StartY + Height; }
    // The column's colour as drawn.
    TColor ColumnColor(const TviewerChartColumn& column) const;

    // One column per period of the chart. Column k is made, with its result, when first asked
    // for; it stays until the lines are made again or its owned result is forgotten.
    int ColumnCount() const;
    const TviewerChartColumn& Column(int k) const;
    // The column of the period that holds the instant; nullptr outside the periods.
    const TviewerChartColumn* ColumnAtTime(TDateTime time) const;
    int MadeColumnCount() const { return static_cast<int>(columns_.size()); }
    // Forgets the columns that own their results: made again, they compute them again.
    void ForgetOwnedColumns();

    double maxHeightPercent = 0;
    int maxHeightTimeAndPercent = 0;
    int expandedWorkloadAndTimeHeight = 0;
    // Whether the two heights of the workload-and-time mode are measured (the tab measures a
    // line when it is first expanded in that mode: they need every period's available time).
    bool timeHeightsMeasured = false;

private:
    std::unique_ptr<TviewerChartColumn> MakeColumn(int k) const;
    void DrawColumn(QPainter& painter, const TviewerChartColumn& column);
    void DrawOrderStatus(QPainter& painter, const TviewerChartColumn& column);
    void DrawTexts(QPainter& painter, const TviewerChartColumn& column, TColor color);
    void DrawLimitLines(QPainter& painter);
    void DrawColumnMarks(QPainter& painter, const TviewerChartColumn& column);
    // Pixels per percent point and the right edge of the load column, by the expanded mode.
    double PixelsPerPercent(const TviewerChartColumn& column) const;
    int LoadRight(const TviewerChartColumn& column) const;

    TviewerAnalyseResourcePeriods* const loads_;
    mutable std::map<int, std::unique_ptr<TviewerChartColumn>> columns_; // made, by period
};

class TviewerChartAnalyse : public TviewerChartRessource {
public:
    // The tab's chart (aIsInDividedView false) or the divided view's.
    TviewerChartAnalyse(TviewerData& data, const TviewerChartStyle& style,
                        TviewerPageBitmap* useCalcChart, double setScale,
                        bool aIsInDividedView = false);

    // The tab: lines from the analysis of all resources (none set: no lines).
    void SetAnalysis(TviewerAnalyseAllResourcesList* analysis) { analysis_ = analysis; }
    void CreateLines() override;
    // The divided view: lines of the operation's resources (with varsWholeOrder those of its
    // order's operations too), one column per period of the plan, each computing its load when
    // first drawn.
    void CreateLines(TviewerDataAG* aFilterAG);
    void PrepareLines() override {}
    // The divided view builds its lines again for the same operation.
    void ReCreate(double setScale) override;
    void ExpandLine(int lineIndex, bool aRedraw, TviewerExpandStatus aNewExpandStatus) override;
    // Every line expanded at expandedLineHeight, or folded; laid out and drawn again.
    void ExpandAll() { ExpandAllLines(true); }
    void ExpandNone() { ExpandAllLines(false); }
    int DateTimeToX(TDateTime searchTime) const override;
    TDateTime XToDateTime(int searchX) const override;
    void SetSegmentLevel() override;
    // The divided view's mode follows the zoom level.
    void SetTimemodeByScale();
    // The tab's head: segments over the period axis, or a date over every few columns.
    void PaintCalendar(QPainter& painter) override;
    // Frees the results the columns computed.
    void ResetAllOwnedOrigAnalyse();

    TviewerAnalyseAxis Axis() const;
    // The periods of the columns.
    const TviewerAnalysePeriods& Periods() const { return periods_; }
    // Chart x of column k's edges: on the tab's axis its slot, in the divided view its period on
    // the time axis less the space.
    int ColumnStartX(int k) const;
    int ColumnStopX(int k) const;
    // The first column whose right edge plus slack reaches x; Periods().Count() when none.
    // O(log n).
    int FirstColumnReaching(int x, int slack) const;
    // The height of the expanded line by the expanded mode, the line's heights measured first
    // where they are not.
    int ExpandedHeightOf(TviewerChartLineAnalyse& line);

    // A mouse press on a line marks its title, or with an upper resource the titles of every
    // line of its lower resources; the release unmarks them. The titles are drawn again.
    void MarkTitlesOf(const TviewerChartLineAnalyse& line);
    void UnmarkTitles();
    bool TitleMarked(const TviewerDataRessource& resource) const override {
        return markedResources_.contains(&resource);
    }

    bool isInDividedView = false;
    int expandedLineHeight = 0;
    bool useTotalTime = false;
    int percentTextHeight = 0;
    TDateTime analyseStart = 0;
    TDateTime analyseStop = 0;
    TviewerAnalyseTimemode analyseTimemode = TviewerAnalyseTimemode::atmWeek;
    TviewerAnalyseExpandedMode expandedMode = TviewerAnalyseExpandedMode::vamWorkloadOnly;
    double HoursPerPixel = 1;
    TviewerDataAG* filterAG = nullptr;

private:
    void ExpandAllLines(bool expand);
    void InitTimeScale();
    void SetLineHeights(TviewerChartLineAnalyse& line);
    // The heights of the workload-and-time mode from every period of the tab's line.
    void MeasureTimeHeights(TviewerChartLineAnalyse& line);
    void DrawColumnLabels(QPainter& painter);

    TviewerAnalyseAllResourcesList* analysis_ = nullptr;
    TviewerAnalysePeriods periods_;
    QList<const TviewerDataRessource*> markedResources_;
};
