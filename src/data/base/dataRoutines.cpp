/*
 * Stateless helpers that build and split export texts, decode unit codes and weekday masks, test
 * form combinations and run passes over the loaded plan. StripLastWord underlies both
 * form-combination functions, so a change to it alters the hood found as well as the permission
 * keys compared. ApplyFilterAndCount and RecalcSetupChain write their results into the plan's own
 * objects; the other functions only compute a value from their arguments.
 */
#include "data/base/dataRoutines.h"

#include "data/data.h"
#include "foundation/helpFunctions.h"

#include <algorithm>

// --- Record and list texts ----------------------------------------------------------------

QString OneOrZero(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString BuildSFVLine(const QString& recordKey, const QString& fieldName, const QString& value) {
    // Built in one allocation: the batch exports write several records per operation.
    const QStringView head = u"SFV|1|";
    QString line;
    // The 3 stands for the bars after key, field and value; head already contains its own two. For
    // "K", "f", "v" that is 6 + 3 + 3 = 12 characters, the length of "SFV|1|K|f|v|".
    line.reserve(head.size() + recordKey.size() + fieldName.size() + value.size() + 3);
    line.append(head).append(recordKey).append(u'|').append(fieldName).append(u'|');
    return line.append(value).append(u'|');
}

TKeyValueList SplitKeyValueList(const QString& text, const QString& separator) {
    TKeyValueList list;
    for (const QString& field : SplitToArray(text, separator)) {
        const qsizetype equals = field.indexOf(u'=');
        // Each pass appends to both lists, which keeps their indexes aligned. "a=b=c" gives the
        // name "a" and the value "b=c"; "=x" gives an empty name, just as a plain "x" does.
        list.names.append(equals < 0 ? QString() : field.left(equals));
        list.values.append(equals < 0 ? field : field.mid(equals + 1));
    }
    return list;
}

int TimeUnitsPerDay(int timeUnitCode) {
    switch (timeUnitCode) {
    case 2:
        return 1440;
    case 3:
        return 24;
    case 4:
        return 1;
    default:
        return 86400;
    }
}

int UnitsPerDayFromText(const QString& unitText) {
    return unitText == u"MIN" ? 1440 : 86400;
}

TWeekdays ParseWeekdaySet(const QString& text) {
    TWeekdays days;
    if (text.size() != 7)
        return days;
    // Days count from 1 but characters from 0, hence day - 1; bit 0 is never set. "1111100" sets
    // the bits 1 to 5.
    for (int day = 1; day <= 7; ++day)
        days.set(static_cast<std::size_t>(day), text[day - 1] == u'1');
    return days;
}

// --- Form combinations --------------------------------------------------------------------

QString StripLastWord(const QString& text) {
    const qsizetype lastBlank = text.lastIndexOf(u' ');
    // A missing blank yields -1 and fails the test too. "AB 20" has its blank at index 2 and
    // becomes "AB"; "A 20" has it at index 1 and stays whole.
    return lastBlank >= 2 ? text.left(lastBlank) : text;
}

QString ExtractHoodPart(const QString& formcombination) {
    const QStringList parts = SplitToArray(formcombination, QStringLiteral("/"));
    if (parts.size() < 2)
        return QString();
    // Order decides when both parts begin with "H": the first wins. "U 10 x/H 20 y" skips its
    // first part and returns "H 20". Parts from the third on are not looked at.
    for (const QString& part : {parts[0], parts[1]})
        if (part.startsWith(u'H'))
            return StripLastWord(part);
    return QString();
}

bool FormcombinationAllowedOnResource(const QString& formcombination,
                                      const TviewerDataRessource& resource) {
    const QStringList parts = SplitToArray(formcombination, QStringLiteral("/"));
    if (parts.size() < 2)
        return false;
    const QString& separator = EntitySettingsOf(resource.OwnerData()).navKeySeparator;
    // Builds the key once per part and then searches the list linearly. The entries are
    // dereferenced unchecked, so the list must hold no null pointers.
    const auto permitted = [&resource, &separator](const QString& part) {
        const QString key =
            NavResourceKey(TNavResourceKind::nrkWorkCenter, StripLastWord(part), separator);
        const QList<TviewerDataFormcombinationResource*>& permissions =
            resource.FormcombinationPermissionList;
        return std::any_of(permissions.begin(), permissions.end(),
                           [&key](const TviewerDataFormcombinationResource* permission) {
                               return permission->originalID == key;
                           });
    };
    // Parts after the second have no influence on the answer.
    return permitted(parts[0]) && permitted(parts[1]);
}

// --- Queries and filters -----------------------------------------------------------------

int QueryFieldIndex(const QStringList& fieldNames, const QString& fieldName) {
    const auto found = std::find_if(fieldNames.begin(), fieldNames.end(), [&](const QString& name) {
        return name.compare(fieldName, Qt::CaseInsensitive) == 0;
    });
    // With duplicate names the first position is returned.
    return found == fieldNames.end() ? -1 : static_cast<int>(found - fieldNames.begin());
}

TviewerFilterCounts ApplyFilterAndCount(TviewerData& data, const TConfigValues& settings) {
    TviewerFilterCounts counts;
    TviewerDataFilterService& filter = DataFilter();
    counts.filterActive = filter.active();
    // Zero counts also arise when an active filter matches nothing, so callers must read
    // filterActive to tell the two cases apart.
    if (!counts.filterActive)
        return counts;
    for (TviewerDataRessource* resource : *data.Ressourcen) {
        resource->filterMatched =
            filter.FilterResource(*resource, resource->filterNotAffected, settings);
        // The bool adds 1 for a match and 0 otherwise.
        counts.Ressourcen += resource->filterMatched;
    }
    // A process holds its marks as bits, which the filter's answer reaches through a flag.
    const auto filterOrder = [&filter, &settings](TviewerDataProzess& order) {
        bool notAffected = order.filterNotAffected;
        order.filterMatched = filter.FilterOrder(order, notAffected, settings);
        order.filterNotAffected = notAffected;
        return order.filterMatched;
    };
    for (TviewerDataAuftrag* order : *data.Auftraege) {
        counts.Auftraege += filterOrder(*order);
        // Operations are judged on their own, even under an order that did not match, so AGs can
        // be above zero while Auftraege is 0.
        for (TviewerDataAG* ag : order->AGs()) {
            ag->filterMatched = filter.FilterAG(*ag, settings);
            counts.AGs += ag->filterMatched;
        }
    }
    for (TviewerDataKundenAuftrag* line : *data.Kundenauftraege) {
        counts.Kundenauftraege += filterOrder(*line);
    }
    return counts;
}

// --- Setup chains -------------------------------------------------------------------------

TviewerDataAG* RecalcSetupChain(const QList<TviewerDataAG*>& aAGList, TviewerDataAG* aPrevAG,
                                const TConfigValues& settings) {
    // aPrevAG is a local copy that moves along the list: for A, B after P, A is set up after P and
    // B after A. The list must therefore be in processing order.
    for (TviewerDataAG* operation : aAGList) {
        operation->CalcSetupTimeByMatrix(aPrevAG, settings);
        aPrevAG = operation;
    }
    // An empty list gives nullptr, not aPrevAG, so a caller that continues a chain over several
    // lists must keep its predecessor itself.
    return aAGList.isEmpty() ? nullptr : aAGList.last();
}
