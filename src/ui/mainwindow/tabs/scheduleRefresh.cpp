#include "ui/mainwindow/tabs/scheduleRefresh.h"

#include "data/data.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/views/capacityTab.h"
#include "ui/views/chartTabs.h"
#include "ui/views/queueTab.h"
#include "views/lines/expandedLines.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <cstdlib>

namespace {
// "Liefertermin der Primäraufträge wird erreicht": its colours depend on the new times.
constexpr quint8 colorModePrimariesInTime = 12;

// The resource chart's lines made anew, the progress shown resource by resource, with the lines
// expanded before expanded again by their index; a resource without a line still needs its
// lanes, which the line would have computed. The queue chart's lines are made anew when its tab
// shows next.
void RecalcResourceAndQueueViews(TviewerViewTabs& tabs, TviewerData& data) {
    TviewerChartRessource& chart = tabs.resourceChart();
    const TviewerExpandedLines expanded(chart);
    Tviewer_log& log = viewerLog();
    log.AddMessageInfo(Translate(QStringLiteral("Ressourcensicht wird neu berechnet...")));
    log.ShowProgress(data.Ressourcen->Count());
    chart.Clear();
    chart.CreateLines([&log](int passed) { log.SetProgress(passed); });
    for (TviewerDataRessource* resource : *data.Ressourcen)
        if (!resource->RessourceInRessChart())
            resource->CalcParallels({.sortAGList = true});
    log.HideProgress();
    expanded.ExpandAgain(chart);
    log.AddMessageInfo(Translate(QStringLiteral("Warteschlangensicht wird neu berechnet...")));
    tabs.chartTabs().queueTab().RebuildAfterSchedule();
}

} // namespace

bool NeedsHorizontalReset(const TviewerChart& chart, TDateTime oldMin, TDateTime oldMax,
                          TDateTime newMin, TDateTime newMax) {
    const auto movedFar = [&chart](TDateTime before, TDateTime after) {
        return std::abs(chart.DateTimeToX(after) - chart.DateTimeToX(before)) >
               horizontalResetPixels;
    };
    return movedFar(oldMin, newMin) || movedFar(oldMax, newMax);
}

void RefreshViewsAfterSchedule(TviewerViewTabs& tabs, TviewerData& data, TDateTime oldMin,
                               TDateTime oldMax) {
    TviewerChartRessource& resourceChart = tabs.resourceChart();
    const bool resetX =
        NeedsHorizontalReset(resourceChart, oldMin, oldMax, data.minAGStart, data.maxAGEnd);
    RecalcResourceAndQueueViews(tabs, data);
    viewerLog().AddMessageInfo(Translate(QStringLiteral("Fertig.")));
    // The capacity analysis of the old times goes; its next run covers the plan's new span.
    tabs.chartTabs().capacityTab().ResetAnalysis(data.minAGStart, data.maxAGEnd);
    data.Auftraege->CalcAllAGgaps();
    // Every frame of the tabs, so that the charts of further tabs follow without a list here.
    // The frame class has no meta-object of its own: findChildren cannot tell it apart.
    for (QWidget* widget : tabs.findChildren<QWidget*>()) {
        auto* frame = dynamic_cast<Tviewer_Anzeige_generic*>(widget);
        if (!frame)
            continue;
        TviewerChart* chart = frame->Chart();
        if (!chart)
            continue;
        if (frame->isVisible() && chart->colorMode == colorModePrimariesInTime) {
            data.Auftraege->SetPrimariesInTime();
            chart->SetAGColor();
        }
        chart->needsPrepare = true;
        if (resetX)
            frame->Controller().needResetPositionX = true;
    }
}
