/*
 * Builds the page of simulation settings from Qt widgets and keeps a caller-owned set of values
 * equal to what the widgets show. The page builders register the option controls by name in a
 * hash, and the two expansions of sim/simOptions.def look them up there, one to read and one to
 * write. A change signal leads to StoreControlValues, which replaces the values and then has
 * UpdateEnabling derive the enabled controls from them. SetValues runs the other way and blocks
 * that path until its controls are filled. Controls have to be built first, filled next and
 * connected last.
 */
#include "ui/simulation/simulationTab.h"

#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dateEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The captions contain umlauts as UTF-8 bytes, so they are decoded as such before the German text
// is handed to Translate.
QString Tr(const char* text) {
    return Translate(QString::fromUtf8(text));
}

// A spin box without bounds, as the settings it edits have none.
void RemoveBounds(QSpinBox& spin) {
    // A QSpinBox starts with the range 0 to 99 and clamps what it is given: a setting of 120 would
    // show as 99 and be written back as 99. The range therefore has to be set before the first
    // setValue.
    spin.setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// The time edit works on the time of day alone, so that no time zone of 1899 can move it.
QTime TimeOfDay(TDateTime time) {
    // Rounding instead of truncating keeps a time that floating point holds slightly too low from
    // losing a millisecond.
    const long msecs = std::lround(TimeOf(time) * MSecsPerDay);
    // A time just before midnight can round up to a full day, which is no valid QTime. The cap
    // turns it into the last millisecond of the same day.
    return QTime::fromMSecsSinceStartOfDay(int(std::min(msecs, std::lround(MSecsPerDay) - 1)));
}

// The inverse of TimeOfDay: the result is a fraction of a day without a date part, as the date
// travels separately in startDate.
TDateTime TimeFromTimeOfDay(QTime time) {
    return time.msecsSinceStartOfDay() / MSecsPerDay;
}
} // namespace

// Depends on the values alone and touches no widget, so the rules can be checked without a tab.
// With calcEarliestExe set and the mode vsmBackwardSchedule, synchronisation is true but
// synchronisationFactor is false.
TviewerSimTabEnabling SimTabEnabling(const TviewerSimTabValues& values) {
    TviewerSimTabEnabling enabling;
    enabling.frozenHours = values.useFrozenZone;
    enabling.carryover = !values.distributeVolume;
    enabling.synchronisation = values.calcEarliestExe;
    // The factor needs both conditions, because the mode keeps its value while synchronisation is
    // switched off.
    enabling.synchronisationFactor =
        values.calcEarliestExe && values.calcEarliestMode == TviewerSimSyncMode::vsmLeadTime;
    return enabling;
}

// Both references are kept, so the configuration has to outlive the tab just as the values do.
// ShowValues needs the controls that CreateOptionsGroup makes, and the change signals are
// connected only once the controls hold the caller's values.
TviewerSimulationTab::TviewerSimulationTab(const TConfig& config, TviewerSimTabValues& values,
                                           QWidget* parent)
    : QWidget(parent), config_(config), values_(values) {
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(CreateOptionsGroup());
    layout_->addStretch();
    ShowValues();
    ApplySimpleSimView(config.UseSimpleSimView);
    StoreOnEveryChange();
    // Connected after the pages are added and the simple view is applied, so that tab changes
    // during construction cannot open the warning dialog. The page is compared by pointer, which
    // stays right if the pages are reordered.
    connect(pageSimOptions_, &QTabWidget::currentChanged, this, [this](int index) {
        if (pageSimOptions_->widget(index) == tabSimPrioOptions_)
            WarnAboutIgnoredSupplements();
    });
    connect(buttonRunSim_, &QPushButton::clicked, this, &TviewerSimulationTab::runRequested);
}

