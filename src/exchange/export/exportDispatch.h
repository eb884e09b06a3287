#pragma once
// The file export of a plan: one command writes every enabled exchange file of the export
// settings into one folder, in a fixed order, as table lines or as abas batch records.

#include <QString>

class TConfig;
class TviewerData;

// `ExportToFile`: rebuilds the queues and sequence numbers, writes the files into filedir
// (relative names lie in the program's folder), clears the manual-edit marks as the settings
// ask and stores the sequence number in lastSeqNo. selectionOnly writes only selected orders
// and their operations. The flags tell the caller that a free text had to be cut. A file that
// cannot be written raises EFileError and ends the export; the files before it stay.
void ExportToFile(TviewerData& data, const TConfig& config, const QString& filedir,
                  bool selectionOnly, bool& FreeAGtooLong, bool& FreeOrderTooLong);
