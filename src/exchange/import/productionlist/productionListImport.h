#pragma once
// The import of the orders' production lists, in place of the operations file: one row per
// position of an order's list, rows of different kinds mixed and chained by successor keys
// (row layout in productionListRows.h). The rows become operations with their resources,
// material requirements and setup sub-operations; the operations of a chain become each
// other's predecessors and successors; the material allocation then names the processes that
// cover the requirements.

#include "exchange/import/importAbas.h"

class TviewerData;
class TviewerReadStarts;
struct TFormatSettings;

// How the operations of an order are coupled, as the production list's head line tells.
enum class TviewerDataCoupleAbasMode { vamNone, vamCycleNo, vamMainAG };

// What the head line of the production list asks of the later steps of the import.
struct TviewerProductionListResult {
    // "fmweiter": tools are handed on to the successor operations.
    bool needSetTools = false;
    // "Kopplungsnr" with "Zyklusanzahl": vamCycleNo; "Kopplungsnr" alone: vamMainAG.
    TviewerDataCoupleAbasMode needKuppelAGs = TviewerDataCoupleAbasMode::vamNone;
    // "PufferzeitStattBestellung" or "PufferStattBestellung": purchases become buffer times.
    bool needConvertPurchase = false;
};

// `ImportStdAFLfile`: reads the production list (viqOrderProductionList) and then the material
// allocation (viqMaterialAllocation) into the data set, whose orders, customer orders and
// purchases are read already. The operations are appended to Arbeitsgaenge, which is left in
// key order; purchases of subcontracted operations move to Lohnfertigung. Nothing, and the
// default result, when the production list delivers nothing. A record that cannot be read ends
// the import through the reservations' failure handler (failure line, error box,
// EViewerError). The start each operation row gives is noted in readStarts.
TviewerProductionListResult ImportStdAFLfile(TviewerData& data, TviewerImportAbas& aImporter,
                                             const TFormatSettings& convertSettings,
                                             TviewerReadStarts& readStarts);
