// The parallel lanes of a resource: the sweep that gives every operation bar its lane and
// builds the lane intervals of an operation list, and the incremental updates of an interval
// list while the planner moves one operation.
//
// An interval list cuts time at every instant where an operation starts or ends; each interval
// holds the number (and volume) of the operations running in it and, on its edges, how many
// operations start (leftFix) or end (rightFix) there. Intervals with no operation are left
// out. The incremental steps keep exactly that shape, so that a later full computation builds
// the same list.
#include "data/base/dataHalvingBounds.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

namespace {

bool Same(TDateTime a, TDateTime b) {
    return SameDateTimeMillisecond(a, b);
}

bool IsVolumeBased(const TviewerDataRessource& resource) {
    return resource.capaType == TRessourceCapacityType::rctVolumeBased;
}

// Volumes summed in a different order differ in the last bits.
bool SameVolume(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

TviewerDataParallelAGList& LaneList(TviewerDataRessource& resource,
                                    TviewerDataParallelAGList* list) {
    return list ? *list : resource.ParallelAGs;
}

// The first interval that ends after t; Count() when none. O(log n).
int FirstEndingAfter(const TviewerDataParallelAGList& lanes, TDateTime t) {
    return FirstIndexWhere(lanes.Count(),
                           [&](int i) { return BeforeMillisecond(t, lanes[i]->rightTime); });
}

// The first interval that ends at t or later; Count() when none. O(log n).
int FirstEndingAtOrAfter(const TviewerDataParallelAGList& lanes, TDateTime t) {
    return FirstIndexWhere(lanes.Count(),
                           [&](int i) { return !BeforeMillisecond(lanes[i]->rightTime, t); });
}

// The first interval that starts at t or later; Count() when none. O(log n).
int FirstStartingAtOrAfter(const TviewerDataParallelAGList& lanes, TDateTime t) {
    return FirstIndexWhere(lanes.Count(),
                           [&](int i) { return !BeforeMillisecond(lanes[i]->leftTime, t); });
}

// --- The sweep ----------------------------------------------------------------------------

// An operation of the sweep with what the sweep reads of it, copied once so that sorting and
// sweeping run over a compact array instead of the large operation objects.
struct TLaneItem {
    TviewerDataAG* ag = nullptr;
    TDateTime start = 0;
    TDateTime end = 0;
    int ID = 0;
    double volume = 0; // counted on a volume-based resource only
    const TviewerDataGroup* group = nullptr;
    const TviewerDataPaket* paket = nullptr;
    TviewerChartAGLink* bar = nullptr; // on this resource's row
    int lane = 0;
};

// The operations of the list in the order the sweep takes them: with sortAGList sorted by
// start, then ID (CompareProcByStartIst), and the list put into that order; otherwise in list
// order, sorted by start only when the list is not. Operations of zero length are left out.
// Bars are those of the allocation chart with allocationBars, else of the resource chart.
// O(k log k).
std::vector<TLaneItem> SweepOrder(const TviewerDataRessource& resource,
                                  QList<TviewerDataAG*>& operations, bool sortAGList,
                                  bool allocationBars) {
    std::vector<TLaneItem> items;
    items.reserve(static_cast<std::size_t>(operations.size()));
    for (TviewerDataAG* ag : operations) {
        items.push_back({ag, ag->StartIst, ag->resultEndTime, ag->ID,
                         IsVolumeBased(resource) ? ag->TimingExtras().VolumeNeed : 0, ag->Group(),
                         ag->Paket(),
                         (allocationBars ? ag->AGinAllocChart() : ag->AGinRessChart())
                             .GetItemByRessource(&resource),
                         0});
    }
    const auto byStart = [](const TLaneItem& a, const TLaneItem& b) {
        return BeforeMillisecond(a.start, b.start);
    };
    if (sortAGList) {
        std::stable_sort(items.begin(), items.end(), [](const TLaneItem& a, const TLaneItem& b) {
            const int byTime = CompareDateTimeMillisecond(a.start, b.start);
            return byTime != 0 ? byTime < 0 : a.ID < b.ID;
        });
        std::transform(items.begin(), items.end(), operations.begin(),
                       [](const TLaneItem& item) { return item.ag; });
    } else if (!std::is_sorted(items.begin(), items.end(), byStart)) {
        std::stable_sort(items.begin(), items.end(), byStart);
    }
    std::erase_if(items,
                  [](const TLaneItem& item) { return !BeforeMillisecond(item.start, item.end); });
    return items;
}

// The operations not started yet, in start order: a linked list over the sorted items, so that
// an operation started out of turn (a package successor) leaves it in O(1).
class TPendingLaneOperations {
public:
    explicit TPendingLaneOperations(int count)
        : next_(static_cast<std::size_t>(count)), previous_(static_cast<std::size_t>(count)),
          pending_(static_cast<std::size_t>(count), true), first_(count > 0 ? 0 : -1) {
        for (int i = 0; i < count; ++i) {
            next_[Index(i)] = i + 1 < count ? i + 1 : -1;
            previous_[Index(i)] = i - 1;
        }
    }

    int First() const { return first_; } // -1 when none
    int Next(int item) const { return next_[Index(item)]; }
    bool IsPending(int item) const { return pending_[Index(item)]; }

    void Remove(int item) {
        const int before = previous_[Index(item)];
        const int after = next_[Index(item)];
        (before >= 0 ? next_[Index(before)] : first_) = after;
        if (after >= 0)
            previous_[Index(after)] = before;
        pending_[Index(item)] = false;
    }

private:
    static std::size_t Index(int item) { return static_cast<std::size_t>(item); }

    std::vector<int> next_;
    std::vector<int> previous_;
    std::vector<bool> pending_;
    int first_;
};

// The pending operations that start at one instant, by group and by package, so that an
// operation ending then finds its successor in O(1). Built once per instant at which a grouped
// or packaged operation ends.
class TSuccessorIndex {
public:
    // The first pending operation starting at `at` in the ended operation's group, else in its
    // package; -1 when none.
    int Find(const TLaneItem& ended, TDateTime at, const std::vector<TLaneItem>& items,
             const TPendingLaneOperations& pending) {
        if (!ended.group && !ended.paket)
            return -1;
        if (!built_ || !Same(builtAt_, at))
            Build(at, items, pending);
        const int inGroup = FirstPending(byGroup_, ended.group, pending);
        return inGroup >= 0 ? inGroup : FirstPending(byPaket_, ended.paket, pending);
    }

private:
    using TMembers = std::unordered_map<const void*, std::deque<int>>;

    void Build(TDateTime at, const std::vector<TLaneItem>& items,
               const TPendingLaneOperations& pending) {
        byGroup_.clear();
        byPaket_.clear();
        for (int item = pending.First();
             item >= 0 && Same(items[static_cast<std::size_t>(item)].start, at);
             item = pending.Next(item)) {
            const TLaneItem& member = items[static_cast<std::size_t>(item)];
            if (member.group)
                byGroup_[member.group].push_back(item);
            if (member.paket)
                byPaket_[member.paket].push_back(item);
        }
        builtAt_ = at;
        built_ = true;
    }

    // Members started meanwhile are dropped from the front on the way.
    static int FirstPending(TMembers& members, const void* key,
                            const TPendingLaneOperations& pending) {
        if (!key)
            return -1;
        const auto found = members.find(key);
        if (found == members.end())
            return -1;
        std::deque<int>& queue = found->second;
        while (!queue.empty() && !pending.IsPending(queue.front()))
            queue.pop_front();
        return queue.empty() ? -1 : queue.front();
    }

    TMembers byGroup_;
    TMembers byPaket_;
    TDateTime builtAt_ = 0;
    bool built_ = false;
};

// One pass over the operations of a list in start order. Each round handles the earliest event:
// the end of the operation that ends first (when it ends before or when the next one starts),
// the start of the next operation, or both when they coincide. The running count rises with
// every start and falls with every end, except that a start within the resource's allowed
// overlap takes over the lane of the running operation and is not counted, nor is the end that
// follows it. Spans between instants become intervals. O(k log k).
class TLaneSweep {
public:
    TLaneSweep(TviewerDataRessource& resource, std::vector<TLaneItem> items,
               TviewerDataParallelAGList& lanes)
        : resource_(resource), lanes_(lanes), items_(std::move(items)),
          pending_(static_cast<int>(items_.size())) {}

    // Fills the interval list and the bars' lanes; the most parallel operations. The list's
    // intervals are written over and only those missing are allocated, since a list is
    // computed again and again (a run computes the fixed operations' lanes of a resource anew
    // for every fixed operation it adds).
    int Run() {
        while (pending_.First() >= 0 || !ends_.empty())
            Round();
        lanes_.Truncate(recorded_);
        return maxParallel_;
    }

private:
    struct TEnd {
        TDateTime end;
        int order; // equal ends leave in the order the operations started
        int item;
        bool operator>(const TEnd& other) const {
            return end != other.end ? end > other.end : order > other.order;
        }
    };

    TLaneItem& Item(int item) { return items_[static_cast<std::size_t>(item)]; }

    void Round() {
        const int runningBefore = running_;
        const double volumeBefore = volume_;
        int next = pending_.First();
        TDateTime time = next >= 0 ? Item(next).start : 0;
        int inheritedLane = 0;
        bool ended = false;
        if (!ends_.empty() && (next < 0 || !BeforeMillisecond(time, Item(ends_.top().item).end))) {
            ended = true;
            const int finished = ends_.top().item;
            ends_.pop();
            if (!previousAllowedOverlap_ && --running_ == 0)
                cluster_ = 0;
            volume_ -= Item(finished).volume;
            if (next >= 0 && Same(Item(finished).end, time)) {
                const int successor = successors_.Find(Item(finished), time, items_, pending_);
                if (successor >= 0) {
                    next = successor;
                    inheritedLane = Item(finished).lane;
                }
            } else {
                time = Item(finished).end;
                next = -1; // it starts in a later round
            }
            if (inheritedLane == 0 && !previousAllowedOverlap_)
                freeLanes_.push(Item(finished).lane);
        }
        const bool allowedOverlap = next >= 0 && !ended && IsAllowedOverlap(next);
        if (next >= 0)
            Start(next, allowedOverlap ? Item(ends_.top().item).lane : inheritedLane,
                  allowedOverlap);
        maxParallel_ = std::max(maxParallel_, running_);
        RecordInstant(time, runningBefore, volumeBefore, ended, next >= 0);
        previousAllowedOverlap_ = allowedOverlap;
    }

    // The operation starts after the running one's end minus the allowed overlap, and no other
    // starts before that end.
    bool IsAllowedOverlap(int item) {
        if (resource_.ZulaessigeUeberlappung <= 0 || ends_.empty())
            return false;
        const TDateTime runningEnd = Item(ends_.top().item).end;
        if (!BeforeMillisecond(runningEnd - resource_.ZulaessigeUeberlappung, Item(item).start))
            return false;
        const int following = pending_.Next(item);
        return following < 0 || BeforeMillisecond(runningEnd, Item(following).start);
    }

    // takenLane: the lane the operation takes over; 0 for a lane of its own.
    void Start(int item, int takenLane, bool allowedOverlap) {
        if (!allowedOverlap) {
            ++running_;
            ++cluster_;
        }
        volume_ += Item(item).volume;
        if (takenLane == 0 && !freeLanes_.empty()) {
            takenLane = freeLanes_.top();
            freeLanes_.pop();
        }
        Item(item).lane = takenLane > 0 ? takenLane : running_;
        pending_.Remove(item);
        ends_.push({Item(item).end, startedCount_++, item});
        ShowLane(Item(item));
    }

    void ShowLane(const TLaneItem& item) const {
        if (!item.bar)
            return;
        item.bar->SetDisplayLineNr(item.lane);
        item.bar->SetVirtualSearchLineNr(cluster_);
        TviewerChartResLineLink* line = item.bar->ResourceLine();
        if (line->MaxVirtualLines() < cluster_)
            line->SetMaxVirtualLines(cluster_);
    }

    // Closes the span since the previous instant when operations ran in it, and counts the
    // starts and ends on its edges; a round at the same instant only adds to the counts.
    void RecordInstant(TDateTime time, int runningBefore, double volumeBefore, bool ended,
                       bool started) {
        if (hasInstant_ && !BeforeMillisecond(instant_, time)) {
            startsAtInstant_ += started ? 1 : 0;
            if (ended && lastSpanEndsAtInstant_)
                ++lanes_[recorded_ - 1]->rightFix;
            return;
        }
        lastSpanEndsAtInstant_ = hasInstant_ && runningBefore > 0;
        if (lastSpanEndsAtInstant_) {
            TviewerDataParallelAG& span = NextSpan();
            span.leftTime = instant_;
            span.rightTime = time;
            span.parallelAG = runningBefore;
            span.usedVolume = volumeBefore;
            span.leftFix = startsAtInstant_;
            span.rightFix = ended ? 1 : 0;
            span.allowedOverlap = previousAllowedOverlap_;
        }
        hasInstant_ = true;
        instant_ = time;
        startsAtInstant_ = started ? 1 : 0;
    }

    // The next interval of the list: the one of the last computation at its index, or a new one.
    TviewerDataParallelAG& NextSpan() {
        if (recorded_ == lanes_.Count())
            lanes_.Add({});
        return *lanes_[recorded_++];
    }

    TviewerDataRessource& resource_;
    TviewerDataParallelAGList& lanes_;
    int recorded_ = 0; // intervals of this computation so far, at the front of lanes_
    std::vector<TLaneItem> items_;
    TPendingLaneOperations pending_;
    TSuccessorIndex successors_;
    std::priority_queue<TEnd, std::vector<TEnd>, std::greater<>> ends_;
    std::priority_queue<int, std::vector<int>, std::greater<>> freeLanes_;
    int startedCount_ = 0;
    int running_ = 0;
    int cluster_ = 0; // operations started since the resource was last idle
    int maxParallel_ = 0;
    double volume_ = 0;
    bool previousAllowedOverlap_ = false;
    bool hasInstant_ = false;
    TDateTime instant_ = 0;
    int startsAtInstant_ = 0;
    bool lastSpanEndsAtInstant_ = false;
};

// --- Incremental steps --------------------------------------------------------------------

// Inserts into an interval list while keeping two indexes on the intervals they mark: the
// first and the last interval of the old span of a moved operation.
class TTrackedLaneList {
public:
    TTrackedLaneList(TviewerDataParallelAGList& lanes, int& firstOld, int& lastOld)
        : lanes_(lanes), firstOld_(firstOld), lastOld_(lastOld) {}

    TviewerDataParallelAGList& Lanes() const { return lanes_; }

    // An interval left..right with no operation yet, at the index.
    TviewerDataParallelAG& InsertEmpty(int index, TDateTime left, TDateTime right) {
        TviewerDataParallelAG span;
        span.leftTime = left;
        span.rightTime = right;
        span.leftFix = 0;
        span.rightFix = 0;
        ShiftFrom(index);
        return lanes_.Insert(index, span);
    }

    // Cuts the interval that has t strictly inside at t; both parts keep its operations.
    void SplitAt(TDateTime t) {
        const int index = FirstEndingAfter(lanes_, t);
        if (index == lanes_.Count() || !BeforeMillisecond(lanes_[index]->leftTime, t))
            return;
        TviewerDataParallelAG& left = *lanes_[index];
        TviewerDataParallelAG right = left;
        right.leftTime = t;
        right.leftFix = 0;
        left.rightTime = t;
        left.rightFix = 0;
        ShiftFrom(index + 1);
        lanes_.Insert(index + 1, right);
    }

private:
    void ShiftFrom(int index) {
        if (firstOld_ >= index)
            ++firstOld_;
        if (lastOld_ >= index)
            ++lastOld_;
    }

    TviewerDataParallelAGList& lanes_;
    int& firstOld_;
    int& lastOld_;
};

} // namespace

// Whether an allowed overlap counts on the resource. Only the sweep can tell whether an
// operation starts within it, so an incremental step on such a resource sweeps the whole list
// of its operations, which gives the list a full computation gives.
bool TviewerDataRessource::SweepsInsteadOfUpdating(const TviewerDataParallelAGList* ParallelList) {
    if (ZulaessigeUeberlappung <= 0)
        return false;
    if (!ParallelList || ParallelList == &ParallelAGs)
        CalcParallels({.sortAGList = true});
    else if (ParallelList == &AllocParallelAGs)
        CalcAllocParallels();
    else
        return false;
    return true;
}

void TviewerDataRessource::CalcParallels(const TviewerCalcParallelsArgs& args) {
    QList<TviewerDataAG*>& operations = args.AGList ? *args.AGList : AGs_;
    const bool allocation = &operations == &AllocatedAGs_;
    const bool fixed = &operations == &FixedAGs;
    const int most = TLaneSweep(*this, SweepOrder(*this, operations, args.sortAGList, allocation),
                                LaneList(*this, args.ParallelList))
                         .Run();

    if (!args.useMaxParallelQueue) {
        TviewerChartResLineLink* line = fixed        ? nullptr
                                        : allocation ? RessourceInAllocChart()
                                                     : RessourceInRessChart();
        if (line)
            line->SetMaxLines(most);
    }
    if (args.useMaxParallelQueue || fixed)
        maxQueueParallels = most;
    else if (allocation)
        maxAllocParallels = most;
    else
        maxParallels = most;
}

void TviewerDataRessource::RecalcParallelsDelete(TDateTime startOld, TDateTime stopOld,
                                                 int& altStartID, int& altStopID,
                                                 TviewerDataParallelAGList* AParallelList,
                                                 double diffVolume) {
    TviewerDataParallelAGList& lanes = LaneList(*this, AParallelList);
    if (SweepsInsteadOfUpdating(&lanes)) {
        altStartID = 0;
        altStopID = lanes.Count() - 1;
        return;
    }
    const int count = lanes.Count();
    const int first = FirstStartingAtOrAfter(lanes, startOld);
    const int last = FirstEndingAtOrAfter(lanes, stopOld);
    const bool hasEdges = BeforeMillisecond(startOld, stopOld) && first < count && last < count &&
                          first <= last && Same(lanes[first]->leftTime, startOld) &&
                          Same(lanes[last]->rightTime, stopOld);
    if (!hasEdges) {
        altStartID = altStopID =
            std::clamp(FirstEndingAtOrAfter(lanes, startOld), 0, std::max(count - 1, 0));
        return;
    }
    const double volume = IsVolumeBased(*this) ? diffVolume : 0;
    for (int i = first; i <= last; ++i) {
        TviewerDataParallelAG& span = *lanes[i];
        // An interval marked with an allowed overlap runs one operation more than it counts.
        if (span.allowedOverlap)
            span.allowedOverlap = false;
        else
            --span.parallelAG;
        span.usedVolume -= volume;
    }
    lanes[first]->leftFix = std::max(lanes[first]->leftFix - 1, 0);
    lanes[last]->rightFix = std::max(lanes[last]->rightFix - 1, 0);
    altStartID = first;
    altStopID = last;
}

void TviewerDataRessource::RecalcParallelsAdd(TDateTime startNew, TDateTime stopNew,
                                              int& altStartID, int& altStopID, int& neuStartID,
                                              int& neuStopID,
                                              TviewerDataParallelAGList* ParallelList,
                                              double diffVolume) {
    if (SweepsInsteadOfUpdating(ParallelList)) {
        altStartID = neuStartID = 0;
        altStopID = neuStopID = LaneList(*this, ParallelList).Count() - 1;
        return;
    }
    if (!BeforeMillisecond(startNew, stopNew)) {
        neuStartID = altStartID;
        neuStopID = altStopID;
        return;
    }
    TTrackedLaneList tracked(LaneList(*this, ParallelList), altStartID, altStopID);
    TviewerDataParallelAGList& lanes = tracked.Lanes();
    tracked.SplitAt(startNew);
    tracked.SplitAt(stopNew);

    // Every interval of the span gains the operation; gaps in it become intervals of their own.
    const double volume = IsVolumeBased(*this) ? diffVolume : 0;
    const int first = FirstStartingAtOrAfter(lanes, startNew);
    int index = first;
    TDateTime covered = startNew;
    while (BeforeMillisecond(covered, stopNew)) {
        const bool gap =
            index == lanes.Count() || BeforeMillisecond(covered, lanes[index]->leftTime);
        TviewerDataParallelAG& span =
            gap ? tracked.InsertEmpty(
                      index, covered,
                      index == lanes.Count() ? stopNew : std::min(lanes[index]->leftTime, stopNew))
                : *lanes[index];
        ++span.parallelAG;
        span.usedVolume += volume;
        covered = span.rightTime;
        ++index;
    }
    ++lanes[first]->leftFix;
    ++lanes[index - 1]->rightFix;
    neuStartID = first - 1;
    neuStopID = index;
}

void TviewerDataRessource::RecalcParallelsCleanup(int lowerBound, int upperBound,
                                                  TviewerDataParallelAGList* ParallelList) {
    TviewerDataParallelAGList& lanes = LaneList(*this, ParallelList);
    const auto mergeable = [this](const TviewerDataParallelAG& span,
                                  const TviewerDataParallelAG& next) {
        return span.parallelAG == next.parallelAG && Same(span.rightTime, next.leftTime) &&
               span.rightFix == 0 && next.leftFix == 0 &&
               (!IsVolumeBased(*this) || SameVolume(span.usedVolume, next.usedVolume));
    };
    int index = std::max(lowerBound, 0);
    while (index <= upperBound && index < lanes.Count() - 1) {
        TviewerDataParallelAG& span = *lanes[index];
        if (span.parallelAG <= 0) {
            lanes.Delete(index);
            --upperBound;
        } else if (const TviewerDataParallelAG& next = *lanes[index + 1]; mergeable(span, next)) {
            span.rightTime = next.rightTime;
            span.rightFix = next.rightFix;
            lanes.Delete(index + 1);
            --upperBound;
        } else {
            ++index;
        }
    }
    if (!lanes.IsEmpty() && lanes[lanes.Count() - 1]->parallelAG <= 0)
        lanes.Delete(lanes.Count() - 1);
}

void TviewerDataRessource::ReCalcParallelsMove(TDateTime startOld, TDateTime stopOld,
                                               TDateTime startNew, TDateTime stopNew,
                                               TviewerDataParallelAGList* ParallelList,
                                               double diffVolume) {
    if (SweepsInsteadOfUpdating(ParallelList))
        return;
    int altStartID = 0;
    int altStopID = 0;
    int neuStartID = 0;
    int neuStopID = 0;
    RecalcParallelsDelete(startOld, stopOld, altStartID, altStopID, ParallelList, diffVolume);
    RecalcParallelsAdd(startNew, stopNew, altStartID, altStopID, neuStartID, neuStopID,
                       ParallelList, diffVolume);
    RecalcParallelsCleanup(std::min(std::max(neuStartID, 0), altStartID) - 1,
                           std::max(neuStopID, altStopID), ParallelList);
}

int TviewerDataRessource::GetMaxParallelsInInterval(TDateTime aStartTime,
                                                    TDateTime aEndTime) const {
    int most = 0;
    for (int i = FirstEndingAfter(ParallelAGs, aStartTime);
         i < ParallelAGs.Count() && BeforeMillisecond(ParallelAGs[i]->leftTime, aEndTime); ++i)
        most = std::max(most, ParallelAGs[i]->parallelAG);
    return most;
}

void TviewerDataRessourceList::CalcAllParallels(bool aUnvisibleOnly) {
    // The lists of the whole plan stay until the next computation: they keep no room to grow.
    for (TviewerDataRessource* resource : *this)
        if (!aUnvisibleOnly || resource->DisplayLine == 0) {
            resource->CalcParallels({.sortAGList = true});
            resource->ParallelAGs.ShrinkToFit();
        }
}
