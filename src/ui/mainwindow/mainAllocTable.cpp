/*
 * Creates the allocation table inside the resource frame on first use and passes reloads and
 * simulation runs on to it. A double click on a resource's title line reaches Form(), which builds
 * the form once and keeps it. Until then the reload and run notifications do nothing, and the run
 * ones also need at least one page in the form.
 */
#include "ui/mainwindow/mainAllocTable.h"

#include "foundation/translate.h"
#include "session/simRunControl.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QFileDialog>

TviewerMainAllocTable::TviewerMainAllocTable(TviewerMainAllocTableContext context)
    : context_(std::move(context)) {}

TviewerMainAllocTable::~TviewerMainAllocTable() = default;

Tviewer_formAllocTable& TviewerMainAllocTable::Form() {
    if (!form_) {
        QWidget* panel = context_.resourceFrame;
        form_ = std::make_unique<Tviewer_formAllocTable>(*this, panel);
        // Over the whole resource view, or above the right half of the resource chart, which
        // then stays usable beside it.
        const QRect area = panel->rect();
        // An unset callback counts as not maximized. A panel 800 wide gives a form at x 399 that
        // is 400 wide. This happens only on creation; later calls leave the geometry alone.
        if (context_.maximized && context_.maximized())
            form_->setGeometry(area);
        else
            form_->setGeometry(area.center().x(), area.top(), area.width() / 2, area.height());
    }
    return *form_;
}

bool TviewerMainAllocTable::IsOpen() const {
    return form_ && form_->PageResources->count() > 0;
}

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

void TviewerMainAllocTable::AfterReload(TviewerDataRessourceList& resources, bool loaded) {
    if (form_)
        form_->AfterReload(resources, loaded);
}

void TviewerMainAllocTable::BeforeRun(int mode) const {
    // IsOpen() also guarantees that form_ is set. AfterRun() accepts more modes than this, so it
    // can act without a preceding BeforeRun().
    if (IsOpen() && (mode == simRunMode::full || mode == simRunMode::rerun))
        form_->BeforeRun();
}

void TviewerMainAllocTable::AfterRun(int mode) {
    if (IsOpen() && mode != simRunMode::arrangeResource)
        form_->AfterRun();
}

QString TviewerMainAllocTable::AskExportFileName() {
    // Without a form the dialog has no parent; cancelling it gives an empty name.
    return QFileDialog::getSaveFileName(form_.get(),
                                        Translate(QStringLiteral("Liste exportieren")));
}
