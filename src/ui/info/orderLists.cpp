/*
 * Fills three small windows with the rows that CustomerOrderRows, ByProductRows and
 * RequirementStatusRows supply. Two of them share a popup base that places itself near the mouse,
 * closes on a row click and drops its contents when it is hidden, so they have to be filled again
 * before the next ShowAt. The customer order popup also keeps the order pointers beside the
 * visible rows, and its context menu turns the current row back into an order through them. The
 * stock status dialog keeps no such link: its constructor fills it once with plain texts.
 */
#include "ui/info/orderLists.h"

#include "data/loadedPlan.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/board/orderListRows.h"
#include "ui/dialogs/listColumns.h"
#include "ui/info/allInfos.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Appends one row. `rightColumns` holds zero-based columns to align right, so {0, 3} means the
// first and the fourth. The list takes ownership of the new item.
void AddListRow(QTreeWidget& list, const QStringList& cells,
                std::initializer_list<int> rightColumns) {
    auto* item = new QTreeWidgetItem(cells);
    for (int column : rightColumns)
        item->setTextAlignment(column, Qt::AlignRight);
    list.addTopLevelItem(item);
}

} // namespace

// `title` arrives untranslated and is translated here, so the derived classes mark it with
// TranslateLater. Qt::Popup makes the window close on a click outside it.
TviewerPopupList::TviewerPopupList(const char* title, QWidget* parent)
    : QWidget(parent, Qt::Popup) {
    setWindowTitle(Translate(title));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    list_ = new QTreeWidget;
    list_->setRootIsDecorated(false);
    layout->addWidget(list_);
    // Nothing is cleared here: close() hides the window, and hideEvent does the emptying.
    connect(list_, &QTreeWidget::itemClicked, this, &QWidget::close);
}

void TviewerPopupList::ShowAt(QPoint mouse) {
    const QScreen* screen = QGuiApplication::screenAt(mouse);
    // screenAt gives null for a point on no screen, such as a gap beside monitors of different
    // height; the primary screen is used then, and without one the plain mouse position.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The height is read before the window is shown, so it must be set by now; the derived
    // constructors do that with resize (200 and 160 high).
    move(screen ? PopupListPosition(mouse, height(), screen->availableGeometry()) : mouse);
    show();
}

void TviewerPopupList::hideEvent(QHideEvent* event) {
    list_->clear();
    // Lets a derived list drop the data it holds for the rows just removed, so no pointer outlives
    // the display.
    Emptied();
    QWidget::hideEvent(event);
}

Tviewer_ListCustomorders::Tviewer_ListCustomorders(const TConfig& config, Tviewer_AllInfos& allInfos,
                                                   QWidget* parent)
    : TviewerPopupList(TranslateLater("Zugehörige Kundenaufträge"), parent), config_(config),
      allInfos_(allInfos) {
    // The columns take 80 + 200 + 100 + 70 + 200 = 650 of the 660 in width; a wider column needs a
    // wider window.
    resize(660, 200);
    SetListColumns(*list_, {{TranslateLater("eingehende Menge"), 80},
                            {TranslateLater("Auftragsnr."), 200},
                            {TranslateLater("Liefertermin"), 100},
                            {TranslateLater("Menge"), 70},
                            {TranslateLater("Kunde"), 200}});
    popupOrders_ = new QMenu(this);
    popupOrders_->addAction(
        Translate(TranslateLater("Alle Informationen zum Kundenauftrag anzeigen")), this, [this] {
            // The order is looked up when the item is chosen, not when the menu opens; if no row
            // is current by then, nothing happens.
            if (TviewerDataKundenAuftrag* order = SelectedOrder()) {
                allInfos_.AddOrderToAllInfos(*order);
                allInfos_.exec();
            }
        });
    // The type is read once, so the visibility of both ERP items is fixed for the life of the
    // window, while the call settings are taken from config_ at each click. erpNone hides both
    // items, erpAbas shows both, and another type shows the viewing item alone.
    const TviewerERPType erp = config.ERPtype;
    popupOrders_
        ->addAction(Translate(TranslateLater("Kundenauftrag im ERP-System anzeigen")), this,
                    [this] {
                        if (TviewerDataKundenAuftrag* order = SelectedOrder())
                            order->CallERP(false, LoadedERPCallSettings(config_));
                    })
        ->setVisible(erp != TviewerERPType::erpNone);
    popupOrders_
        ->addAction(Translate(TranslateLater("Kundenauftrag im ERP-System bearbeiten")), this,
                    [this] {
                        if (TviewerDataKundenAuftrag* order = SelectedOrder())
                            order->CallERP(true, LoadedERPCallSettings(config_));
                    })
        ->setVisible(erp == TviewerERPType::erpAbas);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        // A scroll area reports the position in viewport coordinates, hence the mapping through
        // viewport(); mapping through the list itself would shift the menu by the header height.
        if (SelectedOrder())
            popupOrders_->popup(list_->viewport()->mapToGlobal(at));
    });
}

