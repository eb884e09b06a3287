/*
 * Turns ERP records into production orders, quotations and customer-order lines. Fixed columns are
 * read by position first; for orders and lines, tables from column name to reader function then
 * handle the named columns, so a named value overwrites what a fixed column set. Keys of
 * customers, items and states are looked up in the data set as each record is read, so those lists
 * have to be filled beforehand. A production order can also carry a free list of named values,
 * which goes through the same table as its head-line columns. Customer-order lines additionally
 * gather under shared heads, which are made on demand and sorted after the last line.
 */
#include "exchange/import/records/orderRecords.h"

#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

namespace {

// The fixed columns of a customer-order line; the named ones follow.
constexpr int FirstCustomerOrderNamedColumn = 15;

using Order = TviewerDataAuftrag;
using Line = TviewerDataKundenAuftrag;
using OrderCell = TviewerOrderCell;
using LineCell = TviewerCustomerOrderCell;

// The day's start: the time of day is dropped, so adding whole days to the result gives the start
// of a later day.
TDateTime Today() {
    return DateOf(Now());
}

// --- Production orders --------------------------------------------------------------------

// A date the planner set in the ERP; a shorter text is no time stamp but the ERP's placeholder.
template <auto date, auto markManual> void ManualOrderDate(OrderCell& c) {
    // Measured in characters before any conversion: a cell holding "0" has length 1 and leaves
    // both the date and its manual mark as they were.
    if (c.View().size() < 6)
        return;
    c.entity.*date = c.Timestamp();
    markManual(c.entity);
}

void ReadOrderOverridingCustomer(OrderCell& c) {
    // An empty cell keeps the customer that column 8 or the item gave, since the named columns are
    // read after those.
    if (c.IsSet())
        c.entity.Kunde = c.data.Kunden->GetItemByOrigID(c.View());
}

// There is no test for a filled cell here, so whenever the record has this column the status is
// assigned anew, from an empty key too.
void ReadOrderStatus(OrderCell& c) {
    c.entity.Status = c.data.Auftragsstati->GetItemByOrigID(c.View());
}

// A text that few orders have; an empty cell makes no seldom record.
template <auto field> void SeldomTextInto(OrderCell& c) {
    c.entity.SetOrderSeldom(field, c.Text());
}

// Column name -> reader.
const TviewerCellReaderTable<OrderCell>& OrderReaders() {
    // Built on the first call and then shared by the head-line mapping and every free list. Some
    // names lead to the same field: KennzFixierung and fixiert both set fixiert, fruehesterStart
    // and manuelleFreigabe both set manuelleFreigabe. If a record has both names of such a pair,
    // the value written last stands.
    static const TviewerCellReaderTable<OrderCell> readers{
        {QStringLiteral("prio"), NamedColumn::DecimalWhenSet<&Order::prioZuschlag>},
        {QStringLiteral("autoPrio"), NamedColumn::DecimalWhenSet<&Order::autoPrioZuschlag>},
        {QStringLiteral("SAP_PAUF_ID"), SeldomTextInto<&TviewerDataAuftragSeldom::origPAUF_ID>},
        {QStringLiteral("SAP_status"), NamedColumn::IntegerWhenSet<&Order::SAPstatus>},
        {QStringLiteral("Losnr_Charge"), SeldomTextInto<&TviewerDataAuftragSeldom::chargenID>},
        {QStringLiteral("Losbezeichnung"),
         SeldomTextInto<&TviewerDataAuftragSeldom::Losbezeichnung>},
        {QStringLiteral("Ausschussmenge"), NamedColumn::DecimalInto<&Order::Ausschussmenge>},
        {QStringLiteral("KennzFixierung"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.fixiert = on; }>},
        {QStringLiteral("fixiert"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.fixiert = on; }>},
        {QStringLiteral("LieferterminUeberschreibend"),
         ManualOrderDate<&Order::Liefertermin,
                         [](Order& order) { order.deliverySetManually = true; }>},
        {QStringLiteral("VergleichsterminUeberschreibend"),
         ManualOrderDate<&Order::Vergleichstermin,
                         [](Order& order) { order.compareSetManually = true; }>},
        {QStringLiteral("KundeIDUeberschreibend"), ReadOrderOverridingCustomer},
        {QStringLiteral("Disponent"), NamedColumn::TextInto<&Order::Disponent>},
        {QStringLiteral("AnzahlOffeneAVO"), NamedColumn::IntegerWhenSet<&Order::AnzahlOffeneAG>},
        {QStringLiteral("fruehesterStart"),
         NamedColumn::TimestampWhenSet<&Order::manuelleFreigabe>},
        {QStringLiteral("manuelleFreigabe"),
         NamedColumn::TimestampWhenSet<&Order::manuelleFreigabe>},
        {QStringLiteral("freigabeErsterAG"),
         NamedColumn::TimestampWhenSet<&Order::freigabeErsterAG>},
        {QStringLiteral("Auftragsbeschreibung"), NamedColumn::TextInto<&Order::name>},
        {QStringLiteral("AuftragLoeschen"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.DeleteByData = on; }>},
        {QStringLiteral("statusID"), ReadOrderStatus},
        {QStringLiteral("ignoreBlocks"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.IgnoreBlocksByData = on; }>},
        {QStringLiteral("istangebot"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.isOffer = on; }>},
        {QStringLiteral("GrobplanungFertig"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.roughPlanningDone = on; }>},
        {QStringLiteral("RuestFV"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.istRuestauftrag = on; }>},
        {QStringLiteral("Uebergabemenge"), NamedColumn::DecimalWhenSet<&Order::Uebergabemenge>},
        {QStringLiteral("DynamischeUeberlappung"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.dynamicOverlap = on; }>},
        {QStringLiteral("Kommentar"), NamedColumn::TextInto<&Order::Kommentar>},
        {QStringLiteral("softFix"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.softFix = on; }>},
        {QStringLiteral("hatAlternativeFL"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.hatAlternativeFL = on; }>},
        {QStringLiteral("abas_fix"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.erpFix = on; }>},
        {QStringLiteral("erp_fix"),
         NamedColumn::FlagInto<[](Order& order, bool on) { order.erpFix = on; }>},
    };
    return readers;
}

// --- Customer-order lines -----------------------------------------------------------------

void ReadLineHeadKey(LineCell& c) {
    c.entity.kopfID = c.Text();
    // The key is stored even when empty, but only a filled one joins a head. Without the test, all
    // lines with an empty cell would be gathered under one head with an empty key.
    if (c.IsSet())
        c.reader.JoinHead(c.entity, c.Text());
}

// The lead time the line needs before its promised date, in days.
void ReadLinePromiseLeadTime(LineCell& c) {
    // Shifts the promised date that column 6 has already put into the line, so the fixed columns
    // must be read first. With a date value of 45000 and a cell of 2.5 the line ends up at
    // 44997.5.
    if (c.IsSet())
        c.entity.Zusagetermin -= c.Decimal();
}

void ReadLineReleaseToday(LineCell& c) {
    // A flag that is off does not clear the release; a date set by the other release column stays.
    if (c.Flag())
        c.entity.manuelleFreigabe = Today();
}

// A text that is no whole number releases today.
void ReadLineReleaseInDays(LineCell& c) {
    // Counts from the start of today: "3" releases three days from now and "-1" gives yesterday.
    // "2.5" is no whole number, so toInt yields 0 and the release is today.
    if (c.IsSet())
        c.entity.manuelleFreigabe = Today() + c.Text().toInt();
}

// A user-defined property the customer-order lines declare.
void ReadLineUserProperty(LineCell& c) {
    // One reader serves all columns of this kind, so the property's name has to come from the cell
    // and not from a table entry.
    c.entity.AddAdditionalProperty(*c.name, c.Text());
}

// Column name -> reader.
const TviewerCellReaderTable<LineCell>& CustomerOrderReaders() {
    static const TviewerCellReaderTable<LineCell> readers{
        {QStringLiteral("Disponent"), NamedColumn::TextInto<&Line::Disponent>},
        {QStringLiteral("AuftragLoeschen"), NamedColumn::FlagInto<&Line::deleteOrder>},
        {QStringLiteral("KopfID"), ReadLineHeadKey},
        {QStringLiteral("autoPrio"), NamedColumn::DecimalWhenSet<&Line::autoPrioZuschlag>},
        {QStringLiteral("VorlaufzeitZusage"), ReadLinePromiseLeadTime},
        {QStringLiteral("softFix"), NamedColumn::FlagInto<&Line::softFixSub>},
        {QStringLiteral("manuelleFreigabeHeute"), ReadLineReleaseToday},
        {QStringLiteral("manuelleFreigabeAb"), ReadLineReleaseInDays},
        {QStringLiteral("Zeilennr"), NamedColumn::TextInto<&Line::Zeilennr>},
        {QStringLiteral("Kommentar"), NamedColumn::TextInto<&Line::Kommentar>},
    };
    return readers;
}

// A sim-only run plans without the ERP's master data, so missing keys are expected there.
void WarnUnlessSimOnly(const TviewerData& data, const char* messageId, const QStringList& values) {
    // Affects the message alone: the caller goes on reading the line with a null pointer and the
    // ID -1 in either mode.
    if (!data.simOnlyMode)
        LogImportWarning(messageId, values);
}

} // namespace

