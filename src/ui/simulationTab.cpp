/*
 * Builds the page of simulation settings from Qt widgets and lets the widgets themselves hold the
 * state. The constructor fills them once from the configuration and the current time; after that
 * Values assembles a new set of values from them on request, and SetValues fills them from such a
 * set. UpdateEnabling passes the current values through SimTabEnabling and applies the result,
 * both after SetValues and on the toggles that are connected to it. A setting has to appear in
 * Values and in SetValues alike, since the two are written out field by field.
 */
#include "ui/simulationTab.h"

#include "foundation/clock.h"
#include "foundation/config.h"
#include "foundation/dialogService.h"
#include "foundation/translate.h"
#include "ui/resultWidgets.h"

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
// 86,400,000 milliseconds, which fits into a 32-bit int. Being an integer, it needs a cast
// wherever a fraction of a day is wanted.
constexpr int MSecsPerDay = 24 * 60 * 60 * 1000;

// The literals carry umlauts in UTF-8 and are decoded accordingly, since Translate receives the
// German caption itself.
QString Tr(const char* text) {
    return Translate(QString::fromUtf8(text));
}

QCheckBox* NewCheck(const char* caption) {
    return new QCheckBox(Tr(caption));
}

// A spin box without bounds, as the settings it edits have none.
QSpinBox* NewUnboundSpin() {
    auto* spin = new QSpinBox;
    // The default range of a QSpinBox is 0 to 99, and values outside are clamped: a setting of 120
    // would be shown as 99 and returned as 99 by Values. Negative settings would turn into 0.
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return spin;
}

// A number edit with its label in a form row.
QLineEdit* AddNumberRow(QFormLayout& form, const char* caption, QLabel** label = nullptr) {
    auto* edit = new QLineEdit;
    auto* rowLabel = new QLabel(Tr(caption));
    form.addRow(rowLabel, edit);
    // Only rows whose label is enabled and disabled with the edit ask for it; the others pass
    // nothing.
    if (label)
        *label = rowLabel;
    return edit;
}

// The time edit works on the time of day alone, so that no time zone of 1899 can move it.
QTime TimeOfDay(TDateTime time) {
    // A time part of 0.25 gives 0.25 * 86,400,000 = 21,600,000 ms, which is 06:00. Rounding
    // absorbs the small error of fractions that a double cannot hold exactly.
    const long msecs = std::lround(TimeOf(time) * MSecsPerDay);
    // A time part of 0.99999999999 rounds to 86,400,000, one past the last valid millisecond, and
    // would give an invalid QTime. The cap makes it 86,399,999, or 23:59:59.999. The type of min
    // is named because long and int are compared.
    return QTime::fromMSecsSinceStartOfDay(int(std::min<long>(msecs, MSecsPerDay - 1)));
}

TDateTime TimeFromTimeOfDay(QTime time) {
    // The cast forces a floating-point division: 06:00 gives 21,600,000 / 86,400,000 = 0.25, while
    // integers would give 0 for every time of day.
    return time.msecsSinceStartOfDay() / double(MSecsPerDay);
}
} // namespace

// Works on the values alone, without any widget. If calcEarliestExe is off, both synchronisation
// flags are false whatever the mode; if it is on with vsmBackwardSchedule, only the factor stays
// disabled.
TviewerSimTabEnabling SimTabEnabling(const TviewerSimTabValues& values) {
    TviewerSimTabEnabling enabling;
    enabling.frozenHours = values.useFrozenZone;
    // Carrying over is offered only while the volume is not distributed; its check mark is not
    // changed by this.
    enabling.carryover = !values.distributeVolume;
    enabling.synchronisation = values.calcEarliestExe;
    enabling.synchronisationFactor =
        values.calcEarliestExe && values.calcEarliestMode == TviewerSimSyncMode::vsmLeadTime;
    return enabling;
}