// The widgets are created without a parent and get one when their layout or tab widget takes them
// in. Only the QButtonGroup is given the tab as its parent, since it is no widget and no layout
// would own it.
QWidget* TviewerSimulationTab::CreateOptionsGroup() {
    auto* group = new QGroupBox(Tr("Optionen"));
    auto* layout = new QVBoxLayout(group);
    buttonRunSim_ = new QPushButton(Tr("Simulation starten"));
    buttonRunSim_->setObjectName(QStringLiteral("ButtonRunSim"));

    auto* restart = new QGroupBox(Tr("Zeiten bei weiterer Simulation..."));
    auto* restartLayout = new QVBoxLayout(restart);
    radioRestartSim_ = new QButtonGroup(this);
    // The ids are given explicitly because restartIndex returns them as the item's index. Without
    // them QButtonGroup would assign negative ids of its own.
    int index = 0;
    for (const char* item : {"...nicht zurücksetzen", "...Vergleichszeiten zurücksetzen"}) {
        auto* radio = new QRadioButton(Tr(item));
        radioRestartSim_->addButton(radio, index++);
        restartLayout->addWidget(radio);
    }
    // One item has to be checked from the start, otherwise checkedId would return -1 until the
    // user chooses.
    radioRestartSim_->button(0)->setChecked(true);

    pageSimOptions_ = new QTabWidget;
    pageSimOptions_->addTab(CreateStartPage(), Tr("Starteinstellungen"));
    tabSimPrioOptions_ = CreatePrioPage();
    pageSimOptions_->addTab(tabSimPrioOptions_, Tr("Prioritätsmodell"));
    tabSimModelOptions_ = CreateModelPage();
    pageSimOptions_->addTab(tabSimModelOptions_, Tr("Modelleinstellungen"));

    auto* top = new QHBoxLayout;
    top->addWidget(buttonRunSim_);
    top->addWidget(restart);
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(pageSimOptions_);
    return group;
}

// The name serves as the object name and as the key in optionControls_. It has to be spelled
// exactly as in sim/simOptions.def, because the macros there turn the control's name into the
// string that Option looks up.
template <class Control> Control* TviewerSimulationTab::NewOption(const char* name) {
    auto* control = new Control;
    control->setObjectName(QString::fromLatin1(name));
    // A second control under the same name would replace the first one here, and the first would
    // then be neither read, filled nor connected.
    optionControls_.insert(control->objectName(), control);
    return control;
}

QCheckBox* TviewerSimulationTab::NewOptionCheck(const char* name, const char* caption) {
    auto* check = NewOption<QCheckBox>(name);
    check->setText(Tr(caption));
    return check;
}

QSpinBox* TviewerSimulationTab::NewOptionSpin(const char* name) {
    auto* spin = NewOption<QSpinBox>(name);
    RemoveBounds(*spin);
    return spin;
}

QLineEdit* TviewerSimulationTab::AddOptionNumberRow(QFormLayout& form, const char* name,
                                                    const char* caption, QLabel** label) {
    auto* edit = NewOption<QLineEdit>(name);
    auto* rowLabel = new QLabel(Tr(caption));
    form.addRow(rowLabel, edit);
    // The label is handed out only to callers that enable and disable it together with its edit.
    if (label)
        *label = rowLabel;
    return edit;
}

// Precondition: NewOption has registered the name with this very control type. An unknown name or
// another type makes the cast yield null, which the assertion reports in debug builds. A new row
// in the table thus needs a control on one of the pages.
template <class Control> Control& TviewerSimulationTab::Option(const char* name) const {
    auto* control = qobject_cast<Control*>(optionControls_.value(QString::fromLatin1(name)));
    Q_ASSERT(control);
    return *control;
}

// The two radio buttons exclude each other because they end up as children of the same page; the
// nested row layout does not change that. Date and time stay editable while "Jetzt" is chosen, and
// they are stored all the same.
QWidget* TviewerSimulationTab::CreateStartPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    radioSimNow_ = new QRadioButton(Tr("Jetzt"));
    radioSimStartDate_ = new QRadioButton(Tr("Bestimmte Zeit:"));
    dateSimStart_ = NewDateEdit();
    timeSimStart_ = new QTimeEdit;
    timeSimStart_->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* start = new QHBoxLayout;
    start->addWidget(radioSimStartDate_);
    start->addWidget(dateSimStart_);
    start->addWidget(timeSimStart_);
    start->addStretch();
    layout->addWidget(radioSimNow_);
    layout->addLayout(start);

    groupFrozenZone_ = new QGroupBox(Tr("Frozen Zone zum Simulationsstart"));
    auto* frozen = new QFormLayout(groupFrozenZone_);
    checkSimUseFrozenZone_ = NewOptionCheck("CheckSimUseFrozenZone", "\"Frozen Zone\" verwenden");
    labelFrozenHours_ = new QLabel(Tr("Dauer der \"Frozen Zone\" in Stunden:"));
    spinFrozenHours_ = NewOptionSpin("SpinFrozenHours");
    frozen->addRow(checkSimUseFrozenZone_);
    frozen->addRow(labelFrozenHours_, spinFrozenHours_);
    layout->addWidget(groupFrozenZone_);

    groupDelayFV_ = new QGroupBox(Tr("Startverzögerung für PAUF / FV "));
    auto* delay = new QFormLayout(groupDelayFV_);
    // No member points to this spin box; it is reached through its registered name alone.
    delay->addRow(Tr("Früheste Freigabe in Tagen nach Simulationsstart:"),
                  NewOptionSpin("SpinDelayFV"));
    layout->addWidget(groupDelayFV_);
    layout->addStretch();
    return page;
}

