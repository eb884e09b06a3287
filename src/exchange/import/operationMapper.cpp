#include "exchange/import/operationMapper.h"

#include "data/data.h"
#include "exchange/import/operationRecords.h"
#include "exchange/import/recordLoop.h"
#include "foundation/translate.h"

namespace {

// The operation of the key when it belongs to the same order; nullptr otherwise.
TviewerDataAG* NeighbourInOrder(TviewerDataAGList& operations, const TviewerDataAG& operation,
                                const QString& key) {
    if (key.isEmpty())
        return nullptr;
    TviewerDataAG* neighbour = operations.GetItemByOrigID(key);
    const bool sameOrder =
        neighbour && operation.Auftrag() && neighbour->Auftrag() == operation.Auftrag();
    return sameOrder ? neighbour : nullptr;
}

// Operations whose neighbours the data name by key run in a network rather than in one chain
// in list order. The keys are cleared, found or not. The list is in key order already, so the
// look-ups do not reorder it while it is walked. O(n log n).
void LinkNeighboursByKey(TviewerDataAGList& operations) {
    for (TviewerDataAG* operation : operations) {
        TviewerDataAG* predecessor = NeighbourInOrder(operations, *operation, operation->prevPos);
        TviewerDataAG* successor = NeighbourInOrder(operations, *operation, operation->nextPos);
        if (predecessor)
            predecessor->AddSuccessor(operation);
        if (successor)
            operation->AddSuccessor(successor);
        if (predecessor || successor)
            operation->Auftrag()->complexAGsquence = true;
        operation->prevPos.clear();
        operation->nextPos.clear();
    }
}

} // namespace

void ImportStdOperations(TviewerData& data, TviewerImportAbas& aImporter, TviewerImportQuery aQuery,
                         const TFormatSettings& convertSettings) {
    TviewerRecordLoop loop(aImporter, aQuery, convertSettings, &operationFailureTexts);
    if (!loop.Open())
        return;
    TviewerDataAGList& operations = *data.Arbeitsgaenge;
    const TviewerOperationRecordReader records(
        data, loop.Headlines(), TviewerOperationRecordShape::standard, convertSettings);
    // The current operations add to the main query, which declared the user-defined
    // properties.
    const bool declaresProperties = aQuery != TviewerImportQuery::viqOperationsAKTUELL;
    const bool feedback = aQuery == TviewerImportQuery::viqOperationsRM;

    TviewerEntitySteps<TviewerDataAG> steps;
    steps.create = [&operations] { return std::make_unique<TviewerDataAG>(&operations); };
    steps.read = [&](TviewerDataAG& operation, const TviewerRecordFields& record) {
        records.Read(operation, record, declaresProperties && record.Number() == 1);
        if (feedback)
            operation.ignoreShifts = true;
    };
    steps.keep = [](const TviewerDataAG& operation) { return operation.Auftrag() != nullptr; };
    steps.planSpan = [](const TviewerDataAG& operation) {
        return TviewerPlanSpan{operation.StartIst, operation.StopSoll};
    };
    steps.append = [&operations](std::unique_ptr<TviewerDataAG> operation) {
        operations.AppendUnsorted(std::move(operation));
    };
    loop.MapEntities(steps, data);

    operations.FindAndDeleteDoubleOrigID(Translate(QStringLiteral("AG")), false);
    if (loop.Headlines().contains(QStringLiteral("vorgaengerID")))
        LinkNeighboursByKey(operations);
}
