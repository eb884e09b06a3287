#pragma once
// The orders of an import made ready to be scheduled, once all their operations are read:
// their operations sorted, the operations that need no work marked for deletion, the plan's
// span widened by the rest, simple operation chains linked and the order dates taken from the
// operations.

class TConfig;
class TviewerData;
class TviewerReadStarts;

// Each order, from the last to the first, in the rules of the settings. An order without
// operations is deleted with a warning (Std30DelEmptyOrders), in productionListMode only marked
// by DeleteByData; without the setting it spans today. Marked operations stay in their orders
// until the end of the import deletes them. Returns whether an order was marked for deletion.
// Sorted by time, an order's routing follows the starts its records gave (readStarts), equal
// ones by position number.
bool PostProcessImportedOrders(TviewerData& data, const TConfig& config, bool productionListMode,
                               const TviewerReadStarts& readStarts);