// The controls of this page are bound by name only, as no enabling rule concerns them. The number
// edits have no validator, so their text enters the values as typed.
QWidget* TviewerSimulationTab::CreatePrioPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    auto* manual = new QGroupBox(Tr("manuelle Zuschläge beachten"));
    auto* manualLayout = new QHBoxLayout(manual);
    manualLayout->addWidget(NewOptionCheck("CheckPrioOrder", "Auftragszuschlag"));
    manualLayout->addWidget(NewOptionCheck("CheckPrioCustomer", "Kundenzuschlag"));
    manualLayout->addWidget(NewOptionCheck("CheckPrioArticle", "Artikelzuschlag"));
    form->addRow(manual);
    AddOptionNumberRow(*form, "EditSimComplexSupplement", "Komplexitätszuschlag pro AG:");
    form->addRow(NewOptionCheck("CheckSubWorkload", "Arbeitsinhalt als AG-Zuschlag"));
    AddOptionNumberRow(*form, "EditSimStartetPrio", "Zuschlag bei angefangenen Aufträgen:");
    AddOptionNumberRow(*form, "EditSimPAUFprio", "Abschlag für PAUF / FV:");
    AddOptionNumberRow(*form, "EditSimPrioUnconfirmed", "Abschlag für unbestätigte Aufträge:");
    AddOptionNumberRow(*form, "EditSimPrioCallOrder", "Abschlag für Abruf-Kundenaufträge:");
    AddOptionNumberRow(*form, "EditSimPrioStockOrder", "Abschlag für Auftrag ohne Kd.-Auftrag:");
    return page;
}

// Members are kept here for the controls that UpdateEnabling or UpdateSetupOptAvailability has to
// reach. The two radio buttons are not in the option table, so ControlValues and SetValues handle
// them by hand.
QWidget* TviewerSimulationTab::CreateModelPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* volume = new QGroupBox(Tr("Volumenbasierte Planung"));
    auto* volumeLayout = new QVBoxLayout(volume);
    checkSimDistributeVolume_ =
        NewOptionCheck("CheckSimDistributeVolume", "AG-Volumen auf gesamte AG-Dauer verteilen");
    checkSimCarryover_ =
        NewOptionCheck("CheckSimCarryover", "Überschuss am nächsten Tag erneut belegen");
    volumeLayout->addWidget(checkSimDistributeVolume_);
    volumeLayout->addWidget(checkSimCarryover_);
    layout->addWidget(volume);

    auto* earliest =
        new QGroupBox(Tr("Früheste Startzeit eines Auftrags aus Arbeitsvolumen bestimmen"));
    auto* form = new QFormLayout(earliest);
    checkSimCalcEarliestExe_ =
        NewOptionCheck("CheckSimCalcEarliestExe", "Auftragssynchronisation aktivieren");
    form->addRow(checkSimCalcEarliestExe_);
    editSimCalcEarliestExeFactor_ =
        AddOptionNumberRow(*form, "EditSimCalcEarliestExeFactor",
                           "Faktor für Durchlaufzeit:", &labelEarliestExeFactor_);
    editSimCalcEarliestExeAdd_ =
        AddOptionNumberRow(*form, "EditSimCalcEarliestExeAdd",
                           "Pauschaler Zeitzuschlag (Tage):", &labelEarliestExeAdd_);
    checkSimEarliestExePAUFonly_ =
        NewOptionCheck("CheckSimEarliestExePAUFonly", "nur für PAUF / FV");
    form->addRow(checkSimEarliestExePAUFonly_);
    radioSimCalcEarliestByLeadTime_ =
        new QRadioButton(Tr("Einfache Synchronisation durch Durchlaufzeit der Aufträge"));
    radioSimCalcEarliestByBackwardSched_ =
        new QRadioButton(Tr("Rückwärtsterminierung als Grundlage für Synchronisation"));
    form->addRow(radioSimCalcEarliestByLeadTime_);
    form->addRow(radioSimCalcEarliestByBackwardSched_);
    layout->addWidget(earliest);

    checkSimSetupOpt_ = NewOptionCheck("CheckSimSetupOpt", "Paketbildung / Rüstoptimierung");
    layout->addWidget(NewOptionCheck("CheckSimStartSupply",
                                     "AG startet erst, wenn letzte Bestellung eingetroffen ist"));
    layout->addWidget(checkSimSetupOpt_);
    layout->addStretch();
    return page;
}

