/*
 * Lays out the controls of property lines on a shared panel and keeps their columns aligned. A
 * line records each control at its designed place and, separately, how much each column was
 * widened, so that controls added later still land correctly. Combo and button signals go to the
 * list with the sending control, from which the list finds the line's current position, since
 * positions shift as lines come and go. A line must have run CreateElems before it enters the
 * list, because the list uses its buttons at once. Adding, deleting and changing a property end in
 * FitPanel, which realigns the columns and then sizes the panel.
 */
#include "widgets/propertyLines/propertyLine.h"

#include "foundation/widgets/textFit.h"
#include "widgets/propertyLines/propertyModels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace {

// Deleted later: the "-" button that deletes its line is still in its click handler. Until
// then the control tells its line nothing more.
void Discard(QWidget* control) {
    // The handlers capture the line, which may be destroyed before the event loop deletes the
    // control, so a late signal would reach a dead object.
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
    // Set before anything else: AddElemsToCombo, GetComboIndex and AddControl all read these
    // fields.
    yPos_ = YPos;
    owner_ = setOwner;
    ownerList_ = &ownerList;
    ComboProperty = new QComboBox(setOwner);
    // Sized by the line, never by its entries one by one: the lines of a list share a model
    // that measures its widest entry once, and so their lists line up.
    ComboProperty->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The entries must be there before the index is looked up and before the width is measured. An
    // index of -1 leaves the list without a selection, and SelectedProp then returns none.
    AddElemsToCombo();
    ComboProperty->setCurrentIndex(GetComboIndex(prop));
    AddFittedControl(ComboProperty, 8, PropertyComboWidth());
    // Connected only after the first selection, so that setting it does not count as a change by
    // the user.
    QObject::connect(ComboProperty, &QComboBox::currentIndexChanged, ComboProperty,
                     [this] { ownerList_->ComboPropertyChange(ComboProperty); });

    ButtonPlus = new QPushButton(QStringLiteral("+"), setOwner);
    // On a panel of 640 the "+" is designed at 600 and the "-" at 619, ending at 635.
    AddControl(ButtonPlus, ButtonsLeft(), 16);
    QObject::connect(ButtonPlus, &QPushButton::clicked, ButtonPlus,
                     [this] { ownerList_->ButtonPlusClick(ButtonPlus); });
    ButtonMinus = new QPushButton(QStringLiteral("-"), setOwner);
    AddControl(ButtonMinus, ButtonsLeft() + 19, 16);
    QObject::connect(ButtonMinus, &QPushButton::clicked, ButtonMinus,
                     [this] { ownerList_->ButtonMinusClick(ButtonMinus); });
}

void TviewerGenericPropertyLine::FreeElems() {
    // A control is null here when Qt already deleted it along with its parent.
    for (const TPlacedControl& placed : ControlList)
        if (placed.control)
            Discard(placed.control);
    ControlList.clear();
    // These are plain pointers, which would otherwise go on pointing at controls about to be
    // deleted.
    ComboProperty = nullptr;
    ButtonPlus = nullptr;
    ButtonMinus = nullptr;
}

int TviewerGenericPropertyLine::GetComboIndex(const TviewerComboProp& prop) {
    if (prop.propOrd < 0)
        return 0;
    // The hidden sets are among the inputs a shared model is matched by, so refilling after they
    // change fetches a different model, and the search below must use that one.
    if (UnhideProperty(ownerList_->models().properties(), prop.propOrd, prop.propType, isFilter))
        AddElemsToCombo();
    return model_
               ? FindPropertyEntry(model_->Entries(), prop.propOrd, prop.propType, prop.propUserIdx)
               : -1;
}

// Only the top changes; each control keeps its x and with it any widening to its left.
void TviewerGenericPropertyLine::ReSetYPos(int newYPos) {
    yPos_ = newYPos;
    for (const TPlacedControl& placed : ControlList)
        if (placed.control)
            placed.control->move(placed.control->x(), newYPos + TopOffset(placed.control));
}

