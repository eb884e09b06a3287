#pragma once
// The filter window: edits one filter (the current filter or a template) as a list of rule
// lines under the options of the filter. What it shows and takes back is a TFilterForm
// (filterForm.h); the window only shows those values and hands them back.

#include "ui/filter/filterForm.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// One rule line: the property combo, the mode, the kind's input, "wähle Nicht-zutreffendes",
// and the buttons that insert a line below ("+") and delete the line ("-").
class TFilterFormLine {
public:
    TFilterFormLine(QWidget& panel, const std::vector<TFilterPropertyChoice>& choices);
    ~TFilterFormLine();
    TFilterFormLine(const TFilterFormLine&) = delete;
    TFilterFormLine& operator=(const TFilterFormLine&) = delete;

    void SetValues(const TFilterFormLineValues& values);
    TFilterFormLineValues Values() const;
    // Places the line's controls in row `index`.
    void MoveToRow(int index, int lineSpacing);
    // Shows the controls of the new kind at the line's place (the mode combo refilled unless
    // both kinds share its modes); the others are hidden.
    void ChangeType(TviewerFilterLinetype oldType, TviewerFilterLinetype newType);
    void Hide();

    TviewerFilterLinetype lineType = TviewerFilterLinetype::vflText;
    QComboBox* ComboProperty = nullptr;
    QComboBox* ComboMode = nullptr;
    QLineEdit* EditFilter = nullptr;
    QCheckBox* CheckCaseSensitive = nullptr;
    QDateEdit* DateFilter = nullptr;
    QSpinBox* SpinFilter = nullptr;
    QCheckBox* CheckNotSet = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonDelete = nullptr;

private:
    // Fills the property combo from the choices.
    void AddElemsToCombo();
    std::vector<QWidget*> Controls() const;

    const std::vector<TFilterPropertyChoice>& choices_;
};

// The lines of the window in their order.
class TFilterFormLineList {
public:
    TFilterFormLineList(QWidget& panel, const std::vector<TFilterPropertyChoice>& choices,
                        int lineSpacing);
    ~TFilterFormLineList();

    int Count() const { return int(lines_.size()); }
    TFilterFormLine& Line(int index) const { return *lines_.at(std::size_t(index)); }
    // Inserts a line after line `index` (-1: at the top) with the values given.
    void AddLine(int index, const TFilterFormLineValues& values);
    void DeleteLine(int index);
    // After a change of the line's property: its input follows the property's kind; the
    // "+" and "-" buttons are enabled as the number of lines allows.
    void EvaluePropChangeForLine(int index);
    // Called after lines were added or deleted.
    std::function<void()> onCountChanged;

private:
    void Relayout();
    int IndexOf(const TFilterFormLine* line) const;

    QWidget& panel_;
    const std::vector<TFilterPropertyChoice>& choices_;
    int lineSpacing_;
    std::vector<std::unique_ptr<TFilterFormLine>> lines_;
    std::vector<std::unique_ptr<TFilterFormLine>> deleted_; // hidden, freed with the list
};

class Tviewer_Filter : public QDialog {
public:
    explicit Tviewer_Filter(QWidget* parent = nullptr);
    ~Tviewer_Filter() override;

    // Shows the form's options and lines (the window grows by one line spacing per line).
    void Load(const TFilterForm& form);
    // The options and lines as they stand.
    TFilterForm Read() const;
    // How the window was closed.
    TFilterWindowResult Result() const;

    int lineSpacing() const { return lineSpacing_; }
    TFilterFormLineList& FilterLines() const { return *lines_; }
    QRadioButton* RadioAGOnlyMatches = nullptr; // operations: "nur Übereinstimmungen anzeigen"
    QRadioButton* RadioAGMarkMatches = nullptr; // operations: "Übereinstimmungen nur markieren"
    QRadioButton* RadioResOrderOnlyMatches = nullptr;
    QRadioButton* RadioResOrderMarkMatches = nullptr;
    QCheckBox* CheckHideResOrder = nullptr;
    QRadioButton* RadioMatchAny = nullptr; // RadioMatchAll, first item
    QRadioButton* RadioMatchAll = nullptr; // second item
    QCheckBox* CheckTemplateEditBeforeExecute = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonClear = nullptr;

private:
    void FitHeight();

    int lineSpacing_ = 0;
    QWidget* rulePanel_ = nullptr;
    TFilterForm form_;
    std::unique_ptr<TFilterFormLineList> lines_;
    bool okPressed = false;
    bool clearPressed = false;
};

// `TviewerFilter.Edit` through the window: shows the filter (and for a template its
// "edit before execute" flag) and takes the outcome over; true on "OK" and on "Filter
// ausschalten". Bound as the view filter's editor by BindFilterWindow.
bool EditFilterInWindow(TviewerFilter& filter, bool isTemplate);
void BindFilterWindow();
