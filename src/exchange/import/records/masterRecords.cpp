/*
 * Reads customer and item records in two steps: the fixed columns by position, then the named
 * columns through a table from column name to reader function. The constructors map a query's head
 * line to those functions once, and each Read then walks the mapped columns with a cell that
 * carries the entity and the record. Because the named columns come second, they can replace what
 * the fixed ones have set.
 */
#include "exchange/import/records/masterRecords.h"

#include "foundation/text/translate.h"

namespace {

// Mapping starts behind the fixed columns 0 to 4, so a head line name there is not matched against
// the table.
constexpr int FirstCustomerNamedColumn = 5;

using CustomerCell = TviewerCustomerCell;
using ItemCell = TviewerItemCell;

// Column name -> reader.
const TviewerCellReaderTable<CustomerCell>& CustomerReaders() {
    using Customer = TviewerDataKunde;
    // The three overriding columns write the fields that ReadIdentity has filled, and they do so
    // without testing the cell: an empty cell empties the field. An empty "prio" leaves its field
    // alone.
    static const TviewerCellReaderTable<CustomerCell> readers{
        {QStringLiteral("prio"),
         NamedColumn::DecimalWhenSet<&Customer::prioZuschlag, CustomerCell>},
        {QStringLiteral("NummerUeberschreibend"),
         NamedColumn::TextInto<&Customer::Nummer, CustomerCell>},
        {QStringLiteral("SuchwortUeberschreibend"),
         NamedColumn::TextInto<&Customer::kurzname, CustomerCell>},
        {QStringLiteral("NameUeberschreibend"),
         NamedColumn::TextInto<&Customer::name, CustomerCell>},
    };
    return readers;
}

// The customer is looked up at once, so the customer list has to be filled before items are read.
// An empty cell keeps the present customer.
void ReadItemCustomer(ItemCell& c) {
    if (c.IsSet())
        c.entity.Kunde = c.customers.GetItemByOrigID(c.Text());
}

void ReadItemDepartment(ItemCell& c) {
    if (c.IsSet())
        c.entity.Abteilung = c.departments.GetItemByOrigID(c.Text());
}

// "0" marks an item that is not relevant to planning: its supplies are deleted.
void ReadItemPlanningRelevance(ItemCell& c) {
    // Assigned for any text, so everything but "0", an empty cell included, clears the mark.
    // "Bestellungen_loeschen" writes the same field; of the two columns, the one further right in
    // the head line decides.
    c.entity.deleteSupplies = c.Text() == u"0";
}

void ReadItemSupplyType(ItemCell& c) {
    // The text must match exactly, brackets included; any other value leaves the supply type as it
    // was.
    if (c.Text() == u"(66)")
        c.entity.Beschaffungstyp = TviewerItemSupplyType::vstPurchase;
    else if (c.Text() == u"(69)")
        c.entity.Beschaffungstyp = TviewerItemSupplyType::vstOwn;
}

// Column name -> reader.
const TviewerCellReaderTable<ItemCell>& ItemReaders() {
    using Item = TviewerDataArtikel;
    // Two similar names go to different fields: "Beschaffung" fills the text Beschaffungsart,
    // while "Beschaffungsart" selects the enum value Beschaffungstyp.
    static const TviewerCellReaderTable<ItemCell> readers{
        {QStringLiteral("prio"), NamedColumn::DecimalWhenSet<&Item::prioZuschlag, ItemCell>},
        {QStringLiteral("physBestand"), NamedColumn::DecimalWhenSet<&Item::lagerbestand, ItemCell>},
        {QStringLiteral("Fertigungsaussch"),
         NamedColumn::DecimalWhenSet<&Item::ausschuss, ItemCell>},
        {QStringLiteral("kundenID"), ReadItemCustomer},
        {QStringLiteral("Herstellkosten"),
         NamedColumn::DecimalWhenSet<&Item::herstellungskosten, ItemCell>},
        {QStringLiteral("ABTEILUNG"), ReadItemDepartment},
        {QStringLiteral("Planungsrelevant"), ReadItemPlanningRelevance},
        {QStringLiteral("Bestellungen_loeschen"),
         NamedColumn::FlagInto<&Item::deleteSupplies, ItemCell>},
        {QStringLiteral("Beschaffung"), NamedColumn::TextInto<&Item::Beschaffungsart, ItemCell>},
        {QStringLiteral("Wiederbeschaffungszeit"),
         NamedColumn::DecimalWhenSet<&Item::Wiederbeschaffungszeit, ItemCell>},
        {QStringLiteral("Beschaffungsart"), ReadItemSupplyType},
    };
    return readers;
}

// The record's numbers, name and colour; shared by customers and items.
template <class Entity> void ReadIdentity(Entity& entity, const TviewerRecordFields& record) {
    entity.originalID = record.Text(0);
    entity.Nummer = record.Text(1);
    entity.kurzname = record.Text(2);
    entity.name = record.Text(3);
    entity.Farbcode = record.Colour(4);
}

} // namespace

void ReadInfosFromStdArray(TviewerDataKunde& customer, const TviewerRecordFields& record) {
    ReadIdentity(customer, record);
}

TviewerCustomerRecordReader::TviewerCustomerRecordReader(const QStringList& headlines)
    : columns_(headlines, FirstCustomerNamedColumn, CustomerReaders(),
               NamedColumn::NoReader<CustomerCell>) {}

void TviewerCustomerRecordReader::Read(TviewerDataKunde& customer,
                                       const TviewerRecordFields& record) const {
    ReadInfosFromStdArray(customer, record);
    // With eight names in the head line and seven fields in the record, the fixed columns read
    // above stay, and the named ones are skipped with a warning.
    if (columns_.Fits(record, TranslateLater("Kunde")))
        ReadInfosFromCArray(customer, record);
}

void TviewerCustomerRecordReader::ReadInfosFromCArray(TviewerDataKunde& customer,
                                                      const TviewerRecordFields& record) const {
    CustomerCell cell{customer, record};
    ReadNamedColumns(columns_, cell);
}

// Both lists are held by reference and must outlive the reader. Names without a table entry get no
// reader and are dropped from the mapping here.
TviewerItemRecordReader::TviewerItemRecordReader(const QStringList& headlines,
                                                 TviewerDataKundeList& KundenList,
                                                 TviewerDataDepartmentList& AbteilungList)
    : columns_(headlines, 0, ItemReaders(), NamedColumn::NoReader<ItemCell>),
      customers_(KundenList), departments_(AbteilungList) {}

void TviewerItemRecordReader::Read(TviewerDataArtikel& item,
                                   const TviewerRecordFields& record) const {
    ReadIdentity(item, record);
    // A record that ends before the unit keeps the item's present one.
    if (record.Has(5))
        item.Einheit = record.Text(5);
    if (columns_.Fits(record, TranslateLater("Artikel")))
        ReadInfosFromCArray(item, record);
}

void TviewerItemRecordReader::ReadInfosFromCArray(TviewerDataArtikel& item,
                                                  const TviewerRecordFields& record) const {
    // The inner braces fill the entity and record of the base cell; column and name keep their
    // defaults until ReadNamedColumns sets them before each reader call.
    ItemCell cell{{item, record}, customers_, departments_};
    ReadNamedColumns(columns_, cell);
}
