/*
 * Proposes, adds and describes dated records of a resource. Adding takes the span from the list's
 * last record and sorts by start afterwards, so the next proposal again follows the record with
 * the latest start. Volume lists and rows are told from capacity counts by their dynamic type.
 */
#include "session/board/timeValueEditing.h"

#include "data/resource/dataTimeValues.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/formatSettings.h"

TviewerTimeSpan ProposedTimeValueSpan(const TviewerDataTimeValueList& list, TDateTime now) {
    if (list.IsEmpty())
        return {now, now};
    const TDateTime lastStop = list[list.Count() - 1]->stop;
    // TDateTime counts days, so + 1 makes the span one day long.
    return {lastStop, lastStop + 1};
}

TDateTime StopAfterStartChange(TDateTime start, TDateTime stop) {
    // DateOf drops the time: start 10.5 with stop 9 gives 11, the next midnight. An equal stop
    // stays.
    return start > stop ? DateOf(start) + 1 : stop;
}

TviewerDataTimeValue* AddTimeValue(TviewerDataTimeValueList& list, TDateTime now) {
    std::unique_ptr<TviewerDataTimeValue> record = list.CreateElem();
    const TviewerTimeSpan span = ProposedTimeValueSpan(list, now);
    record->start = span.start;
    record->stop = span.stop;
    // The record is still owned here, so a failed edit discards it and leaves the list untouched.
    if (!record->Edit())
        return nullptr;
    TviewerDataTimeValue* added = list.Add(std::move(record));
    list.SortByStart();
    return added;
}

QStringList TimeValueRowTexts(const TviewerDataTimeValue& value, int decimals) {
    const auto date = [](TDateTime time) {
        return FormatDateTime(QStringLiteral("dd.mm.yyyy"), time, DisplayFormatSettings());
    };
    QStringList texts{date(value.start), date(value.stop)};
    const TviewerTimeValueFigures figures = value.Figures();
    texts << TrimmedText(figures.value, decimals, DisplayFormatSettings());
    // Volume rows get a fourth text, the ratio; other rows have three.
    if (dynamic_cast<const TviewerDataVolume*>(&value))
        texts << TrimmedText(figures.ratio, decimals, DisplayFormatSettings());
    return texts;
}

bool IsVolumeList(const TviewerDataTimeValueList& list) {
    return dynamic_cast<const TviewerDataVolumeList*>(&list) != nullptr;
}
