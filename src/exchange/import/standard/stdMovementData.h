#pragma once
// Movement data of the standard interface that the import reads itself, without a record mapper
// of its own: the items' production lists with the alternatives of their elements, the tools of
// the operations and the operations of quotations.
//
//   item production lists  viqItemProductionList, viqAltResItemProdList: itemProdListRecords.h
//   tools                  viqToolOperationAlloc      0 allocation key  1 tool key
//                                                     2 operation key
//   quotation operations   viqQuotationOperations     the fixed columns of an operation record
//                                                     (operationRecords.h), the order key
//                                                     naming the quotation

#include "foundation/text/formatSettings.h"

class TviewerData;
class TviewerImportAbas;
class TviewerReadStarts;

class TviewerStdMovementData {
public:
    // The data set to fill and the reader to read from; both must outlive this object.
    TviewerStdMovementData(TviewerData& data, TviewerImportAbas& reader,
                           const TFormatSettings& convertSettings);

    // Every record of a known item adds an element to the item's `StammFL` (records of other
    // items are skipped); the lists are then in order of position. Whether the query delivered
    // data: the production lists then refer to the master operations, which have to stay.
    bool ImportItemProductionLists();
    // The alternatives of the elements; `altResHavingAltTimes` tells whether the first record
    // brings times of its own. The records that name no item with a production list, or no
    // position, warn together once.
    void ImportElementAlternatives();
    // Each record gives the operation its tool, once; a tool given twice, and a tool or an
    // operation that is not there, give a warning.
    void ImportToolAllocation();
    // An operation uses its resources beyond the first as further planning groups: the
    // resources beyond those counted already (one main resource and the further planning
    // groups it has) are appended to the operation's further planning groups.
    void AddFurtherUpperResources();
    // When quotations were read: each record becomes an operation of its quotation, which
    // starts now with its whole quantity open; one without quotation is freed (with a
    // warning). The operations are in key order afterwards in any case. A record that cannot be
    // read ends the import through the operations' failure handler. Their start, now, is
    // noted in readStarts.
    void ImportQuotationOperations(TviewerReadStarts& readStarts);

private:
    TviewerData& data_;
    TviewerImportAbas& reader_;
    const TFormatSettings& convertSettings_;
};