// --- Production orders --------------------------------------------------------------------

TviewerOrderRecordReader::TviewerOrderRecordReader(TviewerData& data, const TConfig& config,
                                                   const QStringList& headlines, bool setAKTUELL,
                                                   const TFormatSettings& convertSettings)
    : data_(data), config_(config), convertSettings_(convertSettings),
      firstNamedColumn_(FirstNonEmptyIndex(headlines)),
      // Without any name (F = -1) no column has a reader: nothing named is read.
      columns_(headlines, firstNamedColumn_, OrderReaders(),
               NamedColumn::UserPropertyOrNone<OrderCell>(config)),
      setAKTUELL_(setAKTUELL) {}

// The order of steps matters. Values for one field can come from several places, and the later one
// wins: column 15 sets prioZuschlag, a "prio" entry of the free list replaces it, and a filled
// "prio" column of the head line replaces that. With 5, 7 and 9 in these places the order ends
// with 9.
void TviewerOrderRecordReader::Read(TviewerDataAuftrag& order,
                                    const TviewerRecordFields& record) const {
    // Key and number have to be set before ReadDates and ReadQuantities, whose warnings name the
    // order by both.
    order.originalID = record.Text(0);
    order.istBA = record.View(1) == u"BA";
    order.Nummer = record.Text(3);
    ReadDates(order, record);
    // The item first: an order whose customer is not known takes the item's.
    order.Artikel = data_.Artikel->GetItemByOrigID(record.View(12));
    // Pointer and ID are kept in step; -1 stands for an order without a known item.
    order.ArtikelID = order.Artikel ? order.Artikel->ID : -1;
    // An order that already has a customer keeps it, and column 8 is then not looked up.
    if (!order.Kunde)
        ReadCustomer(order, record.View(8));
    order.PrimaerauftragNr = record.Text(10);
    order.kundenAuftragID = record.Text(11);
    ReadQuantities(order, record);
    // The head line tells how many fixed columns the ERP writes: the two last ones are newer.
    if (firstNamedColumn_ >= 16 && record.IsSet(15))
        order.prioZuschlag = record.Decimal(15);
    // If the first name stands at index 16, the fixed columns end at 15 and column 16 is a named
    // one that must not be split as a list. From index 17 on, column 16 is the free list. A head
    // line without names gives -1, so both this test and the one for column 15 fail.
    if (firstNamedColumn_ >= 17)
        ReadFreeList(order, record);
    order.isAktuell = setAKTUELL_;
    // True for the record numbered 1 of a query read without setAKTUELL_; in a query read with it,
    // no record counts as the first.
    const bool firstRead = !setAKTUELL_ && record.Number() == 1;
    ReadInfosFromCArray(order, record, columns_, firstRead);
}

