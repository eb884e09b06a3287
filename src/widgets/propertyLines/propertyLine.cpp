#include "widgets/propertyLines/propertyLine.h"

#include "widgets/propertyLines/propertyModels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Deleted later: the "-" button that deletes its line is still in its click handler. Until
// then the control tells its line nothing more.
void Discard(QWidget* control) {
    QObject::disconnect(control, nullptr, nullptr, nullptr);
    control->hide();
    control->deleteLater();
}

} // namespace

// --- TviewerGenericPropertyLine ------------------------------------------------------------

TviewerGenericPropertyLine::~TviewerGenericPropertyLine() {
    FreeElems();
}

void TviewerGenericPropertyLine::CreateElems(int YPos, QWidget* setOwner,
                                             const TviewerComboProp& prop,
                                             TviewerPropertyLineList& ownerList) {
    yPos_ = YPos;
    owner_ = setOwner;
    ownerList_ = &ownerList;
    ComboProperty = new QComboBox(setOwner);
    // Sized by the line, never by its entries: measuring hundreds of entries per line would
    // make a window with many lines slow to open.
    ComboProperty->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    AddControl(ComboProperty, 8, 129);
    AddElemsToCombo();
    ComboProperty->setCurrentIndex(GetComboIndex(prop));
    QObject::connect(ComboProperty, &QComboBox::currentIndexChanged, ComboProperty,
                     [this] { ownerList_->ComboPropertyChange(ComboProperty); });

    const int panelWidth = setOwner->minimumWidth();
    ButtonPlus = new QPushButton(QStringLiteral("+"), setOwner);
    AddControl(ButtonPlus, panelWidth - 40, 16);
    QObject::connect(ButtonPlus, &QPushButton::clicked, ButtonPlus,
                     [this] { ownerList_->ButtonPlusClick(ButtonPlus); });
    ButtonMinus = new QPushButton(QStringLiteral("-"), setOwner);
    AddControl(ButtonMinus, panelWidth - 21, 16);
    QObject::connect(ButtonMinus, &QPushButton::clicked, ButtonMinus,
                     [this] { ownerList_->ButtonMinusClick(ButtonMinus); });
}

void TviewerGenericPropertyLine::FreeElems() {
    for (const QPointer<QWidget>& control : ControlList)
        if (control)
            Discard(control);
    ControlList.clear();
    ComboProperty = nullptr;
    ButtonPlus = nullptr;
    ButtonMinus = nullptr;
}

int TviewerGenericPropertyLine::GetComboIndex(const TviewerComboProp& prop) {
    if (prop.propOrd < 0)
        return 0;
    if (UnhideProperty(ownerList_->models().properties(), prop.propOrd, prop.propType, isFilter))
        AddElemsToCombo();
    return model_
               ? FindPropertyEntry(model_->Entries(), prop.propOrd, prop.propType, prop.propUserIdx)
               : -1;
}

void TviewerGenericPropertyLine::ReSetYPos(int newYPos) {
    yPos_ = newYPos;
    for (const QPointer<QWidget>& control : ControlList)
        if (control)
            control->move(control->x(), newYPos + TopOffset(control));
}

std::optional<TviewerComboProp> TviewerGenericPropertyLine::SelectedProp() const {
    const int index = ComboProperty ? ComboProperty->currentIndex() : -1;
    if (!model_ || index < 0 || index >= int(model_->Entries().size()))
        return std::nullopt;
    return model_->Entries()[std::size_t(index)].prop;
}

void TviewerGenericPropertyLine::FillComboProperty(TviewerPropertyOffer offer) {
    ShowEntries(ownerList_->models().Model(offer));
}

void TviewerGenericPropertyLine::ShowEntries(std::shared_ptr<TviewerPropertyEntryModel> model) {
    ComboProperty->setModel(model.get());
    model_ = std::move(model);
}

void TviewerGenericPropertyLine::AddControl(QWidget* control, int left, int width) {
    control->setGeometry(left + fittedShift_, yPos_ + TopOffset(control), width,
                         control->sizeHint().height());
    control->show();
    ControlList.emplace_back(control);
}

