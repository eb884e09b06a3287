#pragma once
// Shift plans, dated capacity exceptions and calendar entries: what decides whether a resource
// works at an instant. A shift plan repeats a cycle of intervals; an exception overrides the
// plans for a dated stretch; calendar entries are the ERP calendar's periods of a resource until
// they are turned into exceptions.

#include "data/base/dataGeneric.h"
#include "data/base/dataTypes.h"
#include "foundation/dateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TviewerDataRessource;
class TviewerDataZuAbschlag;
struct TFormatSettings;
struct TviewerStandardShifts;

// A time of day as the exchange files write it: hours, minutes and optional seconds, separated
// by the format's time separator; as a fraction of a day. Raises EConvertError for a text that
// is no time of day.
double TimeOfDayFromText(const QString& text, const TFormatSettings& convertSettings);

// One interval of a shift plan, in plan-relative days (day of the cycle plus time of day).
class TTimeIntervall {
public:
    // A copy moved aSubOffset days earlier. With aTempEffeciency >= 0 the copy runs at that
    // efficiency, given explicitly (0 makes it inactive); otherwise it keeps this interval's
    // efficiency as not given explicitly.
    TTimeIntervall Copy(int aSubOffset, double aTempEffeciency) const;

    // The flags after the numbers, so that an interval takes 56 bytes, not 64: a plan holds
    // dozens per resource.
    QString name; // "Pause" for pauses
    double StartTime = 0;
    double EndTime = 0;
    double leistungsgrad = 0; // efficiency in percent
    TviewerPauseType PauseType = TviewerPauseType::vptNone;
    bool aktiv = false;            // working time; false: pause or non-working time
    bool leistungsgradSet = false; // the efficiency was given for this interval
};
static_assert(sizeof(TTimeIntervall) == 56);

// What a search answers of an interval: its times and state, copied out of it.
struct TIntervalCopy {
    double startTime = 0; // StartTime, exactly
    double endTime = 0;
    double leistungsgrad = 0;
    bool aktiv = false;
    bool leistungsgradSet = false;
    bool pause = false;

    static TIntervalCopy Of(const TTimeIntervall& interval);
};

// An interval of a list laid into a cycle some cycles after a reference cycle. It carries what
// a search compares and answers, so that a search reads the table alone, never the intervals.
struct TCycleInstance {
    double start = 0; // from the reference cycle's start, rounded: where to begin a search
    TIntervalCopy interval;
    int index = -1; // of the interval in its list
    // Where its cycle begins from the reference cycle's start, in whole days (cycles times the
    // cycle length, exact), so that a search adds it to the reference cycle's start as it is.
    double shiftDays = 0;
};

// The intervals of one plan, held by value in one block: every resource holds its own copy of
// its plan, and a plan holds dozens. Reads and walks yield pointers into the block, which stay
// valid until the list next changes in size or order. The searches need them ordered by
// StartTime and not overlapping: adding notes whether that still holds, and a search on a list
// out of order sorts it first (once), so that importers may append in any order. After changing
// the times of an interval already in the list, call SortByStartTime; after changing anything
// else of it in place, NoteIntervalsChanged. Both renew the searches' table of instances, which
// lists of equal intervals share (the resources' copies of one plan): a change makes the changed
// list a table of its own and leaves the others' alone. Searches compare to the millisecond.
class TTimeIntervallList {
public:
    using iterator = TviewerPointerIterator<TTimeIntervall, TTimeIntervall*>;
    using const_iterator = TviewerPointerIterator<const TTimeIntervall, const TTimeIntervall*>;

