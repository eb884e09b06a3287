/*
 * Decides what an allocation-list print contains and what its dialog offers. Ranges are built by
 * HoursRange and DateRange as half-open windows of days held in doubles, and PrintRangeCaption and
 * SelectOperationsForPrint both rely on that form. For a dialog row, ResourcesOfPrintRow gathers
 * the resources whose operations SelectOperationsForPrint then merges, sorts and cuts to the
 * range. ClassifyResourcesForPrint and PrintRowTicked supply the rows and their initial ticks. The
 * functions keep no state and change none of the resources or operations themselves.
 */
#include "exchange/print/printSelection.h"

#include "data/base/dataSort.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "foundation/user.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

TviewerPrintRange HoursRange(int hours, int minLines, TDateTime now) {
    // The infinite lower bound keeps operations that started before now in the list. The divisor
    // 24.0 forces a floating-point division: 36 hours give 1.5 days, where an integer division
    // would give 1.
    return {.rangeType = TviewerRangeType::vrtHours,
            .minLines = minLines,
            .from = -std::numeric_limits<double>::infinity(),
            .to = now + hours / 24.0};
}

TviewerPrintRange DateRange(TDateTime firstDay, TDateTime lastDay) {
    // The upper bound is exclusive, so the last day counts in full: from 45000.6 to 45002.3 the
    // window is [45000, 45003), three whole days.
    return {.rangeType = TviewerRangeType::vrtDate,
            .minLines = 0,
            .from = std::floor(firstDay),
            .to = std::floor(lastDay) + 1};
}

QString PrintRangeCaption(const TviewerPrintRange& range) {
    const QString day = QStringLiteral("dd.mm.yyyy");
    switch (range.rangeType) {
    case TviewerRangeType::vrtDate:
        // range.to is the midnight after the last day, so one day is taken off to name the last
        // day itself: 45003 is shown as day 45002.
        return Translate(QStringLiteral("vom %1 bis %2"))
            .arg(FormatDateTime(day, range.from), FormatDateTime(day, range.to - 1));
    case TviewerRangeType::vrtHours:
        return Translate(QStringLiteral("bis %1"))
            .arg(FormatDateTime(day + QStringLiteral(" hh:nn"), range.to));
    default:
        return QString();
    }
}

namespace {

// Whether the operation at this place of the start-sorted list is printed: the first minLines
// always (not for dates), then by count for lines and by the time window otherwise. The window
// filters: operations before `from` are passed over, not an end of the list.
bool TakenForPrint(const TviewerPrintRange& range, int position, TDateTime start) {
    if (range.rangeType != TviewerRangeType::vrtDate && position < range.minLines)
        return true;
    if (range.rangeType == TviewerRangeType::vrtLines)
        return position < range.lines;
    // An operation starting exactly at range.to is left out; for dates it belongs to the next day.
    return start >= range.from && start < range.to;
}

} // namespace

QList<TviewerDataAG*> SelectOperationsForPrint(const QList<TviewerDataRessource*>& resources,
                                               const TviewerPrintRange& range) {
    QList<TviewerDataAG*> operations;
    QSet<const TviewerDataAG*> seen;
    for (const TviewerDataRessource* resource : resources)
        for (TviewerDataAG* operation : resource->AGs())
            if (!seen.contains(operation)) {
                // An operation that uses several of the resources turns up in each of their lists;
                // the set keeps its first occurrence only. Without it the operation would be
                // printed twice and would use up two positions of the range.
                seen.insert(operation);
                operations.append(operation);
            }
    std::sort(operations.begin(), operations.end(),
              [](const TviewerDataAG* a, const TviewerDataAG* b) {
                  // std::sort does not keep the order of equal elements, so the ID is what makes
                  // the order repeatable for equal starts.
                  if (a->StartIst != b->StartIst)
                      return a->StartIst < b->StartIst;
                  return a->ID < b->ID;
              });
    QList<TviewerDataAG*> taken;
    // Positions count all sorted operations, not just those taken, so sorting must come first. For
    // hours with minLines 2, starts 1, 5 and 9 and an end of 4, the first two are taken: 1 lies in
    // the window and 5 is at position 1.
    for (int position = 0; position < operations.size(); ++position)
        if (TakenForPrint(range, position, operations[position]->StartIst))
            taken.append(operations[position]);
    return taken;
}

