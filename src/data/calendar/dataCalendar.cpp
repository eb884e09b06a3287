#include "data/calendar/dataCalendar.h"

#include "data/base/dataHalvingBounds.h"
#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/entitySettings.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>

// The members a calendar walk calls for every state, used in this file only, are defined
// inline, which lets g++ inline them into the walk's loops.

namespace {

constexpr int StandardCycleDays = 7;
// Monday, 1 January of year 1, and Monday, 1 January 1900: where the standard plan and the
// working-day calendar begin.
constexpr TDateTime StandardValidFrom = -693593.0;
constexpr TDateTime WorkingDayValidFrom = 2.0;
// How long the built-in plans stay valid from now on, and how far the gap after a plan's
// validity reaches.
constexpr double BuiltInValidityDays = 365000;
constexpr double TrailingGapDays = 36500;

// Floating-point equality with the default relative tolerance: 1e-12 of the smaller magnitude,
// at least 1e-12.
bool SameValue(double a, double b) {
    constexpr double resolution = 1e-12;
    return std::abs(a - b) <= std::max(std::min(std::abs(a), std::abs(b)) * resolution, resolution);
}

bool NotAfter(double a, double b) {
    return a < b || SameValue(a, b);
}

// FirstIndexWhere for a search that may start at `from`, holds() being false before it:
// exponential steps forward, then a halving search within the last step. O(log distance).
template <class Predicate> int FirstIndexWhereFrom(int from, int count, Predicate holds) {
    int passed = from; // holds() is false before it
    for (int step = 1; passed < count; step *= 2) {
        const int probe = std::min(passed + step - 1, count - 1);
        if (holds(probe))
            return passed +
                   FirstIndexWhere(probe - passed, [&](int i) { return holds(passed + i); });
        passed = probe + 1;
    }
    return count;
}

// FirstIndexWhere for a search that starts near the answer on either side of `from` (0..count):
// exponential steps backward while holds() is true before it, else forward as
// FirstIndexWhereFrom. holds() turns true only once along the positions, so the answer is the
// one a search over all of them gives. O(log distance).
template <class Predicate> int FirstIndexWhereNear(int from, int count, Predicate holds) {
    if (from == 0 || !holds(from - 1))
        return FirstIndexWhereFrom(from, count, holds);
    int held = from - 1; // holds() is true from it on
    for (int step = 1; held > 0; step *= 2) {
        const int probe = std::max(held - step, 0);
        if (!holds(probe))
            return probe + 1 +
                   FirstIndexWhere(held - probe - 1, [&](int i) { return holds(probe + 1 + i); });
        held = probe;
    }
    return 0;
}

// The later interval starts no earlier than the earlier one and not before it ends.
bool Follows(const TTimeIntervall& earlier, const TTimeIntervall& later) {
    return earlier.StartTime <= later.StartTime &&
           CompareDateTimeMillisecond(earlier.EndTime, later.StartTime) <= 0;
}

// An active interval of 100 % appended to the list.
void AppendWorkingTime(TTimeIntervallList& intervals, double startTime, double endTime) {
    TTimeIntervall interval;
    interval.StartTime = startTime;
    interval.EndTime = endTime;
    interval.aktiv = true;
    interval.leistungsgrad = 100;
    intervals.Add(std::move(interval));
}

QString TimeText(double planTime) {
    return FormatDateTime(FormatSettings().LongTimeFormat, planTime);
}

TviewerPeriodeState Gap(TDateTime from, TDateTime till) {
    TviewerPeriodeState gap;
    gap.from = from;
    gap.till = till;
    return gap;
}

// The interval at the index of the list, copied, laid into the cycle that begins at cycleBase.
// Sets every field of the state, in place: a search fills its caller's answer without a copy.
void SetStateOfInterval(TviewerPeriodeState& state, const TIntervalCopy& copy,
                        TTimeIntervallList& intervals, int index, TDateTime cycleBase) {
    state.from = cycleBase + copy.startTime;
    state.till = cycleBase + copy.endTime;
    state.aktiv = copy.aktiv;
    state.leistungsgrad = copy.leistungsgrad;
    state.leistungsgradSet = copy.leistungsgradSet;
    state.pause = copy.pause;
    state.intervals = &intervals;
    state.intervalIndex = index;
}

std::unique_ptr<TviewerDataZuAbschlag> RecordOf(const TviewerPeriodeState& state) {
    auto record = std::make_unique<TviewerDataZuAbschlag>();
    record->from = state.from;
    record->till = state.till;
    record->aktiv = state.aktiv;
    record->leistungsgrad = state.leistungsgrad;
    record->leistungsgradSet = state.leistungsgradSet;
    record->pause = state.pause;
    return record;
}

// An interval of a plan laid into one cycle, which begins at cycleBase.
struct TIntervalInstance {
    TIntervalCopy interval;
    TDateTime cycleBase = 0;
    int index = -1; // of the interval in its list; -1: none found

    bool Found() const { return index >= 0; }
    TDateTime Start() const { return cycleBase + interval.startTime; }
    TDateTime End() const { return cycleBase + interval.endTime; }
};

// The instances of a plan's intervals next to an instant: `before`, the last one starting at
// or before it (before it, looking backward), and `after`, the first one starting after it (at
// or after it, looking backward). Every cycle lays the same intervals from its start on, and an
// interval may reach beyond its cycle (a Sunday night shift into the next cycle's Monday) or
// begin before it (Monday of a plan whose cycle starts midweek), so the instances of the
// neighbouring cycles take part: the plan is the union of the instances of all cycles, which
// makes the answer independent of switch points, weekday offsets and the direction of the
// walk. The cycles searched are those whose instances can start next to the instant: the
// last one whose first interval starts by the instant, the one after it, and the ones before
// it that a spread of the intervals over more than a cycle reaches. Non-empty list in start
// order.
struct TInstancesAround {
    TIntervalInstance before;
    TIntervalInstance after;
};

// Whether an instance starts after the instant (at or after it, looking backward), compared in
// its own cycle's times as the plan's intervals are: the same comparison whichever way the
// instance was found.
bool StartsAfter(double startTime, TDateTime cycleBase, TDateTime searchTime, bool moveForward) {
    const int startToTime = CompareDateTimeMillisecond(startTime, searchTime - cycleBase);
    return moveForward ? startToTime > 0 : startToTime >= 0;
}

// InstancesAround cycle by cycle, `lastCycle` being the last cycle whose first interval starts
// by the instant. O(log n) per cycle searched.
TInstancesAround InstancesAroundByCycle(TTimeIntervallList& intervals, TDateTime origin,
                                        int cycleDays, double lastCycle, TDateTime searchTime,
                                        bool moveForward) {
    const double spread = intervals.CycleSpread(cycleDays);
    TInstancesAround around;
    const auto searchCycle = [&](double cycle) {
        const TDateTime base = origin + cycle * cycleDays;
        const int next = intervals.FirstIndexStartingAfter(searchTime - base, !moveForward);
        const auto instance = [&](int index) {
            return TIntervalInstance{TIntervalCopy::Of(*intervals[index]), base, index};
        };
        if (next > 0 && (!around.before.Found() ||
                         base + intervals[next - 1]->StartTime >= around.before.Start()))
            around.before = instance(next - 1);
        if (next < intervals.Count() &&
            (!around.after.Found() || base + intervals[next]->StartTime < around.after.Start()))
            around.after = instance(next);
    };
    // One cycle more before the last: looking backward from the start of its first interval
    // (or where rounding puts the instant there), the instance before lies in the cycle before.
    for (double cycle = lastCycle - spread - 1; cycle <= lastCycle + 1; ++cycle)
        searchCycle(cycle);
    // An instant a rounding error short of a cycle's start floors into the cycle before, and
    // that start counts as not after it: the instance after lies one cycle further on.
    if (!around.after.Found())
        searchCycle(lastCycle + 2);
    return around;
}

// The last cycle whose first interval starts by the instant (rounded).
double LastCycleAt(TTimeIntervallList& intervals, TDateTime origin, int cycleDays,
                   TDateTime searchTime) {
    return std::floor((searchTime - origin - intervals[0]->StartTime) / cycleDays);
}

// The instances laid around a cycle, in start order, are the union the search cycle by cycle
// takes its nearest instances from: the two on either side of the instant are neighbours
// there. An instance's times depend only on its interval and the cycle it lies in, not on the
// cycle the table was laid around. The search and its answer read the table alone: it carries
// the intervals' starts (their own, copied) and what the answer tells of them. A search reads
// the table laid around one cycle, whose start in days from the origin it takes once: an
// instance's cycle then begins at the origin plus that start and the instance's shift (whole
// days, so the sum is exact and equal to the cycle count times the cycle length).
// The search keeps what it reads by value, so that g++ keeps it in registers where the plan list
// inlines the search into its read of a state.
class TLaidInstancesSearch {
public:
    TLaidInstancesSearch(const TPlanTableView& table, double cycle, TDateTime searchTime,
                         bool moveForward)
        : laid_(table.laid), count_(table.count), origin_(table.validFrom),
          cycleStartDays_(cycle * table.cycleDays), searchTime_(searchTime),
          moveForward_(moveForward) {}

