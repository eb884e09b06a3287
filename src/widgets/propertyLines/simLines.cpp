/*
 * Edits simulation columns, one per line, with controls for property, width, headline, alignment
 * and, for some property types, a display mode. AddLine carries a column into the controls through
 * ShowColumn, and CreateSimColumns reads the lines back in order into new columns. The line's type
 * decides whether a mode list exists, so it has to follow the selected property.
 */
#include "widgets/propertyLines/simLines.h"

#include "foundation/widgets/textFit.h"
#include "widgets/propertyLines/lineControls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

TviewerExportLineType SimLineType(const TviewerComboProp& prop) {
    return ExportLineTypeOf(TviewerPropType::ptOrder, prop.propOrd, -1);
}

void Tviewer_konfig_SimLine::CreateElems(int YPos, QWidget* setOwner, const TviewerComboProp& prop,
                                         TviewerPropertyLineList& ownerList) {
    // Comes first, because it sets the owner and list that the calls below rely on.
    TviewerGenericPropertyLine::CreateElems(YPos, setOwner, prop, ownerList);
    // Uses lineType, which must be set before. The mode list is made ahead of the controls left of
    // it, and moves right if the alignment list is widened later.
    CreateSpecificElements();
    ComboProperty->view()->setMinimumWidth(250);
    SpinWidth = new TviewerWidthSpin(2, 200, setOwner);
    AddControl(SpinWidth, 143, 50);
    EditHeadline = new QLineEdit(setOwner);
    AddControl(EditHeadline, 199, 145);
    ComboAlignment = NewAlignmentCombo(setOwner);
    AddFittedControl(ComboAlignment, 350, 80);
}

void Tviewer_konfig_SimLine::AddElemsToCombo() {
    FillComboProperty(offerOrders);
}

void Tviewer_konfig_SimLine::CreateSpecificElements() {
    // Assigned even when null, which replaces the pointer to a list that ChangeType has just
    // removed.
    ComboMode = NewModeCombo(lineType, owner());
    if (!ComboMode)
        return;
    // On a panel of 640 the width is 600 - 6 - 436 = 158, so the list ends at 594 unless its text
    // needs more.
    ComboMode->view()->setMinimumWidth(250);
    // Reaches to 10 pixels before the "+" button, so that the modes' names show whole.
    AddFittedControl(ComboMode, 436, ButtonsLeft() - 6 - 436);
}

void Tviewer_konfig_SimLine::ShowColumn(const TviewerSimColumn& column) {
    // CreateSimColumn applies what is kept here before it reads the controls, so a control's value
    // wins where both set a field.
    kept_.Keep(column);
    SpinWidth->SetWidth(column.width);
    ComboAlignment->setCurrentIndex(int(column.alignment));
    EditHeadline->setText(column.headLine);
    // Fits the headline as loaded; text typed later does not widen the field.
    WidenControl(EditHeadline, LineEditWidthForText(*EditHeadline, column.headLine));
    if (ComboMode)
        ComboMode->setCurrentIndex(ModeIndex(lineType, {column.timeMode, column.durationMode}));
}

std::unique_ptr<TviewerSimColumn> Tviewer_konfig_SimLine::CreateSimColumn() const {
    auto column = std::make_unique<TviewerSimColumn>();
    // Without a selected property the new column keeps its default property, and nothing kept is
    // applied.
    if (const std::optional<TviewerComboProp> prop = SelectedProp()) {
        column->columnProperty = static_cast<TviewerExportPropertyOrder>(prop->propOrd);
        column->userDefinedIndex = prop->propUserIdx;
        kept_.ApplyTo(*column, *prop);
    }
    column->width = SpinWidth->value();
    column->headLine = EditHeadline->text();
    // No selection (-1) becomes 0, the first alignment.
    column->alignment = static_cast<TAlignment>(std::max(0, ComboAlignment->currentIndex()));
    if (ComboMode)
        SetModeOf(lineType, ComboMode->currentIndex(), column->timeMode, column->durationMode);
    return column;
}

void Tviewer_konfig_SimLineList::AddLine(int index, const TviewerSimColumn* setContent) {
    // The order matters: room is made while positions are still the old ones, the type is set
    // before the controls are made, and the last call finds the line by its position, so it must
    // follow InsertLine. An empty line starts as veltGeneric and gets a mode list only in that
    // last step, if its selected property needs one.
    MakeRoom(index);
    auto line = std::make_unique<Tviewer_konfig_SimLine>();
    const TviewerComboProp prop = setContent ? ColumnProp(*setContent) : TviewerComboProp{};
    if (setContent)
        line->lineType = SimLineType(prop);
    line->CreateElems(LineTop(index + 1), PanelParent, prop, *this);
    if (setContent)
        line->ShowColumn(*setContent);
    InsertLine(index, std::move(line), maxLines);
    EvaluePropChangeForLine(index + 1);
}

void Tviewer_konfig_SimLineList::EvaluePropChangeForLine(int index) {
    Tviewer_konfig_SimLine& line = SimLine(index);
    // With nothing selected, the line keeps its type and mode list.
    if (const std::optional<TviewerComboProp> prop = line.SelectedProp())
        line.ChangeType(line.lineType, SimLineType(*prop));
}

// The caller owns the columns, which follow the lines from top to bottom.
std::vector<std::unique_ptr<TviewerSimColumn>>
Tviewer_konfig_SimLineList::CreateSimColumns() const {
    std::vector<std::unique_ptr<TviewerSimColumn>> columns;
    for (int index = 0; index < Count(); ++index)
        columns.push_back(SimLine(index).CreateSimColumn());
    return columns;
}