// Keeps a reference to the configuration, which therefore has to outlive the tab. The controls
// must exist before SetValues and ApplySimpleSimView touch them.
TviewerSimulationTab::TviewerSimulationTab(const TConfig& config, QWidget* parent)
    : QWidget(parent), config_(config) {
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(CreateOptionsGroup());
    layout_->addStretch();
    // The settings are taken from the configuration only here; later changes to it do not reach
    // the controls unless SetValues is called. No toggle is connected yet, so the enabling comes
    // from the call at the end of SetValues.
    SetValues(SimTabValuesFromConfig(config, Now()));
    ApplySimpleSimView(config.UseSimpleSimView);

    for (QCheckBox* check : {checkSimUseFrozenZone_, checkSimDistributeVolume_,
                             checkSimCalcEarliestExe_, checkSimEarliestExePAUFonly_})
        connect(check, &QCheckBox::toggled, this, &TviewerSimulationTab::UpdateEnabling);
    // Listening to one radio button of the pair suffices, as choosing the other one unchecks it
    // and toggled reports that as well.
    connect(radioSimCalcEarliestByLeadTime_, &QRadioButton::toggled, this,
            &TviewerSimulationTab::UpdateEnabling);
    // Connected only after the pages exist and the simple view is applied, so building the tab
    // cannot bring up the warning. The comparison by page pointer does not depend on the tab
    // order.
    connect(pageSimOptions_, &QTabWidget::currentChanged, this, [this](int index) {
        if (pageSimOptions_->widget(index) == tabSimPrioOptions_)
            WarnAboutIgnoredSupplements();
    });
    connect(buttonRunSim_, &QPushButton::clicked, this, &TviewerSimulationTab::runRequested);
}

// Layouts and the tab widget become the owners of the widgets created here without a parent. The
// button group is no widget, so it gets the tab as its parent.
QWidget* TviewerSimulationTab::CreateOptionsGroup() {
    auto* group = new QGroupBox(Tr("Optionen"));
    auto* layout = new QVBoxLayout(group);
    buttonRunSim_ = new QPushButton(Tr("Simulation starten"));
    buttonRunSim_->setObjectName(QStringLiteral("ButtonRunSim"));

    auto* restart = new QGroupBox(Tr("Zeiten bei weiterer Simulation..."));
    auto* restartLayout = new QVBoxLayout(restart);
    radioRestartSim_ = new QButtonGroup(this);
    // Explicit ids 0 and 1 make checkedId usable as an index; QButtonGroup would otherwise hand
    // out negative ids.
    int index = 0;
    for (const char* item : {"...nicht zurücksetzen", "...Vergleichszeiten zurücksetzen"}) {
        auto* radio = new QRadioButton(Tr(item));
        radioRestartSim_->addButton(radio, index++);
        restartLayout->addWidget(radio);
    }
    // With one item checked in an exclusive group there is always a selection, so restartIndex
    // returns 0 or 1 and not -1.
    radioRestartSim_->button(0)->setChecked(true);

    pageSimOptions_ = new QTabWidget;
    pageSimOptions_->addTab(CreateStartPage(), Tr("Starteinstellungen"));
    // The page pointer is kept for two later uses: finding the tab to hide in ApplySimpleSimView
    // and recognising the page when it is opened.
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

// Both radio buttons become children of the page, even the one in the nested row, and siblings
// exclude each other automatically. Putting one of them into a group box of its own would end
// that.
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
    checkSimUseFrozenZone_ = NewCheck("\"Frozen Zone\" verwenden");
    labelFrozenHours_ = new QLabel(Tr("Dauer der \"Frozen Zone\" in Stunden:"));
    spinFrozenHours_ = NewUnboundSpin();
    frozen->addRow(checkSimUseFrozenZone_);
    frozen->addRow(labelFrozenHours_, spinFrozenHours_);
    layout->addWidget(groupFrozenZone_);

    groupDelayFV_ = new QGroupBox(Tr("Startverzögerung für PAUF / FV "));
    auto* delay = new QFormLayout(groupDelayFV_);
    spinDelayFV_ = NewUnboundSpin();
    delay->addRow(Tr("Früheste Freigabe in Tagen nach Simulationsstart:"), spinDelayFV_);
    layout->addWidget(groupDelayFV_);
    layout->addStretch();
    return page;
}

