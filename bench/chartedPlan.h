#pragma once
// A generated plan imported, scheduled by a full simulation run and shown in a chart of the
// given kind, for the benchmarks that lay out and paint chart pages.

#include "data/data.h"
#include "exchange/import/standard/importStandard.h"
#include "foundation/helpFunctions.h"
#include "generatedPlanFiles.h"
#include "sim/sim.h"
#include "views/chart/chart.h"

#include <algorithm>
#include <map>
#include <memory>

template <class Chart> struct ChartedPlan {
    explicit ChartedPlan(const GeneratedPlanFiles& files) {
        TviewerStdImport(data, config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, files.DataFile(), false, false);
        TviewerSim sim(data);
        sim.settings().simStart = TimestampToDateTime(files.Timestamp());
        sim.DoAll();
        chart = std::make_unique<Chart>(data, TviewerChartStyle::FromConfig(config), nullptr, 100);
        chart->CreateLines();
    }

    // The plan of the files, made at its first use.
    static ChartedPlan& Of(const GeneratedPlanFiles& files) {
        static std::map<const GeneratedPlanFiles*, std::unique_ptr<ChartedPlan>> made;
        std::unique_ptr<ChartedPlan>& plan = made[&files];
        if (!plan)
            plan = std::make_unique<ChartedPlan>(files);
        return *plan;
    }

    TConfig& config = BenchConfig(); // bound before the data set, which reads it when made
    TviewerData data;
    std::unique_ptr<Chart> chart;
};

// A new zoom of a week per page width laid out (scale, calendar rows, line starts), then the
// page in the middle of the plan painted.
inline void PaintMiddlePageAtWeekZoom(TviewerChart& chart) {
    chart.ReCreate(Config->calcMapWidth / 7.0);
    chart.SetSegmentLevel();
    chart.RecalcLineStart(0);
    chart.startX = std::max(0, chart.totalWidth / 2 - chart.calcChart->width() / 2);
    chart.startY = std::max(0, chart.totalHeight / 2 - chart.calcChart->height() / 2);
    chart.DrawChart();
}
