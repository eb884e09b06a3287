#include "ui/shopfloor/messageWindows.h"

#include "foundation/text/translate.h"
#include "views/paintStyle.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int operationKeyColumn = 3;
constexpr int operationNameColumn = 4;
constexpr int quantityColumn = 9;
constexpr int scrapColumn = 10;

QTreeWidget* MakeList(QWidget* parent, const QString& name, const QStringList& columns) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->setHeaderLabels(columns);
    return list;
}

// The rows in one batch; foreground gives a row its colour (none: the window text colour).
void Fill(QTreeWidget& list, const QList<TviewerMessageRow>& rows,
          const std::function<QColor(const TviewerMessageRow&)>& foreground) {
    list.setUpdatesEnabled(false);
    list.clear();
    QList<QTreeWidgetItem*> items;
    for (const TviewerMessageRow& row : rows) {
        auto* item = new QTreeWidgetItem(row.texts);
        const QColor color = foreground(row);
        if (color.isValid())
            for (int column = 0; column < row.texts.size(); ++column)
                item->setForeground(column, color);
        items.append(item);
    }
    list.addTopLevelItems(items);
    for (int column = 0; column < list.columnCount(); ++column)
        if (!list.isColumnHidden(column))
            list.resizeColumnToContents(column);
    list.setUpdatesEnabled(true);
}

QPushButton* CloseButton(QDialog* dialog) {
    auto* button = new QPushButton(Translate("Schließen"), dialog);
    button->setObjectName("ButtonClose");
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

} // namespace

// --- Operating data -----------------------------------------------------------------------

Tviewer_listBDEmessages::Tviewer_listBDEmessages(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Translate("BDE-Meldungen"));
    list_ = MakeList(this, "ListBDE", BDEmessageColumns());
    list_->headerItem()->setTextAlignment(quantityColumn, Qt::AlignRight);
    list_->headerItem()->setTextAlignment(scrapColumn, Qt::AlignRight);
    showNil_ = new QCheckBox(
        Translate("Nur Einträge anzeigen, für die der Arbeitsgang gefunden wurde."), this);
    showNil_->setObjectName("CheckShowNil");
    connect(showNil_, &QCheckBox::toggled, this, [this] { FillList(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(showNil_);
    layout->addWidget(CloseButton(this), 0, Qt::AlignRight);
    resize(900, 400);
}

void Tviewer_listBDEmessages::SetMessages(TviewerBDEmessageList& list, int decimals) {
    rows_ = [&list, decimals](bool showAll) { return BDEmessageRows(list, showAll, decimals); };
    list_->setColumnHidden(operationKeyColumn, false);
    list_->setColumnHidden(operationNameColumn, false);
    showNil_->setVisible(true);
    FillList();
    list_->setColumnWidth(operationKeyColumn, 100);
    list_->setColumnWidth(operationNameColumn, 70);
}

void Tviewer_listBDEmessages::SetBookings(const TviewerOwnedList<TviewerDataBDE>& bookings,
                                          int decimals) {
    rows_ = [&bookings, decimals](bool) { return BDEbookingRows(bookings, decimals); };
    list_->setColumnHidden(operationKeyColumn, true);
    list_->setColumnHidden(operationNameColumn, true);
    showNil_->setVisible(false);
    FillList();
}

void Tviewer_listBDEmessages::FillList() {
    if (!rows_)
        return;
    Fill(*list_, rows_(!showNil_->isChecked()), [](const TviewerMessageRow& row) {
        return row.operationMissing ? QColor(Qt::red) : QColor();
    });
    for (int column = quantityColumn; column <= scrapColumn; ++column)
        for (int index = 0; index < list_->topLevelItemCount(); ++index)
            list_->topLevelItem(index)->setTextAlignment(column, Qt::AlignRight);
}

void Tviewer_listBDEmessages::hideEvent(QHideEvent* event) {
    list_->clear();
    rows_ = nullptr;
    QDialog::hideEvent(event);
}

// --- Machine data -------------------------------------------------------------------------

Tviewer_listMDEmessages::Tviewer_listMDEmessages(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Translate("MDE-Meldungen"));
    list_ = MakeList(this, "ListMDEmessages", MDEmessageColumns());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(CloseButton(this), 0, Qt::AlignRight);
    resize(600, 400);
}

void Tviewer_listMDEmessages::SetMessages(TviewerMDEnavMessageList& list,
                                          const QString& navisionIDsep) {
    Fill(*list_, MDEmessageRows(list, navisionIDsep), [](const TviewerMessageRow& row) {
        return row.color == clNone ? QColor() : ToQColor(row.color);
    });
}

void Tviewer_listMDEmessages::hideEvent(QHideEvent* event) {
    list_->clear();
    QDialog::hideEvent(event);
}
