#pragma once
// Choosing what the selective export ("Export durchführen...") writes: an order or customer
// order toggled from its context menu, alone or with its whole net, and the changes of the
// menu "Auswahl exportieren" over the whole plan.

#include "foundation/settings/configTypes.h"

struct TConfigValues;
class TviewerData;
class TviewerDataProzess;

// Toggles the export selection of the line's order or customer order: the whole net when asked
// (and always for a production order from Dynamics NAV), else the order alone. Nothing for a
// line without an order-like process. True when the selection changed.
bool ToggleExportSelection(TviewerDataProzess* lineProcess, bool wholeNet, TviewerERPType erp);

// Whether the line's order is selected (the check mark of its menu item).
bool ExportSelected(const TviewerDataProzess* lineProcess);

// The changes of the menu "Auswahl exportieren".
enum class TviewerExportSelectionChange {
    selectAll,               // "Alle Aufträge auswählen"
    unselectAll,             // "Auswahl für alle Aufträge aufheben"
    addFiltered,             // "Gefilterte Aufträge zur Auswahl hinzufügen"
    removeFiltered,          // "Gefilterte Aufträge aus Auswahl entfernen"
    netOfFilteredOperations, // "Gesamtes Auftragsnetz für gefilterte AG auswählen"
};

// Applies the change, the view filter under settings, then tells the planner "Die Auswahl
// wurde geändert.".
void ChangeExportSelection(TviewerData& data, TviewerExportSelectionChange change,
                           const TConfigValues& settings);
