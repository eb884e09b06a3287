#include "ui/filter/mainFilter.h"

#include "data/data.h"
#include "foundation/config.h"
#include "foundation/translate.h"
#include "session/mainObjects.h"
#include "ui/external/framePopupObjects.h"
#include "ui/filter/filterListEdit.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/mainExternalLinks.h"
#include "ui/mainwindow/viewTabs.h"
#include "ui/results/simResults.h"
#include "views/chart.h"
#include "views/filter.h"
#include "views/filterList.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

namespace {
const QString templateCommandPrefix = QStringLiteral("FilterVorlageAuswahl.");
} // namespace

TviewerMainFilter::TviewerMainFilter(Tviewer_main& window)
    : window_(window),
      control_(std::make_unique<TviewerFilterControl>(*viewerFilter, window.objects().data(),
                                                      window.objects().config(),
                                                      static_cast<TviewerFilterHost&>(*this))) {}

TviewerMainFilter::~TviewerMainFilter() = default;

void TviewerMainFilter::RegisterCommands() {
    TviewerCommandRegistry& r = window_.commands();
    r.Register({.id = "Filtersetzen1",
                .caption = TranslateLater("Filtern..."),
                .checked = [] { return viewerFilter->active; },
                .run = [this] { control_->Filtersetzen1Click(); },
                .waitCursor = true});
    r.Register({.id = "Filterverwalten1",
                .caption = TranslateLater("Vorlagen verwalten..."),
                .run = [this] {
                    EditTemplateList(window_.objects().filterList(), &window_);
                    BuildFilterTemplateMenu();
                }});
    r.Register({.id = "AlleFilteraufheben1",
                .caption = TranslateLater("Alle Filter aufheben"),
                .run = [this] { control_->AlleFilteraufheben1Click(); },
                .waitCursor = true});
    r.Register({.id = "ButtonFilterTemplates",
                .caption = TranslateLater("Filter-Vorlagen..."),
                .enabled = [this] { return window_.objects().filterList().Count() > 0; },
                .run =
                    [this] {
                        popUpFilterTemplates_->popup(buttonFilterTemplates_->mapToGlobal(
                            QPoint(0, buttonFilterTemplates_->height())));
                    }});
    r.Register({.id = "EditQuickFilterRightButton",
                .caption = TranslateLater("Schnellfilter löschen"),
                .enabled = [this] { return !control_->quickFilterText.isEmpty(); },
                .run = [this] { control_->EditQuickFilterRightButtonClick(); },
                .waitCursor = true});
    // The entry of an empty template menu, never enabled.
    r.Register({.id = "MenuFilterVorlageNone",
                .caption = TranslateLater("(keine Vorlagen definiert)"),
                .enabled = [] { return false; },
                .run = [] {}});
    const auto hasPopupOperation = [this] { return PopupOperation() != nullptr; };
    r.Register(
        {.id = "MenuItemSetOrderFilter",
         .caption = TranslateLater("Nach Auftrag des Arbeitsgangs filtern"),
         .enabled = hasPopupOperation,
         .run = [this] { FilterByOperation(PopupOperation(), TviewerOperationFilter::order); },
         .waitCursor = true});
    r.Register(
        {.id = "MenuItemSetResFilter",
         .caption = TranslateLater("Nach Ressource des Arbeitsgangs filtern"),
         .enabled = hasPopupOperation,
         .run = [this] { FilterByOperation(PopupOperation(), TviewerOperationFilter::resource); },
         .waitCursor = true});
    const auto clearAGFilter = [this] { control_->MenuItemResClearAGFilterClick(); };
    const auto madeByOperation = [this] { return control_->filterIsAG; };
    for (const char* id : {"MenuItemResClearAGFilter", "MenuItemOrderClearAGFilter"})
        r.Register({.id = id,
                    .caption = TranslateLater(
                        "Diesen AG-Filter aufheben und zur alten Ansicht zurückkehren"),
                    .enabled = madeByOperation,
                    .run = clearAGFilter,
                    .waitCursor = true});
}

void TviewerMainFilter::BindTemplateMenu(QMenu& menu) {
    menuFilterVorlage_ = &menu;
    popUpFilterTemplates_ = new QMenu(&window_);
}

void TviewerMainFilter::CreateToolBarWidgets(QToolBar& toolBar) {
    editQuickFilter_ = new QLineEdit;
    editQuickFilter_->setObjectName(QStringLiteral("EditQuickFilter"));
    editQuickFilter_->setPlaceholderText(Translate(QStringLiteral("Schnellfilter")));
    editQuickFilter_->addAction(window_.CommandAction(QStringLiteral("EditQuickFilterRightButton")),
                                QLineEdit::TrailingPosition);
    QObject::connect(editQuickFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        control_->ButtonedEdit1Change(text);
        static_cast<TviewerCommandHost&>(window_).CommandStatesChanged();
    });
    toolBar.addWidget(editQuickFilter_);
    buttonFilterTemplates_ = new QToolButton;
    buttonFilterTemplates_->setDefaultAction(
        window_.CommandAction(QStringLiteral("ButtonFilterTemplates")));
    toolBar.addWidget(buttonFilterTemplates_);
    BuildFilterTemplateMenu();
}

