#pragma once
// The lists of the resource-change windows: one row per entry, single selection, the columns
// by their captions and widths, and the rows of the present choice in a bold green font.

#include "session/resourceChange/altResources.h"

#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

QTreeWidget* NewResourceList(const QList<TviewerResourceListColumn>& columns);
// A row of the texts, right-aligned where the column says so.
QTreeWidgetItem* NewResourceListRow(const QStringList& texts,
                                    const QList<TviewerResourceListColumn>& columns);
void MarkBoldGreen(QTreeWidgetItem& item);
