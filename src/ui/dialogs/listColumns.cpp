/*
 * Sets up the header of a tree list from pairs of caption and width.
 */
#include "ui/dialogs/listColumns.h"

#include "foundation/text/translate.h"

#include <QTreeWidget>

void SetListColumns(QTreeWidget& list, std::initializer_list<TviewerListColumn> columns) {
    QStringList captions;
    for (const TviewerListColumn& column : columns)
        captions << Translate(column.caption);
    list.setColumnCount(int(captions.size()));
    list.setHeaderLabels(captions);
    // Widths follow the captions' order, and come after setColumnCount so that the columns exist.
    int index = 0;
    for (const TviewerListColumn& column : columns)
        list.setColumnWidth(index++, column.width);
}
