#pragma once
// The two files of the separate shop-floor display program `Plantora`: the operation file and
// the order file of the export in table form, with fixed columns (keys, resource, start, end,
// manual-edit mark and the order's manual priority) whatever the export settings' columns say.

#include <QString>
#include <QStringList>

class TConfig;
class TviewerData;

// `ExportPlantora`: writes "<exportAG name>.<time stamp><suffix>" and "<exportAU name>.<time
// stamp><suffix>" into the folder, the suffix ".MAN" for a sequence number of 0 or less, else
// ".<number>.MAN"; selectionOnly as for the export. A file whose name is among keptFiles (the
// files the same export has written for the ERP) is not written but named in a warning, so
// that the display program's file never replaces one the ERP reads. Free texts cut here leave
// the export's warning flags alone. Raises EFileError when a file cannot be written.
void ExportPlantora(TviewerData& data, const TConfig& config, const QString& folder, int seqNo,
                    bool selectionOnly, const QStringList& keptFiles = {});
