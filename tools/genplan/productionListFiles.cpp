#include "productionListFiles.h"

#include "planKeys.h"

#include <QHash>

namespace {

using namespace genField;
using enum TviewerImportQuery;

// A row of a production list: an operation, or a material or resource its operation needs.
struct TListRow {
    QString key;
    QString kind;      // "(3)" an operation, "(1)" a material, any other kind a resource
    QString objectKey; // the master operation, the item or the resource
    QString ownerKey;  // the order
    const TGenOperation* operation = nullptr; // of an operation row
    int quantity = 0;                         // of a material or resource row
    TDateTime reservation = 0;                // of a material or resource row
    QString successorKey;
};

// The process that supplies a material row.
struct TAllocation {
    QString key;
    QString rowKey;
    QString supplierKey;
    int quantity = 0;
};

// Gathers the rows in front of each operation, then lays each order's rows out as one chain.
class TListBuilder {
public:
    explicit TListBuilder(const TGenPlan& plan) : plan_(plan) {
        QHash<QString, const TGenOrder*> orderOfKey;
        for (const TGenOrder& order : plan.orders)
            orderOfKey.insert(order.key, &order);
        for (const TGenOrderLink& link : plan.orderLinks)
            AddMaterial(link.operationKey, orderOfKey.value(link.subOrderKey)->itemKey,
                        link.quantity, link.subOrderKey);
        for (const TGenPurchase& purchase : plan.purchases)
            AddMaterial(purchase.consumerOperationKey, purchase.itemKey, purchase.quantity,
                        purchase.key);
        for (const TGenToolAllocation& tool : plan.toolAllocations)
            needs_[tool.operationKey].push_back(
                {tool.key, QStringLiteral("(2)"), tool.toolKey, {}, nullptr, 1, 0, {}});
    }

    // The rows of each order in the order of its operations, each naming the next one. The
    // plan lists the operations of an order one after another.
    std::vector<TListRow> Rows() const {
        std::vector<TListRow> rows;
        for (const TGenOperation& operation : plan_.operations) {
            for (TListRow row : needs_.value(operation.key)) {
                row.ownerKey = operation.orderKey;
                row.reservation = operation.start;
                Append(rows, std::move(row));
            }
            Append(rows, {operation.key,
                          QStringLiteral("(3)"),
                          operation.masterKey,
                          operation.orderKey,
                          &operation,
                          0,
                          0,
                          {}});
        }
        return rows;
    }

    const std::vector<TAllocation>& Allocations() const { return allocations_; }

private:
    void AddMaterial(const QString& operationKey, const QString& itemKey, int quantity,
                     const QString& supplierKey) {
        const QString rowKey =
            ErpKey(genKeys::productionListRow, static_cast<int>(allocations_.size()) + 1);
        needs_[operationKey].push_back(
            {rowKey, QStringLiteral("(1)"), itemKey, {}, nullptr, quantity, 0, {}});
        allocations_.push_back(
            {ErpKey(genKeys::materialAllocation, static_cast<int>(allocations_.size()) + 1), rowKey,
             supplierKey, quantity});
    }

    // Appends the row; the row before it names it as its successor when both belong to the
    // order's chain.
    static void Append(std::vector<TListRow>& rows, TListRow row) {
        if (!rows.empty() && rows.back().ownerKey == row.ownerKey)
            rows.back().successorKey = row.key;
        rows.push_back(std::move(row));
    }

    const TGenPlan& plan_;
    QHash<QString, std::vector<TListRow>> needs_; // by the key of the operation
    std::vector<TAllocation> allocations_;
};

const TGenOperation& Operation(const TListRow& row) {
    static const TGenOperation none;
    return row.operation ? *row.operation : none;
}

// The time between an operation and the next, in whole hours: "(69)" a transport and lay time,
// "(70)" an overlap; "(3)" counts it in working time, "(1)" in calendar time.
QString GapKind(const TListRow& row) {
    const QString& kind = Operation(row).gapKind;
    if (kind.isEmpty())
        return {};
    return kind == u"E" ? QStringLiteral("(69)") : QStringLiteral("(70)");
}

QString GapHours(const TListRow& row) {
    return NumberIfSet((Operation(row).gapSeconds + 3599) / 3600);
}

QString GapUnit(const TListRow& row) {
    if (Operation(row).gapKind.isEmpty())
        return {};
    return Operation(row).gapInWorkingTime ? QStringLiteral("(3)") : QStringLiteral("(1)");
}

// Operation rows carry an operation's columns, material and resource rows their quantity and
// the time they are needed.
constexpr TGenColumn<TListRow> rowColumns[] = {
    {"", [](const TListRow& r) { return r.key; }},
    {"", [](const TListRow& r) { return r.kind; }},
    {"", [](const TListRow& r) { return r.objectKey; }},
    {"", [](const TListRow& r) { return r.ownerKey; }},
    {"", [](const TListRow& r) { return Operation(r).resourceKey; }},
    {"",
     [](const TListRow& r) { return r.operation ? Number(r.operation->setupSeconds) : QString(); }},
    {"",
     [](const TListRow& r) { return Number(r.operation ? r.operation->quantity : r.quantity); }},
    {"",
     [](const TListRow& r) {
         return Number(r.operation ? r.operation->openQuantity : r.quantity);
     }},
    {"",
     [](const TListRow& r) { return r.operation ? Number(r.operation->timeSeconds) : QString(); }},
    {"", GapKind},
    {"", GapHours},
    {"", GapUnit},
    {"", [](const TListRow& r) { return Stamp(r.operation ? r.operation->start : r.reservation); }},
    {"", [](const TListRow& r) { return Stamp(Operation(r).earliestStart); }},
    {"", [](const TListRow& r) { return NumberIfSet(Operation(r).position); }},
    {"", [](const TListRow& r) { return Operation(r).jobTicket; }},
    {"", Empty<TListRow>}, // priority figure
    {"", [](const TListRow& r) { return r.successorKey; }},
    {"", Empty<TListRow>}, // free list
    {"ptext", [](const TListRow& r) { return Operation(r).text; }},
    {"Kommentar", [](const TListRow& r) { return Operation(r).comment; }},
    {"paketID", [](const TListRow& r) { return Operation(r).packageKey; }},
    {"AlternativeRessourcen", [](const TListRow& r) { return Operation(r).alternativesKey; }},
};

constexpr TGenColumn<TAllocation> allocationColumns[] = {
    {"", [](const TAllocation& a) { return a.key; }},
    {"", Empty<TAllocation>},
    {"", Empty<TAllocation>},
    {"", Empty<TAllocation>},
    {"", [](const TAllocation& a) { return a.rowKey; }},
    {"", Empty<TAllocation>},
    {"", [](const TAllocation& a) { return a.supplierKey; }},
    {"", Empty<TAllocation>},
    {"", Empty<TAllocation>},
    {"", Empty<TAllocation>},
    {"", Empty<TAllocation>},
    {"", [](const TAllocation& a) { return Number(a.quantity); }},
};

} // namespace

void WriteProductionLists(TGenExchangeFolder& files, const TGenPlan& plan) {
    const TListBuilder lists(plan);
    files.Write(viqOrderProductionList, rowColumns, lists.Rows());
    files.Write(viqMaterialAllocation, allocationColumns, lists.Allocations());
}
