#pragma once
// The export scheme's window (`Tviewer_ExportScheme`): the scheme's file, head line, order,
// filter switches and program as fields, its columns on the column panel and its filter rules
// on the filter panel, each as a list of property lines. OK takes everything over into the
// scheme; Cancel leaves it as it was.

#include "ui/filter/filterForm.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TviewerConfigProperties;
class TviewerExportScheme;
class TFilterFormLineList;
class TviewerPropertyModels;
class Tviewer_konfig_Export;

class Tviewer_ExportScheme final : public QDialog {
public:
    // The selection lists follow `properties` (a line made for a hidden property unhides it in
    // memory); `today` is the date of a new date rule.
    Tviewer_ExportScheme(TviewerExportScheme& scheme, TviewerConfigProperties& properties,
                         TDateTime today, QWidget* parent = nullptr);
    ~Tviewer_ExportScheme() override;

    // Takes the fields and lines over into the scheme.
    void TakeOver();
    void accept() override;

    int lineSpacing() const { return lineSpacing_; }
    Tviewer_konfig_Export& ExportCols() const { return *exportCols_; }
    TFilterFormLineList& FilterLines() const { return *filterLines_; }

    QLineEdit* fileName = nullptr;
    QLineEdit* fileExtension = nullptr;
    QLineEdit* columnSeparator = nullptr;
    QLineEdit* fileHeadline = nullptr;
    QCheckBox* useSeqNo = nullptr;
    QComboBox* sortExport = nullptr;
    QCheckBox* useFilter = nullptr;
    QCheckBox* filterAddActiveResGrp = nullptr;
    QComboBox* ruleLink = nullptr;
    QCheckBox* runProgram = nullptr;
    QLineEdit* programCall = nullptr;
    QLineEdit* programParam = nullptr;
    QWidget* PanelExportCols = nullptr;
    QWidget* PanelFilter = nullptr;

private:
    QWidget* NewFieldsPart();
    QWidget* NewColumnPart();
    QWidget* NewFilterPart(TDateTime today);
    void FillFields();
    void ChooseProgram();
    bool UntouchedPlaceholder() const;

    TviewerExportScheme& scheme_;
    int lineSpacing_;
    bool noColumnsFilled_ = false;
    TFilterForm filterForm_; // the filter's options and property choices as filled
    std::unique_ptr<TviewerPropertyModels> models_;
    std::unique_ptr<Tviewer_konfig_Export> exportCols_;
    std::unique_ptr<TFilterFormLineList> filterLines_;
};

// Binds the window as the editor of every scheme (`TviewerExportScheme.Edit`).
void BindExportSchemeWindow(QWidget* parent, TviewerConfigProperties& properties);
