/*
 * Adds customer-order lines and stock to the plan and links consumers with what supplies them.
 * Sales and stock rows make new entries, while component and reservation rows look up entries that
 * are already there, so orders, items, purchases and customer-order lines must be read before the
 * rows that refer to them. A reservation row is resolved into a demand and a supply, and the two
 * are linked when both are found. What ties the statements together is the key text: both sides
 * must build a key from the same parts in the same order and notation.
 */
#include "erp/nav/import/navRequirementLinks.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataStock.h"
#include "erp/nav/readers/navRow.h"
#include "foundation/settings/config.h"

namespace {

// A key part that NAV keeps as a number, written as the keys write it.
QString IntegerText(const TNavRow& row, int column) {
    // Sales-line keys use this both where the line is made and where a reservation looks it up, so
    // different spellings of one number cannot separate the two.
    return QString::number(row.Integer(column));
}

// The process of an order that consumes: the operation with the routing link code (else its
// first operation), or the order itself when it has none.
TviewerDataProzess* ConsumerOf(TviewerDataAuftrag& order, const QString& linkCode) {
    // The result is never null, so callers dereference it unchecked.
    if (TviewerDataAG* operation = order.GetAGbyVerbindungscode(linkCode))
        return operation;
    return &order;
}

// Statement SalesOrders: columns 0 document type, 1 number, 2 line, 4 customer, 5 item,
// 6 quantity, 7 outstanding, 8 requested, 9 promised, 10 planned delivery; from 11 named columns.
class TSalesLineRows : public TNavRowHandler {
public:
    explicit TSalesLineRows(TNavReadContext& context) : context_(context) {
        context_.data.CopyOrderPropertyNames();
    }

    void Row(const TNavRow& row) override {
        TviewerData& data = context_.data;
        auto line = std::make_unique<TviewerDataKundenAuftrag>(data.Kundenauftraege.get());
        // Document type, number and line, the same three parts that Demand puts together for a
        // sales line.
        line->originalID =
            context_.keys.Key({IntegerText(row, 0), row.Text(1), IntegerText(row, 2)});
        line->mandantIdx = context_.companyIndex;
        line->Nummer = row.Text(1);
        line->Zeilennr = IntegerText(row, 2);
        // A customer or item that is not found does not drop the line; neither result is checked
        // here.
        line->Kunde = data.Kunden->GetItemByOrigID(context_.keys.Key({row.Text(4)}));
        line->Artikel = data.Artikel->GetItemByOrigID(context_.keys.Key({row.Text(5)}));
        line->menge = row.Number(6);
        line->offeneMenge = row.Number(7);
        line->Wunschmenge = line->menge;
        line->Zusagemenge = line->menge;
        line->Wunschtermin = row.Date(8);
        line->Zusagetermin = row.Date(9);
        line->AlternativTermin = row.Date(10);
        // These columns come before SetDates, so that dates set by hand and their flags are
        // already in the line when it runs.
        for (int column = 11; column < row.ColumnCount(); ++column)
            ReadNamedColumn(row, column, *line);
        line->SetDates(context_.config);
        // Clamped after SetDates, which therefore still sees the dates as the row delivered them.
        line->Wunschtermin = std::max(line->Wunschtermin, 0.0);
        line->Zusagetermin = std::max(line->Zusagetermin, 0.0);
        data.Kundenauftraege->AppendUnsorted(std::move(line));
    }

    void End() override { context_.data.Kundenauftraege->SortByOriginalID(); }

private:
    // Columns are recognised by name, so their order from 11 on does not matter. A name not
    // handled here becomes an additional property of the line, and a column without a name is
    // skipped.
    static void ReadNamedColumn(const TNavRow& row, int column, TviewerDataKundenAuftrag& line) {
        const QString name = row.ColumnName(column);
        if (name == QLatin1String("isOffer")) {
            // Any value other than 1 leaves order type and confirmation as they were.
            if (row.Integer(column) == 1) {
                line.orderType = TviewerCustomerOrderType::vcoOffer;
                line.confirmed = false;
            }
        } else if (name == QLatin1String("LieferterminUeberschreibend")) {
            // An empty override must change nothing: without a positive date neither the date nor
            // the flag is touched, and the same holds for the comparison date below.
            if (const TDateTime date = row.Date(column); date > 0) {
                line.Liefertermin = date;
                line.deliverySetManually = true;
            }
        } else if (name == QLatin1String("VergleichsterminUeberschreibend")) {
            if (const TDateTime date = row.Date(column); date > 0) {
                line.Vergleichstermin = date;
                line.compareSetManually = true;
            }
        } else if (name == QLatin1String("Warenausgangsdatum")) {
            if (const TDateTime date = row.Date(column); date > 0)
                line.originalShipmentDate = date;
        } else if (!name.isEmpty()) {
            line.AddAdditionalProperty(name, row.Text(column));
        }
    }