    std::size_t Count() const { return count_; }

    [[gnu::always_inline]] TIntervalInstance At(std::size_t position) const {
        const TCycleInstance& instance = laid_[position];
        return {instance.interval, CycleBase(instance), instance.index};
    }

    // Moves a place in the table to the first instance that starts after the instant, by the
    // exact comparison. The instances start at least two milliseconds apart, so the comparison
    // turns from false to true only once along the table: from any place the move ends at the
    // same instance. 0 or the table's size: the table laid around the search's cycle does not
    // reach the instant's neighbours.
    [[gnu::always_inline]] std::size_t FirstAfter(std::size_t after, int maxSteps) const {
        for (; after > 0 && StartsAfterAt(after - 1); --after)
            if (--maxSteps < 0)
                return 0;
        for (; after < count_ && !StartsAfterAt(after); ++after)
            if (--maxSteps < 0)
                return count_;
        return after;
    }

private:
    [[gnu::always_inline]] TDateTime CycleBase(const TCycleInstance& instance) const {
        return origin_ + (cycleStartDays_ + instance.shiftDays);
    }
    [[gnu::always_inline]] bool StartsAfterAt(std::size_t position) const {
        const TCycleInstance& instance = laid_[position];
        return StartsAfter(instance.interval.startTime, CycleBase(instance), searchTime_,
                           moveForward_);
    }

    const TCycleInstance* laid_;
    std::size_t count_;
    TDateTime origin_;
    double cycleStartDays_;
    TDateTime searchTime_;
    bool moveForward_;
};

// The table of the intervals as the searches read it; its `plan` is left to the caller.
// Non-empty list in start order.
[[gnu::always_inline]] inline TPlanTableView TableOf(TTimeIntervallList& intervals,
                                                     TDateTime origin, int cycleDays) {
    const std::vector<TCycleInstance>& laid = intervals.InstancesInStartOrder(cycleDays);
    return {nullptr, &intervals, laid.data(), laid.size(), origin, 0, cycleDays};
}

// A walk reads its states one after the other: from the place the last search ended, the next
// state's instances lie a step or two on. The place of the first instance after the instant,
// moved to from the hint's place in the table laid around the hint's cycle (the search's); 0
// when the hint is not one of this table or the instant lies further from it.
[[gnu::always_inline]] inline std::size_t HintedPlace(const TLaidInstancesSearch& search,
                                                      const TPlanTableView& table,
                                                      const TPlanSearchHint& hint) {
    constexpr int HintedSteps = 2;
    if (hint.intervals != table.intervals || hint.after == 0 || hint.after >= table.count)
        return 0;
    const std::size_t after = search.FirstAfter(hint.after, HintedSteps);
    return after == table.count ? 0 : after;
}

// The instances around the instant in a non-empty table, found from the hint where it lies
// near, else by a search; leaves the hint where this search ended.
[[gnu::always_inline]] inline TInstancesAround TableInstancesAround(const TPlanTableView& table,
                                                                    TDateTime searchTime,
                                                                    bool moveForward,
                                                                    TPlanSearchHint& hint) {
    double cycle = hint.cycle;
    TLaidInstancesSearch search(table, cycle, searchTime, moveForward);
    std::size_t after = HintedPlace(search, table, hint);
    if (after == 0) {
        // Around the instant's own cycle the rounded starts find the place; the exact
        // comparison then moves it over the instance that lies within a rounding error of a
        // millisecond from the instant. The first instance of that table starts before any
        // instant of the cycle, the last after it, so both neighbours exist.
        cycle = LastCycleAt(*table.intervals, table.validFrom, table.cycleDays, searchTime);
        const double offset = searchTime - (table.validFrom + cycle * table.cycleDays);
        const std::span<const TCycleInstance> laid(table.laid, table.count);
        const auto start = static_cast<std::size_t>(
            std::ranges::lower_bound(laid, offset, {}, &TCycleInstance::start) - laid.begin());
        search = TLaidInstancesSearch(table, cycle, searchTime, moveForward);
        after = search.FirstAfter(start, static_cast<int>(table.count));
        Q_ASSERT(after > 0 && after < table.count);
    }
    hint = {table.intervals, cycle, after};
    return {search.At(after - 1), search.At(after)};
}

// The instances around the instant, from the table of the intervals where there is one, else
// cycle by cycle. Non-empty list in start order.
TInstancesAround InstancesAround(TTimeIntervallList& intervals, TDateTime origin, int cycleDays,
                                 TDateTime searchTime, bool moveForward, TPlanSearchHint& hint) {
    const TPlanTableView table = TableOf(intervals, origin, cycleDays);
    if (table.count == 0)
        return InstancesAroundByCycle(intervals, origin, cycleDays,
                                      LastCycleAt(intervals, origin, cycleDays, searchTime),
                                      searchTime, moveForward);
    return TableInstancesAround(table, searchTime, moveForward, hint);
}

// The state of the plan's next interval starting after the instant (CreateNextZuAbschlag-
// FromIntervall), none where the plan has no interval starting after it within its validity.
std::optional<TviewerPeriodeState> NextStateAfter(TviewerDataPeriode& plan, TDateTime searchTime) {
    TTimeIntervallList& intervals = plan.Intervalls;
    if (CompareDateTimeMillisecond(searchTime, plan.validTill) > 0 || intervals.IsEmpty())
        return std::nullopt;
    intervals.EnsureStartTimeOrder();
    TviewerPeriodeState next;
    if (searchTime < plan.validFrom) {
        SetStateOfInterval(next, TIntervalCopy::Of(*intervals[0]), intervals, 0, plan.validFrom);
        next.pause = false;
    } else {
        TPlanSearchHint hint;
        const TIntervalInstance after =
            InstancesAround(intervals, plan.validFrom, plan.CycleLength(), searchTime, true, hint)
                .after;
        SetStateOfInterval(next, after.interval, intervals, after.index, after.cycleBase);
    }
    next.leistungsgradSet = false;
    // Beyond its validity another plan governs: the plan's shifts end with it, as its states do.
    if (CompareDateTimeMillisecond(next.from, plan.validTill) >= 0)
        return std::nullopt;
    next.till = std::min(next.till, plan.validTill);
    return next;
}

// Where an instant lies against a plan's validity, in the reading direction.
enum class TValidity { before, within, after };

[[gnu::always_inline]] inline TValidity ValidityAt(TDateTime searchTime, bool moveForward,
                                                   TDateTime validFrom, TDateTime validTill) {
    const int toValidFrom = CompareDateTimeMillisecond(searchTime, validFrom);
    if (moveForward ? toValidFrom < 0 : toValidFrom <= 0)
        return TValidity::before;
    const int toValidTill = CompareDateTimeMillisecond(searchTime, validTill);
    return (moveForward ? toValidTill < 0 : toValidTill <= 0) ? TValidity::within
                                                              : TValidity::after;
}

// The state of the plan at the instant from the instances next to it: the one before while
// the instant lies in it, else the gap up to the one after.
[[gnu::always_inline]] inline void SetStateBetween(TviewerPeriodeState& state,
                                                   const TInstancesAround& around,
                                                   TTimeIntervallList& intervals,
                                                   TDateTime searchTime, bool moveForward,
                                                   TDateTime validFrom, TDateTime validTill) {
    const auto& [before, after] = around;
    const int toEnd = CompareDateTimeMillisecond(searchTime, before.End());
    if (moveForward ? toEnd < 0 : toEnd <= 0)
        SetStateOfInterval(state, before.interval, intervals, before.index, before.cycleBase);
    else
        state = Gap(before.End(), after.Start());
    // Where the instances of two cycles overlap, the later one governs from its start.
    state.till = std::min(state.till, after.Start());
    // Outside its validity other plans govern, so no state reaches beyond it.
    state.from = std::max(state.from, validFrom);
    state.till = std::min(state.till, validTill);
}

} // namespace

