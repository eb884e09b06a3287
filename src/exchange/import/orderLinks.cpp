#include "exchange/import/orderLinks.h"

#include "data/data.h"
#include "exchange/import/recordLoop.h"
#include "foundation/translate.h"

namespace {

// The process of the production order that consumes what a link record supplies: the
// operation in column 2 when the record names one of the order's operations, else the first
// operation, else the order itself. An operation of another order would make that order the
// consumer, against the record's column 0.
TviewerDataProzess& ConsumerOf(TviewerData& data, TviewerDataAuftrag& order,
                               const TviewerRecordFields& record) {
    if (record.HasValue(2)) {
        TviewerDataAG* named = data.Arbeitsgaenge->GetItemByOrigID(record.Text(2));
        if (named && named->AuftragList().contains(&order))
            return *named;
    }
    if (!order.AGs().isEmpty())
        return *order.AGs().first();
    return order;
}

// The sub order covers the quantity of a requirement of the upper order's consumer, unless it
// supplies that consumer already.
void LinkOrdersFromStdArray(TviewerData& data, const TviewerRecordFields& record) {
    TviewerDataAuftrag* upper = data.Auftraege->GetItemByOrigID(record.Text(0));
    TviewerDataAuftrag* sub = data.Auftraege->GetItemByOrigID(record.Text(1));
    if (!upper || !sub) {
        LogImportWarning(TranslateLater("Warnung: Für die Auftragsbeziehung von %s und %s können "
                                        "die Aufträge nicht vollständig gefunden werden."),
                         {record.Text(0), record.Text(1)});
        return;
    }
    // Older ERP versions write the link without quantity.
    const double quantity = record.HasValue(3) ? record.Decimal(3) : 0;
    TviewerDataProzess& consumer = ConsumerOf(data, *upper, record);
    if (consumer.IsSubProcess(sub))
        return;
    consumer.SetSubProcess(sub, nullptr, 0, quantity, nullptr, QString(), 0, -1, false, QString(),
                           QString());
}

// The purchase supplies its item to the consumer: an order's operation or the order, or a
// customer-order line.
void LinkPurchaseFromStdArray(TviewerData& data, const TviewerRecordFields& record) {
    const QString& consumerKey = record.Text(0);
    const QString& purchaseKey = record.Text(1);
    TviewerDataProzess* consumer = nullptr;
    if (TviewerDataAuftrag* order = data.Auftraege->GetItemByOrigID(consumerKey))
        consumer = &ConsumerOf(data, *order, record);
    else
        consumer = data.Kundenauftraege->GetItemByOrigID(consumerKey);
    if (!consumer) {
        LogImportWarning(TranslateLater("Bei der Verknüpfung vom Auftrag %s mit der Bestellung %s "
                                        "konnte der Auftrag oder Kundenauftrag nicht gefunden "
                                        "werden."),
                         {consumerKey, purchaseKey});
        return;
    }
    TviewerDataBestellung* purchase = data.Bestellungen->GetItemByOrigID(purchaseKey);
    if (!purchase) {
        LogImportWarning(TranslateLater("Bei der Verknüpfung vom Auftrag %s mit der Bestellung %s "
                                        "konnte die Bestellung nicht gefunden werden."),
                         {consumerKey, purchaseKey});
        return;
    }
    if (purchase->Artikel && purchase->Artikel->deleteSupplies)
        return;
    consumer->SetSubProcess(purchase, purchase->Artikel, 0, 0, nullptr, QString(), 0, -1, false,
                            QString(), QString());
}

// Every record of the query links through link(data, record); the links add no entities.
template <class Link>
void LinkRecords(TviewerData& data, TviewerImportAbas& aImporter, TviewerImportQuery aQuery,
                 const TFormatSettings& convertSettings, Link link) {
    TviewerRecordLoop loop(aImporter, aQuery, convertSettings);
    if (!loop.Open())
        return;
    loop.ForEach([&](const TviewerRecordFields& record) { link(data, record); });
}

} // namespace

void ImportStdOrderDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                TviewerImportQuery aQuery, const TFormatSettings& convertSettings) {
    LinkRecords(data, aImporter, aQuery, convertSettings, LinkOrdersFromStdArray);
}

void ImportStdPurchaseorderDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                        TviewerImportQuery aQuery,
                                        const TFormatSettings& convertSettings) {
    LinkRecords(data, aImporter, aQuery, convertSettings, LinkPurchaseFromStdArray);
}