    TTimeIntervallList() = default;
    TTimeIntervallList(const TTimeIntervallList&) = delete;
    TTimeIntervallList& operator=(const TTimeIntervallList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    TTimeIntervall* operator[](int index) { return &items_.at(static_cast<std::size_t>(index)); }
    const TTimeIntervall* operator[](int index) const {
        return &items_.at(static_cast<std::size_t>(index));
    }
    iterator begin() { return iterator(items_.data()); }
    iterator end() { return iterator(items_.data() + items_.size()); }
    const_iterator begin() const { return const_iterator(items_.data()); }
    const_iterator end() const { return const_iterator(items_.data() + items_.size()); }

    TTimeIntervall* Add(TTimeIntervall item);
    // Makes this empty list a copy of the other one's intervals, in a block of their size.
    void CopyFrom(const TTimeIntervallList& other);
    void Clear();
    // CompareIntervalByStartTime, then every interval that reaches into the next one is cut
    // back to the next one's start (one warning per list; one left without time goes), so
    // that no instant lies in two intervals. O(n log n).
    void SortByStartTime();
    // SortByStartTime when an interval was added out of order or overlapping since.
    void EnsureStartTimeOrder();
    // Drops the searches' copy of the intervals after an interval was changed in place.
    void NoteIntervalsChanged() { ForgetInstances(); }

    // Adds a working interval from aDayNo + aTimeFrom to aDayNo + aTimeTill (the end a day
    // later when it is not after the start: a shift across midnight), active unless aEfficeny
    // is 0. A zero-length interval is not added: a warning is logged and the result is false.
    bool CreateWorkingInterval(const QString& aName, int aDayNo, double aTimeFrom, double aTimeTill,
                               double aEfficeny, bool aAddInOrder);
    // Cuts a pause from aDayNo + aTimeFrom to aDayNo + aTimeTill out of the first interval that
    // holds it (the start a day later when it is before aActiveStartTime, the start of its
    // shift); a pause that no interval holds is logged and dropped. Leaves the list to be
    // sorted.
    void CreatePauseInterval(int aDayNo, double aTimeFrom, double aTimeTill,
                             double aActiveStartTime);
    // Inserts before the first interval that starts where the new one ends, or after it.
    // O(log n) search.
    TTimeIntervall* AddInOrder(TTimeIntervall aItem);

    // The interval that holds the plan-relative time: moving forward StartTime <= t < EndTime,
    // moving backward StartTime < t <= EndTime, to the millisecond, so that at the boundary of
    // two intervals the direction picks the later or the earlier one. nullptr when none.
    // O(log n).
    TTimeIntervall* GetElementByTime(double searchDay, bool moveForward);
    // The first interval whose start is strictly after the time (exact comparison); nullptr /
    // -1 when none. O(log n).
    TTimeIntervall* GetNextElementByTime(double searchDay);
    int GetNextIndexByTime(double searchDay);
    // The first interval starting after the time, or at or after it with `inclusive`, to the
    // millisecond; Count when none. O(log n).
    int FirstIndexStartingAfter(double searchDay, bool inclusive);

    // How many cycles the starts of the intervals spread over: the cycles before an instant's
    // own whose instances may still start next to it. Non-empty list in start order.
    int CycleSpread(int cycleDays) const;
    // The instances of the intervals in the cycles around a reference cycle that start from a
    // cycle before its first interval's start to two cycles after it, in the order of their
    // starts: the instances next to an instant of the reference cycle are neighbours here, so
    // one halving search finds them. Built on first use and kept until the list or the cycle
    // length changes, and shared by every list of equal intervals. Empty when two instances
    // start within two milliseconds of each other (intervals spread over more than a cycle): no
    // order of starts then decides, to the millisecond, which of them lies on which side of an
    // instant. Non-empty list in start order.
    const std::vector<TCycleInstance>& InstancesInStartOrder(int cycleDays);

private:
    // Where AddInOrder puts the item; -1: at the end.
    int FindInsertIndex(const TTimeIntervall& aItem);
    // Notes whether the interval at the index still follows its neighbours without overlap.
    void NoteOrderAt(int index);
    void ClipOverlaps();
    // Drops the instance table: the intervals or their order changed.
    void ForgetInstances();
    void BuildInstances(int cycleDays);

    bool startTimeOrdered_ = true; // in StartTime order and not overlapping
    std::shared_ptr<const std::vector<TCycleInstance>> instancesInStartOrder_;
    int instancesCycleDays_ = 0; // the cycle length the table was built for; 0: not built
    std::vector<TTimeIntervall> items_;
};

// Where a search of a plan's states last ended: the instances of `intervals` laid around
// `cycle` (cycles counted from the plan's validFrom), and the place in that table of the first
// instance after the instant. A search from there finds the states next to the last one in a
// step or two; any hint, also one left by other intervals, gives the same answer as none.
struct TPlanSearchHint {
    const TTimeIntervallList* intervals = nullptr;
    double cycle = 0;
    std::size_t after = 0;
};

class TviewerDataPeriode;

// A plan's instance table as a walk reads it, with what its searches need of the plan, taken
// when a search of the plan used the table. While the plan and its intervals stay as they are,
// a search of the same plan may start from here instead of asking the plan again.
struct TPlanTableView {
    const TviewerDataPeriode* plan = nullptr; // nullptr: none taken
    TTimeIntervallList* intervals = nullptr;  // the ones the table was laid from
    const TCycleInstance* laid = nullptr;
    std::size_t count = 0;
    TDateTime validFrom = 0;
    TDateTime validTill = 0;
    int cycleDays = 0;
};

// The dated state of a shift plan around an instant: the interval that holds it, or the gap
// between two intervals (inactive, efficiency 0).
struct TviewerPeriodeState {
    TDateTime from = 0;
    TDateTime till = 0;
    bool aktiv = false;
    double leistungsgrad = 0;
    bool leistungsgradSet = false;
    bool pause = false; // a pause cut out of a shift
    // The plan's interval list and the interval's place in it; nullptr and -1 in a gap. The
    // search answers from its own copy of the intervals: the interval itself is read only when
    // asked for.
    TTimeIntervallList* intervals = nullptr;
    int intervalIndex = -1;