// QRect::right() is one less than left plus width, hence the + 1: a control at 8 with width 129
// gives 136 + 1 = 137. A line without controls gives 0.
int TviewerGenericPropertyLine::Right() const {
    int right = 0;
    for (const TPlacedControl& placed : ControlList)
        if (placed.control)
            right = std::max(right, placed.control->geometry().right() + 1);
    return right;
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
    // The combo box takes the new model before model_ lets go of the old one, which may be
    // destroyed at that moment.
    ComboProperty->setModel(model.get());
    model_ = std::move(model);
}

int TviewerGenericPropertyLine::ButtonsLeft() const {
    return ownerList_->DesignedPanelWidth() - 40;
}

// The list stores the designed edges, while the geometry adds the widening so far. If the column
// from 8 to 137 grew by 31, a control designed at 143 is placed at 174. The explicit show() is
// needed because a child added to a visible parent stays hidden.
void TviewerGenericPropertyLine::AddControl(QWidget* control, int left, int width) {
    control->setGeometry(left + ShiftAt(left), yPos_ + TopOffset(control), width + GrowthAt(left),
                         control->sizeHint().height());
    control->show();
    ControlList.push_back({control, left, left + width});
    PlaceButtons();
}

void TviewerGenericPropertyLine::AddFittedControl(QWidget* control, int left, int width) {
    // The control must be in ControlList first, as WidenControl looks it up there and ignores one
    // it does not find.
    AddControl(control, left, width);
    WidenControl(control, WidthShowingText(*control));
}

void TviewerGenericPropertyLine::WidenControl(QWidget* control, int needed) {
    const auto placed = std::ranges::find_if(
        ControlList, [control](const TPlacedControl& each) { return each.control == control; });
    if (placed != ControlList.end())
        WidenColumn(placed->left, placed->right, needed);
}

// Growth adds up over calls and never shrinks. For a column from 8 to 137, a width of 160 gives
// 160 - 129 - 0 = 31; a later call with 150 gives 150 - 129 - 31 = -10 and changes nothing.
void TviewerGenericPropertyLine::WidenColumn(int left, int right, int width) {
    TWidenedColumn& column = widened_.try_emplace(left, TWidenedColumn{right, 0}).first->second;
    const int growth = width - (right - left) - column.growth;
    if (growth <= 0)
        return;
    column.growth += growth;
    for (const TPlacedControl& placed : ControlList) {
        // The buttons do not move with the columns; PlaceButtons sets them once the others are in
        // place.
        if (!placed.control || placed.control == ButtonPlus || placed.control == ButtonMinus)
            continue;
        if (placed.left == left)
            placed.control->resize(placed.control->width() + growth, placed.control->height());
        else if (placed.left >= right)
            placed.control->move(placed.control->x() + growth, placed.control->y());
    }
    PlaceButtons();
}

// With the "+" designed at 600, a control ending at 594 leaves it there, while one ending at 610
// pushes it to 616.
int TviewerGenericPropertyLine::ButtonsPlace() const {
    constexpr int gap = 6;
    int left = ButtonsLeft();
    for (const TPlacedControl& placed : ControlList)
        if (placed.control && placed.control != ButtonPlus && placed.control != ButtonMinus)
            left = std::max(left, placed.control->geometry().right() + 1 + gap);
    return left;
}

void TviewerGenericPropertyLine::PlaceButtons(int left) {
    // While CreateElems is still making the buttons, one of them is missing and there is nothing
    // to move yet.
    if (!ButtonPlus || !ButtonMinus)
        return;
    // Read before the "+" moves, so that the distance between the two buttons is kept.
    const int minusOffset = ButtonMinus->x() - ButtonPlus->x();
    ButtonPlus->move(left, ButtonPlus->y());
    ButtonMinus->move(left + minusOffset, ButtonMinus->y());
}

int TviewerGenericPropertyLine::ShiftAt(int left) const {
    int shift = 0;
    // A column ending exactly at `left` counts; the one beginning there does not, as its growth is
    // width and comes from GrowthAt.
    for (const auto& [columnLeft, column] : widened_)
        if (column.right <= left)
            shift += column.growth;
    return shift;
}

