#pragma once
// Records of the items' production lists in the standard interface: the elements of an item's
// master routing (`StammFL`) and the alternative resources of an element.
//
// Element (viqItemProductionList):
//   0 item key  1 kind: "1" or "(1)" an item, "4" or "(4)" subcontracting, any other text a
//   master operation  2 key of that item or master operation  3 position  4 setup time s
//   5 piece time s  6 "E" or "(69)": the transport time runs from the end  7 transport time
//   8 quantity  9 transfer quantity  10 resource key  11 unit of the transport time: "(1)"
//   hours, "(3)" hours in shift time, "(4)" days in shift time, another text days; without a
//   unit the transport time is in seconds
// Alternative (viqAltResItemProdList):
//   0 item key and position joined by ";"  1 resource key  2... as a combination of
//   alternative resources (altResRecords.h)
//
// A column that is empty leaves the value as it is. A record shorter than the element's fixed
// columns, or a number that does not convert, raises EConvertError.

#include "exchange/import/records/recordFields.h"

struct TConfigValues;
class TviewerData;
class TviewerDataStammFLelem;
class TviewerImportWarningSummary;

// Reads what the element stands for, its position, times, quantities and resource. A key that names
// nothing leaves the link empty.
void ReadFromStdArray(TviewerDataStammFLelem& element, const TviewerRecordFields& record,
                      TviewerData& data);

// Adds the alternative of the record to the element of the item's production list that its
// position names; the lists must be in order of position. Without times of its own (a record
// of at most four fields) the alternative takes the element's. A key or position that names
// nothing gives a warning and adds nothing; a record without an item that has a production
// list, or without a position, goes into unknownItems instead. The alternative is read by the
// settings.
void AddElementAltRes(TviewerData& data, const TviewerRecordFields& record,
                      TviewerImportWarningSummary& unknownItems, const TConfigValues& settings);
