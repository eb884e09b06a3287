#pragma once
// The editor of the external-program menu on the page "Externe Programme": the entries in a
// list, the fields of the selected entry below it, and "Hinzufügen", "Entfernen" and
// "Variablen..." (which appends a variable chosen in "Liste möglicher Variablen" to the
// parameters). It edits its own rows; "OK" stores them like any other control.

#include "foundation/settings/externalProgram.h"
#include "settings/settingControls.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TviewerExternalProgramListControl : public TviewerSettingControl {
public:
    explicit TviewerExternalProgramListControl(QWidget* parent);

    QWidget* Widget() const override { return box_; }
    bool ShowsCaption() const override { return true; }
    QVariant Value() const override;
    void Show(const QVariant& value, const QStringList& items) override;

private:
    int SelectedRow() const;
    // The selected entry into the fields; the fields are enabled only with a selection.
    void ShowSelected();
    // The fields into the selected entry and its row.
    void TakeFields();
    void ShowRow(int row);
    void Add();
    void Remove();
    void AddVariable();

    QWidget* box_;
    QTreeWidget* ListExternalPrograms;
    QLineEdit* EditExternalProgramHeadline;
    QComboBox* ComboExternalProgramsType;
    QLineEdit* EditExternalProgramPath;
    QLineEdit* EditExternalProgramParameter;
    QPushButton* ButtonExternalProgramsVariables;
    std::vector<TviewerConfigExternalProgram> entries_;
    // Off while the fields show an entry, so that showing it does not write it back.
    bool allowChangeExternalProgramList = true;
};
