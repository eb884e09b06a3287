// A resource's ERP calendar entries turned into exceptions and capacity records: a merge of
// the entries with the intervals of the resource's shift plans, both in time order.
#include "data/base/dataSort.h"
#include "data/calendar/dataCalendar.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <algorithm>

namespace {

// How far the time after the last calendar entry reaches.
constexpr double BeyondLastEntryDays = 30000;

// The merge walks both sequences at once. Each step ends a segment at the nearer of the next
// plan boundary (end of the current interval or gap) and the next entry boundary (end of the
// current entry or gap), then advances the side or sides that reached it. A segment where the
// plan and the entries disagree becomes an exception.
class TCalendarEntryMerge {
public:
    TCalendarEntryMerge(TviewerDataRessource& resource, bool aUseDauertaktung)
        : resource_(resource), useDauertaktung_(aUseDauertaktung),
          entries_(aUseDauertaktung ? resource.dauertaktungCalendarEntryList
                                    : resource.CalendarEntryList),
          target_(aUseDauertaktung ? resource.dauertaktungZuAbschlaege : resource.ZuAbSchlaege) {}

    void Run();

private:
    enum class TReached { Plan, Entry, Both };

    TviewerDataCalendarEntry* EntryAt(int index) const {
        return index < entries_.Count() ? entries_[index] : nullptr;
    }
    void AdvancePlan();
    void AdvanceEntry();
    TDateTime PlanBoundary() const { return interval_ ? walk_.currStopTime : walk_.nextStartTime; }
    TDateTime EntryBoundary() const;
    void EmitSegment(TDateTime from, TDateTime till);

    TviewerDataRessource& resource_;
    const bool useDauertaktung_;
    TviewerDataCalendarEntryList& entries_;
    TviewerDataZuAbschlagList& target_;

    TviewerRunThrough walk_;
    TTimeIntervall* interval_ = nullptr;          // nullptr: in a gap of the plan
    TviewerDataCalendarEntry* current_ = nullptr; // nullptr: in a gap between entries
    TviewerDataCalendarEntry* following_ = nullptr;
    int followingIndex_ = 1;
};

void TCalendarEntryMerge::Run() {
    if (entries_.IsEmpty())
        return;
    entries_.Sort(CompareZuAbschlagByFrom);
    current_ = EntryAt(0);
    following_ = EntryAt(1);
    TviewerDataPeriodeList::InitRunThrough(walk_);
    walk_.currStopTime = current_->from;
    TDateTime position = current_->from;
    TReached reached = TReached::Plan;
    while (followingIndex_ <= entries_.Count()) {
        const TDateTime segmentStart = position;
        if (reached != TReached::Entry)
            AdvancePlan();
        if (reached != TReached::Plan)
            AdvanceEntry();
        if (!current_ && !following_)
            continue;
        const TDateTime planEnd = PlanBoundary();
        const TDateTime entryEnd = EntryBoundary();
        const int planToEntry = CompareDateTimeMillisecond(planEnd, entryEnd);
        reached = planToEntry == 0 ? TReached::Both
                                   : (planToEntry < 0 ? TReached::Plan : TReached::Entry);
        // The position never goes back: the walk starts at the interval before the first
        // entry, and an entry overlapping its successor keeps its time.
        position = std::max(planToEntry <= 0 ? planEnd : entryEnd, segmentStart);
        if (CompareDateTimeMillisecond(position, segmentStart) > 0)
            EmitSegment(segmentStart, position);
    }
}

void TCalendarEntryMerge::AdvancePlan() {
    if (walk_.workPeriode && interval_ &&
        !SameDateTimeMillisecond(walk_.currStopTime, walk_.nextStartTime)) {
        interval_ = nullptr; // the gap after the interval
        return;
    }
    resource_.Perioden.RunThroughIntervals(false, walk_, useDauertaktung_);
    interval_ = walk_.currIntervall;
}

void TCalendarEntryMerge::AdvanceEntry() {
    if (current_ && !(following_ && SameDateTimeMillisecond(following_->from, current_->till))) {
        current_ = nullptr; // the gap after the entry
        return;
    }
    current_ = following_;
    ++followingIndex_;
    following_ = EntryAt(followingIndex_);
}

TDateTime TCalendarEntryMerge::EntryBoundary() const {
    if (current_)
        return current_->till;
    return following_ ? following_->from : Now() + BeyondLastEntryDays;
}

void TCalendarEntryMerge::EmitSegment(TDateTime from, TDateTime till) {
    const bool disagree =
        (current_ == nullptr) != (interval_ == nullptr) ||
        (current_ && interval_ && current_->leistungsgrad != interval_->leistungsgrad) ||
        (current_ && resource_.Anzahl >= 1 && current_->Capacity == 0);
    if (disagree) {
        auto exception = std::make_unique<TviewerDataZuAbschlag>(&target_);
        exception->from = from;
        exception->till = till;
        exception->aktiv = current_ && current_->leistungsgrad > 0 && current_->Capacity > 0;
        exception->leistungsgrad = current_ ? current_->leistungsgrad : 0;
        exception->leistungsgradSet = true;
        target_.AppendUnsorted(std::move(exception));
    }
    if (!useDauertaktung_ && current_ && current_->Capacity != resource_.Anzahl) {
        auto capacity = std::make_unique<TviewerDataCapa>(&resource_.AnzahlListe);
        capacity->start = from;
        capacity->stop = till;
        capacity->Anzahl = current_->Capacity;
        resource_.AnzahlListe.Add(std::move(capacity));
    }
}

} // namespace

void TviewerDataRessource::ApplyCalendarEntries(const TviewerErpSettings& settings) {
    CreateZuAbschlagFromCalendarEntries(false);
    if (settings.navisionShiftDauertaktung)
        CreateZuAbschlagFromCalendarEntries(true);
    CalendarEntryList.Clear();
    dauertaktungCalendarEntryList.Clear();
}

void TviewerDataRessource::CreateZuAbschlagFromCalendarEntries(bool aUseDauertaktung) {
    TCalendarEntryMerge(*this, aUseDauertaktung).Run();
}
