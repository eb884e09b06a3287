#pragma once
// What NAV adds to the production orders and operations once they are read: the tools of
// operations (statement ToolUsage), order priority numbers (PrioNumbers), by-products
// (ByProducts), output rates (Output), alternative resources with their times (AltRes) and the
// setup matrices (SetupMatrix).

#include "erp/nav/import/navRowHandler.h"
#include "erp/nav/navContext.h"

#include <memory>

std::unique_ptr<TNavRowHandler> NavToolUsageRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavPrioNumberRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavByProductRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavOutputRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavAltResRows(TNavReadContext& context);
// Rows of one setup property follow each other; a property the plan does not know starts no
// matrix, but the row's named columns "Haubennummer" and "Ressource" still set setup times.
std::unique_ptr<TNavRowHandler> NavSetupMatrixRows(TNavReadContext& context);