// Enabling does not depend on this page, so its members serve only to read and fill the controls.
// The edits carry no validator and accept any text.
QWidget* TviewerSimulationTab::CreatePrioPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    auto* manual = new QGroupBox(Tr("manuelle Zuschläge beachten"));
    auto* manualLayout = new QHBoxLayout(manual);
    checkPrioOrder_ = NewCheck("Auftragszuschlag");
    checkPrioCustomer_ = NewCheck("Kundenzuschlag");
    checkPrioArticle_ = NewCheck("Artikelzuschlag");
    for (QCheckBox* check : {checkPrioOrder_, checkPrioCustomer_, checkPrioArticle_})
        manualLayout->addWidget(check);
    form->addRow(manual);
    editSimComplexSupplement_ = AddNumberRow(*form, "Komplexitätszuschlag pro AG:");
    checkSubWorkload_ = NewCheck("Arbeitsinhalt als AG-Zuschlag");
    form->addRow(checkSubWorkload_);
    editSimStartetPrio_ = AddNumberRow(*form, "Zuschlag bei angefangenen Aufträgen:");
    editSimPAUFprio_ = AddNumberRow(*form, "Abschlag für PAUF / FV:");
    editSimPrioUnconfirmed_ = AddNumberRow(*form, "Abschlag für unbestätigte Aufträge:");
    editSimPrioCallOrder_ = AddNumberRow(*form, "Abschlag für Abruf-Kundenaufträge:");
    editSimPrioStockOrder_ = AddNumberRow(*form, "Abschlag für Auftrag ohne Kd.-Auftrag:");
    return page;
}

// The two synchronisation radio buttons share the group box as their parent and so exclude each
// other, independently of the pair on the start page.
QWidget* TviewerSimulationTab::CreateModelPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* volume = new QGroupBox(Tr("Volumenbasierte Planung"));
    auto* volumeLayout = new QVBoxLayout(volume);
    checkSimDistributeVolume_ = NewCheck("AG-Volumen auf gesamte AG-Dauer verteilen");
    checkSimCarryover_ = NewCheck("Überschuss am nächsten Tag erneut belegen");
    volumeLayout->addWidget(checkSimDistributeVolume_);
    volumeLayout->addWidget(checkSimCarryover_);
    layout->addWidget(volume);

    auto* earliest =
        new QGroupBox(Tr("Früheste Startzeit eines Auftrags aus Arbeitsvolumen bestimmen"));
    auto* form = new QFormLayout(earliest);
    checkSimCalcEarliestExe_ = NewCheck("Auftragssynchronisation aktivieren");
    form->addRow(checkSimCalcEarliestExe_);
    // The labels of this row and the next are kept as well, so that they are greyed out along with
    // their edits.
    editSimCalcEarliestExeFactor_ =
        AddNumberRow(*form, "Faktor für Durchlaufzeit:", &labelEarliestExeFactor_);
    editSimCalcEarliestExeAdd_ =
        AddNumberRow(*form, "Pauschaler Zeitzuschlag (Tage):", &labelEarliestExeAdd_);
    checkSimEarliestExePAUFonly_ = NewCheck("nur für PAUF / FV");
    form->addRow(checkSimEarliestExePAUFonly_);
    radioSimCalcEarliestByLeadTime_ =
        new QRadioButton(Tr("Einfache Synchronisation durch Durchlaufzeit der Aufträge"));
    radioSimCalcEarliestByBackwardSched_ =
        new QRadioButton(Tr("Rückwärtsterminierung als Grundlage für Synchronisation"));
    form->addRow(radioSimCalcEarliestByLeadTime_);
    form->addRow(radioSimCalcEarliestByBackwardSched_);
    layout->addWidget(earliest);

    checkSimStartSupply_ = NewCheck("AG startet erst, wenn letzte Bestellung eingetroffen ist");
    checkSimSetupOpt_ = NewCheck("Paketbildung / Rüstoptimierung");
    layout->addWidget(checkSimStartSupply_);
    layout->addWidget(checkSimSetupOpt_);
    layout->addStretch();
    return page;
}

