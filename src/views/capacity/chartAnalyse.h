#pragma once
// The capacity-analysis chart: one line per resource, one column per analysis period (hour,
// day, week or month), as high as the resource's load in percent (or, with the available time
// behind it, as its used hours), coloured by the load limits, with the share of offers and of
// unconfirmed orders and the percentage written above.
//
// It exists twice. On its tab it shows the results of the analysis of all resources on an axis
// of its own, every period one column wide; those results belong to the analysis list. In the
// lower half of the divided resource view it follows the resource chart's time axis for the
// picked operation's resources and computes a period's load only when its column is first on a
// page: the column owns that result.

#include "sim/analyses/analyse.h"
#include "views/capacity/analyseAxis.h"
#include "views/resource/chartRessource.h"

#include <memory>
#include <vector>

class TviewerChartLineAnalyse;

class TviewerChartColumn {
public:
    explicit TviewerChartColumn(TviewerChartLineAnalyse* ownerLine) : owner(ownerLine) {}

    // A result the column computed and owns; heights from it.
    void TakeAnalyse(std::unique_ptr<TviewerAnalyseResource> analyse, bool useTotalTime);
    // A result that belongs to the analysis list; heights from it.
    void ReferAnalyse(TviewerAnalyseResource* analyse, bool useTotalTime);
    // Frees an owned result; the column computes it again when it is next on a page.
    void ResetOwnedAnalyse();
    bool ownsAnalyse() const { return ownedAnalyse_ != nullptr; }
    // The load shown: total or available time, or the volume of a volume-based resource that
    // does not count its volume as capacities.
    static double LoadOf(const TviewerAnalyseResource& analyse, bool useTotalTime);

    TviewerChartLineAnalyse* owner = nullptr;
    TviewerAnalyseResource* origAnalyse =
        nullptr;              // owned or the analysis list's; nullptr: none yet
    double heightPercent = 0; // capped at analyseColumnMaxHeight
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
    TviewerChartLineAnalyse(TviewerChartAnalyse& ownerList, TviewerDataRessource& resource);

    TviewerChartAnalyse& Chart() const;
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

    std::vector<std::unique_ptr<TviewerChartColumn>> columns;
    double maxHeightPercent = 0;
    int maxHeightTimeAndPercent = 0;
    int expandedWorkloadAndTimeHeight = 0;

private:
    void DrawColumn(QPainter& painter, const TviewerChartColumn& column);
    void DrawOrderStatus(QPainter& painter, const TviewerChartColumn& column);
    void DrawTexts(QPainter& painter, const TviewerChartColumn& column, TColor color);
    void DrawLimitLines(QPainter& painter);
    void DrawColumnMarks(QPainter& painter, const TviewerChartColumn& column);
    bool ColumnOnPage(const TviewerChartColumn& column) const;
    // Pixels per percent point and the right edge of the load column, by the expanded mode.
    double PixelsPerPercent(const TviewerChartColumn& column) const;
    int LoadRight(const TviewerChartColumn& column) const;
};

class TviewerChartAnalyse : public TviewerChartRessource {
public:
    // The tab's chart (aIsInDividedView false) or the divided view's.
    TviewerChartAnalyse(TviewerData& data, const TviewerChartStyle& style, QImage* useCalcChart,
                        double setScale, bool aIsInDividedView = false);

    // The tab: lines from the analysis of all resources (none set: no lines).
    void SetAnalysis(const TviewerAnalyseAllResourcesList* analysis) { analysis_ = analysis; }
    void CreateLines() override;
    // The divided view: lines of the operation's resources (with varsWholeOrder those of its
    // order's operations too), one column per period of the plan, results not yet computed.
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
    // The divided view computes the results of the columns on the current page.
    void PreparePage() override;

    TviewerAnalyseAxis Axis() const;
    int ExpandedHeightOf(const TviewerChartLineAnalyse& line) const;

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
    void DrawColumnLabels(QPainter& painter);

    const TviewerAnalyseAllResourcesList* analysis_ = nullptr;
    QList<const TviewerDataRessource*> markedResources_;
};