    TNavReadContext& context_;
};

// Statement OrderComponents: columns 0-2 the order, 3 component line, 4 routing link code,
// 5 item, 6 location, 7 variant, 8 quantity.
class TOrderComponentRows : public TNavRowHandler {
public:
    explicit TOrderComponentRows(TNavReadContext& context) : context_(context) {}

    void Row(const TNavRow& row) override {
        const QString orderKey = context_.keys.Key({row.Text(0), row.Text(1), row.Text(2)});
        TviewerDataAuftrag* order = context_.data.Auftraege->GetItemByOrigID(orderKey);
        TviewerDataArtikel* item =
            context_.data.Artikel->GetItemByOrigID(context_.keys.Key({row.Text(5)}));
        // Such a row is dropped without a warning, unlike a reservation with a missing side.
        if (!order || !item)
            return;
        // The third argument is order key, separator and component line. Demand builds its setID
        // in the same form, so requirement and reservation of one component carry the same ID;
        // change both together.
        ConsumerOf(*order, row.Text(4))
            ->CreateRequirementObject(item, row.Number(8),
                                      orderKey + context_.keys.separator + row.Text(3),
                                      row.Text(6), row.Text(7));
    }

private:
    TNavReadContext& context_;
};

// Statement Stock: columns 0 item, 1 location, 2 variant, 3 quantity.
class TStockRows : public TNavRowHandler {
public:
    explicit TStockRows(TNavReadContext& context) : context_(context) {}

    // Set before the first row, so a stock statement without rows still counts as imported.
    void Begin(const TNavRow&) override { context_.data.StockImported = true; }

    void Row(const TNavRow& row) override {
        TviewerDataArtikel* item =
            context_.data.Artikel->GetItemByOrigID(context_.keys.Key({row.Text(0)}));
        if (!item)
            return;
        // Each row becomes an entry of its own; rows with equal item, location and variant are not
        // added up here.
        auto stock = std::make_unique<TviewerDataLager>();
        stock->ItemPointsToStock = false;
        stock->Artikel = item;
        stock->Lagerort = row.Text(1);
        stock->Variantencode = row.Text(2);
        stock->Anfangsbestand = row.Number(3);
        context_.data.Lager->Add(std::move(stock));
    }

    // Stock entries get no key of their own here, so the list is ordered by item.
    void End() override { context_.data.Lager->SortByItem(); }

private:
    TNavReadContext& context_;
};

// The columns of a reservation row: the demand, the supply and a further supply that a
// forwarding reservation of the supply leads to.
namespace Col {
constexpr int demandType = 2, demandSubtype = 3, demandID = 4, demandProdLine = 6, demandRef = 7;
constexpr int supplyType = 9, supplySubtype = 10, supplyID = 11, supplyBatch = 12,
              supplyProdLine = 13, supplyRef = 14;
constexpr int furtherType = 16, furtherSubtype = 17, furtherID = 18, furtherBatch = 19,
              furtherProdLine = 20, furtherRef = 21;
// Column indexes start at 0: 28 columns reach up to index 27, shipmentDate, and 30 reach index 29,
// variant. A new column needs its limit raised in the same way.
constexpr int routingLinkCode = 22, item = 23, demandQuantity = 24, supplyQuantity = 25,
              furtherQuantity = 26, shipmentDate = 27, location = 28, variant = 29;
// The columns from item on come only with a statement of at least this many columns; location
// and variant with one more each.
constexpr int withQuantities = 28, withLocation = 30;
} // namespace Col

// Statement OrderDependency: each reservation lets its supply (a production order, a purchase
// or a proposal) cover the demand of a production order's operation or of a customer-order line.
class TReservationRows : public TNavRowHandler {
public:
    explicit TReservationRows(TNavReadContext& context) : context_(context) {}

