#include "exchange/import/standard/operationLinks.h"

#include "data/order/dataOrder.h"

namespace {

// The operation of the same order with the key; nullptr when there is none.
TviewerDataAG* SameOrderOperation(TviewerDataAGList& operations, const TviewerDataAG& operation,
                                  const QString& key) {
    if (key.isEmpty())
        return nullptr;
    TviewerDataAG* named = operations.GetItemByOrigID(key);
    return named && named->Auftrag() == operation.Auftrag() ? named : nullptr;
}

void Link(TviewerDataAG& predecessor, TviewerDataAG& successor) {
    predecessor.AddSuccessor(&successor);
    if (TviewerDataAuftrag* order = successor.Auftrag())
        order->complexAGsquence = true;
}

} // namespace

void LinkOperationsByPositionKeys(TviewerDataAGList& operations, const QStringList& headlines) {
    if (!headlines.contains(QStringLiteral("vorgaengerID")))
        return;
    // In key order before the walk, so that no search reorders the list under it.
    if (!operations.IsKeyOrdered())
        operations.SortByOriginalID();
    for (TviewerDataAG* operation : operations) {
        if (TviewerDataAG* predecessor =
                SameOrderOperation(operations, *operation, operation->LinkKeys().prevPos))
            Link(*predecessor, *operation);
        if (TviewerDataAG* successor =
                SameOrderOperation(operations, *operation, operation->LinkKeys().nextPos))
            Link(*operation, *successor);
        operation->ForgetNeighbourKeys();
    }
}
