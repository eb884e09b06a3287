/*
 * Builds orders, operations, items and customers of the data set from the lines in one pass.
 * ReadLine compares each line's order key with the open order and its operation key with the
 * previous line to decide whether an order, an operation or a further part begins. The open order,
 * the last kept operation and the open divided operation are carried from line to line, so the
 * order of the lines matters. A divided operation or an order is completed once another key
 * follows or the records end.
 */
#include "exchange/import/leitstand/leitstandMainFile.h"

#include "data/base/dataSort.h"
#include "data/data.h"
#include "exchange/import/leitstand/leitstandText.h"
#include "exchange/import/records/recordFields.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The fields of a line, counted from 0.
enum TMainField : int {
    mfOrderKind = 0,
    mfOrderKey = 1,
    mfResource = 3,
    mfItem = 6,
    mfQuantity = 7,
    mfPrimaryOrder = 8,
    mfStart = 9,
    mfEnd = 10,
    mfLot = 11,
    mfNumber = 12,
    mfPosition = 13,
    mfPlannedStart = 14,
    mfPlannedEnd = 15,
    mfPlanResource = 16,
    mfMinutesPerPiece = 17,
    mfSetupMinutes = 18,
    mfCustomer = 20,
    mfName = 21,
    mfAmount = 25,
    mfDesiredDate = 27,
    mfCustomerColour = 28,
    mfCustomerName = 30,
    mfOperationKey = 34,
    mfPriority = 41,
    mfConfirmed = 42,
    // From here on a field can be absent: minimumFieldCount covers indexes 0 to 42 only, so
    // reading these needs a test for presence first.
    mfItemColour = 43,
    mfItemName = 44,
    mfItemShortName = 45,
    mfShortName = 46,
    mfWaitMinutes = 51,
    mfWaitKind = 52,
    mfStopPoint = 57,
    mfPartIndex = 58,
    mfTimeKind = 59,
    mfTimeSeconds = 60,
    mfTimeModes = 61,
};

constexpr double MinutesPerDay = 1440;
constexpr int orderNumberLength = 5;

// The work of the line in days: setup plus processing of its quantity.
double WorkOf(const TviewerRecordFields& record) {
    // With 30 minutes of setup, 3 minutes per piece and 480 pieces this is (30 + 3 * 480) / 1440,
    // about 1.02 days.
    return (record.Decimal(mfSetupMinutes) +
            record.Decimal(mfMinutesPerPiece) * record.Decimal(mfAmount)) /
           MinutesPerDay;
}

// The order number: the first five characters of the ERP number, none when it is shorter.
QString OrderNumberOf(const QString& erpNumber) {
    return erpNumber.size() >= orderNumberLength ? erpNumber.left(orderNumberLength) : QString();
}

} // namespace

void TviewerLeitstandMainFile::Read(const QList<QStringList>& records) {
    ForEachLeitstandRecord(records, LeitstandCommaFormat(),
                           [this](const TviewerRecordFields& record) { ReadLine(record); });
    // No further line closes the last operation and order. The divided operation goes first, so
    // that its summed quantity is in place when FinishOrder computes the remaining work.
    CompleteDivided();
    FinishOrder();
    data_.Arbeitsgaenge->SortByOriginalID();
}

