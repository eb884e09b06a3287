/*
 * Two modal windows for creating a production order in Dynamics NAV. The first collects the
 * entries: Ask resets it and runs it, done checks the entries before letting it close, and Ask
 * then copies them into the request. Typing a number or picking from the search list both end in
 * ShowItem, which sets the article and drops earlier routing and BOM picks. The second window runs
 * a supplied wait function after it appears and stays open until that function returns; cancelling
 * merely raises a flag the function can query.
 */
#include "ui/dialogs/navCreateOrder.h"

#include "data/order/dataMaster.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"
#include "foundation/timers.h"
#include "foundation/widgets/dialogButtons.h"
#include "session/orders/navCreateOrderForm.h"
#include "ui/info/pickList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString SearchCaption() {
    return Translate(TranslateLater("Nach Artikeln suchen..."));
}

QPushButton* PickButton() {
    return new QPushButton(QStringLiteral("..."));
}

// The shared look of both date fields: day first, with a calendar to pick from.
QDateEdit* DateField() {
    auto* field = new QDateEdit;
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return field;
}

} // namespace

Tviewer_NavisionCreateOrder::Tviewer_NavisionCreateOrder(TviewerDataArtikelList& articles,
                                                         bool queueMode,
                                                         TviewerNavHeadsReader readHeads,
                                                         QWidget* parent)
    : QDialog(parent), ArticleList(articles), queueMode_(queueMode),
      readHeads_(std::move(readHeads)) {
    setWindowTitle(Translate(TranslateLater("Neuen Fertigungsauftrag anlegen")));
    auto* layout = new QVBoxLayout(this);

    auto* itemGroup = new QGroupBox(Translate(TranslateLater("Herzustellender Artikel")));
    auto* itemForm = new QFormLayout(itemGroup);
    EditItemNo = new QLineEdit;
    LabelItemName = new QLabel;
    ButtonShowSearch = new QPushButton(SearchCaption());
    itemForm->addRow(Translate(TranslateLater("Nummer des neuen Artikels:")), EditItemNo);
    itemForm->addRow(Translate(TranslateLater("Name des Artikels:")), LabelItemName);
    itemForm->addRow(QString(), ButtonShowSearch);
    layout->addWidget(itemGroup);

    auto* routingGroup = new QGroupBox(Translate(TranslateLater("Arbeitsplan wählen")));
    LabelRoutingNo = new QLabel;
    ButtonSelectRouting = PickButton();
    auto* routingRow = new QHBoxLayout(routingGroup);
    routingRow->addWidget(LabelRoutingNo, 1);
    routingRow->addWidget(ButtonSelectRouting);
    layout->addWidget(routingGroup);
    auto* bomGroup = new QGroupBox(Translate(TranslateLater("Stückliste / Rezeptur wählen")));
    auto* bomRow = new QHBoxLayout(bomGroup);
    LabelBOMno = new QLabel;
    // Radio buttons exclude each other within the same parent widget. The group box keeps this
    // pair apart from the delivery and start pair further down.
    RadioBOM = new QRadioButton(Translate(TranslateLater("Stückliste")));
    RadioRecipe = new QRadioButton(Translate(TranslateLater("Rezeptur")));
    bomRow->addWidget(LabelBOMno, 1);
    bomRow->addWidget(RadioBOM);
    bomRow->addWidget(RadioRecipe);
    ButtonSelectBOM = PickButton();
    bomRow->addWidget(ButtonSelectBOM);
    layout->addWidget(bomGroup);

    GroupArticleSearch = new QGroupBox(Translate(TranslateLater("Nach Artikeln suchen")));
    auto* searchLayout = new QVBoxLayout(GroupArticleSearch);
    auto* filterForm = new QFormLayout;
    EditFilter = new QLineEdit;
    filterForm->addRow(Translate(TranslateLater("Filter:")), EditFilter);
    searchLayout->addLayout(filterForm);
    auto* hint = new QLabel(Translate(TranslateLater(
        "Durch Doppelklick auf einen Artikel übernehmen Sie diesen und schließen diesen "
        "Suchbereich.")));
    hint->setWordWrap(true);
    searchLayout->addWidget(hint);
    ListItems = new QTreeWidget;
    ListItems->setRootIsDecorated(false);
    ListItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListItems->setHeaderLabels({Translate(TranslateLater("lfd. Nr.")),
                                Translate(TranslateLater("Artikelnr.")),
                                Translate(TranslateLater("Bezeichnung"))});
    searchLayout->addWidget(ListItems);
    layout->addWidget(GroupArticleSearch);

    auto* orderGroup =
        new QGroupBox(Translate(TranslateLater("Weitere Angaben zum neuen Fertigungsauftrag")));
    auto* orderForm = new QFormLayout(orderGroup);
    EditAmount = new QLineEdit;
    ComboStatus = new QComboBox;
    ComboStatus->addItems({Translate(TranslateLater("FA fest geplant")),
                           Translate(TranslateLater("FA freigegeben"))});
    RadioDelivery = new QRadioButton(Translate(TranslateLater("Fälligkeitsdatum / Liefertermin:")));
    DateDelivery = DateField();
    RadioStart = new QRadioButton(Translate(TranslateLater("Startdatum:")));
    DateStart = DateField();
    CheckStartPlanning =
        new QCheckBox(Translate(TranslateLater("Neu planen / Baugruppen auflösen")));
    orderForm->addRow(Translate(TranslateLater("Auftragsmenge:")), EditAmount);
    orderForm->addRow(Translate(TranslateLater("Auftragsstatus:")), ComboStatus);
    orderForm->addRow(RadioDelivery, DateDelivery);
    orderForm->addRow(RadioStart, DateStart);
    orderForm->addRow(QString(), CheckStartPlanning);
    layout->addWidget(orderGroup);
    layout->addWidget(OkCancelButtons(*this));

    // Fires on Return or when the field loses the focus, so the article is not looked up at every
    // keystroke.
    connect(EditItemNo, &QLineEdit::editingFinished, this, [this] { ItemNoLeft(); });
    connect(ButtonShowSearch, &QPushButton::clicked, this, [this] { ToggleSearch(); });
    connect(ButtonSelectRouting, &QPushButton::clicked, this, [this] { SelectRouting(); });
    connect(ButtonSelectBOM, &QPushButton::clicked, this, [this] { SelectBOM(); });
    // Refills at every change of the filter; FillList does nothing but clear while the search area
    // is hidden.
    connect(EditFilter, &QLineEdit::textChanged, this, [this] { FillList(); });
    connect(ListItems, &QTreeWidget::itemDoubleClicked, this, [this] { ListDoubleClicked(); });
    // Each date can be edited only while its own radio button is checked. The signal comes on a
    // change of state, so Reset has to set the initial state itself.
    connect(RadioDelivery, &QRadioButton::toggled, DateDelivery, &QWidget::setEnabled);
    connect(RadioStart, &QRadioButton::toggled, DateStart, &QWidget::setEnabled);
}

