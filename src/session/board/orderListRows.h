#pragma once
// The rows of the small order lists: the customer orders a process supplies directly, an
// order's item with its by-products, and the stock status of a process's material
// requirements. Texts are in the planner's screen formats.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>

class TviewerDataAuftrag;
class TviewerDataKundenAuftrag;
class TviewerDataProzess;

// One row of "Zugehörige Kundenaufträge": covered quantity, number, delivery date and time,
// quantity and customer name of the customer order.
struct TviewerCustomerOrderRow {
    QStringList cells;
    TviewerDataKundenAuftrag* order = nullptr;
};

// The customer orders that own a requirement the process covers, in link order.
QList<TviewerCustomerOrderRow> CustomerOrderRows(const TviewerDataProzess& process, int decimals);
// Row "1" for the order's own item, then one numbered row per by-product: number, item
// number, short name and name (empty cells where an order has no item).
QList<QStringList> ByProductRows(const TviewerDataAuftrag& order);
// One numbered row per own requirement: item number, name and short name (empty without
// item), quantity, location, variant code and stock status.
QList<QStringList> RequirementStatusRows(const TviewerDataProzess& process, int decimals);

// Where a list opened at the mouse goes: at the mouse, moved up so that its bottom stays on
// the screen (but never above the screen's top).
QPoint PopupListPosition(QPoint mouse, int height, const QRect& screen);
