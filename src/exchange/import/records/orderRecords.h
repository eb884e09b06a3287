#pragma once
// Production-order, quotation and customer-order records of the standard interface.
//
// Production order (viqOrders, viqOrdersRM, viqOrdersAKTUELL): its fixed columns end where the
// head line names its first column (F, -1 for a head line without names); the named columns
// start there.
//   0 key  1 "BA" released  2 (not read)  3 number  4 delivery (the order's actual end)
//   5 desired date  6 earliest date  7 provision time  8 customer key  9 (not read)
//   10 primary-order number  11 customer-order line key  12 item key  13 quantity
//   14 open quantity  15 priority surcharge (F >= 16)  16 free list "name=value" (F >= 17)
// Quotation (viqQuotations): 0 key  1 customer key  2 number  3 item key  4 quantity
// Customer-order line (viqSalesOrders, viqSimOrders), n columns:
//   0 key  1 number  2 item key  3 customer key  4 desired date  5 desired quantity
//   6 promised date  7 promised quantity  8, 9 (not read)  10 order type and 11 confirmed
//   (n > 11)  12 priority surcharge and 13 call-off order (n > 13)  14 creation time (n > 14)
//   15... named columns, read only from a record as long as the head line
//
// Times are time stamps "yyyymmddhhnnss" (empty: 0), quantities decimals. A record shorter than
// its fixed columns, or a number that does not convert, raises EConvertError, which the mapper
// reports as the record's failure. Key look-ups that find nothing leave the link empty.

#include "exchange/import/records/namedColumns.h"
#include "exchange/import/records/recordFields.h"

#include <QHash>
#include <QStringList>

class TConfig;
struct TConfigValues;
class TviewerData;
class TviewerDataAuftrag;
class TviewerDataKundenAuftrag;
class TviewerDataKundenauftragKopf;

class TviewerCustomerOrderRecordReader;

// A production-order record at one of its named columns; customers and order states are found
// in the data set.
struct TviewerOrderCell : TviewerNamedCell<TviewerDataAuftrag> {
    TviewerData& data;
};
// A customer-order line at one of its named columns; its reader joins the lines to their heads.
struct TviewerCustomerOrderCell : TviewerNamedCell<TviewerDataKundenAuftrag> {
    TviewerCustomerOrderRecordReader& reader;
};

// Reads a free list into the order: "name=value" entries separated by the separator, read as the
// named columns of an order record (unknown names are not read), never as a first read.
void ReadOrderFreeList(TviewerData& data, TviewerDataAuftrag& order, const QString& freeList,
                       const QString& separator, const TFormatSettings& convertSettings);

// Reads the production-order records of one query; the head line is mapped to column readers
// once. Customers, items and order states are found by key in the data set.
class TviewerOrderRecordReader {
public:
    // setAKTUELL: the query delivers the current orders (viqOrdersAKTUELL). The data set, the
    // settings and the number format must outlive the reader.
    TviewerOrderRecordReader(TviewerData& data, const TConfig& config, const QStringList& headlines,
                             bool setAKTUELL, const TFormatSettings& convertSettings);

    // `ReadInfosFromStdArray`: the fixed columns with the dates, the free list and the named
    // columns of the head line. The first record of the main query declares the user-defined
    // properties with the order list; the current orders add to them.
    void Read(TviewerDataAuftrag& order, const TviewerRecordFields& record) const;

private:
    void ReadDates(TviewerDataAuftrag& order, const TviewerRecordFields& record) const;
    // The customer of the key, else the customer of the order's item.
    void ReadCustomer(TviewerDataAuftrag& order, QStringView key) const;
    void ReadQuantities(TviewerDataAuftrag& order, const TviewerRecordFields& record) const;
    // The free list: "name=value" entries read as named columns, unknown names ignored.
    void ReadFreeList(TviewerDataAuftrag& order, const TviewerRecordFields& record) const;
    // `ReadInfosFromCArray` over the columns the record has.
    void ReadInfosFromCArray(TviewerDataAuftrag& order, const TviewerRecordFields& record,
                             const TviewerCellColumns<TviewerOrderCell>& columns,
                             bool firstRead) const;

    TviewerData& data_;
    const TConfig& config_;
    const TFormatSettings& convertSettings_;
    int firstNamedColumn_; // F
    TviewerCellColumns<TviewerOrderCell> columns_;
    bool setAKTUELL_;
};

// Reads quotations as production orders that are due far in the future, so that they sort
// behind every real order.
class TviewerQuotationRecordReader {
public:
    // The data set must outlive the reader.
    explicit TviewerQuotationRecordReader(TviewerData& data) : data_(data) {}

    void Read(TviewerDataAuftrag& order, const TviewerRecordFields& record) const;

private:
    TviewerData& data_;
};

// Reads the customer-order lines of one query: the fixed columns, and the named columns of the
// head line from a record as long as the head line (another record keeps its fixed columns,
// with a warning). The lines of one "KopfID" share a head of the data set's customer-order
// heads.
class TviewerCustomerOrderRecordReader {
public:
    // simulation: the lines are the simulation's own (viqSimOrders). The data set and the
    // settings, by which the lines choose their dates, must outlive the reader.
    TviewerCustomerOrderRecordReader(TviewerData& data, const QStringList& headlines,
                                     bool simulation, const TConfigValues& settings);

    void Read(TviewerDataKundenAuftrag& line, const TviewerRecordFields& record);
    // Whether the head line names the heads ("KopfID"); otherwise the heads are built by
    // number after the query.
    bool NamesHeads() const { return namesHeads_; }
    // Puts the heads created by the records in key order: they were appended.
    void SortHeads() const;
    // The line joins the head of the key, which is created when the data set has none.
    void JoinHead(TviewerDataKundenAuftrag& line, const QString& key);

private:
    void ReadFixedColumns(TviewerDataKundenAuftrag& line, const TviewerRecordFields& record) const;
    // The named columns of the head line.
    void ReadInfosFromCArray(TviewerDataKundenAuftrag& line, const TviewerRecordFields& record);

    TviewerData& data_;
    const TConfigValues& settings_;
    TviewerCellColumns<TviewerCustomerOrderCell> columns_;
    bool namesHeads_;
    bool simulation_;
    // The heads by key, so that n lines find or create their heads in O(n).
    QHash<QString, TviewerDataKundenauftragKopf*> headOfKey_;
};
