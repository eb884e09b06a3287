#pragma once
// The smallest concrete chart and line, for tests of the chart base: the line records how it
// was asked to draw and paints its extent on the chart page in its colour; the chart adds
// lines at given places and can name a main operation.

#include "views/chart/chart.h"

#include <QPainter>
#include <memory>

class TestChartLine final : public TviewerChartLine {
public:
    using TviewerChartLine::TviewerChartLine;

    void SetFilterMatch() override { ++filterCalls; }
    void PaintLine(TviewerPagePainters& page, TDateTime, TDateTime, bool drawInfoOnly) override {
        if (drawInfoOnly) {
            ++infoDraws;
            return;
        }
        ++draws;
        page.chart.fillRect(0, StartY - Owner.startY, Owner.PageWidth(), Height,
                            ToQColor(BackgroundColor));
    }
    void SetProjectState(TviewerProjectState aNewState, bool) override { projectState = aNewState; }

    int draws = 0;
    int infoDraws = 0;
    int filterCalls = 0;
};

// A chart that draws with the settings the test bound.
class TestChart final : public TviewerChart {
public:
    explicit TestChart(TviewerData& data, TviewerChartKind kind = TviewerChartKind::vckResource,
                       TviewerPageBitmap* useCalcChart = nullptr, double setScale = 100)
        : TviewerChart(kind, data, TviewerChartStyle::FromConfig(*Config), useCalcChart, setScale) {
    }

    void CreateLines() override {}
    void PrepareLines() override {}
    void PaintInfoHead(QPainter&, int) override {}
    void SortLines() override {}

    TestChartLine& AddLine(int startY, int height, TColor color = clNone) {
        auto line = std::make_unique<TestChartLine>(*this);
        line->StartY = startY;
        line->Height = line->HeightWithSub = height;
        if (color != clNone)
            line->BackgroundColor = color;
        return static_cast<TestChartLine&>(*lines.Add(std::move(line)));
    }
    // A bar of the operation on the line.
    TviewerChartAG& AddBar(TviewerChartLine& line, TviewerDataAG& ag) {
        auto bar = std::make_unique<TviewerChartAG>(&line);
        bar->origAG = &ag;
        return *line.AGs.Add(std::move(bar));
    }

    using TviewerChart::DrawCalendarClassic;
    using TviewerChart::DrawCalendarSegments;
    using TviewerChart::DrawSegment;

    const TviewerDataAG* mainAG = nullptr;

protected:
    const TviewerDataAG* MainOperation() const override { return mainAG; }
};
