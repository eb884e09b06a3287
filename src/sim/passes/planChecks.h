#pragma once
// Checks and corrections of a loaded plan as a whole: requirement cycles are cut after an
// import, data conflicts mark every process whose dates cannot hold, critical supplies name the
// purchases that would delay orders, purchases of operations become buffer times on request,
// matrix setup times are recomputed after a drag, and marks are cleared after an export or a
// run. The data model reaches the import's steps through TviewerPlanCheckService.

#include "data/dataServices.h"

class TviewerData;
class TviewerDataAG;
class TviewerDataAuftrag;
class TviewerDataProzess;

// The cycle search over the requirement links of the non-operation processes.
class TviewerPlanCycles {
public:
    explicit TviewerPlanCycles(TviewerData& data) : data_(data) {}

    // A depth-first search from every non-operation process in ERP-key order; the process
    // where the first cycle found closes, nullptr when the links hold none. Iterative, with
    // marks of its own: O(links), whatever depth the data have.
    TviewerDataProzess* FindCycle() const;
    // Searches again until no cycle is left. Each cycle found is logged and, unless the run is
    // a batch run, the planner is asked whether the links of the closing process may be cut;
    // "No" raises EViewerError "Abbruch wegen unerlaubter Zyklenbildung.".
    void FindAndHandleCycles();

private:
    TviewerData& data_;
};

// The data conflicts of the plan and the purchases that delay orders.
class TviewerPlanConflicts {
public:
    explicit TviewerPlanConflicts(TviewerData& data) : data_(data) {}

    // Sets dataConflict of every production order, purchase and transfer from its own dates,
    // then the critical supplies, then gives each primary order without a conflict of its own
    // the first conflict of its chain.
    void CheckDataConflicts();
    // Recomputes the critical supplies by trial moves from now and takes every move back: only
    // CriticalSupplies, isCritical and delayByCriticalSupply change.
    void SetCriticalSupplies();

private:
    TviewerData& data_;
};

// The smaller whole-plan corrections.
class TviewerPlanCorrections {
public:
    explicit TviewerPlanCorrections(TviewerData& data) : data_(data) {}

    // On: each purchase supplying an operation with a buffer time becomes a buffer of that many
    // days (Std30ConvertAllPurchaseIntoBuffertime gives every operation Std30PurchaseBufferTime
    // hours); off: every buffer becomes its purchase again.
    void ConvertPurchaseIntoBuffertime(bool aActivateBuffer);
    // Matrix setup times on every resource queued for it, by the settings as they are when it
    // starts; the queue is emptied in every case.
    void RecalcSetupTimesByMatrix();
    // Clears manualEdit of all production orders and/or all operations.
    void ResetManualEdit(bool aResetOrders, bool aResetAG);
    // Clears SearchFirstLimitedVisited of every non-operation process.
    void ResetSearchFirstLimited();

private:
    TviewerData& data_;
};

// The data model's door to the cycle handling and the buffer times.
class TviewerSimPlanCheckService final : public TviewerPlanCheckService {
public:
    bool FindAndHandleCycles(TviewerData& data) override;
    bool ConvertPurchaseIntoBuffertime(TviewerData& data, bool aActivateBuffer) override;
};

// The service the simulation layer binds to the data model's door; it keeps no state and lives
// as long as the program.
TviewerSimPlanCheckService& SimPlanCheckService();
