#pragma once
// The companion files of the control-station set, read into the data set after the main file:
// shift plans (ZPDATEN), the factory calendar (BKDATEN), resources (RSTDATEN), resource
// exceptions (RZDATEN), display data of the old resource layout (DLA), the planner's fixation
// files (AGFDATEN.<time stamp>.<n>) and order relations (AUFTRBEZ). Each reader takes the
// records of its file (ReadLeitstandRecords); the import finds the files and logs them.
//
// Fields are counted from 0. A record that lacks a field it needs or holds a value that does
// not convert ends the import (EConvertError); records that can be read but make no sense are
// skipped with a warning, as said per reader.

#include <QList>
#include <QString>
#include <QStringList>

struct TConfigValues;
class TviewerData;

// Shift plans into the data set's Perioden. Plan lines (a new key in field 0; fields 2 and 3
// the validity) alternate with shift lines (plan key; day code; from; till): day code N is day
// N mod 10 (from 1) of week N div 10 of the cycle, and a shift whose till is not after its from
// ends on the next day. The cycle is as many weeks long as the latest week that has a shift; a
// plan without shifts is removed with a warning, a day code that names no day is skipped with
// one.
void ReadLeitstandShiftPlans(TviewerData& data, const QList<QStringList>& records,
                             bool createWeekendShifts);

// Whole closed days (date in field 0) into the factory calendar, unsorted.
void ReadLeitstandFactoryCalendar(TviewerData& data, const QList<QStringList>& records);

// The resources of the "MGR" lines, sorted by key afterwards. Returns whether the file has the
// old layout (13 fields or fewer in its first MGR line), whose display data come from the DLA
// file.
bool ReadLeitstandResources(TviewerData& data, const QList<QStringList>& records);

// The resources' exceptions, unsorted: a series, a single exception or (8 fields or fewer) the
// old layout of hours on a day. Unknown resources and series whose step is not positive are
// skipped with a warning.
void ReadLeitstandExceptions(TviewerData& data, const QList<QStringList>& records);

// Display values of the old resource layout: every resource is hidden first, then each line of
// a known resource gives name, display line, colour and group.
void ReadLeitstandDisplayData(TviewerData& data, const QList<QStringList>& records);

// The fixation files of the data time stamp in the folder, in ascending order of their number
// (the part after the time stamp; a file without number first). Names with another last part
// are not fixation files of the set.
QStringList LeitstandFixationFiles(const QString& folder, const QString& baseName,
                                   const QString& timestamp);
// The file's number: the third "."-separated part of the name, 0 when it has fewer parts.
int LeitstandFixationFileNo(const QString& fileName);
// Applies the records of fixation file number fileNo to the operations; a further record for
// an operation in the same file divides it (the parts in its SubAGlist, the operation kept).
// Unknown operations are skipped with a warning.
void ReadLeitstandFixations(TviewerData& data, const QList<QStringList>& records, int fileNo,
                            const TConfigValues& settings);

// The requirement links between orders (upper order, field 2; sub order, field 4; consuming
// operation, field 6). A line naming an order that does not exist is skipped with a warning.
void ReadLeitstandOrderRelations(TviewerData& data, const QList<QStringList>& records);
