#pragma once
// The record mappers of the standard interface for purchases, stock transfers, purchase orders
// and relocations, and the import step the driver calls them in. Each mapper opens its query
// through the reader, reads every record on the common record loop and closes the query; a
// query that delivers nothing adds nothing. The purchases and the transfers are in key order
// afterwards, each key once: the links of later steps find them by key.

#include "exchange/import/importAbas.h"

class TviewerData;
struct TFormatSettings;

// `ImportStdPurchase` (viqPurchase or viqPurchaseProposal): each record as long as the head
// line becomes a purchase or a stock transfer, which widens the plan's span by its start and
// end; another record is skipped with a warning. A record that cannot be read ends the import
// through the purchases' failure handler (failure line, error box, EViewerError).
void ImportStdPurchase(TviewerData& data, TviewerImportAbas& aImporter, TviewerImportQuery aQuery,
                       const TFormatSettings& convertSettings);
// `ImportStdPurchseOrders` (viqPurchaseOrders, viqPurchaseOrdersAKTUELL): each record becomes a
// purchase order. A record that cannot be read ends the import with its reason.
void ImportStdPurchseOrders(TviewerData& data, TviewerImportAbas& aImporter,
                            TviewerImportQuery aQuery, const TFormatSettings& convertSettings);
// Step 20: the purchases and purchase proposals when either has data; otherwise the purchase
// orders and the relocations.
void ImportPurchases(TviewerData& data, TviewerImportAbas& aImporter,
                     const TFormatSettings& convertSettings);
