#pragma once
// The orders selected for an export of selected orders only: the flag ExportSelect of every
// production order, customer-order line and purchase.

struct TConfigValues;
class TviewerData;

void ExportSelectAll(TviewerData& data);
void ExportUnselectAll(TviewerData& data);
// With the view filter active, every production order, customer-order line and purchase that
// it matches gets ExportSelect = setStatus; the others keep theirs. Nothing without a filter.
// The filter's text rules take their or-mode from settings, here and below.
void ExportSetFromFilter(TviewerData& data, bool setStatus, const TConfigValues& settings);
// Unselects every production order; with the view filter active, selects the primary-order
// trees (each primary order and its sub-orders) of the order of every operation it matches.
void SetExportSelectOrderNetForFilteredAG(TviewerData& data, const TConfigValues& settings);