void TviewerOrderRecordReader::ReadDates(TviewerDataAuftrag& order,
                                         const TviewerRecordFields& record) const {
    // The target end comes first because the two dates after it fall back on it. If column 4 is
    // empty it becomes 0, and an empty column 5 or 6 then gives 0 as well. The order is kept and a
    // warning tells which date it got.
    if (record.IsSet(4)) {
        order.StopSoll = record.Timestamp(4);
    } else {
        order.StopSoll = 0;
        LogImportWarning(
            TranslateLater("Der Auftrag %s (Nr. %s) hat keinen Liefer-Zeitpunkt (Ist-Ende "
                           "Auftrag), gesetzt auf %s"),
            {order.originalID, order.Nummer, FormatDateTime(QStringLiteral("c"), 0)});
    }
    order.Wunschtermin = record.IsSet(5) ? record.Timestamp(5) : order.StopSoll;
    order.FruehesterTermin = record.IsSet(6) ? record.Timestamp(6) : order.StopSoll;
    // Has to follow the three assignments above, so that it works on this record's dates and not
    // on earlier ones.
    order.SetDates(config_);
    // An empty column leaves Bereitstellungszeit unchanged, and that existing value then becomes
    // the planned start below.
    if (record.IsSet(7))
        order.Bereitstellungszeit = record.Timestamp(7);
    order.SetStartSoll(order.Bereitstellungszeit);
}

