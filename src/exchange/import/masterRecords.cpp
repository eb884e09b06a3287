/*
 * Fills customers and items from the records of a query in two steps: the fixed columns by
 * position, then the columns named by the head line. The constructors map the head line to actions
 * once, through the name tables, and Read then runs through those actions for each record. Named
 * columns come second, so they can overwrite what the fixed ones set. A record whose length
 * differs from the head line's gets the fixed columns only.
 */
#include "exchange/import/masterRecords.h"

#include "foundation/translate.h"

namespace {

// Columns 0 to 4 are the ones ReadIdentity takes by position.
constexpr int FirstCustomerNamedColumn = 5;

const QHash<QString, TviewerCustomerColumn>& CustomerActions() {
    using enum TviewerCustomerColumn;
    // Built on the first call only. A head line name that is not in the table, even if it differs
    // just in case, gets the action ignored.
    static const QHash<QString, TviewerCustomerColumn> actions{
        {QStringLiteral("prio"), prio},
        {QStringLiteral("NummerUeberschreibend"), NummerUeberschreibend},
        {QStringLiteral("SuchwortUeberschreibend"), SuchwortUeberschreibend},
        {QStringLiteral("NameUeberschreibend"), NameUeberschreibend},
    };
    return actions;
}

const QHash<QString, TviewerItemColumn>& ItemActions() {
    using enum TviewerItemColumn;
    static const QHash<QString, TviewerItemColumn> actions{
        {QStringLiteral("prio"), prio},
        {QStringLiteral("physBestand"), physBestand},
        {QStringLiteral("Fertigungsaussch"), Fertigungsaussch},
        {QStringLiteral("kundenID"), kundenID},
        {QStringLiteral("Herstellkosten"), Herstellkosten},
        {QStringLiteral("ABTEILUNG"), ABTEILUNG},
        {QStringLiteral("Planungsrelevant"), Planungsrelevant},
        {QStringLiteral("Bestellungen_loeschen"), Bestellungen_loeschen},
        {QStringLiteral("Beschaffung"), Beschaffung},
        {QStringLiteral("Wiederbeschaffungszeit"), Wiederbeschaffungszeit},
        {QStringLiteral("Beschaffungsart"), Beschaffungsart},
    };
    return actions;
}

// The record's numbers, name and colour; shared by customers and items.
template <class Entity> void ReadIdentity(Entity& entity, const TviewerRecordFields& record) {
    // The texts are assigned even when empty, so an entity that is read again loses its former
    // ones.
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
    : columns_(headlines, FirstCustomerNamedColumn, CustomerActions(),
               IgnoredColumn<TviewerCustomerColumn>) {}

void TviewerCustomerRecordReader::Read(TviewerDataKunde& customer,
                                       const TviewerRecordFields& record) const {
    ReadInfosFromStdArray(customer, record);
    // The column indexes come from the head line, so only a record of the same length may be read
    // by them.
    if (columns_.Fits(record, TranslateLater("Kunde")))
        ReadInfosFromCArray(customer, record);
}

void TviewerCustomerRecordReader::ReadInfosFromCArray(TviewerDataKunde& customer,
                                                      const TviewerRecordFields& record) const {
    using enum TviewerCustomerColumn;
    for (const auto& column : columns_.Columns()) {
        const QString& text = record.Text(column.index);
        switch (column.action) {
        case prio:
            // An empty priority keeps the old value, while the three texts below are taken even
            // when empty and then clear what the fixed columns set.
            if (!text.isEmpty())
                customer.prioZuschlag = record.Decimal(column.index);
            break;
        case NummerUeberschreibend:
            customer.Nummer = text;
            break;
        case SuchwortUeberschreibend:
            customer.kurzname = text;
            break;
        case NameUeberschreibend:
            customer.name = text;
            break;
        case ignored:
            break;
        }
    }
}

// Mapping starts at 0, so the names over the fixed columns are looked up too; one found in the
// table is also read by its action.
TviewerItemRecordReader::TviewerItemRecordReader(const QStringList& headlines,
                                                 TviewerDataKundeList& KundenList,
                                                 TviewerDataDepartmentList& AbteilungList)
    : columns_(headlines, 0, ItemActions(), IgnoredColumn<TviewerItemColumn>),
      customers_(KundenList), departments_(AbteilungList) {}

void TviewerItemRecordReader::Read(TviewerDataArtikel& item,
                                   const TviewerRecordFields& record) const {
    ReadIdentity(item, record);
    // The unit is optional: a record with only the five identity columns leaves it as it was.
    if (record.Has(5))
        item.Einheit = record.Text(5);
    if (columns_.Fits(record, TranslateLater("Artikel")))
        ReadInfosFromCArray(item, record);
}

void TviewerItemRecordReader::ReadInfosFromCArray(TviewerDataArtikel& item,
                                                  const TviewerRecordFields& record) const {
    using enum TviewerItemColumn;
    for (const auto& column : columns_.Columns()) {
        const int i = column.index;
        const QString& text = record.Text(i);
        const bool set = !text.isEmpty();
        switch (column.action) {
        case prio:
            if (set)
                item.prioZuschlag = record.Decimal(i);
            break;
        case physBestand:
            if (set)
                item.lagerbestand = record.Decimal(i);
            break;
        case Fertigungsaussch:
            if (set)
                item.ausschuss = record.Decimal(i);
            break;
        case kundenID:
            // Customer and department are looked up by key right away, so both lists must be
            // filled before the items are read.
            if (set)
                item.Kunde = customers_.GetItemByOrigID(text);
            break;
        case Herstellkosten:
            if (set)
                item.herstellungskosten = record.Decimal(i);
            break;
        case ABTEILUNG:
            if (set)
                item.Abteilung = departments_.GetItemByOrigID(text);
            break;
        case Planungsrelevant:
            // The text 0 sets deleteSupplies and any other, even an empty one, clears it. The next
            // action writes the same field, so when the head line has both columns, the later one
            // decides.
            item.deleteSupplies = text == u"0";
            break;
        case Bestellungen_loeschen:
            item.deleteSupplies = record.Flag(i);
            break;
        case Beschaffung:
            // The column Beschaffung fills the field Beschaffungsart, whereas the column
            // Beschaffungsart sets the field Beschaffungstyp below.
            item.Beschaffungsart = text;
            break;
        case Wiederbeschaffungszeit:
            if (set)
                item.Wiederbeschaffungszeit = record.Decimal(i);
            break;
        case Beschaffungsart:
            // Any other text leaves the supply type as it was.
            if (text == u"(66)")
                item.Beschaffungstyp = TviewerItemSupplyType::vstPurchase;
            else if (text == u"(69)")
                item.Beschaffungstyp = TviewerItemSupplyType::vstOwn;
            break;
        case ignored:
            break;
        }
    }
}
