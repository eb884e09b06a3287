/*
 * Builds the flat lists of the resource-change windows from column descriptions. The same
 * description must go to NewResourceList and NewResourceListRow, since captions, widths and
 * alignment are matched to the cells by position.
 */
#include "ui/resourceChange/resourceLists.h"

#include "foundation/text/translate.h"

#include <QTreeWidget>

QTreeWidget* NewResourceList(const QList<TviewerResourceListColumn>& columns) {
    auto* list = new QTreeWidget;
    // The rows have no children, so the space for expand marks is dropped.
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList captions;
    for (const TviewerResourceListColumn& column : columns)
        captions.append(Translate(QString::fromUtf8(column.caption)));
    list->setColumnCount(int(captions.size()));
    list->setHeaderLabels(captions);
    for (int index = 0; index < columns.size(); ++index) {
        // A width of 0 leaves the column at Qt's default width; it does not hide it.
        if (columns[index].width > 0)
            list->setColumnWidth(index, columns[index].width);
        if (columns[index].rightAligned)
            list->headerItem()->setTextAlignment(index, Qt::AlignRight);
    }
    return list;
}

QTreeWidgetItem* NewResourceListRow(const QStringList& texts,
                                    const QList<TviewerResourceListColumn>& columns) {
    auto* item = new QTreeWidgetItem(texts);
    for (int column = 0; column < columns.size(); ++column)
        if (columns[column].rightAligned)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

void MarkBoldGreen(QTreeWidgetItem& item) {
    // The font of the first column, made bold, serves the whole row, so the cells look alike.
    QFont font = item.font(0);
    font.setBold(true);
    for (int column = 0; column < item.columnCount(); ++column) {
        item.setFont(column, font);
        item.setForeground(column, QColor(0, 128, 0));
    }
}
