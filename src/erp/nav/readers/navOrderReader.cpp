/*
 * Turns one production-order, job or job-structure row into an order of the plan. Columns up to 21
 * are read by position, column 22 by position and name, and those from 23 on by name through a
 * table of handlers. The handlers run last because they build on the item and status that the
 * fixed columns have set. Orders share their items through a catalogue kept for the whole
 * statement; new items are appended out of key order, so Finish must follow the last row.
 */
#include "erp/nav/readers/navOrderReader.h"

#include "data/data.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "erp/nav/readers/navRow.h"
#include "exchange/import/records/orderRecords.h"
#include "foundation/colors.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"

#include <functional>

namespace {

// A date column is a date only after this day (9 April 1900).
constexpr TDateTime dateFloor = 100;

using TOrderColumn = std::function<void(TNavReadContext&, TviewerDataAuftrag&, const TSqlValue&)>;

// The value 1 sets the flag and any other value clears it, so a present column overwrites whatever
// the order held before.
TOrderColumn OrderFlag(void (*set)(TviewerDataAuftrag&, bool)) {
    return [set](TNavReadContext&, TviewerDataAuftrag& order, const TSqlValue& value) {
        set(order, value.AsInteger() == 1);
    };
}

// Stores the text as it comes; an empty value overwrites too.
TOrderColumn Text(void (*set)(TviewerDataAuftrag&, const QString&)) {
    return [set](TNavReadContext&, TviewerDataAuftrag& order, const TSqlValue& value) {
        set(order, value.AsString());
    };
}

// Column names are matched exactly, case and spaces included. A name missing here is not an error:
// it ends up as a user-defined property or is skipped. The table is built on the first call and
// shared by later ones.
const QHash<QString, TOrderColumn>& OrderColumns() {
    using Ord = TviewerDataAuftrag;
    using Ctx = TNavReadContext;
    using Val = TSqlValue;
    static const QHash<QString, TOrderColumn> columns{
        {"ItemPrio",
         [](Ctx& c, Ord& o, const Val& v) {
             // With NavisionQueryItem the item's values belong to the item statement, so the order
             // row must not overwrite them. Without it the item is shared between orders, and the
             // last row read decides its value.
             if (!c.config.NavisionQueryItem && o.Artikel)
                 o.Artikel->prioZuschlag = v.AsFloat();
         }},
        {"LieferterminUeberschreibend",
         [](Ctx&, Ord& o, const Val& v) {
             // An empty ERP date arrives as a very low day number. Returning here keeps the
             // delivery date from column 7 side and leaves the manual mark unset; day 100 itself
             // still counts as no date, day 101 is taken.
             if (v.AsDateTime() <= dateFloor)
                 return;
             o.Liefertermin = v.AsDateTime();
             o.deliverySetManually = true;
         }},
        {"VergleichsterminUeberschreibend",
         [](Ctx&, Ord& o, const Val& v) {
             if (v.AsDateTime() <= dateFloor)
                 return;
             o.Vergleichstermin = v.AsDateTime();
             o.compareSetManually = true;
         }},
        {"AuftragLoeschen", OrderFlag([](Ord& o, bool b) { o.DeleteByData = b; })},
        {"statusID",
         [](Ctx& c, Ord& o, const Val& v) {
             // Runs after ReadStatus and so replaces the status looked up from column 0; an
             // identifier that finds nothing replaces it as well.
             o.Status = c.data.Auftragsstati->GetItemByOrigID(v.AsString());
         }},
        {"Search Description", Text([](Ord& o, const QString& t) { o.kurzname = t; })},
        {"Lagerort", Text([](Ord& o, const QString& t) {
             o.SetOrderSeldom(&TviewerDataAuftragSeldom::Lagerort, t);
         })},
        {"Variantencode", Text([](Ord& o, const QString& t) {
             o.SetOrderSeldom(&TviewerDataAuftragSeldom::Variantencode, t);
         })},
        {"RoutVerCode", Text([](Ord& o, const QString& t) {
             o.SetOrderSeldom(&TviewerDataAuftragSeldom::Arbeitsplanversion, t);
         })},
        {"ArtikelPuffer",
         [](Ctx&, Ord& o, const Val& v) {
             // Orders may have no item. Unlike ItemPrio, this value is written to the item even
             // with NavisionQueryItem.
             if (o.Artikel)
                 o.Artikel->PufferKundenauftrag = v.AsString();
         }},
        {"fixiert", OrderFlag([](Ord& o, bool b) { o.fixiert = b; })},
        {"Formkombination", Text([](Ord& o, const QString& t) {
             o.SetOrderSeldom(&TviewerDataAuftragSeldom::FormCombination, t);
         })},
        {"Startauftrag", OrderFlag([](Ord& o, bool b) { o.setupoptStartOrder = b; })},
    };
    return columns;
}

// Jobs and job-structure heads are keyed by a fixed letter code and their number, so the same
// number in both kinds gives two keys. Other kinds use status, number and line number: an order
// whose status changes gets a different key.
QString OrderKey(const TNavReadContext& context, const TNavRow& row, TviewerOrderType kind) {
    switch (kind) {
    case TviewerOrderType::votJob:
        return context.keys.Bare({QStringLiteral("J"), row.Text(1)});
    case TviewerOrderType::votJobStructureHead:
        return context.keys.Bare({QStringLiteral("JSH"), row.Text(1)});
    case TviewerOrderType::votOrder:
    case TviewerOrderType::votJobStructure:
        break;
    }
    return context.keys.Key({row.Text(0), row.Text(1), row.Text(4)});
}

void ReadStatus(TNavReadContext& context, const TNavRow& row, TviewerDataAuftrag& order,
                TviewerOrderType kind) {
    // The same number means different things by kind: status 2 sets istBA for a job but not for an
    // order, where it takes exactly 3. For job structures the number is ignored.
    const int status = row.Integer(0);
    switch (kind) {
    case TviewerOrderType::votOrder:
        order.istBA = status == 3;
        order.istNAVsim = status == 0;
        // Left alone when the statuses come from their own statement, so that this lookup does not
        // compete with it.
        if (!context.config.NavisionQueryOrderStatus)
            order.Status = context.data.Auftragsstati->GetItemByOrigID(row.Text(0));
        break;
    case TviewerOrderType::votJob:
        order.istBA = status >= 2;
        break;
    case TviewerOrderType::votJobStructureHead:
    case TviewerOrderType::votJobStructure:
        order.istBA = true;
        break;
    }
}

// The order's item: from the item statement with NavisionQueryItem, else found or made from the
// order row; item number "0" means none.
void ReadItem(TNavReadContext& context, const TNavRow& row, TviewerDataAuftrag& order,
              TNavItemCatalogue& items) {
    const QString number = row.Text(14);
    const QString key = context.keys.Key({number});
    if (context.config.NavisionQueryItem) {
        // The item statement is the sole source of items here: an unknown number leaves the order
        // without an item instead of making one.
        order.Artikel = items.Find(key);
    } else if (number != QLatin1String("0")) {
        order.Artikel = items.Find(key);
        if (!order.Artikel) {
            auto item = std::make_unique<TviewerDataArtikel>(context.data.Artikel.get());
            item->originalID = key;
            item->mandantIdx = context.companyIndex;
            item->name = row.Text(15);
            item->kurzname = row.Text(16);
            item->Einheit = row.Text(17);
            item->Nummer = number;
            item->Farbcode = clNone;
            const QString category = row.Text(19);
            if (!category.isEmpty())
                if (TviewerDataArticleDepartment* department =
                        context.data.ArtikelAbteilungen->GetItemByOrigID(
                            context.keys.Key({category}))) {
                    // The department stores a plain pointer while the item is still held by the
                    // unique_ptr. Moving that pointer into the catalogue later does not move the
                    // item itself, so the entry stays valid.
                    department->members.append(item.get());
                    item->Abteilung = department;
                }
            order.Artikel = &items.Add(std::move(item));
        }
    }
    // No item is recorded as 0, whereas a missing customer is recorded as -1.
    order.ArtikelID = order.Artikel ? order.Artikel->ID : 0;
}

// The text column "Vorlix Data": what the write-back stored for the order, as a free list.
void ReadOrderVorlixData(TNavReadContext& context, const TNavRow& row, TviewerDataAuftrag& order) {
    constexpr int column = 22;
    // The position alone is not enough: the column is used when its name matches too. The named
    // columns start at 23, so column 22 never becomes a property.
    if (row.ColumnName(column) != QLatin1String("Vorlix Data"))
        return;
    ReadOrderFreeList(context.data, order, NavFreeText(row.Value(column)),
                      context.config.exportFreeAG->columnSeparator, context.numberSettings);
}

} // namespace

