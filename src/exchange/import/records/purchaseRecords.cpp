/*
 * Fills purchases, stock transfers, purchase orders and relocations from one record each. For
 * purchase records the caller has to ask Fits and IsPurchase and pick the matching Read overload,
 * which checks neither. That Read takes the shared columns first, then those of its kind, then the
 * named columns through a table from column name to reader. Purchase orders and relocations have
 * fixed columns only. The order of the steps matters throughout, because starts, durations and
 * milestones are computed from fields set before them. A record that raises EConvertError midway
 * leaves its entity partly filled.
 */
#include "exchange/import/records/purchaseRecords.h"

#include "data/base/dataRoutines.h"
#include "data/base/dataWorkdays.h"
#include "data/data.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <limits>

namespace {

const QString purchaseKind = QStringLiteral("(66)");
const QString subcontractPurchaseKind = QStringLiteral("(76)");

// A work week of five days in seven calendar days: the share of the time to a delivery that
// is working time.
constexpr double WorkDaysPerWeek = 5.0 / 7.0;

// The procurement status (0 proposal, 1 purchase order, further states of the ERP) is kept
// in one byte: a larger number is refused like an ordinal out of range.
quint8 ProcurementStatus(const TviewerRecordFields& record, int column) {
    // The range is checked on the int before the cast, so 256 raises ERecordFieldError instead of
    // wrapping to 0.
    return record.Ordinal(column, std::numeric_limits<quint8>::max());
}

// The process is a milestone at the date, for as long as it lasts.
void SetMilestone(TviewerDataProzess& process, TDateTime date) {
    process.istMeilenstein = true;
    process.SetProcessSeldom(&TviewerDataProzessSeldom::MeilensteinDate, date);
    // Takes the duration as it stands now, so callers must set Dauer before they call this.
    process.SetProcessSeldom(&TviewerDataProzessSeldom::MeilensteinDauer, process.Dauer);
}

using PurchaseCell = TviewerPurchaseCell;

void ReadPurchaseMilestone(PurchaseCell& c) {
    // An empty time stamp reads as 0; without this test every process with an empty field would
    // become a milestone at date 0.
    if (c.IsSet())
        SetMilestone(c.entity, c.Timestamp());
}

// The weekday set to fill is a template argument, so one body serves both columns and each
// instance has the same signature as the other readers.
template <auto days> void ReadPurchaseWeekdays(PurchaseCell& c) {
    c.entity.*days = ParseWeekdaySet(c.Text());
}

// A column of purchases only; a stock transfer has no such field.
template <auto field> void PurchaseTextInto(PurchaseCell& c) {
    // The pointer is empty for a stock transfer, whose record may still carry the column; its
    // value is then passed over.
    if (c.purchase)
        c.purchase->*field = c.Text();
}

void ReadPurchaseNotMovable(PurchaseCell& c) {
    if (c.purchase)
        c.purchase->notMovable = c.Flag();
}

// Column name -> reader.
const TviewerCellReaderTable<PurchaseCell>& PurchaseReaders() {
    using Process = TviewerDataProzessKeinAG;
    using Purchase = TviewerDataBestellung;
    // Built on the first call and shared by all readers afterwards. Entries that write through
    // Process apply to both kinds, those that write through Purchase or test c.purchase only to
    // purchases.
    static const TviewerCellReaderTable<PurchaseCell> readers{
        {QStringLiteral("MeilensteinTermin"), ReadPurchaseMilestone},
        {QStringLiteral("StartAnTagen"), ReadPurchaseWeekdays<&Process::StartAtDay>},
        {QStringLiteral("StopAnTagen"), ReadPurchaseWeekdays<&Process::StopAtDay>},
        {QStringLiteral("Bestellnr"), NamedColumn::TextInto<&Process::Nummer, PurchaseCell>},
        {QStringLiteral("Zeilennr"), PurchaseTextInto<&Purchase::Zeilennr>},
        {QStringLiteral("Disponent"), PurchaseTextInto<&Purchase::Disponent>},
        {QStringLiteral("NichtVerschiebbar"), ReadPurchaseNotMovable},
    };
    return readers;
}

} // namespace

// --- Purchases and stock transfers --------------------------------------------------------

TviewerPurchaseRecordReader::TviewerPurchaseRecordReader(TviewerData& data,
                                                         const QStringList& headlines,
                                                         const TConfigValues& settings)
    : data_(data), settings_(settings), headlineCount_(static_cast<int>(headlines.size())),
      columns_(headlines, 17, PurchaseReaders(), NamedColumn::NoReader<PurchaseCell>) {}