double TimeOfDayFromText(const QString& text, const TFormatSettings& convertSettings) {
    const QString separator = QLatin1Char('\'') + convertSettings.TimeSeparator + QLatin1Char('\'');
    const QString hoursMinutes = QStringLiteral("H") + separator + QStringLiteral("m");
    for (const QString& format : {hoursMinutes + separator + QStringLiteral("s"), hoursMinutes}) {
        const QTime time = QTime::fromString(text.trimmed(), format);
        if (time.isValid())
            return time.msecsSinceStartOfDay() / MSecsPerDay;
    }
    throw EConvertError(Translate(QStringLiteral("'%1' ist keine gültige Uhrzeit.")).arg(text));
}

// --- Intervals ----------------------------------------------------------------------------

TIntervalCopy TIntervalCopy::Of(const TTimeIntervall& interval) {
    return {interval.StartTime,        interval.EndTime,
            interval.leistungsgrad,    interval.aktiv,
            interval.leistungsgradSet, interval.PauseType != TviewerPauseType::vptNone};
}

TTimeIntervall TTimeIntervall::Copy(int aSubOffset, double aTempEffeciency) const {
    TTimeIntervall copy;
    copy.name = name;
    copy.PauseType = PauseType;
    copy.StartTime = StartTime - aSubOffset;
    copy.EndTime = EndTime - aSubOffset;
    copy.aktiv = aktiv;
    if (aTempEffeciency >= 0) {
        copy.leistungsgrad = aTempEffeciency;
        copy.leistungsgradSet = true;
        if (aTempEffeciency == 0)
            copy.aktiv = false;
    } else {
        copy.leistungsgrad = leistungsgrad;
    }
    return copy;
}

TTimeIntervall* TTimeIntervallList::Add(TTimeIntervall item) {
    items_.push_back(std::move(item));
    NoteOrderAt(Count() - 1);
    return &items_.back();
}

void TTimeIntervallList::CopyFrom(const TTimeIntervallList& other) {
    items_.reserve(other.items_.size());
    for (const TTimeIntervall& interval : other.items_)
        Add(interval);
}

void TTimeIntervallList::Clear() {
    ForgetInstances();
    items_.clear();
    startTimeOrdered_ = true;
}

void TTimeIntervallList::NoteOrderAt(int index) {
    ForgetInstances();
    const TTimeIntervall& item = *(*this)[index];
    if ((index > 0 && !Follows(*(*this)[index - 1], item)) ||
        (index + 1 < Count() && !Follows(item, *(*this)[index + 1])))
        startTimeOrdered_ = false;
}

void TTimeIntervallList::SortByStartTime() {
    ForgetInstances();
    // A stable sort keeps intervals of equal starts in the order they were added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TTimeIntervall& a, const TTimeIntervall& b) {
                         return CompareIntervalByStartTime(&a, &b) < 0;
                     });
    ClipOverlaps();
    startTimeOrdered_ = true;
}

// O(n): one pass cuts, a second removes what was cut to nothing.
void TTimeIntervallList::ClipOverlaps() {
    bool clipped = false;
    for (int index = 0; index + 1 < Count(); ++index) {
        TTimeIntervall& interval = *(*this)[index];
        const double nextStart = (*this)[index + 1]->StartTime;
        if (CompareDateTimeMillisecond(interval.EndTime, nextStart) <= 0)
            continue;
        if (!clipped)
            viewerLog().AddMessageWarnOf(
                TranslateLater("Die Schicht von %s bis %s überschneidet die folgende Schicht und "
                               "endet bei deren Beginn."),
                {TimeText(interval.StartTime), TimeText(interval.EndTime)},
                TviewerLogComponent::vlcImport);
        clipped = true;
        interval.EndTime = std::max(interval.StartTime, nextStart);
    }
    if (clipped)
        std::erase_if(items_, [](const TTimeIntervall& interval) {
            return CompareDateTimeMillisecond(interval.StartTime, interval.EndTime) >= 0;
        });
}

inline void TTimeIntervallList::EnsureStartTimeOrder() {
    if (!startTimeOrdered_)
        SortByStartTime();
}

bool TTimeIntervallList::CreateWorkingInterval(const QString& aName, int aDayNo, double aTimeFrom,
                                               double aTimeTill, double aEfficeny,
                                               bool aAddInOrder) {
    TTimeIntervall interval;
    interval.name = aName;
    interval.StartTime = aDayNo + aTimeFrom;
    interval.EndTime = aDayNo + aTimeTill;
    if (!(interval.EndTime > interval.StartTime))
        interval.EndTime += 1;
    if (SameValue(interval.StartTime, interval.EndTime)) {
        viewerLog().AddMessageWarn(
            Translate(QStringLiteral("Schicht mit einer Dauer von 0 Sek. wird gelöscht.")),
            TviewerLogComponent::vlcImport);
        return false;
    }
    interval.aktiv = aEfficeny != 0;
    interval.leistungsgrad = aEfficeny;
    interval.leistungsgradSet = true;
    if (aAddInOrder)
        AddInOrder(std::move(interval));
    else
        Add(std::move(interval));
    return true;
}

