/*
 * Connects the view filter to the main window: commands, the quick-filter field and the template
 * menus pass what the planner does to control_, and the TviewerFilterHost overrides carry out on
 * tabs, charts and window what the control asks for. RegisterCommands comes first, because the
 * tool bar widgets take their actions from commands and TemplateCommand needs the stored registry.
 * BindTemplateMenu comes before CreateToolBarWidgets, whose last step fills both template menus
 * and does nothing while they are unset. After each change of the templates the menus are built
 * again from the list.
 */
#include "ui/filter/mainFilter.h"

#include "data/data.h"
#include "filter/filter.h"
#include "filter/filterList.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/external/popupObjects.h"
#include "ui/filter/filterListEdit.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "views/chart/chart.h"
#include "views/widgets/Anzeige_generic.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

namespace {
// The template's index follows the dot, so the third template has the command
// "FilterVorlageAuswahl.2".
const QString templateCommandPrefix = QStringLiteral("FilterVorlageAuswahl.");
} // namespace

// The global viewerFilter is dereferenced here, so it must be set before this object is built. The
// control receives this object as its host while it is still under construction. The host base is
// private, so the conversion to it works only inside the class.
TviewerMainFilter::TviewerMainFilter(TviewerData& data, const TConfig& config,
                                     TviewerFilterList& templates, TviewerViewTabs& tabs,
                                     const TviewerPopupObjects& popup,
                                     TviewerFilterWindowHost& host)
    : config_(config), templates_(templates), tabs_(tabs), popup_(popup), host_(host),
      control_(std::make_unique<TviewerFilterControl>(*viewerFilter, data, config,
                                                      static_cast<TviewerFilterHost&>(*this))) {}

TviewerMainFilter::~TviewerMainFilter() = default;

void TviewerMainFilter::RegisterCommands(TviewerCommandRegistry& r) {
    // Kept beyond this call, since TemplateCommand registers further commands whenever the list
    // grows; the registry must therefore stay alive as long as menus are built.
    registry_ = &r;
    r.Register({.id = "Filtersetzen1",
                .caption = TranslateLater("Filtern..."),
                .checked = [] { return viewerFilter->active; },
                .run = [this] { control_->Filtersetzen1Click(); },
                .waitCursor = true});
    r.Register({.id = "Filterverwalten1",
                .caption = TranslateLater("Vorlagen verwalten..."),
                .run = [this] {
                    // The editor is modal, so the menus are built after it has closed. They are
                    // rebuilt after "Abbrechen" too, because the list has then been read again
                    // from its file.
                    EditTemplateList(templates_, &host_.window());
                    BuildFilterTemplateMenu();
                }});
    r.Register({.id = "AlleFilteraufheben1",
                .caption = TranslateLater("Alle Filter aufheben"),
                .run = [this] { control_->AlleFilteraufheben1Click(); },
                .waitCursor = true});
    // The pop-up opens with its corner at the lower left corner of the button, at the point (0,
    // height) turned into screen coordinates. Running it needs both the button and the pop-up to
    // exist. Without templates the command is disabled, which also keeps the empty pop-up from
    // being opened.
    r.Register({.id = "ButtonFilterTemplates",
                .caption = TranslateLater("Filter-Vorlagen..."),
                .enabled = [this] { return templates_.Count() > 0; },
                .run =
                    [this] {
                        popUpFilterTemplates_->popup(buttonFilterTemplates_->mapToGlobal(
                            QPoint(0, buttonFilterTemplates_->height())));
                    }});
    // The enabled state looks at the control's text and not at the field, so it is current only
    // once the control has been told of a change.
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
    // Asked anew at each state update, so the two commands below follow the object under the
    // latest context menu. They are disabled without an operation, which keeps nullptr from
    // reaching FilterByOperation through them.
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
    // Two ids share one caption, condition and action; both are enabled only while the control's
    // filterIsAG is set.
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
    // The window becomes the parent and deletes the pop-up; the submenu passed in is only referred
    // to.
    popUpFilterTemplates_ = new QMenu(&host_.window());
    popUpFilterTemplates_->setObjectName(QStringLiteral("PopUpFilterTemplates"));
}

void TviewerMainFilter::CreateToolBarWidgets(QToolBar& toolBar) {
    editQuickFilter_ = new QLineEdit;
    editQuickFilter_->setObjectName(QStringLiteral("EditQuickFilter"));
    editQuickFilter_->setPlaceholderText(Translate(QStringLiteral("Schnellfilter")));
    editQuickFilter_->addAction(host_.CommandAction(QStringLiteral("EditQuickFilterRightButton")),
                                QLineEdit::TrailingPosition);
    // The control gets the text before the states are refreshed, because the command that clears
    // the field is enabled by the control's quickFilterText. The signal also comes when code
    // changes the text, which is why FilterStateChanged blocks it.
    QObject::connect(editQuickFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        control_->ButtonedEdit1Change(text);
        host_.CommandStatesChanged();
    });
    toolBar.addWidget(editQuickFilter_);
    buttonFilterTemplates_ = new QToolButton;
    buttonFilterTemplates_->setDefaultAction(
        host_.CommandAction(QStringLiteral("ButtonFilterTemplates")));
    // A widget in a tool bar is shown and hidden through the action addWidget returns, not through
    // the widget itself, so that action is kept.
    buttonFilterTemplatesPlace_ = toolBar.addWidget(buttonFilterTemplates_);
    ShowTemplateButtonPerSettings();
    BuildFilterTemplateMenu();
}

// Needs the place in the tool bar, so it may be called only after CreateToolBarWidgets has added
// the button.
void TviewerMainFilter::ShowTemplateButtonPerSettings() {
    buttonFilterTemplatesPlace_->setVisible(config_.filterTemplateButton);
}

