/*
 * Builds the rows in which title columns are edited and turns them back into configuration
 * elements. The list's AddLine creates a row, fills it from an element if one is given and inserts
 * it; CreateTitles later reads the rows in order and hands new elements to the caller. Order and
 * resource rows share one class, whose templates need just equal field names in both element
 * types. The explicit instantiations at the end emit the list's members for both pairings, as
 * their bodies are visible in this source file alone.
 */
#include "widgets/propertyLines/titleLines.h"

#include "foundation/text/translate.h"
#include "widgets/propertyLines/colorBox.h"
#include "widgets/propertyLines/lineControls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

void Tviewer_konfig_OrderTitleLine::CreateElems(int YPos, QWidget* setOwner,
                                                const TviewerComboProp& prop,
                                                TviewerPropertyLineList& ownerList) {
    TviewerGenericPropertyLine::CreateElems(YPos, setOwner, prop, ownerList);
    ComboProperty->view()->setMinimumWidth(300);
    LabelWidth = new QLabel(Translate("Breite:"), setOwner);
    // The slots follow one another from left to right: 149 + 50 ends at 199, before the spin box
    // at 200, and 263 + 45 ends at 308, before the colour box at 309. Widening one control means
    // moving those to its right.
    AddFittedControl(LabelWidth, 149, 50);
    SpinWidth = new TviewerWidthSpin(20, 700, setOwner);
    AddControl(SpinWidth, 200, 57);
    LabelColor = new QLabel(Translate("Farbe:"), setOwner);
    AddFittedControl(LabelColor, 263, 45);
    ColorText = new TviewerColorBox(setOwner);
    // Room for the swatch and a colour's name of up to ten letters.
    ColorText->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ColorText->setMinimumContentsLength(10);
    AddFittedControl(ColorText, 309, 92);
    LabelAlignment = new QLabel(Translate("Ausrichtung:"), setOwner);
    AddFittedControl(LabelAlignment, 407, 71);
    ComboAlignment = NewAlignmentCombo(setOwner);
    AddFittedControl(ComboAlignment, 479, 60);
}

void Tviewer_konfig_OrderTitleLine::AddElemsToCombo() {
    FillComboProperty(offerOrders);
}

void Tviewer_konfig_OrderTitleLine::ShowFields(int width, TColor color, TAlignment alignment) {
    SpinWidth->SetWidth(width);
    ColorText->SetColor(color);
    // The combo index is the enum's number, so the entries must stand in the order of TAlignment;
    // CreateTitle casts back on the same terms.
    ComboAlignment->setCurrentIndex(int(alignment));
}

template <class Title> std::unique_ptr<Title> Tviewer_konfig_OrderTitleLine::CreateTitle() const {
    auto title = std::make_unique<Title>();
    // Without a selected property the element keeps its default one, while width, colour and
    // alignment are still taken over.
    if (const std::optional<TviewerComboProp> prop = SelectedProp()) {
        title->columnProperty = static_cast<decltype(title->columnProperty)>(prop->propOrd);
        title->userDefinedIndex = prop->propUserIdx;
    }
    title->width = SpinWidth->value();
    title->color = ColorText->Color();
    // currentIndex() is -1 while nothing is selected; max turns that into 0, the first alignment.
    title->alignment = static_cast<TAlignment>(std::max(0, ComboAlignment->currentIndex()));
    return title;
}

void Tviewer_konfig_OrderTitleLine::SetColorEnabled(bool enabled) {
    LabelColor->setEnabled(enabled);
    ColorText->setEnabled(enabled);
}

void Tviewer_konfig_ResourceTitleLine::AddElemsToCombo() {
    FillComboProperty(offerResources);
}

template <class Title, class Line>
void TviewerTitleLineList<Title, Line>::AddLine(int index, const Title* setContent) {
    this->MakeRoom(index);
    auto line = std::make_unique<Line>();
    // The new row stands behind line index, so index 2 gives it position 3, both for its top and
    // for the evaluation below.
    line->CreateElems(LineTop(index + 1), this->PanelParent,
                      setContent ? ColumnProp(*setContent) : TviewerComboProp{}, *this);
    if (setContent)
        line->ShowTitle(*setContent);
    this->InsertLine(index, std::move(line), maxLines);
    EvaluePropChangeForLine(index + 1);
}

template <class Title, class Line>
void TviewerTitleLineList<Title, Line>::EvaluePropChangeForLine(int index) {
    Line& line = TitleLine(index);
    const std::optional<TviewerComboProp> prop = line.SelectedProp();
    // The ordinal is looked up for fixed properties alone; a row without a property or with a
    // user-defined one keeps its colour controls enabled.
    line.SetColorEnabled(!prop || prop->propUserIdx >= 0 || !OwnColor(prop->propOrd));
}

template <class Title, class Line>
std::vector<std::unique_ptr<Title>> TviewerTitleLineList<Title, Line>::CreateTitles() const {
    std::vector<std::unique_ptr<Title>> titles;
    for (int index = 0; index < this->Count(); ++index)
        titles.push_back(TitleLine(index).template CreateTitle<Title>());
    return titles;
}

bool Tviewer_konfig_OrderTitleLineList::OwnColor(int propOrd) const {
    using enum TviewerExportPropertyOrder;
    const auto property = static_cast<TviewerExportPropertyOrder>(propOrd);
    return property == vepOrderDeliveryDate || property == vepOrderDelay ||
           property == vepOrderCustomerName || property == vepOrderRequirementsOnStock;
}

bool Tviewer_konfig_ResourceTitleLineList::OwnColor(int propOrd) const {
    using enum TviewerExportPropertyResource;
    const auto property = static_cast<TviewerExportPropertyResource>(propOrd);
    return property == vepResCapa || property == vepResMDE;
}

template class TviewerTitleLineList<TOrderTitleConfig, Tviewer_konfig_OrderTitleLine>;
template class TviewerTitleLineList<TviewerResourceTitleConfig, Tviewer_konfig_ResourceTitleLine>;