// Every call reads the controls anew, so the result is a snapshot that later input does not
// change. Disabled and hidden controls are read like the others: a checked carryover box is
// returned as true even while it is greyed out.
TviewerSimTabValues TviewerSimulationTab::Values() const {
    TviewerSimTabValues values;
    values.startNow = radioSimNow_->isChecked();
    // Date and time of day are kept in two fields, and both are filled even if startNow is set.
    values.startDate = DateTimeFromQDate(dateSimStart_->date());
    values.startTime = TimeFromTimeOfDay(timeSimStart_->time());
    values.useFrozenZone = checkSimUseFrozenZone_->isChecked();
    values.frozenHours = spinFrozenHours_->value();
    values.delayFV = spinDelayFV_->value();
    values.manualPrioOrder = checkPrioOrder_->isChecked();
    values.manualPrioCustomer = checkPrioCustomer_->isChecked();
    values.manualPrioArticle = checkPrioArticle_->isChecked();
    // The number edits are passed on as text; an empty or half-typed entry is returned as it
    // stands, without parsing.
    values.complexSupplement = editSimComplexSupplement_->text();
    values.subWorkLoad = checkSubWorkload_->isChecked();
    values.startedPrio = editSimStartetPrio_->text();
    values.PAUFprio = editSimPAUFprio_->text();
    values.prioUnconfirmed = editSimPrioUnconfirmed_->text();
    values.prioCallOrder = editSimPrioCallOrder_->text();
    values.prioStockOrder = editSimPrioStockOrder_->text();
    values.distributeVolume = checkSimDistributeVolume_->isChecked();
    values.carryover = checkSimCarryover_->isChecked();
    values.calcEarliestExe = checkSimCalcEarliestExe_->isChecked();
    values.calcEarliestExeFactor = editSimCalcEarliestExeFactor_->text();
    values.calcEarliestExeAdd = editSimCalcEarliestExeAdd_->text();
    values.earliestExePAUFonly = checkSimEarliestExePAUFonly_->isChecked();
    // A single button decides, so anything other than the lead time counts as backward scheduling.
    values.calcEarliestMode = radioSimCalcEarliestByLeadTime_->isChecked()
                                  ? TviewerSimSyncMode::vsmLeadTime
                                  : TviewerSimSyncMode::vsmBackwardSchedule;
    values.startSupply = checkSimStartSupply_->isChecked();
    values.setupOpt = checkSimSetupOpt_->isChecked();
    return values;
}

// For the radio pairs the chosen button is checked rather than the other one unchecked, because Qt
// refuses to uncheck the selected button of an exclusive pair. Once the tab is connected, toggles
// run UpdateEnabling while the controls are still partly filled; the call at the end settles the
// state.
void TviewerSimulationTab::SetValues(const TviewerSimTabValues& values) {
    (values.startNow ? radioSimNow_ : radioSimStartDate_)->setChecked(true);
    dateSimStart_->setDate(QDateFromDateTime(values.startDate));
    timeSimStart_->setTime(TimeOfDay(values.startTime));
    checkSimUseFrozenZone_->setChecked(values.useFrozenZone);
    spinFrozenHours_->setValue(values.frozenHours);
    spinDelayFV_->setValue(values.delayFV);
    checkPrioOrder_->setChecked(values.manualPrioOrder);
    checkPrioCustomer_->setChecked(values.manualPrioCustomer);
    checkPrioArticle_->setChecked(values.manualPrioArticle);
    editSimComplexSupplement_->setText(values.complexSupplement);
    checkSubWorkload_->setChecked(values.subWorkLoad);
    editSimStartetPrio_->setText(values.startedPrio);
    editSimPAUFprio_->setText(values.PAUFprio);
    editSimPrioUnconfirmed_->setText(values.prioUnconfirmed);
    editSimPrioCallOrder_->setText(values.prioCallOrder);
    editSimPrioStockOrder_->setText(values.prioStockOrder);
    checkSimDistributeVolume_->setChecked(values.distributeVolume);
    checkSimCarryover_->setChecked(values.carryover);
    checkSimCalcEarliestExe_->setChecked(values.calcEarliestExe);
    editSimCalcEarliestExeFactor_->setText(values.calcEarliestExeFactor);
    editSimCalcEarliestExeAdd_->setText(values.calcEarliestExeAdd);
    checkSimEarliestExePAUFonly_->setChecked(values.earliestExePAUFonly);
    (values.calcEarliestMode == TviewerSimSyncMode::vsmLeadTime
         ? radioSimCalcEarliestByLeadTime_
         : radioSimCalcEarliestByBackwardSched_)
        ->setChecked(true);
    checkSimStartSupply_->setChecked(values.startSupply);
    checkSimSetupOpt_->setChecked(values.setupOpt);
    // Needed even though toggles trigger it: a box that already has its new state emits nothing,
    // and during construction nothing is connected yet.
    UpdateEnabling();
}