// A command belongs to a position in the list, not to a certain template: it looks up the template
// at its index when it runs. If three templates shrink to two, the command with index 2 stays
// registered but no longer appears in a menu, and is used again when a third template is added.
QString TviewerMainFilter::TemplateCommand(int index) {
    const QString id = templateCommandPrefix + QString::number(index);
    // Each rebuild of the menus comes through here, so an id that is already registered must not
    // be registered a second time.
    if (!registry_->Find(id))
        registry_->Register(
            {.id = id,
             .caption = TranslateLater("Filter-Vorlage"),
             .run = [this, index] { control_->FilterVorlageAuswahlClick(templates_, index); },
             .waitCursor = true});
    return id;
}

void TviewerMainFilter::BuildFilterTemplateMenu() {
    if (!menuFilterVorlage_ || !popUpFilterTemplates_)
        return;
    // QMenu::clear deletes only actions that the menu owns and no other widget shows, so the
    // separator goes while actions owned elsewhere survive for the next build.
    menuFilterVorlage_->clear();
    popUpFilterTemplates_->clear();
    const TviewerFilterList& templates = templates_;
    if (templates.Count() == 0) {
        // Only the submenu gets the placeholder entry. The pop-up stays empty, as its button is
        // disabled while there are no templates.
        menuFilterVorlage_->addAction(host_.CommandAction(QStringLiteral("MenuFilterVorlageNone")));
        host_.CommandStatesChanged();
        return;
    }
    for (int index = 0; index < templates.Count(); ++index) {
        QAction* action = host_.CommandAction(TemplateCommand(index));
        const TviewerFilter& filter = templates.Filters(index);
        // The text is set on every build, because the command has only a general caption and its
        // index may now stand for a renamed or different template. Both menus share the action, so
        // one call names both entries. A template edited before it runs gets dots: "A" becomes
        // "A...".
        action->setText(filter.name +
                        (filter.TemplateEditBeforeExecute ? QStringLiteral("...") : QString()));
        menuFilterVorlage_->addAction(action);
        popUpFilterTemplates_->addAction(action);
    }
    popUpFilterTemplates_->addSeparator();
    popUpFilterTemplates_->addAction(host_.CommandAction(QStringLiteral("AlleFilteraufheben1")));
    // The template button is enabled by the number of templates, which may have changed since the
    // last build.
    host_.CommandStatesChanged();
}

void TviewerMainFilter::FilterByOperation(const TviewerDataAG* operation,
                                          TviewerOperationFilter kind) {
    control_->MenuItemSetOrderFilterClick(operation, kind);
}

const TviewerDataAG* TviewerMainFilter::PopupOperation() const {
    return popup_.PopupOperation();
}

// --- TviewerFilterHost ---

int TviewerMainFilter::ActiveTab() const {
    return tabs_.currentIndex();
}

void TviewerMainFilter::SetActiveTab(int tab) {
    tabs_.setCurrentIndex(tab);
}

// The frames sit inside pages, and the tabs know only the pages, so the index is looked up for the
// frame's parent. Putting another widget between frame and page would break this. Any value other
// than orders means the resource page.
int TviewerMainFilter::TabIndex(TviewerFilterTab tab) const {
    return tab == TviewerFilterTab::orders ? tabs_.indexOf(tabs_.orderFrame().parentWidget())
                                           : tabs_.indexOf(tabs_.resourceFrame().parentWidget());
}

int TviewerMainFilter::ZoomIndex() const {
    return host_.ZoomIndex();
}

void TviewerMainFilter::ApplyUserZoom(int index) {
    host_.ApplyUserZoom(index);
}

void TviewerMainFilter::SetFilterStatus(const QString& text) {
    host_.SetFilterStatus(text);
}

// Goes through every view frame, not only the one in front, and skips frames without a chart.
void TviewerMainFilter::ProcessFilterOnCharts() {
    for (Tviewer_Anzeige_generic* frame : tabs_.viewFrames())
        if (TviewerChart* chart = frame->Chart())
            chart->ProcessFilter();
}

void TviewerMainFilter::ResetFilterPositions() {
    for (Tviewer_Anzeige_generic* frame : tabs_.viewFrames())
        frame->Controller().ResetFilterPosition();
}

void TviewerMainFilter::RestoreFilterPositions() {
    for (Tviewer_Anzeige_generic* frame : tabs_.viewFrames())
        frame->Controller().RestoreFilterPosition();
}

void TviewerMainFilter::ShowCurrentFrame() {
    tabs_.RefreshViews();
}

void TviewerMainFilter::UpdateSimOrderPages() {
    host_.UpdateSimOrderPages();
}

// Tells the window that the filter was switched on or off. The field may not exist yet, as the
// control lives from construction on and the tool bar widgets come later.
void TviewerMainFilter::FilterStateChanged(bool active) {
    if (!active && editQuickFilter_ && !editQuickFilter_->text().isEmpty()) {
        // Clearing the field would otherwise send textChanged and call the control again with an
        // empty text while it is still reporting this change. The blocked handler would also have
        // refreshed the command states, so that is done below.
        const QSignalBlocker quiet(editQuickFilter_);
        editQuickFilter_->clear();
    }
    host_.CommandStatesChanged();
}

// Moves the order and resource frames only, whichever tab is in front. The flag is cleared after
// the move, so that no position reset stays pending for a frame just centred.
void TviewerMainFilter::CentreFramesOn(TDateTime time) {
    for (Tviewer_Anzeige_generic* frame : {&tabs_.orderFrame(), &tabs_.resourceFrame()}) {
        frame->GoToTime(time, TviewerTimeAlign::vtaCentre);
        frame->Controller().needResetPosition = false;
    }
}
