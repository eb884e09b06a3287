/*
 * Gathers the orders and operations whose manual-edit mark is set, shows them as two check lists
 * in a modal dialog and clears the marks of the rows unchecked there. The constructor turns each
 * marked object into a plain row with a callback that leads back to it; the dialog builds its
 * lists from the rows and, after OK, copies the checks back by position before the callbacks run.
 * The callbacks hold bare pointers to the orders and operations, so these must outlive the rows.
 * Row texts and column captions are built separately and must keep the same sequence.
 */
#include "ui/export/exportManualChanges.h"

#include "data/base/dataGeneric.h"
#include "data/base/dataSort.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

std::vector<TviewerDataAuftrag*> ListedOrders(const TviewerDataAuftragList& orders,
                                              bool byJobStructNo) {
    std::vector<TviewerDataAuftrag*> listed(orders.begin(), orders.end());
    // Stable, so orders the comparison finds equal keep the sequence they have in the list.
    if (byJobStructNo)
        std::stable_sort(listed.begin(), listed.end(), [](const auto* a, const auto* b) {
            // Only a negative result counts as less: with <= 0, two equal orders would each
            // precede the other, which the sort does not allow.
            return CompareOrderByJobStructureNo(a, b) < 0;
        });
    return listed;
}

// The texts with the job structure number after the first column when it is shown.
QStringList WithJobStructNo(QStringList texts, const TviewerDataAuftrag& order, bool shown) {
    // Position 1 matches the extra caption in both column lists: {"4711", "A"} becomes {"4711",
    // number, "A"}. The texts need at least one entry.
    if (shown)
        texts.insert(1, order.OrderSeldom().jobStructureNo);
    return texts;
}

} // namespace

TviewerManualChanges::TviewerManualChanges(const TviewerDataAuftragList& orders,
                                           bool showJobStructNo) {
    const std::vector<TviewerDataAuftrag*> listed = ListedOrders(orders, showJobStructNo);
    // A missing article or customer gives empty texts instead of fewer, so the later cells stay
    // under their captions. The callback copies the pointer itself and so stays usable after the
    // loop.
    for (TviewerDataAuftrag* order : listed)
        if (order->manualEdit)
            orderRows.push_back(
                {WithJobStructNo({order->Nummer, order->originalID,
                                  order->Artikel ? order->Artikel->Nummer : QString(),
                                  order->Artikel ? order->Artikel->name : QString(),
                                  order->Kunde ? order->Kunde->name : QString()},
                                 *order, showJobStructNo),
                 [order] { order->manualEdit = false; }});
    // Goes through every listed order, marked or not, so a changed operation of an unchanged order
    // still gets its row.
    for (TviewerDataAuftrag* order : listed)
        for (TviewerDataAG* operation : order->AGs()) {
            if (!operation->manualEdit)
                continue;
            const TviewerDataRessource* resource = operation->MainResource();
            operationRows.push_back(
                {WithJobStructNo({order->Nummer, operation->Positionsnr, operation->originalID,
                                  operation->name, resource ? resource->Nummer : QString(),
                                  resource ? resource->name : QString()},
                                 *order, showJobStructNo),
                 [operation] { operation->manualEdit = false; }});
        }
}

std::vector<TviewerManualChangeColumn> TviewerManualChanges::OrderColumns(bool showJobStructNo) {
    std::vector<TviewerManualChangeColumn> columns{{"Auftragsnr.", 100},
                                                   {"Original-ID", 100},
                                                   {"Artikelnr.", 100},
                                                   {"Artikelbez.", 230},
                                                   {"Kunde", 230}};
    if (showJobStructNo)
        columns.insert(columns.begin() + 1, {"Projektstrukturnr.", 100});
    return columns;
}

