#pragma once
// The editor of one EDP query definition ("EDP-Abfrage bearbeiten"): the query's values and
// its output lines. The window edits copies of the lines, so Cancel leaves the definition as it
// was; every change of the line controls goes at once into the selected line and its row.
// Rows that are not output are filled silver; constants are written green, expressions blue.

#include "foundation/erp/configAbas.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class Tviewer_EditEDPQuery final : public QDialog {
public:
    explicit Tviewer_EditEDPQuery(QWidget* parent = nullptr);

    // The definition's values into the controls, copies of its lines into the list.
    void Load(const TviewerConfigEDPQuery& query);
    // The controls' values and the edited lines into the definition, with a new ConfigDate.
    void Store(TviewerConfigEDPQuery& query) const;

    // "Hinzufügen": a new output field line, selected.
    void Add();
    // "Entfernen": the selected line; the row at its place, or the last row, is selected next.
    void Remove();

    QCheckBox* CheckEnabled = nullptr;
    QLineEdit* EditDatabase = nullptr;
    QLineEdit* EditGroup = nullptr;
    QLineEdit* EditKey = nullptr;
    QLineEdit* EditCondition = nullptr;
    QCheckBox* CheckTable = nullptr;
    QCheckBox* CheckDiff = nullptr;
    QTreeWidget* ListView = nullptr;
    QComboBox* ComboType = nullptr;
    QLabel* LabelContent = nullptr;
    QLineEdit* EditContent = nullptr;
    QLineEdit* EditHeadline = nullptr;
    QCheckBox* CheckOutput = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonRemove = nullptr;

private:
    QWidget* BuildQueryPanel();
    QWidget* BuildLinePanel();
    int SelectedRow() const;
    void Select(int row);
    // The selected line into the line controls, without writing back.
    void ShowSelected();
    // The line controls into the selected line and its row.
    void TakeLineControls();
    void ShowRow(int row);

    std::vector<TviewerConfigEDPLine> editingLines;
    bool loading_ = false;
};

// Runs the editor on the definition, captioned "EDP-Abfrage bearbeiten: <caption of the kind>". OK
// stores the values and lines, renews ConfigDate and gives true; Cancel changes nothing and gives
// false.
bool EditEDPQuery(TviewerConfigEDPQuery& query, QWidget* parent = nullptr);