void TviewerOrderRecordReader::ReadCustomer(TviewerDataAuftrag& order, QStringView key) const {
    TviewerDataKunde* customer = data_.Kunden->GetItemByOrigID(key);
    // Depends on the item having been looked up already. The item may itself have no customer, in
    // which case the order ends with a null pointer and the ID -1.
    if (!customer && order.Artikel)
        customer = order.Artikel->Kunde;
    order.Kunde = customer;
    order.KundenID = customer ? customer->ID : -1;
}

void TviewerOrderRecordReader::ReadQuantities(TviewerDataAuftrag& order,
                                              const TviewerRecordFields& record) const {
    // Both quantities are required: they are converted without a test for a filled cell, unlike
    // the priority in column 15.
    order.menge = record.Decimal(13);
    order.offeneMenge = record.Decimal(14);
    if (order.offeneMenge == 0)
        LogImportWarning(TranslateLater("Der Auftrag %s (Nr. %s) hat eine offene Menge von 0."),
                         {order.originalID, order.Nummer});
}

void TviewerOrderRecordReader::ReadFreeList(TviewerDataAuftrag& order,
                                            const TviewerRecordFields& record) const {
    // The separator is the one set for the free order export, so changing that setting also
    // changes how imported lists are split. The lambda ignores the view it is given because
    // ReadOrderFreeList takes a QString.
    if (record.IsSet(16))
        record.InColumn(16, [&](QStringView) {
            ReadOrderFreeList(data_, order, record.Text(16),
                              config_.exportFreeOrder->columnSeparator, convertSettings_);
        });
}

void ReadOrderFreeList(TviewerData& data, TviewerDataAuftrag& order, const QString& freeList,
                       const QString& separator, const TFormatSettings& convertSettings) {
    // The list is treated as a small record of its own: the names play the head line and the
    // values the columns, starting at 0 because each entry has a name. With the separator ";",
    // "prio=5;Kommentar=x" gives the names prio and Kommentar over the values 5 and x. A name
    // missing from the table gets no reader and so makes no user property.
    const TKeyValueList entries = SplitKeyValueList(freeList, separator);
    // The names differ from list to list, so each list is mapped on its own.
    const TviewerCellColumns<OrderCell> columns(entries.names, 0, OrderReaders(),
                                                NamedColumn::NoReader<OrderCell>);
    const TviewerRecordFields record(entries.values, convertSettings);
    OrderCell cell{{order, record, false}, data};
    ReadNamedColumns(columns, cell);
}

