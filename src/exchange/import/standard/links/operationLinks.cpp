#include "exchange/import/standard/links/operationLinks.h"

#include "data/order/dataOrder.h"
#include "exchange/import/records/readNeighbourKeys.h"

#include <algorithm>
#include <optional>

namespace {

// Orders of up to this many operations are searched through their own operations.
constexpr qsizetype ShortOrder = 32;

// The operation named by the key among the operations of a short order: the keys are unique
// once the list is cleaned of duplicates, so the one found is the list's. Found in the order's
// few operations in a step or two, where the list's search halves over all of them.
std::optional<TviewerDataAG*> InShortOrder(const TviewerDataAuftrag* order, QStringView key) {
    if (!order || order->AGs().size() > ShortOrder)
        return std::nullopt;
    const QList<TviewerDataAG*>& operations = order->AGs();
    const auto named =
        std::find_if(operations.cbegin(), operations.cend(),
                     [&key](const TviewerDataAG* op) { return op->originalID == key; });
    return named == operations.cend() ? nullptr : *named;
}

// The operation of the same order with the key; nullptr when there is none. The list holds
// each key once.
TviewerDataAG* SameOrderOperation(TviewerDataAGList& operations, const TviewerDataAG& operation,
                                  QStringView key) {
    if (key.isEmpty())
        return nullptr;
    const std::optional<TviewerDataAG*> inOrder = InShortOrder(operation.Auftrag(), key);
    TviewerDataAG* named = inOrder ? *inOrder : operations.GetItemByOrigID(key);
    return named && named->Auftrag() == operation.Auftrag() ? named : nullptr;
}

void Link(TviewerDataAG& predecessor, TviewerDataAG& successor) {
    predecessor.AddSuccessor(&successor);
    if (TviewerDataAuftrag* order = successor.Auftrag())
        order->complexAGsquence = true;
}

} // namespace

bool LinksByPositionKeys(const QStringList& headlines) {
    return headlines.contains(QStringLiteral("vorgaengerID"));
}

void LinkOperationsByPositionKeys(TviewerDataAGList& operations, const QStringList& headlines,
                                  const TviewerReadNeighbourKeys& noted) {
    if (!LinksByPositionKeys(headlines))
        return;
    // In key order before the walk, so that no search reorders the list under it.
    if (!operations.IsKeyOrdered())
        operations.SortByOriginalID();
    for (TviewerDataAG* operation : operations) {
        const TviewerDataAGLinkKeys& held = operation->LinkKeys();
        const TviewerReadNeighbourKeys::TKeys keys =
            noted.Of(*operation)
                .value_or(TviewerReadNeighbourKeys::TKeys{held.prevPos, held.nextPos});
        if (TviewerDataAG* predecessor = SameOrderOperation(operations, *operation, keys.prevPos))
            Link(*predecessor, *operation);
        if (TviewerDataAG* successor = SameOrderOperation(operations, *operation, keys.nextPos))
            Link(*operation, *successor);
        operation->ForgetNeighbourKeys();
    }
}
