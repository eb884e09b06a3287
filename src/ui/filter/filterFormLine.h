#pragma once
// The rule lines of a filter as a list of property lines: per line the filter property, its
// mode, the input its kind needs (a text with case sensitivity, a date, a number, or none) and
// "wähle Nicht-zutreffendes". The lines show and hand back the filter window's line values
// (filterForm.h), so that a filter is taken over the same way from either editor.

#include "ui/filter/filterForm.h"
#include "widgets/propertyLines/propertyLine.h"

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class TFilterFormLineList;

// Where the controls of a rule line stand, as its window lays them out: the width of the
// property list, the columns of the mode and of the input, the two check boxes (each at least
// checkWidth wide and as wide as its caption needs, checkGap apart), and the room above the
// first line.
struct TFilterFormLineColumns {
    int propertyWidth = 0;
    int modeLeft = 0;
    int modeWidth = 0;
    int inputLeft = 0;
    int inputWidth = 0;
    int checkLeft = 0;
    int checkWidth = 0;
    int checkGap = 0;
    int top = 0;
};

class TFilterFormLine : public TviewerGenericPropertyLine {
public:
    TFilterFormLine() { isFilter = true; }

    void CreateElems(int YPos, QWidget* setOwner, const TviewerComboProp& prop,
                     TviewerPropertyLineList& ownerList) override;
    void AddElemsToCombo() override;
    // Shows the input of the new kind; the mode list is refilled unless both kinds share it.
    void ChangeType(TviewerFilterLinetype newType);

    void ShowValues(const TFilterFormLineValues& values);
    // The values as the line shows them; the choice is the selected entry's.
    TFilterFormLineValues Values() const;

    TviewerFilterLinetype lineType = TviewerFilterLinetype::vflText;
    QComboBox* ComboMode = nullptr;
    QLineEdit* EditFilter = nullptr;
    QCheckBox* CheckCaseSensitive = nullptr;
    QDateEdit* DateFilter = nullptr;
    QSpinBox* SpinFilter = nullptr;
    QCheckBox* CheckNotSet = nullptr;

protected:
    int PropertyComboWidth() const override;

private:
    TFilterFormLineList* rules_ = nullptr; // the list the line was created for
};

// The rule lines of one filter. The entries of the selection lists are the form's property
// choices (an entry's ordinal is its position among them, so the built-in filter properties
// keep their ordinals and the user-defined ones follow); the properties the property settings
// hide from filters are left out unless a line shows them.
class TFilterFormLineList : public TviewerPropertyLineListOf<TFilterFormLineValues> {
public:
    static constexpr int panelWidth = 880;

    TFilterFormLineList(QWidget* setPanelOwner, int setLineSpacing, TviewerPropertyModels& models,
                        std::vector<TFilterPropertyChoice> choices, TDateTime today,
                        const TFilterFormLineColumns& columns);

    // Set before the first line: only the properties of this kind are offered.
    std::optional<TviewerPropType> offeredKind;

    void AddLine(int index, const TFilterFormLineValues* setContent) override;
    void EvaluePropChangeForLine(int index) override;

    // The values of the lines in line order.
    std::vector<TFilterFormLineValues> Values() const;
    const std::vector<TFilterPropertyChoice>& Choices() const { return choices_; }
    // The entries as the hidden filter properties stand now; shared by every line.
    std::shared_ptr<TviewerPropertyEntryModel> EntryModel();
    TviewerFilterLinetype LineTypeOf(int choice) const;
    const TFilterFormLineColumns& columns() const { return columns_; }
    TFilterFormLine& RuleLine(int index) const {
        return static_cast<TFilterFormLine&>(Line(index));
    }

protected:
    int LineTop(int position) const override { return columns_.top + position * lineSpacing; }

private:
    std::vector<TFilterPropertyChoice> choices_;
    TDateTime today_;
    TFilterFormLineColumns columns_;
    std::shared_ptr<TviewerPropertyEntryModel> model_;
    TviewerPropertySet modelHidden_; // the hidden set the model was built for
};