void TviewerOrderRecordReader::ReadInfosFromCArray(
    TviewerDataAuftrag& order, const TviewerRecordFields& record,
    const TviewerCellColumns<TviewerOrderCell>& columns, bool firstRead) const {
    // The cell bundles what a column reader may need: the order to fill, the record, the
    // first-read mark and the data set for looking up customers and states.
    OrderCell cell{{order, record, firstRead}, data_};
    ReadNamedColumns(columns, cell);
}

// --- Quotations ---------------------------------------------------------------------------

void TviewerQuotationRecordReader::Read(TviewerDataAuftrag& order,
                                        const TviewerRecordFields& record) const {
    order.isOffer = true;
    order.readFromANAGDATEN = true;
    order.originalID = record.Text(0);
    order.Kunde = data_.Kunden->GetItemByOrigID(record.View(1));
    order.Nummer = record.Text(2);
    // A quotation has no superior order in its record, so its own number serves as the primary
    // one.
    order.PrimaerauftragNr = order.Nummer;
    order.Artikel = data_.Artikel->GetItemByOrigID(record.View(3));
    order.menge = record.Decimal(4);
    // Nothing of a quotation has been produced yet, so its whole quantity is open.
    order.offeneMenge = order.menge;
    // No date is read from the record. Start, target end, actual end and Bereitstellungszeit all
    // take this one day, QuotationDueDays after today, so it must be computed before the lines
    // below copy it.
    order.Liefertermin = Today() + QuotationDueDays;
    order.SetStartSoll(order.Liefertermin);
    order.StopSoll = order.Liefertermin;
    order.SetStopIst(order.Liefertermin);
    order.Bereitstellungszeit = order.Liefertermin;
}

// --- Customer-order lines -----------------------------------------------------------------

TviewerCustomerOrderRecordReader::TviewerCustomerOrderRecordReader(TviewerData& data,
                                                                   const QStringList& headlines,
                                                                   bool simulation,
                                                                   const TConfigValues& settings)
    : data_(data), settings_(settings),
      columns_(headlines, FirstCustomerOrderNamedColumn, CustomerOrderReaders(),
               NamedColumn::UserPropertyOrNone<LineCell, ReadLineUserProperty>(settings)),
      namesHeads_(headlines.contains(QStringLiteral("KopfID"))), simulation_(simulation) {
    // The key index serves JoinHead alone, which runs for a KopfID column; without that column the
    // heads need not be gone through.
    if (!namesHeads_)
        return;
    // Heads already in the data set are indexed so that new lines join them instead of making a
    // second head with the same key. If two existing heads share a key, the first in the list is
    // used.
    for (TviewerDataKundenauftragKopf* head : *data_.Kundenauftragskoepfe)
        if (!headOfKey_.contains(head->originalID))
            headOfKey_.insert(head->originalID, head);
}

void TviewerCustomerOrderRecordReader::Read(TviewerDataKundenAuftrag& line,
                                            const TviewerRecordFields& record) {
    ReadFixedColumns(line, record);
    // A record that does not fit the head line keeps its fixed columns and loses just the named
    // ones; the simulation mark below is set in both cases.
    if (columns_.Fits(record, TranslateLater("Kundenauftrag")))
        ReadInfosFromCArray(line, record);
    line.Simulationsprozess = simulation_;
}

void TviewerCustomerOrderRecordReader::SortHeads() const {
    // JoinHead appends new heads in the order in which lines first name them, so this has to run
    // after the last line has been read.
    data_.Kundenauftragskoepfe->SortByOriginalID();
}

