#pragma once
// The end of a standard import, once every kind is read and linked: unwanted supplies go, the
// marked operations, orders and customer orders are deleted, the orders, customer orders and
// resources get their derived states, and the resource queues and order dates are built.
//
// Without relation records the orders are chained from the bills of materials and stock, and
// the relation files are written from the links. Requirement cycles are cut and purchases
// turned into buffer times through the simulation layer's TviewerPlanCheckService; without it
// bound, the log says these steps are not available.

class TConfig;
class TviewerDataAuftrag;
class TviewerDataBestellung;
class TviewerDataRessource;
class TviewerData;
class TviewerStdImportContext;

class TviewerStdImportCompletion {
public:
    TviewerStdImportCompletion(TviewerData& data, const TConfig& config,
                               TviewerStdImportContext& context)
        : data_(data), config_(config), context_(context) {}

    void Run();

private:
    void RemoveUnwantedSupplies();
    void RemoveMinorCoverage(TviewerDataBestellung& purchase) const;
    void BuildMissingRelations();
    void ExportComputedRelations() const;
    void DeleteMarkedOperations();
    void CoupleOperations();
    void DeleteMarkedCustomerOrders();
    void ConnectOperationsAsRequested();

    // The orders, in list order.
    void CompleteOrder(TviewerDataAuftrag& order);
    void ArrangeOperations(TviewerDataAuftrag& order);
    void DropLayTimeOnSameResource(const TviewerDataAuftrag& order) const;
    void SetOrderStates(TviewerDataAuftrag& order) const;
    void HandOverToLastOperations(const TviewerDataAuftrag& order) const;
    void AttachCustomerOrder(TviewerDataAuftrag& order);

    void CompleteCustomerOrders();
    void CompleteResources();
    void CompleteResource(TviewerDataRessource& resource) const;
    void DateMilestoneRelocations();
    void ConvertPurchasesIntoBufferTimes();

    TviewerData& data_;
    const TConfig& config_;
    TviewerStdImportContext& context_;
};
