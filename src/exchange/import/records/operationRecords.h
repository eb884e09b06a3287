#pragma once
// Operation records of the standard interface: fixed leading columns read by position, then
// named columns (operationColumns.h), then the post-processing of the times. Two layouts share
// the fixed columns; a production-list row has its row kind in column 1 and so every column
// from the master key to the position number one further right:
//
//   standard record (viqOperations, viqOperationsRM, viqOperationsAKTUELL, and quotation
//   operations, whose named columns are not read):
//     0 key  1 master-operation key  2 order key  3 resource key  4 setup time s
//     5 quantity  6 open quantity  7 time s (setup plus processing unless partly done)
//     8 "E" transport and lay time, else overlap  9 its amount s  10 "A": in working time
//     11 start  12 earliest start  13 position number  14 (not read)  15 job ticket
//     16 priority figure  17 free list of "name=value" entries; every column, from column 0 on,
//     is also read by its head-line name
//   production-list operation row (viqOrderProductionList):
//     0 key  1 row kind  2-14 as standard 1-13, with 9 "(69)" transport and lay time and
//     11 unit of the amount: "(1)" hours, "(3)" working hours, "(4)" working days, else days
//     15 job ticket  16 priority figure  17 successor key  18 free list  19... named columns
//
// Every time is held in days. A record shorter than its fixed columns, or a number column that
// does not convert, raises EConvertError, which the mapper reports as the record's failure.

#include "exchange/import/records/operationColumns.h"
#include "exchange/import/records/readStarts.h"
#include "exchange/import/records/recordFields.h"
#include "foundation/settings/configTypes.h"
#include "foundation/text/textPool.h"

#include <QStringList>
#include <memory>
#include <optional>

class TConfig;
struct TConfigValues;
class TviewerData;
class TviewerDataAG;
class TviewerDataAuftrag;

enum class TviewerOperationRecordShape { standard, productionListRow };

// `fruehesterStart` from the time stamp of the column, where the settings let the earliest start
// bind: never by default, and with Std30IgnoreEarliestAGStart only on a resource of limited
// capacity. Nothing when the column is empty.
void ReadEarliestStart(TviewerDataAG& operation, const TviewerRecordFields& record, int column,
                       const TConfigValues& settings);

// Lays the operation over its calendar from its start by the rules of settings; StopSoll
// becomes its end.
void LayFromStart(TviewerDataAG& operation, const TConfigValues& settings);

// Reads the operation records of one query; the head line is mapped to column actions once.
class TviewerOperationRecordReader {
public:
    // Whether packages were read from their own query is taken now, before the first record.
    // The data set, the settings, the number format and readStarts, where the start each record
    // gives is noted, must outlive the reader, and so must neighbourKeys, where the keys of
    // predecessors and successors go when the import links by them after the query (nullptr:
    // into the operations' link keys).
    TviewerOperationRecordReader(TviewerData& data, const TConfig& config,
                                 const QStringList& headlines, TviewerOperationRecordShape shape,
                                 const TFormatSettings& convertSettings,
                                 TviewerReadStarts& readStarts,
                                 TviewerReadNeighbourKeys* neighbourKeys = nullptr);
    ~TviewerOperationRecordReader();

    // The whole record, of an operation query or a production-list row: the fixed columns and, for
    // an operation that found its order, the named columns of the head line and the
    // post-processing. An operation left without order is to be freed by the caller.
    void Read(TviewerDataAG& operation, const TviewerRecordFields& record, bool firstRead) const;

    // `ReadInfosFromStdArray`: the fixed columns, joining the operation to its order and its
    // first resource, laid over that resource's calendar from its start; isOffer: a quotation
    // operation, which starts now, has its whole quantity open and gets the order's key in its
    // own. Without order the record is not read further (with a warning).
    void ReadInfosFromStdArray(TviewerDataAG& operation, const TviewerRecordFields& record,
                               bool isOffer) const;
    // `ReadInfosPostProc`: the times after the named columns: volume demand, total time, and
    // the processing time per unit of volume.
    void ReadInfosPostProc(TviewerDataAG& operation) const;

    // The time between the record's position and the next one, from the kind, amount and unit
    // columns: a transport and lay time or an overlap, in days. None when the record gives no
    // kind or no amount, or gives a transport and lay time and Std30IgnoreTL is set. Material
    // rows of a production list have these columns where its operation rows have them.
    struct TInterOperationTime {
        bool isOverlap = false;
        double days = 0;
    };
    std::optional<TInterOperationTime> InterOperationTime(const TviewerRecordFields& record) const;
    // Whether the amount of the inter-operation time counts working time (a production-list
    // unit "(3)" or "(4)", "A" in a standard record).
    bool CountsWorkingTime(const TviewerRecordFields& record) const;

private:
    // The column of this layout that holds what column `standardColumn` of a standard record
    // holds (1 to 13, and the free list 17).
    int Col(int standardColumn) const { return standardColumn + shift_; }
    bool IsProductionListRow() const { return shift_ == 1; }

    void ReadName(TviewerDataAG& operation, QStringView masterKey) const;
    TviewerDataAuftrag* JoinOrder(TviewerDataAG& operation, const TviewerRecordFields& record,
                                  bool isOffer) const;
    void ReadResource(TviewerDataAG& operation, QStringView key) const;
    void ReadQuantitiesAndTimes(TviewerDataAG& operation, const TviewerDataAuftrag& order,
                                const TviewerRecordFields& record, bool isOffer) const;
    // `ReadTransportTimeOrOverlap`, and the time modes of the transport and lay time.
    void ReadTransportTimeOrOverlap(TviewerDataAG& operation,
                                    const TviewerRecordFields& record) const;
    TviewerCalcTimeMode TransportTimeMode(const TviewerRecordFields& record) const;
    void ReadStartAndEnd(TviewerDataAG& operation, const TviewerRecordFields& record,
                         bool isOffer) const;
    // The free list: "name=value" entries read as named columns, unknown names ignored.
    void ReadFreeList(TviewerDataAG& operation, const TviewerRecordFields& record) const;

    TviewerData& data_;
    const TConfig& config_;
    const TFormatSettings& convertSettings_;
    TviewerReadStarts& readStarts_;
    TviewerReadNeighbourKeys* neighbourKeys_;
    int shift_;
    bool PaketsReadSeparat_;
    TviewerOperationColumnReader named_;
    // The position numbers read so far: a plan repeats a few of them in every order. A cache
    // that reading fills, hence mutable.
    mutable TviewerTextPool positions_;
    // The master operations, orders and resources by key, each indexed on its first look-up:
    // every record names one of each, and the lists do not change while operations are read.
    struct TKeyIndexes;
    std::unique_ptr<TKeyIndexes> keys_;
};