void TviewerGenericPropertyLine::AddFittedControl(QWidget* control, int left, int width) {
    const int needed = control->sizeHint().width();
    AddControl(control, left, std::max(width, needed));
    fittedShift_ += std::max(0, needed - width);
}

void TviewerGenericPropertyLine::RemoveControl(QWidget* control) {
    std::erase(ControlList, QPointer<QWidget>(control));
    Discard(control);
}

int TviewerGenericPropertyLine::TopOffset(const QWidget* control) {
    if (qobject_cast<const QLabel*>(control))
        return 3;
    if (qobject_cast<const QCheckBox*>(control))
        return 2;
    return 0;
}

// --- TviewerPropertyLineList ---------------------------------------------------------------

TviewerPropertyLineList::TviewerPropertyLineList(QWidget* setPanelOwner, int setLineSpacing,
                                                 TviewerPropertyModels& models, int panelWidth)
    : PanelParent(new QWidget(setPanelOwner)), lineSpacing(setLineSpacing), models_(models) {
    PanelParent->setMinimumWidth(panelWidth);
    QLayout* layout = setPanelOwner->layout();
    if (!layout) {
        layout = new QVBoxLayout(setPanelOwner);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(PanelParent);
    FitPanelHeight();
}

TviewerPropertyLineList::~TviewerPropertyLineList() {
    lines_.clear();
    delete PanelParent.data();
}

void TviewerPropertyLineList::DeleteLine(int index) {
    if (index < 0 || index >= Count() || Count() == 1)
        return;
    lines_.erase(lines_.begin() + index);
    for (int position = index; position < Count(); ++position)
        Line(position).ReSetYPos(LineTop(position));
    SetButtonPlusEnabled(true);
    if (Count() == 1)
        Line(0).ButtonMinus->setEnabled(false);
    FitPanelHeight();
}

void TviewerPropertyLineList::ButtonPlusClick(const QObject* sender) {
    if (const int index = IndexOf(sender, &TviewerGenericPropertyLine::ButtonPlus); index >= 0)
        AddEmptyLine(index);
}

void TviewerPropertyLineList::ButtonMinusClick(const QObject* sender) {
    if (const int index = IndexOf(sender, &TviewerGenericPropertyLine::ButtonMinus); index >= 0)
        DeleteLine(index);
}

void TviewerPropertyLineList::ComboPropertyChange(const QObject* sender) {
    if (const int index = IndexOf(sender, &TviewerGenericPropertyLine::ComboProperty); index >= 0)
        EvaluePropChangeForLine(index);
}

void TviewerPropertyLineList::SetButtonPlusEnabled(bool setStatus) {
    for (const auto& line : lines_)
        line->ButtonPlus->setEnabled(setStatus);
}

void TviewerPropertyLineList::MakeRoom(int index) {
    for (int position = index + 1; position < Count(); ++position)
        Line(position).ReSetYPos(LineTop(position + 1));
}

void TviewerPropertyLineList::InsertLine(int index,
                                         std::unique_ptr<TviewerGenericPropertyLine> line,
                                         int maxLines) {
    lines_.insert(lines_.begin() + (index + 1), std::move(line));
    Line(0).ButtonMinus->setEnabled(Count() > 1);
    if (maxLines > 0 && Count() >= maxLines)
        SetButtonPlusEnabled(false);
    FitPanelHeight();
}

template <class Control>
int TviewerPropertyLineList::IndexOf(const QObject* sender,
                                     Control* TviewerGenericPropertyLine::*control) const {
    if (!sender)
        return -1;
    for (int index = 0; index < Count(); ++index)
        if (Line(index).*control == sender)
            return index;
    return -1;
}

void TviewerPropertyLineList::FitPanelHeight() {
    PanelParent->setFixedHeight(LineTop(Count()) + 4);
    if (onHeightChanged)
        onHeightChanged();
}
