/*
 * Reads operation records into the data set's operation list, then cleans and links that list. The
 * work per record is given to the record loop as a set of callbacks that create, read, filter and
 * append an operation. Neighbour keys noted while reading are used only at the end, once
 * duplicates are gone.
 */
#include "exchange/import/standard/mappers/operationMapper.h"

#include "data/data.h"
#include "exchange/import/records/operationRecords.h"
#include "exchange/import/records/readNeighbourKeys.h"
#include "exchange/import/records/recordLoop.h"
#include "exchange/import/standard/links/operationLinks.h"
#include "foundation/text/translate.h"

void ImportStdOperations(TviewerData& data, TviewerImportAbas& aImporter, TviewerImportQuery aQuery,
                         const TFormatSettings& convertSettings, TviewerReadStarts& readStarts) {
    TviewerRecordLoop loop(aImporter, aQuery, convertSettings, &operationFailureTexts);
    if (!loop.Open())
        return;
    TviewerDataAGList& operations = *data.Arbeitsgaenge;
    // Keys that link the operations right after the query are not kept in them.
    TviewerReadNeighbourKeys neighbourKeys;
    // The reader gets a pointer to neighbourKeys, which must therefore outlive it; null tells it
    // that no links follow from this query.
    const TviewerOperationRecordReader records(
        data, loop.Settings(), loop.Headlines(), TviewerOperationRecordShape::standard,
        convertSettings, readStarts,
        LinksByPositionKeys(loop.Headlines()) ? &neighbourKeys : nullptr);
    // The current operations add to the main query, which declared the user-defined
    // properties.
    const bool declaresProperties = aQuery != TviewerImportQuery::viqOperationsAKTUELL;
    const bool feedback = aQuery == TviewerImportQuery::viqOperationsRM;

    TviewerEntitySteps<TviewerDataAG> steps;
    steps.create = [&operations] { return std::make_unique<TviewerDataAG>(&operations); };
    steps.read = [&](TviewerDataAG& operation, const TviewerRecordFields& record) {
        // Only record 1 of a declaring query passes true, so the properties are declared once and
        // not again by each record.
        records.Read(operation, record, declaresProperties && record.Number() == 1);
        if (feedback)
            operation.ignoreShifts = true;
    };
    steps.keep = [](const TviewerDataAG& operation) { return operation.Auftrag() != nullptr; };
    steps.planSpan = [](const TviewerDataAG& operation) {
        return TviewerPlanSpan{operation.StartIst, operation.StopSoll};
    };
    // The list takes ownership here and is left unsorted until the loop is done.
    steps.append = [&operations](std::unique_ptr<TviewerDataAG> operation) {
        operations.AppendUnsorted(std::move(operation));
    };
    loop.MapEntities(steps, data);

    // Must come before the linking: that search relies on unique keys, and a link to a duplicate
    // would point to a removed operation.
    operations.FindAndDeleteDoubleOrigID(Translate(QStringLiteral("AG")), false);
    LinkOperationsByPositionKeys(operations, loop.Headlines(), neighbourKeys);
}
