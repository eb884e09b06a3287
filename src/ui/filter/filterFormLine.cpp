/*
 * Builds the controls of a filter rule line and keeps them in step with the kind of the selected
 * property. AddLine creates a line, fills it through ShowValues and hands it to the list; when the
 * property changes, EvaluePropChangeForLine switches the input through ChangeType, and Values
 * reads the controls back. An entry's propOrd is an index into choices_, which the lines look up
 * through their list. The lines share one entry model, rebuilt when the set of hidden properties
 * differs from the one it was built for.
 */
#include "ui/filter/filterFormLine.h"

#include "foundation/properties/propertySettings.h"
#include "foundation/text/translate.h"
#include "widgets/propertyLines/propertyModels.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <climits>

namespace {

constexpr int propertyDropDownWidth = 330;

QCheckBox* NewCheckBox(const char* caption, QWidget* owner) {
    return new QCheckBox(Translate(QString::fromUtf8(caption)), owner);
}

} // namespace

// --- TFilterFormLine -----------------------------------------------------------------

void TFilterFormLine::CreateElems(int YPos, QWidget* setOwner, const TviewerComboProp& prop,
                                  TviewerPropertyLineList& ownerList) {
    // PropertyComboWidth and AddElemsToCombo read rules_, so it must be set before the base class
    // builds its controls. The cast is unchecked: the owner has to be a TFilterFormLineList.
    rules_ = &static_cast<TFilterFormLineList&>(ownerList);
    const TFilterFormLineColumns& columns = rules_->columns();
    TviewerGenericPropertyLine::CreateElems(YPos, setOwner, prop, ownerList);
    ComboProperty->view()->setMinimumWidth(propertyDropDownWidth);
    ComboMode = new QComboBox(setOwner);
    AddControl(ComboMode, columns.modeLeft, columns.modeWidth);
    // The text, date and number inputs share one column; ChangeType shows at most one of them.
    EditFilter = new QLineEdit(setOwner);
    AddControl(EditFilter, columns.inputLeft, columns.inputWidth);
    DateFilter = new QDateEdit(setOwner);
    DateFilter->setCalendarPopup(true);
    AddControl(DateFilter, columns.inputLeft, columns.inputWidth);
    SpinFilter = new QSpinBox(setOwner);
    // A new spin box goes from 0 to 99 and would cut a stored 250 to 99.
    SpinFilter->setRange(INT_MIN, INT_MAX);
    AddControl(SpinFilter, columns.inputLeft, columns.inputWidth);
    CheckCaseSensitive = NewCheckBox(TranslateLater("Groß-/Kleinschreibung"), setOwner);
    AddFittedControl(CheckCaseSensitive, columns.checkLeft, columns.checkWidth);
    CheckNotSet = NewCheckBox(TranslateLater("wähle Nicht-zutreffendes"), setOwner);
    AddFittedControl(CheckNotSet, columns.checkLeft + columns.checkWidth + columns.checkGap,
                     columns.checkWidth);
    // Matches the still empty mode combo, so that ChangeType fills it for a text, date or value
    // property.
    lineType = TviewerFilterLinetype::vflNone;
    ChangeType(rules_->LineTypeOf(SelectedProp() ? SelectedProp()->propOrd : 0));
}

int TFilterFormLine::PropertyComboWidth() const {
    return rules_->columns().propertyWidth;
}

void TFilterFormLine::AddElemsToCombo() {
    ShowEntries(rules_->EntryModel());
}

void TFilterFormLine::ChangeType(TviewerFilterLinetype newType) {
    using enum TviewerFilterLinetype;
    const QStringList modes = FilterModeCaptions(newType);
    // Compares captions, not kinds: going from date to value keeps a chosen "ist größer", while
    // going from text to date refills the list and starts at its first mode.
    if (modes != FilterModeCaptions(lineType) || ComboMode->count() != modes.size()) {
        ComboMode->clear();
        ComboMode->addItems(modes);
        ComboMode->setCurrentIndex(modes.isEmpty() ? -1 : 0);
    }
    lineType = newType;
    // Hidden inputs keep their content, so a typed text is there again when the line returns to a
    // text property.
    ComboMode->setVisible(newType != vflNone);
    EditFilter->setVisible(newType == vflText);
    CheckCaseSensitive->setVisible(newType == vflText);
    DateFilter->setVisible(newType == vflDate);
    SpinFilter->setVisible(newType == vflValue);
}

