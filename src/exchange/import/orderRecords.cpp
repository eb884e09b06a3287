/*
 * Fills production orders, quotations and customer-order lines from the records of an ERP import.
 * Fixed columns are read by index; the named ones behind them are matched against the head line,
 * which gives each an action that a switch then carries out. Keys are resolved against the
 * customers, items and order states already in the shared data, so that master data has to be
 * loaded first. Named columns are read after the fixed ones and can overwrite them. The
 * customer-order reader also gathers lines under common heads, which it appends unsorted;
 * SortHeads belongs after the last record.
 */
#include "exchange/import/orderRecords.h"

#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "exchange/import/recordLoop.h"
#include "foundation/clock.h"
#include "foundation/columnSpec.h"
#include "foundation/config.h"
#include "foundation/formatSettings.h"
#include "foundation/helpFunctions.h"
#include "foundation/translate.h"

namespace {

// The fixed columns of a customer-order line; the named ones follow.
constexpr int FirstCustomerOrderNamedColumn = 15;
// A quotation is due this many days after today, behind every real order.
constexpr int QuotationDueDays = 50000;

// Serves the head line and the free list in column 16, so a name added here works in both. Some
// names are synonyms: KennzFixierung and fixiert, fruehesterStart and manuelleFreigabe, abas_fix
// and erp_fix share an action. When a record carries both, the later column that writes a value
// wins. A new action needs an entry here and a case in ReadInfosFromCArray.
const QHash<QString, TviewerOrderColumn>& OrderActions() {
    using enum TviewerOrderColumn;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the free list of each record does not rebuild the table.
    static const QHash<QString, TviewerOrderColumn> actions{
        {QStringLiteral("prio"), prio},
        {QStringLiteral("autoPrio"), autoPrio},
        {QStringLiteral("SAP_PAUF_ID"), SAP_PAUF_ID},
        {QStringLiteral("SAP_status"), SAP_status},
        {QStringLiteral("Losnr_Charge"), Losnr_Charge},
        {QStringLiteral("Losbezeichnung"), Losbezeichnung},
        {QStringLiteral("Ausschussmenge"), Ausschussmenge},
        {QStringLiteral("KennzFixierung"), fixiert},
        {QStringLiteral("fixiert"), fixiert},
        {QStringLiteral("LieferterminUeberschreibend"), LieferterminUeberschreibend},
        {QStringLiteral("VergleichsterminUeberschreibend"), VergleichsterminUeberschreibend},
        {QStringLiteral("KundeIDUeberschreibend"), KundeIDUeberschreibend},
        {QStringLiteral("Disponent"), Disponent},
        {QStringLiteral("AnzahlOffeneAVO"), AnzahlOffeneAVO},
        {QStringLiteral("fruehesterStart"), manuelleFreigabe},
        {QStringLiteral("manuelleFreigabe"), manuelleFreigabe},
        {QStringLiteral("freigabeErsterAG"), freigabeErsterAG},
        {QStringLiteral("Auftragsbeschreibung"), Auftragsbeschreibung},
        {QStringLiteral("AuftragLoeschen"), AuftragLoeschen},
        {QStringLiteral("statusID"), statusID},
        {QStringLiteral("ignoreBlocks"), ignoreBlocks},
        {QStringLiteral("istangebot"), istangebot},
        {QStringLiteral("GrobplanungFertig"), GrobplanungFertig},
        {QStringLiteral("RuestFV"), RuestFV},
        {QStringLiteral("Uebergabemenge"), Uebergabemenge},
        {QStringLiteral("DynamischeUeberlappung"), DynamischeUeberlappung},
        {QStringLiteral("Kommentar"), Kommentar},
        {QStringLiteral("softFix"), softFix},
        {QStringLiteral("hatAlternativeFL"), hatAlternativeFL},
        {QStringLiteral("abas_fix"), erpFix},
        {QStringLiteral("erp_fix"), erpFix},
    };
    return actions;
}

// Equal names can act differently from those of production orders: softFix sets softFixSub here,
// and AuftragLoeschen sets deleteOrder instead of DeleteByData.
const QHash<QString, TviewerCustomerOrderColumn>& CustomerOrderActions() {
    using enum TviewerCustomerOrderColumn;
    static const QHash<QString, TviewerCustomerOrderColumn> actions{
        {QStringLiteral("Disponent"), Disponent},
        {QStringLiteral("AuftragLoeschen"), AuftragLoeschen},
        {QStringLiteral("KopfID"), KopfID},
        {QStringLiteral("autoPrio"), autoPrio},
        {QStringLiteral("VorlaufzeitZusage"), VorlaufzeitZusage},
        {QStringLiteral("softFix"), softFix},
        {QStringLiteral("manuelleFreigabeHeute"), manuelleFreigabeHeute},
        {QStringLiteral("manuelleFreigabeAb"), manuelleFreigabeAb},
        {QStringLiteral("Zeilennr"), Zeilennr},
        {QStringLiteral("Kommentar"), Kommentar},
    };
    return actions;
}

// A sim-only run plans without the ERP's master data, so missing keys are expected there.
void WarnUnlessSimOnly(const char* messageId, const QStringList& values) {
    if (!Config->simOnlyMode)
        LogImportWarning(messageId, values);
}

// Midnight of the current day. TDateTime counts in days, so Today() + 3 is midnight three days on.
TDateTime Today() {
    return DateOf(Now());
}

} // namespace

