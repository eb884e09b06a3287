/*
 * Turns one imported record, standard or production-list row, into an operation of the plan. Fixed
 * columns come first, read by position: they give the operation its name, order, resource,
 * quantities and times, and then lay it over the calendar. The record's free list follows, then
 * its named columns, which can overwrite what the fixed ones set, and a last step derives volume
 * demand and total time. The order matters, because laying the operation needs its resource and
 * times. An operation without an order is abandoned after the order look-up.
 */
#include "exchange/import/records/operationRecords.h"

#include "data/data.h"
#include "exchange/import/records/keyIndex.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>

namespace {

// The last fixed column of a standard record; a production-list row has one more.
constexpr int LastStandardFixedColumn = 16;
// The named columns of a production-list row begin after its free list.
constexpr int FirstNamedColumnOfRow = 19;

// Position numbers sort as texts: they are padded to five digits, shared from the pool. A
// position of five digits or more stands as it is.
const QString& InternPaddedPosition(TviewerTextPool& positions, QStringView position) {
    // "20" becomes "00020" and so sorts before "00100", where the bare texts "20" and "100" would
    // sort the other way round. An empty position becomes "00000".
    constexpr qsizetype width = 5;
    if (position.size() >= width)
        return positions.Intern(position);
    char16_t padded[width];
    // `fill_n` returns the place behind the last zero written, which is where the position's own
    // characters begin.
    char16_t* const digits = std::fill_n(padded, width - position.size(), u'0');
    std::copy_n(position.utf16(), position.size(), digits);
    return positions.Intern(QStringView(padded, width));
}

// The processing time from the time column t: the column holds setup plus processing, unless
// the operation is partly done or has no time (then the setup counts as done or absent); a
// setup order has no processing.
void SetProcessingTime(TviewerDataAG& operation, const TviewerDataAuftrag& order, double t) {
    // Setup time and both quantities must be set before this runs. Times are in days: with t = 0.5
    // and a setup of 0.1, an untouched operation gets 0.4 of processing, while a partly done one
    // gets the full 0.5 and loses its setup.
    if (order.istRuestauftrag) {
        operation.t_e = 0;
    } else if (operation.offeneMenge != operation.menge || t == 0) {
        operation.t_e = t;
        operation.t_r = operation.t_r_original = 0;
    } else {
        operation.t_e = t - operation.t_r;
    }
    // A positive rest below a millisecond is left over from the subtraction and counts as no
    // processing time.
    if (operation.t_e >= 0 && operation.t_e < OneMillisecond)
        operation.t_e = 0;
    if (operation.t_e >= 0)
        return;
    // Less than a second below 0 is rounding; more is a setup longer than the time given.
    if (operation.t_e < -0.00001)
        LogImportWarning(
            TranslateLater("Für den Arbeitsgang %s (Auftragsnr. %s, Position %s) ergibt "
                           "sich nach Verrechnung mit der Rüstzeit eine negative "
                           "Bearbeitungszeit - auf 0 gesetzt."),
            {operation.originalID, order.Nummer, operation.Positionsnr});
    operation.t_e = 0;
}

} // namespace

// The look-ups shared by all records of one reader. They are held through a pointer, so the
// reader's const methods can still use them when a look-up changes the index.
struct TviewerOperationRecordReader::TKeyIndexes {
    explicit TKeyIndexes(TviewerData& data)
        : masterOperations(*data.StammAGs), orders(*data.Auftraege), resources(*data.Ressourcen) {}

    TviewerLazyKeyIndex<TviewerDataStammAGList> masterOperations;
    TviewerLazyKeyIndex<TviewerDataAuftragList> orders;
    TviewerLazyKeyIndex<TviewerDataRessourceList> resources;
};

// Lays the operation forward: an end of 0 makes `PreparePositionList` work from `StartIst` and
// return the end. Start, times and resource must therefore be set before the call.
void LayFromStart(TviewerDataAG& operation, const TConfigValues& settings) {
    operation.StopSoll =
        operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings));
}

// Whether packages were already loaded is decided once, here, so they must be in the data set
// before the reader is made. `named_` is built from `PaketsReadSeparat_`, which must stay declared
// before it in the class. The head line of a standard record is matched from its first column,
// that of a row only behind the free list.
TviewerOperationRecordReader::TviewerOperationRecordReader(TviewerData& data, const TConfig& config,
                                                           const QStringList& headlines,
                                                           TviewerOperationRecordShape shape,
                                                           const TFormatSettings& convertSettings,
                                                           TviewerReadStarts& readStarts,
                                                           TviewerReadNeighbourKeys* neighbourKeys)
    : data_(data), config_(config), convertSettings_(convertSettings), readStarts_(readStarts),
      neighbourKeys_(neighbourKeys),
      shift_(shape == TviewerOperationRecordShape::productionListRow ? 1 : 0),
      PaketsReadSeparat_(!data.Pakete->IsEmpty()),
      named_(data, config, headlines,
             {.startWithCol = IsProductionListRow() ? FirstNamedColumnOfRow : 0,
              .PaketsReadSeparat = PaketsReadSeparat_,
              .indexAlternatives = true,
              .neighbourKeys = neighbourKeys}),
      keys_(std::make_unique<TKeyIndexes>(data)) {}

