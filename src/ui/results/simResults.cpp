/*
 * Holds the result pages as tabs and passes the run control's calls on to them. A scheduling
 * change reaches the resource analyses through ResetAnalyses, and switching to one of their tabs
 * lets that page check its list. Data and configuration are kept as references and must outlive
 * this widget.
 */
#include "ui/results/simResults.h"

#include "data/data.h"
#include "foundation/text/translate.h"
#include "ui/mainwindow/tabs/resourceCombos.h"
#include "ui/results/analysisPages.h"
#include "ui/simulation/simOrderOverview.h"

TviewerSimResults::TviewerSimResults(const TConfig& config, TviewerData& data, TviewerSim& sim,
                                     const TviewerFilter& filter, QWidget* parent)
    : QTabWidget(parent), config_(config), data_(data),
      overview_(new TviewerSimOrderOverview(config, sim, filter)),
      orderFigures_(new TviewerOrderFiguresPage(data)),
      resourceTime_(new TviewerResourceTimePage(data)),
      allResources_(new TviewerAllResourcesPage(data)) {
    // The pages were made without a parent; adding them as tabs hands them to this widget, which
    // deletes them with itself.
    addTab(overview_, Translate(QStringLiteral("Auftragsliste")));
    addTab(orderFigures_, Translate(QStringLiteral("Auftragskennzahlen")));
    addTab(resourceTime_, Translate(QStringLiteral("Ressourcenauswertung - Zeitübersicht")));
    addTab(allResources_, Translate(QStringLiteral("Ressourcenauswertung - Ressourcenübersicht")));
    // Connected after the tabs are added, so the change signal from adding the first one is not
    // handled. Pages are matched by pointer, so the tab order can change freely.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (widget(index) == resourceTime_)
            resourceTime_->ShowPage();
        else if (widget(index) == allResources_)
            allResources_->ShowPage();
    });
}

void TviewerSimResults::TabSimulationShow() {
    overview_->UpdateSimOrderPages();
}

void TviewerSimResults::ClearSimOrders() {
    overview_->Clear();
}

void TviewerSimResults::ShowSimOrdersByNumber() {
    overview_->ShowAfterRun();
}

void TviewerSimResults::ResetAnalyses(TDateTime planStart, TDateTime planEnd) {
    // Emptied before the dates move, so rows of the old span do not stand under the new one.
    allResources_->Clear();
    resourceTime_->SetSpan(planStart, planEnd);
    allResources_->SetSpan(planStart, planEnd);
}

void TviewerSimResults::FillResourceCombos(const QString& filterText) {
    resourceTime_->SetResources(ResourceChoices(*data_.Ressourcen, config_, filterText).analysis);
}

void TviewerSimResults::Clear() {
    overview_->Clear();
    resourceTime_->Clear();
    // An empty choice list also disables the run, so no analysis can start on a resource that is
    // about to go.
    resourceTime_->SetResources({});
    allResources_->Clear();
}
