#pragma once
// The demand side of a NAV plan and its links into the requirement network: customer-order
// lines (statement SalesOrders), order components (OrderComponents), stock (Stock) and the
// reservation links between demand and supply (OrderDependency). A link whose supplier or
// consumer is not in the plan is skipped; the import checks the network for cycles at its end.

#include "erp/nav/import/navRowHandler.h"
#include "erp/nav/navContext.h"

#include <memory>

// NAV's numbers of the tables that reservations refer to.
namespace NavTable {
constexpr int purchaseLine = 39;
constexpr int salesLine = 37;
constexpr int requisitionLine = 246;
constexpr int prodOrderLine = 5406;
constexpr int prodOrderComponent = 5407;
// A reservation that forwards a demand to a further supply.
constexpr int forwardingReservation = 5130116;
} // namespace NavTable

std::unique_ptr<TNavRowHandler> NavSalesLineRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavOrderComponentRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavStockRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavReservationRows(TNavReadContext& context);
