#pragma once
// Customer and item records of the standard interface.
//
// Customer (viqCustomers, viqAllCustomers): 0 key  1 number  2 short name  3 name  4 colour
//   5... named columns (viqCustomers only)
// Item (viqItems): 0 key  1 number  2 short name  3 name  4 colour  5 optional unit; the named
//   columns are looked for in the whole head line, the fixed columns included.

#include "data/data.h"
#include "exchange/import/records/namedColumns.h"
#include "exchange/import/records/recordFields.h"

#include <QStringList>

// A customer record at one of its named columns.
using TviewerCustomerCell = TviewerNamedCell<TviewerDataKunde>;
// An item record at one of its named columns; customers and departments are found by key.
struct TviewerItemCell : TviewerNamedCell<TviewerDataArtikel> {
    TviewerDataKundeList& customers;
    TviewerDataDepartmentList& departments;
};

// The fixed columns of a customer record.
void ReadInfosFromStdArray(TviewerDataKunde& customer, const TviewerRecordFields& record);

// Reads the customer records of one query with their named columns.
class TviewerCustomerRecordReader {
public:
    explicit TviewerCustomerRecordReader(const QStringList& headlines);

    // The fixed columns, then the named ones when the record fits the head line.
    void Read(TviewerDataKunde& customer, const TviewerRecordFields& record) const;

private:
    // The named columns of the head line.
    void ReadInfosFromCArray(TviewerDataKunde& customer, const TviewerRecordFields& record) const;

    TviewerCellColumns<TviewerCustomerCell> columns_;
};

// Reads the item records of one query with their named columns; customers and departments are
// found by key.
class TviewerItemRecordReader {
public:
    TviewerItemRecordReader(const QStringList& headlines, TviewerDataKundeList& KundenList,
                            TviewerDataDepartmentList& AbteilungList);

    // The fixed columns, then the named ones when the record fits the head line.
    void Read(TviewerDataArtikel& item, const TviewerRecordFields& record) const;

private:
    // The named columns of the head line.
    void ReadInfosFromCArray(TviewerDataArtikel& item, const TviewerRecordFields& record) const;

    TviewerCellColumns<TviewerItemCell> columns_;
    TviewerDataKundeList& customers_;
    TviewerDataDepartmentList& departments_;
};