// The selected id equals the item's position, as the ids were assigned in the order of the list.
// The choice is not part of Values and is not touched by SetValues.
int TviewerSimulationTab::restartIndex() const {
    return radioRestartSim_->checkedId();
}

void TviewerSimulationTab::SetResultOverview(QWidget* overview) {
    delete resultOverview_;
    resultOverview_ = overview;
    // In the place of the stretch that keeps the settings at the top while there is none.
    if (QLayoutItem* stretch = layout_->takeAt(layout_->count() - 1))
        delete stretch;
    // Factor 1 lets the overview grow with the window, while the settings group with its factor 0
    // keeps its preferred height.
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
    // A disabled box can still be checked and would be returned as set by Values, so the mark has
    // to go too. It is not restored when the option becomes available again.
    if (!available)
        checkSimSetupOpt_->setChecked(false);
}

// Only the visibility changes. Hidden settings keep their contents and still appear in Values, so
// the simple view does not reset them.
void TviewerSimulationTab::ApplySimpleSimView(bool simple) {
    pageSimOptions_->setTabVisible(pageSimOptions_->indexOf(tabSimPrioOptions_), !simple);
    pageSimOptions_->setTabVisible(pageSimOptions_->indexOf(tabSimModelOptions_), !simple);
    // By now the groups belong to a page; showing a widget without a parent would open it as a
    // window of its own.
    groupFrozenZone_->setVisible(!simple);
    groupDelayFV_->setVisible(!simple);
}

// Changes only whether controls accept input, not what they contain, so it can run at any time
// once the controls are built and triggers no further toggles.
void TviewerSimulationTab::UpdateEnabling() {
    const TviewerSimTabEnabling enabling = SimTabEnabling(Values());
    labelFrozenHours_->setEnabled(enabling.frozenHours);
    spinFrozenHours_->setEnabled(enabling.frozenHours);
    checkSimCarryover_->setEnabled(enabling.carryover);
    // The element type has to be named, since pointers to labels, edits and buttons do not let the
    // compiler deduce one.
    for (QWidget* control : std::initializer_list<QWidget*>{
             labelEarliestExeAdd_, editSimCalcEarliestExeAdd_, checkSimEarliestExePAUFonly_,
             radioSimCalcEarliestByLeadTime_, radioSimCalcEarliestByBackwardSched_})
        control->setEnabled(enabling.synchronisation);
    // Stricter than the loop above: with synchronisation on and backward scheduling chosen, the
    // surcharge stays editable while the factor is disabled.
    labelEarliestExeFactor_->setEnabled(enabling.synchronisationFactor);
    editSimCalcEarliestExeFactor_->setEnabled(enabling.synchronisationFactor);
}

void TviewerSimulationTab::WarnAboutIgnoredSupplements() const {
    // Checked on each visit to the page, so the message follows the current state of the
    // configuration and returns every time the page is opened while the option is on.
    if (!config_.simPrioManualPrioAsDecimalPlaces)
        return;
    DialogService().MessageDlg(
        Tr("Die Funktion \"Ganzzahlige Prio aus Prio-Datum und Nachkommastellen aus manuellem "
           "Zuschlag ermitteln\" ist aktiviert. Die hier aufgeführten Zu- und Abschläge werden "
           "daher nicht beachtet."),
        TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}