// --- Production orders --------------------------------------------------------------------

TviewerOrderRecordReader::TviewerOrderRecordReader(TviewerData& data, const QStringList& headlines,
                                                   bool setAKTUELL,
                                                   const TFormatSettings& convertSettings)
    : data_(data), convertSettings_(convertSettings),
      firstNamedColumn_(FirstNonEmptyIndex(headlines)),
      // Without any name (F = -1) every column maps to "ignored": nothing named is read.
      columns_(headlines, firstNamedColumn_, OrderActions(),
               UserPropertyOrIgnoredColumn<TviewerOrderColumn>),
      setAKTUELL_(setAKTUELL) {}

// The order of the steps matters. Key and number come first because the warnings of the dates and
// quantities print them. Fixed columns follow, then the free list, then the named columns, so a
// value in a named column overrides the same value from the two earlier sources.
void TviewerOrderRecordReader::Read(TviewerDataAuftrag& order,
                                    const TviewerRecordFields& record) const {
    order.originalID = record.Text(0);
    order.istBA = record.Text(1) == u"BA";
    order.Nummer = record.Text(3);
    ReadDates(order, record);
    // The item first: an order whose customer is not known takes the item's.
    order.Artikel = data_.Artikel->GetItemByOrigID(record.Text(12));
    // -1 stands for "no item"; the order is imported all the same.
    order.ArtikelID = order.Artikel ? order.Artikel->ID : -1;
    // A customer the order already has is kept, and column 8 is then not looked at.
    if (!order.Kunde)
        ReadCustomer(order, record.Text(8));
    order.PrimaerauftragNr = record.Text(10);
    order.kundenAuftragID = record.Text(11);
    ReadQuantities(order, record);
    // The head line tells how many fixed columns the ERP writes: the two last ones are newer.
    if (firstNamedColumn_ >= 16 && record.IsSet(15))
        order.prioZuschlag = record.Decimal(15);
    // With the first name at index 16, columns 0 to 15 are fixed: the priority surcharge is read,
    // but column 16 is already a named one. Only from 17 on does column 16 hold the free list.
    // Without any name the index is -1 and neither is read.
    if (firstNamedColumn_ >= 17)
        ReadFreeList(order, record);
    order.isAktuell = setAKTUELL_;
    // True for one record at most: the first of a run that does not read current orders. Only the
    // user-defined properties make use of it.
    const bool firstRead = !setAKTUELL_ && record.Number() == 1;
    ReadInfosFromCArray(order, record, columns_, firstRead);
}

