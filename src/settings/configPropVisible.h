#pragma once
// The dialog "Verwaltung der Eigenschaftslisten": whether property lists are coloured by the
// kind of property, the colour of each kind, whether the information window groups its rows,
// and which properties of each catalogue are offered at all. A checked entry is offered; an
// unchecked one is hidden.

#include <QDialog>

class QCheckBox;
class QTabWidget;
class TviewerConfigProperties;
class TviewerColorBox;
class TviewerTwoColumnCheckList;

class Tviewer_configPropVisible : public QDialog {
public:
    explicit Tviewer_configPropVisible(QWidget* parent = nullptr);
    ~Tviewer_configPropVisible() override;

    void Fill(const TviewerConfigProperties& properties);
    // Takes the flags and colours, and rebuilds each hidden set from the unchecked entries.
    void CopyBack(TviewerConfigProperties& properties) const;

private:
    QWidget* BuildGeneralPage();
    TviewerTwoColumnCheckList* AddListPage(const char* caption, const QString& name);

    QTabWidget* PageControl;
    QCheckBox* CheckUsePropColorsCombo = nullptr;
    QCheckBox* CheckUsePropColorsAllInfo = nullptr;
    QCheckBox* CheckUseGroupsAllInfos = nullptr;
    TviewerColorBox* ColorOperations;
    TviewerColorBox* ColorOrders;
    TviewerColorBox* ColorRes;
    TviewerTwoColumnCheckList* ChecklistOperations;
    TviewerTwoColumnCheckList* ChecklistOrders;
    TviewerTwoColumnCheckList* ChecklistRes;
    TviewerTwoColumnCheckList* ChecklistFilter;
};

// Runs the dialog; on "OK" the settings take its values and are saved to their `myFilename`, and a
// file that cannot be written is reported. "Abbrechen" changes nothing. True after "OK".
bool EditConfigProperties(TviewerConfigProperties& properties, QWidget* parent);
