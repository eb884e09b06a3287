/*
 * Lets the planner pick a machine and a form combination that fit together, starting from either
 * side. The state lies in chooser_: a click or a change of direction is passed to it, and
 * ShowLists then rebuilds the three lists from its answers. The widgets therefore hold no choice
 * of their own. The radio buttons lead the direction, and the arrows between the lists only switch
 * the radio buttons. OK passes through a check by the chooser before the window may close, and
 * Choose then hands out the pair.
 */
#include "ui/resourceChange/formcombinationWindow.h"

#include "foundation/dialogService.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"
#include "ui/resourceChange/resourceLists.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each entry gives caption, width and right alignment. The order must match the order of the texts
// in the chooser's rows, because cells are filled by position. The captions are translated only
// when NewResourceList builds the header.
const QList<TviewerResourceListColumn> machineColumns{
    {TranslateLater("Nr."), 120, false},
    {TranslateLater("Suchwort"), 150, false},
    {TranslateLater("Name"), 290, false},
    {TranslateLater("Bearbeitungszeit (min)"), 130, true}};
const QList<TviewerResourceListColumn> formcombiColumns{
    {TranslateLater("Formkombination"), 210, false},
    {TranslateLater("primär"), 0, false},
    {TranslateLater("alles verfügbar"), 90, false}};
const QList<TviewerResourceListColumn> formcombiResourceColumns{
    {TranslateLater("Nr."), 70, false},
    {TranslateLater("verfügbar"), 65, false},
    {TranslateLater("Name"), 150, false}};

// An arrow picture between the machines and the form combinations, pointing the way of the
// choice; a click on it turns the way round.
class ArrowPicture final : public QLabel {
public:
    // Draws the arrow into a square of 24 pixels, with y growing downwards. Pointing up, the tip
    // lies at y = 2 and the tail at y = 22; pointing down, the two are swapped. The head is widest
    // at the middle, y = 12, from x = 2 to x = 22, and the shaft runs from x = 8 to x = 16, so one
    // path serves both directions.
    ArrowPicture(bool up, std::function<void()> clicked) : clicked_(std::move(clicked)) {
        constexpr int size = 24;
        constexpr qreal middle = size / 2.0;
        const qreal tip = up ? 2 : size - 2;
        const qreal tail = up ? size - 2 : 2;
        QPixmap picture(size, size);
        // A new pixmap has undefined content, so it is cleared before the arrow is drawn.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.moveTo(middle, tip);
        arrow.lineTo(2, middle);
        arrow.lineTo(middle - 4, middle);
        arrow.lineTo(middle - 4, tail);
        arrow.lineTo(middle + 4, tail);
        arrow.lineTo(middle + 4, middle);
        arrow.lineTo(size - 2, middle);
        arrow.closeSubpath();
        painter.fillPath(arrow, QColor(0, 90, 170));
        // Painting must be finished before the label takes the pixmap.
        painter.end();
        setPixmap(picture);
        setAlignment(Qt::AlignHCenter);
    }

protected:
    // The event is not looked at, so every mouse button counts as a click. clicked_ must hold a
    // function, since calling an empty one throws.
    void mousePressEvent(QMouseEvent*) override { clicked_(); }

private:
    std::function<void()> clicked_;
};

// Rebuilds a list from the chooser's rows and marks the row at index selected; a negative index
// leaves the list without a selection. Setting the current item does not come back as a click,
// because the window listens to itemClicked only, so refilling cannot start another round.
void Fill(QTreeWidget& list, const QList<TviewerChooserRow>& rows, int selected,
          const QList<TviewerResourceListColumn>& columns) {
    list.clear();
    for (const TviewerChooserRow& row : rows) {
        QTreeWidgetItem* item = NewResourceListRow(row.texts, columns);
        if (row.original)
            MarkBoldGreen(*item); // the pair the operation had when the window opened
        list.addTopLevelItem(item);
    }
    if (selected >= 0)
        list.setCurrentItem(list.topLevelItem(selected));
}

} // namespace