    // The plan's interval; nullptr in a gap.
    TTimeIntervall* Interval() const { return intervals ? (*intervals)[intervalIndex] : nullptr; }
};

// A shift plan: a cycle of LengthDays days that repeats from validFrom to validTill. Cycle n
// begins at validFrom + n * LengthDays; its intervals lie at that base plus their plan-relative
// times.
class TviewerDataPeriode : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    // The state at searchTime: moving forward it holds from <= searchTime < till, moving
    // backward from < searchTime <= till. Within the validity it is the interval that holds
    // the time, or the gap around it, both cut to the validity; before validFrom it is a gap
    // from 0, after validTill a gap into the far future (a forward query at validTill is
    // after it). The plan is the union of its cycles: an interval reaching past the end of
    // its cycle holds into the next one, whatever the switch point, and where two cycles'
    // intervals overlap the later one governs from its start. aUseDauertaktung reads the
    // continuous-cycle intervals when there are any. O(log n).
    TviewerPeriodeState StateAt(TDateTime searchTime, bool moveForward,
                                bool aUseDauertaktung = false);
    // StateAt for a walk: starts from where the hint's last search ended and leaves the hint
    // where this one ends.
    TviewerPeriodeState StateAt(TDateTime searchTime, bool moveForward, bool aUseDauertaktung,
                                TPlanSearchHint& hint);
    // StateAt as an exception record without owner list, owned by the caller; never empty.
    std::unique_ptr<TviewerDataZuAbschlag>
    CreateZuAbschlagFromIntervall(TDateTime searchTime, bool moveForward, bool aUseDauertaktung);
    // The next interval of the plan that starts after searchTime, in the following cycle when
    // none follows in the current one, as a record owned by the caller (leistungsgradSet
    // false): before validFrom the first interval of the first cycle (pause false). nullptr
    // after validTill, for a plan without intervals and where the next interval would start at
    // or after validTill, beyond the plan; one the validity ends in is cut there, as its state
    // is. O(log n).
    std::unique_ptr<TviewerDataZuAbschlag> CreateNextZuAbschlagFromIntervall(TDateTime searchTime);

    // Rebuilds the plan as the standard plan of the shifts given or as the working-day
    // calendar (Monday 00:00 to Saturday 00:00 every week).
    void CreateStandardIntervall(const TviewerStandardShifts& shifts);
    void CreateTLIntervall();
    // Adds inactive copies of the first day's shifts to the free days of the cycle, so that
    // the usual shift pattern shows there without adding working time.
    void CreateWeekendShifts();
    // Adds one shift of the exchange files: fields name, start time, end time (read with the
    // format settings) and a weekday mask of seven characters, "1" for a worked day (Monday
    // first). Raises EConvertError for a time that is not one.
    void AddShiftFromFields(const QStringList& fields, const TFormatSettings& convertSettings);

    // The intervals the queries read: the continuous-cycle ones when asked for and there are
    // any.
    TTimeIntervallList& IntervalsRead(bool aUseDauertaktung);
    // LengthDays, which every query divides by: a plan without a positive cycle length is
    // given 7 days, with a warning.
    int CycleLength();
    // A copy of the plan for another plan list, with a new ID of that list: key, validity,
    // cycle, switch point and both interval lists.
    std::unique_ptr<TviewerDataPeriode> CopyFor(TviewerDataGenericList* ownerList) const;