// StopSoll is settled first because the wished and the earliest date fall back on it when columns
// 5 and 6 are empty. SetDates runs once these three are in place. Column 7 is read after it, so a
// given Bereitstellungszeit has the last word, and SetStartSoll takes whatever that field then
// holds.
void TviewerOrderRecordReader::ReadDates(TviewerDataAuftrag& order,
                                         const TviewerRecordFields& record) const {
    if (record.IsSet(4)) {
        order.StopSoll = record.Timestamp(4);
    } else {
        // The order is not rejected: its end is set to the zero point of the date count, which the
        // warning prints as a date. Empty columns 5 and 6 take over this 0 as well.
        order.StopSoll = 0;
        LogImportWarning(
            TranslateLater("Der Auftrag %s (Nr. %s) hat keinen Liefer-Zeitpunkt (Ist-Ende "
                           "Auftrag), gesetzt auf %s"),
            {order.originalID, order.Nummer, FormatDateTime(QStringLiteral("c"), 0)});
    }
    order.Wunschtermin = record.IsSet(5) ? record.Timestamp(5) : order.StopSoll;
    order.FruehesterTermin = record.IsSet(6) ? record.Timestamp(6) : order.StopSoll;
    order.SetDates();
    if (record.IsSet(7))
        order.Bereitstellungszeit = record.Timestamp(7);
    order.SetStartSoll(order.Bereitstellungszeit);
}

// Needs order.Artikel to be resolved already, since the item's customer is the fallback for a key
// that is not found. If that gives none either, the order stays without customer, with ID -1 and
// without a warning.
void TviewerOrderRecordReader::ReadCustomer(TviewerDataAuftrag& order, const QString& key) const {
    TviewerDataKunde* customer = data_.Kunden->GetItemByOrigID(key);
    if (!customer && order.Artikel)
        customer = order.Artikel->Kunde;
    order.Kunde = customer;
    order.KundenID = customer ? customer->ID : -1;
}

// An open quantity of exactly 0 is only reported; the order keeps it and is still imported. A
// negative quantity passes without a message.
void TviewerOrderRecordReader::ReadQuantities(TviewerDataAuftrag& order,
                                              const TviewerRecordFields& record) const {
    order.menge = record.Decimal(13);
    order.offeneMenge = record.Decimal(14);
    if (order.offeneMenge == 0)
        LogImportWarning(TranslateLater("Der Auftrag %s (Nr. %s) hat eine offene Menge von 0."),
                         {order.originalID, order.Nummer});
}

// Column 16 packs further name and value pairs into one text. Split up, the names act as a small
// head line starting at index 0 and the values as a record of their own, so the same switch serves
// both. Names without an action are ignored here, whereas in the real head line they can become
// user-defined properties.
void TviewerOrderRecordReader::ReadFreeList(TviewerDataAuftrag& order,
                                            const TviewerRecordFields& record) const {
    if (!record.IsSet(16))
        return;
    // The separator is the one configured for the free order export; changing that setting changes
    // how this column is split.
    const TKeyValueList entries =
        SplitKeyValueList(record.Text(16), Config->exportFreeOrder->columnSeparator);
    // The names differ from record to record, so the free list is mapped for each.
    const TviewerNamedColumns<TviewerOrderColumn> columns(entries.names, 0, OrderActions(),
                                                          IgnoredColumn<TviewerOrderColumn>);
    ReadInfosFromCArray(order, TviewerRecordFields(entries.values, convertSettings_), columns,
                        false);
}

