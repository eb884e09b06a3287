#pragma once
// The result files of a batch run and the diagnostic customer-order file: small 8-bit record
// files with "#" after every field. A relative file name lies in the program's folder. Each
// raises EFileError when its file cannot be written.

#include <QString>

class TviewerData;

// `ExportAnSim`: the computed end of every quotation order: key#end#.
void ExportAnSim(const TviewerData& data, const QString& fileName);

// `ExportAKTUELL`: start and end of every order of the current run: key#start#end#0#0##.
void ExportAKTUELL(const TviewerData& data, const QString& fileName);

// `DebugKdAuftrExport`: per customer-order line its delivery date, the days by which its
// latest supplying order ends after it, and the keys of those orders, into "KDOUT.<time
// stamp>" in the program's folder. Returns the file's full name.
QString DebugKdAuftrExport(const TviewerData& data);
