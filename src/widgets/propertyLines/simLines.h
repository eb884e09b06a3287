#pragma once
// The editor of the simulation's order list: per line the order property, its width, headline,
// alignment and, for times and durations, the display mode; at most 30 lines.

#include "foundation/properties/columnSpec.h"
#include "widgets/propertyLines/lineControls.h"
#include "widgets/propertyLines/modeLine.h"

class QComboBox;
class QLineEdit;
class TviewerWidthSpin;

class Tviewer_konfig_SimLine : public TviewerModePropertyLine {
public:
    void CreateElems(int YPos, QWidget* setOwner, const TviewerComboProp& prop,
                     TviewerPropertyLineList& ownerList) override;
    void AddElemsToCombo() override;
    void CreateSpecificElements() override;

    void ShowColumn(const TviewerSimColumn& column);
    std::unique_ptr<TviewerSimColumn> CreateSimColumn() const;

    TviewerWidthSpin* SpinWidth = nullptr;
    QComboBox* ComboAlignment = nullptr;
    QLineEdit* EditHeadline = nullptr;

private:
    TviewerKeptColumn kept_;
};

class Tviewer_konfig_SimLineList : public TviewerPropertyLineListOf<TviewerSimColumn> {
public:
    static constexpr int maxLines = 30;

    using TviewerPropertyLineListOf::TviewerPropertyLineListOf;

    void AddLine(int index, const TviewerSimColumn* setContent) override;
    void EvaluePropChangeForLine(int index) override;
    std::vector<std::unique_ptr<TviewerSimColumn>> CreateSimColumns() const;

protected:
    int LineTop(int position) const override { return position * lineSpacing + 8; }

private:
    Tviewer_konfig_SimLine& SimLine(int index) const {
        return static_cast<Tviewer_konfig_SimLine&>(Line(index));
    }
};

// The simulation list shows order properties only, by the order catalogue's line types; a
// user-defined order property is a generic line.
TviewerExportLineType SimLineType(const TviewerComboProp& prop);