// The holder is searched in list order, O(n): a plan has a few dozen intervals and is built
// once per import.
void TTimeIntervallList::CreatePauseInterval(int aDayNo, double aTimeFrom, double aTimeTill,
                                             double aActiveStartTime) {
    TTimeIntervall pause;
    pause.name = Translate(QStringLiteral("Pause"));
    pause.StartTime = aDayNo + aTimeFrom;
    if (pause.StartTime < aActiveStartTime)
        pause.StartTime += 1;
    pause.EndTime = aDayNo + aTimeTill;
    if (pause.EndTime < pause.StartTime)
        pause.EndTime += 1;

    const auto holder = std::find_if(begin(), end(), [&pause](const TTimeIntervall* shift) {
        return NotAfter(shift->StartTime, pause.StartTime) &&
               NotAfter(pause.EndTime, shift->EndTime);
    });
    if (holder == end()) {
        viewerLog().AddMessageWarnOf(
            TranslateLater("Passenden Schichtplan für Pause von %s bis %s nicht gefunden."),
            {TimeText(pause.StartTime), TimeText(pause.EndTime)}, TviewerLogComponent::vlcImport);
        return;
    }
    // The shift is changed before anything is added: adding may move the block.
    TTimeIntervall& shift = **holder;
    std::optional<TTimeIntervall> rest;
    if (SameValue(pause.StartTime, shift.StartTime)) {
        shift.StartTime = pause.EndTime;
        pause.PauseType = TviewerPauseType::vptBegin;
    } else if (SameValue(pause.EndTime, shift.EndTime)) {
        shift.EndTime = pause.StartTime;
        pause.PauseType = TviewerPauseType::vptEnd;
    } else {
        rest.emplace();
        rest->name = shift.name;
        rest->StartTime = pause.EndTime;
        rest->EndTime = shift.EndTime;
        rest->aktiv = shift.aktiv;
        rest->leistungsgrad = shift.leistungsgrad;
        rest->leistungsgradSet = shift.leistungsgradSet;
        shift.EndTime = pause.StartTime;
        pause.PauseType = TviewerPauseType::vptMiddle;
    }
    items_.push_back(std::move(pause));
    if (rest)
        items_.push_back(std::move(*rest));
    startTimeOrdered_ = false;
    ForgetInstances();
}

TTimeIntervall* TTimeIntervallList::AddInOrder(TTimeIntervall aItem) {
    EnsureStartTimeOrder();
    const int index = FindInsertIndex(aItem);
    if (index < 0)
        return Add(std::move(aItem));
    TTimeIntervall* added = &*items_.insert(std::next(items_.begin(), index), std::move(aItem));
    NoteOrderAt(index);
    return added;
}

int TTimeIntervallList::FindInsertIndex(const TTimeIntervall& aItem) {
    const int index = FirstIndexWhere(Count(), [&](int i) {
        const double startTime = (*this)[i]->StartTime;
        return startTime > aItem.EndTime || SameValue(startTime, aItem.EndTime);
    });
    return index == Count() ? -1 : index;
}

TTimeIntervall* TTimeIntervallList::GetElementByTime(double searchDay, bool moveForward) {
    // The only candidate is the last interval starting before the time (or at it, forward).
    const int after = FirstIndexStartingAfter(searchDay, !moveForward);
    if (after == 0)
        return nullptr;
    TTimeIntervall* candidate = (*this)[after - 1];
    const int timeToEnd = CompareDateTimeMillisecond(searchDay, candidate->EndTime);
    return (moveForward ? timeToEnd < 0 : timeToEnd <= 0) ? candidate : nullptr;
}

TTimeIntervall* TTimeIntervallList::GetNextElementByTime(double searchDay) {
    const int index = GetNextIndexByTime(searchDay);
    return index < 0 ? nullptr : (*this)[index];
}

int TTimeIntervallList::GetNextIndexByTime(double searchDay) {
    EnsureStartTimeOrder();
    const int index =
        FirstIndexWhere(Count(), [&](int i) { return (*this)[i]->StartTime > searchDay; });
    return index == Count() ? -1 : index;
}

int TTimeIntervallList::FirstIndexStartingAfter(double searchDay, bool inclusive) {
    EnsureStartTimeOrder();
    const auto startsAfter = [&](int i) {
        const int startToTime = CompareDateTimeMillisecond((*this)[i]->StartTime, searchDay);
        return inclusive ? startToTime >= 0 : startToTime > 0;
    };
    // A shift plan's cycles around an instant are searched one by one, and in all but the
    // instant's own every interval lies on one side: the ends answer those at once.
    if (IsEmpty() || !startsAfter(Count() - 1))
        return Count();
    if (startsAfter(0))
        return 0;
    return FirstIndexWhere(Count(), startsAfter);
}

int TTimeIntervallList::CycleSpread(int cycleDays) const {
    return static_cast<int>(
        std::ceil(((*this)[Count() - 1]->StartTime - (*this)[0]->StartTime) / cycleDays));
}

namespace {

using TInstanceTable = std::vector<TCycleInstance>;

// The instance tables in use, by what they are built from: the cycle length and the intervals'
// copies, bit for bit. The resources' copies of one plan share one table, which then stays in
// the processor's cache while a simulation reads the plans of a thousand machines in turn. A
// table goes with the last list that uses it; the registry sweeps out the entries of such
// tables as it grows. Lists of several threads may build their tables at once.
class TSharedInstanceTables {
public:
    static TSharedInstanceTables& Instance() {
        // Never destroyed: lists that outlive static destruction may still drop their tables.
        static auto* tables = new TSharedInstanceTables;
        return *tables;
    }

