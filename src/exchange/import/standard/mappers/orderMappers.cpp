/*
 * Fills the order list with quotations and production orders, and the customer-order list with its
 * lines, and leaves both in key order. Records are appended unsorted and the list is sorted once
 * after the loop. Quotations share the list with production orders and must be read first to win
 * over an order of the same key. ImportStdOrders handles each record itself, because the current
 * query has to look for a known order before it creates one.
 */
#include "exchange/import/standard/mappers/orderMappers.h"

#include "data/data.h"
#include "exchange/import/records/orderRecords.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QHash>

namespace {

using enum TviewerImportQuery;

// The orders by key, the first of a key.
QHash<QString, TviewerDataAuftrag*> OrdersByKey(const TviewerDataAuftragList& orders) {
    // QHash::insert would replace an earlier value, hence the contains test. The first order of a
    // key is also the one that the removal of duplicates keeps.
    QHash<QString, TviewerDataAuftrag*> byKey;
    for (TviewerDataAuftrag* order : orders)
        if (!byKey.contains(order->originalID))
            byKey.insert(order->originalID, order);
    return byKey;
}

} // namespace

void ImportQuotations(TviewerData& data, TviewerImportAbas& aImporter,
                      const TFormatSettings& convertSettings) {
    TviewerRecordLoop loop(aImporter, viqQuotations, convertSettings);
    if (!loop.Open())
        return;
    TviewerDataAuftragList& orders = *data.Auftraege;
    const int before = orders.Count();
    const TviewerQuotationRecordReader records(data);
    loop.MapEntities(AppendedTo<TviewerDataAuftrag>(orders, records), data);
    // Counts by difference, since the list may hold orders already: from 10 to 14 adds 4.
    orders.offerCounter += orders.Count() - before;
    orders.SortByOriginalID();
}

bool ImportStdOrders(TviewerData& data, TviewerImportAbas& aImporter, TviewerImportQuery aQuery,
                     const TFormatSettings& convertSettings) {
    TviewerRecordLoop loop(aImporter, aQuery, convertSettings, &orderFailureTexts);
    if (!loop.Open())
        return false;
    TviewerDataAuftragList& orders = *data.Auftraege;
    const bool current = aQuery == viqOrdersAKTUELL;
    const TviewerOrderRecordReader records(data, loop.Settings(), loop.Headlines(), current,
                                           convertSettings);
    // Found through a table while orders are appended: a search of the list would sort it again
    // after every append.
    QHash<QString, TviewerDataAuftrag*> currentOrders;
    if (current)
        currentOrders = OrdersByKey(orders);
    loop.ForEach([&](const TviewerRecordFields& record) {
        // For the other queries the table is empty, so value() gives nullptr and every record
        // creates an order. A known order only gets its mark; the record's other columns are not
        // read.
        if (TviewerDataAuftrag* known = currentOrders.value(record.Text(0))) {
            known->isAktuell = true;
            return;
        }
        auto order = std::make_unique<TviewerDataAuftrag>(&orders);
        records.Read(*order, record);
        // The key is checked after reading has filled the order. A rejected order is still owned
        // by the unique_ptr and is freed on return.
        if (!loop.KeepValidKey(*order, record))
            return;
        TviewerDataAuftrag* added = orders.AppendUnsorted(std::move(order));
        // Makes a repeated key within the current query find the order just added, so the second
        // record marks it instead of adding a duplicate.
        if (current)
            currentOrders.insert(added->originalID, added);
    });
    // Sorted once instead of an insert per record; the sort keeps the order of creation within
    // a key, so the first of a key stays, as the insert would have kept it.
    orders.FindAndDeleteDoubleOrigID(Translate(QStringLiteral("Auftrag")), false);
    // Answered from the head line alone, whether or not an order carries a mark; a query that
    // delivers nothing has returned false above.
    return loop.Headlines().contains(QStringLiteral("AuftragLoeschen"));
}

void ImportStdCustomerorders(TviewerData& data, TviewerImportAbas& aImporter,
                             TviewerImportQuery aQuery, const TFormatSettings& convertSettings) {
    TviewerRecordLoop loop(aImporter, aQuery, convertSettings);
    if (!loop.Open())
        return;
    TviewerDataKundenAuftragList& lines = *data.Kundenauftraege;
    TviewerCustomerOrderRecordReader records(data, loop.Headlines(), aQuery == viqSimOrders,
                                             aImporter.settings());
    loop.MapEntities(AppendedTo<TviewerDataKundenAuftrag>(lines, records), data);
    // Duplicates go before the heads are sorted or built, so that heads are built only from lines
    // that stay.
    lines.FindAndDeleteDoubleOrigID(Translate(QStringLiteral("Kundenauftrag")), false);
    if (records.NamesHeads())
        records.SortHeads();
    else
        data.BuildCustomerOrderHeads();
}

void ImportCustomerOrders(TviewerData& data, TviewerImportAbas& aImporter,
                          const TFormatSettings& convertSettings) {
    // Copies from the order list, so the production orders must have been read by then.
    data.CopyOrderPropertyNames();
    ImportStdCustomerorders(data, aImporter, viqSalesOrders, convertSettings);
    ImportStdCustomerorders(data, aImporter, viqSimOrders, convertSettings);
}