// Builds a fresh set of values instead of changing the stored one. A field that is neither
// assigned here nor by a row of the table comes out with its default, and StoreControlValues then
// copies that default over the stored value.
TviewerSimTabValues TviewerSimulationTab::ControlValues() const {
    TviewerSimTabValues values;
    values.startNow = radioSimNow_->isChecked();
    values.startDate = DateTimeFromQDate(dateSimStart_->date());
    values.startTime = TimeFromTimeOfDay(timeSimStart_->time());
    values.calcEarliestMode = radioSimCalcEarliestByLeadTime_->isChecked()
                                  ? TviewerSimSyncMode::vsmLeadTime
                                  : TviewerSimSyncMode::vsmBackwardSchedule;
// Each row of the table becomes one assignment: #control gives the name to look up and tabField
// the member to fill. The other parameters are unused here but have to match the rows.
#define VIEWER_SIM_CHECK(control, setting, tabField, run)                                          \
    values.tabField = Option<QCheckBox>(#control).isChecked();
#define VIEWER_SIM_SPIN(control, setting, tabField, run)                                           \
    values.tabField = Option<QSpinBox>(#control).value();
// Numbers remain text at this point, so half-typed or empty input is stored unchanged and nothing
// is parsed.
#define VIEWER_SIM_NUMBER(control, setting, tabField, run, fallback)                               \
    values.tabField = Option<QLineEdit>(#control).text();
#define VIEWER_SIM_REQUIRED_NUMBER(control, setting, tabField, run)                                \
    values.tabField = Option<QLineEdit>(#control).text();
// Rows of this kind have no control and expand to nothing.
#define VIEWER_SIM_SETTING(setting, run)
#include "sim/simOptions.def"
    return values;
}

void TviewerSimulationTab::SetValues(const TviewerSimTabValues& values) {
    // ShowValues passes values_ itself, so the argument may be the very object that
    // StoreControlValues overwrites. Without the flag the first change signal would replace it
    // with half-filled controls, and the remaining settings would be lost before they are shown.
    showingValues_ = true;
    (values.startNow ? radioSimNow_ : radioSimStartDate_)->setChecked(true);
    dateSimStart_->setDate(QDateFromDateTime(values.startDate));
    timeSimStart_->setTime(TimeOfDay(values.startTime));
    (values.calcEarliestMode == TviewerSimSyncMode::vsmLeadTime
         ? radioSimCalcEarliestByLeadTime_
         : radioSimCalcEarliestByBackwardSched_)
        ->setChecked(true);
// The counterpart of the macros in ControlValues, with the same control types per kind of row, so
// that what is written here is read back from the same place.
#define VIEWER_SIM_CHECK(control, setting, tabField, run)                                          \
    Option<QCheckBox>(#control).setChecked(values.tabField);
#define VIEWER_SIM_SPIN(control, setting, tabField, run)                                           \
    Option<QSpinBox>(#control).setValue(values.tabField);
#define VIEWER_SIM_NUMBER(control, setting, tabField, run, fallback)                               \
    Option<QLineEdit>(#control).setText(values.tabField);
#define VIEWER_SIM_REQUIRED_NUMBER(control, setting, tabField, run)                                \
    Option<QLineEdit>(#control).setText(values.tabField);
#define VIEWER_SIM_SETTING(setting, run)
#include "sim/simOptions.def"
    // The flag has to fall before the call below, which would otherwise return at once and leave
    // both the values and the enabling as they were.
    showingValues_ = false;
    StoreControlValues();
}

void TviewerSimulationTab::StoreOnEveryChange() {
    const auto store = [this] { StoreControlValues(); };
    // One button of each pair is enough: choosing its sibling unchecks it, and toggled fires in
    // both directions.
    for (QRadioButton* radio : {radioSimNow_, radioSimCalcEarliestByLeadTime_})
        connect(radio, &QRadioButton::toggled, this, store);
    connect(dateSimStart_, &QDateEdit::dateChanged, this, store);
    connect(timeSimStart_, &QTimeEdit::timeChanged, this, store);
    // The connection depends on the control's type. An option control of a type not listed here
    // would be shown and read, but a change to it alone would not be stored.
    for (QWidget* control : std::as_const(optionControls_)) {
        if (auto* check = qobject_cast<QCheckBox*>(control))
            connect(check, &QCheckBox::toggled, this, store);
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            connect(spin, &QSpinBox::valueChanged, this, store);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            connect(edit, &QLineEdit::textChanged, this, store);
    }
}

void TviewerSimulationTab::StoreControlValues() {
    if (showingValues_)
        return;
    // The values come first because UpdateEnabling reads them through Values(), not from the
    // controls.
    values_ = ControlValues();
    UpdateEnabling();
}

// The choice is read straight from the button group; it is not part of the stored values, and
// SetValues leaves it alone.
int TviewerSimulationTab::restartIndex() const {
    return radioRestartSim_->checkedId();
}

void TviewerSimulationTab::SetResultOverview(QWidget* overview) {
    delete resultOverview_;
    resultOverview_ = overview;
    // In the place of the stretch that keeps the settings at the top while there is none.
    if (QLayoutItem* stretch = layout_->takeAt(layout_->count() - 1))
        delete stretch;
    // The factor 1 gives the overview the spare height, as the settings group was added with
    // factor 0.
    if (overview)
        layout_->addWidget(overview, 1);
    else
        layout_->addStretch();
}

void TviewerSimulationTab::SetRunEnabled(bool enabled) {
    buttonRunSim_->setEnabled(enabled);
}

void TviewerSimulationTab::UpdateSetupOptAvailability(bool available) {
    checkSimSetupOpt_->setEnabled(available);
    // Disabling alone would leave a checked box checked, and it would still be read as set.
    // Unchecking it emits toggled, which stores the values anew. The box stays unchecked when the
    // option becomes available again.
    if (!available)
        checkSimSetupOpt_->setChecked(false);
}

// Hiding changes no setting: the hidden controls keep their contents and are still read into the
// values. Page indices are looked up on each call, so they do not depend on the order of the tabs.
void TviewerSimulationTab::ApplySimpleSimView(bool simple) {
    pageSimOptions_->setTabVisible(pageSimOptions_->indexOf(tabSimPrioOptions_), !simple);
    pageSimOptions_->setTabVisible(pageSimOptions_->indexOf(tabSimModelOptions_), !simple);
    groupFrozenZone_->setVisible(!simple);
    groupDelayFV_->setVisible(!simple);
}

void TviewerSimulationTab::UpdateEnabling() {
    // Disabled controls keep their contents, so an entry is there again once its option is
    // switched back on.
    const TviewerSimTabEnabling enabling = SimTabEnabling(Values());
    labelFrozenHours_->setEnabled(enabling.frozenHours);
    spinFrozenHours_->setEnabled(enabling.frozenHours);
    checkSimCarryover_->setEnabled(enabling.carryover);
    // The list type is spelled out because labels, edits and buttons have no common type the
    // compiler could deduce from the braces.
    for (QWidget* control : std::initializer_list<QWidget*>{
             labelEarliestExeAdd_, editSimCalcEarliestExeAdd_, checkSimEarliestExePAUFonly_,
             radioSimCalcEarliestByLeadTime_, radioSimCalcEarliestByBackwardSched_})
        control->setEnabled(enabling.synchronisation);
    labelEarliestExeFactor_->setEnabled(enabling.synchronisationFactor);
    editSimCalcEarliestExeFactor_->setEnabled(enabling.synchronisationFactor);
}

// The configuration is consulted whenever the page comes up, so a change of the option takes
// effect without rebuilding the tab.
void TviewerSimulationTab::WarnAboutIgnoredSupplements() const {
    if (!config_.simPrioManualPrioAsDecimalPlaces)
        return;
    DialogService().MessageDlg(
        Tr("Die Funktion \"Ganzzahlige Prio aus Prio-Datum und Nachkommastellen aus manuellem "
           "Zuschlag ermitteln\" ist aktiviert. Die hier aufgeführten Zu- und Abschläge werden "
           "daher nicht beachtet."),
        TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}