// Actions fall into two kinds. Those guarded by "set" leave the field alone when the text is
// empty, so an earlier value, such as the surcharge from column 15, survives. The others always
// write, so an empty text clears, for example, Kommentar or Disponent. Choose deliberately when
// adding a case, because the free list and the named columns pass through here one after the other
// for the same order.
void TviewerOrderRecordReader::ReadInfosFromCArray(
    TviewerDataAuftrag& order, const TviewerRecordFields& record,
    const TviewerNamedColumns<TviewerOrderColumn>& columns, bool firstRead) const {
    using enum TviewerOrderColumn;
    for (const auto& column : columns.Columns()) {
        // Leaving the loop at the first missing column relies on ascending indexes. With 18 fields
        // and names at 16 to 20, columns 16 and 17 are read and the loop ends at 18.
        const int i = column.index;
        // Columns beyond the record have no value; beyond the head line no name.
        if (!record.Has(i))
            break;
        const QString& text = record.Text(i);
        const bool set = !text.isEmpty();
        switch (column.action) {
        case prio:
            if (set)
                order.prioZuschlag = record.Decimal(i);
            break;
        case autoPrio:
            if (set)
                order.autoPrioZuschlag = record.Decimal(i);
            break;
        case SAP_PAUF_ID:
            order.origPAUF_ID = text;
            break;
        case SAP_status:
            if (set)
                order.SAPstatus = record.Integer(i);
            break;
        case Losnr_Charge:
            order.chargenID = text;
            break;
        case Losbezeichnung:
            order.Losbezeichnung = text;
            break;
        case Ausschussmenge:
            order.Ausschussmenge = record.Decimal(i);
            break;
        case fixiert:
            order.fixiert = record.Flag(i);
            break;
        // A shorter text is no time stamp but a placeholder of the ERP.
        case LieferterminUeberschreibend:
            // Date and flag change together or not at all: a lone "0" has one character, so the
            // dates set earlier stay and the delivery date does not count as set manually.
            if (text.size() >= 6) {
                order.Liefertermin = record.Timestamp(i);
                order.deliverySetManually = true;
            }
            break;
        case VergleichsterminUeberschreibend:
            if (text.size() >= 6) {
                order.Vergleichstermin = record.Timestamp(i);
                order.compareSetManually = true;
            }
            break;
        case KundeIDUeberschreibend:
            if (set)
                order.Kunde = data_.Kunden->GetItemByOrigID(text);
            break;
        case Disponent:
            order.Disponent = text;
            break;
        case AnzahlOffeneAVO:
            if (set)
                order.AnzahlOffeneAG = record.Integer(i);
            break;
        case manuelleFreigabe:
            if (set)
                order.manuelleFreigabe = record.Timestamp(i);
            break;
        case freigabeErsterAG:
            if (set)
                order.freigabeErsterAG = record.Timestamp(i);
            break;
        case Auftragsbeschreibung:
            order.name = text;
            break;
        case AuftragLoeschen:
            order.DeleteByData = record.Flag(i);
            break;
        // Not guarded by "set": the result of the look-up replaces the status even when the text
        // is empty.
        case statusID:
            order.Status = data_.Auftragsstati->GetItemByOrigID(text);
            break;
        case ignoreBlocks:
            order.IgnoreBlocksByData = record.Flag(i);
            break;
        case istangebot:
            order.isOffer = record.Flag(i);
            break;
        case GrobplanungFertig:
            order.roughPlanningDone = record.Flag(i);
            break;
        case RuestFV:
            order.istRuestauftrag = record.Flag(i);
            break;
        case Uebergabemenge:
            if (set)
                order.Uebergabemenge = record.Decimal(i);
            break;
        case DynamischeUeberlappung:
            order.dynamicOverlap = record.Flag(i);
            break;
        case Kommentar:
            order.Kommentar = text;
            break;
        case softFix:
            order.softFix = record.Flag(i);
            break;
        case hatAlternativeFL:
            order.hatAlternativeFL = record.Flag(i);
            break;
        case erpFix:
            order.erpFix = record.Flag(i);
            break;
        // The property is stored under the column's name in the head line, even when its text is
        // empty.
        case userProperty:
            order.AddAdditionalProperty(column.name, text, firstRead, -1);
            break;
        case ignored:
            break;
        }
    }
}

// --- Quotations ---------------------------------------------------------------------------