// Puts the window back to its defaults for the next order: quantity 1, first status, today's date,
// no article. The search area is hidden first, so clearing the filter does not fill the list.
void Tviewer_NavisionCreateOrder::Reset() {
    GroupArticleSearch->hide();
    ButtonShowSearch->setText(SearchCaption());
    EditItemNo->clear();
    EditAmount->setText(QStringLiteral("1"));
    EditFilter->clear();
    ComboStatus->setCurrentIndex(0);
    const QDate today = QDateFromDateTime(Now());
    DateDelivery->setDate(today);
    DateStart->setDate(today);
    ShowItem(nullptr);
    RadioDelivery->setChecked(true);
    // On the first call RadioStart has not been checked yet and sends no toggled signal, so the
    // field would stay enabled without this line.
    DateStart->setEnabled(false);
    CheckStartPlanning->setChecked(false);
    // A start date and new planning can be chosen in queue mode only. Outside it both stay
    // unchecked, so the request carries false for them.
    RadioStart->setEnabled(queueMode_);
    CheckStartPlanning->setEnabled(queueMode_);
}

// Returns false on cancel and leaves the request untouched.
bool Tviewer_NavisionCreateOrder::Ask(TviewerNavNewOrderRequest& request) {
    Reset();
    if (exec() != QDialog::Accepted)
        return false;
    request.itemNo = EditItemNo->text().trimmed();
    // The first entry, "FA fest geplant", gives 2 and the second, "FA freigegeben", gives 3. The
    // order of the combo entries must stay as it is for this to hold.
    request.status = ComboStatus->currentIndex() == 0 ? 2 : 3;
    // Already parsed by done, which stores it before the window closes.
    request.quantity = quantity_;
    request.useStartDate = RadioStart->isChecked();
    request.deliveryDate = DateTimeFromQDate(DateDelivery->date());
    request.startDate = DateTimeFromQDate(DateStart->date());
    // Both numbers are empty unless the user picked one with the "..." buttons; the article's own
    // numbers in the labels are not sent.
    request.routingNo = selectedRoutingID;
    request.bomNo = selectedBOMID;
    request.startPlanning = CheckStartPlanning->isChecked();
    return true;
}