int TviewerGenericPropertyLine::GrowthAt(int left) const {
    const auto column = widened_.find(left);
    return column == widened_.end() ? 0 : column->second.growth;
}

int TviewerGenericPropertyLine::WidthShowingText(const QWidget& control) const {
    // Must come before the general combo box case, which would measure the entries again for each
    // line instead of using the model's stored width.
    if (&control == ComboProperty && model_)
        return ComboWidthForText(*ComboProperty, model_->WidestCaptionWidth(ComboProperty->font()));
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return ComboWidthForEntries(*combo);
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return LineEditWidthForText(*edit, edit->text());
    return control.sizeHint().width();
}

void TviewerGenericPropertyLine::RemoveControl(QWidget* control) {
    // Taken off the list before it is discarded: the control exists until the event loop deletes
    // it, and PlaceButtons would still count its right edge. The caller must replace its own
    // pointer to it.
    std::erase_if(ControlList,
                  [control](const TPlacedControl& placed) { return placed.control == control; });
    Discard(control);
    PlaceButtons();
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
    : PanelParent(new QWidget(setPanelOwner)), lineSpacing(setLineSpacing), panelWidth_(panelWidth),
      models_(models) {
    PanelParent->setMinimumWidth(panelWidth);
    QLayout* layout = setPanelOwner->layout();
    // An owner with its own layout keeps it and its margins; the panel is just added to it.
    if (!layout) {
        layout = new QVBoxLayout(setPanelOwner);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(PanelParent);
    FitPanel();
}

TviewerPropertyLineList::~TviewerPropertyLineList() {
    // The lines go first, while their controls still exist. Deleting the panel then takes the
    // discarded controls with it, and does nothing if the owner has already deleted the panel.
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
    FitPanel();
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
    if (const int index = IndexOf(sender, &TviewerGenericPropertyLine::ComboProperty); index >= 0) {
        EvaluePropChangeForLine(index);
        FitPanel(); // the line's new controls may reach further
    }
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
    // Every "+" goes off at the limit, not just the new line's; DeleteLine turns them on again.
    if (maxLines > 0 && Count() >= maxLines)
        SetButtonPlusEnabled(false);
    FitPanel();
}

// The member pointer chooses which control of each line is compared with the sender; -1 means that
// no line owns it.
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

void TviewerPropertyLineList::AlignColumns() {
    struct TColumn {
        int right;
        int width;
    };
    // All widths are gathered before any line is widened, since the widest control may be in the
    // last line. If two selection lists are 129 and 160 wide, both end up 160 and the first line's
    // later controls move right by 31.
    std::map<int, TColumn> widest; // of each column by its left in the design
    for (const auto& line : lines_)
        for (const TviewerGenericPropertyLine::TPlacedControl& placed : line->ControlList)
            if (placed.control) {
                TColumn& column =
                    widest.try_emplace(placed.left, TColumn{placed.right, 0}).first->second;
                column.width = std::max(column.width, placed.control->width());
            }
    // A line that shows nothing in a column still makes room for it.
    for (const auto& line : lines_)
        for (const auto& [left, column] : widest)
            line->WidenColumn(left, column.right, column.width);
    // Needs the final column widths, so it comes after the widening. The line reaching furthest
    // decides where every line's buttons stand.
    int buttonsLeft = 0;
    for (const auto& line : lines_)
        buttonsLeft = std::max(buttonsLeft, line->ButtonsPlace());
    for (const auto& line : lines_)
        line->PlaceButtons(buttonsLeft);
}

void TviewerPropertyLineList::FitPanel() {
    // Must come first, because Right() reads the aligned geometry. On a panel of 640 with nothing
    // widened, the "-" ends at 635 and 635 + 4 stays below 640, so the width remains 640.
    AlignColumns();
    int right = panelWidth_;
    for (const auto& line : lines_)
        right = std::max(right, line->Right() + 4);
    PanelParent->setMinimumWidth(right);
    PanelParent->setFixedHeight(LineTop(Count()) + 4);
    // Runs last, so that the callback sees the final size. It also runs after a property change,
    // not only when lines come or go.
    if (onHeightChanged)
        onHeightChanged();
}
