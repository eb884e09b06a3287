#pragma once
// Working-day arithmetic and date formulas. Transport and lay times count on the working-day
// calendar (Monday 00:00 to Saturday 00:00 every week, the data set's TLPeriode); the NAV
// interface delivers due-date calculations as short date formulas such as "1W", "LM+2T" or
// "-TW1", which are evaluated on that calendar too.

#include "foundation/dateTime.h"
#include "foundation/settings/configTypes.h"

#include <QString>
#include <optional>

class TviewerDataPeriode;

// --- Working-day calendar -----------------------------------------------------------------

// The working-day plan: the TLPeriode of the process's data set (viewerData) or, while there is
// none, a built-in plan of the same shape, so that the arithmetic never depends on a loaded plan.
TviewerDataPeriode& WorkingDayCalendar();

// The instant reached after `period` days of working time from `start`; a negative period
// counts backward (SubtractTLTime). A period that ends where working time ends gives that end
// (a week's work from Monday 00:00 ends on Saturday 00:00). Beyond the plan's validity the rest
// counts as plain time. O(states walked): two states per week spanned.
TDateTime AddTLTime(TDateTime start, double period);
// The start of `period` days of working time that end at `end`; a negative period counts
// forward. AddTLTime's inverse: the start lies as late as possible.
TDateTime SubtractTLTime(TDateTime end, double period);
// The working time between two instants, negative when stop lies before start.
double TLTimeBetween(TDateTime start, TDateTime stop);

// --- Time modes ---------------------------------------------------------------------------

class TviewerDataRessource;
struct TviewerLayoutOptions;

// Work on a resource's calendar is laid by the rules of `options`, as the caller's settings give
// them (TviewerLayoutOptions::FromSettings).

// The instant reached after `period` days from `start` in a time mode: plain calendar time,
// working days (AddTLTime) or the working time of the resource's calendar at 100 %
// (CalcEndWithStartTimeAndPeriod; plain time without resource). A negative period counts
// backward.
TDateTime AddTimeByMode(TviewerDataRessource* resource, TviewerCalcTimeMode mode, TDateTime start,
                        double period, const TviewerLayoutOptions& options);
// The start of `period` days that end at `end` in the time mode (on the resource's calendar as
// late as possible, CalcStartWithEndTimeAndPeriod).
TDateTime SubtractTimeByMode(TviewerDataRessource* resource, TviewerCalcTimeMode mode,
                             TDateTime end, double period, const TviewerLayoutOptions& options);

// The end of setup and processing started at `start`: on the resource's calendar at 100 %
// (CalcEndWithStartTimeAndPeriod), in plain time without resource.
TDateTime EndOfWork(TviewerDataRessource* resource, TDateTime start, double processing,
                    double setup, const TviewerLayoutOptions& options);
// The start of setup and processing that end at `end`, as EndOfWork counts them (on the
// calendar as late as possible).
TDateTime StartOfWork(TviewerDataRessource* resource, TDateTime end, double processing,
                      double setup, const TviewerLayoutOptions& options);

// Which side of `end` work must keep when it is laid forward again from a start found backward.
enum class TviewerForwardEnd {
    notBefore, // the work ends no earlier than end: the start may only move later
    notAfter,  // the work ends no later than end: the latest such start is wanted
};
// A start from which setup and processing, laid forward over the resource's calendar at the
// efficiency in force as the work itself will be (plain time without resource), keep the side
// of end that `keep` names (to the millisecond). Laid backward and forward, a run of working
// pieces counts at the efficiency of its first piece, which backward is its last, and a piece
// without an efficiency of its own (extra working time around a shift) takes the one in force
// from its neighbour in the walk's direction; so where a run crosses into a piece of another
// efficiency the directions disagree, and a start that keeps the side may leave room before end.
// notBefore: the first start that keeps the side, found moving later from the start found
// backward, or from a startBound other than 0 where that is later (the successor's earliest
// start under overlap, as the forward runs have always taken it). notAfter: the latest start
// that keeps it, to within a second, no later than a startBound other than 0, where the search
// begins. A step moves the start by what the forward layout misses or leaves; a start in a gap
// of the calendar lays the work from the working instant after the gap, so where a move stays
// in the gap it steps over the gap to the working time on the side it moves to; between the
// latest start found that keeps the side and the earliest later one that misses it, the span is
// halved. Where a run's efficiency rises midway, a start in the faster piece may keep the side
// while the starts just before it miss: the search finds the latest start of the stretch it
// reaches. nullopt when no start that keeps the side was found within StartSearchSteps steps
// (after them the latest found is returned); the caller falls back to a start that keeps the
// side on its own terms. O(steps × calendar pieces crossed); most starts hold at once.
std::optional<TDateTime> StartCheckedForward(TviewerDataRessource* resource, TDateTime end,
                                             double processing, double setup,
                                             TviewerForwardEnd keep,
                                             const TviewerLayoutOptions& options,
                                             TDateTime startBound = 0);

// The end of `length` days of work started at `start` on the resource's calendar (nullptr:
// the standard plan) at the efficiency in force, laid as an operation of that work alone;
// `start` when the length is not positive. The resource's operations are not touched.
TDateTime CalcEndOfWorkOnResource(TviewerDataRessource* resource, TDateTime start, double length,
                                  const TviewerLayoutOptions& options);

// --- Date formulas ------------------------------------------------------------------------

// Evaluates a NAV date formula from the date of `base`: terms joined by "+" and "-" (case does
// not matter), each one of
//   a period "<n><unit>" (T days, W 7, M 30, Q 91, J 365 days; any other unit days), summed;
//   an end "L<unit>": next midnight (T), end of the week (W, also "L" alone), month (M),
//   quarter (Q) or year (J), each at 23:59:59.999;
//   a day "T<k>" (day k of this or the next month; with "-", of this or the previous month) or
//   "TW<k>" (the next weekday k, 1 = Monday, strictly after; with "-" strictly before).
// The period sum is then laid on the working-day calendar from the date reached (backward when
// negative). With a base of 0 or less, ends and days do nothing and the result is the period
// sum in days. Raises EConvertError for a day whose number is not one (non-digits, a weekday
// outside 1..7, a day the target month does not have).
TDateTime EvalDateFormula(const QString& formula, TDateTime base);
// EvalDateFormula for data of the ERP, where one bad formula must not stop the whole job: the
// error is logged as an import warning and the base is returned.
TDateTime EvalDateFormulaOrBase(const QString& formula, TDateTime base);

// Replaces, in this order and case-sensitively, every "%d " by today's date and a blank, every
// "%t " by the time and a blank, and every "%dt" by date and time, in the user's format.
QString ReplaceDateTimePlaceholders(const QString& text);