void TviewerLeitstandMainFile::ReadLine(const TviewerRecordFields& record) {
    if (record.Count() < minimumFieldCount)
        throw EConvertError(FormatPlaceholders(
            Translate(QStringLiteral("Die Zeile hat %s Felder, nötig sind mindestens %s.")),
            {QString::number(record.Count()), QString::number(minimumFieldCount)}));
    const QString& operationKey = record.Text(mfOperationKey);
    if (operationKey != lastOperationKey_)
        CompleteDivided();
    if (!order_ || record.Text(mfOrderKey) != order_->originalID) {
        // Two neighbouring orders can carry the same operation key, and then the check above has
        // closed nothing. Closing here keeps the new order's line from becoming a part in the old
        // order.
        CompleteDivided();
        FinishOrder();
        StartOrder(record);
    } else {
        UpdateOrder(record);
    }
    // Decided before lastOperationKey_ is overwritten and after a change of order has cleared
    // divided_ and lastKept_. Equal keys alone are not enough: there must be an operation left to
    // divide.
    const bool isPart = operationKey == lastOperationKey_ && (divided_ || lastKept_);
    lastOperationKey_ = operationKey;
    // Taken before the work check, so a line without work also counts in the run of equal starts.
    const double start = RunShiftedStart(record);
    // A line without work makes no operation; a further line of its key starts a new one.
    if (WorkOf(record) <= 0) {
        // An open divided operation survives a line without work, and a later line of the key
        // still becomes its part.
        if (!divided_)
            lastKept_ = nullptr;
        return;
    }
    TviewerDataAG* kept = nullptr;
    if (isPart) {
        TviewerDataAG& divided = divided_ ? *divided_ : DivideLastOperation();
        auto part = std::make_unique<TviewerDataAG>(&divided.Parts());
        ReadOperation(*part, record, start);
        // Without an index in the line the part is numbered by its place: the list already holds
        // the copy of the first line, so the second line gets 1 and the third 2.
        if (!record.HasValue(mfPartIndex))
            part->SetSubID(divided.SubAGlist()->Count());
        part->SetUpperAG(&divided);
        part->SetAuftrag(order_);
        kept = divided.SubAGlist()->AppendUnsorted(std::move(part));
    } else {
        auto operation = std::make_unique<TviewerDataAG>(data_.Arbeitsgaenge.get());
        ReadOperation(*operation, record, start);
        kept = data_.Arbeitsgaenge->AppendUnsorted(std::move(operation));
        kept->JoinOrder(*order_);
        lastKept_ = kept;
        lastKeptHasPartIndex_ = record.HasValue(mfPartIndex);
    }
    data_.WidenPlanSpan(kept->StartIst, kept->StopSoll);
}

void TviewerLeitstandMainFile::StartOrder(const TviewerRecordFields& record) {
    const QString& key = record.Text(mfOrderKey);
    // The control station lists an order's lines together; lines elsewhere make a second order
    // of the same key, which a search by key cannot tell from the first.
    if (orderKeys_.contains(key))
        LogImportWarning(TranslateLater("Warnung: Die Zeilen des Auftrags %s stehen nicht "
                                        "beieinander; der Auftrag wird mehrfach angelegt."),
                         {key});
    orderKeys_.insert(key);

    auto order = std::make_unique<TviewerDataAuftrag>(data_.Auftraege.get());
    order->originalID = key;
    order->istBA = record.Text(mfOrderKind) == u"1BA";
    order->menge = record.Decimal(mfQuantity);
    order->offeneMenge = order->menge;
    order->PrimaerauftragNr = record.Text(mfPrimaryOrder);
    order->SetOrderSeldom(&TviewerDataAuftragSeldom::Losbezeichnung, record.Text(mfLot));
    order->Nummer = OrderNumberOf(record.Text(mfNumber));
    order->SetStartSoll(LeitstandDateTime(record.Text(mfPlannedStart)));
    order->StopSoll = LeitstandDateTime(record.Text(mfPlannedEnd));
    // LeitstandDate raises on an empty text, where LeitstandDateTime gives 0, so the field is
    // tested first.
    if (record.IsSet(mfDesiredDate)) {
        order->Wunschtermin = LeitstandDate(record.Text(mfDesiredDate)) + config_.LeitDeliveryTime;
        order->FruehesterTermin = order->Wunschtermin;
    }
    order->Artikel = ItemOf(record);
    order->ArtikelID = order->Artikel ? order->Artikel->ID : -1;
    order->Kunde = CustomerOf(record);
    order->KundenID = order->Kunde ? order->Kunde->ID : -1;
    order_ = data_.Auftraege->AppendUnsorted(std::move(order));
    // Equal starts are shifted only within one order.
    runStart_.reset();
}

// The largest quantity of the lines counts: 100 followed by 80 stays 100. The number comes from
// the first line with at least five characters in it, and a single 1BA line is enough to mark the
// order.
void TviewerLeitstandMainFile::UpdateOrder(const TviewerRecordFields& record) const {
    order_->menge = std::max(order_->menge, record.Decimal(mfQuantity));
    if (order_->Nummer.isEmpty())
        order_->Nummer = OrderNumberOf(record.Text(mfNumber));
    if (record.Text(mfOrderKind) == u"1BA")
        order_->istBA = true;
}