    TDateTime validFrom = 0;
    TDateTime validTill = 0;
    int LengthDays = 0; // must be positive before any query
    // Plan-relative point where the ERP hands over to the next cycle; 0: none. The states of
    // the plan and the walk over them need none: they take the intervals of every cycle.
    TDateTime PeriodSwitch = 0;
    int offsetDays = 0; // weekday of validFrom, Monday = 0
    TTimeIntervallList Intervalls;
    TTimeIntervallList dauertaktungIntervalls; // whole-day intervals of continuous cycling
};

// Where a plan list governs a calendar around an instant: the plan (the standard plan where
// none of the list is valid), its place in the list (-1 for the standard plan), and the span
// from..till around the instant in which that plan governs without a break.
struct TviewerPeriodeSpan {
    TviewerDataPeriode* plan = nullptr;
    int index = -1;
    TDateTime from = 0;
    TDateTime till = 0;
    TPlanSearchHint searchHint; // where the last search of `plan` ended
};

// The variables of a walk over the intervals of a plan list, kept by the caller between the
// steps (TviewerDataPeriodeList::RunThroughIntervals). The defaults are the start values.
struct TviewerRunThrough {
    TDateTime nextStartTime = 0; // absolute start of the interval after the current one
    TDateTime currStartTime = 0;
    TDateTime currStopTime = 0; // set by the caller to the instant the walk starts from
    bool endOfPeriod = false;   // no interval follows the current one
    TTimeIntervall* currIntervall = nullptr;
    TTimeIntervall* nextIntervall = nullptr;
    TviewerDataPeriode* workPeriode = nullptr; // the plan of the current interval
    TviewerPeriodeSpan span;                   // where workPeriode governs
};

// Shift plans, each list with its two built-in plans (not in the list itself): the standard
// plan built from the settings and the working-day calendar TLPeriode.
class TviewerDataPeriodeList : public TviewerDataGenericListOf<TviewerDataPeriode> {
    using Base = TviewerDataGenericListOf<TviewerDataPeriode>;

public:
    // Whether a list makes built-in plans of its own or, within a data set, uses the data set's
    // (a resource's list).
    enum class TBuiltInPlans { own, ofTheDataSet };

    // The list starts empty. The built-in plans (without owner list; the standard plan from the
    // shifts of the data set's settings) are made unless the list uses those of its data set;
    // without data set it always makes its own.
    explicit TviewerDataPeriodeList(TviewerData* ownerData = nullptr,
                                    TBuiltInPlans builtInPlans = TBuiltInPlans::own);

    // The first plan in list order valid at the instant (validFrom <= t < validTill, to the
    // millisecond); nullptr when none. O(number of plans).
    TviewerDataPeriode* ValidAt(TDateTime t) const;
    // ValidAt, else the standard plan that applies where no plan is valid.
    TviewerDataPeriode& WorkPeriodeAt(TDateTime t) const;
    // That standard plan: the one of the data set's plan list, this list's own without data set.
    TviewerDataPeriode& FallbackPeriode() const;
    // WorkPeriodeAt with the span in which it governs: the first valid plan governs until its
    // validity ends or a plan ahead of it in the list begins, the standard plan from the end
    // of the last plan before the instant until the next plan begins (plans of no validity
    // never govern). O(number of plans).
    TviewerPeriodeSpan SpanAt(TDateTime t) const;
    // Whether a span found earlier still names the plan at its place in the list, so that the
    // plan may be used without a new search; a plan the list no longer holds is never touched.
    // O(1).
    bool StillHolds(const TviewerPeriodeSpan& span) const;
    // The state, moving forward, of the plan that governs at the instant (SpanAt), cut to the
    // span in which that plan governs. `span` keeps the plan, its span and where the last
    // search of the plan ended, for the instants that follow: a span search runs only outside
    // it. The answer is the one of a fresh span, whatever was read before.
    TviewerPeriodeState GovernedStateAt(TDateTime t, TviewerPeriodeSpan& span,
                                        bool aUseDauertaktung) const {
        return GovernedState(t, t, true, span, aUseDauertaktung);
    }
    // The same moving backward: the state of the plan that governs just before the instant.
    // `span` is kept for backward reads only.
    TviewerPeriodeState GovernedStateBefore(TDateTime t, TviewerPeriodeSpan& span,
                                            bool aUseDauertaktung) const {
        return GovernedState(t, t - OneMillisecond, false, span, aUseDauertaktung);
    }
    // GovernedStateAt (forward) or GovernedStateBefore into `state`, for a walk that reads state
    // after state while neither the plans nor their intervals change: `view` keeps the table
    // of the plan last searched from one read to the next, so that a read within the span of
    // the last one moves on over that table from where the last one ended, without asking the
    // list or the plan again. Same answer as GovernedStateAt / GovernedStateBefore.
    void WalkedStateAt(TDateTime t, bool forward, TviewerPeriodeSpan& span, bool aUseDauertaktung,
                       TPlanTableView& view, TviewerPeriodeState& state) const;
    // What the states read without continuous cycling depend on: each plan's validity and the
    // instance table of its intervals (shared by lists of equal intervals and cycle length), in
    // list order, and the standard plan that governs where none does. While the plans do not
    // change, lists of equal keys have states of equal times and kinds at every instant. Puts
    // the plans' intervals in time order and builds their tables, as their first read would.
    std::string StatesKey();

