/*
 * Turns each record of a production list into a held row plus, depending on the row kind, an
 * operation, a setup sub-operation or a link to an existing item or resource. Read picks the
 * branch, the branch sets the row's entity and owner, and the row is then appended in any case.
 * Operations go straight into the data set, while setup sub-operations stay with the rows until
 * the chain walk hands them to an operation. Rows and operations are appended unsorted, so both
 * lists need sorting by key after the last record and before lookups by key.
 */
#include "exchange/import/productionlist/productionListRows.h"

#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

namespace {

constexpr int firstNamedReservationColumn = 19;

using ReservationCell = TviewerReservationCell;

// "0" keeps the reservation out of the simulation; an empty text leaves it in.
void ReadReservationIgnoreInSim(ReservationCell& c) {
    // Only the exact text "0" sets useInSim to true; any other text, such as "1", sets it to
    // false. An empty cell leaves the value the row already has.
    if (c.IsSet())
        c.entity.useInSim = c.Text() == u"0";
}

// Column name -> reader.
const TviewerCellReaderTable<ReservationCell>& ReservationReaders() {
    static const TviewerCellReaderTable<ReservationCell> readers{
        {QStringLiteral("einplanen"),
         NamedColumn::FlagInto<&TviewerDataReservierung::allowWriteBack, ReservationCell>},
        {QStringLiteral("MaterialInSimIgnorieren"), ReadReservationIgnoreInSim},
    };
    return readers;
}

} // namespace

// --- Processes without operations ---------------------------------------------------------

TviewerNonOperationProcesses::TviewerNonOperationProcesses(const TviewerData& data)
    : processes_(data.CreateNonAGprocList(true)) {}

TviewerDataProzessKeinAG* TviewerNonOperationProcesses::Find(const QString& key) const {
    bool exists = false;
    // The halving search relies on the list being in the same order as QString::compare gives,
    // which is case-sensitive. The index is used only when exists was set, so an unknown key or an
    // empty list gives nullptr.
    const int index = HalvingSearch(
        static_cast<int>(processes_.size()),
        [&](int at) { return key.compare(processes_[at]->originalID); }, exists);
    return exists ? processes_[index] : nullptr;
}

// --- Rows ---------------------------------------------------------------------------------

void TviewerProductionListRows::HoldSetup(std::unique_ptr<TviewerDataSetupSubAG> setup) {
    const TviewerDataSetupSubAG* key = setup.get();
    // The map is keyed by the object's address, which does not change when ownership moves. The
    // plain pointer kept as the row's entity therefore still finds its owner here.
    heldSetups_.emplace(key, std::move(setup));
}

std::unique_ptr<TviewerDataSetupSubAG>
TviewerProductionListRows::TakeSetup(TviewerDataSetupSubAG* setup) {
    // The pointer must be one that is held and has not been taken yet: extracting an absent key
    // yields an empty node, which has no mapped value to move from.
    return std::move(heldSetups_.extract(setup).mapped());
}

// --- Reading ------------------------------------------------------------------------------

TviewerProductionListRowReader::TviewerProductionListRowReader(
    TviewerData& data, const TConfig& config, TviewerProductionListRows& rows,
    const TviewerNonOperationProcesses& owners, const QStringList& headlines,
    const TFormatSettings& convertSettings, TviewerReadStarts& readStarts)
    : data_(data), config_(config), rows_(rows), owners_(owners),
      operations_(data, config, headlines, TviewerOperationRecordShape::productionListRow,
                  convertSettings, readStarts),
      columns_(headlines, firstNamedReservationColumn, ReservationReaders(),
               NamedColumn::NoReader<ReservationCell>),
      setupTypeColumn_(static_cast<int>(headlines.indexOf(QStringLiteral("AG_Art")))) {}

void TviewerProductionListRowReader::Read(const TviewerRecordFields& record) {
    if (!columns_.Fits(record, TranslateLater("Reservierung")))
        return;
    auto row = std::make_unique<TviewerDataReservierung>(&rows_.List());
    row->originalID = record.Text(0);
    row->nachfolgerID = record.Text(17);
    const QString& kind = record.Text(1);
    // The setup column is consulted only for the two operation kinds, so its content has no effect
    // on a material or resource row.
    if (kind != u"(3)" && kind != u"(4)")
        ReadReservationRow(*row, record, kind == u"(1)");
    else if (IsSetupRow(record))
        ReadSetupRow(*row, record);
    else
        ReadOperationRow(*row, record, kind == u"(4)");
    rows_.List().AppendUnsorted(std::move(row));
}

