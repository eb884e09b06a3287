/*
 * Shows the operations planned on a chosen resource, the lists of its resources and one whole
 * order as three charts. A choice in the combo box becomes selection_, from which the priority and
 * allocation charts build their lines; a picked bar or line then fills the order chart.
 * hasSelection_ tells whether selection_ may be used. The controller calls back through the host
 * methods to read the choice and to redraw after changes. Buttons and popup entries carry a
 * command's id as object name and do nothing until BindCommands hands over the registry and the
 * run function.
 */
#include "ui/views/allocationTab.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/operations/operationCommands.h"
#include "ui/mainwindow/tabs/resourceCombos.h"
#include "ui/views/barPick.h"
#include "ui/views/mouseWatch.h"
#include "views/allocation/chartAllocation.h"
#include "views/allocation/chartPrio.h"
#include "views/allocation/chartRelateOrder.h"
#include "views/mainWindowLink.h"
#include "views/widgets/Anzeige_generic.h"
#include "views/widgets/titleCoupling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The frame around a chart area without its information panel: group title, calendar head and
// scroll bar.
constexpr int frameChrome = 70;

// Lets the mouse handlers ask without checking first whether a bar lies under the mouse: no bar
// gives no operation.
TviewerDataAG* OperationOf(const TviewerChartAG* bar) {
    return bar ? bar->origAG : nullptr;
}

// The tab's controls scroll sideways when their column is narrower, instead of making the
// whole main window at least as wide as they are.
QScrollArea* ScrollingRow(QWidget* row) {
    auto* area = new QScrollArea;
    area->setWidget(row);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar is off, so the height must include the horizontal one; otherwise it
    // would cover the lower edge of the controls when it appears.
    area->setFixedHeight(row->sizeHint().height() +
                         area->horizontalScrollBar()->sizeHint().height());
    return area;
}

} // namespace

// The order of the steps matters: the sort mode is set before LayOutPanes creates the radio
// buttons that read it, and each frame exists before FollowSettings, CoupleTitleColumns or the
// mouse handlers use it.
TviewerAllocationTab::TviewerAllocationTab(const TConfig& config, TviewerData& data, double scale,
                                           QWidget* parent)
    : QWidget(parent), config_(config), data_(data),
      prio_(std::make_unique<TviewerChartPrio>(data, TviewerChartStyle::FromConfig(config),
                                               &MainWindowLink().SharedPageBitmap(), scale)),
      allocation_(std::make_unique<TviewerChartAllocation>(
          data, TviewerChartStyle::FromConfig(config), nullptr, scale)),
      order_(std::make_unique<TviewerChartRelateOrder>(data, TviewerChartStyle::FromConfig(config),
                                                       nullptr, scale)) {
    prio_->sortPrioLinesBy = config.allocSortBy;
    QGroupBox* prioBox = nullptr;
    prioFrame_ =
        NewFrame("viewer_Anzeige_prio", prioBox, TranslateLater("Arbeitsgänge für die Ressourcen"));
    prioFrame_->SetChart(prio_.get());
    allocationFrame_ = NewFrame("viewer_Anzeige_beleg_resource", allocationBox_,
                                TranslateLater("zugehörige Ressourcen"));
    allocationFrame_->SetChart(allocation_.get());
    // A bar dragged onto another resource's line moves between the allocation lists, and a
    // moved bar snaps in against its list.
    allocationFrame_->Controller().role.resourceFrame = true;
    FollowSettings();
    allocation_->moveToResource = [this](TviewerDataAG& ag, TviewerDataRessource& from,
                                         TviewerDataRessource& to) {
        controller_.MoveBarToResource(ag, from, to);
    };
    orderFrame_ =
        NewFrame("viewer_Anzeige_beleg_order", orderBox_, TranslateLater("gesamter Auftrag"));
    orderFrame_->SetChart(order_.get());
    // The three charts share the zoom: their scroll positions and title columns move together.
    CoupleTitleColumns({prioFrame_, allocationFrame_, orderFrame_}, true);
    // The priority frame's information panel, shown as the settings say or by its titles'
    // popup, is the tab's only one: it shows the allocated operation under the mouse too, and
    // the charts keep the height two more panels would take.
    allocationFrame_->infoShown = [this](const TviewerChartAG* bar) { prioFrame_->ShowInfo(bar); };
    prioFrame_->ShowInfoArea(config.AllocShowInfos);
    allocationFrame_->ShowInfoArea(false);
    orderFrame_->ShowInfoArea(false);
    LayOutPanes(prioBox);
    // A priority line or an allocated operation picked: its order below.
    new TviewerBarPick(*prioFrame_, [this](TviewerChartAG* bar, int lineIndex) {
        // A pick beside the bars but on a line takes the line's first operation. An empty line
        // yields null through value(0), and ShowOrderOf then builds the order chart without an
        // order.
        if (bar && bar->origAG)
            ShowOrderOf(bar->origAG);
        else if (lineIndex >= 0)
            ShowOrderOf(
                static_cast<TviewerChartLinePrio*>(prio_->lines[lineIndex])->mainAGList.value(0));
    });
    new TviewerBarPick(*allocationFrame_, [this](TviewerChartAG* bar, int) {
        if (bar && bar->origAG)
            ShowOrderOf(bar->origAG);
    });
    WatchMouse();
}