    // Sets the walk's variables to their start values.
    static void InitRunThrough(TviewerRunThrough& walk);
    // Delivers the next interval of the walk: currIntervall with its absolute bounds
    // currStartTime..currStopTime, and nextStartTime, over the states of the governing plans
    // (GovernedStateAt). The first step delivers the interval that holds the walk's
    // currStopTime or, in a gap, no interval (currIntervall nullptr, both bounds at that
    // instant). With useStandardPeriode the walk runs on the standard plan (FallbackPeriode) only.
    // A step switches plans (SetNewWorkPeriode) first, at the walk's start, where the walk's
    // plan stops governing and after the end of the walk.
    void RunThroughIntervals(bool useStandardPeriode, TviewerRunThrough& walk,
                             bool aUseDauertaktung);
    // Switches the walk to the plan that governs at its currStopTime: workPeriode with the span
    // in which it governs (SpanAt); with useStandardPeriode the standard plan, for all time.
    // O(number of plans).
    void SetNewWorkPeriode(bool useStandardPeriode, TviewerRunThrough& walk) const;

    // nullptr in a list that uses the data set's.
    std::unique_ptr<TviewerDataPeriode> standardPeriode;
    std::unique_ptr<TviewerDataPeriode> TLPeriode;

private:
    // GovernedStateAt / GovernedStateBefore: the plan governing at `spanInstant`, read at t in
    // the direction.
    TviewerPeriodeState GovernedState(TDateTime t, TDateTime spanInstant, bool forward,
                                      TviewerPeriodeSpan& span, bool aUseDauertaktung) const;
    // GovernedState into `state`; takes the plan's table into `view` when the search used it
    // (view nullptr: none taken).
    void GovernedStateInto(TDateTime t, TDateTime spanInstant, bool forward,
                           TviewerPeriodeSpan& span, bool aUseDauertaktung, TPlanTableView* view,
                           TviewerPeriodeState& state) const;
};

// A dated capacity exception: working time (aktiv) or time off for from <= t < till.
class TviewerDataZuAbschlag : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    // The flags after the numbers, so that the record takes 112 bytes, not 128: a plan holds
    // dozens per resource.
    TDateTime from = 0;
    TDateTime till = 0;
    double leistungsgrad = 0;
    TDateTime origDiiftime = 0; // working-time correction the standard importer applied
    QString Kommentar;
    bool aktiv = false;
    bool leistungsgradSet = false;
    bool pause = false;      // a state derived from a plan's pause interval
    bool manuelEdit = false; // created or changed by the planner
};
static_assert(sizeof(TviewerDataZuAbschlag) == 112);

// An ERP calendar entry of a resource with its count of capacity units.
class TviewerDataCalendarEntry : public TviewerDataZuAbschlag {
public:
    using TviewerDataZuAbschlag::TviewerDataZuAbschlag;

    int Capacity = 0;
};

// The next calendar event of a resource with its origin (TviewerData::CreateNextKalenderByTime).
class TKalenderEintrag : public TviewerDataZuAbschlag {
public:
    using TviewerDataZuAbschlag::TviewerDataZuAbschlag;

    TKalenderTyp eintragsTyp = TKalenderTyp::ktNone;
};

