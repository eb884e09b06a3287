#pragma once
// Shift records of the standard interface: the assignment of a shift plan to a resource with
// its capacity change, and the abas shift model of day schedules, their pauses and weekly
// plans, from which the plans of the resources are made.
//
// Assignment (viqShiftResourceAssignment): 0 resource key  1 plan key  2 valid from
//   3 valid till (the last day)  4 efficiency %  5 optional capacity count
//   6 optional cycle length in days
// Day schedule (viqShiftsDaylySchedule): 0 key  1 name  2 from  3 till (times of day)
// Pause (viqShiftsDaylySchedulePause): 0 day-schedule key  1 from  2 till
// Weekly plan (viqShiftplanAbas): 0 key  1..7 day schedule of day 0..6 of the cycle

#include "data/calendar/dataAbasShiftPlans.h"
#include "exchange/import/records/recordFields.h"

#include <memory>

class TviewerDataPeriode;
class TviewerDataRessource;

using TviewerDataAbasTagesplanList = TviewerDataGenericListOf<TviewerDataAbasTagesplan>;

// A capacity count in the record that differs from the resource's own becomes a capacity record
// from the first day to the end of the last day.
void ReadCapaChangeFromStdArray(TviewerDataRessource& resource, const TviewerRecordFields& record);

// Reads key, validity, cycle length and the weekday offset of the period; returns the efficiency of
// the assignment. A cycle length that is no multiple of 7 is kept with a warning.
double ReadFromStdArray(TviewerDataPeriode& period, const TviewerRecordFields& record);

void ReadDaySchedule(TviewerDataAbasTagesplan& schedule, const TviewerRecordFields& record);
std::unique_ptr<TViewerDataAbasTageplanpause> ReadPause(const TviewerRecordFields& record);

// Adds the week of the record to the plan: each day naming a known day schedule gets a working
// interval of the schedule at 100 % and the schedule's pauses; "(0,0,0)" and unknown keys give
// a free day.
void AddWeekFromStdArray(TviewerDataAbasSchichtplan& plan, const TviewerRecordFields& record,
                         TviewerDataAbasTagesplanList& schedules);
