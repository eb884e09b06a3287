#pragma once
// The handlers of the NAV master-data statements: shift plans, factory calendar, departments,
// work centres, machine centres, calendar entries, customers, setup groups, item categories,
// items, order statuses and machine statuses, and the built-in order statuses used when the
// order-status statement is not read. Keys follow the NAV key scheme; each entity takes the
// company's index.

#include "erp/nav/import/navRowHandler.h"
#include "erp/nav/navContext.h"

#include <memory>

class TviewerDataCalendarEntry;
class TviewerDataRessource;

std::unique_ptr<TNavRowHandler> NavShiftPlanRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavHolidayRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavDepartmentRows(TNavReadContext& context);
// Work centres; hasGroupColumn is set when the result has a column "Pmgr".
std::unique_ptr<TNavRowHandler> NavWorkCenterRows(TNavReadContext& context, bool& hasGroupColumn);
std::unique_ptr<TNavRowHandler> NavMachineCenterRows(TNavReadContext& context);
// The calendar entries of each resource, turned into exceptions and capacity records at the end:
// those of every resource, or of `only` when given.
std::unique_ptr<TNavRowHandler> ReadNavCalendarEntries(TNavReadContext& context,
                                                       TviewerDataRessource* only = nullptr);
std::unique_ptr<TNavRowHandler> NavCustomerRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavSetupCodeRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavItemCategoryRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavItemRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavOrderStatusRows(TNavReadContext& context);
std::unique_ptr<TNavRowHandler> NavMachineStateRows(TNavReadContext& context);

// The four statuses of NAV's production orders, keys "0" to "3".
void AddBuiltInNavOrderStatuses(TNavReadContext& context);

// Fills a calendar entry from the date (column 2) and the times of day of columns 3 and 4, a day
// later at the end when it runs over midnight and at midnight when it ends at 23:59:59; efficiency
// column 5, capacity column 6.
void ReadEntryFromNavQuery(const TNavRow& row, TviewerDataCalendarEntry& entry);

// A time of day (as a fraction of a day, may carry a day number) ending at second 59 of a
// minute moves on to the next full minute: NAV writes the end of a day as 23:59:59.
double NavEndOfInterval(double time);