// Accept and reject both end here, which makes it the one gate for the entries. Returning without
// calling QDialog::done keeps the window open with its entries; a cancel passes unchecked.
void Tviewer_NavisionCreateOrder::done(int result) {
    if (result != QDialog::Accepted)
        return QDialog::done(result);
    using R = TviewerNavOrderEntryCheck::Result;
    const TviewerNavOrderEntryCheck check =
        CheckNavOrderEntries(EditItemNo->text(), selectedArticle, EditAmount->text());
    if (check.result == R::refuse) {
        ShowErrorMessage(check.message);
        return;
    }
    // An unknown article is not refused but needs a confirmation, with No preselected.
    if (check.result == R::askUnknownItem &&
        DialogService().MessageDlg(check.message, TMsgDlgType::mtConfirmation,
                                   TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
                                   TMsgDlgBtn::mbNo) != TModalResult::mrYes)
        return;
    quantity_ = check.quantity;
    QDialog::done(result);
}

void Tviewer_NavisionCreateOrder::ItemNoLeft() {
    ShowItem(ArticleList.GetItemByOrigID(EditItemNo->text().trimmed()));
}

// Shows an article, or empties the fields for null. Picks made for the previous article are
// dropped, while the labels show the routing and BOM the article itself names.
void Tviewer_NavisionCreateOrder::ShowItem(TviewerDataArtikel* item) {
    selectedArticle = item;
    selectedRoutingID.clear();
    selectedBOMID.clear();
    LabelItemName->setText(item ? item->name : QString());
    LabelRoutingNo->setText(item ? item->ArbeitsplanID : QString());
    LabelBOMno->setText(item ? item->StueckListenID : QString());
    // Null and a part list select the BOM button, any other type the recipe button. This also
    // decides which kind SelectBOM offers first.
    const bool recipe = item && item->stuecklistenTyp != TviewerBOMtype::vbtPartList;
    (recipe ? RadioRecipe : RadioBOM)->setChecked(true);
}

void Tviewer_NavisionCreateOrder::ToggleSearch() {
    // isHidden tells whether the area itself was hidden, whatever the state of the window around
    // it.
    const bool show = GroupArticleSearch->isHidden();
    GroupArticleSearch->setVisible(show);
    ButtonShowSearch->setText(show ? Translate(TranslateLater("Artikel-Suche ausblenden"))
                                   : SearchCaption());
    if (show) {
        EditFilter->clear();
        // Clearing an already empty filter sends no signal, so the list is filled explicitly. The
        // area must be shown by now, or FillList would return early.
        FillList();
    }
    adjustSize();
}

// Clears first, so a hidden search area keeps no rows with article pointers.
void Tviewer_NavisionCreateOrder::FillList() {
    ListItems->clear();
    if (GroupArticleSearch->isHidden())
        return;
    for (const TviewerNavItemRow& row : FilterNavItems(ArticleList, EditFilter->text())) {
        auto* line = new QTreeWidgetItem(
            ListItems, {QString::number(row.number), row.item->originalID, row.item->name});
        // The row carries its article as a plain pointer for ListDoubleClicked to read from the
        // same column and role. The article list keeps ownership.
        line->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(row.item)));
    }
}

void Tviewer_NavisionCreateOrder::ListDoubleClicked() {
    const QTreeWidgetItem* line = ListItems->currentItem();
    if (!line)
        return;
    auto* item = static_cast<TviewerDataArtikel*>(line->data(0, Qt::UserRole).value<void*>());
    EditItemNo->setText(item->originalID);
    // setText does not send editingFinished, so the article is shown from here.
    ShowItem(item);
    // The area is open when a row is double-clicked, so toggling closes it.
    ToggleSearch();
}

