#pragma once
// The window "Alternative Formkombinationen und Maschinen": the machines and form combinations
// permitted for the operation's item, chosen in either direction, with the resources of the
// chosen form combination. It shows what TviewerFormcombinationChooser decides and is made
// for one use.

#include "session/resourceChange/formcombinationChooser.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QRadioButton;
class QTreeWidget;

class Tviewer_FormcombinationAlternatives final : public QDialog {
public:
    Tviewer_FormcombinationAlternatives(TviewerData& data, const TConfigValues& settings,
                                        TviewerDataAG* showAG, QWidget* parent = nullptr);

    // Shows the window modally: the chosen pair on OK, none on "Abbrechen".
    std::optional<TviewerFormcombinationChoice> Choose();
    // "OK": closes only with a machine and a form combination chosen.
    void OKClick();

    const TviewerFormcombinationChooser& chooser() const { return chooser_; }
    void ClickMachine(int row);
    void ClickFormcombination(int row);
    void SetDirection(TviewerFormcombiDirection direction);

    QLabel* LabelItemInfo;
    QRadioButton* RadioMachineFormcombi;
    QRadioButton* RadioFormcombiMachine;
    QGroupBox* GroupMachines;
    QTreeWidget* ListMachines;
    QLabel* ImageArrowUp;
    QLabel* ImageArrowDown;
    QTreeWidget* ListFormcombinations;
    QTreeWidget* ListFormcombiResources;

protected:
    // The machine group takes 23 % of the window's height.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The lists as the chooser has them.
    void ShowLists();

    TviewerFormcombinationChooser chooser_;
};
