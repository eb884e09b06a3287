/*
 * Links operations as predecessor and successor pairs read from records, then refuses the import
 * if an order's operations form a cycle. Every record goes through LinkSequenceFromStdArray, which
 * first drops the old links of the two operations and then adds the new one. The flags succAGset
 * and predAGset on the operations carry the state from record to record, so old links go only
 * once. The cycle check needs the finished links and therefore comes last.
 */
#include "exchange/import/standard/links/operationSequences.h"

#include "data/data.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"

namespace {

// The first record naming the operation as predecessor replaces its successors.
void ReplaceSuccessorsOnce(TviewerDataAG& predecessor) {
    // With records A-B and A-C, the first drops A's old successors and sets the flag; the second
    // returns here, so the new link to B survives beside C.
    if (predecessor.succAGset)
        return;
    predecessor.succAGset = true;
    // Held in a local list of its own, because RemoveSuccessor changes the links while the loop
    // runs.
    const auto successors = predecessor.succAGList();
    for (TviewerDataAG* successor : successors)
        predecessor.RemoveSuccessor(successor);
}

// The first record naming the operation as successor replaces its predecessors.
void ReplacePredecessorsOnce(TviewerDataAG& successor) {
    if (successor.predAGset)
        return;
    successor.predAGset = true;
    const auto predecessors = successor.predAGList();
    for (TviewerDataAG* predecessor : predecessors)
        predecessor->RemoveSuccessor(&successor);
}

void LinkSequenceFromStdArray(TviewerData& data, const TviewerRecordFields& record) {
    const QString& predecessorKey = record.Text(0);
    const QString& successorKey = record.Text(1);
    TviewerDataAG* predecessor = data.Arbeitsgaenge->GetItemByOrigID(predecessorKey);
    TviewerDataAG* successor = data.Arbeitsgaenge->GetItemByOrigID(successorKey);
    // Done before any check, so a record whose partner is unknown or belongs to another order
    // still drops the old links of the operation that was found.
    if (predecessor)
        ReplaceSuccessorsOnce(*predecessor);
    if (successor)
        ReplacePredecessorsOnce(*successor);

    // An empty key names nobody on purpose and gives no warning; a record with only a predecessor
    // key just ends that operation's old successor links.
    const auto missing = [](const TviewerDataAG* operation, const QString& key) {
        return !operation && !TviewerRecordFields::IsEmptyKey(key);
    };
    if (missing(predecessor, predecessorKey) || missing(successor, successorKey)) {
        LogImportWarning(TranslateLater("Für die AG-Reihenfolge von %s und %s konnte einer der "
                                        "Arbeitsgänge nicht gefunden werden."),
                         {predecessorKey, successorKey});
        return;
    }
    // A null left here comes from an empty key. An operation naming itself is skipped silently
    // instead of becoming a cycle of one.
    if (!predecessor || !successor || predecessor == successor)
        return;
    TviewerDataAuftrag* order = predecessor->Auftrag();
    if (order != successor->Auftrag()) {
        LogImportWarning(TranslateLater("Für die AG-Reihenfolge von %s und %s liegen die "
                                        "Arbeitsgänge in verschiedenen Aufträgen. Beziehung wird "
                                        "ignoriert."),
                         {predecessorKey, successorKey});
        return;
    }
    // Two operations without an order compare equal above, so the order can still be null here.
    if (order)
        order->complexAGsquence = true;
    predecessor->AddSuccessor(successor);
}

QString CycleMessage(const TviewerDataAG& operationInCycle) {
    const QString paragraph = QStringLiteral("\n\r\n\r");
    return Translate(QStringLiteral("Unerlaubte Kreisbildung von Arbeitsgängen.")) + paragraph +
           Translate(QStringLiteral("Original-ID")) + QStringLiteral(": ") +
           operationInCycle.originalID + paragraph +
           Translate(QStringLiteral("Der Daten-Import kann nicht fortgesetzt wwerden. Korrigieren "
                                    "Sie die Daten im ERP-System und starten Sie den Import "
                                    "erneut."));
}

void RefuseOperationCycles(TviewerData& data) {
    for (TviewerDataAuftrag* order : *data.Auftraege) {
        // Filled by findAGcycle, and read only when that returns true.
        TviewerDataAG* operationInCycle = nullptr;
        if (order->findAGcycle(operationInCycle))
            throw EViewerError(CycleMessage(*operationInCycle));
    }
}

} // namespace

void ImportStdOperationSequences(TviewerData& data, TviewerImportAbas& aImporter,
                                 const TFormatSettings& convertSettings) {
    TviewerRecordLoop loop(aImporter, TviewerImportQuery::viqOperationSequence, convertSettings);
    if (!loop.Open())
        return;
    loop.ForEach(
        [&](const TviewerRecordFields& record) { LinkSequenceFromStdArray(data, record); });
    // Any later record can close a cycle, as B-A does after A-B, so no single record can be judged
    // alone.
    RefuseOperationCycles(data);
}
