#pragma once
// The all-information window ("Alle Informationen anzeigen"): every property of an operation
// with its order and resource, of an order or other process, or of a resource. A double click
// copies a row's value to the clipboard; in debug mode it edits the value in the entity.

#include "session/board/allInfoRows.h"

#include <QDialog>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

class Tviewer_AllInfos : public QDialog {
public:
    explicit Tviewer_AllInfos(QWidget* parent = nullptr);

    // `AddAGOrderResToAllInfos`: the operation, its order and its first machine resource.
    void AddAGOrderResToAllInfos(TviewerDataAG& ag);
    // An order or other process, a resource alone: without groups.
    void AddOrderToAllInfos(TviewerDataProzessKeinAG& process);
    void AddResToAllInfos(TviewerDataRessource& resource);
    // Empties the list.
    void Clear();

    // The row's value copied, or (debug mode) edited; index in row order.
    void RowDoubleClicked(int index);
    const QList<TviewerAllInfoRow>& Rows() const { return rows_; }

    QTreeWidget* ListAllInfo = nullptr;
    TviewerAllInfoSettings settings;
    bool debugMode = false;
    // Where a copied value goes; the system clipboard unless a test sets it.
    std::function<void(const QString&)> copyToClipboard;

private:
    void ShowRows(QList<TviewerAllInfoRow> rows, bool groupView);
    void EditRow(int index);

    QList<TviewerAllInfoRow> rows_;
    QList<QTreeWidgetItem*> items_; // in row order
};