void TviewerQuotationRecordReader::Read(TviewerDataAuftrag& order,
                                        const TviewerRecordFields& record) const {
    // Marks the order as an offer from its own source before the fields are read. A quotation has
    // only five columns and no named ones, so the remaining fields are derived from these.
    order.isOffer = true;
    order.readFromANAGDATEN = true;
    order.originalID = record.Text(0);
    order.Kunde = data_.Kunden->GetItemByOrigID(record.Text(1));
    order.Nummer = record.Text(2);
    // A quotation belongs to no other order and is therefore its own primary order.
    order.PrimaerauftragNr = order.Nummer;
    order.Artikel = data_.Artikel->GetItemByOrigID(record.Text(3));
    order.menge = record.Decimal(4);
    // Nothing of a quotation counts as done yet, so the whole quantity is open.
    order.offeneMenge = order.menge;
    // 50000 days are about 137 years. Start, end and provision all get this one date, so the
    // quotation has no span of its own.
    order.Liefertermin = Today() + QuotationDueDays;
    order.SetStartSoll(order.Liefertermin);
    order.StopSoll = order.Liefertermin;
    order.SetStopIst(order.Liefertermin);
    order.Bereitstellungszeit = order.Liefertermin;
}

// --- Customer-order lines -----------------------------------------------------------------

TviewerCustomerOrderRecordReader::TviewerCustomerOrderRecordReader(TviewerData& data,
                                                                   const QStringList& headlines,
                                                                   bool simulation)
    : data_(data), columns_(headlines, FirstCustomerOrderNamedColumn, CustomerOrderActions(),
                            UserPropertyOrIgnoredColumn<TviewerCustomerOrderColumn>),
      namesHeads_(headlines.contains(QStringLiteral("KopfID"))), simulation_(simulation) {
    // Without a KopfID column JoinHead is never called, so the index of heads is not needed.
    if (!namesHeads_)
        return;
    // Heads present before this import are indexed too, so new lines join them instead of creating
    // a second head. If two heads share a key, the first in the list receives the lines.
    for (TviewerDataKundenauftragKopf* head : *data_.Kundenauftragskoepfe)
        if (!headOfKey_.contains(head->originalID))
            headOfKey_.insert(head->originalID, head);
}

// Not const, because joining heads extends the index. The simulation mark is set last and for each
// line, whether or not its named columns were read.
void TviewerCustomerOrderRecordReader::Read(TviewerDataKundenAuftrag& line,
                                            const TviewerRecordFields& record) {
    ReadFixedColumns(line, record);
    // A record that does not fit the head line keeps its fixed values, but none of its named
    // columns are read. ReadInfosFromCArray relies on this check and does not test for missing
    // columns itself.
    if (columns_.Fits(record, TranslateLater("Kundenauftrag")))
        ReadInfosFromCArray(line, record);
    line.Simulationsprozess = simulation_;
}

// JoinHead finds heads through its own index, so their order does not matter during the run. Call
// this once after the last line, before key order is relied on again.
void TviewerCustomerOrderRecordReader::SortHeads() const {
    data_.Kundenauftragskoepfe->SortByOriginalID();
}

