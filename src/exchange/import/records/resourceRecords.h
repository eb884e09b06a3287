#pragma once
// Resource records of the standard interface (query kinds viqMachines and viqTools): twelve
// fixed columns, then named columns.
//
//   0 key  1 "FM" for a tool  2 number  3 short name  4 name  5 department key
//   6 capacity count  7 efficiency %  8 shift count  9 shift length s  10 "0" unlimited
//   11 display line  12... named columns (`ReadInfosFromCArray`)

#include "exchange/import/records/namedColumns.h"
#include "exchange/import/records/recordFields.h"

#include <QStringList>

struct TviewerImportSettings;
class TviewerData;
class TviewerDataRessource;

// A resource record at one of its named columns, read by the settings; a column may give the
// display line.
struct TviewerResourceCell : TviewerNamedCell<TviewerDataRessource> {
    const TviewerImportSettings& settings;
    bool displayLineGiven = false;
};

// Reads the records of one resource query; the head line is mapped to column readers once.
class TviewerResourceRecordReader {
public:
    // isVersionAP: capacity counts and shift counts are decimals, rounded. declaresProperties:
    // the query's first record declares the user-defined properties of the resource list (the
    // machines do, the tools only add values). The data set and the settings must outlive the
    // reader.
    TviewerResourceRecordReader(TviewerData& data, const TviewerImportSettings& settings,
                                const QStringList& headlines, bool isVersionAP,
                                bool declaresProperties);

    // Reads the record into the new resource: the fixed columns, the named columns when the
    // record fits the head line, then the capacity warnings and the display line.
    void Read(TviewerDataRessource& resource, const TviewerRecordFields& record) const;

private:
    // Whether the record gives a display line.
    bool ReadFixedColumns(TviewerDataRessource& resource, const TviewerRecordFields& record) const;
    // Whether a named column gives a display line.
    bool ReadInfosFromCArray(TviewerDataRessource& resource, const TviewerRecordFields& record,
                             bool firstRead) const;
    int ReadCount(const TviewerRecordFields& record, int column) const;

    TviewerData& data_;
    const TviewerImportSettings& settings_;
    TviewerCellColumns<TviewerResourceCell> columns_;
    bool isVersionAP_;
    bool declaresProperties_;
};
