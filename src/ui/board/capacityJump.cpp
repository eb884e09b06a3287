/*
 * Takes a double click in the analysis frame, finds the column and its resource, and moves the
 * resource frame to both. The highlight lives in the chart's highlightResource: DoubleClick sets
 * it and starts the timer, whose timeout runs EndTempResourceHighlight to clear it and draw the
 * title again.
 */
#include "ui/board/capacityJump.h"

#include "foundation/dialogService.h"
#include "foundation/text/translate.h"
#include "views/capacity/chartAnalyse.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QScrollBar>

TviewerCapacityJump::TviewerCapacityJump(TviewerCapacityJumpContext context)
    : context_(std::move(context)), tempTimer_(NewTimer()) {
    tempTimer_->OnTimeout([this] { EndTempResourceHighlight(); });
}

TviewerCapacityJump::~TviewerCapacityJump() = default;

bool TviewerCapacityJump::DoubleClick(Tviewer_Anzeige_generic& frame,
                                      const TviewerChartLine& line) {
    if (&frame != context_.analyseFrame)
        return false;
    if (context_.filterActive()) {
        DialogService().MessageDlg(Translate(filterActiveRefusal), TMsgDlgType::mtError,
                                   TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return true;
    }
    // The cast is unchecked and rests on the frame test above: only lines of the analysis frame
    // may get here.
    const auto& analyseLine = static_cast<const TviewerChartLineAnalyse&>(line);
    // The column of the line under the mouse, found by the time the frame keeps for it.
    const TviewerChartColumn* column = analyseLine.ColumnAtTime(frame.Controller().currMouseDate);
    TviewerDataRessource* resource = analyseLine.origRessource;
    Tviewer_Anzeige_generic& resources = *context_.resourceFrame;
    auto* chart = static_cast<TviewerChartRessource*>(resources.Chart());
    // Still true with nothing to show, so that the double click does not go on to others.
    if (!column || !resource || !chart)
        return true;
    context_.showResourceTab();
    if (const TviewerChartLineRessource* resourceLine = chart->LineOf(*resource)) {
        const int viewHeight = resources.PaintMain()->height();
        // Brings the line's middle to the view's middle: StartY 1000, Height 40 and a view of 600
        // give 1000 - 280 = 720. Near the top the result is negative and the scroll bar stays at
        // its minimum.
        resources.ScrollMainVert()->setValue(resourceLine->StartY -
                                             (viewHeight - resourceLine->Height) / 2);
    }
    resources.GoToTime((column->startTime + column->stopTime) / 2, TviewerTimeAlign::vtaCentre);
    chart->highlightResource = resource;
    resources.StartSHow();
    tempTimer_->Start(tempResourceHighlightMs);
    return true;
}

void TviewerCapacityJump::EndTempResourceHighlight() {
    Tviewer_Anzeige_generic& resources = *context_.resourceFrame;
    auto* chart = static_cast<TviewerChartRessource*>(resources.Chart());
    chart->highlightResource = nullptr;
    chart->DrawInfo();
    resources.PaintTitle()->update();
}