QString TviewerMainFilter::TemplateCommand(int index) {
    const QString id = templateCommandPrefix + QString::number(index);
    if (!window_.commands().Find(id))
        window_.commands().Register({.id = id,
                                     .caption = TranslateLater("Filter-Vorlage"),
                                     .run =
                                         [this, index] {
                                             control_->FilterVorlageAuswahlClick(
                                                 window_.objects().filterList(), index);
                                         },
                                     .waitCursor = true});
    return id;
}

void TviewerMainFilter::BuildFilterTemplateMenu() {
    if (!menuFilterVorlage_ || !popUpFilterTemplates_)
        return;
    menuFilterVorlage_->clear();
    popUpFilterTemplates_->clear();
    const TviewerFilterList& templates = window_.objects().filterList();
    if (templates.Count() == 0) {
        menuFilterVorlage_->addAction(
            window_.CommandAction(QStringLiteral("MenuFilterVorlageNone")));
        static_cast<TviewerCommandHost&>(window_).CommandStatesChanged();
        return;
    }
    for (int index = 0; index < templates.Count(); ++index) {
        QAction* action = window_.CommandAction(TemplateCommand(index));
        const TviewerFilter& filter = templates.Filters(index);
        action->setText(filter.name +
                        (filter.TemplateEditBeforeExecute ? QStringLiteral("...") : QString()));
        menuFilterVorlage_->addAction(action);
        popUpFilterTemplates_->addAction(action);
    }
    popUpFilterTemplates_->addSeparator();
    popUpFilterTemplates_->addAction(window_.CommandAction(QStringLiteral("AlleFilteraufheben1")));
    static_cast<TviewerCommandHost&>(window_).CommandStatesChanged();
}

void TviewerMainFilter::FilterByOperation(const TviewerDataAG* operation,
                                          TviewerOperationFilter kind) {
    control_->MenuItemSetOrderFilterClick(operation, kind);
}

const TviewerDataAG* TviewerMainFilter::PopupOperation() const {
    return window_.externalLinks().popupObjects().PopupOperation();
}

// --- TviewerFilterHost ---

int TviewerMainFilter::ActiveTab() const {
    return window_.viewTabs().currentIndex();
}

void TviewerMainFilter::SetActiveTab(int tab) {
    window_.viewTabs().setCurrentIndex(tab);
}

int TviewerMainFilter::TabIndex(TviewerFilterTab tab) const {
    TviewerViewTabs& tabs = window_.viewTabs();
    return tab == TviewerFilterTab::orders ? tabs.indexOf(tabs.orderFrame().parentWidget())
                                           : tabs.indexOf(tabs.resourceFrame().parentWidget());
}

int TviewerMainFilter::ZoomIndex() const {
    return window_.zoomIndex();
}

void TviewerMainFilter::ApplyUserZoom(int index) {
    window_.SetZoom(index, true, 0);
}

void TviewerMainFilter::SetFilterStatus(const QString& text) {
    window_.SetStatusPanel(1, text);
}

void TviewerMainFilter::ProcessFilterOnCharts() {
    for (Tviewer_Anzeige_generic* frame : window_.viewTabs().viewFrames())
        if (TviewerChart* chart = frame->Chart())
            chart->ProcessFilter();
}

void TviewerMainFilter::ResetFilterPositions() {
    for (Tviewer_Anzeige_generic* frame : window_.viewTabs().viewFrames())
        frame->Controller().ResetFilterPosition();
}

void TviewerMainFilter::RestoreFilterPositions() {
    for (Tviewer_Anzeige_generic* frame : window_.viewTabs().viewFrames())
        frame->Controller().RestoreFilterPosition();
}

void TviewerMainFilter::ShowCurrentFrame() {
    window_.viewTabs().RefreshViews();
}

void TviewerMainFilter::UpdateSimOrderPages() {
    window_.UpdateSimOrderPages();
}

void TviewerMainFilter::FilterStateChanged(bool active) {
    if (!active && editQuickFilter_ && !editQuickFilter_->text().isEmpty()) {
        const QSignalBlocker quiet(editQuickFilter_);
        editQuickFilter_->clear();
    }
    static_cast<TviewerCommandHost&>(window_).CommandStatesChanged();
}

void TviewerMainFilter::CentreFramesOn(TDateTime time) {
    TviewerViewTabs& tabs = window_.viewTabs();
    for (Tviewer_Anzeige_generic* frame : {&tabs.orderFrame(), &tabs.resourceFrame()}) {
        frame->GoToTime(time, TviewerTimeAlign::vtaCentre);
        frame->Controller().needResetPosition = false;
    }
}