void TviewerCustomerOrderRecordReader::ReadFixedColumns(TviewerDataKundenAuftrag& line,
                                                        const TviewerRecordFields& record) const {
    line.originalID = record.Text(0);
    line.Nummer = record.Text(1);
    line.PrimaerauftragNr = line.Nummer;
    const QStringView customerKey = record.View(3);
    line.Kunde = data_.Kunden->GetItemByOrigID(customerKey);
    // An unknown customer or item does not stop the line: the pointer stays null, the ID is -1 and
    // the remaining columns are still read.
    line.KundenID = line.Kunde ? line.Kunde->ID : -1;
    if (!line.Kunde)
        WarnUnlessSimOnly(data_,
                          TranslateLater("Für den Kundenauftrag %s konnte der Kunde mit der ID %s "
                                         "nicht gefunden werden."),
                          {line.originalID, customerKey.toString()});
    const QStringView itemKey = record.View(2);
    line.Artikel = data_.Artikel->GetItemByOrigID(itemKey);
    line.ArtikelID = line.Artikel ? line.Artikel->ID : -1;
    if (!line.Artikel)
        WarnUnlessSimOnly(data_,
                          TranslateLater("Für den Kundenauftrag %s konnte der Artikel mit der ID "
                                         "%s nicht gefunden werden."),
                          {line.originalID, itemKey.toString()});
    // Both dates are read without a test for a filled cell, whereas an empty quantity counts as 0.
    line.Wunschtermin = record.Timestamp(4);
    line.Wunschmenge = record.IsSet(5) ? record.Decimal(5) : 0;
    line.Zusagetermin = record.Timestamp(6);
    line.Zusagemenge = record.IsSet(7) ? record.Decimal(7) : 0;
    line.SetDates(settings_);
    // Older ERP versions write fewer columns; each group comes with a newer version.
    const int n = record.Count();
    // The count is one more than the last index, so 12 columns are enough for columns 10 and 11. A
    // group is read only when complete: with 13 columns, column 12 exists but is skipped because
    // column 13 is missing.
    if (n > 11) {
        if (record.IsSet(10))
            line.orderType = record.Ordinal(10, TviewerCustomerOrderType::vcoExternalOrder);
        line.confirmed = record.Flag(11);
    }
    if (n > 13) {
        if (record.IsSet(12))
            line.prioZuschlag = record.Decimal(12);
        line.CallOrder = record.Flag(13);
    }
    if (n > 14 && record.IsSet(14))
        line.AnlageTermin = record.Timestamp(14);
}

void TviewerCustomerOrderRecordReader::ReadInfosFromCArray(TviewerDataKundenAuftrag& line,
                                                           const TviewerRecordFields& record) {
    // The cell carries this reader and not just the data set, because the KopfID column calls back
    // into JoinHead. That call can add to the key index, which is why this method is not const.
    LineCell cell{{line, record}, *this};
    ReadNamedColumns(columns_, cell);
}

void TviewerCustomerOrderRecordReader::JoinHead(TviewerDataKundenAuftrag& line,
                                                const QString& key) {
    TviewerDataKundenauftragKopfList& heads = *data_.Kundenauftragskoepfe;
    // The look-up inserts a null entry for a new key and returns a reference to it. Assigning
    // through that reference below completes the index without a second look-up, so nothing may be
    // inserted into the index in between. If three lines name the same new key, the first makes
    // the head and the other two find it.
    TviewerDataKundenauftragKopf*& head = headOfKey_[key];
    if (!head) {
        auto created = std::make_unique<TviewerDataKundenauftragKopf>(&heads);
        created->originalID = key;
        // Ownership passes to the list, while the index and the lines hold plain pointers to the
        // head.
        head = heads.AppendUnsorted(std::move(created));
    }
    // Head and line point at each other. The head stores the line's address, so the line must not
    // be moved or freed while the head still lists it.
    head->Zeilen.append(&line);
    line.Kopf = head;
}
