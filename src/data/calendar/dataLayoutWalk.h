#pragma once
// The calendar layout of a piece of work: the one walk behind an operation's layout, the
// work-length queries of resources and every net working-time query, so that all of them
// follow the same rules (the efficiency in force, the setup ratio, the trimmed ends, the
// continuous-cycle calendar). Internal to the data layer.

#include "data/operation/dataOperation.h"
#include "foundation/dateTime.h"

#include <optional>
#include <span>

class TviewerData;
class TviewerDataRessource;

// The work a layout lays, and what it needs to know of the operation it belongs to.
struct TLayoutWork {
    TviewerData* data = nullptr;  // whose factory calendar and standard plan hold without resource
    TDateTime start = 0;          // where a forward layout begins
    double setup = 0;             // days of setup, laid before the processing
    double processing = 0;        // days of processing
    bool continuousCycle = false; // read the continuous-cycle calendar where the plant has one
    bool subcontracted = false;   // no position counts as setup
    bool ownExceptions = true;    // read the resource's own exceptions
};

// Where the work lies.
struct TLayoutResult {
    // In time order, ends trimmed; valid until the next layout on the same thread.
    std::span<const TviewerDataAGPosition> positions;
    TDateTime start = 0; // of the first position; without positions where the layout began
    TDateTime end = 0;   // of the last position; without positions the start
    std::optional<TDateTime> setupEnd;       // where the setup gave way to the processing
    std::optional<double> usedLeistungsgrad; // the efficiency the last working run counted at
};

// Lays the work over the calendar of args.Ressource (nullptr: the standard plan and the factory
// calendar of work.data), forward from work.start when args.setStop is 0, else backward so that
// it ends at args.setStop, by the rules of args.options. Each run of working or free pieces
// becomes one position, counted at the efficiency of its first piece. The net-mode fields of
// args are not read. The positions lie in a buffer of the thread that every layout reuses, so
// that a layout allocates nothing once the buffer has grown. O(calendar pieces crossed).
TLayoutResult LayOutWork(const TLayoutWork& work, const TviewerLayoutArgs& args);

// Where work of `setup` and then `processing` days ends when it is laid forward from `at` over
// the resource's calendar (nullptr: the standard plan), or, backward, where it starts when it
// ends at `at`: laid as an operation holding only that work would be, by the rules of options.
// O(pieces crossed).
TDateTime LaidWorkBound(TviewerDataRessource* resource, TDateTime at, double setup,
                        double processing, TviewerWorkLayout layout,
                        const TviewerLayoutOptions& options);

// The working time from `from` to `till` on the resource's calendar (nullptr: the standard plan
// and the factory calendar of `data`), summed as the mode says; 0 when till is not after from.
// Changes nothing but the resource's calendar buffers. O(pieces crossed).
double WorkingTimeOnCalendar(TviewerData* data, TviewerDataRessource* resource, TDateTime from,
                             TDateTime till, TviewerWorkingTimeMode mode);

// WorkingTimeOnCalendar in the default mode over the resource's plans and the factory calendar
// alone: the resource's own exceptions left out.
double PlanWorkingTimeOnCalendar(TviewerDataRessource& resource, TDateTime from, TDateTime till);
