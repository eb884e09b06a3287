#pragma once
// The result overview of the "Simulation" tab: the simulated production orders page by page,
// with the selection options, the page controls and sorting by a column click. The list's
// decisions live in simOrderList.h; this widget only wires them.

#include "ui/simulation/simOrderList.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class TConfig;
class TviewerDataAuftrag;
class TviewerFilter;
class TviewerSim;

class TviewerSimOrderOverview : public QWidget {
public:
    TviewerSimOrderOverview(const TConfig& config, TviewerSim& sim, const TviewerFilter& filter,
                            QWidget* parent = nullptr);

    // `CreateSimOrderColumns`: "lfd. Nr." and one column per entry of the settings' simulation
    // order columns.
    void CreateSimOrderColumns();
    // `UpdateSimOrderPages`: the page combo for the passing orders, then the first page.
    void UpdateSimOrderPages();
    // `FillSimOrderPage`: the number of passing orders; unless countOnly, the rows of the
    // passing orders from first + 1 on, one page long.
    int FillSimOrderPage(bool countOnly, int first);
    // The rows of the page the combo shows, whenever it changes.
    void ShowSelectedPage();
    // `UpdateSimOrderRow`: the texts of one row again from its order.
    void UpdateSimOrderRow(int row);
    // The order after a run: by number, the first page.
    void ShowAfterRun();
    // Empties the list and the pages, before the simulation's orders go.
    void Clear();

    TviewerSimOrderSelection Selection() const;
    // The production order a row shows; nullptr for no row.
    TviewerDataAuftrag* RowOrder(int row) const { return rowOrders_.value(row); }
    QTreeWidget& list() const { return *listSimOrders_; }
    QComboBox& pageCombo() const { return *comboSimOrderPage_; }
    QSpinBox& rowsPerPage() const { return *spinSimOrderElemCount_; }

private:
    QWidget* CreateOptions();
    QWidget* CreatePageControls();
    // A click on a column's head sorts the orders by it (TviewerSimOrderSort::ColumnClicked).
    void ColumnClicked(int column);
    // Texts and colour of a row from its order.
    void ShowRow(int row);

    const TConfig& config_;
    TviewerSim& sim_;
    const TviewerFilter& filter_;
    TviewerSimOrderSort sort_;
    // The production order of each shown row. Not the simulation orders: an arrange run
    // rebuilds those without the list being refreshed, while the production orders stay until
    // the plan goes (Clear comes first).
    QList<TviewerDataAuftrag*> rowOrders_;
    QRadioButton* radioLateOnly_ = nullptr;
    QRadioButton* radioShowChanged_ = nullptr;
    QSpinBox* spinSimOrderChange_ = nullptr;
    QCheckBox* checkPrimaryOnly_ = nullptr;
    QSpinBox* spinSimOrderElemCount_ = nullptr;
    QComboBox* comboSimOrderPage_ = nullptr;
    QTreeWidget* listSimOrders_ = nullptr;
};
