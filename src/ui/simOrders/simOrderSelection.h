#pragma once
// "Simulationsaufträge auswählen": the simulated customer orders in a check list, filtered by
// the offer and call-order boxes (whose states the caller keeps), with "Alle" over the ticks
// and a context menu of commands on the selected order (session/passes/simOrderChoiceCommands.h).
// The choices live in session/passes/simOrderChoice.h; this window only shows them.

#include "session/passes/simOrderChoice.h"
#include "session/passes/simOrderChoiceCommands.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class Tviewer_simOrderSelection final : public QDialog {
public:
    // boxes: the filter boxes' states, shown at creation and changed by their clicks, so that
    // the next window shows them again.
    Tviewer_simOrderSelection(const TviewerData& data, TviewerSimOrderFilter& boxes,
                              QWidget* parent = nullptr);

    // `CreateSelectedOrderList`: the ticked customer orders in row order.
    QList<TviewerDataKundenAuftrag*> CreateSelectedOrderList() const {
        return ticks_.CreateSelectedOrderList();
    }

    // The selected row's customer order; nullptr without a selection.
    TviewerDataKundenAuftrag* SelectedOrder() const;

    // Fills the list's context menu as it opens; none at creation: then the list has no menu.
    std::function<void(QMenu&)> fillPopup;
    // How the menu's "Alle Informationen zum Auftrag anzeigen" shows an order; none at
    // creation: then the menu offers no information.
    FviewerShowOrderInfo funcShowOrderInfo;

    QTreeWidget& ListSimorders() const { return *list_; }
    QCheckBox& CheckAll() const { return *checkAll_; }
    QCheckBox& CheckShowOffers() const { return *checkShowOffers_; }
    QCheckBox& CheckShowCallOrder() const { return *checkShowCallOrder_; }

private:
    // `FillList`: the orders the filter boxes let through, ticked as the orders propose.
    void FillList();
    void FilterClicked();
    void AllClicked();
    void RowChanged(QTreeWidgetItem* item);
    // The "Alle" box as the ticks say: ticked, unticked or grey after a row's change.
    void ShowAllState();
    void ShowPopup(const QPoint& at);

    const TviewerData& data_;
    TviewerSimOrderFilter& boxes_;
    TviewerSimOrderTicks ticks_;
    QTreeWidget* list_ = nullptr;
    QCheckBox* checkAll_ = nullptr;
    QCheckBox* checkShowOffers_ = nullptr;
    QCheckBox* checkShowCallOrder_ = nullptr;
};