void Tviewer_ListCustomorders::Fill(const TviewerDataProzess& process) {
    list_->clear();
    rows_.clear();
    // Row i of the list and rows_[i] must belong together, because SelectedOrder goes from one to
    // the other by index. Both are therefore cleared together and grow in the same loop.
    for (const TviewerCustomerOrderRow& row : CustomerOrderRows(process, config_.DecimalPlacesGeneric)) {
        AddListRow(*list_, row.cells, {0, 3});
        rows_.append(row.order);
    }
}

TviewerDataKundenAuftrag* Tviewer_ListCustomorders::SelectedOrder() const {
    // With no current item the index is -1, which the range check turns into nullptr.
    const int index = list_->indexOfTopLevelItem(list_->currentItem());
    return index >= 0 && index < rows_.size() ? rows_.at(index) : nullptr;
}

void Tviewer_ListCustomorders::Emptied() {
    rows_.clear();
}

Tviewer_listByProducts::Tviewer_listByProducts(QWidget* parent)
    : TviewerPopupList(TranslateLater("Kuppelprodukte"), parent) {
    resize(560, 160);
    SetListColumns(*list_, {{TranslateLater("lfd. Nr."), 50},
                            {TranslateLater("Nr."), 100},
                            {TranslateLater("Kurzname"), 150},
                            {TranslateLater("Bezeichnung"), 250}});
}

// The rows are plain texts and nothing is remembered about the order, so the base class's empty
// Emptied is enough here.
void Tviewer_listByProducts::Fill(const TviewerDataAuftrag& order) {
    list_->clear();
    for (const QStringList& cells : ByProductRows(order))
        AddListRow(*list_, cells, {});
}

Tviewer_ListRequirementOnStockStatus::Tviewer_ListRequirementOnStockStatus(
    const TviewerDataProzess& showReqForProc, const TConfig& config, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Translate(TranslateLater("Lagerverfügbarkeitsstatus des Materialbedarfs")));
    resize(880, 320);
    auto* layout = new QVBoxLayout(this);
    ListViewRequirements = new QTreeWidget;
    ListViewRequirements->setRootIsDecorated(false);
    SetListColumns(*ListViewRequirements, {{TranslateLater("lfd. Nr."), 50},
                                           {TranslateLater("Artikelnr."), 90},
                                           {TranslateLater("Artikel"), 140},
                                           {TranslateLater("Artikel-Suchwort"), 130},
                                           {TranslateLater("Menge"), 60},
                                           {TranslateLater("Lagerort"), 90},
                                           {TranslateLater("Variantencode"), 90},
                                           {TranslateLater("Status"), 185}});
    // Neither the process nor the settings are kept: the dialog shows the state at its creation
    // and does not follow later changes.
    for (const QStringList& cells : RequirementStatusRows(showReqForProc, config.DecimalPlacesGeneric))
        AddListRow(*ListViewRequirements, cells, {4});
    layout->addWidget(ListViewRequirements);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Translate(TranslateLater("Schließen")), QDialogButtonBox::RejectRole)
        ->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
