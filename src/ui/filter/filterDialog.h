#pragma once
// The filter window: edits one filter (the current filter or a template) as a list of rule
// lines under the options of the filter. What it shows and takes back is a TFilterForm
// (filterForm.h); the window only shows those values and hands them back. The rule lines are
// those of the export schemes' window (filterFormLine.h).

#include "ui/filter/filterForm.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;
class TviewerConfigProperties;
class TFilterFormLineList;
class TviewerPropertyModels;

class Tviewer_Filter : public QDialog {
public:
    // properties: which filter properties the lines offer (a line made for a hidden one unhides
    // it in memory).
    explicit Tviewer_Filter(TviewerConfigProperties& properties, QWidget* parent = nullptr);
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
    int lineSpacing_ = 0;
    QWidget* rulePanel_ = nullptr;
    TFilterForm form_;
    std::unique_ptr<TviewerPropertyModels> models_;
    std::unique_ptr<TFilterFormLineList> lines_;
    bool okPressed = false;
    bool clearPressed = false;
};

// `TviewerFilter.Edit` through the window: shows the filter (and for a template its
// "edit before execute" flag) and takes the outcome over; true on "OK" and on "Filter
// ausschalten". Bound as the view filter's editor by BindFilterWindow, which the window's lines
// offer the filter properties of `properties` in.
bool EditFilterInWindow(TviewerFilter& filter, bool isTemplate,
                        TviewerConfigProperties& properties);
void BindFilterWindow(TviewerConfigProperties& properties);