bool TviewerPurchaseRecordReader::Fits(const TviewerRecordFields& record) const {
    // Longer records are refused as well as shorter ones, since named columns are matched to the
    // head line by position. This only warns and reports: leaving the record out is up to the
    // caller.
    if (record.Count() == headlineCount_)
        return true;
    LogImportWarning(
        TranslateLater("Zeilenlänge stimmt nicht mit Überschrift-Zeile überein, wird übergangen."));
    return false;
}

bool TviewerPurchaseRecordReader::IsPurchase(const TviewerRecordFields& record) {
    // A record with fewer than three fields raises EConvertError here, before an entity is filled.
    const QString& kind = record.Text(2);
    return kind == purchaseKind || kind == subcontractPurchaseKind;
}

void TviewerPurchaseRecordReader::Read(TviewerDataBestellung& purchase,
                                       const TviewerRecordFields& record) const {
    // Must come first: it sets the end from which CalcStartTime derives the start below.
    ReadCommonColumns(purchase, record);
    purchase.istLohnfertigung = record.Text(2) == subcontractPurchaseKind;
    purchase.Zusagetermin = record.Timestamp(7);
    // The column must exist but may be empty. When empty, the start read from column 4 stays; when
    // set, the start computed from the duration replaces it.
    if (record.IsSet(8)) {
        purchase.Dauer = record.Decimal(8);
        purchase.CalcStartTime(0, settings_);
    }
    purchase.Lieferantennr = record.Text(10);
    purchase.Lieferantenname = record.Text(11);
    // Last, so that a milestone column finds the duration read above.
    ReadInfosFromCArray(purchase, &purchase, record);
}

void TviewerPurchaseRecordReader::Read(TviewerDataUmlagerung& transfer,
                                       const TviewerRecordFields& record) const {
    ReadCommonColumns(transfer, record);
    transfer.altesLager = record.Text(15);
    transfer.neuesLager = record.Text(16);
    // Before the named columns, so that a milestone lasts as long as the transfer.
    transfer.Dauer = TLTimeBetween(transfer.StartIst, transfer.StopIst());
    // With nullptr the columns "Zeilennr", "Disponent" and "NichtVerschiebbar" have no effect on a
    // transfer.
    ReadInfosFromCArray(transfer, nullptr, record);
}

void TviewerPurchaseRecordReader::ReadCommonColumns(TviewerDataProzessKeinAG& process,
                                                    const TviewerRecordFields& record) const {
    process.originalID = record.Text(0);
    process.Beschaffungsstatus = ProcurementStatus(record, 1);
    process.Anlagedatum = record.Timestamp(3);
    process.StartIst = record.Timestamp(4);
    process.SetStartSoll(process.StartIst);
    // The two lines below read the end back through StopIst(), so it has to be stored first.
    // Planned end and comparison date thus begin equal to the actual end.
    process.SetStopIst(record.Timestamp(5));
    process.StopSoll = process.StopIst();
    process.Vergleichstermin = process.StopIst();
    process.Wunschtermin = record.Timestamp(6);
    // The result is not tested here: a key that names no item leaves the link empty, whereas
    // ReadItem of the purchase orders warns.
    process.Artikel = data_.Artikel->GetItemByOrigID(record.Text(9));
    process.menge = record.Decimal(12);
    process.offeneMenge = record.Decimal(13);
}

void TviewerPurchaseRecordReader::ReadInfosFromCArray(TviewerDataProzessKeinAG& process,
                                                      TviewerDataBestellung* purchase,
                                                      const TviewerRecordFields& record) const {
    // For a purchase, process and purchase are the same object seen through two types: shared
    // columns are written through the cell's entity, columns of purchases only through the
    // pointer.
    PurchaseCell cell{{process, record}, purchase};
    ReadNamedColumns(columns_, cell);
}

// --- Purchase orders ----------------------------------------------------------------------

TviewerPurchaseOrderRecordReader::TviewerPurchaseOrderRecordReader(TviewerData& data,
                                                                   const TConfigValues& settings)
    : data_(data), settings_(settings), dataTime_(TimestampToDateTime(data.dataTimestamp)) {}