void TviewerLeitstandMainFile::FinishOrder() {
    // Clearing order_ makes a second call do nothing; clearing lastKept_ keeps the next order from
    // dividing an operation of this one.
    TviewerDataAuftrag* order = std::exchange(order_, nullptr);
    lastKept_ = nullptr;
    if (!order)
        return;
    // None of the lines had work. The item and customer made for the order stay in their lists.
    if (order->AGs().isEmpty()) {
        // The order is the one appended last.
        data_.Auftraege->Delete(data_.Auftraege->Count() - 1);
        return;
    }
    order->SortAGs(AGImportOrder(config_.LeitSortOrderAG));
    order->CalcResttage();
}

// An item only from a line that names it (more than 44 fields), one per number: a later line
// of the number names the item read first.
TviewerDataArtikel* TviewerLeitstandMainFile::ItemOf(const TviewerRecordFields& record) {
    const QString& number = record.Text(mfItem);
    if (number.isEmpty())
        return nullptr;
    // The lookup creates a null entry for a new number and item refers to it, so the assignment
    // below fills the map. After a line too short to name the item the entry stays null, and a
    // later, longer line can still make it.
    TviewerDataArtikel*& item = items_[number];
    if (item || record.Count() <= mfItemName)
        return item;
    auto made = std::make_unique<TviewerDataArtikel>(data_.Artikel.get());
    made->originalID = number;
    made->Farbcode =
        record.IsSet(mfItemColour) ? LeitstandColour(record.Text(mfItemColour)) : clNone;
    made->name = record.Text(mfItemName);
    made->kurzname = record.TextIfPresent(mfItemShortName);
    item = data_.Artikel->AppendUnsorted(std::move(made));
    return item;
}

// One customer per number, which is also its short name.
TviewerDataKunde* TviewerLeitstandMainFile::CustomerOf(const TviewerRecordFields& record) {
    const QString& number = record.Text(mfCustomer);
    if (number.isEmpty())
        return nullptr;
    TviewerDataKunde*& customer = customers_[number];
    if (customer)
        return customer;
    auto made = std::make_unique<TviewerDataKunde>(data_.Kunden.get());
    made->originalID = number;
    made->kurzname = number;
    made->name = record.Text(mfCustomerName);
    made->Farbcode = LeitstandCustomerColour(record.Text(mfCustomerColour));
    customer = data_.Kunden->AppendUnsorted(std::move(made));
    return customer;
}

double TviewerLeitstandMainFile::RunShiftedStart(const TviewerRecordFields& record) {
    const double start = LeitstandDateTime(record.Text(mfStart));
    // The comparison uses the unshifted start of the run's first line. Three lines at 08:00 give
    // 08:00:00, 08:00:01 and 08:00:02; missing starts read as 0 and form a run in the same way.
    if (runStart_ && SameDateTimeMillisecond(start, *runStart_))
        return start + ++runLength_ * OneSecond;
    runStart_ = start;
    runLength_ = 0;
    return start;
}

// Serves whole operations and parts alike. It needs an open order, whose ID it copies and which it
// marks when the line is confirmed or a stop point.
void TviewerLeitstandMainFile::ReadOperation(TviewerDataAG& operation,
                                             const TviewerRecordFields& record,
                                             double start) const {
    operation.originalID = record.Text(mfOperationKey);
    operation.SetSeldom(&TviewerDataAGSeldom::originalMaschineID, record.Text(mfResource));
    operation.SetSeldom(&TviewerDataAGSeldom::originalNrPlanMGR, record.Text(mfPlanResource));
    operation.StartIst = start;
    operation.StopSoll = LeitstandDateTime(record.Text(mfEnd));
    operation.Positionsnr = record.Text(mfPosition);
    operation.name = record.Text(mfName);
    operation.kurzname = record.TextIfPresent(mfShortName);
    operation.menge = record.Decimal(mfAmount);
    operation.offeneMenge = operation.menge;
    // Times are held in days: 3 minutes per piece become 3 / 1440, and 480 such pieces make t_e
    // one day.
    operation.Einzelzeit = record.Decimal(mfMinutesPerPiece) / MinutesPerDay;
    operation.t_e = operation.Einzelzeit * operation.menge;
    operation.t_r = record.Decimal(mfSetupMinutes) / MinutesPerDay;
    operation.t_r_original = operation.t_r;
    operation.prioKennzahl = LeitstandDateTime(record.Text(mfPriority));
    operation.AuftragID = order_->ID;
    if (record.Text(mfConfirmed) == u"1") {
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, operation.StartIst);
        order_->istAngestempelt = true;
    }
    operation.istHaltepunkt = record.Has(mfStopPoint) && record.Flag(mfStopPoint);
    if (operation.istHaltepunkt)
        order_->hatAGhaltepunkt = true;
    if (record.HasValue(mfPartIndex))
        operation.SetSubID(record.Integer(mfPartIndex));
    ReadOptionalTimes(operation, record);
}

