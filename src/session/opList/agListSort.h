#pragma once
// Sorting an operation list by one of its columns. Date and number columns sort by the values
// behind their texts (read in a locale-free form), every other column by its text; the sort
// is stable, so operations with equal keys keep the order they had.

#include "foundation/dateTime.h"

#include <QList>

struct TConfigValues;
class TviewerDataAG;
class TviewerExportColGeneric;

enum class TviewerAGListSortKind { text, date, number };

// Which operation and order properties sort as a date or as a number; all others as text.
TviewerAGListSortKind ColumnSortKind(const TviewerExportColGeneric& column);

// The sort state of a list after a click on column k (k >= 1; column 0 never sorts): 0 is
// unsorted, k + 1 ascending by column k, -(k + 1) descending. The sort column clicked again
// turns the direction; another column sorts ascending.
int NextSortTag(int tag, int column);

// Sorts the operations by the column's value for them, in O(n log n) with one key per
// operation, the values written with the decimals of the settings. A date that is missing or
// unreadable counts as now, an unreadable number as 0.
void SortAGList(QList<TviewerDataAG*>& operations, const TviewerExportColGeneric& column,
                bool descending, TDateTime now, const TConfigValues& settings);
