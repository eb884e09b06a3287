/*
 * Reads production orders and their operations from two NAV results into the plan's lists. Both
 * handlers note in the shared flags at Begin which optional columns came back, build one entity
 * per accepted row, append it unsorted and sort the list at End. The operation handler also closes
 * the orders of its company at End, so the order handler must have run to its own End first;
 * orders read later would be neither prepared nor dropped.
 */
#include "erp/nav/import/navMovementData.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "erp/nav/readers/navOperationReader.h"
#include "erp/nav/readers/navOrderReader.h"
#include "erp/nav/readers/navRow.h"
#include "foundation/settings/config.h"

namespace {

// Simulated orders (status 0) are read only when asked for.
bool SkipsStatus(const TNavReadContext& context, const TNavRow& row) {
    return row.Integer(0) < 1 && !context.config.NavisionImportSimFA;
}

// The first row declares the user-defined properties of the list; every company's statement
// returns the same columns, so a later company finds them declared.
bool DeclaresProperties(const TviewerDataAdditionalPropertyList& list) {
    // Both handlers ask this in their constructor, so the answer is that of the moment the handler
    // is created, not of its first row.
    return list.additionalPropertyName.isEmpty();
}

class TOrderRows : public TNavRowHandler {
public:
    TOrderRows(TNavReadContext& context, TNavMovementFlags& flags)
        : context_(context), flags_(flags), items_(context),
          firstRow_(DeclaresProperties(*context.data.Auftraege)) {}

    void Begin(const TNavRow& columns) override {
        // Plain assignments: a later Begin on the same flags replaces what an earlier one found.
        flags_.hasFormCombination = context_.config.NavisionImportFormcombination &&
                                    columns.Has(QStringLiteral("Formkombination"));
        flags_.wantDeleteOrders = columns.Has(QStringLiteral("AuftragLoeschen"));
    }

    void Row(const TNavRow& row) override {
        if (SkipsStatus(context_, row))
            return;
        auto order = std::make_unique<TviewerDataAuftrag>(context_.data.Auftraege.get());
        // firstRow_ is cleared only after a row has been read, so skipped simulated orders at the
        // start do not use up the declaration of the properties.
        ReadInfosFromNavQuery(context_, row, *order, firstRow_, TviewerOrderType::votOrder, items_);
        firstRow_ = false;
        context_.data.Auftraege->AppendUnsorted(std::move(order));
    }

    void End() override {
        items_.Finish();
        context_.data.Auftraege->SortByOriginalID();
    }

private:
    TNavReadContext& context_;
    TNavMovementFlags& flags_;
    // One catalogue serves all rows of the statement and is finished at End.
    TNavItemCatalogue items_;
    bool firstRow_;
};

class TOperationRows : public TNavRowHandler {
public:
    TOperationRows(TNavReadContext& context, TNavMovementFlags& flags, bool packagesSeparately)
        : context_(context), flags_(flags), packagesSeparately_(packagesSeparately),
          firstRow_(DeclaresProperties(*context.data.Arbeitsgaenge)) {}

    void Begin(const TNavRow& columns) override {
        quantityColumn_ = columns.IndexOf(QStringLiteral("Input Quantity"));
        clockedColumn_ = columns.IndexOf(QStringLiteral("angestempelt"));
        flags_.hasCoupling = columns.Has(QStringLiteral("Kupplungsnr"));
        flags_.hasToolHandover = columns.Has(QStringLiteral("fmweiter"));
        flags_.hasSetupOperations = columns.Has(QStringLiteral("isSetup"));
    }

    void Row(const TNavRow& row) override {
        if (SkipsStatus(context_, row))
            return;
        TviewerDataAGList& operations = *context_.data.Arbeitsgaenge;
        // The resource is looked up before the operation exists because its istLohnfertigung picks
        // the class to create. resourceSearched then marks a null resource as looked for and not
        // found.
        TviewerDataRessource* resource = FindItemByNavFields(context_, row, false);
        std::unique_ptr<TviewerDataAG> operation =
            resource && resource->istLohnfertigung
                ? std::make_unique<TviewerDataAGLohnfertigung>(&operations)
                : std::make_unique<TviewerDataAG>(&operations);
        const bool stays = ReadInfosFromNavQuery(context_, row, *operation,
                                                 {.resourceSearched = true,
                                                  .resource = resource,
                                                  .firstRead = firstRow_,
                                                  .packagesReadSeparately = packagesSeparately_,
                                                  .quantityColumn = quantityColumn_,
                                                  .clockedColumn = clockedColumn_});
        // A dropped first row leaves firstRow_ set, so the next row is read as the first again.
        if (stays) {
            operations.AppendUnsorted(std::move(operation));
            firstRow_ = false;
            return;
        }
        // A dropped operation leaves no trace: its links go and the list takes its ID back.
        operation->UnlinkFromPlan();
        // Only the newest ID can be taken back: with operation 42 and LastUsedID 42 it falls to
        // 41, but with LastUsedID 43 it stays, since lowering it would let 43 be issued again.
        if (operation->ID == operations.LastUsedID)
            --operations.LastUsedID;
    }

    void End() override {
        context_.data.Arbeitsgaenge->SortByOriginalID();
        FinishOrders();
    }

private:
    // The orders of this company without operations go (navisionDelEmptyOrders), the others
    // lay out their operations.
    void FinishOrders() {
        // The first pass only prepares and warns; deletion follows in one go with the same two
        // tests. Without navisionDelEmptyOrders an empty order stays, unprepared and without a
        // warning.
        TviewerDataAuftragList& orders = *context_.data.Auftraege;
        const bool dropEmpty = context_.config.navisionDelEmptyOrders;
        for (int i = orders.Count() - 1; i >= 0; --i) {
            TviewerDataAuftrag* order = orders[i];
            if (order->mandantIdx != context_.companyIndex)
                continue;
            if (!order->AGs().isEmpty())
                order->PrepareAfterImport(context_.config);
            else if (dropEmpty)
                LogNavImportWarning(
                    "Warnung: Der Auftrag mit der Original-ID %s hat keine AGs - wird gelöscht.",
                    {order->originalID});
        }
        if (dropEmpty)
            orders.DeleteIf([this](TviewerDataGeneric* entity) {
                const auto* order = static_cast<TviewerDataAuftrag*>(entity);
                return order->mandantIdx == context_.companyIndex && order->AGs().isEmpty();
            });
    }

    TNavReadContext& context_;
    TNavMovementFlags& flags_;
    bool packagesSeparately_;
    int quantityColumn_ = -1;
    int clockedColumn_ = -1;
    bool firstRow_;
};

} // namespace

// The handler keeps references to context and flags, so both must outlive it.
std::unique_ptr<TNavRowHandler> NavOrderRows(TNavReadContext& context, TNavMovementFlags& flags) {
    return std::make_unique<TOrderRows>(context, flags);
}

std::unique_ptr<TNavRowHandler> NavOperationRows(TNavReadContext& context, TNavMovementFlags& flags,
                                                 bool packagesReadSeparately) {
    return std::make_unique<TOperationRows>(context, flags, packagesReadSeparately);
}
