#pragma once
// Result records: the answer of the ERP, or of a planning step, to an export, read back onto
// operations and orders the plan has already; they update them instead of creating entities.
// The callers find the entity by the key of the record.
//
// Operation result (AGOUT): 1 operation key  2 resource key  3 start (optional)
//   6 free list of "name=value" entries (optional)
// Order result (AUOUT): 0 order key  1 planned start  4 priority surcharge
// Operation record read again: the fixed columns of a standard operation record
//   (operationRecords.h): 0 key  3 resource key  4 setup time in whole seconds  5 quantity
//   6 open quantity  7 time s  11 start  12 earliest start  16 priority figure
//
// Times are time stamps "yyyymmddhhnnss", numbers in the exchange files' format; an empty column
// leaves the value as it is, unless stated otherwise. A record shorter than the columns read,
// or a number that does not convert, raises EConvertError.

#include "exchange/import/records/recordFields.h"

class TConfig;
struct TConfigValues;
class TviewerData;
class TviewerDataAG;
class TviewerDataAuftrag;

// The operation's times now come from outside (`ExternSimImport`). It moves to the resource of the
// record, an empty key taking its resource away. doChangeResource: as a planner's change of its
// first resource (ChangeResource); without it the resource takes the place of the first resource
// that is not a tool, the operation's tools staying. A key that names no resource leaves the
// resources as they are, with a warning. The start, when given, lays the operation from there; the
// free list is read as named columns, user-defined ones included, as the settings say.
void UpdateInfosFromAGOUTarray(TviewerDataAG& operation, const TviewerRecordFields& record,
                               TviewerData& data, const TConfig& config,
                               const TFormatSettings& convertSettings, bool doChangeResource);

// Updates the resource (changed as a planner changes it; an empty key takes it away, an unknown one
// leaves it with a warning), the setup time, the quantities and the processing time (the time
// column holds setup plus processing unless the operation is partly done or has no time; less than
// a millisecond is none), the start (now when empty) with the end laid from there, the earliest
// start as the settings let it bind, and the priority figure.
void UpdateInfosFromStdArray(TviewerDataAG& operation, const TviewerRecordFields& record,
                             TviewerData& data, const TConfigValues& settings);

// Updates the planned start and the priority surcharge of the order.
void UpdateInfosFromAUOUTarray(TviewerDataAuftrag& order, const TviewerRecordFields& record);
