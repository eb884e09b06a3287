#pragma once
// Link records of the standard interface: a production order or a purchase supplies a
// consumer, which gets a requirement the supplier covers (TviewerDataProzess::SetSubProcess).
//
// Customer-order link (viqSalesOrderAssignments):
//   0 customer-order key  1, 2, ... keys of the orders it takes
// Relocation link (viqRelocationOrderAssignment):
//   0 order key  1 relocation key  2 consuming operation key (optional)
// Order-relocation link (viqOrderRelocationAssignment): 0 order key  1 relocation key
// Order link (viqOrderAssignments, viqOrderAssignmentsAKTUELL):
//   0 upper (consuming) order key  1 sub (supplying) order key  2 consuming operation key
//   (optional)  3 covered quantity (optional, empty: 0)
// Purchase link (viqPurchaseOrderAssignments, viqPurchaseOrderAssignmentsAKTUELL):
//   0 consumer key: a production order, else a customer-order line  1 purchase key
//   2 consuming operation key (optional, production orders only)
//
// A production order consumes through the operation the record names when it is one of the
// order's, else through its first operation; an order without operations consumes itself.
// Keys that name nothing give a warning and the record links nothing.

#include "exchange/import/importAbas.h"

class TviewerData;
struct TFormatSettings;

// `ImportStdOrderDependencies`: each record lets the sub order cover the quantity of a
// requirement of the upper order's consumer, unless it supplies that consumer already. The
// orders and operations must be in key order (their mappers leave them so). An invalid
// quantity ends the import with the conversion error.
void ImportStdOrderDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                TviewerImportQuery aQuery, const TFormatSettings& convertSettings);
// `ImportStdPurchaseorderDependencies`: each record lets the purchase supply its item to the
// consumer; a purchase whose item's supplies are deleted links nothing, without a warning.
void ImportStdPurchaseorderDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                        TviewerImportQuery aQuery,
                                        const TFormatSettings& convertSettings);
// Each record lets the orders it names supply the customer order; a customer order marked
// deleteOrder takes none.
void ImportStdSalesOrderDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                     const TFormatSettings& convertSettings);
// Each record lets the relocation supply the operation it names, else the order's first
// operation, else the order.
void ImportStdRelocationDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                     const TFormatSettings& convertSettings);
// Each record lets the order supply the relocation.
void ImportStdOrderRelocationDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                          const TFormatSettings& convertSettings);