// The unique_ptr members are destroyed before the QWidget base deletes its children, so without
// these deletes the frames would outlive their charts. A deleted child leaves its parent's list,
// so the base does not delete it a second time.
TviewerAllocationTab::~TviewerAllocationTab() {
    // The frames show the charts: they go first.
    delete prioFrame_;
    delete allocationFrame_;
    delete orderFrame_;
}

void TviewerAllocationTab::LayOutPanes(QGroupBox* prioBox) {
    // Three charts stacked would leave each a few lines of a laptop's screen: the controls and
    // the priority chart fill the left half, the lists and the order share the right one, and
    // the planner may move the borders.
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(ScrollingRow(CreateControls()));
    leftLayout->addWidget(prioBox, 1);
    // Kept as a member because ComboChooseResChange measures its height and divides it between the
    // two boxes.
    listSplitter_ = new QSplitter(Qt::Vertical);
    listSplitter_->addWidget(allocationBox_);
    listSplitter_->addWidget(orderBox_);
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(listSplitter_);
    // The halves share the width evenly, whatever their contents would like.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({1, 1});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

// Returns the frame and hands its surrounding group box back through box. The box has no parent
// yet; LayOutPanes gives it one by putting it into a layout or splitter. The caption arrives
// untranslated and is translated here.
Tviewer_Anzeige_generic* TviewerAllocationTab::NewFrame(const char* name, QGroupBox*& box,
                                                        const char* caption) {
    box = new QGroupBox(Translate(QString::fromUtf8(caption)));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(2, 2, 2, 2);
    auto* frame = new Tviewer_Anzeige_generic;
    frame->setObjectName(QString::fromLatin1(name));
    frame->SetTitleWidth(config_.orderTitleVisibleWidth);
    boxLayout->addWidget(frame);
    return frame;
}

QWidget* TviewerAllocationTab::CreateControls() {
    auto* controls = new QWidget;
    auto* rows = new QVBoxLayout(controls);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    row->addWidget(new QLabel(Translate(QStringLiteral("Ressource wählen:"))));
    comboChooseRes_ = new QComboBox;
    comboChooseRes_->setObjectName(QStringLiteral("ComboChooseRes"));
    comboChooseRes_->setMinimumWidth(200);
    row->addWidget(comboChooseRes_, 1);
    checkPredSucc_ = new QCheckBox(Translate(QStringLiteral("Vorgänger und Nachfolger anzeigen")));
    checkPredSucc_->setObjectName(QStringLiteral("CheckPrioShowPredSucc"));
    row->addWidget(checkPredSucc_);
    auto* sortBox = new QGroupBox(Translate(QStringLiteral("Schnelles Sortieren der AG")));
    sortBox->setObjectName(QStringLiteral("RadioPrioSort"));
    auto* sortRow = new QHBoxLayout(sortBox);
    radioStart_ = new QRadioButton(Translate(QStringLiteral("Startzeit der Arbeitsgänge")));
    radioPrio_ = new QRadioButton(Translate(QStringLiteral("Priorität der Arbeitsgänge")));
    (prio_->sortPrioLinesBy == TviewerSortPrioLines::vspPrio ? radioPrio_ : radioStart_)
        ->setChecked(true);
    sortRow->addWidget(radioStart_);
    sortRow->addWidget(radioPrio_);
    sortRow->addStretch();
    rows->addWidget(sortBox);
    rows->addWidget(CreateToolBar());
    rows->addWidget(CreateListButtons());
    // The signals activated and clicked come from the planner's actions only, so FillChoices can
    // clear and refill the combo box without redrawing the charts. Code that sets the combo box or
    // check box itself has to call ComboChooseResChange afterwards.
    connect(comboChooseRes_, &QComboBox::activated, this, [this] { ComboChooseResChange(); });
    connect(checkPredSucc_, &QCheckBox::clicked, this, [this] { ComboChooseResChange(); });
    connect(radioStart_, &QRadioButton::clicked, this, [this] { RadioPrioSortClick(); });
    connect(radioPrio_, &QRadioButton::clicked, this, [this] { RadioPrioSortClick(); });
    return controls;
}

void TviewerAllocationTab::FillChoices() {
    comboChooseRes_->clear();
    for (const TviewerResourceChoice& choice :
         ResourceChoices(*data_.Ressourcen, config_, QString()).allocation)
        comboChooseRes_->addItem(choice.text, QVariant::fromValue<void*>(choice.resource));
    // A combo box selects the first entry it receives. Going back to -1 leaves the tab without a
    // choice until the planner makes one.
    comboChooseRes_->setCurrentIndex(-1);
}

void TviewerAllocationTab::ComboChooseResChange() {
    // Without a current entry the data is an invalid variant, which gives a null pointer here. The
    // charts then keep their lines, and only hasSelection_ and the command states change.
    const auto* chosen =
        static_cast<TviewerDataRessource*>(comboChooseRes_->currentData().value<void*>());
    hasSelection_ = chosen != nullptr;
    UpdateCommandStates();
    if (!chosen)
        return;
    // Kept as a member so that RedrawAllocation can build the same lines again. A changed check
    // box or setting takes effect only when this method runs once more.
    selection_ = {.searchID = chosen->ID,
                  .BaseIsMGr = config_.AllocBaseIsMgr,
                  .showPredSucc = checkPredSucc_->isChecked()};
    controller_.ChoiceChanged();
    prio_->sortPrioLinesBy = radioPrio_->isChecked() ? TviewerSortPrioLines::vspPrio
                                                     : TviewerSortPrioLines::vspStartTime;
    prio_->CreateLines(selection_);
    allocation_->CreateLines(selection_);
    order_->CreateLines(nullptr, nullptr);
    // The lists take at least half of the column, more when their lines need it up to the
    // configured limit; the order takes the rest.
    const int column = listSplitter_->height();
    // In a column of 600 with a limit of 350, lines of 400 need 470 with the chrome, are cut to
    // 350 and leave the order 250. Lines of 100 need 170 but get the half, 300. A limit below half
    // the column has no effect.
    const int allocationHeight = std::max(
        std::min(allocation_->totalHeight + frameChrome, config_.AllocResMaxHeight), column / 2);
    listSplitter_->setSizes({allocationHeight, std::max(column - allocationHeight, 1)});
    // Besides preparing the new lines, each chart goes back to its starting position, because the
    // old place means nothing for another resource. RedrawAllocation leaves that flag alone to
    // keep the place.
    for (Tviewer_Anzeige_generic* frame : {prioFrame_, allocationFrame_, orderFrame_}) {
        frame->Chart()->needsPrepare = true;
        frame->Controller().needResetPosition = true;
    }
    prioFrame_->StartSHow();
    allocationFrame_->StartSHow();
    orderFrame_->StartSHow();
}

// Sorts the lines already there instead of creating them, so it needs no chosen entry and leaves
// the other two charts as they are. Unlike ComboChooseResChange it also sets sortUserIndex back to
// -1.
void TviewerAllocationTab::RadioPrioSortClick() {
    prio_->sortPrioLinesBy = radioPrio_->isChecked() ? TviewerSortPrioLines::vspPrio
                                                     : TviewerSortPrioLines::vspStartTime;
    prio_->sortUserIndex = -1;
    prio_->SortLines();
    prioFrame_->StartSHow();
}

// Accepts null, which gives the chart neither an order nor an operation to stand out. The position
// is reset each time, even when the same order is picked again.
void TviewerAllocationTab::ShowOrderOf(TviewerDataAG* ag) {
    order_->CreateLines(ag ? ag->Auftrag() : nullptr, ag);
    order_->needsPrepare = true;
    orderFrame_->Controller().needResetPosition = true;
    orderFrame_->StartSHow();
}

// Refilling the combo box replaces the resource pointers held in its entries. With hasSelection_
// false, AllocationResources and AllocationChoice answer empty and RedrawAllocation does nothing
// until an entry is chosen again.
void TviewerAllocationTab::Rebuild() {
    FillChoices();
    hasSelection_ = false;
    UpdateCommandStates();
    if (data_.Arbeitsgaenge->Count() > 0)
        return;
    prio_->Clear();
    allocation_->Clear();
    order_->Clear();
}

void TviewerAllocationTab::FollowSettings() {
    // config_ is a reference, so it shows changed settings by itself, but the frame's role holds a
    // copy that must be renewed here.
    allocationFrame_->Controller().role.AGdontMoveOrders = config_.allocDontMoveOrder;
}

void TviewerAllocationTab::Show() {
    ComboChooseResChange();
    // Not redundant: without a chosen entry ComboChooseResChange returns before it starts any
    // frame, and the priority frame is still started here.
    prioFrame_->StartSHow();
}

// --- commands ---

QWidget* TviewerAllocationTab::CreateToolBar() {
    // The modes' long captions take two rows, so that the bar fits beside the lists.
    constexpr int toolsInFirstRow = 3;
    auto* toolBar = new QWidget;
    toolBar->setObjectName(QStringLiteral("ToolMBL"));
    auto* rows = new QVBoxLayout(toolBar);
    rows->setContentsMargins(0, 0, 0, 0);
    const QStringList ids = AllocationToolIds();
    // Five ids, for example, give rows of three and two; with three or fewer the second row holds
    // only its stretch. The buttons have no captions yet, UpdateCommandStates fills them in from
    // the registry.
    for (const QStringList& rowIds : {ids.mid(0, toolsInFirstRow), ids.mid(toolsInFirstRow)}) {
        auto* row = new QHBoxLayout;
        for (const QString& id : rowIds) {
            QToolButton* tool = NewCommandButton(id, toolBar);
            tool->setCheckable(true);
            row->addWidget(tool);
        }
        row->addStretch();
        rows->addLayout(row);
    }
    return toolBar;
}

QWidget* TviewerAllocationTab::CreateListButtons() {
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewCommandButton(QString::fromLatin1(chosenAllocationPrintId), buttons));
    // "Öffnen" stands for the file command under the tab's own short caption.
    QToolButton* open = NewCommandButton(QStringLiteral("ButtonOpenMBL"), buttons);
    // UpdateCommandStates fills only empty captions, so this text stays in place of the command's
    // own.
    open->setText(Translate(QStringLiteral("Öffnen")));
    row->addWidget(open);
    row->addWidget(
        NewPopupButton("ButtonSaveMBL", TranslateLater("Speichern"),
                       {QString::fromLatin1(chosenAllocationSaveId),
                        QStringLiteral("MenuItemMBLall"), QStringLiteral("MenuItemMBLallSingle")}));
    // "mehrere AG übernehmen" offers its two ways; "Leeren" follows.
    const QStringList buttonIds = AllocationButtonIds();
    // AllocationButtonIds must give at least two ids, as first(2) may not reach past the end. With
    // three, the first two go into the popup and the third becomes the button after it.
    row->addWidget(NewPopupButton("ButtonMBLaddSeveral", TranslateLater("mehrere AG übernehmen"),
                                  buttonIds.first(2)));
    row->addWidget(NewCommandButton(buttonIds.last(), buttons));
    // The export schemes run with the chosen entry's group.
    exportSchemeButton_ = new QToolButton(buttons);
    exportSchemeButton_->setObjectName(QStringLiteral("ButtonMBLExport"));
    exportSchemeButton_->setText(Translate(QStringLiteral("Export-Vorlagen")));
    exportSchemeButton_->setPopupMode(QToolButton::InstantPopup);
    exportSchemePopup_ = new QMenu(exportSchemeButton_);
    exportSchemePopup_->setObjectName(QStringLiteral("PopupMBLExport"));
    exportSchemeButton_->setMenu(exportSchemePopup_);
    // This button is not in commandButtons_, so UpdateCommandStates does not switch it; it stays
    // disabled until someone enables it through exportSchemeButton().
    exportSchemeButton_->setEnabled(false);
    row->addWidget(exportSchemeButton_);
    row->addStretch();
    return buttons;
}

