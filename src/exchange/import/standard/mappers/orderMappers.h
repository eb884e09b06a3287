#pragma once
// The record mappers of the standard interface for quotations, production orders and
// customer-order lines, and the import steps the driver calls them in. Each mapper opens its
// query through the reader, reads every record on the common record loop and closes the query;
// a query that delivers nothing adds nothing. Every list they fill is in key order afterwards:
// the later steps find the entities by key.

#include "exchange/import/importAbas.h"

class TviewerData;
struct TFormatSettings;

// Step 17, viqQuotations: each record becomes a quotation order of the order list, counted in
// its offerCounter. The list is put in key order, so that the orders of the next step find the
// quotations' keys. An invalid quantity ends the import with the conversion error.
void ImportQuotations(TviewerData& data, TviewerImportAbas& aImporter,
                      const TFormatSettings& convertSettings);

// Step 18, `ImportStdOrders` (viqOrders or viqOrdersRM, then viqOrdersAKTUELL): each record
// becomes a production order with its fixed and named columns, declaring the user-defined
// properties with the first record of the main query. viqOrdersAKTUELL marks an order read
// before as current instead of reading it again, and adds the others as current orders. The
// order list is put in key order once; of a key the first order stays (a quotation before an
// order), later ones go with a warning. A record that cannot be read ends the import through
// the orders' failure handler (failure line, error box, EViewerError). Whether the orders may
// carry deletion marks: the head line has "AuftragLoeschen".
bool ImportStdOrders(TviewerData& data, TviewerImportAbas& aImporter, TviewerImportQuery aQuery,
                     const TFormatSettings& convertSettings);

// `ImportStdCustomerorders` (viqSalesOrders or viqSimOrders, the simulation's own lines): each
// record becomes a customer-order line. Without a "KopfID" column the lines of one number
// share a head afterwards. A record that cannot be read ends the import with its reason.
void ImportStdCustomerorders(TviewerData& data, TviewerImportAbas& aImporter,
                             TviewerImportQuery aQuery, const TFormatSettings& convertSettings);
// Step 19: the customer-order lines take the order list's user-defined property names, then
// the sales orders and the simulation orders are read.
void ImportCustomerOrders(TviewerData& data, TviewerImportAbas& aImporter,
                          const TFormatSettings& convertSettings);