    template <class Build>
    std::shared_ptr<const TInstanceTable> Find(const std::string& key, Build build) {
        const std::lock_guard lock(mutex_);
        std::weak_ptr<const TInstanceTable>& entry = tables_[key];
        std::shared_ptr<const TInstanceTable> table = entry.lock();
        if (!table) {
            table = std::make_shared<const TInstanceTable>(build());
            entry = table;
            SweepWhenGrown();
        }
        return table;
    }

private:
    void SweepWhenGrown() {
        if (tables_.size() < sweepAt_)
            return;
        std::erase_if(tables_, [](const auto& entry) { return entry.second.expired(); });
        sweepAt_ = 2 * tables_.size() + 64;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, std::weak_ptr<const TInstanceTable>> tables_;
    std::size_t sweepAt_ = 64;
};

template <class T> void AppendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What decides a table: two lists of the same key have the same table.
std::string InstanceTableKey(const TTimeIntervallList& intervals, int cycleDays) {
    std::string key;
    key.reserve(sizeof cycleDays + static_cast<std::size_t>(intervals.Count()) * 27);
    AppendBytes(key, cycleDays);
    for (const TTimeIntervall* interval : intervals) {
        const TIntervalCopy copy = TIntervalCopy::Of(*interval);
        for (double value : {copy.startTime, copy.endTime, copy.leistungsgrad})
            AppendBytes(key, value);
        for (bool flag : {copy.aktiv, copy.leistungsgradSet, copy.pause})
            AppendBytes(key, flag);
    }
    return key;
}

} // namespace

inline const std::vector<TCycleInstance>& TTimeIntervallList::InstancesInStartOrder(int cycleDays) {
    if (instancesCycleDays_ != cycleDays)
        BuildInstances(cycleDays);
    return *instancesInStartOrder_;
}

void TTimeIntervallList::ForgetInstances() {
    instancesInStartOrder_.reset();
    instancesCycleDays_ = 0;
}

// O(n log n) for n intervals over a few cycles. An instant of the reference cycle lies from its
// first interval's start to a cycle later, give or take a rounding error, so the instances next
// to it start within a cycle of that; half a day more on either side keeps one instance that
// starts before every such instant and one that starts after it.
void TTimeIntervallList::BuildInstances(int cycleDays) {
    ForgetInstances();
    const auto build = [&] {
        const int spread = CycleSpread(cycleDays);
        TInstanceTable laid;
        laid.reserve(static_cast<std::size_t>(Count() * (spread + 4)));
        for (int shift = -spread - 1; shift <= 2; ++shift)
            for (int index = 0; index < Count(); ++index) {
                const TIntervalCopy copy = TIntervalCopy::Of(*(*this)[index]);
                laid.push_back({copy.startTime + shift * cycleDays, copy, index,
                                static_cast<double>(shift * cycleDays)});
            }
        std::ranges::sort(laid, {}, &TCycleInstance::start);
        const double firstStart = (*this)[0]->StartTime;
        const auto from = std::ranges::lower_bound(laid, firstStart - cycleDays - 0.5, {},
                                                   &TCycleInstance::start);
        const auto till = std::ranges::upper_bound(laid, firstStart + 2 * cycleDays + 0.5, {},
                                                   &TCycleInstance::start);
        const bool tooClose =
            std::adjacent_find(from, till, [](const TCycleInstance& a, const TCycleInstance& b) {
                return b.start - a.start < 2 * OneMillisecond;
            }) != till;
        return tooClose ? TInstanceTable() : TInstanceTable(from, till);
    };
    instancesInStartOrder_ =
        TSharedInstanceTables::Instance().Find(InstanceTableKey(*this, cycleDays), build);
    instancesCycleDays_ = cycleDays;
}

// --- Shift plans --------------------------------------------------------------------------

namespace {

// A plan without a positive cycle length gets the standard one, with a warning. Apart from
// CycleLength, which every state query calls, so that the query inlines the test.
void GiveStandardCycleLength(TviewerDataPeriode& plan) {
    viewerLog().AddMessageWarnOf(
        TranslateLater(
            "Der Schichtplan %s hat die Zykluslänge %s Tage; es werden 7 Tage verwendet."),
        {plan.originalID, QString::number(plan.LengthDays)}, TviewerLogComponent::vlcImport);
    plan.LengthDays = StandardCycleDays;
}

} // namespace

inline int TviewerDataPeriode::CycleLength() {
    if (LengthDays <= 0)
        GiveStandardCycleLength(*this);
    return LengthDays;
}

std::unique_ptr<TviewerDataPeriode>
TviewerDataPeriode::CopyFor(TviewerDataGenericList* ownerList) const {
    auto copy = std::make_unique<TviewerDataPeriode>(ownerList);
    copy->originalID = originalID;
    copy->mandantIdx = mandantIdx;
    copy->validFrom = validFrom;
    copy->validTill = validTill;
    copy->LengthDays = LengthDays;
    copy->PeriodSwitch = PeriodSwitch;
    copy->offsetDays = offsetDays;
    copy->Intervalls.CopyFrom(Intervalls);
    copy->dauertaktungIntervalls.CopyFrom(dauertaktungIntervalls);
    return copy;
}

TviewerPeriodeState TviewerDataPeriode::StateAt(TDateTime searchTime, bool moveForward,
                                                bool aUseDauertaktung) {
    TPlanSearchHint hint;
    return StateAt(searchTime, moveForward, aUseDauertaktung, hint);
}

inline TTimeIntervallList& TviewerDataPeriode::IntervalsRead(bool aUseDauertaktung) {
    return aUseDauertaktung && !dauertaktungIntervalls.IsEmpty() ? dauertaktungIntervalls
                                                                 : Intervalls;
}

namespace {

// Whether a search reads the plan's instance table, made on first use, or searches the cycles
// around the instant one by one: the same answer, without making a table for intervals that
// are about to change.
enum class TTableUse { read, searchCycles };

// StateAt with a hint, inline where the plan list asks for the state of every calendar piece
// (g++ would call it for its size). Sets `state` in place, so that the plan list's read fills
// its answer without a copy. Takes the plan's table into `view` when the search used it.
[[gnu::always_inline]] inline void HintedStateAt(TviewerDataPeriode& plan, TDateTime searchTime,
                                                 bool moveForward, bool aUseDauertaktung,
                                                 TPlanSearchHint& hint, TviewerPeriodeState& state,
                                                 TPlanTableView* view = nullptr,
                                                 TTableUse tableUse = TTableUse::read) {
    const int cycleDays = plan.CycleLength();
    const TDateTime validFrom = plan.validFrom;
    const TDateTime validTill = plan.validTill;
    switch (ValidityAt(searchTime, moveForward, validFrom, validTill)) {
    case TValidity::before:
        state = Gap(0, validFrom);
        return;
    case TValidity::after: {
        // Far beyond now, and in any case beyond the instant asked for.
        const TDateTime farFuture = Now() + TrailingGapDays;
        state = Gap(validTill, farFuture > searchTime ? farFuture : searchTime + TrailingGapDays);
        return;
    }
    case TValidity::within:
        break;
    }

    TTimeIntervallList& intervals = plan.IntervalsRead(aUseDauertaktung);
    if (intervals.IsEmpty()) {
        state = Gap(validFrom, validTill);
        return;
    }
    intervals.EnsureStartTimeOrder();
    TPlanTableView table;
    if (tableUse == TTableUse::searchCycles ||
        (table = TableOf(intervals, validFrom, cycleDays)).count == 0) {
        const TInstancesAround around = InstancesAroundByCycle(
            intervals, validFrom, cycleDays,
            LastCycleAt(intervals, validFrom, cycleDays, searchTime), searchTime, moveForward);
        SetStateBetween(state, around, intervals, searchTime, moveForward, validFrom, validTill);
        return;
    }
    SetStateBetween(state, TableInstancesAround(table, searchTime, moveForward, hint), intervals,
                    searchTime, moveForward, validFrom, validTill);
    if (view) {
        table.plan = &plan;
        table.validTill = validTill;
        *view = table;
    }
}

// HintedStateAt from a table taken earlier, for an instant within the plan's validity that
// lies a step or two from the hint's place; false, leaving state and hint alone, for any other.
[[gnu::always_inline]] inline bool StateFromTable(const TPlanTableView& table, TDateTime searchTime,
                                                  bool moveForward, TPlanSearchHint& hint,
                                                  TviewerPeriodeState& state) {
    if (ValidityAt(searchTime, moveForward, table.validFrom, table.validTill) != TValidity::within)
        return false;
    const TLaidInstancesSearch search(table, hint.cycle, searchTime, moveForward);
    const std::size_t after = HintedPlace(search, table, hint);
    if (after == 0)
        return false;
    hint.after = after;
    SetStateBetween(state, {search.At(after - 1), search.At(after)}, *table.intervals, searchTime,
                    moveForward, table.validFrom, table.validTill);
    return true;
}

} // namespace

TviewerPeriodeState TviewerDataPeriode::StateAt(TDateTime searchTime, bool moveForward,
                                                bool aUseDauertaktung, TPlanSearchHint& hint) {
    TviewerPeriodeState state;
    HintedStateAt(*this, searchTime, moveForward, aUseDauertaktung, hint, state);
    return state;
}

std::unique_ptr<TviewerDataZuAbschlag>
TviewerDataPeriode::CreateZuAbschlagFromIntervall(TDateTime searchTime, bool moveForward,
                                                  bool aUseDauertaktung) {
    return RecordOf(StateAt(searchTime, moveForward, aUseDauertaktung));
}

std::unique_ptr<TviewerDataZuAbschlag>
TviewerDataPeriode::CreateNextZuAbschlagFromIntervall(TDateTime searchTime) {
    const std::optional<TviewerPeriodeState> next = NextStateAfter(*this, searchTime);
    return next ? RecordOf(*next) : nullptr;
}

void TviewerDataPeriode::CreateStandardIntervall(const TviewerStandardShifts& shifts) {
    LengthDays = StandardCycleDays;
    validFrom = StandardValidFrom;
    validTill = Now() + BuiltInValidityDays;
    PeriodSwitch = shifts.firstShift + StandardCycleDays;
    Intervalls.Clear();
    dauertaktungIntervalls.Clear();
    // A shift without length would hold no time; a negative one would break the order.
    const int shiftCount = shifts.shiftLength > 0 ? shifts.shiftAmount : 0;
    for (int day = 0; day < StandardCycleDays; ++day) {
        if (!shifts.workdays.test(static_cast<std::size_t>(day + 1)))
            continue;
        const double firstStart = day + shifts.firstShift;
        for (int shift = 0; shift < shiftCount; ++shift)
            AppendWorkingTime(Intervalls, firstStart + shift * shifts.shiftLength,
                              firstStart + (shift + 1) * shifts.shiftLength);
        if (shifts.continuousForNavision)
            AppendWorkingTime(dauertaktungIntervalls, day, day + 1);
    }
}

void TviewerDataPeriode::CreateTLIntervall() {
    LengthDays = StandardCycleDays;
    validFrom = WorkingDayValidFrom;
    validTill = Now() + BuiltInValidityDays;
    Intervalls.Clear();
    AppendWorkingTime(Intervalls, 0, 5);
}

// Each free day of the second cycle (an inactive state of at least a day around its noon that
// begins no later than the time of day the first shift starts) gets inactive copies of the
// intervals from the first on, moved to that day, as long as they end within the free time. A
// shift, its pause and the shift after it become one copy.
void TviewerDataPeriode::CreateWeekendShifts() {
    if (Intervalls.IsEmpty())
        return;
    const int cycleDays = CycleLength();
    for (int day = 0; day < cycleDays; ++day) {
        const TDateTime dayStart = validFrom + cycleDays + day - offsetDays;
        // Each free day adds intervals, so the probes make no instance table that would be
        // dropped again.
        TviewerPeriodeState probe;
        TPlanSearchHint noHint;
        HintedStateAt(*this, dayStart + 0.5, true, false, noHint, probe, nullptr,
                      TTableUse::searchCycles);
        const double firstStart = Intervalls[0]->StartTime;
        const bool freeDay = !probe.aktiv && probe.till - probe.from >= 1 &&
                             probe.from < validTill &&
                             probe.from - dayStart <= firstStart - std::floor(firstStart);
        if (!freeDay)
            continue;
        const TDateTime secondCycle = validFrom + cycleDays;
        const int count = Intervalls.Count();
        const auto endsInProbe = [&](int index) {
            return Intervalls[index]->EndTime + secondCycle + day <= probe.till;
        };
        for (int index = 0; index < count && endsInProbe(index); ++index) {
            TTimeIntervall copy;
            copy.StartTime = Intervalls[index]->StartTime + day;
            copy.EndTime = Intervalls[index]->EndTime + day;
            if (index + 2 < count &&
                Intervalls[index + 1]->PauseType != TviewerPauseType::vptNone &&
                endsInProbe(index + 2)) {
                index += 2;
                copy.EndTime = Intervalls[index]->EndTime + day;
            }
            Intervalls.Add(std::move(copy));
        }
        Intervalls.SortByStartTime();
    }
}

void TviewerDataPeriode::AddShiftFromFields(const QStringList& fields,
                                            const TFormatSettings& convertSettings) {
    const double startTime = TimeOfDayFromText(fields.value(1), convertSettings);
    const double endTime = TimeOfDayFromText(fields.value(2), convertSettings);
    const QString weekdays = fields.value(3);
    for (int day = 0; day < StandardCycleDays; ++day) {
        if (weekdays.mid(day, 1) != u"1")
            continue;
        TTimeIntervall shift;
        shift.name = fields.value(0);
        shift.StartTime = day + startTime;
        shift.EndTime = day + endTime;
        if (shift.EndTime < shift.StartTime)
            shift.EndTime += 1;
        shift.aktiv = true;
        shift.leistungsgrad = 100;
        Intervalls.Add(std::move(shift));
    }
}

// --- Plan lists and the walk over their intervals -----------------------------------------

TviewerDataPeriodeList::TviewerDataPeriodeList(TviewerData* ownerData, TBuiltInPlans builtInPlans)
    : Base(ownerData) {
    if (ownerData && builtInPlans == TBuiltInPlans::ofTheDataSet)
        return; // FallbackPeriode reads the data set's list
    standardPeriode = std::make_unique<TviewerDataPeriode>();
    standardPeriode->CreateStandardIntervall(EntitySettingsOf(ownerData).standardShifts);
    TLPeriode = std::make_unique<TviewerDataPeriode>();
    TLPeriode->CreateTLIntervall();
}

TviewerDataPeriode* TviewerDataPeriodeList::ValidAt(TDateTime t) const {
    for (TviewerDataPeriode* plan : *this)
        if (CompareDateTimeMillisecond(plan->validFrom, t) <= 0 &&
            CompareDateTimeMillisecond(t, plan->validTill) < 0)
            return plan;
    return nullptr;
}

TviewerDataPeriode& TviewerDataPeriodeList::WorkPeriodeAt(TDateTime t) const {
    TviewerDataPeriode* valid = ValidAt(t);
    return valid ? *valid : FallbackPeriode();
}

TviewerDataPeriode& TviewerDataPeriodeList::FallbackPeriode() const {
    const TviewerData* data = owner();
    return data && data->Perioden ? *data->Perioden->standardPeriode : *standardPeriode;
}

TviewerPeriodeSpan TviewerDataPeriodeList::SpanAt(TDateTime t) const {
    TviewerPeriodeSpan span;
    span.from = std::numeric_limits<double>::lowest();
    span.till = std::numeric_limits<double>::max();
    // Each plan met before the governing one has either ended by t, so that it may have
    // governed until its end, or begins after t and governs from then on.
    for (int index = 0; index < Count() && !span.plan; ++index) {
        TviewerDataPeriode* plan = Item(index);
        if (CompareDateTimeMillisecond(plan->validFrom, plan->validTill) >= 0)
            continue;
        if (CompareDateTimeMillisecond(plan->validFrom, t) > 0) {
            span.till = std::min(span.till, plan->validFrom);
        } else if (CompareDateTimeMillisecond(t, plan->validTill) >= 0) {
            span.from = std::max(span.from, plan->validTill);
        } else {
            span.plan = plan;
            span.index = index;
            span.from = std::max(span.from, plan->validFrom);
            span.till = std::min(span.till, plan->validTill);
        }
    }
    if (!span.plan)
        span.plan = &FallbackPeriode();
    return span;
}

inline bool TviewerDataPeriodeList::StillHolds(const TviewerPeriodeSpan& span) const {
    // Only addresses are compared: a plan freed since is never read. The place is checked
    // before it is read, so it is read unchecked (this runs for every piece of a layout).
    const void* held = span.index < 0         ? &FallbackPeriode()
                       : span.index < Count() ? *(begin() + span.index)
                                              : nullptr;
    return span.plan && held == span.plan;
}

namespace {

// Whether the instant lies in the span, as the plan list decides where to search again.
[[gnu::always_inline]] inline bool InSpan(const TviewerPeriodeSpan& span, TDateTime spanInstant) {
    return CompareDateTimeMillisecond(span.from, spanInstant) <= 0 &&
           CompareDateTimeMillisecond(spanInstant, span.till) < 0;
}

[[gnu::always_inline]] inline void CutToSpan(TviewerPeriodeState& state,
                                             const TviewerPeriodeSpan& span) {
    state.from = std::max(state.from, span.from);
    state.till = std::min(state.till, span.till);
}

} // namespace

TviewerPeriodeState TviewerDataPeriodeList::GovernedState(TDateTime t, TDateTime spanInstant,
                                                          bool forward, TviewerPeriodeSpan& span,
                                                          bool aUseDauertaktung) const {
    TviewerPeriodeState state;
    GovernedStateInto(t, spanInstant, forward, span, aUseDauertaktung, nullptr, state);
    return state;
}

inline void TviewerDataPeriodeList::GovernedStateInto(TDateTime t, TDateTime spanInstant,
                                                      bool forward, TviewerPeriodeSpan& span,
                                                      bool aUseDauertaktung, TPlanTableView* view,
                                                      TviewerPeriodeState& state) const {
    if (!StillHolds(span) || !InSpan(span, spanInstant))
        span = SpanAt(spanInstant);
    HintedStateAt(*span.plan, t, forward, aUseDauertaktung, span.searchHint, state, view);
    CutToSpan(state, span);
}

void TviewerDataPeriodeList::WalkedStateAt(TDateTime t, bool forward, TviewerPeriodeSpan& span,
                                           bool aUseDauertaktung, TPlanTableView& view,
                                           TviewerPeriodeState& state) const {
    const TDateTime spanInstant = forward ? t : t - OneMillisecond;
    // Nothing changed since the view was taken, so the span found then still names its plan.
    if (view.plan && view.plan == span.plan && InSpan(span, spanInstant) &&
        StateFromTable(view, t, forward, span.searchHint, state)) {
        CutToSpan(state, span);
        return;
    }
    GovernedStateInto(t, spanInstant, forward, span, aUseDauertaktung, &view, state);
}

std::string TviewerDataPeriodeList::StatesKey() {
    std::string key;
    AppendBytes(key, &FallbackPeriode());
    for (TviewerDataPeriode* plan : *this) {
        TTimeIntervallList& intervals = plan->IntervalsRead(false);
        intervals.EnsureStartTimeOrder();
        // Lists of equal intervals and cycle length share one instance table.
        const void* table =
            intervals.IsEmpty() ? nullptr : &intervals.InstancesInStartOrder(plan->CycleLength());
        for (const TDateTime bound : {plan->validFrom, plan->validTill})
            AppendBytes(key, bound);
        AppendBytes(key, table);
    }
    return key;
}

void TviewerDataPeriodeList::InitRunThrough(TviewerRunThrough& walk) {
    walk = TviewerRunThrough();
}

void TviewerDataPeriodeList::RunThroughIntervals(bool useStandardPeriode, TviewerRunThrough& walk,
                                                 bool aUseDauertaktung) {
    // The current interval starts where the last step found the next one; the first step
    // starts at the instant asked for.
    const TDateTime at = walk.workPeriode ? walk.nextStartTime : walk.currStopTime;
    if (!walk.workPeriode || walk.endOfPeriod || !StillHolds(walk.span) || !InSpan(walk.span, at)) {
        walk.currStopTime = at;
        SetNewWorkPeriode(useStandardPeriode, walk);
    }
    const TviewerPeriodeState current = GovernedStateAt(at, walk.span, aUseDauertaktung);
    walk.currIntervall = current.Interval();
    walk.currStartTime = current.intervals ? current.from : at;
    walk.currStopTime = current.intervals ? current.till : at;

    // The next interval, past the gaps between and into the plans that follow, read on a copy
    // of the span so that the walk's plan changes only in its own step; beyond the standard
    // plan's validity none follows.
    const TDateTime lastInstant = FallbackPeriode().validTill;
    TviewerPeriodeSpan ahead = walk.span;
    TviewerPeriodeState next = GovernedStateAt(current.till, ahead, aUseDauertaktung);
    while (!next.intervals && CompareDateTimeMillisecond(next.till, lastInstant) < 0)
        next = GovernedStateAt(next.till, ahead, aUseDauertaktung);
    walk.nextIntervall = next.Interval();
    walk.nextStartTime = next.intervals ? next.from : next.till;
    walk.endOfPeriod = !next.intervals;
}

void TviewerDataPeriodeList::SetNewWorkPeriode(bool useStandardPeriode,
                                               TviewerRunThrough& walk) const {
    if (useStandardPeriode) {
        walk.span = TviewerPeriodeSpan();
        walk.span.plan = &FallbackPeriode();
        walk.span.from = std::numeric_limits<double>::lowest();
        walk.span.till = std::numeric_limits<double>::max();
    } else {
        walk.span = SpanAt(walk.currStopTime);
    }
    walk.workPeriode = walk.span.plan;
    walk.endOfPeriod = false;
}

// --- Exceptions ---------------------------------------------------------------------------

void TviewerDataZuAbschlagList::Clear() {
    Base::Clear();
    timeOrdered_ = true;
}

TviewerDataZuAbschlag*
TviewerDataZuAbschlagList::AppendUnsorted(std::unique_ptr<TviewerDataZuAbschlag> newElem) {
    return InsertTracked(-1, std::move(newElem));
}

TviewerDataZuAbschlag*
TviewerDataZuAbschlagList::AddInOrder(std::unique_ptr<TviewerDataZuAbschlag> aItem) {
    EnsureTimeOrder();
    const TDateTime from = aItem->from;
    return InsertTracked(FirstIndexWhere(Count(), [&](int i) { return Item(i)->from > from; }),
                         std::move(aItem));
}

TviewerDataZuAbschlag*
TviewerDataZuAbschlagList::InsertTracked(int index, std::unique_ptr<TviewerDataZuAbschlag> item) {
    const int position = index < 0 || index > Count() ? Count() : index;
    if (timeOrdered_)
        timeOrdered_ = (position == 0 || Item(position - 1)->from <= item->from) &&
                       (position == Count() || item->from <= Item(position)->from);
    return static_cast<TviewerDataZuAbschlag*>(InsertAt(position, std::move(item)));
}

void TviewerDataZuAbschlagList::SortByFrom() {
    SortEntities([](const TviewerDataGeneric* a, const TviewerDataGeneric* b) {
        return CompareZuAbschlagByFrom(static_cast<const TviewerDataZuAbschlag*>(a),
                                       static_cast<const TviewerDataZuAbschlag*>(b));
    });
    timeOrdered_ = true;
}

inline void TviewerDataZuAbschlagList::EnsureTimeOrder() {
    if (!timeOrdered_)
        SortByFrom();
}

TviewerDataZuAbschlag* TviewerDataZuAbschlagList::GetNextElementByTime(TDateTime searchTime,
                                                                       int& itemIndex) {
    itemIndex = GetNextIndexByTime(searchTime);
    return itemIndex < 0 ? nullptr : Item(itemIndex);
}

TviewerDataZuAbschlag* TviewerDataZuAbschlagList::GetNextElementByTime(TDateTime searchTime) {
    int itemIndex = -1;
    return GetNextElementByTime(searchTime, itemIndex);
}

int TviewerDataZuAbschlagList::GetNextIndexByTime(TDateTime searchTime) {
    const int index = LastIndexStartingBy(searchTime) + 1;
    return index == Count() ? -1 : index;
}

TviewerDataZuAbschlag* TviewerDataZuAbschlagList::GetPrevElementByTime(TDateTime searchTime,
                                                                       int& itemIndex) {
    itemIndex = GetPrevIndexByTime(searchTime);
    return itemIndex == Count() ? nullptr : Item(itemIndex);
}

int TviewerDataZuAbschlagList::GetPrevIndexByTime(TDateTime searchTime) {
    EnsureTimeOrder();
    const int firstNotBefore = FirstIndexWhere(
        Count(), [&](int i) { return CompareDateTimeMillisecond(Item(i)->till, searchTime) >= 0; });
    return firstNotBefore == 0 ? Count() : firstNotBefore - 1;
}

int TviewerDataZuAbschlagList::LastIndexStartingBy(TDateTime searchTime) {
    EnsureTimeOrder();
    return FirstIndexWhere(
               Count(),
               [&](int i) { return CompareDateTimeMillisecond(Item(i)->from, searchTime) > 0; }) -
           1;
}

TviewerDataZuAbschlag* TviewerDataZuAbschlagList::GetElementAt(TDateTime searchTime) {
    int cursor = -1;
    return GetElementAt(searchTime, cursor);
}

TviewerDataZuAbschlag* TviewerDataZuAbschlagList::GetElementAt(TDateTime searchTime, int& cursor) {
    EnsureTimeOrder();
    // The searches probe places within the list only, so the entries are read unchecked: this
    // runs for the first piece of every calendar layout.
    const auto entryAt = [first = begin()](int i) { return *(first + i); };
    const auto startsAfter = [&](int i) {
        return CompareDateTimeMillisecond(entryAt(i)->from, searchTime) > 0;
    };
    // A walk's next instant lies next to its last one, ahead of it or (a backward walk, or the
    // next layout on the resource) behind it: the search starts from the cursor either way.
    const bool cursorInList = cursor >= 0 && cursor <= Count();
    cursor = cursorInList ? FirstIndexWhereNear(cursor, Count(), startsAfter)
                          : FirstIndexWhere(Count(), startsAfter);
    // Only the last exception starting by the instant can hold it.
    TviewerDataZuAbschlag* candidate = cursor > 0 ? entryAt(cursor - 1) : nullptr;
    return candidate && CompareDateTimeMillisecond(searchTime, candidate->till) < 0 ? candidate
                                                                                    : nullptr;
}

bool TviewerDataZuAbschlagList::IsInactiveTime(TDateTime searchTime,
                                               TviewerDataZuAbschlag*& oZuAbschlag) {
    const int index = LastIndexStartingBy(searchTime);
    oZuAbschlag = index >= 0 && CompareDateTimeMillisecond(searchTime, Item(index)->till) <= 0
                      ? Item(index)
                      : nullptr;
    return oZuAbschlag && !oZuAbschlag->aktiv;
}

bool TviewerDataZuAbschlagList::IsInactiveTime(TDateTime searchTime) {
    TviewerDataZuAbschlag* found = nullptr;
    return IsInactiveTime(searchTime, found);
}

void TviewerDataZuAbschlagList::ChangeZuAbschlagForDay(TDateTime searchDay, double ADiff) {
    const TDateTime day = DateOf(searchDay);
    const int index = GetNextIndexByTime(day);
    if (index >= 0 && DateOf(Item(index)->from) == day)
        ADiff = AdjustDayException(index, ADiff);
    if (ADiff == 0)
        return;
    const TDateTime shiftEnd = DayShiftEnd(day);
    if (ADiff < 0 && shiftEnd <= day)
        return; // no working time ends in that day that could be taken away
    auto added = std::make_unique<TviewerDataZuAbschlag>(this);
    added->manuelEdit = true;
    if (ADiff > 0) {
        added->from = shiftEnd;
        added->till = shiftEnd + ADiff;
        added->aktiv = true;
        added->leistungsgrad = 100;
    } else {
        added->from = shiftEnd + ADiff;
        added->till = shiftEnd;
    }
    AddInOrder(std::move(added));
}

double TviewerDataZuAbschlagList::DayRoomToLengthen(TDateTime searchDay) {
    const TDateTime day = DateOf(searchDay);
    const int index = GetNextIndexByTime(day);
    const TviewerDataZuAbschlag* own =
        index >= 0 && DateOf(Item(index)->from) == day ? Item(index) : nullptr;
    // The day's own extra time grows at its end; its own time off first shrinks, and only what
    // is left over goes after the day's last shift end.
    if (own && own->aktiv)
        return std::max(0.0, day + 1 - std::max(own->till, DayShiftEnd(day)));
    const double timeOff = own ? own->till - own->from : 0;
    return timeOff + std::max(0.0, day + 1 - DayShiftEnd(day));
}

double TviewerDataZuAbschlagList::AdjustDayException(int index, double ADiff) {
    TviewerDataZuAbschlag& exception = *Item(index);
    exception.manuelEdit = true;
    // Extra working time grows or shrinks at its end, time off at its start.
    if (exception.aktiv)
        exception.till += ADiff;
    else
        exception.from += ADiff;
    if (exception.from > exception.till) {
        // The exception vanished; what it could not absorb remains, with the change's sign.
        const double rest =
            exception.aktiv ? exception.till - exception.from : exception.from - exception.till;
        Delete(index);
        return rest;
    }
    if (exception.aktiv && index + 1 < Count())
        exception.till = std::min(exception.till, Item(index + 1)->from);
    else if (!exception.aktiv && index > 0)
        exception.from = std::max(exception.from, Item(index - 1)->till);
    return 0;
}

TDateTime TviewerDataZuAbschlagList::DayShiftEnd(TDateTime day) const {
    if (!ownerResource)
        return day;
    TDateTime pauseTime = 0;
    TDateTime activeTime = 0;
    const TDateTime shiftEnd =
        ownerResource->GetLatestShiftEndForDay(day, 0, 0, 0, pauseTime, activeTime);
    return shiftEnd > 0 ? shiftEnd : day;
}
