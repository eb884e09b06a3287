/*
 * Translates the position stored by a frame's controller into the data objects drawn there.
 * PopupLine finds the chart line, and the other lookups narrow it by its type or by the bar index.
 * Each step yields nullptr when there is nothing suitable, so a lookup on the wrong kind of chart
 * simply finds nothing.
 */
#include "ui/external/framePopupObjects.h"

#include "data/order/dataOrder.h"
#include "views/allocation/chartPrio.h"
#include "views/chart/chart.h"
#include "views/chart/chartAG.h"
#include "views/chart/chartLine.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

const TviewerChartLine* TviewerFramePopupObjects::PopupLine() const {
    Tviewer_Anzeige_generic* frame = popupViewFrame();
    if (!frame || !frame->Chart())
        return nullptr;
    const TviewerChart& chart = *frame->Chart();
    // The index was stored earlier, so it is checked against the chart's present line count.
    const int index = frame->Controller().popupLineIndex;
    return index >= 0 && index < chart.lines.Count() ? chart.lines[index] : nullptr;
}

// Without a line the index becomes -1, and the frame is not asked again. The result is the data
// operation behind the bar, not the bar.
TviewerDataAG* TviewerFramePopupObjects::PopupOperation() const {
    const TviewerChartLine* line = PopupLine();
    const int index = line ? popupViewFrame()->Controller().popupAGindex : -1;
    if (!line || index < 0 || index >= line->AGs.Count())
        return nullptr;
    return line->AGs[index]->origAG;
}

TviewerDataAG* TviewerFramePopupObjects::PopupPrioOperation() const {
    // `dynamic_cast` turns both a missing line and a line of another chart into nullptr.
    const auto* line = dynamic_cast<const TviewerChartLinePrio*>(PopupLine());
    return line && !line->mainAGList.isEmpty() ? line->mainAGList.first() : nullptr;
}

TviewerDataProzess* TviewerFramePopupObjects::PopupLineProcess() const {
    const auto* line = dynamic_cast<const TviewerChartLineOrder*>(PopupLine());
    return line ? line->OrigProc() : nullptr;
}

TviewerDataRessource* TviewerFramePopupObjects::PopupLineResource() const {
    const auto* line = dynamic_cast<const TviewerChartLineRessource*>(PopupLine());
    return line ? line->origRessource : nullptr;
}

TviewerRequirementContext TviewerFramePopupObjects::RequirementContext() const {
    // The order chart offers no sub-process choice yet: the line's own process is searched.
    TviewerRequirementContext context;
    context.lineProcess = PopupLineProcess();
    context.subProcess = context.lineProcess;
    return context;
}
