/*
 * Collects per resource what a series of operation moves asks of it and applies that in the
 * destructor. The four public calls only write to the record that ChangeOf finds or creates, so
 * the resource's lists stay as they were until the batch ends. What they note there decides which
 * list, lane and date work runs, and the list step can itself still ask for allocation lanes.
 */
#include "data/operation/resourceChangeBatch.h"

#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"

// Resources and joining operations are held as bare pointers and used here, so they must outlive
// the batch.
TviewerResourceChangeBatch::~TviewerResourceChangeBatch() {
    // Lists first: the lanes of a resource are laid over its final list.
    for (TviewerDataRessource* resource : std::as_const(touched_))
        UpdateLists(*resource, changes_[resource]);
    for (TviewerDataRessource* resource : std::as_const(touched_))
        UpdateLanes(*resource, changes_[resource]);
    for (TviewerDataRessource* resource : std::as_const(touched_))
        UpdateDates(*resource, changes_[resource]);
}

// The reference is good only until the next new resource is inserted, since the hash may then move
// its entries.
TviewerResourceChangeBatch::TResourceChange&
TviewerResourceChangeBatch::ChangeOf(TviewerDataRessource& resource) {
    auto found = changes_.find(&resource);
    if (found == changes_.end()) {
        touched_.append(&resource);
        found = changes_.insert(&resource, {});
        // No list changes before the destructor, so this is the size ahead of every change.
        found->listedBefore = resource.AGs_.size();
    }
    return *found;
}

void TviewerResourceChangeBatch::SpanChanged(const TviewerDataRessource& resource,
                                             TResourceChange& change) {
    change.lanesChanged = true;
    // A single change sweeps the sorted list of a resource with an allowed overlap.
    if (resource.ZulaessigeUeberlappung > 0)
        change.joinedWhenSorted = change.joining.size();
}

void TviewerResourceChangeBatch::Leave(TviewerDataRessource& resource,
                                       const TviewerDataAG& operation, bool spans) {
    Q_ASSERT(!resource.SequencesSetupsOnChange());
    TResourceChange& change = ChangeOf(resource);
    change.leaving.insert(&operation);
    change.leftOrJoined = true;
    // Copied now, because the operation's own times change once it has moved.
    change.lastLeftStart = operation.StartIst;
    change.lastLeftEnd = operation.resultEndTime;
    if (spans)
        SpanChanged(resource, change);
}

void TviewerResourceChangeBatch::Join(TviewerDataRessource& resource, TviewerDataAG& operation,
                                      bool spans) {
    Q_ASSERT(!resource.SequencesSetupsOnChange());
    TResourceChange& change = ChangeOf(resource);
    change.joining.append(&operation);
    change.leftOrJoined = true;
    // Comes after the append, so the operation itself counts as sorted in: if A joins with a span
    // and then B without, joinedWhenSorted stays 1 and B follows unsorted.
    if (spans)
        SpanChanged(resource, change);
}

void TviewerResourceChangeBatch::LeaveUnused(TviewerDataRessource& resource,
                                             const TviewerDataAG& operation) {
    ChangeOf(resource).unused.insert(&operation);
}

void TviewerResourceChangeBatch::SpanMovedOn(TviewerDataRessource& resource, bool allocation) {
    TResourceChange& change = ChangeOf(resource);
    change.lanesChanged = true;
    // Set whatever the allowed overlap; even 0 makes UpdateLists sort.
    change.joinedWhenSorted = change.joining.size();
    change.allocationLanes |= allocation;
}

void TviewerResourceChangeBatch::UpdateLists(TviewerDataRessource& resource,
                                             TResourceChange& change) {
    const auto in = [](const QSet<const TviewerDataAG*>& set) {
        return [&set](const TviewerDataAG* operation) { return set.contains(operation); };
    };
    // Sorting and then taking operations out gives the order of taking them out first.
    if (!change.leaving.isEmpty())
        resource.AGs_.removeIf(in(change.leaving));
    const qsizetype sorted = change.joinedWhenSorted;
    if (sorted >= 0) {
        resource.AGs_.append(change.joining.first(sorted));
        resource.SortAGsByStart();
    }
    // With five joining and sorted at 3, the last two go here; at -1 the maximum gives 0 and all
    // five do.
    resource.AGs_.append(change.joining.mid(std::max<qsizetype>(sorted, 0)));
    if (change.unused.isEmpty())
        return;
    resource.FixedAGs.removeIf(in(change.unused));
    // Lanes are asked for only if something was really removed.
    if (resource.AllocatedAGs_.removeIf(in(change.unused)) > 0)
        change.allocationLanes = true;
}

void TviewerResourceChangeBatch::UpdateLanes(TviewerDataRessource& resource,
                                             const TResourceChange& change) {
    if (change.lanesChanged)
        resource.CalcParallels({});
    if (change.allocationLanes)
        resource.CalcAllocParallels();
}

void TviewerResourceChangeBatch::UpdateDates(TviewerDataRessource& resource,
                                             const TResourceChange& change) {
    // Moved spans and unused resources alone leave the dates untouched.
    if (!change.leftOrJoined)
        return;
    // A resource whose single operation left matches neither branch and keeps its dates.
    if (!resource.AGs_.isEmpty()) {
        resource.EarliestLatestStartStopAfterChange();
    } else if (!change.leaving.isEmpty() && change.listedBefore > 1) {
        // One by one, the last operation to leave was alone on the resource for a moment, and
        // the dates were taken from it then.
        resource.fruehesterStart = change.lastLeftStart;
        resource.spaetestesEnde = change.lastLeftEnd;
    }
}
