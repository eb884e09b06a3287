#pragma once
// Which operations and resources the allocation-list prints take: the operations of a row of
// the print-all dialog by its range, the resources and groups the dialog offers, the week it
// proposes, and the file name proposed for saving a list.

#include "foundation/dateTime.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/configTypes.h"

#include <QList>
#include <QString>

class TviewerDataAG;
class TviewerDataRessource;

// The range of a print-all run. Lines: the first `lines` operations by start; hours and dates:
// those starting in [from, to) (for hours `from` lies before every operation). The first
// minLines operations are taken in any case, except for dates.
struct TviewerPrintRange {
    TviewerRangeType rangeType = TviewerRangeType::vrtLines;
    int lines = 10;
    int minLines = 3;
    TDateTime from = 0;
    TDateTime to = 0;
};

// The range "Anzahl Stunden" from now: everything starting before now + hours.
TviewerPrintRange HoursRange(int hours, int minLines, TDateTime now);
// The range "Datum angeben": from the first day's midnight to the midnight after the last day.
TviewerPrintRange DateRange(TDateTime firstDay, TDateTime lastDay);

// The range as a list's heading names it: "vom <first day> bis <last day>" for dates, "bis
// <end>" for hours; empty for lines, which name no time.
QString PrintRangeCaption(const TviewerPrintRange& range);

// The operations of the resources (each once, however many of the resources it uses) sorted
// by start, ties by internal ID, taken by the range. O(n log n) in the resources' operations.
QList<TviewerDataAG*> SelectOperationsForPrint(const QList<TviewerDataRessource*>& resources,
                                               const TviewerPrintRange& range);

// The resources of a row of the print-all dialog: the row's resource, and for a group row also
// its leaf resources and its alternative resources, each once.
QList<TviewerDataRessource*> ResourcesOfPrintRow(TviewerDataRessource& resource, bool groupRow);

// What the print-all dialog offers: single resources and groups (resources with members or
// alternatives), each list in the chosen order.
struct TviewerPrintResourceChoice {
    QList<TviewerDataRessource*> resources;
    QList<TviewerDataRessource*> groups;
};

struct TviewerPrintResourceFilter {
    TviewerPrintSortList sort = TviewerPrintSortList::vplResNo;
    bool nonHiddenOnly = true; // resources with a display line below 1 are left out
    bool limitedOnly = true;   // resources of unlimited capacity are left out
};

// Resources without user rights are never offered; hidden or unlimited ones (by the filter)
// only when they have members or alternatives. Groups with alternatives that pass the filter
// are offered among the resources too.
TviewerPrintResourceChoice ClassifyResourcesForPrint(const QList<TviewerDataRessource*>& all,
                                                     const TviewerPrintResourceFilter& filter);

// Whether a resource's row starts ticked: its own mark once the selection was set, else when
// hidden resources are printed too or it is shown.
bool PrintRowTicked(const TviewerDataRessource& resource, bool selectionWasSet,
                    bool printAllHidden);

// Midnight of the Monday of the week of the day.
TDateTime MondayOfWeek(TDateTime day);

// The proposed name of an allocation-list file: the entry's text, ".", the plan's time stamp
// and ".mbl", without the characters / \ : " ? * [ ] | that file names may not hold.
QString MBLFileName(const QString& entryText, const QString& dataTimestamp);