// Defined here because `TKeyIndexes` is complete only in this file, and the `unique_ptr` needs the
// complete type to delete it.
TviewerOperationRecordReader::~TviewerOperationRecordReader() = default;

void TviewerOperationRecordReader::Read(TviewerDataAG& operation, const TviewerRecordFields& record,
                                        bool firstRead) const {
    // Sets the order, or leaves none; the check below then skips the named columns and the derived
    // values.
    ReadInfosFromStdArray(operation, record, false);
    if (!operation.Auftrag())
        return;
    named_.ReadInfosFromCArray(operation, record, {.firstRead = firstRead});
    // Runs last, since named columns may still change the times it calculates with.
    ReadInfosPostProc(operation);
}

void TviewerOperationRecordReader::ReadInfosFromStdArray(TviewerDataAG& operation,
                                                         const TviewerRecordFields& record,
                                                         bool isOffer) const {
    // All fixed columns or none: a shorter record raises, naming the last fixed column.
    record.View(LastStandardFixedColumn + shift_);
    // Set before everything else, because the warnings of the following steps name the operation
    // by it.
    operation.originalID = record.Text(0);
    ReadName(operation, record.View(Col(1)));
    TviewerDataAuftrag* order = JoinOrder(operation, record, isOffer);
    if (!order)
        return;
    // The resource must be known before the operation is laid over its calendar and before the
    // earliest start is judged by its capacity.
    ReadResource(operation, record.View(Col(3)));
    // Read before the times, so that a warning about them names the position.
    operation.Positionsnr = InternPaddedPosition(positions_, record.View(Col(13)));
    // Must precede the overlap, which is compared with setup plus processing time, and the start
    // and end, which are laid from these values.
    ReadQuantitiesAndTimes(operation, *order, record, isOffer);
    ReadTransportTimeOrOverlap(operation, record);
    operation.ZeitmodusLiegezeit = operation.ZeitmodusTransportzeit = TransportTimeMode(record);
    ReadStartAndEnd(operation, record, isOffer);
    ReadEarliestStart(operation, record, Col(12), config_);
    operation.Arbeitsscheinnr = record.Text(15);
    if (record.IsSet(16))
        operation.prioKennzahl = record.Integer(16);
    // Only a row has this key; in a standard record column 17 is the free list.
    if (IsProductionListRow() && !TviewerRecordFields::IsEmptyKey(record.View(17)))
        operation.SetLinkKey(&TviewerDataAGLinkKeys::nextPos, record.Text(17));
    // Read after the fixed columns, so that its entries win over them. The time per piece is
    // calculated afterwards because an entry may have changed time or quantity.
    ReadFreeList(operation, record);
    UpdateEinzelzeit(operation);
    // Start and resource are kept as they stand after the free list, before `Read` applies the
    // named columns.
    operation.importedStartTime = operation.StartIst;
    operation.importedResource = operation.MainResource();
}

// Must run once per read: a second run would take the already extended processing time as the
// volume demand and add transport and buffer time again.
void TviewerOperationRecordReader::ReadInfosPostProc(TviewerDataAG& operation) const {
    // The operation occupies volume for its whole time; it no longer sets up.
    if (config_.Std30CreateVolumeDemandFromAGtimes) {
        // Saved before `t_e` is overwritten. With processing 2, setup 0.5, transport 1 and buffer
        // 0.5, the demand is 2.5 and `t_e` becomes 4.
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed,
                                 operation.t_e + operation.t_r);
        operation.t_e = operation.TimingExtras().VolumeNeed + operation.TransportLiegezeit +
                        operation.Seldom().Pufferzeit;
        operation.t_r = 0;
    }
    // Filled before the division below, so that a defaulted total is divided just like `t_e`.
    if (operation.t_e_total == 0)
        operation.t_e_total = operation.t_e;
    // A processing time of 6 with a volume need of 3 becomes 2. A need of 0 leaves the times alone
    // and avoids dividing by zero.
    if (operation.divideTeByVolume && operation.TimingExtras().VolumeNeed != 0) {
        operation.t_e /= operation.TimingExtras().VolumeNeed;
        operation.t_e_total /= operation.TimingExtras().VolumeNeed;
    }
}