void TFilterFormLine::ShowValues(const TFilterFormLineValues& values) {
    // Comes first because it fills the mode combo that setCurrentIndex needs. The property combo
    // is not touched here; its entry is chosen when the line is created.
    ChangeType(rules_->LineTypeOf(values.choice));
    if (lineType != TviewerFilterLinetype::vflNone)
        ComboMode->setCurrentIndex(values.mode);
    EditFilter->setText(values.text);
    CheckCaseSensitive->setChecked(values.caseSensitive);
    DateFilter->setDate(QDateFromDateTime(values.date));
    SpinFilter->setValue(values.value);
    CheckNotSet->setChecked(values.notSet);
}

TFilterFormLineValues TFilterFormLine::Values() const {
    TFilterFormLineValues values;
    const std::optional<TviewerComboProp> prop = SelectedProp();
    values.choice = prop ? prop->propOrd : 0;
    // An empty mode combo reports -1, which becomes 0.
    values.mode = std::max(0, ComboMode->currentIndex());
    values.text = EditFilter->text();
    values.caseSensitive = CheckCaseSensitive->isChecked();
    values.date = DateTimeFromQDate(DateFilter->date());
    values.value = SpinFilter->value();
    values.notSet = CheckNotSet->isChecked();
    return values;
}

// --- TFilterFormLineList -------------------------------------------------------------

TFilterFormLineList::TFilterFormLineList(QWidget* setPanelOwner, int setLineSpacing,
                                         TviewerPropertyModels& models,
                                         std::vector<TFilterPropertyChoice> choices,
                                         TDateTime today, const TFilterFormLineColumns& columns)
    : TviewerPropertyLineListOf(setPanelOwner, setLineSpacing, models, panelWidth),
      choices_(std::move(choices)), today_(today), columns_(columns) {}

void TFilterFormLineList::AddLine(int index, const TFilterFormLineValues* setContent) {
    MakeRoom(index);
    // An empty line shows the first offered entry without unhiding anything.
    auto line = std::make_unique<TFilterFormLine>();
    line->CreateElems(LineTop(index + 1), PanelParent,
                      {setContent ? setContent->choice : -1, TviewerPropType::ptFilterGeneric, -1},
                      *this);
    TFilterFormLineValues values;
    if (setContent)
        values = *setContent;
    else {
        // Read back because the first offered entry need not be choice 0: with choices 0 and 1
        // hidden the line stands on 2, and ShowValues must show the input for that one.
        values.choice = line->Values().choice;
        values.date = DateOf(today_);
    }
    line->ShowValues(values);
    InsertLine(index, std::move(line), 0);
}

void TFilterFormLineList::EvaluePropChangeForLine(int index) {
    TFilterFormLine& line = RuleLine(index);
    if (const std::optional<TviewerComboProp> prop = line.SelectedProp())
        line.ChangeType(LineTypeOf(prop->propOrd));
}

std::vector<TFilterFormLineValues> TFilterFormLineList::Values() const {
    std::vector<TFilterFormLineValues> values;
    for (int index = 0; index < Count(); ++index)
        values.push_back(RuleLine(index).Values());
    return values;
}

std::shared_ptr<TviewerPropertyEntryModel> TFilterFormLineList::EntryModel() {
    const TviewerConfigProperties& properties = models().properties();
    // offeredKind is not part of this test, which is why it has to be set before the first line
    // causes the model to be built.
    if (model_ && modelHidden_ == properties.ignorePropFilter)
        return model_;
    TviewerPropertyEntries entries;
    for (int choice = 0; choice < int(choices_.size()); ++choice) {
        const TFilterPropertyChoice& offered = choices_[std::size_t(choice)];
        const bool builtIn = offered.property != TviewerFilterProperty::vfpUserDefined;
        const TviewerPropType kind =
            builtIn ? FilterPropertyGroup(offered.property) : offered.userKind;
        // The hidden set is asked for built-in properties alone; it cannot hide a user-defined
        // one.
        const bool hidden = builtIn && properties.ignorePropFilter.Contains(offered.property);
        // An entry keeps its index in choices_, not its place in the list: with choice 1 hidden
        // the entries carry 0, 2, 3 and so on.
        if (!hidden && (!offeredKind || *offeredKind == kind))
            entries.push_back({offered.caption, {choice, TviewerPropType::ptFilterGeneric, -1}});
    }
    model_ = std::make_shared<TviewerPropertyEntryModel>(std::move(entries), properties);
    modelHidden_ = properties.ignorePropFilter;
    return model_;
}

TviewerFilterLinetype TFilterFormLineList::LineTypeOf(int choice) const {
    // An index outside the choices, such as -1, yields text here, where TFilterForm::LineType
    // would throw.
    return choice >= 0 && choice < int(choices_.size()) ? choices_[std::size_t(choice)].lineType
                                                        : TviewerFilterLinetype::vflText;
}
