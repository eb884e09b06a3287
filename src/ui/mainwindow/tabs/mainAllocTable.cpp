/*
 * Ties the allocation table window to the resource view in both directions. Loads, runs and title
 * double clicks go from the main window to the form, while the form's list events come back
 * through the host methods and move on to the context's callbacks or the resource frame. The form
 * is created on first demand, and the calls around loads and runs never create it. resourceFrame
 * and settings must be set, as they are used unchecked.
 */
#include "ui/mainwindow/tabs/mainAllocTable.h"

#include "data/operation/dataOperation.h"
#include "foundation/text/translate.h"
#include "session/runs/simRunControl.h"
#include "views/chart/chartAG.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QFileDialog>
#include <QMenu>

TviewerMainAllocTable::TviewerMainAllocTable(TviewerMainAllocTableContext context)
    : context_(std::move(context)) {}

TviewerMainAllocTable::~TviewerMainAllocTable() = default;

// Creates the form on the first call and returns the same one afterwards. Its place is set only
// then, so a later resize of the panel is not followed here.
Tviewer_formAllocTable& TviewerMainAllocTable::Form() {
    if (!form_) {
        QWidget* panel = context_.resourceFrame;
        form_ = std::make_unique<Tviewer_formAllocTable>(*context_.settings, *this, panel);
        // Over the whole resource view, or above the right half of the resource chart, which
        // then stays usable beside it.
        const QRect area = panel->rect();
        // An unset callback counts as not maximized. For a panel of 800 by 600, center().x() is
        // 399, so the form gets x 399, width 400 and the full height of 600.
        if (context_.maximized && context_.maximized())
            form_->setGeometry(area);
        else
            form_->setGeometry(area.center().x(), area.top(), area.width() / 2, area.height());
    }
    return *form_;
}

// Judged by the pages, not by visibility: a form that exists without pages does not count as open.
bool TviewerMainAllocTable::IsOpen() const {
    return form_ && form_->PageResources->count() > 0;
}

// False tells the caller that the double click is still unhandled: another frame, a line that is
// no resource line, or one without a resource.
bool TviewerMainAllocTable::TitleDoubleClick(Tviewer_Anzeige_generic& frame,
                                             const TviewerChartLine& line) {
    if (&frame != context_.resourceFrame)
        return false;
    const auto* resourceLine = dynamic_cast<const TviewerChartLineRessource*>(&line);
    if (!resourceLine || !resourceLine->origRessource)
        return false;
    Form().OpenForResource(*resourceLine->origRessource);
    return true;
}

void TviewerMainAllocTable::PrepareReload() {
    if (form_)
        form_->PrepareReload();
}

// Asks only for the form, not for IsOpen(), so a form without pages is told of the load too.
void TviewerMainAllocTable::AfterReload(TviewerDataRessourceList& resources, bool loaded) {
    if (form_)
        form_->AfterReload(resources, loaded);
}

void TviewerMainAllocTable::BeforeRun(int mode) const {
    if (IsOpen() && (mode == simRunMode::full || mode == simRunMode::rerun))
        form_->BeforeRun();
}

// Covers more modes than BeforeRun, so AfterRun can come without a BeforeRun ahead of it.
// TviewerMainPasses::RebuildAllocationLists uses this to rebuild the rows when no run took place.
void TviewerMainAllocTable::AfterRun(int mode) {
    if (IsOpen() && mode != simRunMode::arrangeResource)
        form_->AfterRun();
}

QString TviewerMainAllocTable::AskExportFileName() {
    return QFileDialog::getSaveFileName(form_.get(),
                                        Translate(QStringLiteral("Liste exportieren")));
}

// The frame may show another chart or none, and the chart may have no line for the resource;
// nothing happens then.
void TviewerMainAllocTable::ReExpandResourceLine(TviewerDataRessource& resource) {
    auto* chart = dynamic_cast<TviewerChartRessource*>(context_.resourceFrame->Chart());
    if (TviewerChartLineRessource* line = chart ? chart->LineOf(resource) : nullptr)
        chart->ReExpandLine(*line);
}

void TviewerMainAllocTable::RedrawResourceView() {
    context_.resourceFrame->StartSHow();
}

void TviewerMainAllocTable::AllocListClicked(Tviewer_frame_ListAGs& list) {
    if (context_.listClicked)
        context_.listClicked(list);
}

void TviewerMainAllocTable::AllocListRowChosen(TviewerDataAG* operation) {
    if (operation && context_.showInResourceSplit)
        context_.showInResourceSplit(*operation);
}

// Searches the line of the operation's main resource for the operation's bar; if it is the third
// bar, barIndex becomes 2. A null operation, or a resource without a line, sets both indexes to -1
// and clears the information. A line without the bar stays current, with bar index -1.
void TviewerMainAllocTable::AllocListMouseMove(TviewerDataAG* operation) {
    Tviewer_Anzeige_generic& frame = *context_.resourceFrame;
    auto* chart = dynamic_cast<TviewerChartRessource*>(frame.Chart());
    TviewerDataRessource* resource = operation ? operation->MainResource() : nullptr;
    TviewerChartLineRessource* line = chart && resource ? chart->LineOf(*resource) : nullptr;
    int barIndex = -1;
    for (int index = 0; line && index < line->AGs.Count() && barIndex < 0; ++index)
        if (line->AGs[index]->origAG == operation)
            barIndex = index;
    frame.Controller().currLineIndex = line ? chart->GetLineIndexByOrigRessource(resource) : -1;
    frame.Controller().currAGIndex = barIndex;
    // barIndex is 0 or more only if a line was found, so line is not null where it is used.
    frame.ShowInfo(barIndex >= 0 ? line->AGs[barIndex] : nullptr);
}

void TviewerMainAllocTable::FillListMenu(QMenu& menu) {
    if (context_.fillListMenu)
        context_.fillListMenu(menu);
}