    void Row(const TNavRow& row) override {
        TDemand demand = Demand(row);
        // A demand from another table is no concern of the plan and is skipped silently.
        if (demand.key.isEmpty())
            return;
        const TSupply supply = Supply(row);
        // The demand is of a known kind but not in the plan. That is worth a warning if its supply
        // is there; if neither side is found, the row passes silently.
        if (!demand.order && !demand.line) {
            if (supply.process)
                Warn(demand.key, supply.key);
            return;
        }
        if (supply.key.isEmpty())
            return;
        // The supply is of a known kind, yet its order or purchase is not in the plan.
        if (!supply.process) {
            Warn(demand.key, supply.key);
            return;
        }
        const bool withQuantities = row.ColumnCount() >= Col::withQuantities;
        // The supply quantity counts without its sign, so -5 covers 5, whereas the further
        // quantity is taken as it stands. A statement with fewer than 28 columns gives a coverage
        // of 0.
        const double coverage = !withQuantities ? 0
                                : supply.further
                                    ? row.Number(Col::furtherQuantity)
                                    : std::abs(row.Number(Col::supplyQuantity));
        // Filled by position, so the values must follow the order of the fields in TLink. Columns
        // the statement lacks give no item, 0 or an empty text.
        const TLink link{withQuantities ? context_.data.Artikel->GetItemByOrigID(
                                              context_.keys.Key({row.Text(Col::item)}))
                                        : nullptr,
                         withQuantities ? std::abs(row.Number(Col::demandQuantity)) : 0.0,
                         coverage,
                         demand.setID,
                         withQuantities ? row.Date(Col::shipmentDate) : 0.0,
                         row.ColumnCount() >= Col::withLocation ? row.Text(Col::variant)
                                                                : QString(),
                         row.ColumnCount() >= Col::withLocation ? row.Text(Col::location)
                                                                : QString()};
        if (demand.order) {
            // An order reserved for its own component is not linked, as it would become its own
            // supplier and close a cycle.
            if (supply.process != demand.order)
                Link(*ConsumerOf(*demand.order, row.Text(Col::routingLinkCode)), *supply.process,
                     link, link.item);
        } else if (!demand.line->IsSubProcess(supply.process)) {
            // The line's own item is used here, not that of the row. A supplier already below the
            // line is not linked again, so a repeated reservation changes nothing.
            Link(*demand.line, *supply.process, link, demand.line->Artikel);
        }
    }

private:
    // At most one of order and line is set. A filled key with both null means that the demand is
    // missing from the plan.
    struct TDemand {
        QString key; // empty: a demand of a kind the plan does not hold
        QString setID;
        TviewerDataAuftrag* order = nullptr;
        TviewerDataKundenAuftrag* line = nullptr;
    };
    // A filled key with a null process means that the supply is missing from the plan. The further
    // flag tells Row which quantity column applies.
    struct TSupply {
        QString key; // empty: a supply of a kind the plan does not hold
        TviewerDataProzess* process = nullptr;
        bool further = false;
    };
    // The values of one row that Link hands on to SetSubProcess.
    struct TLink {
        TviewerDataArtikel* item;
        double quantity;
        double coverage;
        QString setID;
        TDateTime originalDate;
        QString variant;
        QString location;
    };

    TDemand Demand(const TNavRow& row) const {
        TDemand demand;
        switch (row.Integer(Col::demandType)) {
        case NavTable::prodOrderComponent:
            // The key names the order alone; the component line goes into setID, so several
            // components of one order stay apart.
            demand.key = context_.keys.Key({row.Text(Col::demandSubtype), row.Text(Col::demandID),
                                            row.Text(Col::demandProdLine)});
            demand.order = context_.data.Auftraege->GetItemByOrigID(demand.key);
            demand.setID = demand.key + context_.keys.separator + row.Text(Col::demandRef);
            break;
        case NavTable::salesLine:
            demand.key = context_.keys.Key({IntegerText(row, Col::demandSubtype),
                                            row.Text(Col::demandID),
                                            IntegerText(row, Col::demandRef)});
            demand.line = context_.data.Kundenauftraege->GetItemByOrigID(demand.key);
            demand.setID = demand.key;
            break;
        default:
            break;
        }
        return demand;
    }

