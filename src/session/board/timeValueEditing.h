#pragma once
// Editing a resource's dated values (capacity counts or volume offers) in the list window: the
// span a new record proposes, the stop date that follows a start moved past it, adding and
// removing records, and the texts of a row.

#include "foundation/dateTime.h"

#include <QStringList>

class TviewerDataTimeValue;
class TviewerDataTimeValueList;

struct TviewerTimeSpan {
    TDateTime start = 0;
    TDateTime stop = 0;
};

// A new record spans the present instant on an empty list, else the day after the last
// record's stop.
TviewerTimeSpan ProposedTimeValueSpan(const TviewerDataTimeValueList& list, TDateTime now);
// When the start changes: a start set after the stop pushes the stop to the start's next day.
TDateTime StopAfterStartChange(TDateTime start, TDateTime stop);

// "Hinzufügen": a new record of the list's kind over the proposed span, edited in the dated
// value window; only an edit that succeeds adds it (the list back in start order). The record
// added, or nullptr when the edit failed or was cancelled.
TviewerDataTimeValue* AddTimeValue(TviewerDataTimeValueList& list, TDateTime now);

// The texts of a row: start and stop as dates, then the count, or the volume and the
// efficiency, with `decimals` places and trailing zeros removed.
QStringList TimeValueRowTexts(const TviewerDataTimeValue& value, int decimals);
// Whether the list holds volume offers (else capacity counts).
bool IsVolumeList(const TviewerDataTimeValueList& list);
