#pragma once
// The exports of the main window beside the full export: the control-station fixation file
// AGFDATEN with the abas import after it, master data in standard format, the volume offer,
// the debug exports, and the export schemes' menu and run.

#include <QString>
#include <vector>

class TConfig;
struct TConfigValues;
class TviewerData;
class TviewerDataAuftrag;
class TviewerDataRessource;
class TviewerExportSteps;
class TviewerExportSchemeList;
class TviewerProcessStarter;

// `MenuItemExportAGFDATENClick`: writes the changes into AGFDATEN, then calls the abas import
// ("%ts" = the data time stamp) at once with abasAlwaysCallAfterAGF, else when the planner
// agrees. True when abas was called.
bool MenuItemExportAGFDATENClick(TviewerData& data, const TConfig& config);

// The `MenuItemExportAllStd30` command after the folder was chosen: the master data in standard
// format; a failure is shown and logged.
void ExportResourcesStd30(TviewerData& data, const TConfig& config, const QString& folder);

// The volume offer's file: folder / Std30ResVolumeFile "." time stamp "." exportAG extension.
QString VolumeOfferFileName(const QString& folder, const TConfig& config, const QString& timestamp);
// The `Volumenangebotexportieren1` command: the folder by exportDirMode, then the volume offer of
// the resources; nothing without operations or when the folder choice is cancelled. The file's
// name, empty when none was written.
QString ExportVolumeOffer(TviewerData& data, const TConfig& config,
                          TviewerExportSteps& exportSteps);

// The debug exports: the operations of the order or resource under the mouse, and the
// customer orders' result; an error box when there is no order or resource.
void DebugOrderExport(const TviewerDataAuftrag* order);
void DebugResExport(const TviewerDataRessource* resource);
void DebugCustomerExport(const TviewerData& data);

// One item of the export-scheme menus.
struct TviewerExportSchemeItem {
    QString caption;
    int tag = -1; // the scheme's index; -1 for the placeholder item
    bool enabled = true;
};
// `BuildExportSchemeMenu`: one item per scheme, or the one disabled "(keine Vorlagen
// definiert)" when there is none (then the allocation tab's button is disabled).
std::vector<TviewerExportSchemeItem> ExportSchemeMenuItems(const TviewerExportSchemeList& schemes);

// The resource group of the allocation tab's choice for a scheme run: with AllocBaseIsMgr the
// chosen work centre's key, else the key of the chosen resource's work centre; empty without.
QString ExportSchemeGroupKey(const TviewerDataRessource* chosen, bool allocBaseIsMgr);

// The `ExportSchemeAuswahl` command of a scheme: runs the scheme at tag on the data set; nothing
// for a tag out of range or without operations. A failure is shown. True when the scheme ran.
bool RunExportScheme(TviewerExportSchemeList& schemes, int tag, TviewerData& data,
                     const QString& groupKey, TviewerProcessStarter& processes,
                     const TConfigValues& settings);
