#pragma once
// "Kapazität umverteilen": the resources that may give capacity to a resource on a day, each
// with the change the planner sets in the field below the list. The caller adds the rows with
// their data, shows the window and reads every row's Diff afterwards; it owns the row data.

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QTreeWidget;
struct TviewerDrawingSettings;
class TviewerDataRedistributeValue;

class Tviewer_redistributeValue : public QDialog {
public:
    // settings: the decimals of the changes shown (not owned).
    explicit Tviewer_redistributeValue(const TviewerDrawingSettings& settings,
                                       QWidget* parent = nullptr);

    // Empties the list and the field.
    void Clear();
    // A row for a source resource with its capacity text.
    void AddRow(TviewerDataRedistributeValue& row, const QString& capacity);
    // The row at index becomes the one the field edits (-1: none).
    void SelectRow(int index);
    // Takes the field's text into the selected row; false (with the message shown) when it is
    // no number. Leaving the field and OK do this.
    bool ApplyField();
    // "OK": closes once the field's text is taken.
    void OKClick();

    QLabel* LabelDate = nullptr;
    QLabel* LabelRessourceName = nullptr;
    QLabel* LabelCapacity = nullptr;
    QTreeWidget* ListResources = nullptr;
    QLabel* LabelResName = nullptr;
    QLineEdit* EditDiff = nullptr;
    QLabel* LabelUnit = nullptr;
    TviewerDataRedistributeValue* currRedir = nullptr;

private:
    void ShowChange(int index);

    const TviewerDrawingSettings& settings_;
    QList<TviewerDataRedistributeValue*> rows_;
};
