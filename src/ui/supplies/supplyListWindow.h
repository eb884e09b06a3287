#pragma once
// The two windows of critical supplies: "Liste kritischer Bestellungen" and "Liste verspäteter
// Kundenaufträge mit kritischen Bestellungen". One window class shows either kind of rows in a
// virtual list (rows are asked for when drawn), sorts by a column click, exports the list and
// offers the ERP calls of the selected row in its context menu. The rows and their logic live
// in session/passes/supplyListRows.h.

#include "session/passes/supplyListRows.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <memory>

class QMenu;
class QTableView;

// The virtual list: every cell is read from the rows when the view asks for it.
class TviewerSupplyListModel final : public QAbstractTableModel {
public:
    explicit TviewerSupplyListModel(const TviewerSupplyListRows& rows, QObject* parent = nullptr)
        : QAbstractTableModel(parent), rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Every row is filled anew (after a sort).
    void Refill();

private:
    const TviewerSupplyListRows& rows_;
};

class TviewerSupplyListWindow : public QDialog {
public:
    // The export's file name; empty when the save dialog was cancelled.
    std::function<QString()> askFileName;

    TviewerSupplyListRows& rows() const { return *rows_; }
    QTableView& ListViewSupplies() const { return *list_; }
    // The context menu (nullptr when the list has none).
    QMenu* popup() const { return popup_; }
    // A click on the column's head: sorts, or says that the column cannot be sorted.
    void ColumnClicked(int column);
    // "Liste exportieren...".
    void ExportClicked();
    // The selected row; -1 without a selection.
    int SelectedRow() const;

protected:
    TviewerSupplyListWindow(const char* caption, std::unique_ptr<TviewerSupplyListRows> rows,
                            QWidget* parent);
    // Adds an item to the context menu (made on the first item) that acts on the selected
    // row; nothing happens without one.
    QAction* AddPopupItem(const char* caption, std::function<void(int row)> action);
    void AddPopupSeparator();
    // The ERP calls on the row's purchase and on its item's plan chart, as the settings say;
    // the edit call shows always, the show call and the plan chart only where the ERP offers
    // them.
    void AddPurchaseItems(bool showAndPlanChartVisible, const TConfig& settings);

private:
    std::unique_ptr<TviewerSupplyListRows> rows_;
    TviewerSupplyListModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QMenu* popup_ = nullptr;
};

// `Tviewer_ListSupplies` over the caller's purchases; the context menu is always there.
class Tviewer_ListSupplies final : public TviewerSupplyListWindow {
public:
    Tviewer_ListSupplies(QList<TviewerDataBestellung*>& showSupplyList, const TConfig& settings,
                         QWidget* parent = nullptr);
};

// `Tviewer_ListSuppliesCustomerorder` over the caller's pairs; the context menu only with an ERP,
// and its show items and the plan chart only with abas.
class Tviewer_ListSuppliesCustomerorder final : public TviewerSupplyListWindow {
public:
    Tviewer_ListSuppliesCustomerorder(
        QList<TviewerDataCriticalCustomerSupplyElem*>& showCustomerSupplyList,
        const TConfig& settings, QWidget* parent = nullptr);
};