bool TviewerProductionListRowReader::IsSetupRow(const TviewerRecordFields& record) const {
    // Without the column the index is -1, so this test has to come before the cell is read.
    if (setupTypeColumn_ < 0)
        return false;
    const QString& type = record.Text(setupTypeColumn_);
    return !type.isEmpty() && type != u"0";
}

void TviewerProductionListRowReader::ReadOperationRow(TviewerDataReservierung& row,
                                                      const TviewerRecordFields& record,
                                                      bool subcontracted) {
    TviewerDataAGList& list = *data_.Arbeitsgaenge;
    std::unique_ptr<TviewerDataAG> operation =
        subcontracted ? std::make_unique<TviewerDataAGLohnfertigung>(&list)
                      : std::make_unique<TviewerDataAG>(&list);
    operations_.Read(*operation, record, firstRead_);
    // The row itself survives without an entity, and the chain walk then treats it like a row
    // whose key named nothing. firstRead_ stays true, so the next operation is read as the first
    // again.
    if (!operation->Auftrag())
        return;
    firstRead_ = false;
    row.GehoertZuProzess = operation->Auftrag();
    row.vorlixObject = list.AppendUnsorted(std::move(operation));
}

void TviewerProductionListRowReader::ReadSetupRow(TviewerDataReservierung& row,
                                                  const TviewerRecordFields& record) {
    auto setup = std::make_unique<TviewerDataSetupSubAG>();
    ReadInfosFromAFLarray(*setup, record);
    // The owner is looked up among the orders alone, whereas a reservation row may belong to any
    // process without operations.
    row.GehoertZuProzess = data_.Auftraege->GetItemByOrigID(record.Text(3));
    row.vorlixObject = setup.get();
    rows_.HoldSetup(std::move(setup));
}

// The time of the row counts, and its setup time only as the settings say; a row without time
// of its own is no more than setup, which the settings may leave out.
void TviewerProductionListRowReader::ReadInfosFromAFLarray(
    TviewerDataSetupSubAG& setup, const TviewerRecordFields& record) const {
    setup.originalID = record.Text(0);
    double seconds = record.IsSet(8) ? record.Decimal(8) : 0;
    // With Std30DelSetupAGwithNoProcTime set, 600 s in column 5 and nothing in column 8 give a
    // duration of 0; with 1200 s in column 8 both count, giving 1800 s or about 0.0208 days.
    // Std30SetupAGignoreSetupTime drops column 5 in either case. The row is kept even when its
    // duration is 0.
    const bool withSetupTime = !config_.Std30SetupAGignoreSetupTime &&
                               (!config_.Std30DelSetupAGwithNoProcTime || seconds > 0);
    if (withSetupTime && record.IsSet(5))
        seconds += record.Decimal(5);
    setup.Dauer = seconds / SecsPerDay;
    if (record.IsSet(12))
        setup.Start = record.Timestamp(12);
    setup.Typ = record.Text(setupTypeColumn_) == u"1" ? TviewerSetupAGtype::vsaControl
                                                      : TviewerSetupAGtype::vsaSetup;
}

void TviewerProductionListRowReader::ReadReservationRow(TviewerDataReservierung& row,
                                                        const TviewerRecordFields& record,
                                                        bool material) const {
    row.GehoertZuProzess = owners_.Find(record.Text(3));
    row.menge = record.Decimal(6);
    if (record.IsSet(7))
        row.offeneMenge = record.Decimal(7);
    row.reservierungsZeit = record.Timestamp(12);
    row.istLieferantenbeistellung = record.Text(9) == u"(76)";
    if (material) {
        // An unknown key leaves the entity null; the chain walk then makes a requirement without
        // an item from the row.
        row.vorlixObject = data_.Artikel->GetItemByOrigID(record.Text(2));
        ReadMaterialTransport(row, record);
    } else {
        row.vorlixObject = data_.Ressourcen->GetItemByOrigID(record.Text(2));
    }
    ReservationCell cell{row, record};
    ReadNamedColumns(columns_, cell);
}

// Read as an operation row reads its time to the next position, in the same columns.
void TviewerProductionListRowReader::ReadMaterialTransport(
    TviewerDataReservierung& row, const TviewerRecordFields& record) const {
    // At most one of the two fields is set, in days; when the record gives no time, both keep
    // their values.
    if (const auto time = operations_.InterOperationTime(record))
        (time->isOverlap ? row.mat_Ueberlappung : row.mat_transportLiegezeit) = time->days;
    row.mat_ZeitmodusTransportzeit = operations_.CountsWorkingTime(record)
                                         ? TviewerCalcTimeMode::vctWorkingDays
                                         : TviewerCalcTimeMode::vctCalendar;
}
