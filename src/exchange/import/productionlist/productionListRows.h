#pragma once
// The rows of the orders' production lists (viqOrderProductionList) while the import reads
// them: each row is held as a reservation (TviewerDataReservierung) with the entity it made,
// in a list of their own that the import frees at its end.
//
// Row layout (columns counted from 0; a row is exactly as long as the head line):
//   0 row key  1 row kind: "(3)" operation, "(4)" subcontracted operation, "(1)" material, any
//   other text a resource  2 master-operation key, item key or resource key  3 key of the owning
//   process  17 successor row key  19... named columns
// Operation rows are operation records of the production-list shape (operationRecords.h). An
// operation row whose "AG_Art" column holds neither "" nor "0" is a setup sub-operation instead
// ("1": a control operation): 5 setup time s  8 time s  12 start.
// Material and resource rows: 6 quantity  7 open quantity  9 "(76)": the supplier provides the
// material; "(69)" a transport and lay time, else an overlap  10 its amount  11 its unit
// 12 time of the reservation; named columns "einplanen" (written back to the ERP) and
// "MaterialInSimIgnorieren" (not simulated unless "0").

#include "data/data.h"
#include "exchange/import/records/namedColumns.h"
#include "exchange/import/records/operationRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>

using TviewerDataReservierungList = TviewerDataGenericListOf<TviewerDataReservierung>;

// The processes without operations (orders, customer orders, purchases, stock transfers,
// project infos) as they are when it is made, found by key.
class TviewerNonOperationProcesses {
public:
    explicit TviewerNonOperationProcesses(const TviewerData& data);

    // The process with the key; nullptr when none. O(log n).
    TviewerDataProzessKeinAG* Find(const QString& key) const;

private:
    QList<TviewerDataProzessKeinAG*> processes_; // in key order
};

// The rows read, and the setup sub-operations they made until an operation takes them.
class TviewerProductionListRows {
public:
    TviewerProductionListRows() = default;

    TviewerDataReservierungList& List() { return rows_; }
    // The row with the key; nullptr when none.
    TviewerDataReservierung* Find(const QString& key) { return rows_.GetItemByOrigID(key); }

    // A setup sub-operation of a row, held until an operation takes it.
    void HoldSetup(std::unique_ptr<TviewerDataSetupSubAG> setup);
    // The held setup sub-operation, now the caller's.
    std::unique_ptr<TviewerDataSetupSubAG> TakeSetup(TviewerDataSetupSubAG* setup);

private:
    TviewerDataReservierungList rows_;
    std::unordered_map<const TviewerDataSetupSubAG*, std::unique_ptr<TviewerDataSetupSubAG>>
        heldSetups_;
};

// A reservation row at one of its named columns.
using TviewerReservationCell = TviewerNamedCell<TviewerDataReservierung>;

// Reads the records of a production list into rows; the head line is mapped once.
class TviewerProductionListRowReader {
public:
    // owners: the processes a row's owner key may name; readStarts: where the start of each
    // operation row is noted. Everything handed in must outlive the reader.
    TviewerProductionListRowReader(TviewerData& data, const TConfig& config,
                                   TviewerProductionListRows& rows,
                                   const TviewerNonOperationProcesses& owners,
                                   const QStringList& headlines,
                                   const TFormatSettings& convertSettings,
                                   TviewerReadStarts& readStarts);

    // A new row of the record, with its entity. A record of another length than the head line
    // is skipped with a warning; a record that cannot be read raises EConvertError.
    void Read(const TviewerRecordFields& record);

private:
    bool IsSetupRow(const TviewerRecordFields& record) const;
    // An operation with its order becomes the row's entity, appended to Arbeitsgaenge; one
    // without order is freed and leaves the row without entity and owner.
    void ReadOperationRow(TviewerDataReservierung& row, const TviewerRecordFields& record,
                          bool subcontracted);
    void ReadSetupRow(TviewerDataReservierung& row, const TviewerRecordFields& record);
    // Key, duration, start and kind (setup or control) of a setup sub-operation row.
    void ReadInfosFromAFLarray(TviewerDataSetupSubAG& setup,
                               const TviewerRecordFields& record) const;
    // A material ("(1)") or resource row.
    void ReadReservationRow(TviewerDataReservierung& row, const TviewerRecordFields& record,
                            bool material) const;
    void ReadMaterialTransport(TviewerDataReservierung& row,
                               const TviewerRecordFields& record) const;

    TviewerData& data_;
    const TConfig& config_;
    TviewerProductionListRows& rows_;
    const TviewerNonOperationProcesses& owners_;
    const TviewerOperationRecordReader operations_;
    const TviewerCellColumns<TviewerReservationCell> columns_;
    const int setupTypeColumn_; // "AG_Art"; -1 when the head line has none
    // Until the first operation with its order is read: it declares the user-defined
    // properties of the head line.
    bool firstRead_ = true;
};
