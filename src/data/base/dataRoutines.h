#pragma once
// Small routines of the data model that the importers, the exports, the views and the main
// window share: record lines of the abas batch files, key=value lists, time units, weekday
// masks, form combinations, query fields, filter counts and setup chains.

#include "data/base/dataTypes.h"
#include "foundation/settings/configTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TConfigValues;
class TviewerData;
class TviewerDataAG;
class TviewerDataRessource;

// --- Record and list texts ----------------------------------------------------------------

// "1" or "0": a flag in every export file.
QString OneOrZero(bool value);

// The set-field record of the abas batch files: "SFV|1|<key>|<field>|<value>|".
QString BuildSFVLine(const QString& recordKey, const QString& fieldName, const QString& value);

// Parallel arrays, one entry per field.
struct TKeyValueList {
    QStringList names;
    QStringList values;
};

// Splits the text at the separator into trimmed fields (SplitToArray) and each field at its
// first "=" into name and value; a field without "=" has an empty name and is all value.
TKeyValueList SplitKeyValueList(const QString& text, const QString& separator);

// Units per day of a NAV time-unit code: 2 minutes (1440), 3 hours (24), 4 days (1); any other
// code counts seconds (86400).
int TimeUnitsPerDay(int timeUnitCode);
// 1440 for exactly "MIN", else 86400 (seconds).
int UnitsPerDayFromText(const QString& unitText);
// A weekday mask of exactly seven characters, Monday first: day i (1 = Monday) is in the set
// when character i is "1". Any other length gives the empty set.
TWeekdays ParseWeekdaySet(const QString& text);

// --- Form combinations --------------------------------------------------------------------
// A form combination names its forms separated by "/"; each part ends in a word (a size or
// variant) that the permission keys leave out.

// The text before its last blank, when that blank is its third character or later; otherwise
// the text unchanged.
QString StripLastWord(const QString& text);
// The hood of a combination of at least two parts: the first of the first two parts that
// begins with "H", without its last word; empty otherwise.
QString ExtractHoodPart(const QString& formcombination);
// Whether the resource may take the combination: it has at least two parts, and the keys "0",
// the key separator of the resource's data set and the first part without its last word, and
// the same for the second part, are both the originalID of an entry of the resource's
// FormcombinationPermissionList (exact comparison). Two equal parts need one permission.
bool FormcombinationAllowedOnResource(const QString& formcombination,
                                      const TviewerDataRessource& resource);

// --- Queries and filters -----------------------------------------------------------------

// The position of a field among the field names of an open query, -1 when there is none.
// Field names compare without regard to case, as the database servers treat them.
int QueryFieldIndex(const QStringList& fieldNames, const QString& fieldName);

struct TviewerFilterCounts {
    bool filterActive = false;
    int AGs = 0;
    int Auftraege = 0;
    int Kundenauftraege = 0;
    int Ressourcen = 0;
};

// With the view filter (DataFilter) active: filters every resource, production order and
// customer-order line (setting filterMatched and filterNotAffected) and every operation of
// every production order (setting filterMatched), and counts what passes. With the filter
// inactive nothing is touched and every count is 0. The text rules' or-mode follows settings.
TviewerFilterCounts ApplyFilterAndCount(TviewerData& data, const TConfigValues& settings);

// --- Setup chains -------------------------------------------------------------------------

// Each operation of the list, in order, gets its setup time from the setup matrices after the
// one before it (aPrevAG for the first; nullptr: after nothing known). Returns the last
// operation of the list, nullptr for an empty list. O(operations * setup values).
TviewerDataAG* RecalcSetupChain(const QList<TviewerDataAG*>& aAGList, TviewerDataAG* aPrevAG,
                                const TConfigValues& settings);