void Tviewer_NavisionCreateOrder::SelectRouting() {
    PickHead(TviewerNavRecordHeadKind::routing, *LabelRoutingNo, selectedRoutingID, false);
}

void Tviewer_NavisionCreateOrder::SelectBOM() {
    const auto kind =
        RadioRecipe->isChecked() ? TviewerNavRecordHeadKind::recipe : TviewerNavRecordHeadKind::bom;
    PickHead(kind, *LabelBOMno, selectedBOMID, true);
}

// Shared by both "..." buttons. It reads the heads, lets the user pick one and writes the choice
// to the label and the stored number together. An error, an unreachable NAV or an empty pick
// leaves both as they were.
void Tviewer_NavisionCreateOrder::PickHead(TviewerNavRecordHeadKind kind, QLabel& shown,
                                           QString& selectedID, bool showUnit) {
    std::optional<QList<TviewerPickEntry>> heads;
    try {
        heads = readHeads_(kind);
    } catch (const EViewerError& error) {
        // A failed read is reported here and the order window stays open.
        ShowErrorMessage(error.Message());
        return;
    }
    if (!heads) // NAV could not be reached; the connection already said why
        return;
    Tviewer_selectFromKurzname picker(this);
    const QString id = picker.SelectIDfromKurznameList(*heads, shown.text(), true, showUnit);
    if (id.isEmpty())
        return;
    selectedID = id;
    shown.setText(id);
}

// --- Tviewer_navisionWaitForQueue -----------------------------------------------------------

Tviewer_navisionWaitForQueue::Tviewer_navisionWaitForQueue(TWait wait, QWidget* parent)
    : QDialog(parent), wait_(std::move(wait)), TimerWaitNav(NewTimer()) {
    setWindowTitle(Translate(TranslateLater("Neuen FA anlegen")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(Translate(TranslateLater("Warte auf Antwort aus Dynamics NAV..."))));
    auto* cancel = new QPushButton(Translate(TranslateLater("Abbrechen")));
    // The button does not close the window; it sets the flag that the wait function can query.
    connect(cancel, &QPushButton::clicked, this, [this] { cancelPressed = true; });
    layout->addWidget(cancel, 0, Qt::AlignRight);
    TimerWaitNav->OnTimeout([this] { Wait(); });
}

Tviewer_navisionWaitForQueue::~Tviewer_navisionWaitForQueue() = default;

// Runs the whole wait and tells whether it succeeded. The flags are reset first because a set
// allDone or cancelPressed from an earlier run would let the window close at once or cancel the
// new wait.
bool Tviewer_navisionWaitForQueue::WaitForNewPlanning() {
    cancelPressed = false;
    allDone = false;
    newPlanningSuccess = false;
    exec();
    return newPlanningSuccess;
}

void Tviewer_navisionWaitForQueue::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The wait starts from a timer and not from here, so the window can finish appearing before
    // Wait takes over.
    TimerWaitNav->Start(250);
}

void Tviewer_navisionWaitForQueue::Wait() {
    try {
        // The function gets a callback that reads cancelPressed anew at each call. Wait does not
        // return before it does, so a click on cancel arrives only if the function lets events be
        // processed.
        newPlanningSuccess = wait_([this] { return cancelPressed; });
    } catch (const EViewerError& error) {
        // An error counts as no success, and the window closes after the message.
        newPlanningSuccess = false;
        ShowErrorMessage(Translate(TranslateLater("Beim Versuch, auf eine Antwort von Dynamics "
                                                  "NAV zu warten, ist ein Fehler aufgetreten. "
                                                  "Fehlermeldung:")) +
                         QStringLiteral("\n\r\n\r") + error.Message());
    }
    // Set before accept, so closeEvent and reject no longer hold the window. It is accepted after
    // a failure too; the outcome is in newPlanningSuccess, not in the dialog's result.
    allDone = true;
    accept();
}

// While the wait runs, closing only asks it to end.
void Tviewer_navisionWaitForQueue::closeEvent(QCloseEvent* event) {
    if (allDone)
        return QDialog::closeEvent(event);
    cancelPressed = true;
    // The window stays until Wait has returned and closes it.
    event->ignore();
}

// Escape arrives here and not as a close event, so it needs the same treatment: a request to
// cancel during the wait, a normal reject afterwards.
void Tviewer_navisionWaitForQueue::reject() {
    if (allDone)
        return QDialog::reject();
    cancelPressed = true;
}