// The master operation names the operation; a subcontracted one is named by its item.
void TviewerOperationRecordReader::ReadName(TviewerDataAG& operation, QStringView masterKey) const {
    // The master operation wins over the item; when neither is found, the raw key serves as both
    // long and short name.
    const TviewerDataGenericKurzname* named = keys_->masterOperations.Find(masterKey);
    if (!named && operation.IsSubcontractOperation())
        named = data_.Artikel->GetItemByOrigID(masterKey);
    if (named) {
        operation.name = named->name;
        operation.kurzname = named->kurzname;
    } else {
        operation.name = operation.kurzname = masterKey.toString();
    }
}

TviewerDataAuftrag* TviewerOperationRecordReader::JoinOrder(TviewerDataAG& operation,
                                                            const TviewerRecordFields& record,
                                                            bool isOffer) const {
    // An order the operation already has takes precedence, and the key column is then not looked
    // up.
    TviewerDataAuftrag* order = operation.Auftrag();
    if (!order)
        order = keys_->orders.Find(record.View(Col(2)));
    if (!order) {
        // The caller recognises the failure by the null result; `Read` then stops because the
        // operation has no order.
        operation.AuftragID = -1;
        LogImportWarning(
            TranslateLater("Für den Arbeitsgang %s wurde kein Auftrag gefunden, er wird "
                           "daher gelöscht."),
            {operation.originalID});
        return nullptr;
    }
    // The order is joined before a quotation operation's key is rebuilt from it: quotation key
    // "Q7" and operation ID 12 give "Q7_12".
    operation.AuftragID = order->ID;
    operation.JoinOrder(*order);
    // Quotation operations repeat the keys of the routing: the quotation makes them unique.
    if (isOffer)
        operation.originalID = order->originalID + u'_' + QString::number(operation.ID);
    return order;
}

void TviewerOperationRecordReader::ReadResource(TviewerDataAG& operation, QStringView key) const {
    // A record without a resource key is normal and gives no warning.
    if (TviewerRecordFields::IsEmptyKey(key))
        return;
    if (TviewerDataRessource* resource = keys_->resources.Find(key)) {
        operation.AddResource(*resource);
        operation.upperResource = resource;
        return;
    }
    LogImportWarning(TranslateLater("Für den Arbeitsgang %s konnte die Ressource %s nicht gefunden "
                                    "werden."),
                     {operation.originalID, key.toString()});
    // Keeps the unknown key with the operation, so that it is not lost although no resource could
    // be assigned.
    operation.SetSeldom(&TviewerDataAGSeldom::originalMaschineID, key.toString());
}

void TviewerOperationRecordReader::ReadQuantitiesAndTimes(TviewerDataAG& operation,
                                                          const TviewerDataAuftrag& order,
                                                          const TviewerRecordFields& record,
                                                          bool isOffer) const {
    // Read first, because `SetProcessingTime` subtracts the setup from the time column or clears
    // it.
    operation.t_r = operation.t_r_original = record.Seconds(Col(4));
    // A quotation is open in full, so it never counts as partly done. Otherwise an unset open
    // quantity leaves the operation's value as it was.
    operation.menge = record.Decimal(Col(5));
    if (isOffer)
        operation.offeneMenge = operation.menge;
    else if (record.IsSet(Col(6)))
        operation.offeneMenge = record.Decimal(Col(6));
    SetProcessingTime(operation, order, record.Seconds(Col(7)));
}

// Gives either an overlap or a transport time, in days, or nothing when the kind is empty or
// "(0)", or when the time is unset.
std::optional<TviewerOperationRecordReader::TInterOperationTime>
TviewerOperationRecordReader::InterOperationTime(const TviewerRecordFields& record) const {
    const QStringView kind = record.View(Col(8));
    if (kind.isEmpty() || kind == u"(0)" || !record.IsSet(Col(9)))
        return std::nullopt;
    // A standard record counts in seconds; a row in hours or days by its unit.
    const QStringView unit = record.View(Col(10));
    // Half a day is 43200 in a standard record and 12 in a row with unit "(1)" or "(3)"; with
    // another unit, 2 in a row means two days.
    const double perDay = !IsProductionListRow()             ? SecsPerDay
                          : unit == u"(1)" || unit == u"(3)" ? 24
                                                             : 1;
    const double days = record.Integer(Col(9)) / perDay;
    // Every kind other than the one for transport time counts as an overlap.
    if (kind != (IsProductionListRow() ? u"(69)" : u"E"))
        return TInterOperationTime{.isOverlap = true, .days = days};
    // Drops transport times only; overlaps have already been returned above.
    if (config_.Std30IgnoreTL)
        return std::nullopt;
    return TInterOperationTime{.isOverlap = false, .days = days};
}

