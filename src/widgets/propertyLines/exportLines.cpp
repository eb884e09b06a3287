#include "widgets/propertyLines/exportLines.h"

#include "foundation/widgets/textFit.h"
#include "widgets/propertyLines/lineControls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int widthBoxWidth = 50;

TviewerExportLineType LineTypeOf(const TviewerComboProp& prop) {
    return ExportLineTypeOf(prop.propType, prop.propOrd, prop.propUserIdx);
}

} // namespace

void Tviewer_konfig_ExportLine::CreateElems(int YPos, QWidget* setOwner,
                                            const TviewerComboProp& prop,
                                            TviewerPropertyLineList& ownerList) {
    TviewerGenericPropertyLine::CreateElems(YPos, setOwner, prop, ownerList);
    ComboProperty->view()->setMinimumWidth(250);
    CreateSpecificElements();
    const int plusLeft = ButtonsLeft();
    if (useHeadline) {
        editHeadline = new QLineEdit(setOwner);
        const int right = plusLeft - 10 - (useWidth ? widthBoxWidth + 5 : 0);
        AddControl(editHeadline, 340, right - 340);
    }
    if (useWidth) {
        SpinWidth = new TviewerWidthSpin(0, 10000, setOwner);
        AddControl(SpinWidth, plusLeft - 5 - widthBoxWidth, widthBoxWidth);
    }
}

void Tviewer_konfig_ExportLine::CreateSpecificElements() {
    ComboMode = NewModeCombo(lineType, owner());
    if (ComboMode)
        AddFittedControl(ComboMode, useHeadline ? 180 : 270, useHeadline ? 140 : 210);
}

void Tviewer_konfig_ExportLine::ShowColumn(const TviewerExportColGeneric& column) {
    kept_.Keep(column);
    if (ComboMode)
        ComboMode->setCurrentIndex(ModeIndex(lineType, {column.timeMode, column.durationMode}));
    if (editHeadline) {
        editHeadline->setText(column.headLine);
        WidenControl(editHeadline, LineEditWidthForText(*editHeadline, column.headLine));
    }
    if (SpinWidth)
        SpinWidth->SetWidth(column.width);
}

std::unique_ptr<TviewerExportColFile> Tviewer_konfig_ExportLine::CreateExportCol() const {
    const std::optional<TviewerComboProp> prop = SelectedProp();
    if (!prop)
        return nullptr;
    std::unique_ptr<TviewerExportColFile> column = NewExportColumn(*prop, createExportEmbedInfo);
    if (!column)
        return nullptr;
    kept_.ApplyTo(*column, *prop);
    if (ComboMode)
        SetModeOf(lineType, ComboMode->currentIndex(), column->timeMode, column->durationMode);
    if (editHeadline)
        column->headLine = editHeadline->text();
    if (SpinWidth)
        column->width = SpinWidth->value();
    return column;
}

void Tviewer_konfig_ExportLineAG::AddElemsToCombo() {
    FillComboProperty(offerOperations);
}

void Tviewer_konfig_ExportLineOrder::AddElemsToCombo() {
    FillComboProperty(offerOrders);
}

void Tviewer_konfig_Export::AddLine(int index, const TviewerExportColGeneric* setContent) {
    MakeRoom(index);
    std::unique_ptr<Tviewer_konfig_ExportLine> line = NewLine();
    line->useHeadline = useHeadline;
    line->useWidth = useWidth;
    TviewerComboProp prop;
    if (setContent) {
        prop = ColumnProp(*setContent);
        prop.propType = LineKind(prop.propType);
        line->lineType = LineTypeOf(prop);
    }
    line->CreateElems(LineTop(index + 1), PanelParent, prop, *this);
    if (setContent)
        line->ShowColumn(*setContent);
    InsertLine(index, std::move(line), 0);
}

void Tviewer_konfig_Export::EvaluePropChangeForLine(int index) {
    Tviewer_konfig_ExportLine& line = ExportLine(index);
    if (const std::optional<TviewerComboProp> prop = line.SelectedProp())
        line.ChangeType(line.lineType, LineTypeOf(*prop));
}

std::vector<std::unique_ptr<TviewerExportColFile>>
Tviewer_konfig_Export::CreateExportCols(bool embedInfo) const {
    std::vector<std::unique_ptr<TviewerExportColFile>> columns;
    for (int index = 0; index < Count(); ++index) {
        ExportLine(index).createExportEmbedInfo = embedInfo;
        if (std::unique_ptr<TviewerExportColFile> column = ExportLine(index).CreateExportCol())
            columns.push_back(std::move(column));
    }
    return columns;
}

TviewerExportLineType
Tviewer_konfig_Export::GetLineTypeByAdditionalPropType(TviewerPropType aPropType, int aIndex) {
    return AdditionalPropertyLineType(aPropType, aIndex);
}

std::unique_ptr<Tviewer_konfig_ExportLine> Tviewer_konfig_ExportAG::NewLine() const {
    return std::make_unique<Tviewer_konfig_ExportLineAG>();
}

std::unique_ptr<Tviewer_konfig_ExportLine> Tviewer_konfig_ExportOrder::NewLine() const {
    return std::make_unique<Tviewer_konfig_ExportLineOrder>();
}
