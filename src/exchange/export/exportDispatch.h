#pragma once
// The file export of a plan: one command writes every enabled exchange file of the export
// settings into one folder, in a fixed order, as table lines or as abas batch records.

#include <QString>

class TConfig;
class TviewerData;
class TviewerDataAG;
class TviewerExportColGeneric;
struct TFormatSettings;

// `ExportToFile`: rebuilds the queues and sequence numbers, writes the files into filedir
// (relative names lie in the program's folder), clears the manual-edit marks as the settings
// ask and stores the sequence number in lastSeqNo. selectionOnly writes only selected orders
// and their operations. The flags tell the caller that a free text had to be cut. A file that
// cannot be written raises EFileError and ends the export; the files before it stay.
void ExportToFile(TviewerData& data, const TConfig& config, const QString& filedir,
                  bool selectionOnly, bool& FreeAGtooLong, bool& FreeOrderTooLong);

// `ExportColumnValue`: the text of a column for the operation: an operation column from the
// operation, an order column from its order, a resource column from its first machine resource
// unless that is a tool; without such a resource vepResOriginalID gives the resource key the
// operation was imported with. Empty otherwise.
QString ExportColumnValue(const TviewerDataAG& operation, const TviewerExportColGeneric& column,
                          const TFormatSettings& numberSettings);
