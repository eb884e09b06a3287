#pragma once
// AGFDATEN: the planner's changes of fixation, allocation-list membership, start, shift
// handling and division of operations, written incrementally beside the data of the control
// station and read back by its import at the next load.

#include <QString>
#include <QStringList>

struct TviewerErpSettings;
struct TConfigValues;
class TviewerData;
class TviewerDataAG;

// Writes every changed operation into the next free numbered file (from 2) of the settings'
// AGFname and clears its change marks. Returns the file's full name, or "" when nothing had
// changed (no file then). Raises EFileError when the file cannot be created or written.
QString ExportToAGFDATEN(TviewerData& data, const TConfigValues& settings);

// One record of the operation; partIndex -1 is a plain record, otherwise the record of the
// operation's part with that index. A plain record may fix the operation (abasFixMBL, within
// the settings' allocation-list horizon) and clears its change marks of fixation, allocation
// list and start.
QString BuildAGFDATENLine(TviewerDataAG& operation, int partIndex,
                          const TviewerErpSettings& settings);

// Applies the fields of one record (split at "#", trimmed) to the operation; fileNo is the
// number of the file it came from (0 without one); the start of the control station's own
// file is taken only under the settings' LeitFixIgnoreSimResult. Raises EConvertError for a
// quantity, start or sub ID that does not convert.
void ReadAGFDATENRecord(TviewerDataAG& operation, const QStringList& fields, int fileNo,
                        const TConfigValues& settings);
