#pragma once
// Machine allocation list files (".mbl"): the allocation lists of some or all resources saved
// as text and loaded again into the same or a newer plan. A file holds a head of resource keys,
// the line "**##**", then one line per operation of each list in list order:
// "key$subID$parts#resource#start[#further resource...]", the start a date-time serial number
// with "," as decimal separator. 8-bit code page, lines ended by CR LF.

#include "foundation/dateTime.h"
#include "foundation/settings/configTypes.h"

#include <QList>
#include <QString>

struct TConfigValues;
class TviewerData;
class TviewerDataRessource;

// Saves the allocation lists of the resources of ResList (all of the data set's when null).
// Without AutoName into one file (".mbl" appended to a name without extension); with AutoName
// one file per resource in the folder of fileName, named after the resource's key and the plan's
// time stamp. Every file is replaced only once written completely; raises EFileError.
void SaveMBLtoFile(const TviewerData& data, const QString& fileName, bool AutoName,
                   const QList<TviewerDataRessource*>* ResList = nullptr);

// How a loaded line that no longer fits the plan (the operation now lies on another resource,
// or starts elsewhere) is applied: never (aomKeep), always (aomOverwrite), or when the stored
// start lies no later than now + overwriteDays (aomOverwriteZone).
struct TviewerMBLLoadRules {
    TviewerAllocOverwriteMode mode = TviewerAllocOverwriteMode::aomKeep;
    TDateTime overwriteDays = 2;
    TDateTime now = 0;
};

// Loads the file: the lists of the head's resources are emptied and refilled in file order
// (their lanes are the views' to recalculate);
// operations are divided or united as the file has them. Unknown resources and operations and
// lines that do not fit are logged as warnings and passed over. Raises EFileError when the file
// cannot be read and EConvertError for a start, sub ID or part count that is no number, or a
// part count above 999 (the lines before stay applied). Operations are laid, divided and united
// by the rules of settings.
void LoadMBLfromFile(TviewerData& data, const QString& fileName, const TviewerMBLLoadRules& rules,
                     const TConfigValues& settings);

// Loads as LoadMBLfromFile and reports a failure as the planner sees it: a failure line in the
// log and an error box "Beim Import der Maschinenbelegliste aus der Datei %s ist ein Fehler
// aufgetreten." with the reason. Whether the load succeeded.
bool OpenMBLFile(TviewerData& data, const QString& fileName, const TviewerMBLLoadRules& rules,
                 const TConfigValues& settings);