// The id serves twice: as object name it is the key UpdateCommandStates looks up in the registry,
// and the click handler keeps its own copy to run. Without the entry in commandButtons_ the button
// would get neither caption nor state.
QToolButton* TviewerAllocationTab::NewCommandButton(const QString& id, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(id);
    connect(button, &QToolButton::clicked, this, [this, id] { RunCommand(id); });
    commandButtons_.append(button);
    return button;
}

QToolButton* TviewerAllocationTab::NewPopupButton(const char* name, const char* caption,
                                                  const QStringList& ids) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(Translate(QString::fromUtf8(caption)));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    for (const QString& id : ids) {
        // Created without a caption: UpdateCommandStates finds the action among the tab's
        // descendants by its object name and sets text and state. The button itself keeps the
        // caption given here.
        QAction* action = menu->addAction(QString());
        action->setObjectName(id);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    button->setMenu(menu);
    return button;
}

// The first point at which captions, check marks and states can appear, since UpdateCommandStates
// returns early without a registry. The registry is used again after each command, so it has to
// outlive its use by this tab.
void TviewerAllocationTab::BindCommands(const TviewerCommandAccess& access) {
    commands_ = access;
    UpdateCommandStates();
}

void TviewerAllocationTab::RunCommand(const QString& id) {
    if (commands_.run)
        commands_.run(id);
    // Needed even when the command changed nothing: a click has already flipped the mark of a
    // checkable tool button, and this sets it back to what the command reports.
    UpdateCommandStates();
}

