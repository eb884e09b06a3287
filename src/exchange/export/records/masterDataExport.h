#pragma once
// The master data of a plan in the standard interface's 3.x layout, so that they can be handed
// to another installation or imported again: resources with their capacity kind, work centres,
// volume offers, shift plans and their validity. Every file is an 8-bit record file (one
// record per line, every field followed by "#", "." as decimal separator, 14-digit time
// stamps); relative names lie in the program's folder. Each writer raises EFileError when its
// file cannot be written.

#include <QString>

class TConfig;
class TviewerData;
class TviewerDataRessourceList;

// `ExportStandard3x`: the five master-data files of the settings' base names with the data
// time stamp, written into fileDir.
void ExportStandard3x(TviewerData& data, const TConfig& config, const QString& fileDir);

// `ExportRessourcen`: one record of twelve fields per resource (short name and name in UTF-8,
// the rest in the code page), and the supplement of every resource's capacity kind.
void ExportRessourcen(const TviewerDataRessourceList& resources, const QString& fileName,
                      const QString& supplementFileName);
// `ExportResourceGroups`: every work centre with its name and its members' keys.
void ExportResourceGroups(const TviewerDataRessourceList& resources, const QString& fileName);
// `ExportVolume`: the volume offers of the volume-based resources.
void ExportVolume(const TviewerDataRessourceList& resources, const QString& fileName);
// `ExportPeriods`: every shift plan of every resource with its validity, efficiency and the
// resource's capacity at its start (filenameRZPGUELT), and the shifts of each plan once
// (filenameZPDATEN).
void ExportPeriods(TviewerDataRessourceList& resources, const QString& filenameRZPGUELT,
                   const QString& filenameZPDATEN);
// `ExportZuAschlaege`: the capacity exceptions of every resource, with changedOnly only those
// edited by hand. Format 1 writes one record "key # from # till # active #" per exception (times
// as 14-digit stamps, active as "1"/"0"); any other format an empty line per exception.
void ExportZuAschlaege(const TviewerDataRessourceList& resources, const QString& fileName,
                       int exportFormat, bool changedOnly);
