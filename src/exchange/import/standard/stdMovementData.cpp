/*
 * Reads records that attach something to entities already in the data set: elements and
 * alternative resources to the production lists of items, tools to operations, and operations to
 * quotations. The partners are looked up by key, so they must have been imported before; a record
 * whose partner is not found adds nothing. AddFurtherUpperResources reads no records but works on
 * the resources the operations hold, including the tools that ImportToolAllocation added. Lists
 * filled by appending are sorted once after the last record.
 */
#include "exchange/import/standard/stdMovementData.h"

#include "data/base/dataSort.h"
#include "data/data.h"
#include "exchange/import/productionlist/itemProdListRecords.h"
#include "exchange/import/records/operationRecords.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QSet>

namespace {

using enum TviewerImportQuery;

} // namespace

TviewerStdMovementData::TviewerStdMovementData(TviewerData& data, TviewerImportAbas& reader,
                                               const TFormatSettings& convertSettings)
    : data_(data), reader_(reader), convertSettings_(convertSettings) {}

// --- Item production lists ----------------------------------------------------------------

bool TviewerStdMovementData::ImportItemProductionLists() {
    TviewerRecordLoop loop(reader_, viqItemProductionList, convertSettings_);
    if (!loop.Open())
        return false;
    // Appended, and each list put in order once after the last record.
    QSet<TviewerDataArtikel*> withElements;
    loop.ForEach([&](const TviewerRecordFields& record) {
        TviewerDataArtikel* item = data_.Artikel->GetItemByOrigID(record.View(0));
        // Records of unknown items are passed over without a message. The method still returns
        // true, which says that the query delivered something and not that elements were created.
        if (!item)
            return;
        auto element = std::make_unique<TviewerDataStammFLelem>(item);
        ReadFromStdArray(*element, record, data_);
        item->StammFL.Add(std::move(element));
        withElements.insert(item);
    });
    // Elements arrive in record order, so each item that received some is sorted once here by the
    // comparison of its positions.
    for (TviewerDataArtikel* item : withElements)
        item->StammFL.Sort(CompareStammFLelemByReihenfolge);
    return true;
}

void TviewerStdMovementData::ImportElementAlternatives() {
    TviewerRecordLoop loop(reader_, viqAltResItemProdList, convertSettings_);
    if (!loop.Open())
        return;
    TviewerImportWarningSummary unknownItems(
        TranslateLater("Bei der Zuordnung von alternativen Ressourcen für Stamm-FL konnte der "
                       "Artikel %s nicht gefunden werden oder es war keine Positionsnr. "
                       "angegeben."),
        TranslateLater("Bei der Zuordnung von alternativen Ressourcen für Stamm-FL konnte in %s "
                       "Datensätzen der Artikel nicht gefunden werden oder es war keine "
                       "Positionsnr. angegeben. Die ersten Artikel: %s"));
    loop.ForEach([this, &unknownItems](const TviewerRecordFields& record) {
        // The width of the first record speaks for the whole query: five columns set
        // altResHavingAltTimes, four clear it. When the query delivers nothing, the flag keeps its
        // earlier value.
        if (record.Number() == 1)
            data_.altResHavingAltTimes = record.Count() > 4;
        AddElementAltRes(data_, record, unknownItems, reader_.settings());
    });
    // Comes after the loop because the summary text gives the number of all failed records.
    unknownItems.Log();
}

// --- Operations ---------------------------------------------------------------------------

void TviewerStdMovementData::ImportToolAllocation() {
    TviewerRecordLoop loop(reader_, viqToolOperationAlloc, convertSettings_);
    if (!loop.Open())
        return;
    loop.ForEach([this](const TviewerRecordFields& record) {
        const QStringView toolKey = record.View(1);
        const QStringView operationKey = record.View(2);
        TviewerDataRessource* tool = data_.Ressourcen->GetItemByOrigID(toolKey);
        TviewerDataAG* operation = data_.Arbeitsgaenge->GetItemByOrigID(operationKey);
        // The order of the tests gives at most one warning per record: when both keys are unknown,
        // only the tool is reported. A tool the operation already has is not added again, so the
        // first allocation stands.
        if (!tool)
            LogImportWarning(
                TranslateLater("Das Fertigungsmittel %s ist für den Arbeitsgang %s nicht "
                               "vorhanden."),
                {toolKey.toString(), operationKey.toString()});
        else if (!operation)
            LogImportWarning(TranslateLater("Für das Fertigungsmittel %s ist der Arbeitsgang %s "
                                            "angegeben, aber dieser ist nicht vorhanden."),
                             {toolKey.toString(), operationKey.toString()});
        else if (operation->RessourceMaschine().contains(tool))
            LogImportWarning(
                TranslateLater("Das Fertigungsmittel %s ist dem Arbeitsgang %s mehrfach "
                               "zugeordnet. Zuordnung mit der ID %s ignoriert."),
                {toolKey.toString(), operationKey.toString(), record.Text(0)});
        else
            operation->AddResource(*tool);
    });
}

void TviewerStdMovementData::AddFurtherUpperResources() {
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge) {
        const auto& resources = operation->RessourceMaschine();
        // The resource list is taken to begin with one resource of its own, followed by the
        // further upper resources already known. With four resources and one known further upper
        // resource, counted is 2 and the last two are added; with two resources nothing is
        // missing.
        const qsizetype counted = operation->FurtherUpperResources().size() + 1;
        if (resources.size() > counted)
            operation->AddFurtherUpperResources(resources.mid(counted));
    }
}

void TviewerStdMovementData::ImportQuotationOperations(TviewerReadStarts& readStarts) {
    TviewerDataAGList& operations = *data_.Arbeitsgaenge;
    TviewerRecordLoop loop(reader_, viqQuotationOperations, convertSettings_,
                           &operationFailureTexts);
    // The counter is tested first, so without quotations the query is not even opened.
    if (data_.Auftraege->offerCounter > 0 && loop.Open()) {
        // Built after Open from the loop's settings and headlines. The read step below refers to
        // it, so it has to live until MapEntities returns.
        const TviewerOperationRecordReader records(data_, loop.Settings(), loop.Headlines(),
                                                   TviewerOperationRecordShape::standard,
                                                   convertSettings_, readStarts);
        TviewerEntitySteps<TviewerDataAG> steps;
        steps.create = [&operations] { return std::make_unique<TviewerDataAG>(&operations); };
        steps.read = [&records](TviewerDataAG& operation, const TviewerRecordFields& record) {
            records.ReadInfosFromStdArray(operation, record, true);
        };
        // Relies on what the read step has set: an operation that found no order is not kept.
        steps.keep = [](const TviewerDataAG& operation) { return operation.Auftrag() != nullptr; };
        steps.append = [&operations](std::unique_ptr<TviewerDataAG> operation) {
            operations.AppendUnsorted(std::move(operation));
        };
        loop.MapEntities(steps, data_);
    }
    // Stands outside the condition, so the operations are put in key order even when no quotation
    // was read. Lookups by key after this step can then count on that order despite the unsorted
    // appending above.
    operations.SortByOriginalID();
}
