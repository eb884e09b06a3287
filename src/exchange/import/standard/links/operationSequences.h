#pragma once
// The operation sequence records of the standard interface (viqOperationSequence):
//   0 predecessor operation key  1 successor operation key
// They replace the simple chain in which the import linked an order's operations: the first
// record naming an operation as predecessor drops its successors, the first naming it as
// successor drops its predecessors, and each record then links the pair when both belong to
// the same order. A record naming an unknown operation, or operations of two orders, links
// nothing and gives a warning.

#include "exchange/import/importAbas.h"

class TviewerData;
struct TFormatSettings;

// `the operation sequences of the import`: links the operations as the records say, marks
// their orders complexAGsquence and then checks every order for a cycle of its operations.
// A cycle ends the import (EViewerError) naming an operation of the cycle, so that the planner
// corrects it in the ERP. Without records nothing is checked.
void ImportStdOperationSequences(TviewerData& data, TviewerImportAbas& aImporter,
                                 const TFormatSettings& convertSettings);
