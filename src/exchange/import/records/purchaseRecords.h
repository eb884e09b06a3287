#pragma once
// Purchase, stock-transfer, purchase-order and relocation records of the standard interface.
//
// Purchase (viqPurchase, viqPurchaseProposal), read only from a record as long as the head
// line. The kind in column 2 decides the entity: "(66)" a purchase, "(76)" a purchase of
// subcontracted work, any other text a stock transfer.
//   0 key  1 procurement status  2 kind  3 creation time  4 start  5 end  6 desired date
//   7 promised date (purchases)  8 duration in days (purchases)  9 item key
//   10 supplier number and 11 supplier name (purchases)  12 quantity  13 open quantity
//   14 (not read)  15 source and 16 target location (transfers)  17... named columns
// Purchase order (viqPurchaseOrders, viqPurchaseOrdersAKTUELL):
//   0 key  1 procurement status  2 creation time  3 supplier number  4 supplier name
//   5 item key  6 total quantity  7 quantity, all of it open  8 desired date
//   9 promised date  10 batch  11 duration in days (optional)
// Relocation (viqRelocation):
//   0 key  1 (not read)  2 end  3 start  4 item key  5 source location
//   6 target location  7 quantity  8 milestone date (optional)
//
// Times are time stamps "yyyymmddhhnnss" (empty: 0), quantities and durations decimals. A
// record shorter than its fixed columns, or a number that does not convert, raises
// EConvertError. An item key that names no item leaves the process without item.

#include "exchange/import/records/namedColumns.h"
#include "exchange/import/records/recordFields.h"

#include <QStringList>

struct TConfigValues;
class TviewerData;
class TviewerDataBestellung;
class TviewerDataProzessKeinAG;
class TviewerDataUmlagerung;

// A purchase or stock-transfer record at one of its named columns; purchase is the process when
// it is a purchase, else nullptr.
struct TviewerPurchaseCell : TviewerNamedCell<TviewerDataProzessKeinAG> {
    TviewerDataBestellung* purchase = nullptr;
};

// Reads the purchase records of one query; the head line is mapped to column readers once.
class TviewerPurchaseRecordReader {
public:
    // The data set and the settings must outlive the reader; a start taken from the duration
    // counts by the settings' rules.
    TviewerPurchaseRecordReader(TviewerData& data, const QStringList& headlines,
                                const TConfigValues& settings);

    // Whether the record is as long as the head line; a record that is not is skipped, with a
    // warning.
    bool Fits(const TviewerRecordFields& record) const;
    // Whether the record's kind makes a purchase; any other kind is a stock transfer.
    static bool IsPurchase(const TviewerRecordFields& record);

    // A purchase: its start follows from its end and a duration where the record gives one.
    void Read(TviewerDataBestellung& purchase, const TviewerRecordFields& record) const;
    // A stock transfer: its duration is the working time between its start and end.
    void Read(TviewerDataUmlagerung& transfer, const TviewerRecordFields& record) const;

private:
    // The columns of both kinds.
    void ReadCommonColumns(TviewerDataProzessKeinAG& process,
                           const TviewerRecordFields& record) const;
    // The named columns; purchase is the process when it is a purchase, else nullptr.
    void ReadInfosFromCArray(TviewerDataProzessKeinAG& process, TviewerDataBestellung* purchase,
                             const TviewerRecordFields& record) const;

    TviewerData& data_;
    const TConfigValues& settings_;
    int headlineCount_;
    TviewerCellColumns<TviewerPurchaseCell> columns_;
};

// Reads the purchase-order records of one query.
class TviewerPurchaseOrderRecordReader {
public:
    // The data time stamp of the import is read now: it measures the work ahead of every
    // purchase order. The data set and the settings must outlive the reader; the start counts
    // back from the delivery date by the settings' rules.
    TviewerPurchaseOrderRecordReader(TviewerData& data, const TConfigValues& settings);

    // The record, then the delivery date from the promised date, else the desired date, else
    // now (with a warning unless the item's supplies are deleted anyway), and the start from
    // the delivery date and the duration.
    void Read(TviewerDataBestellung& purchase, const TviewerRecordFields& record) const;

private:
    // The item is not looked up in a sim-only run, which plans without the ERP's items.
    void ReadItem(TviewerDataBestellung& purchase, const QString& key) const;
    void SetDates(TviewerDataBestellung& purchase) const;

    TviewerData& data_;
    const TConfigValues& settings_;
    TDateTime dataTime_;
};

// Reads relocations: stock transfers whose duration is the plain time from their start to
// their end.
class TviewerRelocationRecordReader {
public:
    // The data set must outlive the reader.
    explicit TviewerRelocationRecordReader(TviewerData& data) : data_(data) {}

    void Read(TviewerDataUmlagerung& transfer, const TviewerRecordFields& record) const;

private:
    TviewerData& data_;
};