Tviewer_FormcombinationAlternatives::Tviewer_FormcombinationAlternatives(
    TviewerData& data, const TConfigValues& settings, TviewerDataAG* showAG, QWidget* parent)
    : QDialog(parent), chooser_(data, settings, showAG) {
    setWindowTitle(Translate(TranslateLater("Alternative Formkombinationen und Maschinen")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(Translate(TranslateLater(
        "Es sind nur bestimmte Kombinationen von Maschinen und Formkombinationen zulässig. Sie "
        "können wählen, ob Sie eine Maschine wählen und die zugehörigen Formkombinationen sehen "
        "wollen oder umgekehrt eine Formkombination wählen und sehen wollen, auf welchen "
        "Maschinen diese benutzt werden kann.")));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(new QLabel(Translate(TranslateLater("Artikel:"))));
    LabelItemInfo = new QLabel(chooser_.ItemInfo());
    itemRow->addWidget(LabelItemInfo, 1);
    layout->addLayout(itemRow);
    auto* directions = new QHBoxLayout;
    RadioMachineFormcombi =
        new QRadioButton(Translate(TranslateLater("Maschine -> Formkombinationen")));
    RadioFormcombiMachine =
        new QRadioButton(Translate(TranslateLater("Formkombinationen -> Maschine")));
    // Checked before toggled is connected, so this does not yet call SetDirection, which needs the
    // lists created further down.
    RadioMachineFormcombi->setChecked(true);
    directions->addWidget(RadioMachineFormcombi);
    directions->addWidget(RadioFormcombiMachine);
    directions->addStretch();
    layout->addLayout(directions);

    GroupMachines = new QGroupBox(Translate(TranslateLater("Zulässige Maschinen")));
    ListMachines = NewResourceList(machineColumns);
    (new QVBoxLayout(GroupMachines))->addWidget(ListMachines);
    layout->addWidget(GroupMachines);
    auto* arrows = new QHBoxLayout;
    // Checking one radio button unchecks the other, as both have the same parent. That fires
    // toggled of RadioMachineFormcombi, which leads to SetDirection, so a click on an arrow takes
    // the same path as a click on a radio button.
    const auto turnRound = [this] {
        (RadioMachineFormcombi->isChecked() ? RadioFormcombiMachine : RadioMachineFormcombi)
            ->setChecked(true);
    };
    // The machines stand above the form combinations, so up means from form combination to
    // machine. Both arrows exist throughout, and SetDirection shows one of them.
    ImageArrowUp = new ArrowPicture(true, turnRound);
    ImageArrowDown = new ArrowPicture(false, turnRound);
    arrows->addStretch();
    arrows->addWidget(ImageArrowUp);
    arrows->addWidget(ImageArrowDown);
    arrows->addStretch();
    layout->addLayout(arrows);

    auto* splitter = new QSplitter(Qt::Horizontal);
    auto* formcombis = new QGroupBox(Translate(TranslateLater("Zulässige Formkombinationen")));
    ListFormcombinations = NewResourceList(formcombiColumns);
    (new QVBoxLayout(formcombis))->addWidget(ListFormcombinations);
    auto* resources = new QGroupBox(Translate(TranslateLater("Ressourcen in Formkombination")));
    ListFormcombiResources = NewResourceList(formcombiResourceColumns);
    (new QVBoxLayout(resources))->addWidget(ListFormcombiResources);
    splitter->addWidget(formcombis);
    splitter->addWidget(resources);
    layout->addWidget(splitter, 1);

    QDialogButtonBox* buttons = OkCancelButtons(*this);
    // A direct connection to accept would close the window even without a complete pair, so OK
    // goes through OKClick instead.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKClick(); });
    layout->addWidget(buttons);

    // One connection is enough, since the two radio buttons change together; connecting both would
    // fill the lists twice for each turn.
    connect(RadioMachineFormcombi, &QRadioButton::toggled, this, [this](bool checked) {
        SetDirection(checked ? TviewerFormcombiDirection::machineToFormcombi
                             : TviewerFormcombiDirection::formcombiToMachine);
    });
    // The item is turned into a row number at once, because ShowLists deletes the items of the
    // list and the pointer with them.
    connect(ListMachines, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ClickMachine(ListMachines->indexOfTopLevelItem(item));
    });
    connect(ListFormcombinations, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ClickFormcombination(ListFormcombinations->indexOfTopLevelItem(item));
    });
    resize(800, 600);
    // The first filling of the lists, which also hides one of the two arrows; it comes last
    // because it needs the widgets created above.
    SetDirection(TviewerFormcombiDirection::machineToFormcombi);
}

// The choice is read only after an accepted run, which OKClick allows only once CanConfirm holds.
std::optional<TviewerFormcombinationChoice> Tviewer_FormcombinationAlternatives::Choose() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser_.Choice();
}

void Tviewer_FormcombinationAlternatives::OKClick() {
    if (!chooser_.CanConfirm()) {
        DialogService().MessageDlg(
            Translate(
                TranslateLater("Es muss eine Maschine und eine Formkombination ausgewählt sein.")),
            TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        // The window stays open with its selection, so the planner can add the missing half.
        return;
    }
    accept();
}

// The row counts within MachineRows as last shown. The three lists are filled again, because a
// choice on one side can change what the other side and the resource list have to show.
void Tviewer_FormcombinationAlternatives::ClickMachine(int row) {
    chooser_.ClickMachine(row);
    ShowLists();
}

void Tviewer_FormcombinationAlternatives::ClickFormcombination(int row) {
    chooser_.ClickFormcombination(row);
    ShowLists();
}

// Must run when the direction changes, not only when the window opens: the chooser needs the new
// direction before ShowLists asks it for rows.
void Tviewer_FormcombinationAlternatives::SetDirection(TviewerFormcombiDirection direction) {
    const bool down = direction == TviewerFormcombiDirection::machineToFormcombi;
    ImageArrowDown->setVisible(down);
    ImageArrowUp->setVisible(!down);
    chooser_.SetDirection(direction);
    ShowLists();
}

// Each list gets the same columns here as at its creation, so that the cells are aligned like the
// captions. The resources are only for display, hence -1 for no selection.
void Tviewer_FormcombinationAlternatives::ShowLists() {
    Fill(*ListMachines, chooser_.MachineRows(), chooser_.MachineRow(), machineColumns);
    Fill(*ListFormcombinations, chooser_.FormcombiRows(), chooser_.FormcombiRow(),
         formcombiColumns);
    Fill(*ListFormcombiResources, chooser_.ResourceRows(), -1, formcombiResourceColumns);
}

void Tviewer_FormcombinationAlternatives::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Multiplying before dividing keeps the integer result useful: a height of 600 gives 600 * 23
    // / 100 = 138 pixels, whereas 23 / 100 alone would be 0. The fixed height leaves the rest to
    // the splitter, which has the stretch.
    GroupMachines->setFixedHeight(event->size().height() * 23 / 100);
}