QList<TviewerDataRessource*> ResourcesOfPrintRow(TviewerDataRessource& resource, bool groupRow) {
    QList<TviewerDataRessource*> resources{&resource};
    if (!groupRow)
        return resources;
    QList<TviewerDataRessource*> leaves;
    resource.AddBasicResToList(leaves);
    for (int a = 0; a < resource.AltResList.Count(); ++a)
        leaves.append(resource.AltResList[a]->Resource);
    // Alternatives may have no resource, and the row's resource can be among its own leaves or
    // alternatives, hence both checks. The row's resource stays first.
    for (TviewerDataRessource* member : std::as_const(leaves))
        if (member && !resources.contains(member))
            resources.append(member);
    return resources;
}

namespace {

bool HasAlternatives(const TviewerDataRessource& resource) {
    const auto& alternatives = resource.AltResList;
    // A sole alternative that points back to the resource itself offers no other choice and does
    // not count.
    return alternatives.Count() > 1 ||
           (alternatives.Count() == 1 && alternatives[0]->Resource != &resource);
}

bool PassesPrintFilter(const TviewerDataRessource& resource,
                       const TviewerPrintResourceFilter& filter) {
    if (filter.nonHiddenOnly && resource.DisplayLine < 1)
        return false;
    return !filter.limitedOnly || resource.capaType == TRessourceCapacityType::rctLimitedCapacity;
}

void SortForPrint(QList<TviewerDataRessource*>& resources, TviewerPrintSortList sort) {
    switch (sort) {
    case TviewerPrintSortList::vplResName:
        SortByCompare(resources, CompareResByName);
        return;
    case TviewerPrintSortList::vplDisplayLine:
        SortByCompare(resources, CompareResByDisplayLine);
        return;
    case TviewerPrintSortList::vplResNo:
        break;
    }
    // Sorting by number also serves as the fallback for a value that no case handles.
    SortByCompare(resources, CompareResByNummer);
}

} // namespace

TviewerPrintResourceChoice ClassifyResourcesForPrint(const QList<TviewerDataRessource*>& all,
                                                     const TviewerPrintResourceFilter& filter) {
    // The copy is sorted once before the split, so both result lists inherit the order and the
    // caller's list keeps its own.
    QList<TviewerDataRessource*> sorted = all;
    SortForPrint(sorted, filter.sort);
    TviewerPrintResourceChoice choice;
    for (TviewerDataRessource* resource : std::as_const(sorted)) {
        if (resource->userRights == TviewerUserRights::vurNone)
            continue;
        const bool group = resource->HasLowerOrAltRes();
        // The filter can drop only single resources here. A hidden group still reaches the groups
        // list, and the filter is applied to it again below, where it would join the resources.
        if (!group && !PassesPrintFilter(*resource, filter))
            continue;
        (group ? choice.groups : choice.resources).append(resource);
        if (group && HasAlternatives(*resource) && PassesPrintFilter(*resource, filter))
            choice.resources.append(resource);
    }
    return choice;
}

bool PrintRowTicked(const TviewerDataRessource& resource, bool selectionWasSet,
                    bool printAllHidden) {
    // Once a selection exists, it alone counts: a hidden resource with a mark starts ticked, even
    // with printAllHidden off.
    if (selectionWasSet)
        return resource.selectedForPrinting;
    return printAllHidden || resource.DisplayLine >= 1;
}

TDateTime MondayOfWeek(TDateTime day) {
    // DayOfTheWeek counts from Monday as 1, so a Thursday at 15:00 loses its time and 3 days, and
    // a Sunday goes back 6 days, not forward one.
    return std::floor(day) - (DayOfTheWeek(day) - 1);
}

QString MBLFileName(const QString& entryText, const QString& dataTimestamp) {
    QString name = entryText;
    // Only the entry's text is cleaned, before the dots and the time stamp are added: "A/B: 1"
    // becomes "AB 1". The time stamp goes in as given.
    name.remove(QRegularExpression(QStringLiteral(R"([/\\:"?*\[\]|])")));
    return name + u'.' + dataTimestamp + QStringLiteral(".mbl");
}