void TviewerAllocationTab::UpdateCommandStates() {
    if (!commands_.registry)
        return;
    // Looks the control up by its object name and calls set only for a known command, so controls
    // with other names keep their text and state.
    const auto apply = [this](QObject& control, auto&& set) {
        if (const TviewerCommand* command = commands_.registry->Find(control.objectName()))
            set(*command);
    };
    for (QToolButton* button : commandButtons_) {
        apply(*button, [button](const TviewerCommand& command) {
            if (button->text().isEmpty())
                button->setText(Translate(QString::fromUtf8(command.caption)));
            // A command without an enabled function counts as enabled, one without a checked
            // function as not checked.
            button->setEnabled(!command.enabled || command.enabled());
            button->setChecked(command.checked && command.checked());
        });
    }
    // The search goes through all descendants, so it reaches the actions in the menus of the popup
    // buttons, which no list keeps. Their captions are written anew on each pass, unlike those of
    // the buttons.
    for (auto* action : findChildren<QAction*>()) {
        apply(*action, [action](const TviewerCommand& command) {
            action->setText(Translate(QString::fromUtf8(command.caption)));
            action->setEnabled(!command.enabled || command.enabled());
        });
    }
}

void TviewerAllocationTab::OpenAllocationPopup(TviewerDataAG* operation, const QPoint& globalPos) {
    // Set before the entries ask for their states and kept while the menu is open, so that
    // PopupOperation answers for the bar clicked. exec returns only after the menu has closed and
    // a chosen command has run; then the pointer is cleared.
    popupOperation_ = operation;
    QMenu menu;
    for (const QString& id :
         AllocationPopupIds() + OperationCommandIds(TviewerOperationMenu::allocationBar)) {
        const TviewerCommand* command = commands_.registry ? commands_.registry->Find(id) : nullptr;
        if (!command)
            continue;
        QAction* action = menu.addAction(Translate(QString::fromUtf8(command->caption)));
        action->setEnabled(!command->enabled || command->enabled());
        // Only a command with a checked function gets a check mark; the others appear as plain
        // entries.
        action->setCheckable(bool(command->checked));
        action->setChecked(command->checked && command->checked());
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    if (!menu.isEmpty())
        menu.exec(globalPos);
    popupOperation_ = nullptr;
}

// --- mouse ---

TviewerDataAG* TviewerAllocationTab::PrioLineHead(int lineIndex) const {
    // The mouse handler passes the frame's current line index unchecked, so an index outside the
    // lines has to be caught here.
    if (lineIndex < 0 || lineIndex >= prio_->lines.Count())
        return nullptr;
    // An empty line gives null. Otherwise the first operation stands for the line, replaced by its
    // upper operation if it has one; the step up is made once, not repeated.
    TviewerDataAG* first =
        static_cast<TviewerChartLinePrio*>(prio_->lines[lineIndex])->mainAGList.value(0);
    return first && first->upperAG() ? first->upperAG() : first;
}

void TviewerAllocationTab::WatchMouse() {
    new TviewerMouseWatch(*prioFrame_->PaintMain(), [this](const QMouseEvent& mouse) {
        if (mouse.type() != QEvent::MouseButtonDblClick || mouse.button() != Qt::LeftButton)
            return false;
        // A double click beside the lines finds no head and does nothing, but still returns true
        // like one on a line.
        if (TviewerDataAG* head = PrioLineHead(prioFrame_->Controller().currLineIndex))
            controller_.PrioLineDoubleClick(*head);
        return true;
    });
    new TviewerMouseWatch(*allocationFrame_->PaintMain(), [this](const QMouseEvent& mouse) {
        TviewerViewController& view = allocationFrame_->Controller();
        TviewerDataAG* operation = OperationOf(view.BarUnderMouse());
        if (mouse.button() == Qt::RightButton) {
            // The popup opens on release, yet the press returns true as well. The operation may be
            // null here, as the popup also opens beside the bars.
            if (mouse.type() == QEvent::MouseButtonRelease)
                OpenAllocationPopup(operation, mouse.globalPosition().toPoint());
            return true;
        }
        if (mouse.button() != Qt::LeftButton || !operation)
            return false;
        // Qt reports the second press of a double click as its own event type, so
        // AllocBarMouseDown sees only the first press. Moves and releases fall through to the last
        // line and return false.
        if (mouse.type() == QEvent::MouseButtonDblClick) {
            controller_.AllocBarDoubleClick(*operation);
            return true;
        }
        return mouse.type() == QEvent::MouseButtonPress &&
               controller_.AllocBarMouseDown(*operation, view.currMouseDate);
    });
    new TviewerMouseWatch(*allocationFrame_->PaintTitle(), [this](const QMouseEvent& mouse) {
        // A click on a title counts only in the mode vmmAddtoEnd and with a priority line set in
        // the controller; in any other case the handler returns false without acting.
        if (mouse.type() != QEvent::MouseButtonPress || mouse.button() != Qt::LeftButton ||
            controller_.MBLmode() != TviewerMBLmode::vmmAddtoEnd || !controller_.MBLprioLine())
            return false;
        const int index = allocationFrame_->Controller().currLineIndex;
        if (index < 0 || index >= allocation_->lines.Count())
            return false;
        auto* line = static_cast<TviewerChartLineRessource*>(allocation_->lines[index]);
        if (!line->origRessource)
            return false;
        controller_.AllocTitleMouseDown(*line->origRessource);
        return true;
    });
}

// --- what the allocation controller needs ---

QList<TviewerDataAG*> TviewerAllocationTab::PrioLines() const {
    // The parts of a divided operation may stand on several lines: their head counts once.
    QList<TviewerDataAG*> heads;
    // The set only answers whether a head was met before, while the list keeps the order of the
    // chart: lines with the heads A, B, A give A, B.
    QSet<const TviewerDataAG*> seen;
    for (int i = 0; i < prio_->lines.Count(); ++i) {
        TviewerDataAG* head = PrioLineHead(i);
        if (head && !seen.contains(head)) {
            seen.insert(head);
            heads.append(head);
        }
    }
    return heads;
}

QList<TviewerDataRessource*> TviewerAllocationTab::AllocationResources() const {
    if (!hasSelection_)
        return {};
    // Worked out anew from the data set at each call, with the same selection_ the charts were
    // built from.
    return SelectedResources(*data_.Ressourcen, selection_);
}

TDateTime TviewerAllocationTab::SimulationStart() const {
    return simulationStart ? simulationStart() : Now();
}

bool TviewerAllocationTab::HasChoice() const {
    return hasSelection_;
}

TviewerAllocationChoice TviewerAllocationTab::AllocationChoice() const {
    // The entry and its text come from the combo box, the resources from selection_; both agree as
    // long as ComboChooseResChange follows each change of the combo box.
    if (!hasSelection_)
        return {};
    return {.chosen =
                static_cast<TviewerDataRessource*>(comboChooseRes_->currentData().value<void*>()),
            .text = comboChooseRes_->currentText(),
            .resources = AllocationResources()};
}

void TviewerAllocationTab::RedrawAllocation() {
    if (!hasSelection_)
        return;
    // The lists changed, the place in the charts stays.
    prio_->CreateLines(selection_);
    allocation_->CreateLines(selection_);
    allocation_->activeRes = controller_.ActiveResources();
    for (Tviewer_Anzeige_generic* frame : {prioFrame_, allocationFrame_}) {
        // Only the lines are prepared again; the positions, the heights of the boxes and the order
        // chart stay as they are, unlike after ComboChooseResChange.
        frame->Chart()->needsPrepare = true;
        frame->StartSHow();
    }
    UpdateCommandStates();
}

void TviewerAllocationTab::RefreshAfterSplitUnite(TviewerDataAG& operation) {
    // The parts now wait in the queues in place of the operation, or the other way round.
    data_.CreateQueuedAGs(config_);
    // Told after CreateQueuedAGs, so that a listener reads the new queues.
    if (queuesChanged)
        queuesChanged();
    RedrawAllocation();
    // RedrawAllocation does not touch the order chart, so the order is built again here, even when
    // no entry is chosen.
    ShowOrderOf(&operation);
}

void TviewerAllocationTab::RebuildTab() {
    // The full way round, in contrast to RedrawAllocation: the selection is read again, the
    // positions are reset and the order chart is emptied.
    ComboChooseResChange();
}