// Exceptions ordered by `from`, not overlapping: a resource's own or the factory calendar. The
// searches need the time order: appending notes whether it still holds, and a search on a list
// out of order sorts it first (once). After changing the `from` of an exception already in the
// list, call SortByFrom. Searches are halving searches that compare to the millisecond; with
// overlapping exceptions the latest-starting one governs an instant.
class TviewerDataZuAbschlagList : public TviewerDataGenericListOf<TviewerDataZuAbschlag> {
    using Base = TviewerDataGenericListOf<TviewerDataZuAbschlag>;

public:
    using Base::Base;

    void Clear() override;
    // The bulk path of the importers: appends without searching.
    TviewerDataZuAbschlag* AppendUnsorted(std::unique_ptr<TviewerDataZuAbschlag> newElem);
    // Inserts before the first exception starting after aItem (equal starts keep their
    // arrival order). O(log n) search.
    TviewerDataZuAbschlag* AddInOrder(std::unique_ptr<TviewerDataZuAbschlag> aItem);
    // CompareZuAbschlagByFrom. O(n log n).
    void SortByFrom();

    // The first exception starting after the time; itemIndex its index; nullptr and -1 when
    // none.
    TviewerDataZuAbschlag* GetNextElementByTime(TDateTime searchTime, int& itemIndex);
    TviewerDataZuAbschlag* GetNextElementByTime(TDateTime searchTime);
    int GetNextIndexByTime(TDateTime searchTime);
    // The last exception ending before the time; itemIndex its index; nullptr and Count when
    // none. Halves over the ends, which follow the starts where no exceptions overlap.
    TviewerDataZuAbschlag* GetPrevElementByTime(TDateTime searchTime, int& itemIndex);
    int GetPrevIndexByTime(TDateTime searchTime);
    // The exception that holds the instant (from <= t < till); nullptr when none.
    TviewerDataZuAbschlag* GetElementAt(TDateTime searchTime);
    // GetElementAt for a series of instants: the cursor, carried from call to call, is left at
    // the first exception starting after the instant (Count when none). Any cursor gives the
    // right answer: from one that is not past the answer the search gallops forward, so that
    // ascending instants cost amortised O(1) each; from any other it halves the whole list.
    // O(log n).
    TviewerDataZuAbschlag* GetElementAt(TDateTime searchTime, int& cursor);
    // Whether an inactive exception covers the instant, both bounds included; oZuAbschlag is
    // the exception covering it, active or not, nullptr when none.
    bool IsInactiveTime(TDateTime searchTime, TviewerDataZuAbschlag*& oZuAbschlag);
    bool IsInactiveTime(TDateTime searchTime);

    // Lengthens (ADiff > 0) or shortens (ADiff < 0) the working time of the day of searchDay
    // by ADiff days: through the exception of this list that starts in that day after
    // midnight, and beyond it through a new manual exception at the day's last shift end
    // (midnight for a list without owner resource, or a day without shifts), inserted in time
    // order.
    void ChangeZuAbschlagForDay(TDateTime searchDay, double ADiff);
    // How much working time ChangeZuAbschlagForDay can add to the day of searchDay before
    // midnight (days): more would run on into the following days.
    double DayRoomToLengthen(TDateTime searchDay);

    int lastInactiveSearchIndex = -1;
    TviewerDataRessource* ownerResource = nullptr; // nullptr for the factory calendar

private:
    // The list keeps time order, never key order: the key-ordered ways of adding and finding
    // do not apply to it.
    using Base::AddIfNotExists;
    using Base::FindAndDeleteDoubleOrigID;
    using Base::GetItemByOrigID;
    using Base::SortByOriginalID;

    // Applies ChangeZuAbschlagForDay's change to the day's own exception at the index; returns
    // the part it could not absorb (0 unless the exception vanished and was deleted).
    double AdjustDayException(int index, double ADiff);
    // Inserts at the index (-1 or Count: append) and notes whether the time order still holds.
    TviewerDataZuAbschlag* InsertTracked(int index, std::unique_ptr<TviewerDataZuAbschlag> item);
    void EnsureTimeOrder();
    // The last exception starting at or before the instant; -1 when none.
    int LastIndexStartingBy(TDateTime searchTime);
    // The day's last shift end, for ChangeZuAbschlagForDay.
    TDateTime DayShiftEnd(TDateTime day) const;

    bool timeOrdered_ = true;
};

// The ERP calendar entries of a resource, in time order, until they are applied.
class TviewerDataCalendarEntryList : public TviewerOwnedList<TviewerDataCalendarEntry> {};
