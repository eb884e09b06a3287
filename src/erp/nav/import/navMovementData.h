#pragma once
// The handlers of the NAV production orders and their routing lines: orders of the statuses
// read, operations created through the routing-line reader, and after the routing lines the
// orders without operations dropped (navisionDelEmptyOrders) and every other order prepared.

#include "erp/nav/import/navRowHandler.h"
#include "erp/nav/navContext.h"

#include <memory>

// What the two statements tell the import about the plan by the columns they return.
struct TNavMovementFlags {
    bool hasFormCombination = false; // "Formkombination" with NavisionImportFormcombination
    bool wantDeleteOrders = false;   // "AuftragLoeschen"
    bool hasCoupling = false;        // "Kupplungsnr"
    bool hasToolHandover = false;    // "fmweiter"
    bool hasSetupOperations = false; // "isSetup"
};

std::unique_ptr<TNavRowHandler> NavOrderRows(TNavReadContext& context, TNavMovementFlags& flags);
// packagesReadSeparately: the setup-group statement delivered packages.
std::unique_ptr<TNavRowHandler> NavOperationRows(TNavReadContext& context,
                                                 TNavMovementFlags& flags,
                                                 bool packagesReadSeparately);
