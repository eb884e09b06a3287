/*
 * Connects supplying processes to consuming ones from five kinds of link record. The exported
 * functions pair a query with a per-record function and pass both to LinkRecords, which runs the
 * loop. The per-record functions look up both ends by key in the data set's lists, warn and return
 * when a needed one is not there, and finish in SetSubProcess, directly or through LinkSupplier.
 * The lists must therefore be filled before these imports run.
 */
#include "exchange/import/standard/links/orderLinks.h"

#include "data/data.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/text/translate.h"

namespace {

// The sub-process supplies the item to the upper process; the link carries no quantity.
void LinkSupplier(TviewerDataProzess& upper, TviewerDataProzess& sub, TviewerDataArtikel* item) {
    upper.SetSubProcess(&sub, item, 0, 0, nullptr, QString(), 0, -1, false, QString(), QString());
}

// The process of the production order that consumes what a link record supplies: the
// operation in column 2 when the record names one of the order's operations, else the first
// operation, else the order itself. An operation of another order would make that order the
// consumer, against the record's column 0.
TviewerDataProzess& RecordConsumer(TviewerData& data, TviewerDataAuftrag& order,
                                   const TviewerRecordFields& record) {
    // Order links and purchase links both carry the operation key in column 2, which lets them
    // share this choice.
    if (record.HasValue(2)) {
        TviewerDataAG* named = data.Arbeitsgaenge->GetItemByOrigID(record.View(2));
        // Asks the operation's whole list of orders, not just its Auftrag(). An unknown or foreign
        // operation falls through without a warning: a record for order 100 that names an
        // operation of order 200 ends at the first operation of 100.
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
    TviewerDataAuftrag* upper = data.Auftraege->GetItemByOrigID(record.View(0));
    TviewerDataAuftrag* sub = data.Auftraege->GetItemByOrigID(record.View(1));
    // Both orders are looked up before the test, so one warning names both keys whichever is not
    // found.
    if (!upper || !sub) {
        LogImportWarning(TranslateLater("Warnung: Für die Auftragsbeziehung von %s und %s können "
                                        "die Aufträge nicht vollständig gefunden werden."),
                         {record.Text(0), record.Text(1)});
        return;
    }
    // Older ERP versions write the link without quantity.
    const double quantity = record.HasValue(3) ? record.Decimal(3) : 0;
    // The quantity has been converted by now, so an invalid one ends the import even if the pair
    // is linked already.
    TviewerDataProzess& consumer = RecordConsumer(data, *upper, record);
    // The test is per consumer: the same sub order may still supply another operation of the upper
    // order. Of two records for one pair with quantities 3 and 5, the second returns here and 3
    // stays.
    if (consumer.IsSubProcess(sub))
        return;
    // Passes the quantity and no item, the reverse of LinkSupplier, which passes the item and no
    // quantity.
    consumer.SetSubProcess(sub, nullptr, 0, quantity, nullptr, QString(), 0, -1, false, QString(),
                           QString());
}

// The purchase supplies its item to the consumer: an order's operation or the order, or a
// customer-order line.
void LinkPurchaseFromStdArray(TviewerData& data, const TviewerRecordFields& record) {
    // Views are enough for the lookups; the text is copied only when a warning needs it.
    const QStringView consumerKey = record.View(0);
    const QStringView purchaseKey = record.View(1);
    TviewerDataProzess* consumer = nullptr;
    // The order list is asked first, so a key found in both lists means the production order.
    // Column 2 is not looked at for a customer-order line.
    if (TviewerDataAuftrag* order = data.Auftraege->GetItemByOrigID(consumerKey))
        consumer = &RecordConsumer(data, *order, record);
    else
        consumer = data.Kundenauftraege->GetItemByOrigID(consumerKey);
    // Only the customer-order lookup can leave this null, since RecordConsumer returns a
    // reference.
    if (!consumer) {
        LogImportWarning(TranslateLater("Bei der Verknüpfung vom Auftrag %s mit der Bestellung %s "
                                        "konnte der Auftrag oder Kundenauftrag nicht gefunden "
                                        "werden."),
                         {consumerKey.toString(), purchaseKey.toString()});
        return;
    }
    TviewerDataBestellung* purchase = data.Bestellungen->GetItemByOrigID(purchaseKey);
    if (!purchase) {
        LogImportWarning(TranslateLater("Bei der Verknüpfung vom Auftrag %s mit der Bestellung %s "
                                        "konnte die Bestellung nicht gefunden werden."),
                         {consumerKey.toString(), purchaseKey.toString()});
        return;
    }
    // A purchase without an item passes this test and is linked with a null item.
    if (purchase->Artikel && purchase->Artikel->deleteSupplies)
        return;
    LinkSupplier(*consumer, *purchase, purchase->Artikel);
}

// The orders of fields 1, 2, ... supply the customer order of field 0.
void LinkSalesOrderFromStdArray(TviewerData& data, const TviewerRecordFields& record) {
    const QStringView customerOrderKey = record.View(0);
    TviewerDataKundenAuftrag* customerOrder =
        data.Kundenauftraege->GetItemByOrigID(customerOrderKey);
    if (!customerOrder) {
        // The record may end after field 0, hence TextIfPresent for the order key in the message.
        LogImportWarning(TranslateLater("Bei der Verknüpfung vom Kundenauftrag %s mit dem Auftrag "
                                        "%s konnte der Kundenauftrag nicht gefunden werden."),
                         {customerOrderKey.toString(), record.TextIfPresent(1)});
        return;
    }
    // Leaves before the order keys are looked up, so unknown orders of such a customer order give
    // no warning.
    if (customerOrder->deleteOrder)
        return;
    // The number of orders varies by record. Fields K, A, empty, B link A and B to customer order
    // K; an unknown key gives a warning and the loop goes on with the next column.
    for (int column = 1; column < record.Count(); ++column) {
        const QStringView orderKey = record.View(column);
        if (TviewerRecordFields::IsEmptyKey(orderKey))
            continue;
        if (TviewerDataAuftrag* order = data.Auftraege->GetItemByOrigID(orderKey))
            LinkSupplier(*customerOrder, *order, customerOrder->Artikel);
        else
            LogImportWarning(TranslateLater("Bei der Verknüpfung vom Kundenauftrag %s mit dem "
                                            "Auftrag %s konnte der Auftrag nicht gefunden werden."),
                             {customerOrderKey.toString(), orderKey.toString()});
    }
}

// The relocation of field 1 supplies the operation of field 2, else the first operation of the
// order of field 0, else that order.
void LinkRelocationFromStdArray(TviewerData& data, const TviewerRecordFields& record) {
    // Looked up first because the relocation is the supplier in every branch below; without it
    // there is nothing to link.
    TviewerDataUmlagerung* relocation = data.Umlagerungen->GetItemByOrigID(record.View(1));
    if (!relocation) {
        LogImportWarning(TranslateLater("Für die Umlagerung-Auftrag-Beziehung konnte die "
                                        "Umlagerung %s nicht gefunden werden."),
                         {record.Text(1)});
        return;
    }
    const QString operationKey = record.TextIfPresent(2);
    if (!operationKey.isEmpty()) {
        // An operation found here is taken as it is: the order key in field 0 is neither looked up
        // nor compared, unlike in RecordConsumer.
        if (TviewerDataAG* operation = data.Arbeitsgaenge->GetItemByOrigID(operationKey)) {
            LinkSupplier(*operation, *relocation, relocation->Artikel);
            return;
        }
        // No return after this warning: the record can still link through its order, so a warning
        // here does not mean that the link was dropped.
        LogImportWarning(TranslateLater("Für die Umlagerung-Auftrag-Beziehung konnte der "
                                        "Arbeitsgang %s nicht gefunden werden."),
                         {operationKey});
    }
    TviewerDataAuftrag* order = data.Auftraege->GetItemByOrigID(record.View(0));
    if (!order) {
        LogImportWarning(TranslateLater("Für die Umlagerung-Auftrag-Beziehung konnte der Auftrag "
                                        "%s nicht gefunden werden."),
                         {record.Text(0)});
        return;
    }
    // The cast gives both branches the common base type; an order and an operation are different
    // classes, and the conditional needs one type to yield a reference to the object itself.
    TviewerDataProzess& consumer =
        order->AGs().isEmpty() ? static_cast<TviewerDataProzess&>(*order) : *order->AGs().first();
    LinkSupplier(consumer, *relocation, relocation->Artikel);
}

// The order of field 0 supplies the relocation of field 1.
void LinkOrderRelocationFromStdArray(TviewerData& data, const TviewerRecordFields& record) {
    // The columns are those of the relocation link, but the roles are reversed: here the
    // relocation consumes and the order supplies.
    TviewerDataAuftrag* order = data.Auftraege->GetItemByOrigID(record.View(0));
    TviewerDataUmlagerung* relocation = data.Umlagerungen->GetItemByOrigID(record.View(1));
    if (!order || !relocation) {
        LogImportWarning(TranslateLater("Für die Auftrag-Umlagerung-Beziehung zwischen %s und %s "
                                        "konnte der Auftrag oder die Umlagerung nicht gefunden "
                                        "werden"),
                         {record.Text(0), record.Text(1)});
        return;
    }
    LinkSupplier(*relocation, *order, relocation->Artikel);
}

// Every record of the query links through link(data, record); the links add no entities.
template <class Link>
void LinkRecords(TviewerData& data, TviewerImportAbas& aImporter, TviewerImportQuery aQuery,
                 const TFormatSettings& convertSettings, Link link) {
    // The loop object lives for one query. When Open fails, no record is visited and the data set
    // stays as it was.
    TviewerRecordLoop loop(aImporter, aQuery, convertSettings);
    if (!loop.Open())
        return;
    loop.ForEach([&](const TviewerRecordFields& record) { link(data, record); });
}

} // namespace

// A pair delivered by both the main and the current query is linked once, because
// LinkOrdersFromStdArray skips a sub order that already supplies the consumer.
void ImportStdOrderDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                TviewerImportQuery aQuery, const TFormatSettings& convertSettings) {
    LinkRecords(data, aImporter, aQuery, convertSettings, LinkOrdersFromStdArray);
}

// Needs the orders with their operations, the customer-order lines and the purchases in place,
// since the consumer may be any of the first three.
void ImportStdPurchaseorderDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                        TviewerImportQuery aQuery,
                                        const TFormatSettings& convertSettings) {
    LinkRecords(data, aImporter, aQuery, convertSettings, LinkPurchaseFromStdArray);
}

void ImportStdSalesOrderDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                     const TFormatSettings& convertSettings) {
    LinkRecords(data, aImporter, TviewerImportQuery::viqSalesOrderAssignments, convertSettings,
                LinkSalesOrderFromStdArray);
}

// The operations must already hang on their orders: a record without a usable operation key falls
// back on the order's first one.
void ImportStdRelocationDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                     const TFormatSettings& convertSettings) {
    LinkRecords(data, aImporter, TviewerImportQuery::viqRelocationOrderAssignment, convertSettings,
                LinkRelocationFromStdArray);
}

void ImportStdOrderRelocationDependencies(TviewerData& data, TviewerImportAbas& aImporter,
                                          const TFormatSettings& convertSettings) {
    LinkRecords(data, aImporter, TviewerImportQuery::viqOrderRelocationAssignment, convertSettings,
                LinkOrderRelocationFromStdArray);
}
