#include "ui/simOrders/simOrderSelection.h"

#include "data/order/dataCustomerOrder.h"
#include "foundation/text/translate.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Caption(const char* germanText) {
    return Translate(QString::fromUtf8(germanText));
}

} // namespace

Tviewer_simOrderSelection::Tviewer_simOrderSelection(const TviewerData& data,
                                                     TviewerSimOrderFilter& boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(boxes) {
    setWindowTitle(Caption(TranslateLater("Simulationsaufträge auswählen")));
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList captions;
    for (const TviewerSimOrderColumn& column : SimOrderColumns())
        captions << Caption(column.caption);
    list_->setHeaderLabels(captions);
    for (int column = 0; column < captions.size(); ++column)
        if (const int width = SimOrderColumns()[column].width; width > 0)
            list_->setColumnWidth(column, width);
    connect(list_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { RowChanged(item); });

    checkAll_ = new QCheckBox(Caption(TranslateLater("Alle")), this);
    connect(checkAll_, &QCheckBox::clicked, this, [this] { AllClicked(); });
    auto* filters =
        new QGroupBox(Caption(TranslateLater("Filter für die Anzeige und Auswahl von Aufträgen")));
    checkShowOffers_ = new QCheckBox(Caption(TranslateLater("Angebote")), filters);
    checkShowCallOrder_ = new QCheckBox(Caption(TranslateLater("Rahmen-/Abrufauftrag")), filters);
    // Set before the handlers are connected: creating the window stores nothing.
    checkShowOffers_->setChecked(boxes_.showOffers);
    checkShowCallOrder_->setChecked(boxes_.showCallOrders);
    for (QCheckBox* box : {checkShowOffers_, checkShowCallOrder_})
        connect(box, &QCheckBox::clicked, this, [this] { FilterClicked(); });
    auto* filterLayout = new QHBoxLayout(filters);
    filterLayout->addWidget(checkShowOffers_);
    filterLayout->addWidget(checkShowCallOrder_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Caption(TranslateLater("OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(Caption(TranslateLater("Abbrechen")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(checkAll_);
    layout->addWidget(filters);
    layout->addWidget(buttons);
    resize(1100, 450);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowPopup(at); });
    FillList();
}

void Tviewer_simOrderSelection::FillList() {
    const QSignalBlocker blocker(list_);
    list_->clear();
    ticks_.Fill(ListedSimOrders(data_, {.showOffers = checkShowOffers_->isChecked(),
                                        .showCallOrders = checkShowCallOrder_->isChecked()}));
    const QList<TviewerDataKundenAuftrag*>& rows = ticks_.rows();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        auto* item = new QTreeWidgetItem(list_, SimOrderRowTexts(*rows[row], int(row)));
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(0, ticks_.Row(int(row)) ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(7, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void Tviewer_simOrderSelection::FilterClicked() {
    boxes_.showOffers = checkShowOffers_->isChecked();
    boxes_.showCallOrders = checkShowCallOrder_->isChecked();
    FillList();
}

void Tviewer_simOrderSelection::AllClicked() {
    // A click never leaves the box grey: it ticks or unticks every row.
    const bool checked = checkAll_->checkState() != Qt::Unchecked;
    ticks_.SetAll(checked);
    ShowAllState();
    const QSignalBlocker blocker(list_);
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        list_->topLevelItem(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void Tviewer_simOrderSelection::RowChanged(QTreeWidgetItem* item) {
    const int row = list_->indexOfTopLevelItem(item);
    if (row < 0)
        return;
    ticks_.SetRow(row, item->checkState(0) == Qt::Checked);
    ShowAllState();
}

void Tviewer_simOrderSelection::ShowAllState() {
    using enum TviewerSimOrderTicks::TAllState;
    const TviewerSimOrderTicks::TAllState state = ticks_.allState();
    const QSignalBlocker blocker(checkAll_);
    checkAll_->setTristate(state == partial);
    checkAll_->setCheckState(state == checked   ? Qt::Checked
                             : state == partial ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
}

TviewerDataKundenAuftrag* Tviewer_simOrderSelection::SelectedOrder() const {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    return row >= 0 ? ticks_.rows().value(row) : nullptr;
}

void Tviewer_simOrderSelection::ShowPopup(const QPoint& at) {
    if (!fillPopup)
        return;
    QMenu menu;
    fillPopup(menu);
    menu.exec(list_->viewport()->mapToGlobal(at));
}
