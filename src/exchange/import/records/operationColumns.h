#pragma once
// The named columns of operation records: every column of an operation record beyond its fixed
// columns, every entry of a record's free list and every column of the ERP's result file read
// again is identified by its exact head-line name (case-sensitive) and read by the action of
// that name (`ReadInfosFromCArray`). The head line is mapped to the actions once; each record
// then only calls the action of each column.
//
// A column is read from a record only when the record has it: a record shorter than the head
// line leaves the operation's values of the missing columns as they are, and columns beyond
// the head line have no name and are not read. A column without name is never read.

#include "exchange/import/records/namedColumns.h"
#include "exchange/import/records/recordFields.h"
#include "foundation/text/textPool.h"

#include <QStringList>
#include <memory>

class TConfig;
class TviewerData;
class TviewerDataAG;
class TviewerReadNeighbourKeys;
struct TviewerOperationCell;

// What a named column does to the operation; nullptr: the column is not read.
using TviewerOperationColumnAction = void (*)(TviewerOperationCell&);

struct TviewerOperationColumnOptions {
    int startWithCol = 0; // the first column of the head line that is read
    // The packages came from a query of their own: a package key is looked up, never added.
    bool PaketsReadSeparat = false;
    // Unknown names never become user-defined properties (the free list); otherwise they do
    // when Std30ProcessUnknownHeadlines is set, except the key column "ID".
    bool aNeverReadAdditional = false;
    // Shared alternative-resource lists are found through an index made on the first look-up:
    // for a reader of many records, during which the lists do not change.
    bool indexAlternatives = false;
    // Where the keys of the predecessor and successor ("vorgaengerID", "nachfolgerID") go when
    // the import links the operations by them right after the query; nullptr: into the
    // operation's link keys. Must outlive the reader.
    TviewerReadNeighbourKeys* neighbourKeys = nullptr;
};

// `Einzelzeit`: the processing time per piece of the open quantity; unchanged without one.
void UpdateEinzelzeit(TviewerDataAG& operation);

// Reads a free list into the operation: "name=value" entries separated by the free operation
// text's separator (exportFreeAG of the settings), read as named columns under the options from
// the first entry on, never as a first read nor in update mode. An entry without "=" has no
// name and so is not read.
void ReadFreeListColumns(TviewerData& data, const TConfig& config, TviewerDataAG& operation,
                         const QString& freeList, TviewerOperationColumnOptions options,
                         const TFormatSettings& convertSettings);

// How a record's named columns are read into an operation.
struct TviewerNamedColumnRead {
    // A user-defined property declares itself with the operation list (the first record of a
    // query).
    bool firstRead = false;
    // The record reads an operation of the plan again: its user-defined properties are
    // overwritten in place instead of appended.
    bool updateMode = false;
};

class TviewerOperationColumnReader {
public:
    // The data set gives the resources, packages and shared alternative-resource lists that
    // keys name; the settings say how some columns are read. Both must outlive the reader.
    TviewerOperationColumnReader(TviewerData& data, const TConfig& config,
                                 const QStringList& headlines,
                                 TviewerOperationColumnOptions options);
    ~TviewerOperationColumnReader();

    // `ReadInfosFromCArray`: reads the named columns of the record into the operation, then
    // lays the operation again from its start when a column changed its start, setup or
    // processing time or gave it its only resource (once, however many did), and qualifies a
    // bare group key with the main resource's key. A value that does not convert raises
    // EConvertError.
    void ReadInfosFromCArray(TviewerDataAG& operation, const TviewerRecordFields& record,
                             TviewerNamedColumnRead how) const;

private:
    TviewerData& data_;
    const TConfig& config_;
    TviewerNamedColumns<TviewerOperationColumnAction> columns_;
    bool PaketsReadSeparat_;
    TviewerReadNeighbourKeys* neighbourKeys_;
    struct TAlternativesIndex;
    std::unique_ptr<TAlternativesIndex> alternatives_; // with indexAlternatives only
    // The standard texts and comments read so far: a plan repeats a few of them in record
    // after record. A cache that reading fills, hence mutable.
    mutable TviewerTextPool texts_;
};