// A customer or item that is not found leaves a null pointer and ID -1, and the line is still
// imported. Key and number are read first because the warnings print the key. Empty quantities
// become 0.
void TviewerCustomerOrderRecordReader::ReadFixedColumns(TviewerDataKundenAuftrag& line,
                                                        const TviewerRecordFields& record) const {
    line.originalID = record.Text(0);
    line.Nummer = record.Text(1);
    line.PrimaerauftragNr = line.Nummer;
    const QString& customerKey = record.Text(3);
    line.Kunde = data_.Kunden->GetItemByOrigID(customerKey);
    line.KundenID = line.Kunde ? line.Kunde->ID : -1;
    if (!line.Kunde)
        WarnUnlessSimOnly(TranslateLater("Für den Kundenauftrag %s konnte der Kunde mit der ID %s "
                                         "nicht gefunden werden."),
                          {line.originalID, customerKey});
    const QString& itemKey = record.Text(2);
    line.Artikel = data_.Artikel->GetItemByOrigID(itemKey);
    line.ArtikelID = line.Artikel ? line.Artikel->ID : -1;
    if (!line.Artikel)
        WarnUnlessSimOnly(TranslateLater("Für den Kundenauftrag %s konnte der Artikel mit der ID "
                                         "%s nicht gefunden werden."),
                          {line.originalID, itemKey});
    line.Wunschtermin = record.Timestamp(4);
    line.Wunschmenge = record.IsSet(5) ? record.Decimal(5) : 0;
    line.Zusagetermin = record.Timestamp(6);
    line.Zusagemenge = record.IsSet(7) ? record.Decimal(7) : 0;
    line.SetDates();
    // Older ERP versions write fewer columns; each group comes with a newer version.
    const int n = record.Count();
    // Each test asks for the last column of its group, so a group is read whole or not at all. A
    // record of 13 fields has columns 0 to 12: 10 and 11 are read, but 12 is not, because its
    // partner 13 is missing.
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

// Expects a record that passed the Fits check in Read, with the fixed columns already read, since
// the lead time changes a date from there.
void TviewerCustomerOrderRecordReader::ReadInfosFromCArray(TviewerDataKundenAuftrag& line,
                                                           const TviewerRecordFields& record) {
    using enum TviewerCustomerOrderColumn;
    for (const auto& column : columns_.Columns()) {
        const int i = column.index;
        const QString& text = record.Text(i);
        const bool set = !text.isEmpty();
        switch (column.action) {
        case Disponent:
            line.Disponent = text;
            break;
        case AuftragLoeschen:
            line.deleteOrder = record.Flag(i);
            break;
        // The key is stored even when empty, but only a real key joins a head; otherwise all lines
        // without a key would end up under one common head.
        case KopfID:
            line.kopfID = text;
            if (set)
                JoinHead(line, text);
            break;
        case autoPrio:
            if (set)
                line.autoPrioZuschlag = record.Decimal(i);
            break;
        // Shifts the date read from column 6: a promised date of 45000 with a lead time of 2.5
        // becomes 44997.5, two and a half days earlier.
        case VorlaufzeitZusage:
            // The lead time the line needs before its promised date, in days.
            if (set)
                line.Zusagetermin -= record.Decimal(i);
            break;
        case softFix:
            line.softFixSub = record.Flag(i);
            break;
        // Writes the same field as manuelleFreigabeAb, so with both columns filled the later one
        // decides. A flag that is not set leaves the field alone.
        case manuelleFreigabeHeute:
            if (record.Flag(i))
                line.manuelleFreigabe = Today();
            break;
        // The text is a number of days from today, not a date as for production orders: "3"
        // releases in three days, "-1" yesterday. toInt returns 0 for a text such as "2.5", which
        // gives today.
        case manuelleFreigabeAb:
            // A text that is no whole number releases today.
            if (set)
                line.manuelleFreigabe = Today() + text.toInt();
            break;
        case Zeilennr:
            line.Zeilennr = text;
            break;
        case Kommentar:
            line.Kommentar = text;
            break;
        case userProperty:
            line.AddAdditionalProperty(column.name, text);
            break;
        case ignored:
            break;
        }
    }
}

// Finds the head of the key or creates it, then links head and line in both directions. Lines with
// the same key share one head, whatever their order in the data.
void TviewerCustomerOrderRecordReader::JoinHead(TviewerDataKundenAuftrag& line,
                                                const QString& key) {
    TviewerDataKundenauftragKopfList& heads = *data_.Kundenauftragskoepfe;
    // The [] operator inserts a null entry for a new key. Since head is a reference into the
    // index, the assignment below fills that entry, and the next line with this key finds the
    // head.
    TviewerDataKundenauftragKopf*& head = headOfKey_[key];
    if (!head) {
        // The list takes ownership of the new head; the index and the lines hold plain pointers to
        // it.
        auto created = std::make_unique<TviewerDataKundenauftragKopf>(&heads);
        created->originalID = key;
        head = heads.AppendUnsorted(std::move(created));
    }
    // The head stores the address of the line, so the line must not move or be destroyed while the
    // head still lists it.
    head->Zeilen.append(&line);
    line.Kopf = head;
}
