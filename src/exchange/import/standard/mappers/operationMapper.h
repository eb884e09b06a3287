#pragma once
// The record mapper of the standard interface for operations.

#include "exchange/import/importAbas.h"

class TviewerData;
class TviewerReadStarts;
struct TFormatSettings;

// `ImportStdOperations`: the records of aQuery (viqOperations or viqOperationsRM, then
// viqOperationsAKTUELL) become operations of the data set: each read with its fixed and named
// columns, widening the plan's span; one without order is freed (the reader warned). Feedback
// data (viqOperationsRM) ignore shifts. The list is put in key order once and duplicate keys
// are removed, the first read kept. When the head line has "vorgaengerID", the predecessor and
// successor keys link operations of the same order, and both keys are cleared. Nothing when
// the query delivers nothing. A record that cannot be read ends the import through the
// operations' failure handler (failure line, error box, EViewerError). The start each record
// gives is noted in readStarts.
void ImportStdOperations(TviewerData& data, TviewerImportAbas& aImporter, TviewerImportQuery aQuery,
                         const TFormatSettings& convertSettings, TviewerReadStarts& readStarts);
