/*
 * Shows supply rows in a table with sorting, export and a context menu of ERP calls. The window
 * owns the rows, the model reads them by reference, and a row number means the same line in the
 * view, the model and the rows. A click on a column head lets the rows sort themselves and then
 * resets the model. The two derived windows choose the kind of rows and fill the menu in their
 * constructors.
 */
#include "ui/supplies/supplyListWindow.h"

#include "data/loadedPlan.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

int TviewerSupplyListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: Qt also asks for the children of a cell, and a valid parent has none.
    return parent.isValid() ? 0 : rows_.Count();
}

int TviewerSupplyListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.Columns().size());
}

QVariant TviewerSupplyListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // Nothing is cached here: each cell fetches the texts of its row and takes one column from
    // them.
    return rows_.Texts(index.row()).value(index.column());
}

QVariant TviewerSupplyListModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Translate(QString::fromUtf8(rows_.Columns().value(section).caption));
}

// The rows have already changed their order when this runs. The empty reset makes the view read
// everything again and also drops the selection, so SelectedRow() gives -1 after a sort.
void TviewerSupplyListModel::Refill() {
    beginResetModel();
    endResetModel();
}

TviewerSupplyListWindow::TviewerSupplyListWindow(const char* caption,
                                                 std::unique_ptr<TviewerSupplyListRows> rows,
                                                 QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)) {
    setWindowTitle(Translate(QString::fromUtf8(caption)));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // The model keeps a reference to *rows_, so the rows object must not be exchanged while the
    // model is in use.
    model_ = new TviewerSupplyListModel(*rows_, this);
    list_ = new QTableView(this);
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, one at a time: SelectedRow() relies on this, since selectedRows() reports only
    // rows selected across all columns.
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    list_->setWordWrap(false);
    // Widths can be set only after setModel(), because the header has no sections before. A width
    // of 0 or less leaves the view's default.
    const QList<TviewerSupplyListColumn>& columns = rows_->Columns();
    for (qsizetype column = 0; column < columns.size(); ++column)
        if (columns[column].width > 0)
            list_->setColumnWidth(int(column), columns[column].width);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { ColumnClicked(column); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton = buttons->addButton(
        Translate(QStringLiteral("Liste exportieren...")), QDialogButtonBox::ActionRole);
    QPushButton* close =
        buttons->addButton(Translate(QStringLiteral("Schließen")), QDialogButtonBox::AcceptRole);
    // Enter closes the window instead of starting an export.
    close->setDefault(true);
    connect(exportButton, &QPushButton::clicked, this, [this] { ExportClicked(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(1100, 400);

    // Kept as a replaceable function, so the export can get its file name without this dialog. A
    // name typed without an extension gets one: "liste" becomes "liste.csv".
    askFileName = [this] {
        QFileDialog dialog(this, Translate(QStringLiteral("Bestellungen exportieren")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
}

void TviewerSupplyListWindow::ColumnClicked(int column) {
    // The rows know their columns by tag, not by position. When they refuse to sort, the model is
    // left alone and the selection stays.
    if (!rows_->ColumnClick(rows_->Columns().value(column).tag)) {
        ShowErrorMessage(Translate(QString::fromUtf8(notSortableText)));
        return;
    }
    model_->Refill();
}

void TviewerSupplyListWindow::ExportClicked() {
    const QString fileName = askFileName();
    if (!fileName.isEmpty())
        rows_->ExportList(fileName);
}

int TviewerSupplyListWindow::SelectedRow() const {
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QAction* TviewerSupplyListWindow::AddPopupItem(const char* caption,
                                               std::function<void(int row)> action) {
    // The first item creates the menu and switches the list to custom context menus; a window that
    // adds no item keeps popup_ null.
    if (!popup_) {
        popup_ = new QMenu(this);
        list_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { popup_->popup(list_->viewport()->mapToGlobal(at)); });
    }
    return popup_->addAction(Translate(QString::fromUtf8(caption)), this, [this, action] {
        // The row is looked up when the item is clicked, not when it is added, and it is checked
        // against the current count before the action gets it.
        if (const int row = SelectedRow(); row >= 0 && row < rows_->Count())
            action(row);
    });
}

void TviewerSupplyListWindow::AddPopupSeparator() {
    if (popup_)
        popup_->addSeparator();
}

void TviewerSupplyListWindow::AddPurchaseItems(bool showAndPlanChartVisible,
                                               const TConfig& settings) {
    // The actions capture the rows object itself, which lives as long as the window.
    TviewerSupplyListRows& rows = *rows_;
    // The call settings are put together anew at each click, so later changes to the settings take
    // effect. The lambda holds only a reference, so the settings must outlive the window.
    const auto erp = [&settings] { return LoadedERPCallSettings(settings); };
    AddPopupItem(TranslateLater("Bestellung im ERP-System anzeigen"), [&rows, erp](int row) {
        rows.Purchase(row)->CallERP(false, erp());
    })->setVisible(showAndPlanChartVisible);
    AddPopupItem(TranslateLater("Bestellung im ERP-System bearbeiten"),
                 [&rows, erp](int row) { rows.Purchase(row)->CallERP(true, erp()); });
    AddPopupItem(TranslateLater("Plankarte für Artikel anzeigen"), [&rows, erp](int row) {
        // A purchase may have no item; the click then does nothing.
        if (TviewerDataArtikel* item = rows.Purchase(row)->Artikel)
            item->CallERP(false, TviewerAbasItemInfosys::vaiPlanChart, erp());
    })->setVisible(showAndPlanChartVisible);
}

Tviewer_ListSupplies::Tviewer_ListSupplies(QList<TviewerDataBestellung*>& showSupplyList,
                                           const TConfig& settings, QWidget* parent)
    : TviewerSupplyListWindow(TranslateLater("Liste kritischer Bestellungen"),
                              std::make_unique<TviewerSupplyRows>(showSupplyList, settings),
                              parent) {
    // The ERP type is not asked here, so all three items are visible whatever it is.
    AddPurchaseItems(true, settings);
}

Tviewer_ListSuppliesCustomerorder::Tviewer_ListSuppliesCustomerorder(
    QList<TviewerDataCriticalCustomerSupplyElem*>& showCustomerSupplyList, const TConfig& settings,
    QWidget* parent)
    : TviewerSupplyListWindow(
          TranslateLater("Liste verspäteter Kundenaufträge mit kritischen Bestellungen"),
          std::make_unique<TviewerCustomerSupplyRows>(showCustomerSupplyList, settings), parent) {
    // Leaving before the first item means that no menu is created at all.
    if (settings.ERPtype == TviewerERPType::erpNone)
        return;
    // With abas all five items show. With another ERP only the two edit items remain, one on each
    // side of the separator.
    const bool abas = settings.ERPtype == TviewerERPType::erpAbas;
    TviewerSupplyListRows& pairs = rows();
    const auto erp = [&settings] { return LoadedERPCallSettings(settings); };
    AddPopupItem(TranslateLater("Kundenauftrag im ERP-System anzeigen"), [&pairs, erp](int row) {
        pairs.CustomerOrder(row)->CallERP(false, erp());
    })->setVisible(abas);
    AddPopupItem(TranslateLater("Kundenauftrag im ERP-System bearbeiten"),
                 [&pairs, erp](int row) { pairs.CustomerOrder(row)->CallERP(true, erp()); });
    // This has to follow the order's items, since a separator does not create the menu by itself.
    AddPopupSeparator();
    AddPurchaseItems(abas, settings);
}
