#pragma once
// What a file export would write back of the plan, reduced to one number, so that the window
// can tell whether the plan changed since it was loaded or last exported, whatever changed it:
// a run, a pass, a drag or a command. Only the operations and production orders that the export
// writes back count (their CheckDoFileExport), each with the values by which its record tells a
// change: its times, its resource and its marks of fixing and of a change by hand. The number
// compares states within one process only (entities count by their address).
//
// O(operations + orders).

#include <QtGlobal>

class TConfig;
class TviewerData;

quint64 ExportedChangesDigest(const TviewerData& data, const TConfig& settings);