void TviewerPurchaseOrderRecordReader::Read(TviewerDataBestellung& purchase,
                                            const TviewerRecordFields& record) const {
    purchase.originalID = record.Text(0);
    purchase.Beschaffungsstatus = ProcurementStatus(record, 1);
    purchase.Anlagedatum = record.Timestamp(2);
    purchase.Lieferantennr = record.Text(3);
    purchase.Lieferantenname = record.Text(4);
    // Before SetDates, which asks the linked item whether a missing date deserves a warning.
    ReadItem(purchase, record.Text(5));
    purchase.mengeGesamt = record.Decimal(6);
    purchase.menge = record.Decimal(7);
    purchase.offeneMenge = purchase.menge;
    purchase.Wunschtermin = record.Timestamp(8);
    purchase.Zusagetermin = record.Timestamp(9);
    purchase.chargenID = record.Text(10);
    // A record that ends before column 11 and one with an empty field both give the duration 0.
    purchase.Dauer = record.HasValue(11) ? record.Decimal(11) : 0;
    // Needs the item, both dates and the duration, all read above.
    SetDates(purchase);
}

void TviewerPurchaseOrderRecordReader::ReadItem(TviewerDataBestellung& purchase,
                                                const QString& key) const {
    purchase.Artikel = data_.simOnlyMode ? nullptr : data_.Artikel->GetItemByOrigID(key);
    // The ID -1 stands for no item. In a sim-only run every purchase order gets it, and without a
    // warning, because no look-up was tried.
    purchase.ArtikelID = purchase.Artikel ? purchase.Artikel->ID : -1;
    if (!purchase.Artikel && !data_.simOnlyMode)
        LogImportWarning(TranslateLater("Für die Bestellung %s konnte der Artikel mit der ID %s "
                                        "nicht gefunden werden."),
                         {purchase.originalID, key});
}

void TviewerPurchaseOrderRecordReader::SetDates(TviewerDataBestellung& purchase) const {
    // A date that was not given is 0, so the comparison tests whether there is one. The promised
    // date wins even when the desired date is earlier.
    if (purchase.Zusagetermin > 0) {
        purchase.StopSoll = purchase.Zusagetermin;
    } else if (purchase.Wunschtermin > 0) {
        purchase.StopSoll = purchase.Wunschtermin;
    } else {
        // A purchase order without an item, as in a sim-only run, gets the warning as well, since
        // only a linked item can tell that its supplies are deleted.
        purchase.StopSoll = Now();
        // Supplies of such an item are deleted later: their date does not matter.
        if (!(purchase.Artikel && purchase.Artikel->deleteSupplies))
            LogImportWarning(
                TranslateLater("Die Bestellung %s hat weder einen Zusage- noch einen "
                               "Wunschtermin - Liefertermin auf %s gesetzt"),
                {purchase.originalID, FormatDateTime(QStringLiteral("c"), purchase.StopSoll)});
    }
    purchase.SetStopIst(purchase.StopSoll);
    purchase.Liefertermin = purchase.StopSoll;
    purchase.Vergleichstermin = purchase.StopSoll;
    // Runs after the end dates are set, as it counts back from the delivery. The planned start is
    // copied only afterwards, when StartIst holds the computed value.
    purchase.CalcStartTime(0, settings_);
    purchase.SetStartSoll(purchase.StartIst);
    // A delivery 14 calendar days after the data time gives 10 days of work, one 7 days before it
    // gives -5.
    purchase.arbeitsInhalt = (purchase.StopSoll - dataTime_) * WorkDaysPerWeek;
}

// --- Relocations --------------------------------------------------------------------------

void TviewerRelocationRecordReader::Read(TviewerDataUmlagerung& transfer,
                                         const TviewerRecordFields& record) const {
    transfer.originalID = record.Text(0);
    transfer.StopSoll = record.Timestamp(2);
    transfer.SetStartSoll(record.Timestamp(3));
    // Calendar time in days, nights and weekends included: Friday noon to Monday noon gives 3. The
    // transfers of the purchase query count working time instead.
    transfer.Dauer = transfer.StopSoll - transfer.StartSoll();
    transfer.StartIst = transfer.StartSoll();
    transfer.SetStopIst(transfer.StopSoll);
    transfer.Vergleichstermin = transfer.StopSoll;
    transfer.Artikel = data_.Artikel->GetItemByOrigID(record.Text(4));
    transfer.altesLager = record.Text(5);
    transfer.neuesLager = record.Text(6);
    transfer.menge = record.Decimal(7);
    // Comes after the duration is set, which the milestone takes over.
    if (record.HasValue(8))
        SetMilestone(transfer, record.Timestamp(8));
}
