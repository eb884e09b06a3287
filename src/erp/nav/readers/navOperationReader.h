#pragma once
// The reader of a production-order routing line (statement AG) and of an operation line of a
// job structure (statement JobStructure), which carries the same columns three places further
// on: one row becomes one operation with its key, order, times, resource, package, dates and
// named columns.

#include "erp/nav/navContext.h"

class TNavRow;
class TviewerDataAG;
class TviewerDataAuftrag;
class TviewerDataRessource;

struct TNavOperationReadArgs {
    // The caller looked the row's resource up already (it chose the operation's class by it).
    bool resourceSearched = false;
    TviewerDataRessource* resource = nullptr;
    bool firstRead = false;              // the first row: named columns declare their property
    bool packagesReadSeparately = false; // packages are looked up, never made
    int quantityColumn = -1;             // "Input Quantity"; -1: the order's quantity
    int clockedColumn = -1;              // "angestempelt"
    bool jobStructureLine = false;
    TviewerDataAuftrag* callingOrder = nullptr; // the order; nullptr: looked up by key
};

// Fills the new operation from the row. True when the operation stays in the plan: the caller adds
// it to the operation list, otherwise it frees it (after UnlinkFromPlan, as a dropped operation may
// have joined its package). Raises for a missing column or a value that does not convert.
bool ReadInfosFromNavQuery(TNavReadContext& context, const TNavRow& row, TviewerDataAG& operation,
                           const TNavOperationReadArgs& args);

// The resource of a routing line or job-structure line, found by its key (prefix, separator,
// number, suffix); nullptr when the plan has none of that key.
TviewerDataRessource* FindItemByNavFields(const TNavReadContext& context, const TNavRow& row,
                                          bool jobStructureLine);

// Refreshes an operation of the plan from its routing line when one order is read again: its
// successor's number, its resource (changed when the line names another), times, quantities and
// remainder, the zero-time rule, and its start laid forward. quantityColumn: "Input Quantity", -1
// for the order's quantity.
void UpdateInfosFromNavQuery(TNavReadContext& context, const TNavRow& row, TviewerDataAG& operation,
                             int quantityColumn);