// Both lists are spelled out, as the first column also changes its width: with the number seven
// columns take 810 pixels, without it six take 690.
std::vector<TviewerManualChangeColumn>
TviewerManualChanges::OperationColumns(bool showJobStructNo) {
    if (showJobStructNo)
        return {{"Auftragsnr.", 100},      {"Projektstrukturnr.", 100}, {"Positionsnr.", 80},
                {"Original-ID", 100},      {"AG-Bezeichnung", 200},     {"Ress.-Nr.", 80},
                {"Ress.-Bezeichnung", 150}};
    return {{"Auftragsnr.", 80},     {"Positionsnr.", 80}, {"Original-ID", 100},
            {"AG-Bezeichnung", 200}, {"Ress.-Nr.", 80},    {"Ress.-Bezeichnung", 150}};
}

void TviewerManualChanges::ApplyUnchecked() const {
    // The two lists are independent: unchecking an order leaves the marks of its operations alone,
    // and the other way round.
    for (const auto* rows : {&orderRows, &operationRows})
        for (const TviewerManualChangeRow& row : *rows)
            if (!row.checked)
                row.clearManualEdit();
}

namespace {

// A read-only list with a check box per row, in the rows' order.
QTreeWidget* CheckList(const std::vector<TviewerManualChangeColumn>& columns,
                       const std::vector<TviewerManualChangeRow>& rows) {
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    // Keeps item n standing for row n, which TakeChecks relies on; a click on a header must not
    // reorder the items.
    list->setSortingEnabled(false);
    QStringList captions;
    for (const TviewerManualChangeColumn& column : columns)
        captions << Translate(QString::fromUtf8(column.caption));
    list->setHeaderLabels(captions);
    for (int index = 0; index < int(columns.size()); ++index)
        list->setColumnWidth(index, columns[index].width);
    for (const TviewerManualChangeRow& row : rows) {
        auto* item = new QTreeWidgetItem(list, row.texts);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    }
    return list;
}

// Needs the list that CheckList built from the same rows, as topLevelItem gives null for an index
// without an item.
void TakeChecks(const QTreeWidget& list, std::vector<TviewerManualChangeRow>& rows) {
    for (int index = 0; index < int(rows.size()); ++index)
        rows[index].checked = list.topLevelItem(index)->checkState(0) == Qt::Checked;
}

} // namespace

bool ConfirmManualChangesDialog(const TviewerDataAuftragList& orders, TviewerManualChangesShow show,
                                QWidget* parent) {
    TviewerManualChanges changes(orders, show.showJobStructNo);
    QDialog dialog(parent);
    dialog.setWindowTitle(
        Translate(QStringLiteral("Manuell geänderte Aufträge und Arbeitsgänge exportieren")));
    dialog.setMinimumWidth(600);
    auto* text = new QLabel(Translate(QStringLiteral(
        "Die folgenden Aufträge bzw. Arbeitsgänge wurden manuell geändert und sollen daher "
        "exportiert werden. Entfernen sie den Haken, falls ein AG oder Auftrag nicht exportiert "
        "werden soll.")));
    text->setWordWrap(true);
    auto* PageExportLists = new QTabWidget;
    QTreeWidget* ListOrders =
        CheckList(TviewerManualChanges::OrderColumns(show.showJobStructNo), changes.orderRows);
    QTreeWidget* ListOperations = CheckList(
        TviewerManualChanges::OperationColumns(show.showJobStructNo), changes.operationRows);
    PageExportLists->addTab(ListOrders, Translate(QStringLiteral("Aufträge")));
    PageExportLists->addTab(ListOperations, Translate(QStringLiteral("Arbeitsgänge")));
    // A hidden tab still has its rows; they stay checked, so the marks behind them survive OK.
    PageExportLists->setTabVisible(0, show.showOrders);
    PageExportLists->setTabVisible(1, show.showOperations);
    QDialogButtonBox* buttons = OkCancelButtons(dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(PageExportLists);
    layout->addWidget(buttons);
    dialog.resize(700 + (show.showJobStructNo ? 100 : 0), 400);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Rows start out checked, so without reading the lists first ApplyUnchecked would find nothing
    // to clear. The lists belong to the dialog and have to be read before it is destroyed on
    // return.
    TakeChecks(*ListOrders, changes.orderRows);
    TakeChecks(*ListOperations, changes.operationRows);
    changes.ApplyUnchecked();
    return true;
}