void TviewerLeitstandMainFile::ReadOptionalTimes(TviewerDataAG& operation,
                                                 const TviewerRecordFields& record) const {
    if (record.Count() > mfWaitKind && record.IsSet(mfWaitMinutes)) {
        const double wait = record.Decimal(mfWaitMinutes) / MinutesPerDay;
        if (record.Text(mfWaitKind) == u"1")
            operation.TransportLiegezeit = wait;
        else
            operation.SetSeldom(&TviewerDataAGSeldom::Pufferzeit, wait);
    }
    // With the dynamic overlap switched on, the time kind, seconds and modes of the line are not
    // read.
    if (config_.LeitDynamicOverlap) {
        if (operation.menge > 0 && operation.t_e > 0)
            operation.SetDynamicOverlap(true, config_);
        return;
    }
    if (record.Count() <= mfTimeModes)
        return;
    const QString& kind = record.Text(mfTimeKind);
    // A fraction of a second is cut off, so 90,7 counts as 90 seconds.
    const auto seconds = [&] { return std::trunc(record.Decimal(mfTimeSeconds)) * OneSecond; };
    // Kind E replaces a TransportLiegezeit set from the wait minutes above.
    if (kind == u"E") {
        operation.TransportLiegezeit = seconds();
    } else if (kind == u"A") {
        const double overlap = seconds();
        // An overlap longer than setup plus processing is stored as -1: with one hour of work,
        // 5400 seconds give -1, while 1800 seconds stay half an hour.
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung,
                                 operation.t_r + operation.t_e < overlap ? -1 : overlap);
    }
    if (record.Text(mfTimeModes) != u"A") {
        operation.ZeitmodusLiegezeit = TviewerCalcTimeMode::vctCalendar;
        operation.ZeitmodusTransportzeit = TviewerCalcTimeMode::vctCalendar;
    }
}

TviewerDataAG& TviewerLeitstandMainFile::DivideLastOperation() {
    // Needs lastKept_ set and no divided operation open. The object that already joined the order
    // becomes the divided operation, and the copy takes its place as a part.
    TviewerDataAG& divided = *lastKept_;
    std::unique_ptr<TviewerDataAG> first = divided.CopyAG(&divided.Parts(), false);
    first->SetUpperAG(&divided);
    // An index given by the line is left alone in the copy, which is taken before the original's
    // sub ID is set to 0 below.
    if (!lastKeptHasPartIndex_)
        first->SetSubID(0);
    divided.SubAGlist()->AppendUnsorted(std::move(first));
    divided.SetSubID(0);
    divided_ = &divided;
    return divided;
}

void TviewerLeitstandMainFile::CompleteDivided() {
    // ReadLine can call this twice for one line; the exchange makes the second call do nothing.
    TviewerDataAG* divided = std::exchange(divided_, nullptr);
    if (!divided)
        return;
    double quantity = 0;
    for (const TviewerDataAG* part : *divided->SubAGlist())
        quantity += part->menge;
    // Parts of 40, 60 and 20 pieces give 120. The time per piece stays that of the first line, so
    // t_e is that time multiplied by 120.
    divided->menge = quantity;
    divided->offeneMenge = quantity;
    divided->t_e = divided->Einzelzeit * quantity;
}