    TSupply Supply(const TNavRow& row) const {
        TSupply supply;
        int type = row.Integer(Col::supplyType);
        // A forwarding row is followed when its further type is filled and one of the supply
        // tables. Otherwise the type stays 5130116, SupplyKey returns an empty key and Row skips
        // the reservation without a warning.
        if (type == NavTable::forwardingReservation && !row.IsNull(Col::furtherType) &&
            IsSupplyTable(row.Integer(Col::furtherType))) {
            supply.further = true;
            type = row.Integer(Col::furtherType);
        }
        supply.key = SupplyKey(row, type, supply.further);
        if (supply.key.isEmpty())
            return supply;
        // The cast gives both branches the common base type. Proposals and purchase lines share
        // one list, where the table number in their keys keeps them apart.
        supply.process =
            type == NavTable::prodOrderLine
                ? static_cast<TviewerDataProzess*>(
                      context_.data.Auftraege->GetItemByOrigID(supply.key))
                : context_.data.Bestellungen->GetItemByOrigID(supply.key);
        return supply;
    }

    // Must name the same tables as the cases in SupplyKey: a table accepted here but missing there
    // would yield an empty key.
    static bool IsSupplyTable(int type) {
        return type == NavTable::prodOrderLine || type == NavTable::requisitionLine ||
               type == NavTable::purchaseLine;
    }

    // The key of the supply by its table: a production order, a proposal or a purchase line,
    // from the supply's columns or those of the further supply; empty for a table the plan
    // does not hold.
    QString SupplyKey(const TNavRow& row, int type, bool further) const {
        const int subtype = further ? Col::furtherSubtype : Col::supplySubtype;
        const int id = further ? Col::furtherID : Col::supplyID;
        // The supply's own reference number is written as a number, the further one as it is.
        const auto reference = [&row, further] {
            return further ? row.Text(Col::furtherRef) : IntegerText(row, Col::supplyRef);
        };
        switch (type) {
        // Order keys carry no table number, unlike the two purchase kinds below.
        case NavTable::prodOrderLine:
            return context_.keys.Key(
                {row.Text(subtype), row.Text(id),
                 row.Text(further ? Col::furtherProdLine : Col::supplyProdLine)});
        case NavTable::requisitionLine:
            return context_.keys.Key(
                {QString::number(type), row.Text(id),
                 row.Text(further ? Col::furtherBatch : Col::supplyBatch), reference()});
        case NavTable::purchaseLine:
            // Subtype 1, id B100 and reference 10000 give the parts 39, 1, B100, 10000, as the
            // purchase-order rows build them.
            return context_.keys.Key(
                {QString::number(type), row.Text(subtype), row.Text(id), reference()});
        default:
            return {};
        }
    }

    // The item is a separate argument because a customer-order line passes its own instead of
    // link.item.
    static void Link(TviewerDataProzess& consumer, TviewerDataProzess& supplier,
                     const TLink& link, TviewerDataArtikel* item) {
        consumer.SetSubProcess(&supplier, item, link.quantity, link.coverage, nullptr,
                               link.setID, link.originalDate, -1, false, link.variant,
                               link.location);
    }

    static void Warn(const QString& demandKey, const QString& supplyKey) {
        // The values fill the placeholders in order: first the demand, then the supply.
        LogNavImportWarning("Warnung: Die Reservierung zwischen Bedarf %s und Deckung %s wird "
                            "übergangen, eine der beiden Seiten fehlt im Plan.",
                            {demandKey, supplyKey});
    }

    TNavReadContext& context_;
};

} // namespace

// Like the other handlers made below, this one keeps a reference to the context, which must
// outlive it.
std::unique_ptr<TNavRowHandler> NavSalesLineRows(TNavReadContext& context) {
    return std::make_unique<TSalesLineRows>(context);
}

std::unique_ptr<TNavRowHandler> NavOrderComponentRows(TNavReadContext& context) {
    return std::make_unique<TOrderComponentRows>(context);
}

std::unique_ptr<TNavRowHandler> NavStockRows(TNavReadContext& context) {
    return std::make_unique<TStockRows>(context);
}

std::unique_ptr<TNavRowHandler> NavReservationRows(TNavReadContext& context) {
    return std::make_unique<TReservationRows>(context);
}
