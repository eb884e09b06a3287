#pragma once
// Editors of the columns of export files and of the information areas: per line the property,
// for times and durations the display mode, and where the editor asks for them a headline and a
// width. No limit of lines.

#include "foundation/properties/columnSpec.h"
#include "widgets/propertyLines/lineControls.h"
#include "widgets/propertyLines/modeLine.h"

class QComboBox;
class QLineEdit;
class TviewerWidthSpin;

class Tviewer_konfig_ExportLine : public TviewerModePropertyLine {
public:
    void CreateElems(int YPos, QWidget* setOwner, const TviewerComboProp& prop,
                     TviewerPropertyLineList& ownerList) override;
    void CreateSpecificElements() override;

    // Mode, headline and width of the column, as far as the line shows them.
    void ShowColumn(const TviewerExportColGeneric& column);
    // A new column of the selected property: an information area's class with
    // createExportEmbedInfo, else an export file's; modes, headline and width as the line shows
    // them, the rest as the column the line was made for while it shows the same property, else
    // the class defaults. nullptr when nothing is selected.
    std::unique_ptr<TviewerExportColFile> CreateExportCol() const;

    QLineEdit* editHeadline = nullptr;
    bool useHeadline = false;
    TviewerWidthSpin* SpinWidth = nullptr;
    bool useWidth = false;
    bool createExportEmbedInfo = false;

protected:
    int PropertyComboWidth() const override { return useHeadline ? 160 : 250; }

private:
    TviewerKeptColumn kept_;
};

// Offers operation, order and resource properties.
class Tviewer_konfig_ExportLineAG : public Tviewer_konfig_ExportLine {
public:
    void AddElemsToCombo() override;
};

// Offers order properties.
class Tviewer_konfig_ExportLineOrder : public Tviewer_konfig_ExportLine {
public:
    void AddElemsToCombo() override;
};

class Tviewer_konfig_Export : public TviewerPropertyLineListOf<TviewerExportColGeneric> {
public:
    using TviewerPropertyLineListOf::TviewerPropertyLineListOf;

    void AddLine(int index, const TviewerExportColGeneric* setContent) override;
    void EvaluePropChangeForLine(int index) override;
    // The columns of the lines in line order; with `embedInfo` of an information area.
    std::vector<std::unique_ptr<TviewerExportColFile>> CreateExportCols(bool embedInfo) const;
    // The line type of a user-defined property, by its type in the loaded data: a time line for a
    // timestamp, a duration line for a duration, a generic line otherwise.
    static TviewerExportLineType GetLineTypeByAdditionalPropType(TviewerPropType aPropType,
                                                                 int aIndex);

    // Set before the first line: each line gets a headline box, a width box.
    bool useHeadline = false;
    bool useWidth = false;

protected:
    virtual std::unique_ptr<Tviewer_konfig_ExportLine> NewLine() const = 0;
    // The catalogue a new line is created in for a column of `kind`.
    virtual TviewerPropType LineKind(TviewerPropType kind) const = 0;

private:
    Tviewer_konfig_ExportLine& ExportLine(int index) const {
        return static_cast<Tviewer_konfig_ExportLine&>(Line(index));
    }
};

// Columns of operation, order and resource properties.
class Tviewer_konfig_ExportAG : public Tviewer_konfig_Export {
public:
    using Tviewer_konfig_Export::Tviewer_konfig_Export;

protected:
    std::unique_ptr<Tviewer_konfig_ExportLine> NewLine() const override;
    TviewerPropType LineKind(TviewerPropType kind) const override { return kind; }
};

// Columns of order properties.
class Tviewer_konfig_ExportOrder : public Tviewer_konfig_Export {
public:
    using Tviewer_konfig_Export::Tviewer_konfig_Export;

protected:
    std::unique_ptr<Tviewer_konfig_ExportLine> NewLine() const override;
    TviewerPropType LineKind(TviewerPropType) const override { return TviewerPropType::ptOrder; }
};
