#pragma once
// The working time of the resources, read by the standard-interface import after the resources
// and the factory calendar and before any order: shift plans from one of three formats, then
// dated capacity amendments (ZuAbSchlaege: active ones add working time, inactive ones take it
// away) from one of four. Keys are ERP keys; records of unknown resources or plans are skipped
// with a warning. A record that cannot be read ends the import after its failure line.
//
// Shift plans, the first format with data:
//   abas daily schedules  viqShiftsDaylySchedule, viqShiftsDaylySchedulePause and
//                         viqShiftResourceAssignment (ImportStdShiftsAbas)
//   own format            viqShiftsVorlix (ZPDATEN.VLX): 0 plan key  1 shift name  2 day of the
//                         plan, from 1  3 start  4 end  5, 6 / 7, 8 / ... pauses, "hhnnss"
//                         with viqShiftResourceAssignment (RZPGUELT.VLX): 0 resource key
//                         1 plan key  2... validity, efficiency, capacity count, cycle length
//   standard models       viqShiftsStandard (ZPDATEN): 0 model ("Normal", "Früh", "Spät",
//                         "Nacht") or plan key, also the shift name  1 from  2 till
//                         3 weekday mask, Monday first
//
// Capacity amendments, the first format with data:
//   start and end   viqCapacityAmendmentOldVorlix (ZPMGRDATEN.VLX2): 0 resource key  1 from
//                   2 till  3 "1" active
//   day by day      viqCapacityAmendment (ZPMGRDATEN.VLX3): 0 resource key  1 first day
//                   2 last day (empty: the first)  3 every n-th day  4 hours per day, 24 at most
//                   (negative: less)  5 "1" or empty every day, else working days only  6 comment
//   percent         viqCapacityAmendmentPercent (ZPMGRDATEN.VLX), only without standard models:
//                   0 resource key  1 day and time  2 seconds  3 optional percent of the day
//   classic         viqCapacityAmendmentClassic (ZPMGRDATEN): 0 resource key  1 day and time
//                   2 the day's capacity in seconds

class TviewerData;
class TviewerImportAbas;
struct TFormatSettings;

// Gives the resources of the data set their shift plans from the first format that has data;
// warns when there is none. Returns whether the standard shift models were read, which
// ImportStdCapacityAmendments needs to know. Raises EViewerError when an own-format plan's
// shifts span more days than its cycle has.
bool ImportStdShiftPlans(TviewerData& data, TviewerImportAbas& reader,
                         const TFormatSettings& convertSettings);

// Adds the capacity amendments of the first format that has data to the resources. A resource
// whose efficiency or capacity count is 0 gets no amendment of the formats that scale by them
// (day by day, percent, classic), with a warning.
void ImportStdCapacityAmendments(TviewerData& data, TviewerImportAbas& reader,
                                 const TFormatSettings& convertSettings, bool standardShiftsRead);
