/*
 * Fills the data set's Bestellungen and Umlagerungen lists from the queries of the standard
 * interface. Each import opens its query on a TviewerRecordLoop, builds a record reader and
 * appends entities unsorted; only after the last record are the lists put in key order and the
 * purchases rid of double keys. ImportPurchases chooses the queries: either the purchases together
 * with the proposals, or the purchase orders together with the relocations.
 */
#include "exchange/import/standard/mappers/purchaseMappers.h"

#include "data/data.h"
#include "exchange/import/records/purchaseRecords.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

namespace {

using enum TviewerImportQuery;

// A process without start (0) leaves the plan's start alone: 0 is no instant of the plan, and
// the plan's own start widens nothing.
void WidenPlanSpanBy(TviewerData& data, const TviewerDataProzess& process) {
    data.WidenPlanSpan(process.StartIst != 0 ? process.StartIst : data.minAGStart,
                       process.StopIst());
}

// A purchase or a transfer of the record, appended to its list.
template <class Entity, class List>
void AppendProcess(TviewerData& data, List& list, const TviewerPurchaseRecordReader& records,
                   const TviewerRecordFields& record) {
    auto process = std::make_unique<Entity>(&list);
    // The record is read before the span is widened, because WidenPlanSpanBy uses the dates this
    // call has just set. The move into the list comes last, as process is empty after it.
    records.Read(*process, record);
    WidenPlanSpanBy(data, *process);
    list.AppendUnsorted(std::move(process));
}

// Sorted once after the appends; of a key the first purchase stays, later ones go with a
// warning, so that a link finds the one purchase of its key.
void SettlePurchases(TviewerDataBestellungList& purchases) {
    purchases.FindAndDeleteDoubleOrigID(Translate(QStringLiteral("Bestellung")), false);
}

// Relocations go into the same Umlagerungen list that ImportStdPurchase fills with transfers. A
// query that does not open leaves that list untouched.
void ImportRelocations(TviewerData& data, TviewerImportAbas& aImporter,
                       const TFormatSettings& convertSettings) {
    TviewerRecordLoop loop(aImporter, viqRelocation, convertSettings);
    if (!loop.Open())
        return;
    TviewerDataUmlagerungList& transfers = *data.Umlagerungen;
    const TviewerRelocationRecordReader records(data);
    loop.MapEntities(AppendedTo<TviewerDataUmlagerung>(transfers, records), data);
    transfers.SortByOriginalID();
}

} // namespace

void ImportStdPurchase(TviewerData& data, TviewerImportAbas& aImporter, TviewerImportQuery aQuery,
                       const TFormatSettings& convertSettings) {
    TviewerRecordLoop loop(aImporter, aQuery, convertSettings, &purchaseFailureTexts);
    if (!loop.Open())
        return;
    // The reader takes the head line, so it can be built only once the query is open.
    const TviewerPurchaseRecordReader records(data, loop.Headlines(), aImporter.settings());
    loop.ForEach([&](const TviewerRecordFields& record) {
        if (!records.Fits(record))
            return;
        if (TviewerPurchaseRecordReader::IsPurchase(record))
            AppendProcess<TviewerDataBestellung>(data, *data.Bestellungen, records, record);
        else
            AppendProcess<TviewerDataUmlagerung>(data, *data.Umlagerungen, records, record);
    });
    // ImportPurchases runs this function twice on the same lists, so the second run also catches a
    // key that occurs both among the purchases and among the proposals.
    SettlePurchases(*data.Bestellungen);
    data.Umlagerungen->SortByOriginalID();
}

void ImportStdPurchseOrders(TviewerData& data, TviewerImportAbas& aImporter,
                            TviewerImportQuery aQuery, const TFormatSettings& convertSettings) {
    TviewerRecordLoop loop(aImporter, aQuery, convertSettings);
    if (!loop.Open())
        return;
    TviewerDataBestellungList& purchases = *data.Bestellungen;
    const TviewerPurchaseOrderRecordReader records(data, aImporter.settings());
    loop.MapEntities(AppendedTo<TviewerDataBestellung>(purchases, records), data);
    SettlePurchases(purchases);
}

void ImportPurchases(TviewerData& data, TviewerImportAbas& aImporter,
                     const TFormatSettings& convertSettings) {
    // Data for one of the two queries is enough to take this branch. With proposals alone, the
    // purchase orders and relocations are still left out.
    if (aImporter.WantImport(viqPurchase) || aImporter.WantImport(viqPurchaseProposal)) {
        ImportStdPurchase(data, aImporter, viqPurchase, convertSettings);
        ImportStdPurchase(data, aImporter, viqPurchaseProposal, convertSettings);
        return;
    }
    ImportStdPurchseOrders(data, aImporter, viqPurchaseOrders, convertSettings);
    ImportRelocations(data, aImporter, convertSettings);
}
