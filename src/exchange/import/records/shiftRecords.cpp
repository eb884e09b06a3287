/*
 * Turns shift records into capacity changes, periods, day schedules, pauses and the working weeks
 * of a plan. The day schedules and their pauses must be in place before a weekly record is read,
 * because AddWeekFromStdArray finds each schedule by its key and hands its times to the plan's
 * intervals there and then.
 */
#include "exchange/import/records/shiftRecords.h"

#include "data/base/dataGeneric.h"
#include "data/resource/dataResource.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

namespace {

constexpr int DaysPerWeek = 7;

} // namespace

void ReadCapaChangeFromStdArray(TviewerDataRessource& resource, const TviewerRecordFields& record) {
    if (!record.HasValue(5))
        return;
    const int count = record.Integer(5);
    // The count is compared with the resource's own, so the resource record has to be read before
    // its assignments.
    if (count == resource.Anzahl)
        return;
    std::unique_ptr<TviewerDataTimeValue> capa = resource.AnzahlListe.CreateElem();
    capa->start = record.Timestamp(2);
    // Records hold for start <= t < stop: the last day ends at the next midnight.
    capa->stop = DateOf(record.Timestamp(3)) + 1;
    capa->SetFigures({static_cast<double>(count), 0});
    resource.AnzahlListe.Add(std::move(capa));
}

double ReadFromStdArray(TviewerDataPeriode& period, const TviewerRecordFields& record) {
    period.originalID = record.Text(1);
    period.validFrom = record.Timestamp(2);
    // The till column names the last day; a till one day before the from still gives a day.
    period.validTill = record.Timestamp(3) + 1;
    // With from on 10 May and till on 9 May, till + 1 equals from, so another day is added and the
    // period covers 10 May.
    if (SameDateTimeMillisecond(period.validTill, period.validFrom))
        period.validTill += 1;
    const double efficiency = record.Decimal(4);
    period.LengthDays = record.HasValue(6) ? record.Integer(6) : DaysPerWeek;
    // 14 passes without a warning; 10 leaves a remainder of 3 and gives one.
    if (period.LengthDays % DaysPerWeek != 0)
        LogImportWarning(TranslateLater("Die Länge der Periode des Schichtplans \"%s\" ist nicht "
                                        "durch 7 teilbar."),
                         {period.originalID});
    period.offsetDays = DayOfTheWeek(period.validFrom) - 1;
    return efficiency;
}

void ReadDaySchedule(TviewerDataAbasTagesplan& schedule, const TviewerRecordFields& record) {
    schedule.originalID = record.Text(0);
    schedule.name = record.Text(1);
    schedule.from = record.TimeOfDay(2);
    schedule.till = record.TimeOfDay(3);
}

// Column 0, the key of the day schedule, is not read here: finding the schedule that takes the
// pause is left to the caller.
std::unique_ptr<TViewerDataAbasTageplanpause> ReadPause(const TviewerRecordFields& record) {
    auto pause = std::make_unique<TViewerDataAbasTageplanpause>();
    pause->from = record.TimeOfDay(1);
    pause->till = record.TimeOfDay(2);
    return pause;
}

void AddWeekFromStdArray(TviewerDataAbasSchichtplan& plan, const TviewerRecordFields& record,
                         TviewerDataAbasTagesplanList& schedules) {
    for (int day = 0; day < DaysPerWeek; ++day) {
        // Column 0 holds the plan's key, so day 0 stands in column 1.
        const QString& key = record.Text(day + 1);
        if (TviewerRecordFields::IsEmptyKey(key))
            continue;
        const TviewerDataAbasTagesplan* schedule = schedules.GetItemByOrigID(key);
        // Pauses are cut out of the day's shift, so a shift that could not be made has none.
        if (!schedule || !plan.Intervals.CreateWorkingInterval(schedule->name, day, schedule->from,
                                                               schedule->till, 100, false))
            continue;
        // The last argument is the start of the shift counted from the start of the week: 6:00 on
        // day 2 gives 2.25.
        for (const TViewerDataAbasTageplanpause* pause : schedule->PauseList)
            plan.Intervals.CreatePauseInterval(day, pause->from, pause->till, day + schedule->from);
    }
}
