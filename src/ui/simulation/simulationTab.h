#pragma once
// The "Simulation" tab: the group "Optionen" with the start button, the choice of what a
// further run does with the times, and the three pages of settings; below them the result
// overview. The tab only edits the next run's values, which the session owns: every change of
// a control is written into them at once. The window runs the simulation when the tab asks for
// it, and the tab never writes into the configuration.

#include "foundation/defaultedComparison.h"
#include "session/runs/simRunSettings.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QFormLayout;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QVBoxLayout;

// Which of the tab's controls may be changed for the settings it holds.
struct TviewerSimTabEnabling {
    bool frozenHours = false;           // `SpinFrozenHours` and its label
    bool carryover = false;             // `CheckSimCarryover`
    bool synchronisation = false;       // surcharge, "nur für PAUF / FV" and both radio buttons
    bool synchronisationFactor = false; // `EditSimCalcEarliestExeFactor` and its label

    bool operator==(const TviewerSimTabEnabling&) const VIEWER_DEFAULTED_COMPARISON;
};

TviewerSimTabEnabling SimTabEnabling(const TviewerSimTabValues& values);

class TviewerSimulationTab : public QWidget {
    Q_OBJECT

public:
    // The controls show and edit values, which must outlive the tab.
    TviewerSimulationTab(const TConfig& config, TviewerSimTabValues& values,
                         QWidget* parent = nullptr);

    // The values as the controls hold them.
    const TviewerSimTabValues& Values() const { return values_; }
    // The controls take the values, and the values what the controls hold of them.
    void SetValues(const TviewerSimTabValues& values);
    // The controls show the values again after they were changed beside the tab.
    void ShowValues() { SetValues(values_); }
    // The index of the selected item of `radioRestartSim_`: 0 "...nicht zurücksetzen", 1
    // "...Vergleichszeiten zurücksetzen".
    int restartIndex() const;

    // Places the result overview below the settings; the tab takes ownership.
    void SetResultOverview(QWidget* overview);
    QWidget* resultOverview() const { return resultOverview_; }

    // "Simulation starten" is refused while a run is under way.
    void SetRunEnabled(bool enabled);
    // `UpdateSetupOptAvailability`: without packages, setup properties or the item-number
    // rule, setup optimisation is disabled and unchecked.
    void UpdateSetupOptAvailability(bool available);
    // `ApplySimpleSimView`: the simple view hides the priority and model pages and the groups
    // of the frozen zone and the release delay.
    void ApplySimpleSimView(bool simple);

Q_SIGNALS:
    // "Simulation starten" was pressed.
    void runRequested();

private:
    // A control of an option of sim/simOptions.def, named and bound as the table names it.
    template <class Control> Control* NewOption(const char* name);
    QCheckBox* NewOptionCheck(const char* name, const char* caption);
    QSpinBox* NewOptionSpin(const char* name);
    // A number edit with its label in a form row.
    QLineEdit* AddOptionNumberRow(QFormLayout& form, const char* name, const char* caption,
                                  QLabel** label = nullptr);
    // The bound control of the option's name.
    template <class Control> Control& Option(const char* name) const;

    QWidget* CreateOptionsGroup();
    QWidget* CreateStartPage();
    QWidget* CreatePrioPage();
    QWidget* CreateModelPage();
    // What the controls hold.
    TviewerSimTabValues ControlValues() const;
    // Every change of a control is written into the values.
    void StoreOnEveryChange();
    void StoreControlValues();
    // The enable rules of the tab's handlers, applied to every control they govern.
    void UpdateEnabling();
    // When the priority page shows: the warning that the page's supplements are not used.
    void WarnAboutIgnoredSupplements() const;

    const TConfig& config_;
    TviewerSimTabValues& values_;
    // While the controls take values, their changes are not stored one by one.
    bool showingValues_ = false;
    QVBoxLayout* layout_ = nullptr;
    QWidget* resultOverview_ = nullptr;
    QPushButton* buttonRunSim_ = nullptr;
    QButtonGroup* radioRestartSim_ = nullptr;
    QTabWidget* pageSimOptions_ = nullptr;
    QWidget* tabSimPrioOptions_ = nullptr;
    QWidget* tabSimModelOptions_ = nullptr;
    QGroupBox* groupFrozenZone_ = nullptr;
    QGroupBox* groupDelayFV_ = nullptr;
    QRadioButton* radioSimNow_ = nullptr;
    QRadioButton* radioSimStartDate_ = nullptr;
    QDateEdit* dateSimStart_ = nullptr;
    QTimeEdit* timeSimStart_ = nullptr;
    QCheckBox* checkSimUseFrozenZone_ = nullptr;
    QLabel* labelFrozenHours_ = nullptr;
    QSpinBox* spinFrozenHours_ = nullptr;
    QCheckBox* checkSimDistributeVolume_ = nullptr;
    QCheckBox* checkSimCarryover_ = nullptr;
    QCheckBox* checkSimCalcEarliestExe_ = nullptr;
    QLabel* labelEarliestExeFactor_ = nullptr;
    QLineEdit* editSimCalcEarliestExeFactor_ = nullptr;
    QLabel* labelEarliestExeAdd_ = nullptr;
    QLineEdit* editSimCalcEarliestExeAdd_ = nullptr;
    QCheckBox* checkSimEarliestExePAUFonly_ = nullptr;
    QRadioButton* radioSimCalcEarliestByLeadTime_ = nullptr;
    QRadioButton* radioSimCalcEarliestByBackwardSched_ = nullptr;
    QCheckBox* checkSimSetupOpt_ = nullptr;
    // The controls of the options of sim/simOptions.def by their names.
    QHash<QString, QWidget*> optionControls_;
};