bool TviewerOperationRecordReader::CountsWorkingTime(const TviewerRecordFields& record) const {
    // The same column also gives a row's unit, so its code carries both: "(1)" is hours by the
    // calendar, "(3)" hours of working time and "(4)" days of working time.
    const QStringView mode = record.View(Col(10));
    return IsProductionListRow() ? mode == u"(3)" || mode == u"(4)" : mode == u"A";
}

void TviewerOperationRecordReader::ReadTransportTimeOrOverlap(
    TviewerDataAG& operation, const TviewerRecordFields& record) const {
    // Without a time in the record, both values stay as they are. The check below also covers an
    // overlap set earlier: processing 0.3 plus setup 0.1 is less than an overlap of 0.5, which is
    // then replaced by -1, not shortened to 0.4.
    if (const auto time = InterOperationTime(record); time && time->isOverlap)
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, time->days);
    else if (time)
        operation.TransportLiegezeit = time->days;
    // An overlap beyond the whole operation would let the successor start before it.
    if (operation.t_e + operation.t_r < operation.TimingExtras().Ueberlappung)
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, -1);
}

TviewerCalcTimeMode
TviewerOperationRecordReader::TransportTimeMode(const TviewerRecordFields& record) const {
    // Ignoring shifts takes precedence over the setting that chooses between shifts and working
    // days.
    if (config_.Std30TLalwaysIgnoreShifts || !CountsWorkingTime(record))
        return TviewerCalcTimeMode::vctCalendar;
    return config_.Std30TLUseShiftsInsteadOfWorkingDays ? TviewerCalcTimeMode::vctShift
                                                        : TviewerCalcTimeMode::vctWorkingDays;
}

// The operation is laid over its resource's calendar from its start, which is noted as read
// first. A partly done one may instead end where the whole quantity would have ended, as the
// settings ask: its start is counted back from there.
void TviewerOperationRecordReader::ReadStartAndEnd(TviewerDataAG& operation,
                                                   const TviewerRecordFields& record,
                                                   bool isOffer) const {
    const int startColumn = Col(11);
    // Quotations and records without a start begin at the current time.
    operation.StartIst =
        isOffer || !record.IsSet(startColumn) ? Now() : record.Timestamp(startColumn);
    // Noted before laying, because counting back below replaces `StartIst`.
    readStarts_.Note(operation, operation.StartIst);
    // An open quantity of 0 does not count as partly done, which also keeps it out of the division
    // below.
    const bool partlyDone = operation.menge != operation.offeneMenge && operation.offeneMenge != 0;
    if (!partlyDone || !config_.Std30CalcBackwardOpenAmount) {
        LayFromStart(operation, config_);
        return;
    }
    const double openProcessing = operation.t_e;
    // With 4 of 10 pieces open and 2 days of open processing, the whole quantity takes 2 / 4 * 10
    // = 5 days. Laying those 5 days finds the end; counting 2 days back from it gives the start of
    // the open rest.
    operation.t_e = openProcessing / operation.offeneMenge * operation.menge;
    LayFromStart(operation, config_);
    // The open time must be back in place before counting back, or the result would be the
    // original start again.
    operation.t_e = openProcessing;
    // Given an end instead of 0, `PreparePositionList` lays backward and returns the start.
    operation.StartIst = operation.PreparePositionList(operation.StopSoll,
                                                       TviewerLayoutOptions::FromSettings(config_));
}

void ReadEarliestStart(TviewerDataAG& operation, const TviewerRecordFields& record, int column,
                       const TConfigValues& settings) {
    // An unset column leaves any earliest start already in the operation untouched.
    if (!record.IsSet(column) || settings.Std30IgnoreEarliestAGStartAlways)
        return;
    const TviewerDataRessource* resource = operation.MainResource();
    // An operation without a main resource counts as unlimited, so `Std30IgnoreEarliestAGStart`
    // drops its earliest start too.
    const bool limited =
        resource && resource->capaType != TRessourceCapacityType::rctUnlimitedCapacity;
    if (settings.Std30IgnoreEarliestAGStart && !limited)
        return;
    operation.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart, record.Timestamp(column));
}

void TviewerOperationRecordReader::ReadFreeList(TviewerDataAG& operation,
                                                const TviewerRecordFields& record) const {
    // The free list lies behind the last column the length check requires, so a record may end
    // before it.
    const int column = Col(17);
    if (record.HasValue(column))
        record.InColumn(column, [&](QStringView) {
            // Unknown entry names do not become user-defined properties here. The index of
            // alternatives stays off, as it pays only for a reader of many records.
            ReadFreeListColumns(data_, config_, operation, record.Text(column),
                                {.PaketsReadSeparat = PaketsReadSeparat_,
                                 .aNeverReadAdditional = true,
                                 .neighbourKeys = neighbourKeys_},
                                convertSettings_);
        });
}