TNavItemCatalogue::TNavItemCatalogue(TNavReadContext& context) : context_(context) {
    // If two items had the same key, the later one in the list would be the one found.
    for (TviewerDataArtikel* item : *context.data.Artikel)
        byKey_.insert(item->originalID, item);
}

void TNavItemCatalogue::Finish() {
    // Sorting once per statement replaces a sorted insert per item. Clearing the mark makes a
    // repeated call without new items do nothing.
    if (added_)
        context_.data.Artikel->SortByOriginalID();
    added_ = false;
}

// The item's originalID must be filled in before the call, as it becomes the hash key. Ownership
// passes to the item list; the hash keeps a plain pointer, so the next row with this number finds
// the item rather than making a second one.
TviewerDataArtikel& TNavItemCatalogue::Add(std::unique_ptr<TviewerDataArtikel> item) {
    added_ = true;
    TviewerDataArtikel* added = context_.data.Artikel->AppendUnsorted(std::move(item));
    byKey_.insert(added->originalID, added);
    return *added;
}

// ReadItem must come before the named columns, some of which write to the order's item. The
// order's company index is set just for multi-company use, while a newly made item gets one
// regardless.
void ReadInfosFromNavQuery(TNavReadContext& context, const TNavRow& row, TviewerDataAuftrag& order,
                           bool firstRead, TviewerOrderType kind, TNavItemCatalogue& items) {
    order.originalID = OrderKey(context, row, kind);
    if (kind == TviewerOrderType::votJobStructureHead)
        order.SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo, row.Text(1));
    ReadStatus(context, row, order, kind);
    order.Nummer = row.Text(1);
    order.Zeilennr = row.Text(4);
    order.menge = row.Number(5);
    order.offeneMenge = row.Number(6);
    order.Wunschtermin = row.Date(7);
    // The earliest date starts out equal to the requested date from column 7.
    order.FruehesterTermin = order.Wunschtermin;
    order.prioZuschlag = row.Number(8);
    order.SetStartSoll(row.DateAndTime(9, 10));
    order.StopSoll = row.DateAndTime(11, 12);
    order.Kunde = context.data.Kunden->GetItemByOrigID(context.keys.Key({row.Text(13)}));
    order.KundenID = order.Kunde ? order.Kunde->ID : -1;
    ReadItem(context, row, order, items);
    order.Projektnr = row.Text(18);
    order.name = row.Text(20) + u' ' + row.Text(21);
    if (context.config.navisionSQL->useMultimandant)
        order.mandantIdx = context.companyIndex;
    order.isProject = kind != TviewerOrderType::votOrder;
    order.jobOrderType = kind;
    // The list is allocated just when output is queried; otherwise reading leaves the pointer as
    // it was.
    if (context.config.NavisionQueryOutput)
        order.bottleneckAGs = std::make_unique<QList<TviewerDataAG*>>();
    ReadOrderVorlixData(context, row, order);
    ReadCustomizedInfosFromNavQuery(context, row, order, 23, firstRead, true);
}

// Known names are handled even when withProperties is false; that switch affects unknown names
// alone. Columns without a name are skipped, since a property needs one.
void ReadCustomizedInfosFromNavQuery(TNavReadContext& context, const TNavRow& row,
                                     TviewerDataAuftrag& order, int startColumn, bool firstRead,
                                     bool withProperties) {
    const QHash<QString, TOrderColumn>& known = OrderColumns();
    for (int column = startColumn; column < row.ColumnCount(); ++column) {
        const QString name = row.ColumnName(column);
        if (const auto action = known.constFind(name); action != known.constEnd())
            (*action)(context, order, row.Value(column));
        else if (withProperties && !name.isEmpty())
            order.AddAdditionalProperty(name, row.Text(column), firstRead, -1);
    }
}
